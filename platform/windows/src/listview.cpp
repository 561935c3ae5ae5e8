// The list view ("SysListView32") in report view: columns kept by its header
// control, rows of texts with states and parameters, selection with
// LVN_ITEMCHANGED sent synchronously, item rectangles and hit tests, custom
// drawing (NM_CUSTOMDRAW) over rows drawn in the plain light theme, label
// editing in an "Edit" child, LVN_BEGINDRAG and the vertical scroll bar.

#include <commctrl.h>
#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commonctrl.h"
#include "winstate.h"

using qdnwin::controlData;
using qdnwin::controlStyle;

namespace {

constexpr int kCellPadding = 6;

// `texts` may be shorter than the number of columns: a cell beyond its end reads as empty and is
// not drawn, so adding a column at the end needs no change to the rows.
struct Row {
  std::vector<std::u16string> texts;  // by column
  UINT state = 0;
  LPARAM lParam = 0;
  int image = 0;
};

// One record for each window, made in WM_NCCREATE and deleted in WM_NCDESTROY. The parent's
// handlers can destroy the window during a notification, so code that goes on using the record
// afterwards must first check that it is still there.
struct ListData {
  HWND header = nullptr;
  std::vector<Row> rows;
  HFONT font = nullptr;
  COLORREF background = RGB(255, 255, 255);
  DWORD exStyle = 0;
  int rowHeight = 0;  // 0: to be found (font, or WM_MEASUREITEM)
  int top = 0;        // the first row shown
  qdnwin::LabelEditor editor;
  // The row whose label is being edited, -1 for none. Inserting and deleting rows shifts it along
  // with its row, and endEdit does nothing while it is -1.
  int editing = -1;
  bool pressed = false;
  bool dragging = false;
  int pressItem = -1;
  POINT pressAt{};
};

// The header control is the one place that holds the columns, so their count and widths are asked
// for each time and cannot drift from what the user dragged.
int columnCount(const ListData& d) {
  return d.header ? static_cast<int>(SendMessageW(d.header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int columnWidth(const ListData& d, int column) {
  HDITEMW item{};
  item.mask = HDI_WIDTH;
  return SendMessageW(d.header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item)) ? item.cxy
                                                                                                          : 0;
}

int headerHeight(HWND window, const ListData& d) {
  if (controlStyle(window) & LVS_NOCOLUMNHEADER) return 0;
  return qdnwin::lineHeight(d.font) + 8;
}

int rowHeight(HWND window, ListData& d) {
  // The height is kept once found. Whatever changes it must set the field back to 0, as WM_SETFONT
  // does, or the old height stays in use.
  if (d.rowHeight > 0) return d.rowHeight;
  int height = qdnwin::lineHeight(d.font) + 4;
  if (controlStyle(window) & LVS_OWNERDRAWFIXED) {
    // The owner sets the height of every row.
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_LISTVIEW;
    m.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    // The parent finds the height from the font already filled in, so a parent that does not
    // answer WM_MEASUREITEM leaves that one in force.
    m.itemHeight = static_cast<UINT>(height);
    if (HWND parent = GetParent(window))
      SendMessageW(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    height = static_cast<int>(m.itemHeight);
  }
  // At least 1, because visibleRows and hitTest divide by it, and because 0 would read as "not yet
  // found" on the next call.
  d.rowHeight = std::max(1, height);
  return d.rowHeight;
}

int visibleRows(HWND window, ListData& d) {
  RECT client{};
  GetClientRect(window, &client);
  // Counts whole rows only: a client area 200 high with a header of 24 and rows of 20 gives 176 /
  // 20 = 8, though part of a ninth row shows.
  return std::max(0, (client.bottom - headerHeight(window, d)) / rowHeight(window, d));
}

void layoutHeader(HWND window, ListData& d) {
  if (!d.header) return;
  RECT client{};
  GetClientRect(window, &client);
  const int height = headerHeight(window, d);
  SetWindowPos(d.header, nullptr, 0, 0, client.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(d.header, height > 0 ? SW_SHOWNA : SW_HIDE);
}

// Whether the control still keeps the record `d`: a handler of a
// notification may have destroyed it.
bool listAlive(HWND window, const ListData* d) { return d && controlData<ListData>(window) == d; }

void endEdit(HWND list, bool keep);

// The bar's range, page and position; the bar is shown only while rows
// overflow. A range that moves the first row shown (a taller list, fewer
// rows) is a scroll, so an open edit ends first, keeping its text. False
// when the control went while the edit ended.
bool updateScrollBar(HWND window, ListData& d) {
  const int page = visibleRows(window, d);
  const int count = static_cast<int>(d.rows.size());
  // The last page stays full where it can: 10 rows with a page of 4 allow a top of at most 6, so a
  // top of 8 becomes 6. With fewer rows than the page it is 0.
  const int top = std::clamp(d.top, 0, std::max(0, count - page));
  if (top != d.top && d.editor.isOpen() && d.editing >= 0) {
    endEdit(window, true);
    // The handler may have changed the rows, so page, count and top are worked out again from the
    // start rather than reused.
    return listAlive(window, &d) && updateScrollBar(window, d);
  }
  d.top = top;
  // The range ends at count - 1 because Windows lets the position go up to the range's end - page
  // + 1: for 10 rows and a page of 4 that is 9 - 4 + 1 = 6, the same limit as the clamp above.
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1), static_cast<UINT>(page), d.top, 0};
  SetScrollInfo(window, SB_VERT, &si, TRUE);
  // The header spans the client area, which the bar narrows.
  if (qdnwin::showVerticalBar(window, count > page)) layoutHeader(window, d);
  return true;
}

// Shows row `top` first. An open label editor would be left over another
// row, so the edit ends first, keeping its text, as a loss of the focus
// ends it.
void scrollTo(HWND window, int top) {
  ListData* d = controlData<ListData>(window);
  if (!d) return;
  top = std::clamp(top, 0, std::max(0, static_cast<int>(d->rows.size()) - visibleRows(window, *d)));
  // Leaving here when nothing moves also keeps an open edit open.
  if (top == d->top) return;
  if (d->editor.isOpen()) {
    endEdit(window, true);
    // Fetched again, since the handler of LVN_ENDLABELEDIT may have destroyed the list.
    if (!(d = controlData<ListData>(window))) return;
  }
  // That handler may also have removed rows, which would make this top too large; updateScrollBar
  // clamps it again before the repaint.
  d->top = top;
  if (updateScrollBar(window, *d)) InvalidateRect(window, nullptr, TRUE);
}

// The part of row `index` that `code` names (LVIR_...), in client
// coordinates.
RECT rowRect(HWND window, ListData& d, int index, int code) {
  const int height = rowHeight(window, d);
  // Rows above the first one shown get a y above the header's lower edge, even a negative one.
  // With a header of 24, rows of 20 and top 5, row 7 starts at 64 and row 3 at -16.
  const int y = headerHeight(window, d) + (index - d.top) * height;
  const int columns = columnCount(d);
  const int first = columns > 0 ? columnWidth(d, 0) : 0;
  int right = 0;
  for (int i = 0; i < columns; ++i) right += columnWidth(d, i);
  switch (code) {
    case LVIR_ICON: return RECT{0, y, 0, y + height};  // no image list: an empty icon
    case LVIR_LABEL: return RECT{0, y, first, y + height};
    case LVIR_SELECTBOUNDS:
      // Without LVS_EX_FULLROWSELECT the selection covers the first column only, the same area as
      // the label.
      return (d.exStyle & LVS_EX_FULLROWSELECT) ? RECT{0, y, right, y + height} : RECT{0, y, first, y + height};
    default: return RECT{0, y, right, y + height};
  }
}

// The row and column at a client point; flags as LVM_HITTEST gives them.
int hitTest(HWND window, ListData& d, POINT p, UINT& flags, int& column) {
  flags = LVHT_NOWHERE;
  column = -1;
  const int headerBottom = headerHeight(window, d);
  if (p.y < headerBottom) {
    flags = LVHT_ABOVE;
    return -1;
  }
  // The reverse of rowRect: with a header of 24, rows of 20 and top 5, y = 70 gives 5 + 46 / 20 =
  // 7. The header test above has to come first, so that the difference is not negative.
  const int index = d.top + (p.y - headerBottom) / rowHeight(window, d);
  if (index >= static_cast<int>(d.rows.size())) {
    flags = LVHT_NOWHERE | LVHT_BELOW;
    return -1;
  }
  if (p.x < 0) {
    flags = LVHT_TOLEFT;
    return -1;
  }
  int left = 0;
  const int columns = columnCount(d);
  for (int i = 0; i < columns; ++i) {
    const int width = columnWidth(d, i);
    // `left` is the sum of the widths passed so far. With columns of 100 and 50, x = 120 fails
    // against 100 and then passes against 150, which is column 1. A column of width 0 is never
    // hit.
    if (p.x < left + width) {
      column = i;
      flags = LVHT_ONITEMLABEL;
      return index;
    }
    left += width;
  }
  // A point right of the last column is on no row, even under full row selection, so a click there
  // without Ctrl clears the selection.
  flags = LVHT_NOWHERE;
  return -1;
}

NMLISTVIEW changeRecord(const ListData& d, int index, UINT oldState, UINT newState) {
  NMLISTVIEW n{};
  n.iItem = index;
  n.uOldState = oldState;
  n.uNewState = newState;
  n.uChanged = LVIF_STATE;
  // The index must be that of a row that exists; setState checks it again before each call, as
  // handlers may have removed rows.
  n.lParam = d.rows[static_cast<size_t>(index)].lParam;
  return n;
}

// Declared here because setState and clearOthers call each other. The recursion ends at once:
// clearOthers passes a state of 0, and setState calls clearOthers only for bits that are being
// set.
bool setState(HWND window, ListData& d, int index, UINT state, UINT mask);

// Takes the bits `bit` from every row but `keep`. False when the control
// went meanwhile.
bool clearOthers(HWND window, ListData& d, int keep, UINT bit) {
  // The size is read again on every pass, since each setState may run a handler that adds or
  // removes rows.
  for (int i = 0; i < static_cast<int>(d.rows.size()); ++i)
    if (i != keep && (d.rows[static_cast<size_t>(i)].state & bit) && !setState(window, d, i, 0, bit)) return false;
  return true;
}

// Sets the state bits of a row, telling the parent before and after; a
// single-selection list first takes the selection from the other rows.
// The parent's handlers may change the rows or destroy the list: false
// when the control went.
bool setState(HWND window, ListData& d, int index, UINT state, UINT mask) {
  // The result tells only whether the control is still there, so an index without a row is true,
  // as are a change that makes no difference and one the parent refuses.
  if (index < 0 || index >= static_cast<int>(d.rows.size())) return true;
  if ((mask & state & LVIS_SELECTED) && (controlStyle(window) & LVS_SINGLESEL) &&
      !clearOthers(window, d, index, LVIS_SELECTED))
    return false;
  // Only one row has the focus, in lists with multiple selection as well.
  if ((mask & state & LVIS_FOCUSED) && !clearOthers(window, d, index, LVIS_FOCUSED)) return false;
  if (index >= static_cast<int>(d.rows.size())) return true;
  // Only the bits in `mask` change. A focused row (1) given LVIS_SELECTED (2) with a mask of 2
  // becomes 3; with a mask of 3 it becomes 2 and loses the focus.
  const UINT old = d.rows[static_cast<size_t>(index)].state, now = (old & ~mask) | (state & mask);
  if (now == old) return true;
  NMLISTVIEW before = changeRecord(d, index, old, now);
  // A nonzero answer to LVN_ITEMCHANGING refuses the change, and the row keeps its state.
  const LRESULT refused = qdnwin::notifyParent(window, LVN_ITEMCHANGING, before);
  if (!listAlive(window, &d)) return false;
  if (refused || index >= static_cast<int>(d.rows.size())) return true;
  // Stored before LVN_ITEMCHANGED goes out, so a handler that asks the list for its selection gets
  // the new one.
  d.rows[static_cast<size_t>(index)].state = now;
  InvalidateRect(window, nullptr, TRUE);
  NMLISTVIEW after = changeRecord(d, index, old, now);
  qdnwin::notifyParent(window, LVN_ITEMCHANGED, after);
  return listAlive(window, &d);
}

// False when the control went meanwhile.
bool setAllStates(HWND window, ListData& d, UINT state, UINT mask) {
  for (int i = 0; i < static_cast<int>(d.rows.size()); ++i)
    if (!setState(window, d, i, state, mask)) return false;
  return true;
}

// --- Painting -----------------------------------------------------------------------

LRESULT customDraw(HWND window, DWORD stage, HDC dc, const RECT& r, DWORD_PTR item, UINT itemState, LPARAM lParam,
                   COLORREF& text, COLORREF& textBack) {
  // The colours go in and come back through `text` and `textBack`. CLR_DEFAULT that comes back
  // unchanged means the parent chose no colour, and drawListRow then uses its own.
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.dwDrawStage = stage;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = r;
  cd.nmcd.dwItemSpec = item;
  cd.nmcd.uItemState = itemState;
  cd.nmcd.lItemlParam = lParam;
  cd.clrText = text;
  cd.clrTextBk = textBack;
  const LRESULT answer = qdnwin::notifyParent(window, NM_CUSTOMDRAW, cd);
  text = cd.clrText;
  textBack = cd.clrTextBk;
  return answer;
}

void drawListRow(HWND window, ListData& d, HDC dc, int index, COLORREF text, COLORREF textBack) {
  const Row& row = d.rows[static_cast<size_t>(index)];
  const bool focused = GetFocus() == window;
  // A selected row in a list without the focus is drawn like the others unless LVS_SHOWSELALWAYS
  // is set; its state bit does not change.
  const bool selected = (row.state & LVIS_SELECTED) && (focused || (controlStyle(window) & LVS_SHOWSELALWAYS));
  if (selected) {
    const RECT sel = rowRect(window, d, index, LVIR_SELECTBOUNDS);
    // The selection's fill takes the place of the parent's background colour. Without the focus it
    // is grey, and the text then keeps its ordinary or custom colour instead of the highlight's.
    qdnwin::fillSolid(dc, sel, focused ? GetSysColor(COLOR_HIGHLIGHT) : RGB(217, 217, 217));
  } else if (textBack != CLR_DEFAULT) {
    qdnwin::fillSolid(dc, rowRect(window, d, index, LVIR_BOUNDS), textBack);
  }
  const RECT bounds = rowRect(window, d, index, LVIR_BOUNDS);
  const int columns = columnCount(d);
  int left = 0;
  for (int c = 0; c < columns; ++c) {
    const int width = columnWidth(d, c);
    // A row with fewer texts than columns skips the drawing, but `left` must still move on for
    // each column.
    if (c < static_cast<int>(row.texts.size())) {
      const bool inSelection = selected && (c == 0 || (d.exStyle & LVS_EX_FULLROWSELECT));
      const COLORREF ink = inSelection && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                           : text != CLR_DEFAULT  ? text
                                                  : GetSysColor(COLOR_WINDOWTEXT);
      qdnwin::drawCellText(dc, d.font, row.texts[static_cast<size_t>(c)],
                           RECT{left + kCellPadding, bounds.top, left + width - kCellPadding, bounds.bottom}, ink);
    }
    left += width;
  }
}

void paintListView(HWND window, ListData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  // The whole client area is filled here because WM_ERASEBKGND reports the erasing as done without
  // drawing anything.
  qdnwin::fillSolid(dc, client, d.background);
  COLORREF text = CLR_DEFAULT, textBack = CLR_DEFAULT;
  const LRESULT whole = customDraw(window, CDDS_PREPAINT, dc, client, 0, 0, 0, text, textBack);
  if (!(whole & CDRF_SKIPDEFAULT)) {
    // One row more than visibleRows counts, to draw the row cut off at the bottom. With top 5, 8
    // whole rows and enough rows in the list, the rows drawn are 5 to 13.
    const int last = std::min(static_cast<int>(d.rows.size()), d.top + visibleRows(window, d) + 1);
    for (int i = d.top; i < last; ++i) {
      const Row& row = d.rows[static_cast<size_t>(i)];
      const RECT r = rowRect(window, d, i, LVIR_BOUNDS);
      const UINT state = ((row.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) | ((row.state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
      COLORREF rowText = CLR_DEFAULT, rowBack = CLR_DEFAULT;
      LRESULT answer = CDRF_DODEFAULT;
      // The parent is asked about single rows only if its answer to CDDS_PREPAINT requested it.
      // Otherwise `answer` stays CDRF_DODEFAULT and each row is drawn with the default colours.
      if (whole & CDRF_NOTIFYITEMDRAW)
        answer = customDraw(window, CDDS_ITEMPREPAINT, dc, r, static_cast<DWORD_PTR>(i), state, row.lParam, rowText,
                            rowBack);
      if (!(answer & CDRF_SKIPDEFAULT)) drawListRow(window, d, dc, i, rowText, rowBack);
      if (answer & CDRF_NOTIFYPOSTPAINT)
        customDraw(window, CDDS_ITEMPOSTPAINT, dc, r, static_cast<DWORD_PTR>(i), state, row.lParam, rowText, rowBack);
    }
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) customDraw(window, CDDS_POSTPAINT, dc, client, 0, 0, 0, text, textBack);
  EndPaint(window, &ps);
}

// --- Label editing --------------------------------------------------------------------

HWND beginEdit(HWND window, ListData& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.rows.size()) || !(controlStyle(window) & LVS_EDITLABELS)) return nullptr;
  if (d.editor.isOpen()) {
    endEdit(window, true);  // its handler may change the rows or destroy the list
    if (!listAlive(window, &d) || index >= static_cast<int>(d.rows.size())) return nullptr;
  }
  Row& row = d.rows[static_cast<size_t>(index)];
  // A copy, which must outlive the notification: the record sent to the parent points into it, not
  // into the row, which a handler may remove.
  std::u16string text = row.texts.empty() ? u"" : row.texts[0];
  if (!d.editor.create(window, text, d.font, endEdit)) return nullptr;
  // Set before the parent is told, since endEdit ignores an editor that has no row.
  d.editing = index;
  NMLVDISPINFOW info{};
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  info.item.pszText = text.data();
  info.item.lParam = row.lParam;
  const LRESULT refused = qdnwin::notifyParent(window, LVN_BEGINLABELEDITW, info);
  if (!listAlive(window, &d)) return nullptr;
  // A nonzero answer refuses the edit. The row number is cleared before the editor is discarded,
  // so a call of endEdit from then on returns at once and no LVN_ENDLABELEDIT is sent.
  if (refused != 0 || index >= static_cast<int>(d.rows.size())) {
    d.editing = -1;
    d.editor.discard();
    return nullptr;
  }
  // The editor exists before LVN_BEGINLABELEDIT, so a handler can get it with LVM_GETEDITCONTROL,
  // but it gets its place over the label only once the parent has agreed.
  d.editor.show(rowRect(window, d, index, LVIR_LABEL));
  return d.editor.window();
}

void endEdit(HWND list, bool keep) {
  // Takes the window and looks the record up itself, because it also serves as the editor's
  // callback, where only the window is given.
  ListData* d = controlData<ListData>(list);
  if (!d || !d->editor.isOpen() || d->editing < 0) return;
  const int index = d->editing;
  d->editing = -1;  // once: the editor's focus loss below comes back here
  std::u16string text = d->editor.text();
  NMLVDISPINFOW info{};
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = index;
  // A null text tells the parent that the edit was cancelled; the notification is sent in both
  // cases.
  info.item.pszText = keep ? text.data() : nullptr;
  if (index < static_cast<int>(d->rows.size())) info.item.lParam = d->rows[static_cast<size_t>(index)].lParam;
  const LRESULT accepted = qdnwin::notifyParent(list, LVN_ENDLABELEDITW, info);
  d = controlData<ListData>(list);
  if (!d) return;
  // The new text reaches the row only if the edit was to be kept, the parent accepted it with a
  // nonzero answer and the row number is still in range.
  if (keep && accepted && index < static_cast<int>(d->rows.size())) {
    Row& row = d->rows[static_cast<size_t>(index)];
    if (row.texts.empty()) row.texts.resize(1);
    row.texts[0] = text;
    InvalidateRect(list, nullptr, TRUE);
  }
  d->editor.close(list);
}

// The header item of what a column record sets.
HDITEMW headerItemOf(const LVCOLUMNW& in) {
  HDITEMW item{};
  // The low two bits hold the alignment, with the same values for columns and header items:
  // LVCFMT_RIGHT (1) becomes HDF_STRING | 1. The format is filled in even when the mask leaves it
  // out, as LVM_INSERTCOLUMNW adds HDI_FORMAT afterwards.
  item.fmt = HDF_STRING | ((in.mask & LVCF_FMT) ? (in.fmt & 3) : 0);
  if (in.mask & LVCF_FMT) item.mask |= HDI_FORMAT;
  if (in.mask & LVCF_WIDTH) {
    item.mask |= HDI_WIDTH;
    item.cxy = in.cx;
  }
  if ((in.mask & LVCF_TEXT) && in.pszText) {
    item.mask |= HDI_TEXT;
    item.pszText = in.pszText;
  }
  return item;
}

// --- Items ----------------------------------------------------------------------------

void applyItem(ListData& d, Row& row, const LVITEMW& in) {
  if ((in.mask & LVIF_TEXT) && in.iSubItem >= 0) {
    // Grows the row just far enough: setting sub-item 2 on a row with one text makes three, the
    // middle one empty.
    if (row.texts.size() <= static_cast<size_t>(in.iSubItem)) row.texts.resize(static_cast<size_t>(in.iSubItem) + 1);
    row.texts[static_cast<size_t>(in.iSubItem)] = in.pszText ? in.pszText : u"";
  }
  // The parameter and the image belong to the whole row, so they are taken for sub-item 0 only.
  // State is left to the callers, because setState has to notify the parent and this function does
  // not.
  if ((in.mask & LVIF_PARAM) && in.iSubItem == 0) row.lParam = in.lParam;
  if ((in.mask & LVIF_IMAGE) && in.iSubItem == 0) row.image = in.iImage;
  (void)d;
}

// `d` is null until WM_NCCREATE has stored the record and again after WM_NCDESTROY. After any call
// that notifies the parent, `d` may point to a deleted record, so a case either returns or checks
// with listAlive first.
LRESULT CALLBACK listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ListData* d = controlData<ListData>(window);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new ListData));
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_CREATE: {
      const DWORD style = controlStyle(window);
      d->header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | HDS_FULLDRAG | ((style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS),
                                  0, 0, 0, 0, window, nullptr, nullptr, nullptr);
      layoutHeader(window, *d);
      updateScrollBar(window, *d);
      return 0;
    }
    case WM_NCDESTROY:
      delete d;
      // Cleared so that messages arriving after this find no record instead of a deleted one.
      SetWindowLongPtrW(window, 0, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (d) paintListView(window, *d);
      else DefWindowProcW(window, message, wParam, lParam);
      return 0;
    case WM_SIZE:
      if (d) {
        layoutHeader(window, *d);
        updateScrollBar(window, *d);
      }
      return 0;
    case WM_SETFONT:
      if (!d) return 0;
      d->font = reinterpret_cast<HFONT>(wParam);
      // Makes rowHeight measure again with the new font, asking an owner-drawing parent once more.
      // It must come before the layout and the scroll bar, which depend on the height.
      d->rowHeight = 0;
      if (d->header) SendMessageW(d->header, WM_SETFONT, wParam, lParam);
      layoutHeader(window, *d);
      updateScrollBar(window, *d);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_NOTIFY: {
      // The header's notifications go on to the list's parent.
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      if (!d || !h || h->hwndFrom != d->header) return 0;
      // The widths belong to the header, so the rows have to be drawn again when one changes
      // there.
      if (h->code == HDN_ITEMCHANGEDW || h->code == HDN_TRACKW) InvalidateRect(window, nullptr, TRUE);
      HWND parent = GetParent(window);
      return parent ? SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return qdnwin::focusChanged(window, message);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_VSCROLL: {
      int top = 0;
      // The page is at least 1, so that scrolling by a page still moves when no whole row fits.
      if (d && qdnwin::scrolledTop(wParam, d->top, std::max(1, visibleRows(window, *d)), static_cast<int>(d->rows.size()),
                                   top))
        scrollTo(window, top);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!d) return 0;
      // Taking the focus ends an open edit, whose handler may destroy the list.
      if (GetFocus() != window) SetFocus(window);
      if (!listAlive(window, d)) return 0;
      UINT flags = 0;
      int column = -1;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const int index = hitTest(window, *d, p, flags, column);
      if (index >= 0) {
        // With Ctrl held the other rows keep their selection; in a single-selection list setState
        // clears them all the same.
        if (!(wParam & MK_CONTROL) && !clearOthers(window, *d, index, LVIS_SELECTED)) return 0;
        if (!setState(window, *d, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED)) return 0;
      } else if (!(wParam & MK_CONTROL) && !setAllStates(window, *d, 0, LVIS_SELECTED)) {
        return 0;
      }
      // The second press of a double click does not count, so moving the mouse after it starts no
      // drag.
      d->pressed = message == WM_LBUTTONDOWN;
      d->dragging = false;
      d->pressItem = index;
      d->pressAt = p;
      NMLISTVIEW n{};
      n.iItem = index;
      n.iSubItem = column;
      n.ptAction = p;
      // Sent on the press, after the selection has changed, so the handler sees the new selection.
      // Off the rows, both item and sub-item are -1. Nothing uses the record after this, as the
      // handler may destroy the list.
      qdnwin::notifyParent(window, message == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK, n);
      return 0;
    }
    case WM_MOUSEMOVE: {
      // The button is checked as well as `pressed`, which stays set if the button was released
      // where this window did not get the message.
      if (!d || !d->pressed || d->dragging || !(wParam & MK_LBUTTON)) return 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!qdnwin::pastDragDistance(d->pressAt, p)) return 0;
      // Set before the notification, so one press gives at most one LVN_BEGINDRAG. A press off the
      // rows sets it too and then sends nothing.
      d->dragging = true;
      if (d->pressItem < 0) return 0;
      NMLISTVIEW n{};
      n.iItem = d->pressItem;
      n.ptAction = d->pressAt;
      n.lParam = d->rows[static_cast<size_t>(d->pressItem)].lParam;
      qdnwin::notifyParent(window, LVN_BEGINDRAG, n);
      return 0;
    }
    case WM_LBUTTONUP:
      if (d) d->pressed = false;
      return 0;
    case WM_KEYDOWN: {
      if (!d || d->rows.empty()) return 0;
      // Starting from -1 searches from row 0. Without a focused row the answer is -1, and both
      // VK_UP and VK_DOWN then go to row 0: max(0, -2) and min(count - 1, 0).
      int focus = static_cast<int>(SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
      int next = focus;
      switch (wParam) {
        case VK_UP: next = std::max(0, focus - 1); break;
        case VK_DOWN: next = std::min(static_cast<int>(d->rows.size()) - 1, focus + 1); break;
        case VK_HOME: next = 0; break;
        case VK_END: next = static_cast<int>(d->rows.size()) - 1; break;
        case VK_F2:
          if (focus >= 0) beginEdit(window, *d, focus);
          return 0;
        default: return 0;
      }
      if (next < 0) next = 0;
      // The selection moves with the focus, so these keys leave one row selected in a list with
      // multiple selection too.
      if (!clearOthers(window, *d, next, LVIS_SELECTED) ||
          !setState(window, *d, next, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        return 0;
      SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(next), FALSE);
      return 0;
    }

    // --- Columns ---
    case LVM_INSERTCOLUMNW: {
      const auto* in = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (!d || !in) return -1;
      HDITEMW item = headerItemOf(*in);
      item.mask |= HDI_FORMAT;  // a new column is a text column
      // The header decides where the column goes, and its answer, not `wParam`, places the new
      // texts. Inserting at 1 turns the texts "a", "b" into "a", "", "b"; a row with one text
      // stays as it is.
      const LRESULT at = SendMessageW(d->header, HDM_INSERTITEMW, wParam, reinterpret_cast<LPARAM>(&item));
      if (at >= 0)
        for (Row& row : d->rows)
          if (row.texts.size() > static_cast<size_t>(at))
            row.texts.insert(row.texts.begin() + static_cast<std::ptrdiff_t>(at), u"");
      InvalidateRect(window, nullptr, TRUE);
      return at;
    }
    case LVM_DELETECOLUMN: {
      if (!d || !SendMessageW(d->header, HDM_DELETEITEM, wParam, 0)) return FALSE;
      // Done only after the header has deleted its item, so that the texts and the columns stay in
      // step.
      for (Row& row : d->rows)
        if (row.texts.size() > wParam) row.texts.erase(row.texts.begin() + static_cast<std::ptrdiff_t>(wParam));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETCOLUMNW: {
      auto* out = reinterpret_cast<LVCOLUMNW*>(lParam);
      if (!d || !out) return FALSE;
      HDITEMW item{};
      item.mask = HDI_WIDTH | HDI_FORMAT | ((out->mask & LVCF_TEXT) ? HDI_TEXT : 0);
      // The header writes the title straight into the caller's buffer, within the caller's limit.
      item.pszText = out->pszText;
      item.cchTextMax = out->cchTextMax;
      if (!SendMessageW(d->header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&item))) return FALSE;
      if (out->mask & LVCF_WIDTH) out->cx = item.cxy;
      if (out->mask & LVCF_FMT) out->fmt = item.fmt & 3;
      if (out->mask & LVCF_SUBITEM) out->iSubItem = static_cast<int>(wParam);
      return TRUE;
    }
    case LVM_SETCOLUMNW: {
      const auto* in = reinterpret_cast<const LVCOLUMNW*>(lParam);
      if (!d || !in) return FALSE;
      HDITEMW item = headerItemOf(*in);
      InvalidateRect(window, nullptr, TRUE);
      return SendMessageW(d->header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&item));
    }
    case LVM_GETCOLUMNWIDTH:
      return d && static_cast<int>(wParam) < columnCount(*d) ? columnWidth(*d, static_cast<int>(wParam)) : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (!d || static_cast<int>(wParam) >= columnCount(*d)) return FALSE;
      // The low word is read as signed, because the two automatic widths are negative: 0xFFFF
      // becomes -1, which is LVSCW_AUTOSIZE.
      int width = static_cast<short>(LOWORD(lParam));
      if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        width = 0;
        for (const Row& row : d->rows)
          if (row.texts.size() > wParam) width = std::max(width, qdnwin::textWidth(d->font, row.texts[wParam]));
        // The title also counts for LVSCW_AUTOSIZE when no row has text in the column, which would
        // otherwise shrink to the padding alone.
        if (width == 0 || static_cast<short>(LOWORD(lParam)) == LVSCW_AUTOSIZE_USEHEADER) {
          char16_t title[260] = {};
          HDITEMW item{};
          item.mask = HDI_TEXT;
          item.pszText = title;
          item.cchTextMax = 260;
          SendMessageW(d->header, HDM_GETITEMW, wParam, reinterpret_cast<LPARAM>(&item));
          width = std::max(width, qdnwin::textWidth(d->font, title));
        }
        // drawListRow takes the padding off on both sides: a text 80 wide needs 80 + 2 * 6 = 92.
        width += 2 * kCellPadding;
      }
      HDITEMW item{};
      item.mask = HDI_WIDTH;
      item.cxy = std::max(0, width);
      InvalidateRect(window, nullptr, TRUE);
      return SendMessageW(d->header, HDM_SETITEMW, wParam, reinterpret_cast<LPARAM>(&item));
    }
    case LVM_GETHEADER:
      return d ? reinterpret_cast<LRESULT>(d->header) : 0;

    // --- Rows ---
    case LVM_GETITEMCOUNT:
      return d ? static_cast<LRESULT>(d->rows.size()) : 0;
    case LVM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (!d || !in || in->iSubItem != 0) return -1;
      // An index past the end appends: 999 in a list of 3 rows gives 3, and that is the index
      // returned.
      const int at = std::clamp(in->iItem, 0, static_cast<int>(d->rows.size()));
      Row row;
      applyItem(*d, row, *in);
      // Written directly rather than through setState, so a row inserted as selected sends no
      // LVN_ITEMCHANGED.
      if (in->mask & LVIF_STATE) row.state = in->state & in->stateMask;
      d->rows.insert(d->rows.begin() + at, row);
      // An edit in row 2 moves to 3 when a row is inserted at 2. With no edit open, -1 is below
      // every `at` and stays.
      if (d->editing >= at) ++d->editing;
      updateScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return at;
    }
    case LVM_SETITEMW:
    case LVM_SETITEMTEXTW: {
      auto* in = reinterpret_cast<LVITEMW*>(lParam);
      const int index = message == LVM_SETITEMW ? (in ? in->iItem : -1) : static_cast<int>(wParam);
      if (!d || !in || index < 0 || index >= static_cast<int>(d->rows.size())) return FALSE;
      // A copy, so that the mask can be replaced without changing the caller's record.
      // LVM_SETITEMTEXTW sets the text whatever mask the caller left there.
      LVITEMW item = *in;
      if (message == LVM_SETITEMTEXTW) item.mask = LVIF_TEXT;
      applyItem(*d, d->rows[static_cast<size_t>(index)], item);
      // Comes last among the changes to the row, since the handlers it runs may change the rows or
      // destroy the list; after it only the window handle is used.
      if ((item.mask & LVIF_STATE) && item.iSubItem == 0) setState(window, *d, index, item.state, item.stateMask);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMW:
    case LVM_GETITEMTEXTW: {
      auto* out = reinterpret_cast<LVITEMW*>(lParam);
      const int index = message == LVM_GETITEMW ? (out ? out->iItem : -1) : static_cast<int>(wParam);
      if (!d || !out || index < 0 || index >= static_cast<int>(d->rows.size()) || out->iSubItem < 0) return 0;
      const Row& row = d->rows[static_cast<size_t>(index)];
      const std::u16string text =
          static_cast<size_t>(out->iSubItem) < row.texts.size() ? row.texts[static_cast<size_t>(out->iSubItem)] : u"";
      if (message == LVM_GETITEMTEXTW || (out->mask & LVIF_TEXT)) qdnwin::copyText(text, out->pszText, out->cchTextMax);
      // The number of characters that fit before the closing null: a text of 10 with room for 5
      // gives 4, and no room gives 0.
      if (message == LVM_GETITEMTEXTW)
        return static_cast<LRESULT>(std::min(text.size(), static_cast<size_t>(std::max(0, out->cchTextMax - 1))));
      if (out->mask & LVIF_PARAM) out->lParam = row.lParam;
      if (out->mask & LVIF_STATE) out->state = row.state & out->stateMask;
      if (out->mask & LVIF_IMAGE) out->iImage = row.image;
      return TRUE;
    }
    case LVM_DELETEITEM: {
      if (!d || wParam >= d->rows.size()) return FALSE;
      if (d->editing == static_cast<int>(wParam)) {
        endEdit(window, false);  // its handler may change the rows or destroy the list
        if (!listAlive(window, d)) return FALSE;
        // The handler has already removed rows so that this index no longer exists; there is
        // nothing left to erase.
        if (wParam >= d->rows.size()) return TRUE;
      }
      d->rows.erase(d->rows.begin() + static_cast<std::ptrdiff_t>(wParam));
      // The edit stays with its row, which moves up one.
      if (d->editing > static_cast<int>(wParam)) --d->editing;
      updateScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS:
      if (!d) return FALSE;
      if (d->editor.isOpen()) {
        // The edit is cancelled while its row still exists, so the parent gets the row's parameter
        // with the notification.
        endEdit(window, false);
        if (!listAlive(window, d)) return FALSE;
      }
      d->rows.clear();
      d->top = 0;
      updateScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case LVM_SETITEMSTATE: {
      const auto* in = reinterpret_cast<const LVITEMW*>(lParam);
      if (!d || !in) return FALSE;
      if (static_cast<int>(wParam) == -1) setAllStates(window, *d, in->state, in->stateMask);
      else setState(window, *d, static_cast<int>(wParam), in->state, in->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return d && wParam < d->rows.size() ? static_cast<LRESULT>(d->rows[wParam].state & lParam) : 0;
    case LVM_GETNEXTITEM: {
      if (!d) return -1;
      const UINT wanted = static_cast<UINT>(lParam) & (LVNI_SELECTED | LVNI_FOCUSED);
      // All the bits asked for must be set in the same row. With none asked for, every row
      // matches, and the search simply gives the row after `wParam`.
      const UINT bits = ((wanted & LVNI_SELECTED) ? LVIS_SELECTED : 0) | ((wanted & LVNI_FOCUSED) ? LVIS_FOCUSED : 0);
      for (int i = static_cast<int>(wParam) + 1; i < static_cast<int>(d->rows.size()); ++i)
        if ((d->rows[static_cast<size_t>(i)].state & bits) == bits) return i;
      return -1;
    }
    case LVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      // The caller passes the LVIR_ code in `left`, which the answer then overwrites, so it has to
      // be set again before each use of the same RECT.
      if (!d || !r || wParam >= d->rows.size()) return FALSE;
      *r = rowRect(window, *d, static_cast<int>(wParam), r->left);
      return TRUE;
    }
    case LVM_HITTEST: {
      auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
      if (!d || !info) return -1;
      int column = -1;
      info->iItem = hitTest(window, *d, info->pt, info->flags, column);
      info->iSubItem = std::max(0, column);
      return info->iItem;
    }
    case LVM_ENSUREVISIBLE: {
      if (!d || wParam >= d->rows.size()) return FALSE;
      // Scrolls no further than needed: with top 0 and a page of 8, row 10 gives 10 - 8 + 1 = 3,
      // so rows 3 to 10 show. The page of at least 1 brings a row to the top when none fits whole.
      const int index = static_cast<int>(wParam), page = std::max(1, visibleRows(window, *d));
      if (index < d->top) scrollTo(window, index);
      else if (index >= d->top + page) scrollTo(window, index - page + 1);
      // Scrolling may have ended an open edit, and its handler may have destroyed the list.
      if (!(d = controlData<ListData>(window))) return FALSE;
      updateScrollBar(window, *d);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETTOPINDEX:
      return d ? d->top : 0;
    case LVM_GETCOUNTPERPAGE:
      return d ? visibleRows(window, *d) : 0;
    case LVM_SETBKCOLOR:
      if (d) d->background = static_cast<COLORREF>(lParam);
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      if (!d) return 0;
      // A mask of 0 means every style is replaced. A mask of LVS_EX_FULLROWSELECT with 0 in
      // `lParam` takes away just that style and keeps the others.
      const DWORD old = d->exStyle, mask = wParam ? static_cast<DWORD>(wParam) : ~0u;
      d->exStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
      InvalidateRect(window, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return d ? d->exStyle : 0;
    case LVM_EDITLABELW:
      if (!d) return 0;
      // A negative index cancels the open edit, and the label keeps its old text.
      if (static_cast<int>(wParam) < 0) {
        endEdit(window, false);
        return 0;
      }
      return reinterpret_cast<LRESULT>(beginEdit(window, *d, static_cast<int>(wParam)));
    case LVM_GETEDITCONTROL:
      return d ? reinterpret_cast<LRESULT>(d->editor.window()) : 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

namespace qdnwin {

WNDPROC listViewProcedure() { return listViewProc; }

}  // namespace qdnwin

namespace {

// The middle of a cell, in the list's client coordinates; false when there
// is no such cell.
bool cellCentre(HWND list, int row, int column, POINT& out) {
  RECT r{};
  // Tells LVM_GETITEMRECT which part of the row is wanted.
  r.left = LVIR_BOUNDS;
  if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r))) return false;
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT cell{};
  // The header lies at x = 0 of the list and the rows do not scroll sideways, so the x of its
  // items holds for the cells below them; only the y comes from the row.
  if (!header || !SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&cell)))
    return false;
  out = POINT{(cell.left + cell.right) / 2, (r.top + r.bottom) / 2};
  return true;
}

}  // namespace

namespace winauto {

bool clickListCell(HWND list, int row, int column) {
  POINT p{};
  return qdnwin::clickItemAt(list, cellCentre(list, row, column, p), p, false);
}

bool doubleClickListCell(HWND list, int row, int column) {
  POINT p{};
  return qdnwin::clickItemAt(list, cellCentre(list, row, column, p), p, true);
}

// The label is the text of column 0. The click there leaves the row selected and focused, and
// typeLabelEdit is told whether it worked.
bool editListLabel(HWND list, int row, const std::string& utf8) {
  return qdnwin::typeLabelEdit(clickListCell(list, row, 0), utf8);
}

}  // namespace winauto
