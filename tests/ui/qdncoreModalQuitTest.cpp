// The host quitting inside a modal dialog that a client callback shows (a
// menu command's): through the shutdown notification and the message, or
// by the message alone. The user then ends the dialog by each of its
// buttons: the run ends, and no client code runs once the plug-in has
// shut down.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <windows.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdncoreButton.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncorePlugin.h"
#include "qdncorePoint.h"
#include "qdncoreSize.h"
#include "vhLifeCycle.h"
#include "vhMenus.h"
#include "vhNotifiers.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using qdntest::ActionCallback;

// How the user ends the dialog once the host quit.
struct Ending {
  const char* name;
  std::function<void(HWND)> end;
};

const std::vector<Ending>& endings() {
  static const std::vector<Ending> all = {
      {"Enter", [](HWND) { winauto::pressKey(VK_RETURN); }},
      {"Escape", [](HWND) { winauto::pressKey(VK_ESCAPE); }},
      {"CloseBox", [](HWND dialog) { ::PostMessageW(dialog, WM_CLOSE, 0, 0); }},
      {"ClientsButton",
       [](HWND dialog) {
         if (!winauto::pressButton(dialog, "Mine")) ::PostMessageW(dialog, WM_CLOSE, 0, 0);
       }},
  };
  return all;
}

// The host's messages go to this program's entry point.
class QuittingPlugin : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
  }
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }
};

// Rows: the ending, and whether the shutdown notification came first.
class ModalQuit : public QuittingPlugin, public testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(ModalQuit, AButtonRunAfterTheHostQuitRunsNoClientCode) {
  const Ending& ending = endings()[std::get<0>(GetParam())];
  const bool notified = std::get<1>(GetParam());
  std::vector<std::string> ran;
  bool quitted = false;
  const ActionCallback ok([&] { ran.push_back("OK"); });
  const ActionCallback cancel([&] { ran.push_back("Cancel"); });
  const ActionCallback mine([&] { ran.push_back("Mine"); });
  auto dialog = std::make_unique<qdn::core::ModalDialog>("Quitting", qdn::core::Size(240, 120),
                                                         qdn::core::ModalDialog::ButtonOptions(true, &ok, true),
                                                         qdn::core::ModalDialog::ButtonOptions(true, &cancel, true));
  auto button = std::make_unique<qdn::core::Button>(qdn::core::Point(20, 20), "Mine", 80);
  button->setClickCallback(&mine);
  dialog->addWidget(*button);
  int showings = 0;
  const ActionCallback show([&] {
    ++showings;
    dialog->show();
  });
  auto item = std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, "Quitting...", show);
  // The client lets go of its handles in its shutdown callback, as the
  // product does when the host quits.
  plugin().setShutdownCallback(ActionCallback([&] {
    item.reset();
    button.reset();
    dialog.reset();
  }));
  winauto::setModalHandler([&](HWND window, int call) {
    if (call == 0) {
      quitted = true;
      if (notified) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
      host().shutdown();
    }
    if (!::IsWindow(window)) return;
    // Past the first answer the run is closed, so that a button that fails
    // to end it cannot hold the test.
    if (call == 0)
      ending.end(window);
    else
      ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  EXPECT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Quitting...", chosen, problem)) << problem;
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(showings, 1);
  EXPECT_TRUE(quitted);
  EXPECT_FALSE(dialog) << "the shutdown callback ran";
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(ran, std::vector<std::string>{}) << "no client code ran once the host quit";
  // The host's shutdown message deleted the plug-in object.
  releasePlugin();
}

std::string rowName(const testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
  return std::string(endings()[std::get<0>(info.param)].name) + (std::get<1>(info.param) ? "Notified" : "ByMessage");
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, ModalQuit,
                         testing::Combine(testing::Range<size_t>(0, 4), testing::Bool()), rowName);

// A client that keeps its dialog past the shutdown (it lets it go only once
// the showing returns): the host quitting inside it ends the run and hides
// the window at once, so that what the user then does there (a press, Tab,
// a repaint) reaches nothing, runs no client code and tells no failure.
// Rows: whether the shutdown notification came first.
class ModalQuitKept : public QuittingPlugin, public testing::WithParamInterface<bool> {};

TEST_P(ModalQuitKept, TheRunEndsAndItsWindowHidesAsThePluginShutsDown) {
  const bool notified = GetParam();
  std::vector<std::string> ran;
  const ActionCallback ok([&] { ran.push_back("OK"); });
  const ActionCallback cancel([&] { ran.push_back("Cancel"); });
  const ActionCallback mine([&] { ran.push_back("Mine"); });
  auto dialog = std::make_unique<qdn::core::ModalDialog>(
      "Quitting", qdn::core::Size(240, 120), qdn::core::ModalDialog::ButtonOptions(true, &ok, true),
      qdn::core::ModalDialog::ButtonOptions(true, &cancel, true));
  auto button = std::make_unique<qdn::core::Button>(qdn::core::Point(20, 20), "Mine", 80);
  button->setClickCallback(&mine);
  dialog->addWidget(*button);
  const ActionCallback show([&] {
    dialog->show();
    button.reset();
    dialog.reset();
  });
  auto item =
      std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, "Quitting...", show);
  plugin().setShutdownCallback(ActionCallback([&] { item.reset(); }));
  bool quitted = false;
  size_t quitAt = 0;
  bool shownAfterTheQuit = true;
  bool pressed = true;
  winauto::setModalHandler([&](HWND window, int call) {
    if (call > 0) {
      // A run the quit left going: closed, so that it cannot hold the test.
      ::PostMessageW(window, WM_CLOSE, 0, 0);
      return;
    }
    quitted = true;
    quitAt = winauto::debugOutput().size();
    if (notified) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
    host().shutdown();
    shownAfterTheQuit = ::IsWindowVisible(window) != FALSE;
    pressed = winauto::pressButton(window, "Mine");
    winauto::pressKey(VK_TAB);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  });
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  EXPECT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Quitting...", chosen, problem)) << problem;
  winauto::setModalHandler(nullptr);
  EXPECT_TRUE(quitted) << "the host quit inside the dialog";
  EXPECT_FALSE(shownAfterTheQuit);
  EXPECT_FALSE(pressed) << "no button is there to press";
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(vhost::toldFailures(quitAt, "quit"), std::vector<std::string>{});
  EXPECT_EQ(ran, std::vector<std::string>{}) << "no client code ran once the host quit";
  EXPECT_FALSE(dialog) << "the client let it go once the showing returned";
  // The host's shutdown message deleted the plug-in object.
  releasePlugin();
}

INSTANTIATE_TEST_SUITE_P(BothQuits, ModalQuitKept, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Notified" : "ByMessage");
                         });

}  // namespace
