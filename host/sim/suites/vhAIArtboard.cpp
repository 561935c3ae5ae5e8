// "AI Artboard Suite" version 9: the artboards of the current document.

#include <AIArtboard.h>
#include <AIDocument.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {

SPErr getArtboardList(AIArtboardListRef* list) {
  VH_ENTER(kAIArtboardSuite, kAIArtboardSuiteVersion, 11);
  if (!list) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  if (Host::instance().nullAnswerDue(kAIArtboardSuite, kAIArtboardSuiteVersion, 11)) {
    *list = nullptr;
    return kSPNoError;
  }
  *list = document->newArtboardList();
  return kSPNoError;
}

SPErr releaseArtboardList(AIArtboardListRef list) {
  VH_ENTER(kAIArtboardSuite, kAIArtboardSuiteVersion, 12);
  Document* document = Document::findByArtboardList(list);
  return document && document->releaseArtboardList(list) ? kSPNoError : kSPBadParameterError;
}

SPErr getCount(AIArtboardListRef list, ASInt32* count) {
  VH_ENTER(kAIArtboardSuite, kAIArtboardSuiteVersion, 15);
  Document* document = Document::findByArtboardList(list);
  if (!count || !document) return kSPBadParameterError;
  *count = static_cast<ASInt32>(document->artboards().size());
  return kSPNoError;
}

SPErr getActive(AIArtboardListRef list, ASInt32* index) {
  VH_ENTER(kAIArtboardSuite, kAIArtboardSuiteVersion, 16);
  Document* document = Document::findByArtboardList(list);
  if (!index || !document) return kSPBadParameterError;
  *index = document->activeArtboard();
  return kSPNoError;
}

AIArtboardSuite makeSuite() {
  AIArtboardSuite s{};
  s.GetArtboardList = getArtboardList;
  s.ReleaseArtboardList = releaseArtboardList;
  s.GetCount = getCount;
  s.GetActive = getActive;
  return s;
}

const AIArtboardSuite kSuite = makeSuite();
SuiteRegistration registration(kAIArtboardSuite, kAIArtboardSuiteVersion, &kSuite);

}  // namespace
}  // namespace vhost
