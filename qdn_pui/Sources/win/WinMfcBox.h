// The peer of the toolkit's box: a transparent child window that draws
// while its background is erased, either an etched frame with the title
// set into its top edge or one or two lines along an edge (a divider). The
// rest of the box shows the content view behind it.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"

namespace qdn {
namespace pui {

class Box;

class WinMfcBox : public __WinMfcCountedWindow<CWnd> {
  DECLARE_MESSAGE_MAP()

 public:
  explicit WinMfcBox(Box* box) : box_(box) {}
  Box* box() const { return box_; }

 protected:
  // Draws the box over the erase device context's clip box; TRUE always.
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  // A press on the box hides the open borderless panels, unless the box is
  // in one.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);

 private:
  Box* box_;
};

}  // namespace pui
}  // namespace qdn
