// The callbacks of the public API: what client code hands to menu items,
// notifiers, timers, tools, widgets and web requests. A handle that keeps a
// callback stores its own clone (__cloneCallback) in an owner
// (__OwnedCallback); the caller keeps the one it passed.
//
// The framework's one rule for what it holds of a client: a client callback
// may clear or replace itself, or destroy the object that runs it, while it
// runs. So every call of a held callback runs counted (__runCounted), and so
// does every message that enters one of the toolkit's windows. A callback
// let go (replaced, cleared, its owner gone) goes as soon as its own runs
// have returned: each run holds the callback it runs. Any other object let
// go meanwhile (a widget, a window, a control) is deleted only once every
// counted run and message below it on the stack has returned
// (__deleteAfterCallbacks), so never from a loop nested inside a handler
// that may still reach it.
//
// Nothing that keeps, lets go or deletes what was kept allocates or throws:
// these run from destructors.
#pragma once

#include <exception>

#include "qdncoreRetired.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace core {

// The abstract callable.
class Callback {
 public:
  virtual void call() = 0;
  // A new heap copy with the same binding; the caller owns it.
  virtual Callback* clone() const = 0;
  virtual ~Callback() {}
};

// Runs a member function of an object. Neither is owned; when either is null,
// calling does nothing.
template <class T>
using __Callback = utils::detail::MemberCallback<Callback, T>;

// A heap copy of `callback` made by its own clone; the caller owns it.
Callback* __cloneCallback(const Callback& callback);

// --- Running callbacks and deleting after them ------------------------------------------------

// Counts as a running callback for as long as it lives. Every call of a
// held client callback is inside one, and so is every message that enters
// a window of the toolkit (its handler may run callbacks, or a loop that
// dispatches other messages, and goes on after them). A run made with the
// callback it calls also holds that callback: an owner that lets go of it
// meanwhile leaves its deletion to the run, which deletes it as it ends
// unless an outer run of the same callback is still on the stack. Needs no
// memory of its own.
class __CallbackRun {
 public:
  __CallbackRun() noexcept;
  explicit __CallbackRun(const void* callback) noexcept;
  ~__CallbackRun();
  __CallbackRun(const __CallbackRun&) = delete;
  __CallbackRun& operator=(const __CallbackRun&) = delete;

  // Whether `callback` is being run now; when it is and `deleter` is
  // given, the outermost run of it takes over its deletion.
  static bool holds(const void* callback, void (*deleter)(void*) = nullptr) noexcept;

 private:
  const void* callback_ = nullptr;
  void (*release_)(void*) = nullptr;
  __CallbackRun* outer_ = nullptr;
};

// Whether a counted callback is running now: what runs it is then still on
// the stack.
bool __callbackRunning();

// Calls `callback` (when not null) counted; nothing once client code has
// stopped (below).
void __runCounted(Callback* callback);
void __runCounted(utils::Callback* callback);

// Client code stops with the plug-in: once its shutdown has run, no held
// callback runs any more (the button of a dialog whose run the host quit
// inside, pressed after it), until the plug-in object goes or a new one is
// made. What was running goes on to its end.
void __setClientCallbacksStopped(bool stopped) noexcept;
bool __clientCallbacksStopped() noexcept;

// Lets go of a callback: deleted now with `deleter`, or, while it runs,
// by its outermost run as that returns (whatever else still runs).
void __letGoOfCallback(void* callback, void (*deleter)(void*)) noexcept;

// The same for any object whose runs are counted with it (a __CallbackRun
// made with the object: a tool running one of its callbacks, a timer
// firing, an annotator drawing, a scheduled call running): deleted now, or
// as its own outermost run returns. The one road by which whatever may be
// running is deleted, by its handle's `destroy` as by the shutdown.
template <class Object>
void __deleteAfterOwnRuns(Object* object) noexcept {
  __letGoOfCallback(object, [](void* p) { delete static_cast<Object*>(p); });
}

// Deletes `object` with `deleter` now, or, while a callback runs (the
// object's own event may be below it on the stack), once the callbacks have
// all returned. When it waits, `withdraw` (when given) runs first: what the
// user sees of the object goes at once (a window hides), only the deletion
// waits. Keeping never fails (see __RetiredObjects).
void __deleteAfterCallbacks(void* object, void (*deleter)(void*), void (*withdraw)(void*) = nullptr);

// Deletes `object` with `deleter` now, or, while a callback runs, as the
// last counted run returns, before the hook below: for an object that every
// run on the stack may still reach and that nothing else may hold back (the
// plug-in object, when the host's shutdown message came inside a
// callback). Keeping never fails.
void __deleteAfterAllRuns(void* object, void (*deleter)(void*));

// Deletes now what __deleteAfterCallbacks kept, in the order it was kept.
// Called once the callbacks have returned, and when the plug-in goes.
void __deleteKeptObjects();

// Whether __deleteAfterCallbacks keeps objects not yet deleted.
bool __keptObjectsWaiting();

// What runs when the last counted callback has returned. Without a hook the
// kept objects are deleted then; a hook (the toolkit's, whose pop-ups keep
// their own objects and whose controls are still on the stack at that
// moment) takes that over and calls __deleteKeptObjects itself, later.
// Null removes the hook. Answers the hook set before.
using __CallbacksEndedHook = void (*)();
__CallbacksEndedHook __setCallbacksEndedHook(__CallbacksEndedHook hook);

// --- The owner ---------------------------------------------------------------------------

// The one owner of a client callback that the framework holds (AnyCallback
// is Callback or the platform's utils::Callback). Replacing the callback,
// resetting or destroying the owner lets go of the callback it held
// (__letGoOfCallback): that callback may be the one running (it cleared or
// replaced itself, or the object that holds it was let go in it), and it
// then goes as soon as its own run has returned. The same callback given
// again is kept. Letting go never allocates or throws.
template <class AnyCallback>
class __Owned {
 public:
  __Owned() = default;
  // Takes over `callback` (may be null).
  explicit __Owned(AnyCallback* callback) : callback_(callback) {}
  ~__Owned() { reset(); }
  __Owned(const __Owned&) = delete;
  __Owned& operator=(const __Owned&) = delete;

  AnyCallback* get() const { return callback_; }
  explicit operator bool() const { return callback_ != nullptr; }
  // Takes over `callback` (may be null).
  void replace(AnyCallback* callback) {
    if (callback_ == callback) return;
    AnyCallback* old = callback_;
    callback_ = callback;
    letGo(old);
  }
  void reset() { replace(nullptr); }
  // A clone of the other's callback (nothing when it holds none).
  void replaceWithCloneOf(const __Owned& other) { replace(other.callback_ ? other.callback_->clone() : nullptr); }
  // A clone of `callback`, made first: `callback` may be the held one.
  void replaceWithCloneOf(const AnyCallback& callback) { replace(callback.clone()); }
  // Runs the callback, when there is one, counted.
  void run() const { __runCounted(callback_); }

  // Lets go of a callback that the framework was handed and does not keep,
  // or that a plain field of an options record holds, the same way.
  static void letGo(AnyCallback* callback) noexcept {
    __letGoOfCallback(callback, [](void* object) { delete static_cast<AnyCallback*>(object); });
  }

 private:
  AnyCallback* callback_ = nullptr;
};

using __OwnedCallback = __Owned<Callback>;
using __OwnedPlatformCallback = __Owned<utils::Callback>;

// --- Handles and the bridge ----------------------------------------------------------------

// Replaces an owned handle by a copy of `handle` (made first, as above).
template <class Handle>
void __replaceHandle(Handle*& stored, const Handle& handle) {
  Handle* copy = new Handle(handle);
  delete stored;
  stored = copy;
}

// A client callback as the host bridge's callable, for the bridge's timers,
// annotators and scheduled calls: calling it calls the client's, counted.
class __ClientCallback : public utils::Callback {
 public:
  // Takes `callback` (not null) over.
  explicit __ClientCallback(core::Callback* callback) : callback_(callback) {}
  __ClientCallback(const __ClientCallback&) = delete;
  __ClientCallback& operator=(const __ClientCallback&) = delete;

  void call() override { callback_.run(); }
  utils::Callback* clone() const override { return new __ClientCallback(callback_.get()->clone()); }

  // The client callback, still this object's.
  core::Callback* client() const { return callback_.get(); }
  // The client callback of a bridge callable made by this class; null for
  // null and for other callables.
  static core::Callback* clientOf(utils::Callback* callback) {
    auto* own = dynamic_cast<__ClientCallback*>(callback);
    return own ? own->client() : nullptr;
  }

 private:
  __OwnedCallback callback_;
};

// The steps of taking the plug-in down (a phase of the quit, the shutdown
// message's), each run whatever the one before it threw, as a failed launch
// is taken down: the first failure is kept, and raised once by `finish`,
// after the last step, so that it is told once and skips nothing.
class __StepByStep {
 public:
  __StepByStep() = default;
  __StepByStep(const __StepByStep&) = delete;
  __StepByStep& operator=(const __StepByStep&) = delete;

  template <class Step>
  void run(Step&& step) noexcept {
    try {
      step();
    } catch (...) {
      // Refusal: raised on (kept, and raised by finish after the last step).
      if (!failure_) failure_ = std::current_exception();
    }
  }
  // Raises the first failure of the steps, when one failed.
  void finish() {
    if (!failure_) return;
    std::exception_ptr failure = failure_;
    failure_ = nullptr;
    std::rethrow_exception(failure);
  }

 private:
  std::exception_ptr failure_;
};

}  // namespace core
}  // namespace qdn
