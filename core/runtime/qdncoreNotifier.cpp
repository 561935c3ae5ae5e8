#include "qdncoreNotifier.h"

#include <cstdint>

#include "qdncoreCoreGlobals.h"

namespace qdn {
namespace core {

// The record behind a notifier's data.
struct __NotifierImpl {
  virtual ~__NotifierImpl() { delete callback; }
  NotifierType type = NotifierTypeNone;
  Callback* callback = nullptr;  // owned clone
  bool enabled = true;
};

class __IntNotifierData {
 public:
  explicit __IntNotifierData(__NotifierImpl* impl) : impl(impl) {}
  virtual ~__IntNotifierData() { delete impl; }
  __NotifierImpl* impl;  // owned
};

// The record that the handles of one notifier share, registered by id.
class __IntNotifierContainer {
 public:
  // Takes the next id of the process (the first is 1).
  __IntNotifierContainer() : id(++lastId) {}
  virtual ~__IntNotifierContainer() { delete data; }

  int32_t id;
  int32_t count = 1;
  __IntNotifierData* data = nullptr;  // owned; null for an empty notifier

 private:
  static int32_t lastId;
};

int32_t __IntNotifierContainer::lastId = 0;

namespace {

__NotifierImpl* implOf(const __IntNotifierContainer* container) {
  return container && container->data ? container->data->impl : nullptr;
}

// Drops one share of `container`; the last one unregisters and deletes it.
// Once the registry is out of reach (after shutdown) its map can never be
// read again, so the record is deleted all the same rather than left behind.
void release(__IntNotifierContainer* container) {
  if (!container || --container->count > 0) return;
  if (CoreGlobals* globals = coreGlobals()) globals->notifiers.erase(static_cast<uint32_t>(container->id));
  delete container;
}

}  // namespace

Notifier::Notifier() : __container(new __IntNotifierContainer) {}

Notifier::Notifier(const Notifier& other) : __container(other.__container) {
  if (__container) ++__container->count;
}

Notifier::Notifier(NotifierType type, const Callback& callback) : __container(new __IntNotifierContainer) {
  CoreGlobals* globals = coreGlobals();
  if (!globals) return;
  auto* impl = new __NotifierImpl;
  impl->type = type;
  impl->callback = __cloneCallback(callback);
  __container->data = new __IntNotifierData(impl);
  globals->notifiers.add(static_cast<uint32_t>(__container->id), __container);
}

Notifier::~Notifier() {
  release(__container);
  __container = nullptr;
}

Notifier& Notifier::operator=(const Notifier& other) {
  if (&other == this || !coreGlobals() || !__container || !other.__container) return *this;
  if (other.__container == __container) return *this;
  ++other.__container->count;
  release(__container);
  __container = other.__container;
  return *this;
}

bool Notifier::operator==(const Notifier& other) const {
  if (!__container || !other.__container) return !__container && !other.__container;
  if (!__container->data) return !other.__container->data;
  return other.__container->data && __container->id == other.__container->id;
}

bool Notifier::operator!=(const Notifier& other) const { return !(*this == other); }

bool Notifier::isEmpty() const { return !implOf(__container); }

NotifierType Notifier::type() const {
  const __NotifierImpl* impl = implOf(__container);
  return impl ? impl->type : NotifierTypeNone;
}

bool Notifier::isEnabled() const {
  const __NotifierImpl* impl = implOf(__container);
  return impl && impl->enabled;
}

void Notifier::setEnabled(bool enabled) {
  if (enabled)
    enable();
  else
    disable();
}

void Notifier::enable() {
  if (__NotifierImpl* impl = implOf(__container)) impl->enabled = true;
}

void Notifier::disable() {
  if (__NotifierImpl* impl = implOf(__container)) impl->enabled = false;
}

Callback* Notifier::callback() const {
  const __NotifierImpl* impl = implOf(__container);
  return impl ? impl->callback : nullptr;
}

void Notifier::setCallback(const Callback& callback) {
  __NotifierImpl* impl = implOf(__container);
  if (!impl) return;
  Callback* clone = __cloneCallback(callback);
  delete impl->callback;
  impl->callback = clone;
}

}  // namespace core
}  // namespace qdn
