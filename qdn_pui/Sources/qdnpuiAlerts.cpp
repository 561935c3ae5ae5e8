#include "qdnpuiAlerts.h"

#include <algorithm>
#include <memory>

#include "qdnaipLocalizer.h"
#include "qdnaipPluginGlobals.h"
#include "WinMfcImageWidget.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {
namespace alerts {

const char* const kAlertTitle = "Adobe Illustrator";

namespace {

// The layout, in points.
constexpr double kContentWidth = 496.0;
constexpr double kContentPadding = 45.0;
constexpr double kMessageX = 68.0;
constexpr double kMessageY = 14.0;
constexpr double kMessageWidth = 408.0;
constexpr int32_t kMeasurePoints = 12;
constexpr double kButtonWidth = 80.0;
constexpr double kOtherButtonGap = 90.0;
constexpr double kOtherButtonY = 30.0;  // above the content's bottom, when no standard button anchors it

// The warning icon: its rectangle and its PNG resources (1x, 1.5x, 2x) for
// the light and the dark host theme.
const aip::Rect kIconFrame(16.0, 16.0, 30.0, 30.0);
constexpr int16_t kLightIcon = 200;
constexpr int16_t kDarkIcon = 210;

// The text of the OK button when the localizer has none: an alert without
// a button could only be ended from the keyboard.
const char* const kFallbackOKText = "OK";

// Runs otherPressed on the state.
class OtherPressed : public core::Callback {
 public:
  explicit OtherPressed(__ModalCallback* state) : state_(state) {}
  void call() override { otherPressed(state_); }
  Callback* clone() const override { return new OtherPressed(state_); }

 private:
  __ModalCallback* state_;
};

// Widens a button to fit its text at least, keeping its right edge, moved
// a further `shift` to the left; answers how much it grew. A caption is one
// line: the text is measured for the button's own height, never spread over
// the lines of a taller message.
double widen(Button* button, const std::string& text, double shift) {
  const aip::Rect frame = button->frame();
  const double width = frame.size.width;
  const double wanted = Button::measureTextWidth(text, frame.size.height, kMeasurePoints);
  const double grown = std::max(width, wanted);
  const double growth = grown - width;
  button->setFrame(aip::Rect(frame.origin.x - growth - shift, frame.origin.y, grown, frame.size.height));
  return growth;
}

ImageIDSet iconImages() {
  ImageIDSet set;
  for (int k = 0; k < 3; ++k) {
    set.ids[ImageIDSet::kLight + k] = static_cast<uint16_t>(kLightIcon + k);
    set.ids[ImageIDSet::kDark + k] = static_cast<uint16_t>(kDarkIcon + k);
  }
  set.rolloverBackground = false;
  return set;
}

}  // namespace

bool uiAvailable() {
  if (!aip::existingPluginGlobals()) return false;
  __UIGlobals* ui = uiGlobals();
  return ui && ui->uiAvailable;
}

int showAlert(const std::string& message, const std::string& defaultText, core::Callback* defaultCallback,
              const std::string& cancelText, core::Callback* cancelCallback, const std::string& otherText,
              core::Callback* otherCallback) {
  if (!uiAvailable()) {
    // The alert owns these two whether it shows or not.
    __OwnedCallback::letGo(defaultCallback);
    __OwnedCallback::letGo(cancelCallback);
    return kOtherResult;
  }
  // The options own the callbacks from here on; the dialog keeps clones.
  // What is made here goes however the alert ends (a showing that fails
  // goes on to the caller), in the order below: the message's label after
  // the dialog, whose window names it until it goes.
  std::unique_ptr<ModalDialog::ButtonOptions> defaultOptions(
      new ModalDialog::ButtonOptions(!defaultText.empty(), true, defaultText, defaultCallback));
  std::unique_ptr<ModalDialog::ButtonOptions> cancelOptions(
      new ModalDialog::ButtonOptions(!cancelText.empty(), true, cancelText, cancelCallback));
  __UIGlobals* ui = uiGlobals();

  const std::string text = utils::replaceAll(utils::replaceAll(message, "\r\n", "\n"), "\r", "\n");

  std::unique_ptr<Label> messageLabel(new Label(aip::Point(kMessageX, kMessageY), kMessageWidth, text));
  const double h = TextWidget::measureTextHeight(text, kMessageWidth, kMeasurePoints);
  messageLabel->setHeight(h);

  // Built as if another dialog ran: the alert belongs to the window active
  // now, which is the running dialog when an alert opens from one.
  const bool wasRunning = ui->modalRunning;
  ui->modalRunning = true;
  std::unique_ptr<ModalDialog> dialog;
  try {
    dialog.reset(new ModalDialog(kAlertTitle, aip::Size(kContentWidth, h + kContentPadding), *defaultOptions,
                                 *cancelOptions));
  } catch (...) {
    // Refusal: raised on.
    ui->modalRunning = wasRunning;
    throw;
  }
  ui->modalRunning = wasRunning;

  std::unique_ptr<__ModalCallback> other(otherText.empty() ? nullptr
                                                           : new __ModalCallback(dialog.get(), true, otherCallback));

  double growth = 0.0;
  if (Button* button = dialog->defaultButton()) growth = widen(button, defaultText, 0.0);
  if (Button* button = dialog->cancelButton()) widen(button, cancelText, growth);

  std::unique_ptr<Button> otherButton;
  if (other) {
    aip::Point anchor(kContentWidth, h + kOtherButtonY);
    if (Button* button = dialog->cancelButton())
      anchor = button->frame().origin;
    else if (Button* button = dialog->defaultButton())
      anchor = button->frame().origin;
    // The callback is held until the button that takes it is made.
    std::unique_ptr<core::Callback> pressed(new OtherPressed(other.get()));
    otherButton.reset(new Button(aip::Point(anchor.x - kOtherButtonGap, anchor.y), kButtonWidth, otherText,
                                 pressed.get()));
    pressed.release();
    widen(otherButton.get(), otherText, 0.0);
    dialog->addWidget(otherButton.get());
  }

  std::unique_ptr<Label> icon(new Label(kIconFrame, iconImages()));
  dialog->addWidget(icon.get());
  dialog->addWidget(messageLabel.get());

  dialog->show();
  const int32_t result = dialog->result();
  const int answer = result == 1 ? kDefaultResult : result == 2 ? kCancelResult : kOtherResult;
  return answer;
}

int question(const std::string& message, const std::string& defaultText, core::Callback* defaultCallback,
             const std::string& cancelText, core::Callback* cancelCallback) {
  return showAlert(message, defaultText, defaultCallback, cancelText, cancelCallback, "", nullptr);
}

int question(const std::string& message, const std::string& defaultText, const std::string& cancelText) {
  return question(message, defaultText, nullptr, cancelText, nullptr);
}

void alert(const std::string& message) {
  if (!uiAvailable()) return;
  aip::Localizer* localizer = aip::Localizer::instance();
  std::string ok = localizer ? localizer->text(aip::kOKBtnTextKey) : std::string();
  if (ok.empty()) ok = kFallbackOKText;
  showAlert(message, ok, nullptr, "", nullptr, "", nullptr);
}

void otherPressed(__ModalCallback* state) {
  if (!state) return;
  state->pressed = true;
  __runInAppContext(state->callback);
  if (state->dialog && state->dismisses) state->dialog->dismiss();
}

}  // namespace alerts
}  // namespace pui
}  // namespace qdn
