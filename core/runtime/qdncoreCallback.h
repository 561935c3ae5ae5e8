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

}  // namespace core
}  // namespace qdn
