// The dispatcher of the plug-in handle running in the test's process, fed
// the simulated host's message records directly.

#include "qdncoreDispatcher.h"

#include <gtest/gtest.h>

#include <AIMenu.h>
#include <AINotifier.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestPlugin.h"
#include "qdnaipEventDispatcher.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreMenuItem.h"
#include "qdncoreMessages.h"
#include "qdncoreNotifier.h"
#include "qdncorePlugin.h"
#include "qdnpuiBasePlugin.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

namespace {

using qdn::core::__IntDispatcherData;
using qdn::core::Message;
using qdn::core::MessageType;
using qdn::core::MenuItem;
using qdn::core::MenuMessage;
using qdn::core::Notifier;
using qdn::core::NotifierType;
using qdn::core::NotifyMessage;
using Events = std::vector<std::string>;

using qdntest::ActionCallback;

// Two notifier types that the host delivers while no document is open, and
// that the framework does not use itself.
const char* const kLanguage = "AI Current Language Changed Notifier";
// Nesting needs a second type, because a notification of the type already in dispatch is refused.
const char* const kMenuChanged = "AI Menu Changed Notifier";

// Tests send host records through the helpers below, while the callbacks they registered write
// what they see into events_. Comparing the whole list afterwards checks the order and the number
// of calls as well as their content.
class DispatcherTest : public qdntest::CorePlugin {
 protected:
  int32_t dispatch(MessageType type, void* record) { return __IntDispatcherData::dispatch(dispatcher(), type, record); }
  Message* current() { return __IntDispatcherData::currentMessage(dispatcher()); }
  qdn::core::CoreGlobals& globals() { return *qdn::core::coreGlobals(); }
  qdn::aip::EventDispatcher& events() { return *qdn::pui::BasePlugin::instance()->eventDispatcher(); }

  // Sends ("AI Menu", selector) for `item`, through the dispatcher.
  int32_t menu(MessageType type, const MenuItem& item) {
    // The record is a local that lives only for this one dispatch.
    AIMenuMessage record = vhost::menuRecord(item.handle());
    return dispatch(type, &record);
  }

  // Runs `action` for every ("AI Menu", "AI Update") the host bridge
  // receives.
  void onMenuUpdate(std::function<void()> action) {
    events().subscribe("AI Menu", "AI Update", new qdntest::CountingCallback(updates, std::move(action)));
  }

  // An item of "Object Utilities" whose callback runs `action`.
  MenuItem item(const std::string& text, std::function<void()> action) {
    return MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, text, ActionCallback(std::move(action)));
  }

  // A notifier of the host type `name` that runs `action`, added to the
  // dispatcher.
  Notifier addNotifier(const char* name, std::function<void()> action) {
    // The host name is turned into the framework's type number here and again in notify(), so both
    // sides meet at the same type.
    const Notifier notifier(qdn::core::notifierTypeFor(name), ActionCallback(std::move(action)));
    __IntDispatcherData::addNotifier(dispatcher(), notifier);
    return notifier;
  }

  // The host notifiers registered for notifier type `type` by the
  // dispatcher.
  std::vector<AINotifierHandle> hostNotifiers(NotifierType type) {
    std::vector<AINotifierHandle> found;
    // The dispatcher's host notifiers are known by their name, the plug-in's name followed by the
    // type number: type 5000 is looked up as "Vorlane Test Notifier 5000".
    for (AINotifierHandle handle : vhost::Notifiers::instance().notifiers())
      if (handle->name == "Vorlane Test Notifier " + std::to_string(type)) found.push_back(handle);
    return found;
  }

  // Sends ("AI Notifier", "AI Notify") of host type `name` through the
  // dispatcher, for the dispatcher's host notifier of that type.
  int32_t notify(const char* name) {
    const std::vector<AINotifierHandle> handles = hostNotifiers(qdn::core::notifierTypeFor(name));
    // Without a subscription the record carries a null handle and just the type name, since
    // front() must not be called on an empty vector.
    AINotifierMessage record = vhost::notifierRecord(handles.empty() ? nullptr : handles.front(), name);
    return dispatch(qdn::core::MessageTypeNotifierNotify, &record);
  }

  // The notifier of the current message when it is a notify message.
  const Notifier* currentNotifier() {
    // The cast gives null both for a message of another kind and for no current message, so
    // callers need a single check.
    auto* message = dynamic_cast<NotifyMessage*>(current());
    return message ? message->notifier() : nullptr;
  }

  // Callbacks append here in the order they run; some tests also use the size as a step counter.
  Events events_;
  // The counts of the callbacks subscribed with the host bridge, which
  // deletes them only when the plug-in shuts down, after the test.
  qdntest::CountingCallback::Counts updates;
  qdntest::CountingCallback::Counts counts;
};

// --- Menus -------------------------------------------------------------------------

TEST_F(DispatcherTest, ChoosingAnItemRunsItsCallbackOnceWithTheMenuMessageCurrent) {
  int menuGoCallbacks = 0;
  // This callback sits on the host bridge's side, so its count shows whether a menu command was
  // passed on to the bridge.
  plugin().setMenuGoCallback(ActionCallback([&] { ++menuGoCallbacks; }));
  // Declared before it is assigned because the callback compares the message's item with this very
  // variable. The callback runs only at the dispatch, when the variable already holds the item.
  MenuItem chosen;
  chosen = item("Vorlane...", [&] {
    auto* message = dynamic_cast<MenuMessage*>(current());
    events_.push_back(message && message->type() == qdn::core::MessageTypeMenuGo && *message->menuItem() == chosen
                          ? "menu message"
                          : "other message");
  });
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuGo, chosen), qdn::core::DispatchResultHandled);
  EXPECT_EQ(events_, Events{"menu message"});
  // The host bridge never saw it.
  EXPECT_EQ(menuGoCallbacks, 0);
  // It stays the current message after the dispatch.
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->type(), qdn::core::MessageTypeMenuGo);
  // Only the message outlives the dispatch; the flag and the stack are back in their resting
  // state.
  EXPECT_FALSE(globals().dispatching);
  EXPECT_TRUE(globals().dispatchStack.empty());
}

TEST_F(DispatcherTest, ChoosingAnItemWithoutCallbackReachesNothing) {
  int menuGoCallbacks = 0;
  plugin().setMenuGoCallback(ActionCallback([&] { ++menuGoCallbacks; }));
  // The item is added straight to the host and then wrapped, so no callback was ever given for it.
  const MenuItem foreign(vhost::Menus::instance().addItem(host().pluginRef(), "Edit Foreign", "Edit", "Foreign", 1));
  // The command counts as handled although nothing ran: an item without a callback is not a reason
  // to pass it on to the bridge.
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuGo, foreign), qdn::core::DispatchResultHandled);
  EXPECT_EQ(menuGoCallbacks, 0);
}

TEST_F(DispatcherTest, AMenuUpdateGoesToTheHostBridgeWithTheMenuMessageCurrent) {
  const MenuItem shown = item("Vorlane...", [] {});
  onMenuUpdate([&] {
    auto* message = dynamic_cast<MenuMessage*>(current());
    events_.push_back(message ? std::to_string(message->type()) + " " + message->menuItem()->text() : "none");
  });
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuUpdate, shown), qdn::core::DispatchResultHandled);
  // The text is the number of the update type, 280, followed by the item's text, so one string
  // checks both the type and the item found from the host's handle.
  EXPECT_EQ(events_, Events{"280 Vorlane..."});
}

TEST_F(DispatcherTest, MissingPiecesAndBadInputAreAnsweredWithoutChangingAnything) {
  // With this subscriber in place the update below is answered as handled.
  onMenuUpdate([] {});
  const MenuItem chosen = item("Vorlane...", [&] { events_.push_back("ran"); });
  AIMenuMessage record = vhost::menuRecord(chosen.handle());
  // A valid dispatch goes first, so that the message remembered next comes from a real dispatch
  // and a bad call that replaced it would be noticed.
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuUpdate, chosen), 0);
  Message* before = current();

  // A container that holds no dispatcher is treated like a null one: the answer is 0, the same as
  // for a handled message, and nothing runs.
  qdn::core::__IntDispatcherContainer empty;
  EXPECT_EQ(__IntDispatcherData::dispatch(nullptr, qdn::core::MessageTypeMenuGo, &record), 0);
  EXPECT_EQ(__IntDispatcherData::dispatch(&empty, qdn::core::MessageTypeMenuGo, &record), 0);
  EXPECT_EQ(__IntDispatcherData::dispatchCustom(&empty, "Some", "Thing", &record), 0);
  // With a dispatcher present, a missing record is an error and gets its own answer, unlike the
  // missing dispatcher above.
  EXPECT_EQ(dispatch(qdn::core::MessageTypeMenuGo, nullptr), qdn::core::DispatchResultInvalid);
  // None of these numbers is accepted as a message type, whether zero, negative, in between or
  // large. The record is a valid one, so the type alone causes the refusal.
  for (int32_t type : {15, 0, -10, 970, 5000}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(dispatch(static_cast<MessageType>(type), &record), qdn::core::DispatchResultInvalid);
  }
  // The item's callback would have written "ran", so an empty list shows that none of the refused
  // commands reached it.
  EXPECT_EQ(events_, Events{});
  EXPECT_EQ(current(), before);
  EXPECT_FALSE(globals().dispatching);
  EXPECT_TRUE(globals().dispatchStack.empty());
}

TEST_F(DispatcherTest, AMenuCommandDuringAMenuCommandIsRefused) {
  // The nested update needs a subscriber to be answered with 0.
  onMenuUpdate([] {});
  const MenuItem other = item("Other", [&] { events_.push_back("other ran"); });
  MenuItem chosen;
  chosen = item("Vorlane...", [&] {
    // The pointer is kept so that the message can be compared by identity after the nested calls.
    Message* own = current();
    events_.push_back("nested go " + std::to_string(menu(qdn::core::MessageTypeMenuGo, other)));
    events_.push_back("nested update " + std::to_string(menu(qdn::core::MessageTypeMenuUpdate, other)));
    events_.push_back(current() == own ? "own message again" : "another message");
    events_.push_back("depth " + std::to_string(globals().dispatchStack.size()));
  });
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuGo, chosen), 0);
  // The nested command is answered with 30 and "other ran" is missing, so its callback was not
  // called. An update is no command and goes through. The depth is 1 because only the outer
  // command is still on the stack by then.
  EXPECT_EQ(events_, (Events{"nested go 30", "nested update 0", "own message again", "depth 1"}));
  EXPECT_FALSE(globals().dispatching);
  EXPECT_TRUE(globals().dispatchStack.empty());
}

TEST_F(DispatcherTest, AClientExceptionPassesThroughAndEveryLevelIsUndone) {
  const MenuItem failing = item("Failing", [] { throw std::runtime_error("client failed"); });
  EXPECT_THROW(menu(qdn::core::MessageTypeMenuGo, failing), std::runtime_error);
  // The exception leaves the dispatcher by unwinding, so the flag and the stack must be reset on
  // that path too; a level left behind would make later commands look nested.
  EXPECT_FALSE(globals().dispatching);
  EXPECT_TRUE(globals().dispatchStack.empty());

  onMenuUpdate([] { throw std::runtime_error("update failed"); });
  MenuItem outer;
  // A second command is accepted after the failed one, and this time the exception comes from a
  // bridge subscriber inside a nested update.
  outer = item("Outer", [&] {
    Message* own = current();
    try {
      menu(qdn::core::MessageTypeMenuUpdate, outer);
    } catch (const std::runtime_error&) {
      events_.push_back("caught");
    }
    events_.push_back(current() == own ? "own message again" : "another message");
    events_.push_back("depth " + std::to_string(globals().dispatchStack.size()));
  });
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuGo, outer), 0);
  // Only the failed inner level is undone: the outer command has its message back and is alone on
  // the stack.
  EXPECT_EQ(events_, (Events{"caught", "own message again", "depth 1"}));
}

// --- Other known types ----------------------------------------------------------------

TEST_F(DispatcherTest, APlainMessageIsCurrentWhileItsSubscriberRuns) {
  // Zero is not a known type, so this start value cannot match the expected one if the subscriber
  // never runs or finds no message.
  MessageType seen = static_cast<MessageType>(0);
  events().subscribe("Action Manager", "Do Action",
                     new qdntest::CountingCallback(counts, [&] { seen = current() ? current()->type() : seen; }));
  AIFilterMessage record = vhost::opaqueRecord<AIFilterMessage>();
  EXPECT_EQ(dispatch(qdn::core::MessageTypeActionManagerDoAction, &record), qdn::core::DispatchResultHandled);
  EXPECT_EQ(counts.calls, 1);
  EXPECT_EQ(seen, qdn::core::MessageTypeActionManagerDoAction);
  // Nobody subscribed to the filter: not handled.
  EXPECT_EQ(dispatch(qdn::core::MessageTypeFilterGo, &record), qdn::core::DispatchResultNotHandled);
}

TEST_F(DispatcherTest, ATimerMessageForATimerNobodyRegisteredStillReachesTheBridge) {
  // The timer handle is a made-up value that no timer was registered under; it may be compared but
  // not dereferenced.
  AITimerMessage record = vhost::timerRecord(reinterpret_cast<AITimerHandle>(0x7173));
  EXPECT_EQ(dispatch(qdn::core::MessageTypeTimerGo, &record), qdn::core::DispatchResultNotHandled);
  // No framework message is made for an unknown timer, while the bridge's own message, checked
  // next, shows that the record still got there.
  EXPECT_EQ(current(), nullptr);
  EXPECT_EQ(events().currentMessage()->caller, "AI Timer");
}

// --- Custom messages ---------------------------------------------------------------------

TEST_F(DispatcherTest, APairOutsideTheTableIsDispatchedAsACustomMessage) {
  std::string seen;
  // If the current message were of another class, the cast would fail and the text would stay
  // empty, which the comparison below reports.
  events().subscribe("Some Plug-in", "Some Selector", new qdntest::CountingCallback(counts, [&] {
                       auto* message = dynamic_cast<qdn::core::CustomMessage*>(current());
                       if (message) seen = message->caller() + " / " + message->selector();
                     }));
  SPMessageData record = vhost::opaqueRecord<SPMessageData>();
  EXPECT_EQ(__IntDispatcherData::dispatchCustom(dispatcher(), "Some Plug-in", "Some Selector", &record), 0);
  EXPECT_EQ(counts.calls, 1);
  EXPECT_EQ(seen, "Some Plug-in / Some Selector");
  // A custom message also stays current after its dispatch, like that of a menu command.
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current()->type(), qdn::core::MessageTypeCustom);
  // Caller and selector must both match a subscription; the same caller with another selector
  // finds nobody.
  EXPECT_EQ(__IntDispatcherData::dispatchCustom(dispatcher(), "Some Plug-in", "Other", &record),
            qdn::core::DispatchResultNotHandled);
  // Never refused, also within itself.
  int inner = -1;
  // The inner dispatch reaches this same subscriber again. The flag makes that second run return
  // at once, where it would otherwise recurse without end.
  bool nested = false;
  events().subscribe("Again", "Again", new qdntest::CountingCallback(counts, [&] {
                       if (nested) return;
                       nested = true;
                       inner = __IntDispatcherData::dispatchCustom(dispatcher(), "Again", "Again", &record);
                     }));
  EXPECT_EQ(__IntDispatcherData::dispatchCustom(dispatcher(), "Again", "Again", &record), 0);
  // The start value was -1, so 0 shows that the inner dispatch took place and was not refused.
  EXPECT_EQ(inner, 0);
}

TEST_F(DispatcherTest, ACustomMessageDuringADispatchLeavesItsStateAndMessageAlone) {
  SPMessageData record = vhost::opaqueRecord<SPMessageData>();
  MenuItem chosen;
  chosen = item("Vorlane...", [&] {
    Message* own = current();
    // Nobody subscribed to this pair and the answer is ignored; what matters is the state found
    // after the call.
    __IntDispatcherData::dispatchCustom(dispatcher(), "Some Plug-in", "Some Selector", &record);
    events_.push_back(current() == own ? "own message again" : "another message");
    events_.push_back("depth " + std::to_string(globals().dispatchStack.size()));
    events_.push_back(globals().dispatching ? "dispatching" : "not dispatching");
  });
  EXPECT_EQ(menu(qdn::core::MessageTypeMenuGo, chosen), 0);
  // The custom message adds no lasting level and does not clear the flag, which still belongs to
  // the outer menu command.
  EXPECT_EQ(events_, (Events{"own message again", "depth 1", "dispatching"}));
}

TEST_F(DispatcherTest, ADispatchDuringACustomMessageGivesTheCustomMessageBack) {
  SPMessageData record = vhost::opaqueRecord<SPMessageData>();
  onMenuUpdate([] {});
  const MenuItem shown = item("Vorlane...", [] {});
  events().subscribe("Some Plug-in", "Some Selector", new qdntest::CountingCallback(counts, [&] {
                       Message* own = current();
                       // This is the reverse nesting: an ordinary dispatch inside a custom one
                       // must put the custom message back when it ends.
                       menu(qdn::core::MessageTypeMenuUpdate, shown);
                       events_.push_back(current() == own ? "own message again" : "another message");
                     }));
  EXPECT_EQ(__IntDispatcherData::dispatchCustom(dispatcher(), "Some Plug-in", "Some Selector", &record), 0);
  EXPECT_EQ(events_, Events{"own message again"});
}

// --- Notifications -----------------------------------------------------------------------

TEST_F(DispatcherTest, EachTypeHasOneHostSubscriptionFannedOutToItsEnabledNotifiers) {
  const NotifierType type = qdn::core::notifierTypeFor(kLanguage);
  std::vector<Notifier> notifiers;
  for (const char* name : {"first", "second", "disabled"}) {
    // The name is captured by value because the loop variable changes, while the vector is
    // captured by reference and is complete by the time a callback runs.
    notifiers.push_back(Notifier(type, ActionCallback([&, name] {
                                   const Notifier* own = currentNotifier();
                                   // Each run adds one entry, so the number of entries so far is
                                   // the index of the notifier whose turn it is: 0 for "first",
                                   // then 1 for "second". This relies on notifiers being called in
                                   // the order they were added.
                                   const bool mine = own && *own == notifiers[events_.size()];
                                   events_.push_back(std::string(name) + (mine ? " with its message" : " without"));
                                 })));
  }
  for (const Notifier& notifier : notifiers) __IntDispatcherData::addNotifier(dispatcher(), notifier);
  // Disabling happens after the notifier was added, so the dispatcher has to respect the state at
  // the time of the notification, not the one at adding.
  notifiers[2].disable();
  const std::vector<AINotifierHandle> subscriptions = hostNotifiers(type);
  // Three notifiers share one host subscription, and it stays active although one of them is
  // disabled.
  ASSERT_EQ(subscriptions.size(), 1u);
  EXPECT_EQ(subscriptions[0]->type, kLanguage);
  EXPECT_TRUE(subscriptions[0]->active);

  EXPECT_EQ(notify(kLanguage), qdn::core::DispatchResultHandled);
  EXPECT_EQ(events_, (Events{"first with its message", "second with its message"}));
  EXPECT_EQ(current(), nullptr);  // no message for the notification as a whole
  EXPECT_TRUE(globals().dispatchStack.empty());
}

TEST_F(DispatcherTest, AddingANotifierTwiceKeepsOneCopy) {
  const Notifier notifier = addNotifier(kLanguage, [&] { events_.push_back("ran"); });
  // The same notifier is recognised as already present; a second entry would make its callback run
  // twice below.
  __IntDispatcherData::addNotifier(dispatcher(), notifier);
  notify(kLanguage);
  EXPECT_EQ(events_, Events{"ran"});
}

TEST_F(DispatcherTest, TheLastNotifierOfATypeEndsItsSubscription) {
  const NotifierType type = qdn::core::notifierTypeFor(kLanguage);
  const Notifier first = addNotifier(kLanguage, [&] { events_.push_back("first"); });
  const Notifier second = addNotifier(kLanguage, [&] { events_.push_back("second"); });
  // The handle is fetched while the subscription exists, because its state is looked at again
  // after the subscription has ended.
  AINotifierHandle subscription = hostNotifiers(type).at(0);
  const Notifier stranger(type, ActionCallback([] {}));
  // The stranger was never added, yet the answer is true: it tells that the type has a
  // subscription, not that this notifier was found.
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), stranger));
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), first));
  // One notifier of the type is left, so the host subscription has to stay.
  EXPECT_TRUE(subscription->active);
  notify(kLanguage);
  EXPECT_EQ(events_, Events{"second"});
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), second));
  // With the last notifier gone the host notifier is switched off, and the bridge no longer knows
  // one for the type.
  EXPECT_FALSE(subscription->active);
  EXPECT_EQ(events().notifierForType(kLanguage), nullptr);
  // The same call that succeeded a moment ago now fails, since the type has no subscription left.
  EXPECT_FALSE(__IntDispatcherData::removeNotifier(dispatcher(), second));
  EXPECT_FALSE(__IntDispatcherData::removeNotifier(nullptr, second));
}

TEST_F(DispatcherTest, ATypeWithoutHostNameIsSubscribedUnderAGeneratedOne) {
  // The notifier is a temporary that ends with this statement, while the subscription made for it
  // remains.
  __IntDispatcherData::addNotifier(dispatcher(), Notifier(static_cast<NotifierType>(5000), ActionCallback([] {})));
  const std::vector<AINotifierHandle> subscriptions = hostNotifiers(static_cast<NotifierType>(5000));
  ASSERT_EQ(subscriptions.size(), 1u);
  // The host needs some name to subscribe to, so one is built from the type number, here 5000.
  EXPECT_EQ(subscriptions[0]->type, "__QDN_CORE_CUSTOM_NOTIFIER_5000");
}

// Regression: the notify messages of a notification are its own, so that a
// notification of another type dispatched while its callbacks run neither
// hands them to its own notifiers nor deletes them.
TEST_F(DispatcherTest, ANestedNotificationOfAnotherTypeLeavesTheOuterOneAlone) {
  // All three are declared up front because each callback compares the current message's notifier
  // with its own variable, which is assigned only after the callback is made.
  Notifier first, second, inner;
  first = addNotifier(kLanguage, [&] {
    events_.push_back(currentNotifier() && *currentNotifier() == first ? "first: own message" : "first: other");
    // This runs the whole inner notification before the outer one goes on to "second".
    events_.push_back("nested " + std::to_string(notify(kMenuChanged)));
    events_.push_back(currentNotifier() && *currentNotifier() == first ? "first: own message again" : "first: other");
  });
  second = addNotifier(kLanguage, [&] {
    events_.push_back(currentNotifier() && *currentNotifier() == second ? "second: own message" : "second: other");
  });
  inner = addNotifier(kMenuChanged, [&] {
    events_.push_back(currentNotifier() && *currentNotifier() == inner ? "inner: own message" : "inner: other");
    events_.push_back("depth " + std::to_string(globals().dispatchStack.size()));
  });
  EXPECT_EQ(notify(kLanguage), 0);
  // "inner" runs at depth 2, with the outer notification still on the stack, and its dispatch
  // returns 0. Then "first" sees its own message again, and "second" still gets its own
  // afterwards.
  EXPECT_EQ(events_, (Events{"first: own message", "inner: own message", "depth 2", "nested 0",
                             "first: own message again", "second: own message"}));
  EXPECT_TRUE(globals().dispatchStack.empty());
}

TEST_F(DispatcherTest, ANotificationOfTheTypeInDispatchIsRefused) {
  addNotifier(kLanguage, [&] {
    // The size check bounds the recursion: if the nested notification were let through, the
    // callback would otherwise call itself without end.
    if (events_.size() < 3) events_.push_back("nested " + std::to_string(notify(kLanguage)));
  });
  EXPECT_EQ(notify(kLanguage), 0);
  // The refusal is 30, as for a nested menu command, and a single entry shows that the nested call
  // ran no callback.
  EXPECT_EQ(events_, Events{"nested 30"});
}

TEST_F(DispatcherTest, ANotifierAddedDuringItsNotificationWaitsForTheNextOne) {
  Notifier late;
  addNotifier(kLanguage, [&] {
    events_.push_back("first");
    // The check keeps the second notification from adding another notifier, since the variable is
    // empty only until the first one has filled it.
    if (late.isEmpty()) late = addNotifier(kLanguage, [&] { events_.push_back("late"); });
  });
  notify(kLanguage);
  // A running notification calls only the notifiers that were there when it began. The second one
  // then adds "first" and "late", which makes three entries in all.
  EXPECT_EQ(events_, Events{"first"});
  notify(kLanguage);
  EXPECT_EQ(events_, (Events{"first", "first", "late"}));
}

TEST_F(DispatcherTest, ShutdownEndsTheSubscriptions) {
  addNotifier(kLanguage, [] {});
  // The handle is taken before the plug-in goes, as it is the test's only way to look at the
  // subscription afterwards.
  AINotifierHandle subscription = hostNotifiers(qdn::core::notifierTypeFor(kLanguage)).at(0);
  deletePlugin();
  EXPECT_FALSE(subscription->active);
}

// --- Scheduled callbacks ---------------------------------------------------------------

TEST_F(DispatcherTest, AScheduledCallbackRunsOnceLaterAsAClone) {
  int calls = 0;
  // The counter is captured by reference, so a run through a copy of the callback is counted here
  // too.
  const ActionCallback callback([&] { ++calls; });
  // The delay is in seconds and the loop advances in milliseconds: 0.25 is 250, so 249 is one
  // short and the next 1 makes it due. The answer is an id that is not zero.
  EXPECT_NE(__IntDispatcherData::scheduleCallback(dispatcher(), callback, 0.25), 0u);
  vhost::Loop::instance().advance(249);
  EXPECT_EQ(calls, 0);
  vhost::Loop::instance().advance(1);
  EXPECT_EQ(calls, 1);
  // Another 1000 milliseconds would be four more periods, so a callback that repeated would show
  // in the count.
  vhost::Loop::instance().advance(1000);
  EXPECT_EQ(calls, 1);
}

}  // namespace
