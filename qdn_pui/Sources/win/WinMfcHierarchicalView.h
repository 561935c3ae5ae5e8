// The peer of the toolkit's hierarchical view: a tree control whose rows it
// paints over the control's label area from the entries (text, or a PNG
// image), with the drop line of a drag. Presses end an open edit, then go
// to the view's mouse events only; the release selects, focuses and, within 12 points of the
// left edge, toggles the row; a double click edits an editable row in place
// or reports a double click; a press on a row followed by a move past the
// drag distance drags it, and the drop goes to the view's reorder
// callbacks.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"
#include "WinMfcTreeDrag.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class BaseTreeEntryData;
class HierarchicalView;

class WinMfcHierarchicalView : public __WinMfcCountedWindow<CTreeCtrl> {
  DECLARE_MESSAGE_MAP()

 public:
  // `view` is not owned; null leaves every message to the control.
  explicit WinMfcHierarchicalView(HierarchicalView* view);
  ~WinMfcHierarchicalView() override;

  // Row heights: 17 points in modal and floating dialogs, else 14.
  void MeasureItem(LPMEASUREITEMSTRUCT measure);
  // The id path after which a dragged entry would land at `point` (client
  // pixels): an empty last element is first among the children of the path
  // before it; empty for nowhere.
  IdPath dropPathAtPoint(const CPoint& point) { return drag_.dropPathAtPoint(point); }

  bool isDragging() const { return drag_.isDragging(); }
  const IdPath& dropPath() const { return drag_.dropPath(); }
  // The drag image's width in pixels, while a drag runs; 0 otherwise.
  int dragImageWidth() const { return drag_.dragImageWidth(); }
  // Ends an open label edit as a press elsewhere ends it, keeping its text;
  // nothing while none is open.
  void endEdit();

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
  BaseTreeEntryData* entryOf(HTREEITEM item) const { return drag_.entryOf(item); }
  HTREEITEM itemAt(const CPoint& point) const { return drag_.itemAt(point); }
  void doubleClick(const CPoint& point);
  bool drawRow(HDC dc, HTREEITEM item, COLORREF textColor);

  HierarchicalView* view_;
  bool inDoubleClick_ = false;
  // The id path of the entry under the open editor, fixed when it opens:
  // the edit ends in that entry wherever it is then. Empty while none is
  // open.
  IdPath openPath_;
  __WinMfcTreeDrag<BaseTreeEntryData, HierarchicalView> drag_;
  __WinMfcMouseReporter mouse_{false};
};

}  // namespace pui
}  // namespace qdn
