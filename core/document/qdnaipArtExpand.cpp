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
// when it carries the art's UID `uid` (asked without making one). The
// host's refusal of a step or of the UID is kept in `result`.
AIArtHandle artInPlace(AIArtHandle above, AIArtHandle parent, const UID& uid, AIErr* result) {
  const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  const AIUIDUtilsSuite* utils = suite(sAIUIDUtils, kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion);
  if (!arts || !utils || (!above && !parent)) return nullptr;
  AIArtHandle found = nullptr;
  const bool stepped = above ? keptAnswer(arts->NextSibling(above, &found), result)
                             : keptAnswer(arts->FirstChild(parent, &found), result);
  if (!stepped || !found) return nullptr;
  AIUIDRef carried = nullptr;
  if (!keptAnswer(utils->GetArtUID(found, 0, &carried), result)) carried = nullptr;
  const bool same = carried && carried == uid.handle();
  if (carried)
    if (const AIUIDSuite* uids = suite(sAIUID, kAIUIDSuite, kAIUIDSuiteVersion))
      neutralAnswer(uids->Release(carried), NeutralPlace::kHostObjectGivenBack);
  return same ? found : nullptr;
}

// The expanded group, by the UID or in the art's place; asked once more
// when the host refused both ways, and then raised: art the host would not
// give back is no art that is gone.
AIArtHandle expandedGroup(AIArtHandle above, AIArtHandle parent, const UID& uid) {
  AIErr refused = kNoErr;
  for (int asked = 0; asked < 2; ++asked) {
    refused = kNoErr;
    if (AIArtHandle now = uid.artHandle(&refused)) return now;
    if (AIArtHandle now = artInPlace(above, parent, uid, &refused)) return now;
    if (refused == kNoErr) return nullptr;
  }
  raiseRefused(refused);
  return nullptr;
}

}  // namespace

bool Art::expand(ASInt32 flags, ASInt32 steps) {
  AIErr refused = kNoErr;
  const bool expanded = hostExpand(flags, steps, &refused);
  // A refusal answers false, the call's own failure answer.
  return expanded && refused == kNoErr;
}

bool Art::hostExpand(ASInt32 flags, ASInt32 steps, AIErr* result) {
  const AIExpandSuite* expander = suite(sAIExpand, kAIExpandSuite, kAIExpandSuiteVersion);
  if (!valid_ || !expander) return false;
  const HeldCount<UID> uid(uidForArt(artHandle()));
  if (!uid) return false;
  // Where the group will be, for a host that expands and then does not
  // give the group by the UID.
  AIArtHandle above = nullptr, parent = nullptr;
  // A step the host refused is raised before anything is expanded.
  if (const AIArtSuite* arts = suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion)) {
    raiseRefused(arts->PreviousSibling(artHandle(), &above));
    if (!above) raiseRefused(arts->Parent(artHandle(), &parent));
  }
  if (!keptAnswer(expander->Expand(artHandle(), flags, steps), result)) return false;
  AIArtHandle now = expandedGroup(above, parent, *uid);
  if (!now) {
    valid_ = false;  // the art is gone, and the group out of reach
    return false;
  }
  standFor(now, kUnknownArt);
  return true;
}

}  // namespace aip
}  // namespace qdn
