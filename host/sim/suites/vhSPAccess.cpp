// "SP Access Suite": locks of the plug-in against unloading.

#include <SPAccess.h>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhPlugin.h"

namespace {
namespace vhSPAccess {

constexpr const char* kSuite = kSPAccessSuite;
constexpr int kVersion = kSPAccessSuiteVersion;

SPErr acquirePlugin(SPPluginRef plugin, SPAccessRef* access) {
  VH_ENTER(kSuite, kVersion, 0);
  // Both arguments are checked before a lock is made, so a refused call leaves no lock behind and
  // `access` unwritten.
  if (!vhost::isLoadedPlugin(plugin) || !access) return kSPBadParameterError;
  *access = vhost::Application::instance().lockPlugin(plugin);
  return kSPNoError;
}

SPErr releasePlugin(SPAccessRef access) {
  VH_ENTER(kSuite, kVersion, 1);
  // Unlocking forgets the handle, so releasing it a second time answers kSPBadParameterError, as
  // does a handle that was never given.
  return vhost::Application::instance().unlockPlugin(access) ? kSPNoError : kSPBadParameterError;
}

const SPAccessSuite kTable = {&acquirePlugin, &releasePlugin, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhSPAccess
}  // namespace
