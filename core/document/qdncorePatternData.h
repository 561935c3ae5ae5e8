// Not public API: the shared record behind qdn::core::Pattern and
// qdn::core::Symbol handles.
#pragma once

#include "qdnaipPattern.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

// One record per host pattern or symbol, shared by every handle of it (of
// either class) and kept in the core registry's pattern map.
class __IntPatternData : public __SharedRecord<void*> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::patterns); }
  ~__IntPatternData() override { delete wrapper; }

  // Owned; an aip::Symbol for symbols; null for an empty record.
  aip::Pattern* wrapper = nullptr;
};

}  // namespace core
}  // namespace qdn
