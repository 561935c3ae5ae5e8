#include "qdnpuiTextField.h"

#include "WinMfcTextField.h"
#include "WinMfcUIScale.h"
#include "qdnaipStrings.h"
#include "qdnpuiClonedCallback.h"
#include "qdnpuiLabel.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kFieldHeight = 20.0;
// The control is two points wider and higher than the frame clients give.
const aip::Rect kEditAdjustment(0, 0, 2, 2);
// What a modal or floating dialog adds to a field's height.
constexpr double kDialogGrowth = 3.0;

bool isDialog(Window* window) {
  return window && (window->kind() == Window::kModalDialog || window->kind() == Window::kFloatingDialog);
}

}  // namespace

// --- Shared by the edit widgets --------------------------------------------------------------

bool __editCharSelection(Widget* widget, int32_t& start, int32_t& length) {
  CWnd* peer = widget ? widget->platformWidget() : nullptr;
  if (!peer || !peer->GetSafeHwnd() || !widget->hasFocus()) return false;
  DWORD first = 0, last = 0;
  peer->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  start = static_cast<int32_t>(first);
  length = static_cast<int32_t>(last - first);
  return true;
}

void __editSetCharSelection(Widget* widget, int32_t start, int32_t length) {
  if (!widget) return;
  widget->focus();
  CWnd* peer = widget->platformWidget();
  if (!peer || !peer->GetSafeHwnd()) return;
  peer->SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
  peer->SendMessage(EM_SCROLLCARET);
}

RECT __pixelRect(const aip::Rect& points, double scale) {
  return RECT{static_cast<LONG>(utils::round(scale * points.origin.x)),
              static_cast<LONG>(utils::round(scale * points.origin.y)),
              static_cast<LONG>(utils::round(scale * (points.origin.x + points.size.width))),
              static_cast<LONG>(utils::round(scale * (points.origin.y + points.size.height)))};
}

bool __runEditEvent(Widget* widget, bool& active, bool blocking, const std::function<void()>& notify) {
  if (blocking) return false;
  const Widget::Watch watch(widget);
  struct Raised {
    const Widget::Watch& watch;
    bool& flag;
    ~Raised() {
      if (!watch.gone()) flag = false;
    }
  } raised{watch, active};
  active = true;
  notify();
  return !watch.gone();
}

// --- Construction ------------------------------------------------------------------------------

TextField::TextField(const aip::Point& origin, double width, const std::string& text)
    : Widget(kTextField,
             aip::Rect(origin.x + kEditAdjustment.origin.x, origin.y + kEditAdjustment.origin.y,
                       width + kEditAdjustment.size.width, kFieldHeight),
             std::string()) {
  setFrameAdjustment(kEditAdjustment);
  Widget::setText(text);
}

TextField::TextField(const TextField& other)
    : Widget(other),
      TextWidget(),
      DroppableWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ValueChangedWidget(),
      ValueChangingWidget() {
  // The text the source shows: what the user typed last, or what the
  // program set after it.
  TextField::setText(const_cast<TextField&>(other).text());
  setValueChangingCallback(__clonedCallback(other.valueChangingCallback()));
  setValueChangedCallback(__clonedCallback(other.valueChangedCallback()));
  setDragOverCallback(__clonedCallback(other.dragOverCallback()));
  setDropCallback(__clonedCallback(other.dropCallback()));
}

TextField::~TextField() {
  if (linkedLabel_) linkedLabel_->setLinkedTextField(nullptr);
  linkedLabel_ = nullptr;
  lastKey_.clear();
}

TextField* TextField::clone() const { return new TextField(*this); }

// --- Last key, label and selection ---------------------------------------------------------------

std::string TextField::lastKey() const { return lastKey_; }

int32_t TextField::lastKeyModifiers() const { return lastKeyModifiers_; }

Label* TextField::linkedLabel() const { return linkedLabel_; }

void TextField::setLinkedLabel(Label* label) {
  if (label) {
    label->setLinkedTextField(this);
    return;
  }
  if (linkedLabel_) linkedLabel_->setLinkedTextField(nullptr);
  linkedLabel_ = nullptr;
}

bool TextField::charSelection(int32_t& start, int32_t& length) { return __editCharSelection(this, start, length); }

void TextField::setCharSelection(int32_t start, int32_t length) { __editSetCharSelection(this, start, length); }

// --- Events -------------------------------------------------------------------------------------

void TextField::valueChanging() {
  if (__runEditEvent(this, changingActive_, changedActive_, [this] { ValueChangingWidget::valueChanging(); })) {
    lastKey_.clear();
    lastKeyModifiers_ = 0;
  }
}

void TextField::valueChanged() {
  if (__runEditEvent(this, changedActive_, changingActive_, [this] { ValueChangedWidget::valueChanged(); })) {
    lastKey_.clear();
    lastKeyModifiers_ = 0;
  }
}

void TextField::brightnessChanged() {}

// --- The peer ------------------------------------------------------------------------------------

void TextField::createPlatformWidget(Window* window) {
  __UIGlobals* ui = uiGlobals();
  if (!ui || !window) return;
  // A dialog's field is 3 points higher. The growth is kept apart from the
  // client's frame, so a control made again (for a new justification)
  // stays as high as the first.
  const double growth = isDialog(window) ? kDialogGrowth : 0.0;
  if (growth != dialogGrowth_) {
    aip::Rect frame = storedNativeFrame() - frameAdjustment();
    frame.size.height += growth - dialogGrowth_;
    dialogGrowth_ = growth;
    Widget::setFrame(frame);
  }

  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (justification() == kCenter) style |= ES_CENTER;
  if (justification() == kRight) style |= ES_RIGHT;

  auto* peer = new WinMfcTextField(this);
  setPlatformWidget(peer);
  const RECT rect = __pixelRect(storedNativeFrame(), scaleFactor(window));
  peer->create(style, rect, window->nativeView(), static_cast<UINT>(controlId()));
  updateFont();
  Widget::createPlatformWidget(window);

  if (!livePeer()) return;
  const uint8_t suppressed = ui->suppressValueChanging;
  ui->suppressValueChanging = 1;
  try {
    giveControlText(peer, controlTextToGive());
  } catch (const ai::Error&) {
    // Refusal: neutral kShownInControl.
    // Without the host's strings the control keeps the text it was given,
    // which is not the field's.
    markTextMissing();
  }
  ui->suppressValueChanging = suppressed;
  // Setting the text put the caret first: the user's goes back.
  restoreKeptSelection();
}

}  // namespace pui
}  // namespace qdn
