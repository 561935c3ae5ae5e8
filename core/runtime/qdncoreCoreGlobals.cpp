#include "qdncoreCoreGlobals.h"

#include <windows.h>

#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace core {

namespace {

// Every registry made. A registry outlives the plug-in object that made it
// (the toolkit state that points to one is deleted with its plug-in object);
// the registries go when the library is unloaded (or the process ends), when
// nothing of the system runs any more.
class MadeRegistries {
 public:
  ~MadeRegistries() {
    aip::PluginGlobals* bridge = aip::existingPluginGlobals();
    for (CoreGlobals* registry : registries) {
      if (bridge && bridge->uiGlobals && bridge->uiGlobals->coreGlobals == registry)
        bridge->uiGlobals->coreGlobals = nullptr;
      delete registry;
    }
  }
  std::vector<CoreGlobals*> registries;
};

MadeRegistries madeRegistries;

}  // namespace

CoreGlobals::~CoreGlobals() {
  for (auto& entry : fontList) delete entry.second;
}

CoreGlobals* coreGlobals() {
  aip::PluginGlobals* bridge = aip::existingPluginGlobals();
  if (!bridge || !bridge->uiGlobals) return nullptr;
  return bridge->uiGlobals->coreGlobals;
}

CoreGlobals* createCoreGlobals() {
  aip::PluginGlobals* bridge = aip::existingPluginGlobals();
  if (!bridge || !bridge->uiGlobals) return nullptr;
  std::vector<CoreGlobals*>& made = madeRegistries.registries;
  made.reserve(made.size() + 1);  // so that keeping it cannot fail once it is made
  CoreGlobals* globals = new CoreGlobals;
  made.push_back(globals);
  bridge->uiGlobals->coreGlobals = globals;
  return globals;
}

}  // namespace core
}  // namespace qdn
