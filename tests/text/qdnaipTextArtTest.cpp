// The host bridge's text-frame object: from an art wrapper to the host's
// frame and the frame's whole text.

#include "qdnaipTextArt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipArt.h"
#include "qdnaipTextRange.h"

namespace {

using qdn::aip::TextArt;

// The fixture reads two records: the host's call log, which textCalls narrows to the text suites,
// and the engine's reference counts and live objects. The objects from textArtOf own their art
// wrapper, so dropping the unique_ptr is all the cleanup a test needs.
class TextArtObjectTest : public qdntest::TextTest {
 protected:
  // A text-frame object that owns a new wrapper of the named art.
  std::unique_ptr<TextArt> textArtOf(const std::string& name) {
    return std::make_unique<TextArt>(new qdn::aip::Art(artNamed(name)), true);
  }
  // An entry is the suite name, a space and the function number, kept in call order, so a test can
  // compare the exact sequence.
  std::vector<std::string> textCalls() {
    std::vector<std::string> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite.find("Text") != std::string::npos) calls.push_back(call.suite + " " + std::to_string(call.function));
    return calls;
  }
};

TEST_F(TextArtObjectTest, MakingOneMakesSureOfTheTextFrameSuiteAndThenOfTheSet) {
  const TextArt none(nullptr, false);
  // One request for the frame suite and 91 for the set make 92; further requests are allowed.
  ASSERT_GE(host().basicCalls().size(), 92u);
  EXPECT_EQ(host().basicCalls()[0].suite, "AI Text Frame Suite");
  EXPECT_EQ(host().basicCalls()[1].suite, "ATE ApplicationPaint Suite");
  EXPECT_NE(ATE::sTextFrame, nullptr);
  EXPECT_EQ(none.art, nullptr);
  EXPECT_FALSE(none.owns);
}

TEST_F(TextArtObjectTest, TheFrameOfArtHoldsItsOwnHostReference) {
  std::unique_ptr<TextArt> text = textArtOf("Fits");
  // The list compared below starts here: 14 gets the frame and 2 is the IsNull question. The
  // release comes only at the end of the block, after the comparison.
  host().clearLog();
  {
    const ATE::ITextFrame frame = text->ateTextFrame(qdntest::NoRefusal());
    EXPECT_FALSE(frame.IsNull());
    EXPECT_EQ(engine().refCount(frame.GetRef()), 1);
    // The frame adopts the host's reference: no copy, so no reference is
    // taken and given back on the way.
    EXPECT_EQ(textCalls(), (std::vector<std::string>{"AI Text Frame Suite 14", "ATE TextFrame Suite 2"}));
  }
  EXPECT_EQ(engine().liveObjects(), 0u);
}

TEST_F(TextArtObjectTest, NoArtNoTextFrameOrAHostErrorGiveAnEmptyFrame) {
  const TextArt none(nullptr, false);
  host().clearLog();
  EXPECT_EQ(none.ateTextFrame(qdntest::NoRefusal()).GetRef(), nullptr);
  // The temporary frame dies at the end of the statement before, so its release is already in the
  // log.
  EXPECT_EQ(textCalls(), std::vector<std::string>{"ATE TextFrame Suite 1"}) << "only the empty frame's destruction";

  std::unique_ptr<TextArt> shape = textArtOf("Shape");
  AIErr refused = kNoErr;
  EXPECT_TRUE(shape->ateTextFrame(&refused).IsNull());

  std::unique_ptr<TextArt> text = textArtOf("Fits");
  // The trailing 1 refuses a single call of function 14. The error comes back through the pointer,
  // beside a null frame.
  host().failFunction(kAITextFrameSuite, kAITextFrameSuiteVersion, 14, qdntest::kInjected, 1);
  refused = kNoErr;
  EXPECT_TRUE(text->ateTextFrame(&refused).IsNull()) << "no exception: no frame";
  EXPECT_EQ(refused, qdntest::kInjected);
  refused = kNoErr;
  EXPECT_EQ(shape->textRange(&refused), nullptr);
  EXPECT_NE(refused, kNoErr) << "art that is no text frame has no frame";
  EXPECT_EQ(none.textRange(qdntest::NoRefusal()), nullptr);
}

TEST_F(TextArtObjectTest, TheWholeTextRangeIncludesTheOverflowAndIsSharedWhileTheHostGivesTheSameRange) {
  std::unique_ptr<TextArt> text = textArtOf("Last");
  qdn::aip::TextRange* range = text->textRange(qdntest::NoRefusal());
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->sdk().GetSize(), 4) << "three in the frame, one over";
  EXPECT_EQ(host().callCount(kTextFrameSuite, kTextFrameSuiteVersion, 4), 1u);
  qdn::aip::TextRange* again = text->textRange(qdntest::NoRefusal());
  // The second request finds the wrapper of the same host reference, so both pointers are one
  // object with a count of 2, and two releases are needed.
  EXPECT_EQ(again, range);
  EXPECT_EQ(range->refCount(), 2);
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::Frame), 0u) << "the frame went back";
  range->release();
  again->release();
}

TEST_F(TextArtObjectTest, ANullRangeIsNoRangeAndAHostErrorLeavesNothingBehind) {
  std::unique_ptr<TextArt> text = textArtOf("Fits");
  host().answerNull(kTextFrameSuite, kTextFrameSuiteVersion, 4, 1);
  EXPECT_EQ(text->textRange(qdntest::NoRefusal()), nullptr);
  host().answerNull(kAITextFrameSuite, kAITextFrameSuiteVersion, 14, 1);
  EXPECT_EQ(text->textRange(qdntest::NoRefusal()), nullptr);

  // Function 4 runs once the frame has been fetched, so the exception passes a frame that is still
  // held. The zero count at the end shows that it was given back.
  host().failFunction(kTextFrameSuite, kTextFrameSuiteVersion, 4, qdntest::kInjected, 1);
  try {
    text->textRange(qdntest::NoRefusal());
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, qdntest::kInjected);
  }
  EXPECT_EQ(engine().liveObjects(), 0u);
}

}  // namespace
