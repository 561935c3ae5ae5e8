#include "qdnplatInternetGET.h"

#include "qdnplatInternetImpl.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace plat {

namespace {

// INTERNET_FLAG_RELOAD, INTERNET_FLAG_NO_CACHE_WRITE, INTERNET_FLAG_NO_UI and
// INTERNET_FLAG_PRAGMA_NOCACHE.
constexpr DWORD kGetFlags = 0x84000300;

}  // namespace

__InternetGETImpl::__InternetGETImpl(const std::string& url, qdn::utils::Callback* success,
                                     qdn::utils::Callback* failure, bool async)
    : __InternetRequestImpl(internetGETService(), url, success, failure, async) {}

void __InternetGETImpl::run() {
  HINTERNET session = internetHandle();
  if (!session) {
    setFailure(-1, "Could not open WinINet internet connection");
    deliverFailure();
    return;
  }
  if (hasLineBreak(url())) {
    setWindowsFailure(ERROR_INTERNET_INVALID_URL);
    deliverFailure();
    return;
  }
  const CStringW wideUrl = qdn::utils::utf8ToCString(url());
  // The open has no handle of its own to close before it returns: until
  // then the time-outs of WinINet's operations end it.
  __RequestDeadline deadline(internetRequestDeadline());
  HINTERNET request = InternetOpenUrlW(session, wideUrl, nullptr, 0, kGetFlags, 0);
  if (!request) {
    setWindowsFailure(GetLastError());
    deliverFailure();
    return;
  }
  deadline.watch(request);
  if (!hasCallbacks()) {
    deadline.close(request);
    return;
  }
  std::string body;
  bool failed = replyFailed(request) || !readBody(request, body);
  if (!deadline.close(request)) {
    setTimedOut();
    failed = true;
  }
  if (failed) {
    deliverFailure();
    return;
  }
  setResponse(body);
  deliverSuccess();
}

InternetGET::InternetGET(const std::string& url, qdn::utils::Callback* success, qdn::utils::Callback* failure,
                         bool async)
    : __InternetRequest(std::make_shared<__InternetGETImpl>(url, success, failure, async)) {}

void stopInternetGETDeliveries() { internetGETService().stop = true; }

}  // namespace plat
}  // namespace qdn
