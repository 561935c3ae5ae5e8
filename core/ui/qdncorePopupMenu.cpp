/*
 * Carries out the row operations that popup menus, flyouts and combo boxes share, and builds the
 * popup menu handle on them. Two lists have to agree: the toolkit's row pointers and the kept
 * entry handles that own those rows. A call on a menu finds both through its container, wraps them
 * in a short-lived __EntryList and changes them together. Rows leave the toolkit before the
 * handles owning them are dropped, or the toolkit would be left with dangling pointers. The blank
 * row stands outside this pairing: it sits in the toolkit list alone and is deleted by hand.
 */
#include "qdncorePopupMenu.h"

#include <algorithm>
#include <typeinfo>

#include "qdncoreCoreGlobals.h"
#include "qdncorePopupData.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiPopupMenu.h"

namespace qdn {
namespace core {

pui::PopupMenu* __toolkitPopupMenu(const __IntWidgetContainer* container) {
  return container && container->data ? dynamic_cast<pui::PopupMenu*>(container->data->widget) : nullptr;
}

// The extra field is untyped, so the cast is made only after the widget has proved to be a popup
// menu. The result can still be null, when the menu was given no record.
__IntPopupData* __popupDataOf(const __IntWidgetContainer* container) {
  return __toolkitPopupMenu(container) ? static_cast<__IntPopupData*>(container->data->extra) : nullptr;
}

// --- The rows of a list handle ---------------------------------------------------------

__EntryList::__EntryList(pui::EntriesWidget* widget, PopupEntryVector* kept)
    : widget_(widget && kept ? widget : nullptr), kept_(widget && kept ? kept : nullptr) {}

__EntryList __EntryList::ofPopup(const __IntWidgetContainer* container) {
  __IntPopupData* data = __popupDataOf(container);
  // The constructor keeps both pointers or neither, so a menu without a record becomes an empty
  // list and no operation sees half a pair.
  return __EntryList(__toolkitPopupMenu(container), data ? &data->entries : nullptr);
}

__EntryList __EntryList::ofComboBox(const __IntWidgetContainer* container) {
  auto* combo = container && container->data ? dynamic_cast<pui::ComboBox*>(container->data->widget) : nullptr;
  // For a combo box the extra field holds the entry vector itself, not a popup record around it.
  return __EntryList(combo, combo ? static_cast<PopupEntryVector*>(container->data->extra) : nullptr);
}

int32_t __EntryList::currentIndex() const { return widget_ ? widget_->currentIndex() : -1; }

bool __EntryList::setCurrentIndex(int32_t index) { return widget_ && widget_->setCurrentIndex(index); }

std::string __EntryList::currentID() const { return widget_ ? widget_->currentID() : std::string(); }

bool __EntryList::setCurrentID(const std::string& id) { return widget_ && widget_->setCurrentEntry(id); }

std::string __EntryList::currentValue() const { return widget_ ? widget_->currentValue() : std::string(); }

std::string __currentRowValue(pui::EntriesWidget* widget) {
  if (!widget) return std::string();
  const int32_t index = widget->currentIndex();
  pui::EntryVector* rows = widget->entries();
  // The sign is tested before the cast, since -1 as a size_t would be a huge index. No choice, an
  // index past the end and a null row all fall back to the toolkit's own text.
  if (index < 0 || static_cast<size_t>(index) >= rows->size() || !rows->at(static_cast<size_t>(index)))
    return widget->currentValue();
  return rows->at(static_cast<size_t>(index))->value();
}

bool __EntryList::setCurrentValue(const std::string& value) { return widget_ && widget_->setCurrentValue(value); }

// Needs a list that is not empty, because kept_ is dereferenced unchecked; callers test widget_
// first. With repeated ids the first match wins.
PopupEntryVector::iterator __EntryList::keptWithID(const std::string& id) const {
  return std::find_if(kept_->begin(), kept_->end(), [&](const auto& entry) { return entry->id() == id; });
}

// The chosen row's own entry: rows of one id each have theirs. The blank
// row has none.
PopupEntry* __EntryList::currentEntry() const {
  if (!widget_) return nullptr;
  const int32_t index = widget_->currentIndex();
  pui::EntryVector* rows = widget_->entries();
  if (index < 0 || static_cast<size_t>(index) >= rows->size()) return nullptr;
  const pui::BaseEntryData* row = rows->at(static_cast<size_t>(index));
  if (!row) return nullptr;
  // Matches by row address, not by id: if two rows both have the id "a" and the second is chosen,
  // the second one's entry is returned.
  auto found = std::find_if(kept_->begin(), kept_->end(), [row](const auto& entry) { return entry->entryData() == row; });
  return found == kept_->end() ? nullptr : new PopupEntry(**found);
}

bool __EntryList::currentUserData(void*& userData) const {
  // The new handle from currentEntry is owned here and freed on return. On false, the caller's
  // userData is left as it was.
  std::unique_ptr<PopupEntry> entry(currentEntry());
  if (!entry || entry->isEmpty()) return false;
  userData = entry->userData();
  return true;
}

PopupEntryVector* __EntryList::entries() const { return kept_; }

void __EntryList::dropBlankRow() {
  // An entry may itself use the blank id. Its row then belongs to the kept handle, and deleting it
  // here would free it twice, so only a row without a kept entry is deleted.
  if (widget_->hasEntry(pui::kBlankEntryID) && keptWithID(pui::kBlankEntryID) == kept_->end())
    delete widget_->removeEntry(pui::kBlankEntryID);
}

// Empty entries have no row, and a kept entry must stand for each row: they
// are left out of the kept entries too.
void __EntryList::setEntries(const std::vector<PopupEntry>& entries) {
  if (!widget_) return;
  dropBlankRow();
  pui::EntryVector rows;
  PopupEntryVector kept;
  for (const PopupEntry& entry : entries) {
    // For the entries A, empty, B, both lists end up as A, B, with matching positions.
    if (entry.isEmpty()) continue;
    rows.push_back(entry.entryData());
    kept.push_back(std::make_shared<PopupEntry>(entry));
  }
  // The toolkit moves to the new rows while the old handles still live in kept_. After the swap
  // the old handles sit in the local vector and are freed on return, when the toolkit no longer
  // points at their rows.
  widget_->setEntriesAndUpdate(rows, false);
  kept_->swap(kept);
}

bool __EntryList::hasEntry(const std::string& id) const { return widget_ && widget_->hasEntry(id); }

PopupEntry __EntryList::entryWithID(const std::string& id) const {
  if (widget_) {
    auto found = keptWithID(id);
    if (found != kept_->end()) return **found;
  }
  return PopupEntry(std::string(), std::string());
}

bool __EntryList::pushEntry(const PopupEntry& entry) {
  // The id is checked against the toolkit's rows rather than the kept entries, so the blank row's
  // id is refused too while that row is shown.
  if (!widget_ || entry.isEmpty() || widget_->hasEntry(entry.id())) return false;
  // The kept handle shares the entry's record, so the row outlives the caller's own handle.
  kept_->push_back(std::make_shared<PopupEntry>(entry));
  widget_->pushEntry(entry.entryData());
  return true;
}

// The last kept entry's row is taken out by its id: the last row may be the
// blank one, which stays.
bool __EntryList::popEntry(PopupEntry& entry) {
  if (!widget_ || kept_->empty()) return false;
  // This extra reference keeps the entry, and with it the row, alive between pop_back and the
  // assignment to the caller's handle.
  std::shared_ptr<PopupEntry> last = kept_->back();
  if (!widget_->removeEntry(last->id())) return false;
  kept_->pop_back();
  entry = *last;
  return true;
}

bool __EntryList::insertEntry(const std::string& afterID, const PopupEntry& entry) {
  if (!widget_ || entry.isEmpty() || !widget_->hasEntry(afterID) || widget_->hasEntry(entry.id())) return false;
  auto after = keptWithID(afterID);
  // Inserting X after A in A, B, C gives A, X, B, C. When afterID names the blank row there is no
  // kept entry to follow, so the handle goes to the end.
  kept_->insert(after == kept_->end() ? after : after + 1, std::make_shared<PopupEntry>(entry));
  return widget_->insertEntry(entry.entryData(), afterID);
}

bool __EntryList::removeEntry(const std::string& id, PopupEntry& entry) {
  if (!widget_ || kept_->empty() || !widget_->hasEntry(id)) return false;
  auto found = keptWithID(id);
  // The kept entry is looked up first, so asking for the blank row's id answers false and leaves
  // that row in place.
  if (found == kept_->end() || !widget_->removeEntry(id)) return false;
  std::shared_ptr<PopupEntry> removed = *found;
  kept_->erase(found);
  entry = *removed;
  return true;
}

void __EntryList::clearEntries() {
  if (!widget_) return;
  dropBlankRow();
  // False leaves the rows undeleted, as they belong to the kept entries, which are cleared just
  // after.
  widget_->clearEntries(false);
  kept_->clear();
}

void __EntryList::refresh() {
  if (!widget_) return;
  pui::EntryVector rows;
  for (const auto& entry : *kept_)
    if (pui::EntryData* row = entry->entryData()) rows.push_back(row);
  // The blank row has no handle to rebuild it from, so its pointer is carried over from the old
  // list.
  if (widget_->hasEntry(pui::kBlankEntryID) && keptWithID(pui::kBlankEntryID) == kept_->end())
    rows.push_back(widget_->entryWithID(pui::kBlankEntryID));
  widget_->setEntriesAndUpdate(rows, false);
}

void __EntryList::forgetRows() {
  if (!widget_) return;
  pui::BaseEntryData* blank = nullptr;
  // The pointer is fetched while the list still holds the row, but deleted only after the list has
  // been emptied.
  if (widget_->hasEntry(pui::kBlankEntryID) && keptWithID(pui::kBlankEntryID) == kept_->end())
    blank = widget_->entryWithID(pui::kBlankEntryID);
  widget_->setEntries(pui::EntryVector(), false);
  delete blank;
}

void __pushCopiesOf(const PopupEntryVector& source, const std::string& chosenID, __EntryList copy) {
  if (!copy) return;
  // The toolkit copy's rows are its own clones.
  copy.widget()->clearEntries(true);
  // Pushing one by one applies pushEntry's checks, so a repeated id is copied once. The kept
  // handle preserves each row after the temporary entry is gone.
  for (const auto& entry : source)
    copy.pushEntry(PopupEntry(entry->id(), entry->value(), nullptr, entry->isEnabled()));
  // Its choice went with the rows: the source's chosen row is chosen again.
  auto* menu = dynamic_cast<pui::PopupMenu*>(copy.widget());
  // The blank row was not among the copied entries, so setCurrentID could not find it;
  // selectBlankEntry adds it first.
  if (menu && chosenID == pui::kBlankEntryID)
    menu->selectBlankEntry();
  else if (!chosenID.empty())
    copy.setCurrentID(chosenID);
}

// --- PopupMenu -------------------------------------------------------------------------

const char* const PopupMenu::kBlankEntryID = "QDNBlankEntry";

PopupMenu::PopupMenu() {}

PopupMenu::PopupMenu(const PopupMenu& other) : Widget(other) {}

PopupMenu::PopupMenu(const Rect& frame, const std::vector<PopupEntry>& entries) {
  if (!coreGlobals()) return;
  __adopt(new pui::PopupMenu(frame.syncedImpl()));
  if (!__container->data) return;
  // The record must be in place before ofPopup is called, or the list would be empty and every
  // push refused.
  __container->data->extra = new __IntPopupData;
  __EntryList rows = __EntryList::ofPopup(__container);
  for (const PopupEntry& entry : entries) rows.pushEntry(entry);
}

PopupMenu::~PopupMenu() { __releasePopup(); }

// The toolkit menu forgets its rows and goes (at once, or after a running
// callback), then the entries that owned its rows.
void PopupMenu::__releasePopup() {
  // While other handles share the container, only this handle's reference is given up and the rows
  // stay.
  if (!__container || __container->count > 1 || !__container->data) {
    __release();
    return;
  }
  // Must run while the extra field is still set, since ofPopup finds the kept entries through it.
  __EntryList::ofPopup(__container).forgetRows();
  auto* data = static_cast<__IntPopupData*>(__container->data->extra);
  __container->data->extra = nullptr;
  __release();
  delete data;
}

Widget* PopupMenu::clone() const { return new PopupMenu(*this); }

Widget* PopupMenu::duplicate() const {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  if (!menu) return nullptr;
  // The id is read from this menu because the copy loses its choice when its rows are replaced.
  const std::string chosen = __EntryList::ofPopup(__container).currentID();
  return __duplicateAs<PopupMenu>([&] { return new pui::PopupMenu(*menu); },
                                  [&](PopupMenu& copy) {
                                    if (!copy.__container->data) return;
                                    // The copy gets a record of its own with a null panel, so the
                                    // two menus share no entries.
                                    copy.__container->data->extra = new __IntPopupData;
                                    __IntPopupData* data = __popupDataOf(__container);
                                    __pushCopiesOf(data ? data->entries : PopupEntryVector(), chosen,
                                                   __EntryList::ofPopup(copy.__container));
                                  });
}

void PopupMenu::update() {
  __EntryList rows = __EntryList::ofPopup(__container);
  if (!rows) {
    Widget::update();
    return;
  }
  // Read before the rebuild, which may lose the choice, and selected again afterwards.
  const std::string id = rows.currentID();
  rows.refresh();
  rows.setCurrentID(id);
}

PopupMenu& PopupMenu::operator=(const PopupMenu& other) {
  if (&other != this && coreGlobals() && other.__container && other.__container != __container) {
    // Holds a second reference to the old container, so __assign never drops the last one. With a
    // single handle the count goes from 1 to 2, back to 1 in __assign, and this local's destructor
    // then runs __releasePopup, which also deletes the entries.
    PopupMenu released(*this);
    __assign(other);
  }
  return *this;
}

Widget& PopupMenu::operator=(const Widget& other) {
  // Both objects must have exactly the same class; a derived handle on either side changes
  // nothing. The qualified call avoids virtual dispatch.
  if (typeid(*this) == typeid(other)) PopupMenu::operator=(static_cast<const PopupMenu&>(other));
  return *this;
}

void PopupMenu::selectBlankEntry() {
  if (pui::PopupMenu* menu = __toolkitPopupMenu(__container)) menu->selectBlankEntry();
}

void PopupMenu::removeBlankEntry() {
  if (pui::PopupMenu* menu = __toolkitPopupMenu(__container)) menu->removeBlankEntry();
}

int32_t PopupMenu::currentIndex() const {
  // Asks the toolkit menu directly, so it works without kept entries.
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu ? menu->currentIndex() : -1;
}

bool PopupMenu::setCurrentIndex(int32_t index) {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu && menu->setCurrentIndex(index);
}

std::string PopupMenu::currentID() const {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu ? menu->currentID() : std::string();
}

bool PopupMenu::setCurrentID(const std::string& id) {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu && menu->setCurrentEntry(id);
}

std::string PopupMenu::currentValue() const {
  return __currentRowValue(__toolkitPopupMenu(__container));
}

bool PopupMenu::setCurrentValue(const std::string& value) {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu && menu->setCurrentValue(value);
}

PopupEntry* PopupMenu::currentEntry() const { return __EntryList::ofPopup(__container).currentEntry(); }

bool PopupMenu::currentUserData(void*& userData) const {
  return __EntryList::ofPopup(__container).currentUserData(userData);
}

// The vector belongs to the shared record and is deleted with the menu's last handle.
PopupEntryVector* PopupMenu::entries() const { return __EntryList::ofPopup(__container).entries(); }

void PopupMenu::setEntries(const std::vector<PopupEntry>& entries) {
  __EntryList::ofPopup(__container).setEntries(entries);
}

bool PopupMenu::hasEntry(const std::string& id) const { return __EntryList::ofPopup(__container).hasEntry(id); }

PopupEntry PopupMenu::entryWithID(const std::string& id) const {
  return __EntryList::ofPopup(__container).entryWithID(id);
}

bool PopupMenu::pushEntry(const PopupEntry& entry) { return __EntryList::ofPopup(__container).pushEntry(entry); }

bool PopupMenu::popEntry(PopupEntry& entry) { return __EntryList::ofPopup(__container).popEntry(entry); }

bool PopupMenu::insertEntry(const std::string& afterID, const PopupEntry& entry) {
  return __EntryList::ofPopup(__container).insertEntry(afterID, entry);
}

bool PopupMenu::removeEntry(const std::string& id, PopupEntry& entry) {
  return __EntryList::ofPopup(__container).removeEntry(id, entry);
}

void PopupMenu::clearEntries() { __EntryList::ofPopup(__container).clearEntries(); }

void PopupMenu::valueChanged() {
  if (pui::PopupMenu* menu = __toolkitPopupMenu(__container)) menu->valueChanged();
}

Callback* PopupMenu::valueChangedCallback() const {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu ? menu->valueChangedCallback() : nullptr;
}

void PopupMenu::setValueChangedCallback(const Callback* callback) {
  // The caller keeps its own callback and may delete it after the call.
  if (pui::PopupMenu* menu = __toolkitPopupMenu(__container))
    menu->setValueChangedCallback(callback ? callback->clone() : nullptr);
}

}  // namespace core
}  // namespace qdn
