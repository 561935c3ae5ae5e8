// The event dispatcher: routing, subscriptions, timers, the view and tool
// checks, and messages that arrive while a handler runs; through the
// simulated host with the plug-in's own dispatcher.

#include "qdnaipEventDispatcher.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qdnTestPlugin.h"
#include "qdnaipAnnotations.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipNotifier.h"
#include "qdnaipSuite.h"
#include "qdnaipTimer.h"
#include "vhAnnotations.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhMessages.h"
#include "vhViews.h"

namespace {
namespace qdnaipEventDispatcherTest {

using qdn::aip::EventDispatcher;
using qdn::aip::Notifier;
using qdn::aip::Timer;
using qdntest::CountingCallback;

constexpr int32_t kHandled = EventDispatcher::kHandled;
constexpr int32_t kNotHandled = EventDispatcher::kNotHandled;

// An annotator of the simulated host that counts its drawings and its
// deletion.
class CountingAnnotator : public qdn::aip::Annotator {
 public:
  // The annotator is created in the simulated host first, and the handle it returns is what a draw
  // record must carry to reach this object. The deletion count is held by reference, so the
  // caller's variable has to outlive the annotator.
  CountingAnnotator(const std::string& name, int& deletions)
      : handle_(vhost::Annotations::instance().newAnnotator(name)), name_(name), deletions_(deletions) {}
  // Counts into the caller's variable because the object itself is gone by the time a test looks
  // at the number.
  ~CountingAnnotator() override { ++deletions_; }
  void draw() override { ++draws; }
  AIAnnotatorHandle handle() const override { return handle_; }
  std::string name() const override { return name_; }

  // Unlike the deletion count, this lives in the object, so it may be read only while the
  // annotator still exists. The routing test reads it through a pointer while the dispatcher holds
  // the annotator.
  int draws = 0;

 private:
  AIAnnotatorHandle handle_;
  std::string name_;
  int& deletions_;
};

class EventDispatcherTest : public qdntest::TestPlugin {
 protected:
  // Asks the plug-in on every call instead of keeping a pointer. The plug-in returns the same
  // dispatcher until its shutdown deletes it, so a stored pointer would dangle from then on.
  EventDispatcher& dispatcher() { return *plugin->eventDispatcher(); }
  // Ownership of the document goes to the simulated host, and the pointer returned is a plain
  // reference to it.
  vhost::Document* openDocument() {
    return vhost::Documents::instance().open(std::make_unique<vhost::Document>("Doc"));
  }
  // A running total, not a count per message. Tests take it before and after a message and compare
  // the difference.
  size_t invalidations() { return vhost::Views::instance().invalidations().size(); }
  // Counters that outlive the dispatcher, which deletes what is still
  // registered when the plug-in shuts down after the test.
  CountingCallback::Counts& counter(const std::string& name) { return counters_[name]; }
  int annotatorDeletions = 0;
  // Subscribes a counting callback to the pair.
  void subscribe(const char* caller, const char* selector, CountingCallback::Counts& counts,
                 std::function<void()> action = {}) {
    // The dispatcher owns the callback from here on: it deletes it on replacement or on its own
    // destruction, unless unsubscribe hands it back first. Without an action the callback just
    // counts.
    dispatcher().subscribe(caller, selector, new CountingCallback(counts, std::move(action)));
  }

 private:
  // A std::map leaves its elements where they are when others are inserted, so the references
  // given out by counter() stay valid while a test asks for more names. Asking for the same name
  // twice gives the same counts.
  std::map<std::string, CountingCallback::Counts> counters_;
};

// --- Routing -----------------------------------------------------------------------------

TEST_F(EventDispatcherTest, EachCallerGoesToItsReceiver) {
  AIDocumentViewHandle view = openDocument()->view();
  CountingCallback::Counts& menu = counter("menu");
  CountingCallback::Counts& timerCalls = counter("timerCalls");
  CountingCallback::Counts& otherTimer = counter("otherTimer");
  CountingCallback::Counts& notifierCalls = counter("notifierCalls");
  CountingCallback::Counts& custom = counter("custom");
  subscribe(kCallerAIMenu, kSelectorAIGoMenuItem, menu);
  // Shares the caller with the registered timer but uses another selector. The matching row sends
  // the timer's own record and expects this subscription to run and the timer not to, which shows
  // that the selector takes part in the choice.
  subscribe(kCallerAITimer, "AI Other", otherTimer);
  subscribe("Custom Caller", "Custom Selector", custom);
  // Registration passes ownership to the dispatcher. The raw pointers to the timer, the notifier
  // and the annotator are kept just to build records from their handles and to read the drawing
  // count.
  auto* timer = new Timer("Watcher", 1.0, new CountingCallback(timerCalls));
  dispatcher().registerTimer(timer);
  auto* notifier = new Notifier("Fonts", "AI Font List Changed Notifier", new CountingCallback(notifierCalls));
  dispatcher().registerNotifier(notifier);
  auto* annotator = new CountingAnnotator("Marks", annotatorDeletions);
  dispatcher().registerAnnotator(annotator);

  AIMenuMessage menuRecord = vhost::menuRecord(nullptr);
  AITimerMessage timerRecord = vhost::timerRecord(timer->handle());
  // A made-up handle that belongs to no registered timer. The message must then go unhandled, not
  // fall through to the one timer that is registered.
  AITimerMessage strangerTimer = vhost::timerRecord(reinterpret_cast<AITimerHandle>(0x99));
  AINotifierMessage notifierRecord = vhost::notifierRecord(notifier->handle(), "AI Font List Changed Notifier");
  AINotifierMessage strangerNotifier =
      vhost::notifierRecord(reinterpret_cast<AINotifierHandle>(0x98), "AI Font List Changed Notifier");
  AIAnnotatorDrawer drawer = vhost::Annotations::instance().newDrawer(view);
  vhost::AnnotationRecord annotation(annotator->handle(), view, kAIDrawRequest, {{0, 10, 10, 0}}, drawer);
  // This annotator does exist in the simulated host but was never registered with the dispatcher.
  // Being known to the host is not enough for its drawing request to be handled.
  vhost::AnnotationRecord strangerAnnotation(vhost::Annotations::instance().newAnnotator("Stranger"), view,
                                             kAIDrawRequest, {{0, 10, 10, 0}}, drawer);

  struct Row {
    const char* name;
    const char* caller;
    const char* selector;
    void* record;
    int32_t result;
    const int* counter;  // the count that goes up by one, if any
  };
  // A row without a counter expects that no callback runs, whatever the result is. The timer
  // message without a record is the odd one: it is answered as handled although no timer's
  // callback runs.
  const Row rows[] = {
      {"menu go", kCallerAIMenu, kSelectorAIGoMenuItem, &menuRecord, kHandled, &menu.calls},
      {"menu update, not subscribed", kCallerAIMenu, kSelectorAIUpdateMenuItem, &menuRecord, kNotHandled, nullptr},
      {"timer", kCallerAITimer, kSelectorAIGoTimer, &timerRecord, kHandled, &timerCalls.calls},
      {"timer without a record", kCallerAITimer, kSelectorAIGoTimer, nullptr, kHandled, nullptr},
      {"unknown timer", kCallerAITimer, kSelectorAIGoTimer, &strangerTimer, kNotHandled, nullptr},
      {"timer caller, other selector", kCallerAITimer, "AI Other", &timerRecord, kHandled, &otherTimer.calls},
      {"notifier", kCallerAINotify, kSelectorAINotify, &notifierRecord, kHandled, &notifierCalls.calls},
      {"unknown notifier", kCallerAINotify, kSelectorAINotify, &strangerNotifier, kNotHandled, nullptr},
      {"annotation", kCallerAIAnnotation, kSelectorAIDrawAnnotation, &annotation.record(), kHandled,
       &annotator->draws},
      {"unknown annotator", kCallerAIAnnotation, kSelectorAIDrawAnnotation, &strangerAnnotation.record(),
       kNotHandled, nullptr},
      {"subscribed custom pair", "Custom Caller", "Custom Selector", nullptr, kHandled, &custom.calls},
      {"unknown pair", "Custom Caller", "Other Selector", nullptr, kNotHandled, nullptr},
  };
  // Holds each counter that a row names. One left out would go unchecked, and the size 6 of the
  // array and the loops below must grow along with this list.
  const int* counters[] = {&menu.calls, &timerCalls.calls, &otherTimer.calls, &notifierCalls.calls,
                           &custom.calls, &annotator->draws};
  // All six counters are compared after each message, so a message that reaches the wrong
  // receiver, or two receivers, fails too. The match is by address: in the "timer" row timerCalls
  // must go from 0 to 1 while the other five stay, and a null counter matches none of them.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    int before[6];
    for (int k = 0; k < 6; ++k) before[k] = *counters[k];
    EXPECT_EQ(dispatcher().handleMessage(row.caller, row.selector, row.record), row.result);
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(*counters[k], before[k] + (counters[k] == row.counter ? 1 : 0)) << "counter " << k;
    // The message stays readable after handleMessage has returned, and this holds for the
    // unhandled rows as well.
    EXPECT_EQ(dispatcher().currentMessage()->caller, row.caller);
    EXPECT_EQ(dispatcher().currentMessage()->selector, row.selector);
  }
}

TEST_F(EventDispatcherTest, AnInactiveTimerIsNotFired) {
  CountingCallback::Counts& calls = counter("calls");
  auto* timer = new Timer("Watcher", 1.0, new CountingCallback(calls));
  dispatcher().registerTimer(timer);
  // Deactivated explicitly, so the test does not depend on the state in which a new or newly
  // registered timer starts. The timer stays registered: the same record is handled again once it
  // is active.
  timer->deactivate();
  AITimerMessage record = vhost::timerRecord(timer->handle());
  EXPECT_EQ(dispatcher().handleMessage(kCallerAITimer, kSelectorAIGoTimer, &record), kNotHandled);
  EXPECT_EQ(calls.calls, 0);
  timer->activate();
  EXPECT_EQ(dispatcher().handleMessage(kCallerAITimer, kSelectorAIGoTimer, &record), kHandled);
  EXPECT_EQ(calls.calls, 1);
}

// A tick, each host call of its road refused alone (the calls taken from a
// clean tick): it runs the timer's callback as the clean tick does, or it
// is not run and the refusal is told; never a tick dropped untold.
TEST_F(EventDispatcherTest, EachRefusalOnATicksRoadRunsItOrIsTold) {
  CountingCallback::Counts& calls = counter("calls");
  auto* timer = new Timer("Watcher", 1.0, new CountingCallback(calls));
  dispatcher().registerTimer(timer);
  timer->activate();
  AITimerMessage record = vhost::timerRecord(timer->handle());
  // Drops the calls made by creating, registering and activating the timer, so that the log taken
  // below holds just those of one tick.
  host().clearLog();
  ASSERT_EQ(dispatcher().handleMessage(kCallerAITimer, kSelectorAIGoTimer, &record), kHandled);
  ASSERT_EQ(calls.calls, 1);
  // A copy, because the ticks sent in the loop below make host calls of their own while this list
  // is being walked.
  const std::vector<vhost::SuiteCall> road = host().calls();
  std::map<std::string, int> seen;
  size_t refused = 0;
  for (const vhost::SuiteCall& call : road) {
    // The number of earlier calls to the same function on this road. A function called twice gives
    // 0 and then 1, so the first round refuses its first call and the second round its second. It
    // is counted before the skip below, so the position stays right for each call of that
    // function.
    const int after = seen[call.suite + "/" + std::to_string(call.function)]++;
    if (!vhost::Host::answersAnError(call.suite, call.version, call.function)) continue;
    SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " after " + std::to_string(after));
    ++refused;
    // Back to zero in each round, so that a count of 1 below can come only from this round's tick.
    calls.calls = 0;
    winauto::clearDebugOutput();
    host().failFunction(call.suite, call.version, call.function, qdntest::kRefused, 1, after);
    const int32_t answer = dispatcher().handleMessage(kCallerAITimer, kSelectorAIGoTimer, &record);
    // Removes a refusal the tick may not have used up, which would otherwise strike in the next
    // round.
    host().clearFailures();
    // The first accepted outcome: the callback ran in spite of the refusal, and the tick must then
    // be answered as handled. What was written to the debug output is not looked at in this case.
    if (calls.calls == 1) {
      EXPECT_EQ(answer, kHandled);
      continue;
    }
    EXPECT_EQ(answer, kNotHandled);
    // The whole output is compared with a list of one line, so a refusal told twice, or with
    // another error code, fails like one not told at all.
    EXPECT_EQ(winauto::debugOutput(),
              std::vector<std::string>{"General plugin error: " + std::to_string(qdntest::kRefused) + "\n"})
        << "a tick dropped untold";
  }
  // Guards against a loop that checks nothing: with an empty road, or one without a call that can
  // be refused, the expectations above would never run.
  EXPECT_GE(refused, 1u) << "the timer's state";
}

// --- Subscriptions ---------------------------------------------------------------------------

TEST_F(EventDispatcherTest, SubscribingAPairAgainRunsOnlyTheNewCallbackAndDeletesTheOld) {
  CountingCallback::Counts& first = counter("first");
  CountingCallback::Counts& second = counter("second");
  subscribe("C", "S", first);
  subscribe("C", "S", second);
  // The old callback is deleted by the second subscribe itself, before any message arrives, since
  // it is not running at that moment.
  EXPECT_EQ(first.deletions, 1);
  EXPECT_EQ(dispatcher().handleMessage("C", "S", nullptr), kHandled);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  // The very callback subscribed again is kept.
  qdn::utils::Callback* held = dispatcher().unsubscribe("C", "S");
  // Unsubscribing made the test the owner, and this call gives the callback back. The next call
  // passes the pointer already stored: if it were treated as a replacement, the dispatcher would
  // delete the callback it goes on holding.
  dispatcher().subscribe("C", "S", held);
  dispatcher().subscribe("C", "S", held);
  EXPECT_EQ(second.deletions, 0);
  EXPECT_EQ(dispatcher().handleMessage("C", "S", nullptr), kHandled);
  // One call from the message before the unsubscription and one from the message after it.
  EXPECT_EQ(second.calls, 2);
}

// A callback that subscribes its own replacement goes as its run returns,
// as a timer, a notifier or an annotator replaced in its own run does: it
// used to be deleted at once, under the code still running it. Rows: a pair
// the message table does not know (no copy) and one it copies.
TEST_F(EventDispatcherTest, ACallbackReplacedInItsOwnRunGoesAsItReturns) {
  struct Row {
    const char* caller;
    const char* selector;
    bool withRecord;
  };
  const Row rows[] = {{"Own Caller", "Own Selector", false}, {kCallerAIPluginGroup, kSelectorAIUpdateMenuItem, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.caller) + ", " + row.selector);
    // The caller is part of the name so that the two rows do not add to the same counts.
    CountingCallback::Counts& first = counter(std::string("first ") + row.caller);
    CountingCallback::Counts& second = counter(std::string("second ") + row.caller);
    // Starts at -1 so that an action that never ran is told apart from one that ran and saw 0
    // deletions.
    int deletionsInItsRun = -1;
    std::string callerAfter;
    subscribe(row.caller, row.selector, first, [&, row] {
      subscribe(row.caller, row.selector, second);
      // What the run still reads of itself after the replacement.
      deletionsInItsRun = first.deletions;
      // The lambda captured row by copy, so this reads memory that belongs to the callback just
      // replaced. It is valid only as long as the dispatcher puts off the deletion until the run
      // is over.
      callerAfter = row.caller;
    });
    AIPluginGroupMessage record{};
    EXPECT_EQ(dispatcher().handleMessage(row.caller, row.selector, row.withRecord ? &record : nullptr), kHandled);
    EXPECT_EQ(deletionsInItsRun, 0);
    EXPECT_EQ(callerAfter, row.caller);
    EXPECT_EQ(first.deletions, 1) << "the replaced callback went as its run returned";
    // The second message shows that the replacement made during the run is the one stored: the
    // first callback stays at one call and the second gets its first.
    EXPECT_EQ(dispatcher().handleMessage(row.caller, row.selector, row.withRecord ? &record : nullptr), kHandled);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.deletions, 0);
  }
}

// A pair subscribed without a callback used to keep its empty entry, so that
// a callback subscribed later was never stored and never ran.
TEST_F(EventDispatcherTest, ACallbackSubscribedAfterAnEmptySubscriptionRuns) {
  CountingCallback::Counts& counts = counter("counts");
  dispatcher().subscribe("C", "S", nullptr);
  EXPECT_EQ(dispatcher().handleMessage("C", "S", nullptr), kNotHandled);
  subscribe("C", "S", counts);
  EXPECT_EQ(dispatcher().handleMessage("C", "S", nullptr), kHandled);
  EXPECT_EQ(counts.calls, 1);
}

TEST_F(EventDispatcherTest, UnsubscribingHandsTheCallbackBack) {
  CountingCallback::Counts& counts = counter("counts");
  subscribe("C", "S", counts);
  // The caller owns what unsubscribe returns, hence the unique_ptr. The pair is then free: asking
  // again gives null, and a message for it goes unhandled.
  std::unique_ptr<qdn::utils::Callback> callback(dispatcher().unsubscribe("C", "S"));
  ASSERT_NE(callback, nullptr);
  EXPECT_EQ(counts.deletions, 0);
  EXPECT_EQ(dispatcher().unsubscribe("C", "S"), nullptr);
  EXPECT_EQ(dispatcher().handleMessage("C", "S", nullptr), kNotHandled);
  EXPECT_EQ(counts.calls, 0);
}

// --- Timers ----------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, TimersAreFoundAndReplacedByName) {
  CountingCallback::Counts& firstCalls = counter("firstCalls");
  CountingCallback::Counts& secondCalls = counter("secondCalls");
  // Owned by the test, because a timer replaced under its name is dropped from the dispatcher but
  // not deleted. That differs from subscribe, which deletes the callback it replaces.
  auto first = std::make_unique<Timer>("Watcher", 1.0, new CountingCallback(firstCalls));
  auto* second = new Timer("Watcher", 1.0, new CountingCallback(secondCalls));
  dispatcher().registerTimer(first.get());
  EXPECT_EQ(dispatcher().timerNamed("Watcher"), first.get());
  dispatcher().registerTimer(second);
  EXPECT_EQ(dispatcher().timerNamed("Watcher"), second);
  // The first is out of the map, not deleted.
  AITimerMessage record = vhost::timerRecord(first->handle());
  EXPECT_EQ(dispatcher().handleMessage(kCallerAITimer, kSelectorAIGoTimer, &record), kNotHandled);
  EXPECT_EQ(firstCalls.deletions, 0);
  EXPECT_EQ(dispatcher().timerNamed("Other"), nullptr);
  // Registering null must do no harm: the timer named "Watcher" is still there for the next call
  // to hand back.
  dispatcher().registerTimer(nullptr);
  // Unregistering hands ownership to the caller, as unsubscribe does, so the second timer is
  // deleted by this unique_ptr and not by the dispatcher.
  std::unique_ptr<Timer> back(dispatcher().unregisterTimer("Watcher"));
  EXPECT_EQ(back.get(), second);
  EXPECT_EQ(dispatcher().unregisterTimer("Watcher"), nullptr);
}

TEST_F(EventDispatcherTest, DestructionDeletesWhatIsStillRegistered) {
  // A dispatcher of the test's own, apart from the plug-in's, so it can be deleted here and the
  // counts read afterwards. The local name hides the fixture's method.
  auto* dispatcher = new EventDispatcher;
  CountingCallback::Counts& subscribed = counter("subscribed");
  CountingCallback::Counts& timerCounts = counter("timerCounts");
  CountingCallback::Counts& notifierCounts = counter("notifierCounts");
  CountingCallback::Counts& kept = counter("kept");
  dispatcher->subscribe("C", "S", new CountingCallback(subscribed));
  dispatcher->registerTimer(new Timer("T", 1.0, new CountingCallback(timerCounts)));
  dispatcher->registerNotifier(new Notifier("N", "AI Font List Changed Notifier", new CountingCallback(notifierCounts)));
  // The counterpart to the three objects left registered: once unregistered, this timer belongs to
  // the test again, and deleting the dispatcher must leave it alone.
  auto unregistered = std::make_unique<Timer>("U", 1.0, new CountingCallback(kept));
  dispatcher->registerTimer(unregistered.get());
  dispatcher->unregisterTimer("U");
  dispatcher->registerAnnotator(new CountingAnnotator("A", annotatorDeletions));
  delete dispatcher;
  EXPECT_EQ(subscribed.deletions, 1);
  EXPECT_EQ(timerCounts.deletions, 1);
  EXPECT_EQ(notifierCounts.deletions, 1);
  EXPECT_EQ(annotatorDeletions, 1);
  EXPECT_EQ(kept.deletions, 0);
}

// --- The plug-in's dispatcher ----------------------------------------------------------------------

TEST_F(EventDispatcherTest, ThePluginMakesItsDispatcherOnceAndTheShutdownDeletesIt) {
  EventDispatcher* first = plugin->eventDispatcher();
  EXPECT_EQ(plugin->eventDispatcher(), first);
  CountingCallback::Counts& counts = counter("counts");
  first->subscribe("C", "S", new CountingCallback(counts));
  plugin->shutdown();
  EXPECT_EQ(counts.deletions, 1);
  // One asked for after the shutdown is made again, and the plug-in deletes
  // it with itself.
  EXPECT_NE(plugin->eventDispatcher(), nullptr);
}

TEST_F(EventDispatcherTest, TheToolMessageStartsAsATemplateOfThisPlugin) {
  const AIToolMessage* tool = dispatcher().toolMessage();
  EXPECT_EQ(tool->d.SPCheck, kSPValidSPMessageData);
  EXPECT_EQ(tool->d.self, plugin->pluginRef());
  EXPECT_EQ(tool->d.globals, nullptr);
  EXPECT_EQ(tool->d.basic, qdn::aip::basicSuite);
  EXPECT_EQ(tool->tool, nullptr);
  EXPECT_EQ(tool->cursor.h, 0);
  EXPECT_EQ(tool->cursor.v, 0);
  EXPECT_EQ(tool->pressure, 127);
  EXPECT_EQ(tool->stylusWheel, 127);
  EXPECT_EQ(tool->tilt, 0);
  EXPECT_EQ(tool->bearing, 0);
  EXPECT_EQ(tool->rotation, 0);
  EXPECT_EQ(tool->hostData, nullptr);
  EXPECT_EQ(tool->hostBuffer.data, nullptr);
  ASSERT_NE(tool->event, nullptr);
  EXPECT_EQ(tool->event->what, 0);
  EXPECT_EQ(tool->event->modifiers, 0);
  EXPECT_EQ(static_cast<int64_t>(tool->event->when), static_cast<int64_t>(winauto::systemTime() / 10000000 - 11644473600));
}

// The template's event time is the Windows layer's clock, in whole seconds
// since 1970, like every other "now" of the system.
TEST_F(EventDispatcherTest, TheToolMessageTemplateTakesItsTimeFromTheWindowsClock) {
  const int64_t saved = winauto::systemTime();
  // Windows file time counts steps of 100 nanoseconds from 1601. This is the distance to 1970 in
  // those steps, the same 11644473600 seconds as in the test above times 10000000.
  constexpr int64_t kTicksTo1970 = 116444736000000000LL;
  struct Row {
    int64_t fileTime;
    uint32_t when;
  };
  const Row rows[] = {
      {kTicksTo1970 + 1000000000LL * 10000000 + 9999999, 1000000000},  // the fraction is dropped
      {kTicksTo1970 + 1234567890LL * 10000000, 1234567890},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.when);
    winauto::setSystemTime(row.fileTime);
    // A new dispatcher for each row, because the template takes its time when the dispatcher is
    // made. In the first row the 9999999 steps left over are just short of a second, and rounding
    // would give 1000000001.
    EventDispatcher made;
    ASSERT_NE(made.toolMessage()->event, nullptr);
    EXPECT_EQ(made.toolMessage()->event->when, row.when);
  }
  // The clock is shared by whatever runs in this process, so the value found at the start is put
  // back for the tests that follow.
  winauto::setSystemTime(saved);
}

// --- View and tool checks -----------------------------------------------------------------------------

TEST_F(EventDispatcherTest, AMovedViewInvalidatesTheAnnotations) {
  AIDocumentViewHandle view = openDocument()->view();
  // A reference into the simulated host, so setting the bounds through it changes what the
  // dispatcher reads on its next message.
  vhost::ViewState& state = vhost::Views::instance().state(view);
  state.bounds = AIRealRect{0, 0, 800, -600};
  struct Row {
    const char* name;
    AIRealRect bounds;
    size_t invalidations;
  };
  // The rows build on each other and must keep their order, since the bounds are compared with
  // those of earlier messages. In the fourth row x goes from 0.1 to 0.199, a move of 0.099, and
  // the corner by 0.05, both under the limit of 0.1. The last row shifts both corners by 20 and
  // leaves the size as it was.
  const Row rows[] = {
      {"first message: the last bounds are zero", {0, 0, 800, -600}, 1},
      {"unchanged", {0, 0, 800, -600}, 0},
      {"origin x moved by exactly 0.1", {0.1, 0, 800, -600}, 1},
      {"origin by 0.099, corner by 0.05", {0.199, 0, 800.05, -600}, 0},
      {"corner moved by 0.1", {0.199, 0, 800.15, -600}, 1},
      {"moved down", {0.199, -20, 800.15, -620}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    state.bounds = row.bounds;
    const size_t before = invalidations();
    // Nothing is subscribed to this pair: the view is checked for a message that no handler takes,
    // too.
    dispatcher().handleMessage("C", "S", nullptr);
    EXPECT_EQ(invalidations() - before, row.invalidations);
  }
}

TEST_F(EventDispatcherTest, ANewToolOrAMovedCursorInvalidatesTheAnnotations) {
  openDocument();
  dispatcher().handleMessage("C", "S", nullptr);  // settles the view
  AIToolHandle pen = vhost::newTool("Pen");
  AIToolHandle brush = vhost::newTool("Brush");
  struct Row {
    const char* name;
    AIToolHandle tool;
    AIRealPoint cursor;
    size_t invalidations;
  };
  // A change of tool invalidates but leaves the remembered cursor alone, so the next message of
  // that tool invalidates once more. In the last four rows the cursor remembered is still near 10
  // when brush and then pen report 50. The eighth row therefore sees a move of 40 and stores 50,
  // and the ninth sees none. The order of the rows matters.
  const Row rows[] = {
      {"a new tool: the last cursor stays", pen, {10, 10}, 1},
      {"same tool, cursor away from the old last cursor", pen, {10, 10}, 1},
      {"same tool, same cursor", pen, {10, 10}, 0},
      {"moved by less than 0.001", pen, {10.0005, 10}, 0},
      {"moved by 0.001", pen, {10.0015, 10}, 1},
      {"another tool", brush, {50, 50}, 1},
      {"back to the first", pen, {50, 50}, 1},
      {"compared with the cursor before the tools changed", pen, {50, 50}, 1},
      {"now unchanged", pen, {50, 50}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vhost::ToolRecord record(row.tool, row.cursor);
    const size_t before = invalidations();
    dispatcher().handleMessage(kCallerAITool, kSelectorAITrackToolCursor, &record.record());
    EXPECT_EQ(invalidations() - before, row.invalidations);
  }
}

// --- Messages during a handler --------------------------------------------------------------------------

// A message that arrives while a handler runs used to free the outer
// message's copy and take its place: the outer handler then read freed
// memory, and its changes were lost or written over by the inner message's.
TEST_F(EventDispatcherTest, AMessageDuringAHandlerLeavesTheOuterMessageAndItsCopyInPlace) {
  // The handles are labels that tell who wrote what. The outer handler turns 0x100 into 0x101, the
  // update handler 0x200 into 0x201, and the nested run of the go handler 0x200 into 0x301.
  const auto outerItem = reinterpret_cast<AIMenuItemHandle>(0x100);
  const auto innerItem = reinterpret_cast<AIMenuItemHandle>(0x200);
  AIMenuMessage outer = vhost::menuRecord(outerItem);
  AIMenuMessage inner = vhost::menuRecord(innerItem);
  CountingCallback::Counts& outerCounts = counter("outerCounts");
  CountingCallback::Counts& innerCounts = counter("innerCounts");
  bool innerDone = false;
  subscribe(kCallerAIMenu, kSelectorAIUpdateMenuItem, innerCounts, [&] {
    // For this pair data points to the dispatcher's copy of the record. What the handler changes
    // there is written back to the sender's record, which the checks at the end of the test read.
    auto* copy = static_cast<AIMenuMessage*>(dispatcher().currentMessage()->data);
    EXPECT_EQ(copy->menuItem, innerItem);
    copy->menuItem = reinterpret_cast<AIMenuItemHandle>(0x201);
  });
  subscribe(kCallerAIMenu, kSelectorAIGoMenuItem, outerCounts, [&] {
    qdn::aip::Message* message = dispatcher().currentMessage();
    auto* copy = static_cast<AIMenuMessage*>(message->data);
    if (!innerDone) {
      // Set before the nested messages are sent. The second of them comes back into this same
      // handler, which would otherwise send them again without end.
      innerDone = true;
      // Another pair, then the same pair, each with its own record.
      EXPECT_EQ(dispatcher().handleMessage(kCallerAIMenu, kSelectorAIUpdateMenuItem, &inner), kHandled);
      EXPECT_EQ(dispatcher().currentMessage()->selector, kSelectorAIGoMenuItem);
      EXPECT_EQ(dispatcher().currentMessage()->data, copy);
      EXPECT_EQ(copy->menuItem, outerItem);
      AIMenuMessage same = vhost::menuRecord(innerItem);
      EXPECT_EQ(dispatcher().handleMessage(kCallerAIMenu, kSelectorAIGoMenuItem, &same), kHandled);
      // The nested message's change has reached its own record by the time handleMessage returns,
      // while the outer copy still holds 0x100.
      EXPECT_EQ(same.menuItem, reinterpret_cast<AIMenuItemHandle>(0x301));
      EXPECT_EQ(dispatcher().currentMessage()->data, copy);
      EXPECT_EQ(copy->menuItem, outerItem);
      // Written after both nested messages, through the pointer taken before them. It arrives in
      // the outer record only if that copy was neither freed nor replaced meanwhile.
      copy->menuItem = reinterpret_cast<AIMenuItemHandle>(0x101);
    } else {
      copy->menuItem = reinterpret_cast<AIMenuItemHandle>(0x301);
    }
  });
  EXPECT_EQ(dispatcher().handleMessage(kCallerAIMenu, kSelectorAIGoMenuItem, &outer), kHandled);
  EXPECT_EQ(outerCounts.calls, 2);
  EXPECT_EQ(innerCounts.calls, 1);
  EXPECT_EQ(outer.menuItem, reinterpret_cast<AIMenuItemHandle>(0x101));
  EXPECT_EQ(inner.menuItem, reinterpret_cast<AIMenuItemHandle>(0x201));
  // After everything has returned the current message is the outer one, although the nested ones
  // started later.
  EXPECT_EQ(dispatcher().currentMessage()->selector, kSelectorAIGoMenuItem);
}

TEST_F(EventDispatcherTest, ANotificationDuringANotifierLeavesTheOuterNotificationCurrent) {
  CountingCallback::Counts& fontCounts = counter("fontCounts");
  CountingCallback::Counts& menuCounts = counter("menuCounts");
  std::string seenAfter;
  // Registered before the font notifier because the inner record needs its handle, and the font
  // callback captures that record by reference.
  Notifier* menuNotifier = new Notifier("Menus", "AI Menu Changed Notifier", new CountingCallback(menuCounts));
  dispatcher().registerNotifier(menuNotifier);
  AINotifierMessage inner = vhost::notifierRecord(menuNotifier->handle(), "AI Menu Changed Notifier");
  dispatcher().registerNotifier(new Notifier("Fonts", "AI Font List Changed Notifier", new CountingCallback(fontCounts, [&] {
    dispatcher().handleMessage(kCallerAINotify, kSelectorAINotify, &inner);
    // Read after the nested notification has returned, so it shows whether the outer one was put
    // back as current. Otherwise it would give the menu type.
    seenAfter = dispatcher().currentNotification().type;
  })));
  // No pointer to the font notifier was kept, so it is looked up by its type to get the handle for
  // the record.
  AINotifierMessage outer =
      vhost::notifierRecord(dispatcher().notifierForType("AI Font List Changed Notifier")->handle(),
                            "AI Font List Changed Notifier");
  EXPECT_EQ(dispatcher().handleMessage(kCallerAINotify, kSelectorAINotify, &outer), kHandled);
  EXPECT_EQ(menuCounts.calls, 1);
  EXPECT_EQ(seenAfter, "AI Font List Changed Notifier");
}

TEST_F(EventDispatcherTest, AHandlerThatThrowsLeavesTheDispatcherBetweenMessages) {
  CountingCallback::Counts& throwing = counter("throwing");
  CountingCallback::Counts& plain = counter("plain");
  subscribe(kCallerAIMenu, "Throws", throwing, [] { throw std::runtime_error("client failure"); });
  subscribe("C", "Plain", plain);
  // A menu record, so that the handler throws while a message with data is current. The plain
  // message afterwards has none, which makes anything left behind visible.
  AIMenuMessage record = vhost::menuRecord(nullptr);
  // The exception passes through handleMessage to the sender; the dispatcher does not swallow it
  // or turn it into a result.
  EXPECT_THROW(dispatcher().handleMessage(kCallerAIMenu, "Throws", &record), std::runtime_error);
  EXPECT_EQ(dispatcher().handleMessage("C", "Plain", nullptr), kHandled);
  // Handled as a message of its own, not inside the one that threw.
  EXPECT_EQ(dispatcher().currentMessage()->selector, "Plain");
  // Null because this message came without a record. Data left over from the message that threw
  // would show up here.
  EXPECT_EQ(dispatcher().currentMessage()->data, nullptr);
}

}  // namespace qdnaipEventDispatcherTest
}  // namespace
