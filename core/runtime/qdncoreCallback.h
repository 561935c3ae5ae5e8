// The callbacks of the public API: what client code hands to menu items,
// notifiers, timers, tools, widgets and web requests. A handle that keeps a
// callback stores its own clone (__cloneCallback) in an owner
// (__OwnedCallback); the caller keeps the one it passed.
//
// The framework's one rule for what it holds of a client: a client callback
// may clear or replace itself, or destroy the object that runs it, while it
// runs. So every call of a held callback runs counted (__runCounted), and
// whatever is let go meanwhile (the callback replaced, the object destroyed)
// is deleted only once the counted callbacks have all returned
// (__deleteAfterCallbacks).
#pragma once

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
// held client callback is inside one, and so is the modal run of a pop-up
// that its opener's own event started (the opener and its control are
// below it on the stack, and must stay until the run has returned).
class __CallbackRun {
 public:
  __CallbackRun();
  ~__CallbackRun();
  __CallbackRun(const __CallbackRun&) = delete;
  __CallbackRun& operator=(const __CallbackRun&) = delete;
};

// Whether a counted callback is running now: what runs it is then still on
// the stack.
bool __callbackRunning();

// Calls `callback` (when not null) counted.
void __runCounted(Callback* callback);
void __runCounted(utils::Callback* callback);

// Deletes `object` with `deleter` now, or, while a callback runs (the
// object's own event may be below it on the stack), once the callbacks have
// all returned. When it waits, `withdraw` (when given) runs first: what the
// user sees of the object goes at once (a window hides), only the deletion
// waits.
void __deleteAfterCallbacks(void* object, void (*deleter)(void*), void (*withdraw)(void*) = nullptr);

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
// resetting or destroying the owner lets go of the callback it held through
// __deleteAfterCallbacks: that callback may be the one running (it cleared
// or replaced itself, or the object that holds it was let go in it), and it
// then goes once the callbacks have returned. The same callback given again
// is kept.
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
  static void letGo(AnyCallback* callback) {
    __deleteAfterCallbacks(callback, [](void* object) { delete static_cast<AnyCallback*>(object); });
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

}  // namespace core
}  // namespace qdn
