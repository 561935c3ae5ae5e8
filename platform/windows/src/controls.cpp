// The standard controls, drawn in a plain light theme: "Button" (push
// buttons, check boxes, radio buttons, group boxes and owner-drawn buttons,
// which send WM_DRAWITEM to their parent), "Static" (text) and "Edit"
// (single- and multi-line text fields); and the registration of the
// layer's system classes.

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "commonctrl.h"
#include "winstate.h"

using qdnwin::State;
using qdnwin::WindowState;

namespace {

// --- Shared -------------------------------------------------------------------

// The control's own record, kept in its first window extra bytes.
template <class T>
T* dataOf(HWND window) {
  // The result is null before WM_NCCREATE has attached a record and after WM_NCDESTROY has removed
  // it, so the window procedures test it before use. T must be the type that was attached, as
  // nothing checks the cast.
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, 0));
}

// Called on WM_NCCREATE. The window owns the record from then on, and freeData must be called with
// the same type.
template <class T>
void attachData(HWND window) {
  SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(new T));
}

template <class T>
void freeData(HWND window) {
  delete dataOf<T>(window);
  // Clearing the slot makes dataOf answer null from here on, instead of a pointer to the deleted
  // record.
  SetWindowLongPtrW(window, 0, 0);
}

void notifyParent(HWND window, UINT code) {
  HWND parent = GetParent(window);
  // GetParent answers the owner for a popup window, so the WS_CHILD test keeps notifications from
  // going to a window that isn't the parent.
  if (!parent || !(qdnwin::controlStyle(window) & WS_CHILD)) return;
  // The message is sent, not posted, so the parent's handler runs before this returns and may
  // destroy the control. Callers must not use their record afterwards without fetching it again.
  SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID(window)), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(window));
}

std::u16string windowTextOf(HWND window) {
  const int n = GetWindowTextLengthW(window);
  // One unit more than the length is reserved for the terminator that GetWindowTextW writes; the
  // resize below drops it again.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  GetWindowTextW(window, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

// The brush and colours the parent chooses for the control (WM_CTLCOLORxxx),
// or the default ones.
// `answered` tells whether the parent chose.
HBRUSH colorsFor(HWND window, HDC dc, UINT message, bool* answered = nullptr) {
  HWND parent = GetParent(window);
  LRESULT brush = 0;
  // The parent may also set the text and background colours in the context while answering, which
  // is why callers ask for the brush before they draw text. The brush isn't the caller's to
  // delete.
  if (parent && (qdnwin::controlStyle(window) & WS_CHILD))
    brush = SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
  if (answered) *answered = brush != 0;
  if (!brush) brush = qdnwin::defaultProc(window, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window));
  return reinterpret_cast<HBRUSH>(brush);
}

HFONT fontOr(HFONT font) {
  // The fallback is a stock object, so callers needn't delete what they get here. A font set by
  // WM_SETFONT stays with whoever set it.
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// What every control keeps: its font (WM_SETFONT).
struct ControlData {
  HFONT font = nullptr;
};

// The messages every control answers alike: no erasing (it paints all in
// WM_PAINT), a repaint when enabled, disabled or given a text, and its font.
LRESULT commonMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, ControlData* d) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_ENABLE:
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      // The text must be stored before the repaint is asked for, and the result is passed on so
      // that the sender hears of a failure.
      const LRESULT r = DefWindowProcW(window, message, wParam, lParam);
      InvalidateRect(window, nullptr, TRUE);
      return r;
    }
    case WM_SETFONT:
      if (d) d->font = reinterpret_cast<HFONT>(wParam);
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return d ? reinterpret_cast<LRESULT>(d->font) : 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Asks the parent to draw the control (WM_DRAWITEM) in the context.
void ownerDraw(HWND window, HDC dc, UINT type, UINT state) {
  HWND parent = GetParent(window);
  if (!parent) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = type;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
  dis.itemAction = ODA_DRAWENTIRE;
  // The disabled state is added here for each control type, so callers pass only what they alone
  // know, such as pushed or focused.
  dis.itemState = state | (IsWindowEnabled(window) ? 0 : ODS_DISABLED);
  dis.hwndItem = window;
  dis.hDC = dc;
  GetClientRect(window, &dis.rcItem);
  SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void frameRect(HDC dc, RECT r, COLORREF color) {
  // FrameRect draws a border one pixel wide with a brush, so a brush is made for the call and
  // deleted at once.
  HBRUSH b = CreateSolidBrush(color);
  FrameRect(dc, &r, b);
  DeleteObject(b);
}

// --- Buttons ------------------------------------------------------------------

struct ButtonData : ControlData {
  // Holds one of the BST_ check values: unchecked 0, checked 1, indeterminate 2.
  UINT check = BST_UNCHECKED;
  // Whether the button looks pressed. During a mouse press it follows the pointer in and out of
  // the control, and its value at release decides whether there is a click.
  bool pushed = false;
  bool focused = false;
  bool tracking = false;  // the left button went down on the control
};

UINT buttonType(HWND window) {
  // The button types are numbers within the masked bits, not separate flags, so they must be
  // compared for equality and not tested with a bitwise and.
  return qdnwin::controlStyle(window) & BS_TYPEMASK;
}

bool isCheck(UINT type) {
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

bool isRadio(UINT type) {
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// Carries out a click from the mouse, the space bar or BM_CLICK. The automatic types change their
// check mark first, so a parent that asks for it while handling BN_CLICKED gets the new value.
void buttonClicked(HWND window) {
  ButtonData* d = dataOf<ButtonData>(window);
  const UINT type = buttonType(window);
  if (d && type == BS_AUTOCHECKBOX) d->check = d->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  // Cycles through the three values: unchecked 0 becomes checked 1, then indeterminate 2, and (2 +
  // 1) % 3 is 0 again.
  if (d && type == BS_AUTO3STATE) d->check = (d->check + 1) % 3;
  if (d && type == BS_AUTORADIOBUTTON) {
    // The other automatic radio buttons of its group go off.
    HWND parent = GetParent(window);
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (c != window && buttonType(c) == BS_AUTORADIOBUTTON) SendMessageW(c, BM_SETCHECK, BST_UNCHECKED, 0);
    d->check = BST_CHECKED;
  }
  InvalidateRect(window, nullptr, FALSE);
  // This comes last because the parent may destroy the button while handling it; d isn't used
  // after this line.
  notifyParent(window, BN_CLICKED);
}

void drawPushButton(HWND window, HDC dc, const RECT& r, const ButtonData& d, bool isDefault) {
  const bool enabled = IsWindowEnabled(window) != FALSE;
  COLORREF face = RGB(225, 225, 225), border = RGB(173, 173, 173), text = GetSysColor(COLOR_BTNTEXT);
  // The order of the cases sets their priority: disabled hides a pressed look, and pressed hides
  // the focus or default border.
  if (!enabled) {
    face = RGB(204, 204, 204);
    border = RGB(191, 191, 191);
    text = GetSysColor(COLOR_GRAYTEXT);
  } else if (d.pushed) {
    face = RGB(204, 228, 247);
    border = RGB(0, 84, 153);
  } else if (d.focused || isDefault) {
    border = GetSysColor(COLOR_HIGHLIGHT);
  }
  qdnwin::fillSolid(dc, r, face);
  frameRect(dc, r, border);
  // A second frame one pixel further in, of the same colour, makes the border two pixels thick for
  // the focused or default button.
  if (enabled && (d.focused || isDefault)) frameRect(dc, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, border);
  HGDIOBJ old = SelectObject(dc, fontOr(d.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  const std::u16string caption = windowTextOf(window);
  RECT box = r;
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
}

void drawCheckOrRadio(HWND window, HDC dc, const RECT& r, const ButtonData& d, bool radio) {
  const bool enabled = IsWindowEnabled(window) != FALSE;
  // Asked for before the caption is drawn, because the parent may set the text colour in the
  // context along with the brush.
  HBRUSH back = colorsFor(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, back);
  const int size = 13;
  // Centres the mark vertically: in a control 20 pixels high, (0 + 20 - 13) / 2 puts it at 3, so
  // it covers rows 3 to 15.
  const int top = (r.top + r.bottom - size) / 2;
  const RECT box{r.left, top, r.left + size, top + size};
  const COLORREF ink = enabled ? RGB(51, 51, 51) : RGB(188, 188, 188);
  if (radio) {
    HBRUSH fill = CreateSolidBrush(RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, ink);
    HGDIOBJ oldBrush = SelectObject(dc, fill), oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    if (d.check == BST_CHECKED) {
      HBRUSH dot = CreateSolidBrush(ink);
      SelectObject(dc, dot);
      Ellipse(dc, box.left + 3, box.top + 3, box.right - 3, box.bottom - 3);
      // A brush must not be deleted while it's selected, so the white one goes back into the
      // context before the dot is deleted.
      SelectObject(dc, fill);
      DeleteObject(dot);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteObject(fill);
  } else {
    qdnwin::fillSolid(dc, box, RGB(255, 255, 255));
    frameRect(dc, box, ink);
    if (d.check == BST_CHECKED) {
      // A tick: down from the left, then up to the right.
      HPEN pen = CreatePen(PS_SOLID, 1, ink);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      // Two passes, one pixel apart vertically, thicken the tick while keeping a one-pixel pen.
      for (int k = 0; k < 2; ++k) {
        MoveToEx(dc, box.left + 3, box.top + 6 + k, nullptr);
        LineTo(dc, box.left + 5, box.top + 8 + k);
        LineTo(dc, box.left + 10, box.top + 3 + k);
      }
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    } else if (d.check == BST_INDETERMINATE) {
      // The mixed state is a square inset by 3 pixels on each side, which leaves 7 by 7 of the 13.
      qdnwin::fillSolid(dc, RECT{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3}, ink);
    }
  }
  HGDIOBJ old = SelectObject(dc, fontOr(d.font));
  SetBkMode(dc, TRANSPARENT);
  // Only a disabled control overrides the colour; otherwise whatever the parent set while choosing
  // the brush stands.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const std::u16string caption = windowTextOf(window);
  RECT text{box.right + 4, r.top, r.right, r.bottom};
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, old);
}

void drawGroupBox(HWND window, HDC dc, const RECT& r, const ButtonData& d) {
  HBRUSH back = colorsFor(window, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, back);
  HGDIOBJ old = SelectObject(dc, fontOr(d.font));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const std::u16string caption = windowTextOf(window);
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  // The top edge runs through the middle of the caption's line: with text 16 pixels high it lies
  // at row 8.
  frameRect(dc, RECT{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom}, RGB(220, 220, 220));
  if (!caption.empty()) {
    RECT label{r.left + 6, r.top, r.left + 10 + extent.cx, r.top + tm.tmHeight};
    // The background is filled over the frame to leave a gap for the caption, so the frame must be
    // drawn first. A caption 40 pixels wide clears columns 6 to 49 and its text starts at 8, which
    // leaves 2 pixels free on either side.
    FillRect(dc, &label, back);
    label.left += 2;
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  SelectObject(dc, old);
}

void paintButton(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  ButtonData* d = dataOf<ButtonData>(window);
  if (dc && d) {
    RECT r{};
    GetClientRect(window, &r);
    const UINT type = buttonType(window);
    if (type == BS_OWNERDRAW) {
      // The parent finds the control's font already selected when it draws, and the former one is
      // put back afterwards.
      HGDIOBJ old = SelectObject(dc, fontOr(d->font));
      ownerDraw(window, dc, ODT_BUTTON, (d->pushed ? ODS_SELECTED : 0) | (d->focused ? ODS_FOCUS : 0));
      SelectObject(dc, old);
    } else if (isCheck(type)) {
      drawCheckOrRadio(window, dc, r, *d, false);
    } else if (isRadio(type)) {
      drawCheckOrRadio(window, dc, r, *d, true);
    } else if (type == BS_GROUPBOX) {
      drawGroupBox(window, dc, r, *d);
    } else {
      drawPushButton(window, dc, r, *d, type == BS_DEFPUSHBUTTON);
    }
  }
  // EndPaint runs even if nothing was drawn, since each BeginPaint needs its match.
  EndPaint(window, &ps);
}

LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ButtonData* d = dataOf<ButtonData>(window);
  const UINT type = buttonType(window);
  switch (message) {
    // The record doesn't exist before this message, so d was fetched as null above and isn't used
    // in this case.
    case WM_NCCREATE:
      attachData<ButtonData>(window);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
      freeData<ButtonData>(window);
      return 0;
    case WM_GETDLGCODE:
      // The dialog manager uses these codes to tell which controls take focus, arrow keys and the
      // default command. A group box reports itself as static since it takes no input.
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (isRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (isCheck(type)) return DLGC_BUTTON;
      // An owner-drawn button is no push button to the dialog manager: Enter
      // on it goes to the dialog's default command.
      if (type == BS_OWNERDRAW) return DLGC_BUTTON;
      return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    case WM_PAINT:
      paintButton(window);
      return 0;
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives here instead of as
    // WM_LBUTTONDOWN. Falling through lets it press the button like any other, so rapid clicking
    // loses no click.
    case WM_LBUTTONDBLCLK:
      if (type == BS_GROUPBOX) return 0;
      if ((qdnwin::controlStyle(window) & BS_NOTIFY) || type == BS_OWNERDRAW || isRadio(type)) notifyParent(window, BN_DOUBLECLICKED);
      d = dataOf<ButtonData>(window);  // the parent may have destroyed the button
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (!d || type == BS_GROUPBOX) return 0;
      // With the capture, the moves and the release reach the button even when the pointer has
      // left it.
      SetCapture(window);
      if (GetFocus() != window) SetFocus(window);
      // The focus's handlers (BN_SETFOCUS, another control's loss) may have
      // destroyed the button.
      if (!(d = dataOf<ButtonData>(window))) return 0;
      d->tracking = true;
      d->pushed = true;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (d && d->tracking && GetCapture() == window) {
        RECT r{};
        GetClientRect(window, &r);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // Captured coordinates can be negative or beyond the client area. The button pops up while
        // the pointer is outside and goes down again when it returns, so a release outside cancels
        // the click.
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < r.right && p.y < r.bottom;
        if (inside != d->pushed) {
          d->pushed = inside;
          InvalidateRect(window, nullptr, FALSE);
        }
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!d || !d->tracking) return 0;
      // The outcome is saved and the flags are cleared before ReleaseCapture, which sends
      // WM_CAPTURECHANGED to this same procedure. That handler then finds no press to cancel.
      const bool click = d->pushed;
      d->tracking = false;
      d->pushed = false;
      if (GetCapture() == window) ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      if (click) buttonClicked(window);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Reached with tracking still set when the capture is lost in the middle of a press, for
      // instance to another window; the press is dropped without a click.
      if (d && d->tracking) {
        d->tracking = false;
        d->pushed = false;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      // The space bar only presses the button; the click comes when the key is released. Repeated
      // key-down messages just set the same flag again.
      if (d && wParam == VK_SPACE && type != BS_GROUPBOX) {
        d->pushed = true;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_KEYUP:
      // Requires the pressed state, so a space bar that went down in another control, or before
      // the focus was lost, doesn't click here.
      if (d && wParam == VK_SPACE && d->pushed) {
        d->pushed = false;
        buttonClicked(window);
      }
      return 0;
    case WM_SETFOCUS:
      if (d) d->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      if (qdnwin::controlStyle(window) & BS_NOTIFY) notifyParent(window, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (d) {
        d->focused = false;
        // Without this, a space press left unfinished when the focus goes would turn into a click
        // on a later key release.
        d->pushed = false;
      }
      if (GetCapture() == window) ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      if (qdnwin::controlStyle(window) & BS_NOTIFY) notifyParent(window, BN_KILLFOCUS);
      return 0;
    case BM_GETCHECK:
      return d ? d->check : 0;
    case BM_SETCHECK:
      if (d && d->check != static_cast<UINT>(wParam)) {
        d->check = static_cast<UINT>(wParam) & 3;
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case BM_GETSTATE:
      // The check value fills the low bits, and the pushed and focus flags are separate bits above
      // it, so all three fit in one answer.
      return d ? (d->check | (d->pushed ? BST_PUSHED : 0) | (d->focused ? BST_FOCUS : 0)) : 0;
    case BM_SETSTATE:
      if (d) d->pushed = wParam != 0;
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE:
      // Only the low 16 bits, which hold the button's own styles, are replaced. General window
      // styles such as WS_CHILD and WS_VISIBLE sit in the high half and are kept.
      SetWindowLongPtrW(window, GWL_STYLE, (qdnwin::controlStyle(window) & ~0xFFFFu) | (wParam & 0xFFFF));
      if (lParam) InvalidateRect(window, nullptr, TRUE);
      return 0;
    case BM_CLICK:
      // A programmed click goes straight to the action, without a pressed look, focus or capture.
      if (IsWindowEnabled(window)) buttonClicked(window);
      return 0;
    default:
      return commonMessage(window, message, wParam, lParam, d);
  }
}

// --- Static text -----------------------------------------------------------------

struct StaticData : ControlData {};

void paintStatic(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  StaticData* d = dataOf<StaticData>(window);
  if (dc && d) {
    RECT r{};
    GetClientRect(window, &r);
    const DWORD style = qdnwin::controlStyle(window);
    const DWORD type = style & SS_TYPEMASK;
    if (type == SS_OWNERDRAW) {
      ownerDraw(window, dc, ODT_STATIC, 0);
    } else if (type == SS_BLACKRECT || type == SS_WHITERECT) {
      qdnwin::fillSolid(dc, r, type == SS_BLACKRECT ? RGB(0, 0, 0) : RGB(255, 255, 255));
    } else if (type == SS_ETCHEDHORZ) {
      FillRect(dc, &r, colorsFor(window, dc, WM_CTLCOLORSTATIC));
      // A shadow line with a highlight line directly below it gives the engraved look; both are
      // one pixel high.
      qdnwin::fillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, GetSysColor(COLOR_BTNSHADOW));
      qdnwin::fillSolid(dc, RECT{r.left, r.top + 1, r.right, r.top + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
      HBRUSH back = colorsFor(window, dc, WM_CTLCOLORSTATIC);
      FillRect(dc, &r, back);
      HGDIOBJ old = SelectObject(dc, fontOr(d->font));
      SetBkMode(dc, TRANSPARENT);
      if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      UINT format = type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
      // The simple and no-wrap types stay on one line, while the others break at word boundaries
      // to fit the width.
      format |= (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) ? DT_SINGLELINE : DT_WORDBREAK;
      if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
      // DrawText centres vertically only for single-line text, so the two flags have to go
      // together.
      if (style & SS_CENTERIMAGE) format |= DT_VCENTER | DT_SINGLELINE;
      const std::u16string text = windowTextOf(window);
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
      SelectObject(dc, old);
    }
  }
  EndPaint(window, &ps);
}

LRESULT CALLBACK staticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticData* d = dataOf<StaticData>(window);
  switch (message) {
    case WM_NCCREATE:
      attachData<StaticData>(window);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
      freeData<StaticData>(window);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT:
      paintStatic(window);
      return 0;
    case WM_LBUTTONUP:
      // Notifications are opt-in for static controls: without SS_NOTIFY the click is swallowed and
      // the parent hears nothing.
      if (qdnwin::controlStyle(window) & SS_NOTIFY) notifyParent(window, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (qdnwin::controlStyle(window) & SS_NOTIFY) notifyParent(window, STN_DBLCLK);
      return 0;
    default:
      return commonMessage(window, message, wParam, lParam, d);
  }
}

// --- Edit fields ---------------------------------------------------------------

struct EditData : ControlData {
  // Positions count UTF-16 units in the window's text. The anchor stays put while the caret moves,
  // so either may be the larger one; selStart and selEnd put them in order.
  size_t anchor = 0;  // the selection runs from anchor to caret
  size_t caret = 0;
  bool focused = false;
  bool modified = false;
  bool selecting = false;  // the left button went down in the field
  // The most UTF-16 units that editing may bring the text to. replaceSelection applies it, whereas
  // WM_SETTEXT may store a longer text.
  size_t limit = 30000;
  int scroll = 0;   // pixels of a single line scrolled off to the left
  int topLine = 0;  // the first line a multi-line field shows
};

size_t selStart(const EditData& d) { return std::min(d.anchor, d.caret); }
size_t selEnd(const EditData& d) { return std::max(d.anchor, d.caret); }

bool multiline(HWND window) { return (qdnwin::controlStyle(window) & ES_MULTILINE) != 0; }

std::u16string shown(HWND window, const std::u16string& text) {
  // One bullet stands for each unit, so positions measured on the masked text are valid in the
  // real one.
  return (qdnwin::controlStyle(window) & ES_PASSWORD) ? std::u16string(text.size(), u'\u25CF') : text;
}

// Sets the text without the notifications of WM_SETTEXT.
void storeText(HWND window, const std::u16string& text) {
  // Calling the default procedure directly also bypasses this control's own WM_SETTEXT case, which
  // would reset the selection, the scrolling and the modified flag.
  DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

HFONT editFont(const EditData& d) { return fontOr(d.font); }

// One line of a field as laid out: the characters [start, end) of its
// text, without the line break.
struct EditLine {
  size_t start = 0;
  size_t end = 0;
};

// How a field's text lies in its client area: the box the text goes in
// (client coordinates), its lines and their height. A single-line field
// has one line; a multi-line one breaks at CR LF (a lone CR or LF too)
// and, without ES_AUTOHSCROLL, wraps words at the box's width.
struct EditLayout {
  RECT box{};
  std::vector<EditLine> lines;
  int lineHeight = 1;
  // Counts whole lines only, but at least one: a box 50 pixels high with lines of 16 shows 3. The
  // minimum keeps paging moving in a very low field.
  int visibleLines() const { return std::max(1, static_cast<int>((box.bottom - box.top) / lineHeight)); }
};

// The width of [a, b) of the text in the context's font.
int extentOf(HDC dc, const std::u16string& text, size_t a, size_t b) {
  // Also covers ranges that turn out empty or reversed, where b - a would wrap round.
  if (b <= a) return 0;
  SIZE e{};
  GetTextExtentPoint32W(dc, text.c_str() + a, static_cast<int>(b - a), &e);
  return e.cx;
}

// The context must hold the field's font.
EditLayout layoutIn(HWND window, HDC dc, const std::u16string& text) {
  EditLayout l;
  RECT r{};
  GetClientRect(window, &r);
  // Leaves 2 pixels free on the left and right. In a window narrower than that the box gets zero
  // width, not a negative one.
  l.box = RECT{r.left + 2, r.top + 1, std::max(r.left + 2, r.right - 2), r.bottom};
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Callers divide by the line height, so it must not be zero even if the metrics can't be read.
  l.lineHeight = std::max<int>(1, tm.tmHeight);
  if (!multiline(window)) {
    l.lines.push_back(EditLine{0, text.size()});
    return l;
  }
  const bool wrap = !(qdnwin::controlStyle(window) & ES_AUTOHSCROLL);
  const int room = l.box.right - l.box.left;
  size_t start = 0;
  // Each pass handles one paragraph up to its line break. At least one line results, even for
  // empty text, and callers rely on that when they index the list.
  while (true) {
    size_t end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    // The paragraph [start, end), wrapped.
    size_t a = start;
    while (wrap && a < end && extentOf(dc, text, a, end) > room) {
      // A line takes at least one character even if that is wider than the box; otherwise a very
      // narrow field would loop here for good.
      size_t fit = a + 1;
      while (fit < end && extentOf(dc, text, a, fit + 1) <= room) ++fit;
      // Looks back for the last space that fits and cuts just after it, so the space stays on the
      // upper line. With room for 8 characters, "hello world" has fit 8 and cut 6, giving [0, 6)
      // and [6, 11). A word without a space is split at fit.
      size_t cut = fit;
      for (size_t k = fit; k > a; --k)
        if (text[k - 1] == u' ') {
          cut = k;
          break;
        }
      l.lines.push_back(EditLine{a, cut});
      a = cut;
    }
    // The rest of the paragraph, or an empty line where two breaks follow each other.
    l.lines.push_back(EditLine{a, end});
    if (end >= text.size()) break;
    start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    // Text that ends in a break has one more, empty line for the caret to stand on: "ab" with CR
    // LF gives [0, 2) and [4, 4).
    if (start >= text.size()) {
      l.lines.push_back(EditLine{start, start});
      break;
    }
  }
  return l;
}

// The layout with a context of the window's own.
EditLayout editLayoutOf(HWND window, const EditData& d) {
  const std::u16string text = shown(window, windowTextOf(window));
  // Text is measured with the selected font, so the control's own has to be in the context before
  // layoutIn runs. The old font is put back before the context is released.
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, editFont(d));
  EditLayout l = layoutIn(window, dc, text);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return l;
}

// The line a position lies on: the last one starting at or before it.
size_t lineOf(const EditLayout& l, size_t pos) {
  size_t line = 0;
  for (size_t i = 0; i < l.lines.size(); ++i)
    if (l.lines[i].start <= pos) line = i;
  return line;
}

// Where a line starts drawing, by the field's alignment.
int lineX(HWND window, HDC dc, const EditLayout& l, const std::u16string& text, const EditLine& line) {
  const DWORD style = qdnwin::controlStyle(window);
  const int room = l.box.right - l.box.left;
  const int width = extentOf(dc, text, line.start, line.end);
  // Text that fills the box or more starts at the left whatever the alignment, so its beginning
  // isn't pushed out of view.
  if (width >= room) return l.box.left;
  if (style & ES_CENTER) return l.box.left + (room - width) / 2;
  if (style & ES_RIGHT) return l.box.left + room - width;
  return l.box.left;
}

// Keeps the first visible line within the text and the scroll bar of a
// WS_VSCROLL field in step with it.
void syncScroll(HWND window, EditData& d, const EditLayout& l) {
  const int lines = static_cast<int>(l.lines.size());
  const int page = l.visibleLines();
  // The last page is the lowest position: 10 lines with 4 visible allow a topLine of 0 to 6.
  // Callers may therefore set any value and leave the limits to this line.
  d.topLine = std::clamp(d.topLine, 0, std::max(0, lines - page));
  if (!(qdnwin::controlStyle(window) & WS_VSCROLL)) return;
  SCROLLINFO old{sizeof old, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window, SB_VERT, &old);
  // Painting calls this function too, so the scroll bar is left alone when nothing has changed
  // instead of being updated on every paint.
  if (old.nMin == 0 && old.nMax == lines - 1 && old.nPage == static_cast<UINT>(page) && old.nPos == d.topLine) return;
  // The range is inclusive, hence lines - 1. With 10 lines and a page of 4 the bar's last position
  // is 9 - 4 + 1 = 6, the same as the clamp above.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, lines - 1, static_cast<UINT>(page), d.topLine, 0};
  SetScrollInfo(window, SB_VERT, &info, TRUE);
}

// Scrolls a multi-line field so that the caret's line shows.
void caretIntoView(HWND window, EditData& d) {
  // A single-line field needs nothing here, since painting adjusts its horizontal scroll to the
  // caret.
  if (!multiline(window)) return;
  const EditLayout l = editLayoutOf(window, d);
  const int line = static_cast<int>(lineOf(l, d.caret));
  if (line < d.topLine) d.topLine = line;
  if (line >= d.topLine + l.visibleLines()) d.topLine = line - l.visibleLines() + 1;
  syncScroll(window, d, l);
}

// Called after replaceSelection has answered true. All work on the record comes before the
// notifications, as the parent may destroy the field during either of them.
void changed(HWND window, EditData& d) {
  d.modified = true;
  caretIntoView(window, d);
  InvalidateRect(window, nullptr, TRUE);
  notifyParent(window, EN_UPDATE);
  notifyParent(window, EN_CHANGE);
}

// Replaces the selection with `insert` (within the limit); answers whether
// the text changed.
bool replaceSelection(HWND window, EditData& d, std::u16string insert) {
  std::u16string text = windowTextOf(window);
  // The stored positions are limited to the present length, so a selection that reaches past the
  // text can't index beyond it.
  const size_t a = std::min(selStart(d), text.size()), b = std::min(selEnd(d), text.size());
  // The selected characters make room for new ones: with a limit of 10, 8 characters and 3 of them
  // selected, 5 remain and 5 may be inserted. The comparison gives 0 instead of wrapping round
  // when the text already exceeds the limit.
  const size_t room = d.limit > text.size() - (b - a) ? d.limit - (text.size() - (b - a)) : 0;
  if (insert.size() > room) {
    insert.resize(room);
    notifyParent(window, EN_MAXTEXT);
    if (dataOf<EditData>(window) != &d) return false;  // the parent destroyed the field
  }
  // Reports no change when nothing was selected and nothing is left to insert, as when typing into
  // a full field, so the caller sends no change notifications.
  if (a == b && insert.empty()) return false;
  text.replace(a, b - a, insert);
  storeText(window, text);
  d.anchor = d.caret = a + insert.size();
  return true;
}

// The position on a line drawn from x0 whose caret lies nearest to x.
size_t nearestOnLine(HDC dc, const std::u16string& text, const EditLine& line, int x0, int x) {
  size_t best = line.start;
  int bestDistance = 1 << 30;
  // The line's end is included because the caret can stand after the last character. On a tie the
  // earlier position wins: with stops at 0 and 8, an x of 4 gives the first and 5 the second.
  for (size_t i = line.start; i <= line.end; ++i) {
    const int distance = std::abs(x0 + extentOf(dc, text, line.start, i) - x);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// The caret position nearest to a client point.
size_t editPositionAt(HWND window, const EditData& d, POINT p) {
  const std::u16string text = shown(window, windowTextOf(window));
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, editFont(d));
  const EditLayout l = layoutIn(window, dc, text);
  size_t lineIndex = 0;
  if (multiline(window)) {
    const int row = d.topLine + (p.y - l.box.top) / l.lineHeight - (p.y < l.box.top ? 1 : 0);
    // Points above the first line or below the last are taken to those lines, so a drag outside
    // the text still gives a valid position.
    lineIndex = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(l.lines.size()) - 1));
  }
  const EditLine& line = l.lines[lineIndex];
  const int x0 = multiline(window) ? lineX(window, dc, l, text, line) : l.box.left - d.scroll;
  const size_t best = nearestOnLine(dc, text, line, x0, p.x);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return best;
}

// Paints the field's client area into `dc` (client coordinates): the
// parent's brush and text colour (WM_CTLCOLOREDIT, or WM_CTLCOLORSTATIC
// when read-only or disabled), the text, the selection and the caret.
void paintEditInto(HWND window, HDC dc, EditData& d) {
  RECT r{};
  GetClientRect(window, &r);
  const DWORD style = qdnwin::controlStyle(window);
  const bool enabled = IsWindowEnabled(window) != FALSE;
  bool answered = false;
  HBRUSH back = colorsFor(window, dc, (style & ES_READONLY) || !enabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, &answered);
  FillRect(dc, &r, back);
  HGDIOBJ old = SelectObject(dc, editFont(d));
  SetBkMode(dc, TRANSPARENT);
  // A parent that chose the colours chose the disabled text colour too.
  if (!enabled && !answered) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const std::u16string text = shown(window, windowTextOf(window));
  const EditLayout l = layoutIn(window, dc, text);
  const size_t a = std::min(selStart(d), text.size()), b = std::min(selEnd(d), text.size());
  // Saved so that the clipping can be undone afterwards. The font was selected before this, so
  // it's restored separately.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, l.box.left, r.top, l.box.right, r.bottom);
  // Draws one line at (x, y) with its part of the selection and the caret.
  auto drawLine = [&](const EditLine& line, int x, int y) {
    // The whole line is drawn in the normal colour first, and the selected part is then painted
    // over it.
    TextOutW(dc, x, y, text.c_str() + line.start, static_cast<int>(line.end - line.start));
    const size_t sa = std::max(a, line.start), sb = std::min(b, line.end);
    // The selection shows only while the field has the focus; without it the positions are kept
    // but not highlighted.
    if (d.focused && a < b && sa < sb) {
      const RECT sel{x + extentOf(dc, text, line.start, sa), y, x + extentOf(dc, text, line.start, sb), y + l.lineHeight};
      qdnwin::fillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
      const COLORREF ink = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOutW(dc, sel.left, y, text.c_str() + sa, static_cast<int>(sb - sa));
      SetTextColor(dc, ink);
    }
  };
  if (multiline(window)) {
    // The first line is checked again at paint time, because a resize or a new font can change the
    // number of lines and the page.
    syncScroll(window, d, l);
    const size_t caretLine = lineOf(l, d.caret);
    for (int i = d.topLine; i < static_cast<int>(l.lines.size()); ++i) {
      const int y = l.box.top + (i - d.topLine) * l.lineHeight;
      // Stops at the first line wholly below the client area, while one that is partly visible is
      // still drawn.
      if (y >= r.bottom) break;
      const EditLine& line = l.lines[static_cast<size_t>(i)];
      const int x = lineX(window, dc, l, text, line);
      drawLine(line, x, y);
      if (d.focused && a == b && caretLine == static_cast<size_t>(i)) {
        // The caret may sit inside a line break, beyond the line's end, so its x is limited to the
        // end of the visible text. It is drawn as a filled column one pixel wide.
        const int cx = x + extentOf(dc, text, line.start, std::min(d.caret, line.end));
        qdnwin::fillSolid(dc, RECT{cx, y, cx + 1, y + l.lineHeight}, GetSysColor(COLOR_WINDOWTEXT));
      }
    }
  } else {
    const int total = extentOf(dc, text, 0, text.size());
    const int room = l.box.right - l.box.left;
    // Keep the caret in view.
    const int caretX = extentOf(dc, text, 0, std::min(d.caret, text.size()));
    // The 1 leaves room for the caret's own column: with 100 pixels of room and the caret at 150,
    // scroll becomes 51 and the caret lands on column 99, the last one visible.
    if (caretX - d.scroll > room - 1) d.scroll = caretX - room + 1;
    if (caretX < d.scroll) d.scroll = caretX;
    // Once the whole text fits again, as after deleting, the scroll is dropped so that no
    // characters stay hidden on the left.
    if (total < room) d.scroll = 0;
    const int x = lineX(window, dc, l, text, l.lines[0]) - d.scroll;
    drawLine(l.lines[0], x, l.box.top);
    if (d.focused && a == b)
      qdnwin::fillSolid(dc, RECT{x + caretX, l.box.top, x + caretX + 1, l.box.top + l.lineHeight}, GetSysColor(COLOR_WINDOWTEXT));
  }
  RestoreDC(dc, saved);
  SelectObject(dc, old);
}

void paintEdit(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  if (EditData* d = dataOf<EditData>(window); dc && d) paintEditInto(window, dc, *d);
  EndPaint(window, &ps);
}

// WM_PRINT: the scroll bar (non-client) and the client area, into a
// context of the whole window.
void printEdit(HWND window, HDC dc, LPARAM flags, EditData& d) {
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(window)) return;
  if (flags & PRF_NONCLIENT) qdnwin::paintScrollBar(window, dc);
  if (!(flags & PRF_CLIENT)) return;
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  POINT previous{};
  // The context's origin is the window's corner, while paintEditInto draws in client coordinates.
  // If the window starts at screen x 100 and its client area at 103, the origin moves 3 to the
  // right. The old origin is restored afterwards.
  OffsetViewportOrgEx(dc, origin.x - outer.left, origin.y - outer.top, &previous);
  paintEditInto(window, dc, d);
  SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
}

void copySelection(HWND window, const EditData& d) {
  // A password must not leave the field as plain text, so nothing is copied and the clipboard
  // keeps its contents.
  if (qdnwin::controlStyle(window) & ES_PASSWORD) return;
  const std::u16string text = windowTextOf(window);
  const size_t a = std::min(selStart(d), text.size()), b = std::min(selEnd(d), text.size());
  if (a == b || !OpenClipboard(window)) return;
  EmptyClipboard();
  const std::u16string part = text.substr(a, b - a);
  // Clipboard text needs a movable block and a terminator, hence the extra unit.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (part.size() + 1) * sizeof(char16_t));
  if (block) {
    std::memcpy(GlobalLock(block), part.c_str(), (part.size() + 1) * sizeof(char16_t));
    GlobalUnlock(block);
    // On success the system owns the block and it must not be freed here; only a refused one is
    // still ours.
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
  }
  CloseClipboard();
}

std::u16string clipboardText(HWND window) {
  std::u16string text;
  if (!OpenClipboard(window)) return text;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
    const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
    const SIZE_T n = GlobalSize(block) / sizeof(char16_t);
    // Stops at the terminator, since GlobalSize may report more than was asked for, and at the
    // block's end in case there is no terminator.
    for (SIZE_T i = 0; chars && i < n && chars[i]; ++i) text += chars[i];
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

// The shared way in for typed characters, line breaks and pasted text: it refuses read-only fields
// and announces a change only when the text really changed.
void typeText(HWND window, EditData& d, const std::u16string& typed) {
  if (qdnwin::controlStyle(window) & ES_READONLY) return;
  if (replaceSelection(window, d, typed)) changed(window, d);
}

void typeChar(HWND window, EditData& d, char16_t c) {
  const DWORD style = qdnwin::controlStyle(window);
  if (style & ES_READONLY) return;
  // Only the digits 0 to 9 pass this test; other characters give a beep and leave the text and
  // selection alone.
  if ((style & ES_NUMBER) && (c < u'0' || c > u'9')) {
    MessageBeep(0);
    return;
  }
  // Case mapping covers the letters a to z and A to Z alone; accented and other letters are
  // entered as typed.
  if ((style & ES_UPPERCASE) && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  if ((style & ES_LOWERCASE) && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  typeText(window, d, std::u16string(1, c));
}

// The position one character before or after `pos`, a CR LF counting as
// one.
size_t stepBack(const std::u16string& text, size_t pos) {
  if (pos == 0) return 0;
  // In "a", CR, LF, "b" the step back from position 3 goes to 1, so the caret can't come to rest
  // between CR and LF.
  if (pos >= 2 && text[pos - 1] == u'\n' && text[pos - 2] == u'\r') return pos - 2;
  return pos - 1;
}

size_t stepForward(const std::u16string& text, size_t pos) {
  if (pos >= text.size()) return text.size();
  // The counterpart of stepBack: in the same text, position 1 goes to 3.
  if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') return pos + 2;
  return pos + 1;
}

// The position on line `target` nearest to the caret's x on its own line.
size_t sameXOn(HWND window, const EditData& d, const EditLayout& l, int target) {
  // Callers can pass a line beyond either end, as the page keys do, and get the first or last
  // line.
  target = std::clamp(target, 0, static_cast<int>(l.lines.size()) - 1);
  const std::u16string text = shown(window, windowTextOf(window));
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, editFont(d));
  const EditLine& from = l.lines[lineOf(l, d.caret)];
  // The x is worked out from the caret's present place each time and isn't remembered, so passing
  // through a short line loses the original column.
  const int x = lineX(window, dc, l, text, from) + extentOf(dc, text, from.start, std::min(d.caret, from.end));
  const EditLine& to = l.lines[static_cast<size_t>(target)];
  const size_t best = nearestOnLine(dc, text, to, lineX(window, dc, l, text, to), x);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return best;
}

// Where a navigation key puts the caret; false for other keys.
bool caretAfterKey(HWND window, const EditData& d, WPARAM key, size_t& caret) {
  const std::u16string text = windowTextOf(window);
  // The high bit of the key state marks a key that is down, which makes the value negative.
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (!multiline(window)) {
    switch (key) {
      case VK_LEFT: caret = stepBack(text, d.caret); return true;
      case VK_RIGHT: caret = stepForward(text, d.caret); return true;
      // With a single line there is nowhere to go up or down, so those keys act as Home and End.
      case VK_HOME: case VK_UP: caret = 0; return true;
      case VK_END: case VK_DOWN: caret = text.size(); return true;
      default: return false;
    }
  }
  const EditLayout l = editLayoutOf(window, d);
  const int line = static_cast<int>(lineOf(l, d.caret));
  switch (key) {
    case VK_LEFT: caret = stepBack(text, d.caret); return true;
    case VK_RIGHT: caret = stepForward(text, d.caret); return true;
    case VK_HOME: caret = control ? 0 : l.lines[static_cast<size_t>(line)].start; return true;
    case VK_END: caret = control ? text.size() : l.lines[static_cast<size_t>(line)].end; return true;
    case VK_UP: caret = line > 0 ? sameXOn(window, d, l, line - 1) : d.caret; return true;
    case VK_DOWN:
      caret = line + 1 < static_cast<int>(l.lines.size()) ? sameXOn(window, d, l, line + 1) : d.caret;
      return true;
    case VK_PRIOR: caret = sameXOn(window, d, l, line - l.visibleLines()); return true;
    case VK_NEXT: caret = sameXOn(window, d, l, line + l.visibleLines()); return true;
    default: return false;
  }
}

// WM_VSCROLL and the wheel of a multi-line field: the first visible line
// moves; the caret stays where it is.
void scrollLines(HWND window, EditData& d, WORD action, int thumb) {
  if (!multiline(window)) return;
  const EditLayout l = editLayoutOf(window, d);
  const int page = l.visibleLines();
  switch (action) {
    // The cases may take topLine out of range; syncScroll limits it below. For SB_BOTTOM with 20
    // lines and 4 visible, 20 becomes 16.
    case SB_LINEUP: --d.topLine; break;
    case SB_LINEDOWN: ++d.topLine; break;
    case SB_PAGEUP: d.topLine -= page; break;
    case SB_PAGEDOWN: d.topLine += page; break;
    case SB_TOP: d.topLine = 0; break;
    case SB_BOTTOM: d.topLine = static_cast<int>(l.lines.size()); break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: d.topLine = thumb; break;
    default: return;
  }
  syncScroll(window, d, l);
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK editProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  EditData* d = dataOf<EditData>(window);
  switch (message) {
    case WM_NCCREATE:
      attachData<EditData>(window);
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_NCDESTROY:
      freeData<EditData>(window);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if (multiline(window)) {
        code |= DLGC_WANTALLKEYS;
        // Without ES_WANTRETURN, Enter goes to the dialog's default button.
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // The dialog manager passes the message it is asking about in lParam, which can be null
        // for a general query. Other keys are still claimed in full.
        if (!(qdnwin::controlStyle(window) & ES_WANTRETURN) && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
          code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
      }
      return code;
    }
    case WM_NCPAINT:
      // A field with a border of its own gets the default frame; a field
      // whose subclass made room around the client area paints that room
      // itself, and the scroll bar is painted here.
      if ((qdnwin::controlStyle(window) & WS_BORDER) || (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
        return DefWindowProcW(window, message, wParam, lParam);
      if (HDC dc = GetWindowDC(window)) {
        // Until the subclass paints it, the room around the client area
        // shows the field's background.
        RECT outer{}, inner{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &inner);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        // Moves the client rectangle into window coordinates, which a context from GetWindowDC
        // uses, so it can be compared with the outer one.
        OffsetRect(&inner, origin.x - outer.left, origin.y - outer.top);
        const RECT all{0, 0, outer.right - outer.left, outer.bottom - outer.top};
        const bool plain = IsWindowEnabled(window) && !(qdnwin::controlStyle(window) & ES_READONLY);
        HBRUSH back = colorsFor(window, dc, plain ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
        // The top and bottom bands span the full width and the side bands fit between them. The
        // right one also covers the scroll bar's column, so the bar has to be painted after the
        // fill.
        const RECT bands[4] = {{all.left, all.top, all.right, inner.top},
                               {all.left, inner.bottom, all.right, all.bottom},
                               {all.left, inner.top, inner.left, inner.bottom},
                               {inner.right, inner.top, all.right, inner.bottom}};
        for (const RECT& b : bands) FillRect(dc, &b, back);
        qdnwin::paintScrollBar(window, dc);
        ReleaseDC(window, dc);
      }
      return 0;
    case WM_PAINT:
      paintEdit(window);
      return 0;
    case WM_PRINTCLIENT:
      if (d) paintEditInto(window, reinterpret_cast<HDC>(wParam), *d);
      return 0;
    case WM_PRINT:
      if (d) printEdit(window, reinterpret_cast<HDC>(wParam), lParam, *d);
      return 0;
    case WM_SETTEXT: {
      // Without the memory for the text the field keeps its own.
      if (!d || !DefWindowProcW(window, WM_SETTEXT, 0, lParam)) return FALSE;
      // The old positions have no meaning in the new text, so the selection, the scrolling and the
      // modified flag start afresh. This precedes the notifications, whose handlers may query or
      // destroy the field.
      d->anchor = d->caret = 0;
      d->scroll = 0;
      d->topLine = 0;
      d->modified = false;
      if (multiline(window)) syncScroll(window, *d, editLayoutOf(window, *d));
      InvalidateRect(window, nullptr, TRUE);
      notifyParent(window, EN_UPDATE);
      notifyParent(window, EN_CHANGE);
      return TRUE;
    }
    case WM_CHAR: {
      if (!d) return 0;
      const char16_t c = static_cast<char16_t>(wParam);
      if (c == 3) copySelection(window, *d);                   // Ctrl+C
      else if (c == 24) SendMessageW(window, WM_CUT, 0, 0);    // Ctrl+X
      else if (c == 22) SendMessageW(window, WM_PASTE, 0, 0);  // Ctrl+V
      else if (c == VK_BACK) {
        if (qdnwin::controlStyle(window) & ES_READONLY) return 0;
        // With nothing selected, the previous character is selected so that the common replacement
        // deletes it. At position 0 the selection stays empty and nothing changes.
        if (selStart(*d) == selEnd(*d)) d->anchor = stepBack(windowTextOf(window), d->caret);
        if (replaceSelection(window, *d, u"")) changed(window, *d);
      } else if (c == u'\r') {
        // A multi-line field takes a line break.
        if (multiline(window)) typeText(window, *d, u"\r\n");
      } else if (c == u'\t') {
        if (multiline(window)) typeChar(window, *d, c);
      } else if (c >= 0x20) {
        typeChar(window, *d, c);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (!d) return 0;
      if (wParam == VK_DELETE) {
        if (qdnwin::controlStyle(window) & ES_READONLY) return 0;
        // Here the caret moves forward instead, with the same effect: the next character, or a
        // whole CR LF, becomes the selection to delete.
        if (selStart(*d) == selEnd(*d)) d->caret = stepForward(windowTextOf(window), d->caret);
        if (replaceSelection(window, *d, u"")) changed(window, *d);
        return 0;
      }
      size_t caret = d->caret;
      if (!caretAfterKey(window, *d, wParam, caret)) return 0;
      d->caret = caret;
      // Without Shift the anchor follows the caret and the selection collapses; with Shift it
      // stays and the selection grows or shrinks.
      if (GetKeyState(VK_SHIFT) >= 0) d->anchor = caret;
      caretIntoView(window, *d);
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case WM_VSCROLL:
      if (d) scrollLines(window, *d, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
      return 0;
    case WM_MOUSEWHEEL:
      if (!d || !multiline(window)) return DefWindowProcW(window, message, wParam, lParam);
      // Three lines per wheel notch: a delta of 120 gives 3 steps, 240 gives 6 and 40 gives 1. The
      // sign only decides the direction.
      for (int i = 0; i < 3 * std::abs(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA; ++i)
        scrollLines(window, *d, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!d) return 0;
      SetFocus(window);
      // The parent hears of the focus (EN_SETFOCUS) and may destroy the field.
      if (!(d = dataOf<EditData>(window))) return 0;
      SetCapture(window);
      d->selecting = true;
      d->caret = editPositionAt(window, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      // Holding Shift keeps the old anchor, so the click extends the selection to the pointer.
      if (!(wParam & MK_SHIFT)) d->anchor = d->caret;
      if (message == WM_LBUTTONDBLCLK) {
        // The word under the pointer.
        const std::u16string text = windowTextOf(window);
        auto inWord = [](char16_t c) { return c != u' ' && c != u'\r' && c != u'\n'; };
        // Both ends move outward from the caret until a space or line break: in "foo bar" with the
        // caret at 5, the result is 4 to 7.
        size_t a = d->caret, b = d->caret;
        while (a > 0 && inWord(text[a - 1])) --a;
        while (b < text.size() && inWord(text[b])) ++b;
        d->anchor = a;
        d->caret = b;
      }
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (d && d->selecting && GetCapture() == window) {
        // Only the caret follows the pointer; the anchor set by the press stays, and together they
        // form the selection.
        d->caret = editPositionAt(window, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (d && d->selecting) {
        d->selecting = false;
        if (GetCapture() == window) ReleaseCapture();
      }
      return 0;
    case WM_SETFOCUS:
      if (d) d->focused = true;
      InvalidateRect(window, nullptr, FALSE);
      notifyParent(window, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (d) {
        d->focused = false;
        // A drag that is cut short ends here, so later mouse moves don't go on selecting. The
        // anchor and caret are kept for when the focus returns.
        d->selecting = false;
      }
      if (GetCapture() == window) ReleaseCapture();
      InvalidateRect(window, nullptr, FALSE);
      notifyParent(window, EN_KILLFOCUS);
      return 0;
    case EM_GETSEL: {
      const DWORD a = d ? static_cast<DWORD>(selStart(*d)) : 0, b = d ? static_cast<DWORD>(selEnd(*d)) : 0;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = a;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = b;
      // The packed answer has 16 bits for each end, so larger positions are capped: 70000 is
      // returned as 65535. The two pointers receive the full values.
      return MAKELONG(static_cast<WORD>(std::min<DWORD>(a, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(b, 0xFFFF)));
    }
    case EM_SETSEL: {
      if (!d) return 0;
      const size_t length = windowTextOf(window).size();
      const auto start = static_cast<int>(static_cast<INT_PTR>(wParam)), end = static_cast<int>(lParam);
      if (start < 0) {
        d->anchor = d->caret;  // deselects
      } else {
        d->anchor = std::min(static_cast<size_t>(start), length);
        // A negative end means the end of the text, so 0 and -1 select everything. A start greater
        // than the end is allowed, since the selection's ends are put in order when used.
        d->caret = end < 0 ? length : std::min(static_cast<size_t>(end), length);
      }
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    }
    case EM_REPLACESEL:
      // A null text counts as empty and so deletes the selection. Unlike typing, this message
      // doesn't look at ES_READONLY, so a program can still edit a read-only field.
      if (d && replaceSelection(window, *d, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"")) changed(window, *d);
      return 0;
    case EM_SCROLLCARET:
      if (d) caretIntoView(window, *d);
      InvalidateRect(window, nullptr, FALSE);
      return TRUE;
    case EM_GETFIRSTVISIBLELINE:
      return d && multiline(window) ? d->topLine : 0;
    case EM_GETMODIFY:
      return d && d->modified;
    case EM_SETMODIFY:
      if (d) d->modified = wParam != 0;
      return 0;
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already in the field isn't shortened by a lower one;
      // it only leaves no room for more.
      if (d) d->limit = wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT:
      return d ? static_cast<LRESULT>(d->limit) : 0;
    case EM_SETREADONLY: {
      const DWORD style = qdnwin::controlStyle(window);
      // The style bit is the only record of the read-only state. The repaint matters because
      // painting then asks the parent for a different colour message.
      SetWindowLongPtrW(window, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY)));
      InvalidateRect(window, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETLINECOUNT:
      // Counts lines as laid out, so a wrapped paragraph counts once for each of its rows and the
      // total can change with the width or font.
      return d ? static_cast<LRESULT>(editLayoutOf(window, *d).lines.size()) : 1;
    case EM_GETRECT:
      if (lParam) {
        GetClientRect(window, reinterpret_cast<RECT*>(lParam));
        reinterpret_cast<RECT*>(lParam)->left += 2;
      }
      return 0;
    case EM_CANUNDO:
      // No earlier text is kept, so there is never anything to undo.
      return FALSE;
    case WM_COPY:
      if (d) copySelection(window, *d);
      return 0;
    case WM_CUT:
    case WM_CLEAR:
      if (!d || (qdnwin::controlStyle(window) & ES_READONLY)) return 0;
      // The copy must come first, since the selected text is gone after the replacement.
      if (message == WM_CUT) copySelection(window, *d);
      if (replaceSelection(window, *d, u"")) changed(window, *d);
      return 0;
    case WM_PASTE:
      if (d) typeText(window, *d, clipboardText(window));
      return 0;
    default:
      return commonMessage(window, message, wParam, lParam, d);
  }
}

// Registers a system class with a fixed atom (0 for the next one). Lock held.
void addClass(State& s, const char16_t* name, WNDPROC proc, UINT style, int extra, ATOM atom, HBRUSH background) {
  auto c = std::make_shared<qdnwin::WindowClass>();
  c->name = name;
  c->atom = atom ? atom : s.nextAtom++;
  c->style = style | CS_GLOBALCLASS;
  c->proc = proc;
  // Extra bytes that each window of the class gets. Controls that use dataOf need at least a
  // pointer's worth, as their record sits at offset 0.
  c->windowExtra = extra;
  c->background = background;
  s.classes.push_back(c);
}

}  // namespace

namespace qdnwin {

void registerSystemClasses(State& s) {
  // A class background may be a system colour's index plus one instead of a real brush, which is
  // what this cast stands for. This class and the next get fixed atoms that match the numbers in
  // their names: 0x8001 is 32769 and 0x8002 is 32770.
  addClass(s, u"#32769", DefWindowProcW, 0, 0, 0x8001, reinterpret_cast<HBRUSH>(COLOR_DESKTOP + 1));
  addClass(s, u"#32770", DefDlgProcW, CS_DBLCLKS, DLGWINDOWEXTRA, 0x8002, nullptr);
  // The redraw styles repaint the whole button when its size changes, because its caption, mark
  // and frame are placed relative to the edges. No background brush is given, as the control fills
  // its own area in WM_PAINT.
  addClass(s, u"Button", buttonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, u"Static", staticProc, CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, u"Edit", editProc, CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, u"ComboBox", comboBoxProcedure(), CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, u"ComboLBox", comboListProcedure(), CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, WC_HEADERW, headerProcedure(), CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, WC_LISTVIEWW, listViewProcedure(), CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, WC_TREEVIEWW, treeViewProcedure(), CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
  addClass(s, TRACKBAR_CLASSW, trackbarProcedure(), CS_DBLCLKS, sizeof(LONG_PTR), 0, nullptr);
}

}  // namespace qdnwin
