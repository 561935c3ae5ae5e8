// How the peers of editable widgets route the dialog keys: Enter and
// Escape press a modal dialog's OK and Cancel, Tab and Shift+Tab move the
// focus through the widget's tab order or, without one, the content view's
// dialog tab stops. The text field's peer and the combo box's edit use it.
#pragma once

#include <afxwin.h>

#include <cstdint>

namespace qdn {
namespace pui {

class Widget;

// The modifier keys held now: 1 Shift, 2 Alt, 4 Ctrl. Only a key held at
// the time counts, not one that was pressed since the last query.
int32_t __heldModifiers();

// Enter (OnOK) or Escape (OnCancel) of a widget in a modal dialog: true
// when the widget's window is a modal dialog whose content view names a
// toolkit dialog with a native peer, and the key was pressed there.
bool __pressDialogKey(Widget* widget, UINT key);

// Tab from `control`, the widget's native control: the widget's tab order
// when it has one (backwards with `previous`); else the content view's
// next (previous) dialog tab stop; when there is none, the content view's
// top-level window comes to the foreground.
void __moveFocusByTab(Widget* widget, HWND control, bool previous);

}  // namespace pui
}  // namespace qdn
