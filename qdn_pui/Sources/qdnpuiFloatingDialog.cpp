/*
 * Runs a modeless dialog from a native peer, a content window filled into it and a list of widgets
 * that it does not own. Construction lists the dialog in the toolkit state, takes the dialog
 * suites and makes the windows; destruction hides and unlists it before callbacks and windows go.
 * Without the live toolkit state no window is made, while title, size and widgets are still
 * recorded, and show() builds new windows from these records when needed.
 */
#include "qdnpuiFloatingDialog.h"

#include "WinMfcFloatingDialog.h"
#include "qdnpuiDialogFrame.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

FloatingDialog::FloatingDialog(const std::string& title, const aip::Size& size)
    : title_(title), size_(size), widgets_(new utils::List<Widget*>) {
  __UIGlobals* ui = __liveUIGlobals();
  // A dialog whose making fails part way (memory ran out) leaves nothing
  // behind: not its windows, nor its place in the toolkit's list.
  try {
    if (ui) ui->floatingDialogs.push_back(this);
    __acquireDialogSuites();
    createPlatformWindow(title, size);
  } catch (...) {
    // Refusal: raised on.
    if (ui) ui->floatingDialogs.remove(this);
    // No destructor runs for an object whose constructor throws, so the list must be deleted by
    // hand here; members such as the title and the font are still destroyed by the language.
    delete widgets_;
    widgets_ = nullptr;
    __destroyDialogWindows(window_, peer_, font_);
    peer_ = nullptr;
    throw;
  }
}

FloatingDialog::~FloatingDialog() {
  // Comes first because it works through window_ and peer_, which are destroyed further down.
  withdraw();
  if (__UIGlobals* ui = __liveUIGlobals()) ui->floatingDialogs.remove(this);
  widgets_->clear();
  delete widgets_;
  widgets_ = nullptr;
  // One of them may be running (the dialog was let go in it): it goes once
  // the callbacks have returned.
  closeCallback_.reset();
  activateCallback_.reset();
  deactivateCallback_.reset();
  // Destroying a native window sends it more messages, and by now the callbacks and the widget
  // list are gone, so the peer is told beforehand.
  if (peer_) peer_->forgetDialog();
  __destroyDialogWindows(window_, peer_, font_);
  peer_ = nullptr;
}

void FloatingDialog::createPlatformWindow(const std::string& title, const aip::Size& size) {
  if (!__liveUIGlobals()) return;
  CWnd* parent = CWnd::FromHandle(hostMainWindow());
  // Held from the start: a making that fails takes it back.
  peer_ = new WinMfcFloatingDialog(this, parent);
  // A refused window is not raised as an error: the dialog goes on without a peer, and show() can
  // try again.
  if (!peer_->Create(WinMfcFloatingDialog::kTemplateId, parent) || !peer_->GetSafeHwnd()) {
    delete peer_;
    peer_ = nullptr;
    return;
  }
  // A caption takes room from the client area, so the styles are set before the dialog is filled
  // to its content size.
  peer_->ModifyStyle(0, WS_CAPTION | WS_SYSMENU);
  window_ = __fillDialog(peer_, this, Window::kFloatingDialog, title, size, font_);
}

// --- Widgets -------------------------------------------------------------------------------------

void FloatingDialog::addWidget(Widget* widget) { __addDialogWidget(*widgets_, window_, widget); }

void FloatingDialog::removeWidget(Widget* widget) {
  if (!widget) return;
  widgets_->remove(widget);
  if (window_) window_->removeWidget(widget);
}

const utils::List<Widget*>& FloatingDialog::widgets() const { return *widgets_; }

// --- Callbacks -----------------------------------------------------------------------------------

core::Callback* FloatingDialog::closeCallback() const { return closeCallback_.get(); }

void FloatingDialog::setCloseCallback(core::Callback* callback) { closeCallback_.replace(callback); }

core::Callback* FloatingDialog::activateCallback() const { return activateCallback_.get(); }

core::Callback* FloatingDialog::deactivateCallback() const { return deactivateCallback_.get(); }

// --- Title, size and showing ---------------------------------------------------------------------

std::string FloatingDialog::title() const { return __dialogTitle(peer_, title_); }

void FloatingDialog::setTitle(const std::string& title) {
  // Kept even without a peer, since show() may have to make the window again with it.
  title_ = title;
  __setDialogTitle(peer_, title);
}

aip::Size FloatingDialog::size() const { return __dialogClientSize(peer_, size_); }

void FloatingDialog::setSize(const aip::Size& size) {
  size_ = size;
  __resizeDialog(peer_, window_, size);
}

void FloatingDialog::show() {
  if (!__liveUIGlobals()) return;
  // The function passed in throws away whatever windows exist and makes new ones, so peer_ may be
  // another object afterwards and must be read again after this call.
  __makeDialogWhole(peer_, window_, *widgets_, title_, [this]() -> CWnd* {
    __destroyDialogWindows(window_, peer_, font_);
    peer_ = nullptr;
    createPlatformWindow(title_, size_);
    return peer_;
  });
  peer_->ShowWindow(SW_SHOW);
}

void FloatingDialog::withdraw() {
  if (window_) window_->closePopups();
  if (peer_ && peer_->GetSafeHwnd()) peer_->ShowWindow(SW_HIDE);
}

bool FloatingDialog::isShown() const { return peer_ && peer_->GetSafeHwnd() && peer_->IsWindowVisible(); }

Window* FloatingDialog::window() const { return window_; }

WinMfcFloatingDialog* FloatingDialog::platformWindow() const { return peer_; }

// --- Re-theming ----------------------------------------------------------------------------------

void FloatingDialog::adjustBrightnessAll() {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  for (FloatingDialog* dialog : ui->floatingDialogs)
    if (dialog) __rethemeWindow(dialog->window_);
}

}  // namespace pui
}  // namespace qdn
