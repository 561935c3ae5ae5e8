// Tab stops and tab rulers.

#include "qdncoreTextTabStop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextTabStop.h"

namespace {

using qdn::core::TabStopType;
using qdn::core::TextTabStop;
using qdn::core::TextTabStopSet;

// Checks tab stops and the rulers that hold them, from handles built directly over new host
// objects, with no document opened. SetUp acquires the text engine's suites, which newRuler and
// newStop need before they can make those objects. Tests then change a stop or ruler through its
// handle and read it back through the handle, the host's own record or the call log. Empty handles
// are covered as well: they give fixed answers and leave the log untouched.
class TextTabStopTest : public qdntest::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    qdn::aip::acquireTextEngineSuites();
  }
  // A handle over a new, empty host ruler.
  std::unique_ptr<TextTabStopSet> newRuler() {
    const ATE::ITabStops host;
    qdn::aip::TextTabStopSet* wrapper = qdn::aip::TextTabStopSet::acquire(host.GetRef());
    // The handle is built in raw storage of its own size, and the unique_ptr then owns both. The
    // wrapper's reference from acquire is given back only after that.
    std::unique_ptr<TextTabStopSet> set(qdn::core::wrapTextTabStopSet(::operator new(sizeof(TextTabStopSet)), wrapper));
    wrapper->release();
    return set;
  }
  // A handle over a new host stop at `position`.
  std::unique_ptr<TextTabStop> newStop(double position) {
    const ATE::ITabStop host;
    qdn::aip::TextTabStop* wrapper = qdn::aip::TextTabStop::acquire(host.GetRef());
    std::unique_ptr<TextTabStop> stop(qdn::core::wrapTextTabStop(::operator new(sizeof(TextTabStop)), wrapper));
    wrapper->release();
    stop->setPosition(position);
    return stop;
  }
  // Gives the engine's own record, so a test can read or change it behind the handle. The
  // reference outlives `sdk`, which is just a way to the record. An empty handle must not be
  // passed, as its ateTabStop is null.
  vhost::TextEngine::TabStop& hostStop(const TextTabStop& stop) {
    std::unique_ptr<ATE::ITabStop> sdk(stop.ateTabStop());
    return *engine().find<vhost::TextEngine::TabStop>(sdk->GetRef());
  }
  std::vector<double> positions(const TextTabStopSet& set) {
    std::vector<double> out;
    // Each item is a new handle, deleted at the end of its statement. For an empty ruler handle
    // size is -1, so the loop does not run.
    for (int32_t i = 0; i < set.size(); ++i) out.push_back(std::unique_ptr<TextTabStop>(set.item(i))->position());
    return out;
  }
  std::vector<int> callsOf(const char* suite) {
    std::vector<int> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == suite) calls.push_back(call.function);
    return calls;
  }
};

TEST(TextTabStopHandles, TheCommonOperationsComeFirstInTheirTables) {
  qdntest::expectCommonOperationsFirst(&TextTabStop::ateTabStop);
  qdntest::expectCommonOperationsFirst(&TextTabStopSet::ateTabStops);
  EXPECT_EQ(qdntest::slotOf(&TextTabStop::tabType), 7);
  EXPECT_EQ(qdntest::slotOf(&TextTabStopSet::size), 7);
}

TEST_F(TextTabStopTest, ANewStopIsLeftAtZeroWithoutALeader) {
  std::unique_ptr<TextTabStop> stop = newStop(0);
  EXPECT_EQ(stop->tabType(), qdn::core::TabStopTypeLeft);
  EXPECT_EQ(stop->position(), 0.0);
  EXPECT_FALSE(stop->hasLeader());
  EXPECT_EQ(stop->leader(), "");
  // A host stop starts with "." here, while an empty handle answers an empty string.
  EXPECT_EQ(stop->decimalCharacter(), ".");
}

TEST_F(TextTabStopTest, TypesPositionsLeadersAndDecimalCharacters) {
  std::unique_ptr<TextTabStop> stop = newStop(0);
  struct TypeRow {
    int32_t code;
    int32_t host;
  };
  // Codes 10, 20 and 40 become host types 0, 1 and 3. The unlisted 55 comes after 40, so reading 0
  // shows that the type was written and not left at 3.
  for (const TypeRow& row : {TypeRow{10, 0}, TypeRow{20, 1}, TypeRow{40, 3}, TypeRow{55, 0}}) {
    SCOPED_TRACE(row.code);
    stop->setTabType(static_cast<TabStopType>(row.code));
    EXPECT_EQ(hostStop(*stop).type, row.host);
  }
  hostStop(*stop).type = 7;
  EXPECT_EQ(stop->tabType(), qdn::core::TabStopTypeLeft) << "an unknown host type";

  stop->setPosition(1.1);
  // The position passes through a float: this is the float nearest to 1.1, widened back to double.
  EXPECT_EQ(stop->position(), 1.10000002384185791015625);

  stop->setLeader(std::string(600, '.'));
  EXPECT_TRUE(stop->hasLeader());
  // Of 600 dots 511 come back, the longest leader that can be read.
  EXPECT_EQ(stop->leader(), std::string(511, '.'));
  stop->setLeader("");
  EXPECT_FALSE(stop->hasLeader());
  EXPECT_EQ(stop->leader(), "");
  // A cut through a surrogate pair drops its first half.
  stop->setLeader(std::string(510, '.') + "\U0001F600");
  // 510 dots and a surrogate pair make 512 units; a cut at 511 would end on half a pair, so 510
  // remain.
  EXPECT_EQ(stop->leader(), std::string(510, '.'));

  // Set away from the default "." first, so that an ignored call can be told from a reset.
  stop->setDecimalCharacter(",");
  host().clearLog();
  stop->setDecimalCharacter("");
  stop->setDecimalCharacter("\U0001F600");
  EXPECT_TRUE(callsOf(kTabStopSuite).empty()) << "empty text and a character one unit cannot hold";
  EXPECT_EQ(stop->decimalCharacter(), ",");
  stop->setDecimalCharacter("ab");
  EXPECT_EQ(stop->decimalCharacter(), "a");
  // Two bytes in UTF-8 but one UTF-16 unit, so it is accepted, unlike the emoji, which takes two
  // units.
  stop->setDecimalCharacter("\u00b7");
  EXPECT_EQ(stop->decimalCharacter(), "\u00b7");
}

TEST_F(TextTabStopTest, ItemAndRemoveCheckTheIndexFirst) {
  std::unique_ptr<TextTabStopSet> ruler = newRuler();
  // The temporary handle dies with this statement, so the ruler must keep the stop by itself.
  ruler->replaceOrAdd(*newStop(36));
  ruler->replaceOrAdd(*newStop(72));
  ASSERT_EQ(ruler->size(), 2);
  struct Row {
    int32_t index;
    std::vector<int> calls;
    bool found;
  };
  // With two stops, -1 is refused before any call, 2 after call 4, and 1 goes on to call 8.
  for (const Row& row : {Row{-1, {}, false}, Row{2, {4}, false}, Row{1, {4, 8}, true}}) {
    SCOPED_TRACE(row.index);
    host().clearLog();
    std::unique_ptr<TextTabStop> item(ruler->item(row.index));
    EXPECT_EQ(callsOf(kTabStopsSuite), row.calls);
    EXPECT_EQ(item != nullptr, row.found);
  }
  // Only refused indexes are tried, so both stops remain for the steps below.
  for (const Row& row : {Row{-1, {}, false}, Row{2, {4}, false}}) {
    SCOPED_TRACE(row.index);
    host().clearLog();
    ruler->remove(row.index);
    EXPECT_EQ(callsOf(kTabStopsSuite), row.calls);
  }
  EXPECT_EQ(ruler->size(), 2);
  std::unique_ptr<TextTabStop> first(ruler->item(0));
  std::unique_ptr<TextTabStop> again(ruler->item(0));
  EXPECT_EQ(*first, *again) << "the ruler's own stop both times";
  ruler->remove(0);
  EXPECT_EQ(positions(*ruler), (std::vector<double>{72}));
  EXPECT_EQ(first->position(), 36) << "a stop taken before stays valid";
  ruler->removeAll();
  EXPECT_EQ(ruler->size(), 0);
}

TEST_F(TextTabStopTest, ReplaceOrAddKeepsThePositionOrder) {
  std::unique_ptr<TextTabStopSet> ruler = newRuler();
  ruler->replaceOrAdd(*newStop(72));
  ruler->replaceOrAdd(*newStop(36));
  ruler->replaceOrAdd(*newStop(108));
  EXPECT_EQ(positions(*ruler), (std::vector<double>{36, 72, 108}));
  // A second stop at 72 takes the place of the first: still three stops, now with the new type at
  // index 1.
  std::unique_ptr<TextTabStop> right = newStop(72);
  right->setTabType(qdn::core::TabStopTypeRight);
  ruler->replaceOrAdd(*right);
  EXPECT_EQ(positions(*ruler), (std::vector<double>{36, 72, 108})) << "the stop at 72 replaced";
  EXPECT_EQ(std::unique_ptr<TextTabStop>(ruler->item(1))->tabType(), qdn::core::TabStopTypeRight);

  host().clearLog();
  ruler->replaceOrAdd(TextTabStop());
  TextTabStopSet().replaceOrAdd(*right);
  EXPECT_TRUE(host().calls().empty()) << "an empty stop, an empty ruler";
}

TEST_F(TextTabStopTest, TheIteratorVisitsTheStopsInOrder) {
  std::unique_ptr<TextTabStopSet> ruler = newRuler();
  ruler->replaceOrAdd(*newStop(20));
  ruler->replaceOrAdd(*newStop(10));
  std::unique_ptr<ATE::ITabStopsIterator> stops(ruler->ateTabStopsIterator());
  std::vector<float> seen;
  for (; stops->IsNotDone(); stops->Next()) seen.push_back(stops->Item().GetPosition());
  EXPECT_EQ(seen, (std::vector<float>{10, 20}));
  // Deletes the first iterator before the next is made; the reset below would do so only
  // afterwards.
  stops.reset();

  TextTabStopSet empty;
  stops.reset(empty.ateTabStopsIterator());
  ASSERT_NE(stops, nullptr);
  EXPECT_TRUE(stops->IsDone()) << "an empty handle walks an empty ruler";
  // The count stays at 1, so walking the empty handle has left no further ruler registered.
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->textTabStopSets.size() == 1u) << "only the ruler of this test";
}

TEST_F(TextTabStopTest, AnEmptyHandleAnswersNeutrallyWithoutCallingTheHost) {
  host().clearLog();
  TextTabStop stop;
  // 0 is none of the codes 10, 20 and 40 set above, and differs from the left type that an unknown
  // host type gives.
  EXPECT_EQ(static_cast<int32_t>(stop.tabType()), 0);
  EXPECT_EQ(stop.position(), 0.0);
  EXPECT_FALSE(stop.hasLeader());
  EXPECT_EQ(stop.leader(), "");
  EXPECT_EQ(stop.decimalCharacter(), "");
  EXPECT_EQ(stop.ateTabStop(), nullptr);
  // The setters and removals must return quietly on an empty handle; the log check at the end
  // covers them together with the getters.
  stop.setTabType(qdn::core::TabStopTypeRight);
  stop.setPosition(1);
  stop.setLeader(".");
  stop.setDecimalCharacter(",");
  TextTabStopSet set;
  EXPECT_EQ(set.size(), -1);
  EXPECT_EQ(set.item(0), nullptr);
  set.remove(0);
  set.removeAll();
  EXPECT_TRUE(host().calls().empty());
}

}  // namespace
