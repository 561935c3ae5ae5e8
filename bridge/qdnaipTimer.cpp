#include "qdnaipTimer.h"

#include <IAIUnicodeString.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qdnaipBasePlugin.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

namespace {

const AITimerSuite* timerSuite() { return suite(sAITimer, kAITimerSuite, kAITimerSuiteVersion); }

// The whole ticks of `seconds`, halves away from zero, held within the
// host's 32-bit count (a period past its end, infinity included, keeps the
// longest the host can hold, never a shorter or negative one); false for
// NaN, which is no period at all.
bool heldTicks(double seconds, int32_t& ticks) {
  if (std::isnan(seconds)) return false;
  const int64_t whole = utils::round(seconds * kAITicksPerSecond);
  ticks = static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
  return true;
}

}  // namespace

int32_t Timer::secondsToTicks(double seconds) {
  int32_t ticks = 0;
  heldTicks(seconds, ticks);
  return ticks;
}

double Timer::ticksToSeconds(int32_t ticks) { return ticks / static_cast<double>(kAITicksPerSecond); }

// A refused timer keeps a null handle, and later questions of it answer
// their neutral values without asking the host; so does a period that is
// no number, which no host timer is asked for. A live timer's questions
// raise the host's refusal (ai::Error). A name the host cannot convert ends the construction
// with its error, and the callback, already the timer's, goes with it.
Timer::Timer(const std::string& name, double period, utils::Callback* callback)
    : handle_(nullptr), callback_(callback), givenName_(name) {
  const AITimerSuite* timers = timerSuite();
  char* hostName = nullptr;
  utils::duplicateCString(toPlatformText(name).c_str(), &hostName);
  const BasePlugin* plugin = BasePlugin::instance();
  int32_t ticks = 0;
  AIErr refused = kNoErr;
  if (timers && heldTicks(period, ticks))
    keptAnswer(timers->AddTimer(plugin ? plugin->pluginRef() : nullptr, hostName, ticks, &handle_), &refused);
  if (refused != kNoErr) handle_ = nullptr;
  delete[] hostName;
}

// The timer is given back: its handle is forgotten, and delivery finds no
// timer for it.
Timer::~Timer() { giveBack(); }

void Timer::giveBack() noexcept {
  if (const AITimerSuite* timers = heldSuite(sAITimer))
    neutralAnswer(timers->SetTimerActive(handle_, false), NeutralPlace::kHostObjectGivenBack);
}

AITimerHandle Timer::handle() const { return handle_; }

void Timer::fire() {
  callback_.run();
}

std::string Timer::name() const {
  const char* text = nullptr;
  if (!handle_) return std::string();
  if (const AITimerSuite* timers = timerSuite())
    raiseRefused(timers->GetTimerName(handle_, &text));
  return utils::stringFromCString(text);
}

const std::string& Timer::givenName() const { return givenName_; }

bool Timer::isActive() const {
  AIErr refused = kNoErr;
  const bool active = hostActive(&refused);
  raiseRefused(refused);
  return active;
}

bool Timer::hostActive(AIErr* result) const {
  ai_int32 active = 0;
  if (!handle_) return false;
  if (const AITimerSuite* timers = timerSuite())
    if (!keptAnswer(timers->IsTimerActive(handle_, &active), result)) active = 0;
  return active != 0;
}

void Timer::setActive(bool active) {
  if (active)
    activate();
  else
    deactivate();
}

void Timer::activate() {
  if (const AITimerSuite* timers = timerSuite()) raiseRefused(timers->SetTimerActive(handle_, true));
}

// Through the suite as the construction acquired it: the destructor's road
// acquires nothing.
void Timer::deactivate() {
  if (const AITimerSuite* timers = heldSuite(sAITimer)) raiseRefused(timers->SetTimerActive(handle_, false));
}

double Timer::period() const {
  ai_int32 ticks = 0;
  if (!handle_) return 0;
  if (const AITimerSuite* timers = timerSuite()) raiseRefused(timers->GetTimerPeriod(handle_, &ticks));
  return ticksToSeconds(ticks);
}

// A period that is no number leaves the timer's as it was. A refusal is
// raised, as the other setters raise theirs: the host keeps the old period.
void Timer::setPeriod(double period) {
  int32_t ticks = 0;
  if (!heldTicks(period, ticks)) return;
  if (const AITimerSuite* timers = timerSuite()) raiseRefused(timers->SetTimerPeriod(handle_, ticks));
}

utils::Callback* Timer::callback() const { return callback_.get(); }

void Timer::setCallback(utils::Callback* callback) { callback_.replace(callback); }

}  // namespace aip
}  // namespace qdn
