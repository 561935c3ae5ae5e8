// The shared wrapper of host text ranges: one per host reference.

#include "qdnaipTextRange.h"

#include <gtest/gtest.h>

#include "qdnTextFixture.h"

namespace {

using qdn::aip::PluginGlobals;
using qdn::aip::TextRange;

class TextRangeWrapperTest : public qdntest::TextTest {};

TEST_F(TextRangeWrapperTest, OneWrapperPerReferenceHoldingOneHostReferenceOfItsOwn) {
  const ATE::ITextRange range = rangeNamed("Fits");
  ASSERT_EQ(engine().refCount(range.GetRef()), 1);

  TextRange* first = TextRange::acquire(range.GetRef());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->refCount(), 1);
  EXPECT_EQ(engine().refCount(range.GetRef()), 2) << "the wrapper's own reference";
  EXPECT_EQ(first->sdk().GetRef(), range.GetRef());

  TextRange* again = TextRange::acquire(range.GetRef());
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->refCount(), 2);
  EXPECT_EQ(engine().refCount(range.GetRef()), 2) << "found again without a host call";
  PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  ASSERT_NE(globals, nullptr);
  EXPECT_TRUE(globals->textRanges.contains(range.GetRef()));

  first->release();
  EXPECT_TRUE(globals->textRanges.contains(range.GetRef()));
  first->release();
  EXPECT_FALSE(globals->textRanges.contains(range.GetRef()));
  EXPECT_EQ(engine().refCount(range.GetRef()), 1) << "the host's count is back where it was";
}

// The host may refuse the reference that a new wrapper takes for itself:
// there is then no wrapper, and the caller's reference is still the only
// one, neither given back for it nor lost. Every AddRef of the acquire is
// refused, so that the order of its calls does not matter.
TEST_F(TextRangeWrapperTest, ARefusedReferenceOfItsOwnMakesNoWrapperAndGivesBackNothingOfTheCallers) {
  const ATE::ITextRange range = rangeNamed("Fits");
  ASSERT_EQ(engine().refCount(range.GetRef()), 1);
  host().failFunction(kTextRangeSuite, kTextRangeSuiteVersion, 0, qdntest::kInjected);
  try {
    TextRange::acquire(range.GetRef());
    ADD_FAILURE() << "no exception";
  } catch (const ai::Error& e) {
    EXPECT_EQ(e.code(), qdntest::kInjected);
  }
  host().clearFailures();
  EXPECT_EQ(engine().refCount(range.GetRef()), 1) << "the caller's reference is untouched";
  EXPECT_FALSE(qdn::aip::existingPluginGlobals()->textRanges.contains(range.GetRef()));

  // The next acquire makes the wrapper as ever.
  TextRange* wrapper = TextRange::acquire(range.GetRef());
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(engine().refCount(range.GetRef()), 2);
  wrapper->release();
  EXPECT_EQ(engine().refCount(range.GetRef()), 1);
}

TEST_F(TextRangeWrapperTest, ANullReferenceHasNoWrapperAndTheFirstAcquireMakesSureOfTheSuites) {
  EXPECT_EQ(TextRange::acquire(nullptr), nullptr);
  EXPECT_TRUE(host().basicCalls().empty());

  const ATE::ITextRange range = rangeNamed("Fits");
  qdn::aip::releaseAllSuites();  // the fixture acquired them; start again without
  ATE::ITextRange kept(range);   // (copied without the suite: no host call)
  host().clearLog();
  TextRange* wrapper = TextRange::acquire(range.GetRef());
  ASSERT_NE(wrapper, nullptr);
  ASSERT_GE(host().basicCalls().size(), 92u);
  EXPECT_EQ(host().basicCalls()[0].suite, "AI Text Frame Suite");
  EXPECT_EQ(host().basicCalls()[1].suite, "ATE ApplicationPaint Suite");
  wrapper->release();
  // The objects were counted by the host before the suites were given back.
  engine().release(range.GetRef());
}

TEST_F(TextRangeWrapperTest, DuplicateIsANewHostRangeOverTheSameStretch) {
  TextRange* wrapper = TextRange::acquire(rangeNamed("OverByOne").GetRef());
  ASSERT_NE(wrapper, nullptr);
  TextRange* copy = wrapper->duplicate();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wrapper);
  EXPECT_EQ(copy->refCount(), 1);
  EXPECT_EQ(copy->sdk().GetSize(), 7);
  EXPECT_EQ(engine().refCount(copy->sdk().GetRef()), 1) << "the temporary's reference went back";
  copy->release();

  host().answerNull(kTextRangeSuite, kTextRangeSuiteVersion, 38, 1);
  EXPECT_EQ(wrapper->duplicate(), nullptr);
  wrapper->release();
}

TEST_F(TextRangeWrapperTest, RunsComeInAListThatHoldsOneReferenceEach) {
  TextRange* wrapper = TextRange::acquire(rangeNamed("Fits").GetRef());
  ASSERT_NE(wrapper, nullptr);
  qdn::utils::Vector<TextRange*>* runs = wrapper->textRuns();
  ASSERT_NE(runs, nullptr);
  ASSERT_EQ(runs->size(), 1u);
  TextRange* run = runs->at(0);
  EXPECT_EQ(run->refCount(), 1);
  EXPECT_EQ(run->sdk().GetSize(), 11);
  qdn::aip::TextWrapperList<TextRange>()(runs);

  host().answerNull(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, 10, 1);
  runs = wrapper->textRuns();
  EXPECT_EQ(runs->size(), 0u) << "a null item gives no element";
  delete runs;
  host().answerNull(kTextRangeSuite, kTextRangeSuiteVersion, 13, 1);
  runs = wrapper->textRuns();
  EXPECT_EQ(runs->size(), 0u) << "a null iterator gives an empty list";
  delete runs;
  wrapper->release();
}

// A walk that the host stops with an error once left the wrappers it had
// collected counted for ever; now they are given back.
TEST_F(TextRangeWrapperTest, AnErrorDuringTheWalkGivesBackWhatWasCollected) {
  TextRange* wrapper = TextRange::acquire(rangeNamed("Paragraphs").GetRef());
  ASSERT_NE(wrapper, nullptr);
  qdn::utils::Vector<TextRange*>* runs = wrapper->textRuns();
  EXPECT_EQ(runs->size(), 3u);
  qdn::aip::TextWrapperList<TextRange>()(runs);

  // The second question for more runs fails, after one run was collected.
  host().failFunction(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, 4, qdntest::kInjected, 1, 1);
  try {
    wrapper->textRuns();
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, qdntest::kInjected);
  }
  EXPECT_EQ(host().callCount(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, 10), 4u);
  EXPECT_EQ(qdn::aip::existingPluginGlobals()->textRanges.size(), 1u) << "only the walked range is left";
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::Range), 1u);
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::RunsIterator), 0u);
  wrapper->release();
}

// The registry goes at the end of shutdown, after the suites; a wrapper
// released after it still frees itself (the leak checker would tell),
// erasing nothing and calling no host function.
TEST_F(TextRangeWrapperTest, WithoutARegistryTheLastReleaseStillFreesTheWrapper) {
  EXPECT_EQ(TextRange::acquire(nullptr), nullptr);
  ATE::TextRangeRef ref = nullptr;
  {
    const ATE::ITextRange range = rangeNamed("Fits");
    ref = range.GetRef();
    engine().addRef(ref);  // kept for the end of the test
  }
  TextRange* wrapper = TextRange::acquire(ref);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(engine().refCount(ref), 2);
  qdn::aip::releaseAllSuites();
  delete qdn::aip::existingPluginGlobals();
  ASSERT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
  host().clearLog();
  wrapper->release();
  EXPECT_TRUE(host().calls().empty());
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr) << "no registry made to erase from";
  engine().release(ref);  // the host references that no suite could give back
  engine().release(ref);
}

}  // namespace

namespace {

// Where a character of a host text lies in its units: a pair is one
// character of two units, a lone half one of one.
TEST(UnitsOfCharacter, APairIsOneCharacterOfTwoUnits) {
  const struct {
    std::u16string units;
    int32_t index, first, second;
  } cases[] = {
      {u"ab", 1, 1, 2},
      {u"\U0001F600b", 0, 0, 2},
      {u"\U0001F600b", 1, 2, 3},
      {u"a\r\nb", 3, 3, 4},
      {u"\xD83D" u"b", 1, 1, 2},  // a lone leading half
      {u"\xDE00\xD83D", 1, 1, 2},  // halves the wrong way round
      {u"ab", 4, 4, 5},            // past the end
      {u"", 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto [first, second] = qdn::aip::unitsOfCharacter(c.units, c.index);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

}  // namespace
