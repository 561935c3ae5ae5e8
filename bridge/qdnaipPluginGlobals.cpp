#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

namespace {
PluginGlobals* gPluginGlobals = nullptr;
}  // namespace

PluginGlobals::~PluginGlobals() {
  delete nameEscapes;
  // The members go in reverse order: the suite list's nodes, then the maps.
  if (gPluginGlobals == this) gPluginGlobals = nullptr;
}

PluginGlobals* pluginGlobals() {
  if (!gPluginGlobals) gPluginGlobals = new PluginGlobals;
  return gPluginGlobals;
}

PluginGlobals* existingPluginGlobals() { return gPluginGlobals; }

}  // namespace aip
}  // namespace qdn
