/*
 * Asks the platform layer for the Windows version code and passes on only the listed codes,
 * turning others into 0.
 */
#include "qdncoreSystem.h"

#include "qdnplatTimer.h"

namespace qdn {
namespace core {

int32_t osVersion() {
  const int32_t code = qdn::plat::osVersion();
  switch (code) {
    case 100000: case 60300: case 60200: case 60101: case 60100: case 60002: case 60001: case 60000:
      return code;
    default:
      return 0;
  }
}

}  // namespace core
}  // namespace qdn
