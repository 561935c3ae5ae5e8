// Definitions of the process-wide suite pointers, grouped as in the header.
#include "qdnaipSuites.h"

// "AI Unicode String Suite" 10, outside the namespace: the SDK's string
// classes reach it by this global name.
const AIUnicodeStringSuite* sAIUnicodeString = nullptr;

namespace qdn {
namespace aip {

// --- Plug-in and application suites -----------------------------------------

// --- Document and art suites ------------------------------------------------

// --- Text-engine suites -----------------------------------------------------

// --- User-interface suites --------------------------------------------------

}  // namespace aip
}  // namespace qdn
