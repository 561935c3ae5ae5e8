/*
 * Frees the rendered SVG images along with the toolkit state, and looks that state up afresh
 * through the plug-in registry.
 */
#include "qdnpuiUIGlobals.h"

#include "WinMfcSvgImages.h"
#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace pui {

__UIGlobals::~__UIGlobals() { releaseSVGImages(*this); }

__UIGlobals* uiGlobals() {
  aip::PluginGlobals* globals = aip::existingPluginGlobals();
  return globals ? globals->uiGlobals : nullptr;
}

}  // namespace pui
}  // namespace qdn
