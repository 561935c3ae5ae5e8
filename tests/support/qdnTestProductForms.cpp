/*
 * Runs one form of the test product from load to shutdown and picks out the events that carry the
 * form's prefix. SetUp loads the plug-in and then names the menus, which have to be set before
 * start; taken reads the product's shared event list and remembers how far it got.
 */
#include "qdnTestProductForms.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <utility>

#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMenus.h"

namespace qdntest {

ProductFormTest::ProductFormTest(uint32_t menus, std::string eventPrefix)
    : menus_(menus), prefix_(std::move(eventPrefix)) {}

void ProductFormTest::SetUp() {
  LoadedPlugin::SetUp();
  TestProduct::setMenus(menus_);
}

void ProductFormTest::TearDown() {
  winauto::setModalHandler(nullptr);
  winauto::releaseAllKeys();
  // Scale and theme belong to the application singleton and would otherwise carry over into the
  // next test.
  vhost::Application::instance().setUIScale(1.0);
  vhost::Application::instance().setDarkTheme(true);
  LoadedPlugin::TearDown();
}

void ProductFormTest::start() {
  startup();
  postStartup();
}

void ProductFormTest::stop() {
  preShutdown();
  shutdown();
}

void ProductFormTest::reload(double scale, bool dark) {
  host().unloadPlugin();
  host().reset();
  TestProduct::reset();
  // Must follow the product's reset, which sets the menus back to none.
  TestProduct::setMenus(menus_);
  seen_ = 0;
  vhost::Application::instance().setUIScale(scale);
  vhost::Application::instance().setDarkTheme(dark);
  std::string error;
  ASSERT_TRUE(host().loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
}

void ProductFormTest::choose(const std::string& item) {
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  ASSERT_TRUE(vhost::Menus::instance().choose("Object Utilities", item, chosen, problem)) << problem;
}

void ProductFormTest::pump() { vhost::Loop::instance().pump(); }

std::vector<std::string> ProductFormTest::taken() {
  std::vector<std::string> mine;
  for (const std::string& e : TestProduct::events())
    if (e.rfind(prefix_, 0) == 0) mine.push_back(e);
  // With seen_ at 2 and 3 matching events, only the third is returned. The min keeps the start
  // within the list when a reset has made it shorter than seen_.
  std::vector<std::string> fresh(mine.begin() + static_cast<std::ptrdiff_t>(std::min(seen_, mine.size())), mine.end());
  seen_ = mine.size();
  return fresh;
}

}  // namespace qdntest
