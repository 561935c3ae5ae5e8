// Work run once, later, on the host's user-interface thread and inside a
// host application context, through the hidden window's one-shot timers.
#pragma once

#include <cstdint>

#include "qdncoreCallback.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

// Runs `callback` once after `delay` seconds inside a host application
// context, and deletes it. Takes ownership. Answers the timer's id, or 0 when
// the callback is null or could not be scheduled (it is deleted then).
// User-interface thread only.
uint64_t scheduleCallback(utils::Callback* callback, double delay);

// Holds one scheduled callback until its time comes, or until the call is
// cancelled (qdn::plat::cancelScheduledCallback, on the user-interface
// thread), when it goes at once. The timer service calls run through a
// utils::__Callback that owns the helper until the call.
class ScheduledCallbackHelper {
 public:
  // Takes `callback`.
  explicit ScheduledCallbackHelper(utils::Callback* callback);
  ScheduledCallbackHelper(const ScheduledCallbackHelper&) = delete;
  ScheduledCallbackHelper& operator=(const ScheduledCallbackHelper&) = delete;
  // Lets go of the callback.
  virtual ~ScheduledCallbackHelper();

  // Runs the callback counted, between a push and a pop of a host application
  // context, when there is a callback and a host-application object; then,
  // in every case, deletes this helper as its run returns.
  void run();

 private:
  core::__OwnedPlatformCallback callback_;
};

// Deletes the helpers (and their callbacks) whose timers will never fire,
// still pending once the timer window is gone (its destruction deletes
// them with their calls). Called at shutdown, after the timer window was
// destroyed.
void deletePendingScheduledCallbacks();

}  // namespace aip
}  // namespace qdn
