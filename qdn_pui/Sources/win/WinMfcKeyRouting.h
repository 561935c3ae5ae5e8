// How the peers of editable widgets route the dialog keys: Enter and
// Escape press a modal dialog's OK and Cancel, Tab and Shift+Tab move the
// focus through the widget's tab order or, without one, the content view's
// dialog tab stops. The text field's peer and the combo box's edit use it.
#pragma once

#include <afxwin.h>

#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"

#include <cstdint>
#include <string>

namespace qdn {
namespace pui {

class ComboBox;
class TextField;
class TextView;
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

// `control` while it is (or lies in) the widget's control; else the
// control the widget has now (its event made it again).
HWND __currentControl(Widget* widget, HWND control);

// The character a key typed, as UTF-8; empty when the host cannot say.
std::string __typedText(UINT ch);

// The last key of an edit widget (and its modifiers) cleared.
void __forgetLastKey(TextField* field) noexcept;
void __forgetLastKey(TextView* view) noexcept;
void __forgetLastKey(ComboBox* combo) noexcept;

// A key is the last key of the change it makes while the control handles
// it, and no longer: one that types nothing (a copy, Ctrl+A, Escape
// outside a modal dialog, Backspace at the start) leaves no last key for
// the next change (a Delete, a drop) or the next commit (a focus loss) to
// read as theirs. Lives for the handling of one key message of the edit,
// the control's own included. A value callback of the key's change may
// delete the widget (and with it the control): then nothing of either is
// touched any more.
template <class EditWidget>
class __KeyOfItsChange {
 public:
  explicit __KeyOfItsChange(EditWidget* widget) noexcept : widget_(widget), watch_(widget) {}
  ~__KeyOfItsChange() {
    if (!watch_.gone()) __forgetLastKey(widget_);
  }
  __KeyOfItsChange(const __KeyOfItsChange&) = delete;
  __KeyOfItsChange& operator=(const __KeyOfItsChange&) = delete;

  // Whether the widget went while the key was handled.
  bool widgetGone() const { return watch_.gone(); }

 private:
  EditWidget* widget_;
  const Widget::Watch watch_;
};

// The keys of a single-line edit of `widget` (a text field, a combo box),
// which has setLastKey, setLastKeyModifiers and the value events: true,
// with the message's result, when the key was taken and must not reach the
// control.
//
// Key down: Enter and Escape press a modal dialog's buttons; Tab records
// itself as the last key, reports value changing and moves the focus
// (backwards with Shift). A value callback that deletes the widget ends
// the routing: the key counts as taken, and the focus stays where the
// deletion left it.
template <class EditWidget>
bool __routeEditKeyDown(EditWidget* widget, HWND control, UINT key, LRESULT* result) {
  if (!widget || !widget->window()) return false;
  if (key == VK_RETURN || key == VK_ESCAPE) {
    if (!__pressDialogKey(widget, key)) return false;
  } else if (key == VK_TAB) {
    const int32_t modifiers = __heldModifiers();
    widget->setLastKeyModifiers(modifiers);
    widget->setLastKey("\t");
    if (!widget->standsThrough([widget] { widget->valueChanging(); })) {
      if (result) *result = 0;
      return true;
    }
    // The focus loss that follows commits with no key of its own.
    __forgetLastKey(widget);
    // The value event may have made the widget's control again: the focus
    // moves on from the control the widget has now.
    __moveFocusByTab(widget, __currentControl(widget, control), (modifiers & 1) != 0);
  } else {
    return false;
  }
  if (result) *result = 0;
  return true;
}

// Characters: Tab, and Enter and Escape in a modal dialog, were handled on
// their key down and type nothing; Enter elsewhere commits the text (value
// changing, then value changed, each with "\n" as the last key) and types
// nothing; any other character becomes the last key and is typed (the
// caller holds a __KeyOfItsChange for it). After value changing's callback
// deleted the widget, Enter commits nothing more.
template <class EditWidget>
bool __routeEditCharacter(EditWidget* widget, UINT ch, LRESULT* result) {
  if (!widget) return false;
  const int32_t modifiers = __heldModifiers();
  widget->setLastKeyModifiers(modifiers);
  Window* window = widget->window();
  const bool modal = window && window->kind() == Window::kModalDialog;
  if (ch == u'\t' || (modal && (ch == 27 || ch == u'\r'))) {
    // Routed on the key down.
  } else if (ch == u'\r') {
    // The toolkit clears the last key after each value event.
    widget->setLastKey("\n");
    if (widget->standsThrough([widget] { widget->valueChanging(); })) {
      widget->setLastKeyModifiers(modifiers);
      widget->setLastKey("\n");
      widget->valueChanged();
    }
  } else {
    widget->setLastKey(__typedText(ch));
    return false;
  }
  if (result) *result = 0;
  return true;
}

}  // namespace pui
}  // namespace qdn
