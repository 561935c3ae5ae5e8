// "AI Timer Suite": the plug-in's timers.

#include <AITimer.h>

#include "vhHost.h"
#include "vhPlugin.h"
#include "vhNotifiers.h"

namespace {
namespace vhAITimer {

// Adds timers for loaded plug-ins and reads or changes their name, active state and period.
// Notifiers holds the timers: the getters read the timer record directly, while the setters go
// through Notifiers. Each function that takes a timer handle asks isTimer before it uses the
// handle.
constexpr const char* kSuite = kAITimerSuite;
constexpr int kVersion = kAITimerSuiteVersion;

vhost::Notifiers& notifiers() { return vhost::Notifiers::instance(); }

AIErr addTimer(SPPluginRef plugin, const char* name, ai_int32 period, AITimerHandle* timer) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!vhost::isLoadedPlugin(plugin) || !name || !timer) return kSPBadParameterError;
  *timer = notifiers().addTimer(plugin, name, period);
  return kNoErr;
}

AIErr getTimerName(AITimerHandle timer, const char** name) {
  VH_ENTER(kSuite, kVersion, 1);
  // The handle is tested before it is followed. The answer points into the timer's own string and
  // is no copy, so it is good only while the timer lives and its name stays unchanged.
  if (!notifiers().isTimer(timer) || !name) return kSPBadParameterError;
  *name = timer->name.c_str();
  return kNoErr;
}

AIErr isTimerActive(AITimerHandle timer, ai_int32* active) {
  VH_ENTER(kSuite, kVersion, 2);
  if (!notifiers().isTimer(timer) || !active) return kSPBadParameterError;
  *active = timer->active ? 1 : 0;
  return kNoErr;
}

AIErr setTimerActive(AITimerHandle timer, ASBoolean active) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!notifiers().isTimer(timer)) return kSPBadParameterError;
  notifiers().setTimerActive(timer, active != 0);
  return kNoErr;
}

AIErr getTimerPeriod(AITimerHandle timer, ai_int32* period) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!notifiers().isTimer(timer) || !period) return kSPBadParameterError;
  *period = timer->period;
  return kNoErr;
}

AIErr setTimerPeriod(AITimerHandle timer, ai_int32 period) {
  VH_ENTER(kSuite, kVersion, 5);
  if (!notifiers().isTimer(timer)) return kSPBadParameterError;
  // The period is passed on without a range check here, just as in addTimer.
  notifiers().setTimerPeriod(timer, period);
  return kNoErr;
}

const AITimerSuite kTable = {&addTimer,       &getTimerName,   &isTimerActive, &setTimerActive,
                             &getTimerPeriod, &setTimerPeriod, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAITimer
}  // namespace
