// "AI Pattern Suite" version 10 and "AI Symbol Suite" version 8 over the
// patterns and symbols of the open documents ("patterns" and "symbols" of
// their files) and the symbol shown by each instance. Both suites take
// either kind of definition: the host gives both by one kind of handle.
// The actions (Pattern 15, Symbol 48) are only logged; the queries (Pattern
// 17, Symbol 52) answer whether paint or an instance of the document uses
// the definition.

#include <AIDocument.h>
#include <AIPattern.h>
#include <AISymbol.h>

#include <algorithm>

#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {

// Lets plug-ins read, change, delete and place the pattern and symbol definitions of open
// documents. Two function tables share one set of helpers: livePattern turns a handle into a
// definition and its document, and the helpers for deleting, reading and replacing art do the work
// for both suites. The wrappers add the suite, version and function number of the call. Functions
// that alter a definition or an instance mark the owning document as changed once the change is
// made.
constexpr const char* kPatterns = kAIPatternSuite;
constexpr int kPatternsVersion = kAIPatternSuiteVersion;
constexpr const char* kSymbols = kAISymbolSuite;
constexpr int kSymbolsVersion = kAISymbolSuiteVersion;

// A definition of an open document, and that document.
Pattern* livePattern(AIPatternHandle handle, Document** owner = nullptr) {
  // The lambda tells the search which list of each document to look in. A caller that passes an
  // owner gets the document there, and needs it for marking changes or checking use.
  return liveDefinition<Pattern>(handle, [](Document& d) -> auto& { return d.patterns(); }, owner);
}

bool paints(const std::optional<Paint>& paint, AIPatternHandle handle) {
  // The paint may be absent, so that is tested first. The handle is compared only for paint of the
  // pattern kind.
  return paint && paint->kind == Paint::kPattern && paint->pattern == handle;
}

// Whether a fill, a stroke or a symbol instance of the document uses the
// definition.
bool inUse(Document& document, AIPatternHandle handle) {
  bool used = false;
  auto check = [&](Art* art) {
    // Once a use is found, the remaining tests are skipped and the result stays true.
    used = used || paints(art->fill(), handle) || paints(art->stroke(), handle) || art->symbol() == handle;
  };
  for (Art* art : document.art()) check(art);
  // Art inside other definitions counts as use as well. The definition's own art is left out, so
  // one that refers only to itself is not in use and can be deleted.
  for (const auto& pattern : document.patterns())
    if (pattern->handle() != handle) pattern->art().visit(check);
  return used;
}

SPErr deleteDefinition(AIPatternHandle handle) {
  Document* document = nullptr;
  Pattern* pattern = livePattern(handle, &document);
  // A definition still in use is refused, so deleting cannot leave a fill, stroke or instance of
  // the document with a handle to nothing.
  if (!pattern || inUse(*document, handle)) return kSPBadParameterError;
  auto& list = document->patterns();
  // The search compares addresses. It finds an entry because livePattern took this definition from
  // the list of the same document.
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == pattern; }));
  document->markChanged();
  return kSPNoError;
}

SPErr definitionArt(AIPatternHandle handle, AIArtHandle* art, const char* suite, int version, int function) {
  Pattern* pattern = livePattern(handle);
  if (!pattern || !art) return kSPBadParameterError;
  // The suite, version and function are passed in, so the answer is given under the suite that was
  // called, Pattern 6 or Symbol 11.
  return answerHandle(art, pattern->art().handle(), suite, version, function);
}

// The definition's art becomes a copy of `art` (which stays where it is).
SPErr setDefinitionArt(AIPatternHandle handle, AIArtHandle art) {
  Document* document = nullptr;
  Pattern* pattern = livePattern(handle, &document);
  const Art* source = Art::find(art);
  // The root of a document and the group of a layer cannot serve as the art of a definition.
  if (!pattern || !source || source->isDocumentRoot() || source->isLayerGroup()) return kSPBadParameterError;
  // The copy is taken before the old content is detached below. The source may lie inside this
  // same definition, and emptying the group first would take it out from under the copy.
  std::unique_ptr<Art> copy = source->copy();
  Art& group = pattern->art();
  while (group.firstChild()) group.firstChild()->detach();
  // The group is empty by now, so the copy becomes its only child.
  group.insert(std::move(copy), 0);
  document->markChanged();
  return kSPNoError;
}

// --- "AI Pattern Suite" --------------------------------------------------------------

SPErr deletePattern(AIPatternHandle handle) {
  VH_ENTER(kPatterns, kPatternsVersion, 1);
  return deleteDefinition(handle);
}

SPErr getPatternArt(AIPatternHandle handle, AIArtHandle* art) {
  VH_ENTER(kPatterns, kPatternsVersion, 6);
  return definitionArt(handle, art, kPatterns, kPatternsVersion, 6);
}

SPErr setPatternArt(AIPatternHandle handle, AIArtHandle art) {
  VH_ENTER(kPatterns, kPatternsVersion, 7);
  return setDefinitionArt(handle, art);
}

SPErr getPatternName(AIPatternHandle handle, ai::UnicodeString& name) {
  VH_ENTER(kPatterns, kPatternsVersion, 8);
  const Pattern* pattern = livePattern(handle);
  // The name is a reference, so only the handle needs a check.
  if (!pattern) return kSPBadParameterError;
  assignString(name, pattern->name);
  return kSPNoError;
}

SPErr setPatternName(AIPatternHandle handle, const ai::UnicodeString& name) {
  VH_ENTER(kPatterns, kPatternsVersion, 9);
  Document* document = nullptr;
  Pattern* pattern = livePattern(handle, &document);
  if (!pattern) return kSPBadParameterError;
  pattern->name = stringText(name);
  document->markChanged();
  return kSPNoError;
}

SPErr getPatternArtBounds(AIPatternHandle handle, AIRealRect* bounds) {
  VH_ENTER(kPatterns, kPatternsVersion, 13);
  const Pattern* pattern = livePattern(handle);
  if (!pattern || !bounds) return kSPBadParameterError;
  *bounds = pattern->art().hostBounds();
  return kSPNoError;
}

ASBoolean validatePattern(AIPatternHandle handle) {
  VH_ENTER_VALUE(kPatterns, kPatternsVersion, 14, 0);
  // The result is a boolean and not an error code, so a handle that is not live simply gives 0.
  return livePattern(handle) ? 1 : 0;
}

SPErr patternAction(AIPatternHandle handle) {
  VH_ENTER(kPatterns, kPatternsVersion, 15);
  return livePattern(handle) ? kSPNoError : kSPBadParameterError;
}

ASBoolean patternQuery(const AIPatternHandle* handle, void*) {
  VH_ENTER_VALUE(kPatterns, kPatternsVersion, 17, 0);
  Document* document = nullptr;
  // The order matters: the pointer is tested before it is read, and livePattern fills in the
  // document before inUse needs it. The answer 0 covers a null pointer, a dead handle and an
  // unused definition alike.
  return handle && livePattern(*handle, &document) && inUse(*document, *handle) ? 1 : 0;
}

// --- "AI Symbol Suite" ---------------------------------------------------------------

SPErr deleteSymbol(AIPatternHandle handle) {
  VH_ENTER(kSymbols, kSymbolsVersion, 9);
  return deleteDefinition(handle);
}

ASBoolean validateSymbol(AIPatternHandle handle) {
  VH_ENTER_VALUE(kSymbols, kSymbolsVersion, 10, 0);
  return livePattern(handle) ? 1 : 0;
}

SPErr getSymbolArt(AIPatternHandle handle, AIArtHandle* art) {
  VH_ENTER(kSymbols, kSymbolsVersion, 11);
  return definitionArt(handle, art, kSymbols, kSymbolsVersion, 11);
}

// The last argument has no name and no effect: the art is replaced in the same way whatever its
// value.
SPErr setSymbolArt(AIPatternHandle handle, AIArtHandle art, ASBoolean) {
  VH_ENTER(kSymbols, kSymbolsVersion, 14);
  return setDefinitionArt(handle, art);
}

SPErr newInstance(AIPatternHandle handle, AIRealPoint location, ASInt16 paintOrder, AIArtHandle prepHandle,
                  AIArtHandle* instance) {
  VH_ENTER(kSymbols, kSymbolsVersion, 21);
  Document* document = nullptr;
  Pattern* symbol = livePattern(handle, &document);
  Art* prep = liveArt(prepHandle);
  // A null prep handle is allowed, but one that is given and not live is refused. The symbol must
  // belong to the current document, since the instance is placed there.
  if (!symbol || !instance || (prepHandle && !prep) || document != currentDocument()) return kSPBadParameterError;
  auto made = std::make_unique<Art>(kSymbolArt);
  made->setSymbol(handle);
  // The instance shows the definition's box with its top left corner at the
  // location.
  const Box definition = toBox(symbol->art().hostBounds());
  // Only the size of the definition is used, not its position. The vertical axis is flipped from
  // the host's: location (100, -50) with a definition of 30 by 20 gives Box{100, 50, 30, 20}.
  made->setBox(Box{location.h, -location.v, definition.width, definition.height});
  // Without an art to place it by, it goes on top of the current layer.
  const auto place = document->placement(*made, prep ? paintOrder : kPlaceAboveAll, prep);
  // When no place is found, the new art is freed with its owner and the document stays unchanged.
  if (!place) return kSPBadParameterError;
  // Ownership passes to the parent here and leaves made empty, so the handle below is taken from
  // the pointer that insert returns.
  Art* placed = place->parent->insert(std::move(made), place->index);
  document->markChanged();
  return answerHandle(instance, placed->handle(), kSymbols, kSymbolsVersion, 21);
}

SPErr getSymbolOfInstance(AIArtHandle handle, AIPatternHandle* symbol) {
  VH_ENTER(kSymbols, kSymbolsVersion, 23);
  const Art* art = liveArt(handle);
  // Other kinds of art are refused, so an answer always comes from a symbol instance.
  if (!art || !symbol || art->type() != kSymbolArt) return kSPBadParameterError;
  return answerHandle(symbol, art->symbol(), kSymbols, kSymbolsVersion, 23);
}

SPErr setSymbolOfInstance(AIArtHandle handle, AIPatternHandle symbol) {
  VH_ENTER(kSymbols, kSymbolsVersion, 24);
  Art* art = liveArt(handle);
  Document* document = nullptr;
  // livePattern sets the document before the last test compares it. A symbol from another open
  // document is refused, so an instance and its definition stay in one document.
  if (!art || art->type() != kSymbolArt || !livePattern(symbol, &document) || document != art->document())
    return kSPBadParameterError;
  art->setSymbol(symbol);
  document->markChanged();
  return kSPNoError;
}

SPErr symbolAction(AIPatternHandle handle, AIArtHandle) {
  VH_ENTER(kSymbols, kSymbolsVersion, 48);
  return livePattern(handle) ? kSPNoError : kSPBadParameterError;
}

ASBoolean symbolQuery(AIPatternHandle handle) {
  VH_ENTER_VALUE(kSymbols, kSymbolsVersion, 52, 0);
  Document* document = nullptr;
  // As in patternQuery, 0 does not tell a dead handle from an unused definition.
  return livePattern(handle, &document) && inUse(*document, handle) ? 1 : 0;
}

AIPatternSuite makePatterns() {
  // The table starts out with every slot unbuilt and the assignments replace some of them, so this
  // line must come first.
  AIPatternSuite s = unbuiltSuite<AIPatternSuite>();
  s.DeletePattern = deletePattern;
  s.GetPatternArt = getPatternArt;
  s.SetPatternArt = setPatternArt;
  s.GetPatternName = getPatternName;
  s.SetPatternName = setPatternName;
  s.GetPatternArtBounds = getPatternArtBounds;
  s.ValidatePattern = validatePattern;
  s.PatternAction = patternAction;
  s.PatternQuery = patternQuery;
  return s;
}

AISymbolSuite makeSymbols() {
  AISymbolSuite s = unbuiltSuite<AISymbolSuite>();
  s.DeleteSymbol = deleteSymbol;
  s.ValidateSymbol = validateSymbol;
  s.GetSymbolArt = getSymbolArt;
  s.SetSymbolArt = setSymbolArt;
  s.NewInstanceAtLocation = newInstance;
  s.GetSymbolOfInstance = getSymbolOfInstance;
  s.SetSymbolOfInstance = setSymbolOfInstance;
  s.SymbolAction = symbolAction;
  s.SymbolQuery = symbolQuery;
  return s;
}

// Both tables are defined ahead of the registrations, so they are filled before their addresses
// are handed over.
const AIPatternSuite kPatternTable = makePatterns();
const AISymbolSuite kSymbolTable = makeSymbols();
SuiteRegistration patternRegistration(kPatterns, kPatternsVersion, &kPatternTable);
SuiteRegistration symbolRegistration(kSymbols, kSymbolsVersion, &kSymbolTable);

}  // namespace
}  // namespace vhost
