// The core's map from each open document to its native window, kept by the
// document-opened and document-about-to-close notifications.

#include "qdncoreDocumentWindows.h"

#include <gtest/gtest.h>
#include <AIContext.h>
#include <AINotifier.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qdncoreCoreGlobals.h"
#include "qdncoreDispatcher.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdncoreMessageTypes.h"
#include "qdnRefusableCalls.h"
#include "qdncoreNotifier.h"
#include "qdncoreNotifierTypes.h"
#include "qdncorePlugin.h"
#include "qdnTestCorePlugin.h"
#include "vhApplication.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

namespace {

// The host's document-window class, registered here when the host has not
// yet (registering it again fails harmlessly).
void registerDocumentClass() {
  WNDCLASSEXW documentClass{};
  documentClass.cbSize = sizeof documentClass;
  documentClass.lpfnWndProc = DefWindowProcW;
  documentClass.lpszClassName = u"OWL.Document";
  RegisterClassExW(&documentClass);
}

class DocumentWindowsTest : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    qdntest::CorePlugin::SetUp();
    plugin().setLogStream("StartupLog", &log_);
  }

  vhost::Documents& documents() { return vhost::Documents::instance(); }
  const std::map<AIDocumentHandle, HWND>& windows() { return qdn::core::coreGlobals()->documentWindows; }

  vhost::Document* open(const std::string& name) {
    return documents().open(std::make_unique<vhost::Document>(name));
  }

  // The host notification of `type` through the dispatcher, for the core's
  // notifier of notifier type `code`.
  void notify(const char* type, int code) {
    AINotifierHandle handle = nullptr;
    for (AINotifierHandle h : vhost::Notifiers::instance().notifiers())
      if (h->name == "Vorlane Test Notifier " + std::to_string(code)) handle = h;
    ASSERT_NE(handle, nullptr) << type;
    AINotifierMessage record = vhost::notifierRecord(handle, type);
    qdn::core::__IntDispatcherData::dispatch(dispatcher(), qdn::core::MessageTypeNotifierNotify, &record);
  }
  void opened() { notify(kAIDocumentOpenedNotifier, 220); }
  void aboutToClose() { notify(kAIDocumentAboutToCloseNotifier, 200); }

  // The log written since the last call.
  std::string takeLog() {
    const std::string text = log_.str();
    log_.str("");
    return text;
  }

  std::ostringstream log_;
};

TEST_F(DocumentWindowsTest, EachOpenedDocumentGetsItsWindowAndLosesItWhenClosing) {
  vhost::Document* first = open("First");
  opened();
  EXPECT_EQ(takeLog(),
            "Starting intermediate plugin doc opened handler\n"
            "Getting current document\n"
            "Checking for current document HWND\n"
            "Getting main Illustrator HWND\n"
            "Enumerating all open windows\n"
            "Finished enumerating\n"
            "Looking for descendants of main AI window\n"
            "New document window found\n"
            "Ending intermediate plugin doc opened handler\n");
  vhost::Document* second = open("Second");
  opened();
  EXPECT_EQ(windows(), (std::map<AIDocumentHandle, HWND>{{first->handle(), documents().window(first)},
                                                          {second->handle(), documents().window(second)}}));
  // A document whose window was recorded is left alone.
  takeLog();
  opened();
  EXPECT_NE(takeLog().find("HWND already acquired for current document\n"), std::string::npos);
  EXPECT_EQ(windows().size(), 2u);

  documents().setCurrent(first);
  aboutToClose();
  EXPECT_EQ(takeLog(),
            "Starting intermediate plugin doc closed handler\n"
            "Getting current document\n"
            "Forgetting document HWND, if applicable\n"
            "Ending intermediate plugin doc closed handler\n");
  documents().close(first);
  EXPECT_EQ(windows(), (std::map<AIDocumentHandle, HWND>{{second->handle(), documents().window(second)}}));
  // Closing a document that has no window recorded changes nothing.
  vhost::Document* third = open("Third");
  aboutToClose();
  EXPECT_EQ(windows().size(), 1u);
  documents().close(third);
}

TEST_F(DocumentWindowsTest, WindowsThatAreNotTheHostsVisibleDocumentWindowsAreNeverRecorded) {
  // A visible window of the document class that the host's main window does
  // not own, and one that is hidden.
  registerDocumentClass();
  HWND stray = CreateWindowExW(0, u"OWL.Document", u"stray", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(stray, nullptr);
  vhost::Document* shown = open("Shown");
  opened();
  EXPECT_EQ(windows().count(shown->handle()), 1u);
  EXPECT_EQ(windows().at(shown->handle()), documents().window(shown));

  vhost::Document* hidden = open("Hidden");
  ShowWindow(documents().window(hidden), SW_HIDE);
  takeLog();
  opened();
  EXPECT_EQ(windows().count(hidden->handle()), 0u);
  EXPECT_NE(takeLog().find("Number of found new document windows doesn't fit assumptions\n"), std::string::npos);
  DestroyWindow(stray);
}

TEST_F(DocumentWindowsTest, TwoNewWindowsAtOnceRecordNothing) {
  open("One");
  vhost::Document* two = open("Two");
  opened();
  EXPECT_TRUE(windows().empty());
  EXPECT_NE(takeLog().find("Number of found new document windows doesn't fit assumptions\n"), std::string::npos);
  // Once one of them is known, the other is found.
  documents().close(two);
  opened();
  EXPECT_EQ(windows().size(), 1u);
}

TEST_F(DocumentWindowsTest, WithoutADocumentOrTheMainWindowNothingIsRecorded) {
  // The host bridge delivers document notifications only while a document
  // is open; the handlers themselves stop without one.
  auto* core = dynamic_cast<qdn::core::__IntPluginSubclass*>(qdn::pui::BasePlugin::instance());
  ASSERT_NE(core, nullptr);
  core->onDocumentOpened();
  EXPECT_NE(takeLog().find("Current document acquisition failed\n"), std::string::npos);
  core->onDocumentAboutToClose();
  EXPECT_NE(takeLog().find("Current document acquisition failed\n"), std::string::npos);

  open("Doc");
  host().failFunction(kAIContextSuite, kAIContextSuiteVersion, 0, kSPBadParameterError);
  opened();
  EXPECT_NE(takeLog().find("Main Illustrator HWND acquisition failed\n"), std::string::npos);
  EXPECT_TRUE(windows().empty());
}

// The framework's own work inside a document notification (the document
// windows' tracking, the annotations' refresh as the view moved) ends alone:
// with each host call of it refused in turn, the client's handler of the
// same notification runs.
TEST_F(DocumentWindowsTest, EachRefusedHostCallOfTheFrameworksOwnWorkLeavesTheClientsHandlerToRun) {
  vhost::Document* document = open("Doc");
  struct Row {
    const char* type;
    std::function<void()> send;
  };
  const Row rows[] = {{kAIDocumentOpenedNotifier, [this] { opened(); }},
                      {kAIDocumentAboutToCloseNotifier, [this] { aboutToClose(); }}};
  double moved = 0;
  size_t refused = 0;
  for (const Row& row : rows) {
    int heard = 0;
    const qdn::core::Notifier client(qdn::core::notifierTypeFor(row.type), qdntest::ActionCallback([&] { ++heard; }));
    qdn::core::__IntDispatcherData::addNotifier(dispatcher(), client);
    // The window not yet recorded and the view moved: all the framework's
    // own work runs again.
    const auto ready = [&] {
      qdn::core::coreGlobals()->documentWindows.clear();
      document->viewState(document->view()).bounds = AIRealRect{0, 0, 800 + ++moved, -600};
      heard = 0;
    };
    ready();
    host().clearLog();
    row.send();
    ASSERT_EQ(heard, 1) << row.type;
    for (const qdntest::RefusableCall& call : qdntest::refusableCalls(host().calls())) {
      SCOPED_TRACE(std::string(row.type) + ": " + call.name());
      ready();
      takeLog();
      call.refuseOnce(host(), kSPBadParameterError);
      try {
        row.send();
      } catch (const ai::Error&) {
        // The delivery itself refused the document: raised to the host.
      }
      host().clearFailures();
      // Delivered, the framework's own handler started: the client's ran
      // too. (A notification whose document the delivery could not have is
      // raised before any handler, the framework's own too.)
      if (takeLog().find("Starting intermediate plugin doc") == std::string::npos) continue;
      ++refused;
      EXPECT_EQ(heard, 1);
    }
  }
  EXPECT_GT(refused, 4u) << "the framework's own host calls";
}

TEST(CollectDocumentWindowsTest, CollectsVisibleDocumentWindowsDescendantsFirstAndOnce) {
  registerDocumentClass();
  HWND outer = CreateWindowExW(0, u"OWL.Document", u"outer", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                               nullptr, nullptr, nullptr);
  HWND inner = CreateWindowExW(0, u"OWL.Document", u"inner", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, outer, nullptr,
                               nullptr, nullptr);
  HWND hidden = CreateWindowExW(0, u"OWL.Document", u"hidden", WS_CHILD, 0, 0, 5, 5, outer, nullptr, nullptr,
                                nullptr);
  qdn::core::__DocumentWindowCollector found;
  const LPARAM collector = reinterpret_cast<LPARAM>(&found);
  EXPECT_TRUE(qdn::core::collectDocumentWindows(outer, collector));
  EXPECT_TRUE(qdn::core::collectDocumentWindows(outer, collector));
  EXPECT_EQ(found.windows, (std::vector<HWND>{inner, outer}));
  EXPECT_TRUE(qdn::core::collectDocumentWindows(hidden, collector));
  EXPECT_TRUE(qdn::core::collectDocumentWindows(nullptr, collector));
  EXPECT_TRUE(qdn::core::collectDocumentWindows(outer, 0));
  EXPECT_EQ(found.windows.size(), 2u);
  EXPECT_EQ(qdn::core::__topMostOwner(inner), outer);
  EXPECT_EQ(qdn::core::__topMostOwner(outer), outer);
  DestroyWindow(outer);
}

}  // namespace
