// The callbacks of the public API: what client code hands to menu items,
// notifiers, timers, tools, widgets and web requests. A handle that keeps a
// callback stores its own clone (__cloneCallback) and deletes it when it is
// replaced or the handle's record goes; the caller keeps the one it passed.
#pragma once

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

// Replaces an owned callback by a clone of `callback`. The clone is made
// first: `callback` may be the stored one.
void __replaceCallback(Callback*& stored, const Callback& callback);

// Replaces an owned handle by a copy of `handle` (made first, as above).
template <class Handle>
void __replaceHandle(Handle*& stored, const Handle& handle) {
  Handle* copy = new Handle(handle);
  delete stored;
  stored = copy;
}

// A client callback as the host bridge's callable, for the bridge's timers,
// annotators and scheduled calls: calling it calls the client's.
class __ClientCallback : public utils::Callback {
 public:
  // Takes `callback` (not null) over.
  explicit __ClientCallback(core::Callback* callback) : callback_(callback) {}
  ~__ClientCallback() override { delete callback_; }
  __ClientCallback(const __ClientCallback&) = delete;
  __ClientCallback& operator=(const __ClientCallback&) = delete;

  void call() override { callback_->call(); }
  utils::Callback* clone() const override { return new __ClientCallback(callback_->clone()); }

  // The client callback, still this object's.
  core::Callback* client() const { return callback_; }
  // The client callback of a bridge callable made by this class; null for
  // null and for other callables.
  static core::Callback* clientOf(utils::Callback* callback) {
    auto* own = dynamic_cast<__ClientCallback*>(callback);
    return own ? own->client() : nullptr;
  }

 private:
  core::Callback* callback_;  // owned
};

}  // namespace core
}  // namespace qdn
