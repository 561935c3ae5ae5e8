// "AI UID Pool Suite" 7 (acquired only), "AI UID Suite" 8, "AI UIDREF Suite"
// 8 and "AI UID Utils Suite" 9: the identifiers of art objects and their
// references (vhUIDs.h). Every function that answers a UID or a UIDREF hands
// out one reference; null answers come through the host's failure injection.

#include <AIUID.h>

#include "vhSuiteSupport.h"
#include "vhUIDs.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {

// --- "AI UID Suite" 8 -------------------------------------------------------------

SPErr releaseUID(AIUIDRef uid) {
  VH_ENTER(kAIUIDSuite, kAIUIDSuiteVersion, 1);
  if (!UIDs::instance().isLive(uid) || uid->references < 1) return kSPBadParameterError;
  --uid->references;
  return kSPNoError;
}

SPErr getName(AIUIDRef uid, ai::UnicodeString& name) {
  VH_ENTER(kAIUIDSuite, kAIUIDSuiteVersion, 4);
  if (!UIDs::instance().isLive(uid)) return kSPBadParameterError;
  assignString(name, uid->name);
  return kSPNoError;
}

SPErr newUIDREF(AIUIDRef uid, AIUIDREFRef* uidref) {
  VH_ENTER(kAIUIDSuite, kAIUIDSuiteVersion, 6);
  if (!uidref || !UIDs::instance().isLive(uid)) return kSPBadParameterError;
  if (Host::instance().nullAnswerDue(kAIUIDSuite, kAIUIDSuiteVersion, 6)) {
    *uidref = nullptr;
    return kSPNoError;
  }
  *uidref = UIDs::instance().newUIDREF(uid);
  return kSPNoError;
}

// --- "AI UIDREF Suite" 8 ----------------------------------------------------------

SPErr releaseUIDREF(AIUIDREFRef uidref) {
  VH_ENTER(kAIUIDREFSuite, kAIUIDREFSuiteVersion, 1);
  if (!UIDs::instance().isLive(uidref) || uidref->references < 1) return kSPBadParameterError;
  --uidref->references;
  return kSPNoError;
}

// Answers the UID with one reference more (none for a null answer).
SPErr answerUID(AIUIDRef uid, AIUIDRef* out, const char* suite, int version, int function) {
  answerHandle(out, uid, suite, version, function);
  if (*out) ++(*out)->references;
  return kSPNoError;
}

SPErr getUID(AIUIDREFRef uidref, AIUIDRef* uid) {
  VH_ENTER(kAIUIDREFSuite, kAIUIDREFSuiteVersion, 6);
  if (!uid || !UIDs::instance().isLive(uidref)) return kSPBadParameterError;
  return answerUID(uidref->uid, uid, kAIUIDREFSuite, kAIUIDREFSuiteVersion, 6);
}

// --- "AI UID Utils Suite" 9 -------------------------------------------------------

SPErr getArtUID(AIArtHandle art, ASBoolean create, AIUIDRef* uid) {
  VH_ENTER(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 0);
  if (!uid || !liveArt(art)) return kSPBadParameterError;
  return answerUID(UIDs::instance().uidOfArt(art, create != 0), uid, kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 0);
}

SPErr getReferencedArt(AIUIDREFRef uidref, AIArtHandle* art) {
  VH_ENTER(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 4);
  if (!art || !UIDs::instance().isLive(uidref)) return kSPBadParameterError;
  return answerHandle(art, UIDs::instance().artOf(uidref->uid), kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, 4);
}

AIUIDSuite makeUIDSuite() {
  AIUIDSuite s{};
  s.Release = releaseUID;
  s.GetName = getName;
  s.NewUIDREF = newUIDREF;
  return s;
}

AIUIDREFSuite makeUIDREFSuite() {
  AIUIDREFSuite s{};
  s.Release = releaseUIDREF;
  s.GetUID = getUID;
  return s;
}

AIUIDUtilsSuite makeUtilsSuite() {
  AIUIDUtilsSuite s{};
  s.GetArtUID = getArtUID;
  s.GetReferencedArt = getReferencedArt;
  return s;
}

const AIUIDPoolSuite kPool{};
const AIUIDSuite kUID = makeUIDSuite();
const AIUIDREFSuite kUIDREF = makeUIDREFSuite();
const AIUIDUtilsSuite kUtils = makeUtilsSuite();
SuiteRegistration poolRegistration(kAIUIDPoolSuite, kAIUIDPoolSuiteVersion, &kPool);
SuiteRegistration uidRegistration(kAIUIDSuite, kAIUIDSuiteVersion, &kUID);
SuiteRegistration uidrefRegistration(kAIUIDREFSuite, kAIUIDREFSuiteVersion, &kUIDREF);
SuiteRegistration utilsRegistration(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, &kUtils);

}  // namespace
}  // namespace vhost
