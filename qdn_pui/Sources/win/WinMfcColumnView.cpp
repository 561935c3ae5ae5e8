/*
 * Shows the toolkit's column view as a list control whose rows, cell clicks, row dragging and cell
 * editing are handled here instead of by the control. The view's entries hold the data, and rows
 * are painted from them on each custom draw. Left presses are kept from the control, and the
 * press, move and release that follow share the pressed row and its id. Client callbacks may
 * reorder rows or take the view away, so rows are found again by id and a failed survival check
 * ends the handler at once. A double click opens the control's label editor, moved over the
 * clicked cell.
 */
#include "WinMfcColumnView.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "WinMfcButton.h"
#include "WinMfcListRows.h"
#include "WinMfcPixels.h"
#include "qdnaipStrings.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// How far above and below a point the drop place looks for rows.
constexpr int kDropReach = 7;

}  // namespace

// --- The header ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(__WinMfcCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

bool __WinMfcCVHeader::fixed() const { return view_ && view_->hasFixedColumnWidths(); }

Widget* __WinMfcCVHeader::themed() const { return view_; }

void __WinMfcCVHeader::OnCustomDraw(NMHDR* header, LRESULT* result) {
  Widget* widget = themed();
  if (!result) return;
  *result = header && widget && widget->window()
                ? __headerCustomDraw(*reinterpret_cast<NMCUSTOMDRAW*>(header), widget->window())
                : CDRF_DODEFAULT;
}

BOOL __WinMfcCVHeader::OnBeginTrack(NMHDR*, LRESULT* result) {
  // FALSE lets the notification travel on to the parent as usual. With fixed widths, a nonzero
  // result tells the header not to start tracking, and TRUE ends the routing here.
  if (!fixed()) return FALSE;
  if (result) *result = 1;
  return TRUE;
}

BOOL __WinMfcCVHeader::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (fixed() && (message == WM_LBUTTONDBLCLK || message == WM_SETCURSOR)) {
    // A fixed layout offers no resizing: no divider double click, and the
    // cursor the header shows stays the arrow.
    if (result) *result = message == WM_SETCURSOR ? TRUE : 0;
    return TRUE;
  }
  return CHeaderCtrl::OnWndMsg(message, wParam, lParam, result);
}

// --- The cell editor -----------------------------------------------------------------------------

__WinMfcCVEdit::~__WinMfcCVEdit() {
  // The edit window belongs to the list control. Detaching it first keeps the CWnd destructor from
  // destroying a window that the control still uses.
  if (GetSafeHwnd()) UnsubclassWindow();
}

BOOL __WinMfcCVEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_WINDOWPOSCHANGING) {
    // The control places its editor over the row's label, so the x of every move is replaced here.
    // Whoever moves the editor must therefore set xOffset first, as an x passed to SetWindowPos is
    // overridden.
    if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam)) position->x = xOffset;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

// --- The list --------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(WinMfcColumnView, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_NOTIFY_REFLECT(LVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, OnEndLabelEdit)
ON_NOTIFY_REFLECT(LVN_BEGINDRAG, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnSetFocusReflect)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, OnKillFocusReflect)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

WinMfcColumnView::WinMfcColumnView(ColumnView* view) : view_(view) {}

WinMfcColumnView::~WinMfcColumnView() {
  // Detached before the delete for the same reason as the editor: the header window is the list's
  // own child and must not be destroyed by its wrapper.
  if (header_ && header_->GetSafeHwnd()) header_->UnsubclassWindow();
  delete header_;
  header_ = nullptr;
  delete editor_;
  editor_ = nullptr;
  __endRowDrag(dragImages_);
}

BOOL WinMfcColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL made = CListCtrl::Create(style, rect, parent, id);
  if (made) {
    const auto headerWindow = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (headerWindow) {
      header_ = new __WinMfcCVHeader(view_);
      header_->SubclassWindow(headerWindow);
    }
  }
  return made;
}

CHeaderCtrl* WinMfcColumnView::header() const { return header_ ? header_ : GetHeaderCtrl(); }

// Rows are painted from the custom draw notification, so a draw request has nothing to do. The
// override is still needed, since the MFC base version is not meant to be reached.
void WinMfcColumnView::DrawItem(LPDRAWITEMSTRUCT) {}

void WinMfcColumnView::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure || !view_) return;
  Window* window = view_->window();
  if (!window) return;
  const double s = view_->scaleFactor(window);
  measure->itemHeight = static_cast<UINT>(__listRowHeight(window, s));
}

bool WinMfcColumnView::live() const { return view_ && view_->window() && uiGlobals(); }

// An empty path means that there is no such row; a valid row gives a path of one id.
IdPath WinMfcColumnView::rowPath(int row) {
  ColumnEntryVector* entries = view_ ? view_->entries() : nullptr;
  if (!entries || row < 0 || static_cast<size_t>(row) >= entries->size()) return IdPath();
  BaseColumnEntryData* entry = entries->at(static_cast<size_t>(row));
  return entry ? IdPath{entry->id()} : IdPath();
}

IdPath WinMfcColumnView::draggedRowPath() {
  // Rows may have changed places since the drag began, so the stored index is only a first guess
  // and is brought up to date from the id before use.
  dragRow_ = rowWithID(dragRow_, dragID_);
  return rowPath(dragRow_);
}

// --- Drawing ---------------------------------------------------------------------------------------

void WinMfcColumnView::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  const LRESULT answer = draw ? __rowCustomDraw(draw->nmcd, [this, draw] {
    return drawRow(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec), draw->clrText);
  })
                              : 0;
  if (result) *result = answer;
}

bool WinMfcColumnView::drawRow(HDC dc, int row, COLORREF textColor) {
  if (!view_ || !dc) return false;
  Window* window = view_->window();
  if (!window || __pluginShuttingDown()) return false;
  const double s = view_->scaleFactor(window);
  const bool dark = __isDarkTheme();
  const std::vector<double> w = view_->columnWidths();
  if (w.empty()) return false;
  ColumnEntryVector* entries = view_->entries();
  if (!entries || row < 0 || static_cast<size_t>(row) >= entries->size()) return false;
  BaseColumnEntryData* entry = entries->at(static_cast<size_t>(row));
  if (!entry) return false;
  std::vector<std::u16string> texts;
  for (const std::string& value : entry->values()) texts.push_back(__rowText16(value));
  // Column 0 reads texts[0] without a check, so an entry without values gets one blank text.
  if (texts.empty()) texts.emplace_back();
  const std::vector<EntryImageIDs> images = entry->imageIDs();
  // An id of 0 stands for no image, also for columns beyond the entry's image list; such a cell
  // shows its text instead.
  auto imageOf = [&](size_t column) -> int16_t {
    return column < images.size() ? __rowImageID(images[column], s, dark) : 0;
  };
  // The text of the cell under the open editor is left out, so that it does not show beside the
  // editor.
  auto editing = [&](int column) { return editor_ && openRow_ == row && openColumn_ == column; };

  RECT R{};
  // LVM_GETITEMRECT reads which rectangle is wanted from the left field and then overwrites it, so
  // the field must be set before each request.
  R.left = LVIR_ICON;
  SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&R));
  const double frameWidth = view_->nativeFrame().size.width;
  RECT fill = R;
  // Keeps the fill from starting right of the first column's end: with s = 1, a first column of 20
  // and R.left at 24, the fill starts at 19.
  if (R.left > s * w[0] - 1) fill.left = __wholePixels(s * w[0] - 1);
  fill.right = __wholePixels((frameWidth - 1) * s);

  const bool selected = row == view_->currentIndex();
  // Focus must be on the list itself, so while the cell editor holds it the selected row is
  // painted as unfocused.
  const bool focused = selected && ::GetFocus() == GetSafeHwnd();
  const aip::Color back = __listRowFill(window, selected, focused);
  ::SetTextColor(dc, textColor == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOWTEXT) : textColor);
  __fillRect(dc, fill, back);
  ::SetBkColor(dc, back.packedRGB());
  HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));

  // Column 0: its image, or its text cut to the column.
  if (const int16_t id = imageOf(0)) {
    __drawRowImage(dc, id, R.left + __wholePixels(2 * s), R.top + __wholePixels(s));
  } else if (!editing(0)) {
    const std::u16string& text = texts[0];
    RECT measure{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_NOPREFIX);
    // With s = 1, a column of 100 and R.left at 0, a text 30 wide gets 2 to 32, exactly its width.
    // One 120 wide is held to 2 to 94 and ends in an ellipsis.
    RECT place{R.left + __wholePixels(2 * s), R.top + __wholePixels(s),
               std::min(__wholePixels((w[0] - 4) * s), static_cast<int>(R.left + measure.right + __wholePixels(4 * s))) - __wholePixels(2 * s),
               R.bottom - __wholePixels(s)};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_NOPREFIX | DT_END_ELLIPSIS);
  }

  ::SetBkMode(dc, TRANSPARENT);
  double x = R.left;
  for (size_t i = 1; i < w.size(); ++i) {
    // The sum stays unrounded so that rounding errors do not build up from column to column. With
    // s = 1.5, widths of 20 and 50 and R.left at 0, column 1 starts at 30, its text at 39, and the
    // text ends at 102.
    x += s * w[i - 1];
    if (const int16_t id = imageOf(i)) {
      __drawRowImage(dc, id, __wholePixels(6 * s + x), R.top + __wholePixels(s));
    } else if (i < texts.size() && !editing(static_cast<int>(i))) {
      RECT place{__wholePixels(x) + __wholePixels(6 * s), R.top + __wholePixels(s), __wholePixels(s * w[i] + x) - __wholePixels(2 * s), R.bottom - __wholePixels(s)};
      ::DrawTextW(dc, texts[i].c_str(), static_cast<int>(texts[i].size()), &place, DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  ::SelectObject(dc, oldFont);

  if (dragging_) {
    const int right = __wholePixels(s * frameWidth);
    const int last = GetItemCount() - 1;
    // The line marks the gap below dropRow_, and so is drawn by the row after it: -1 puts it above
    // row 0, and -2 matches no row. The last row has none after it and draws the line at its own
    // bottom.
    if (row == dropRow_ + 1) __drawDropLine(dc, R.top, right, s);
    else if (row == last && dropRow_ == last) __drawDropLine(dc, R.bottom, right, s);
  }
  return true;
}

// --- Mouse -----------------------------------------------------------------------------------------

BOOL WinMfcColumnView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!view_) return CListCtrl::OnWndMsg(message, wParam, lParam, result);
  // Taken from lParam for every message, but meaningful just in the mouse cases below.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  const auto flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_LBUTTONDOWN:
      if (!live()) break;
      // An open edit is ended first, so its text is stored before the press can name another cell.
      // The press goes on only if the helper answers true, since press() uses view_ without a
      // check.
      if (__endEditBeforePress(this, editor_ ? editor_->GetSafeHwnd() : nullptr, view_)) press(flags, point);
      if (result) *result = 0;
      return TRUE;
    case WM_LBUTTONUP:
      release(flags, point);
      if (result) *result = 0;
      return TRUE;
    case WM_LBUTTONDBLCLK:
      doubleClick(point);
      if (result) *result = 0;
      return TRUE;
    case WM_RBUTTONDOWN:
      view_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
      break;
    case WM_RBUTTONUP:
      view_->mouseUp(mouseModifiers(flags));
      break;
    case WM_MOUSEMOVE:
      // False means that the view did not outlast a callback, so the message ends here without
      // touching the list again.
      if (view_->window() && !move(flags, point)) {
        if (result) *result = 0;
        return TRUE;
      }
      break;
    case WM_MOUSELEAVE:
      mouse_.mouseLeave(this, view_);
      break;
    case WM_CAPTURECHANGED:
      // Another window took the pointer (the list disabled or hidden, a
      // dialog come up): the drag ends without a drop.
      if (dragging_) {
        pressRow_ = -1;
        view_->endPotentialReorder();
        __cancelRowDrag(this, dragging_, dragImages_);
        Invalidate();
      }
      break;
    case WM_SIZE:
    case WM_NOTIFY: {
      // A new size or a column's new width moves the columns under an open
      // editor: it goes back over its cell.
      const auto* note = message == WM_NOTIFY ? reinterpret_cast<const NMHDR*>(lParam) : nullptr;
      if (note && !(note->code == HDN_ITEMCHANGEDW || note->code == HDN_ITEMCHANGEDA)) break;
      // The control takes the new size or width first, and the editor is then placed by the
      // resulting layout.
      const BOOL handled = CListCtrl::OnWndMsg(message, wParam, lParam, result);
      placeEditor();
      return handled;
    }
    default:
      break;
  }
  return CListCtrl::OnWndMsg(message, wParam, lParam, result);
}

namespace {

int hitRow(CListCtrl* list, const CPoint& point) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  return list->HitTest(&hit);
}

}  // namespace

void WinMfcColumnView::press(UINT flags, const CPoint& point) {
  // The view hears of the press before the row is looked up, so the hit test and the entries
  // reflect whatever that callback changed.
  view_->mouseDown(aip::Point(point.x, point.y), mouseModifiers(flags));
  pressRow_ = -1;
  pressedEntry_ = false;
  const int row = hitRow(this, point);
  ColumnEntryVector* entries = view_->entries();
  if (row < 0 || !entries || static_cast<size_t>(row) >= entries->size()) return;
  BaseColumnEntryData* entry = entries->at(static_cast<size_t>(row));
  if (!entry) return;
  // The control never sees the press, so it cannot start a drag itself:
  // the press is kept here until the pointer moves far enough.
  pressRow_ = row;
  pressID_ = entry->id();
  pressedEntry_ = true;
  pressPoint_ = point;
  const int column = cellAtPoint(row, point);
  // A press between cells can still start a drag, as the row is already stored, but it reports no
  // cell click.
  if (column < 0) return;
  editRow_ = row;
  editColumn_ = column;
  // Kept last because the callback may reorder or remove entries; the pointer to the entry is not
  // used after it.
  view_->reportCellClick(entry, column);
}

void WinMfcColumnView::release(UINT flags, const CPoint& point) {
  // Remembered and cleared before any callback runs, so that a move arriving meanwhile cannot
  // start a drag from this press.
  const bool pressedRow = pressRow_ >= 0;
  pressRow_ = -1;
  view_->mouseUp(mouseModifiers(flags));
  // The caller ends the message without passing it on, so the control gets its own handling of the
  // release here.
  Default();
  if (dragging_) {
    // A release that ends a drag drops the row first: then the row dragged
    // is selected where the drop (the client's reorder) put it, found by
    // its id, and without it the selection stays as it was. The row under
    // the pointer is only where it was dropped. A release outside the list
    // drops nothing and selects nothing, and a list that the drop took away
    // from the view selects nothing more.
    CPoint screen = point;
    ClientToScreen(&screen);
    // Asked before the drop, whose callback may move or hide windows. endDrag is then tested first
    // below, because after a false answer no member may be read.
    const bool overList = ::WindowFromPoint(screen) == GetSafeHwnd();
    if (endDrag(point) && overList && view_ && view_->shownControl() == this)
      selectReleasedRow(rowWithID(-1, dragID_));
    return;
  }
  // A press on row 2 released over row 5 selects row 2, because the id decides and not the
  // pointer. Without a pressed row, the row under the pointer is taken.
  selectReleasedRow(pressedRow ? rowWithID(hitRow(this, point), pressID_) : hitRow(this, point));
}

void WinMfcColumnView::selectReleasedRow(int row) {
  ColumnEntryVector* entries = view_->entries();
  if (row >= 0 && entries && static_cast<size_t>(row) < entries->size()) {
    // The control sends LVN_ITEMCHANGED from within this call, so the view's value callback has
    // already run when the focus is looked at.
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The focus comes to the list, unless its own cell editor holds it
    // (the release that ends a double click which opened the editor). The
    // selection's callback may have taken the view out, made its control
    // again or hidden its window: the focus goes to the control the view
    // has now, while it shows.
    const HWND focus = ::GetFocus();
    if (focus != GetSafeHwnd() && !(editor_ && focus == editor_->GetSafeHwnd())) view_->focusShownControl();
  }
}

int WinMfcColumnView::rowWithID(int row, const std::string& id) {
  ColumnEntryVector* entries = view_ ? view_->entries() : nullptr;
  if (!entries) return -1;
  auto hasID = [&](size_t i) {
    const BaseColumnEntryData* entry = entries->at(i);
    return entry && entry->id() == id;
  };
  // The given row is tried first, which saves the search in the usual case and settles which row
  // is meant if ids repeat. Otherwise the first match wins, and -1 means that the id is gone.
  if (row >= 0 && static_cast<size_t>(row) < entries->size() && hasID(static_cast<size_t>(row))) return row;
  for (size_t i = 0; i < entries->size(); ++i)
    if (hasID(i)) return static_cast<int>(i);
  return -1;
}

// The click before it may have moved the pressed row (its callback brought
// it to the front): the double click acts on that row where it is now.
void WinMfcColumnView::doubleClick(const CPoint& point) {
  // OnBeginLabelEdit refuses any edit begun while this is false, so the flag must surround the
  // edit request below.
  inDoubleClick_ = true;
  // If the pressed row is gone, pressRow_ still becomes 0 and not -1. The release then searches by
  // id and selects nothing, instead of taking whatever row lies under the pointer.
  const int row = pressedEntry_ ? rowWithID(hitRow(this, point), pressID_) : hitRow(this, point);
  // Its release, like the first press's, goes to that row (found by its
  // id: none once it is gone).
  if (pressedEntry_) pressRow_ = row >= 0 ? row : 0;
  ColumnEntryVector* entries = view_->entries();
  BaseColumnEntryData* entry =
      row >= 0 && entries && static_cast<size_t>(row) < entries->size() ? entries->at(static_cast<size_t>(row)) : nullptr;
  // The cell is the pointer's column in that row.
  CPoint inRow = point;
  // The pointer's y is replaced by the row's middle, so that cellAtPoint's height test passes even
  // if the row has moved: a row from 40 to 60 is tested at 50.
  RECT bounds{};
  bounds.left = LVIR_BOUNDS;
  if (entry && SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds)))
    inRow.y = (bounds.top + bounds.bottom) / 2;
  const int column = entry ? cellAtPoint(row, inRow) : -1;
  if (column >= 0) {
    const std::vector<bool> editable = entry->editable();
    if (static_cast<size_t>(column) < editable.size() && editable[static_cast<size_t>(column)]) {
      editRow_ = row;
      editColumn_ = column;
      // The control answers with LVN_BEGINLABELEDIT before this call returns, and OnBeginLabelEdit
      // reads editColumn_, so the column has to be set first.
      SendMessage(LVM_EDITLABELW, static_cast<WPARAM>(row));
    } else {
      view_->reportCellDoubleClick(entry, column);
    }
  }
  inDoubleClick_ = false;
}

bool WinMfcColumnView::move(UINT flags, const CPoint& point) {
  mouse_.mouseMove(this, view_, flags, point);
  if (!dragging_ && pressRow_ >= 0 && __startsDrag(flags, pressPoint_, point)) {
    // The press's click callback may have moved or removed the pressed
    // row: the drag takes that row where it is now, or nothing.
    const int row = rowWithID(pressRow_, pressID_);
    // Cleared whether or not a drag starts, so one press makes at most one attempt.
    pressRow_ = -1;
    if (row >= 0) beginDrag(row, pressPoint_);
  }
  if (!dragging_ || !dragImages_) return true;
  CPoint screen = point;
  ClientToScreen(&screen);
  ::ImageList_DragMove(screen.x, screen.y);
  const IdPath source = draggedRowPath();
  if (source.empty()) return true;
  // Reset first, so that over no valid place the old drop line disappears with the repaint below.
  // The values are -2 for nowhere, -1 for above the first row, and otherwise the row to drop
  // after.
  dropRow_ = -2;
  const int r = dropRowAtPoint(point);
  if (r == -2) {
    Invalidate();
    return true;
  }
  dropRow_ = r;
  // A place above the first row gives a path with one element, which keeps it apart from the empty
  // path that means no target.
  const IdPath target = r == -1 ? IdPath{std::string()} : rowPath(r);
  bool ran = false;
  if (!target.empty() && !view_->standsThrough([&] { ran = view_->potentialReorder(source, target); })) return false;
  if (target.empty() || ran) Invalidate();
  return true;
}

// --- Dragging ----------------------------------------------------------------------------------------

void WinMfcColumnView::OnBeginDrag(NMHDR* header, LRESULT* result) {
  auto* list = reinterpret_cast<NMLISTVIEW*>(header);
  if (list) beginDrag(list->iItem, list->ptAction);
  if (result) *result = 0;
}

void WinMfcColumnView::beginDrag(int row, const CPoint& point) {
  dragging_ = false;
  if (!view_ || !view_->isReorderable() || rowPath(row).empty()) return;
  dragRow_ = row;
  dragID_ = rowPath(row).front();
  Window* window = view_->window();
  const double s = window ? view_->scaleFactor(window) : 1.0;
  RECT R{};
  R.left = LVIR_ICON;
  SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&R));
  CPoint at = point;
  ClientToScreen(&at);
  __endRowDrag(dragImages_);
  dragImages_ = __beginRowDrag(this, R, __wholePixels(view_->nativeFrame().size.width * s), at);
  // Without a drag image dragging_ stays false, so the later release is handled as a plain one.
  if (!dragImages_) return;
  dragging_ = true;
  // The first line shown is thus the one just below the dragged row.
  dropRow_ = dragRow_;
  // With the capture, moves and the release reach the list even outside its bounds. Losing it to
  // another window cancels the drag in WM_CAPTURECHANGED.
  SetCapture();
}

// A view taken out of its window keeps its peer until it gets another: a
// drag running ends with the list's window, without a drop, and a press
// watched for a drag is forgotten.
void WinMfcColumnView::OnDestroy() {
  pressRow_ = -1;
  if (dragging_ && view_) view_->endPotentialReorder();
  __cancelRowDrag(this, dragging_, dragImages_);
  CListCtrl::OnDestroy();
}

bool WinMfcColumnView::endDrag(const CPoint& point) {
  // No drag runs as the pointer goes back: its loss is this end's own.
  dragging_ = false;
  ::ReleaseCapture();
  // The drag image is taken down before the drop, so it is gone while the client's reorder
  // callback runs.
  __endRowDrag(dragImages_);
  CPoint screen = point;
  ClientToScreen(&screen);
  // False is passed on when the view did not outlast the drop, and nothing more is touched. A
  // release outside the list skips the drop but still ends the reorder.
  if (::WindowFromPoint(screen) == GetSafeHwnd() && !dropDraggedRow(point)) return false;
  if (view_) view_->endPotentialReorder();
  Invalidate();
  return true;
}

int WinMfcColumnView::dropRowAtPoint(const CPoint& point) {
  // Takes rows 20 high starting at y 0. At y 22 the probes hit rows 0, 1 and 1 and give 0, the gap
  // above row 1; at y 30 all hit row 1 and give 1, the gap below it. At y 3 the upper probe misses
  // and gives -1. If all three miss, or the middle one differs from both others, there is no place
  // to drop.
  const int a = hitRow(this, CPoint(point.x, point.y - kDropReach));
  const int b = hitRow(this, point);
  const int c = hitRow(this, CPoint(point.x, point.y + kDropReach));
  if ((a != b && b != c) || (a == -1 && b == -1 && c == -1)) return -2;
  return a;
}

bool WinMfcColumnView::dropDraggedRow(const CPoint& point) {
  // True means that the view is still usable, not that a row was dropped; refusals therefore
  // return it too.
  if (!view_ || !view_->isReorderable() || !view_->isReorderAccepted()) return true;
  const IdPath source = draggedRowPath();
  if (source.empty()) return true;
  const int r = dropRowAtPoint(point);
  if (r < -1) return true;
  const IdPath target = r == -1 ? IdPath{std::string()} : rowPath(r);
  return target.empty() || view_->standsThrough([&] { view_->reorder(source, target); });
}

int WinMfcColumnView::cellAtPoint(int row, const CPoint& point) {
  if (!view_) return -1;
  RECT B{};
  B.left = LVIR_BOUNDS;
  if (!SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&B))) return -1;
  Window* window = view_->window();
  const double s = window ? view_->scaleFactor(window) : 1.0;
  const std::vector<double> w = view_->columnWidths();
  double sum = 0.0;
  for (size_t i = 0; i < w.size(); ++i) {
    // With s = 1, B.left at 0 and widths of 20 and 50, column 0 takes x from 2 up to 20 and column
    // 1 from 22 up to 70. The two pixels between them belong to no cell.
    const int left = B.left + __wholePixels(2 * s + sum);
    const int top = B.top + __wholePixels(s);
    const int right = left + __wholePixels((w[i] - 2) * s);
    const int bottom = B.bottom + __wholePixels(s) - 1;
    if (point.x >= left && point.x < right && point.y >= top && point.y < bottom) return static_cast<int>(i);
    sum += s * w[i];
  }
  return -1;
}

// --- Selection and focus -----------------------------------------------------------------------------

void WinMfcColumnView::OnItemChanged(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  __UIGlobals* ui = uiGlobals();
  if (!view_ || !change || !ui || ui->suppressValueChanged) return;
  // Moving the selection reports the row that gains it and not the one that loses it, so the view
  // hears of one change.
  if (!(change->uOldState & LVIS_SELECTED) && (change->uNewState & LVIS_SELECTED)) view_->valueChanged();
}

void WinMfcColumnView::OnSetFocusReflect(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (view_) view_->focused();
}

void WinMfcColumnView::OnKillFocusReflect(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (view_) view_->blurred();
}

// --- Cell editing ------------------------------------------------------------------------------------

void WinMfcColumnView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  // Refused unless the end of the method is reached: each early return below leaves 1, which tells
  // the control not to open its editor.
  if (result) *result = 1;
  if (!inDoubleClick_ || !uiGlobals() || !view_ || !info) return;
  ColumnEntryVector* entries = view_->entries();
  const int row = info->item.iItem;
  if (!entries || row < 0 || static_cast<size_t>(row) >= entries->size()) return;
  BaseColumnEntryData* entry = entries->at(static_cast<size_t>(row));
  if (!entry || editColumn_ < 0) return;
  const auto column = static_cast<size_t>(editColumn_);
  if (!__cellEditable(entry, column)) return;
  const auto edit = reinterpret_cast<HWND>(SendMessage(LVM_GETEDITCONTROL));
  if (!edit) return;
  // An editor left from before is detached from its window by its destructor, so the new one can
  // take the window the control offers now.
  delete editor_;
  editor_ = new __WinMfcCVEdit;
  editor_->SubclassWindow(edit);
  editor_->xOffset = editorX(column);
  const std::u16string text = __rowText16(entry->values()[column]);
  // The control fills its editor with the row's label; the text of the clicked cell replaces it.
  editor_->SetWindowText(reinterpret_cast<LPCWSTR>(text.c_str()));
  openRow_ = row;
  openColumn_ = editColumn_;
  // Kept because rows may move while the editor is open; OnEndLabelEdit finds the entry by this
  // id.
  openID_ = entry->id();
  if (result) *result = 0;
}

int WinMfcColumnView::editorX(size_t column) const {
  Window* window = view_->window();
  const double s = window ? view_->scaleFactor(window) : 1.0;
  if (column == 0) return __wholePixels(s);
  const std::vector<double> w = view_->columnWidths();
  double sum = 0.0;
  for (size_t i = 0; i < column && i < w.size(); ++i) sum += w[i];
  // One unit left of where drawRow puts the text: at s = 2 with a first column of 20, the editor
  // of column 1 starts at 50 and the text at 52, when the row starts at 0.
  return __wholePixels(s * sum + 5 * s);
}

void WinMfcColumnView::placeEditor() {
  if (!editor_ || !editor_->GetSafeHwnd() || !view_ || openColumn_ < 0) return;
  // Updated before the move, since the editor's WM_WINDOWPOSCHANGING handling puts this value in
  // place of the x passed below.
  editor_->xOffset = editorX(static_cast<size_t>(openColumn_));
  // The row stays where it was: the editor keeps its y and size.
  RECT at{};
  editor_->GetWindowRect(&at);
  ScreenToClient(&at);
  editor_->SetWindowPos(nullptr, editor_->xOffset, at.top, at.right - at.left, at.bottom - at.top,
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinMfcColumnView::endEdit() {
  if (editor_ && view_) __endEditBeforePress(this, editor_->GetSafeHwnd(), view_);
}

void WinMfcColumnView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  // The control need not keep the text, as the entry stores it and drawRow reads it from there.
  if (result) *result = 0;
  delete editor_;
  editor_ = nullptr;
  // The text goes to the cell the editor was opened on, whichever cell a
  // press named since.
  const int column = openColumn_;
  openRow_ = -1;
  openColumn_ = -1;
  auto* info = reinterpret_cast<NMLVDISPINFOW*>(header);
  Invalidate();
  // A null text means that the edit was cancelled. The editor's state is already cleared by then,
  // so the cell is painted again with its old text.
  if (!uiGlobals() || !view_ || !info || !info->item.pszText) return;
  ColumnEntryVector* entries = view_->entries();
  // The row may have moved during the edit, so the control's index is just the first guess.
  const int row = rowWithID(info->item.iItem, openID_);
  if (!entries || row < 0 || static_cast<size_t>(row) >= entries->size()) return;
  BaseColumnEntryData* entry = entries->at(static_cast<size_t>(row));
  if (!entry || column < 0) return;
  if (__storeCellText(entry, static_cast<size_t>(column), info->item.pszText)) view_->reportCellEdit(entry, column);
}

}  // namespace pui
}  // namespace qdn
