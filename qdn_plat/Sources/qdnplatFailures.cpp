#include "qdnplatFailures.h"

#include <atomic>

namespace qdn {
namespace plat {

namespace {
namespace qdnplatFailures {

std::atomic<FailureTeller> teller{nullptr};

}  // namespace qdnplatFailures
}  // namespace

FailureTeller setFailureTeller(FailureTeller replacement) { return qdnplatFailures::teller.exchange(replacement); }

void tellCurrentFailure() noexcept {
  const FailureTeller tell = qdnplatFailures::teller.load();
  if (!tell) return;
  try {
    tell();
  } catch (...) {
  }
}

}  // namespace plat
}  // namespace qdn
