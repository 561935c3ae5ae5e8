#include "qdnTestSweepShare.h"

#include <cstdio>
#include <cstdlib>

namespace qdntest {

namespace {

SweepShare fromEnvironment() {
  const char* given = std::getenv("QDN_SWEEP_SHARE");
  if (!given || !*given) return {};
  int index = -1, count = 0;
  char rest = 0;
  if (std::sscanf(given, "%d/%d%c", &index, &count, &rest) != 2 || count < 1 || index < 0 || index >= count) {
    std::fprintf(stderr, "QDN_SWEEP_SHARE: expected I/N with 0 <= I < N, got %s; every row runs\n", given);
    return {};
  }
  return {index, count};
}

}  // namespace

SweepShare sweepShare() {
  // Read once: a value that is told is told once, for all the sweeps.
  static const SweepShare share = fromEnvironment();
  return share;
}

}  // namespace qdntest
