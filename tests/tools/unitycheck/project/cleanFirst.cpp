// Two files that keep the rule: each keeps its names in a namespace named
// after it inside the anonymous namespace, its macro undefined at its end
// and its using-directive where no other file reaches, and its global
// objects do nothing when they are made or go.
#include <string>

#include "pairIncluded.h"

namespace {
namespace cleanFirst {

using namespace std::string_literals;

#define PAIR_SCALE 3
int idOf(int value) { return value * PAIR_SCALE; }
#undef PAIR_SCALE

std::string nameOf() { return "first"s; }

}  // namespace cleanFirst
}  // namespace

std::string kept = "kept";

int firstClean() { return cleanFirst::idOf(1) + static_cast<int>(cleanFirst::nameOf().size()) + pairWidth(); }
