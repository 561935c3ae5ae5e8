// "AI Document List Suite" version 12: the open documents.

#include <AIDocumentList.h>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIDocumentList {

SPErr count(ASInt32* out) {
  VH_ENTER(kAIDocumentListSuite, kAIDocumentListSuiteVersion, 0);
  if (!out) return kSPBadParameterError;
  *out = static_cast<ASInt32>(Documents::instance().count());
  return kSPNoError;
}

AIDocumentListSuite makeSuite() {
  AIDocumentListSuite s{};
  s.Count = count;
  return s;
}

const AIDocumentListSuite kSuite = makeSuite();
SuiteRegistration registration(kAIDocumentListSuite, kAIDocumentListSuiteVersion, &kSuite);

}  // namespace vhAIDocumentList
}  // namespace
}  // namespace vhost
