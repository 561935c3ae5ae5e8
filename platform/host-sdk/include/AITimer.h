// "AI Timer Suite" and the message the host sends to a timer: a plug-in adds
// a named timer with a period in ticks of 1/60 second, and while it is active
// the host sends ("AI Timer", "AI Go") with the timer record below each time
// the period has elapsed.
#pragma once

#include "AITypes.h"
#include "SPMessageData.h"

#define kAITimerSuite "AI Timer Suite"
#define kAITimerSuiteVersion 5

typedef struct _t_AITimerOpaque* AITimerHandle;

#define kCallerAITimer "AI Timer"
#define kSelectorAIGoTimer "AI Go"

// Timer periods are whole ticks of 1/60 second.
constexpr int kAITicksPerSecond = 60;

// The record of ("AI Timer", "AI Go").
struct AITimerMessage {
  SPMessageData d;
  AITimerHandle timer;  // 32: the timer whose period elapsed
};
static_assert(offsetof(AITimerMessage, timer) == 32, "timer at 32");
static_assert(sizeof(AITimerMessage) == 40, "the timer record is 40 bytes");

struct AITimerSuite {
  // Function 0: adds an active timer for `plugin` named `name` (platform code
  // page) with a period of `period` ticks; its handle in *timer.
  AIErr (*AddTimer)(SPPluginRef plugin, const char* name, ai_int32 period, AITimerHandle* timer);
  // Function 1: the timer's name, owned by the host.
  AIErr (*GetTimerName)(AITimerHandle timer, const char** name);
  // Function 2: *active is 1 when the timer runs, else 0.
  AIErr (*IsTimerActive)(AITimerHandle timer, ai_int32* active);
  // Function 3: starts (non-zero) or stops the timer; starting counts its
  // period from now.
  AIErr (*SetTimerActive)(AITimerHandle timer, ASBoolean active);
  // Function 4: the period in ticks.
  AIErr (*GetTimerPeriod)(AITimerHandle timer, ai_int32* period);
  // Function 5: a new period in ticks, counted from now. A period of 0 or
  // less makes the timer go at every tick.
  AIErr (*SetTimerPeriod)(AITimerHandle timer, ai_int32 period);
  void* reserved[4];
};
SP_SUITE_FUNCTION(AITimerSuite, AddTimer, 0);
SP_SUITE_FUNCTION(AITimerSuite, GetTimerName, 1);
SP_SUITE_FUNCTION(AITimerSuite, IsTimerActive, 2);
SP_SUITE_FUNCTION(AITimerSuite, SetTimerActive, 3);
SP_SUITE_FUNCTION(AITimerSuite, GetTimerPeriod, 4);
SP_SUITE_FUNCTION(AITimerSuite, SetTimerPeriod, 5);
