// The label editor that the list view and the tree view share, and the
// scale of the controls' glyphs.

#include "commonctrl.h"
#include "winstate.h"

#include <winauto.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qdnwin {

namespace {

// The host's UI scale (winauto::setUIScale).
std::atomic<double> gUIScale{1.0};

// The property of an editor window that leads to its LabelEditor.
constexpr const char* kEditorProperty = "QDNWIN_LABEL_EDITOR";
constexpr UINT kEditorId = 1;

}  // namespace

double glyphScale() {
  HDC dc = GetDC(nullptr);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  // Rounds in whole quarters: 144 dpi with a host scale of 1.1 gives 1.65 * 4 = 6.6, so 7
  // quarters, or 1.75. The floor of one quarter keeps the result from reaching zero.
  const double quarters = std::lround((dpi > 0 ? dpi / 96.0 : 1.0) * gUIScale.load() * 4.0);
  return std::max(1.0, quarters) / 4.0;
}

HWND LabelEditor::create(HWND control, const std::u16string& text, HFONT font, EndFunction end) {
  if (edit_) return nullptr;
  // Made without WS_VISIBLE and with no size; show() supplies both. Until then the window keeps
  // the plain Edit procedure, so no key or focus change can reach end_.
  edit_ = CreateWindowExW(0, u"Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 0, 0, control,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditorId)), nullptr, nullptr);
  if (!edit_) return nullptr;
  end_ = end;
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return edit_;
}

void LabelEditor::discard() {
  // The members are cleared before the window is destroyed, so anything that runs during
  // DestroyWindow already finds isOpen() false. end_ is not called.
  HWND edit = edit_;
  edit_ = nullptr;
  original_ = nullptr;
  if (edit) DestroyWindow(edit);
}

void LabelEditor::show(const RECT& label) {
  if (!edit_) return;
  // The property has to be in place before the procedure is swapped, because procedure() finds its
  // LabelEditor only through it.
  SetPropA(edit_, kEditorProperty, static_cast<HANDLE>(this));
  original_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  SetWindowPos(edit_, nullptr, label.left, label.top, label.right - label.left, label.bottom - label.top,
               SWP_NOZORDER | SWP_SHOWWINDOW);
  SetFocus(edit_);
  SendMessageW(edit_, EM_SETSEL, 0, -1);
}

std::u16string LabelEditor::text() const {
  if (!edit_) return std::u16string();
  const int n = GetWindowTextLengthW(edit_);
  // GetWindowTextW also writes a terminator, so the buffer has one extra unit, which the resize
  // drops again.
  std::u16string out(static_cast<size_t>(n) + 1, u'\0');
  GetWindowTextW(edit_, out.data(), n + 1);
  out.resize(static_cast<size_t>(n));
  return out;
}

void LabelEditor::close(HWND control) {
  HWND edit = edit_;
  if (!edit) return;
  // Cleared first so that the focus loss caused below cannot call end_ again: procedure() ignores
  // a window that is no longer edit_.
  edit_ = nullptr;
  // The editor's own procedure sees its end (and frees what it keeps).
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(edit, GWLP_WNDPROC)) == procedure && original_)
    SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  RemovePropA(edit, kEditorProperty);
  if (GetFocus() == edit) SetFocus(control);
  DestroyWindow(edit);
  original_ = nullptr;
}

LRESULT CALLBACK LabelEditor::procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<LabelEditor*>(GetPropA(edit, kEditorProperty));
  if (!self || !self->original_ || self->edit_ != edit) return DefWindowProcW(edit, message, wParam, lParam);
  const WNDPROC original = self->original_;
  HWND control = GetParent(edit);
  switch (message) {
    case WM_GETDLGCODE:
      // Inside a dialog, Enter and Escape would otherwise go to the default and cancel buttons.
      return DLGC_WANTALLKEYS | CallWindowProcW(original, edit, message, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        if (self->end_) self->end_(control, wParam == VK_RETURN);
        return 0;
      }
      break;
    case WM_CHAR:
      // Swallows the characters that follow the two handled keys (27 is Escape); a single-line
      // Edit would beep at them.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      // The Edit handles the loss first, since end_ may close the editor and destroy this window.
      const LRESULT r = CallWindowProcW(original, edit, message, wParam, lParam);
      if (self->end_) self->end_(control, true);
      return r;
    }
    default:
      break;
  }
  return CallWindowProcW(original, edit, message, wParam, lParam);
}

bool clickItemAt(HWND window, bool found, POINT p, bool twice) {
  if (!found) return false;
  return twice ? winauto::doubleClick(window, p.x, p.y) : winauto::click(window, p.x, p.y);
}

bool typeLabelEdit(bool clicked, const std::string& utf8) {
  // True means only that the keys were sent, not that the label changed.
  if (!clicked) return false;
  winauto::pressKey(VK_F2);
  winauto::typeText(utf8);
  winauto::pressKey(VK_RETURN);
  return true;
}

}  // namespace qdnwin

namespace winauto {

// A value out of range is replaced by 1.0, not clamped: 5.0 gives 1.0, not 4.0. NaN fails both
// comparisons and gives 1.0 too.
void setUIScale(double scale) { qdnwin::gUIScale.store(scale >= 0.5 && scale <= 4.0 ? scale : 1.0); }

double uiScale() { return qdnwin::gUIScale.load(); }

}  // namespace winauto
