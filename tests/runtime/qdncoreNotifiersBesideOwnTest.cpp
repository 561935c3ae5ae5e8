// A client's notifier of a type the framework keeps a notifier of itself
// (every type of kOwnNotifiers), added through the dispatcher, removed and
// added again, with the host's notifications sent through the plug-in's
// entry point: the client hears each notification once, the framework's own
// notifier goes on beside it and after it, and each removal leaves the
// host's notifiers of the type as they were.

#include <gtest/gtest.h>

#include <AIDocument.h>
#include <AINotifier.h>
#include <IAIUnicodeString.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipNotifier.h"
#include "qdncoreDispatcher.h"
#include "qdncoreNotifier.h"
#include "qdncoreNotifierTypes.h"
#include "qdncorePlugin.h"
#include "vhApplication.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhNotifiers.h"
#include "qdnRefusableCalls.h"
#include "qdnTestPlugin.h"
#include <winauto.h>

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {
namespace notifiersBesideOwnTest {

using qdn::core::__IntDispatcherData;
using qdntest::ActionCallback;

class NotifiersBesideOwnTest : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
    plugin().setBrightnessChangedCallback(ActionCallback([this] { ++rethemed_; }));
    vhost::Application::instance().setDarkTheme(true);
  }
  void TearDown() override {
    vhost::Documents::instance().closeAll();
    CorePlugin::TearDown();
  }

  // The host's active notifiers of `type`.
  static std::vector<AINotifierHandle> activeAtHost(const std::string& type) {
    std::vector<AINotifierHandle> found;
    for (AINotifierHandle handle : vhost::Notifiers::instance().notifiers())
      if (handle->type == type && handle->active) found.push_back(handle);
    return found;
  }

  // The framework's own notifier of `own`'s type, as the dispatcher holds
  // it (null when it holds none), and whether an event of the type
  // re-themes the plug-in's windows.
  struct OwnOfType {
    std::string type;
    bool rethemes = false;
    std::string name;
    qdn::aip::Notifier* notifier = nullptr;
  };
  static OwnOfType ownOfType(const qdn::aip::OwnNotifier& own) {
    OwnOfType found;
    found.type = own.type;
    found.rethemes = found.type == kAIUIBrightnessChangedNotifier;
    found.name = qdn::aip::BasePlugin::instance()->registrationName(own.name);
    found.notifier = qdn::aip::BasePlugin::instance()->eventDispatcher()->notifierNamed(found.name);
    return found;
  }

  // A document with two layers, current, for the types that need one.
  void openDocument() {
    document_ = vhost::Documents::instance().open(std::make_unique<vhost::Document>("First"));
    layers_[0] = document_->insertLayer(nullptr, 1, "A");
    layers_[1] = document_->insertLayer(nullptr, 1, "B");
    document_->setCurrentLayer(layers_[0]);
    other_ = vhost::Documents::instance().open(std::make_unique<vhost::Document>("Second"));
    vhost::Documents::instance().setCurrent(document_);
  }

  // The host's event of `type` that changes something (another document,
  // another current layer, the other theme), sent to every active notifier
  // of the type; false for a type this test cannot make an event of.
  bool event(const std::string& type) {
    ++events_;
    if (type == kAIDocumentChangedNotifier) {
      vhost::Documents::instance().setCurrent(events_ % 2 ? other_ : document_);
    } else if (type == kAICurrentLayerNotifier) {
      vhost::Documents::instance().setCurrent(document_);
      document_->setCurrentLayer(layers_[events_ % 2]);
    } else if (type == kAIUIBrightnessChangedNotifier) {
      return vhost::Application::instance().changeTheme(!vhost::Application::instance().darkTheme()) > 0;
    } else {
      return false;
    }
    vhost::Notifiers::instance().notify(type);
    return true;
  }

  int rethemed_ = 0;
  int events_ = 0;
  vhost::Document* document_ = nullptr;
  vhost::Document* other_ = nullptr;
  vhost::Layer* layers_[2] = {};
};

TEST_F(NotifiersBesideOwnTest, EachHearsEveryNotificationAndARemovalLeavesTheHostAsItWas) {
  openDocument();
  qdn::aip::EventDispatcher* events = qdn::aip::BasePlugin::instance()->eventDispatcher();
  for (const qdn::aip::OwnNotifier& own : qdn::aip::kOwnNotifiers) {
    const OwnOfType mine = ownOfType(own);
    const std::string& type = mine.type;
    SCOPED_TRACE(type);
    const bool rethemes = mine.rethemes;
    const std::string& ownName = mine.name;
    qdn::aip::Notifier* ownNotifier = mine.notifier;
    ASSERT_NE(ownNotifier, nullptr);
    const std::vector<AINotifierHandle> before = activeAtHost(type);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0], ownNotifier->handle());

    for (int cycle = 1; cycle <= 3; ++cycle) {
      SCOPED_TRACE("cycle " + std::to_string(cycle));
      int heard = 0;
      const qdn::core::Notifier client(qdn::core::notifierTypeFor(type), ActionCallback([&heard] { ++heard; }));
      __IntDispatcherData::addNotifier(dispatcher(), client);
      EXPECT_EQ(activeAtHost(type).size(), 2u);
      const int rethemedBefore = rethemed_;
      for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(event(type)) << "no event of the type to send";
        EXPECT_EQ(heard, n);
      }
      // The framework's own goes on beside the client's.
      EXPECT_EQ(events->notifierNamed(ownName), ownNotifier);
      if (rethemes) EXPECT_EQ(rethemed_, rethemedBefore + 2);

      EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), client));
      EXPECT_EQ(activeAtHost(type), before);
      ASSERT_TRUE(event(type));
      EXPECT_EQ(heard, 2);
      // And after it.
      EXPECT_EQ(events->notifierNamed(ownName), ownNotifier);
      if (rethemes) EXPECT_EQ(rethemed_, rethemedBefore + 3);
    }
  }
}

// A client's notifier of each such type left in place at the quit: the
// host holds no notifier of the type with a callback of the plug-in's
// active after it, neither the client's nor the framework's own.
TEST_F(NotifiersBesideOwnTest, AfterTheQuitNoNotifierOfThePluginsIsActiveBesideAClients) {
  openDocument();
  std::vector<qdn::core::Notifier> clients;
  for (const qdn::aip::OwnNotifier& own : qdn::aip::kOwnNotifiers) {
    clients.emplace_back(qdn::core::notifierTypeFor(own.type), ActionCallback([] {}));
    __IntDispatcherData::addNotifier(dispatcher(), clients.back());
  }
  ASSERT_EQ(activeAtHost(kAIUIBrightnessChangedNotifier).size(), 2u);
  deletePlugin();
  EXPECT_TRUE(activeAtHost(kAIUIBrightnessChangedNotifier).empty());
}

// Each host call of one notification's delivery (as the host's log of a
// clean delivery names them, the framework's own notifier's and the
// client's) refused alone: the client hears the change it was sent, but
// where the host would not name the current document (the document road,
// which tells that failure), and hears the next real change once. What it
// heard last is never a layer or document it was not told of.
TEST_F(NotifiersBesideOwnTest, EachReadOfADeliveryRefusedAloneLosesNoLaterChange) {
  openDocument();
  for (const qdn::aip::OwnNotifier& own : qdn::aip::kOwnNotifiers) {
    const std::string type = own.type;
    SCOPED_TRACE(type);
    int heard = 0;
    const qdn::core::Notifier client(qdn::core::notifierTypeFor(type), ActionCallback([&heard] { ++heard; }));
    __IntDispatcherData::addNotifier(dispatcher(), client);
    // The calls of one delivery, each with its place among the calls of its
    // function.
    host().clearLog();
    ASSERT_TRUE(event(type));
    ASSERT_EQ(heard, 1);
    struct Read {
      vhost::SuiteCall call;
      int nth;
    };
    std::vector<Read> reads;
    std::map<std::string, int> seen;
    for (const vhost::SuiteCall& call : host().calls()) {
      const int nth = ++seen[call.suite + "/" + std::to_string(call.version) + "/" + std::to_string(call.function)];
      if (vhost::Host::answersAnError(call.suite, call.version, call.function)) reads.push_back({call, nth});
    }
    if (type != kAIUIBrightnessChangedNotifier) EXPECT_FALSE(reads.empty()) << "no host call to refuse";
    for (const Read& read : reads) {
      SCOPED_TRACE(read.call.suite + "/" + std::to_string(read.call.version) + "/" +
                   std::to_string(read.call.function) + " call " + std::to_string(read.nth));
      winauto::clearDebugOutput();
      heard = 0;
      host().failFunction(read.call.suite, read.call.version, read.call.function, qdntest::kRefused, 1,
                          read.nth - 1);
      ASSERT_TRUE(event(type));
      host().clearFailures();
      const bool told = !winauto::debugOutput().empty();
      if (read.call.suite == kAIDocumentSuite)
        EXPECT_TRUE(heard == 1 || told) << "neither heard nor told";
      else
        EXPECT_EQ(heard, 1) << "the change it was sent, heard";
      heard = 0;
      ASSERT_TRUE(event(type));
      EXPECT_EQ(heard, 1) << "the next change, heard once";
      ASSERT_TRUE(event(type));
      EXPECT_EQ(heard, 2) << "and the one after it";
    }
    EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), client));
  }
}

// A client's notifier of each type the framework keeps its own of, added
// with each host call of its registration (as the host's log of a clean
// add names them) refused alone, then removed: the framework's own notifier
// is still registered and still hears each change (for the theme, still
// re-themes the plug-in's windows), or the add is told and leaves nothing
// of the client's at the host. The framework's own are known as what they
// were made, not by a name the host may refuse to give back.
TEST_F(NotifiersBesideOwnTest, TheFrameworksOwnStandsWhateverCallOfAClientsRegistrationIsRefused) {
  openDocument();
  qdn::aip::EventDispatcher* events = qdn::aip::BasePlugin::instance()->eventDispatcher();
  for (const qdn::aip::OwnNotifier& own : qdn::aip::kOwnNotifiers) {
    const OwnOfType mine = ownOfType(own);
    const std::string& type = mine.type;
    SCOPED_TRACE(type);
    const bool rethemes = mine.rethemes;
    const std::string& ownName = mine.name;
    qdn::aip::Notifier* ownNotifier = mine.notifier;
    ASSERT_NE(ownNotifier, nullptr);
    std::vector<qdntest::RefusableCall> rows;
    {
      const qdn::core::Notifier client(qdn::core::notifierTypeFor(type), ActionCallback([] {}));
      host().clearLog();
      __IntDispatcherData::addNotifier(dispatcher(), client);
      rows = qdntest::refusableCalls(host().calls());
      EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), client));
    }
    ASSERT_FALSE(rows.empty());
    bool namesRefused = false;
    for (const qdntest::RefusableCall& row : rows) {
      SCOPED_TRACE(row.name());
      namesRefused = namesRefused || (row.call.suite == kAINotifierSuite && row.call.function == 1);
      int heard = 0;
      const qdn::core::Notifier client(qdn::core::notifierTypeFor(type), ActionCallback([&heard] { ++heard; }));
      winauto::clearDebugOutput();
      row.refuseOnce(host(), qdntest::kRefused);
      bool raised = false;
      try {
        __IntDispatcherData::addNotifier(dispatcher(), client);
      } catch (const ai::Error& error) {
        EXPECT_EQ(error.code(), qdntest::kRefused);
        raised = true;
      }
      host().clearFailures();
      const bool told = raised || !winauto::debugOutput().empty();
      EXPECT_EQ(events->notifierNamed(ownName), ownNotifier) << "the framework's own, still registered";
      const int rethemedBefore = rethemed_;
      ASSERT_TRUE(event(type));
      if (rethemes) EXPECT_EQ(rethemed_, rethemedBefore + 1) << "the windows re-themed";
      if (!told) EXPECT_EQ(heard, 1) << "the client's, heard";
      __IntDispatcherData::removeNotifier(dispatcher(), client);
      EXPECT_EQ(activeAtHost(type).size(), 1u) << "nothing of the client's left active at the host";
      EXPECT_EQ(events->notifierNamed(ownName), ownNotifier);
      const int afterRemoval = rethemed_;
      ASSERT_TRUE(event(type));
      if (rethemes) EXPECT_EQ(rethemed_, afterRemoval + 1) << "and after the client's went";
    }
    EXPECT_TRUE(namesRefused) << "no name read back to refuse";
  }
}

// A client's document-opened notifier, with each question of the current
// document that the framework asks before it in a clean notification (as
// the host's log names them) refused alone: the framework's own question
// ends alone and the client's handler runs once; the client asks the host
// what it needs and meets the refusal there.
TEST_F(NotifiersBesideOwnTest, AClientsDocumentOpenedHandlerRunsWithEachOfTheFrameworksDocumentQuestionsRefused) {
  openDocument();
  int heard = 0;
  const qdn::core::Notifier client(qdn::core::notifierTypeFor(kAIDocumentOpenedNotifier),
                                   ActionCallback([&heard] { ++heard; }));
  __IntDispatcherData::addNotifier(dispatcher(), client);
  host().clearLog();
  vhost::Notifiers::instance().notify(kAIDocumentOpenedNotifier);
  ASSERT_EQ(heard, 1);
  std::vector<qdntest::RefusableCall> rows;
  for (const qdntest::RefusableCall& row : qdntest::refusableCalls(host().calls()))
    if (row.call.suite == kAIDocumentSuite) rows.push_back(row);
  ASSERT_FALSE(rows.empty()) << "no question of the current document to refuse";
  for (const qdntest::RefusableCall& row : rows) {
    SCOPED_TRACE(row.name());
    heard = 0;
    winauto::clearDebugOutput();
    row.refuseOnce(host(), qdntest::kRefused);
    vhost::Notifiers::instance().notify(kAIDocumentOpenedNotifier);
    host().clearFailures();
    EXPECT_EQ(heard, 1) << "the client's handler, run once";
    EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{}) << "nothing failed";
  }
  EXPECT_TRUE(__IntDispatcherData::removeNotifier(dispatcher(), client));
}

}  // namespace notifiersBesideOwnTest
}  // namespace
