#include "qdnaipScheduledCallback.h"

#include <memory>

#include "qdnaipIllustrator.h"
#include "qdnplatTimer.h"
#include "qdnutilsNeverFreed.h"

namespace qdn {
namespace aip {

namespace {

// Helpers whose run has not come yet, freed at shutdown when the timer
// service has not deleted their calls (the library's unloading leaves them).
utils::Set<ScheduledCallbackHelper*>& pendingHelpers() {
  static utils::Set<ScheduledCallbackHelper*>* helpers =
      utils::neverFreed(new utils::Set<ScheduledCallbackHelper*>);
  return *helpers;
}

// The timer service's callable for one helper. It owns the helper until it
// calls it: the service deletes it after the call (the helper has deleted
// itself then), or when the call is cancelled or dropped at shutdown, and
// the helper, with the client's callback, goes with it then. A call whose
// run is on the stack is not cancelled (the service took it out before
// running it).
class ScheduledCall : public utils::__Callback<ScheduledCallbackHelper> {
 public:
  explicit ScheduledCall(ScheduledCallbackHelper* helper)
      : utils::__Callback<ScheduledCallbackHelper>(helper, &ScheduledCallbackHelper::run) {}
  ScheduledCall(const ScheduledCall&) = delete;
  ScheduledCall& operator=(const ScheduledCall&) = delete;
  ~ScheduledCall() override {
    if (!called_) delete object();
  }
  void call() override {
    called_ = true;
    utils::__Callback<ScheduledCallbackHelper>::call();
  }

 private:
  bool called_ = false;
};

}  // namespace

uint64_t scheduleCallback(utils::Callback* callback, double delay) {
  if (!callback) return 0;
  // Owned from here: memory running out before the helper holds it deletes it.
  std::unique_ptr<utils::Callback> owned(callback);
  std::unique_ptr<ScheduledCallbackHelper> helper(new ScheduledCallbackHelper(owned.release()));
  auto* call = new ScheduledCall(helper.get());
  helper.release();
  // Never scheduled: the service has deleted the call, and the helper with
  // it.
  return plat::scheduleCallback(call, delay);
}

ScheduledCallbackHelper::ScheduledCallbackHelper(utils::Callback* callback) : callback_(callback) {
  pendingHelpers().add(this);
}

ScheduledCallbackHelper::~ScheduledCallbackHelper() { pendingHelpers().erase(this); }

// Running, the helper is no longer pending: a shutdown from its callback
// leaves it to its own run, which deletes it as it returns.
void ScheduledCallbackHelper::run() {
  pendingHelpers().erase(this);
  const core::__CallbackRun own(this);
  core::__deleteAfterOwnRuns(this);
  Illustrator* app = Illustrator::instance();
  if (!callback_ || !app) return;
  AppContextScope context(app);
  callback_.run();
}

void deletePendingScheduledCallbacks() {
  utils::Set<ScheduledCallbackHelper*>& helpers = pendingHelpers();
  while (!helpers.empty()) delete *helpers.begin();
}

}  // namespace aip
}  // namespace qdn
