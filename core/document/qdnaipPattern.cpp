/*
 * Puts a host pattern handle, and the symbol kind of it, behind wrapper objects. Each operation
 * asks for its suite again, gives a neutral answer when the wrapper is invalid or the suite is
 * absent, and only then calls the host. Refused reads and changes are raised, while a refused
 * deletion or instance placement is told by the answer false or null. Symbol shares the base's
 * valid flag and reaches the handle through patternHandle(); its kind, name and bounds remain the
 * base's, through the entry and pattern suites.
 */
#include "qdnaipPattern.h"

#include "qdnaipArt.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIPatternSuite* patternSuite() { return suite(sAIPattern, kAIPatternSuite, kAIPatternSuiteVersion); }
const AISymbolSuite* symbolSuite() { return suite(sAISymbol, kAISymbolSuite, kAISymbolSuiteVersion); }
const AIEntrySuite* patternEntrySuite() { return suite(sAIEntry, kAIEntrySuite, kAIEntrySuiteVersion); }

// The results are dropped here: a suite that cannot be had does not fail construction, since the
// operations test the suite pointer they use.
void acquirePatternSuites() {
  suite(sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  patternEntrySuite();
  patternSuite();
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

// One way of making an entry of the handle, and the conversions to try on
// it in their order.
struct EntryWay {
  // These are pointers to members of the suite record, so a call needs the suite too. kinds[i] is
  // the answer for conversions[i]: reorder both arrays together.
  AIEntryRef (*AIEntrySuite::*make)(AIPatternHandle);
  AIErr (*AIEntrySuite::*conversions[3])(AIEntryRef, AIPatternHandle*);
  int32_t kinds[3];
};

}  // namespace

// --- Pattern ------------------------------------------------------------------------

Pattern::Pattern(const AIPatternHandle& handle) : valid_(true), handle_(handle) { acquirePatternSuites(); }

// The flag is copied, not shared: after one wrapper disposes of the definition, a copy still
// counts as valid until its own isValid asks the host.
Pattern::Pattern(const Pattern& other) : valid_(other.valid_), handle_(other.handle_) { acquirePatternSuites(); }

// Leaves the host's definition alone; only dispose deletes it.
Pattern::~Pattern() {}

AIPatternHandle Pattern::patternHandle() const { return handle_; }

Pattern* Pattern::clone() const { return new Pattern(*this); }

bool Pattern::dispose() {
  const AIPatternSuite* patterns = patternSuite();
  if (!valid_ || !patterns) return false;
  AIErr refused = kNoErr;
  // The refusal is kept, not raised, and the flag falls only after success, so a refused deletion
  // can be tried again.
  keptAnswer(patterns->DeletePattern(handle_), &refused);
  if (refused != kNoErr) return false;
  valid_ = false;
  return true;
}

bool Pattern::isValid() {
  const AIPatternSuite* patterns = patternSuite();
  if (!valid_ || !patterns) return false;
  // The flag only ever goes from true to false: once false, the early return above keeps the host
  // from being asked again.
  valid_ = patterns->ValidatePattern(handle_) != 0;
  return valid_;
}

// The handle is offered to the entry suite in three ways; each entry is
// tried with the three conversions, each try taking a reference of its own
// (a conversion gives one back whatever it answers), and the entry's own
// reference is given back once when a conversion succeeds or none does.
int32_t Pattern::kind() const {
  const AIEntrySuite* entries = patternEntrySuite();
  if (!valid_ || !entries) return KindUnknown;
  // Order decides when an entry converts to several kinds: one from FromPatternA that accepts both
  // 20 and 10 answers Kind20, as that is tried first.
  static const EntryWay kWays[] = {
      {&AIEntrySuite::FromPatternA,
       {&AIEntrySuite::ToPatternOfKind20, &AIEntrySuite::ToPatternOfKind10, &AIEntrySuite::ToPatternOfKind30},
       {Kind20, Kind10, Kind30}},
      {&AIEntrySuite::FromPatternB,
       {&AIEntrySuite::ToPatternOfKind30, &AIEntrySuite::ToPatternOfKind10, &AIEntrySuite::ToPatternOfKind20},
       {Kind30, Kind10, Kind20}},
      {&AIEntrySuite::FromPatternC,
       {&AIEntrySuite::ToPatternOfKind30, &AIEntrySuite::ToPatternOfKind20, &AIEntrySuite::ToPatternOfKind10},
       {Kind30, Kind20, Kind10}},
  };
  for (const EntryWay& way : kWays) {
    AIEntryRef entry = (entries->*way.make)(handle_);
    // A null entry holds no reference to give back, so the next way is tried.
    if (!entry) continue;
    for (int i = 0; i < 3; ++i) {
      // Each conversion takes a reference over; one the host refused to add
      // would be the entry's own.
      AIErr refused = kNoErr;
      if (!keptAnswer(entries->AddRef(entry), &refused)) {
        // Given back before raising, because the exception leaves the function and the entry's own
        // reference would stay held.
        neutralAnswer(entries->Release(entry), NeutralPlace::kHostObjectGivenBack);
        raiseRefused(refused);
      }
      AIPatternHandle converted = nullptr;
      // A conversion the host refuses is how it tells the entry is not of
      // that kind: the next is tried.
      AIErr otherKind = kNoErr;
      keptAnswer((entries->*way.conversions[i])(entry, &converted), &otherKind);
      // Success without a handle counts as no conversion too, and the loop goes on.
      if (otherKind == kNoErr && converted) {
        // With success at i = 1, two references were added and both taken by conversions; this
        // gives back the entry's own.
        neutralAnswer(entries->Release(entry), NeutralPlace::kHostObjectGivenBack);
        return way.kinds[i];
      }
    }
    neutralAnswer(entries->Release(entry), NeutralPlace::kHostObjectGivenBack);
  }
  return KindUnknown;
}

Art* Pattern::art() const {
  const AIPatternSuite* patterns = patternSuite();
  if (!valid_ || !patterns) return nullptr;
  AIArtHandle art = nullptr;
  // A refusal raises, so null below means the host named no art without refusing.
  raiseRefused(patterns->GetPatternArt(handle_, &art));
  return art ? new Art(art) : nullptr;
}

void Pattern::setArt(const Art* art) {
  const AIPatternSuite* patterns = patternSuite();
  if (valid_ && patterns && art) raiseRefused(patterns->SetPatternArt(handle_, art->artHandle()));
}

std::string Pattern::name() const {
  const AIPatternSuite* patterns = patternSuite();
  if (!valid_ || !patterns) return std::string();
  ai::UnicodeString name;
  raiseRefused(patterns->GetPatternName(handle_, name));
  return fromUnicodeString(name);
}

void Pattern::setName(const std::string& name) {
  const AIPatternSuite* patterns = patternSuite();
  if (valid_ && patterns) raiseRefused(patterns->SetPatternName(handle_, toUnicodeString(name)));
}

ArtboardRect Pattern::bounds() const {
  const AIPatternSuite* patterns = patternSuite();
  if (!valid_ || !patterns) return ArtboardRect();
  AIRealRect host{0, 0, 0, 0};
  raiseRefused(patterns->GetPatternArtBounds(handle_, &host));
  // The scale factor is asked for on each call and not kept in the wrapper.
  return artboardRectFromHost(host, documentScaleFactor());
}

// --- Symbol ---------------------------------------------------------------------

Symbol::Symbol(const AIPatternHandle& handle) : Pattern(handle) { symbolSuite(); }

Symbol::Symbol(const Symbol& other) : Pattern(other) { symbolSuite(); }

// Returned as Pattern*, but the object is a Symbol, so virtual calls on it still reach the symbol
// suite.
Pattern* Symbol::clone() const { return new Symbol(*this); }

bool Symbol::dispose() {
  const AISymbolSuite* symbols = symbolSuite();
  if (!valid_ || !symbols) return false;
  AIErr refused = kNoErr;
  // Overridden so that disposing through a Pattern pointer also deletes by the symbol suite.
  keptAnswer(symbols->DeleteSymbol(patternHandle()), &refused);
  if (refused != kNoErr) return false;
  valid_ = false;
  return true;
}

bool Symbol::isValid() {
  const AISymbolSuite* symbols = symbolSuite();
  if (!valid_ || !symbols) return false;
  valid_ = symbols->ValidateSymbol(patternHandle()) != 0;
  return valid_;
}

Art* Symbol::art() const {
  const AISymbolSuite* symbols = symbolSuite();
  if (!valid_ || !symbols) return nullptr;
  AIArtHandle art = nullptr;
  raiseRefused(symbols->GetSymbolArt(patternHandle(), &art));
  return art ? new Art(art) : nullptr;
}

void Symbol::setArt(const Art* art) {
  const AISymbolSuite* symbols = symbolSuite();
  if (valid_ && symbols && art) raiseRefused(symbols->SetSymbolArt(patternHandle(), art->artHandle(), 0));
}

Art* Symbol::placeInstance(const ArtboardPoint& point, ASInt16 paintOrder, const Art* relative) {
  const AISymbolSuite* symbols = symbolSuite();
  if (!valid_ || !symbols) return nullptr;
  // The point is converted with the document's scale factor before the host sees it.
  const AIRealPoint host = hostPointFromArtboard(point, documentScaleFactor());
  AIArtHandle made = nullptr;
  AIErr refused = kNoErr;
  keptAnswer(symbols->NewInstanceAtLocation(patternHandle(), host, paintOrder,
                                            relative ? relative->artHandle() : nullptr, &made),
             &refused);
  // Unlike art(), a refusal is not raised: the caller must test for null, and owns the wrapper
  // otherwise.
  return refused == kNoErr && made ? new Art(made) : nullptr;
}

}  // namespace aip
}  // namespace qdn
