// The plug-in's life as the simulated host runs it, and what the host
// reports at quitting, with "Vorlane Test.aip".

#include "vhLifeCycle.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <AINotifier.h>
#include <AIUID.h>
#include <SPAccess.h>

#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestPlugin.h"
#include "qdnTestHost.h"
#include "vhDocumentReader.h"
#include "vhDocuments.h"
#include "vhNotifiers.h"
#include "vhPanels.h"
#include "vhTextEngine.h"
#include "vhUIDs.h"

namespace {

using Lines = std::vector<std::string>;

class LifeCycleTest : public qdntest::LoadedPlugin {};

TEST_F(LifeCycleTest, WithoutAPluginNothingIsSentAndTheReportIsClean) {
  host().unloadPlugin();
  vhost::launchPlugin();
  const vhost::QuitReport report = vhost::quitPlugin();
  EXPECT_TRUE(report.clean());
  EXPECT_EQ(report.lines(), Lines{});
  EXPECT_TRUE(host().calls().empty());
  EXPECT_TRUE(vhost::Notifiers::instance().deliveries().empty());
}

TEST_F(LifeCycleTest, TheApplicationNotificationsGoToThePluginsNotifiersAndTheLibraryIsUnloaded) {
  vhost::launchPlugin();
  vhost::Notifiers& notifiers = vhost::Notifiers::instance();
  ASSERT_EQ(notifiers.deliveries().size(), 1u);
  EXPECT_EQ(notifiers.deliveries()[0].type, kAIApplicationStartedNotifier);
  const vhost::QuitReport report = vhost::quitPlugin();
  ASSERT_EQ(notifiers.deliveries().size(), 2u);
  EXPECT_EQ(notifiers.deliveries()[1].type, kAIApplicationShutdownNotifier);
  EXPECT_FALSE(host().pluginLoaded());
  EXPECT_TRUE(report.clean());
  EXPECT_EQ(report.lines(), Lines{});
}

// A refused unlock leaves the plug-in locked and its suites held: the host
// reports both, one line each, and the suites with their counts.
TEST_F(LifeCycleTest, WhatThePluginLeftIsReportedOneLineEach) {
  host().failFunction(kSPAccessSuite, kSPAccessSuiteVersion, 1, qdntest::kRefused, 1);
  vhost::launchPlugin();
  const vhost::QuitReport report = vhost::quitPlugin();
  EXPECT_FALSE(report.clean());
  EXPECT_EQ(report.locksHeld, 1);
  ASSERT_FALSE(report.suitesHeld.empty());
  const Lines lines = report.lines();
  ASSERT_EQ(lines.size(), 1 + report.suitesHeld.size());
  EXPECT_EQ(lines[0], "vorlane-host: plug-in still locked at exit: 1");
  bool access = false;
  for (size_t k = 1; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].rfind("vorlane-host: suite still acquired at exit: \"", 0), 0u) << lines[k];
    access = access || lines[k] == "vorlane-host: suite still acquired at exit: \"SP Access Suite\" version 3 (1)";
  }
  EXPECT_TRUE(access);
  // The fixture's end finds no suite: the host starts counting afresh.
  host().reset();
}

// A panel that the plug-in made and did not destroy stays in the host's
// window, empty, until the library is unloaded: reported, one line each;
// one it destroyed is not.
TEST_F(LifeCycleTest, PanelsThePluginLeftAreReported) {
  vhost::launchPlugin();
  vhost::Panels& panels = vhost::Panels::instance();
  const AIPanelSize minimum{100, 100};
  panels.show(panels.create(host().pluginRef(), "left", "Left Behind", 1, minimum, true, nullptr, nullptr), true);
  EXPECT_TRUE(panels.destroy(panels.create(host().pluginRef(), "gone", "Destroyed", 1, minimum, true, nullptr, nullptr)));
  const vhost::QuitReport report = vhost::quitPlugin();
  EXPECT_FALSE(report.clean());
  EXPECT_EQ(report.lines(), Lines{"vorlane-host: panel of the plug-in still there at exit: \"Left Behind\""});
  EXPECT_EQ(panels.all(), std::vector<AIPanelRef>{}) << "the host's panels go with the library";
}

// A warning that the plug-in writes to the debugger output while it quits
// (a modal dialog left alive, say) is reported; other output is not.
TEST_F(LifeCycleTest, WarningsWrittenWhileQuittingAreReported) {
  static bool warn = false;
  static const bool hooked = [] {
    vhost::Host::instance().addUnloadHook([] {
      if (!warn) return;
      OutputDebugStringA("Unloading\n");
      OutputDebugStringA("WARNING: Vorlane Test - Not all ModalDialog instances have been destructed\n");
    });
    return true;
  }();
  ASSERT_TRUE(hooked);
  OutputDebugStringA("WARNING: written before quitting\n");
  vhost::launchPlugin();
  warn = true;
  const vhost::QuitReport report = vhost::quitPlugin();
  warn = false;
  EXPECT_FALSE(report.clean());
  EXPECT_EQ(report.lines(), Lines{"vorlane-host: the plug-in warned at exit: WARNING: Vorlane Test - Not all "
                                  "ModalDialog instances have been destructed"});
}

// A failure that the plug-in tells on the debugger output while it quits
// (an exception ended the handling of the shutdown notification, say) is
// reported as one told at start-up is; one told before quitting is not.
TEST_F(LifeCycleTest, FailuresToldWhileQuittingAreReported) {
  static bool fail = false;
  static const bool hooked = [] {
    vhost::Host::instance().addUnloadHook([] {
      if (fail) OutputDebugStringA("General plugin error: 558712141\n");
    });
    return true;
  }();
  ASSERT_TRUE(hooked);
  EXPECT_EQ(vhost::launchPlugin(), Lines{});
  OutputDebugStringA("General plugin error: 1\n");
  fail = true;
  const vhost::QuitReport report = vhost::quitPlugin();
  fail = false;
  EXPECT_FALSE(report.clean());
  EXPECT_EQ(report.lines(), Lines{"vorlane-host: the plug-in failed as it quit: General plugin error: 558712141"});
}

// Text-engine objects that the plug-in did not give back are reported, one
// line per kind.
TEST_F(LifeCycleTest, TextObjectsNotGivenBackAreReportedOneLinePerKind) {
  vhost::launchPlugin();
  std::string problem;
  auto document = vhost::readDocumentText(R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "text", "kind": "area", "name": "T", "text": "held"}]}]})", "d.json", problem);
  vhost::Art* art = document->findArt("T");
  vhost::Documents::instance().open(std::move(document));
  vhost::TextEngine& engine = vhost::TextEngine::instance();
  engine.rangeOf(*art, true);  // as the plug-in would hold them
  engine.rangeOf(*art, false);
  engine.frameOf(*art);
  const vhost::QuitReport report = vhost::quitPlugin();
  EXPECT_FALSE(report.clean());
  EXPECT_EQ(report.lines(), (Lines{"vorlane-host: text objects not given back: 1 frame",
                                   "vorlane-host: text objects not given back: 2 ranges"}));
  host().reset();
}

// References of UIDs and UIDREFs handed out and not given back are reported
// at quitting; those of a closed document are not.
TEST_F(LifeCycleTest, UIDReferencesNotGivenBackAreReported) {
  vhost::Document* document = qdntest::openDocument(
      R"({"name": "D", "layers": [{"name": "L", "art": [{"type": "path", "name": "A", "bounds": [0, 0, 1, 1]}]}]})");
  ASSERT_NE(document, nullptr);
  const void* table = nullptr;
  ASSERT_EQ(host().basicSuite()->AcquireSuite(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion, &table), kSPNoError);
  const void* uidTable = nullptr;
  ASSERT_EQ(host().basicSuite()->AcquireSuite(kAIUIDSuite, kAIUIDSuiteVersion, &uidTable), kSPNoError);
  AIUIDRef uid = nullptr;
  ASSERT_EQ(static_cast<const AIUIDUtilsSuite*>(table)->GetArtUID(document->findArt("A")->handle(), true, &uid),
            kSPNoError);
  AIUIDREFRef uidref = nullptr;
  ASSERT_EQ(static_cast<const AIUIDSuite*>(uidTable)->NewUIDREF(uid, &uidref), kSPNoError);
  host().basicSuite()->ReleaseSuite(kAIUIDUtilsSuite, kAIUIDUtilsSuiteVersion);
  host().basicSuite()->ReleaseSuite(kAIUIDSuite, kAIUIDSuiteVersion);
  vhost::launchPlugin();
  const vhost::QuitReport report = vhost::quitPlugin();
  EXPECT_FALSE(report.clean());
  EXPECT_EQ(report.lines(), (Lines{"vorlane-host: UID references not given back at exit: 1",
                                   "vorlane-host: UIDREF references not given back at exit: 1"}));
  vhost::Documents::instance().close(document);
  EXPECT_EQ(vhost::UIDs::instance().referencesHeld(), 0);
}

}  // namespace
