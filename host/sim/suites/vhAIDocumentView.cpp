// "AI Document View Suite" version 16: the views of the current document
// (one per document here) and what they show (vhViews.h).

#include <AIDocument.h>
#include <AIDocumentView.h>

#include "vhSuiteSupport.h"
#include "vhViews.h"

namespace vhost {
namespace {

SPErr getDocumentViewBounds(AIDocumentViewHandle view, AIRealRect* bounds) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 0);
  if (!Document::findByView(view) || !bounds) return kSPBadParameterError;
  *bounds = Views::instance().state(view).bounds;
  return kSPNoError;
}

SPErr artworkPointToViewPoint(AIDocumentViewHandle view, const AIRealPoint* point, AIPoint* viewPoint) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 7);
  if (!Document::findByView(view) || !point || !viewPoint) return kSPBadParameterError;
  *viewPoint = Views::instance().viewPoint(view, *point);
  return kSPNoError;
}

SPErr countDocumentViews(ASInt32* count) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 9);
  if (!count) return kSPBadParameterError;
  if (!currentDocument()) return kNoDocumentErr;
  *count = 1;
  return kSPNoError;
}

SPErr getNthDocumentView(ASInt32 index, AIDocumentViewHandle* view) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10);
  if (!view || index != 0) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  return answerHandle(view, document->view(), kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10);
}

AIDocumentViewSuite makeSuite() {
  AIDocumentViewSuite s{};
  s.GetDocumentViewBounds = getDocumentViewBounds;
  s.ArtworkPointToViewPoint = artworkPointToViewPoint;
  s.CountDocumentViews = countDocumentViews;
  s.GetNthDocumentView = getNthDocumentView;
  return s;
}

const AIDocumentViewSuite kSuite = makeSuite();
SuiteRegistration registration(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &kSuite);

}  // namespace
}  // namespace vhost
