// HTTP POST requests of URL-encoded forms over WinINet, with results handed
// to callbacks on the host's user-interface thread as for GET requests.
#pragma once

#include <string>

#include "qdnplatInternetRequest.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

class PersistentDictionary;

// One POST of a form to a URL, run and delivered as a GET is (see
// __InternetRequest). The form body is built at construction from the
// dictionary's members in byte order of their keys: key=value pairs joined
// by "&", keys and values percent-encoded, Booleans as 1 or 0, numbers with
// every digit they hold, arrays and objects as their compact JSON text, null
// values empty.
//
// The URL must begin with "http://" or "https://", name a server and hold a
// "/" after it; otherwise the failure callback runs with raw error -1
// (error code 10) and a text that says what is missing.
class InternetPOST : public __InternetRequest {
 public:
  // Reads the dictionary (which may be null: an empty body) only here; takes
  // ownership of both callbacks (either may be null), also when it cannot
  // be made (std::bad_alloc): they are deleted then.
  InternetPOST(const std::string& url, PersistentDictionary* form, qdn::utils::Callback* success,
               qdn::utils::Callback* failure, bool async);

 private:
  static std::shared_ptr<__InternetRequestImpl> makeState(const std::string& url, PersistentDictionary* form,
                                                          qdn::utils::Callback* success,
                                                          qdn::utils::Callback* failure, bool async);
};

// As stopInternetGETDeliveries, for POST requests.
void stopInternetPOSTDeliveries();

// Every byte but ASCII letters, digits, "-", ".", "_" and "~" as "%" and two
// lower-case hexadecimal digits.
std::string urlEncode(const std::string& text);

// The form body of a dictionary (empty for null, or for a node that is not
// an object).
std::string formBody(PersistentDictionary* form);

}  // namespace plat
}  // namespace qdn
