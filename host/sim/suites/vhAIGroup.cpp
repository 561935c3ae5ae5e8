// "AI Group Suite" version 5: clipping groups.

#include <AIGroup.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIGroup {

constexpr const char* kSuite = kAIGroupSuite;
constexpr int kVersion = kAIGroupSuiteVersion;

// The group of a handle; null for other art.
Art* liveGroup(AIArtHandle handle) {
  Art* art = liveArt(handle);
  return art && art->type() == kGroupArt ? art : nullptr;
}

AIErr getGroupClipped(AIArtHandle handle, ASBoolean* clipped) {
  VH_ENTER(kSuite, kVersion, 0);
  Art* group = liveGroup(handle);
  if (!group || !clipped) return kSPBadParameterError;
  *clipped = group->isClipGroup();
  return kNoErr;
}

AIErr setGroupClipped(AIArtHandle handle, ASBoolean clipped) {
  VH_ENTER(kSuite, kVersion, 1);
  Art* group = liveGroup(handle);
  if (!group) return kSPBadParameterError;
  group->setClipGroup(clipped != 0);
  group->document()->markChanged();
  return kNoErr;
}

AIGroupSuite makeSuite() {
  AIGroupSuite s{};
  s.GetGroupClipped = getGroupClipped;
  s.SetGroupClipped = setGroupClipped;
  return s;
}

const AIGroupSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIGroup
}  // namespace
}  // namespace vhost
