// Notifier delivery of the event dispatcher: which notifications go through
// with and without a document, the dropped repeats of the document-changed
// and current-layer notifications, and the registrations that replace one
// another or stand beside the framework's own notifiers.

#include <gtest/gtest.h>

#include <AINotifier.h>
#include <IAIUnicodeString.h>
#include <winauto.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestPlugin.h"
#include "qdnTestSupport.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipNotifier.h"
#include "qdnaipSuite.h"
#include "qdnaipTimer.h"
#include "qdnpuiBasePlugin.h"
#include "vhHost.h"
#include "vhNotifiers.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhMessages.h"

namespace {
namespace qdnaipNotifierDeliveryTest {

using qdn::aip::EventDispatcher;
using qdn::aip::Notifier;
using qdntest::CountingCallback;

constexpr int32_t kHandled = EventDispatcher::kHandled;
constexpr int32_t kNotHandled = EventDispatcher::kNotHandled;

const char kDocChangedName[] = "QDNDocChangedNotifierVorlane_Test.aip";
const char kCurrentLayerName[] = "QDNCurrentLayerNotifierVorlane_Test.aip";

class NotifierDeliveryTest : public qdntest::TestPlugin {
 protected:
  EventDispatcher& dispatcher() { return *plugin->eventDispatcher(); }
  vhost::Documents& documents() { return vhost::Documents::instance(); }
  vhost::Document* openDocument(const char* name = "Doc") {
    return documents().open(std::make_unique<vhost::Document>(name));
  }

  // A notifier of `type` registered with the dispatcher, counting its
  // deliveries in calls(name).
  Notifier* registerCounting(const std::string& name, const std::string& type) {
    auto* notifier = new Notifier(name, type, new CountingCallback(counts_[name]));
    dispatcher().registerNotifier(notifier);
    return notifier;
  }
  int calls(const std::string& name) { return counts_[name].calls; }

  // Sends the host's notification of `type` to `notifier`.
  int32_t notify(const Notifier* notifier, const char* type) {
    AINotifierMessage record = vhost::notifierRecord(notifier ? notifier->handle() : nullptr, type);
    return dispatcher().handleMessage(kCallerAINotify, kSelectorAINotify, &record);
  }

 private:
  std::map<std::string, CountingCallback::Counts> counts_;
};

// --- Without a document ------------------------------------------------------------------

TEST_F(NotifierDeliveryTest, The33DocumentFreeTypesAreDeliveredWithoutADocument) {
  const char* const types[] = {
      "AI Current Language Changed Notifier",       "AI UI Brightness Changed Notifier",
      "AI Application Activated Notifier",          "AI Application Deactivated Notifier",
      "AI Art Symbol List Changed Notifier",        "AI All Plug-ins Started Notifier",
      "AI Art Custom Color Changed Notifier",       "AI Edit Transparency Notifier",
      "AI Art Symbol Set Changed Notifier",         "AI Art Symbol Set Detailed Change Notifier",
      "AI Begin Import CompFont Notifier",          "AI Begin Import Styles Notifier",
      "AI Color Calibration Changed Notifier",      "AI Document Closed Notifier",
      "AI End Import CompFont Notifier",            "AI End Import Styles Notifier",
      "AI Font List Changed Notifier",              "AI Launch Project Bridge Notifier",
      "AI Menu Changed Notifier",                   "AI Metadata Sync Notifier",
      "AI Named Style List Changed Notifier",       "AI Paint Style Fill Stroke Changed Notifier",
      "AI Paint Style Gradient Stop Changed Notifier", "AI All Plug-ins Stopping Notifier",
      "AI Preference Changed Notifier",             "AI Swatch Library Changed Notifier",
      "AI Tool Selected Notifier",                  "AI Tool Deselected Notifier",
      "AI Tool Clear State Notifier",               "AI Tool Title Changed Notifier",
      "AI Tool Tooltip Changed Notifier",           "AI Tool Changed Notifier",
      "AI User Tool Changed Notifier",
  };
  ASSERT_EQ(sizeof types / sizeof types[0], 33u);
  for (const char* type : types) {
    SCOPED_TRACE(type);
    Notifier* notifier = registerCounting(type, type);
    EXPECT_EQ(notify(notifier, type), kHandled);
    EXPECT_EQ(calls(type), 1);
    EXPECT_EQ(dispatcher().currentNotification().type, type);
    EXPECT_EQ(dispatcher().currentNotification().notifier, notifier->handle());
  }
}

TEST_F(NotifierDeliveryTest, OtherTypesAreDroppedWithoutADocument) {
  const char* const types[] = {kAIDocumentChangedNotifier, kAICurrentLayerNotifier, kAIDocumentOpenedNotifier,
                               "AI Document View Changed Notifier", "AI Art Selection Changed Notifier"};
  for (const char* type : types) {
    SCOPED_TRACE(type);
    Notifier* notifier = registerCounting(std::string("client ") + type, type);
    EXPECT_EQ(notify(notifier, type), kHandled);
    EXPECT_EQ(calls(std::string("client ") + type), 0);
    // Even a notification nobody registered for is answered as handled.
    EXPECT_EQ(notify(nullptr, type), kHandled);
  }
}

// A host that refuses to name its current document has not said that none is
// open, nor which is: the framework's own question ends alone, and the
// client's notification is delivered all the same (the client meets the
// refusal as it asks the host what it needs). Nothing is dropped as a repeat
// of what a notifier heard: the next notification once the host answers
// again is delivered too.
TEST_F(NotifierDeliveryTest, ARefusedCurrentDocumentDropsNoNotification) {
  Notifier* opened = registerCounting("Opened", kAIDocumentOpenedNotifier);
  Notifier* changed = registerCounting("Changed", kAIDocumentChangedNotifier);
  Notifier* fonts = registerCounting("Fonts", "AI Font List Changed Notifier");
  openDocument();
  EXPECT_EQ(notify(changed, kAIDocumentChangedNotifier), kHandled);
  EXPECT_EQ(calls("Changed"), 1);
  vhost::Host::instance().failFunction("AI Document Suite", 21, 20, qdntest::kRefused);
  EXPECT_EQ(notify(opened, kAIDocumentOpenedNotifier), kHandled);
  EXPECT_EQ(notify(changed, kAIDocumentChangedNotifier), kHandled);
  EXPECT_EQ(notify(fonts, "AI Font List Changed Notifier"), kHandled);
  EXPECT_EQ(calls("Opened"), 1);
  EXPECT_EQ(calls("Changed"), 2);
  EXPECT_EQ(calls("Fonts"), 1);
  vhost::Host::instance().clearFailures();
  EXPECT_EQ(notify(opened, kAIDocumentOpenedNotifier), kHandled);
  EXPECT_EQ(notify(changed, kAIDocumentChangedNotifier), kHandled);
  EXPECT_EQ(calls("Opened"), 2);
  EXPECT_EQ(calls("Changed"), 3);
  EXPECT_EQ(notify(changed, kAIDocumentChangedNotifier), kHandled);
  EXPECT_EQ(calls("Changed"), 3) << "a repeat for the same document";
}

TEST_F(NotifierDeliveryTest, ANotificationWithoutARecordIsHandledAndChangesNothing) {
  Notifier* notifier = registerCounting("Fonts", "AI Font List Changed Notifier");
  notify(notifier, "AI Font List Changed Notifier");
  EXPECT_EQ(dispatcher().handleMessage(kCallerAINotify, kSelectorAINotify, nullptr), kHandled);
  EXPECT_EQ(dispatcher().currentNotification().type, "AI Font List Changed Notifier");
  EXPECT_EQ(dispatcher().handleNotifier(nullptr), kHandled);
}

// --- Dropped repeats ------------------------------------------------------------------------

TEST_F(NotifierDeliveryTest, OnlyTheFirstDocumentChangedNotificationForADocumentIsDelivered) {
  Notifier* changed = registerCounting("Changed", kAIDocumentChangedNotifier);
  Notifier* opened = registerCounting("Opened", kAIDocumentOpenedNotifier);
  vhost::Document* first = openDocument("First");
  EXPECT_EQ(notify(changed, kAIDocumentChangedNotifier), kHandled);
  EXPECT_EQ(notify(changed, kAIDocumentChangedNotifier), kHandled);
  EXPECT_EQ(calls("Changed"), 1);
  // Another document counts as a change.
  openDocument("Second");
  notify(changed, kAIDocumentChangedNotifier);
  EXPECT_EQ(calls("Changed"), 2);
  documents().setCurrent(first);
  notify(changed, kAIDocumentChangedNotifier);
  EXPECT_EQ(calls("Changed"), 3);
  // A notification without a document, of a type that needs one, forgets the
  // last document: the same document is delivered again afterwards.
  documents().closeAll();
  EXPECT_EQ(notify(opened, kAIDocumentOpenedNotifier), kHandled);
  openDocument("Again");
  notify(changed, kAIDocumentChangedNotifier);
  EXPECT_EQ(calls("Changed"), 4);
  notify(changed, kAIDocumentChangedNotifier);
  EXPECT_EQ(calls("Changed"), 4);
}

// Each registrant hears the first notification of a change: the host sends
// every notifier of the type its own message for it, and one that nobody
// receives takes no registrant's.
TEST_F(NotifierDeliveryTest, EachRegistrantHearsTheFirstNotificationOfAChange) {
  Notifier* own = registerCounting(kDocChangedName, kAIDocumentChangedNotifier);
  Notifier* changed = registerCounting("Changed", kAIDocumentChangedNotifier);
  Notifier* layerOwn = registerCounting(kCurrentLayerName, kAICurrentLayerNotifier);
  Notifier* layer = registerCounting("Layer", kAICurrentLayerNotifier);
  vhost::Document* document = openDocument();
  document->setCurrentLayer(document->insertLayer(nullptr, 1, "A"));
  const auto stranger = reinterpret_cast<AINotifierHandle>(0x77);
  for (const char* type : {kAIDocumentChangedNotifier, kAICurrentLayerNotifier}) {
    AINotifierMessage record = vhost::notifierRecord(stranger, type);
    EXPECT_EQ(dispatcher().handleMessage(kCallerAINotify, kSelectorAINotify, &record), kNotHandled) << type;
  }
  for (int twice = 0; twice < 2; ++twice) {
    for (Notifier* notifier : {own, changed}) EXPECT_EQ(notify(notifier, kAIDocumentChangedNotifier), kHandled);
    for (Notifier* notifier : {layerOwn, layer}) EXPECT_EQ(notify(notifier, kAICurrentLayerNotifier), kHandled);
  }
  for (const std::string name : {kDocChangedName, "Changed", kCurrentLayerName, "Layer"}) EXPECT_EQ(calls(name), 1) << name;
  // Another layer: each hears it once more.
  document->setCurrentLayer(document->insertLayer(nullptr, 1, "B"));
  for (int twice = 0; twice < 2; ++twice) {
    for (Notifier* notifier : {layer, layerOwn}) notify(notifier, kAICurrentLayerNotifier);
  }
  for (const std::string name : {kCurrentLayerName, "Layer"}) EXPECT_EQ(calls(name), 2) << name;
  // A registrant taken out and in again hears the same document anew.
  ASSERT_TRUE(dispatcher().unregisterNotifier(changed));
  ASSERT_TRUE(dispatcher().registerNotifier(changed));
  notify(changed, kAIDocumentChangedNotifier);
  notify(own, kAIDocumentChangedNotifier);
  EXPECT_EQ(calls("Changed"), 2);
  EXPECT_EQ(calls(kDocChangedName), 1);
}

TEST_F(NotifierDeliveryTest, OnlyAChangedCurrentLayerIsDelivered) {
  Notifier* layer = registerCounting("Layer", kAICurrentLayerNotifier);
  vhost::Document* document = openDocument();
  // A document without layers has no current layer.
  EXPECT_EQ(notify(layer, kAICurrentLayerNotifier), kHandled);
  EXPECT_EQ(calls("Layer"), 0);
  vhost::Layer* a = document->insertLayer(nullptr, 1, "A");
  vhost::Layer* b = document->insertLayer(nullptr, 1, "B");
  struct Row {
    vhost::Layer* current;
    int calls;
  };
  const Row rows[] = {{a, 1}, {a, 1}, {b, 2}, {a, 3}, {a, 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.current->title());
    document->setCurrentLayer(row.current);
    EXPECT_EQ(notify(layer, kAICurrentLayerNotifier), kHandled);
    EXPECT_EQ(calls("Layer"), row.calls);
  }
}

TEST_F(NotifierDeliveryTest, ViewAndLayerOptionNotificationsNeedAViewOrALayer) {
  Notifier* view = registerCounting("View", "AI Document View Changed Notifier");
  Notifier* options = registerCounting("Options", "AI Layer Options Notifier");
  vhost::Document* document = openDocument();
  // A view the host has not: no view changed to speak of.
  host().answerNull("AI Document View Suite", 16, 10, 1);
  AINotifierMessage viewRecord = vhost::notifierRecord(view->handle(), "AI Document View Changed Notifier");
  EXPECT_EQ(dispatcher().handleNotifier(&viewRecord), kHandled);
  EXPECT_EQ(calls("View"), 0);
  EXPECT_EQ(dispatcher().handleNotifier(&viewRecord), kHandled);
  EXPECT_EQ(calls("View"), 1);
  AINotifierMessage optionsRecord = vhost::notifierRecord(options->handle(), "AI Layer Options Notifier");
  EXPECT_EQ(dispatcher().handleNotifier(&optionsRecord), kHandled);
  EXPECT_EQ(calls("Options"), 0);
  document->insertLayer(nullptr, 1, "A");
  EXPECT_EQ(dispatcher().handleNotifier(&optionsRecord), kHandled);
  EXPECT_EQ(calls("Options"), 1);
}

// The framework's own question before a client's notification refused (the
// view count, the view, the current layer) is no "none": the client's
// notification is delivered all the same.
TEST_F(NotifierDeliveryTest, ARefusedQuestionOfTheFrameworksOwnDropsNoNotification) {
  Notifier* view = registerCounting("View", "AI Document View Changed Notifier");
  Notifier* layer = registerCounting("Layer", kAICurrentLayerNotifier);
  Notifier* options = registerCounting("Options", "AI Layer Options Notifier");
  vhost::Document* document = openDocument();
  document->setCurrentLayer(document->insertLayer(nullptr, 1, "A"));
  ASSERT_EQ(notify(layer, kAICurrentLayerNotifier), kHandled);
  ASSERT_EQ(calls("Layer"), 1);
  struct Row {
    const char* what;
    Notifier* notifier;
    const char* type;
    const char* suite;
    int version, function;
    const char* counted;
  };
  const Row rows[] = {
      {"the view count", view, "AI Document View Changed Notifier", "AI Document View Suite", 16, 9, "View"},
      {"the view", view, "AI Document View Changed Notifier", "AI Document View Suite", 16, 10, "View"},
      {"the current layer", layer, kAICurrentLayerNotifier, kAILayerSuite, kAILayerSuiteVersion, 2,
       "Layer"},
      {"the options' layer", options, "AI Layer Options Notifier", kAILayerSuite, kAILayerSuiteVersion,
       2, "Options"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const int before = calls(row.counted);
    host().failFunction(row.suite, row.version, row.function, qdntest::kRefused, 1);
    EXPECT_EQ(notify(row.notifier, row.type), kHandled);
    host().clearFailures();
    EXPECT_EQ(calls(row.counted), before + 1);
  }
}

// --- Registration --------------------------------------------------------------------------

TEST_F(NotifierDeliveryTest, ASecondNotifierOfATypeTakesTheFirstOnesPlace) {
  openDocument();
  auto first = std::unique_ptr<Notifier>(registerCounting("First", kAIDocumentOpenedNotifier));
  Notifier* second = registerCounting("Second", kAIDocumentOpenedNotifier);
  EXPECT_EQ(dispatcher().notifierForType(kAIDocumentOpenedNotifier), second);
  EXPECT_EQ(notify(first.get(), kAIDocumentOpenedNotifier), kNotHandled);
  EXPECT_EQ(notify(second, kAIDocumentOpenedNotifier), kHandled);
  EXPECT_EQ(calls("First"), 0);
  EXPECT_EQ(calls("Second"), 1);
  // So does a notifier of the same registration name.
  Notifier* renamed = registerCounting("Second", "AI Font List Changed Notifier");
  EXPECT_EQ(dispatcher().notifierNamed("Second"), renamed);
  EXPECT_EQ(dispatcher().notifierForType(kAIDocumentOpenedNotifier), nullptr);
  delete second;
}

// A notifier the host refused has no handle that a notification could
// name: the dispatcher does not keep it, and it takes no other one's place.
TEST_F(NotifierDeliveryTest, ANotifierTheHostRefusedIsNotKeptAndDisplacesNothing) {
  openDocument();
  Notifier* kept = registerCounting("Kept", kAIDocumentOpenedNotifier);
  vhost::Host::instance().failFunction(kAINotifierSuite, kAINotifierSuiteVersion, 0, qdntest::kRefused);
  for (const char* name : {"Kept", "Refused", "Refused again"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<Notifier> refused(new Notifier(name, kAIDocumentOpenedNotifier, nullptr));
    ASSERT_EQ(refused->handle(), nullptr);
    EXPECT_FALSE(dispatcher().registerNotifier(refused.get()));
  }
  vhost::Host::instance().clearFailures();
  EXPECT_EQ(dispatcher().notifierForType(kAIDocumentOpenedNotifier), kept);
  EXPECT_EQ(notify(kept, kAIDocumentOpenedNotifier), kHandled);
  EXPECT_EQ(calls("Kept"), 1);
  // Registering a kept notifier again keeps it as it is.
  EXPECT_TRUE(dispatcher().registerNotifier(kept));
  EXPECT_EQ(dispatcher().notifierForType(kAIDocumentOpenedNotifier), kept);
}

// While the host cannot tell a notifier's name or its type, the empty
// answer names nothing: each registration keeps its own place and hears
// its own notifications.
TEST_F(NotifierDeliveryTest, NotifiersWhoseNameOrTypeTheHostCannotTellDisplaceNoOther) {
  for (int function : {1, 2}) {  // GetNotifierName, GetNotifierType
    SCOPED_TRACE(function == 1 ? "no name" : "no type");
    openDocument();
    vhost::Host::instance().failFunction(kAINotifierSuite, kAINotifierSuiteVersion, function, qdntest::kRefused);
    const std::string a = "A" + std::to_string(function), b = "B" + std::to_string(function);
    Notifier* first = registerCounting(a, kAIDocumentOpenedNotifier);
    Notifier* second = registerCounting(b, "AI Font List Changed Notifier");
    EXPECT_EQ(dispatcher().notifierNamed(""), nullptr);
    EXPECT_EQ(dispatcher().notifierForType(""), nullptr);
    EXPECT_EQ(notify(first, kAIDocumentOpenedNotifier), kHandled);
    EXPECT_EQ(notify(second, "AI Font List Changed Notifier"), kHandled);
    EXPECT_EQ(calls(a), 1);
    EXPECT_EQ(calls(b), 1);
    // Each is taken out as itself, whatever the host says of its type.
    EXPECT_TRUE(dispatcher().unregisterNotifier(first));
    EXPECT_FALSE(dispatcher().unregisterNotifier(first));
    EXPECT_EQ(notify(first, kAIDocumentOpenedNotifier), kNotHandled);
    EXPECT_EQ(notify(second, "AI Font List Changed Notifier"), kHandled);
    delete first;
    EXPECT_TRUE(dispatcher().unregisterNotifier(second));
    delete second;
    vhost::Host::instance().clearFailures();
    documents().closeAll();
  }
}

TEST_F(NotifierDeliveryTest, ApplicationNotifiersAreNeverReplaced) {
  openDocument();
  Notifier* a = registerCounting("Started", kAIApplicationStartedNotifier);
  Notifier* b = registerCounting("Started", kAIApplicationStartedNotifier);
  Notifier* c = registerCounting("Other", kAIApplicationStartedNotifier);
  EXPECT_EQ(dispatcher().notifierForType(kAIApplicationStartedNotifier), nullptr);
  EXPECT_EQ(dispatcher().unregisterNotifier(kAIApplicationShutdownNotifier), nullptr);
  EXPECT_EQ(dispatcher().unregisterNotifier(kAIApplicationStartedNotifier), nullptr);
  for (Notifier* notifier : {a, b, c})
    EXPECT_EQ(notify(notifier, kAIApplicationStartedNotifier), kHandled);
  EXPECT_EQ(calls("Started"), 2);
  EXPECT_EQ(calls("Other"), 1);
}

// The framework's own notifier of each type it keeps one of stands beside
// a client's: a client's registration takes another client's place only,
// and taking a client's out leaves the own one as the host's only notifier
// of the type, as it was; no other is made.
TEST_F(NotifierDeliveryTest, AClientsRegistrationStandsBesideTheFrameworksOwn) {
  for (const qdn::aip::OwnNotifier& row : qdn::aip::kOwnNotifiers) {
    const std::string type = row.type;
    const std::string ownName = plugin->registrationName(row.name);
    SCOPED_TRACE(type);
    auto atHost = [&type] {
      size_t active = 0;
      for (AINotifierHandle handle : vhost::Notifiers::instance().notifiers())
        active += handle->type == type && handle->active;
      return active;
    };
    Notifier* own = registerCounting(ownName, type);
    const size_t before = atHost();
    std::unique_ptr<Notifier> first(registerCounting("First " + type, type));
    EXPECT_EQ(dispatcher().notifierForType(type), first.get());
    EXPECT_EQ(dispatcher().notifierNamed(ownName), own);
    // A second client's takes the first one's place, not the own one's.
    std::unique_ptr<Notifier> second(registerCounting("Second " + type, type));
    EXPECT_EQ(dispatcher().notifierForType(type), second.get());
    EXPECT_EQ(dispatcher().notifierNamed(ownName), own);
    EXPECT_EQ(dispatcher().notifierNamed("First " + type), nullptr);
    // The own one registered again under its name beside the client's
    // displaces neither.
    EXPECT_TRUE(dispatcher().registerNotifier(own));
    EXPECT_EQ(dispatcher().notifierForType(type), second.get());
    // Taken out, the client's is handed back and nothing is made instead.
    EXPECT_EQ(dispatcher().unregisterNotifier(type), second.get());
    EXPECT_EQ(dispatcher().notifierForType(type), own);
    first.reset();
    second.reset();
    EXPECT_EQ(atHost(), before);
    // The own one last, and nothing in its place.
    std::unique_ptr<Notifier> ownBack(dispatcher().unregisterNotifier(type));
    EXPECT_EQ(ownBack.get(), own);
    EXPECT_EQ(dispatcher().notifierForType(type), nullptr);
    EXPECT_EQ(atHost(), before);
  }
}


// --- Registration names outside ASCII --------------------------------------------------

// The user-interface layer of a copy of the test plug-in saved under a file
// name of the row. The host keeps registration names in its platform code
// page (Windows-1252); the lookups take UTF-8.
struct FileNameRow {
  const char* fileName;      // UTF-8
  const char* hostFileName;  // in the code page
  const char* hostSuffix;    // the registration names' suffix as the host keeps it
};

class RegistrationNameTest : public qdntest::TestHost, public ::testing::WithParamInterface<FileNameRow> {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    winauto::setLocalAppDataFolder(appData_.path());
    const std::string copy = folder_.path() + "/" + GetParam().fileName;
    std::filesystem::copy_file(VORLANE_TEST_PLUGIN_PATH, copy);
    std::string error;
    ASSERT_TRUE(host().loadPlugin(copy, error)) << error;
    plugin_ = new qdn::pui::BasePlugin(host().pluginRef(), "Vorlane Test");
  }
  void TearDown() override {
    if (!plugin_->isShutDown()) plugin_->shutdown();
    qdn::aip::releaseAllSuites();
    delete plugin_;
    host().unloadPlugin();
    TestHost::TearDown();
    winauto::setLocalAppDataFolder("");
  }
  EventDispatcher& dispatcher() { return *plugin_->eventDispatcher(); }
  // The host's notifiers of the type, live or not.
  static std::vector<AINotifierHandle> hostNotifiers(const std::string& type) {
    std::vector<AINotifierHandle> found;
    for (AINotifierHandle notifier : vhost::Notifiers::instance().notifiers())
      if (notifier->type == type) found.push_back(notifier);
    return found;
  }

  qdn::pui::BasePlugin* plugin_ = nullptr;

 private:
  qdntest::TempDir appData_;
  qdntest::TempDir folder_;
};

TEST_P(RegistrationNameTest, NamesAreRegisteredInTheCodePageAndFoundByTheirUTF8) {
  const std::string suffix = GetParam().hostSuffix;
  ASSERT_EQ(plugin_->startup(), 0);
  const std::vector<AINotifierHandle> changed = hostNotifiers(kAIDocumentChangedNotifier);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]->name, "QDNDocChangedNotifier" + suffix);
  const std::vector<AINotifierHandle> brightness = hostNotifiers(kAIUIBrightnessChangedNotifier);
  ASSERT_EQ(brightness.size(), 1u);
  EXPECT_EQ(brightness[0]->name, "QDNUIThemeChangedNotifier" + suffix);

  // A second start-up keeps the first brightness notifier and makes no other.
  ASSERT_EQ(plugin_->startup(), 0);
  EXPECT_EQ(hostNotifiers(kAIUIBrightnessChangedNotifier), brightness);
  Notifier* registered = dispatcher().notifierForType(kAIUIBrightnessChangedNotifier);
  ASSERT_NE(registered, nullptr);
  EXPECT_EQ(registered->handle(), brightness[0]);

  // Unregistering the framework's own document-changed notifier hands it
  // back and registers no other in its place.
  const size_t before = hostNotifiers(kAIDocumentChangedNotifier).size();
  std::unique_ptr<Notifier> own(dispatcher().unregisterNotifier(kAIDocumentChangedNotifier));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->name(), "QDNDocChangedNotifier" + suffix);  // the host's text
  EXPECT_EQ(hostNotifiers(kAIDocumentChangedNotifier).size(), before);
  EXPECT_EQ(dispatcher().notifierForType(kAIDocumentChangedNotifier), nullptr);
}

TEST_P(RegistrationNameTest, ATimerIsFoundAndRemovedByItsUTF8Name) {
  const std::string name = std::string("Timer ") + GetParam().fileName;
  auto* timer = new qdn::aip::Timer(name, 1.0, nullptr);
  dispatcher().registerTimer(timer);
  EXPECT_EQ(timer->name(), std::string("Timer ") + GetParam().hostFileName);
  EXPECT_EQ(dispatcher().timerNamed(name), timer);
  EXPECT_EQ(dispatcher().unregisterTimer(name), timer);
  EXPECT_EQ(dispatcher().timerNamed(name), nullptr);
  delete timer;
}

INSTANTIATE_TEST_SUITE_P(FileNames, RegistrationNameTest,
                         ::testing::Values(FileNameRow{"Vorlane Test.aip", "Vorlane Test.aip", "Vorlane_Test.aip"},
                                           FileNameRow{"Vorlan\xC3\xA9 Test.aip", "Vorlan\xE9 Test.aip",
                                                       "Vorlan\xE9_Test.aip"}));

}  // namespace qdnaipNotifierDeliveryTest
}  // namespace
