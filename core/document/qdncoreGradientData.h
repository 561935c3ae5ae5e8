// Not public API: the shared record behind qdn::core::Gradient handles.
#pragma once

#include "qdnaipGradient.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

// One record per host gradient, shared by every handle of it and kept in the
// core registry's gradient map under the gradient handle.
class __IntGradientData : public __SharedRecord<void*> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::gradients); }
  ~__IntGradientData() override { delete wrapper; }

  // Owned; null for an empty record.
  aip::Gradient* wrapper = nullptr;
};

}  // namespace core
}  // namespace qdn
