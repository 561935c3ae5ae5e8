#include "qdncoreInternet.h"

#include <memory>

#include "qdnaipIllustrator.h"
#include "qdnaipPersistent.h"
#include "qdncoreCallback.h"
#include "qdncoreCoreGlobals.h"
#include "qdncorePrefData.h"
#include "qdnplatInternetGET.h"
#include "qdnplatInternetPOST.h"

namespace qdn {
namespace core {

namespace {

// The result callback that the platform request owns. The result wrapper
// belongs to it, not to the request handle: a client may delete its request
// from inside its own callback, and the platform request then deletes its
// callbacks only once the running one has returned, so the wrapper whose
// run is on the stack stays alive until it leaves.
template <class Helper>
class ResultCallback : public utils::Callback {
 public:
  explicit ResultCallback(std::shared_ptr<Helper> helper) : helper_(std::move(helper)) {}
  void call() override { helper_->run(); }
  Callback* clone() const override { return new ResultCallback(helper_); }

 private:
  std::shared_ptr<Helper> helper_;
};

// The client's clone is held until its helper has it: memory running out on
// the way deletes it.
template <class Helper>
std::unique_ptr<utils::Callback> resultCallback(const Callback& client) {
  std::unique_ptr<Callback> clone(__cloneCallback(client));
  std::shared_ptr<Helper> helper = std::make_shared<Helper>(clone.get());
  clone.release();
  return std::make_unique<ResultCallback<Helper>>(std::move(helper));
}

// The asynchronous-creation flag of the request kind in the core registry;
// false when the registry cannot be reached.
bool asyncFlag(bool CoreGlobals::*flag) {
  CoreGlobals* globals = coreGlobals();
  return globals && globals->*flag;
}

// Sets the flag for the lifetime of one request construction.
class AsyncCreation {
 public:
  explicit AsyncCreation(bool CoreGlobals::*flag) : flag_(flag) { set(true); }
  ~AsyncCreation() { set(false); }
  AsyncCreation(const AsyncCreation&) = delete;
  AsyncCreation& operator=(const AsyncCreation&) = delete;

 private:
  void set(bool value) {
    if (CoreGlobals* globals = coreGlobals()) globals->*flag_ = value;
  }
  bool CoreGlobals::*flag_;
};

// The form of a POST: the preference's value when it is a host dictionary.
aip::PersistentDictionary* formOf(const PrefData& form) {
  return dynamic_cast<aip::PersistentDictionary*>(form.persistentData());
}

}  // namespace

__InternetCallbackHelper::__InternetCallbackHelper(Callback* client) : client_(client) {}

__InternetCallbackHelper::~__InternetCallbackHelper() = default;

void __InternetCallbackHelper::run() {
  if (!client_) return;
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app) {
    client_.run();
    return;
  }
  aip::AppContextScope context(app);
  client_.run();
}

__InternetRequestHandle::__InternetRequestHandle(plat::__InternetRequest* request) : request_(request) {}

__InternetRequestHandle::~__InternetRequestHandle() {
  delete request_;
}

bool __InternetRequestHandle::isAsync() const {
  return request_->isAsync();
}

void __InternetRequestHandle::start() {
  request_->start();
}

bool __InternetRequestHandle::isRunning() const {
  return request_->isRunning();
}

std::string __InternetRequestHandle::response() const {
  return request_->response();
}

int32_t __InternetRequestHandle::errorCode() const {
  const int32_t code = request_->errorCode();
  return code >= 0 && code <= 190 && code % 10 == 0 ? code : -1;
}

int32_t __InternetRequestHandle::rawErrorCode() const {
  return request_->rawErrorCode();
}

std::string __InternetRequestHandle::errorText() const {
  return request_->errorText();
}

namespace {

// The platform requests take their callbacks over whether or not they can
// be made; until then the callbacks are held here.
plat::__InternetRequest* newPlatformGET(const std::string& url, const Callback& success, const Callback& failure) {
  std::unique_ptr<utils::Callback> onSuccess = resultCallback<__InternetGetCallbackHelper>(success);
  std::unique_ptr<utils::Callback> onFailure = resultCallback<__InternetGetCallbackHelper>(failure);
  const bool async = asyncFlag(&CoreGlobals::asyncGetRequest);
  return new plat::InternetGET(url, onSuccess.release(), onFailure.release(), async);
}

plat::__InternetRequest* newPlatformPOST(const std::string& url, const PrefData& form, const Callback& success,
                                         const Callback& failure) {
  std::unique_ptr<utils::Callback> onSuccess = resultCallback<__InternetPostCallbackHelper>(success);
  std::unique_ptr<utils::Callback> onFailure = resultCallback<__InternetPostCallbackHelper>(failure);
  const bool async = asyncFlag(&CoreGlobals::asyncPostRequest);
  return new plat::InternetPOST(url, formOf(form), onSuccess.release(), onFailure.release(), async);
}

}  // namespace

InternetGET::InternetGET(const std::string& url, const Callback& success, const Callback& failure)
    : __InternetRequestHandle(newPlatformGET(url, success, failure)) {}

InternetGET* InternetGET::createAsync(const std::string& url, const Callback& success, const Callback& failure) {
  const AsyncCreation async(&CoreGlobals::asyncGetRequest);
  return new InternetGET(url, success, failure);
}

InternetPOST::InternetPOST(const std::string& url, const PrefData& form, const Callback& success,
                           const Callback& failure)
    : __InternetRequestHandle(newPlatformPOST(url, form, success, failure)) {}

InternetPOST* InternetPOST::createAsync(const std::string& url, const PrefData& form, const Callback& success,
                                        const Callback& failure) {
  const AsyncCreation async(&CoreGlobals::asyncPostRequest);
  return new InternetPOST(url, form, success, failure);
}

}  // namespace core
}  // namespace qdn
