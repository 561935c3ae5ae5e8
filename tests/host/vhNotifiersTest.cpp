// The simulated host's notifications and timers, delivered to the loaded test
// plug-in.

#include "vhNotifiers.h"

#include <winauto.h>

#include <cstring>

#include "vhLoop.h"
#include "vhSuiteTest.h"

namespace {

using Delivery = vhost::Notifiers::Delivery;

// Checks which messages notifiers and timers send to the loaded plug-in, and when. The host logs
// each delivery with its record as raw bytes, and this helper turns those bytes back into a typed
// record. Time moves in two ways: advanceTimers steps the tick clock directly, while the loop
// tests move the Windows clock and let the host's loop send the messages that fall due.
template <typename Record>
Record recordOf(const Delivery& delivery) {
  Record record{};
  EXPECT_EQ(delivery.record.size(), sizeof record);
  // The smaller size bounds the copy on both sides, so a record of the wrong size fails the check
  // above without overrunning either buffer.
  std::memcpy(&record, delivery.record.data(), std::min(sizeof record, delivery.record.size()));
  return record;
}

class NotifiersTest : public vhtest::SuiteTest {
 protected:
  void expectHeader(const SPMessageData& d) {
    EXPECT_EQ(d.SPCheck, kSPValidSPMessageData);
    EXPECT_EQ(d.self, plugin);
    EXPECT_EQ(d.basic, host.basicSuite());
  }
  // The clock ticks at which `timer` went.
  std::vector<int64_t> ticksOf(AITimerHandle timer) {
    // Each logged delivery is read as a timer record, so this suits only tests that send no
    // notifier messages.
    std::vector<int64_t> ticks;
    for (const Delivery& d : notifiers.deliveries())
      if (recordOf<AITimerMessage>(d).timer == timer) ticks.push_back(d.tick);
    return ticks;
  }

  vhost::Notifiers& notifiers = vhost::Notifiers::instance();
  SPPluginRef plugin = loadTestPlugin();
};

TEST_F(NotifiersTest, AnEventReachesEveryActiveNotifierOfItsTypeInOrder) {
  AINotifierHandle first = notifiers.addNotifier(plugin, "first", kAIDocumentChangedNotifier);
  notifiers.addNotifier(plugin, "other", kAICurrentLayerNotifier);
  AINotifierHandle second = notifiers.addNotifier(plugin, "second", kAIDocumentChangedNotifier);
  AINotifierHandle stopped = notifiers.addNotifier(plugin, "stopped", kAIDocumentChangedNotifier);
  // Still registered, only switched off, so it is left out of the count of 2 below.
  stopped->active = false;
  int data = 0;

  EXPECT_EQ(notifiers.notify(kAIDocumentChangedNotifier, &data), 2);

  const auto& sent = notifiers.deliveries();
  ASSERT_EQ(sent.size(), 2u);
  // Deliveries follow the order in which the notifiers were added.
  const AINotifierHandle expected[] = {first, second};
  for (size_t k = 0; k < sent.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(sent[k].caller, kCallerAINotify);
    EXPECT_EQ(sent[k].selector, kSelectorAINotify);
    EXPECT_EQ(sent[k].result, kSPNoError);
    const auto record = recordOf<AINotifierMessage>(sent[k]);
    expectHeader(record.d);
    EXPECT_EQ(record.notifier, expected[k]);
    EXPECT_STREQ(record.type, kAIDocumentChangedNotifier);
    EXPECT_EQ(record.notifyData, &data);
  }
}

TEST_F(NotifiersTest, AnEventNobodyListensToSendsNothing) {
  notifiers.addNotifier(plugin, "layer", kAICurrentLayerNotifier);
  EXPECT_EQ(notifiers.notify(kAIApplicationStartedNotifier), 0);
  EXPECT_TRUE(notifiers.deliveries().empty());
}

TEST_F(NotifiersTest, ATimerGoesEachTimeItsPeriodElapsed) {
  struct Row {
    int32_t period;
    int64_t ticks;
    std::vector<int64_t> expected;
  };
  // With period 30 and 65 ticks the timer goes at 30 and 60, as 90 lies beyond the end. With
  // period 2 a single tick is too short for any message.
  const Row rows[] = {
      {1, 3, {1, 2, 3}},
      {30, 65, {30, 60}},
      {2, 1, {}},
      {0, 3, {1, 2, 3}},    // no period: every tick
      {-30, 2, {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.period);
    // Each row needs a clock at zero and an empty log, or the ticks of the rows before would add
    // up.
    notifiers.reset();
    AITimerHandle timer = notifiers.addTimer(plugin, "timer", row.period);
    // The result counts messages sent, not timers.
    EXPECT_EQ(notifiers.advanceTimers(row.ticks), static_cast<int>(row.expected.size()));
    EXPECT_EQ(ticksOf(timer), row.expected);
    EXPECT_EQ(notifiers.timerClock(), row.ticks);
  }
}

TEST_F(NotifiersTest, TheTimerRecordNamesTheTimer) {
  AITimerHandle timer = notifiers.addTimer(plugin, "timer", 1);
  notifiers.advanceTimers(1);
  ASSERT_EQ(notifiers.deliveries().size(), 1u);
  const Delivery& d = notifiers.deliveries()[0];
  EXPECT_EQ(d.caller, kCallerAITimer);
  EXPECT_EQ(d.selector, kSelectorAIGoTimer);
  EXPECT_EQ(d.result, kSPNoError);
  const auto record = recordOf<AITimerMessage>(d);
  expectHeader(record.d);
  EXPECT_EQ(record.timer, timer);
}

TEST_F(NotifiersTest, StartingATimerOrGivingItAPeriodCountsFromNow) {
  AITimerHandle timer = notifiers.addTimer(plugin, "timer", 10);
  AITimerHandle other = notifiers.addTimer(plugin, "other", 4);
  notifiers.advanceTimers(5);
  notifiers.setTimerActive(timer, false);
  notifiers.advanceTimers(20);  // stopped: nothing
  // The clock stands at 25 here, so the next message is due at 35. The 5 ticks run before the stop
  // do not count, or it would go at 30.
  notifiers.setTimerActive(timer, true);
  notifiers.advanceTimers(10);  // goes 10 ticks after the restart
  // Set at tick 35, three ticks after its message at 32. The new period starts here and gives 38,
  // where the old one would have given 36.
  notifiers.setTimerPeriod(other, 3);
  notifiers.advanceTimers(3);
  EXPECT_EQ(ticksOf(timer), (std::vector<int64_t>{35}));
  EXPECT_EQ(ticksOf(other), (std::vector<int64_t>{4, 8, 12, 16, 20, 24, 28, 32, 38}));
}

// The Windows clock's moment at which host tick `tick` begins.
uint64_t tickStartMs(int64_t tick) { return static_cast<uint64_t>((tick * 1000 + 59) / 60); }

// Timers driven by the host's own loop, on the Windows layer's clock.
class LoopTimersTest : public NotifiersTest {
 protected:
  void SetUp() override {
    NotifiersTest::SetUp();
    // Start at the beginning of a tick, so that the first one falls due more
    // than the Windows layer's shortest timer period later.
    const uint64_t now = winauto::clockMs();
    // Moves to the start of the next tick. tickStartMs rounds up, so tick 1 begins at 17 ms, tick
    // 2 at 34 and tick 3 at 50; from 20 ms, within tick 1, this advances 14 ms.
    winauto::advanceClock(tickStartMs(vhost::Notifiers::hostTickAt(now) + 1) - now);
    // Read after the move, since the expected moments are all counted from this tick.
    start = vhost::Notifiers::hostTickAt(winauto::clockMs());
  }
  // The Windows clock at each message to `timer`.
  std::vector<uint64_t> momentsOf(AITimerHandle timer) {
    std::vector<uint64_t> moments;
    for (const Delivery& d : notifiers.deliveries())
      if (recordOf<AITimerMessage>(d).timer == timer) moments.push_back(d.clockMs);
    return moments;
  }
  // The beginnings of ticks start + first, start + first + step, ... up to
  // start + last.
  std::vector<uint64_t> ticks(int64_t first, int64_t step, int64_t last) {
    std::vector<uint64_t> moments;
    // The end is included: ticks(3, 3, 12) gives 3, 6, 9 and 12 after the start. The step must be
    // positive or the loop would not end.
    for (int64_t k = first; k <= last; k += step) moments.push_back(tickStartMs(start + k));
    return moments;
  }

  vhost::Loop& loop = vhost::Loop::instance();
  int64_t start = 0;
};

TEST_F(LoopTimersTest, TheLoopSendsEachTimerMessageAtTheBeginningOfItsTick) {
  AITimerHandle every = notifiers.addTimer(plugin, "every tick", 1);
  AITimerHandle third = notifiers.addTimer(plugin, "every third tick", 3);
  // The loop takes a distance, not a moment, hence the subtraction. One call spans twelve ticks,
  // yet each message must carry the moment of its own tick.
  loop.advance(tickStartMs(start + 12) - winauto::clockMs());
  EXPECT_EQ(momentsOf(every), ticks(1, 1, 12));
  EXPECT_EQ(momentsOf(third), ticks(3, 3, 12));
  EXPECT_EQ(notifiers.timerClock(), 12);
}

TEST_F(LoopTimersTest, ATimerAddedOrChangedBetweenTicksCountsFromThen) {
  AITimerHandle early = notifiers.addTimer(plugin, "early", 6);
  loop.advance(tickStartMs(start + 4) - winauto::clockMs());
  // Added at tick 4 with period 6, it goes at 10; its next turn, 16, lies beyond the 13 reached
  // below.
  AITimerHandle late = notifiers.addTimer(plugin, "late", 6);
  loop.advance(tickStartMs(start + 13) - winauto::clockMs());
  EXPECT_EQ(momentsOf(early), ticks(6, 6, 12));
  EXPECT_EQ(momentsOf(late), ticks(10, 6, 10));

  // Changed at tick 13, it goes at 15 and 17. Under the old period it would have gone at 16.
  notifiers.setTimerPeriod(late, 2);
  loop.advance(tickStartMs(start + 18) - winauto::clockMs());
  EXPECT_EQ(momentsOf(late), (std::vector<uint64_t>{tickStartMs(start + 10), tickStartMs(start + 15),
                                                     tickStartMs(start + 17)}));
}

TEST_F(LoopTimersTest, NoActiveTimerLeavesTheLoopNothingToDo) {
  AITimerHandle timer = notifiers.addTimer(plugin, "timer", 2);
  // A new timer starts active, so the host already has a loop timer running; 0 stands for none.
  EXPECT_NE(notifiers.loopTimer(), 0u);
  notifiers.setTimerActive(timer, false);
  EXPECT_EQ(notifiers.loopTimer(), 0u);
  // 500 ms are 30 ticks, enough for 15 messages had the timer stayed active.
  loop.advance(500);
  EXPECT_TRUE(notifiers.deliveries().empty());

  notifiers.setTimerActive(timer, true);
  // The timer is active again at this point, so unloading itself has to end the loop timer.
  host.unloadPlugin();
  EXPECT_EQ(notifiers.loopTimer(), 0u);
  loop.advance(500);
  EXPECT_TRUE(notifiers.deliveries().empty());
}

TEST_F(NotifiersTest, UnloadingThePluginDropsItsNotifiersAndTimers) {
  notifiers.addNotifier(plugin, "n", kAIDocumentChangedNotifier);
  notifiers.addTimer(plugin, "t", 1);
  host.unloadPlugin();
  EXPECT_TRUE(notifiers.notifiers().empty());
  EXPECT_TRUE(notifiers.timers().empty());
  // With the plug-in gone, both ways of sending must find no receiver and report 0.
  EXPECT_EQ(notifiers.notify(kAIDocumentChangedNotifier), 0);
  EXPECT_EQ(notifiers.advanceTimers(2), 0);
}

}  // namespace
