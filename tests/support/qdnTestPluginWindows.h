// The fixture of end-to-end tests of the test product's windows: the real
// plug-in in the simulated host, with the menu commands a test names, and
// what automation changed (modal handler, keys held, UI scale, theme) put
// back after each test.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qdnTestLoadedPlugin.h"

namespace qdntest {

class PluginWindows : public LoadedPlugin {
 protected:
  // `menus`: the test product's menu commands (kVTPMenu* bits).
  explicit PluginWindows(uint32_t menus) : menus_(menus) {}

  void SetUp() override;
  void TearDown() override;

  // Start-up and shutdown with the notifications around them.
  void start() {
    startup();
    postStartup();
  }
  void stop() {
    preShutdown();
    shutdown();
  }

  // Forgets the test product's events and settings and gives it the
  // fixture's menus again (for the next start, without a reload).
  void resetProduct();
  // Loads the plug-in afresh in a reset host at the UI scale and theme;
  // the test starts it.
  void reload(double scale, bool dark);

  // Chooses the test product's item of "Object Utilities".
  static void choose(const std::string& item);
  // Chooses the item; `inside` runs once the modal window it shows is up.
  static void chooseModal(const std::string& item, const std::function<void(HWND)>& inside);

  // Chooses the item, whose modal window runs: `work` once it is up,
  // `after` once that was handled, then Escape; Cancel if it is still up.
  // The loop idles again only after a message: `work` must post one (a
  // key, a click), or the loop waits for ever.
  static void runModal(const std::string& item, std::function<void(HWND)> work,
                       std::function<void(HWND)> after = nullptr);

  // The test product's events that `keep` accepts, those since the last
  // call (or since the plug-in was loaded).
  std::vector<std::string> taken(const std::function<bool(const std::string&)>& keep);
  size_t seen = 0;

  // Runs what the host's loop has waiting.
  static void pump();
  // The folder the tests' pictures go to (made if missing).
  static std::filesystem::path screenshots();

 private:
  uint32_t menus_;
};

// The fixture of one of the test product's forms, whose events start with
// a prefix of their own.
class ProductFormTest : public PluginWindows {
 protected:
  ProductFormTest(uint32_t menus, std::string eventPrefix) : PluginWindows(menus), prefix_(std::move(eventPrefix)) {}

  // The form's events recorded since the last call.
  std::vector<std::string> taken() {
    return PluginWindows::taken([this](const std::string& e) { return e.rfind(prefix_, 0) == 0; });
  }

 private:
  std::string prefix_;
};

}  // namespace qdntest
