// Not public API: the shared record behind qdn::core::DocumentView handles.
#pragma once

#include <AIHandleTypes.h>

#include "qdnaipDocumentView.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

// One record per host view, shared by every handle of it and kept in the
// core registry's document-view map under the view handle while handles
// hold it.
class __IntDocViewData : public __SharedRecord<AIDocumentViewHandle> {
 public:
  // Without the registry a record that the map holds stays there.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::documentViews); }
  ~__IntDocViewData() override { delete wrapper; }

  // Owned; null for an empty record.
  aip::DocumentView* wrapper = nullptr;
};

}  // namespace core
}  // namespace qdn
