// Not public API: the shared record behind qdn::core::Artboard handles.
#pragma once

#include <cstdint>

#include "qdnaipArtboard.h"

namespace qdn {
namespace core {

// The index of a record that holds no artboard.
constexpr int32_t kNoArtboardIndex = -2;

// One record per artboard index, shared by every handle of the artboard and
// kept in the core registry's artboard map under its index while handles
// hold it.
class __IntArtboardData {
 public:
  __IntArtboardData() : refCount(1), index(kNoArtboardIndex), wrapper(nullptr) {}
  __IntArtboardData(const __IntArtboardData&) = delete;
  __IntArtboardData& operator=(const __IntArtboardData&) = delete;
  virtual ~__IntArtboardData() { delete wrapper; }

  int32_t refCount;
  // The key in the artboard map; kNoArtboardIndex for an empty record.
  int32_t index;
  // Owned; null for an empty record.
  aip::Artboard* wrapper;
};

}  // namespace core
}  // namespace qdn
