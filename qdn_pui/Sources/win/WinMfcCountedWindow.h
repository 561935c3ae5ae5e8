// Where a message enters one of the toolkit's windows. Every peer class
// derives from its MFC class through __WinMfcCountedWindow, whose window
// procedure counts the message as a running callback (core::__CallbackRun)
// for as long as its handler runs, whatever loop the handler enters (a
// drag, a modal run, a pop-up's, a host dialog) and whatever that loop
// dispatches meanwhile. What is let go while a handler runs is kept
// (__deleteAfterCallbacks) until every message below it has returned: its
// deletion comes from the loop that dispatched the outermost of them, never
// from a loop nested inside a handler still on the stack.
//
// It is also where a control withdrawn from its widget (taken out of its
// window, or replaced by a new control) stops being the widget's: from the
// withdrawal on, what comes to it, or to a window inside it, and what its
// parent reflects to it, gets the window's default handling (the user's
// keys and pointer none at all) and no peer code, so that no key queued for
// it, no notification of its own and no focus change reaches the widget.
// Its window goes as soon as no message of its own is on the stack
// (__letControlGo): at once, or as the outermost of them returns. While no
// withdrawn control's window stands, which is nearly always, the check
// costs one load.
//
// It is also where the tooltip learns that a window leaves the screen
// (__windowLeavesSight).
//
// It is also where Windows enters the toolkit's code. Entered from Windows'
// own loop, with nothing of the plug-in's below, no exception goes on from
// here into Windows' frames: a failure of the handling ends here, told as
// the entry point tells one (qdnplatFailures.h), and the message answers as
// one not handled (-1 to WM_CREATE, FALSE to WM_NCCREATE: no window made).
// Sent or dispatched while the plug-in's code runs below, a failure goes on
// to that code, which ends its work whole.
#pragma once

#include <afxwin.h>

#include "qdncoreCallback.h"
#include "qdnplatFailures.h"

namespace qdn {
namespace pui {

struct __WinMfcControlLives;

class __WinMfcWithdrawable;

// The first withdrawn control whose window waits for its messages to
// return; null while none does.
extern __WinMfcWithdrawable* __firstWaitingControl;

// Destroys the window of each waiting control whose messages have all
// returned.
void __destroyFreeControls() noexcept;

// A message of `window` (handled by it, or reflected to it by its parent)
// on the stack, for as long as it lives. Needs no memory; each message of
// the toolkit makes one, so it is no more than a link.
class __WinMfcOwnMessage {
 public:
  explicit __WinMfcOwnMessage(HWND window) noexcept : window_(window), outer_(innermost_) { innermost_ = this; }
  // The last message of a withdrawn control that returns takes its window
  // down. Messages return in the reverse order they came.
  ~__WinMfcOwnMessage() {
    innermost_ = outer_;
    if (__firstWaitingControl) __destroyFreeControls();
  }
  __WinMfcOwnMessage(const __WinMfcOwnMessage&) = delete;
  __WinMfcOwnMessage& operator=(const __WinMfcOwnMessage&) = delete;

 private:
  friend struct __WinMfcControlLives;

  // The innermost message on the stack; each links to the next outer one.
  static __WinMfcOwnMessage* innermost_;

  HWND window_;
  __WinMfcOwnMessage* outer_;
};

// What every counted window knows of its withdrawal.
class __WinMfcWithdrawable {
 public:
  __WinMfcWithdrawable() = default;
  __WinMfcWithdrawable(const __WinMfcWithdrawable&) = delete;
  __WinMfcWithdrawable& operator=(const __WinMfcWithdrawable&) = delete;
  // A control deleted while its window waits to go no longer waits, nor
  // counts as a withdrawn window.
  virtual ~__WinMfcWithdrawable();

  bool isWithdrawn() const { return withdrawn_; }

 protected:
  // Its window is gone: it no longer counts as a withdrawn window.
  void withdrawnWindowGone() {
    if (standing_) windowGone();
  }

 private:
  friend struct __WinMfcControlLives;

  void windowGone();

  bool withdrawn_ = false;
  // Withdrawn, with its window standing: listed among the withdrawn
  // windows (the window, and the next listed control).
  bool standing_ = false;
  HWND window_ = nullptr;
  __WinMfcWithdrawable* nextStanding_ = nullptr;
  // Its window waits for its messages to return: the control, and the next
  // control that waits.
  CWnd* waiting_ = nullptr;
  __WinMfcWithdrawable* nextWaiting_ = nullptr;
};

// The first withdrawn control whose window still stands; null while none
// does, which is nearly always.
extern __WinMfcWithdrawable* __firstStandingWithdrawn;

// Whether `window` lies inside the window of a withdrawn control that still
// stands (the control's own window answers by its own mark).
bool __insideWithdrawnControl(HWND window);

// Whether `window` (the window of `self`), or a window it lies in, is a
// control withdrawn from its widget: at once while no withdrawn control's
// window stands.
inline bool __withdrawnControlAt(const __WinMfcWithdrawable* self, HWND window) {
  if (!__firstStandingWithdrawn) return false;
  return (self && self->isWithdrawn()) || __insideWithdrawnControl(window);
}

// A window of the toolkit leaves the screen (hides, or goes): the tooltip
// shown for a control that is that window, or lies in it, hides with it.
void __windowLeavesSight(HWND window) noexcept;

// Where the user pressed the mouse buttons. Windows hands a release to the
// window under the pointer (or to the one holding the capture) also when
// its press was made on another window: the window's empty place, another
// control, a control whose drag the user cancelled with Escape. Every
// toolkit window notes each press and release that comes to it here; a
// control that acts on a release (a click, a mouse-up) acts only on the
// release of a press made on it.
void __notePressOrRelease(HWND window, UINT message) noexcept;
// While a release of the left button (the right one with `right`) is
// handled: whether its press was made on `window`. False for a release
// whose press no toolkit window took.
bool __releaseEndsPressOn(HWND window, bool right = false) noexcept;

// A press holds the pointer until it ends. A control that tracks a press
// for its widget's mouse events takes the capture as the press comes (the
// controls Windows draws take it themselves for the left button), so that
// the release comes to it wherever the user makes it, and gives it back at
// the release. A capture lost while the press lasts (the control hidden by
// a callback, or its window; another window taking the pointer) ends the
// press, told to the widget as the release of that press; a capture taken
// by a drag-and-drop loop the control starts does not, the control ends
// the press after the drag. The press outlives the control: a control
// withdrawn from its widget keeps its press for the widget's next control
// (__takePressOver).
class __WinMfcPressHold {
 public:
  // Before the control tells its widget of a press: it takes the pointer.
  static void pressing(HWND window);
  // Runs `tell` (the control telling its widget of a press or a move) and
  // answers whether the press it tracks ended meanwhile, when the control
  // tells its widget the release now: a capture lost inside its callbacks
  // is told once they returned, in order.
  template <class Tell>
  bool told(Tell&& tell) {
    if (telling_) {
      tell();
      return false;
    }
    struct Telling {
      __WinMfcPressHold& hold;
      explicit Telling(__WinMfcPressHold& h) : hold(h) { hold.telling_ = true; }
      ~Telling() { hold.telling_ = false; }
    } telling(*this);
    lostWhileTelling_ = false;
    tell();
    return lostWhileTelling_;
  }
  // After a release of a press made on the control: it gives the pointer
  // back (unless the other button's press lasts).
  static void released(HWND window);
  // WM_CAPTURECHANGED: whether a press the control tracks ended with it, for
  // the control to tell its widget now; a press lost while the control
  // tells its widget something is answered by `told`.
  bool captureLost(HWND window);
  // The control hands its press to a drag-and-drop loop, which takes the
  // pointer and the release.
  static void handToDrag(HWND window);

 private:
  bool telling_ = false;
  bool lostWhileTelling_ = false;
};

// A new control of `widget`, its window `control`: a press that the
// widget's earlier control took, its button still down, goes on here (the
// user's release is this control's, which takes the pointer); a press whose
// button went up meanwhile is forgotten.
void __takePressOver(HWND control, const void* widget);
// Whether a move that reaches `window` at `screen` (screen pixels) is the
// pointer resting where it was when the window took a press over: the
// widget moved, the pointer did not. Any other move of the window's ends
// the rest.
bool __pointerRestsSinceTakeOver(HWND window, const POINT& screen);

// Withdraws `control` from its widget: it hides, leaves the tab order and
// gives up the focus (a blur runs then), and from then on tells its widget
// nothing. Its window is destroyed now when no message of its own (or of a
// window inside it) is on the stack, else as the last of them returns. The
// control object stays with its owner.
void __letControlGo(CWnd* control);

template <class Base>
class __WinMfcCountedWindow : public Base, public __WinMfcWithdrawable {
 public:
  using Base::Base;

  // Counts the message, then handles it (PeerWindowProc). Not overridden:
  // a peer that handles messages before or after MFC does overrides
  // PeerWindowProc, so its own code runs counted too.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final {
    return plat::enteredFromWindows<LRESULT>(message == WM_CREATE ? -1 : 0, [&] {
      const core::__CallbackRun handling;
      const HWND self = this->m_hWnd;
      const __WinMfcOwnMessage own(self);
      __notePressOrRelease(self, message);
      switch (message) {
        case WM_NCDESTROY:
          this->withdrawnWindowGone();
          return PeerWindowProc(message, wParam, lParam);
        case WM_DESTROY:
          // A withdrawn control is a window waiting to go: its own clean-up
          // (a drag it ran ends with its window) still runs.
          __windowLeavesSight(self);
          return PeerWindowProc(message, wParam, lParam);
        case WM_SHOWWINDOW:
          if (!wParam) __windowLeavesSight(self);
          break;
        case WM_WINDOWPOSCHANGING:
          if (lParam && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW))
            __windowLeavesSight(self);
          break;
        default:
          break;
      }
      // The user's input queued for a withdrawn control is dropped: its
      // default handling would give the focus to a window that no longer
      // shows.
      if (__withdrawnControlAt(this, self)) {
        if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST))
          return LRESULT{0};
        return this->DefWindowProc(message, wParam, lParam);
      }
      return PeerWindowProc(message, wParam, lParam);
    });
  }

  // A notification the parent reflects to the control is one of its own
  // messages; a withdrawn control takes none.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) final {
    const HWND self = this->m_hWnd;
    const __WinMfcOwnMessage own(self);
    if (__withdrawnControlAt(this, self)) return FALSE;
    return Base::OnChildNotify(message, wParam, lParam, result);
  }

 protected:
  // The MFC class's window procedure.
  virtual LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Base::WindowProc(message, wParam, lParam);
  }
};

}  // namespace pui
}  // namespace qdn
