// The peer of the toolkit's hierarchical column view: a tree control whose
// rows it paints column by column over the control's label area, with a
// header control just above it (one pixel inside its left and right
// edges). Presses end an open edit in its own cell, then go to the view's
// mouse events and report the cell under them; the release selects, focuses and, within 14 points of the left
// edge, toggles the row; a double click edits an editable text cell in
// place or reports a double click; rows are dragged as in the hierarchical
// view.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "WinMfcCountedWindow.h"
#include "WinMfcColumnView.h"
#include "WinMfcMouse.h"
#include "WinMfcTreeDrag.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class BaseTreeColumnEntryData;
class HierColumnView;

// The header above the tree: the column view's rules while the widths are
// fixed, and a changed item redraws the tree.
class __WinMfcHCVHeader : public __WinMfcCVHeader {
  DECLARE_MESSAGE_MAP()

 public:
  explicit __WinMfcHCVHeader(HierColumnView* view) : __WinMfcCVHeader(nullptr), view_(view) {}

 protected:
  bool fixed() const override;
  Widget* themed() const override;
  afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);

 private:
  HierColumnView* view_;
};

// The tree's label editor while a cell is edited, kept at the cell's x
// and ending at the tree's right edge (the tree sizes it for the row's
// label, which spans every column).
class __WinMfcHCVEdit : public __WinMfcCVEdit {
 public:
  // The width the tree gave the editor, in pixels, before the tree's edge
  // cut it.
  int givenWidth = 0;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class WinMfcHierColumnView : public __WinMfcCountedWindow<CTreeCtrl> {
  DECLARE_MESSAGE_MAP()

 public:
  // `view` is not owned; null leaves every message to the control.
  // `headerHeight` in pixels.
  WinMfcHierColumnView(HierColumnView* view, int headerHeight);
  // Deletes the header and editor peers.
  ~WinMfcHierColumnView() override;

  // The tree, then its header above it.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  virtual __WinMfcHCVHeader* header() const;

  void MeasureItem(LPMEASUREITEMSTRUCT measure);
  // The column of the cell of `item` under `point` (client pixels); -1.
  int columnAt(HTREEITEM item, const CPoint& point) const;
  IdPath dropPathAtPoint(const CPoint& point) { return drag_.dropPathAtPoint(point); }

  bool isDragging() const { return drag_.isDragging(); }
  const IdPath& dropPath() const { return drag_.dropPath(); }
  int dragImageWidth() const { return drag_.dragImageWidth(); }
  __WinMfcHCVEdit* editor() const { return editor_; }
  // Ends an open cell edit as a press elsewhere ends it, keeping its text;
  // nothing while none is open.
  void endEdit();
  // Places an open cell editor over its cell again, after a change of the
  // tree's size or of the columns' widths; nothing while none is open.
  void placeEditor();

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnItemExpanded(NMHDR* header, LRESULT* result);
  afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result);
  afx_msg void OnSetFocusReflect(NMHDR* header, LRESULT* result);
  afx_msg void OnKillFocusReflect(NMHDR* header, LRESULT* result);
  afx_msg void OnDestroy();

 private:
  BOOL createHeader(BOOL created);
  BaseTreeColumnEntryData* entryOf(HTREEITEM item) const { return drag_.entryOf(item); }
  HTREEITEM itemAt(const CPoint& point) const { return drag_.itemAt(point); }
  void press(const CPoint& point);
  void doubleClick(const CPoint& point);
  bool drawRow(HDC dc, HTREEITEM item, COLORREF textColor);
  // The editor's x (tree client pixels) over `column` of a row `depth`
  // levels below the roots, at the columns' widths now.
  int editorX(size_t depth, size_t column) const;

  HierColumnView* view_;
  __WinMfcHCVHeader* header_ = nullptr;
  int headerHeight_;
  __WinMfcHCVEdit* editor_ = nullptr;
  bool inDoubleClick_ = false;
  BaseTreeColumnEntryData* editEntry_ = nullptr;
  int editColumn_ = -1;
  // The cell under the open editor, fixed when it opens: the edit ends
  // there (the row found again by its id path), and the cell is not drawn
  // meanwhile.
  BaseTreeColumnEntryData* openEntry_ = nullptr;
  IdPath openPath_;
  int openColumn_ = -1;
  __WinMfcTreeDrag<BaseTreeColumnEntryData, HierColumnView> drag_;
  __WinMfcMouseReporter mouse_{false};
};

}  // namespace pui
}  // namespace qdn
