// The simulated host's notifiers and timers: what the plug-in registered
// through "AI Notifier Suite" and "AI Timer Suite", and the messages the host
// sends to them: ("AI Notifier", "AI Notify") to every active notifier of a
// type when such an event happens, and ("AI Timer", "AI Go") to every active
// timer each time its period has elapsed on the host's timer clock.
//
// The host's message loop (vhLoop.h) drives the timer clock by itself: the
// host's ticks are the whole 1/60 s of the Windows layer's clock, and while
// a timer is active a one-shot timer of the loop is set for the moment the
// next timer falls due, so that advancing the clock (Loop::advance,
// Loop::runUntilIdle, a modal loop of the plug-in) delivers the timer
// messages at their ticks. advanceTimers moves the clock by hand, without
// the Windows clock.
#pragma once

#include <windows.h>

#include <AINotifier.h>
#include <AITimer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The host's record of a notifier.
struct _t_AINotifierOpaque {
  SPPluginRef plugin = nullptr;
  std::string name;  // as given, in the platform code page
  std::string type;
  bool active = true;
};

// The host's record of a timer.
struct _t_AITimerOpaque {
  SPPluginRef plugin = nullptr;
  std::string name;
  int32_t period = 0;   // ticks of 1/60 s; 0 or less goes at every tick
  bool active = true;
  int64_t elapsed = 0;  // ticks since it was added, started, given a period or last went
};

namespace vhost {

class Notifiers {
 public:
  static Notifiers& instance();

  // --- Notifiers -----------------------------------------------------------
  AINotifierHandle addNotifier(SPPluginRef plugin, const std::string& name, const std::string& type);
  bool isNotifier(AINotifierHandle notifier) const;
  // Every notifier, in the order they were added.
  std::vector<AINotifierHandle> notifiers() const;
  // Sends ("AI Notifier", "AI Notify") to every active notifier of `type`,
  // one message each, in the order they were added; the number of messages.
  int notify(const std::string& type, void* notifyData = nullptr);

  // --- Timers --------------------------------------------------------------
  AITimerHandle addTimer(SPPluginRef plugin, const std::string& name, int32_t period);
  bool isTimer(AITimerHandle timer) const;
  std::vector<AITimerHandle> timers() const;
  // Starting a timer, or giving it a period, counts its period from now.
  void setTimerActive(AITimerHandle timer, bool active);
  void setTimerPeriod(AITimerHandle timer, int32_t period);
  // Moves the host's timer clock on by `ticks` (1/60 s each), one tick at a
  // time: at each tick every active timer whose period has elapsed gets
  // ("AI Timer", "AI Go"). The number of messages sent. A plain function of
  // ticks, so that any clock (a test's, the host's message loop) can drive it.
  int advanceTimers(int64_t ticks);
  // The host tick a moment of the Windows layer's clock falls in.
  static int64_t hostTickAt(uint64_t clockMs);
  // The loop timer that delivers the next timer message; 0 while no timer
  // is active.
  UINT_PTR loopTimer() const { return loopTimer_; }
  // Ticks since the last reset.
  int64_t timerClock() const { return clock_; }

  // --- What was sent -------------------------------------------------------
  struct Delivery {
    std::string caller;
    std::string selector;
    int64_t tick = 0;                  // the timer clock when it was sent
    uint64_t clockMs = 0;              // the Windows layer's clock then
    SPErr result = 0;                  // what Host::send answered
    std::vector<unsigned char> record;  // the record as sent, header filled
    std::string type;                  // the notifier type of a notification
  };
  const std::vector<Delivery>& deliveries() const { return deliveries_; }
  void clearDeliveries() { deliveries_.clear(); }

  // Forgets every notifier, timer and delivery and sets the clock to 0
  // (Host::reset).
  void reset();

 private:
  Notifiers();
  void send(const char* caller, const char* selector, SPMessageData* record, size_t size,
            const std::string& type = std::string());
  // One tick at a time, as advanceTimers, without setting the loop timer.
  int runTicks(int64_t ticks);
  // Ticks from the last driven tick to the first one at which an active
  // timer goes; 0 when no timer is active.
  int64_t ticksToNextTimer() const;
  // Counts the ticks of the Windows clock since the last driven one, which
  // deliver nothing, into the timers, so that a change made now counts from
  // now. Run before every change of the timers.
  void catchUp();
  // Sets the loop timer for the next due tick (or kills it when no timer is
  // active). Run after every change of the timers.
  void scheduleLoopTimer();
  void killLoopTimer();
  void onLoopTimer();

  std::vector<std::unique_ptr<_t_AINotifierOpaque>> notifiers_;
  std::vector<std::unique_ptr<_t_AITimerOpaque>> timers_;
  std::vector<Delivery> deliveries_;
  int64_t clock_ = 0;
  UINT_PTR loopTimer_ = 0;
  int64_t drivenTick_ = 0;  // the host tick up to which the Windows clock was counted
};

}  // namespace vhost
