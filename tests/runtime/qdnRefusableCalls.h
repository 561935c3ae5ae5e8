// Not a test: the host calls of a recorded run that can answer an error,
// each with the number of calls of its function before it, for a test that
// refuses each of them alone in turn (Host::failFunction's `after`).
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "vhHost.h"

namespace qdntest {

struct RefusableCall {
  vhost::SuiteCall call;
  int after = 0;

  std::string name() const {
    return call.suite + " " + std::to_string(call.function) + " refused after " + std::to_string(after);
  }
  void refuseOnce(vhost::Host& host, SPErr error) const {
    host.failFunction(call.suite, call.version, call.function, error, 1, after);
  }
};

inline std::vector<RefusableCall> refusableCalls(const std::vector<vhost::SuiteCall>& calls) {
  std::vector<RefusableCall> found;
  std::map<std::tuple<std::string, int, int>, int> seen;
  for (const vhost::SuiteCall& call : calls) {
    const int after = seen[{call.suite, call.version, call.function}]++;
    if (vhost::Host::answersAnError(call.suite, call.version, call.function)) found.push_back({call, after});
  }
  return found;
}

}  // namespace qdntest
