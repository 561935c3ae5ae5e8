// The fixture of the end-to-end tests of the test product's forms (a modal
// dialog and a panel-kind window chosen from "Object Utilities"): starting
// and stopping the real test plug-in, choosing the forms, running the
// dialog under the automation, reading the product's events of the form,
// and loading the plug-in again at another UI scale and theme.
#pragma once

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMenus.h"

namespace qdntest {

class FormEndToEndTest : public LoadedPlugin {
 protected:
  using Events = std::vector<std::string>;

  // `menus`: the product's menu bits; `form`: the items' name ("Test Column
  // View" for "Test Column View Dialog" and "... Panel"); `prefixes`: the
  // events of the form.
  FormEndToEndTest(uint32_t menus, std::string form, std::vector<std::string> prefixes)
      : menus_(menus), form_(std::move(form)), prefixes_(std::move(prefixes)) {}

  void SetUp() override {
    LoadedPlugin::SetUp();
    TestProduct::setMenus(menus_);
  }
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    winauto::releaseAllKeys();
    vhost::Application::instance().setUIScale(1.0);
    vhost::Application::instance().setDarkTheme(true);
    LoadedPlugin::TearDown();
  }

  void start() {
    startup();
    postStartup();
  }
  void stop() {
    preShutdown();
    shutdown();
  }
  static void pump() { vhost::Loop::instance().pump(); }
  // Chooses the form's panel item.
  void showPanel() { choose(form_ + " Panel"); }
  // Runs the modal form (or the dialog of the menu item `item`): `work`
  // once it is up; then Escape.
  void runDialog(std::function<void(HWND)> work, const std::string& item = std::string()) {
    winauto::setModalHandler([work](HWND window, int call) {
      if (::GetActiveWindow() != window) ::SetActiveWindow(window);
      if (call == 0) {
        work(window);
      } else if (call == 1) {
        winauto::pressKey(VK_ESCAPE);
      } else {
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
      }
    });
    choose(item.empty() ? form_ + " Dialog" : item);
    winauto::setModalHandler(nullptr);
  }
  // The form's events (or those that begin with `prefix`) since the last
  // call.
  Events taken(const std::string& prefix = std::string()) {
    Events out;
    const std::vector<std::string> prefixes = prefix.empty() ? prefixes_ : std::vector<std::string>{prefix};
    for (const std::string& e : TestProduct::events())
      for (const std::string& p : prefixes)
        if (e.rfind(p, 0) == 0) {
          out.push_back(e);
          break;
        }
    Events fresh(out.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, out.size())), out.end());
    seen_ = out.size();
    return fresh;
  }
  // The plug-in loaded afresh at the UI scale and theme, and started.
  void restartAt(double scale, bool dark) {
    host().unloadPlugin();
    host().reset();
    TestProduct::reset();
    TestProduct::setMenus(menus_);
    vhost::Application::instance().setUIScale(scale);
    vhost::Application::instance().setDarkTheme(dark);
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
    seen_ = 0;
    start();
  }

 private:
  void choose(const std::string& item) {
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    ASSERT_TRUE(vhost::Menus::instance().choose("Object Utilities", item, chosen, problem)) << problem;
  }

  uint32_t menus_;
  std::string form_;
  std::vector<std::string> prefixes_;
  size_t seen_ = 0;
};

}  // namespace qdntest
