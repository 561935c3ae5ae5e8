// Definitions of the process-wide suite pointers, grouped as in the header.
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

// --- Document and art suites ------------------------------------------------

// --- Text-engine suites -----------------------------------------------------

// --- User-interface suites --------------------------------------------------

}  // namespace aip
}  // namespace qdn
