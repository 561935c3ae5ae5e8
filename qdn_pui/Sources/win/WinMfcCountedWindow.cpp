#include "WinMfcCountedWindow.h"

namespace qdn {
namespace pui {

// The messages of the toolkit's windows on the stack, and the withdrawn
// controls whose windows wait for theirs to return. Host UI thread only, as
// every message of the toolkit.
struct __WinMfcControlLives {
  // The innermost message on the stack; each links to the next outer one.
  static __WinMfcOwnMessage* innermost;
  // The first waiting control; each links to the next.
  static __WinMfcWithdrawable* firstWaiting;

  // Whether a message of `control`, or of a window inside it, is on the
  // stack.
  static bool messageOfItsOwnRunning(HWND control) {
    for (const __WinMfcOwnMessage* message = innermost; message; message = message->outer_)
      if (message->window_ == control || ::IsChild(control, message->window_)) return true;
    return false;
  }

  static void wait(__WinMfcWithdrawable* withdrawable, CWnd* control) {
    if (withdrawable->waiting_) return;
    withdrawable->waiting_ = control;
    withdrawable->nextWaiting_ = firstWaiting;
    firstWaiting = withdrawable;
  }

  static void stopWaiting(__WinMfcWithdrawable* withdrawable) {
    for (__WinMfcWithdrawable** link = &firstWaiting; *link; link = &(*link)->nextWaiting_) {
      if (*link != withdrawable) continue;
      *link = withdrawable->nextWaiting_;
      break;
    }
    withdrawable->nextWaiting_ = nullptr;
    withdrawable->waiting_ = nullptr;
  }

  // Marks the control withdrawn and lists its window among those that
  // stand.
  static void markWithdrawn(__WinMfcWithdrawable* withdrawable, HWND window) {
    withdrawable->withdrawn_ = true;
    if (withdrawable->standing_) return;
    withdrawable->standing_ = true;
    withdrawable->window_ = window;
    withdrawable->nextStanding_ = __firstStandingWithdrawn;
    __firstStandingWithdrawn = withdrawable;
  }

  static void stopStanding(__WinMfcWithdrawable* withdrawable) {
    for (__WinMfcWithdrawable** link = &__firstStandingWithdrawn; *link; link = &(*link)->nextStanding_) {
      if (*link != withdrawable) continue;
      *link = withdrawable->nextStanding_;
      break;
    }
    withdrawable->standing_ = false;
    withdrawable->window_ = nullptr;
    withdrawable->nextStanding_ = nullptr;
  }

  static bool insideStanding(HWND window) {
    for (const __WinMfcWithdrawable* control = __firstStandingWithdrawn; control; control = control->nextStanding_)
      if (control->window_ == window || ::IsChild(control->window_, window)) return true;
    return false;
  }

  static void destroy(CWnd* control) noexcept {
    const HWND window = control ? control->GetSafeHwnd() : nullptr;
    if (!window) return;
    try {
      if (!control->DestroyWindow() && ::IsWindow(window)) ::DestroyWindow(window);
    } catch (...) {
      // A window that will not go stays hidden, telling nothing; its
      // object takes it down when it goes.
    }
  }

  // Each waiting control whose messages have all returned goes. Its
  // destruction sends messages of its own, which may let others go: the
  // walk begins again after each.
  static void destroyThoseFree() noexcept {
    for (__WinMfcWithdrawable* waiting = firstWaiting; waiting;) {
      CWnd* control = waiting->waiting_;
      const HWND window = control ? control->GetSafeHwnd() : nullptr;
      if (window && messageOfItsOwnRunning(window)) {
        waiting = waiting->nextWaiting_;
        continue;
      }
      stopWaiting(waiting);
      destroy(control);
      waiting = firstWaiting;
    }
  }
};

__WinMfcOwnMessage* __WinMfcControlLives::innermost = nullptr;
__WinMfcWithdrawable* __WinMfcControlLives::firstWaiting = nullptr;
__WinMfcWithdrawable* __firstStandingWithdrawn = nullptr;

__WinMfcOwnMessage::__WinMfcOwnMessage(HWND window) noexcept
    : window_(window), outer_(__WinMfcControlLives::innermost) {
  __WinMfcControlLives::innermost = this;
}

__WinMfcOwnMessage::~__WinMfcOwnMessage() {
  // Messages return in the reverse order they came.
  __WinMfcControlLives::innermost = outer_;
  if (__WinMfcControlLives::firstWaiting) __WinMfcControlLives::destroyThoseFree();
}

__WinMfcWithdrawable::~__WinMfcWithdrawable() {
  __WinMfcControlLives::stopWaiting(this);
  withdrawnWindowGone();
}

void __WinMfcWithdrawable::windowGone() { __WinMfcControlLives::stopStanding(this); }

bool __insideWithdrawnControl(HWND window) { return window && __WinMfcControlLives::insideStanding(window); }

void __letControlGo(CWnd* control) {
  const HWND window = control ? control->GetSafeHwnd() : nullptr;
  if (!window) return;
  // What the user sees of it goes at once.
  ::SetWindowLongPtrW(window, GWL_STYLE, ::GetWindowLongPtrW(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP));
  ::ShowWindow(window, SW_HIDE);
  // Its focus leaves with the control whole: the blur is the widget's.
  const HWND focus = ::GetFocus();
  if (focus && (focus == window || ::IsChild(window, focus))) ::SetFocus(nullptr);
  // The blur may have let the control go already.
  if (control->GetSafeHwnd() != window) return;
  auto* withdrawable = dynamic_cast<__WinMfcWithdrawable*>(control);
  if (withdrawable) __WinMfcControlLives::markWithdrawn(withdrawable, window);
  if (!__WinMfcControlLives::messageOfItsOwnRunning(window)) {
    if (withdrawable) __WinMfcControlLives::stopWaiting(withdrawable);
    __WinMfcControlLives::destroy(control);
  } else if (withdrawable) {
    __WinMfcControlLives::wait(withdrawable, control);
  } else {
    // A control of no peer class: it goes with the last counted run.
    core::__deleteAfterAllRuns(window, [](void* handle) {
      const auto w = static_cast<HWND>(handle);
      if (::IsWindow(w)) ::DestroyWindow(w);
    });
  }
}

}  // namespace pui
}  // namespace qdn
