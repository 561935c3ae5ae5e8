/*
 * Keeps the single registry pointer behind the bridge: pluginGlobals fills it on demand,
 * existingPluginGlobals only reads it, and the registry's destructor resets it.
 */
#include "qdnaipPluginGlobals.h"

#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {
PluginGlobals* gPluginGlobals = nullptr;
}  // namespace

PluginGlobals::~PluginGlobals() {
  // Still null when the escapes were never built, which delete accepts.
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
  // A pin settles the answer before the host is asked, so it is true even while the document suite
  // is not held.
  if (gPluginGlobals && gPluginGlobals->pinnedDocument) return true;
  const AIDocumentSuite* documents = heldSuite(sAIDocument);
  if (!documents) return false;
  AIDocumentHandle document = nullptr;
  AIErr answer = kNoErr;
  if (keptAnswer(documents->GetDocument(&document), &answer)) return document != nullptr;
  return answer != kNoDocumentErr;
}

}  // namespace aip
}  // namespace qdn
