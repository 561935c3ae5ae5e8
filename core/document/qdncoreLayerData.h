// Not public API: the shared record behind qdn::core::Layer handles.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>

#include "qdnaipLayer.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class Layer;

// A new handle, owned by the caller, of a wrapper that a host-bridge
// operation made (the handle takes it over); null for a null wrapper. A
// wrapper that the handle cannot take over is deleted; so is one made on a
// way the host refused (`refused`), and the refusal is raised as ai::Error.
Layer* layerFromWrapper(aip::Layer* wrapper, AIErr refused = kNoErr);

// One record per host layer, shared by every handle of it and kept in the
// core registry's layer map under the layer handle while handles hold it.
class __IntLayerData : public __SharedRecord<AILayerHandle> {
 public:
  // Without the registry a record that the map holds stays there.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::layers); }
  ~__IntLayerData() override { delete wrapper; }

  // Owned; null for an empty record.
  aip::Layer* wrapper = nullptr;
};

}  // namespace core
}  // namespace qdn
