#include "qdnaipScheduledCallback.h"

#include <memory>

#include "qdnaipIllustrator.h"
#include "qdnplatTimer.h"
#include "qdnutilsNeverFreed.h"

namespace qdn {
namespace aip {

namespace {

// Helpers whose run has not come yet. The timer service deletes only its
// own wrapper when a call is cancelled or dropped at shutdown, so the helpers
// are kept here to be freed then.
utils::Set<ScheduledCallbackHelper*>& pendingHelpers() {
  static utils::Set<ScheduledCallbackHelper*>* helpers =
      utils::neverFreed(new utils::Set<ScheduledCallbackHelper*>);
  return *helpers;
}

}  // namespace

uint64_t scheduleCallback(utils::Callback* callback, double delay) {
  if (!callback) return 0;
  // Owned from here: memory running out before the helper holds it deletes it.
  std::unique_ptr<utils::Callback> owned(callback);
  auto* helper = new ScheduledCallbackHelper(owned.release());
  auto* wrapper = new utils::__Callback<ScheduledCallbackHelper>(helper, &ScheduledCallbackHelper::run);
  const uint64_t id = plat::scheduleCallback(wrapper, delay);
  // Never scheduled: the service has deleted the wrapper, and the helper
  // would never run.
  if (!id) delete helper;
  return id;
}

ScheduledCallbackHelper::ScheduledCallbackHelper(utils::Callback* callback) : callback_(callback) {
  pendingHelpers().add(this);
}

ScheduledCallbackHelper::~ScheduledCallbackHelper() { pendingHelpers().erase(this); }

void ScheduledCallbackHelper::run() {
  struct DeleteAtEnd {
    ScheduledCallbackHelper* helper;
    ~DeleteAtEnd() { delete helper; }
  } deleteAtEnd{this};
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
