// Not public API: what the common controls (list view, header, tree view)
// share: their record in the window's extra bytes, notifications to the
// parent, the in-place label editor, the handling of focus, scrolling and
// drag detection, and plain-theme drawing helpers.
#pragma once

#include <commctrl.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

// The in-place label editor of a list or tree view: an "Edit" child of the
// control over the item's label. Enter ends it keeping the text, Escape
// dropping it, and the loss of the focus keeping it; each calls the
// control's end function once.
class LabelEditor {
 public:
  using EndFunction = void (*)(HWND control, bool keep);

  // Makes the editor, not shown yet, with the text and the control's font,
  // so that the control's parent can find it (LVM_GETEDITCONTROL,
  // TVM_GETEDITCONTROL) while it is asked whether editing may begin. Null
  // when the window cannot be made.
  HWND create(HWND control, const std::u16string& text, HFONT font, EndFunction end);
  // Editing was refused: the editor goes without a word.
  void discard();
  // Editing begins: the editor is placed over `label` as a move (so that a
  // subclass of it sees WM_WINDOWPOSCHANGING and may change the place),
  // shown, focused, its text selected.
  void show(const RECT& label);
  // The text in the editor now.
  std::u16string text() const;
  // Destroys the editor, first handing the focus back to the control when
  // the editor had it.
  void close(HWND control);
  HWND window() const { return edit_; }
  bool isOpen() const { return edit_ != nullptr; }

 private:
  static LRESULT CALLBACK procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

  HWND edit_ = nullptr;
  WNDPROC original_ = nullptr;
  EndFunction end_ = nullptr;
};

// WM_SETFOCUS and WM_KILLFOCUS of a control: a redraw and NM_SETFOCUS or
// NM_KILLFOCUS to the parent.
inline LRESULT focusChanged(HWND window, UINT message) {
  InvalidateRect(window, nullptr, TRUE);
  notifyParent(window, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
  return 0;
}

// The first row shown after a WM_VSCROLL request from `top` with `page`
// rows to a page and `count` rows in all; false for a request that moves
// nothing.
inline bool scrolledTop(WPARAM request, int top, int page, int count, int& out) {
  switch (LOWORD(request)) {
    case SB_LINEUP: out = top - 1; return true;
    case SB_LINEDOWN: out = top + 1; return true;
    case SB_PAGEUP: out = top - page; return true;
    case SB_PAGEDOWN: out = top + page; return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: out = static_cast<short>(HIWORD(request)); return true;
    case SB_TOP: out = 0; return true;
    case SB_BOTTOM: out = count; return true;
    default: return false;
  }
}

// Whether the pointer moved from the press further than the system's drag
// distance.
inline bool pastDragDistance(POINT press, POINT now) {
  return std::abs(now.x - press.x) > GetSystemMetrics(SM_CXDRAG) ||
         std::abs(now.y - press.y) > GetSystemMetrics(SM_CYDRAG);
}

// Automation of the controls' items: a click, or with `twice` a double
// click, at `p` of the window when `found`; false when not found.
bool clickItemAt(HWND window, bool found, POINT p, bool twice);
// Automation of a label edit after the item was clicked (false when it was
// not): F2, the text typed and Enter.
bool typeLabelEdit(bool clicked, const std::string& utf8);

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

// How many times larger than at 96 dots per inch a control made now draws
// its glyphs (expand boxes, indentation, drop buttons): the screen's scale
// times the host's UI scale, to the nearest quarter (winauto::setUIScale).
double glyphScale();

// `length` pixels at 96 dots per inch, at glyph scale `scale`.
inline int glyphPixels(double length, double scale) { return static_cast<int>(std::lround(length * scale)); }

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
