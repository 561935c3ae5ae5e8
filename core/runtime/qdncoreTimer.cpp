#include "qdncoreTimer.h"

#include <exception>

#include "qdnaipEventDispatcher.h"
#include "qdnaipStrings.h"
#include "qdnaipTimer.h"
#include "qdncoreDispatcher.h"
#include "qdncoreCoreGlobals.h"

namespace qdn {
namespace core {

// One record per host timer, kept in the core registry's timer map under
// the host handle while handles hold it.
class __IntTimerData : public __SharedRecord<AITimerHandle> {
 public:
  // Without the registry a record that the map holds stays there.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::timers); }
  // Deleting the bridge timer deactivates the host timer.
  ~__IntTimerData() override { __deleteAfterOwnRuns(timer); }

  aip::Timer* timer = nullptr;  // owned; null when empty
};

Timer::Timer() = default;

Timer::Timer(const std::string& name, double period, const Callback& callback) {
  if (!coreGlobals()) return;
  auto* timer = new aip::Timer(name, period, new __ClientCallback(__cloneCallback(callback)));
  if (timer->handle())
    data_.adopt(timer, timer->handle(), &__IntTimerData::timer);
  if (timer && data_->timer != timer) delete timer;
}

Timer::Timer(const Timer& other) = default;

Timer::~Timer() {}

Timer& Timer::operator=(const Timer& other) {
  data_ = other.data_;
  return *this;
}

bool Timer::operator==(const Timer& other) const { return data_ == other.data_; }
bool Timer::operator!=(const Timer& other) const { return !(*this == other); }

// The timer leaves every registry at once, found by itself: the event
// dispatcher, the dispatcher's timers (so that a new timer may take its
// name) and the core registry. The bridge timer, with the client's
// callback, goes at once too, unless its own callback runs (and is the one
// destroying it): then as that run returns.
void Timer::destroy() {
  aip::Timer* timer = data_->timer;
  if (!coreGlobals() || !timer) return;
  // The timer goes whatever the host answers to stopping it: a refusal is
  // raised once it has gone, and ends no more than this call.
  std::exception_ptr refused;
  try {
    timer->deactivate();
  } catch (...) {
    // Refusal: raised on (kept, and raised once the timer has gone).
    refused = std::current_exception();
  }
  if (aip::EventDispatcher* events = __pluginEventDispatcher()) events->unregisterTimer(timer);
  __IntDispatcherData::forgetTimer(timer);
  data_.unregister();
  data_->timer = nullptr;
  __deleteAfterOwnRuns(timer);
  if (refused) std::rethrow_exception(refused);
}

aip::Timer* Timer::bridgeTimer() const { return data_->timer; }

AITimerHandle Timer::handle() const { return bridgeTimer() ? bridgeTimer()->handle() : nullptr; }
bool Timer::isEmpty() const { return !bridgeTimer(); }
std::string Timer::name() const { return bridgeTimer() ? bridgeTimer()->name() : std::string(); }
bool Timer::isActive() const { return bridgeTimer() && bridgeTimer()->isActive(); }

void Timer::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Timer::activate() {
  if (bridgeTimer()) bridgeTimer()->activate();
}

void Timer::deactivate() {
  if (bridgeTimer()) bridgeTimer()->deactivate();
}

double Timer::period() const { return bridgeTimer() ? bridgeTimer()->period() : 0; }

void Timer::setPeriod(double seconds) {
  if (bridgeTimer()) bridgeTimer()->setPeriod(seconds);
}

Callback* Timer::callback() const {
  return bridgeTimer() ? __ClientCallback::clientOf(bridgeTimer()->callback()) : nullptr;
}

void Timer::setCallback(const Callback& callback) {
  if (bridgeTimer()) bridgeTimer()->setCallback(new __ClientCallback(__cloneCallback(callback)));
}

}  // namespace core
}  // namespace qdn
