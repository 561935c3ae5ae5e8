#include "vhNotifiers.h"

#include <algorithm>
#include <cstring>

#include <winauto.h>

#include "vhHost.h"
#include "vhLoop.h"

namespace vhost {

namespace {

template <typename Record>
bool holdsRecord(const std::vector<std::unique_ptr<Record>>& records, const Record* record) {
  return record && std::any_of(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; });
}

template <typename Record>
std::vector<Record*> handles(const std::vector<std::unique_ptr<Record>>& records) {
  std::vector<Record*> out;
  for (const auto& r : records) out.push_back(r.get());
  return out;
}

}  // namespace

Notifiers& Notifiers::instance() {
  static Notifiers* notifiers = new Notifiers;
  return *notifiers;
}

Notifiers::Notifiers() {
  Host& host = Host::instance();
  host.addResetHook([this] { reset(); });
  // A plug-in's notifiers and timers go with it.
  host.addUnloadHook([this] {
    killLoopTimer();
    notifiers_.clear();
    timers_.clear();
  });
}

void Notifiers::reset() {
  killLoopTimer();
  notifiers_.clear();
  timers_.clear();
  deliveries_.clear();
  clock_ = 0;
}

void Notifiers::send(const char* caller, const char* selector, SPMessageData* record, size_t size,
                     const std::string& type) {
  Delivery delivery;
  delivery.caller = caller;
  delivery.selector = selector;
  delivery.type = type;
  delivery.tick = clock_;
  delivery.clockMs = winauto::clockMs();
  delivery.result = Host::instance().send(caller, selector, record);
  const auto* bytes = reinterpret_cast<const unsigned char*>(record);
  delivery.record.assign(bytes, bytes + size);
  deliveries_.push_back(std::move(delivery));
}

// --- Notifiers ---------------------------------------------------------------

AINotifierHandle Notifiers::addNotifier(SPPluginRef plugin, const std::string& name, const std::string& type) {
  auto notifier = std::make_unique<_t_AINotifierOpaque>();
  notifier->plugin = plugin;
  notifier->name = name;
  notifier->type = type;
  notifiers_.push_back(std::move(notifier));
  return notifiers_.back().get();
}

bool Notifiers::isNotifier(AINotifierHandle notifier) const { return holdsRecord(notifiers_, notifier); }

std::vector<AINotifierHandle> Notifiers::notifiers() const { return handles(notifiers_); }

int Notifiers::notify(const std::string& type, void* notifyData) {
  int sent = 0;
  // The plug-in may add notifiers while it handles one: go through those
  // that exist now.
  for (AINotifierHandle notifier : notifiers()) {
    if (!isNotifier(notifier) || !notifier->active || notifier->type != type) continue;
    AINotifierMessage message{};
    message.notifier = notifier;
    message.type = notifier->type.c_str();
    message.notifyData = notifyData;
    // The record points into the notifier, which may be gone later.
    send(kCallerAINotify, kSelectorAINotify, &message.d, sizeof message, type);
    ++sent;
  }
  return sent;
}

// --- Timers --------------------------------------------------------------------

AITimerHandle Notifiers::addTimer(SPPluginRef plugin, const std::string& name, int32_t period) {
  catchUp();
  auto timer = std::make_unique<_t_AITimerOpaque>();
  timer->plugin = plugin;
  timer->name = name;
  timer->period = period;
  timers_.push_back(std::move(timer));
  scheduleLoopTimer();
  return timers_.back().get();
}

bool Notifiers::isTimer(AITimerHandle timer) const { return holdsRecord(timers_, timer); }

std::vector<AITimerHandle> Notifiers::timers() const { return handles(timers_); }

void Notifiers::setTimerActive(AITimerHandle timer, bool active) {
  catchUp();
  if (active && !timer->active) timer->elapsed = 0;
  timer->active = active;
  scheduleLoopTimer();
}

void Notifiers::setTimerPeriod(AITimerHandle timer, int32_t period) {
  catchUp();
  timer->period = period;
  timer->elapsed = 0;
  scheduleLoopTimer();
}

int Notifiers::advanceTimers(int64_t ticks) {
  catchUp();
  const int sent = runTicks(ticks);
  scheduleLoopTimer();
  return sent;
}

int Notifiers::runTicks(int64_t ticks) {
  int sent = 0;
  for (int64_t k = 0; k < ticks; ++k) {
    ++clock_;
    // Timers added during this tick start counting at the next one.
    for (AITimerHandle timer : timers()) {
      if (!isTimer(timer) || !timer->active) continue;
      if (++timer->elapsed < std::max<int32_t>(timer->period, 1)) continue;
      timer->elapsed = 0;
      AITimerMessage message{};
      message.timer = timer;
      send(kCallerAITimer, kSelectorAIGoTimer, &message.d, sizeof message);
      ++sent;
    }
  }
  return sent;
}

// --- Timers driven by the host's loop -------------------------------------------

int64_t Notifiers::hostTickAt(uint64_t clockMs) {
  return static_cast<int64_t>(clockMs * kAITicksPerSecond / 1000);
}

int64_t Notifiers::ticksToNextTimer() const {
  int64_t next = 0;
  for (const auto& timer : timers_) {
    if (!timer->active) continue;
    const int64_t left = std::max<int64_t>(std::max<int32_t>(timer->period, 1) - timer->elapsed, 1);
    if (next == 0 || left < next) next = left;
  }
  return next;
}

// No timer falls due between the last driven tick and the loop timer's
// moment, so the ticks before that moment only count. Should the loop not
// have run for a while, the ticks from the due one on are left to the loop
// timer, which then falls due at once.
void Notifiers::catchUp() {
  const int64_t now = hostTickAt(winauto::clockMs());
  const int64_t next = ticksToNextTimer();
  if (!loopTimer_ || next == 0) {
    drivenTick_ = now;
    return;
  }
  const int64_t upTo = std::min(now, drivenTick_ + next - 1);
  if (upTo <= drivenTick_) return;
  const int64_t ticks = upTo - drivenTick_;
  for (const auto& timer : timers_)
    if (timer->active) timer->elapsed += ticks;
  clock_ += ticks;
  drivenTick_ = upTo;
}

void Notifiers::scheduleLoopTimer() {
  killLoopTimer();
  const int64_t next = ticksToNextTimer();
  if (next == 0) return;
  // The first millisecond of the due tick.
  const uint64_t dueMs = static_cast<uint64_t>(((drivenTick_ + next) * 1000 + kAITicksPerSecond - 1) / kAITicksPerSecond);
  const uint64_t now = winauto::clockMs();
  loopTimer_ = Loop::instance().setTimer(dueMs > now ? dueMs - now : 1, [this] { onLoopTimer(); }, false);
}

void Notifiers::killLoopTimer() {
  if (loopTimer_) Loop::instance().killTimer(loopTimer_);
  loopTimer_ = 0;
}

void Notifiers::onLoopTimer() {
  // A one-shot loop timer is gone once it runs.
  loopTimer_ = 0;
  const int64_t now = hostTickAt(winauto::clockMs());
  const int64_t ticks = now - drivenTick_;
  drivenTick_ = now;
  if (ticks > 0) runTicks(ticks);
  scheduleLoopTimer();
}

}  // namespace vhost
