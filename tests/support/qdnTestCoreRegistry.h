// The core registry for tests of the runtime and the document model that run
// without a plug-in object: the chain the system walks to reach it (host
// bridge registry, toolkit state, core registry) built by hand.
#pragma once

#include "qdncoreCoreGlobals.h"

namespace qdn {
namespace aip {
class PluginGlobals;
}  // namespace aip
namespace pui {
class __UIGlobals;
}  // namespace pui
}  // namespace qdn

namespace qdntest {

// Builds the chain: the host bridge's registry (made when there is none), a
// new toolkit state in it and a new, empty core registry in that. Its
// destructor takes the toolkit state out of the bridge registry and deletes
// it, and deletes the bridge registry when it made it; the core registry is
// never deleted, as in the system.
class CoreRegistry {
 public:
  CoreRegistry();
  ~CoreRegistry();
  CoreRegistry(const CoreRegistry&) = delete;
  CoreRegistry& operator=(const CoreRegistry&) = delete;

  qdn::core::CoreGlobals* globals() const { return globals_; }
  qdn::pui::__UIGlobals* uiGlobals() const { return uiGlobals_; }

 private:
  qdn::aip::PluginGlobals* madeBridge_ = nullptr;
  qdn::pui::__UIGlobals* uiGlobals_ = nullptr;
  qdn::core::CoreGlobals* globals_ = nullptr;
};

}  // namespace qdntest
