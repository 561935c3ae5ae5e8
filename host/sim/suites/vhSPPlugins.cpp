// "SP Plug-ins Suite": the plug-in's file and name.

#include <SPPlugins.h>
#include <winauto.h>

#include <cstring>

#include "vhHost.h"
#include "vhObjects.h"
#include "vhPlugin.h"

namespace {
namespace vhSPPlugins {

constexpr const char* kSuite = kSPPluginsSuite;
constexpr int kVersion = kSPPluginsSuiteVersion;

SPErr getPluginFileSpecification(SPPluginRef plugin, SPPlatformFileSpecification* file) {
  VH_ENTER(kSuite, kVersion, 8);
  if (!vhost::isLoadedPlugin(plugin) || !file) return kSPBadParameterError;
  const std::u16string path = winauto::utf16(plugin->path);
  // Counted in UTF-16 units, not bytes. With room for 4 units, a path of 3 fits and a path of 4 is
  // refused, since its NUL would have no place.
  constexpr size_t kUnits = sizeof file->path / sizeof file->path[0];
  if (path.size() >= kUnits) return kSPBadParameterError;  // no room for the path and its NUL
  // The zero fill also ends the path: the copy below brings no NUL of its own.
  std::memset(file, 0, sizeof *file);
  std::memcpy(file->path, path.data(), path.size() * sizeof(char16_t));
  return kSPNoError;
}

// The answer points into the plug-in's own record, so it is to be read before setPluginName
// replaces the text. An assigned name wins over the original one.
SPErr getPluginName(SPPluginRef plugin, const char** name) {
  VH_ENTER(kSuite, kVersion, 22);
  if (!vhost::isLoadedPlugin(plugin) || !name) return kSPBadParameterError;
  *name = plugin->nameAssigned ? plugin->assignedName.c_str() : plugin->name.c_str();
  return kSPNoError;
}

SPErr setPluginName(SPPluginRef plugin, const char* name) {
  VH_ENTER(kSuite, kVersion, 23);
  if (!vhost::isLoadedPlugin(plugin) || !name) return kSPBadParameterError;
  plugin->assignedName = name;
  // A flag of its own, so that an empty assigned name still counts as assigned.
  plugin->nameAssigned = true;
  return kSPNoError;
}

SPPluginsSuite makeTable() {
  SPPluginsSuite table{};
  table.GetPluginFileSpecification = &getPluginFileSpecification;
  table.GetPluginName = &getPluginName;
  table.SetPluginName = &setPluginName;
  return table;
}

const SPPluginsSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhSPPlugins
}  // namespace
