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

__InternetGETImpl::__InternetGETImpl(const std::string& url, std::unique_ptr<qdn::utils::Callback>& success,
                                     std::unique_ptr<qdn::utils::Callback>& failure, bool async)
    : __InternetRequestImpl(internetGETService(), url, success, failure, async) {}

void __InternetGETImpl::run() {
  // The open hands out no handle before it returns: closing the session it
  // runs in is what ends it. That session is the request's own, with the
  // same user agent: closing the shared one would end every other request.
  // Watched before the shared handle is looked at, so that a shutdown either
  // ends this transfer or has left no handle to start it.
  __RequestDeadline deadline(internetRequestDeadline(), &service());
  if (!internetHandle()) {
    setNoSession();
    deliverFailure();
    return;
  }
  if (hasLineBreak(url())) {
    setWindowsFailure(ERROR_INTERNET_INVALID_URL);
    deliverFailure();
    return;
  }
  const CStringW wideUrl = qdn::utils::utf8ToCString(url());
  const CStringW agent = qdn::utils::utf8ToCString(internetUserAgent(service().agentPrefix));
  HINTERNET own = InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!own) {
    // As when the shared session could not be opened: the open's own error
    // number tells nothing of the request.
    setNoSession();
    deliverFailure();
    return;
  }
  deadline.watch(own);
  HINTERNET request = InternetOpenUrlW(own, wideUrl, nullptr, 0, kGetFlags, 0);
  if (!request) {
    const DWORD error = GetLastError();
    if (deadline.close(own)) {
      setWindowsFailure(error);
    } else {
      setTimedOut();
    }
    deliverFailure();
    return;
  }
  deadline.watch(request);
  if (!hasCallbacks()) {
    deadline.closeAll();
    return;
  }
  std::string body;
  bool failed = replyFailed(request) || !readBody(request, body);
  if (!deadline.closeAll()) {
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
    : __InternetRequest(makeState(url, success, failure, async)) {}

std::shared_ptr<__InternetRequestImpl> InternetGET::makeState(const std::string& url, qdn::utils::Callback* success,
                                                              qdn::utils::Callback* failure, bool async) {
  // Held until the state takes them: a state that cannot be made deletes
  // them.
  std::unique_ptr<qdn::utils::Callback> heldSuccess(success);
  std::unique_ptr<qdn::utils::Callback> heldFailure(failure);
  return std::make_shared<__InternetGETImpl>(url, heldSuccess, heldFailure, async);
}

void stopInternetGETDeliveries() { internetGETService().stop = true; }

}  // namespace plat
}  // namespace qdn
