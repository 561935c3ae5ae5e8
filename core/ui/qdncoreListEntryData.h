// Not public API: the shared record behind the list entry handles.
#pragma once

#include "qdncoreCoreGlobals.h"
#include "qdncoreListEntry.h"
#include "qdncoreSharedRecord.h"
#include "qdnpuiEntryData.h"

namespace qdn {
namespace core {

class __IntListEntryData {
 public:
  explicit __IntListEntryData(pui::EntryData* entry) : entry(entry) {}
  __IntListEntryData(const __IntListEntryData&) = delete;
  __IntListEntryData& operator=(const __IntListEntryData&) = delete;
  ~__IntListEntryData() { delete entry; }

  pui::EntryData* entry;  // owned
};

// Registered in the registry's list-entry map by its id while it holds a
// row; each record takes the next id of a process-wide count.
class __IntListEntryContainer : public __IdSharedRecord<__IntListEntryContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::listEntries); }
  ~__IntListEntryContainer() override { delete data; }

  __IntListEntryData* data = nullptr;  // owned; null for an empty entry
};

}  // namespace core
}  // namespace qdn
