// The peer of the toolkit's popup menu: an owner-drawn drop-down-list combo
// box. It draws rows the menu may not choose in grey, ignores a click on
// one in the open list, undoes a keyboard choice of one once the selection
// has settled, and reports selection changes, focus, blur and the mouse to
// the menu.
#pragma once

#include <afxwin.h>

#include <string>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"
#include "qdnaipGeometry.h"

namespace qdn {
namespace pui {

class PopupMenu;
class Widget;
class WinMfcPopupMenu;

// The height of a drop-down row of the widget: 15 pixels in a panel, 16 in
// a modal or floating dialog, 14 in a borderless panel, times the window's
// UI scale; 15 without a window.
UINT __dropDownRowHeight(Widget* widget);
// Draws a row of a drop-down list (or its selection field) with the text
// over the item's rectangle: grey when disabled, highlighted when selected
// and not disabled.
void __drawDropDownRow(const DRAWITEMSTRUCT& draw, const std::u16string& text, bool disabled);
// Reports a mouse message of a drop-down's peer to its widget: presses and
// releases of either button (with the point in client pixels and the
// modifier bits), moves and leaves through the peer's reporter. Other
// messages are left alone.
template <class DropDownWidget>
void __reportDropDownMouse(CWnd* peer, DropDownWidget* widget, __WinMfcMouseReporter& mouse, UINT message,
                           WPARAM wParam, LPARAM lParam) {
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const auto flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      widget->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      widget->mouseUp(mouseModifiers(flags));
      break;
    case WM_MOUSEMOVE:
      mouse.mouseMove(peer, widget, flags, point);
      break;
    case WM_MOUSELEAVE:
      mouse.mouseLeave(peer, widget);
      break;
    default:
      break;
  }
}

// The combo box's drop-down list, subclassed the first time it asks for
// its colours: a release on a row the menu may not choose is swallowed, so
// the list stays open and nothing is chosen.
class WinMfcPopupMenuListBox : public __WinMfcCountedWindow<CWnd> {
 public:
  explicit WinMfcPopupMenuListBox(WinMfcPopupMenu* menu) : menu_(menu) {}

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  WinMfcPopupMenu* menu_;
};

class WinMfcPopupMenu : public __WinMfcCountedWindow<CComboBox> {
  DECLARE_MESSAGE_MAP()

 public:
  // `menu` is not owned; null leaves every message to the combo box.
  explicit WinMfcPopupMenu(PopupMenu* menu);
  // Lets go of the list window (the combo box destroys it).
  ~WinMfcPopupMenu() override;

  PopupMenu* menu() const { return menu_; }
  // Whether the row can be chosen: true without a menu or for a row the
  // menu does not hold.
  bool isRowEnabled(int row) const;
  // The text the control showed when the latest choice began.
  const std::string& pendingSelectionText() const { return pendingText_; }
  WinMfcPopupMenuListBox& listBox() { return listBox_; }

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg void OnSelChange();
  afx_msg void OnSelEndOK();
  afx_msg void OnSetFocusReflect();
  afx_msg void OnKillFocusReflect();

 private:
  // The row the control selects now, when it may not be chosen, gives way
  // to the row of the choice before; the menu hears of the change again.
  void checkChosenRow();
  std::string shownText() const;

  PopupMenu* menu_;
  std::string pendingText_;
  // The row the control selected when the latest choice began (-1: none).
  int pendingRow_ = -1;
  WinMfcPopupMenuListBox listBox_;
  __WinMfcMouseReporter mouse_{false};
};

}  // namespace pui
}  // namespace qdn
