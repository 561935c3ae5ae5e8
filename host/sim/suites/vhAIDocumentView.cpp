// "AI Document View Suite" version 16: the views of the current document
// and what they show (vhViews.h).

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
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  *count = static_cast<ASInt32>(document->views().size());
  return kSPNoError;
}

SPErr getNthDocumentView(ASInt32 index, AIDocumentViewHandle* view) {
  VH_ENTER(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10);
  if (!view) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  const std::vector<AIDocumentViewHandle> all = document->views();
  if (index < 0 || static_cast<size_t>(index) >= all.size()) return kSPBadParameterError;
  return answerHandle(view, all[static_cast<size_t>(index)], kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, 10);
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
