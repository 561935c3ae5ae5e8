// The text-engine suites and "AI Text Frame Suite" of the simulated host,
// called as a plug-in calls them.

#include <AITextFrame.h>
#include <ATESuites.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vhDocumentFixture.h"
#include "vhTextEngine.h"

namespace {

using vhtest::kInjected;

// Size 10 throughout: 5 points a character, 12 points a line.
const char* const kFrames = R"({ "name": "Frames", "layers": [ { "name": "L", "art": [
    { "type": "text", "kind": "point", "name": "Point", "size": 10, "text": "Any length of text at all" },
    { "type": "text", "kind": "area", "name": "Fits", "size": 10, "bounds": [0, 0, 50, 24], "text": "Spring sale" },
    { "type": "text", "kind": "area", "name": "OverByOne", "size": 10, "bounds": [0, 0, 25, 12], "text": "abcde f" },
    { "type": "text", "kind": "area", "name": "Capacity", "capacity": 10, "text": "abcdefghijk" },
    { "type": "text", "kind": "area", "name": "Empty", "size": 10, "bounds": [0, 0, 50, 24] },
    { "type": "text", "kind": "area", "name": "First", "capacity": 4, "text": "abcdefghijkl", "next": "Second" },
    { "type": "text", "kind": "area", "name": "Second", "capacity": 4, "next": "Last" },
    { "type": "text", "kind": "area", "name": "Last", "capacity": 3 },
    { "type": "text", "kind": "path", "name": "OnPath", "size": 10, "bounds": [0, 0, 30, 30], "text": "along the path" },
    { "type": "text", "kind": "area", "name": "Emoji", "capacity": 2, "text": "a\ud83d\ude00b" },
    { "type": "text", "kind": "point", "name": "Paragraphs", "text": "ab\rcd\r\nef\r" },
    { "type": "path", "name": "Shape", "bounds": [0, 0, 10, 10] } ] } ] })";

// Opens the document of text frames above and holds the suites that the tests use to walk from art
// to frame, range, story and iterator. Objects from these suites are counted references that the
// test must release, and the shared text engine keeps the counts. Offsets and sizes are in UTF-16
// units of the story, not of the single frame.
class TextSuitesTest : public vhtest::DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    open(kFrames);
    aiFrames = acquire<AITextFrameSuite>(kAITextFrameSuite, kAITextFrameSuiteVersion);
    frames = acquire<ATE::TextFrameSuite>(kTextFrameSuite, kTextFrameSuiteVersion);
    ranges = acquire<ATE::TextRangeSuite>(kTextRangeSuite, kTextRangeSuiteVersion);
    runs = acquire<ATE::TextRunsIteratorSuite>(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use these
    // pointers without checking them.
    ASSERT_TRUE(aiFrames && frames && ranges && runs);
  }
  // Each test must give back every reference it took. The count is read before the base class
  // tears down, so that the check sees what the test itself left behind.
  void TearDown() override {
    EXPECT_EQ(engine.liveObjects(), 0u) << "text objects not given back";
    DocumentTest::TearDown();
  }

  // Returns a counted reference that the caller must release, even when the same frame was fetched
  // before. A failure is recorded without ending the test and gives null.
  ATE::TextFrameRef frameOf(const char* name) {
    ATE::TextFrameRef frame = nullptr;
    EXPECT_EQ(aiFrames->GetATETextFrame(handle(name), &frame), kSPNoError) << name;
    return frame;
  }
  // Also returns a counted reference. Without overflow the range ends where the frame's shown text
  // ends; with overflow it takes in the text that fits in no frame, which falls to the last frame
  // of a chain.
  ATE::TextRangeRef rangeOf(ATE::TextFrameRef frame, bool includeOverflow) {
    ATE::TextRangeRef range = nullptr;
    EXPECT_EQ(frames->GetTextRange(frame, includeOverflow, &range), ATE::kNoError);
    return range;
  }
  // Starts from -1, a value no real size can have, so an answer that was never written cannot pass
  // for an empty range.
  int32_t sizeOf(ATE::TextRangeRef range) {
    int32_t size = -1;
    EXPECT_EQ(ranges->GetSize(range, &size), ATE::kNoError);
    return size;
  }

  // The host's side of the same objects, used to read counts that the suites do not show.
  vhost::TextEngine& engine = vhost::TextEngine::instance();
  const AITextFrameSuite* aiFrames = nullptr;
  const ATE::TextFrameSuite* frames = nullptr;
  const ATE::TextRangeSuite* ranges = nullptr;
  const ATE::TextRunsIteratorSuite* runs = nullptr;
};

TEST_F(TextSuitesTest, AFramesTextMeasuresWithoutAndWithOverflow) {
  struct Row {
    const char* frame;
    int32_t without;
    int32_t with;
  };
  // "Fits" is 50 wide and 24 high, so it holds 10 characters on each of 2 lines and "Spring sale"
  // breaks at its space. "OverByOne" has one line of 5: "abcde" fills it, the space after it still
  // counts as shown, which makes 6, and "f" is the seventh. The chain shows 4, 4 and 3 of its 12
  // characters, so just "Last" has one over. In "Emoji" the capacity of 2 takes the letter and the
  // emoji, which is a surrogate pair, so 3 units.
  const Row rows[] = {
      {"Point", 25, 25},     {"Fits", 11, 11},   {"OverByOne", 6, 7}, {"Capacity", 10, 11},
      {"Empty", 0, 0},       {"First", 4, 4},    {"Second", 4, 4},    {"Last", 3, 4},
      {"OnPath", 6, 14},     {"Emoji", 3, 4},    {"Paragraphs", 10, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.frame);
    ATE::TextFrameRef frame = frameOf(row.frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frames->IsNull(frame), 0);
    ATE::TextRangeRef without = rangeOf(frame, false);
    ATE::TextRangeRef with = rangeOf(frame, true);
    EXPECT_EQ(sizeOf(without), row.without);
    EXPECT_EQ(sizeOf(with), row.with);
    ranges->Release(without);
    ranges->Release(with);
    frames->Release(frame);
  }
}

TEST_F(TextSuitesTest, FramesAndArtMapBothWaysAndOtherArtHasNoFrame) {
  // The middle frame of a chain is used, so an answer that always gave the first frame of the
  // story would fail.
  ATE::TextFrameRef frame = frameOf("Second");
  AIArtHandle back = nullptr;
  EXPECT_EQ(aiFrames->GetAITextFrame(frame, &back), kSPNoError);
  EXPECT_EQ(nameOf(back), "Second");

  ATE::TextFrameRef none = reinterpret_cast<ATE::TextFrameRef>(1);
  EXPECT_NE(aiFrames->GetATETextFrame(handle("Shape"), &none), kSPNoError);
  EXPECT_NE(aiFrames->GetATETextFrame(nullptr, &none), kSPNoError);
  EXPECT_NE(aiFrames->GetAITextFrame(nullptr, &back), kSPNoError);
  frames->Release(frame);
  // The frame's art still exists here, but the reference was the last one, so its value no longer
  // leads to the art.
  EXPECT_NE(aiFrames->GetAITextFrame(frame, &back), kSPNoError) << "a frame given back finds no art";
}

TEST_F(TextSuitesTest, ObjectsAreCountedAndTheLastReleaseDeletesThem) {
  ATE::TextFrameRef frame = frameOf("Fits");
  EXPECT_EQ(engine.refCount(frame), 1);
  // This call takes a reference of its own, which is why the count is 2 afterwards.
  EXPECT_EQ(frameOf("Fits"), frame) << "one frame object per art while it lives";
  EXPECT_EQ(engine.refCount(frame), 2);
  frames->AddRef(frame);
  EXPECT_EQ(engine.refCount(frame), 3);
  // Three releases match the two frameOf calls and the one AddRef.
  for (int i = 0; i < 3; ++i) frames->Release(frame);
  EXPECT_EQ(engine.refCount(frame), 0);
  EXPECT_EQ(frames->IsNull(frame), 1) << "a reference given back stands for nothing";
  // AddRef cannot bring a released object back to life.
  EXPECT_NE(frames->AddRef(frame), ATE::kNoError);
  EXPECT_EQ(frames->Release(nullptr), ATE::kNoError) << "a null reference is taken";
  EXPECT_EQ(frames->IsNull(nullptr), 1);
  ATE::TextFrameRef again = frameOf("Fits");
  EXPECT_NE(again, frame) << "a reference value is never given twice";
  frames->Release(again);
}

TEST_F(TextSuitesTest, AFramesRangeIsSharedWhileItLivesUnchanged) {
  ATE::TextFrameRef frame = frameOf("Capacity");
  ATE::TextRangeRef first = rangeOf(frame, true);
  // The same object comes back with its count raised, so it has to be released twice; that is why
  // it stands twice in the list at the end.
  EXPECT_EQ(rangeOf(frame, true), first);
  EXPECT_EQ(engine.refCount(first), 2);
  ATE::TextRangeRef without = rangeOf(frame, false);
  EXPECT_NE(without, first);

  // A clone is an object of its own with the same offsets, so the SetEnd below, made on the first
  // range, does not reach it.
  ATE::TextRangeRef clone = nullptr;
  EXPECT_EQ(ranges->Clone(first, &clone), ATE::kNoError);
  EXPECT_NE(clone, first);
  EXPECT_EQ(sizeOf(clone), 11);

  // Changes the offsets of this range object, not the text. The story keeps its 11 characters, so
  // a new range for the frame again measures 11 while this one measures 3.
  EXPECT_EQ(ranges->SetEnd(first, 3), ATE::kNoError);
  ATE::TextRangeRef fresh = rangeOf(frame, true);
  EXPECT_NE(fresh, first) << "a changed range is not handed out for the frame again";
  EXPECT_EQ(sizeOf(fresh), 11);
  EXPECT_EQ(sizeOf(first), 3);

  // Five entries for four objects, because the first range was handed out twice.
  for (ATE::TextRangeRef r : {first, first, without, clone, fresh}) ranges->Release(r);
  frames->Release(frame);
}

TEST_F(TextSuitesTest, OffsetsStayInsideTheStoryAndInOrder) {
  ATE::TextFrameRef frame = frameOf("Capacity");  // a story of 11
  ATE::TextRangeRef range = rangeOf(frame, false);
  struct Row {
    const char* name;
    // The lambdas below capture nothing, so even with auto parameters they convert to this plain
    // function pointer.
    void (*change)(const ATE::TextRangeSuite*, ATE::TextRangeRef);
    int32_t start;
    int32_t end;
  };
  // The rows share one range and run in order, each starting from the offsets the row before left.
  // The start set to 9 meets an end of 3..7 and takes the end along; the end set to 1 then meets a
  // start of 9 and takes the start back. The last row is cut to the story, 0 to 11.
  const Row rows[] = {
      {"set range", [](auto s, auto r) { s->SetRange(r, 2, 5); }, 2, 5},
      {"set range backwards", [](auto s, auto r) { s->SetRange(r, 7, 3); }, 3, 7},
      {"start past the end moves the end", [](auto s, auto r) { s->SetStart(r, 9); }, 9, 9},
      {"end before the start moves the start", [](auto s, auto r) { s->SetEnd(r, 1); }, 1, 1},
      {"past the story's end", [](auto s, auto r) { s->SetRange(r, -4, 400); }, 0, 11},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.change(ranges, range);
    int32_t start = -1, end = -1;
    EXPECT_EQ(ranges->GetStart(range, &start), ATE::kNoError);
    EXPECT_EQ(ranges->GetEnd(range, &end), ATE::kNoError);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(end, row.end);
    EXPECT_EQ(sizeOf(range), row.end - row.start);
  }
  ranges->Release(range);
  frames->Release(frame);
}

TEST_F(TextSuitesTest, EveryParagraphOfARangeIsARun) {
  struct Row {
    const char* frame;
    std::vector<int32_t> runs;
  };
  // A run includes its paragraph's ending: "ab" and CR make 3, "cd" with CR LF make 4 because the
  // pair counts as one break, and "ef" with CR make 3. The final CR opens no further run, and
  // empty text gives none at all.
  const Row rows[] = {{"Fits", {11}}, {"Empty", {}}, {"Paragraphs", {3, 4, 3}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.frame);
    ATE::TextFrameRef frame = frameOf(row.frame);
    ATE::TextRangeRef range = rangeOf(frame, true);
    ATE::TextRunsIteratorRef iterator = nullptr;
    ASSERT_EQ(ranges->GetTextRuns(range, &iterator), ATE::kNoError);
    std::vector<int32_t> sizes;
    ATE::ATEBool8 more = 0;
    // The loop also stops on an error, so a failing iterator ends the test with a wrong list and
    // does not hang it.
    while (runs->IsNotDone(iterator, &more) == ATE::kNoError && more) {
      ATE::TextRangeRef run = nullptr;
      ASSERT_EQ(runs->Item(iterator, &run), ATE::kNoError);
      sizes.push_back(sizeOf(run));
      // Item hands out a new reference at each step, apart from the one the iterator needs for
      // itself.
      ranges->Release(run);
      ASSERT_EQ(runs->Next(iterator), ATE::kNoError);
    }
    EXPECT_EQ(sizes, row.runs);
    EXPECT_NE(runs->Next(iterator), ATE::kNoError) << "no step past the end";
    runs->Release(iterator);
    ranges->Release(range);
    frames->Release(frame);
  }
}

TEST_F(TextSuitesTest, TestsCanInjectErrorsAndNullObjects) {
  // Place 14 is GetATETextFrame. The failure is used up by the next call, so the null answer set
  // up after it starts from a working function.
  host.failFunction(kAITextFrameSuite, kAITextFrameSuiteVersion, 14, kInjected, 1);
  ATE::TextFrameRef frame = nullptr;
  EXPECT_EQ(aiFrames->GetATETextFrame(handle("Fits"), &frame), kInjected);
  EXPECT_EQ(frame, nullptr);

  host.answerNull(kAITextFrameSuite, kAITextFrameSuiteVersion, 14, 1);
  EXPECT_EQ(aiFrames->GetATETextFrame(handle("Fits"), &frame), kSPNoError);
  EXPECT_EQ(frame, nullptr);

  frame = frameOf("Fits");
  // Place 4 is GetTextRange. rangeOf itself expects success, so this checks that a null range
  // arrives without an error.
  host.answerNull(kTextFrameSuite, kTextFrameSuiteVersion, 4, 1);
  EXPECT_EQ(rangeOf(frame, true), nullptr);
  host.failFunction(kTextFrameSuite, kTextFrameSuiteVersion, 4, kInjected, 1);
  ATE::TextRangeRef range = nullptr;
  EXPECT_EQ(frames->GetTextRange(frame, true, &range), kInjected);
  // IsNull returns its verdict directly and cannot pass on an error code, so the failure reads as
  // null once and the next call is normal again.
  host.failFunction(kTextFrameSuite, kTextFrameSuiteVersion, 2, kInjected, 1);
  EXPECT_EQ(frames->IsNull(frame), 1) << "an injected error makes the object null";
  EXPECT_EQ(frames->IsNull(frame), 0);
  EXPECT_EQ(engine.liveObjects(vhost::TextEngine::Kind::Range), 0u) << "a null answer keeps no object";
  // Calls that were nulled or failed by injection are counted too: one of each makes 2.
  EXPECT_EQ(host.callCount(kTextFrameSuite, kTextFrameSuiteVersion, 4), 2u);
  frames->Release(frame);
}

// A range belongs to its story: deleting its frame leaves its offsets in
// that story, whose length still bounds them.
TEST_F(TextSuitesTest, ARangeThatOutlivesItsFrameKeepsItsStory) {
  ATE::TextFrameRef frame = frameOf("Capacity");  // a story of 11
  ATE::TextRangeRef range = rangeOf(frame, true);
  // The frame reference goes first; after the detach below, the range is the one object left that
  // leads to the story.
  frames->Release(frame);
  art("Capacity")->detach();  // deletes the frame
  EXPECT_EQ(ranges->SetRange(range, 2, 400), ATE::kNoError);
  int32_t end = -1;
  EXPECT_EQ(ranges->GetEnd(range, &end), ATE::kNoError);
  // 400 is cut to the story's 11 characters, which leaves 11 - 2 = 9 in the range.
  EXPECT_EQ(end, 11);
  EXPECT_EQ(sizeOf(range), 9);
  ranges->Release(range);
}

TEST_F(TextSuitesTest, ARangeFollowsEditsOfItsStory) {
  ATE::TextFrameRef frame = frameOf("Fits");
  ATE::TextRangeRef range = rangeOf(frame, true);
  ranges->SetRange(range, 2, 6);
  // The edit goes straight to the host's story, not through the range, so the range has to be
  // adjusted by the story itself.
  art("Fits")->textFrame()->story->insert(4, u"xyz");
  int32_t start = -1, end = -1;
  ranges->GetStart(range, &start);
  ranges->GetEnd(range, &end);
  // Position 4 lies inside 2..6: the start before it stays, and the end moves by the 3 inserted
  // characters to 9.
  EXPECT_EQ(start, 2);
  EXPECT_EQ(end, 9);
  ranges->Release(range);
  frames->Release(frame);
}

// While a story's reflow is suspended its frames keep what they showed;
// edits still change the text, and resuming lays it out again. Measured as
// the overflow search measures: the frame's range without and with overflow.
TEST_F(TextSuitesTest, ASuspendedStoryKeepsItsLayoutUntilResumed) {
  ATE::TextFrameRef frame = frameOf("OverByOne");  // "abcde f": 6 shown of 7
  // Takes new ranges for each measurement and releases them before returning, so no range from an
  // earlier layout is reused and none is left for the check in TearDown.
  auto measure = [&] {
    ATE::TextRangeRef without = rangeOf(frame, false);
    ATE::TextRangeRef with = rangeOf(frame, true);
    const std::pair<int32_t, int32_t> sizes(sizeOf(without), sizeOf(with));
    ranges->Release(without);
    ranges->Release(with);
    return sizes;
  };
  EXPECT_EQ(measure(), std::make_pair(6, 7));
  vhost::Story& story = *art("OverByOne")->textFrame()->story;
  // Suspensions are a count, not a flag, so nested suspensions need as many resumes before the
  // layout changes.
  ++story.suspensions;
  // The text grows from 7 to 10 characters, but the shown part stays at 6 until the layout is made
  // again.
  story.insert(0, u"xyz");
  EXPECT_EQ(measure(), std::make_pair(6, 10)) << "the frame shows what it showed";
  ++story.suspensions;
  // Takes 8 of the 10 characters of "xyzabcde f" away and leaves 2. The remembered 6 would now
  // reach past the text, so it is cut to 2.
  story.remove(0, 8);  // "f" left
  EXPECT_EQ(measure(), std::make_pair(2, 2)) << "kept, within the text";
  --story.suspensions;
  EXPECT_EQ(measure(), std::make_pair(2, 2)) << "still suspended once";
  // Brings the text back to 10 characters while one suspension still holds; the decrement after it
  // is the one that lets the layout run.
  story.insert(0, u"xyzabcde");
  --story.suspensions;
  EXPECT_EQ(measure(), std::make_pair(5, 10)) << "laid out again: \"xyzab\" of \"xyzabcde f\"";
  frames->Release(frame);
}

// The frames iterator of a range: the frames whose shown text it touches.
TEST_F(TextSuitesTest, ARangesFramesAreThoseWhoseShownTextItTouches) {
  const auto* framesIterator =
      acquire<ATE::TextFramesIteratorSuite>(kTextFramesIteratorSuite, kTextFramesIteratorSuiteVersion);
  ASSERT_NE(framesIterator, nullptr);
  ATE::TextFrameRef first = frameOf("First");  // "abcdefghijkl": 4, 4 and 3 shown, 1 over
  // With overflow, so the range starts out leading to the whole chain's story; the rows then move
  // it anywhere between 0 and 12.
  ATE::TextRangeRef range = rangeOf(first, true);
  struct Row {
    int32_t start, end;
    std::vector<std::string> frames;
  };
  // The frames show 0 to 4, 4 to 8 and 8 to 11. The range 3..5 crosses the border at 4 and touches
  // two of them. The empty range at 4 belongs to the frame that begins there, not to the one that
  // ends there. From 11 on the text is overflow that no frame shows, so the list is empty.
  const Row rows[] = {{0, 12, {"First", "Second", "Last"}}, {3, 5, {"First", "Second"}}, {4, 4, {"Second"}},
                      {8, 11, {"Last"}}, {11, 12, {}}, {12, 12, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.start) + ".." + std::to_string(row.end));
    ranges->SetRange(range, row.start, row.end);
    ATE::TextFramesIteratorRef iterator = nullptr;
    ASSERT_EQ(ranges->GetTextFrames(range, &iterator), ATE::kNoError);
    std::vector<std::string> names;
    ATE::ATEBool8 more = 0;
    while (framesIterator->IsNotDone(iterator, &more) == ATE::kNoError && more) {
      ATE::TextFrameRef frame = nullptr;
      ASSERT_EQ(framesIterator->Item(iterator, &frame), ATE::kNoError);
      AIArtHandle art = nullptr;
      // The iterator gives frame references, so the test goes back to the art to compare names.
      // The frame is released once its name has been read.
      aiFrames->GetAITextFrame(frame, &art);
      names.push_back(nameOf(art));
      frames->Release(frame);
      ASSERT_EQ(framesIterator->Next(iterator), ATE::kNoError);
    }
    EXPECT_EQ(names, row.frames);
    EXPECT_NE(framesIterator->Next(iterator), ATE::kNoError) << "no step past the end";
    framesIterator->Release(iterator);
  }
  EXPECT_NE(ranges->Collapse(range, 2), ATE::kNoError);
  EXPECT_NE(ranges->ChangeCase(range, 4), ATE::kNoError);
  int32_t written = -1;
  // One unit larger than the limit passed below, and zeroed, so the call has room beyond what it
  // may write.
  ATE::ATETextChar buffer[4] = {};
  ranges->SetRange(range, 0, 12);
  // The range holds 12 characters, but the limit of 3 wins: the call succeeds with shortened text
  // and reports the 3 units it wrote.
  EXPECT_EQ(ranges->GetContents(range, buffer, 3, &written), ATE::kNoError);
  EXPECT_EQ(written, 3) << "no more than it may write";
  EXPECT_EQ(std::u16string(buffer, 3), u"abc");
  ranges->Release(range);
  frames->Release(first);
}

// Calls a suite's slot as a caller of a function of one reference would.
// The host fills the slots it does not build with one function of no
// arguments, which Clang's check of the called function's type refuses.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
ATE::ATEErr callWithReference(const void* slot, ATE::TextRangeRef ref) {
  using Function = ATE::ATEErr (*)(ATE::TextRangeRef);
  // The const is removed first because reinterpret_cast may not drop it. The cast gives the slot
  // the signature a real caller would use, whatever function the host put there.
  return reinterpret_cast<Function>(const_cast<void*>(slot))(ref);
}

// Functions the host does not implement answer an error instead of being
// null pointers: in the suites it implements and in the ones it offers only.
TEST_F(TextSuitesTest, FunctionsNotBuiltAnswerAnError) {
  ATE::TextFrameRef frame = frameOf("Fits");
  ATE::TextRangeRef range = rangeOf(frame, true);
  // Reads the suite as an array of pointers, which works because a suite is a plain table of
  // function pointers. The numbers below are places in that table, so they shift if its layout
  // changes.
  const auto* slots = reinterpret_cast<void* const*>(ranges);
  for (int function : {44, 47, 49}) {
    SCOPED_TRACE(function);
    ASSERT_NE(slots[function], nullptr);
    EXPECT_EQ(callWithReference(slots[function], range), ATE::kNotImplementedErr);
  }
  const void* lines = nullptr;
  // Acquired by name through the basic suite as an untyped table, since the test needs the slots
  // and not their signatures. It must be released under the same name and version.
  ASSERT_EQ(host.basicSuite()->AcquireSuite("ATE TextLine Suite", 2, &lines), kSPNoError);
  const auto* lineSlots = static_cast<void* const*>(lines);
  // The table has to be at least 64 slots long, for the loop reads them all and calls each one
  // with a null reference.
  for (int function = 0; function < 64; ++function) {
    ASSERT_NE(lineSlots[function], nullptr) << function;
    EXPECT_EQ(callWithReference(lineSlots[function], nullptr), ATE::kNotImplementedErr);
  }
  host.basicSuite()->ReleaseSuite("ATE TextLine Suite", 2);
  const void* story = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite(kStorySuite, kStorySuiteVersion, &story), kSPNoError);
  EXPECT_EQ(callWithReference(static_cast<void* const*>(story)[18], nullptr), ATE::kNotImplementedErr);
  host.basicSuite()->ReleaseSuite(kStorySuite, kStorySuiteVersion);
  const void* paint = nullptr;
  ASSERT_EQ(host.basicSuite()->AcquireSuite("AIATE Paint Suite", 3, &paint), kSPNoError);
  // For this suite the slot is only checked for being filled; it is not called.
  EXPECT_NE(static_cast<void* const*>(paint)[0], nullptr);
  host.basicSuite()->ReleaseSuite("AIATE Paint Suite", 3);
  ranges->Release(range);
  frames->Release(frame);
}

// A range set holds each range with a reference of its own, gives them back
// with itself, and gives the words of its ranges one after another; a word
// keeps its punctuation.
TEST_F(TextSuitesTest, ARangeSetHoldsItsRangesAndGivesTheirWords) {
  const auto* sets = acquire<ATE::TextRangesSuite>(kTextRangesSuite, kTextRangesSuiteVersion);
  const auto* words = acquire<ATE::WordsIteratorSuite>(kWordsIteratorSuite, kWordsIteratorSuiteVersion);
  ASSERT_TRUE(sets && words);
  ATE::TextFrameRef fits = frameOf("Fits");
  ATE::TextFrameRef point = frameOf("Point");
  ATE::TextRangeRef sale = rangeOf(fits, true);     // "Spring sale"
  ATE::TextRangeRef any = rangeOf(point, true);     // "Any length of text at all"
  // Narrows the range to the first 10 characters, so the words after "length" must not turn up in
  // the result.
  ASSERT_EQ(ranges->SetRange(any, 0, 10), ATE::kNoError);  // "Any length"
  ATE::TextRangesRef set = nullptr;
  ASSERT_EQ(sets->Initialize(&set), ATE::kNoError);
  ASSERT_EQ(sets->Add(set, sale), ATE::kNoError);
  ASSERT_EQ(sets->Add(set, any), ATE::kNoError);
  // One reference is the test's and one is the set's: the set keeps the very object it was given,
  // not a copy.
  EXPECT_EQ(engine.refCount(sale), 2);
  // A null range is refused, and the word list below shows that the set holds just the two ranges
  // added before.
  EXPECT_EQ(sets->Add(set, nullptr), ATE::kBadParameterErr);

  ATE::WordsIteratorRef iterator = nullptr;
  // The direction -1 is refused without making an iterator, so there is nothing to release before
  // the next attempt.
  EXPECT_EQ(words->Initialize(set, -1, &iterator), ATE::kBadParameterErr) << "only forward";
  ASSERT_EQ(words->Initialize(set, 1, &iterator), ATE::kNoError);
  std::vector<std::pair<int32_t, int32_t>> found;
  ATE::ATEBool8 more = 0;
  while (words->IsNotDone(iterator, &more) == ATE::kNoError && more) {
    ATE::TextRangeRef word = nullptr;
    ASSERT_EQ(words->Item(iterator, &word), ATE::kNoError);
    int32_t start = -1, end = -1;
    ranges->GetStart(word, &start);
    ranges->GetEnd(word, &end);
    found.emplace_back(start, end);
    ranges->Release(word);
    ASSERT_EQ(words->Next(iterator), ATE::kNoError);
  }
  // Offsets count from the start of each range's own story, so they begin again at 0 with the
  // second range. "Spring" is 0 to 6 and "sale" 7 to 11, then "Any" is 0 to 3 and "length" 4 to
  // 10; the spaces belong to no word. The ranges come in the order they were added.
  EXPECT_EQ(found, (std::vector<std::pair<int32_t, int32_t>>{{0, 6}, {7, 11}, {0, 3}, {4, 10}}));
  EXPECT_EQ(words->Next(iterator), ATE::kBadParameterErr) << "past the last word";
  // Goes before the set and the ranges, in the reverse of the order in which they were made.
  words->Release(iterator);

  sets->Release(set);
  EXPECT_EQ(engine.refCount(sale), 1) << "the set gave its reference back";
  ranges->Release(sale);
  ranges->Release(any);
  frames->Release(fits);
  frames->Release(point);
  host.basicSuite()->ReleaseSuite(kTextRangesSuite, kTextRangesSuiteVersion);
  host.basicSuite()->ReleaseSuite(kWordsIteratorSuite, kWordsIteratorSuiteVersion);
}

// A words iterator keeps the words it found, each following the edits of
// the story; once the text under them is gone, the ranges it gives for them
// are empty, within the story.
TEST_F(TextSuitesTest, AWordsIteratorHeldAcrossAnEditGivesRangesWithinTheStory) {
  const auto* words = acquire<ATE::WordsIteratorSuite>(kWordsIteratorSuite, kWordsIteratorSuiteVersion);
  ASSERT_TRUE(words);
  ATE::TextFrameRef point = frameOf("Point");
  ATE::TextRangeRef any = rangeOf(point, true);  // "Any length of text at all"
  ATE::WordsIteratorRef iterator = nullptr;
  ASSERT_EQ(ranges->GetWords(any, &iterator), ATE::kNoError);
  // The iterator starts on "Any", so five steps lead to the sixth and last word.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(words->Next(iterator), ATE::kNoError);  // to "all", 22-25
  // Asks the iterator for its current word anew on each call and does not move it, so the calls
  // below see the same word before and after the edits. Start, end and size go into one string,
  // which a failed check then shows together.
  auto item = [&] {
    ATE::TextRangeRef word = nullptr;
    EXPECT_EQ(words->Item(iterator, &word), ATE::kNoError);
    int32_t start = -1, end = -1;
    ranges->GetStart(word, &start);
    ranges->GetEnd(word, &end);
    const int32_t size = sizeOf(word);
    ranges->Release(word);
    return std::to_string(start) + "-" + std::to_string(end) + " size " + std::to_string(size);
  };
  EXPECT_EQ(item(), "22-25 size 3");
  const ATE::ATETextChar kMore[] = {'m', 'o', 'r', 'e', ' ', 0};
  // The length -1 means that the text runs up to its terminating zero, here 5 characters. They go
  // in before offset 0, so the word moves from 22 to 27.
  ASSERT_EQ(ranges->InsertBefore(any, kMore, -1), ATE::kNoError);
  EXPECT_EQ(item(), "27-30 size 3") << "the word follows the edit";
  // Cut to the story's end, this covers the inserted text as well, whatever offsets the range had
  // after the insertion, so that the removal empties the story.
  ASSERT_EQ(ranges->SetRange(any, 0, 1000), ATE::kNoError);
  ASSERT_EQ(ranges->Remove(any), ATE::kNoError);
  EXPECT_EQ(sizeOf(any), 0);
  // The iterator still stands on its word and Item still succeeds, but both offsets have fallen
  // back to the start of the empty story.
  EXPECT_EQ(item(), "0-0 size 0");
  words->Release(iterator);
  ranges->Release(any);
  frames->Release(point);
  host.basicSuite()->ReleaseSuite(kWordsIteratorSuite, kWordsIteratorSuiteVersion);
}

TEST_F(TextSuitesTest, EveryTextEngineSuiteIsOffered) {
// ATE_SUITE_LIST expands the macro it is given once per suite in its list, so a suite added there
// is checked here without further change. The type is part of each entry but not needed for this
// check.
#define EXPECT_OFFERED(Type, name, version) EXPECT_TRUE(host.offers(name, version)) << name;
  ATE_SUITE_LIST(EXPECT_OFFERED)
#undef EXPECT_OFFERED
  EXPECT_TRUE(host.offers("AIATE Paint Suite", 3));
  EXPECT_TRUE(host.offers(kAITextFrameSuite, kAITextFrameSuiteVersion));
  EXPECT_FALSE(host.offers(kTextRangeSuite, 1)) << "only at its version";
}

}  // namespace

namespace {

// Stories: one object per story while it is referenced; frames by index, a
// null frame past the last; the focus only for a story of the set's
// document; suspensions counted, never below none.
TEST_F(TextSuitesTest, StoriesAreKeptOnePerStoryAndHoldTheFocus) {
  const auto* story = acquire<ATE::StorySuite>(kStorySuite, kStorySuiteVersion);
  const auto* stories = acquire<ATE::StoriesSuite>(kStoriesSuite, kStoriesSuiteVersion);
  ASSERT_TRUE(story && stories);
  ATE::TextFrameRef first = frameOf("First");
  ATE::TextFrameRef last = frameOf("Last");
  ATE::TextRangeRef a = rangeOf(first, true);
  ATE::TextRangeRef b = rangeOf(last, true);
  ATE::StoryRef s1 = nullptr, s2 = nullptr;
  ASSERT_EQ(ranges->GetStory(a, &s1), ATE::kNoError);
  ASSERT_EQ(ranges->GetStory(b, &s2), ATE::kNoError);
  EXPECT_EQ(s1, s2) << "the same reference while it lives";
  // Two ranges from different frames of one chain lead to the same story object, and each GetStory
  // call added a reference.
  EXPECT_EQ(engine.refCount(s1), 2);

  // Starts as a non-null value that is no frame, so the null expected below must have been written
  // by the call.
  ATE::TextFrameRef frame = reinterpret_cast<ATE::TextFrameRef>(1);
  // The chain has three frames, with indexes 0 to 2. Index 3 is answered with success and null,
  // not with an error.
  EXPECT_EQ(story->GetFrame(s1, 3, &frame), ATE::kNoError);
  EXPECT_EQ(frame, nullptr) << "past the last frame";
  // Returns the object already held as the last frame with one more reference, which is released
  // right after the comparison.
  ASSERT_EQ(story->GetFrame(s1, 2, &frame), ATE::kNoError);
  EXPECT_EQ(frame, last) << "the frame object of the art";
  frames->Release(frame);

  ATE::StoriesRef set = nullptr;
  ASSERT_EQ(story->GetStories(s1, &set), ATE::kNoError);
  ATE::StoryRef copy = nullptr;
  // The copy has the text but no frame, so it belongs to no document and cannot take the focus
  // that the original can.
  ASSERT_EQ(story->Duplicate(s1, &copy), ATE::kNoError);
  EXPECT_EQ(stories->SetFocus(set, copy), ATE::kBadParameterErr) << "a story in no frame";
  EXPECT_EQ(stories->SetFocus(set, s1), ATE::kNoError);
  EXPECT_EQ(documents.current()->textFocus(), art("First")->textFrame()->story);
  ATE::StoryRef item = nullptr;
  EXPECT_EQ(stories->Item(set, -1, &item), ATE::kBadParameterErr);

  vhost::Story& text = *art("First")->textFrame()->story;
  // A resume without a suspension succeeds and leaves the count at 0; were it to fall to -1, the
  // next suspension would have no effect.
  EXPECT_EQ(story->ResumeReflow(s1), ATE::kNoError);
  EXPECT_EQ(text.suspensions, 0) << "nothing to resume";
  EXPECT_EQ(story->SuspendReflow(s1), ATE::kNoError);
  EXPECT_EQ(stories->SuspendAllReflow(set), ATE::kNoError);
  // One suspension came through the story and one through the set, and both add to the same count.
  // Each of the two resumes below takes one away.
  EXPECT_EQ(text.suspensions, 2);
  EXPECT_EQ(stories->ResumeAllReflow(set), ATE::kNoError);
  EXPECT_EQ(story->ResumeReflow(s1), ATE::kNoError);
  EXPECT_EQ(text.suspensions, 0);

  // s1 and s2 are the same reference with a count of 2, so listing both gives back both.
  for (ATE::StoryRef ref : {s1, s2, copy}) story->Release(ref);
  stories->Release(set);
  ranges->Release(a);
  ranges->Release(b);
  frames->Release(first);
  frames->Release(last);
}

// A story in no document (a copy in no frame, a story whose frames are
// gone with their document) has no story set, selection or named styles:
// it answers as for an object of no document, never with the current
// document's.
TEST_F(TextSuitesTest, AStoryInNoDocumentAnswersWithNoDocumentsState) {
  const auto* story = acquire<ATE::StorySuite>(kStorySuite, kStorySuiteVersion);
  const auto* stories = acquire<ATE::StoriesSuite>(kStoriesSuite, kStoriesSuiteVersion);
  const auto* rangeSets = acquire<ATE::TextRangesSuite>(kTextRangesSuite, kTextRangesSuiteVersion);
  ASSERT_TRUE(story && stories && rangeSets);
  ATE::TextFrameRef fits = frameOf("Fits");
  ATE::TextRangeRef inDocument = rangeOf(fits, true);
  // Gives the current document a selection of one range, which the refused calls below must leave
  // as it is.
  ASSERT_EQ(ranges->Select(inDocument, false), ATE::kNoError);
  // A reference to the document's own list, not a copy, so later changes to the selection would be
  // seen through it.
  auto& selection = documents.current()->textSelection();
  ASSERT_EQ(selection.size(), 1u);
  // Holding the story by shared pointer keeps it alive, so the comparisons below cannot match a
  // different story at a reused address.
  const std::shared_ptr<vhost::Story> selected = selection.front()->story();

  ATE::StoryRef original = nullptr, copy = nullptr;
  ASSERT_EQ(ranges->GetStory(inDocument, &original), ATE::kNoError);
  ASSERT_EQ(story->Duplicate(original, &copy), ATE::kNoError);
  ATE::TextRangeRef copied = nullptr;
  ASSERT_EQ(story->GetTextRange(copy, &copied), ATE::kNoError);
  ATE::TextFrameRef capacity = frameOf("Capacity");
  // Taken before the art is detached, because the range is what leads to the story once its frame
  // is gone.
  ATE::TextRangeRef orphan = rangeOf(capacity, true);
  frames->Release(capacity);
  art("Capacity")->detach();  // its story now lies in no frame

  // Pairs a range with its story, so that both ways of being outside a document go through the
  // same checks.
  struct Row {
    const char* what;
    ATE::TextRangeRef range;
    ATE::StoryRef story;
  };
  ATE::StoryRef orphanStory = nullptr;
  ASSERT_EQ(ranges->GetStory(orphan, &orphanStory), ATE::kNoError);
  for (const Row& row : {Row{"a copy in no frame", copied, copy}, Row{"frames gone", orphan, orphanStory}}) {
    SCOPED_TRACE(row.what);
    // Adding to the selection and replacing it are both tried, as replacing could clear the old
    // selection before the range is refused.
    EXPECT_EQ(ranges->Select(row.range, true), ATE::kBadParameterErr);
    EXPECT_EQ(ranges->Select(row.range, false), ATE::kBadParameterErr);
    ASSERT_EQ(selection.size(), 1u) << "the current document's selection is left alone";
    EXPECT_EQ(selection.front()->story(), selected);
    ATE::TextRangesRef within = nullptr;
    // The answer is success with an empty set, not null or an error, so the set still has to be
    // released.
    ASSERT_EQ(ranges->GetTextSelection(row.range, &within), ATE::kNoError);
    int32_t count = -1;
    EXPECT_EQ(rangeSets->GetSize(within, &count), ATE::kNoError);
    EXPECT_EQ(count, 0);
    rangeSets->Release(within);
    ATE::StoriesRef set = nullptr;
    // Likewise an empty set of stories; the current document's stories must not stand in for it.
    ASSERT_EQ(story->GetStories(row.story, &set), ATE::kNoError);
    EXPECT_EQ(stories->GetSize(set, &count), ATE::kNoError);
    EXPECT_EQ(count, 0) << "no document, no stories";
    stories->Release(set);
  }
  // A set that holds a range of the document before one in no document
  // selects nothing: the selection is left as it was.
  ATE::TextFrameRef point = frameOf("Point");
  ATE::TextRangeRef other = rangeOf(point, true);
  ATE::TextRangesRef mixed = nullptr;
  ASSERT_EQ(rangeSets->Initialize(&mixed), ATE::kNoError);
  ASSERT_EQ(rangeSets->Add(mixed, other), ATE::kNoError);
  // The valid range was added first, so code that selected ranges one by one would have changed
  // the selection before meeting this one.
  ASSERT_EQ(rangeSets->Add(mixed, copied), ATE::kNoError);
  // The set is refused as a whole in both modes, and the selection still holds its one range of
  // the original story.
  for (ATE::ATEBool8 add : {ATE::ATEBool8{0}, ATE::ATEBool8{1}}) {
    SCOPED_TRACE(add ? "added" : "in place of the selection");
    EXPECT_EQ(rangeSets->Select(mixed, add), ATE::kBadParameterErr);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection.front()->story(), selected);
  }
  // Gives back the set's own references; the test's references to the two ranges are released
  // separately below.
  rangeSets->Release(mixed);
  ranges->Release(other);
  frames->Release(point);
  // The story references were taken one by one from GetStory and Duplicate, so each needs its own
  // release for the count in TearDown to reach zero.
  for (ATE::StoryRef ref : {original, copy, orphanStory}) story->Release(ref);
  for (ATE::TextRangeRef ref : {inDocument, copied, orphan}) ranges->Release(ref);
  frames->Release(fits);
}

}  // namespace
