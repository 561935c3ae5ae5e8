#include "qdncoreDispatcher.h"

#include "qdnaipEventDispatcher.h"
#include "qdncoreCoreGlobals.h"
#include "qdnpuiBasePlugin.h"

namespace qdn {
namespace core {

namespace {

// The host bridge's event dispatcher of the plug-in; null without a plug-in.
aip::EventDispatcher* eventDispatcher() {
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  return plugin ? plugin->eventDispatcher() : nullptr;
}

int32_t handOver(aip::EventDispatcher* events, const std::string& caller, const std::string& selector,
                 void* message) {
  return events->handleMessage(caller, selector, message) == aip::EventDispatcher::kNotHandled
             ? DispatchResultNotHandled
             : DispatchResultHandled;
}

}  // namespace

__IntDispatcherData::__IntDispatcherData() {}

__IntDispatcherData::~__IntDispatcherData() {}

int32_t __IntDispatcherData::dispatch(__IntDispatcherContainer* holder, MessageType type, void* message) {
  aip::EventDispatcher* events = eventDispatcher();
  if (!holder || !holder->data || !events || !coreGlobals()) return DispatchResultHandled;
  if (!message) return DispatchResultInvalid;
  std::string caller, selector;
  if (!messageCallerAndSelector(type, caller, selector)) return DispatchResultInvalid;
  // A menu command runs its menu item's own callback and never reaches the
  // host bridge; menu items have none yet.
  if (type == MessageTypeMenuGo) return DispatchResultHandled;
  return handOver(events, caller, selector, message);
}

int32_t __IntDispatcherData::dispatchCustom(__IntDispatcherContainer* holder, const std::string& caller,
                                            const std::string& selector, void* message) {
  aip::EventDispatcher* events = eventDispatcher();
  if (!holder || !holder->data || !events) return DispatchResultHandled;
  return handOver(events, caller, selector, message);
}

}  // namespace core
}  // namespace qdn
