#include "qdnplatFailures.h"

#include <atomic>

namespace qdn {
namespace plat {

namespace {
namespace qdnplatFailures {

std::atomic<FailureTeller> teller{nullptr};
// The ways into the plug-in's code on the thread's stack.
thread_local int entered = 0;

}  // namespace qdnplatFailures
}  // namespace

FailureTeller setFailureTeller(FailureTeller replacement) { return qdnplatFailures::teller.exchange(replacement); }

__EnteredPluginCode::__EnteredPluginCode() noexcept : outermost_(qdnplatFailures::entered++ == 0) {}

__EnteredPluginCode::~__EnteredPluginCode() { --qdnplatFailures::entered; }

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
