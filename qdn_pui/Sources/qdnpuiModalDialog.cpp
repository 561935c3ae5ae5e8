#include "qdnpuiModalDialog.h"

#include <AIContext.h>
#include <AIUserInterfaceTheme.h>

#include <exception>
#include <memory>

#include "WinMfcModalDialog.h"
#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipLocalizer.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnpuiButton.h"
#include "qdnpuiDialogFrame.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// Where the standard buttons sit, from the bottom-right corner of the
// content (button row included), in points.
constexpr double kDefaultButtonInset = 100.0;
constexpr double kCancelButtonInset = 190.0;
constexpr double kButtonBottomInset = 40.0;
constexpr double kStandardButtonWidth = 80.0;

// Button styles of the toolkit.
constexpr int32_t kCancelStyle = 1;
constexpr int32_t kDefaultStyle = 2;

void deleteDialog(void* dialog) { delete static_cast<ModalDialog*>(dialog); }

std::string localizedText(const std::string& key) {
  aip::Localizer* localizer = aip::Localizer::instance();
  return localizer ? localizer->text(key) : std::string();
}

}  // namespace

// --- ButtonOptions -------------------------------------------------------------------

ModalDialog::ButtonOptions::ButtonOptions(bool shown, bool dismisses, const std::string& text,
                                          core::Callback* callback)
    : shown(shown), dismisses(dismisses), text(text), callback(callback) {}

ModalDialog::ButtonOptions::ButtonOptions(const ButtonOptions& other)
    : shown(other.shown),
      dismisses(other.dismisses),
      text(other.text),
      callback(other.callback ? other.callback->clone() : nullptr) {}

// Everything that can fail (the text's and the callback's copies) is made
// before the old callback goes: a failure leaves the options as they were,
// their callback let go of once, by their destructor.
ModalDialog::ButtonOptions& ModalDialog::ButtonOptions::operator=(const ButtonOptions& other) {
  if (this == &other) return *this;
  std::string copiedText = other.text;
  core::Callback* copy = other.callback ? other.callback->clone() : nullptr;
  __OwnedCallback::letGo(callback);
  shown = other.shown;
  dismisses = other.dismisses;
  text.swap(copiedText);
  callback = copy;
  return *this;
}

ModalDialog::ButtonOptions::~ButtonOptions() {
  __OwnedCallback::letGo(callback);
  callback = nullptr;
}

// --- Construction and destruction ------------------------------------------------

ModalDialog::ModalDialog(const std::string& title, const aip::Size& contentSize) {
  __acquireDialogSuites();
  const ButtonOptions none;
  build(title, contentSize, none, none);
}

ModalDialog::ModalDialog(const std::string& title, const aip::Size& contentSize,
                         const ButtonOptions& defaultOptions, const ButtonOptions& cancelOptions) {
  __acquireDialogSuites();
  aip::Size size = contentSize;
  if (defaultOptions.shown || cancelOptions.shown) size.height += kButtonRowHeight;
  build(title, size, defaultOptions, cancelOptions);
}

void ModalDialog::build(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                        const ButtonOptions& cancelOptions) {
  try {
    buildWindow(title, size);
    buildButtons(title, size, defaultOptions, cancelOptions);
  } catch (...) {
    // Refusal: raised on.
    releaseParts();
    throw;
  }
}

struct ModalDialog::Parts {
  Window* window = nullptr;
  WinMfcModalDialog* peer = nullptr;
  Button* buttons[2] = {nullptr, nullptr};
  utils::List<Widget*>* widgets = nullptr;
  CFont font;
  ~Parts() {
    for (Button* button : buttons) delete button;
    delete widgets;
    __destroyDialogWindows(window, peer, font);
  }
};

ModalDialog::~ModalDialog() {
  endRun();
  if (__UIGlobals* ui = __liveUIGlobals()) ui->modalDialogs.remove(this);
  if (!watch_) {
    releaseParts();
    return;
  }
  // Deleted by client code one of its members runs: the run, or the
  // button's event, goes on with its windows and buttons, which no longer
  // reach the dialog.
  defaultCallback_.reset();
  cancelCallback_.reset();
  if (peer_) peer_->forgetDialog();
  Watch::ownerGone(watch_, takeParts());
}

ModalDialog::Parts* ModalDialog::takeParts() {
  auto* parts = new Parts;
  parts->window = window_;
  parts->peer = peer_;
  parts->buttons[0] = defaultButton_;
  parts->buttons[1] = cancelButton_;
  parts->widgets = widgets_;
  parts->font.Attach(font_.Detach());
  window_ = nullptr;
  peer_ = nullptr;
  defaultButton_ = cancelButton_ = nullptr;
  widgets_ = nullptr;
  return parts;
}

void ModalDialog::releaseParts() {
  defaultCallback_.reset();
  cancelCallback_.reset();
  delete defaultButton_;
  defaultButton_ = nullptr;
  delete cancelButton_;
  cancelButton_ = nullptr;
  delete widgets_;
  widgets_ = nullptr;
  __destroyDialogWindows(window_, peer_, font_);
  peer_ = nullptr;
}

void ModalDialog::buildWindow(const std::string& title, const aip::Size& size) {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;

  // While another dialog runs, the new one belongs to it.
  HWND parentWindow = ui->modalRunning ? ::GetActiveWindow() : hostMainWindow();
  CWnd* parent = CWnd::FromHandle(parentWindow);
  // Held from the start: a making that fails takes it back.
  peer_ = new WinMfcModalDialog(this, parent);
  if (!peer_->Create(WinMfcModalDialog::kTemplateId, parent) || !peer_->GetSafeHwnd()) {
    delete peer_;
    peer_ = nullptr;
    return;
  }
  peer_->ModifyStyle(0, WS_CAPTION);
  window_ = __fillDialog(peer_, this, Window::kModalDialog, title, size, font_);
}

void ModalDialog::buildButtons(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                               const ButtonOptions& cancelOptions) {
  title_ = title;
  size_ = size;
  widgets_ = new utils::List<Widget*>;
  defaultCallback_.reset();
  cancelCallback_.reset();
  defaultButton_ = cancelButton_ = nullptr;
  defaultDismisses_ = cancelDismisses_ = true;
  result_ = 0;

  const double frame = ::GetSystemMetrics(SM_CXDLGFRAME);
  const double y = size.height - kButtonBottomInset - frame;
  if (defaultOptions.shown) {
    defaultDismisses_ = defaultOptions.dismisses;
    if (defaultOptions.callback) defaultCallback_.replace(defaultOptions.callback->clone());
    defaultButton_ = makeStandardButton(aip::Point(size.width - kDefaultButtonInset, y), defaultOptions,
                                        aip::kOKBtnTextKey, &ModalDialog::defaultPressed, kDefaultStyle);
  }
  if (cancelOptions.shown) {
    cancelDismisses_ = cancelOptions.dismisses;
    if (cancelOptions.callback) cancelCallback_.replace(cancelOptions.callback->clone());
    const double inset = defaultButton_ ? kCancelButtonInset : kDefaultButtonInset;
    cancelButton_ = makeStandardButton(aip::Point(size.width - inset, y), cancelOptions, aip::kCancelBtnTextKey,
                                       &ModalDialog::cancelPressed, kCancelStyle);
  }
  if (__UIGlobals* ui = __liveUIGlobals()) ui->modalDialogs.push_back(this);
}

Button* ModalDialog::makeStandardButton(const aip::Point& origin, const ButtonOptions& options,
                                        const std::string& textKey, void (ModalDialog::*handler)(), int32_t style) {
  const std::string text = options.text.empty() ? localizedText(textKey) : options.text;
  // The callback is held until the button is made, and the button until
  // the dialog holds it: a button that could not be added goes.
  std::unique_ptr<core::Callback> pressed(new core::__Callback<ModalDialog>(this, handler));
  std::unique_ptr<Button> button(new Button(origin, kStandardButtonWidth, text, pressed.get()));
  pressed.release();
  button->setStyle(style);
  addWidget(button.get());
  return button.release();
}

// --- Running -------------------------------------------------------------------------

// A dialog already running (shown again from a callback of its own run)
// is not run inside itself: the call returns at once and the run goes on.
void ModalDialog::show() {
  if (running_) return;
  result_ = 0;
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  if (!running_) makeWhole();
  const bool wasRunning = ui->modalRunning;
  ui->modalRunning = true;
  running_ = true;
  // A run that fails (memory ran out in it) ends as any other: the dialog
  // shows again on the next call, and the failure goes on to the caller.
  std::exception_ptr failure;
  bool gone = false;
  Parts* parts = nullptr;
  {
    Watch run(watch_);
    run.run = true;
    try {
      peer_->DoModal();
    } catch (...) {
      // Refusal: raised on.
      failure = std::current_exception();
    }
    gone = run.gone;
    parts = run.parts;
  }
  if (gone) {
    // Deleted during the run: only what it left to the run is touched.
    if (__UIGlobals* after = __liveUIGlobals()) after->modalRunning = wasRunning;
    __deleteAfterCallbacks(parts, Watch::deleteParts);
    if (failure) std::rethrow_exception(failure);
    return;
  }
  running_ = false;
  // The run may have outlived the toolkit state.
  if (__UIGlobals* after = __liveUIGlobals()) after->modalRunning = wasRunning;
  if (released_) __deleteAfterCallbacks(this, deleteDialog);
  if (failure) std::rethrow_exception(failure);
}

void ModalDialog::makeWhole() {
  __makeDialogWhole(peer_, window_, *widgets_, title_, [this]() -> CWnd* {
    __destroyDialogWindows(window_, peer_, font_);
    peer_ = nullptr;
    buildWindow(title_, size_);
    return peer_;
  });
}

void ModalDialog::release(ModalDialog* dialog) {
  if (!dialog) return;
  if (!dialog->running_) {
    __deleteAfterCallbacks(dialog, deleteDialog);
    return;
  }
  dialog->released_ = true;
  // Only the standard buttons, which the dialog owns, stay listed.
  dialog->widgets_->clear();
  for (Button* button : {dialog->defaultButton_, dialog->cancelButton_})
    if (button) dialog->widgets_->push_back(button);
  dialog->endRun();
}

int32_t ModalDialog::result() const { return result_; }

void ModalDialog::dismiss() { endRun(); }

// The pop-ups of its labels run above it: they close first, or the run
// would go on until the user closed them. A dialog that its run has not
// shown yet ends it too: the run would show it after the callback that let
// it go and wait for a user who could no longer end it.
void ModalDialog::endRun() {
  if (!peer_ || !peer_->GetSafeHwnd() || !(running_ || peer_->IsWindowVisible())) return;
  if (window_) window_->closePopups();
  peer_->EndDialog(0);
}

bool ModalDialog::isShown() const { return peer_ && peer_->GetSafeHwnd() && peer_->IsWindowVisible(); }

// The client's callback may let the dialog go (release) or delete it:
// its windows and buttons stay until the callbacks, and its run, are over.
void ModalDialog::defaultPressed() {
  result_ = 1;
  Watch watch(watch_);
  defaultCallback_.run();
  if (!watch.gone && defaultDismisses_) endRun();
}

void ModalDialog::cancelPressed() {
  result_ = 2;
  Watch watch(watch_);
  cancelCallback_.run();
  if (!watch.gone && cancelDismisses_) endRun();
}

// --- Title and size ------------------------------------------------------------------

std::string ModalDialog::title() const { return __dialogTitle(peer_, title_); }

void ModalDialog::setTitle(const std::string& title) {
  title_ = title;
  __setDialogTitle(peer_, title);
}

aip::Size ModalDialog::size() const {
  aip::Size size = __dialogClientSize(peer_, size_);
  if (hasStandardButton()) size.height -= kButtonRowHeight;
  return size;
}

void ModalDialog::setSize(const aip::Size& newSize) {
  const aip::Size old = size();
  size_ = newSize;
  if (hasStandardButton()) size_.height += kButtonRowHeight;
  if (!peer_ || !peer_->GetSafeHwnd()) return;
  __resizeDialog(peer_, window_, size_);

  const double dx = newSize.width - old.width;
  const double dy = newSize.height - old.height;
  for (Button* button : {defaultButton_, cancelButton_}) {
    if (!button) continue;
    const aip::Rect frame = button->frame();
    button->setPosition(aip::Point(frame.origin.x + dx, frame.origin.y + dy));
  }
}

// --- Widgets -------------------------------------------------------------------------

void ModalDialog::addWidget(Widget* widget) { __addDialogWidget(*widgets_, window_, widget); }

void ModalDialog::removeWidget(Widget* widget) {
  if (!widget) return;
  widgets_->remove(widget);
  if (window_) window_->removeWidget(widget);
}

const utils::List<Widget*>& ModalDialog::widgets() const { return *widgets_; }

Button* ModalDialog::defaultButton() const { return defaultButton_; }

Button* ModalDialog::cancelButton() const { return cancelButton_; }

Window* ModalDialog::contentWindow() const { return window_; }

WinMfcModalDialog* ModalDialog::peer() const { return peer_; }

// --- Re-theming ----------------------------------------------------------------------

void ModalDialog::adjustBrightnessAll() {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  for (ModalDialog* dialog : ui->modalDialogs)
    if (dialog) __rethemeWindow(dialog->window_);
}

// Nothing leaves it: the shutdown goes on whatever one dialog's ending
// threw.
void ModalDialog::endAllRuns() {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  for (ModalDialog* dialog : ui->modalDialogs) {
    if (!dialog || !dialog->peer_ || !dialog->peer_->GetSafeHwnd()) continue;
    try {
      dialog->endRun();
      if (dialog->peer_->IsWindowVisible()) dialog->peer_->ShowWindow(SW_HIDE);
    } catch (...) {
      // Refusal: told (the shutdown goes on with the other dialogs).
      aip::reportCurrentException();
    }
  }
}

}  // namespace pui
}  // namespace qdn
