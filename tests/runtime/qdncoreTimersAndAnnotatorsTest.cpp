// Timers, annotators and file formats of the plug-in handle running in the
// test's process, with their message objects, and the details of change
// notifications: host records fed to the dispatcher directly.

#include <gtest/gtest.h>

#include <AIAnnotator.h>
#include <AIArtChangeNotifiers.h>
#include <AIFileFormat.h>
#include <AINotifier.h>
#include <AITimer.h>

#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestPlugin.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnnotator.h"
#include "qdncoreAnnotator.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMessages.h"
#include "qdncoreNotifications.h"
#include "qdncorePlugin.h"
#include "qdncoreTimer.h"
#include "qdnpuiBasePlugin.h"
#include "vhAnnotations.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

// Feeds host records to a plug-in running in the same process, then compares what the client's
// handles and callbacks saw with what the simulated host holds. Tests on the first fixture hand
// records straight to the dispatcher. Those on the second let the host's clock and redraws call
// PluginMain, so the whole road from the host is used. A timer or annotator has to be added to the
// dispatcher before its messages find it, and its copies share one underlying object, so
// destroying one copy empties the others. The last tests build file format and notification
// messages directly from records.
extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using qdn::core::__IntDispatcherData;
using qdn::core::Annotator;
using qdn::core::FileFormat;
using qdn::core::Message;
using qdn::core::MessageType;
using qdn::core::Timer;

using qdntest::ActionCallback;

// For tests that must pass a callback but don't look at whether it runs. One shared constant is
// enough because a timer keeps its own clone of what it is given.
const ActionCallback kNothing([] {});

// Reaches the dispatcher through __IntDispatcherData, which lets a test send a record and
// afterwards read the message object it produced: current() still answers once dispatch has
// returned.
class TimersAndAnnotatorsTest : public qdntest::CorePlugin {
 protected:
  int32_t dispatch(MessageType type, void* record) { return __IntDispatcherData::dispatch(dispatcher(), type, record); }
  Message* current() { return __IntDispatcherData::currentMessage(dispatcher()); }
  // The lower layer's dispatcher, which looks timers and annotators up by name. Tests use it to
  // check that the core's handles and the bridge's registrations agree.
  qdn::aip::EventDispatcher& events() { return *qdn::pui::BasePlugin::instance()->eventDispatcher(); }
  static _t_AITimerOpaque* hostTimer(const Timer& timer) { return timer.handle(); }
  // Sends the timer's "go" message without the host's clock, so neither the period nor the ticks
  // passed matter. The record carries the host handle, so the timer must not be empty.
  int32_t fire(const Timer& timer) {
    AITimerMessage record = vhost::timerRecord(timer.handle());
    return dispatch(qdn::core::MessageTypeTimerGo, &record);
  }
  // Runs `work` with the allocation numbered `nth` (from 1) of the plug-in's
  // own work on the test's thread refused, the simulated host's left alone
  // (a host answers an error, it throws nothing), and the std::bad_alloc it
  // ends with caught; true when the work reached that allocation (when not,
  // it ran whole).
  static bool refusingAllocation(long nth, const std::function<void()>& work) {
    const qdntest::RefusedAllocation refused(nth, qdntest::RefusedAllocation::Threads::kThisOne,
                                             &vhost::HostWork::running);
    try {
      work();
    } catch (const std::bad_alloc&) {
    }
    // The answer comes from the refusal object and not from the catch above, because the work may
    // catch std::bad_alloc itself, as the retry test for adds does.
    return refused.reached();
  }
};

// --- Timers -------------------------------------------------------------------------

TEST_F(TimersAndAnnotatorsTest, PeriodsAreKeptInWholeTicks) {
  // The host counts periods in ticks of 1/60 second, so seconds are rounded to a whole tick: 0.025
  // * 60 = 1.5 is kept as 2 ticks. period() then answers 2 / 60, about 0.033, and not the 0.025
  // asked for.
  struct Row {
    double seconds;
    int32_t ticks;
    double period;
  };
  for (const Row& row : {Row{0.5, 30, 0.5}, Row{0.025, 2, 2 / 60.0}, Row{1, 60, 1}}) {
    Timer timer("Ticks", row.seconds, kNothing);
    ASSERT_FALSE(timer.isEmpty());
    EXPECT_EQ(hostTimer(timer)->period, row.ticks) << row.seconds;
    EXPECT_DOUBLE_EQ(timer.period(), row.period);
  }
  Timer timer("Ticks", 1, kNothing);
  timer.setPeriod(0.125);
  // 0.125 * 60 = 7.5 goes to 8 ticks, so a later change of period rounds as the constructor does.
  EXPECT_EQ(hostTimer(timer)->period, 8);
  EXPECT_EQ(timer.name(), "Ticks");
}

TEST_F(TimersAndAnnotatorsTest, ATimersCallbackRunsOnlyOnceAddedWithItsMessageCurrent) {
  int calls = 0;
  Timer seen;
  // The callback copies the timer out of the message while that message is current. If the current
  // message were missing or of another type, the cast would give null, `seen` would stay empty and
  // the comparison below would fail.
  Timer timer("Clock", 0.5, ActionCallback([&] {
                ++calls;
                auto* message = dynamic_cast<qdn::core::TimerMessage*>(current());
                if (message && message->timer()) seen = *message->timer();
              }));
  // The host timer exists from construction on, but the dispatcher has not been told of it, so its
  // message is not handled.
  EXPECT_EQ(fire(timer), qdn::core::DispatchResultNotHandled);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(current(), nullptr);  // not registered: no message object
  __IntDispatcherData::addTimer(dispatcher(), timer);
  EXPECT_EQ(fire(timer), qdn::core::DispatchResultHandled);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(seen == timer);
  EXPECT_EQ(current()->type(), qdn::core::MessageTypeTimerGo);
  // A second timer of the same name leaves the first registered.
  int otherCalls = 0;
  Timer other("Clock", 1, ActionCallback([&] { ++otherCalls; }));
  __IntDispatcherData::addTimer(dispatcher(), other);
  // The record carries the second timer's own host handle. Not being handled shows that the shared
  // name alone does not lead the message to the first timer's callback.
  EXPECT_EQ(fire(other), qdn::core::DispatchResultNotHandled);
  EXPECT_EQ(fire(timer), qdn::core::DispatchResultHandled);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(otherCalls, 0);
}

TEST_F(TimersAndAnnotatorsTest, DestroyEmptiesEverySharingHandle) {
  Timer timer("Gone", 0.5, kNothing);
  __IntDispatcherData::addTimer(dispatcher(), timer);
  Timer copy(timer);
  Timer assigned;
  assigned = timer;
  EXPECT_TRUE(copy == timer && assigned == timer);
  // Taken before destroy(), since an emptied handle no longer gives the host timer. The checks
  // below still need it to read the active flag and to build a late message.
  _t_AITimerOpaque* host = hostTimer(timer);
  copy.destroy();
  EXPECT_FALSE(host->active);
  // Copy construction and assignment both share the one timer, so destroying it through `copy`
  // must empty the handle it was copied from as well as the one assigned.
  for (const Timer* t : {&timer, &copy, &assigned}) {
    EXPECT_TRUE(t->isEmpty());
    EXPECT_TRUE(*t == Timer());
  }
  // The event dispatcher no longer holds the timer: its messages reach
  // nothing, and the plug-in's shutdown finds nothing to let go of.
  AITimerMessage record = vhost::timerRecord(host);
  EXPECT_EQ(dispatch(qdn::core::MessageTypeTimerGo, &record), qdn::core::DispatchResultNotHandled);
}

TEST_F(TimersAndAnnotatorsTest, TheLastHandleStopsTheHostTimer) {
  _t_AITimerOpaque* host = nullptr;
  {
    // The inner block ends the life of both handles, and only the host pointer is kept to look at
    // the timer afterwards.
    Timer timer("Short", 0.5, kNothing);
    host = hostTimer(timer);
    Timer copy(timer);
    // Two handles but one entry: the global list counts timers, not the handles that share them.
    EXPECT_EQ(qdn::core::coreGlobals()->timers.size(), 1u);
  }
  EXPECT_FALSE(host->active);
  EXPECT_TRUE(qdn::core::coreGlobals()->timers.empty());
}

TEST_F(TimersAndAnnotatorsTest, AnEmptyTimerReachesNoHostFunction) {
  Timer timer;
  // Clears what the fixture's set-up logged, so that a timer suite call found below can only come
  // from the empty handle.
  host().clearLog();
  timer.setActive(false);
  timer.activate();
  timer.setPeriod(2);
  timer.setCallback(kNothing);
  EXPECT_EQ(timer.name(), "");
  EXPECT_FALSE(timer.isActive());
  EXPECT_EQ(timer.period(), 0);
  EXPECT_EQ(timer.callback(), nullptr);
  EXPECT_EQ(timer.handle(), nullptr);
  timer.destroy();
  for (const auto& call : host().calls()) EXPECT_NE(call.suite, kAITimerSuite);
  __IntDispatcherData::addTimer(dispatcher(), timer);  // nothing to add
}

TEST_F(TimersAndAnnotatorsTest, ATimerKeepsItsOwnCloneOfTheCallback) {
  int calls = 0;
  // The ActionCallback is a temporary that is gone by the next statement, so the call below works
  // only on a clone held by the timer.
  Timer timer("Own", 0.5, ActionCallback([&] { ++calls; }));
  ASSERT_NE(timer.callback(), nullptr);
  timer.callback()->call();
  EXPECT_EQ(calls, 1);
  timer.setCallback(ActionCallback([&] { calls += 10; }));
  timer.callback()->call();
  // 1 + 10 = 11: only the new callback ran. Had the replaced one run too, the count would be 12.
  EXPECT_EQ(calls, 11);
  timer.deactivate();
  EXPECT_FALSE(timer.isActive());
  timer.setActive(true);
  EXPECT_TRUE(timer.isActive());
}

// A timer that cannot be made (memory runs out, each allocation of its
// making refused in turn) keeps no clone of its callback and no host timer
// running.
TEST_F(TimersAndAnnotatorsTest, ATimerThatCannotBeMadeKeepsNothing) {
  // Each round refuses one allocation further on. The loop ends with the first round that finishes
  // before its numbered allocation comes up, so it needs no count of how many allocations the
  // making takes.
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
    const auto token = std::make_shared<int>(0);
    const ActionCallback callback([token] {});
    // The count of owners stands for the callback copies alive. It is measured and not assumed,
    // because `callback` itself already holds the token.
    const long held = token.use_count();
    bool reached = false;
    {
      // The inner block destroys a timer that was made whole before the counts are compared, so
      // the same two checks hold for the failed rounds and for the last one.
      std::unique_ptr<Timer> timer;
      // When the constructor throws, reset() is never reached and the pointer stays null. The long
      // name makes the string allocate, which adds its copies to the allocations that can be
      // refused.
      reached = refusingAllocation(
          nth, [&] { timer.reset(new Timer("A timer whose name needs memory of its own", 0.5, callback)); });
      if (!reached) {
        ASSERT_TRUE(timer);
        EXPECT_NE(timer->handle(), nullptr);
      }
    }
    EXPECT_EQ(token.use_count(), held);
    EXPECT_TRUE(qdn::core::coreGlobals()->timers.empty());
    if (!reached) break;
  }
}

// Each allocation of adding a timer or an annotator refused in turn: the
// add is whole or leaves nothing, so that the client's add again makes it
// whole, and its messages reach it.
TEST_F(TimersAndAnnotatorsTest, AnAddThatRanOutOfMemoryIsWholeAfterTheRetry) {
  for (long nth = 1;; ++nth) {
    SCOPED_TRACE("allocation " + std::to_string(nth) + " refused");
    // A name of its own for each round keeps a leftover of an earlier round from blocking or
    // answering this one.
    const std::string name = "Retried " + std::to_string(nth);
    int calls = 0;
    Timer timer(name, 0.5, ActionCallback([&] { ++calls; }));
    ASSERT_FALSE(timer.isEmpty());
    Annotator annotator;
    const bool reached = refusingAllocation(nth, [&] {
      // The inner catch lets the annotator's add run even when the timer's add failed, so the
      // numbering goes on from the first add into the second and both are covered in one loop.
      try {
        __IntDispatcherData::addTimer(dispatcher(), timer);
      } catch (const std::bad_alloc&) {
      }
      annotator = __IntDispatcherData::addAnnotator(dispatcher(), name, kNothing);
    });
    // Repeated even when the first add succeeded: adding a timer twice must not register it twice,
    // which the single call counted below confirms.
    __IntDispatcherData::addTimer(dispatcher(), timer);
    EXPECT_EQ(fire(timer), qdn::core::DispatchResultHandled);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events().timerNamed(name), timer.bridgeTimer());
    // An add that threw never reached the assignment, so the annotator is still empty. It is added
    // again only in that case, because a second add under a name in use answers an empty
    // annotator.
    if (annotator.isEmpty()) annotator = __IntDispatcherData::addAnnotator(dispatcher(), name, kNothing);
    ASSERT_FALSE(annotator.isEmpty());
    EXPECT_EQ(events().annotatorNamed(name), annotator.bridgeAnnotator());
    timer.destroy();
    annotator.destroy();
    if (!reached) break;
  }
}

TEST_F(TimersAndAnnotatorsTest, NoTimerIsAddedOnceShutdownBegan) {
  Timer timer("Late", 0.5, kNothing);
  // The timer is made beforehand, so only the add falls after the shutdown, and it must leave no
  // registration behind.
  plugin().shutdown();
  __IntDispatcherData::addTimer(dispatcher(), timer);
  EXPECT_EQ(events().timerNamed("Late"), nullptr);
}

// --- Destroyed timers and annotators ------------------------------------------------------

// The host's clock and redraws reach the plug-in through its entry point.
class DestroyedTimersAndAnnotatorsTest : public TimersAndAnnotatorsTest {
 protected:
  // The base set-up comes first because the host and the plug-in must stand before the entry point
  // is set. The document gives redraw() a view to draw.
  void SetUp() override {
    TimersAndAnnotatorsTest::SetUp();
    host().setEntryOverride(&PluginMain);
    document_ = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  }
  // Answers how many annotators were drawn: 1 with a single active one, 0 once it is destroyed.
  int redraw() { return vhost::Annotations::instance().redraw(document_->view()); }
  // Appends the name to ran_, so a test can check which callbacks ran and also in what order. It
  // captures the fixture, so it must not run after the test has ended.
  ActionCallback noting(const std::string& name) {
    return ActionCallback([this, name] { ran_.push_back(name); });
  }

  // Borrowed: the simulated host's document list took ownership in open().
  vhost::Document* document_ = nullptr;
  std::vector<std::string> ran_;
};

// A destroyed timer leaves its name free: one made again under it (a restart
// at another period) is added and runs at its next tick.
TEST_F(DestroyedTimersAndAnnotatorsTest, ATimerMadeAgainUnderADestroyedOnesNameRunsAtTheNextTick) {
  Timer first("Restart", 1.0 / 60, noting("first"));
  __IntDispatcherData::addTimer(dispatcher(), first);
  vhost::Notifiers::instance().advanceTimers(1);
  first.destroy();
  // Two ticks instead of one, so the clock must move on by 2 below. If the destroyed timer still
  // held the name, this add would be ignored and ran_ would hold only "first".
  Timer again("Restart", 2.0 / 60, noting("again"));
  __IntDispatcherData::addTimer(dispatcher(), again);
  EXPECT_EQ(events().timerNamed("Restart"), again.bridgeTimer());
  vhost::Notifiers::instance().advanceTimers(2);
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "again"}));
}

// Timers are told apart by the names they were made with, never by what the
// host reads back: two timers added while the host refuses to tell any
// name, and two whose names the code page turns into the same text, each
// run at their ticks; the public read of a refused name raises.
TEST_F(DestroyedTimersAndAnnotatorsTest, EachOfTwoTimersRunsWhateverTheHostReadsBackOfTheirNames) {
  struct Row {
    const char* what;
    std::string first;
    std::string second;
    bool namesRefused;
  };
  const Row rows[] = {
      {"names refused", "Clock", "Watch", true},
      {"names in another script", "\u65e5\u672c", "\u4e2d\u56fd", false},
      {"emoji", "\U0001F600", "\U0001F601", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ran_.clear();
    Timer first(row.first, 1.0 / 60, noting("first"));
    Timer second(row.second, 1.0 / 60, noting("second"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    // The refusal stays in force through both adds and the read of the name, and is lifted before
    // the clock moves on.
    if (row.namesRefused) host().failFunction(kAITimerSuite, kAITimerSuiteVersion, 1, qdntest::kRefused);
    __IntDispatcherData::addTimer(dispatcher(), first);
    __IntDispatcherData::addTimer(dispatcher(), second);
    if (row.namesRefused) {
      try {
        (void)first.name();
        ADD_FAILURE() << "a refused name read as a name";
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), qdntest::kRefused);
      }
    } else {
      // Confirms the row tests what it claims: both names read alike on the host, so a lookup by
      // the host's text could not tell the two timers apart.
      EXPECT_EQ(hostTimer(first)->name, hostTimer(second)->name) << "the host keeps both as the same text";
    }
    host().clearFailures();
    vhost::Notifiers::instance().advanceTimers(1);
    // Both periods are one tick, so a single advance runs each timer once, in the order they were
    // added.
    EXPECT_EQ(ran_, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(events().timerNamed(row.first), first.bridgeTimer());
    EXPECT_EQ(events().timerNamed(row.second), second.bridgeTimer());
    first.destroy();
    second.destroy();
  }
}

TEST_F(DestroyedTimersAndAnnotatorsTest, AnAnnotatorAddedAgainUnderADestroyedOnesNameDrawsAtTheNextRedraw) {
  Annotator first = __IntDispatcherData::addAnnotator(dispatcher(), "Marks", noting("first"));
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(redraw(), 1);
  first.destroy();
  EXPECT_EQ(redraw(), 0);  // the host annotator is inactive
  Annotator again = __IntDispatcherData::addAnnotator(dispatcher(), "Marks", noting("again"));
  // A name still taken would give an empty annotator here, as a duplicate add does.
  EXPECT_FALSE(again.isEmpty());
  EXPECT_EQ(again.name(), "Marks");
  EXPECT_EQ(redraw(), 1);
  EXPECT_EQ(ran_, (std::vector<std::string>{"first", "again"}));
}

// What a destroyed timer or annotator held of the client goes with it, not
// with the plug-in: a client that makes and destroys them as it goes keeps
// no callback alive.
TEST_F(DestroyedTimersAndAnnotatorsTest, DestroyedTimersAndAnnotatorsLeaveNoCallbackAlive) {
  const auto token = std::make_shared<int>(0);
  const ActionCallback callback([token] {});
  const long before = token.use_count();
  // Distinct names keep one round from replacing another's registration, so anything left behind
  // would add up in the token's count. A timer and an annotator may carry the same name, as they
  // are looked up separately.
  for (int index = 0; index < 200; ++index) {
    Timer timer("Many " + std::to_string(index), 1.0 / 60, callback);
    __IntDispatcherData::addTimer(dispatcher(), timer);
    Annotator annotator = __IntDispatcherData::addAnnotator(dispatcher(), "Many " + std::to_string(index), callback);
    ASSERT_FALSE(timer.isEmpty() || annotator.isEmpty());
    timer.destroy();
    annotator.destroy();
  }
  EXPECT_EQ(token.use_count(), before);
  // After the last destroy, a tick and a redraw must find nothing left to run.
  vhost::Notifiers::instance().advanceTimers(1);
  EXPECT_EQ(redraw(), 0);
}

// --- Annotators -----------------------------------------------------------------------

TEST_F(TimersAndAnnotatorsTest, AnAnnotationMessageCarriesItsAnnotatorViewFlagsAndRectangles) {
  vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  Annotator seenAnnotator;
  std::vector<qdn::core::Rect> seenRects;
  bool flags[2] = {false, false};
  void* pointer = nullptr;
  AIDocumentViewHandle seenView = nullptr;
  // Everything is copied out during the callback, because the annotator, view and rectangles
  // belong to the message that is current at that time.
  const Annotator annotator = __IntDispatcherData::addAnnotator(dispatcher(), "Marks", ActionCallback([&] {
    auto* message = dynamic_cast<qdn::core::AnnotatorMessage*>(current());
    if (!message || !message->annotator()) return;
    seenAnnotator = *message->annotator();
    seenRects = message->rects();
    flags[0] = message->firstFlag();
    flags[1] = message->secondFlag();
    pointer = message->hostPointer();
    seenView = message->view()->viewHandle();
  }));
  ASSERT_FALSE(annotator.isEmpty());
  EXPECT_EQ(annotator.name(), "Marks");
  EXPECT_TRUE(annotator.isActive());
  AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(document->view());
  vhost::AnnotationRecord record(annotator.handle(), document->view(), kAIDrawRequest,
                                 {AIRealRect{10, 20, 40, 80}, AIRealRect{-5, 5, -1, 1}}, drawer);
  EXPECT_EQ(dispatch(qdn::core::MessageTypeAnnotationDraw, &record.record()), qdn::core::DispatchResultHandled);
  EXPECT_TRUE(seenAnnotator == annotator);
  EXPECT_EQ(seenView, document->view());
  EXPECT_TRUE(flags[0] && flags[1]);
  EXPECT_EQ(pointer, drawer);
  ASSERT_EQ(seenRects.size(), 2u);
  // The host gives edges and the message gives origin and size: 40 - 10 = 30 wide and 80 - 20 = 60
  // high.
  EXPECT_EQ(seenRects[0], qdn::core::Rect(10, 20, 30, 60));  // as they stand: no scaling or flipping
  // A bottom edge above the top one keeps its sign: -1 - (-5) = 4 wide, 1 - 5 = -4 high.
  EXPECT_EQ(seenRects[1], qdn::core::Rect(-5, 5, 4, -4));
  // Counts of 0 and below give no rectangles (the host bridge asks no
  // annotator to draw then: the message is built here).
  for (ai_int32 count : {0, -1}) {
    record.record().invalidationCount = count;
    const qdn::core::AnnotatorMessage message(annotator, qdn::core::MessageTypeAnnotationInvalidate, &record.record());
    EXPECT_EQ(message.type(), qdn::core::MessageTypeAnnotationInvalidate);
    EXPECT_TRUE(message.rects().empty()) << count;
  }
  // A timer's message type does not fit an annotation record, so the message offers neither
  // annotator nor view, though a live annotator was passed in.
  const qdn::core::AnnotatorMessage wrong(annotator, qdn::core::MessageTypeTimerGo, &record.record());
  EXPECT_EQ(wrong.annotator(), nullptr);
  EXPECT_EQ(wrong.view(), nullptr);
}

TEST_F(TimersAndAnnotatorsTest, AMessageForAnAnnotatorNotAddedHasNoMessageObject) {
  vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  // Made by the host alone and never added through the dispatcher, so the plug-in has no annotator
  // to match it.
  AIAnnotatorHandle stranger = vhost::Annotations::instance().newAnnotator("Stranger");
  vhost::AnnotationRecord record(stranger, nullptr, kAIDrawRequest, {AIRealRect{0, 0, 1, 1}}, nullptr);
  EXPECT_EQ(dispatch(qdn::core::MessageTypeAnnotationDraw, &record.record()), qdn::core::DispatchResultNotHandled);
  EXPECT_EQ(current(), nullptr);
  // The lower dispatcher did receive the message and keeps it as its current one; only the core
  // layer has no object for it.
  EXPECT_EQ(events().currentMessage()->caller, "AI Annotation");
}

TEST_F(TimersAndAnnotatorsTest, AnnotatorOptionsActivityAndEquality) {
  Annotator first;
  Annotator second;
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first != second);
  Annotator live = __IntDispatcherData::addAnnotator(dispatcher(), "Live", kNothing);
  // A name in use gives an empty annotator and leaves the first one registered.
  EXPECT_TRUE(__IntDispatcherData::addAnnotator(dispatcher(), "Live", kNothing).isEmpty());
  first = live;
  EXPECT_TRUE(first == live);
  EXPECT_TRUE(first != second);
  live.setOptions(0xFF);
  // Only the lowest three bits are kept: 0xFF & 7 = 7.
  EXPECT_EQ(live.handle()->options, 7);
  EXPECT_EQ(first.options(), 7);
  live.setActive(false);
  EXPECT_FALSE(live.handle()->active);
  EXPECT_FALSE(first.isActive());
  ASSERT_NE(live.callback(), nullptr);
  live.setCallback(kNothing);
  // Destroyed through the copy, so `live` must turn empty too and the name must be gone from the
  // lower dispatcher.
  first.destroy();
  EXPECT_TRUE(live.isEmpty());
  EXPECT_TRUE(first == second && live == second);
  EXPECT_EQ(events().annotatorNamed("Live"), nullptr);
  // Setting options on an empty annotator does nothing, and its reads answer 0 and an empty name
  // instead of raising.
  second.setOptions(1);
  EXPECT_EQ(second.options(), 0);
  EXPECT_EQ(second.name(), "");
}

// A client's read of the annotator's state or options that the host
// refuses is raised, never answered as "inactive" or "no options".
TEST_F(TimersAndAnnotatorsTest, AnAnnotatorsReadsRaiseTheHostsRefusal) {
  Annotator annotator = __IntDispatcherData::addAnnotator(dispatcher(), "Read", kNothing);
  ASSERT_FALSE(annotator.isEmpty());
  // A value other than 0, so that a refusal wrongly answered as "no options" could not pass for
  // the true answer.
  annotator.setOptions(3);
  struct Read {
    const char* what;
    int function;
    std::function<int32_t()> read;
    int32_t answer;
  };
  const Read reads[] = {
      {"isActive", 2, [&annotator] { return annotator.isActive() ? 1 : 0; }, 1},
      {"options", 4, [&annotator] { return annotator.options(); }, 3},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(read.what);
    // The last argument limits the refusal to one call, the read just below.
    host().failFunction(kAIAnnotatorSuite, kAIAnnotatorSuiteVersion, read.function, qdntest::kRefused, 1);
    try {
      const int32_t answered = read.read();
      ADD_FAILURE() << "the refusal was answered as " << answered;
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), qdntest::kRefused);
    }
    host().clearFailures();
    // The same read answers again once the host does, so a refusal leaves no lasting mark on the
    // annotator.
    EXPECT_EQ(read.read(), read.answer);
  }
}

// --- File formats -----------------------------------------------------------------------

TEST_F(TimersAndAnnotatorsTest, FileFormatMessagesNeedAFormatHandle) {
  // An invented address that the test only carries and compares; it points to no real file format.
  auto* format = reinterpret_cast<AIFileFormatHandle>(0x4646);
  AIFileFormatMessage record = vhost::opaqueRecord<AIFileFormatMessage>();
  struct Row {
    int32_t code;
    AIFileFormatHandle handle;
    bool valid;
  };
  // Both conditions must hold: code 90 fails without a handle, and code 85 fails with one. A
  // message that fails either reports type 0 and no file format.
  for (const Row& row : {Row{80, format, true}, Row{81, format, true}, Row{90, nullptr, false}, Row{90, format, true},
                         Row{110, format, true}, Row{85, format, false}}) {
    record.fileFormat = row.handle;
    const qdn::core::FileFormatMessage message(static_cast<MessageType>(row.code), &record);
    EXPECT_EQ(message.type(), row.valid ? row.code : 0) << row.code;
    EXPECT_EQ(message.fileFormat() != nullptr, row.valid) << row.code;
    if (row.valid) {
      EXPECT_EQ(message.fileFormat()->handle(), format);
    }
  }
  record.fileFormat = format;
  dispatch(qdn::core::MessageTypeFileFormatSetParameters, &record);
  auto* message = dynamic_cast<qdn::core::FileFormatMessage*>(current());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->fileFormat()->handle(), format);
}

TEST_F(TimersAndAnnotatorsTest, FileFormatsCompareByHandleOrByName) {
  auto* handle = reinterpret_cast<AIFileFormatHandle>(0x4646);
  EXPECT_FALSE(FileFormat(handle).isEmpty());
  EXPECT_TRUE(FileFormat(handle) == FileFormat(handle));
  EXPECT_TRUE(FileFormat(handle) != FileFormat());
  FileFormat a;
  FileFormat b;
  a.setName("SVG");
  b.setName("SVG");
  EXPECT_TRUE(a == b);
  // Five characters with a zero in the middle. A comparison that stopped at the zero would see
  // "SVG" on both sides and call them equal, so the whole length has to count.
  b.setName(std::string("SVG\0x", 5));
  EXPECT_TRUE(a != b);
  FileFormat::AddData add;
  add.text = "Scalable";
  add.texts = {"svg", "svgz"};
  a.setAddData(add);
  // A name and add data alone do not make a format count as present; without a handle it takes
  // options other than 0.
  EXPECT_TRUE(a.isEmpty());  // options 0
  a.setOptions(1);
  EXPECT_FALSE(a.isEmpty());
  FileFormat copy(a);
  EXPECT_EQ(copy.addData()->texts, add.texts);
  // Assigning an empty format must also clear the add data and name that the copy had taken over.
  copy = FileFormat();
  EXPECT_EQ(copy.addData(), nullptr);
  EXPECT_EQ(copy.name(), "");
}

// --- Change notifications ---------------------------------------------------------------

TEST_F(TimersAndAnnotatorsTest, ArtChangeDetailsAreCopiedAsUUIDTexts) {
  // Without data there is nothing to copy, so the notification turns invalid and reports type 0
  // whatever type was asked for.
  qdn::core::ArtObjectsChangedNotification none(qdn::core::NotifierTypeArtObjectsChanged, nullptr);
  EXPECT_FALSE(none.isValid());
  EXPECT_EQ(none.type(), 0);
  AIUUID ids[2] = {};
  // k * 17 repeats the hex digit of k: 10 * 17 = 170 = 0xAA and 15 * 17 = 255 = 0xFF. Each byte of
  // the text is thus different, and a swapped byte order would show.
  for (uint8_t k = 0; k < 16; ++k) ids[1].bytes[k] = static_cast<uint8_t>(k * 17);
  // Three pairs of count and pointer, one for each list. The middle pair has a count of 0 and a
  // null pointer, which must give an empty list.
  AIArtObjectsChangedNotifyData data{2, ids, 0, nullptr, 1, ids};
  const qdn::core::ArtObjectsChangedNotification changed(qdn::core::NotifierTypeArtObjectsChanged, &data);
  EXPECT_EQ(changed.type(), qdn::core::NotifierTypeArtObjectsChanged);
  EXPECT_EQ(changed.firstList(), (std::vector<std::string>{"00000000-0000-0000-0000-000000000000",
                                                            "00112233-4455-6677-8899-aabbccddeeff"}));
  EXPECT_TRUE(changed.secondList().empty());
  EXPECT_EQ(changed.thirdList().size(), 1u);
  const qdn::core::ArtObjectsChangedNotification wrongType(qdn::core::NotifierTypeArtSymbolSetDetailedChange, &data);
  EXPECT_FALSE(wrongType.isValid());
  EXPECT_TRUE(wrongType.firstList().empty());
  AIArtObjectsChangedNotifyData empty{};
  // Empty lists are still valid details; only missing data or the wrong type makes them invalid.
  EXPECT_TRUE(qdn::core::ArtObjectsChangedNotification(qdn::core::NotifierTypeArtObjectsChanged, &empty).isValid());
}

TEST_F(TimersAndAnnotatorsTest, SymbolSetDetailsKeepValuesAndHandlesInOrder) {
  // Invented pointers, kept as plain values: the test compares them and never follows them.
  void* symbols[3] = {reinterpret_cast<void*>(0x10), reinterpret_cast<void*>(0x20), reinterpret_cast<void*>(0x30)};
  const int32_t values[3] = {5, -1, 7};
  // The count of 3 covers both arrays, so values()[i] belongs to symbols()[i] and the order must
  // survive the copy.
  AIArtSymbolSetChangedNotifyData data{0, 3, symbols, values};
  const qdn::core::ArtSymbolSetChangedNotification changed(qdn::core::NotifierTypeArtSymbolSetDetailedChange, &data);
  EXPECT_TRUE(changed.isValid());
  EXPECT_EQ(changed.values(), (std::vector<int32_t>{5, -1, 7}));
  EXPECT_EQ(changed.symbols(), (std::vector<void*>{symbols[0], symbols[1], symbols[2]}));
  const qdn::core::ArtSymbolSetChangedNotification wrongType(qdn::core::NotifierTypeArtObjectsChanged, &data);
  EXPECT_FALSE(wrongType.isValid());
  EXPECT_TRUE(wrongType.values().empty());
}

TEST_F(TimersAndAnnotatorsTest, NotifyMessagesCarryTheDetailsOfTheirNotifiersType) {
  AIUUID id{};
  AIArtObjectsChangedNotifyData data{1, &id, 0, nullptr, 0, nullptr};
  AINotifierMessage record = vhost::notifierRecord(nullptr, kAIArtObjectsChangedNotifier, &data);
  // The notifier's type, not the record, decides which class of details the message builds.
  const qdn::core::Notifier artChanged(qdn::core::NotifierTypeArtObjectsChanged, kNothing);
  const qdn::core::NotifyMessage message(artChanged, qdn::core::MessageTypeNotifierNotify, &record);
  auto* details = dynamic_cast<qdn::core::ArtObjectsChangedNotification*>(message.details());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->firstList().size(), 1u);
  // With the data gone, the type still brings a details object, but an invalid one. A client has
  // to check isValid() as well as the pointer.
  record.notifyData = nullptr;
  const qdn::core::NotifyMessage withoutData(artChanged, qdn::core::MessageTypeNotifierNotify, &record);
  ASSERT_NE(withoutData.details(), nullptr);
  EXPECT_FALSE(withoutData.details()->isValid());
  // This type has no details class, so details() is null. That differs from the case above, where
  // the object exists but holds nothing.
  const qdn::core::Notifier other(static_cast<qdn::core::NotifierType>(12), kNothing);
  const qdn::core::NotifyMessage plain(other, qdn::core::MessageTypeNotifierNotify, &record);
  EXPECT_EQ(plain.details(), nullptr);
}

}  // namespace
