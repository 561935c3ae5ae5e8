// A periodic host timer: the host sends it a message each time its period
// has elapsed, and the event dispatcher runs its callback then. The host
// keeps periods in whole ticks of 1/60 second.
#pragma once

#include <AITimer.h>

#include <string>

#include "qdncoreCallback.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class Timer {
 public:
  // Adds an active timer to the host under `name` (UTF-8, given to the host
  // in the platform code page) with `period` seconds, kept as the nearest
  // whole number of ticks (halves away from zero). Takes `callback` (may be
  // null). When the host refuses, the handle stays null.
  Timer(const std::string& name, double period, utils::Callback* callback);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  // Deactivates the timer, then lets go of the callback. The host keeps the
  // timer registered.
  virtual ~Timer();

  // The host's handle; null when the host refused the timer.
  virtual AITimerHandle handle() const;
  // Runs the callback, when there is one, counted.
  virtual void fire();
  // The questions of a timer the host refused (null handle) answer "", false
  // and 0 without asking the host. A live timer's refused questions are
  // raised (ai::Error), as a refused change is.
  // The name as the host keeps it (platform code page).
  virtual std::string name() const;
  // The name the timer was made with (UTF-8), as the plug-in tells its
  // timers apart: the host is not asked, so a refusal, or two names the
  // code page turns into the same text, confuses no timer with another.
  const std::string& givenName() const;
  // Whether the timer runs.
  virtual bool isActive() const;
  // The same; the host's refusal is kept in `result` (as keptAnswer does)
  // and answers false, where isActive raises it.
  bool hostActive(AIErr* result) const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // Turns the timer off as its going does, for the roads that let go (a
  // destructor, the shutdown's steps): a refusal there is nothing a caller
  // could meet, so none is raised, and nothing is acquired.
  void giveBack() noexcept;
  // The period in seconds: the host's ticks / 60.
  virtual double period() const;
  // A new period, kept as the nearest whole number of ticks; refused, the
  // host keeps the old one and the refusal is raised.
  virtual void setPeriod(double period);
  // The callback, still this object's.
  virtual utils::Callback* callback() const;
  // Takes `callback` in place of the current one, which is let go unless
  // it is the same (deleted once the running callbacks have returned).
  virtual void setCallback(utils::Callback* callback);

  // Seconds as whole host ticks, halves away from zero; ticks as seconds.
  static int32_t secondsToTicks(double seconds);
  static double ticksToSeconds(int32_t ticks);

 private:
  AITimerHandle handle_;
  // The callback is the timer's from its first line: memory refused for
  // the name lets go of it.
  core::__OwnedPlatformCallback callback_;
  std::string givenName_;
};

}  // namespace aip
}  // namespace qdn
