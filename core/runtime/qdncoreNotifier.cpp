/*
 * Implements the client's handle on a notifier: a type, a cloned callback and an enabled flag in
 * one shared record. Copies and assignments share that record, so enabling, disabling or changing
 * the callback through one handle shows in the others. An empty notifier has no data; its getters
 * answer defaults and its setters do nothing.
 */
#include "qdncoreNotifier.h"

#include <cstdint>
#include <memory>

#include "qdncoreCoreGlobals.h"

namespace qdn {
namespace core {

// The record behind a notifier's data.
struct __NotifierImpl {
  virtual ~__NotifierImpl() = default;
  NotifierType type = NotifierTypeNone;
  __OwnedCallback callback;  // a clone of the client's
  bool enabled = true;
};

class __IntNotifierData {
 public:
  explicit __IntNotifierData(__NotifierImpl* impl) : impl(impl) {}
  virtual ~__IntNotifierData() { delete impl; }
  __NotifierImpl* impl;  // owned
};

// The record that the handles of one notifier share, registered by its id
// while it has data.
class __IntNotifierContainer : public __IdSharedRecord<__IntNotifierContainer> {
 public:
  // After shutdown the map can never be read again.
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::Delete;
  static auto* registry() { return __coreMap(&CoreGlobals::notifiers); }
  ~__IntNotifierContainer() override { delete data; }

  __IntNotifierData* data = nullptr;  // owned; null for an empty notifier
};

namespace {

// Gives null for an empty notifier, so each caller must test the result before using it.
__NotifierImpl* implOf(const __SharedRecordRef<__IntNotifierContainer>& container) {
  return container->data ? container->data->impl : nullptr;
}

}  // namespace

Notifier::Notifier() {}

Notifier::Notifier(const Notifier& other) = default;

Notifier::Notifier(NotifierType type, const Callback& callback) {
  // If registration fails, the data stays null and the notifier behaves as an empty one.
  if (!__container.intern(__container->id)) return;
  std::unique_ptr<__NotifierImpl> impl(new __NotifierImpl);
  impl->type = type;
  impl->callback.replaceWithCloneOf(callback);
  // The unique_ptr keeps ownership until the new data object holds the pointer; releasing earlier
  // would leak the record if this allocation threw.
  __container->data = new __IntNotifierData(impl.get());
  impl.release();
}

Notifier::~Notifier() {}

Notifier& Notifier::operator=(const Notifier& other) {
  __container = other.__container;
  return *this;
}

bool Notifier::operator==(const Notifier& other) const { return __container == other.__container; }

bool Notifier::operator!=(const Notifier& other) const { return !(*this == other); }

bool Notifier::isEmpty() const { return __container.isEmpty(); }

NotifierType Notifier::type() const {
  const __NotifierImpl* impl = implOf(__container);
  return impl ? impl->type : NotifierTypeNone;
}

// An empty notifier reports false, although a new record starts enabled.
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

// The callback stays owned by the shared record, so the caller must not delete it.
Callback* Notifier::callback() const {
  const __NotifierImpl* impl = implOf(__container);
  return impl ? impl->callback.get() : nullptr;
}

void Notifier::setCallback(const Callback& callback) {
  __NotifierImpl* impl = implOf(__container);
  if (!impl) return;
  impl->callback.replaceWithCloneOf(callback);
}

}  // namespace core
}  // namespace qdn
