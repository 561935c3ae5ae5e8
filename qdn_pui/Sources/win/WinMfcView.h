// The content window of a toolkit container: the native view of its
// qdn::pui::Window, the parent of its widgets' peers. The container makes
// it empty, creates it inside its own window and tells it its Window.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"

namespace qdn {
namespace pui {

class Window;

class WinMfcView : public __WinMfcCountedWindow<CWnd> {
  DECLARE_MESSAGE_MAP()

 public:
  WinMfcView() = default;

  // The toolkit window over this view; not owned.
  void setWindow(Window* window);
  Window* window() const { return window_; }

 protected:
  // Fills the clip box with the host's dialog background in a modal or
  // floating dialog, with its panel background in any other container.
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  // A press on the view's own area hides the open borderless panels,
  // unless the view is one's.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);

 private:
  Window* window_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
