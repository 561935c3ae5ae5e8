// "AI Notifier Suite": the plug-in's notifiers.

#include <AINotifier.h>

#include "vhHost.h"
#include "vhPlugin.h"
#include "vhNotifiers.h"

namespace {
namespace vhAINotifier {

// Creates notifiers for loaded plug-ins, reads back their name and type, and reads or switches
// their active flag. The shared Notifiers object makes the handles and is asked to confirm a
// handle again before a later call reads through it.
constexpr const char* kSuite = kAINotifierSuite;
constexpr int kVersion = kAINotifierSuiteVersion;

vhost::Notifiers& notifiers() { return vhost::Notifiers::instance(); }

AIErr addNotifier(SPPluginRef plugin, const char* name, const char* type, AINotifierHandle* notifier) {
  VH_ENTER(kSuite, kVersion, 0);
  // An empty type is refused, while an empty name is accepted.
  if (!vhost::isLoadedPlugin(plugin) || !name || !type || !*type || !notifier)
    return kSPBadParameterError;
  *notifier = notifiers().addNotifier(plugin, name, type);
  return kNoErr;
}

AIErr getNotifierName(AINotifierHandle notifier, const char** name) {
  VH_ENTER(kSuite, kVersion, 1);
  // The answer points into the notifier's own string, so it lasts no longer than that string.
  if (!notifiers().isNotifier(notifier) || !name) return kSPBadParameterError;
  *name = notifier->name.c_str();
  return kNoErr;
}

AIErr getNotifierType(AINotifierHandle notifier, const char** type) {
  VH_ENTER(kSuite, kVersion, 2);
  if (!notifiers().isNotifier(notifier) || !type) return kSPBadParameterError;
  *type = notifier->type.c_str();
  return kNoErr;
}

AIErr isNotifierActive(AINotifierHandle notifier, ai_int32* active) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!notifiers().isNotifier(notifier) || !active) return kSPBadParameterError;
  *active = notifier->active ? 1 : 0;
  return kNoErr;
}

AIErr setNotifierActive(AINotifierHandle notifier, ASBoolean active) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!notifiers().isNotifier(notifier)) return kSPBadParameterError;
  // Any non-zero value is stored as true, so 5 reads back as 1.
  notifier->active = active != 0;
  return kNoErr;
}

// Filled by position, so the order must follow the suite's members.
const AINotifierSuite kTable = {&addNotifier, &getNotifierName, &getNotifierType, &isNotifierActive,
                                &setNotifierActive, {}};
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAINotifier
}  // namespace
