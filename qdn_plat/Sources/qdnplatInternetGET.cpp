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
  HINTERNET request = InternetOpenUrlW(session, wideUrl, nullptr, 0, kGetFlags, 0);
  if (!request) {
    setWindowsFailure(GetLastError());
    deliverFailure();
    return;
  }
  if (!hasCallbacks()) {
    InternetCloseHandle(request);
    return;
  }
  std::string body;
  const bool failed = replyFailed(request) || !readBody(request, body);
  InternetCloseHandle(request);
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
