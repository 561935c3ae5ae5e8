// Not public API: the internal state of the HTTP requests, shared by GET
// and POST, and the process-wide state of each kind of request.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qdnplatInternetRequest.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

class __RequestDeadline;

// The process-wide state of one kind of request: its internet handle (from
// InternetOpenW with the kind's user agent), the number of live requests of
// the kind, and the stop flag set at pre-shutdown. The handle and the count
// change under the mutex: the last request may end on its worker thread.
struct __InternetService {
  explicit __InternetService(const char* prefix, int32_t noHandle) : agentPrefix(prefix), noHandleCode(noHandle) {}
  const char* const agentPrefix;  // "QDNplatform GET/" or "QDNplatform POST/"
  const int32_t noHandleCode;     // the error code of the raw error -1
  std::mutex mutex;
  HINTERNET handle = nullptr;
  int32_t users = 0;
  std::atomic<bool> stop{false};
  // The deadlines of the transfers under way that work in a session of
  // their own, which closing `handle` does not reach: shutdown ends them.
  std::vector<__RequestDeadline*> ownSessionDeadlines;
};

__InternetService& internetGETService();
__InternetService& internetPOSTService();

// "/10.0.0" and the others, by the code of osVersion; "/6.0.0" for an
// unknown code.
std::string windowsVersionText(int32_t code);
// The prefix, "WinINet Windows", the running Windows' version text and
// " (x64)".
std::string internetUserAgent(const char* prefix);
// The framework code of a raw error (`noHandleCode` for -1).
int32_t internetErrorCode(int32_t raw, int32_t noHandleCode);
// The text of a WinINet error number: the server's last response for
// ERROR_INTERNET_EXTENDED_ERROR, the system's message for the others.
std::string internetErrorText(DWORD error);

// Whether a URL holds a CR or LF, which would end its request line early
// and smuggle header lines in after it.
bool hasLineBreak(const std::string& text);

// The deadline of one request's transfer, from its start to the end of its
// reply. WinINet's time-outs hold for each operation alone: a server that
// sends a byte now and then keeps a read going for ever. When the deadline
// passes, a watcher thread closes the handles the request works on, which
// ends the call blocked on them; the request then fails as a time-out.
// Every handle watched is closed once: through `close` or `closeAll`, else
// as the deadline ends.
class __RequestDeadline {
 public:
  // With a service: the handles watched are ended at its shutdown too.
  // Throws std::bad_alloc when memory runs out or the watcher thread cannot
  // start: a transfer is never left without its deadline.
  explicit __RequestDeadline(uint32_t ms, __InternetService* service = nullptr);
  // Stops watching; closes the handles still watched (those of a transfer
  // that an exception ended).
  ~__RequestDeadline();
  __RequestDeadline(const __RequestDeadline&) = delete;
  __RequestDeadline& operator=(const __RequestDeadline&) = delete;

  // Closes the handle at the deadline, handles watched later first; at once
  // when the deadline has passed, or when memory runs out for watching it
  // (std::bad_alloc is thrown then).
  void watch(HINTERNET handle);
  // Closes the handle now; false when the deadline closed it already (the
  // transfer on it was cut short).
  bool close(HINTERNET handle);
  // Closes every handle watched now; false when the deadline closed them.
  bool closeAll();
  bool passed() const;
  // Passes the deadline now: closes every handle watched.
  void expire();

 private:
  void closeAllLocked();
  // Takes this deadline off the service's list, if it is there.
  void unregister();

  __InternetService* const service_;

  mutable std::mutex mutex_;
  std::condition_variable ended_;
  std::vector<HINTERNET> handles_;
  bool passed_ = false;
  bool stopping_ = false;
  const std::chrono::steady_clock::time_point deadline_;
  std::thread watcher_;
};

// What GET and POST requests share: the outcome, the callbacks, running,
// delivering and resetting. Shared between the request's owner, its worker
// thread and its scheduled deliveries; it ends with the last of them.
class __InternetRequestImpl : public std::enable_shared_from_this<__InternetRequestImpl> {
 public:
  // The most a reply body may hold, far above anything the system fetches; a
  // longer reply is a failure.
  static constexpr size_t kMaxReplyBytes = size_t{16} << 20;

  // Takes both callbacks over once it is made, as its last step: when
  // making it fails (memory ran out), they stay with the caller's holders,
  // which delete them. Counts itself among the service's users and opens
  // the service's internet handle when there is none.
  __InternetRequestImpl(__InternetService& service, const std::string& url,
                        std::unique_ptr<qdn::utils::Callback>& success,
                        std::unique_ptr<qdn::utils::Callback>& failure, bool async);
  virtual ~__InternetRequestImpl();
  __InternetRequestImpl(const __InternetRequestImpl&) = delete;
  __InternetRequestImpl& operator=(const __InternetRequestImpl&) = delete;

  bool async() const { return async_; }
  bool running() const { return running_; }
  std::string response() const;
  int32_t rawError() const;
  int32_t errorCode() const;
  std::string errorText() const;

  // Starts unless running: runs the worker here, or starts its thread
  // through `startThread` (false: the failure is delivered at once).
  void start(const std::function<bool()>& startThread);
  // The worker: the request, then the reset; an exception ends in the
  // failure.
  void work();
  // The owner is gone (on the user-interface thread): no callback runs
  // from now on, and both are deleted, at once or, when this happens inside
  // one of them, as soon as it returns.
  void abandon();

 protected:
  virtual void run() = 0;

  const std::string& url() const { return url_; }
  bool hasCallbacks() const { return success_.load() || failure_.load(); }
  // The service's internet handle as it is now.
  HINTERNET internetHandle() const;
  __InternetService& service() const { return service_; }

  void setFailure(int32_t raw, const std::string& text);
  // The failure of a WinINet call: its error number and text.
  void setWindowsFailure(DWORD error);
  void setResponse(const std::string& response);

  // Whether a reply opened on `request` is an error page (status 400 or
  // more) or a redirect left unfollowed (3xx); then the failure is set to
  // the status. A reply whose status Windows will not tell fails too, with
  // Windows' reason.
  bool replyFailed(HINTERNET request);
  // Reads the body in chunks of 4096 bytes to its end; a failed read sets
  // the failure and answers false.
  bool readBody(HINTERNET request, std::string& body);
  // The failure of a request whose deadline has passed.
  void setTimedOut() { setWindowsFailure(ERROR_INTERNET_TIMEOUT); }
  // The failure of a request that has no internet session to work in.
  void setNoSession() { setFailure(-1, "Could not open WinINet internet connection"); }

  void deliverSuccess() { deliver(true); }
  void deliverFailure() { deliver(false); }

 private:
  void deliver(bool success);
  void onSuccessScheduled() { runScheduled(true); }
  void onFailureScheduled() { runScheduled(false); }
  void runScheduled(bool success);
  void deleteCallbacks();
  void reset();

  __InternetService& service_;
  const bool async_;
  std::atomic<bool> running_{false};
  // Called and deleted on the user-interface thread only; the worker only
  // looks whether they are there.
  std::atomic<qdn::utils::Callback*> success_{nullptr};
  std::atomic<qdn::utils::Callback*> failure_{nullptr};
  int callbacksRunning_ = 0;  // user-interface thread only
  const std::string url_;
  // The outcome: written by the worker, read by the callbacks and the
  // owner's accessors, possibly while a worker resets.
  mutable std::mutex outcomeMutex_;
  std::string response_;
  int32_t rawError_ = 0;
  std::string errorText_;
  std::atomic<bool> successDelivered_{false};
  std::atomic<bool> failureDelivered_{false};
  std::atomic<bool> abandoned_{false};

  friend class __ScheduledDelivery;
};

class __InternetGETImpl : public __InternetRequestImpl {
 public:
  __InternetGETImpl(const std::string& url, std::unique_ptr<qdn::utils::Callback>& success,
                    std::unique_ptr<qdn::utils::Callback>& failure, bool async);

 protected:
  void run() override;
};

class __InternetPOSTImpl : public __InternetRequestImpl {
 public:
  __InternetPOSTImpl(const std::string& url, const std::string& body,
                     std::unique_ptr<qdn::utils::Callback>& success, std::unique_ptr<qdn::utils::Callback>& failure,
                     bool async);
  const std::string& body() const { return body_; }
  const std::string& userAgent() const { return userAgent_; }

 protected:
  void run() override;

 private:
  const std::string body_;
  const std::string userAgent_;
};

}  // namespace plat
}  // namespace qdn
