// "AI Document Suite" version 21: the current document.

#include <AIDocument.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIDocument {

// Serves the current document to the plug-in: its handle, its scale, and clearing its selection.
// Each call asks currentDocument afresh and keeps nothing between calls. Having no document is an
// error for the scale and the deselection, but here it passes a null handle to answerHandle
// instead.
SPErr getDocument(AIDocumentHandle* out) {
  VH_ENTER(kAIDocumentSuite, kAIDocumentSuiteVersion, 20);
  if (!out) return kSPBadParameterError;
  Document* document = currentDocument();
  return answerHandle(out, document ? document->handle() : nullptr, kAIDocumentSuite, kAIDocumentSuiteVersion,
                      20);
}

SPErr deselectAll() {
  VH_ENTER(kAIDocumentSuite, kAIDocumentSuiteVersion, 37);
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  document->deselectAll();
  return kSPNoError;
}

SPErr getDocumentScale(AIReal* scale) {
  VH_ENTER(kAIDocumentSuite, kAIDocumentSuiteVersion, 78);
  // The output pointer is checked before the document, so a null pointer gives
  // kSPBadParameterError even when no document is open.
  if (!scale) return kSPBadParameterError;
  Document* document = currentDocument();
  if (!document) return kNoDocumentErr;
  *scale = document->scale();
  return kSPNoError;
}

AIDocumentSuite makeSuite() {
  AIDocumentSuite s{};
  s.GetDocument = getDocument;
  s.DeselectAll = deselectAll;
  s.GetDocumentScale = getDocumentScale;
  return s;
}

const AIDocumentSuite kSuite = makeSuite();
SuiteRegistration registration(kAIDocumentSuite, kAIDocumentSuiteVersion, &kSuite);

}  // namespace vhAIDocument
}  // namespace
}  // namespace vhost
