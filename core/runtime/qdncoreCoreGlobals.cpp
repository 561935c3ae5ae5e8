#include "qdncoreCoreGlobals.h"

#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"

namespace qdn {
namespace core {

namespace {

// Every registry made. Registries are never deleted (their memory goes with
// the process); the toolkit state that points to one is deleted with its
// plug-in object, and this list keeps the registry reachable after that, so
// that leak checkers do not report it.
std::vector<CoreGlobals*>& madeRegistries() {
  static std::vector<CoreGlobals*>* made = new std::vector<CoreGlobals*>;
  return *made;
}

}  // namespace

CoreGlobals* coreGlobals() {
  aip::PluginGlobals* bridge = aip::existingPluginGlobals();
  if (!bridge || !bridge->uiGlobals) return nullptr;
  return bridge->uiGlobals->coreGlobals;
}

CoreGlobals* createCoreGlobals() {
  aip::PluginGlobals* bridge = aip::existingPluginGlobals();
  if (!bridge || !bridge->uiGlobals) return nullptr;
  std::vector<CoreGlobals*>& made = madeRegistries();
  made.reserve(made.size() + 1);  // so that keeping it cannot fail once it is made
  CoreGlobals* globals = new CoreGlobals;
  made.push_back(globals);
  bridge->uiGlobals->coreGlobals = globals;
  return globals;
}

}  // namespace core
}  // namespace qdn
