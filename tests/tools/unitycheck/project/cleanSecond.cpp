// See cleanFirst.cpp.
#include <map>
#include <sstream>
#include <string>

#include "pairConfigured.h"
#include "pairDefaults.h"
// The header the first file included, reached through another: seen.
#include "pairIncludes.h"
#include "pairNames.h"
#include "pairTemplates.h"

namespace {
namespace cleanSecond {

using pairs::ten;

int idOf(long value) { return static_cast<int>(value) + 2; }

// The file's own type, printed by the header's template through its own
// operator<<, and a generic lambda that calls the file's own function.
struct Label {
  int number;
};
std::ostream& operator<<(std::ostream& out, const Label& label) { return out << label.number; }

int printed() {
  std::ostringstream out;
  pairPrint(out, Label{7});
  const auto pick = [](auto value) { return idOf(value); };
  const std::map<int, int> counts{{1, pick(2)}};
  return static_cast<int>(out.str().size() + counts.size()) + ten();
}

}  // namespace cleanSecond
}  // namespace

// The header's name the first file also brings in, found here through a
// using-directive of a namespace that brings it in.
namespace {
namespace cleanSecondNames {
using namespace pairnames;
int tenAgain() { return ten(); }
}  // namespace cleanSecondNames
}  // namespace

int secondClean() {
  return cleanSecondNames::tenAgain() + cleanSecond::idOf(1) + pairWidth() * PAIR_WIDTH + cleanSecond::printed() + pairSpan() + pairVolume(3, 4);
}
