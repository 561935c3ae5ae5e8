// The public handle of a host timer: a named timer that the host fires
// periodically on its user-interface thread. Its callback runs only once the
// timer was handed to the dispatcher (__IntDispatcherData::addTimer), which
// makes a TimerMessage for each firing the current message.
//
// All handles of one host timer share one record; copying a handle shares
// it. An empty timer (made without the plug-in's registries, refused by the
// host, or destroyed) answers "", false, 0 and null and reaches no host
// function.
#pragma once

#include <AITimer.h>

#include <string>

#include "qdncoreCallback.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace aip {
class Timer;
}  // namespace aip

namespace core {

class __IntTimerData;

class Timer {
 public:
  // An empty timer.
  Timer();
  // Adds a host timer named `name` with `period` seconds (kept in whole
  // ticks of 1/60 s, halves away from zero) that runs a clone of
  // `callback`; the caller keeps its callback.
  Timer(const std::string& name, double period, const Callback& callback);
  Timer(const Timer& other);
  // The last handle of a live timer stops the host timer.
  virtual ~Timer();
  virtual Timer& operator=(const Timer& other);
  // Handles of one host timer are equal; so are two empty ones.
  virtual bool operator==(const Timer& other) const;
  virtual bool operator!=(const Timer& other) const;
  // Stops the host timer and empties every handle that shares it. The
  // dispatcher lets go of it, so that a new timer may be added under its
  // name; its callback goes once the running callbacks have returned.
  virtual void destroy();
  virtual AITimerHandle handle() const;
  virtual bool isEmpty() const;
  // The name as the host keeps it.
  virtual std::string name() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // Seconds: the host's ticks / 60.
  virtual double period() const;
  virtual void setPeriod(double seconds);
  // The timer's own clone of the callback (the caller must not delete it);
  // null when empty.
  virtual Callback* callback() const;
  // The timer keeps a clone of `callback` in place of its own.
  virtual void setCallback(const Callback& callback);

  // The host bridge's timer; null when empty. For the dispatcher.
  aip::Timer* bridgeTimer() const;

 private:
  __SharedRecordRef<__IntTimerData> data_;
};

}  // namespace core
}  // namespace qdn
