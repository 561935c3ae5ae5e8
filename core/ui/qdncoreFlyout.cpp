/*
 * Gives a second handle on a popup menu's container, counted together with the menu's own handles,
 * and keeps no rows itself: row operations go through a temporary __EntryList over that container.
 * Check marks live in one of two places, the panel's host items while attachedPanel() finds a
 * panel, and pendingChecks until then. That choice is made afresh on each call, so the same call
 * can act on either place as the flyout is attached or detached.
 */
#include "qdncoreFlyout.h"

#include <utility>

#include "qdncoreCoreGlobals.h"
#include "qdncorePanel.h"
#include "qdncorePopupData.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"

namespace qdn {
namespace core {

namespace {

// The toolkit panel that shows the flyout's menu; null while detached.
pui::Panel* attachedPanel(const __IntWidgetContainer* container) {
  // A panel handle in the data is not enough: the panel must also show this very menu. One that
  // has since taken another flyout counts as detached here, though the data may still name it.
  __IntPopupData* data = __popupDataOf(container);
  pui::Panel* panel = data && data->panel ? __toolkitPanel(*data->panel) : nullptr;
  return panel && panel->flyoutMenu() == __toolkitPopupMenu(container) ? panel : nullptr;
}

}  // namespace

Flyout::Flyout(const PopupMenu& menu) : __container(menu.__container) {
  if (__container) ++__container->count;
}

Flyout::Flyout(const Flyout& other) : __container(other.__container) {
  if (__container) ++__container->count;
}

// Released as the popup menu's handles release it: the last one lets the
// menu and its entries go.
Flyout::~Flyout() {
  // The count this flyout took is handed over, not raised again: a local PopupMenu gives up its
  // own fresh container, takes this one, and its destructor does the release on return.
  if (!__container) return;
  PopupMenu last;
  delete last.__container;
  last.__container = __container;
  __container = nullptr;
}

Flyout& Flyout::operator=(const Flyout& other) {
  // Assigning an empty flyout leaves this one as it was instead of clearing it. Otherwise the new
  // container is counted before the old one is released: with A and B at 1 each, B goes to 2, then
  // A drops to 0 when `shared` ends.
  if (&other == this || !coreGlobals() || !other.__container || other.__container == __container) return *this;
  Flyout shared(other);
  std::swap(__container, shared.__container);  // the old container goes with `shared`
  return *this;
}

int32_t Flyout::currentIndex() const { return __EntryList::ofPopup(__container).currentIndex(); }

std::string Flyout::currentID() const { return __EntryList::ofPopup(__container).currentID(); }

// Read from the toolkit menu, unlike the neighbouring calls, which ask the entry list.
std::string Flyout::currentValue() const { return __currentRowValue(__toolkitPopupMenu(__container)); }

PopupEntry* Flyout::currentEntry() const { return __EntryList::ofPopup(__container).currentEntry(); }

bool Flyout::currentUserData(void*& userData) const {
  return __EntryList::ofPopup(__container).currentUserData(userData);
}

PopupEntryVector* Flyout::entries() const { return __EntryList::ofPopup(__container).entries(); }

void Flyout::setEntries(const std::vector<PopupEntry>& entries) {
  __EntryList::ofPopup(__container).setEntries(entries);
}

bool Flyout::hasEntry(const std::string& id) const { return __EntryList::ofPopup(__container).hasEntry(id); }

PopupEntry Flyout::entryWithID(const std::string& id) const {
  return __EntryList::ofPopup(__container).entryWithID(id);
}

bool Flyout::pushEntry(const PopupEntry& entry) { return __EntryList::ofPopup(__container).pushEntry(entry); }

bool Flyout::popEntry(PopupEntry& entry) { return __EntryList::ofPopup(__container).popEntry(entry); }

bool Flyout::insertEntry(const std::string& afterID, const PopupEntry& entry) {
  return __EntryList::ofPopup(__container).insertEntry(afterID, entry);
}

bool Flyout::removeEntry(const std::string& id) {
  // Only receives the row that the entry list hands back; it is dropped here, whereas popEntry
  // passes its row to the caller.
  PopupEntry removed{std::string(), std::string()};
  return __EntryList::ofPopup(__container).removeEntry(id, removed);
}

void Flyout::clearEntries() { __EntryList::ofPopup(__container).clearEntries(); }

Panel* Flyout::panel() const {
  __IntPopupData* data = __popupDataOf(__container);
  return data ? data->panel : nullptr;
}

void Flyout::valueChanged() {
  if (pui::PopupMenu* menu = __toolkitPopupMenu(__container)) menu->valueChanged();
}

Callback* Flyout::valueChangedCallback() const {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  return menu ? menu->valueChangedCallback() : nullptr;
}

void Flyout::setValueChangedCallback(const Callback* callback) {
  pui::PopupMenu* menu = __toolkitPopupMenu(__container);
  if (!menu) return;
  // Menu and panel each get their own clone. Set while detached, the callback reaches the menu
  // alone.
  menu->setValueChangedCallback(callback ? callback->clone() : nullptr);
  if (pui::Panel* panel = attachedPanel(__container)) panel->setFlyoutCallback(callback ? callback->clone() : nullptr);
}

Callback* Flyout::preVisibilityCallback() const {
  pui::Panel* panel = attachedPanel(__container);
  return panel ? panel->flyoutPreVisibilityCallback() : nullptr;
}

void Flyout::setPreVisibilityCallback(const Callback* callback) {
  // Nothing is stored while detached, unlike a check mark, so the callback has to be set after the
  // panel has taken the flyout.
  if (pui::Panel* panel = attachedPanel(__container))
    panel->setFlyoutPreVisibilityCallback(callback ? callback->clone() : nullptr);
}

bool Flyout::isEntryChecked(const std::string& id) const {
  __IntPopupData* data = __popupDataOf(__container);
  if (!data) return false;
  if (pui::Panel* panel = attachedPanel(__container)) return panel->isFlyoutItemChecked(id);
  // Looked up with find so that asking adds no mark; an id that was never set reads as unchecked.
  auto found = data->pendingChecks.find(id);
  return found != data->pendingChecks.end() && found->second;
}

bool Flyout::isEntryCheckedAt(int32_t index) const {
  __IntPopupData* data = __popupDataOf(__container);
  // The entries set the bounds even while attached: with three of them, 0 to 2 pass and -1 or 3
  // answer false.
  if (!data || index < 0 || static_cast<size_t>(index) >= data->entries.size()) return false;
  if (pui::Panel* panel = attachedPanel(__container)) return panel->isFlyoutItemCheckedAt(index);
  // Waiting marks belong to ids, not positions, so two rows with the same id share one.
  return isEntryChecked(data->entries[static_cast<size_t>(index)]->id());
}

bool Flyout::setEntryChecked(const std::string& id, bool checked) {
  __IntPopupData* data = __popupDataOf(__container);
  if (!data) return false;
  if (pui::Panel* panel = attachedPanel(__container)) return panel->setFlyoutItemChecked(id, checked);
  // The id is not checked against the entries, so a mark can be set before its row is added.
  // Setting it again replaces the earlier value.
  data->pendingChecks[id] = checked;
  return true;
}

bool Flyout::setEntryCheckedAt(int32_t index, bool checked) {
  __IntPopupData* data = __popupDataOf(__container);
  if (!data || index < 0 || static_cast<size_t>(index) >= data->entries.size()) return false;
  // The panel gets the bare index, so after rows have changed call updateMenu first, or the index
  // may meet a host item built from the old rows.
  if (pui::Panel* panel = attachedPanel(__container)) return panel->setFlyoutItemCheckedAt(index, checked);
  data->pendingChecks[data->entries[static_cast<size_t>(index)]->id()] = checked;
  return true;
}

void Flyout::updateMenu() {
  if (pui::Panel* panel = attachedPanel(__container)) panel->updateFlyoutMenu();
}

}  // namespace core
}  // namespace qdn
