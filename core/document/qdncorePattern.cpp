/*
 * Answers handle calls through the aip wrapper kept in a shared record, or through a host suite
 * for the query and the action. The constructors intern a wrapper under its host handle, so
 * handles of one definition meet in one record, and later calls read the wrapper from there.
 * Symbol uses the same record and narrows the wrapper with a cast before its symbol-only work. Art
 * goes in through a temporary bridge wrapper and comes out through artFromWrapper.
 */
#include "qdncorePattern.h"

#include <AIPattern.h>
#include <AISymbol.h>

#include <memory>

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipPattern.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreEnumConverters.h"
#include "qdncorePatternData.h"

namespace qdn {
namespace core {

namespace {

// A wrapper of the art a handle stands for, for one call; null for an empty
// handle.
std::unique_ptr<aip::Art> bridgeArt(const Art* art) {
  // The pointer is tested before the handle because placeInstance may pass a null `relative`.
  return art && art->artHandle() ? std::make_unique<aip::Art>(art->artHandle()) : nullptr;
}

}  // namespace

// --- Pattern ------------------------------------------------------------------------

Pattern::Pattern() {}

Pattern::Pattern(aip::Pattern*& wrapper) {
  // Without the registry there is no map to intern into, so the caller's pointer is left as it
  // was.
  if (!__IntPatternData::registry()) return;
  aip::suite(aip::sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  intern(wrapper);
}

Pattern::Pattern(const Pattern& other) = default;

Pattern::~Pattern() {}

// The host handle is the record's key, so a pattern wrapper and a symbol wrapper of one handle
// land in the same record. The pointer is passed by reference because adopt may clear it.
void Pattern::intern(aip::Pattern*& wrapper) {
  const AIPatternHandle handle = wrapper ? wrapper->patternHandle() : nullptr;
  if (handle) data_.adopt(wrapper, static_cast<void*>(handle), &__IntPatternData::wrapper);
}

// Moves this handle to the other's record; no definition is copied or changed.
Pattern& Pattern::operator=(const Pattern& other) {
  data_ = other.data_;
  return *this;
}

// There is no null test here, so data_ has to give a record even for an empty handle, one whose
// wrapper is null.
aip::Pattern* Pattern::wrapper() const { return data_->wrapper; }

// A Symbol handle can share a record that a plain pattern wrapper filled first. The cast then
// gives null and the symbol-only calls answer as for an empty handle, although isEmpty() is false.
aip::Symbol* Pattern::symbolWrapper() const { return dynamic_cast<aip::Symbol*>(wrapper()); }

bool Pattern::dispose() { return wrapper() && wrapper()->dispose(); }

AIPatternHandle Pattern::patternHandle() const { return wrapper() ? wrapper()->patternHandle() : nullptr; }

bool Pattern::isEmpty() const { return !wrapper(); }

bool Pattern::isValid() const { return wrapper() && wrapper()->isValid(); }

int32_t Pattern::kind() const {
  const int32_t kind = wrapper() ? wrapper()->kind() : KindUnknown;
  // Only the listed codes pass: 20 from the wrapper stays 20, while 25 would become 0.
  return kind == Kind10 || kind == Kind20 || kind == Kind30 ? kind : KindUnknown;
}

bool Pattern::operator==(const Pattern& other) const {
  // With a wrapper missing on either side, only two empty handles are equal; this also keeps the
  // next line from reading through null.
  if (!wrapper() || !other.wrapper()) return !wrapper() && !other.wrapper();
  return wrapper()->patternHandle() == other.wrapper()->patternHandle();
}

bool Pattern::operator!=(const Pattern& other) const { return !(*this == other); }

Art* Pattern::art() const { return wrapper() ? artFromWrapper(wrapper()->art()) : nullptr; }

void Pattern::setArt(const Art& art) {
  // The bridge lasts until this method returns, and an `art` without a host handle gives none,
  // which leaves the definition unchanged.
  const std::unique_ptr<aip::Art> bridge = bridgeArt(&art);
  if (wrapper() && bridge) wrapper()->setArt(bridge.get());
}

std::string Pattern::name() const { return wrapper() ? wrapper()->name() : std::string(); }

void Pattern::setName(const std::string& name) {
  if (wrapper()) wrapper()->setName(name);
}

ArtboardRect Pattern::bounds() const { return wrapper() ? ArtboardRect(wrapper()->bounds()) : ArtboardRect(); }

bool Pattern::patternQuery() const {
  const AIPatternSuite* patterns = aip::suite(aip::sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  if (!wrapper() || !patterns) return false;
  // PatternQuery takes the handle's address, so the handle needs a local variable.
  const AIPatternHandle handle = wrapper()->patternHandle();
  return patterns->PatternQuery(&handle, nullptr) != 0;
}

bool Pattern::patternAction(const Art*) {
  const AIPatternSuite* patterns = aip::suite(aip::sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion);
  if (!(wrapper() && patterns)) return false;
  // keptAnswer reports a refusal through this variable, so it starts as kNoErr and alone decides
  // the result.
  AIErr refused = kNoErr;
  aip::keptAnswer(patterns->PatternAction(wrapper()->patternHandle()), &refused);
  return refused == kNoErr;
}

// --- Symbol ---------------------------------------------------------------------

Symbol::Symbol(aip::Symbol*& wrapper) : Pattern() {
  if (!__IntPatternData::registry()) return;
  aip::suite(aip::sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  // intern needs a reference to a base-class pointer, which `wrapper` can't bind to, so it works
  // on this copy.
  aip::Pattern* pattern = wrapper;
  intern(pattern);
  // A cleared copy means that an existing record was shared and the wrapper deleted, so the
  // caller's pointer must be cleared too or it would dangle.
  if (!pattern) wrapper = nullptr;
}

Symbol::Symbol(const Symbol& other) = default;

Symbol::~Symbol() {}

bool Symbol::dispose() { return symbolWrapper() && symbolWrapper()->dispose(); }

bool Symbol::isValid() const { return symbolWrapper() && symbolWrapper()->isValid(); }

Art* Symbol::art() const { return symbolWrapper() ? artFromWrapper(symbolWrapper()->art()) : nullptr; }

void Symbol::setArt(const Art& art) {
  const std::unique_ptr<aip::Art> bridge = bridgeArt(&art);
  if (symbolWrapper() && bridge) symbolWrapper()->setArt(bridge.get());
}

bool Symbol::patternQuery() const {
  const AISymbolSuite* symbols = aip::suite(aip::sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  return symbolWrapper() && symbols && symbols->SymbolQuery(patternHandle()) != 0;
}

bool Symbol::patternAction(const Art* art) {
  const AISymbolSuite* symbols = aip::suite(aip::sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion);
  if (!(symbolWrapper() && symbols)) return false;
  AIErr refused = kNoErr;
  // Unlike the pattern's action, this one passes the art on; a null `art` reaches the host as a
  // null handle.
  aip::keptAnswer(symbols->SymbolAction(patternHandle(), art ? art->artHandle() : nullptr), &refused);
  return refused == kNoErr;
}

Symbol& Symbol::operator=(const Symbol& other) {
  // Symbol has no fields of its own, so the base assignment carries over the whole handle.
  Pattern::operator=(other);
  return *this;
}

bool Symbol::operator==(const Symbol& other) const {
  aip::Pattern* mine = symbolWrapper();
  aip::Pattern* theirs = other.wrapper();
  if (!mine || !theirs) return !mine && !theirs;
  return mine->patternHandle() == theirs->patternHandle();
}

bool Symbol::operator!=(const Symbol& other) const { return !(*this == other); }

Art* Symbol::placeInstance(const ArtboardPoint& point, int32_t paintOrder, const Art* relative) {
  aip::Symbol* symbol = symbolWrapper();
  if (!symbol) return nullptr;
  // An empty `relative` becomes null here, the same as passing none.
  const std::unique_ptr<aip::Art> bridge = bridgeArt(relative);
  return artFromWrapper(symbol->placeInstance(point.syncedImpl(), __paintOrderToHost(paintOrder), bridge.get()));
}

}  // namespace core
}  // namespace qdn
