// Suite tables whose functions are not all built yet: the slots left unset
// answer an error, so that a stray call fails rather than jumping through a
// null pointer.
#pragma once

#include <cstring>

namespace vhost {

// Fills the unset slots of a suite table (a struct of function pointers) with
// `answer`. `answer` takes no arguments: whatever a caller passes is left
// unread.
template <class Table, class Error>
Table withUnbuiltSlots(Table table, Error (*answer)()) {
  static_assert(sizeof(Table) % sizeof(void*) == 0, "a suite table holds pointers only");
  void* slots[sizeof(Table) / sizeof(void*)];
  std::memcpy(slots, &table, sizeof(Table));
  for (void*& slot : slots)
    if (!slot) slot = reinterpret_cast<void*>(answer);
  std::memcpy(&table, slots, sizeof(Table));
  return table;
}

// A table for a suite without a header of its own yet: room for any suite's
// functions, every slot unset until withUnbuiltSlots fills it.
struct UnbuiltSuite {
  void* functions[128] = {};
};

}  // namespace vhost
