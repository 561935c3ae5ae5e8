// "AI Context Suite": application contexts around plug-in code that runs
// outside a host message.

#include <AIContext.h>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhPlugin.h"

namespace {

// Hands plug-ins the main window and lets them open and close application contexts, with the
// Application object doing the work. The handle that pushAppContext gives out is the one
// popAppContext takes back, so the two calls belong in pairs.
constexpr const char* kSuite = kAIContextSuite;
constexpr int kVersion = kAIContextSuiteVersion;

AIErr getPlatformAppWindow(AIWindowRef* appWindow) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!appWindow) return kSPBadParameterError;
  *appWindow = vhost::Application::instance().mainWindow();
  // Without a main window the out value is set to null and the call reports an error.
  return *appWindow ? kNoErr : kSPUnimplementedError;
}

AIErr pushAppContext(SPPluginRef plugin, AIAppContextHandle* context) {
  VH_ENTER(kSuite, kVersion, 1);
  // Checked before the push, so a refused call leaves no context to pop.
  if (!vhost::isLoadedPlugin(plugin) || !context) return kSPBadParameterError;
  *context = vhost::Application::instance().pushContext(plugin);
  return kNoErr;
}

AIErr popAppContext(AIAppContextHandle context) {
  VH_ENTER(kSuite, kVersion, 2);
  return vhost::Application::instance().popContext(context) ? kNoErr : kSPBadParameterError;
}

AIContextSuite makeTable() {
  AIContextSuite table{};
  table.GetPlatformAppWindow = &getPlatformAppWindow;
  table.PushAppContext = &pushAppContext;
  table.PopAppContext = &popAppContext;
  return table;
}

const AIContextSuite kTable = makeTable();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace
