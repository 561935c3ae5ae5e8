// "AI Plugin Suite": the plug-in's option flags.

#include <AIPlugin.h>

#include "vhHost.h"
#include "vhPlugin.h"

namespace {
namespace vhAIPlugin {

// Reads and replaces the options value kept on the plug-in's own record, and registers both
// functions as one suite table during static initialisation. A plug-in that isLoadedPlugin refuses
// gives kSPBadParameterError, and its options are neither read nor changed.
constexpr const char* kSuite = kAIPluginSuite;
constexpr int kVersion = kAIPluginSuiteVersion;

AIErr getPluginOptions(SPPluginRef plugin, ai_int32* options) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!vhost::isLoadedPlugin(plugin) || !options) return kSPBadParameterError;
  *options = plugin->options;
  return kNoErr;
}

AIErr setPluginOptions(SPPluginRef plugin, ai_int32 options) {
  VH_ENTER(kSuite, kVersion, 1);
  if (!vhost::isLoadedPlugin(plugin)) return kSPBadParameterError;
  plugin->options = options;
  return kNoErr;
}

const AIPluginSuite kTable = {&getPluginOptions, &setPluginOptions, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIPlugin
}  // namespace
