// The public handle of a drop-down popup menu. Its rows are PopupEntry
// handles: the menu keeps a handle of each row it shows, in row order, and
// shows the entries' own rows, so an entry changed through any handle shows
// its new value after the menu's update. A row whose value is "-" is a
// separator the user cannot choose. The blank row ("QDNBlankEntry") lets a
// menu show no choice; it has no entry.
//
// An empty handle (or one wrapped around a toolkit menu that no handle
// made) answers -1, false, null, empty text or an empty entry and does
// nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreListEntry.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

typedef std::vector<std::shared_ptr<PopupEntry>> PopupEntryVector;

class PopupMenu : public Widget {
 public:
  // The id of the blank row.
  static const char* const kBlankEntryID;

  // An empty popup menu.
  PopupMenu();
  // Shares the other menu's container.
  PopupMenu(const PopupMenu& other);
  // A menu over `frame` (points) showing `entries` (the empty ones and
  // repeated ids left out); empty without the registry.
  explicit PopupMenu(const Rect& frame, const std::vector<PopupEntry>& entries = {});
  ~PopupMenu() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, text and value-changed
  // callback, new entries with the same ids, values and enabled flags and
  // no user data, not a flyout of any panel.
  Widget* duplicate() const override;
  // Shows the entries' rows as they are now, keeping the selected id.
  void update() override;
  virtual PopupMenu& operator=(const PopupMenu& other);
  // As the assignment above for a handle of this class; nothing otherwise.
  Widget& operator=(const Widget& other) override;

  // Adds the blank row (at the end) unless shown, and selects it.
  virtual void selectBlankEntry();
  // Removes the blank row and selects the first row.
  virtual void removeBlankEntry();
  virtual int32_t currentIndex() const;
  // False for an index outside the rows.
  virtual bool setCurrentIndex(int32_t index);
  virtual std::string currentID() const;
  virtual bool setCurrentID(const std::string& id);
  virtual std::string currentValue() const;
  // Selects the first row showing `value`; false when none does.
  virtual bool setCurrentValue(const std::string& value);
  // A new handle (the caller's) of the current row's entry; null for none
  // or the blank row.
  virtual PopupEntry* currentEntry() const;
  // The current entry's user data; false without a current entry.
  virtual bool currentUserData(void*& userData) const;
  // The menu's own vector of its entries, in row order.
  virtual PopupEntryVector* entries() const;
  // The rows become `entries` (the empty ones left out).
  virtual void setEntries(const std::vector<PopupEntry>& entries);
  virtual bool hasEntry(const std::string& id) const;
  // The first entry with the id; an empty entry when none.
  virtual PopupEntry entryWithID(const std::string& id) const;
  // Appends the row; false (nothing changed) for an empty entry or an id
  // shown already.
  virtual bool pushEntry(const PopupEntry& entry);
  // Takes the last row off; `entry` then shares its entry.
  virtual bool popEntry(PopupEntry& entry);
  // Inserts the row after the row `afterID`; false when no row has that
  // id, the entry's id is shown already or the entry is empty.
  virtual bool insertEntry(const std::string& afterID, const PopupEntry& entry);
  // Takes the row `id` off; `entry` then shares its entry.
  virtual bool removeEntry(const std::string& id, PopupEntry& entry);
  virtual void clearEntries();
  // Runs the value-changed callback.
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  // Hands the menu a clone of `callback` (null: none).
  virtual void setValueChangedCallback(const Callback* callback);

 private:
  friend class Flyout;
  // The last handle lets the toolkit menu go, then its entries.
  void __releasePopup();
};

}  // namespace core
}  // namespace qdn
