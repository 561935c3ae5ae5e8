#include "qdnpuiWindow.h"

#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiWidget.h"

namespace qdn {
namespace pui {

const char* const kWindowIdProperty = "QDN_PUI_WINDOW_ID";

Window::Window(CWnd* nativeView) : widgets_(new utils::List<Widget*>), nativeView_(nativeView) {}

Window::~Window() {
  // The focus leaves first, with the window whole: a blur it runs may add
  // a widget, which is let go of with the rest.
  if (nativeView_ && nativeView_->GetSafeHwnd()) {
    const HWND view = nativeView_->GetSafeHwnd();
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(view, focus)) ::SetFocus(nullptr);
  }
  // The widgets outlive the window: they keep what the user gave their
  // controls, which go with it, and must not keep pointing at it.
  keepUserInput();
  for (Widget* widget : *widgets_)
    if (widget->window_ == this) widget->window_ = nullptr;
  widgets_->clear();
  delete widgets_;
  widgets_ = nullptr;
  if (nativeView_ && nativeView_->GetSafeHwnd()) nativeView_->DestroyWindow();
}

// A step of letting the window go, which nothing may end: a widget whose
// copy cannot be made (memory ran out, the host would not convert the text)
// keeps what it held before, and each of the others keeps its own.
void Window::keepUserInput() noexcept {
  if (!widgets_) return;
  for (Widget* widget : *widgets_) {
    if (widget->window_ != this) continue;
    try {
      widget->keepUserInput(widget->peer_);
    } catch (...) {
      // Refusal: neutral kWindowLettingGo.
    }
  }
}

CWnd* Window::nativeView() const { return nativeView_; }

aip::Rect Window::frame() const {
  if (!nativeView_ || !nativeView_->GetSafeHwnd()) return aip::Rect();
  RECT r{};
  nativeView_->GetWindowRect(&r);
  return aip::Rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Window::addWidget(Widget* widget) {
  // Nothing joins a window that is going.
  if (!widget || !widgets_) return;
  // A widget already in this window keeps the peer it has: attaching it
  // again would make a second native control and leave the first in the
  // view.
  bool attached = widget->window() == this && widgets_->contains(widget);
  // A widget whose adding fails part way (memory ran out) is in no window:
  // neither its control nor this window's list keeps it, nor does it name
  // this window, which may go before it does.
  try {
    if (!attached) {
      // A widget still in another window leaves it first.
      if (Window* previous = widget->window()) {
        if (previous != this) previous->removeWidget(widget);
      }
      // The removal's blur may have added the widget again: here, it is
      // added; elsewhere, it leaves that window too.
      if (Window* now = widget->window()) {
        if (now != this) now->removeWidget(widget);
      }
      attached = widget->window() == this && widgets_->contains(widget);
    }
    if (!attached) {
      widget->attach(this);
      if (!widgets_->contains(widget)) widgets_->push_back(widget);
    }
    CWnd* peer = widget->platformWidget();
    if (peer && peer->GetSafeHwnd() && widget->type() != Widget::kBox)
      peer->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } catch (...) {
    // Refusal: raised on.
    if (!attached) removeWidget(widget);
    throw;
  }
}

void Window::removeWidget(Widget* widget) {
  if (!widget || !widgets_) return;
  // A widget in another window (or in none) is left alone.
  if (widget->window_ != this && !widgets_->contains(widget)) return;
  widget->detach();
  widgets_->remove(widget);
  widget->window_ = nullptr;
  // Last: the client's blur may run here, and finds the removal whole.
  widget->withdrawFromWindow();
}

const utils::List<Widget*>& Window::widgets() const { return *widgets_; }

int32_t Window::kind() const { return kind_; }

void Window::setKind(int32_t kind) { kind_ = kind; }

void Window::brightnessChanged() {
  for (Widget* widget : *widgets_) widget->brightnessChanged();
}

bool Window::isShown() const {
  if (!nativeView_ || !nativeView_->GetSafeHwnd()) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!nativeView_->GetWindowPlacement(&placement)) return false;
  return placement.showCmd != SW_HIDE;
}

// A pop-up knows the top-level window it was opened from.
void Window::closePopups() const {
  if (nativeView_ && nativeView_->GetSafeHwnd())
    BorderlessPanel::hideOpenedFrom(::GetAncestor(nativeView_->GetSafeHwnd(), GA_ROOT));
}

void Window::updateAll() {
  for (Widget* widget : *widgets_) widget->update();
}

double Window::dpiScale() const {
  if (!nativeView_ || !nativeView_->GetSafeHwnd()) return 1.0;
  PAINTSTRUCT paint{};
  CDC* dc = nativeView_->BeginPaint(&paint);
  if (!dc || !dc->GetSafeHdc()) {
    nativeView_->EndPaint(&paint);
    return 1.0;
  }
  const double d = dc->GetDeviceCaps(LOGPIXELSY) / 96.0;
  nativeView_->EndPaint(&paint);
  if (d > 1.99) return 2.0;
  if (d > 1.49) return 1.5;
  if (d > 1.24) return 1.25;
  return 1.0;
}

}  // namespace pui
}  // namespace qdn
