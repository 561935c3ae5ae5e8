// "AI Modal Parent Suite": the parent window of the host's modal dialogs.

#include <AIModalParent.h>

#include "vhColorPicker.h"
#include "vhSuiteSupport.h"

namespace {
namespace vhAIModalParent {

// Hands the window a plug-in names to the shared colour picker as its modal parent, and takes it
// away again. Both functions reach plug-ins through a table that is built once and registered
// under the suite's name and version.
constexpr const char* kSuite = kAIModalParentSuite;
constexpr int kVersion = kAIModalParentSuiteVersion;

AIErr setModalParent(AIWindowRef* window) {
  VH_ENTER(kSuite, kVersion, 0);
  if (!window) return kSPBadParameterError;
  // The argument points to the window handle, so the handle is read out here.
  vhost::ColorPicker::instance().setModalParent(static_cast<HWND>(*window));
  return kNoErr;
}

AIErr clearModalParent() {
  VH_ENTER(kSuite, kVersion, 1);
  vhost::ColorPicker::instance().setModalParent(nullptr);
  return kNoErr;
}

AIModalParentSuite table() {
  AIModalParentSuite t{};
  t.SetModalParent = &setModalParent;
  t.ClearModalParent = &clearModalParent;
  return vhost::withUnbuiltSlots(t, &vhost::unbuiltFunction);
}

const AIModalParentSuite kTable = table();
vhost::SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIModalParent
}  // namespace
