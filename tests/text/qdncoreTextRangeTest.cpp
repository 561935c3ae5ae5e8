// The public text-range handle: the operations every text handle shares, and
// how operations hand out one or several text objects.

#include "qdncoreTextRange.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "qdnTextFixture.h"
#include "qdnaipTextRange.h"
#include "qdncoreWrap.h"

namespace {

using qdn::core::TextRange;

class TextRangeTest : public qdntest::TextTest {
 protected:
  // A handle over the host range of a frame's whole text.
  std::unique_ptr<TextRange> handleOf(const std::string& frame) {
    qdn::aip::TextRange* wrapper = qdn::aip::TextRange::acquire(rangeNamed(frame).GetRef());
    EXPECT_NE(wrapper, nullptr);
    void* storage = ::operator new(sizeof(TextRange));
    std::unique_ptr<TextRange> handle(qdn::core::wrapTextRange(storage, wrapper));
    wrapper->release();
    return handle;
  }
  int wrapperCount(const TextRange& handle) {
    std::unique_ptr<ATE::ITextRange> range(handle.ateTextRange());
    qdn::aip::TextRange* wrapper = nullptr;
    qdn::aip::existingPluginGlobals()->textRanges.get(range->GetRef(), wrapper);
    return wrapper ? wrapper->refCount() : 0;
  }
};

TEST_F(TextRangeTest, AHandleHoldsOneReferenceOnTheSharedWrapper) {
  std::unique_ptr<TextRange> handle = handleOf("Fits");
  EXPECT_FALSE(handle->isEmpty());
  EXPECT_EQ(wrapperCount(*handle), 1);
  std::unique_ptr<ATE::ITextRange> range(handle->ateTextRange());
  EXPECT_EQ(engine().refCount(range->GetRef()), 2) << "the wrapper's and the SDK object's";
  range.reset();
  {
    const TextRange copy(*handle);
    EXPECT_EQ(wrapperCount(*handle), 2);
    EXPECT_TRUE(copy == *handle);
  }
  EXPECT_EQ(wrapperCount(*handle), 1);
}

TEST_F(TextRangeTest, HandlesAreEqualWhenTheyShareTheHostReference) {
  std::unique_ptr<TextRange> a = handleOf("Fits");
  std::unique_ptr<TextRange> sameRange = handleOf("Fits");  // the host hands out the same range
  std::unique_ptr<TextRange> other = handleOf("Last");
  const TextRange empty, alsoEmpty;
  struct Row {
    const char* name;
    const TextRange& left;
    const TextRange& right;
    bool equal;
  };
  const Row rows[] = {
      {"same reference", *a, *sameRange, true},  {"other reference", *a, *other, false},
      {"two empty handles", empty, alsoEmpty, true}, {"empty and not", empty, *a, false},
      {"not and empty", *a, empty, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.left == row.right, row.equal);
    EXPECT_EQ(row.left != row.right, !row.equal);
  }
  EXPECT_EQ(wrapperCount(*a), 2);
}

TEST_F(TextRangeTest, AssignmentMovesOneReference) {
  std::unique_ptr<TextRange> a = handleOf("Fits");
  std::unique_ptr<TextRange> b = handleOf("Last");
  std::unique_ptr<ATE::ITextRange> bRange(b->ateTextRange());

  *a = *a;
  EXPECT_EQ(wrapperCount(*a), 1) << "self-assignment changes no count";

  TextRange target(*b);
  EXPECT_EQ(wrapperCount(*b), 2);
  target = *a;
  EXPECT_TRUE(target == *a);
  EXPECT_EQ(wrapperCount(*a), 2);
  EXPECT_EQ(wrapperCount(*b), 1);

  b.reset();
  EXPECT_FALSE(qdn::aip::existingPluginGlobals()->textRanges.contains(bRange->GetRef()))
      << "the last handle took the wrapper with it";
  EXPECT_EQ(engine().refCount(bRange->GetRef()), 1) << "only the test's SDK object holds the host range";

  target = TextRange();
  EXPECT_TRUE(target.isEmpty());
  EXPECT_EQ(wrapperCount(*a), 1);
}

TEST_F(TextRangeTest, AnEmptyHandleAnswersNeutrallyWithoutCallingTheHost) {
  qdn::aip::acquireTextEngineSuites();
  host().clearLog();
  TextRange empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.ateTextRange(), nullptr);
  EXPECT_EQ(empty.duplicate(), nullptr);
  EXPECT_EQ(empty.start(), 0);
  EXPECT_EQ(empty.end(), 0);
  EXPECT_EQ(empty.size(), 0);
  EXPECT_TRUE(empty.textRuns().empty());
  empty.setStart(1);
  empty.setEnd(2);
  empty.setRange(1, 2);
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(TextRangeTest, OffsetsAndSizeComeFromTheHostRangeThatEveryHandleShares) {
  std::unique_ptr<TextRange> range = handleOf("First");  // 4 of a story of 12, no overflow of its own
  const TextRange sharing(*range);
  EXPECT_EQ(range->start(), 0);
  EXPECT_EQ(range->end(), 4);
  EXPECT_EQ(range->size(), 4);
  range->setRange(2, 9);
  EXPECT_EQ(sharing.start(), 2);
  EXPECT_EQ(sharing.size(), 7);
  range->setStart(3);
  range->setEnd(5);
  EXPECT_EQ(sharing.size(), 2);
}

TEST_F(TextRangeTest, DuplicateIsANewHandleOverANewHostRange) {
  std::unique_ptr<TextRange> range = handleOf("OverByOne");
  std::unique_ptr<TextRange> copy(range->duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == *range);
  EXPECT_EQ(copy->size(), 7);
  EXPECT_EQ(wrapperCount(*copy), 1) << "the wrapper operation's reference went back";
  copy->setEnd(1);
  EXPECT_EQ(range->size(), 7);

  host().answerNull(kTextRangeSuite, kTextRangeSuiteVersion, 38, 1);
  EXPECT_EQ(range->duplicate(), nullptr);
}

TEST_F(TextRangeTest, AHostErrorRaisesTheTextEngineExceptionAndLeavesTheCountsAsTheyWere) {
  std::unique_ptr<TextRange> range = handleOf("Fits");
  const size_t objects = engine().liveObjects();
  struct Row {
    const char* name;
    int function;
    void (*call)(const TextRange&);
  };
  const Row rows[] = {
      {"size", 7, [](const TextRange& r) { r.size(); }},
      {"duplicate", 38, [](const TextRange& r) { delete r.duplicate(); }},
      {"text runs", 13, [](const TextRange& r) { r.textRuns(); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    host().failFunction(kTextRangeSuite, kTextRangeSuiteVersion, row.function, qdntest::kInjected, 1);
    try {
      row.call(*range);
      ADD_FAILURE() << "no exception";
    } catch (const ATE::Exception& e) {
      EXPECT_EQ(e.error, qdntest::kInjected);
    }
    EXPECT_EQ(engine().liveObjects(), objects);
    EXPECT_EQ(wrapperCount(*range), 1);
    EXPECT_EQ(qdn::aip::existingPluginGlobals()->textRanges.size(), 1u);
  }
}

TEST_F(TextRangeTest, RunsComeAsSharedHandlesInTheHostsOrder) {
  std::unique_ptr<TextRange> range = handleOf("Paragraphs");
  std::vector<std::shared_ptr<TextRange>> runs = range->textRuns();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0]->size(), 3);
  EXPECT_EQ(runs[1]->start(), 3);
  EXPECT_EQ(runs[1]->size(), 4);
  EXPECT_EQ(runs[2]->size(), 2);
  EXPECT_EQ(wrapperCount(*runs[0]), 1) << "the list's reference went back";
  runs.clear();
  EXPECT_EQ(qdn::aip::existingPluginGlobals()->textRanges.size(), 1u);

  host().answerNull(kTextRunsIteratorSuite, kTextRunsIteratorSuiteVersion, 10, 2);
  runs = range->textRuns();
  ASSERT_EQ(runs.size(), 1u) << "null items leave no entry";
  EXPECT_EQ(runs[0]->size(), 2);
}

// A handle could outlive the suites (they are given back at the end of
// shutdown, the registry after them) and then called through a table that
// was gone; it now gives its wrapper back without calling the host.
TEST_F(TextRangeTest, AHandleThatOutlivesTheSuitesGoesWithoutAHostCall) {
  std::unique_ptr<TextRange> range = handleOf("Fits");
  std::unique_ptr<ATE::ITextRange> sdk(range->ateTextRange());
  const ATE::TextRangeRef ref = sdk->GetRef();
  sdk.reset();
  qdn::aip::releaseAllSuites();
  host().clearLog();
  range.reset();
  EXPECT_TRUE(host().calls().empty());
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->textRanges.empty());
  engine().release(ref);  // the host object the wrapper could not give back
}

}  // namespace
