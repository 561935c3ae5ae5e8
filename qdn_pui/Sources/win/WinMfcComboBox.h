// The peer of the toolkit's combo box: an owner-drawn drop-down combo box
// whose rows are drawn from the combo box's records (disabled ones grey,
// yet every row may be chosen), and whose edit routes Tab, Enter and
// Escape as a text field does. It reports typing, committed changes,
// focus, blur and the mouse to the combo box.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"
#include "WinMfcMouse.h"

namespace qdn {
namespace pui {

class ComboBox;

// The combo box's edit, subclassed when the combo box is made.
class __WinMfcComboBoxField : public __WinMfcCountedWindow<CEdit> {
 public:
  // `combo` is not owned; null leaves every message to the edit.
  explicit __WinMfcComboBoxField(ComboBox* combo) : combo_(combo) {}

 protected:
  // WM_GETDLGCODE, the key downs and the characters, then the edit.
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  ComboBox* combo_;
};

class WinMfcComboBox : public __WinMfcCountedWindow<CComboBox> {
  DECLARE_MESSAGE_MAP()

 public:
  // `combo` is not owned; null leaves every message to the combo box.
  explicit WinMfcComboBox(ComboBox* combo);
  // Lets go of the edit and deletes its object.
  ~WinMfcComboBox() override;

  // Makes the control, then subclasses its edit with the field.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  ComboBox* combo() const { return combo_; }
  // The edit's object; null until the control exists.
  __WinMfcComboBoxField* field() const { return field_; }

  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  afx_msg void OnEditChange();
  afx_msg void OnSelChange();
  afx_msg void OnSetFocusReflect();
  afx_msg void OnKillFocusReflect();

 private:
  ComboBox* combo_;
  __WinMfcComboBoxField* field_ = nullptr;
  __WinMfcMouseReporter mouse_{false};
};

}  // namespace pui
}  // namespace qdn
