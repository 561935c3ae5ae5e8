// Not public API: what the MFC sources of the Windows layer share.
#pragma once

#include <afxwin.h>

namespace qdnwin::afx {

// The object whose window is being made on this thread (CWnd::CreateEx,
// CDialog::Create); the creation hook attaches it to the new window.
CWnd*& creating();
// The last message the thread's pump took.
MSG& lastPumped();
// A destroyed window's drop target registration goes with it.
void forgetDropTarget(HWND window);

}  // namespace qdnwin::afx
