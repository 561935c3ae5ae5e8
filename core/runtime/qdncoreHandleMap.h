// Not public API: a map from host handles to the records that stand for
// them, for registries looked up once or more for every handle made.
//
// The handles are pointers and the records pointers too, so the map keeps
// them side by side in one power-of-two table, probed linearly from the slot
// that the handle's bits pick (a multiplication, no division), and fills an
// erased slot by moving the entries after it back, so that no mark is left
// behind. It is never more than half full. A null handle is never stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace qdn {
namespace core {

template <class Handle, class Record>
class HandleMap {
  static_assert(std::is_pointer<Handle>::value && std::is_pointer<Record>::value,
                "a handle map maps pointers to pointers");

 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // The record kept for `handle`, or null.
  Record find(Handle handle) const {
    if (!handle || slots_.empty()) return nullptr;
    for (size_t i = home(handle);; i = next(i)) {
      if (slots_[i].handle == handle) return slots_[i].record;
      if (!slots_[i].handle) return nullptr;
    }
  }

  // Keeps `record` for `handle`, in place of what was kept; nothing for a
  // null handle.
  void set(Handle handle, Record record) {
    if (!handle) return;
    if (2 * (size_ + 1) > slots_.size()) reserve(size_ + 1);
    size_t i = home(handle);
    while (slots_[i].handle && slots_[i].handle != handle) i = next(i);
    if (!slots_[i].handle) ++size_;
    slots_[i] = Slot{handle, record};
  }

  // Forgets `handle`; false when nothing was kept for it.
  bool erase(Handle handle) {
    if (!handle || slots_.empty()) return false;
    size_t hole = home(handle);
    while (slots_[hole].handle != handle) {
      if (!slots_[hole].handle) return false;
      hole = next(hole);
    }
    // Each entry of the run after the hole moves into it unless its own
    // slot lies cyclically after the hole, up to where the entry is.
    for (size_t i = next(hole); slots_[i].handle; i = next(i)) {
      const size_t own = home(slots_[i].handle);
      const bool stays = hole < i ? (own > hole && own <= i) : (own > hole || own <= i);
      if (stays) continue;
      slots_[hole] = slots_[i];
      hole = i;
    }
    slots_[hole] = Slot{};
    --size_;
    return true;
  }

  // Makes room for `count` handles without growing again.
  void reserve(size_t count) {
    size_t capacity = slots_.empty() ? kLeast : slots_.size();
    while (capacity < 2 * count) capacity *= 2;
    if (capacity != slots_.size()) rehash(capacity);
  }

  void clear() {
    slots_.clear();
    size_ = 0;
  }

 private:
  struct Slot {
    Handle handle = nullptr;
    Record record = nullptr;
  };
  static constexpr size_t kLeast = 16;

  // The top bits of the handle times 2^64 / phi: neighbouring handles (host
  // objects allocated one after another) spread over the whole table.
  size_t home(Handle handle) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(handle) * UINT64_C(0x9E3779B97F4A7C15)) >> shift_);
  }
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

  void rehash(size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    shift_ = 64;
    for (size_t c = capacity; c > 1; c /= 2) --shift_;
    size_ = 0;
    for (const Slot& slot : old)
      if (slot.handle) set(slot.handle, slot.record);
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  unsigned shift_ = 64;
};

}  // namespace core
}  // namespace qdn
