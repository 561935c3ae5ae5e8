/*
 * Drives the test product's windows through the host's menus and records what the product reports.
 * A modal window blocks the menu command that opens it, so the work inside it is handed over
 * beforehand as a modal handler, which is taken away once the command returns. The count in seen
 * divides the events already read from the new ones.
 */
#include "qdnTestPluginWindows.h"

#include <winauto.h>

#include <algorithm>

#include "qdnTestProduct.h"
#include "qdnTestSupport.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMenus.h"

namespace qdntest {

void PluginWindows::SetUp() {
  LoadedPlugin::SetUp();
  TestProduct::setMenus(menus_);
}

void PluginWindows::TearDown() {
  winauto::setModalHandler(nullptr);
  winauto::releaseAllKeys();
  vhost::Application::instance().setUIScale(1.0);
  vhost::Application::instance().setDarkTheme(true);
  LoadedPlugin::TearDown();
}

void PluginWindows::resetProduct() {
  TestProduct::reset();
  TestProduct::setMenus(menus_);
  // The event list is empty again, so the count of events already read must start over with it.
  seen = 0;
}

void PluginWindows::reload(double scale, bool dark) {
  host().unloadPlugin();
  host().reset();
  resetProduct();
  vhost::Application::instance().setUIScale(scale);
  vhost::Application::instance().setDarkTheme(dark);
  std::string error;
  ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
}

void PluginWindows::choose(const std::string& item) {
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  ASSERT_TRUE(vhost::Menus::instance().choose("Object Utilities", item, chosen, problem)) << problem;
}

void PluginWindows::chooseModal(const std::string& item, const std::function<void(HWND)>& inside) {
  winauto::setModalHandler([inside](HWND window, int call) {
    if (call == 0) inside(window);
  });
  choose(item);
  // Reached even when the choice fails, because the ASSERT in choose returns from choose alone.
  winauto::setModalHandler(nullptr);
}

void PluginWindows::runModal(const std::string& item, std::function<void(HWND)> work,
                             std::function<void(HWND)> after) {
  winauto::setModalHandler([work, after](HWND window, int call) {
    // Key presses need the modal window to be active, so this comes before work and the Escape
    // below.
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    if (call == 0) {
      work(window);
    } else if (call == 1) {
      if (after) after(window);
      winauto::pressKey(VK_ESCAPE);
    } else {
      ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    }
  });
  choose(item);
  winauto::setModalHandler(nullptr);
}

std::vector<std::string> PluginWindows::taken(const std::function<bool(const std::string&)>& keep) {
  std::vector<std::string> kept;
  for (const std::string& e : TestProduct::events())
    if (keep(e)) kept.push_back(e);
  // With 5 kept events and seen at 3, the last two are returned. If the product was reset and only
  // 2 are kept, min gives 2 and the result is empty instead of starting past the end. Since seen
  // counts kept events, successive calls need the same filter.
  std::vector<std::string> fresh(kept.begin() + static_cast<std::ptrdiff_t>(std::min(seen, kept.size())), kept.end());
  seen = kept.size();
  return fresh;
}

void PluginWindows::pump() { vhost::Loop::instance().pump(); }

std::filesystem::path PluginWindows::screenshots() { return qdntest::screenshots(); }

}  // namespace qdntest
