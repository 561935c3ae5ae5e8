// A header's namespace of names.
#pragma once

namespace pairs {
inline int ten() { return 10; }
}  // namespace pairs
