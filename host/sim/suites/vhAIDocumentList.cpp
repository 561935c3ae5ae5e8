// "AI Document List Suite" version 12: the open documents.

#include <AIDocumentList.h>

#include <vector>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIDocumentList {

// Reports how many documents are open and gives the handle of one by its position, both from the
// Documents instance. Nothing is held between the two calls, so an index is good only while the
// list stays as it was when counted.
SPErr count(ASInt32* out) {
  VH_ENTER(kAIDocumentListSuite, kAIDocumentListSuiteVersion, 0);
  if (!out) return kSPBadParameterError;
  *out = static_cast<ASInt32>(Documents::instance().count());
  return kSPNoError;
}

SPErr getNthDocument(AIDocumentHandle* out, ASInt32 index) {
  VH_ENTER(kAIDocumentListSuite, kAIDocumentListSuiteVersion, 1);
  if (!out) return kSPBadParameterError;
  const std::vector<Document*> open = Documents::instance().all();
  // Positions start at 0: with two open documents 0 and 1 pass, and 2 or -1 is refused.
  if (index < 0 || static_cast<size_t>(index) >= open.size()) return kSPBadParameterError;
  return answerHandle(out, open[static_cast<size_t>(index)]->handle(), kAIDocumentListSuite,
                      kAIDocumentListSuiteVersion, 1);
}

AIDocumentListSuite makeSuite() {
  AIDocumentListSuite s{};
  s.Count = count;
  s.GetNthDocument = getNthDocument;
  return s;
}

const AIDocumentListSuite kSuite = makeSuite();
SuiteRegistration registration(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kSuite);

}  // namespace vhAIDocumentList
}  // namespace
}  // namespace vhost
