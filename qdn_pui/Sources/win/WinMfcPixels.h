// Lengths in points times a UI scale as the peers' whole pixels.
#pragma once

#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

// The whole pixel nearest to `v`, halves away from zero (utils::round).
inline int __wholePixels(double v) { return static_cast<int>(utils::round(v)); }

}  // namespace pui
}  // namespace qdn
