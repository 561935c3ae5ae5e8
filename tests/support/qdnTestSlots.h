// Where a class's virtual operations sit in its table of virtual operations,
// for the tests that check the tables' order.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace qdntest {

// The slot of a virtual member function in its class's table of virtual
// operations: a pointer to a virtual member function holds 1 + the slot's
// byte offset (the Itanium C++ ABI, which the project's compilers follow).
// -1 for a function that is not virtual.
template <class F>
std::ptrdiff_t slotOf(F function) {
  struct {
    std::ptrdiff_t pointer;
    std::ptrdiff_t adjustment;
  } raw;
  static_assert(sizeof raw == sizeof function, "a pointer to member function is two words");
  std::memcpy(&raw, &function, sizeof raw);
  if (!(raw.pointer & 1)) return -1;  // not virtual
  return (raw.pointer - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// One operation of a table: its name and its slot.
struct Slot {
  const char* name;
  std::ptrdiff_t slot;
};

// Expects the operations one after another in the table, the first at slot
// `first`.
inline void expectSlotsInOrder(std::ptrdiff_t first, const std::vector<Slot>& slots) {
  std::ptrdiff_t expected = first;
  for (const Slot& s : slots) EXPECT_EQ(s.slot, expected++) << s.name;
}

}  // namespace qdntest

// A row of expectSlotsInOrder for the member `Class::member` (not overloaded).
#define QDN_SLOT(Class, member) \
  qdntest::Slot { #member, qdntest::slotOf(&Class::member) }
