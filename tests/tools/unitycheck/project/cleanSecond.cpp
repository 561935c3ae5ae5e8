// See cleanFirst.cpp.
#include <string>

// The header the first file included, reached through another: seen.
#include "pairIncludes.h"

namespace {
namespace cleanSecond {

int idOf(long value) { return static_cast<int>(value) + 2; }

}  // namespace cleanSecond
}  // namespace

int secondClean() { return cleanSecond::idOf(1) + pairWidth() * PAIR_WIDTH; }
