// The toolkit's process-wide state, made and deleted by the user-interface
// plug-in layer and held by the host bridge's registry.
#pragma once

namespace qdn {
namespace core {
class CoreGlobals;
}  // namespace core

namespace pui {

// So far only its first field, the way from the host bridge's registry to the
// core registry; the toolkit's own fields follow it.
class __UIGlobals {
 public:
  __UIGlobals() = default;
  __UIGlobals(const __UIGlobals&) = delete;
  __UIGlobals& operator=(const __UIGlobals&) = delete;

  // The core registry; null until the intermediate plug-in makes it. Not
  // owned: the registry outlives the toolkit state.
  qdn::core::CoreGlobals* coreGlobals = nullptr;
};

}  // namespace pui
}  // namespace qdn
