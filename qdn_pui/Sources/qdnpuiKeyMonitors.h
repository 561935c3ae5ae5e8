// The toolkit's registry of key monitors: callbacks for a key going down or
// up. It exists from the library's load to the plug-in's pre-shutdown.
#pragma once

#include <cstdint>
#include <utility>

#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

// A key, by its Windows virtual-key code.
enum VirtualKey : int32_t {};

enum KeyMonitorDirection : int32_t {
  kKeyMonitorDown = 0,
  kKeyMonitorUp = 1,
};

// One monitor: its callback (owned by the registry) and a value of its
// owner's.
struct KeyMonitorMetadata {
  utils::Callback* callback = nullptr;
  void* context = nullptr;
};

typedef utils::Map<std::pair<VirtualKey, KeyMonitorDirection>, KeyMonitorMetadata> KeyMonitorMap;

// The monitors by key, then direction: empty at load, null once cleared.
extern KeyMonitorMap* keyMonitors;
// Which keys are down: empty at load.
extern utils::Map<VirtualKey, bool>* keyStates;

// Lets go of every monitor's callback (as __OwnedCallback does), then
// deletes the registry; nothing when it was already cleared.
void clearKeyMonitors();

}  // namespace pui
}  // namespace qdn
