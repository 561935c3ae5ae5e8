// The public handle of an editable combo box: a text field with a drop-down
// list of PopupEntry rows. The user types any text or picks a row; typing
// reports value changing (lastKey the character typed), a chosen row,
// Enter outside modal dialogs and losing the focus report value changed.
// The rows are kept and shown as a popup menu's are (PopupMenu); update
// shows the entries as they are now and keeps the text shown.
//
// Selections are UTF-8 byte offsets (selection) or the edit control's
// positions (charSelection), which count UTF-16 units, as for text fields.
//
// An empty handle answers -1, 0, false, null, empty text or an empty entry
// and does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncorePopupMenu.h"

namespace qdn {
namespace core {

class ComboBox : public Widget {
 public:
  // An empty combo box.
  ComboBox();
  // Shares the other combo box's container.
  ComboBox(const ComboBox& other);
  // A combo box over `frame` (points) with `entries` (the empty ones and
  // repeated ids left out) showing `value`; empty without the registry.
  explicit ComboBox(const Rect& frame, const std::vector<PopupEntry>& entries = {},
                    const std::string& value = std::string());
  ~ComboBox() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, text and value
  // callbacks, new entries with the same ids, values and enabled flags and
  // no user data.
  Widget* duplicate() const override;
  // Shows the entries' rows as they are now, keeping the text shown.
  void update() override;
  virtual ComboBox& operator=(const ComboBox& other);
  // As the assignment above for a handle of this class; nothing otherwise.
  Widget& operator=(const Widget& other) override;

  // 10 left, 20 centre, 30 right.
  virtual int32_t justification() const;
  // Centre (20) and right (30) are kept; any other value is left.
  virtual void setJustification(int32_t justification);
  virtual bool isBold() const;
  virtual void setBold(bool bold);
  virtual bool isItalic() const;
  virtual void setItalic(bool italic);
  virtual int32_t currentIndex() const;
  virtual bool setCurrentIndex(int32_t index);
  virtual std::string currentID() const;
  virtual bool setCurrentID(const std::string& id);
  virtual std::string currentValue() const;
  // Any text: a row showing it is selected, else none.
  virtual bool setCurrentValue(const std::string& value);
  virtual PopupEntry* currentEntry() const;
  virtual bool currentUserData(void*& userData) const;
  virtual PopupEntryVector* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual PopupEntry entryWithID(const std::string& id) const;
  virtual void setEntries(const std::vector<PopupEntry>& entries);
  virtual bool pushEntry(const PopupEntry& entry);
  virtual bool popEntry(PopupEntry& entry);
  virtual bool insertEntry(const std::string& afterID, const PopupEntry& entry);
  virtual bool removeEntry(const std::string& id, PopupEntry& entry);
  virtual void clearEntries();
  // The edit selection as byte offsets into the text; false without the
  // keyboard focus or when nothing is selected.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Focuses the combo box and selects the bytes [start, start + length).
  virtual void setSelection(int32_t start, int32_t length);
  // The edit selection in the control's positions; false without the
  // keyboard focus.
  virtual bool charSelection(int32_t& start, int32_t& length) const;
  virtual void setCharSelection(int32_t start, int32_t length);
  // The key behind the value event whose callback runs ("\t" Tab, "\n"
  // Enter, else the character typed) and the modifier keys held with it (1
  // Shift, 2 Alt, 4 Ctrl); empty and 0 outside the callbacks.
  virtual std::string lastKey() const;
  virtual int32_t lastKeyModifiers() const;
  virtual void valueChanging();
  virtual Callback* valueChangingCallback() const;
  // Hands the combo box a clone of `callback` (null: none).
  virtual void setValueChangingCallback(const Callback* callback);
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback* callback);
  virtual bool isDropdownShown() const;
  virtual void showDropdown(bool show);

 private:
  // The last handle lets the toolkit combo box go, then its entries.
  void __releaseComboBox();
};

}  // namespace core
}  // namespace qdn
