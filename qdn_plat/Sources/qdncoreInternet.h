// HTTP GET and POST requests for plug-in code. Each handle owns one
// platform request; its result callbacks are clones of the client's, and
// each runs on the user-interface thread inside a host application context.
// A request made by the constructor runs synchronously when started; one
// made by createAsync runs on a worker thread and returns from start at once.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreCallback.h"

namespace qdn {
namespace plat {
class __InternetRequest;
}  // namespace plat

namespace core {

class PrefData;

// The result wrapper of one result callback of a request: owns a clone of
// the client's callback and runs it inside a host application context.
class __InternetCallbackHelper {
 public:
  // Takes ownership of `client` (may be null: running does nothing).
  explicit __InternetCallbackHelper(Callback* client);
  // Lets go of the client's clone (after its run, when it is running).
  virtual ~__InternetCallbackHelper();
  __InternetCallbackHelper(const __InternetCallbackHelper&) = delete;
  __InternetCallbackHelper& operator=(const __InternetCallbackHelper&) = delete;

  // Pushes a host application context, runs the client's callback counted
  // and pops the context, also when the callback throws. Without the host
  // application object the callback runs without a context.
  void run();

 private:
  __OwnedCallback client_;
};

class __InternetGetCallbackHelper : public __InternetCallbackHelper {
 public:
  using __InternetCallbackHelper::__InternetCallbackHelper;
};

class __InternetPostCallbackHelper : public __InternetCallbackHelper {
 public:
  using __InternetCallbackHelper::__InternetCallbackHelper;
};

// What GET and POST handles share: the platform request and the accessors
// that pass through to it.
class __InternetRequestHandle {
 public:
  // Deletes the platform request. When this happens inside one of the
  // request's own callbacks, the result wrappers live on until that
  // callback has returned.
  virtual ~__InternetRequestHandle();
  __InternetRequestHandle(const __InternetRequestHandle&) = delete;
  __InternetRequestHandle& operator=(const __InternetRequestHandle&) = delete;

  virtual bool isAsync() const;
  // Starts the request unless it is running.
  virtual void start();
  virtual bool isRunning() const;
  // The reply body, while the success callback runs.
  virtual std::string response() const;
  // The framework code when it is 0, 10, 20, ..., 190; otherwise -1.
  virtual int32_t errorCode() const;
  virtual int32_t rawErrorCode() const;
  virtual std::string errorText() const;

 protected:
  explicit __InternetRequestHandle(plat::__InternetRequest* request);

 private:
  plat::__InternetRequest* request_;
};

class InternetGET : public __InternetRequestHandle {
 public:
  // Clones both callbacks; the caller keeps its own objects.
  InternetGET(const std::string& url, const Callback& success, const Callback& failure);
  // A new request that runs on a worker thread; the caller owns it.
  static InternetGET* createAsync(const std::string& url, const Callback& success, const Callback& failure);
};

class InternetPOST : public __InternetRequestHandle {
 public:
  // The form body is made from `form` when it holds a host dictionary
  // (keys in byte order, keys and values URL-encoded); any other
  // preference, or an empty one, sends an empty body. Clones both callbacks.
  InternetPOST(const std::string& url, const PrefData& form, const Callback& success, const Callback& failure);
  // A new request that runs on a worker thread; the caller owns it.
  static InternetPOST* createAsync(const std::string& url, const PrefData& form, const Callback& success,
                                   const Callback& failure);
};

}  // namespace core
}  // namespace qdn
