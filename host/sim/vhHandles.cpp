#include "vhHandles.h"

namespace vhost {

uintptr_t newHandleValue() {
  // Multiples of 16 from 0x10000 up: they look like aligned addresses, and a
  // handle mistaken for another kind's finds nothing in that kind's table.
  static uintptr_t next = 0x10000;
  next += 16;
  return next;
}

}  // namespace vhost
