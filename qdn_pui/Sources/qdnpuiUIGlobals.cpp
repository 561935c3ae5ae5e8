#include "qdnpuiUIGlobals.h"

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace pui {

__UIGlobals* uiGlobals() {
  aip::PluginGlobals* globals = aip::existingPluginGlobals();
  return globals ? globals->uiGlobals : nullptr;
}

}  // namespace pui
}  // namespace qdn
