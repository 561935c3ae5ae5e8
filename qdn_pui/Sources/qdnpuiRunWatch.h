// Not public API: what lets a window that the toolkit runs modally (a modal
// dialog, a modal borderless panel) be deleted by client code while its run,
// or one of its own events, is still below on the stack.
#pragma once

#include "qdncoreCallback.h"

namespace qdn {
namespace pui {

// Set on the stack by the modal run and by each handler of the window that
// runs client code which may delete the window. The window's destructor
// (ownerGone) marks each watch gone, so that none touches the window any
// more, and leaves the parts the run and the events still use (its native
// windows, buttons, mirrors) to the run's watch, which deletes them once
// the run has returned; without a run they go after the callbacks.
template <class Parts>
struct __RunWatch {
  explicit __RunWatch(__RunWatch*& top) : top(top), outer(top) { top = this; }
  ~__RunWatch() {
    if (!gone) top = outer;
  }
  __RunWatch(const __RunWatch&) = delete;
  __RunWatch& operator=(const __RunWatch&) = delete;

  // The window goes while `top` is on the stack: every watch from it
  // outwards is marked gone, and `parts` go to the run's, or after the
  // running callbacks.
  static void ownerGone(__RunWatch* top, Parts* parts) {
    __RunWatch* run = nullptr;
    for (__RunWatch* watch = top; watch; watch = watch->outer) {
      watch->gone = true;
      if (watch->run) run = watch;
    }
    if (run)
      run->parts = parts;
    else
      core::__deleteAfterCallbacks(parts, deleteParts);
  }
  static void deleteParts(void* parts) { delete static_cast<Parts*>(parts); }

  __RunWatch*& top;
  __RunWatch* outer;
  bool gone = false;
  // The modal run's watch, which takes the parts.
  bool run = false;
  Parts* parts = nullptr;
};

}  // namespace pui
}  // namespace qdn
