/*
 * Keeps the rows of a list widget together with the choice among them, whether or not a native
 * combo box exists yet. The methods that change rows run through keepingChoice, which notes the
 * chosen record beforehand and has chooseAgain find it afterwards, so the choice follows its row
 * and not its position. Without a control the choice waits in pendingIndex_, pendingID_ or
 * pendingValue_, and attachWithPendingSelection applies it once the control is made. Changed rows
 * reach the control through update(), which calls refreshNativeList.
 */
#include "qdnpuiEntriesWidget.h"

#include <afxwin.h>

#include <type_traits>

#include "qdnaipStrings.h"
#include "qdnpuiFlatEntries.h"
#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace pui {

EntriesWidget::EntriesWidget() : entries_(new EntryVector) {}

// Runs a change of the rows and then puts the choice back on its record. When nothing was chosen
// beforehand, nothing is restored.
template <class Change>
auto EntriesWidget::keepingChoice(Change change, bool sameIDs) -> decltype(change()) {
  // A change made inside another one runs straight through: the outermost call has noted the
  // choice and restores it once, when all steps are done.
  if (keepingChoice_) return change();
  const int32_t chosen = currentIndex();
  const BaseEntryData* row =
      chosen >= 0 && static_cast<size_t>(chosen) < entries_->size() ? entries_->at(static_cast<size_t>(chosen)) : nullptr;
  // The id is copied now because the change may delete the record.
  const std::string id = row ? row->id() : std::string();
  keepingChoice_ = true;
  // Clears the flag on every way out, an exception included; otherwise later changes would pass as
  // nested ones and lose the choice. It stays set while chooseAgain runs.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{keepingChoice_};
  if constexpr (std::is_void<decltype(change())>::value) {
    change();
    if (row) chooseAgain(row, id, sameIDs);
  } else {
    auto result = change();
    if (row) chooseAgain(row, id, sameIDs);
    return result;
  }
}

// Looks for the same record first. If rows a, b, c with b chosen become x, a, b, c, b is found at
// 2 and index 2 is set.
void EntriesWidget::chooseAgain(const BaseEntryData* row, const std::string& id, bool sameIDs) {
  // The record is compared by address only: it may be gone, and a new one
  // made where it was must have its id as well.
  int32_t at = -1;
  for (size_t i = 0; i < entries_->size(); ++i) {
    const BaseEntryData* entry = entries_->at(i);
    if (entry && entry == row && entry->id() == id) {
      at = static_cast<int32_t>(i);
      break;
    }
  }
  // A replaced list may hold new records for the same rows, so no address matches and the id alone
  // decides.
  if (at < 0 && sameIDs) at = indexOfID(id);
  if (at >= 0) {
    setCurrentIndex(at);
    return;
  }
  // The chosen row is gone. Keeping its old index would silently choose whichever row moved into
  // that place.
  pendingIndex_ = -1;
  if (auto* peer = static_cast<CComboBox*>(livePeer())) peer->SetCurSel(-1);
}

EntriesWidget::~EntriesWidget() { flatentries::releaseRows(entries_, &__UIGlobals::entriesOwned); }

// --- Lookups ----------------------------------------------------------------------------------

int32_t EntriesWidget::indexOfID(const std::string& id) { return flatentries::indexOfID(*entries_, id); }

bool EntriesWidget::hasEntry(const std::string& id) { return indexOfID(id) >= 0; }

BaseEntryData* EntriesWidget::entryWithID(const std::string& id) { return flatentries::rowWithID(*entries_, id); }

EntryVector* EntriesWidget::entries() { return entries_; }

// --- Selection --------------------------------------------------------------------------------

int32_t EntriesWidget::currentIndex() { return -1; }

bool EntriesWidget::setCurrentIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_->size()) return false;
  pendingIndex_ = index;
  // Attaching looks at a waiting id before the index, so an older id left here would win over this
  // newer choice.
  pendingID_.clear();
  pendingValue_.clear();
  return true;
}

void EntriesWidget::copyRowsFrom(EntriesWidget& source) {
  Widget::setFrame(source.nativeFrame() - frameAdjustment());
  Widget::setText(source.text());
  EntryVector copies;
  // The rows are cloned, so the two widgets never share a record.
  for (BaseEntryData* entry : *source.entries())
    if (entry) copies.push_back(entry->clone());
  setEntries(copies, true);
  refreshNativeList();
  // Set after the rows, since the index is checked against the widget's own list. The qualified
  // call only stores it for a later control.
  EntriesWidget::setCurrentIndex(source.currentIndex());
}

int32_t EntriesWidget::nativeCurrentIndex() {
  auto* peer = static_cast<CComboBox*>(livePeer());
  // The control is asked only on the thread that made it; other threads get the last stored index.
  if (peer && onCreatingThread()) return peer->GetCurSel();
  return pendingIndex_;
}

// The index is stored even without a control, and an index out of range changes neither the store
// nor the control.
bool EntriesWidget::setNativeCurrentIndex(int32_t index) {
  if (!EntriesWidget::setCurrentIndex(index)) return false;
  if (auto* peer = static_cast<CComboBox*>(livePeer())) peer->SetCurSel(index);
  return true;
}

void EntriesWidget::keepUserInput(CWnd* control) {
  Widget::keepUserInput(control);
  auto* list = dynamic_cast<CComboBox*>(control);
  if (!list || !list->GetSafeHwnd() || !onCreatingThread()) return;
  // The row the user chose stays the widget's choice, and its next control
  // shows it; a choice waiting for the control was applied when it was
  // made.
  pendingIndex_ = list->GetCurSel();
  pendingID_.clear();
  pendingValue_.clear();
}

EntriesWidget::PendingSelection EntriesWidget::attachWithPendingSelection(Window* window) {
  // Copied first, because the setters below clear these members while they apply the choice. The
  // caller gets the choice as it stood before attaching.
  const PendingSelection pending{pendingIndex_, pendingID_, pendingValue_};
  Widget::attach(window);
  if (!pending.id.empty()) {
    setCurrentEntry(pending.id);
  } else if (pending.index >= 0) {
    setCurrentIndex(pending.index);
  } else if (!pending.value.empty()) {
    setCurrentValue(pending.value);
  }
  return pending;
}

void EntriesWidget::addNativeRows(const std::string& separatorValue, const std::string& separatorText) {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (!peer) return;
  for (BaseEntryData* entry : *entries_) {
    if (!entry) continue;
    const std::string value = entry->value();
    std::u16string row;
    try {
      row = aip::toWideString(!separatorValue.empty() && value == separatorValue ? separatorText : value);
    } catch (const ai::Error&) {
      // Refusal: neutral kShownInControl.
      row.clear();  // a row the host refused to convert stays empty
    }
    // A row whose text failed to convert is still added, so the rows after it keep their
    // positions.
    peer->AddString(reinterpret_cast<LPCWSTR>(row.c_str()));
  }
}

void EntriesWidget::rebuildNativeRows(const std::string& separatorValue, const std::string& separatorText) {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (!peer) return;
  // The rows are made again as they are: the chosen one stays chosen (a
  // change of the rows puts the choice on its row afterwards).
  const int chosen = peer->GetCurSel();
  // Drawing is off while the list is emptied and refilled, so the steps in between don't show; the
  // control must then be invalidated by hand.
  peer->SetRedraw(FALSE);
  peer->ResetContent();
  addNativeRows(separatorValue, separatorText);
  // With row 4 chosen and only three rows left, nothing is selected, as emptying the list dropped
  // the selection.
  if (chosen >= 0 && chosen < peer->GetCount()) peer->SetCurSel(chosen);
  peer->SetRedraw(TRUE);
  peer->Invalidate(FALSE);
}

std::string EntriesWidget::currentID() { return flatentries::idAt(*entries_, currentIndex()); }

bool EntriesWidget::setCurrentEntry(const std::string& id) {
  const int32_t i = indexOfID(id);
  if (i < 0) return false;
  pendingIndex_ = -1;
  pendingValue_.clear();
  setCurrentIndex(i);
  return true;
}

std::string EntriesWidget::currentValue() { return text(); }

// Only notes the value for the next attach; the control is not touched here. A value that no row
// has is refused, except for a combo box.
bool EntriesWidget::setCurrentValue(const std::string& value) {
  bool found = false;
  for (BaseEntryData* entry : *entries_) {
    if (entry && entry->value() == value) {
      found = true;
      break;
    }
  }
  if (found) {
    pendingValue_ = value;
  } else if (type() != kComboBox) {
    return false;
  }
  // A combo box takes a text no row has without keeping it.
  pendingIndex_ = -1;
  // Attaching tries the value last, so it is reached only with the id and index cleared.
  pendingID_.clear();
  return true;
}

// --- List operations --------------------------------------------------------------------------

void EntriesWidget::setEntries(const EntryVector& entries, bool deleteOld) {
  keepingChoice([&] { flatentries::setRows(*entries_, entries, deleteOld); }, true);
}

void EntriesWidget::setEntriesAndUpdate(const EntryVector& entries, bool deleteOld) {
  // The outer guard delays restoring until update() has run; setEntries alone would restore the
  // choice before the control's rows are refreshed.
  keepingChoice(
      [&] {
        setEntries(entries, deleteOld);
        update();
      },
      true);
}

void EntriesWidget::clearEntries(bool deleteOld) {
  EntryVector none;
  setEntriesAndUpdate(none, deleteOld);
}

void EntriesWidget::pushEntry(BaseEntryData* entry) {
  keepingChoice([&] {
    if (flatentries::pushRow(*entries_, entry)) update();
  });
}

BaseEntryData* EntriesWidget::popEntry() {
  // Leaves before the guard: with no rows there is no choice to keep and nothing to refresh.
  if (entries_->empty()) return nullptr;
  return keepingChoice([&] {
    BaseEntryData* last = flatentries::popRow(*entries_);
    update();
    return last;
  });
}

bool EntriesWidget::insertEntry(BaseEntryData* entry, const std::string& afterID) {
  return keepingChoice([&] {
    if (!flatentries::insertRow(*entries_, entry, afterID)) return false;
    update();
    return true;
  });
}

// The record taken out is handed to the caller, and the control is refreshed only when the id was
// found.
BaseEntryData* EntriesWidget::removeEntry(const std::string& id) {
  return keepingChoice([&] {
    BaseEntryData* entry = flatentries::removeRow(*entries_, id);
    if (entry) update();
    return entry;
  });
}

bool EntriesWidget::reorderEntry(const std::string& id, const std::string& afterID) {
  return keepingChoice([&] { return flatentries::reorderRow(*this, id, afterID); });
}

// Does nothing at this level, so update() leaves the control's rows as they are unless a derived
// class supplies its own refresh.
void EntriesWidget::refreshNativeList() {}

void EntriesWidget::update() { refreshNativeList(); }

}  // namespace pui
}  // namespace qdn
