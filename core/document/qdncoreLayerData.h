// Not public API: the shared record behind qdn::core::Layer handles.
#pragma once

#include <AIHandleTypes.h>

#include <cstdint>

#include "qdnaipLayer.h"

namespace qdn {
namespace core {

class Layer;

// A new handle, owned by the caller, of a wrapper that a host-bridge
// operation made (the handle takes it over); null for a null wrapper. A
// wrapper that the handle cannot take over is deleted.
Layer* layerFromWrapper(aip::Layer* wrapper);

// One record per host layer, shared by every handle of it and kept in the
// core registry's layer map under the layer handle while handles hold it.
class __IntLayerData {
 public:
  __IntLayerData() : refCount(1), layer(nullptr), wrapper(nullptr) {}
  __IntLayerData(const __IntLayerData&) = delete;
  __IntLayerData& operator=(const __IntLayerData&) = delete;
  virtual ~__IntLayerData() { delete wrapper; }

  int32_t refCount;
  // The key in the layer map; null for an empty record.
  AILayerHandle layer;
  // Owned; null for an empty record.
  aip::Layer* wrapper;
};

}  // namespace core
}  // namespace qdn
