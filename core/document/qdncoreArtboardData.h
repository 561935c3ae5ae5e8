// Not public API: the shared record behind qdn::core::Artboard handles.
#pragma once

#include <cstdint>

#include "qdnaipArtboard.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

// One record per artboard of a document, shared by every handle of the
// artboard and kept in the core registry's artboard map under its document
// and index while handles hold it.
class __IntArtboardData : public __SharedRecord<__ArtboardKey> {
 public:
  // Without the registry a record that the map holds stays there.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::artboards); }
  ~__IntArtboardData() override { delete wrapper; }

  // Owned; null for an empty record.
  aip::Artboard* wrapper = nullptr;
};

}  // namespace core
}  // namespace qdn
