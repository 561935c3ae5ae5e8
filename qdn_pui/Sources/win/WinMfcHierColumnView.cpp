/*
 * Shows, selects and edits a multi-column tree on a native tree control that knows just one
 * column. Hit testing, painting and the cell editor all work out their pixels from the view's
 * column widths, so their formulas must stay in step. The header is a separate window above the
 * tree, and a change to it repaints the rows and moves an open editor. Mouse messages pass the
 * drag helper first, which calls back press() and doubleClick(); a double click on an editable
 * cell opens the control's label editor, whose end notification stores the text.
 */
#include "WinMfcHierColumnView.h"

#include <algorithm>

#include "WinMfcButton.h"
#include "WinMfcListRows.h"
#include "WinMfcPixels.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiTreePaths.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

using Row = BaseTreeColumnEntryData;

// The strip at the left edge whose release toggles a row, in points.
constexpr double kToggleStrip = 14;

// Without a view or its window the scale is 1, so callers can compute without a test of their own.
double scaleOf(HierColumnView* view) {
  Window* window = view ? view->window() : nullptr;
  return window ? view->scaleFactor(window) : 1.0;
}

// The sum of the first `count` widths.
double widthBefore(const std::vector<double>& w, size_t count) {
  // A `count` past the end gives the full sum. For widths 100, 50 and 80, a count of 2 gives 150,
  // the left edge of column 2.
  double sum = 0.0;
  for (size_t i = 0; i < count && i < w.size(); ++i) sum += w[i];
  return sum;
}

}  // namespace

// --- The header ----------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(__WinMfcHCVHeader, __WinMfcCVHeader)
ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDW, OnItemChanged)
ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDA, OnItemChanged)
END_MESSAGE_MAP()

bool __WinMfcHCVHeader::fixed() const { return view_ && view_->hasFixedColumnWidths(); }

Widget* __WinMfcHCVHeader::themed() const { return view_; }

BOOL __WinMfcHCVHeader::OnItemChanged(NMHDR*, LRESULT* result) {
  CWnd* tree = view_ ? view_->platformWidget() : nullptr;
  if (!tree) return FALSE;
  // The rows are painted from the header's widths, and an open editor
  // stands over its cell at them.
  tree->Invalidate(FALSE);
  if (auto* peer = dynamic_cast<WinMfcHierColumnView*>(tree)) peer->placeEditor();
  // TRUE ends the reflected notification here, while the FALSE above lets it go on to the parent.
  if (result) *result = 1;
  return TRUE;
}

// --- The cell editor ----------------------------------------------------------------------------------

BOOL __WinMfcHCVEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* position = message == WM_WINDOWPOSCHANGING ? reinterpret_cast<WINDOWPOS*>(lParam) : nullptr;
  if (position && !(position->flags & SWP_NOSIZE)) {
    // The width asked for is kept before it is cut, so that placeEditor() can ask for it again
    // when the tree has grown.
    givenWidth = position->cx;
    RECT client{};
    const HWND tree = ::GetParent(GetSafeHwnd());
    // In a client area 300 wide with an xOffset of 120, a width of 250 is cut to 180. An offset
    // beyond the right edge gives 0 instead of a negative width.
    if (tree && ::GetClientRect(tree, &client)) position->cx = std::max(0, std::min(position->cx, client.right - xOffset));
  }
  return __WinMfcCVEdit::OnWndMsg(message, wParam, lParam, result);
}

// --- The tree ----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(WinMfcHierColumnView, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDITW, OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDITW, OnEndLabelEdit)
ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
ON_NOTIFY_REFLECT(NM_SETFOCUS, OnSetFocusReflect)
ON_NOTIFY_REFLECT(NM_KILLFOCUS, OnKillFocusReflect)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

WinMfcHierColumnView::WinMfcHierColumnView(HierColumnView* view, int headerHeight)
    : view_(view), headerHeight_(headerHeight), drag_(this, view) {}

WinMfcHierColumnView::~WinMfcHierColumnView() {
  delete header_;
  delete editor_;
}

BOOL WinMfcHierColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return createHeader(CTreeCtrl::Create(style, rect, parent, id));
}

BOOL WinMfcHierColumnView::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return createHeader(CTreeCtrl::CreateEx(exStyle, style, rect, parent, id));
}

BOOL WinMfcHierColumnView::createHeader(BOOL created) {
  if (!created) return created;
  RECT r{};
  GetWindowRect(&r);
  // The header becomes a child of the tree's parent, so the tree's screen rectangle is mapped into
  // that window's coordinates.
  HWND parent = ::GetParent(GetSafeHwnd());
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  // A peer whose window is created again replaces the header made for the earlier one.
  delete header_;
  header_ = new __WinMfcHCVHeader(view_);
  // With a header height of 20, a tree at left 10, top 50 and right 210 gets a header from (11,
  // 29) to (209, 49).
  header_->Create(WS_CHILD | WS_VISIBLE | HDS_FULLDRAG, RECT{r.left + 1, r.top - headerHeight_ - 1, r.right - 1, r.top - 1},
                  CWnd::FromHandle(parent), static_cast<UINT>(GetDlgCtrlID() + 1));
  return created;
}

__WinMfcHCVHeader* WinMfcHierColumnView::header() const { return header_; }

// The header is the tree's sibling, not its child: it goes with the tree's
// window (a view taken out of its window keeps its peer until it gets
// another), not with the peer object; so does a drag running.
void WinMfcHierColumnView::OnDestroy() {
  drag_.cancel();
  // The header object stays until the destructor or the next createHeader() deletes it; just its
  // window goes here.
  if (header_ && header_->GetSafeHwnd()) header_->DestroyWindow();
  CTreeCtrl::OnDestroy();
}

void WinMfcHierColumnView::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure || !view_ || !view_->window()) return;
  // When there is no view or window, the early return leaves the height as it came in.
  measure->itemHeight = static_cast<UINT>(__listRowHeight(view_->window(), scaleOf(view_)));
}

int WinMfcHierColumnView::columnAt(HTREEITEM item, const CPoint& point) const {
  RECT R{};
  // TRUE asks for the label's rectangle, so R.left includes the row's indentation. Only column 0
  // uses it; the later columns start at the same x in every row.
  if (!view_ || !item || !GetItemRect(item, &R, TRUE)) return -1;
  const double s = scaleOf(view_);
  const std::vector<double> w = view_->columnWidths();
  for (size_t i = 0; i < w.size(); ++i) {
    int left, right;
    if (i == 0) {
      left = R.left + __wholePixels(2 * s);
      right = __wholePixels((w[0] - 2) * s);
    } else {
      left = __wholePixels(6 * s + s * widthBefore(w, i));
      right = left + __wholePixels((w[i] - 6) * s);
    }
    // At scale 1, with widths 100 and 50 and a label at 40, column 0 takes x 42 to 97 and column 1
    // takes 106 to 149. The gap between them belongs to no cell and gives -1.
    if (point.x >= left && point.x < right && point.y >= R.top + 1 && point.y < R.bottom) return static_cast<int>(i);
  }
  return -1;
}

// --- Drawing -----------------------------------------------------------------------------------------

void WinMfcHierColumnView::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
  // The item's handle arrives in dwItemSpec, and the lambda's result tells the helper whether the
  // row was drawn.
  const LRESULT answer = draw ? __rowCustomDraw(draw->nmcd, [this, draw] {
    return drawRow(draw->nmcd.hdc, reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec), draw->clrText);
  })
                              : 0;
  if (result) *result = answer;
}

bool WinMfcHierColumnView::drawRow(HDC dc, HTREEITEM item, COLORREF textColor) {
  if (!view_ || !dc) return false;
  Window* window = view_->window();
  // Every false answer of this method comes before the first drawing call, so a row is never left
  // half painted.
  if (!window || view_->isRebuilding() || __pluginShuttingDown()) return false;
  const double s = view_->scaleFactor(window);
  const std::vector<double> w = view_->columnWidths();
  if (w.empty()) return false;
  const bool dark = __isDarkTheme();
  Row* entry = entryOf(item);
  if (!entry) return false;
  std::vector<std::string> values = entry->values();
  // A row without values gets one empty text, which makes values[0] below valid.
  if (values.empty()) values.push_back(std::string());
  const std::vector<EntryImageIDs> images = entry->imageIDs();
  RECT R{};
  if (!GetItemRect(item, &R, TRUE)) return false;
  const double W = view_->nativeFrame().size.width;

  // The selected look follows the view's stored index path and not the control's item state, so
  // storeSelection() has to be kept current for rows to look right.
  const bool selected = treepaths::atIndexes(*view_->entries(), view_->currentIndexPath()) == entry;
  const aip::Color back = __listRowFill(window, selected, selected && view_->hasFocus());
  ::SetTextColor(dc, textColor == CLR_DEFAULT ? ::GetSysColor(COLOR_WINDOWTEXT) : textColor);
  // A deep row whose label starts right of the first column is filled
  // from that column's edge.
  const LONG left = R.left > s * w[0] - 1 ? __wholePixels(s * w[0] - 1) : R.left;
  __fillRect(dc, RECT{left, R.top, __wholePixels((W - 8) * s), R.bottom}, back);
  ::SetBkColor(dc, back.packedRGB());

  HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
  // A cell under the open editor gets no text, so nothing shows beside or behind the edit. The
  // test needs both the entry and the column.
  auto editing = [&](int column) { return editor_ && openEntry_ == entry && openColumn_ == column; };
  auto imageOf = [&](size_t column) -> int16_t {
    return column < images.size() ? __rowImageID(images[column], s, dark) : 0;
  };
  const int top = R.top + __wholePixels(s), bottom = R.bottom - __wholePixels(s);
  // An image replaces the cell's text, in this column and in the later ones.
  if (const int16_t id = imageOf(0)) {
    __drawRowImage(dc, id, R.left + __wholePixels(2 * s), top);
  } else if (!editing(0)) {
    const std::u16string text = __rowText16(values[0]);
    RECT measured{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_NOPREFIX);
    // The right edge is the nearer of the column's end and the text's end. At scale 1 with a width
    // of 100 and a label at 40, a text 30 wide gets x 42 to 72, an exact fit; one 80 wide stops at
    // 94 and ends in an ellipsis.
    RECT place{R.left + __wholePixels(2 * s), top,
               std::min<LONG>(__wholePixels((w[0] - 4) * s), R.left + measured.right + __wholePixels(4 * s)) - __wholePixels(2 * s), bottom};
    ::DrawTextW(dc, text.c_str(), -1, &place, DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  ::SetBkMode(dc, TRANSPARENT);
  for (size_t i = 1; i < w.size(); ++i) {
    const double x = s * widthBefore(w, i);
    if (const int16_t id = imageOf(i)) {
      __drawRowImage(dc, id, __wholePixels(6 * s + x), top);
    } else if (i < values.size() && !editing(static_cast<int>(i))) {
      const std::u16string text = __rowText16(values[i]);
      // At scale 1 with widths 100 and 50, column 1 draws from 106 to 148. The 6 on the left
      // matches columnAt(), so text and click area begin together.
      RECT place{__wholePixels(x) + __wholePixels(6 * s), top, __wholePixels(s * w[i] + x) - __wholePixels(2 * s), bottom};
      ::DrawTextW(dc, text.c_str(), -1, &place, DT_NOPREFIX | DT_END_ELLIPSIS);
    }
  }
  ::SelectObject(dc, oldFont);
  if (drag_.dropLineAbove(entry)) __drawDropLine(dc, R.top, __wholePixels(s * W), s);
  return true;
}

// --- Mouse ----------------------------------------------------------------------------------------------

BOOL WinMfcHierColumnView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A tree withdrawn from its window (hidden until it goes) takes its
  // header and its drag with it.
  if (message == WM_SHOWWINDOW && !wParam && lParam == 0) {
    // lParam is 0 when the window is hidden by a ShowWindow call; a hide caused by its parent's
    // state carries another value and does not come here.
    drag_.cancel();
    if (header_ && header_->GetSafeHwnd()) header_->ShowWindow(SW_HIDE);
  }
  if (message == WM_SIZE) {
    // The control handles the size first, so that the editor is placed against its finished
    // layout.
    const BOOL handled = CTreeCtrl::OnWndMsg(message, wParam, lParam, result);
    // Narrower, the tree would leave an open editor reaching past its edge.
    placeEditor();
    return handled;
  }
  // A message the helper takes ends here. The second callback, Default(), is its way to give the
  // current message to the native control.
  if (view_ && drag_.mouseMessage(
                   mouse_, message, wParam, lParam, result, kToggleStrip, true,
                   [this](const CPoint& point) { press(point); }, [this] { Default(); },
                   [this](const CPoint& point) { doubleClick(point); }))
    return TRUE;
  return CTreeCtrl::OnWndMsg(message, wParam, lParam, result);
}

void WinMfcHierColumnView::press(const CPoint& point) {
  HTREEITEM item = itemAt(point);
  Row* entry = entryOf(item);
  const int column = entry ? columnAt(item, point) : -1;
  if (column < 0) return;
  // The cell is remembered before the report, since the widget's callback may change the rows.
  editEntry_ = entry;
  editColumn_ = column;
  view_->reportCellClick(entry, column);
}

void WinMfcHierColumnView::doubleClick(const CPoint& point) {
  inDoubleClick_ = true;
  // The click before it may have moved the pressed row (its callback brought
  // it to the front): the double click acts on that row where it is now.
  HTREEITEM item = drag_.doubleClickedRow(point);
  Row* entry = entryOf(item);
  // The cell is the pointer's column in that row.
  CPoint inRow = point;
  RECT bounds{};
  // The row may no longer be under the pointer, so y moves to its middle to pass the height test
  // in columnAt(), while x still picks the column.
  if (entry && GetItemRect(item, &bounds, TRUE)) inRow.y = (bounds.top + bounds.bottom) / 2;
  const int column = entry ? columnAt(item, inRow) : -1;
  if (column >= 0) {
    const std::vector<bool> editable = entry->editable();
    if (static_cast<size_t>(column) < editable.size() && editable[static_cast<size_t>(column)]) {
      editEntry_ = entry;
      editColumn_ = column;
      // SendMessage returns after OnBeginLabelEdit() has run, so the flag is still set when that
      // handler looks at it.
      SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
    } else {
      view_->reportCellDoubleClick(entry, column);
    }
  }
  inDoubleClick_ = false;
}

void WinMfcHierColumnView::OnBeginDrag(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
  if (tree) drag_.begin(tree->itemNew.hItem, tree->ptDrag);
}

// --- Selection, expansion and focus -------------------------------------------------------------------

void WinMfcHierColumnView::OnItemExpanded(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  drag_.expanded(header);
}

void WinMfcHierColumnView::OnSelChanged(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
  __UIGlobals* ui = uiGlobals();
  // Suppressed changes leave the stored selection as it is.
  if (!view_ || !tree || !ui || ui->suppressValueChanged) return;
  // The stored path is emptied first: a change to no item leaves it empty and returns without
  // reporting a value change.
  view_->storeSelection(IndexPath());
  auto* entry = reinterpret_cast<Row*>(tree->itemNew.lParam);
  if (!entry) return;
  view_->storeSelection(treepaths::indexesUpward(*view_->entries(), entry));
  view_->valueChanged();
}

void WinMfcHierColumnView::OnSetFocusReflect(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (view_) view_->focused();
}

void WinMfcHierColumnView::OnKillFocusReflect(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  if (view_) view_->blurred();
}

// --- Cell editing -----------------------------------------------------------------------------------------

void WinMfcHierColumnView::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  // 1 refuses the edit and stays the answer on every early return; it turns to 0 once the editor
  // is ready. Edits the control starts by itself, such as from a slow second click on a label, are
  // refused because inDoubleClick_ is not set.
  if (result) *result = 1;
  if (!inDoubleClick_ || !uiGlobals() || !view_ || view_->entries()->empty() || !info) return;
  Row* entry = entryOf(info->item.hItem);
  if (!entry || editColumn_ < 0) return;
  const auto column = static_cast<size_t>(editColumn_);
  if (!__cellEditable(entry, column)) return;
  const auto edit = reinterpret_cast<HWND>(SendMessage(TVM_GETEDITCONTROL));
  if (!edit) return;
  delete editor_;
  editor_ = new __WinMfcHCVEdit;
  editor_->SubclassWindow(edit);
  // Depth counts from 0, so a path of one id is a top row.
  editor_->xOffset = editorX(entry->idPath().size() - 1, column);
  const std::u16string text = __rowText16(entry->values()[column]);
  // The control fills its edit with the item's label, so the text of the cell being edited is put
  // in instead.
  editor_->SetWindowText(reinterpret_cast<LPCWSTR>(text.c_str()));
  openEntry_ = entry;
  // The path is kept beside the pointer because rows can change while the editor is open, and the
  // end of the edit looks the row up by it.
  openPath_ = entry->idPath();
  openColumn_ = editColumn_;
  if (result) *result = 0;
}

int WinMfcHierColumnView::editorX(size_t depth, size_t column) const {
  const double s = scaleOf(view_);
  // At scale 1 with a first width of 100, column 1 places the editor at 101. In column 0 a top row
  // gives 10 and a row at depth 2 gives 40.
  double t;
  if (column > 0)
    t = s * widthBefore(view_->columnWidths(), column) + s;
  else
    t = depth == 0 ? 10 * s : static_cast<double>(depth) * 20 * s;
  return __wholePixels(t);
}

void WinMfcHierColumnView::placeEditor() {
  if (!editor_ || !editor_->GetSafeHwnd() || !view_ || openColumn_ < 0 || openPath_.empty()) return;
  // The depth comes from the stored path, so no row pointer that may have gone stale is followed.
  editor_->xOffset = editorX(openPath_.size() - 1, static_cast<size_t>(openColumn_));
  // The row stays where it was: the editor keeps its y and height.
  RECT at{};
  editor_->GetWindowRect(&at);
  ScreenToClient(&at);
  // This passes through the editor's own OnWndMsg(), which cuts the full width again to fit the
  // tree as it is now.
  editor_->SetWindowPos(nullptr, editor_->xOffset, at.top, editor_->givenWidth, at.bottom - at.top,
                        SWP_NOZORDER | SWP_NOACTIVATE);
}

// The editor goes as the edit's own end starts (its callback may change the
// rows): the edit ends once.
void WinMfcHierColumnView::endEdit() {
  if (editor_ && view_) __endEditBeforePress(this, editor_->GetSafeHwnd(), view_);
}

void WinMfcHierColumnView::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  if (result) *result = 0;
  delete editor_;
  editor_ = nullptr;
  // The text goes to the cell the editor was opened on, whichever cell a
  // press named since: its row found by its id path, none once it is gone.
  const IdPath path = std::move(openPath_);
  // The edit's state moves to locals and is cleared before anything is reported, so the callback
  // finds no edit open. The explicit clear() matters because a moved-from path has no certain
  // content.
  const int column = openColumn_;
  openEntry_ = nullptr;
  openPath_.clear();
  openColumn_ = -1;
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  // A cancelled edit comes with a null text and changes no cell.
  if (!uiGlobals() || !view_ || view_->entries()->empty() || !info || !info->item.pszText) return;
  Row* entry = path.empty() ? nullptr : view_->entryWithIDPath(path);
  if (!entry || column < 0) return;
  // The edit is reported only when the cell took the text.
  if (__storeCellText(entry, static_cast<size_t>(column), info->item.pszText)) view_->reportCellEdit(entry, column);
}

}  // namespace pui
}  // namespace qdn
