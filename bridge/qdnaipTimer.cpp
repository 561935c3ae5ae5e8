#include "qdnaipTimer.h"

#include <IAIUnicodeString.h>

#include "qdnaipBasePlugin.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

const AITimerSuite* timerSuite() { return suite(sAITimer, kAITimerSuite, kAITimerSuiteVersion); }

}  // namespace

int32_t Timer::secondsToTicks(double seconds) {
  return static_cast<int32_t>(utils::round(seconds * kAITicksPerSecond));
}

double Timer::ticksToSeconds(int32_t ticks) { return ticks / static_cast<double>(kAITicksPerSecond); }

// The host's answer is not examined: a refused timer keeps a null handle,
// and later calls with it get the host's neutral answers. A name the host
// cannot convert ends the construction with its error, and the callback,
// already the timer's, goes with it.
Timer::Timer(const std::string& name, double period, utils::Callback* callback)
    : handle_(nullptr), callback_(callback) {
  const AITimerSuite* timers = timerSuite();
  char* hostName = nullptr;
  utils::duplicateCString(toPlatformText(name).c_str(), &hostName);
  const BasePlugin* plugin = BasePlugin::instance();
  if (timers) timers->AddTimer(plugin ? plugin->pluginRef() : nullptr, hostName, secondsToTicks(period), &handle_);
  delete[] hostName;
}

Timer::~Timer() { deactivate(); }

AITimerHandle Timer::handle() const { return handle_; }

void Timer::fire() {
  callback_.run();
}

std::string Timer::name() const {
  const char* text = nullptr;
  if (const AITimerSuite* timers = timerSuite()) timers->GetTimerName(handle_, &text);
  return utils::stringFromCString(text);
}

bool Timer::isActive() const {
  ai_int32 active = 0;
  if (const AITimerSuite* timers = timerSuite()) timers->IsTimerActive(handle_, &active);
  return active != 0;
}

void Timer::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Timer::activate() {
  if (const AITimerSuite* timers = timerSuite()) timers->SetTimerActive(handle_, true);
}

// Through the suite as the construction acquired it: the destructor's road
// acquires nothing.
void Timer::deactivate() {
  if (const AITimerSuite* timers = heldSuite(sAITimer)) timers->SetTimerActive(handle_, false);
}

double Timer::period() const {
  ai_int32 ticks = 0;
  if (const AITimerSuite* timers = timerSuite()) timers->GetTimerPeriod(handle_, &ticks);
  return ticksToSeconds(ticks);
}

void Timer::setPeriod(double period) {
  if (const AITimerSuite* timers = timerSuite()) timers->SetTimerPeriod(handle_, secondsToTicks(period));
}

utils::Callback* Timer::callback() const { return callback_.get(); }

void Timer::setCallback(utils::Callback* callback) { callback_.replace(callback); }

}  // namespace aip
}  // namespace qdn
