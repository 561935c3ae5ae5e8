// Stories and story sets: a story's text, frames, kerning and reflow, and the
// set of a document's stories with its text focus.

#include "qdncoreTextStory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextStory.h"
#include "qdncoreArtData.h"
#include "qdncoreTextArt.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextRangeSet.h"
#include "qdncoreTextWord.h"

namespace {
namespace qdncoreTextStoryTest {

using qdn::core::TextArt;
using qdn::core::TextPara;
using qdn::core::TextRange;
using qdn::core::TextStory;
using qdn::core::TextStorySet;

// Fixture for the story tests. Wrapper calls that return raw pointers hand them to the caller, so
// the tests put each one in a unique_ptr at once. Results are checked twice over: through the
// wrappers, and against the host's own model and call log, so a wrapper that merely agrees with
// itself does not pass.
class TextStoryTest : public qdntest::TextTest {
 protected:
  // The story of a frame's text, through its range.
  std::unique_ptr<TextStory> storyOfFrame(const std::string& frame) {
    // The range is a temporary that dies at the end of this statement, so the story has to stand
    // without it. A missing story is reported with EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value; the null then goes on to the caller.
    std::unique_ptr<TextStory> story(handleOf(frame)->story());
    EXPECT_NE(story, nullptr) << frame;
    return story;
  }
  // The calls of one suite since the log was cleared.
  std::vector<int> callsOf(const char* suite) {
    // Keeps the order of the calls and filters by suite name alone, whatever the version. The log
    // must be cleared just before the call under test, or earlier calls are listed too.
    std::vector<int> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == suite) calls.push_back(call.function);
    return calls;
  }
  // A frame's text as the overflow search measures it: without and with the
  // overflow.
  std::pair<int32_t, int32_t> measure(const std::string& frame) {
    // The local variable hides the fixture's host() within this function. The first number counts
    // the characters the frame shows, the second adds those that do not fit, so first < second
    // means overflow and equal numbers mean that everything fits.
    const ATE::ITextFrame host = frameNamed(frame);
    return {host.GetTextRange(false).GetSize(), host.GetTextRange(true).GetSize()};
  }
  // Opens a document of two point texts, "A" ("one") and "B" ("two"), with
  // the text focus in B's story.
  void openFocusedOnB() {
    // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore wrap
    // the call in ASSERT_NO_FATAL_FAILURE, as they would otherwise go on with the document that
    // was open before.
    std::string problem;
    auto document = vhost::readDocumentText(
        R"({ "name": "Focused", "textFocus": "B", "layers": [ { "name": "L", "art": [
            { "type": "text", "kind": "point", "name": "A", "text": "one" },
            { "type": "text", "kind": "point", "name": "B", "text": "two" } ] } ] })",
        "focused.json", problem);
    ASSERT_TRUE(document) << problem;
    vhost::Documents::instance().open(std::move(document));
  }
  template <class W>
  int countOf(const qdn::utils::Map<typename W::Ref, W*>& map, typename W::Ref ref) {
    // Stays null if the map has no entry for the reference, which is then counted as 0. W is
    // deduced from the map's pointer type, since it cannot be deduced from W::Ref.
    W* wrapper = nullptr;
    map.get(ref, wrapper);
    return wrapper ? wrapper->refCount() : 0;
  }
};

TEST(TextStoryHandles, TheCommonOperationsComeFirstAndTheRangesAndParagraphsStoryHasItsPlace) {
  qdntest::expectCommonOperationsFirst(&TextStory::ateStory);
  qdntest::expectCommonOperationsFirst(&TextStorySet::ateStories);
  // Each class's own operations start at slot 7, after the common ones, and the last position
  // pinned for a story is 7 + 17 = 24. Checking a first and a later member catches an insertion,
  // removal or move between them, as that shifts the later one.
  EXPECT_EQ(qdntest::slotOf(&TextStory::duplicate), 7);
  EXPECT_EQ(qdntest::slotOf(&TextStory::resumeReflow), 7 + 17);
  EXPECT_EQ(qdntest::slotOf(&TextStorySet::size), 7);
  EXPECT_EQ(qdntest::slotOf(&TextStorySet::resumeReflow), 7 + 12);
  EXPECT_EQ(qdntest::slotOf(&TextRange::story), qdntest::slotOf(&TextRange::move) + 1);
  EXPECT_EQ(qdntest::slotOf(&TextRange::setStory), qdntest::slotOf(&TextRange::move) + 2);
  EXPECT_EQ(qdntest::slotOf(&TextRange::textSelection), qdntest::slotOf(&TextRange::move) + 3);
  EXPECT_EQ(qdntest::slotOf(&TextPara::story), qdntest::slotOf(&TextPara::length) + 1);
}

TEST_F(TextStoryTest, EmptyHandlesAnswerNeutrallyWithoutAHostCall) {
  // The suites are acquired before the log is cleared, so that nothing done to get them counts
  // against the empty log demanded at the end of the test.
  qdn::aip::acquireTextEngineSuites();
  host().clearLog();
  TextStory empty;
  TextStorySet emptySet;
  const TextRange noRange;
  // Marker values: a refused kerning query must leave both outputs as they were, so 7 and 8 have
  // to come back after the two failed calls.
  int32_t type = 7, value = 8;
  EXPECT_EQ(empty.ateStory(), nullptr);
  EXPECT_EQ(empty.index(), -1);
  EXPECT_EQ(empty.size(), -1);
  EXPECT_EQ(empty.duplicate(), nullptr);
  EXPECT_EQ(empty.textRange(), nullptr);
  EXPECT_EQ(empty.textRange(0, 1), nullptr);
  EXPECT_EQ(empty.textSelection(), nullptr);
  EXPECT_EQ(empty.stories(), nullptr);
  EXPECT_TRUE(empty.textFrames().empty());
  EXPECT_TRUE(empty.paragraphs().empty());
  EXPECT_TRUE(empty.words().empty());
  EXPECT_TRUE(empty.textRuns().empty());
  EXPECT_EQ(empty.textFrame(0), nullptr);
  EXPECT_FALSE(empty.kern(noRange, &type, &value));
  EXPECT_FALSE(empty.kernAtChar(0, &type, &value));
  EXPECT_EQ(std::make_pair(type, value), std::make_pair(7, 8));
  empty.setKernType(noRange, 20);
  empty.setKernAtChar(0, 5);
  empty.suspendReflow();
  empty.resumeReflow();
  EXPECT_EQ(emptySet.ateStories(), nullptr);
  EXPECT_EQ(emptySet.size(), -1);
  EXPECT_FALSE(emptySet.hasFocus());
  EXPECT_EQ(emptySet.focusedStory(), nullptr);
  // Here both sides are empty. The case of a real story set given an empty story is covered by the
  // focus test further down.
  emptySet.setFocus(empty);
  emptySet.loseFocus();
  EXPECT_EQ(emptySet.textRanges(), nullptr);
  EXPECT_EQ(emptySet.textSelection(), nullptr);
  EXPECT_TRUE(emptySet.paragraphs().empty());
  EXPECT_TRUE(emptySet.words().empty());
  EXPECT_TRUE(emptySet.textRuns().empty());
  EXPECT_EQ(emptySet.story(0), nullptr);
  emptySet.suspendReflow();
  emptySet.resumeReflow();
  TextRange range;
  EXPECT_EQ(range.story(), nullptr);
  range.setStory(empty);
  EXPECT_EQ(TextPara().story(), nullptr);
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(TextStoryTest, RangesAndParagraphsGiveTheirStoryWhichTheHostKeepsOneOf) {
  std::unique_ptr<TextRange> range = handleOf("First");
  std::unique_ptr<TextStory> story(range->story());
  std::unique_ptr<TextStory> again(handleOf("Last")->story());
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(*story == *again) << "one host story for the threaded frames";
  EXPECT_NE(story.get(), again.get());
  std::unique_ptr<ATE::IStory> host(story->ateStory());
  // The map has one entry per host story, and its count follows the handles: story and again make
  // 2. The host object fetched on the line above does not add to it.
  EXPECT_EQ(countOf(qdn::aip::existingPluginGlobals()->textStories, host->GetRef()), 2);
  EXPECT_EQ(story->size(), 12);
  EXPECT_EQ(story->index(), 4) << "Point, Fits, OverByOne, Empty, then First";
  const std::vector<std::shared_ptr<TextPara>> paragraphs = range->paragraphs();
  ASSERT_EQ(paragraphs.size(), 1u);
  std::unique_ptr<TextStory> ofParagraph(paragraphs[0]->story());
  EXPECT_TRUE(*ofParagraph == *story);

  std::unique_ptr<TextRange> whole(story->textRange());
  EXPECT_EQ(std::make_pair(whole->start(), whole->end()), std::make_pair(0, 12));
  std::unique_ptr<TextRange> part(story->textRange(9, 2));
  EXPECT_EQ(std::make_pair(part->start(), part->end()), std::make_pair(2, 9)) << "the host takes either order";
  EXPECT_EQ(story->textRuns().size(), 1u);
  EXPECT_EQ(story->words().size(), 1u);
  EXPECT_EQ(story->paragraphs().size(), 1u);
}

TEST_F(TextStoryTest, SetStoryMovesTheRangeIntoAnotherStory) {
  std::unique_ptr<TextRange> range = handleOf("Point");  // 25 characters
  std::unique_ptr<TextStory> other = storyOfFrame("OverByOne");  // 7
  // The range covers 0 to 25 when it is moved, but the new story has only 7 characters. Its end is
  // cut to 7 and its start stays at 0, so it reads the whole of the other story's text.
  range->setStory(*other);
  std::unique_ptr<TextStory> now(range->story());
  EXPECT_TRUE(*now == *other);
  EXPECT_EQ(range->end(), 7) << "kept within the story";
  EXPECT_EQ(range->contents(""), "abcde f");
}

TEST_F(TextStoryTest, KerningAtACharacter) {
  std::unique_ptr<TextStory> story = storyOfFrame("OverByOne");  // "abcde f"
  vhost::Story& text = storyOf("OverByOne");
  std::unique_ptr<TextRange> first(story->textRange(1, 3));
  // The range from 1 to 3 covers characters 1 and 2, so character 0 keeps its default and serves
  // as the untouched case in the table below.
  story->setKernType(*first, 30);
  ASSERT_EQ(vhost::numberOf(text.charValue(1, vhost::kAutoKernType)), 2) << "host optical";
  // Writes the kerning straight into the host's model, so that reading it does not depend on the
  // wrapper's own setter. The lambda starts from the character's present attributes and changes
  // kern alone, which keeps the kerning type set just before.
  text.setCharAttributes(1, [&] {
    vhost::CharAttributes ch = text.charAttributes(1);
    ch.kern = -25;
    return ch;
  }());
  struct Row {
    int32_t index;
    bool answer;
    std::vector<int> calls;  // of "ATE Story Suite"
    int32_t type, value;
  };
  // A negative index is refused before any call to the story suite. Index 7 equals the length of
  // "abcde f", so it takes one call, function 4, to refuse it. Only a valid index goes on to
  // function 16. Refused rows keep the markers 7 and 8.
  const Row rows[] = {
      {-1, false, {}, 7, 8},
      {7, false, {4}, 7, 8},
      {1, true, {4, 16}, 30, -25},
      {0, true, {4, 16}, 20, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    host().clearLog();
    int32_t type = 7, value = 8;
    EXPECT_EQ(story->kernAtChar(row.index, &type, &value), row.answer);
    EXPECT_EQ(callsOf(kStorySuite), row.calls);
    EXPECT_EQ(std::make_pair(type, value), std::make_pair(row.type, row.value));
  }
}

TEST_F(TextStoryTest, SettingKerningAtACharacterOutsideTheStoryChangesNothing) {
  std::unique_ptr<TextStory> story = storyOfFrame("OverByOne");
  vhost::Story& text = storyOf("OverByOne");
  for (int32_t index : {-1, 7}) {
    SCOPED_TRACE(index);
    host().clearLog();
    story->setKernAtChar(index, 300);
    // Looks at every character, so that an index pulled back into the story, such as 7 landing on
    // 6, would show up as well as a plain write. The call list then shows that index 7 stopped
    // after function 4, with no setter called.
    for (int32_t i = 0; i < text.size(); ++i) EXPECT_EQ(text.charAttributes(i).kern, 0) << i;
    EXPECT_EQ(callsOf(kStorySuite), index < 0 ? std::vector<int>{} : std::vector<int>{4});
  }
  // Index 6 is the last character of the seven, so this marks the upper edge of the range that is
  // accepted.
  story->setKernAtChar(6, 300);
  EXPECT_EQ(text.charAttributes(6).kern, 300);
}

TEST_F(TextStoryTest, SetKernTypeSendsTheHostsType) {
  std::unique_ptr<TextStory> story = storyOfFrame("OverByOne");
  std::unique_ptr<TextRange> range(story->textRange(0, 2));
  vhost::Story& text = storyOf("OverByOne");
  // Pairs the code given to the wrapper with the type the host must end up with. Codes 10 and 50
  // both give 0. The order matters: 50 comes after 20, which leaves the host at 1, so a 50 that
  // was ignored would be noticed.
  const std::pair<int32_t, int> rows[] = {{40, 3}, {10, 0}, {20, 1}, {50, 0}, {30, 2}};
  for (const auto& [code, hostType] : rows) {
    SCOPED_TRACE(code);
    story->setKernType(*range, code);
    EXPECT_EQ(vhost::numberOf(text.charValue(0, vhost::kAutoKernType)), hostType);
    EXPECT_EQ(vhost::numberOf(text.charValue(1, vhost::kAutoKernType)), hostType);
    EXPECT_EQ(vhost::numberOf(text.charValue(2, vhost::kAutoKernType)), 1) << "outside the range: metric";
    int32_t type = 0, value = 5;
    ASSERT_TRUE(story->kern(*range, &type, &value));
    // The host has one type for both codes, so 50 cannot be told from 10 when it is read back: 50
    // is stored as 0, and 0 is answered as 10. The other codes return unchanged.
    EXPECT_EQ(type, code == 50 ? 10 : code);
    EXPECT_EQ(value, 0);
  }
  int32_t type = 7, value = 8;
  EXPECT_FALSE(story->kern(TextRange(), &type, &value));
  EXPECT_EQ(std::make_pair(type, value), std::make_pair(7, 8)) << "outputs untouched";
}

TEST_F(TextStoryTest, KerningMakesAFrameOverflowOnceReflowResumes) {
  std::unique_ptr<TextStory> story = storyOfFrame("Fits");  // "Spring sale" in two lines of ten
  EXPECT_EQ(measure("Fits"), std::make_pair(11, 11));
  story->setKernAtChar(3, 4000);  // 40 points after the "i"
  // Kept as the reference for the end of the test: the same kerning applied during a suspension
  // must give this very pair once reflow resumes.
  const std::pair<int32_t, int32_t> kerned = measure("Fits");
  EXPECT_LT(kerned.first, kerned.second) << "the frame overflows";

  // Back to a frame that fits, so that the suspended change below starts from 11 and 11. Without
  // this the frame would already overflow and the suspension would prove nothing.
  story->setKernAtChar(3, 0);
  EXPECT_EQ(measure("Fits"), std::make_pair(11, 11));
  story->suspendReflow();
  // The kerning is accepted while reflow is suspended, but the layout is not redone, so the
  // measurement stays at 11 and 11 until resumeReflow.
  story->setKernAtChar(3, 4000);
  EXPECT_EQ(measure("Fits"), std::make_pair(11, 11)) << "the frame keeps what it showed";
  story->resumeReflow();
  EXPECT_EQ(measure("Fits"), kerned);
}

TEST_F(TextStoryTest, TheStorySetSuspendsEveryStory) {
  std::unique_ptr<TextStory> story = storyOfFrame("Fits");
  std::unique_ptr<TextStorySet> stories(story->stories());
  ASSERT_NE(stories, nullptr);
  stories->suspendReflow();
  // The host counts suspensions for each story. One call on the set raises the count of "Point"
  // too, though the set was reached through "Fits", and the matching resume brings it back to 0.
  EXPECT_EQ(storyOf("Fits").suspensions, 1);
  EXPECT_EQ(storyOf("Point").suspensions, 1);
  story->setKernAtChar(3, 4000);
  EXPECT_EQ(measure("Fits"), std::make_pair(11, 11));
  stories->resumeReflow();
  EXPECT_EQ(storyOf("Point").suspensions, 0);
  EXPECT_LT(measure("Fits").first, 11);
}

TEST_F(TextStoryTest, TheFramesOfAStoryAreTextArtsOfTheirOwn) {
  std::vector<std::shared_ptr<TextArt>> frames;
  std::vector<std::shared_ptr<TextArt>> again;
  {
    std::unique_ptr<TextStory> story = storyOfFrame("Second");
    frames = story->textFrames();
    again = story->textFrames();
  }
  const char* names[] = {"First", "Second", "Last"};
  ASSERT_EQ(frames.size(), 3u);
  ASSERT_EQ(again.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_TRUE(frames[i]->owns);
    EXPECT_EQ(frames[i]->data->art, artNamed(names[i]));
    // Each TextArt has a record of its own, marked as owned and with a count of 0, even when two
    // of them stand for the same art. Art handles are therefore what to compare for identity; the
    // data pointers differ from call to call.
    EXPECT_EQ(frames[i]->data->refCount, 0);
    EXPECT_NE(frames[i]->data, again[i]->data) << "two calls, two records";
    std::unique_ptr<ATE::ITextFrame> host(frames[i]->ateTextFrame());
    ASSERT_NE(host, nullptr) << "usable after the story handle is gone";
    EXPECT_FALSE(host->IsNull());
  }
}

TEST_F(TextStoryTest, TheMagazinesThreadedFeatureIsOneStoryOfTwoFrames) {
  std::string problem;
  auto document = vhost::readDocumentFile(VORLANE_SOURCE_DIR "/examples/magazine.json", problem);
  ASSERT_TRUE(document) << problem;
  vhost::Documents::instance().open(std::move(document));
  // Asked from the second column, yet the list starts with the first: the frames come in the order
  // of the thread, whichever frame the story was reached through.
  std::vector<std::shared_ptr<TextArt>> frames = storyOfFrame("Feature column 2")->textFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->data->art, artNamed("Feature column 1"));
  EXPECT_EQ(frames[1]->data->art, artNamed("Feature column 2"));
}

TEST_F(TextStoryTest, OneFrameByIndex) {
  std::unique_ptr<TextStory> story = storyOfFrame("First");
  host().clearLog();
  // A negative index is turned away without asking the host. Index 3 is one past the last of the
  // three frames and also gives null, so callers need only one check for both.
  EXPECT_EQ(story->textFrame(-1), nullptr);
  EXPECT_TRUE(host().calls().empty());
  EXPECT_EQ(story->textFrame(3), nullptr) << "past the last frame: null, no exception";
  std::unique_ptr<TextArt> second(story->textFrame(1));
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->owns);
  EXPECT_EQ(second->data->art, artNamed("Second"));
  std::unique_ptr<TextArt> other(story->textFrame(1));
  EXPECT_NE(other->data, second->data);
}

TEST_F(TextStoryTest, AHostErrorInTheMiddleOfTheFramesLeavesNothingBehind) {
  std::unique_ptr<TextStory> story = storyOfFrame("First");
  // Counted while the story handle is alive, as it still is at the second count, so any difference
  // comes from the interrupted walk alone.
  const size_t objects = engine().liveObjects();
  // The last two arguments are how many calls fail and how many pass first: two calls of function
  // 9 succeed and the third fails, when part of the list has been gathered. The failure is used up
  // by that one call, which is why the walk at the end succeeds without clearing it.
  host().failFunction(kTextFramesIteratorSuite, kTextFramesIteratorSuiteVersion, 9, qdntest::kInjected, 1, 2);
  try {
    story->textFrames();
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, qdntest::kInjected);
  }
  EXPECT_EQ(engine().liveObjects(), objects);
  EXPECT_EQ(story->textFrames().size(), 3u) << "the next walk is whole";
}

// Each host function of a story's frame lists, refused at each of its calls
// alone: raised, or the frames of a whole answer; never a short list.
TEST_F(TextStoryTest, AFrameWhoseArtTheHostRefusesIsRaisedNeverLeftOut) {
  using Arts = std::vector<AIArtHandle>;
  std::unique_ptr<TextStory> story = storyOfFrame("First");
  struct Row {
    const char* what;
    std::function<Arts()> frames;
  };
  // A null frame is kept as a null entry rather than skipped, so that it makes the list differ
  // from the clean one instead of going unseen or crashing the test.
  auto artsOf = [](const std::vector<std::shared_ptr<TextArt>>& frames) {
    Arts arts;
    for (const std::shared_ptr<TextArt>& frame : frames) arts.push_back(frame ? frame->data->art : nullptr);
    return arts;
  };
  const Row rows[] = {
      {"the story's frames", [&] { return artsOf(story->textFrames()); }},
      {"the story's second frame",
       [&] {
         std::unique_ptr<TextArt> frame(story->textFrame(1));
         return Arts{frame ? frame->data->art : nullptr};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().clearLog();
    // The undisturbed run serves two purposes: its result is the answer that later runs are
    // compared with, and its log tells which host functions to refuse and how often each was
    // called.
    const Arts clean = row.frames();
    EXPECT_FALSE(clean.empty());
    // One entry for each distinct call, with its count. It is gathered in full before any failure
    // is injected, because the runs below make further calls of their own.
    std::vector<std::pair<vhost::SuiteCall, size_t>> called;
    for (const vhost::SuiteCall& call : host().calls())
      if (std::find_if(called.begin(), called.end(), [&](const auto& seen) { return seen.first == call; }) ==
          called.end())
        called.emplace_back(call, host().callCount(call.suite, call.version, call.function));
    for (const auto& [call, calls] : called) {
      // The text engine's null test answers no error, so a host cannot
      // refuse it; a release it refuses keeps its object, as it asked.
      if (call.suite.rfind("ATE ", 0) == 0 && (call.function == 1 || call.function == 2)) continue;
      // Refuses one call per run. A function called three times gets three runs, letting 0, 1 and
      // 2 calls pass before the one that fails.
      for (size_t nth = 0; nth < calls; ++nth) {
        SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
        host().failFunction(call.suite, call.version, call.function, qdntest::kInjected, 1, static_cast<int>(nth));
        try {
          // A run may get by without the refused call, but then it must give the full clean list.
          // Otherwise the injected code has to come out, as ai::Error or as ATE::Exception. A
          // short list, a null entry or another code fails the test.
          EXPECT_EQ(row.frames(), clean);
        } catch (const ai::Error& error) {
          EXPECT_EQ(error.code(), qdntest::kInjected);
        } catch (const ATE::Exception& error) {
          EXPECT_EQ(error.error, qdntest::kInjected);
        }
        // Drops a failure that was never reached, which would otherwise strike in the next round
        // and be blamed on the wrong call.
        host().clearFailures();
      }
    }
  }
  EXPECT_EQ(story->textFrames().size(), 3u);
}

TEST_F(TextStoryTest, DuplicateIsAStoryInNoFrame) {
  std::unique_ptr<TextStory> story = storyOfFrame("Fits");
  std::unique_ptr<TextStory> copy(story->duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == *story);
  // The copy has the text but no place among the document's stories, hence index -1 and an empty
  // frame list, while its size is the full 11 characters.
  EXPECT_EQ(copy->index(), -1);
  EXPECT_EQ(copy->size(), 11);
  EXPECT_TRUE(copy->textFrames().empty());
  std::unique_ptr<TextRange> text(copy->textRange());
  text->insertTextAfter("!");
  EXPECT_EQ(story->size(), 11) << "independent of its source";
  // When the host answers null for the copy, duplicate must pass on a null pointer rather than a
  // handle around nothing.
  host().answerNull(kStorySuite, kStorySuiteVersion, 19, 1);
  EXPECT_EQ(story->duplicate(), nullptr);
}

TEST_F(TextStoryTest, StoriesByIndex) {
  std::unique_ptr<TextStorySet> stories(storyOfFrame("Fits")->stories());
  ASSERT_NE(stories, nullptr);
  const int32_t size = stories->size();
  EXPECT_EQ(size, 7) << "Point, Fits, OverByOne, Empty, First (threaded), OnPath, Paragraphs";
  struct Row {
    int32_t index;
    std::vector<int> calls;
    const char* frame;  // null: no story
  };
  // The set follows the same pattern as a story's characters: -1 costs no call, an index equal to
  // the size is refused after function 3, and a valid one goes on to function 16. Index 4 is the
  // threaded story, so its last frame identifies it as well as its first.
  const Row rows[] = {{-1, {}, nullptr}, {size, {3}, nullptr}, {0, {3, 16}, "Point"}, {4, {3, 16}, "Last"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    host().clearLog();
    std::unique_ptr<TextStory> story(stories->story(row.index));
    EXPECT_EQ(callsOf(kStoriesSuite), row.calls);
    if (!row.frame) {
      EXPECT_EQ(story, nullptr);
      continue;
    }
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(*story == *storyOfFrame(row.frame));
    EXPECT_EQ(story->index(), row.index);
  }
  std::unique_ptr<qdn::core::TextRangeSet> ranges(stories->textRanges());
  ASSERT_NE(ranges, nullptr);
  EXPECT_EQ(ranges->size(), size);
  EXPECT_EQ(stories->words().size(), 17u) << "6, 2, 2, 0, 1, 3 and 3";
}

TEST_F(TextStoryTest, TheFocusIsSetReadAndLost) {
  std::unique_ptr<TextStory> story = storyOfFrame("OverByOne");
  std::unique_ptr<TextStorySet> stories(story->stories());
  EXPECT_FALSE(stories->hasFocus());
  EXPECT_EQ(stories->focusedStory(), nullptr);
  stories->setFocus(*story);
  EXPECT_TRUE(stories->hasFocus());
  std::unique_ptr<TextStory> focused(stories->focusedStory());
  std::unique_ptr<TextStory> again(stories->focusedStory());
  ASSERT_NE(focused, nullptr);
  // Each call makes a new handle, so pointers must not be compared to find out whether two stories
  // are the same; operator== does that.
  EXPECT_NE(focused.get(), again.get());
  EXPECT_TRUE(*focused == *again);
  EXPECT_TRUE(*focused == *story);
  host().clearLog();
  // An empty story is no way to clear the focus: the call ends before it reaches the host. Giving
  // the focus up takes loseFocus.
  stories->setFocus(TextStory());
  EXPECT_TRUE(host().calls().empty());
  stories->loseFocus();
  EXPECT_FALSE(stories->hasFocus());
  EXPECT_EQ(stories->focusedStory(), nullptr);
}

TEST_F(TextStoryTest, TheDocumentsTextFocusIsReadBack) {
  ASSERT_NO_FATAL_FAILURE(openFocusedOnB());
  std::unique_ptr<TextStory> b = storyOfFrame("B");
  std::unique_ptr<TextStorySet> stories(b->stories());
  EXPECT_EQ(stories->size(), 2);
  // No setFocus has been called here; the focus comes from the document's own "textFocus" entry.
  std::unique_ptr<TextStory> focused(stories->focusedStory());
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(*focused == *b);
}

// The focused story's only frame deleted: the story set has no focus left,
// as the frame's text has left the text selection; the other story keeps
// taking it.
TEST_F(TextStoryTest, DeletingTheFocusedStorysOnlyFrameTakesTheFocus) {
  ASSERT_NO_FATAL_FAILURE(openFocusedOnB());
  std::unique_ptr<TextStory> a = storyOfFrame("A");
  std::unique_ptr<TextStorySet> stories(a->stories());
  ASSERT_TRUE(stories->hasFocus());
  const AIArtSuite* art = qdn::aip::suite(qdn::aip::sAIArt, kAIArtSuite, kAIArtSuiteVersion);
  ASSERT_NE(art, nullptr);
  // Disposes of the art through the host's suite, not through a wrapper, so the loss of focus has
  // to be seen in the host's state.
  ASSERT_EQ(art->Dispose(artNamed("B")), kNoErr);
  // The set is fetched anew after the deletion. It now holds one story, where the document started
  // with two.
  std::unique_ptr<TextStorySet> after(a->stories());
  EXPECT_EQ(after->size(), 1);
  EXPECT_FALSE(after->hasFocus());
  EXPECT_EQ(std::unique_ptr<TextStory>(after->focusedStory()), nullptr);
  after->setFocus(*a);
  EXPECT_TRUE(after->hasFocus());
  std::unique_ptr<TextStory> focused(after->focusedStory());
  ASSERT_NE(focused, nullptr);
  EXPECT_TRUE(*focused == *a);
}

TEST_F(TextStoryTest, EachParagraphOfAStorySetHoldsAsManyReferencesAsItsHandles) {
  std::unique_ptr<TextStorySet> stories(storyOfFrame("Paragraphs")->stories());
  std::vector<std::shared_ptr<TextPara>> paragraphs = stories->paragraphs();
  // Six stories give one paragraph each, the empty one included, and the last gives three, as
  // "\r\n" counts as a single break: 6 + 3 = 9.
  ASSERT_EQ(paragraphs.size(), 9u) << "one each, and three in \"ab\\rcd\\r\\nef\"";
  auto countOfParagraph = [&](const TextPara& p) {
    std::unique_ptr<ATE::IParagraph> host(p.ateParagraph());
    return countOf(qdn::aip::existingPluginGlobals()->textParas, host->GetRef());
  };
  for (const auto& p : paragraphs) EXPECT_EQ(countOfParagraph(*p), 1);
  // Index 7 is the second of the last story's three paragraphs. Copying the handle raises the
  // count from 1 to 2, while the host object fetched inside the lambda adds nothing.
  const TextPara copy(*paragraphs[7]);
  EXPECT_EQ(countOfParagraph(copy), 2);
  EXPECT_EQ(stories->textRuns().size(), 9u - 1u) << "the empty story has no run";
}

}  // namespace qdncoreTextStoryTest
}  // namespace
