// The header control ("SysHeader32"): a row of column titles whose dividers
// the user drags to size the columns, drawn in the plain light theme. The
// list view keeps one above its rows; a free one can stand beside any
// window. Everything it tells goes to its parent as WM_NOTIFY.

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

// How near a divider (in pixels, either side) a press takes it.
constexpr int kDividerSlop = 3;
// Pixels kept free on both sides of a title.
constexpr int kTextPadding = 6;

struct HeaderItem {
  std::u16string text;
  int width = 0;
  // HDF_STRING has to be set for paintHeader to draw the title, so an item inserted without a
  // format still shows its text.
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM lParam = 0;
};

// The state of one header window, kept in its window long 0 from WM_NCCREATE to WM_NCDESTROY. The
// two start values mean something only while `tracking` is not -1.
struct HeaderData {
  std::vector<HeaderItem> items;
  HFONT font = nullptr;
  int tracking = -1;  // the item whose divider is dragged
  int trackStartX = 0;
  int trackStartWidth = 0;
};

// The left edge is the sum of the widths before the item: with widths 50, 80 and 30, item 1 spans
// 50 to 130. The index is not checked, so callers have to do it first.
RECT itemRect(HWND window, const HeaderData& d, int index) {
  RECT client{};
  GetClientRect(window, &client);
  int x = 0;
  for (int i = 0; i < index; ++i) x += d.items[static_cast<size_t>(i)].width;
  return RECT{x, 0, x + d.items[static_cast<size_t>(index)].width, client.bottom};
}

// The item whose right divider lies at x, the last such one (so that a
// column shrunk to nothing can still be widened); -1 for none.
int dividerAt(const HeaderData& d, int x) {
  int right = 0, found = -1;
  for (size_t i = 0; i < d.items.size(); ++i) {
    right += d.items[i].width;
    // With widths 50 and 0 both dividers lie at 50, and a press at 52 takes the second, the empty
    // column.
    if (std::abs(x - right) <= kDividerSlop) found = static_cast<int>(i);
  }
  return found;
}

int itemAt(const HeaderData& d, int x) {
  int left = 0;
  for (size_t i = 0; i < d.items.size(); ++i) {
    // The left edge belongs to the item and the right edge to the next one, so a column of width 0
    // is never hit.
    if (x >= left && x < left + d.items[i].width) return static_cast<int>(i);
    left += d.items[i].width;
  }
  return -1;
}

// Tells the parent about an item: `width` set means a width change.
LRESULT notifyItem(HWND window, UINT code, int index, const int* width = nullptr, int button = 0) {
  HDITEMW item{};
  if (width) {
    // The parent sees a copy that lives only for this call; nothing it writes there is read back.
    item.mask = HDI_WIDTH;
    item.cxy = *width;
  }
  NMHEADERW n{};
  n.iItem = index;
  n.iButton = button;
  n.pitem = width ? &item : nullptr;
  return qdnwin::notifyParent(window, code, n);
}

// Whether the control still keeps the record `d`: a handler of a
// notification may have destroyed it (or the list view holding it).
bool headerAlive(HWND window, const HeaderData* d) { return d && controlData<HeaderData>(window) == d; }

void setWidth(HWND window, HeaderData& d, int index, int width) {
  if (d.items[static_cast<size_t>(index)].width == width) return;
  notifyItem(window, HDN_ITEMCHANGINGW, index, &width);
  // The handler may have destroyed the window or removed items, so the record is compared by
  // address before anything in it is used.
  if (!headerAlive(window, &d) || index >= static_cast<int>(d.items.size())) return;
  d.items[static_cast<size_t>(index)].width = width;
  InvalidateRect(window, nullptr, TRUE);
  // Sent last, when the new width is stored and the repaint asked for, because the record may be
  // gone once the parent has answered.
  notifyItem(window, HDN_ITEMCHANGEDW, index, &width);
}

void paintHeader(HWND window, HeaderData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client{};
  GetClientRect(window, &client);
  // The whole background is painted here, since WM_ERASEBKGND paints nothing and reports the job
  // done.
  qdnwin::fillSolid(dc, client, RGB(255, 255, 255));
  // Custom drawing: the owner may paint the background before the items,
  // and each item's own, with its text in the colour it selects
  // (CDRF_NEWFONT) or nothing of the item at all (CDRF_SKIPDEFAULT).
  NMCUSTOMDRAW cd{};
  cd.dwDrawStage = CDDS_PREPAINT;
  cd.hdc = dc;
  cd.rc = client;
  const LRESULT whole = qdnwin::notifyParent(window, NM_CUSTOMDRAW, cd);
  for (size_t i = 0; i < d.items.size(); ++i) {
    const RECT r = itemRect(window, d, static_cast<int>(i));
    const HeaderItem& item = d.items[i];
    COLORREF ink = RGB(0, 0, 0);
    if (whole & CDRF_NOTIFYITEMDRAW) {
      // Black is set again for each item, so a colour the owner chose for one title does not carry
      // over to the next.
      SetTextColor(dc, ink);
      cd = NMCUSTOMDRAW{};
      cd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.hdc = dc;
      cd.rc = r;
      cd.dwItemSpec = i;
      cd.lItemlParam = item.lParam;
      const LRESULT answer = qdnwin::notifyParent(window, NM_CUSTOMDRAW, cd);
      // Skips the divider line as well as the title.
      if (answer & CDRF_SKIPDEFAULT) continue;
      if (answer & CDRF_NEWFONT) ink = GetTextColor(dc);
    }
    if (item.fmt & HDF_STRING) {
      const UINT align = (item.fmt & HDF_CENTER) ? DT_CENTER : (item.fmt & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
      qdnwin::drawCellText(dc, d.font, item.text, RECT{r.left + kTextPadding, r.top, r.right - kTextPadding, r.bottom},
                           ink, align);
    }
    // The divider takes the last pixel column of the item, so an item spanning 50 to 130 has its
    // line at 129.
    qdnwin::fillSolid(dc, RECT{r.right - 1, r.top + 3, r.right, r.bottom - 3}, RGB(229, 229, 229));
  }
  qdnwin::fillSolid(dc, RECT{client.left, client.bottom - 1, client.right, client.bottom}, RGB(229, 229, 229));
  EndPaint(window, &ps);
}

LRESULT CALLBACK headerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null before WM_NCCREATE has stored the record and again after WM_NCDESTROY, hence the tests in
  // the cases below.
  HeaderData* d = controlData<HeaderData>(window);
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new HeaderData));
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
      delete d;
      // Cleared so that headerAlive, and any message still to come, no longer finds the deleted
      // record.
      SetWindowLongPtrW(window, 0, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (d) paintHeader(window, *d);
      else DefWindowProcW(window, message, wParam, lParam);
      return 0;
    case WM_SETFONT:
      if (d) d->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    case HDM_GETITEMCOUNT:
      return d ? static_cast<LRESULT>(d->items.size()) : -1;
    case HDM_INSERTITEMW: {
      const auto* in = reinterpret_cast<const HDITEMW*>(lParam);
      if (!d || !in) return -1;
      HeaderItem item;
      if (in->mask & HDI_WIDTH) item.width = std::max(0, in->cxy);
      if ((in->mask & HDI_TEXT) && in->pszText) item.text = in->pszText;
      if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
      if (in->mask & HDI_LPARAM) item.lParam = in->lParam;
      // A position past the end appends: 99 in a header of three items inserts at 3, and the place
      // really used is returned.
      const size_t at = std::min(static_cast<size_t>(std::max<WPARAM>(0, wParam)), d->items.size());
      d->items.insert(d->items.begin() + static_cast<std::ptrdiff_t>(at), item);
      InvalidateRect(window, nullptr, TRUE);
      return static_cast<LRESULT>(at);
    }
    case HDM_DELETEITEM:
      // The index is unsigned, so a negative one passed by the caller becomes huge and fails the
      // same test.
      if (!d || wParam >= d->items.size()) return FALSE;
      d->items.erase(d->items.begin() + static_cast<std::ptrdiff_t>(wParam));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMW: {
      auto* out = reinterpret_cast<HDITEMW*>(lParam);
      if (!d || !out || wParam >= d->items.size()) return FALSE;
      const HeaderItem& item = d->items[wParam];
      if (out->mask & HDI_WIDTH) out->cxy = item.width;
      if (out->mask & HDI_TEXT) qdnwin::copyText(item.text, out->pszText, out->cchTextMax);
      if (out->mask & HDI_FORMAT) out->fmt = item.fmt;
      if (out->mask & HDI_LPARAM) out->lParam = item.lParam;
      return TRUE;
    }
    case HDM_SETITEMW: {
      const auto* in = reinterpret_cast<const HDITEMW*>(lParam);
      if (!d || !in || wParam >= d->items.size()) return FALSE;
      HeaderItem& item = d->items[wParam];
      if ((in->mask & HDI_TEXT) && in->pszText) item.text = in->pszText;
      if (in->mask & HDI_FORMAT) item.fmt = in->fmt;
      if (in->mask & HDI_LPARAM) item.lParam = in->lParam;
      // Done after the other fields, because setWidth notifies the parent, whose handler may
      // remove the item or the whole record; neither is used after it.
      if (in->mask & HDI_WIDTH) setWidth(window, *d, static_cast<int>(wParam), std::max(0, in->cxy));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case HDM_GETITEMRECT:
      if (!d || !lParam || wParam >= d->items.size()) return FALSE;
      *reinterpret_cast<RECT*>(lParam) = itemRect(window, *d, static_cast<int>(wParam));
      return TRUE;
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!d || !info) return -1;
      // A divider wins over the item under the pointer: with widths 50 and 80, x = 52 is the
      // divider of item 0 although it lies inside item 1.
      const int divider = dividerAt(*d, info->pt.x);
      info->iItem = divider >= 0 ? divider : itemAt(*d, info->pt.x);
      info->flags = divider >= 0 ? HHT_ONDIVIDER : info->iItem >= 0 ? HHT_ONHEADER : HHT_NOWHERE;
      return info->iItem;
    }
    case WM_SETCURSOR: {
      POINT p{};
      GetCursorPos(&p);
      ScreenToClient(window, &p);
      // While a divider is dragged the sizing cursor stays, even when the pointer has run ahead of
      // the divider.
      if (d && (d->tracking >= 0 || dividerAt(*d, p.x) >= 0)) {
        SetCursor(LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
      }
      SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    }
    case WM_LBUTTONDOWN: {
      if (!d) return 0;
      const int x = GET_X_LPARAM(lParam);
      const int divider = dividerAt(*d, x);
      if (divider < 0) {
        const int item = itemAt(*d, x);
        // Clicks are told only by a header with HDS_BUTTONS, and already at the press.
        if (item >= 0 && (controlStyle(window) & HDS_BUTTONS)) notifyItem(window, HDN_ITEMCLICKW, item);
        return 0;
      }
      int width = d->items[static_cast<size_t>(divider)].width;
      if (notifyItem(window, HDN_BEGINTRACKW, divider, &width) != 0) return 0;  // refused
      // The parent was just asked, so the window and the item may be gone.
      if (!headerAlive(window, d) || divider >= static_cast<int>(d->items.size())) return 0;
      d->tracking = divider;
      d->trackStartX = x;
      d->trackStartWidth = width;
      // Keeps moves and the release coming here when the pointer leaves the header.
      SetCapture(window);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!d) return 0;
      if (d->tracking < 0) {
        // The pointer's shape over a divider, asked of the control as the
        // system asks before a move: a subclass answering TRUE keeps its own.
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return 0;
      }
      // Reckoned from the start of the drag, not from the last move, so a stop at 0 does not shift
      // the divider against the pointer. Pressed at 131 on a width of 80 and now at 151, the width
      // is 80 + 151 - 131 = 100.
      int width = std::max(0, d->trackStartWidth + GET_X_LPARAM(lParam) - d->trackStartX);
      notifyItem(window, HDN_TRACKW, d->tracking, &width);
      if (!headerAlive(window, d) || d->tracking < 0 || d->tracking >= static_cast<int>(d->items.size())) return 0;
      // Without HDS_FULLDRAG the column keeps its width until the button is released.
      if (controlStyle(window) & HDS_FULLDRAG) setWidth(window, *d, d->tracking, width);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
      if (!d || d->tracking < 0) return 0;
      const int index = d->tracking;
      // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED comes back to this case and would
      // end the drag a second time.
      d->tracking = -1;
      int width = std::max(0, d->trackStartWidth + GET_X_LPARAM(lParam) - d->trackStartX);
      if (message == WM_CAPTURECHANGED) width = d->items[static_cast<size_t>(index)].width;
      if (message == WM_LBUTTONUP && GetCapture() == window) ReleaseCapture();
      notifyItem(window, HDN_ENDTRACKW, index, &width);
      // The end of the drag is told before the change of width. After a lost capture the width
      // passed is the one the item had, so setWidth normally has nothing to do.
      if (headerAlive(window, d) && index < static_cast<int>(d->items.size())) setWidth(window, *d, index, width);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      if (!d) return 0;
      const int divider = dividerAt(*d, GET_X_LPARAM(lParam));
      // The width is left alone here; what a double click does is up to the parent.
      if (divider >= 0) notifyItem(window, HDN_DIVIDERDBLCLICKW, divider);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

namespace qdnwin {

WNDPROC headerProcedure() { return headerProc; }

}  // namespace qdnwin

namespace winauto {

// Plays a drag through the simulated mouse, so the parent gets the same notifications as from a
// user. It presses on the item's right edge, moves halfway and then all the way: a dx of 30 moves
// by 15, then 30. A bad index or the first mouse step that fails ends it with false.
bool dragHeaderDivider(HWND header, int index, int dx) {
  RECT r{};
  if (!SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r))) return false;
  const int y = (r.top + r.bottom) / 2;
  return mouseDown(header, r.right, y) && mouseMove(header, r.right + dx / 2, y) && mouseMove(header, r.right + dx, y) &&
         mouseUp(header, r.right + dx, y);
}

}  // namespace winauto
