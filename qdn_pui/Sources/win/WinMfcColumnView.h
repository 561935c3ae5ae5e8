// The peer of the toolkit's column view: an owner-drawn list control in
// report view whose rows it paints itself from the column entry records
// (texts and PNG images per cell). It takes over the control's header (to
// refuse resizing while the view's widths are fixed) and, while a cell is
// edited, the control's label editor (to place it over the cell). Presses
// end an open edit in its own cell, then report cell clicks without
// reaching the control; releases select the
// pressed row (found again by its id, should the report have rebuilt the
// rows), or without a pressed row the row under the pointer; double
// clicks edit an editable text cell or report a double click; a press on a
// row followed by a move past the drag distance drags the row, and the drop
// goes to the view's reorder callbacks.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"
#include "qdnaipGeometry.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class ColumnView;
class Widget;

// The list control's header while the view lives: refuses divider drags,
// divider double clicks and the resize cursor while the widths are fixed.
class __WinMfcCVHeader : public __WinMfcCountedWindow<CHeaderCtrl> {
  DECLARE_MESSAGE_MAP()

 public:
  explicit __WinMfcCVHeader(ColumnView* view) : view_(view) {}

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Answers TRUE (handled, the drag refused) while the widths are fixed.
  afx_msg BOOL OnBeginTrack(NMHDR* header, LRESULT* result);
  // Whether the widths are fixed now.
  virtual bool fixed() const;
  // The widget whose window's theme the header is drawn in.
  virtual Widget* themed() const;
  // Draws the header in the host's theme.
  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);

 private:

  ColumnView* view_;
};

// The list control's label editor while a cell is edited: kept at the
// cell's x position whenever the control moves it.
class __WinMfcCVEdit : public __WinMfcCountedWindow<CEdit> {
 public:
  __WinMfcCVEdit() = default;
  // Gives the editor window back to the list control, which destroys it.
  ~__WinMfcCVEdit() override;

  int xOffset = 0;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class WinMfcColumnView : public __WinMfcCountedWindow<CListCtrl> {
  DECLARE_MESSAGE_MAP()

 public:
  // `view` is not owned; null leaves every message to the control.
  explicit WinMfcColumnView(ColumnView* view);
  // Deletes the header and editor peers.
  ~WinMfcColumnView() override;

  // Creates the control, then takes over its header.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The header peer when there is one, else the control's header.
  virtual CHeaderCtrl* header() const;
  // Rows are painted in custom draw; owner drawing paints nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  // Row heights: 17 points in modal and floating dialogs, else 14.
  void MeasureItem(LPMEASUREITEMSTRUCT measure);

  // The column of the cell of `row` under `point` (client pixels); -1 for
  // none.
  int cellAtPoint(int row, const CPoint& point);
  // The row after which a dragged row would land at `point`: -1 the front,
  // -2 nowhere.
  int dropRowAtPoint(const CPoint& point);
  // Hands the drop at `point` to the view's reorder callback; false once
  // the callback deleted the view (and this peer with it).
  bool dropDraggedRow(const CPoint& point);

  bool isDragging() const { return dragging_; }
  int dropRow() const { return dropRow_; }
  __WinMfcCVEdit* editor() const { return editor_; }
  // The program is about to rebuild the rows: an open edit ends as a press
  // elsewhere ends it, its text stored into the row it was editing.
  void endEdit();
  // Places an open cell editor over its cell again, after a change of the
  // list's size or of the columns' widths; nothing while none is open.
  void placeEditor();

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginDrag(NMHDR* header, LRESULT* result);
  afx_msg void OnSetFocusReflect(NMHDR* header, LRESULT* result);
  afx_msg void OnKillFocusReflect(NMHDR* header, LRESULT* result);
  afx_msg void OnDestroy();

 private:
  // Whether the view, its window and the toolkit state exist.
  bool live() const;
  void press(UINT flags, const CPoint& point);
  void release(UINT flags, const CPoint& point);
  // Selects and focuses the row a release ends on (none for -1).
  void selectReleasedRow(int row);
  void doubleClick(const CPoint& point);
  // The editor's x (list client pixels) over `column`, at the columns'
  // widths now.
  int editorX(size_t column) const;
  // A move: the drag's start, picture and drop place; false once the
  // potential-reorder callback deleted the view (and this peer with it).
  bool move(UINT flags, const CPoint& point);
  // Starts dragging `row` from `point`; nothing for a view that is not
  // reorderable or a row it does not hold.
  void beginDrag(int row, const CPoint& point);
  // Ends the drag and drops the row; false once the drop deleted the view
  // (and this peer with it): nothing of either is touched after.
  bool endDrag(const CPoint& point);
  // Paints row `row` over what the control drew; false when it did not.
  bool drawRow(HDC dc, int row, COLORREF textColor);
  // The row's id as a one-element path; empty for a row the view lacks.
  IdPath rowPath(int row);
  // A row found again by its id once a callback may have moved it (the
  // press's click callback, a mirror refreshed from its source, a
  // potential-reorder callback): `row` when it still has the id, else the
  // first row with that id; -1 for none.
  int rowWithID(int row, const std::string& id);
  // The dragged row's id as a one-element path, `dragRow_` brought to where
  // that row is now; empty once the row is gone.
  IdPath draggedRowPath();

  ColumnView* view_;
  __WinMfcCVHeader* header_ = nullptr;
  __WinMfcCVEdit* editor_ = nullptr;
  bool inDoubleClick_ = false;
  int editRow_ = -1;
  int editColumn_ = -1;
  // The cell under the open editor, fixed when it opens: the edit ends
  // there, and the cell is not drawn meanwhile.
  int openRow_ = -1;
  int openColumn_ = -1;
  // The id of the row under the open editor: the text goes into that row
  // wherever the program has moved it meanwhile.
  std::string openID_;
  CImageList* dragImages_ = nullptr;
  bool dragging_ = false;
  int dragRow_ = -1;
  std::string dragID_;
  int dropRow_ = -2;
  // The row a left press landed on and where, until the release: a move
  // past the drag distance with the button held starts dragging it.
  int pressRow_ = -1;
  std::string pressID_;
  // Whether the last left press landed on a row (`pressID_`), past its
  // release: the double click that follows acts on that row.
  bool pressedEntry_ = false;
  CPoint pressPoint_;
  __WinMfcMouseReporter mouse_{false};
};

}  // namespace pui
}  // namespace qdn
