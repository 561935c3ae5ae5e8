// The toolkit's combo box: an editable drop-down whose list offers the
// values of its rows, while the user may type any text. Typing reports
// value changing; a chosen row, Enter outside modal dialogs and losing the
// focus report value changed; Tab, Enter and Escape are routed as in text
// fields. A row whose value is "-" is an ordinary row.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiEntriesWidget.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class WinMfcComboBox;

class ComboBox : public EntriesWidget,
                 public TextWidget,
                 public FocusableWidget,
                 public BlurrableWidget,
                 public ValueChangedWidget,
                 public ValueChangingWidget,
                 public CustomEventsWidget {
 public:
  // At `frame` (points), with no rows and an empty text.
  explicit ComboBox(const aip::Rect& frame);
  // The source's frame (its peer's while attached), text, clones of its
  // rows, its current index and clones of its value-changed and
  // value-changing callbacks; not bold, not italic, left-justified.
  ComboBox(const ComboBox& other);
  ~ComboBox() override;

  ComboBox* clone() const override;
  virtual ComboBox* cloneView() const;

  // The key that ended the edit being reported, and the modifiers held
  // with it (1 Shift, 2 Alt, 4 Ctrl); "" and 0 outside the value
  // callbacks.
  virtual std::string lastKey() const;
  virtual int32_t lastKeyModifiers() const;
  // Whether the list is dropped down; false without a peer.
  virtual bool isDropdownShown();
  // Drops the list down or closes it; nothing without a peer.
  virtual void showDropdown(bool show);
  // The edit selection in UTF-16 positions; false without a peer or while
  // the combo box does not have the focus.
  virtual bool selection(int32_t& start, int32_t& length);
  // Focuses the combo box when it lacks the focus, then selects
  // [start, start + length) of the edit text; nothing without a peer.
  virtual void setSelection(int32_t start, int32_t length);

  // The native selection on the thread that made the peer, else the
  // pending index.
  int32_t currentIndex() override;
  // The pending index, and with a peer the native row.
  bool setCurrentIndex(int32_t index) override;
  // A row's value becomes the pending value; any text is then set.
  bool setCurrentValue(const std::string& value) override;
  // With a peer that has its edit: the edit's text.
  std::string text() override;
  // With a peer: selects the first row whose value is the text (or no
  // row), then shows the text. Without one the text waits for the peer.
  void setText(const std::string& text) override;
  // True when the control or its edit has the keyboard focus.
  bool hasFocus() override;
  void refreshNativeList() override;
  // Attaches, applies the pending selection, and shows the pending row's
  // value (by id, else index) or the pending text in the edit.
  void attach(Window* window) override;
  void createPlatformWidget(Window* window) override;
  // The combo box's edit: what the user typed passes to its next control.
  CWnd* editOf(CWnd* control) const override;

  // Each is dropped while the other one's callback runs; both clear the
  // last key and its modifiers after the callback.
  void valueChanging() override;
  void valueChanged() override;

  // Written by the peer just before it reports a value event.
  void setLastKey(const std::string& key) { lastKey_ = key; }
  void setLastKeyModifiers(int32_t modifiers) { lastKeyModifiers_ = modifiers; }

  // The peer, when it has a window; null otherwise.
  WinMfcComboBox* peer() const;

 private:
  std::string lastKey_;
  int32_t lastKeyModifiers_ = 0;
  bool changingActive_ = false;
  bool changedActive_ = false;
};

}  // namespace pui
}  // namespace qdn
