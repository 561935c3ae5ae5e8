#include "qdnaipDocument.h"

#include <AIDocument.h>

#include "qdnaipDocumentView.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIDocumentSuite* documentSuite() {
  return suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
}

}  // namespace

// The document suites are acquired here, each on first use, in this order:
// the document model's operations call them through the same pointers. The
// art style, gradient, path style, pattern and symbol suites join the list
// with the wrappers that call them.
Document::Document() : document_(nullptr), currentView_(nullptr) {
  suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  suite(sAIIsolationMode, kAIIsolationModeSuite, kAIIsolationModeSuiteVersion);
  suite(sAILayer, kAILayerSuite, kAILayerSuiteVersion);
  suite(sAIMatchingArt, kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  suite(sAIMdMemory, kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  suite(sAIRuntime, kAIRuntimeSuite, kAIRuntimeSuiteVersion);
  suite(sAIDocument, kAIDocumentSuite, kAIDocumentSuiteVersion);
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
  suite(sAIFilePath, kAIFilePathSuite, kAIFilePathSuiteVersion);
  suite(sAIArtboard, kAIArtboardSuite, kAIArtboardSuiteVersion);
  if (const AIDocumentSuite* documents = sAIDocument) {
    AIDocumentHandle current = nullptr;
    if (documents->GetDocument(&current) == kNoErr) document_ = current;
  }
}

Document::~Document() { delete currentView_; }

AIDocumentHandle Document::documentHandle() const { return document_; }

double Document::scaleFactor() const {
  AIReal scale = 1.0;
  const AIDocumentSuite* documents = documentSuite();
  if (!documents || documents->GetDocumentScale(&scale) != kNoErr) return 1.0;
  return scale;
}

DocumentView* Document::currentView() {
  delete currentView_;
  currentView_ = nullptr;
  const AIDocumentViewSuite* views = suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  ASInt32 count = 0;
  if (!views || views->CountDocumentViews(&count) != kNoErr || count < 1) return nullptr;
  AIDocumentViewHandle view = nullptr;
  if (views->GetNthDocumentView(0, &view) != kNoErr) return nullptr;
  currentView_ = new DocumentView(view);
  return currentView_;
}

}  // namespace aip
}  // namespace qdn
