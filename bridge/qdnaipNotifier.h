// A notifier the plug-in registers with the host: the host sends it a
// message for every event of its type, and the event dispatcher runs its
// callback then.
#pragma once

#include <AINotifier.h>

#include <string>

#include "qdncoreCallback.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

class Notifier {
 public:
  // Adds the notifier to the host under `name` (UTF-8, given to the host in
  // the platform code page) for events of `type` (a host notifier type such
  // as "AI Document Opened Notifier"). Takes `callback` (may be null). When
  // the host refuses, the handle stays null.
  Notifier(const std::string& name, const std::string& type, utils::Callback* callback);
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;
  // Deactivates the notifier when it has a callback, then lets go of the
  // callback. The host keeps the notifier registered.
  virtual ~Notifier();

  // The host's handle; null when the host refused the notifier.
  virtual AINotifierHandle handle() const;
  // Runs the callback, when there is one, counted.
  virtual void fire();
  // The questions of a notifier the host refused (null handle) answer "" and
  // false without asking the host. A live notifier's name or type refused is
  // "", which matches no registered one; its refused active state is raised
  // (ai::Error).
  // The registration name as the host keeps it (platform code page).
  virtual std::string name() const;
  // The notifier type.
  virtual std::string type() const;
  // Whether the host sends to the notifier.
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  // Turns the notifier off as its going does, for the roads that let go (a
  // destructor, the shutdown's steps): a refusal there is nothing a caller
  // could meet, so none is raised, and nothing is acquired.
  void giveBack() noexcept;
  // The registration name (UTF-8) and type the notifier was made with, as
  // this object keeps them: they need no host.
  const std::string& madeName() const { return madeName_; }
  const std::string& madeType() const { return madeType_; }
  // The callback, still this object's.
  virtual utils::Callback* callback() const;
  // Takes `callback` in place of the current one, which is let go unless
  // it is the same (deleted once the running callbacks have returned).
  virtual void setCallback(utils::Callback* callback);

 private:
  AINotifierHandle handle_;
  core::__OwnedPlatformCallback callback_;
  std::string madeName_;
  std::string madeType_;
};

}  // namespace aip
}  // namespace qdn
