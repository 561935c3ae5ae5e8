// The text-engine suites over the simulated host's text engine: frames,
// ranges and run iterators, and every other text-engine suite as an empty
// table, so that the plug-in can acquire the whole set.

#include <ATESuites.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "vhHost.h"
#include "vhTextEngine.h"

namespace vhost {
namespace {

using ATE::ATEBool8;
using ATE::ATEErr;
using ATE::kBadParameterErr;
using ATE::kNoError;

TextEngine& engine() { return TextEngine::instance(); }

// --- Functions not built ------------------------------------------------------------

// Every function of the text-engine suites that the host does not implement
// answers this error (IsNull: true), so that a stray call fails rather than
// jumping through a null pointer. It takes no arguments: whatever a caller
// passes is left unread.
ATEErr notBuilt() { return ATE::kNotImplementedErr; }

// Fills the unset slots of a suite table (a struct of pointers) with notBuilt.
template <class Table>
Table withUnbuiltSlots(Table table) {
  static_assert(sizeof(Table) % sizeof(void*) == 0, "a suite table holds pointers only");
  void* slots[sizeof(Table) / sizeof(void*)];
  std::memcpy(slots, &table, sizeof(Table));
  for (void*& slot : slots)
    if (!slot) slot = reinterpret_cast<void*>(&notBuilt);
  std::memcpy(&table, slots, sizeof(Table));
  return table;
}

// What the common functions need to know of each suite.
struct FrameSuite {
  static constexpr const char* name = kTextFrameSuite;
  static constexpr int version = kTextFrameSuiteVersion;
  typedef ATE::TextFrameRef Ref;
  typedef TextEngine::Frame Object;
};
struct RangeSuite {
  static constexpr const char* name = kTextRangeSuite;
  static constexpr int version = kTextRangeSuiteVersion;
  typedef ATE::TextRangeRef Ref;
  typedef TextEngine::Range Object;
};
struct RunsSuite {
  static constexpr const char* name = kTextRunsIteratorSuite;
  static constexpr int version = kTextRunsIteratorSuiteVersion;
  typedef ATE::TextRunsIteratorRef Ref;
  typedef TextEngine::RunsIterator Object;
};

// --- Functions 0, 1 and 2 of every object suite ---------------------------------------

// A null reference is taken and nothing happens; a reference that is not a
// live object of the suite's kind is refused.
template <class S>
ATEErr addRef(typename S::Ref ref) {
  VH_ENTER(S::name, S::version, 0);
  if (!ref) return kNoError;
  if (!engine().find<typename S::Object>(ref)) return kBadParameterErr;
  engine().addRef(ref);
  return kNoError;
}

template <class S>
ATEErr release(typename S::Ref ref) {
  VH_ENTER(S::name, S::version, 1);
  if (!ref) return kNoError;
  if (!engine().find<typename S::Object>(ref)) return kBadParameterErr;
  engine().release(ref);
  return kNoError;
}

// An injected error makes the object null.
template <class S>
ATEBool8 isNull(typename S::Ref ref) {
  VH_ENTER_VALUE(S::name, S::version, 2, 1);
  return engine().find<typename S::Object>(ref) ? 0 : 1;
}

// Hands `object` out through `out`, or null when a test asked the function
// for null objects (the object is then given back at once).
template <class S, class Ref>
ATEErr give(Ref* out, TextEngine::Object* object, int function) {
  if (Host::instance().nullAnswerDue(S::name, S::version, function)) {
    engine().release(object->ref);
    *out = nullptr;
  } else {
    *out = static_cast<Ref>(object->ref);
  }
  return kNoError;
}

// --- "ATE TextFrame Suite" --------------------------------------------------------------

ATEErr frameTextRange(ATE::TextFrameRef ref, ATEBool8 includeOverflow, ATE::TextRangeRef* range) {
  VH_ENTER(FrameSuite::name, FrameSuite::version, 4);
  TextEngine::Frame* frame = engine().find<TextEngine::Frame>(ref);
  const Art* art = frame ? Art::find(frame->art) : nullptr;
  if (!range || !art || !art->textFrame()) return kBadParameterErr;
  return give<FrameSuite>(range, engine().rangeOf(*art, includeOverflow != 0), 4);
}

const ATE::TextFrameSuite kFrameSuite = [] {
  ATE::TextFrameSuite s{};
  s.AddRef = addRef<FrameSuite>;
  s.Release = release<FrameSuite>;
  s.IsNull = isNull<FrameSuite>;
  s.GetTextRange = frameTextRange;
  return withUnbuiltSlots(s);
}();

// --- "ATE TextRange Suite" --------------------------------------------------------------

TextEngine::Range* rangeOf(ATE::TextRangeRef ref) { return engine().find<TextEngine::Range>(ref); }

// An offset brought into the range's story (0 to its length; a range keeps
// its story also when the story's frames are gone).
int32_t clampOffset(const TextEngine::Range& range, int32_t offset) {
  return std::clamp(offset, 0, range.story()->size());
}

ATEErr getStart(ATE::TextRangeRef ref, int32_t* start) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 3);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !start) return kBadParameterErr;
  *start = range->start;
  return kNoError;
}

// A start past the end moves the end with it.
ATEErr setStart(ATE::TextRangeRef ref, int32_t start) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 4);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  range->start = clampOffset(*range, start);
  range->end = std::max(range->end, range->start);
  range->changed = true;
  return kNoError;
}

ATEErr getEnd(ATE::TextRangeRef ref, int32_t* end) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 5);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !end) return kBadParameterErr;
  *end = range->end;
  return kNoError;
}

// An end before the start moves the start with it.
ATEErr setEnd(ATE::TextRangeRef ref, int32_t end) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 6);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  range->end = clampOffset(*range, end);
  range->start = std::min(range->start, range->end);
  range->changed = true;
  return kNoError;
}

ATEErr getSize(ATE::TextRangeRef ref, int32_t* size) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 7);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !size) return kBadParameterErr;
  *size = range->end - range->start;
  return kNoError;
}

ATEErr getTextRuns(ATE::TextRangeRef ref, ATE::TextRunsIteratorRef* runs) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 13);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !runs) return kBadParameterErr;
  return give<RangeSuite>(runs, engine().newRuns(*range), 13);
}

// Offsets given in the wrong order are taken the right way round.
ATEErr setRange(ATE::TextRangeRef ref, int32_t start, int32_t end) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 35);
  TextEngine::Range* range = rangeOf(ref);
  if (!range) return kBadParameterErr;
  range->start = clampOffset(*range, std::min(start, end));
  range->end = clampOffset(*range, std::max(start, end));
  range->changed = true;
  return kNoError;
}

ATEErr cloneRange(ATE::TextRangeRef ref, ATE::TextRangeRef* clone) {
  VH_ENTER(RangeSuite::name, RangeSuite::version, 38);
  const TextEngine::Range* range = rangeOf(ref);
  if (!range || !clone) return kBadParameterErr;
  return give<RangeSuite>(clone, engine().newRange(range->story(), range->start, range->end), 38);
}

const ATE::TextRangeSuite kRangeSuite = [] {
  ATE::TextRangeSuite s{};
  s.AddRef = addRef<RangeSuite>;
  s.Release = release<RangeSuite>;
  s.IsNull = isNull<RangeSuite>;
  s.GetStart = getStart;
  s.SetStart = setStart;
  s.GetEnd = getEnd;
  s.SetEnd = setEnd;
  s.GetSize = getSize;
  s.GetTextRuns = getTextRuns;
  s.SetRange = setRange;
  s.Clone = cloneRange;
  return withUnbuiltSlots(s);
}();

// --- "ATE TextRunsIterator Suite" -------------------------------------------------------

ATEErr runsNotDone(ATE::TextRunsIteratorRef ref, ATEBool8* notDone) {
  VH_ENTER(RunsSuite::name, RunsSuite::version, 4);
  const TextEngine::RunsIterator* runs = engine().find<TextEngine::RunsIterator>(ref);
  if (!runs || !notDone) return kBadParameterErr;
  *notDone = runs->position < runs->runs.size() ? 1 : 0;
  return kNoError;
}

ATEErr runsNext(ATE::TextRunsIteratorRef ref) {
  VH_ENTER(RunsSuite::name, RunsSuite::version, 9);
  TextEngine::RunsIterator* runs = engine().find<TextEngine::RunsIterator>(ref);
  if (!runs || runs->position >= runs->runs.size()) return kBadParameterErr;
  ++runs->position;
  return kNoError;
}

ATEErr runsItem(ATE::TextRunsIteratorRef ref, ATE::TextRangeRef* run) {
  VH_ENTER(RunsSuite::name, RunsSuite::version, 10);
  const TextEngine::RunsIterator* runs = engine().find<TextEngine::RunsIterator>(ref);
  if (!runs || !run || runs->position >= runs->runs.size()) return kBadParameterErr;
  const StoryLayout::Extent& extent = runs->runs[runs->position];
  return give<RunsSuite>(run, engine().newRange(runs->story, extent.start, extent.end), 10);
}

const ATE::TextRunsIteratorSuite kRunsSuite = [] {
  ATE::TextRunsIteratorSuite s{};
  s.AddRef = addRef<RunsSuite>;
  s.Release = release<RunsSuite>;
  s.IsNull = isNull<RunsSuite>;
  s.IsNotDone = runsNotDone;
  s.Next = runsNext;
  s.Item = runsItem;
  return withUnbuiltSlots(s);
}();

SuiteRegistration registerFrame(kTextFrameSuite, kTextFrameSuiteVersion, &kFrameSuite);
SuiteRegistration registerRange(kTextRangeSuite, kTextRangeSuiteVersion, &kRangeSuite);
SuiteRegistration registerRuns(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, &kRunsSuite);

// --- The rest of the set ------------------------------------------------------------------

// A table of unbuilt functions for every text-engine suite whose functions
// the plug-in does not call yet, and for "AIATE Paint Suite" 3; a table of a
// suite's own wins, whichever registers first.
struct UnbuiltSuite {
  void* functions[128] = {};
};
const UnbuiltSuite kEmpty = withUnbuiltSlots(UnbuiltSuite{});

struct OfferEmptyTextSuites {
  OfferEmptyTextSuites() {
    Host& host = Host::instance();
    auto offer = [&host](const char* name, int version) {
      if (!host.offers(name, version)) host.offerSuite(name, version, &kEmpty);
    };
#define VH_OFFER_EMPTY(Type, name, version) offer(name, version);
    ATE_SUITE_LIST(VH_OFFER_EMPTY)
#undef VH_OFFER_EMPTY
    offer("AIATE Paint Suite", 3);
  }
} offerEmptyTextSuites;

}  // namespace
}  // namespace vhost
