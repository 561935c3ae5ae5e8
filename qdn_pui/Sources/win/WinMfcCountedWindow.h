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

template <class Base>
class __WinMfcCountedWindow : public Base {
 public:
  using Base::Base;

  // Counts the message, then handles it (PeerWindowProc). Not overridden:
  // a peer that handles messages before or after MFC does overrides
  // PeerWindowProc, so its own code runs counted too.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final {
    return plat::enteredFromWindows<LRESULT>(message == WM_CREATE ? -1 : 0, [&] {
      const core::__CallbackRun handling;
      return PeerWindowProc(message, wParam, lParam);
    });
  }

 protected:
  // The MFC class's window procedure.
  virtual LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return Base::WindowProc(message, wParam, lParam);
  }
};

}  // namespace pui
}  // namespace qdn
