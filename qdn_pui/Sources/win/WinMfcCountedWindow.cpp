#include "WinMfcCountedWindow.h"

#include "qdnpuiWidget.h"

namespace qdn {
namespace pui {

namespace {

// Per button (left, right): the toolkit window of the last press until its
// release, the widget whose control that window was (compared, never
// followed: the press goes with the widget to its next control), and the
// window of the press that the release being handled ends. Host UI thread
// only.
HWND gPressedOn[2] = {};
const void* gPressedWidget[2] = {};
// Whether the press's control held the pointer as it was withdrawn: the
// widget's next control takes it then (a control that holds none, a list
// tracking its press itself, is given none).
bool gPressHeldPointer[2] = {};
HWND gReleaseOf[2] = {};
// The control that took a press over last, and where the pointer rested
// then, until that control's first move elsewhere.
HWND gTookOver = nullptr;
POINT gTookOverAt{};
// The control being withdrawn from its widget (hidden, losing the pointer)
// by __letControlGo: its press stays for the widget's next control.
HWND gWithdrawing = nullptr;

int buttonIndexOf(HWND window) {
  for (int button = 0; button < 2; ++button)
    if (window && gPressedOn[button] == window) return button;
  return -1;
}

void forgetPress(int button) {
  gPressedOn[button] = nullptr;
  gPressedWidget[button] = nullptr;
  gPressHeldPointer[button] = false;
}

}  // namespace

void __notePressOrRelease(HWND window, UINT message) noexcept {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
      const int button = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ? 0 : 1;
      gPressedOn[button] = window;
      gPressedWidget[button] = ::GetPropA(window, kWidgetIdProperty);
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      const int button = message == WM_LBUTTONUP ? 0 : 1;
      gReleaseOf[button] = gPressedOn[button];
      forgetPress(button);
      break;
    }
    case WM_NCDESTROY:
      // A later window may get the same handle; the widget keeps its press
      // for its next control.
      for (HWND& pressed : gPressedOn)
        if (pressed == window) pressed = nullptr;
      for (HWND& released : gReleaseOf)
        if (released == window) released = nullptr;
      if (gTookOver == window) gTookOver = nullptr;
      break;
    default:
      break;
  }
}

bool __releaseEndsPressOn(HWND window, bool right) noexcept {
  return window && gReleaseOf[right ? 1 : 0] == window;
}

// --- The pointer held by a press -----------------------------------------------------------

void __WinMfcPressHold::pressing(HWND window) {
  if (window && buttonIndexOf(window) >= 0 && ::GetCapture() != window) ::SetCapture(window);
}

void __WinMfcPressHold::released(HWND window) {
  if (window && buttonIndexOf(window) < 0 && ::GetCapture() == window) ::ReleaseCapture();
}

bool __WinMfcPressHold::captureLost(HWND window) {
  const int button = buttonIndexOf(window);
  // A press that was never this control's, or that goes on with the
  // widget's next control.
  if (button < 0 || window == gWithdrawing) return false;
  // A capture given back to the control itself ends nothing.
  if (::GetCapture() == window) return false;
  forgetPress(button);
  if (!telling_) return true;
  lostWhileTelling_ = true;
  return false;
}

void __WinMfcPressHold::handToDrag(HWND window) {
  const int button = buttonIndexOf(window);
  if (button >= 0) forgetPress(button);
  if (window && ::GetCapture() == window) ::ReleaseCapture();
}

bool __pointerRestsSinceTakeOver(HWND window, const POINT& screen) {
  if (!window || window != gTookOver) return false;
  if (screen.x == gTookOverAt.x && screen.y == gTookOverAt.y) return true;
  gTookOver = nullptr;
  return false;
}

void __takePressOver(HWND control, const void* widget) {
  if (!control || !widget) return;
  for (int button = 0; button < 2; ++button) {
    if (gPressedWidget[button] != widget || gPressedOn[button] == control) continue;
    if (::GetKeyState(button ? VK_RBUTTON : VK_LBUTTON) >= 0) {
      forgetPress(button);
      continue;
    }
    const HWND earlier = gPressedOn[button];
    gPressedOn[button] = control;
    const HWND capture = ::GetCapture();
    const bool held = earlier ? capture == earlier : false;
    if (!held && !(gPressHeldPointer[button] && !capture)) continue;
    gPressHeldPointer[button] = false;
    if (::GetCursorPos(&gTookOverAt)) gTookOver = control;
    ::SetCapture(control);
  }
}

// The messages of the toolkit's windows on the stack, and the withdrawn
// controls whose windows wait for theirs to return. Host UI thread only, as
// every message of the toolkit.
struct __WinMfcControlLives {
  // Whether a message of `control`, or of a window inside it, is on the
  // stack.
  static bool messageOfItsOwnRunning(HWND control) {
    for (const __WinMfcOwnMessage* message = __WinMfcOwnMessage::innermost_; message; message = message->outer_)
      if (message->window_ == control || ::IsChild(control, message->window_)) return true;
    return false;
  }

  static void wait(__WinMfcWithdrawable* withdrawable, CWnd* control) {
    if (withdrawable->waiting_) return;
    withdrawable->waiting_ = control;
    withdrawable->nextWaiting_ = __firstWaitingControl;
    __firstWaitingControl = withdrawable;
  }

  // Takes `withdrawable` off the list that begins at `first` and links
  // through `next`.
  static void unlink(__WinMfcWithdrawable*& first, __WinMfcWithdrawable* __WinMfcWithdrawable::*next,
                     __WinMfcWithdrawable* withdrawable) {
    for (__WinMfcWithdrawable** link = &first; *link; link = &((*link)->*next)) {
      if (*link != withdrawable) continue;
      *link = withdrawable->*next;
      break;
    }
    withdrawable->*next = nullptr;
  }

  static void stopWaiting(__WinMfcWithdrawable* withdrawable) {
    unlink(__firstWaitingControl, &__WinMfcWithdrawable::nextWaiting_, withdrawable);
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
    unlink(__firstStandingWithdrawn, &__WinMfcWithdrawable::nextStanding_, withdrawable);
    withdrawable->standing_ = false;
    withdrawable->window_ = nullptr;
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
      // Refusal: neutral kHostObjectGivenBack.
      // A window that will not go stays hidden, telling nothing; its
      // object takes it down when it goes.
    }
  }

  // Each waiting control whose messages have all returned goes. Its
  // destruction sends messages of its own, which may let others go: the
  // walk begins again after each.
  static void destroyThoseFree() noexcept {
    for (__WinMfcWithdrawable* waiting = __firstWaitingControl; waiting;) {
      CWnd* control = waiting->waiting_;
      const HWND window = control ? control->GetSafeHwnd() : nullptr;
      if (window && messageOfItsOwnRunning(window)) {
        waiting = waiting->nextWaiting_;
        continue;
      }
      stopWaiting(waiting);
      destroy(control);
      waiting = __firstWaitingControl;
    }
  }
};

__WinMfcOwnMessage* __WinMfcOwnMessage::innermost_ = nullptr;
__WinMfcWithdrawable* __firstWaitingControl = nullptr;
__WinMfcWithdrawable* __firstStandingWithdrawn = nullptr;

void __destroyFreeControls() noexcept { __WinMfcControlLives::destroyThoseFree(); }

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
  {
    // The pointer leaves with it; a press it holds stays the widget's.
    const HWND capture = ::GetCapture();
    if (capture && (capture == window || ::IsChild(window, capture)))
      for (int button = 0; button < 2; ++button)
        if (gPressedOn[button] == window) gPressHeldPointer[button] = true;
    struct Withdrawing {
      HWND outer = gWithdrawing;
      explicit Withdrawing(HWND window) { gWithdrawing = window; }
      ~Withdrawing() { gWithdrawing = outer; }
    } withdrawing(window);
    ::ShowWindow(window, SW_HIDE);
  }
  // Its focus leaves with the control whole: the blur is the widget's.
  const HWND focus = ::GetFocus();
  if (focus && (focus == window || ::IsChild(window, focus))) ::SetFocus(nullptr);
  // The blur may have let the control go already.
  if (control->GetSafeHwnd() != window) return;
  // Its control id passes to the widget's next control, which may be made
  // while this one stands (inside its own message): what the window routes
  // by the id (the row height a new control asks of it) reaches that one.
  ::SetWindowLongPtrW(window, GWLP_ID, 0);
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
