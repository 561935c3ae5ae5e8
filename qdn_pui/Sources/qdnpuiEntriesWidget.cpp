#include "qdnpuiEntriesWidget.h"

#include <afxwin.h>

#include "qdnaipStrings.h"
#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace pui {

EntriesWidget::EntriesWidget() : entries_(new EntryVector) {}

EntriesWidget::~EntriesWidget() {
  __UIGlobals* ui = uiGlobals();
  if (!ui || ui->entriesOwned) {
    for (BaseEntryData* entry : *entries_) delete entry;
  }
  entries_->clear();
  delete entries_;
  entries_ = nullptr;
}

// --- Lookups ----------------------------------------------------------------------------------

int32_t EntriesWidget::indexOfID(const std::string& id) {
  int32_t i = 0;
  for (BaseEntryData* entry : *entries_) {
    if (entry && entry->id() == id) return i;
    ++i;
  }
  return -1;
}

bool EntriesWidget::hasEntry(const std::string& id) { return indexOfID(id) >= 0; }

BaseEntryData* EntriesWidget::entryWithID(const std::string& id) {
  const int32_t i = indexOfID(id);
  return i < 0 ? nullptr : entries_->at(static_cast<size_t>(i));
}

EntryVector* EntriesWidget::entries() { return entries_; }

// --- Selection --------------------------------------------------------------------------------

int32_t EntriesWidget::currentIndex() { return -1; }

bool EntriesWidget::setCurrentIndex(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= entries_->size()) return false;
  pendingIndex_ = index;
  pendingID_.clear();
  pendingValue_.clear();
  return true;
}

void EntriesWidget::copyRowsFrom(EntriesWidget& source) {
  Widget::setFrame(source.nativeFrame() - frameAdjustment());
  Widget::setText(source.text());
  EntryVector copies;
  for (BaseEntryData* entry : *source.entries())
    if (entry) copies.push_back(entry->clone());
  setEntries(copies, true);
  refreshNativeList();
  EntriesWidget::setCurrentIndex(source.currentIndex());
}

int32_t EntriesWidget::nativeCurrentIndex() {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (peer && onCreatingThread()) return peer->GetCurSel();
  return pendingIndex_;
}

bool EntriesWidget::setNativeCurrentIndex(int32_t index) {
  if (!EntriesWidget::setCurrentIndex(index)) return false;
  if (auto* peer = static_cast<CComboBox*>(livePeer())) peer->SetCurSel(index);
  return true;
}

EntriesWidget::PendingSelection EntriesWidget::attachWithPendingSelection(Window* window) {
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
    } catch (...) {
      row.clear();
    }
    peer->AddString(reinterpret_cast<LPCWSTR>(row.c_str()));
  }
}

void EntriesWidget::rebuildNativeRows(const std::string& separatorValue, const std::string& separatorText) {
  auto* peer = static_cast<CComboBox*>(livePeer());
  if (!peer) return;
  peer->SetRedraw(FALSE);
  peer->ResetContent();
  addNativeRows(separatorValue, separatorText);
  peer->SetRedraw(TRUE);
  peer->Invalidate(FALSE);
}

std::string EntriesWidget::currentID() {
  const int32_t i = currentIndex();
  if (i < 0 || static_cast<size_t>(i) >= entries_->size()) return std::string();
  BaseEntryData* entry = entries_->at(static_cast<size_t>(i));
  return entry ? entry->id() : std::string();
}

bool EntriesWidget::setCurrentEntry(const std::string& id) {
  const int32_t i = indexOfID(id);
  if (i < 0) return false;
  pendingIndex_ = -1;
  pendingValue_.clear();
  setCurrentIndex(i);
  return true;
}

std::string EntriesWidget::currentValue() { return text(); }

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
  pendingID_.clear();
  return true;
}

// --- List operations --------------------------------------------------------------------------

void EntriesWidget::setEntries(const EntryVector& entries, bool deleteOld) {
  if (deleteOld) {
    for (BaseEntryData* entry : *entries_) delete entry;
  }
  entries_->clear();
  for (BaseEntryData* entry : entries) entries_->push_back(entry);
}

void EntriesWidget::setEntriesAndUpdate(const EntryVector& entries, bool deleteOld) {
  setEntries(entries, deleteOld);
  update();
}

void EntriesWidget::clearEntries(bool deleteOld) {
  EntryVector none;
  setEntriesAndUpdate(none, deleteOld);
}

void EntriesWidget::pushEntry(BaseEntryData* entry) {
  if (!entry || hasEntry(entry->id())) {
    delete entry;
    return;
  }
  entries_->push_back(entry);
  update();
}

BaseEntryData* EntriesWidget::popEntry() {
  if (entries_->empty()) return nullptr;
  BaseEntryData* last = entries_->back();
  entries_->pop_back();
  update();
  return last;
}

bool EntriesWidget::insertEntry(BaseEntryData* entry, const std::string& afterID) {
  if (!entry || hasEntry(entry->id())) {
    delete entry;
    return false;
  }
  if (afterID.empty()) {
    entries_->insert(entries_->begin(), entry);
    update();
    return true;
  }
  const int32_t after = indexOfID(afterID);
  if (after < 0) {
    delete entry;
    return false;
  }
  entries_->insert(entries_->begin() + after + 1, entry);
  update();
  return true;
}

BaseEntryData* EntriesWidget::removeEntry(const std::string& id) {
  const int32_t i = indexOfID(id);
  if (i < 0) return nullptr;
  BaseEntryData* entry = entries_->at(static_cast<size_t>(i));
  entries_->erase(static_cast<size_t>(i));
  update();
  return entry;
}

bool EntriesWidget::reorderEntry(const std::string& id, const std::string& afterID) {
  if (id == afterID) return true;
  if (entries_->empty() || !hasEntry(id) || (!afterID.empty() && !hasEntry(afterID))) return false;
  BaseEntryData* entry = removeEntry(id);
  const bool inserted = insertEntry(entry, afterID);
  update();
  return inserted;
}

void EntriesWidget::refreshNativeList() {}

void EntriesWidget::update() { refreshNativeList(); }

}  // namespace pui
}  // namespace qdn
