/*
 * Links a toolkit state into the bridge registry, then creates the core globals; destruction
 * undoes only its own links.
 */
#include "qdnTestCoreRegistry.h"

#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"

namespace qdntest {

CoreRegistry::CoreRegistry() {
  if (!qdn::aip::existingPluginGlobals()) madeBridge_ = qdn::aip::pluginGlobals();
  uiGlobals_ = new qdn::pui::__UIGlobals;
  qdn::aip::pluginGlobals()->uiGlobals = uiGlobals_;
  globals_ = qdn::core::createCoreGlobals();
}

// The bridge is looked up again, as it may be gone or replaced by now.
CoreRegistry::~CoreRegistry() {
  qdn::aip::PluginGlobals* bridge = qdn::aip::existingPluginGlobals();
  if (bridge && bridge->uiGlobals == uiGlobals_) bridge->uiGlobals = nullptr;
  delete uiGlobals_;
  if (bridge && bridge == madeBridge_) delete bridge;
}

}  // namespace qdntest
