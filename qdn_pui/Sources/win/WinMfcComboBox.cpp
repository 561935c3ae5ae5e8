#include "WinMfcComboBox.h"

#include <string>

#include "WinMfcKeyRouting.h"
#include "WinMfcPopupMenu.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipStrings.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// The text in UTF-16; empty when the host cannot convert it.
std::u16string wideText(const std::string& text) {
  try {
    return aip::toWideString(text);
  } catch (...) {
    // Refusal: neutral kShownInControl.
    return std::u16string();
  }
}

}  // namespace

// --- The edit -------------------------------------------------------------------------------------

BOOL __WinMfcComboBoxField::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (combo_ && aip::existingPluginGlobals()) {
    switch (message) {
      case WM_GETDLGCODE:
        // The dialog manager passes Tab, Enter and Escape on to the edit.
        if (result) *result = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
        return TRUE;
      case WM_KEYDOWN:
      case WM_CHAR: {
        // The key is the last key of the change the edit makes of it, and
        // of no later one.
        const __KeyOfItsChange<ComboBox> key(combo_);
        const UINT code = static_cast<UINT>(wParam);
        if (message == WM_KEYDOWN ? __routeEditKeyDown(combo_, GetSafeHwnd(), code, result)
                                  : __routeEditCharacter(combo_, code, result))
          return TRUE;
        // The edit's own handling (the change the key makes) runs while
        // the key is the last key.
        // Its value callback may delete the combo box, and this edit with
        // it.
        LRESULT r = 0;
        const BOOL handled = CEdit::OnWndMsg(message, wParam, lParam, &r);
        if (!handled && !key.widgetGone()) r = DefWindowProc(message, wParam, lParam);
        if (result) *result = r;
        return TRUE;
      }
      default:
        break;
    }
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

// --- The combo box --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(WinMfcComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
END_MESSAGE_MAP()

WinMfcComboBox::WinMfcComboBox(ComboBox* combo) : combo_(combo) {}

WinMfcComboBox::~WinMfcComboBox() {
  // The edit belongs to the combo box's window, which destroys it.
  if (field_ && field_->GetSafeHwnd()) field_->UnsubclassWindow();
  delete field_;
  field_ = nullptr;
}

BOOL WinMfcComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CComboBox::Create(style, rect, parent, id);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (created && GetComboBoxInfo(&info) && info.hwndItem) {
    delete field_;
    field_ = new __WinMfcComboBoxField(combo_);
    field_->SubclassWindow(info.hwndItem);
  }
  return created;
}

void WinMfcComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  const int row = static_cast<int>(draw->itemID);
  if (row < 0) {
    // The selection field shows the control's text.
    const int length = GetWindowTextLength();
    std::u16string text(static_cast<size_t>(length > 0 ? length : 0) + 1, u'\0');
    GetWindowText(reinterpret_cast<LPWSTR>(&text[0]), length + 1);
    text.resize(static_cast<size_t>(length > 0 ? length : 0));
    __drawDropDownRow(*draw, text, false);
  } else if ((draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) && combo_ && combo_->entries() &&
             static_cast<size_t>(row) < combo_->entries()->size()) {
    // Every row may be chosen; a disabled one is only drawn grey.
    if (BaseEntryData* entry = combo_->entries()->at(static_cast<size_t>(row)))
      __drawDropDownRow(*draw, wideText(entry->value()), !IsWindowEnabled() || !entry->isEnabled());
  }
  if (draw->itemAction & ODA_FOCUS) ::DrawFocusRect(draw->hDC, &draw->rcItem);
}

void WinMfcComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (measure) measure->itemHeight = __dropDownRowHeight(combo_);
}

BOOL WinMfcComboBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!combo_) return CComboBox::OnWndMsg(message, wParam, lParam, result);
  if (message == WM_ERASEBKGND) {
    if (result) *result = TRUE;
    return TRUE;
  }
  __reportDropDownMouse(this, combo_, mouse_, message, wParam, lParam);
  return CComboBox::OnWndMsg(message, wParam, lParam, result);
}

void WinMfcComboBox::OnEditChange() {
  __UIGlobals* ui = uiGlobals();
  if (combo_ && !(ui && ui->suppressValueChanging)) combo_->valueChanging();
}

void WinMfcComboBox::OnSelChange() {
  if (!combo_ || !combo_->entries()) return;
  const int row = GetCurSel();
  if (row >= 0 && static_cast<size_t>(row) < combo_->entries()->size() && field_) {
    BaseEntryData* entry = combo_->entries()->at(static_cast<size_t>(row));
    // The chosen row's text goes into the edit; that is no typing.
    __UIGlobals* ui = uiGlobals();
    const uint8_t changing = ui ? ui->suppressValueChanging : 0;
    if (ui) ui->suppressValueChanging = 1;
    field_->SetWindowText(reinterpret_cast<LPCWSTR>(wideText(entry ? entry->value() : std::string()).c_str()));
    if (ui) ui->suppressValueChanging = changing;
  }
  combo_->valueChanged();
}

void WinMfcComboBox::OnSetFocusReflect() {
  if (combo_) combo_->focused();
}

void WinMfcComboBox::OnKillFocusReflect() {
  if (!combo_) return;
  __UIGlobals* ui = uiGlobals();
  // The commit's callback may delete the combo box, and this control
  // with it.
  if (!(ui && ui->suppressValueChanged) && !combo_->standsThrough([this] { combo_->valueChanged(); })) return;
  combo_->blurred();
}

}  // namespace pui
}  // namespace qdn
