// Not public API: what the popup menu, flyout and combo box handles keep of
// their rows, and the row operations the three share. A handle keeps one
// shared entry handle per toolkit row, in row order, and hands the toolkit
// the entries' own rows, which the toolkit never deletes for it. A popup
// menu's blank row is the toolkit's own and has no entry handle.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qdncorePopupMenu.h"

namespace qdn {
namespace pui {
class EntriesWidget;
class PopupMenu;
}  // namespace pui

namespace core {

class Panel;
class __IntWidgetContainer;

// A popup menu's (and its flyout's) record, in the widget data's extra.
class __IntPopupData {
 public:
  __IntPopupData() = default;
  __IntPopupData(const __IntPopupData&) = delete;
  __IntPopupData& operator=(const __IntPopupData&) = delete;

  // The panel whose flyout the menu is: the panel's own handle of its
  // record; null for a popup menu.
  Panel* panel = nullptr;
  PopupEntryVector entries;
  // Check marks set while no panel had the flyout, by entry id.
  std::map<std::string, bool> pendingChecks;
};

// The toolkit menu of a popup menu's or flyout's container; null for none
// or another widget.
pui::PopupMenu* __toolkitPopupMenu(const __IntWidgetContainer* container);
// The record of a popup menu's or flyout's container; null without a
// toolkit menu.
__IntPopupData* __popupDataOf(const __IntWidgetContainer* container);

// The rows of one list handle: the toolkit list and the kept entries, both
// null when the handle has none.
class __EntryList {
 public:
  __EntryList(pui::EntriesWidget* widget, PopupEntryVector* kept);
  // A popup menu's or flyout's list; empty without popup data.
  static __EntryList ofPopup(const __IntWidgetContainer* container);
  // A combo box's list; empty without its kept entries.
  static __EntryList ofComboBox(const __IntWidgetContainer* container);

  explicit operator bool() const { return widget_ && kept_; }
  pui::EntriesWidget* widget() const { return widget_; }

  int32_t currentIndex() const;
  bool setCurrentIndex(int32_t index);
  std::string currentID() const;
  bool setCurrentID(const std::string& id);
  std::string currentValue() const;
  bool setCurrentValue(const std::string& value);
  // A new handle of the kept entry of the current row; null for the blank
  // row or none.
  PopupEntry* currentEntry() const;
  bool currentUserData(void*& userData) const;
  PopupEntryVector* entries() const;
  void setEntries(const std::vector<PopupEntry>& entries);
  bool hasEntry(const std::string& id) const;
  PopupEntry entryWithID(const std::string& id) const;
  bool pushEntry(const PopupEntry& entry);
  bool popEntry(PopupEntry& entry);
  bool insertEntry(const std::string& afterID, const PopupEntry& entry);
  bool removeEntry(const std::string& id, PopupEntry& entry);
  void clearEntries();
  // The kept entries' rows become the toolkit's rows again (the blank row
  // kept at the end) and the control is rebuilt.
  void refresh();
  // The toolkit list lets go of every row before the kept entries, which
  // own them, go with the handle's last reference: the toolkit widget's
  // deletion may wait for a running callback, and its control reads the
  // rows until then. The blank row, the toolkit's own, is deleted. The
  // control keeps the texts it shows.
  void forgetRows();

 private:
  // The blank row, taken out and deleted: the rows it stood among are
  // replaced.
  void dropBlankRow();
  // The kept entry with the id; end() when none.
  PopupEntryVector::iterator keptWithID(const std::string& id) const;

  pui::EntriesWidget* widget_;
  PopupEntryVector* kept_;
};

// The value of the list's current row (the toolkit's text when there is
// none): a menu without a native control, such as a panel's flyout, keeps
// no text of its choice. Empty for null.
std::string __currentRowValue(pui::EntriesWidget* widget);

// The rows of a toolkit copy (its clones) deleted, then the kept entries'
// id, value and enabled flag pushed as new entries without user data.
// The copy's rows made anew from `source`'s entries (no user data), and
// the row with `chosenID` chosen in it, as it was in the source.
void __pushCopiesOf(const PopupEntryVector& source, const std::string& chosenID, __EntryList copy);

}  // namespace core
}  // namespace qdn
