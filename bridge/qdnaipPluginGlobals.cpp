#include "qdnaipPluginGlobals.h"

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {
PluginGlobals* gPluginGlobals = nullptr;
}  // namespace

PluginGlobals::~PluginGlobals() {
  delete nameEscapes;
  // The members go in reverse order: the suite list's nodes, then the maps.
  if (gPluginGlobals == this) gPluginGlobals = nullptr;
}

PluginGlobals* pluginGlobals() {
  if (!gPluginGlobals) gPluginGlobals = new PluginGlobals;
  return gPluginGlobals;
}

PluginGlobals* existingPluginGlobals() { return gPluginGlobals; }

bool documentReferencesGoBack() noexcept {
  if (gPluginGlobals && gPluginGlobals->pinnedDocument) return true;
  const AIDocumentSuite* documents = heldSuite(sAIDocument);
  if (!documents) return false;
  AIDocumentHandle document = nullptr;
  const AIErr answer = documents->GetDocument(&document);
  return answer == kNoErr ? document != nullptr : answer != kNoDocumentErr;
}

}  // namespace aip
}  // namespace qdn
