// Not public API: what the common controls (list view, header, tree view)
// share: their record in the window's extra bytes, notifications to the
// parent, and plain-theme drawing helpers.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <string>

namespace qdnwin {

// The window procedures of the classes (registered with the system classes).
WNDPROC headerProcedure();
WNDPROC listViewProcedure();
WNDPROC treeViewProcedure();
WNDPROC trackbarProcedure();

// The control's record, kept in its first window extra bytes.
template <class T>
T* controlData(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, 0));
}

inline DWORD controlStyle(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)); }

// Sends WM_NOTIFY with `header` (its first member an NMHDR, filled here) to
// the control's parent, synchronously; the parent's answer, 0 without one.
template <class Record>
LRESULT notifyParent(HWND window, UINT code, Record& record) {
  NMHDR& h = reinterpret_cast<NMHDR&>(record);
  h.hwndFrom = window;
  h.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
  h.code = code;
  HWND parent = GetParent(window);
  return parent ? SendMessageW(parent, WM_NOTIFY, h.idFrom, reinterpret_cast<LPARAM>(&record)) : 0;
}

inline LRESULT notifyParent(HWND window, UINT code) {
  NMHDR h{};
  return notifyParent(window, code, h);
}

inline void fillSolid(HDC dc, RECT r, COLORREF color) {
  HBRUSH b = CreateSolidBrush(color);
  FillRect(dc, &r, b);
  DeleteObject(b);
}

inline HFONT fontOrDefault(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// The height of a line of text in the font.
inline int lineHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, fontOrDefault(font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

// The width of a text in the font.
inline int textWidth(HFONT font, const std::u16string& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, fontOrDefault(font));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size.cx;
}

// Copies `text` into a caller's buffer of `capacity` characters, cut and
// terminated.
inline void copyText(const std::u16string& text, LPWSTR out, int capacity) {
  if (!out || capacity <= 0) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
  text.copy(reinterpret_cast<char16_t*>(out), n);
  out[n] = 0;
}

// A single line of text in `r`, vertically centred, cut with an ellipsis.
inline void drawCellText(HDC dc, HFONT font, const std::u16string& text, RECT r, COLORREF color, UINT align = DT_LEFT) {
  HGDIOBJ old = SelectObject(dc, fontOrDefault(font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

}  // namespace qdnwin
