// Suites that the document model acquires with every art object but whose
// functions nothing calls yet. Each is offered with an empty table so that
// the acquisition succeeds, unless a real table of the suite is offered: that
// one wins, whichever registers first. A function is added to a suite's table
// (in its own file) when code comes to call it.

#include "vhHost.h"

namespace vhost {
namespace {

struct EmptySuite {
  void* functions[128] = {};
};
const EmptySuite kEmpty;

struct Placeholder {
  const char* name;
  int version;
};

constexpr Placeholder kPlaceholders[] = {
    {"AI Art Style Suite", 8},  {"AI Blend Style Suite", 5},      {"AI Group Suite", 5},
    {"AI Symbol Suite", 8},     {"AI Expand Suite", 4},           {"AI Pattern Suite", 10},
    {"AI Transform Art Suite", 3}, {"AI Mask Suite", 5},          {"AI Mesh Suite", 6},
    {"AI PathConstruction Suite", 5}, {"AI Placed Suite", 11},    {"AI Raster Suite", 10},
    {"AI Path Style Suite", 14}, {"AI Gradient Suite", 10},
};

struct OfferPlaceholders {
  OfferPlaceholders() {
    Host& host = Host::instance();
    for (const Placeholder& p : kPlaceholders)
      if (!host.offers(p.name, p.version)) host.offerSuite(p.name, p.version, &kEmpty);
  }
} offerPlaceholders;

}  // namespace

}  // namespace vhost
