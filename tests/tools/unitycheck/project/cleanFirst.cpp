// Two files that keep the rule: each keeps its names in a namespace named
// after it inside the anonymous namespace, its macro undefined at its end
// and its using-directive where no other file reaches, includes the headers
// whose names it uses, and its global objects do nothing when they are made
// or go.
#include <map>
#include <numeric>
#include <string>

#include "pairConfigured.h"
#include "pairDefaults.h"
#include "pairIncluded.h"
#include "pairNames.h"
#include "pairTemplates.h"

namespace {

// A header's name brought into the anonymous namespace, which the second
// file reaches too but also finds itself.
using pairs::ten;

namespace cleanFirst {

using namespace std::string_literals;

#define PAIR_SCALE 3
int idOf(int value) { return value * PAIR_SCALE; }
#undef PAIR_SCALE

std::string nameOf() { return "first"s; }

int counted() {
  const std::map<int, int> counts{{1, 2}};
  return std::accumulate(counts.begin(), counts.end(), 0, [](int sum, const auto& row) { return sum + row.second; });
}

}  // namespace cleanFirst
}  // namespace

std::string kept = "kept";

int firstClean() {
  return cleanFirst::idOf(1) + static_cast<int>(cleanFirst::nameOf().size()) + pairWidth() + cleanFirst::counted() +
         pairSizeOf<pairs::Box>() + pairSpan() + pairVolume(1, 2) + ten();
}
