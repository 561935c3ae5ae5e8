// "AI Isolation Mode" version 6: the art isolated in the current document.

#include <AIDocument.h>
#include <AIIsolationMode.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {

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

AIIsolationModeSuite makeSuite() {
  AIIsolationModeSuite s{};
  s.GetIsolatedArtAndParents = getIsolatedArtAndParents;
  s.IsInIsolationMode = isInIsolationMode;
  return s;
}

const AIIsolationModeSuite kSuite = makeSuite();
SuiteRegistration registration(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, &kSuite);

}  // namespace
}  // namespace vhost
