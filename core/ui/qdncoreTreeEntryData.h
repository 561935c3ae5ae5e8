// Not public API: the shared record behind the tree entry handles, and what
// the tree and list views reach of it.
#pragma once

#include <memory>
#include <vector>

#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"
#include "qdncoreTreeEntry.h"
#include "qdnpuiTreeEntryData.h"

namespace qdn {
namespace core {

typedef std::vector<std::shared_ptr<TreeEntry>> TreeEntryVector;

class __IntTreeEntryData {
 public:
  explicit __IntTreeEntryData(pui::TreeEntryData<void*>* entryData)
      : entryData(entryData), children(new TreeEntryVector) {}
  __IntTreeEntryData(const __IntTreeEntryData&) = delete;
  __IntTreeEntryData& operator=(const __IntTreeEntryData&) = delete;
  // Lets the children go, then deletes the record without the records in
  // its child list, which belong to their own nodes.
  virtual ~__IntTreeEntryData();

  pui::TreeEntryData<void*>* entryData;  // owned
  TreeEntryVector* children;             // owned; the client's child nodes in order
};

// The record the handles of one node share, registered by its id.
class __IntTreeEntryContainer : public __IdSharedRecord<__IntTreeEntryContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::treeEntries); }
  ~__IntTreeEntryContainer() override { delete data; }

  __IntTreeEntryData* data = nullptr;  // owned; null for an empty node
};

// The client's children of a node; null for an empty one.
TreeEntryVector* __treeEntryChildren(const TreeEntry& entry);

}  // namespace core
}  // namespace qdn
