// A client that listens for one notification and unsubscribes inside it:
// the notifier removed from its own callback is the last of its type.

#include "testlistenonce.h"

#include <memory>

#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"
#include "qdncoreNotifier.h"
#include "qdncorePlugin.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testlistenonce {

std::function<void(const std::string&)> recordEvent;
qdn::core::MenuItem* item = nullptr;
// The listening notifier's handle, while it listens.
std::unique_ptr<qdn::core::Notifier> listener;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

qdn::core::__IntDispatcherContainer* dispatcher() {
  qdn::core::Plugin* plugin = qdn::core::Plugin::instance();
  return plugin ? plugin->dispatcher() : nullptr;
}

void stopListening() {
  if (!listener) return;
  qdn::core::__IntDispatcherData::removeNotifier(dispatcher(), *listener);
  listener.reset();
}

// The notifier's callback: what it records after it unsubscribed comes
// from its own state.
class HeardOnce : public qdn::core::Callback {
 public:
  explicit HeardOnce(qdn::core::NotifierType type) : type_(type) {}
  void call() override {
    record("listen once heard " + std::to_string(type_));
    stopListening();
    record("listen once stopped " + std::to_string(type_));
  }
  Callback* clone() const override { return new HeardOnce(type_); }

 private:
  qdn::core::NotifierType type_;
};

void listen() {
  stopListening();
  listener = std::make_unique<qdn::core::Notifier>(qdn::core::NotifierTypeArtboardAdded,
                                                   HeardOnce(qdn::core::NotifierTypeArtboardAdded));
  qdn::core::__IntDispatcherData::addNotifier(dispatcher(), *listener);
  record("listen once listening");
}

}  // namespace testlistenonce
}  // namespace

void addListenOnceItem(std::function<void(const std::string&)> recordFunction) {
  testlistenonce::recordEvent = std::move(recordFunction);
  testlistenonce::item = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Listen Once",
                                                 Run([] { testlistenonce::listen(); }));
}

void removeListenOnceItem() {
  testlistenonce::stopListening();
  if (testlistenonce::item) {
    testlistenonce::item->remove();
    delete testlistenonce::item;
    testlistenonce::item = nullptr;
  }
  testlistenonce::recordEvent = nullptr;
}

}  // namespace vtp
