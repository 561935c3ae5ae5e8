// The combo box ("ComboBox") of the drop-down-list kind (CBS_DROPDOWNLIST)
// and of the drop-down kind (CBS_DROPDOWN), drawn in the plain theme: a
// selection field showing the selected row (the drop-down kind: a child
// "Edit" control the user types into) with a drop button at its right, and
// its drop-down list, a pop-up window of class "ComboLBox" below the
// control. Owner-drawn combo boxes (CBS_OWNERDRAWFIXED) ask their parent
// for the rows' height and picture; without CBS_HASSTRINGS they keep item
// data, not texts. The shown text follows the selection: a choice of the
// user sends CBN_SELENDOK while the control still shows the row before,
// then selects the new row and sends CBN_SELCHANGE.

#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commonctrl.h"
#include "winstate.h"

namespace {

// Rows the open list shows before it scrolls.
constexpr int kVisibleRows = 8;
// The row height of a combo box that does not measure its rows.
constexpr int kDefaultRowHeight = 15;
// The drop button's width.
constexpr int kButtonWidth = 17;

struct ComboData {
  HFONT font = nullptr;
  std::vector<std::u16string> rows;
  int selected = -1;
  bool dropped = false;
  bool redraw = true;
  bool focused = false;
  HWND list = nullptr;
  int rowHeight = kDefaultRowHeight;    // the list's rows
  int fieldHeight = kDefaultRowHeight;  // the selection field
  int top = 0;                          // the list's first shown row
  int hot = -1;                         // the list's highlighted row
  std::vector<ULONG_PTR> data;          // each row's item data
  HWND edit = nullptr;                  // the drop-down kind's edit
  bool quiet = false;                   // the control sets the edit's text
  bool textSet = false;                 // a text is set on the edit (WM_SETTEXT)
  double scale = qdnwin::glyphScale();  // of the drop button
};

// The id of a drop-down combo box's edit.
constexpr int kEditId = 1001;

ComboData* comboData(HWND combo) {
  return reinterpret_cast<ComboData*>(GetWindowLongPtrW(combo, 0));
}

// The combo box a drop-down list belongs to.
HWND comboOfList(HWND list) { return reinterpret_cast<HWND>(GetWindowLongPtrW(list, 0)); }

bool ownerDrawn(HWND combo) { return (qdnwin::controlStyle(combo) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }

// Whether the rows keep their texts: not an owner-drawn one without
// CBS_HASSTRINGS, which keeps item data only.
bool hasStrings(HWND combo) { return !ownerDrawn(combo) || (qdnwin::controlStyle(combo) & CBS_HASSTRINGS) != 0; }

bool dropDownKind(HWND combo) { return (qdnwin::controlStyle(combo) & 3) == CBS_DROPDOWN; }

// The selection field of a combo box `width` by `height` pixels.
RECT fieldRect(int width, int height, double scale) {
  return RECT{1, 1, std::max(1, width - 1 - qdnwin::glyphPixels(kButtonWidth, scale)), height - 1};
}

// The drop-down kind's edit: the field's width, one line of the font high,
// in the middle of the field.
void placeEdit(const ComboData& d, int width, int height) {
  if (!d.edit) return;
  RECT f = fieldRect(width, height, d.scale);
  const int line = qdnwin::lineHeight(d.font);
  if (line < f.bottom - f.top) {
    f.top += (f.bottom - f.top - line) / 2;
    f.bottom = f.top + line;
  }
  MoveWindow(d.edit, f.left, f.top, f.right - f.left, f.bottom - f.top, TRUE);
}

// Sets the edit's text without the combo box reporting it as the user's.
void setEditText(ComboData& d, const std::u16string& text) {
  if (!d.edit) return;
  d.quiet = true;
  SendMessageW(d.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  d.quiet = false;
}

void notify(HWND combo, UINT code) {
  HWND parent = GetParent(combo);
  if (!parent || !(qdnwin::controlStyle(combo) & WS_CHILD)) return;
  SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID(combo)), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(combo));
}

char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool equalFolded(const std::u16string& a, const std::u16string& b, size_t length) {
  if (a.size() < length || b.size() < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (folded(a[i]) != folded(b[i])) return false;
  return true;
}

// The first row from the one after `after` (wrapping; -1: from the start)
// whose text begins with `text` (`exact`: is `text`), ignoring case.
int findRow(const ComboData& d, int after, const std::u16string& text, bool exact) {
  const int n = static_cast<int>(d.rows.size());
  if (n == 0) return CB_ERR;
  const int start = after < 0 || after >= n ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    const std::u16string& row = d.rows[static_cast<size_t>(i)];
    if (exact ? row.size() == text.size() && equalFolded(row, text, text.size()) : equalFolded(row, text, text.size()))
      return i;
  }
  return CB_ERR;
}

// Selects the row (-1: none) and shows its text.
void select(HWND combo, ComboData& d, int row) {
  d.selected = row >= 0 && row < static_cast<int>(d.rows.size()) ? row : -1;
  const std::u16string text = d.selected >= 0 ? d.rows[static_cast<size_t>(d.selected)] : std::u16string();
  if (!d.edit) {
    DefWindowProcW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  } else if (hasStrings(combo) && d.selected >= 0) {
    // Rows without texts leave the edit to the owner.
    setEditText(d, text);
  }
  if (d.redraw) InvalidateRect(combo, nullptr, FALSE);
}

// The user's choice of a row.
void choose(HWND combo, int row) {
  ComboData* d = comboData(combo);
  if (!d || row < 0 || row >= static_cast<int>(d->rows.size())) return;
  notify(combo, CBN_SELENDOK);
  d = comboData(combo);
  if (!d) return;
  const bool changed = row != d->selected;
  select(combo, *d, row);
  if (changed) notify(combo, CBN_SELCHANGE);
}

int shownRows(const ComboData& d) {
  return std::max(1, std::min(kVisibleRows, static_cast<int>(d.rows.size())));
}

void syncListScroll(HWND list, ComboData& d) {
  const int n = static_cast<int>(d.rows.size());
  d.top = std::clamp(d.top, 0, std::max(0, n - shownRows(d)));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, n - 1);
  info.nPage = static_cast<UINT>(shownRows(d));
  info.nPos = d.top;
  SetScrollInfo(list, SB_VERT, &info, TRUE);
}

void rowIntoView(HWND list, ComboData& d, int row) {
  if (row < 0) return;
  if (row < d.top) d.top = row;
  if (row >= d.top + shownRows(d)) d.top = row - shownRows(d) + 1;
  syncListScroll(list, d);
}

// A change of the edit's text the user made (typing, pasting, cutting):
// with the list closed no row stays selected; with it open, the first row
// the text begins (ignoring case) is selected and highlighted, none for an
// empty text. The edit keeps the text.
void followEdit(ComboData& d, const std::u16string& text) {
  d.selected = d.dropped && !text.empty() ? std::max(-1, findRow(d, -1, text, false)) : -1;
  if (!d.dropped) return;
  d.hot = d.selected;
  rowIntoView(d.list, d, d.hot);
  InvalidateRect(d.list, nullptr, FALSE);
}

// The edits' own procedure, the same for every edit.
WNDPROC editProcedure = nullptr;

// The drop-down kind's edit: marks a text set on it, which is the
// program's and no change the user made.
LRESULT CALLBACK comboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!editProcedure) return DefWindowProcW(edit, message, wParam, lParam);
  HWND combo = GetParent(edit);
  ComboData* d = message == WM_SETTEXT ? comboData(combo) : nullptr;
  if (!d || d->edit != edit) return CallWindowProcW(editProcedure, edit, message, wParam, lParam);
  const bool was = d->textSet;
  d->textSet = true;
  const LRESULT result = CallWindowProcW(editProcedure, edit, message, wParam, lParam);
  if ((d = comboData(combo))) d->textSet = was;
  return result;
}

void openList(HWND combo) {
  ComboData* d = comboData(combo);
  if (!d || d->dropped || !d->list) return;
  notify(combo, CBN_DROPDOWN);
  d = comboData(combo);
  if (!d || d->dropped || !d->list) return;
  RECT r{};
  GetWindowRect(combo, &r);
  const bool scrolls = static_cast<int>(d->rows.size()) > kVisibleRows;
  const DWORD style = qdnwin::controlStyle(d->list);
  SetWindowLongPtrW(d->list, GWL_STYLE, scrolls ? (style | WS_VSCROLL) : (style & ~static_cast<DWORD>(WS_VSCROLL)));
  const int height = shownRows(*d) * d->rowHeight + 2;
  d->dropped = true;
  d->hot = d->selected;
  d->top = 0;
  SetWindowPos(d->list, HWND_TOP, r.left, r.bottom, r.right - r.left, height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  rowIntoView(d->list, *d, d->hot);
  // The list shows at once, before the user can press on it.
  InvalidateRect(d->list, nullptr, TRUE);
  UpdateWindow(d->list);
  SetCapture(d->list);
  InvalidateRect(combo, nullptr, FALSE);
}

void closeList(HWND combo) {
  ComboData* d = comboData(combo);
  if (!d || !d->dropped) return;
  d->dropped = false;
  if (GetCapture() == d->list) ReleaseCapture();
  ShowWindow(d->list, SW_HIDE);
  InvalidateRect(combo, nullptr, FALSE);
  notify(combo, CBN_CLOSEUP);
}

// The user ends the open list: with a row chosen, or cancelled (-1).
void endList(HWND combo, int row) {
  if (row >= 0) {
    choose(combo, row);
  } else {
    notify(combo, CBN_SELENDCANCEL);
  }
  closeList(combo);
}

COLORREF sys(int index) { return GetSysColor(index); }

// One row (`row` -1: the empty selection field) into `r` of `dc`.
void drawRow(HWND combo, const ComboData& d, HDC dc, const RECT& r, int row, UINT state) {
  if (ownerDrawn(combo)) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    dis.itemID = static_cast<UINT>(row);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state | (IsWindowEnabled(combo) ? 0 : ODS_DISABLED);
    dis.hwndItem = combo;
    dis.hDC = dc;
    dis.rcItem = r;
    if (row >= 0 && row < static_cast<int>(d.data.size())) dis.itemData = d.data[static_cast<size_t>(row)];
    if (HWND parent = GetParent(combo)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  const bool selected = (state & ODS_SELECTED) != 0 && IsWindowEnabled(combo);
  qdnwin::fillSolid(dc, r, sys(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (row < 0 || row >= static_cast<int>(d.rows.size())) return;
  const std::u16string& text = d.rows[static_cast<size_t>(row)];
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, sys(!IsWindowEnabled(combo) ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ExtTextOutW(dc, r.left + 2, r.top + 2, ETO_CLIPPED, &r, text.c_str(), static_cast<UINT>(text.size()), nullptr);
}

void paintCombo(HWND combo, HDC dc) {
  ComboData* d = comboData(combo);
  if (!d) return;
  RECT c{};
  GetClientRect(combo, &c);
  const bool enabled = IsWindowEnabled(combo);
  qdnwin::fillSolid(dc, c, sys(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  HBRUSH frame = CreateSolidBrush(RGB(122, 122, 122));
  FrameRect(dc, &c, frame);
  DeleteObject(frame);
  HGDIOBJ old = SelectObject(dc, d->font ? d->font : GetStockObject(DEFAULT_GUI_FONT));
  const RECT field = fieldRect(c.right - c.left, c.bottom - c.top, d->scale);
  qdnwin::fillSolid(dc, field, sys(COLOR_WINDOW));
  // The drop-down kind's edit shows the text over the field.
  const UINT state = ODS_COMBOBOXEDIT | (d->focused && !d->dropped ? ODS_SELECTED | ODS_FOCUS : 0);
  if (!d->edit) drawRow(combo, *d, dc, field, d->selected, state);
  // The drop button: a face with a downward triangle.
  const RECT button{field.right, c.top + 1, c.right - 1, c.bottom - 1};
  qdnwin::fillSolid(dc, button, sys(COLOR_BTNFACE));
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
  const int half = qdnwin::glyphPixels(4, d->scale), rise = qdnwin::glyphPixels(2, d->scale);
  const POINT arrow[3] = {{cx - half, cy - rise}, {cx + half, cy - rise}, {cx, cy + rise}};
  HBRUSH ink = CreateSolidBrush(enabled ? RGB(64, 64, 64) : RGB(160, 160, 160));
  HGDIOBJ oldBrush = SelectObject(dc, ink);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Polygon(dc, arrow, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(ink);
  SelectObject(dc, old);
}

void paintList(HWND list, HDC dc) {
  HWND combo = comboOfList(list);
  ComboData* d = combo ? comboData(combo) : nullptr;
  if (!d) return;
  RECT c{};
  GetClientRect(list, &c);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(combo, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list)));
  if (brush) {
    FillRect(dc, &c, brush);
  } else {
    qdnwin::fillSolid(dc, c, sys(COLOR_WINDOW));
  }
  HGDIOBJ old = SelectObject(dc, d->font ? d->font : GetStockObject(DEFAULT_GUI_FONT));
  const int n = static_cast<int>(d->rows.size());
  for (int i = d->top; i < n && (i - d->top) * d->rowHeight < c.bottom; ++i) {
    const RECT r{c.left, c.top + (i - d->top) * d->rowHeight, c.right, c.top + (i - d->top + 1) * d->rowHeight};
    drawRow(combo, *d, dc, r, i, i == d->hot ? ODS_SELECTED : 0);
  }
  SelectObject(dc, old);
}

// The row under a point of the list's client area, and whether the point
// lies outside the rows.
int rowAt(HWND list, const ComboData& d, POINT p, bool& outside) {
  RECT c{};
  GetClientRect(list, &c);
  const int n = static_cast<int>(d.rows.size());
  int row = d.top + (p.y >= 0 ? p.y / std::max(1, d.rowHeight) : -1);
  outside = p.x < c.left || p.x >= c.right || p.y < c.top || p.y >= c.bottom || row < 0 || row >= n;
  row = std::clamp(row, 0, std::max(0, n - 1));
  return row;
}

void measure(HWND combo, ComboData& d) {
  if (!ownerDrawn(combo)) return;
  HWND parent = GetParent(combo);
  if (!parent) return;
  for (int item : {-1, 0}) {
    MEASUREITEMSTRUCT m{};
    m.CtlType = ODT_COMBOBOX;
    m.CtlID = static_cast<UINT>(GetDlgCtrlID(combo));
    m.itemID = static_cast<UINT>(item);
    m.itemHeight = kDefaultRowHeight;
    SendMessageW(parent, WM_MEASUREITEM, m.CtlID, reinterpret_cast<LPARAM>(&m));
    (item < 0 ? d.fieldHeight : d.rowHeight) = std::max(1, static_cast<int>(m.itemHeight));
  }
}

// A row by the key, on the closed control or in the open list; -2 for no
// movement.
int rowAfterKey(const ComboData& d, WPARAM key, int from) {
  const int n = static_cast<int>(d.rows.size());
  if (n == 0) return -2;
  switch (key) {
    case VK_UP: case VK_LEFT: return from < 0 ? 0 : std::max(0, from - 1);
    case VK_DOWN: case VK_RIGHT: return from < 0 ? 0 : std::min(n - 1, from + 1);
    case VK_HOME: return 0;
    case VK_END: return n - 1;
    case VK_PRIOR: return std::max(0, from - kVisibleRows);
    case VK_NEXT: return std::min(n - 1, std::max(0, from) + kVisibleRows);
    default: return -2;
  }
}

LRESULT CALLBACK comboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboData* d = comboData(combo);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(combo, 0, reinterpret_cast<LONG_PTR>(new ComboData));
      return DefWindowProcW(combo, message, wParam, lParam);
    case WM_CREATE:
      if (!d) return -1;
      measure(combo, *d);
      d->list = CreateWindowExW(WS_EX_TOOLWINDOW, u"ComboLBox", nullptr, WS_POPUP | WS_BORDER, 0, 0, 0, 0, combo,
                                nullptr, nullptr, combo);
      if (dropDownKind(combo)) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        const RECT f = fieldRect(cs ? cs->cx : 0, cs ? cs->cy : 0, d->scale);
        const DWORD editStyle = WS_CHILD | WS_VISIBLE | (qdnwin::controlStyle(combo) & CBS_AUTOHSCROLL ? ES_AUTOHSCROLL : 0);
        d->edit = CreateWindowExW(0, u"Edit", nullptr, editStyle, f.left, f.top, f.right - f.left, f.bottom - f.top,
                                  combo, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr, nullptr);
        if (d->edit) {
          const auto own = reinterpret_cast<WNDPROC>(
              SetWindowLongPtrW(d->edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&comboEditProc)));
          if (own != &comboEditProc) editProcedure = own;
          if (cs) placeEdit(*d, cs->cx, cs->cy);
        }
      }
      return 0;
    case WM_SIZE:
      if (d) placeEdit(*d, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_COMMAND:
      // The edit's notifications, as the combo box's own.
      if (!d || !d->edit || reinterpret_cast<HWND>(lParam) != d->edit) return 0;
      switch (HIWORD(wParam)) {
        case EN_UPDATE:
          if (!d->quiet) notify(combo, CBN_EDITUPDATE);
          break;
        case EN_CHANGE: {
          // The combo box's own text follows the edit's.
          const int length = GetWindowTextLengthW(d->edit);
          std::u16string text(static_cast<size_t>(length) + 1, u'\0');
          GetWindowTextW(d->edit, text.data(), length + 1);
          DefWindowProcW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
          if (!d->quiet) {
            if (!d->textSet) followEdit(*d, text.c_str());
            notify(combo, CBN_EDITCHANGE);
          }
          break;
        }
        case EN_SETFOCUS:
          d->focused = true;
          InvalidateRect(combo, nullptr, FALSE);
          notify(combo, CBN_SETFOCUS);
          break;
        case EN_KILLFOCUS:
          if (d->dropped) endList(combo, -1);
          if ((d = comboData(combo))) d->focused = false;
          InvalidateRect(combo, nullptr, FALSE);
          notify(combo, CBN_KILLFOCUS);
          break;
        default:
          break;
      }
      return 0;
    case WM_DESTROY:
      if (d && d->list) {
        if (GetCapture() == d->list) ReleaseCapture();
        DestroyWindow(d->list);
        d->list = nullptr;
      }
      return 0;
    case WM_NCDESTROY:
      delete d;
      SetWindowLongPtrW(combo, 0, 0);
      return 0;
    case WM_NCCALCSIZE:
      // The whole window is the client area; the scroll bar is the list's.
      return 0;
    case WM_NCPAINT:
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(combo, &ps);
      if (dc) paintCombo(combo, dc);
      EndPaint(combo, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintCombo(combo, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETFONT:
      if (d) {
        d->font = reinterpret_cast<HFONT>(wParam);
        RECT c{};
        GetClientRect(combo, &c);
        placeEdit(*d, c.right, c.bottom);
      }
      if (d && d->edit) SendMessageW(d->edit, WM_SETFONT, wParam, lParam);
      if (lParam) InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case WM_SETREDRAW:
      if (d) d->redraw = wParam != 0;
      return 0;
    case WM_ENABLE:
      if (!wParam) closeList(combo);
      InvalidateRect(combo, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      // The drop-down kind's text is its edit's; the selection stays.
      if (d && d->edit) {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        setEditText(*d, text ? text : u"");
        return TRUE;
      }
      // Selects the row of that text.
      if (!d) return CB_ERR;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      const int row = findRow(*d, -1, text ? text : u"", true);
      if (row < 0) return CB_ERR;
      select(combo, *d, row);
      return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (d && d->edit) return SendMessageW(d->edit, message, wParam, lParam);
      return DefWindowProcW(combo, message, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (d && d->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      // The drop-down kind's focus is its edit's, which reports it.
      if (d && d->edit) {
        SetFocus(d->edit);
        return 0;
      }
      if (d) d->focused = true;
      InvalidateRect(combo, nullptr, FALSE);
      notify(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (d && d->edit) return 0;
      if (d && d->dropped) endList(combo, -1);
      if ((d = comboData(combo))) d->focused = false;
      InvalidateRect(combo, nullptr, FALSE);
      notify(combo, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!d || !IsWindowEnabled(combo)) return 0;
      if (d->edit) {
        // The drop button opens or closes the list; the rest of the field
        // is the edit's.
        RECT c{};
        GetClientRect(combo, &c);
        if (GetFocus() != d->edit) SetFocus(d->edit);
        if (!(d = comboData(combo)) || GET_X_LPARAM(lParam) < fieldRect(c.right, c.bottom, d->scale).right) return 0;
        if (d->dropped) endList(combo, -1);
        else openList(combo);
        return 0;
      }
      if (GetFocus() != combo) SetFocus(combo);
      if ((d = comboData(combo)) && !d->dropped) openList(combo);
      return 0;
    case WM_KEYDOWN: {
      if (!d) return 0;
      if (wParam == VK_F4) {
        if (d->dropped) endList(combo, -1);
        else openList(combo);
        return 0;
      }
      if (d->dropped) {
        if (wParam == VK_RETURN) {
          endList(combo, d->hot);
        } else if (wParam == VK_ESCAPE) {
          endList(combo, -1);
        } else if (const int row = rowAfterKey(*d, wParam, d->hot); row >= 0) {
          d->hot = row;
          rowIntoView(d->list, *d, row);
          InvalidateRect(d->list, nullptr, FALSE);
        }
        return 0;
      }
      if ((wParam == VK_DOWN || wParam == VK_UP) && GetKeyState(VK_MENU) < 0) {
        openList(combo);
        return 0;
      }
      if (const int row = rowAfterKey(*d, wParam, d->selected); row >= 0 && row != d->selected) choose(combo, row);
      return 0;
    }
    case WM_CHAR: {
      if (!d || wParam < 0x20) return 0;
      const LRESULT answer =
          SendMessageW(combo, WM_CHARTOITEM, MAKELONG(static_cast<WORD>(wParam), static_cast<WORD>(d->dropped ? d->hot : d->selected)),
                       reinterpret_cast<LPARAM>(d->list));
      d = comboData(combo);
      if (!d || answer < 0 || answer >= static_cast<LRESULT>(d->rows.size())) return 0;
      if (d->dropped) {
        d->hot = static_cast<int>(answer);
        rowIntoView(d->list, *d, d->hot);
        InvalidateRect(d->list, nullptr, FALSE);
      } else if (answer != d->selected) {
        choose(combo, static_cast<int>(answer));
      }
      return 0;
    }
    case WM_CHARTOITEM: {
      // The next row after the current one beginning with the character.
      if (!d) return -1;
      const char16_t c = static_cast<char16_t>(LOWORD(wParam));
      return findRow(*d, static_cast<short>(HIWORD(wParam)), std::u16string(1, c), false);
    }
    case WM_CTLCOLORLISTBOX: {
      HWND parent = GetParent(combo);
      LRESULT brush = parent ? SendMessageW(parent, message, wParam, lParam) : 0;
      return brush ? brush : reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case CB_ADDSTRING: {
      if (!d || (!lParam && hasStrings(combo))) return CB_ERR;
      if (hasStrings(combo)) {
        d->rows.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        d->data.push_back(0);
      } else {
        d->rows.emplace_back();
        d->data.push_back(static_cast<ULONG_PTR>(lParam));
      }
      if (d->redraw) InvalidateRect(combo, nullptr, FALSE);
      if (d->dropped) InvalidateRect(d->list, nullptr, FALSE);
      return static_cast<LRESULT>(d->rows.size() - 1);
    }
    case CB_RESETCONTENT:
      if (!d) return CB_ERR;
      d->rows.clear();
      d->data.clear();
      d->hot = -1;
      d->top = 0;
      select(combo, *d, -1);
      if (d->dropped) InvalidateRect(d->list, nullptr, FALSE);
      return 0;
    case CB_GETCOUNT:
      return d ? static_cast<LRESULT>(d->rows.size()) : CB_ERR;
    case CB_GETCURSEL:
      return d ? d->selected : CB_ERR;
    case CB_SETCURSEL: {
      if (!d) return CB_ERR;
      const auto row = static_cast<int>(static_cast<INT_PTR>(wParam));
      select(combo, *d, row);
      if (d->dropped) {
        d->hot = d->selected;
        rowIntoView(d->list, *d, d->hot);
        InvalidateRect(d->list, nullptr, FALSE);
      }
      return row >= 0 && row == d->selected ? row : CB_ERR;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
    case CB_SELECTSTRING: {
      if (!d || !lParam) return CB_ERR;
      const int row = findRow(*d, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<LPCWSTR>(lParam),
                              message == CB_FINDSTRINGEXACT);
      if (message == CB_SELECTSTRING && row >= 0) select(combo, *d, row);
      return row;
    }
    case CB_GETLBTEXTLEN:
    case CB_GETLBTEXT: {
      const auto row = static_cast<INT_PTR>(wParam);
      if (!d || row < 0 || row >= static_cast<INT_PTR>(d->rows.size())) return CB_ERR;
      if (!hasStrings(combo)) {
        // The row's item data.
        if (message == CB_GETLBTEXT && lParam)
          std::memcpy(reinterpret_cast<void*>(lParam), &d->data[static_cast<size_t>(row)], sizeof(ULONG_PTR));
        return static_cast<LRESULT>(sizeof(ULONG_PTR));
      }
      const std::u16string& text = d->rows[static_cast<size_t>(row)];
      if (message == CB_GETLBTEXT) {
        if (!lParam) return CB_ERR;
        std::copy(text.begin(), text.end(), reinterpret_cast<LPWSTR>(lParam));
        reinterpret_cast<LPWSTR>(lParam)[text.size()] = u'\0';
      }
      return static_cast<LRESULT>(text.size());
    }
    case CB_GETEDITSEL: {
      if (!d || !d->edit) return CB_ERR;
      DWORD start = 0, end = 0;
      SendMessageW(d->edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
      return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
    }
    case CB_SETEDITSEL:
      // 16-bit positions; -1 as the start takes the selection away.
      if (!d || !d->edit) return CB_ERR;
      SendMessageW(d->edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                   static_cast<LPARAM>(static_cast<short>(HIWORD(lParam))));
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return d && d->dropped;
    case CB_SHOWDROPDOWN:
      if (wParam) openList(combo);
      else closeList(combo);
      return TRUE;
    case CB_GETITEMHEIGHT:
      if (!d) return CB_ERR;
      return static_cast<INT_PTR>(wParam) < 0 ? d->fieldHeight : d->rowHeight;
    case CB_GETTOPINDEX:
      return d ? d->top : CB_ERR;
    default:
      return DefWindowProcW(combo, message, wParam, lParam);
  }
}

void scrollList(HWND list, ComboData& d, WORD action, int thumb) {
  const int page = shownRows(d);
  switch (action) {
    case SB_LINEUP: --d.top; break;
    case SB_LINEDOWN: ++d.top; break;
    case SB_PAGEUP: d.top -= page; break;
    case SB_PAGEDOWN: d.top += page; break;
    case SB_TOP: d.top = 0; break;
    case SB_BOTTOM: d.top = static_cast<int>(d.rows.size()); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: d.top = thumb; break;
    default: return;
  }
  syncListScroll(list, d);
  InvalidateRect(list, nullptr, FALSE);
}

LRESULT CALLBACK listProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND combo = comboOfList(list);
  ComboData* d = combo ? comboData(combo) : nullptr;
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(list, 0, reinterpret_cast<LONG_PTR>(cs ? cs->lpCreateParams : nullptr));
      return DefWindowProcW(list, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = BeginPaint(list, &ps);
      if (dc) paintList(list, dc);
      EndPaint(list, &ps);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintList(list, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_MOUSEMOVE: {
      if (!d) return 0;
      bool outside = false;
      const int row = rowAt(list, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, outside);
      if (!outside && row != d->hot) {
        d->hot = row;
        InvalidateRect(list, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      if (!d) return 0;
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT c{}, w{};
      GetClientRect(list, &c);
      GetWindowRect(list, &w);
      POINT screen = p;
      ClientToScreen(list, &screen);
      if (PtInRect(&c, p)) return 0;
      if (PtInRect(&w, screen)) {
        // The scroll bar, in the frame.
        const int action = qdnwin::scrollBarAction(list, POINT{screen.x - w.left, screen.y - w.top});
        if (action >= 0) scrollList(list, *d, static_cast<WORD>(action), 0);
        return 0;
      }
      // A press elsewhere closes the list without a choice.
      endList(combo, -1);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!d) return 0;
      bool outside = false;
      const int row = rowAt(list, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, outside);
      if (!outside) endList(combo, row);
      return 0;
    }
    case WM_VSCROLL:
      if (d) scrollList(list, *d, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_MOUSEWHEEL:
      if (!d) return 0;
      for (int i = 0; i < 3 * std::abs(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA; ++i)
        scrollList(list, *d, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      return 0;
    case LB_ITEMFROMPOINT: {
      if (!d || d->rows.empty()) return MAKELONG(0, 1);
      bool outside = false;
      const int row = rowAt(list, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, outside);
      return MAKELONG(static_cast<WORD>(row), outside ? 1 : 0);
    }
    case LB_GETCURSEL:
      return d ? d->hot : LB_ERR;
    case LB_GETTOPINDEX:
      return d ? d->top : LB_ERR;
    case LB_GETCOUNT:
      return d ? static_cast<LRESULT>(d->rows.size()) : LB_ERR;
    case LB_GETITEMHEIGHT:
      return d ? d->rowHeight : LB_ERR;
    default:
      return DefWindowProcW(list, message, wParam, lParam);
  }
}

bool isCombo(HWND window) {
  winauto::WindowInfo info;
  return winauto::windowInfo(window, info) && info.className == "ComboBox";
}

}  // namespace

namespace qdnwin {

WNDPROC comboBoxProcedure() { return comboProc; }
WNDPROC comboListProcedure() { return listProc; }

}  // namespace qdnwin

QDNWIN_REFUSABLE BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("GetComboBoxInfo");
  ComboData* d = isCombo(combo) ? comboData(combo) : nullptr;
  if (!d || !info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
  RECT c{};
  GetClientRect(combo, &c);
  info->rcItem = fieldRect(c.right - c.left, c.bottom - c.top, d->scale);
  info->rcButton = RECT{info->rcItem.right, c.top + 1, c.right - 1, c.bottom - 1};
  info->stateButton = d->dropped ? STATE_SYSTEM_PRESSED : 0;
  info->hwndCombo = combo;
  info->hwndItem = d->edit;
  info->hwndList = d->list;
  return TRUE;
}

namespace winauto {

HWND comboList(HWND combo) {
  ComboData* d = isCombo(combo) ? comboData(combo) : nullptr;
  return d ? d->list : nullptr;
}

bool dropDownCombo(HWND combo, bool open) {
  if (!isCombo(combo)) return false;
  if (open) openList(combo);
  else endList(combo, -1);
  return true;
}

bool chooseComboRow(HWND combo, const std::string& text) {
  ComboData* d = isCombo(combo) ? comboData(combo) : nullptr;
  if (!d || !hasStrings(combo)) return false;
  const std::u16string wanted = utf16(text);
  const auto it = std::find(d->rows.begin(), d->rows.end(), wanted);
  if (it == d->rows.end()) return false;
  return chooseComboRowAt(combo, static_cast<int>(it - d->rows.begin()));
}

bool chooseComboRowAt(HWND combo, int row) {
  ComboData* d = isCombo(combo) ? comboData(combo) : nullptr;
  if (!d || row < 0 || row >= static_cast<int>(d->rows.size())) return false;
  openList(combo);
  if (!(d = comboData(combo)) || !d->dropped) return false;
  rowIntoView(d->list, *d, row);
  InvalidateRect(d->list, nullptr, FALSE);
  const int y = (row - d->top) * d->rowHeight + d->rowHeight / 2;
  mouseMove(d->list, 4, y);
  mouseDown(d->list, 4, y);
  mouseUp(d->list, 4, y);
  return true;
}

}  // namespace winauto
