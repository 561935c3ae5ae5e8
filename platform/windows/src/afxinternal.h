// Not public API: what the MFC sources of the Windows layer share.
#pragma once

#include <afxwin.h>

namespace qdnwin::afx {

// The object whose window is being made on this thread (CWnd::CreateEx,
// CDialog::Create); the creation hook attaches it to the new window.
CWnd*& creating();
// While it lives, `window` is the object being made on this thread; the one
// before it comes back when it ends, however the making ends (an exception
// too: a deleted object must not be attached to the next window).
class Creating {
 public:
  explicit Creating(CWnd* window) : outer_(creating()), window_(window) { creating() = window; }
  ~Creating() {
    if (creating() == window_) creating() = outer_;
  }
  Creating(const Creating&) = delete;
  Creating& operator=(const Creating&) = delete;

 private:
  CWnd* outer_;
  CWnd* window_;
};
// The last message the thread's pump took.
MSG& lastPumped();
// A destroyed window's drop target registration goes with it.
void forgetDropTarget(HWND window);

}  // namespace qdnwin::afx
