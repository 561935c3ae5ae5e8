// HTTP GET requests over WinINet, with results handed to callbacks on the
// host's user-interface thread.
#pragma once

#include <string>

#include "qdnplatInternetRequest.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

// One GET of one URL (see __InternetRequest for how it runs and delivers).
class InternetGET : public __InternetRequest {
 public:
  // Takes ownership of both callbacks (either may be null), also when it
  // cannot be made (std::bad_alloc): they are deleted then.
  InternetGET(const std::string& url, qdn::utils::Callback* success, qdn::utils::Callback* failure, bool async);

 private:
  static std::shared_ptr<__InternetRequestImpl> makeState(const std::string& url, qdn::utils::Callback* success,
                                                          qdn::utils::Callback* failure, bool async);
};

// From now on, outcomes of worker threads are no longer delivered; a worker
// waiting for its delivery stops waiting. Called at pre-shutdown.
void stopInternetGETDeliveries();

}  // namespace plat
}  // namespace qdn
