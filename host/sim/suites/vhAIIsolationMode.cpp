// "AI Isolation Mode" version 6: the art isolated in the current document.

#include <AIDocument.h>
#include <AIIsolationMode.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIIsolationMode {

SPErr getIsolatedArtAndParents(AIArtHandle* isolatedArt, void* parents) {
  VH_ENTER(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 2);
  // Lists of parents are not kept by this host.
  if (!isolatedArt || parents) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  Art* art = document->isolatedArt();
  return answerHandle(isolatedArt, art ? art->handle() : nullptr, kAIIsolationModeSuite,
                      kAIIsolationModeSuiteVersion, 2);
}

ASBoolean isInIsolationMode() {
  VH_ENTER_VALUE(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 3, false);
  Document* document = currentDocument();
  return document && document->isolatedArt();
}

// Groups and compound paths that are not a layer's group art can be
// isolated.
bool isolatable(const Art* art) {
  return art && !art->isLayerGroup() && (art->type() == kGroupArt || art->type() == kCompoundPathArt);
}

SPErr enterIsolationMode(AIArtHandle handle, ASBoolean) {
  VH_ENTER(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 0);
  Art* art = liveArt(handle);
  if (!isolatable(art)) return kSPBadParameterError;
  art->document()->setIsolatedArt(art);
  return kSPNoError;
}

ASBoolean isIsolatedArt(AIArtHandle handle) {
  VH_ENTER_VALUE(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 4, false);
  Art* art = liveArt(handle);
  return art && art->document()->isolatedArt() == art;
}

ASBoolean canIsolateArt(AIArtHandle handle) {
  VH_ENTER_VALUE(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 6, false);
  return isolatable(liveArt(handle));
}

AIIsolationModeSuite makeSuite() {
  AIIsolationModeSuite s = unbuiltSuite<AIIsolationModeSuite>();
  s.GetIsolatedArtAndParents = getIsolatedArtAndParents;
  s.IsInIsolationMode = isInIsolationMode;
  s.EnterIsolationMode = enterIsolationMode;
  s.IsIsolatedArt = isIsolatedArt;
  s.CanIsolateArt = canIsolateArt;
  return s;
}

const AIIsolationModeSuite kSuite = makeSuite();
SuiteRegistration registration(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, &kSuite);

}  // namespace vhAIIsolationMode
}  // namespace
}  // namespace vhost
