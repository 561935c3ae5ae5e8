// HTTP GET requests over WinINet, with results handed to callbacks on the
// host's user-interface thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "qdnutilsContainers.h"

namespace qdn {
namespace plat {

class __InternetGETImpl;

// One GET of one URL. A synchronous request runs in the thread that starts
// it; an asynchronous one on a worker thread of its own. Either way its
// callbacks run on the user-interface thread, handed back through the
// hidden window's timers when the request does not run there. The outcome
// (response, error code, raw error, error text) can be read while a result
// callback runs; the request then resets itself and can be started again.
//
// A reply whose HTTP status is 400 or more is a failure (error code 10, the
// status as raw error and in the error text), and so is a reply cut short.
//
// The request may be destroyed at any time, from inside its own callbacks
// too: its state lives on, shared with its worker, until the worker is done,
// and no callback runs after the destruction.
class InternetGET {
 public:
  // Takes ownership of both callbacks (either may be null).
  InternetGET(const std::string& url, qdn::utils::Callback* success, qdn::utils::Callback* failure, bool async);
  virtual ~InternetGET();
  InternetGET(const InternetGET&) = delete;
  InternetGET& operator=(const InternetGET&) = delete;

  virtual bool isAsync() const;
  // Starts the request unless it is running.
  virtual void start();
  virtual bool isRunning() const;
  // The reply body (while the success callback runs).
  virtual std::string response() const;
  // The framework code of the raw error: 0 none, -1 no internet handle, 20
  // to 190 for the WinINet errors of the table, 10 for any other.
  virtual int32_t errorCode() const;
  // 0 none, -1 no internet handle, an HTTP status of 400 or more, else the
  // Windows error number.
  virtual int32_t rawErrorCode() const;
  virtual std::string errorText() const;

  // Starts the worker thread of an asynchronous request; false when no
  // thread could be started.
  static bool startWorkerThread(const std::shared_ptr<__InternetGETImpl>& impl);

 private:
  std::shared_ptr<__InternetGETImpl> impl_;
};

// From now on, outcomes of worker threads are no longer delivered; a worker
// waiting for its delivery stops waiting. Called at pre-shutdown.
void stopInternetGETDeliveries();

}  // namespace plat
}  // namespace qdn
