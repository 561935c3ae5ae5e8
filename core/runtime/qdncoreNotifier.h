// The public handle of a client's subscription to one kind of host
// notification: a notifier type, a callback and an enabled flag. Making one
// talks to nobody but the core registry; the dispatcher's notifier
// registration (__IntDispatcherData::addNotifier) subscribes it with the
// host. Copies share one record.
#pragma once

#include "qdncoreCallback.h"
#include "qdncoreNotifierTypes.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class __IntNotifierContainer;

class Notifier {
 public:
  // An empty notifier (a record of its own, with an id, and no data).
  Notifier();
  // Shares the other notifier's record.
  Notifier(const Notifier& other);
  // A notifier of `type` that runs a clone of `callback`, enabled. Empty
  // when the core registry does not exist.
  Notifier(NotifierType type, const Callback& callback);
  // Releases the record; the last handle deletes it (with the callback).
  virtual ~Notifier();

  // Shares the other notifier's record; nothing on itself, without the core
  // registry or when either handle has no record.
  virtual Notifier& operator=(const Notifier& other);
  // The same record (two empty notifiers are equal).
  virtual bool operator==(const Notifier& other) const;
  virtual bool operator!=(const Notifier& other) const;

  // True when the notifier has no type, callback or flag.
  virtual bool isEmpty() const;
  // The notifier type; NotifierTypeNone when empty.
  virtual NotifierType type() const;
  // Whether the dispatcher runs the callback; false when empty. A disabled
  // notifier stays subscribed with the host.
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual void enable();
  virtual void disable();
  // The stored callback, still the record's; null when empty.
  virtual Callback* callback() const;
  // Replaces the stored callback by a clone of `callback`; nothing when
  // empty.
  virtual void setCallback(const Callback& callback);

 private:
  __SharedRecordRef<__IntNotifierContainer> __container;
};

}  // namespace core
}  // namespace qdn
