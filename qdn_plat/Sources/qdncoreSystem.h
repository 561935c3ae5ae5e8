// Facts about the system the plug-in runs on, for client code.
#pragma once

#include <cstdint>

namespace qdn {
namespace core {

// The running Windows version as a code: 100000 (10.0 or later), 60300
// (8.1), 60200 (8), 60101 (7 SP1), 60100 (7), 60002 (Vista SP2), 60001
// (Vista SP1), 60000 (older); 0 for anything else.
int32_t osVersion();

}  // namespace core
}  // namespace qdn
