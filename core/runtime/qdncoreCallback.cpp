#include "qdncoreCallback.h"

namespace qdn {
namespace core {

Callback* __cloneCallback(const Callback& callback) { return callback.clone(); }

namespace {

// How many counted callbacks and toolkit messages are on the stack.
int runningCallbacks = 0;
// The innermost run that holds a callback; each links to the next outer one.
__CallbackRun* innermostRun = nullptr;
// Run when the last of them has returned; null: delete the kept objects.
__CallbacksEndedHook callbacksEndedHook = nullptr;

// What was let go while a callback ran. It lives as long as the library, so
// it is there whenever the plug-in runs, with or without the toolkit; the
// plug-in empties it when it goes.
__RetiredObjects& keptObjects() {
  static __RetiredObjects objects;
  return objects;
}

// What goes as the last counted run returns, whatever the hook decides.
__RetiredObjects& objectsAfterAllRuns() {
  static __RetiredObjects objects;
  return objects;
}

}  // namespace

__CallbackRun::__CallbackRun() noexcept { ++runningCallbacks; }

__CallbackRun::__CallbackRun(const void* callback) noexcept : callback_(callback) {
  ++runningCallbacks;
  if (!callback_) return;
  outer_ = innermostRun;
  innermostRun = this;
}

__CallbackRun::~__CallbackRun() {
  if (callback_) {
    // Runs end in the reverse order they began.
    innermostRun = outer_;
    if (release_) release_(const_cast<void*>(callback_));
  }
  if (--runningCallbacks > 0) return;
  objectsAfterAllRuns().deleteAll();
  if (callbacksEndedHook)
    callbacksEndedHook();
  else
    __deleteKeptObjects();
}

bool __CallbackRun::holds(const void* callback, void (*deleter)(void*)) noexcept {
  if (!callback) return false;
  __CallbackRun* outermost = nullptr;
  for (__CallbackRun* run = innermostRun; run; run = run->outer_)
    if (run->callback_ == callback) outermost = run;
  if (outermost && deleter) outermost->release_ = deleter;
  return outermost != nullptr;
}

bool __callbackRunning() { return runningCallbacks > 0; }

namespace {

// Whether the plug-in's shutdown has run (and no new plug-in was made).
bool clientCallbacksStopped = false;

template <class AnyCallback>
void runCountedCall(AnyCallback* callback) {
  if (!callback || clientCallbacksStopped) return;
  const __CallbackRun scope(callback);
  callback->call();
}

}  // namespace

void __setClientCallbacksStopped(bool stopped) noexcept { clientCallbacksStopped = stopped; }

bool __clientCallbacksStopped() noexcept { return clientCallbacksStopped; }

void __runCounted(Callback* callback) { runCountedCall(callback); }

void __runCounted(utils::Callback* callback) { runCountedCall(callback); }

void __letGoOfCallback(void* callback, void (*deleter)(void*)) noexcept {
  if (!callback || !deleter) return;
  if (!__CallbackRun::holds(callback, deleter)) deleter(callback);
}

void __deleteAfterCallbacks(void* object, void (*deleter)(void*), void (*withdraw)(void*)) {
  if (!object || !deleter) return;
  if (!__callbackRunning()) {
    deleter(object);
    return;
  }
  if (withdraw) withdraw(object);
  keptObjects().retire(object, deleter);
}

void __deleteAfterAllRuns(void* object, void (*deleter)(void*)) {
  if (!object || !deleter) return;
  if (__callbackRunning())
    objectsAfterAllRuns().retire(object, deleter);
  else
    deleter(object);
}

void __deleteKeptObjects() { keptObjects().deleteAll(); }

bool __keptObjectsWaiting() { return !keptObjects().empty(); }

__CallbacksEndedHook __setCallbacksEndedHook(__CallbacksEndedHook hook) {
  const __CallbacksEndedHook before = callbacksEndedHook;
  callbacksEndedHook = hook;
  return before;
}

}  // namespace core
}  // namespace qdn
