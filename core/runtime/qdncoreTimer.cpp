#include "qdncoreTimer.h"

#include "qdnaipEventDispatcher.h"
#include "qdnaipStrings.h"
#include "qdnaipTimer.h"
#include "qdncoreDispatcher.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreRetired.h"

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
  ~__IntTimerData() override { delete timer; }

  aip::Timer* timer = nullptr;  // owned; null when empty
  __RetiredObjects retired;     // the bridge timer after destroy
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

// The event dispatcher lets go of the bridge timer at once; the record
// keeps it, stopped, until its last handle goes, since the timer's own
// callback may be the one destroying it.
void Timer::destroy() {
  if (!coreGlobals() || !data_->timer) return;
  data_->timer->deactivate();
  if (aip::EventDispatcher* events = __pluginEventDispatcher()) {
    const std::string name = aip::fromPlatformText(data_->timer->name());
    if (events->timerNamed(name) == data_->timer) events->unregisterTimer(name);
  }
  data_.unregister();
  data_->retired.retire(data_->timer);
  data_->timer = nullptr;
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
