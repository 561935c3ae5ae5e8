#include "qdnplatInternetImpl.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread.hpp>

#include <algorithm>
#include <list>
#include <new>
#include <optional>

#include "qdnplatTimer.h"
#include "qdnutilsStrings.h"
#include "qdnutilsNeverFreed.h"

namespace qdn {
namespace plat {

namespace {

constexpr DWORD kTextUnits = 4095;
constexpr uint32_t kDefaultDeadlineMs = 45000;
std::atomic<uint32_t> gDeadlineMs{kDefaultDeadlineMs};

// Worker threads. A worker is not left to itself once started: the process
// keeps each thread until it has ended, so that unloading the library can
// wait for the workers still running (their code would go with it).
struct Worker {
  boost::thread thread;
  std::atomic<bool> done{false};
};

struct Workers {
  std::mutex mutex;
  std::list<std::unique_ptr<Worker>> list;
};

Workers& workers() {
  static auto* w = utils::neverFreed(new Workers);
  return *w;
}

// Joins the workers that have ended; lock held.
void reapEndedWorkers(Workers& w) {
  for (auto it = w.list.begin(); it != w.list.end();) {
    if ((*it)->done) {
      (*it)->thread.join();
      it = w.list.erase(it);
    } else {
      ++it;
    }
  }
}

struct UnloadGuard {
  ~UnloadGuard() { shutDownInternetRequests(); }
} unloadGuard;

// The text of a reply's header, asked for by its HttpQueryInfo level;
// false when the reply has none.
bool queryReplyText(HINTERNET request, DWORD level, std::string& text) {
  std::vector<WCHAR> buffer(64);
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(WCHAR));
    if (HttpQueryInfoW(request, level, buffer.data(), &size, nullptr)) {
      text = qdn::utils::cstringToUtf8(CStringW(buffer.data(), static_cast<int>(size / sizeof(WCHAR))));
      return true;
    }
    // A value longer than any sound header line is no value.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size / sizeof(WCHAR) <= buffer.size() ||
        size > 65536)
      return false;
    buffer.resize(size / sizeof(WCHAR) + 1);
  }
}

// The length of the body a reply announces in its Content-Length line (one
// beyond counting as the largest); none when it announces none, gives it in
// other than decimal digits, sends its body in chunks (which the length
// then does not describe) or is of a status that has no body.
std::optional<uint64_t> declaredBodyLength(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) &&
      (status < 200 || status == 204 || status == 304))
    return std::nullopt;
  std::string encoding;
  if (queryReplyText(request, HTTP_QUERY_TRANSFER_ENCODING, encoding)) {
    encoding = qdn::utils::toLower(qdn::utils::trim(encoding));
    if (!encoding.empty() && encoding != "identity") return std::nullopt;
  }
  std::string text;
  if (!queryReplyText(request, HTTP_QUERY_CONTENT_LENGTH, text)) return std::nullopt;
  text = qdn::utils::trim(text);
  if (text.empty()) return std::nullopt;
  uint64_t length = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<uint64_t>(c - '0');
    length = length > (UINT64_MAX - digit) / 10 ? UINT64_MAX : length * 10 + digit;
  }
  return length;
}

}  // namespace

// A delivery scheduled on the hidden window: it keeps the request's state
// alive until it has run (or was cancelled), whatever became of the request
// and of its worker meanwhile.
class __ScheduledDelivery : public qdn::utils::Callback {
 public:
  __ScheduledDelivery(std::shared_ptr<__InternetRequestImpl> impl, bool success)
      : impl_(std::move(impl)), success_(success) {}
  // Pre-shutdown may begin after the worker scheduled this delivery and
  // before its timer fires; the worker only notices at its next look, so
  // the delivery checks for itself.
  void call() override {
    if (!impl_->service_.stop) impl_->runScheduled(success_);
  }
  Callback* clone() const override { return new __ScheduledDelivery(impl_, success_); }

 private:
  std::shared_ptr<__InternetRequestImpl> impl_;
  bool success_;
};

__InternetService& internetGETService() {
  static auto* s = utils::neverFreed(new __InternetService("QDNplatform GET/", -1));
  return *s;
}

__InternetService& internetPOSTService() {
  static auto* s = utils::neverFreed(new __InternetService("QDNplatform POST/", 10));
  return *s;
}

std::string windowsVersionText(int32_t code) {
  switch (code) {
    case 60001:
      return "/6.0.1";
    case 60002:
      return "/6.0.2";
    case 60100:
      return "/6.1.0";
    case 60101:
      return "/6.1.1";
    case 60200:
      return "/6.2.0";
    case 60300:
      return "/6.3.0";
    case 100000:
      return "/10.0.0";
    default:
      return "/6.0.0";
  }
}

std::string internetUserAgent(const char* prefix) {
  return std::string(prefix) + "WinINet Windows" + windowsVersionText(osVersion()) + " (x64)";
}

int32_t internetErrorCode(int32_t raw, int32_t noHandleCode) {
  switch (raw) {
    case 0:
      return 0;
    case -1:
      return noHandleCode;
    case ERROR_INTERNET_OPERATION_CANCELLED:
      return 20;
    case ERROR_INTERNET_INVALID_URL:
      return 30;
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
      return 40;
    case ERROR_INTERNET_TIMEOUT:
      return 50;
    case ERROR_INTERNET_NO_DIRECT_ACCESS:
      return 60;
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return 70;
    case ERROR_INTERNET_SERVER_UNREACHABLE:
      return 80;
    case ERROR_INTERNET_CANNOT_CONNECT:
      return 90;
    case ERROR_INTERNET_CONNECTION_ABORTED:
    case ERROR_INTERNET_CONNECTION_RESET:
    case ERROR_INTERNET_DISCONNECTED:
      return 100;
    case ERROR_HTTP_REDIRECT_FAILED:
      return 110;
    case ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR:
    case ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR:
    case ERROR_INTERNET_REDIRECT_SCHEME_CHANGE:
    case ERROR_INTERNET_HTTPS_HTTP_SUBMIT_REDIR:
      return 120;
    case ERROR_HTTP_INVALID_SERVER_RESPONSE:
      return 130;
    case ERROR_INTERNET_CLIENT_AUTH_CERT_NEEDED:
      return 140;
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_SEC_CERT_ERRORS:
    case ERROR_INTERNET_SEC_CERT_REVOKED:
      return 150;
    case ERROR_INTERNET_SEC_INVALID_CERT:
      return 160;
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
      return 170;
    case ERROR_INTERNET_INVALID_CA:
      return 180;
    case ERROR_INTERNET_ITEM_NOT_FOUND:
      return 190;
    default:
      return 10;
  }
}

std::string internetErrorText(DWORD error) {
  WCHAR text[kTextUnits];
  if (error == ERROR_INTERNET_EXTENDED_ERROR) {
    DWORD extended = 0;
    DWORD length = kTextUnits;
    if (!InternetGetLastResponseInfoW(&extended, text, &length)) return "Unknown extended WinINet error";
    return qdn::utils::cstringToUtf8(CStringW(text, static_cast<int>(length)));
  }
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                     MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, kTextUnits, nullptr);
  if (length == 0) return "Unknown WinINet error";
  return qdn::utils::cstringToUtf8(CStringW(text, static_cast<int>(length)));
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

void shutDownInternetRequests() {
  __InternetService* services[] = {&internetGETService(), &internetPOSTService()};
  for (__InternetService* s : services) {
    s->stop = true;
    // Closing the handle cancels whatever a worker is waiting for on it.
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->handle) InternetCloseHandle(s->handle);
    s->handle = nullptr;
    for (__RequestDeadline* d : s->ownSessionDeadlines) d->expire();
  }
  std::list<std::unique_ptr<Worker>> running;
  {
    Workers& w = workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    running.swap(w.list);
  }
  for (auto& worker : running) worker->thread.join();
}

void resumeInternetDeliveries() {
  internetGETService().stop = false;
  internetPOSTService().stop = false;
}

uint32_t internetRequestDeadline() { return gDeadlineMs; }

void setInternetRequestDeadline(uint32_t ms) { gDeadlineMs = ms ? ms : kDefaultDeadlineMs; }

__RequestDeadline::__RequestDeadline(uint32_t ms, __InternetService* service)
    : service_(service), deadline_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {
  // Registered before the watcher starts: a registration that runs out of
  // memory leaves no thread behind.
  if (service_) {
    std::lock_guard<std::mutex> lock(service_->mutex);
    service_->ownSessionDeadlines.push_back(this);
  }
  try {
    watcher_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (ended_.wait_until(lock, deadline_, [this] { return stopping_; })) return;
      passed_ = true;
      closeAllLocked();
    });
  } catch (...) {
    // Without its watcher the transfer would have no deadline: the request
    // fails instead, as one out of memory does (a thread that cannot start
    // is the system out of resources).
    unregister();
    throw std::bad_alloc();
  }
}

void __RequestDeadline::unregister() {
  if (!service_) return;
  std::lock_guard<std::mutex> lock(service_->mutex);
  auto& live = service_->ownSessionDeadlines;
  const auto it = std::find(live.begin(), live.end(), this);
  if (it != live.end()) live.erase(it);
}

__RequestDeadline::~__RequestDeadline() {
  unregister();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // What a transfer that ended by an exception left open.
    closeAllLocked();
  }
  ended_.notify_all();
  if (watcher_.joinable()) watcher_.join();
}

void __RequestDeadline::watch(HINTERNET handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  try {
    handles_.push_back(handle);
  } catch (...) {
    // A handle it cannot watch is closed at once: none is left open.
    InternetCloseHandle(handle);
    throw;
  }
  if (passed_) closeAllLocked();
}

bool __RequestDeadline::close(HINTERNET handle) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto it = std::find(handles_.begin(), handles_.end(), handle);
  if (it == handles_.end()) return false;
  handles_.erase(it);
  InternetCloseHandle(handle);
  return true;
}

bool __RequestDeadline::passed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return passed_;
}

bool __RequestDeadline::closeAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (passed_) return false;
  closeAllLocked();
  return true;
}

void __RequestDeadline::expire() {
  std::lock_guard<std::mutex> lock(mutex_);
  passed_ = true;
  closeAllLocked();
}

void __RequestDeadline::closeAllLocked() {
  while (!handles_.empty()) {
    InternetCloseHandle(handles_.back());
    handles_.pop_back();
  }
}

bool __InternetRequest::startWorkerThread(const std::shared_ptr<__InternetRequestImpl>& impl) {
  Workers& w = workers();
  std::lock_guard<std::mutex> lock(w.mutex);
  reapEndedWorkers(w);
  // The worker and its place in the list are made before its thread starts
  // and handed to the list without allocating: whatever fails (memory ran
  // out) fails before the thread runs, and the request is told it did not
  // start.
  std::list<std::unique_ptr<Worker>> made;
  try {
    made.push_back(std::make_unique<Worker>());
    Worker* self = made.back().get();
    std::shared_ptr<__InternetRequestImpl> state = impl;
    self->thread = boost::thread([state, self]() mutable {
      state->work();
      state.reset();  // the request's state may end here, on this thread
      self->done = true;
    });
  } catch (...) {
    return false;
  }
  w.list.splice(w.list.end(), made);
  return true;
}

// --- The request handle ---------------------------------------------------------------

__InternetRequest::__InternetRequest(std::shared_ptr<__InternetRequestImpl> impl) : impl_(std::move(impl)) {}

__InternetRequest::~__InternetRequest() { impl_->abandon(); }

bool __InternetRequest::isAsync() const { return impl_->async(); }

void __InternetRequest::start() {
  // The state outlives this call even when a callback destroys the request.
  std::shared_ptr<__InternetRequestImpl> impl = impl_;
  impl->start([&impl] { return startWorkerThread(impl); });
}

bool __InternetRequest::isRunning() const { return impl_->running(); }
std::string __InternetRequest::response() const { return impl_->response(); }
int32_t __InternetRequest::errorCode() const { return impl_->errorCode(); }
int32_t __InternetRequest::rawErrorCode() const { return impl_->rawError(); }
std::string __InternetRequest::errorText() const { return impl_->errorText(); }

// --- The shared request state ------------------------------------------------------

__InternetRequestImpl::__InternetRequestImpl(__InternetService& service, const std::string& url,
                                             std::unique_ptr<qdn::utils::Callback>& success,
                                             std::unique_ptr<qdn::utils::Callback>& failure, bool async)
    : service_(service), async_(async), url_(url) {
  std::lock_guard<std::mutex> lock(service_.mutex);
  if (!service_.handle) {
    // Null again when this fails; the next request tries again.
    const CStringW agent = qdn::utils::utf8ToCString(internetUserAgent(service_.agentPrefix));
    service_.handle = InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  }
  // A user once made, and no sooner: a request whose making fails (memory
  // ran out for the agent's text) has no destructor to give its use back,
  // and the service's handle would stay open for good.
  ++service_.users;
  // Nothing fails from here on: the destructor gives the callbacks back.
  success_ = success.release();
  failure_ = failure.release();
}

__InternetRequestImpl::~__InternetRequestImpl() {
  deleteCallbacks();
  std::lock_guard<std::mutex> lock(service_.mutex);
  if (--service_.users == 0 && service_.handle) {
    InternetCloseHandle(service_.handle);
    service_.handle = nullptr;
  }
}

void __InternetRequestImpl::abandon() {
  abandoned_ = true;
  if (callbacksRunning_ == 0) deleteCallbacks();
}

void __InternetRequestImpl::deleteCallbacks() {
  delete success_.exchange(nullptr);
  delete failure_.exchange(nullptr);
}

std::string __InternetRequestImpl::response() const {
  std::lock_guard<std::mutex> lock(outcomeMutex_);
  return response_;
}

int32_t __InternetRequestImpl::rawError() const {
  std::lock_guard<std::mutex> lock(outcomeMutex_);
  return rawError_;
}

int32_t __InternetRequestImpl::errorCode() const { return internetErrorCode(rawError(), service_.noHandleCode); }

std::string __InternetRequestImpl::errorText() const {
  std::lock_guard<std::mutex> lock(outcomeMutex_);
  return errorText_;
}

HINTERNET __InternetRequestImpl::internetHandle() const {
  std::lock_guard<std::mutex> lock(service_.mutex);
  return service_.handle;
}

void __InternetRequestImpl::setFailure(int32_t raw, const std::string& text) {
  std::lock_guard<std::mutex> lock(outcomeMutex_);
  rawError_ = raw;
  errorText_ = text;
}

void __InternetRequestImpl::setWindowsFailure(DWORD error) {
  setFailure(static_cast<int32_t>(error), internetErrorText(error));
}

void __InternetRequestImpl::setResponse(const std::string& response) {
  std::lock_guard<std::mutex> lock(outcomeMutex_);
  response_ = response;
}

bool __InternetRequestImpl::replyFailed(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  // Every reply has a status: one Windows will not tell may be an error
  // page.
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) {
    setWindowsFailure(GetLastError());
    return true;
  }
  // Redirects are followed before the reply gets here: a redirect that
  // reaches the request (one that names no new address) is no reply either.
  if (status < 300) return false;
  std::string text = "HTTP status " + std::to_string(status);
  WCHAR reason[256];
  size = sizeof reason;
  if (HttpQueryInfoW(request, HTTP_QUERY_STATUS_TEXT, reason, &size, nullptr) && size > 0)
    text += " " + qdn::utils::cstringToUtf8(CStringW(reason, static_cast<int>(size / sizeof(WCHAR))));
  setFailure(static_cast<int32_t>(status), text);
  return true;
}

bool __InternetRequestImpl::readBody(HINTERNET request, std::string& body) {
  const std::optional<uint64_t> declared = declaredBodyLength(request);
  char chunk[4096];
  for (;;) {
    if (body.size() > kMaxReplyBytes) {
      // Far more than anything the system fetches: a server that sends this
      // much would only exhaust the host application's memory.
      setFailure(ERROR_NOT_ENOUGH_MEMORY, "The reply is larger than " + std::to_string(kMaxReplyBytes >> 20) + " MiB");
      body.clear();
      return false;
    }
    DWORD got = 0;
    if (!InternetReadFile(request, chunk, sizeof chunk, &got)) {
      // A reply cut short is no reply: what came of it is dropped.
      setWindowsFailure(GetLastError());
      body.clear();
      return false;
    }
    if (got == 0) {
      // WinINet may end a body the server cut short as it ends a whole one:
      // only its declared length tells them apart.
      if (declared && body.size() < *declared) {
        setWindowsFailure(ERROR_INTERNET_CONNECTION_ABORTED);
        body.clear();
        return false;
      }
      return true;
    }
    body.append(chunk, got);
  }
}

void __InternetRequestImpl::start(const std::function<bool()>& startThread) {
  if (running_.exchange(true)) return;
  if (!async_) {
    work();
    return;
  }
  // Without the hidden window no answer could come back from the worker:
  // the request fails here, with Windows' reason.
  if (!timerWindowReady()) {
    const DWORD refusal = GetLastError();
    setWindowsFailure(refusal ? refusal : ERROR_NOT_ENOUGH_MEMORY);
    deliverFailure();
    reset();
    return;
  }
  if (!startThread()) {
    deliverFailure();
    reset();
  }
}

void __InternetRequestImpl::work() {
  bool failed = false;
  bool outOfMemory = false;
  try {
    run();
  } catch (const std::bad_alloc&) {
    failed = outOfMemory = true;
  } catch (...) {
    failed = true;
  }
  if (failed) {
    // Memory running out is told as the system tells it; any other failure
    // with what the request had found so far.
    try {
      if (outOfMemory) setWindowsFailure(ERROR_NOT_ENOUGH_MEMORY);
    } catch (...) {
      // No memory for its text either: the failure goes without it.
    }
    try {
      deliverFailure();
    } catch (...) {
    }
  }
  reset();
}

void __InternetRequestImpl::deliver(bool success) {
  std::atomic<bool>& delivered = success ? successDelivered_ : failureDelivered_;
  if (!(success ? success_ : failure_).load()) return;
  // Where the user-interface thread cannot be found (the system refuses its
  // list of threads), the request's kind tells where it runs: one that is
  // not asynchronous on the thread that started it, the user-interface
  // thread; an asynchronous one on a worker of its own. Its outcome is
  // still told.
  DWORD uiThread = 0;
  const bool onUiThread = mainThreadId(uiThread) ? GetCurrentThreadId() == uiThread : !async_;
  if (onUiThread) {
    runScheduled(success);
    return;
  }
  if (service_.stop || abandoned_) return;
  const uint64_t id = scheduleCallback(new __ScheduledDelivery(shared_from_this(), success), 0);
  // Nothing can hand the result over (no hidden window): nothing to wait for.
  if (id == 0) return;
  while (!delivered) {
    // The scheduled delivery holds the state alive on its own, so the wait
    // may end while it runs.
    if (service_.stop || abandoned_) {
      cancelScheduledCallback(id);
      return;
    }
    boost::this_thread::sleep(boost::posix_time::milliseconds(100));
  }
}

void __InternetRequestImpl::runScheduled(bool success) {
  std::atomic<bool>& delivered = success ? successDelivered_ : failureDelivered_;
  // Marks the delivery done however the callback ends, so the worker stops
  // waiting.
  // A request destroyed from inside the callback has its callbacks deleted
  // once the callback has returned.
  struct Done {
    __InternetRequestImpl& impl;
    std::atomic<bool>& flag;
    ~Done() {
      if (--impl.callbacksRunning_ == 0 && impl.abandoned_) impl.deleteCallbacks();
      flag = true;
    }
  } done{*this, delivered};
  ++callbacksRunning_;
  qdn::utils::Callback* callback = (success ? success_ : failure_).load();
  if (callback && !abandoned_) callback->call();
}

void __InternetRequestImpl::reset() {
  {
    std::lock_guard<std::mutex> lock(outcomeMutex_);
    rawError_ = 0;
    errorText_.clear();
    response_.clear();
  }
  successDelivered_ = false;
  failureDelivered_ = false;
  running_ = false;
}

}  // namespace plat
}  // namespace qdn
