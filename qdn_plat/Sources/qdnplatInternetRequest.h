// What the HTTP GET and POST requests share: running, delivering and the
// outcome accessors.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace qdn {
namespace plat {

class __InternetRequestImpl;

// One request, run synchronously in the thread that starts it or
// asynchronously on a worker thread of its own. Either way its callbacks run
// on the user-interface thread, handed back through the hidden window's
// timers when the request does not run there. The outcome (response, error
// code, raw error, error text) can be read while a result callback runs;
// the request then resets itself and can be started again.
//
// A reply whose HTTP status is 400 or more is a failure (error code 10, the
// status as raw error and in the error text), and so is a redirect that
// reaches the request (one naming no new address: 3xx) and a reply cut short.
// A request that outlives its deadline (internetRequestDeadline) fails as a
// time-out, whatever WinINet's own time-outs let the server do.
//
// The request may be destroyed at any time, from inside its own callbacks
// too: its state lives on, shared with its worker, until the worker is done,
// and no callback runs after the destruction.
class __InternetRequest {
 public:
  virtual ~__InternetRequest();
  __InternetRequest(const __InternetRequest&) = delete;
  __InternetRequest& operator=(const __InternetRequest&) = delete;

  virtual bool isAsync() const;
  // Starts the request unless it is running.
  virtual void start();
  virtual bool isRunning() const;
  // The reply body (while the success callback runs).
  virtual std::string response() const;
  // The framework code of the raw error: 0 none, 20 to 190 for the WinINet
  // errors of their table, 10 for any other; the raw error -1 (no internet
  // handle) gives -1 for GET and 10 for POST.
  virtual int32_t errorCode() const;
  // 0 none, -1 a failure that is no Windows error, an HTTP status of 300 or
  // more, else the Windows error number.
  virtual int32_t rawErrorCode() const;
  virtual std::string errorText() const;

  // Starts the worker thread of an asynchronous request; false when no
  // thread could be started.
  static bool startWorkerThread(const std::shared_ptr<__InternetRequestImpl>& impl);

 protected:
  explicit __InternetRequest(std::shared_ptr<__InternetRequestImpl> impl);

 private:
  std::shared_ptr<__InternetRequestImpl> impl_;
};

// Ends the requests of the process before its code may be unloaded:
// deliveries stop, transfers in progress are cancelled (their internet
// handles closed) and every worker thread is waited for. Runs by itself when
// the library is unloaded or the process ends; a plug-in's shutdown may call
// it earlier. Afterwards only requests run on the user-interface thread
// deliver, as after pre-shutdown.
void shutDownInternetRequests();
// Both kinds of request deliver from their workers again: a plug-in that
// starts anew in the same process (its library kept loaded) gets the answers
// of its requests, which a pre-shutdown or shutdown before it had stopped.
void resumeInternetDeliveries();

// How long a request may take, from its start to the end of its reply,
// before it fails as a time-out (ERROR_INTERNET_TIMEOUT): 45 s, or what
// was set here (0: the 45 s again).
uint32_t internetRequestDeadline();
void setInternetRequestDeadline(uint32_t ms);

}  // namespace plat
}  // namespace qdn
