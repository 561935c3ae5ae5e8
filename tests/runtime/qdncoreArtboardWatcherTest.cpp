// The artboard notifier types (184 to 187): the watcher's host timer, made
// with the first of them and running while any of them is wanted, and the
// watcher's comparison of the current document's artboards with what it saw
// before. The timer's messages are dispatched here as the host sends them.

#include <gtest/gtest.h>

#include <AITimer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreNotifier.h"
#include "qdncorePlugin.h"
#include "vhArtboards.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

namespace {

using qdn::core::__IntDispatcherData;
using qdn::core::Notifier;
using qdn::core::NotifierType;
using qdntest::FunctionCallback;
using Events = std::vector<std::string>;

constexpr NotifierType kAdded = qdn::core::NotifierTypeArtboardAdded;
constexpr NotifierType kRemoved = qdn::core::NotifierTypeArtboardRemoved;
constexpr NotifierType kChanged = qdn::core::NotifierTypeArtboardChanged;
constexpr NotifierType kCurrent = qdn::core::NotifierTypeCurrentArtboardChanged;

// Three artboards, the first one active.
const char* const kThreeArtboards = R"({"name": "Three", "layers": [{"name": "L"}], "artboards": [
    {"name": "A", "bounds": [0, 0, 100, 100]}, {"name": "B", "bounds": [200, 0, 100, 100]},
    {"name": "C", "bounds": [400, 0, 100, 100]}]})";

class ArtboardWatcherTest : public qdntest::CorePlugin {
 protected:
  // A notifier of `type` that records `name` each time it runs, added to the
  // dispatcher.
  Notifier watch(NotifierType type, const std::string& name) {
    const Notifier notifier(type, FunctionCallback([this, name] { events.push_back(name); }));
    __IntDispatcherData::addNotifier(dispatcher(), notifier);
    return notifier;
  }
  // One of each artboard type.
  void watchAll() {
    kept.push_back(watch(kAdded, "added"));
    kept.push_back(watch(kRemoved, "removed"));
    kept.push_back(watch(kChanged, "changed"));
    kept.push_back(watch(kCurrent, "current"));
  }

  // The watcher's host timer (the newest, for a test that starts the
  // plug-in again); null when there is none.
  static AITimerHandle timer() {
    AITimerHandle found = nullptr;
    for (AITimerHandle handle : vhost::Notifiers::instance().timers())
      if (handle->name == "Vorlane Test __QDN_CORE_ARTBOARD_TIMER") found = handle;
    return found;
  }
  // Sends `calls` messages of the watcher's timer through the dispatcher, as
  // the host does at each tick while the timer is active.
  void tick(int calls = 3) {
    for (int i = 0; i < calls; ++i) {
      AITimerMessage record = vhost::timerRecord(timer());
      __IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeTimerGo, &record);
    }
  }
  // The events since the last call.
  Events take() {
    Events taken;
    taken.swap(events);
    return taken;
  }


  Events events;
  std::vector<Notifier> kept;
};

TEST_F(ArtboardWatcherTest, TheTimerRunsWhileAnArtboardTypeIsWanted) {
  EXPECT_EQ(timer(), nullptr);
  const Notifier current = watch(kCurrent, "current");
  ASSERT_NE(timer(), nullptr);
  EXPECT_TRUE(timer()->active);
  EXPECT_EQ(timer()->period, 1);  // 0.02 s in whole ticks of 1/60 s
  // The artboard types are subscribed with the host under made-up names.
  bool subscribed = false;
  for (AINotifierHandle handle : vhost::Notifiers::instance().notifiers())
    subscribed = subscribed || (handle->name == "Vorlane Test Notifier 187" &&
                                handle->type == "__QDN_CORE_CUSTOM_NOTIFIER_187");
  EXPECT_TRUE(subscribed);

  // The timer is activated once for each newly wanted type; a notifier
  // added again changes nothing.
  host().clearLog();
  __IntDispatcherData::addNotifier(dispatcher(), current);
  const Notifier added = watch(kAdded, "added");
  const Notifier addedAgain = watch(kAdded, "added again");
  EXPECT_EQ(host().callCount(kAITimerSuite, kAITimerSuiteVersion, 3), 1u);
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), added));
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), current));
  EXPECT_TRUE(timer()->active);  // "added again" is still wanted
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), addedAgain));
  EXPECT_FALSE(timer()->active);
  // Wanted again: the same timer runs again.
  const AITimerHandle first = timer();
  const Notifier changed = watch(kChanged, "changed");
  EXPECT_EQ(timer(), first);
  EXPECT_TRUE(timer()->active);
}

TEST_F(ArtboardWatcherTest, ChangesMadeInTheHostAreRaisedOnEveryThirdCall) {
  vhost::Document* document = qdntest::openDocument(kThreeArtboards);
  watchAll();
  // The first working call records the document and raises nothing.
  tick();
  EXPECT_EQ(take(), Events{});

  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{600, 0, 10, 10}});
  tick(2);
  EXPECT_EQ(take(), Events{});
  tick(1);
  EXPECT_EQ(take(), Events{"added"});

  document->artboards()[1].name = "Renamed";
  tick();
  EXPECT_EQ(take(), Events{"changed"});
  document->artboards()[2].rulerOrigin = AIRealPoint{0, 12};
  tick();
  EXPECT_EQ(take(), Events{"changed"});
  // Less than the tolerance in every coordinate is no change.
  document->artboards()[0].bounds.left += 9e-5;
  document->artboards()[0].bounds.height -= 9e-5;
  tick();
  EXPECT_EQ(take(), Events{});

  document->setActiveArtboard(2);
  tick();
  EXPECT_EQ(take(), Events{"current"});
  tick();
  EXPECT_EQ(take(), Events{});
}

// Artboards are known by index only: deleting the first of three shows as
// the removal of the last index and changes of the two that moved up.
TEST_F(ArtboardWatcherTest, DeletingTheFirstOfThreeIsARemovalAndAChange) {
  vhost::Document* document = qdntest::openDocument(kThreeArtboards);
  watchAll();
  tick();
  ASSERT_TRUE(vhost::deleteArtboard(*document, 0));
  tick();
  EXPECT_EQ(take(), (Events{"removed", "changed"}));
  // The record now matches the document.
  tick();
  EXPECT_EQ(take(), Events{});
}

TEST_F(ArtboardWatcherTest, AnotherDocumentIsRecordedWithoutNotifications) {
  qdntest::openDocument(kThreeArtboards);
  watchAll();
  tick();
  vhost::Document* other = qdntest::openDocument(
      R"({"name": "Other", "layers": [{"name": "L"}], "artboards": [{"name": "Only", "bounds": [0, 0, 5, 5]}]})");
  tick();
  EXPECT_EQ(take(), Events{});
  vhost::Documents::instance().closeAll();
  tick();
  EXPECT_EQ(take(), Events{});
  // After a call without a document, the next document is recorded afresh.
  other = qdntest::openDocument(kThreeArtboards);
  other->setActiveArtboard(1);
  tick();
  EXPECT_EQ(take(), Events{});
}

TEST_F(ArtboardWatcherTest, OnlyEnabledNotifiersRunAndOnlyForWantedTypes) {
  vhost::Document* document = qdntest::openDocument(kThreeArtboards);
  const Notifier first = watch(kAdded, "first");
  const Notifier second = watch(kAdded, "second");
  Notifier silent = watch(kAdded, "silent");
  silent.disable();
  tick();
  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{}});
  // Not wanted: renaming and a new active artboard raise nothing.
  document->artboards()[0].name = "Renamed";
  document->setActiveArtboard(2);
  tick();
  EXPECT_EQ(take(), (Events{"first", "second"}));

  // With one of two removed, the other still hears of additions.
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), first));
  vhost::addArtboard(*document, vhost::Artboard{"E", vhost::Box{}});
  tick();
  EXPECT_EQ(take(), Events{"second"});
}

// Each type compares with the document as the last check saw it, whatever
// other types are wanted or were wanted before: what changed while a type
// was not wanted is not told to a notifier added since, and what changes
// later is told to a type watched alone.
TEST_F(ArtboardWatcherTest, EachTypeComparesWithTheLastCheckWhicheverTypesAreWanted) {
  const struct Row {
    const char* what;
    NotifierType first;                               // watched from the start
    std::function<void(vhost::Document&)> before;     // a change, then a check
    NotifierType second;                              // watched from then on
    std::function<void(vhost::Document&)> after;      // a change, then a check
    size_t told;                                      // runs of the second then
  } rows[] = {
      {"added where one was removed", kAdded, [](vhost::Document& d) { vhost::deleteArtboard(d, 2); }, kAdded,
       [](vhost::Document& d) { vhost::addArtboard(d, vhost::Artboard{"D", vhost::Box{600, 0, 10, 10}}); },
       1},
      {"removed after being added", kRemoved,
       [](vhost::Document& d) { vhost::addArtboard(d, vhost::Artboard{"D", vhost::Box{600, 0, 10, 10}}); }, kRemoved,
       [](vhost::Document& d) { vhost::deleteArtboard(d, 3); }, 1},
      {"changed after being added", kChanged,
       [](vhost::Document& d) { vhost::addArtboard(d, vhost::Artboard{"D", vhost::Box{600, 0, 10, 10}}); }, kChanged,
       [](vhost::Document& d) { d.artboards()[3].name = "Renamed"; }, 1},
      {"a rename before changes were watched", kAdded, [](vhost::Document& d) { d.artboards()[1].name = "Renamed"; },
       kChanged, [](vhost::Document&) {}, 0},
      {"another current one before it was watched", kAdded, [](vhost::Document& d) { d.setActiveArtboard(2); },
       kCurrent, [](vhost::Document&) {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    vhost::Document* document = qdntest::openDocument(kThreeArtboards);
    std::vector<Notifier> watching{watch(row.first, "first")};
    tick();
    row.before(*document);
    tick();
    take();
    watching.push_back(watch(row.second, "second"));
    row.after(*document);
    tick();
    const Events told = take();
    EXPECT_EQ(static_cast<size_t>(std::count(told.begin(), told.end(), "second")), row.told);
    vhost::Documents::instance().closeAll();
    tick();
    for (const Notifier& notifier : watching) __IntDispatcherData::removeNotifier(dispatcher(), notifier);
  }
}

TEST_F(ArtboardWatcherTest, NothingIsWatchedWhileTheTimerIsStopped) {
  vhost::Document* document = qdntest::openDocument(kThreeArtboards);
  const Notifier added = watch(kAdded, "added");
  tick();
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), added));
  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{}});
  // A stray message of the stopped timer changes nothing.
  tick();
  EXPECT_EQ(qdn::core::coreGlobals()->artboardTicks, 0);
  // Wanted again, the watcher goes on from the record it kept: D is new.
  const Notifier again = watch(kAdded, "again");
  tick();
  EXPECT_EQ(take(), Events{"again"});
}

// The host refuses to stop the timer as the last artboard notifier goes
// (a client's shutdown may be removing it among other things): the removal
// is done and raises nothing; the timer's next message checks nothing and
// stops it, and the watcher, wanted again, goes on from its record.
TEST_F(ArtboardWatcherTest, AStopTheHostRefusedAsTheLastNotifierGoesRaisesNothingAndTheNextTickStopsIt) {
  vhost::Document* document = qdntest::openDocument(kThreeArtboards);
  const Notifier added = watch(kAdded, "added");
  tick();
  host().failFunction(kAITimerSuite, kAITimerSuiteVersion, 3, SPFourCC("FAIL"), 1);  // SetTimerActive
  bool removed = false;
  EXPECT_NO_THROW(removed = __IntDispatcherData::removeNotifier(dispatcher(), added));
  host().clearFailures();
  EXPECT_TRUE(removed);
  ASSERT_NE(timer(), nullptr);
  EXPECT_TRUE(timer()->active);
  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{}});
  host().clearLog();
  tick(1);
  EXPECT_FALSE(timer()->active);
  EXPECT_EQ(host().callCount(kAITimerSuite, kAITimerSuiteVersion, 3), 1u);
  EXPECT_EQ(qdn::core::coreGlobals()->artboardTicks, 0);
  EXPECT_EQ(take(), Events{});
  const Notifier again = watch(kAdded, "again");
  tick();
  EXPECT_EQ(take(), Events{"again"});
}

// Each host call of a client's first artboard notifier, refused alone: the
// add raises the refusal or is done, and either way the client's add again
// (a retry after a raise) leaves the notifier heard at the next change,
// once.
TEST_F(ArtboardWatcherTest, AnAddTheHostRefusedIsWholeAfterTheRetry) {
  const SPErr refused = SPFourCC("FAIL");
  // The calls of a clean first add.
  std::vector<std::pair<vhost::SuiteCall, size_t>> called;
  {
    host().clearLog();
    const Notifier clean = watch(kAdded, "clean");
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite != "SP Basic Suite" &&
          std::find_if(called.begin(), called.end(), [&](const auto& seen) { return seen.first == call; }) ==
              called.end())
        called.emplace_back(call, host().callCount(call.suite, call.version, call.function));
    ASSERT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), clean));
    deletePlugin();
  }
  ASSERT_FALSE(called.empty());
  for (const auto& [call, calls] : called) {
    for (size_t nth = 0; nth < calls; ++nth) {
      SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
      startPlugin();
      vhost::Document* document = qdntest::openDocument(kThreeArtboards);
      const Notifier added(kAdded, FunctionCallback([this] { events.push_back("added"); }));
      host().failFunction(call.suite, call.version, call.function, refused, 1, static_cast<int>(nth));
      try {
        __IntDispatcherData::addNotifier(dispatcher(), added);
      } catch (const ai::Error& error) {
        // A timer the host refused to make is refused again as it is stopped.
        EXPECT_TRUE(error.code() == refused || error.code() == kSPBadParameterError) << error.code();
      }
      host().clearFailures();
      EXPECT_NO_THROW(__IntDispatcherData::addNotifier(dispatcher(), added));
      ASSERT_NE(timer(), nullptr);
      EXPECT_TRUE(timer()->active);
      tick();
      EXPECT_EQ(take(), Events{});
      vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{600, 0, 10, 10}});
      tick();
      EXPECT_EQ(take(), Events{"added"});
      EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), added));
      deletePlugin();
      vhost::Documents::instance().closeAll();
    }
  }
  startPlugin();
}

// Each host function a check calls, refused at each of its calls alone: the
// check is raised or put off, tells nothing that did not happen, and the
// next check tells what it could not, so that both together tell exactly
// what a check the host answered whole tells; the record then matches the
// document.
TEST_F(ArtboardWatcherTest, ACheckTheHostRefusedTellsWhatChangedAtTheNextOne) {
  const SPErr refused = SPFourCC("FAIL");
  struct Row {
    const char* what;
    std::function<void(vhost::Document&)> change;
  };
  const Row rows[] = {
      {"added, renamed and made current",
       [](vhost::Document& document) {
         vhost::addArtboard(document, vhost::Artboard{"D", vhost::Box{600, 0, 10, 10}});
         document.artboards()[1].name = "Renamed";
         document.setActiveArtboard(2);
       }},
      {"the first deleted", [](vhost::Document& document) { ASSERT_TRUE(vhost::deleteArtboard(document, 0)); }},
      {"nothing", [](vhost::Document&) {}},
  };
  watchAll();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A check the host answers whole, and the host functions it calls.
    vhost::Document* document = qdntest::openDocument(kThreeArtboards);
    tick();
    row.change(*document);
    host().clearLog();
    tick();
    const Events clean = take();
    std::vector<std::pair<vhost::SuiteCall, size_t>> called;
    for (const vhost::SuiteCall& call : host().calls())
      if (std::find_if(called.begin(), called.end(), [&](const auto& seen) { return seen.first == call; }) ==
          called.end())
        called.emplace_back(call, host().callCount(call.suite, call.version, call.function));
    vhost::Documents::instance().closeAll();
    tick();
    for (const auto& [call, calls] : called) {
      if (call.suite == "SP Basic Suite") continue;
      for (size_t nth = 0; nth < calls; ++nth) {
        SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
        document = qdntest::openDocument(kThreeArtboards);
        tick();
        ASSERT_EQ(take(), Events{});
        row.change(*document);
        host().failFunction(call.suite, call.version, call.function, refused, 1, static_cast<int>(nth));
        bool raised = false;
        try {
          tick();
        } catch (const ai::Error& error) {
          raised = true;
          EXPECT_EQ(error.code(), refused);
        }
        host().clearFailures();
        Events told = take();
        // Unraised, a refusal had no effect, or put the whole check off (the
        // timer's state refused) to the next one.
        if (!raised && told != clean) EXPECT_EQ(told, Events{}) << "a refusal neither raised nor without effect";
        tick();
        for (const std::string& event : take()) told.push_back(event);
        EXPECT_EQ(told, clean);
        tick();
        EXPECT_EQ(take(), Events{});
        vhost::Documents::instance().closeAll();
        tick();
      }
    }
  }
}

TEST_F(ArtboardWatcherTest, ShuttingDownStopsTheTimer) {
  vhost::Document* document = qdntest::openDocument(kThreeArtboards);
  watchAll();
  tick();
  const AITimerHandle stopped = timer();
  deletePlugin();
  EXPECT_FALSE(stopped->active);
  // The host's last messages of the timer find nothing to run.
  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{}});
  EXPECT_EQ(vhost::Notifiers::instance().advanceTimers(6), 0);
  EXPECT_EQ(take(), Events{});
}

}  // namespace
