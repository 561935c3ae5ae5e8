// Expanding art: the host replaces the art, so the wrapper finds the new art
// by the UID the old one carried.

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustratorContainers.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipUID.h"

namespace qdn {
namespace aip {

namespace {

// The host puts the group in the art's place: the art after `above`, or the
// first art of `parent` when the art had none above it. It is taken only
// when it carries the art's UID `uid` (asked without making one).
AIArtHandle artInPlace(AIArtHandle above, AIArtHandle parent, const UID& uid) {
  const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  const AIUIDUtilsSuite* utils = suite(sAIUIDUtils, kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion);
  if (!arts || !utils) return nullptr;
  AIArtHandle found = nullptr;
  AIErr step = kSPBadParameterError;
  if (above)
    step = arts->NextSibling(above, &found);
  else if (parent)
    step = arts->FirstChild(parent, &found);
  if (step != kNoErr || !found) return nullptr;
  AIUIDRef carried = nullptr;
  if (!keptAnswer(utils->GetArtUID(found, 0, &carried), nullptr)) carried = nullptr;
  const bool same = carried && carried == uid.handle();
  if (carried)
    if (const AIUIDSuite* uids = suite(sAIUID, kAIUIDSuite, kAIUIDSuiteVersion))
      neutralAnswer(uids->Release(carried), NeutralPlace::kHostObjectGivenBack);
  return same ? found : nullptr;
}

}  // namespace

bool Art::expand(ASInt32 flags, ASInt32 steps) {
  const AIExpandSuite* expander = suite(sAIExpand, kAIExpandSuite, kAIExpandSuiteVersion);
  if (!valid_ || !expander) return false;
  const HeldCount<UID> uid(uidForArt(artHandle()));
  if (!uid) return false;
  // Where the group will be, for a host that expands and then does not
  // give the group by the UID.
  AIArtHandle above = nullptr, parent = nullptr;
  if (const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion)) {
    if (!keptAnswer(arts->PreviousSibling(artHandle(), &above), nullptr)) above = nullptr;
    if (!above && !keptAnswer(arts->Parent(artHandle(), &parent), nullptr)) parent = nullptr;
  }
  if (!keptAnswer(expander->Expand(artHandle(), flags, steps), nullptr)) return false;
  AIArtHandle now = uid->artHandle();
  if (!now) now = artInPlace(above, parent, *uid);
  if (!now) {
    valid_ = false;  // the art is gone, and the group out of reach
    return false;
  }
  standFor(now, kUnknownArt);
  return true;
}

}  // namespace aip
}  // namespace qdn
