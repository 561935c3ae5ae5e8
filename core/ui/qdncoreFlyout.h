// The public handle of a panel's flyout menu: a second view of a popup
// menu's rows (Panel::setFlyout makes it), mirrored into the host's flyout
// menu once a panel has it. Until then check marks wait by entry id and are
// set when the panel takes the flyout. Its row operations are the popup
// menu's; after changing rows, updateMenu (or the panel's update) rebuilds
// the host's items.
//
// A handle without a popup menu answers -1, false, null or empty text and
// does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncorePopupMenu.h"

namespace qdn {
namespace core {

class Panel;
class __IntWidgetContainer;

class Flyout {
 public:
  // A view of the popup menu's rows, detached.
  explicit Flyout(const PopupMenu& menu);
  Flyout(const Flyout& other);
  virtual ~Flyout();

  virtual Flyout& operator=(const Flyout& other);
  virtual int32_t currentIndex() const;
  virtual std::string currentID() const;
  virtual std::string currentValue() const;
  virtual PopupEntry* currentEntry() const;
  virtual bool currentUserData(void*& userData) const;
  virtual PopupEntryVector* entries() const;
  virtual void setEntries(const std::vector<PopupEntry>& entries);
  virtual bool hasEntry(const std::string& id) const;
  virtual PopupEntry entryWithID(const std::string& id) const;
  virtual bool pushEntry(const PopupEntry& entry);
  virtual bool popEntry(PopupEntry& entry);
  virtual bool insertEntry(const std::string& afterID, const PopupEntry& entry);
  // Takes the row `id` off.
  virtual bool removeEntry(const std::string& id);
  virtual void clearEntries();
  // The panel that has the flyout (its own handle); null while detached.
  virtual Panel* panel() const;
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  // The menu gets a clone of `callback` (null: none); an attached flyout's
  // panel another, run when the user chooses a host item.
  virtual void setValueChangedCallback(const Callback* callback);
  // Run before the host shows the flyout; only while attached.
  virtual Callback* preVisibilityCallback() const;
  virtual void setPreVisibilityCallback(const Callback* callback);
  // Attached: the host item's check mark; detached: the waiting one.
  virtual bool isEntryChecked(const std::string& id) const;
  // False for an index outside the entries.
  virtual bool isEntryCheckedAt(int32_t index) const;
  // Detached: the mark waits for the panel, true.
  virtual bool setEntryChecked(const std::string& id, bool checked);
  virtual bool setEntryCheckedAt(int32_t index, bool checked);
  // Rebuilds the host's items from the entries (attached only).
  virtual void updateMenu();

  // Internal: shared with the popup menu's handles.
  __IntWidgetContainer* __container;
};

}  // namespace core
}  // namespace qdn
