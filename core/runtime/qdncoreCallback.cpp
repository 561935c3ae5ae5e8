#include "qdncoreCallback.h"

namespace qdn {
namespace core {

Callback* __cloneCallback(const Callback& callback) { return callback.clone(); }

namespace {

// How many counted callbacks (and modal runs of pop-ups) are on the stack.
int runningCallbacks = 0;
// Run when the last of them has returned; null: delete the kept objects.
__CallbacksEndedHook callbacksEndedHook = nullptr;

// What was let go while a callback ran. It lives as long as the library, so
// it is there whenever the plug-in runs, with or without the toolkit; the
// plug-in empties it when it goes.
__RetiredObjects& keptObjects() {
  static __RetiredObjects objects;
  return objects;
}

}  // namespace

__CallbackRun::__CallbackRun() { ++runningCallbacks; }

__CallbackRun::~__CallbackRun() {
  if (--runningCallbacks > 0) return;
  if (callbacksEndedHook)
    callbacksEndedHook();
  else
    __deleteKeptObjects();
}

bool __callbackRunning() { return runningCallbacks > 0; }

namespace {

template <class AnyCallback>
void runCountedCall(AnyCallback* callback) {
  if (!callback) return;
  const __CallbackRun scope;
  callback->call();
}

}  // namespace

void __runCounted(Callback* callback) { runCountedCall(callback); }

void __runCounted(utils::Callback* callback) { runCountedCall(callback); }

void __deleteAfterCallbacks(void* object, void (*deleter)(void*), void (*withdraw)(void*)) {
  if (!object || !deleter) return;
  if (!__callbackRunning()) {
    deleter(object);
    return;
  }
  if (withdraw) withdraw(object);
  keptObjects().retire(object, deleter);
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
