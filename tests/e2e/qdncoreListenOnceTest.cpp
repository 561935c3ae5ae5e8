// A client that listens for one notification and unsubscribes from inside
// it, as the user meets it: the test product's "Test Listen Once" in the
// real test plug-in, chosen from the simulated host's menu, hears the host's
// artboard changes through the dispatcher's artboard watcher as the host's
// clock runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhArtboards.h"
#include "vhDocuments.h"
#include "vhLoop.h"
#include "vhMenus.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

const char* const kBoard = R"({"name": "Board", "layers": [{"name": "L"}], "artboards": [
    {"name": "A", "bounds": [0, 0, 100, 100]}]})";

class ListenOnceTest : public qdntest::LoadedPlugin {
 protected:
  void TearDown() override {
    vhost::Documents::instance().closeAll();
    LoadedPlugin::TearDown();
  }

  // The user chooses "Test Listen Once", lets the host run, adds an
  // artboard and lets the host run again; the item's events of that time.
  Events chooseThenAddAnArtboard(vhost::Document& document, const std::string& name) {
    const size_t before = TestProduct::eventsStartingWith("listen once").size();
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    EXPECT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Test Listen Once", chosen, problem)) << problem;
    vhost::Loop::instance().advance(100);
    vhost::addArtboard(document, vhost::Artboard{name, vhost::Box{200.0 * (document.artboards().size()), 0, 100, 100}});
    vhost::Loop::instance().advance(100);
    const Events all = TestProduct::eventsStartingWith("listen once");
    return Events(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

TEST_F(ListenOnceTest, EachChoiceHearsTheNextNotificationOnceAndUnsubscribes) {
  TestProduct::setMenus(kVTPMenuListenOnce);
  startup();
  vhost::Document* document = qdntest::openDocument(kBoard);
  ASSERT_NE(document, nullptr);
  const Events once = {"listen once listening", "listen once heard 184", "listen once stopped 184"};
  EXPECT_EQ(chooseThenAddAnArtboard(*document, "B"), once);
  EXPECT_EQ(chooseThenAddAnArtboard(*document, "C"), once);
  // Unsubscribed, it hears no more.
  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{800, 0, 100, 100}});
  vhost::Loop::instance().advance(100);
  EXPECT_EQ(TestProduct::eventsStartingWith("listen once").size(), 2 * once.size());
  shutdown();
}

}  // namespace
