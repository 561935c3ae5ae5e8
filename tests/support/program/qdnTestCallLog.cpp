// Part of every test program: the simulated host keeps its log of suite
// calls from the start, for the tests that read it.
#include "vhHost.h"

namespace {
const bool gCallLogOn = [] {
  vhost::Host::instance().setCallLogging(true);
  return true;
}();
}  // namespace
