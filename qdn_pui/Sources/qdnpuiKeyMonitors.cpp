#include "qdnpuiKeyMonitors.h"

namespace qdn {
namespace pui {

KeyMonitorMap* keyMonitors = new KeyMonitorMap;
utils::Map<VirtualKey, bool>* keyStates = new utils::Map<VirtualKey, bool>;

void clearKeyMonitors() {
  if (!keyMonitors) return;
  for (auto& entry : *keyMonitors) {
    delete entry.second.callback;
    entry.second.callback = nullptr;
  }
  keyMonitors->clear();
  delete keyMonitors;
  keyMonitors = nullptr;
}

}  // namespace pui
}  // namespace qdn
