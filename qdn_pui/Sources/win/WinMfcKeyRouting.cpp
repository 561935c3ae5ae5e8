#include "WinMfcKeyRouting.h"

#include "WinMfcModalDialog.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipStrings.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

bool held(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

}  // namespace

int32_t __heldModifiers() {
  // GetAsyncKeyState's low bit says the key was pressed since the last
  // query, even when it is up again: only the high bit (down now) counts.
  int32_t modifiers = 0;
  if (held(VK_SHIFT)) modifiers |= 1;
  if (held(VK_MENU)) modifiers |= 2;
  if (held(VK_CONTROL)) modifiers |= 4;
  return modifiers;
}

bool __pressDialogKey(Widget* widget, UINT key) {
  if (key != VK_RETURN && key != VK_ESCAPE) return false;
  Window* window = widget ? widget->window() : nullptr;
  if (!window || window->kind() != Window::kModalDialog) return false;
  CWnd* view = window->nativeView();
  if (!view || !view->GetSafeHwnd()) return false;
  // The dialog is found among the toolkit's modal dialogs, by its content
  // window: the window property on the view, which Windows may have
  // refused to set, is not relied on.
  __UIGlobals* ui = uiGlobals();
  if (!ui) return false;
  WinMfcModalDialog* peer = nullptr;
  for (ModalDialog* dialog : ui->modalDialogs)
    if (dialog && dialog->contentWindow() == window) peer = dialog->peer();
  if (!peer || !peer->GetSafeHwnd()) return false;
  if (key == VK_RETURN)
    peer->OnOK();
  else
    peer->OnCancel();
  return true;
}

HWND __currentControl(Widget* widget, HWND control) {
  CWnd* peer = widget ? widget->platformWidget() : nullptr;
  const HWND now = peer ? peer->GetSafeHwnd() : nullptr;
  if (!now || control == now || ::IsChild(now, control)) return control;
  return now;
}

void __moveFocusByTab(Widget* widget, HWND control, bool previous) {
  if (!widget) return;
  Window* window = widget->window();
  CWnd* view = window ? window->nativeView() : nullptr;
  // The Tab's value event may have hidden the widget's window (or taken
  // the widget out): no control in it shows, and none takes the keys.
  if (!view || !view->GetSafeHwnd() || !view->IsWindowVisible()) return;
  if (TabOrder* order = widget->tabOrder()) {
    if (previous)
      order->focusPrevious(widget);
    else
      order->focusNext(widget);
    return;
  }
  HWND next = ::GetNextDlgTabItem(view->GetSafeHwnd(), control, previous ? TRUE : FALSE);
  if (next && next != control) {
    ::SetFocus(next);
    return;
  }
  ::SetForegroundWindow(::GetAncestor(view->GetSafeHwnd(), GA_ROOT));
}

void __forgetLastKey(TextField* field) noexcept {
  if (!field) return;
  field->setLastKey(std::string());
  field->setLastKeyModifiers(0);
}

void __forgetLastKey(TextView* view) noexcept {
  if (view) view->setLastKey(std::string());
}

void __forgetLastKey(ComboBox* combo) noexcept {
  if (!combo) return;
  combo->setLastKey(std::string());
  combo->setLastKeyModifiers(0);
}

std::string __typedText(UINT ch) {
  try {
    return aip::fromWideString(std::u16string(1, static_cast<char16_t>(ch)));
  } catch (...) {
    // Refusal: told (the key is given without its text).
    aip::reportCurrentException();
    return std::string();
  }
}

}  // namespace pui
}  // namespace qdn
