// A notification fanned out to the client notifiers of its type while their
// callbacks add and remove notifiers of that type, or replace their own
// callback: directly, from inside a menu command chosen during the
// notification, with the notification dispatched by hand or sent by the
// simulated host through the plug-in's entry point. Each case fires two
// notifications and compares who ran, each with its own notify message as
// the current message, against what was registered when each began. The
// AddressSanitizer build reports any read of freed memory.

#include <gtest/gtest.h>

#include <AIMenu.h>
#include <AINotifier.h>
#include <AITimer.h>
#include <winauto.h>

#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessages.h"
#include "qdncoreNotifier.h"
#include "qdncorePlugin.h"
#include "vhArtboards.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhMenus.h"
#include "vhMessages.h"
#include "vhNotifiers.h"
#include "vhRefusedAllocations.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {
namespace notifierFanOutTest {

using qdn::core::__IntDispatcherData;
using qdn::core::MenuItem;
using qdn::core::Notifier;
using qdn::core::NotifierType;
using qdn::core::NotifyMessage;
using qdntest::ActionCallback;
using Events = std::vector<std::string>;

// A type that the host delivers while no document is open and that the
// framework does not use itself.
const char* const kLanguage = "AI Current Language Changed Notifier";
// Another such type, for notifiers of a type other than the one notified.
const char* const kActivated = "AI Color Calibration Changed Notifier";

// How a notification reaches the plug-in.
enum class Firing { Dispatched, SentByHost };
// Where a callback takes its step.
enum class Inside { OwnCallback, MenuCommand };

class NotifierFanOutTest : public qdntest::CorePlugin {
 public:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
    stepItem_ = MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Fan Out Step",
                         ActionCallback([this] { runStep(); }));
    ASSERT_FALSE(stepItem_.isEmpty());
  }

  // A notifier of `type` named `name`, added to the dispatcher: it records
  // its name (with " other" unless the current message is its own notify
  // message), then, on its first run as the case's actor, takes the case's
  // step, and last reads what it captured.
  void add(const std::string& name, NotifierType type = qdn::core::notifierTypeFor(kLanguage)) {
    Notifier notifier(type, ActionCallback([this, name, mark = 1] {
                        const auto* message = dynamic_cast<NotifyMessage*>(
                            __IntDispatcherData::currentMessage(dispatcher()));
                        const bool own = message && message->notifier() && *message->notifier() == notifiers_[name];
                        events_.push_back(name + (own ? "" : " other"));
                        if (name == actor_ && step_) {
                          if (inside_ == Inside::MenuCommand)
                            vhost::Menus::instance().go(stepItem_.handle());
                          else
                            runStep();
                        }
                        // A plain read of the capture: the library's string code is not
                        // watched by the sanitizer.
                        runs_ += mark;
                      }));
    notifiers_[name] = notifier;
    __IntDispatcherData::addNotifier(dispatcher(), notifier);
  }
  void remove(const std::string& name) { __IntDispatcherData::removeNotifier(dispatcher(), notifiers_[name]); }
  void replaceCallback(const std::string& name, const std::string& replacement) {
    notifiers_[name].setCallback(ActionCallback([this, replacement] { events_.push_back(replacement); }));
  }

  // The dispatcher's active host notifier of the language type; null when
  // there is none.
  static AINotifierHandle subscription() {
    const std::string name = "Vorlane Test Notifier " + std::to_string(qdn::core::notifierTypeFor(kLanguage));
    for (AINotifierHandle handle : vhost::Notifiers::instance().notifiers())
      if (handle->name == name && handle->active) return handle;
    return nullptr;
  }

  // One notification of the language type; the names recorded.
  Events fire(Firing firing) {
    events_.clear();
    if (firing == Firing::SentByHost) {
      vhost::Notifiers::instance().notify(kLanguage);
    } else {
      AINotifierMessage record = vhost::notifierRecord(subscription(), kLanguage);
      __IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeNotifierNotify, &record);
    }
    EXPECT_TRUE(qdn::core::coreGlobals()->dispatchStack.empty());
    return events_;
  }

  // A notification of the other type, sent by the host.
  void notifyActivated() { vhost::Notifiers::instance().notify(kActivated); }

  // Removes every notifier the case left.
  void clear() {
    for (auto& [name, notifier] : notifiers_) __IntDispatcherData::removeNotifier(dispatcher(), notifier);
    notifiers_.clear();
    events_.clear();
  }

  const Events& heard() const { return events_; }

  // The step the actor takes on its first run.
  std::string actor_;
  Inside inside_ = Inside::OwnCallback;
  std::function<void(NotifierFanOutTest&)> step_;

 private:
  void runStep() {
    auto step = std::move(step_);
    step_ = nullptr;
    if (step) step(*this);
  }

  MenuItem stepItem_;
  std::map<std::string, Notifier> notifiers_;
  Events events_;
  int runs_ = 0;
};

// A case: the notifiers added first (in order), the one that takes the step,
// the step, and who runs in the notification during which it is taken and
// in the next one.
struct FanOutCase {
  const char* name;
  std::vector<std::string> added;
  std::string actor;
  std::function<void(NotifierFanOutTest&)> step;
  Events during;
  Events after;
  // Notifiers of the other type, added after those of `added`.
  std::vector<std::string> addedOfAnotherType = {};
};

std::function<void(NotifierFanOutTest&)> removing(std::vector<std::string> names) {
  return [names](NotifierFanOutTest& t) {
    for (const std::string& name : names) t.remove(name);
  };
}

const std::vector<FanOutCase>& fanOutCases() {
  static const std::vector<FanOutCase> cases = {
      {"the first removes itself", {"a", "b", "c"}, "a", removing({"a"}), {"a", "b", "c"}, {"b", "c"}},
      {"the middle one removes itself", {"a", "b", "c"}, "b", removing({"b"}), {"a", "b", "c"}, {"a", "c"}},
      {"the last one removes itself", {"a", "b", "c"}, "c", removing({"c"}), {"a", "b", "c"}, {"a", "b"}},
      {"one removes another that ran before it", {"a", "b", "c"}, "b", removing({"a"}), {"a", "b", "c"}, {"b", "c"}},
      {"one removes another that is still to run", {"a", "b", "c"}, "a", removing({"c"}), {"a", "b"}, {"a", "b"}},
      {"one removes the next one", {"a", "b", "c"}, "a", removing({"b"}), {"a", "c"}, {"a", "c"}},
      {"one adds a notifier of the type",
       {"a", "b", "c"},
       "b",
       [](NotifierFanOutTest& t) { t.add("d"); },
       {"a", "b", "c"},
       {"a", "b", "c", "d"}},
      {"one removes itself and adds a notifier of the type",
       {"a", "b"},
       "a",
       [](NotifierFanOutTest& t) {
         t.remove("a");
         t.add("d");
       },
       {"a", "b"},
       {"b", "d"}},
      {"the only one removes itself", {"a"}, "a", removing({"a"}), {"a"}, {}},
      {"the last of the type removes itself after the others", {"a", "b", "c"}, "a", removing({"b", "c", "a"}), {"a"}, {}},
      {"one removes every notifier of the type, itself among them",
       {"a", "b", "c"},
       "b",
       removing({"a", "b", "c"}),
       {"a", "b"},
       {}},
      {"the only one removes itself and adds a notifier of the type",
       {"a"},
       "a",
       [](NotifierFanOutTest& t) {
         t.remove("a");
         t.add("d");
       },
       {"a"},
       {"d"}},
      // A notification of another type nested in one's callback: its
      // notifiers run with their own messages, and the outer ones go on with
      // theirs.
      {"one's callback brings a notification of another type",
       {"a", "b", "c"},
       "b",
       [](NotifierFanOutTest& t) { t.notifyActivated(); },
       {"a", "b", "x", "y", "c"},
       {"a", "b", "c"},
       {"x", "y"}},
      {"one removes a notifier of another type, then that type is notified",
       {"a", "b", "c"},
       "b",
       [](NotifierFanOutTest& t) {
         t.remove("x");
         t.notifyActivated();
       },
       {"a", "b", "y", "c"},
       {"a", "b", "c"},
       {"x", "y"}},
      {"one removes the only notifier of another type, then that type is notified",
       {"a", "b"},
       "a",
       [](NotifierFanOutTest& t) {
         t.remove("x");
         t.notifyActivated();
       },
       {"a", "b"},
       {"a", "b"},
       {"x"}},
  };
  return cases;
}

// Every case fired both ways, its step taken both ways.
void runCases(NotifierFanOutTest& t, const std::vector<FanOutCase>& cases) {
  for (const Firing firing : {Firing::Dispatched, Firing::SentByHost}) {
    for (const Inside inside : {Inside::OwnCallback, Inside::MenuCommand}) {
      for (const FanOutCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (firing == Firing::SentByHost ? ", sent by the host" : ", dispatched") +
                     (inside == Inside::MenuCommand ? ", in a menu command" : ", in its callback"));
        for (const std::string& name : c.added) t.add(name);
        for (const std::string& name : c.addedOfAnotherType) t.add(name, qdn::core::notifierTypeFor(kActivated));
        t.actor_ = c.actor;
        t.inside_ = inside;
        t.step_ = c.step;
        EXPECT_EQ(t.fire(firing), c.during);
        EXPECT_FALSE(t.step_) << "the step was not taken";
        EXPECT_EQ(t.fire(firing), c.after);
        // The host subscription of the type lasts exactly while the type
        // has notifiers.
        EXPECT_EQ(t.subscription() != nullptr, !c.after.empty());
        t.clear();
        EXPECT_EQ(t.subscription(), nullptr);
      }
    }
  }
}

TEST_F(NotifierFanOutTest, EachNotifierRegisteredWhenTheNotificationBeganRunsOnceWithItsOwnMessage) {
  runCases(*this, fanOutCases());
}

// The plug-in's allocation to refuse (0: none) and those made so far; the
// host's own work is never refused.
long gRefusedAllocation = 0;
long gAllocationsMade = 0;
bool refuseNthOfThePlugins(size_t, bool) {
  if (vhost::HostWork::running() || gRefusedAllocation == 0) return false;
  return ++gAllocationsMade == gRefusedAllocation;
}

// A notification with each of the plug-in's allocations refused in turn:
// the dispatch ends, every message it prepared for the notifiers is freed
// (the leak checker's check, in the sanitizer build), and the next
// notification reaches every notifier.
TEST_F(NotifierFanOutTest, ANotificationThatRunsOutOfMemoryFreesWhatItPrepared) {
  for (const char* name : {"a", "b", "c"}) add(name);
  vhost::setAllocationRefusal(refuseNthOfThePlugins);
  long points = 0;
  for (bool reached = true; reached; ++points) {
    gAllocationsMade = 0;
    gRefusedAllocation = points + 1;
    try {
      AINotifierMessage record = vhost::notifierRecord(subscription(), kLanguage);
      __IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeNotifierNotify, &record);
    } catch (const std::bad_alloc&) {
    }
    gRefusedAllocation = 0;
    reached = gAllocationsMade >= points + 1;
  }
  vhost::setAllocationRefusal(nullptr);
  EXPECT_GT(points, 3);
  EXPECT_EQ(fire(Firing::Dispatched), (Events{"a", "b", "c"}));
  if (__lsan_do_recoverable_leak_check) EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "leaked (the report above)";
  clear();
}

// A client that shuts the plug-in down from a notifier's callback, or from a
// menu command chosen in it: the notification ends there, and nothing of
// the dispatcher that went is read or written after it.
class NotifierShutdownTest : public NotifierFanOutTest {
 protected:
  void shutDownInside(Inside inside) {
    for (const char* name : {"a", "b", "c"}) add(name);
    actor_ = "b";
    inside_ = inside;
    step_ = [this](NotifierFanOutTest&) { plugin().shutdown(); };
    vhost::Notifiers::instance().notify(kLanguage);
    EXPECT_FALSE(step_) << "the step was not taken";
    EXPECT_TRUE(plugin().isShutDown());
    EXPECT_EQ(heard(), (Events{"a", "b"}));
  }
};

TEST_F(NotifierShutdownTest, ShuttingDownFromANotifiersCallbackEndsTheNotification) {
  shutDownInside(Inside::OwnCallback);
}

TEST_F(NotifierShutdownTest, ShuttingDownFromAMenuCommandInANotifiersCallbackEndsTheNotification) {
  shutDownInside(Inside::MenuCommand);
}

// The artboard watcher raises its notifications from its host timer: a
// callback that shuts the plug-in down ends the watcher's check there.
TEST_F(NotifierShutdownTest, ShuttingDownFromAnArtboardNotifiersCallbackEndsTheWatchersCheck) {
  vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Boards"));
  ASSERT_NE(document, nullptr);
  Events heard;
  const Notifier first(qdn::core::NotifierTypeArtboardAdded, ActionCallback([&] {
                         heard.push_back("first");
                         plugin().shutdown();
                       }));
  const Notifier second(qdn::core::NotifierTypeArtboardAdded, ActionCallback([&] { heard.push_back("second"); }));
  const Notifier removed(qdn::core::NotifierTypeArtboardRemoved, ActionCallback([&] { heard.push_back("removed"); }));
  for (const Notifier* notifier : {&first, &second, &removed})
    __IntDispatcherData::addNotifier(dispatcher(), *notifier);
  vhost::Notifiers& host = vhost::Notifiers::instance();
  host.advanceTimers(10);
  vhost::addArtboard(*document, vhost::Artboard{"New", vhost::Box{600, 0, 100, 100}});
  host.advanceTimers(10);
  EXPECT_TRUE(plugin().isShutDown());
  EXPECT_EQ(heard, Events{"first"});
  host.advanceTimers(10);
  EXPECT_EQ(heard, Events{"first"});
}

// The host refuses to stop any notifier or timer as a client shuts the
// plug-in down from a notifier's callback and from an artboard notifier's:
// the monolith whose fan-out runs and the artboard watcher's timer are
// given back as their going gives them back, and nothing raises where no
// caller could meet it (the process would end).
TEST_F(NotifierShutdownTest, StopsRefusedAsAClientShutsDownFromANotificationEndNothing) {
  vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Boards"));
  ASSERT_NE(document, nullptr);
  const SPErr refused = SPFourCC("Fail");
  Events heard;
  const Notifier shuttingDown(qdn::core::notifierTypeFor(kLanguage), ActionCallback([&] {
                                heard.push_back("shutting down");
                                host().failFunction(kAINotifierSuite, kAINotifierSuiteVersion, 4, refused);
                                host().failFunction(kAITimerSuite, kAITimerSuiteVersion, 3, refused);
                                try {
                                  plugin().shutdown();
                                } catch (...) {
                                  heard.push_back("raised");
                                }
                                host().clearFailures();
                              }));
  const Notifier boards(qdn::core::NotifierTypeArtboardAdded, ActionCallback([&] { heard.push_back("boards"); }));
  for (const Notifier* notifier : {&shuttingDown, &boards}) __IntDispatcherData::addNotifier(dispatcher(), *notifier);
  vhost::Notifiers::instance().notify(kLanguage);
  EXPECT_TRUE(plugin().isShutDown());
  EXPECT_EQ(heard, Events{"shutting down"});
  vhost::addArtboard(*document, vhost::Artboard{"New", vhost::Box{600, 0, 100, 100}});
  vhost::Notifiers::instance().advanceTimers(10);
  EXPECT_EQ(heard, Events{"shutting down"});
}

// Replacing the running callback must leave it whole until it returns.
class NotifierReplacedCallbackTest : public NotifierFanOutTest {};

TEST_F(NotifierReplacedCallbackTest, ACallbackReplacedWhileItRunsFinishesAndTheReplacementRunsNextTime) {
  runCases(*this, {{"one replaces its own callback",
                    {"a", "b", "c"},
                    "b",
                    [](NotifierFanOutTest& t) { t.replaceCallback("b", "b replaced"); },
                    {"a", "b", "c"},
                    {"a", "b replaced", "c"}},
                   {"the only one replaces its own callback",
                    {"a"},
                    "a",
                    [](NotifierFanOutTest& t) { t.replaceCallback("a", "a replaced"); },
                    {"a"},
                    {"a replaced"}}});
}

// The artboard types are raised by the dispatcher's own watcher: the same
// rules hold for them, with the watcher's timer sent by the host's clock.
TEST_F(NotifierFanOutTest, AnArtboardNotificationSurvivesTheLastNotifierOfItsTypeRemovingItself) {
  vhost::Document* document = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Boards"));
  ASSERT_NE(document, nullptr);
  const NotifierType added = qdn::core::NotifierTypeArtboardAdded;
  Events heard;
  Notifier first, second, once;
  first = Notifier(added, ActionCallback([&] {
                     heard.push_back("first");
                     __IntDispatcherData::removeNotifier(dispatcher(), second);
                   }));
  second = Notifier(added, ActionCallback([&] { heard.push_back("second"); }));
  int onceRuns = 0;
  once = Notifier(added, ActionCallback([&, mark = 1] {
                    __IntDispatcherData::removeNotifier(dispatcher(), first);
                    __IntDispatcherData::removeNotifier(dispatcher(), once);
                    heard.push_back("listened once");
                    onceRuns += mark;
                  }));
  for (const Notifier* notifier : {&first, &second, &once}) __IntDispatcherData::addNotifier(dispatcher(), *notifier);
  vhost::Notifiers& host = vhost::Notifiers::instance();
  // The watcher first records the document, then sees the new artboard.
  host.advanceTimers(10);
  ASSERT_EQ(heard, Events{});
  vhost::addArtboard(*document, vhost::Artboard{"New", vhost::Box{600, 0, 100, 100}});
  host.advanceTimers(10);
  EXPECT_EQ(heard, (Events{"first", "listened once"}));
  EXPECT_EQ(onceRuns, 1);
  vhost::addArtboard(*document, vhost::Artboard{"Newer", vhost::Box{800, 0, 100, 100}});
  host.advanceTimers(10);
  EXPECT_EQ(heard, (Events{"first", "listened once"}));
}

// A type whose host notifier could not be made is subscribed with its next
// notifier: the host refused the notifier (which is told), or could not
// convert its name (which ends the registration with the host's error).
TEST_F(NotifierFanOutTest, ATypeWhoseHostNotifierFailedIsSubscribedWithItsNextNotifier) {
  struct Refusal {
    const char* name;
    const char* suite;
    int version;
    int function;
  };
  const Refusal refusals[] = {{"the host refuses the notifier", "AI Notifier Suite", 4, 0},
                              {"the host cannot convert its name", "AI Unicode String Suite", 10, 8}};
  const NotifierType type = qdn::core::notifierTypeFor(kLanguage);
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    Events heard;
    const Notifier refused(type, ActionCallback([&] { heard.push_back("refused"); }));
    vhost::Host::instance().failFunction(refusal.suite, refusal.version, refusal.function, kSPBadParameterError, 1);
    winauto::clearDebugOutput();
    bool raised = false;
    try {
      __IntDispatcherData::addNotifier(dispatcher(), refused);
    } catch (...) {
      // The conversion's error reaches the caller.
      raised = true;
    }
    vhost::Host::instance().clearFailures();
    EXPECT_EQ(subscription(), nullptr);
    // Raised to the caller, or told: never lost in silence.
    EXPECT_EQ(raised, winauto::debugOutput().empty());
    if (!raised) EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{"General plugin error: 1002\n"});

    const Notifier later(type, ActionCallback([&] { heard.push_back("later"); }));
    __IntDispatcherData::addNotifier(dispatcher(), later);
    ASSERT_NE(subscription(), nullptr);
    EXPECT_EQ(vhost::Notifiers::instance().notify(kLanguage), 1);
    EXPECT_EQ(heard, Events{"later"});
    // Whatever the failed registration left, removing both ends the
    // subscription.
    EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), refused));
    EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), later));
    EXPECT_EQ(subscription(), nullptr);
  }
}

}  // namespace notifierFanOutTest
}  // namespace
