// See cleanFirst.cpp.
#include <string>

namespace {
namespace cleanSecond {

int idOf(long value) { return static_cast<int>(value) + 2; }

}  // namespace cleanSecond
}  // namespace

int secondClean() { return cleanSecond::idOf(1); }
