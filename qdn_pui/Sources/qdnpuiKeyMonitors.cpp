#include "qdnpuiKeyMonitors.h"

#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

KeyMonitorMap* keyMonitors = new KeyMonitorMap;

namespace {

utils::Map<VirtualKey, bool> gKeyStates;

// A library unloaded without its pre-shutdown (a plug-in that never
// started) gives its registry back all the same.
struct ClearedAtUnload {
  ~ClearedAtUnload() { clearKeyMonitors(); }
} gClearedAtUnload;

}  // namespace

utils::Map<VirtualKey, bool>* keyStates = &gKeyStates;

void clearKeyMonitors() {
  if (!keyMonitors) return;
  for (auto& entry : *keyMonitors) {
    __OwnedCallback::letGo(entry.second.callback);
    entry.second.callback = nullptr;
  }
  keyMonitors->clear();
  delete keyMonitors;
  keyMonitors = nullptr;
}

}  // namespace pui
}  // namespace qdn
