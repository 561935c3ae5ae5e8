// A header's namespace of names.
#pragma once

namespace pairs {
inline int ten() { return 10; }
}  // namespace pairs

// The same names, brought into a namespace of their own.
namespace pairnames {
using pairs::ten;
}  // namespace pairnames
