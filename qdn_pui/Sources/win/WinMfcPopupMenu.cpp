/*
 * Reports a combo box's choices, focus and mouse to a menu, and keeps disabled rows from staying
 * chosen. A click on such a row is stopped in the subclassed list before the list box sees it.
 * Other choices go through first: OnSelEndOK notes the text and row of that moment and posts a
 * message, and checkChosenRow then looks at the settled selection and puts the noted row back if
 * needed. Drawing and both checks ask the same isRowEnabled, so a row shown grey for itself is
 * also one that cannot be kept.
 */
#include "WinMfcPopupMenu.h"

#include <string>

#include "WinMfcApp.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipStrings.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// Row heights in pixels at UI scale 1, by the kind of the menu's window.
int baseRowHeight(int32_t kind) {
  switch (kind) {
    case Window::kModalDialog:
    case Window::kFloatingDialog:
      return 16;
    case Window::kBorderlessPanel:
      return 14;
    default:
      return 15;
  }
}

// The scale comes from the window, so without one this height is used unscaled.
constexpr int kNoWindowRowHeight = 15;

}  // namespace

UINT __dropDownRowHeight(Widget* widget) {
  Window* window = widget ? widget->window() : nullptr;
  if (!window) return kNoWindowRowHeight;
  // Halves round away from zero: a borderless panel at scale 1.25 gives 14 * 1.25 = 17.5, so 18
  // pixels.
  return static_cast<UINT>(utils::round(baseRowHeight(window->kind()) * widget->scaleFactor(window)));
}

void __drawDropDownRow(const DRAWITEMSTRUCT& draw, const std::u16string& text, bool disabled) {
  HDC dc = draw.hDC;
  COLORREF ink = disabled ? RGB(128, 128, 128) : ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF back = ::GetSysColor(COLOR_WINDOW);
  if (!disabled && (draw.itemState & ODS_SELECTED)) {
    ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    back = ::GetSysColor(COLOR_HIGHLIGHT);
  }
  // The DC is the caller's, so both colours are put back after the text is drawn.
  const COLORREF oldText = ::SetTextColor(dc, ink);
  const COLORREF oldBack = ::SetBkColor(dc, back);
  // ETO_OPAQUE fills the whole rectangle with the back colour in the same call, so the row needs
  // no erasing beforehand; ETO_CLIPPED keeps long text inside it.
  const RECT& r = draw.rcItem;
  ::ExtTextOutW(dc, r.left + 2, r.top + 2, ETO_OPAQUE | ETO_CLIPPED, &r, reinterpret_cast<LPCWSTR>(text.c_str()),
                static_cast<UINT>(text.size()), nullptr);
  ::SetTextColor(dc, oldText);
  ::SetBkColor(dc, oldBack);
}

// --- The drop-down list -----------------------------------------------------------------------

BOOL WinMfcPopupMenuListBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_LBUTTONUP && menu_) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    RECT client{};
    GetClientRect(&client);
    // A release outside the list's client area keeps its default handling.
    if (::PtInRect(&client, point)) {
      // The low word is the nearest row and the high word is nonzero when the point lies outside
      // the client area. TRUE below marks the message as handled, so the list box never gets the
      // release.
      const auto hit = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, lParam));
      if (HIWORD(hit) == 0 && !menu_->isRowEnabled(LOWORD(hit))) {
        if (result) *result = 0;
        return TRUE;
      }
    }
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

// --- The combo box --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(WinMfcPopupMenu, CComboBox)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOK)
ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

WinMfcPopupMenu::WinMfcPopupMenu(PopupMenu* menu) : menu_(menu), listBox_(this) {}

// Must run before listBox_ is destroyed: a CWnd that still holds a handle destroys that window in
// its own destructor.
WinMfcPopupMenu::~WinMfcPopupMenu() {
  // The list belongs to the combo box, which destroys it with itself.
  if (listBox_.GetSafeHwnd()) listBox_.UnsubclassWindow();
}

bool WinMfcPopupMenu::isRowEnabled(int row) const { return !menu_ || menu_->canChooseRow(row); }

std::string WinMfcPopupMenu::shownText() const {
  const int length = GetWindowTextLength();
  // One unit more than the length holds the terminator, which the resize drops again: three
  // characters need a buffer of four. A length of zero ends as an empty string.
  std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
  GetWindowText(reinterpret_cast<LPWSTR>(text.data()), length + 1);
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  try {
    return aip::fromWideString(text);
  } catch (...) {
    // Refusal: told (the choice is then taken by its row alone).
    aip::reportCurrentException();
    return std::string();
  }
}

void WinMfcPopupMenu::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  const int row = static_cast<int>(draw->itemID);
  // An empty combo box sends item ID -1, for which no text is fetched; the focus rectangle below
  // is still drawn.
  if (row >= 0 && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    CStringW rowText;
    GetLBText(row, rowText);
    __drawDropDownRow(*draw, std::u16string(rowText.GetString(), static_cast<size_t>(rowText.GetLength())),
                      !IsWindowEnabled() || !isRowEnabled(row));
  }
  // DrawFocusRect inverts pixels, so a second call on the same rectangle removes it.
  if (draw->itemAction & ODA_FOCUS) ::DrawFocusRect(draw->hDC, &draw->rcItem);
}

void WinMfcPopupMenu::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (measure) measure->itemHeight = __dropDownRowHeight(menu_);
}

BOOL WinMfcPopupMenu::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!menu_) return CComboBox::OnWndMsg(message, wParam, lParam, result);
  LRESULT r = 0;
  // The zero test keeps WM_NULL, whose number is 0, from matching an ID that is itself 0.
  if (message == comboSelEndOKMessage && message != 0) {
    checkChosenRow();
    if (result) *result = 0;
    return TRUE;
  }
  switch (message) {
    case WM_CTLCOLORLISTBOX: {
      const auto list = reinterpret_cast<HWND>(lParam);
      // Only the first request subclasses the list; the message still goes on to the combo box for
      // its brush.
      if (!listBox_.GetSafeHwnd() && list && list != GetSafeHwnd()) listBox_.SubclassWindow(list);
      break;
    }
    case WM_CHARTOITEM:
      // The default answer is kept unless it names a disabled row. Then -2 tells the list that the
      // key was dealt with, so it does not move there.
      r = Default();
      if (r >= 0 && !isRowEnabled(static_cast<int>(r))) r = -2;
      if (result) *result = r;
      return TRUE;
    case WM_ERASEBKGND:
      if (result) *result = TRUE;
      return TRUE;
    default:
      // The menu hears of the mouse before the combo box acts on the message.
      __reportDropDownMouse(this, menu_, mouse_, message, wParam, lParam);
      break;
  }
  return CComboBox::OnWndMsg(message, wParam, lParam, result);
}

void WinMfcPopupMenu::OnSelChange() {
  __UIGlobals* ui = uiGlobals();
  if (menu_ && !(ui && ui->suppressValueChanged)) menu_->valueChanged();
}

void WinMfcPopupMenu::OnSelEndOK() {
  pendingText_ = shownText();
  // Noted before the message is posted, because checkChosenRow runs later and finds only the new
  // selection.
  pendingRow_ = GetCurSel();
  // Without its message the choice is taken at once rather than lost.
  if (const UINT message = registerComboSelEndOKMessage())
    PostMessage(message, 0, 0);
  else
    checkChosenRow();
}

void WinMfcPopupMenu::OnSetFocusReflect() {
  if (menu_) menu_->focused();
}

void WinMfcPopupMenu::OnKillFocusReflect() {
  if (menu_) menu_->blurred();
}

void WinMfcPopupMenu::checkChosenRow() {
  // By the row, not its text: rows may share a text, one of them disabled.
  const int row = GetCurSel();
  if (row < 0 || isRowEnabled(row)) return;
  // With row 2 noted and disabled row 3 chosen, row 2 returns; if only two rows are left by then,
  // -1 clears the selection.
  SetCurSel(pendingRow_ < GetCount() ? pendingRow_ : -1);
  // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand; the parent reflects it
  // to OnSelChange, which tells the menu.
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(CBN_SELCHANGE)),
                        reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

}  // namespace pui
}  // namespace qdn
