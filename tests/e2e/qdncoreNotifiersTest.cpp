// Client notifiers end to end: the test product in the real test plug-in
// registers notifiers with the dispatcher at start-up; the simulated host
// delivers its notifications and, as its clock runs, the artboard watcher's
// timer messages.

#include <gtest/gtest.h>

#include <AINotifier.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhArtboards.h"
#include "vhDocuments.h"
#include "vhLoop.h"
#include "vhNotifiers.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

// Three artboards side by side, the first one active.
const char* const kBoards = R"({"name": "Boards", "layers": [{"name": "L"}], "artboards": [
    {"name": "A", "bounds": [0, 0, 100, 100]}, {"name": "B", "bounds": [200, 0, 100, 100]},
    {"name": "C", "bounds": [400, 0, 100, 100]}]})";

class NotifiersTest : public qdntest::LoadedPlugin {
 protected:
  void TearDown() override {
    vhost::Documents::instance().closeAll();
    LoadedPlugin::TearDown();
  }

  // The host notifiers that the plug-in registered for notifier type `type`.
  std::vector<AINotifierHandle> subscriptions(int type) {
    std::vector<AINotifierHandle> found;
    for (AINotifierHandle handle : vhost::Notifiers::instance().notifiers())
      if (handle->name == host().pluginName() + " Notifier " + std::to_string(type)) found.push_back(handle);
    return found;
  }


  // Runs the host's clock on by `ms` and answers the product's notifier
  // events of that time.
  Events run(uint64_t ms) {
    const size_t before = TestProduct::eventsStartingWith("notified").size();
    vhost::Loop::instance().advance(ms);
    const Events all = TestProduct::eventsStartingWith("notified");
    return Events(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  }
};

TEST_F(NotifiersTest, NotifiersOfATypeShareOneHostSubscriptionAndEachEnabledOneHearsIt) {
  const int opened = 220;
  TestProduct::setNotifiers({opened, opened, opened}, {1});
  startup();
  const std::vector<AINotifierHandle> shared = subscriptions(opened);
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0]->type, kAIDocumentOpenedNotifier);
  EXPECT_TRUE(shared[0]->active);

  // The host opens a document and tells the plug-in so.
  qdntest::openDocument(kBoards);
  EXPECT_EQ(vhost::Notifiers::instance().notify(kAIDocumentOpenedNotifier), 1);
  // Each enabled notifier ran with a notify message of its own as the
  // current message; the disabled one was passed over.
  EXPECT_EQ(TestProduct::eventsStartingWith("notified"),
            (Events{"notified 220 #0: 290 own", "notified 220 #2: 290 own"}));

  // The product removes its notifiers at shutdown: with the last one the
  // host subscription ends.
  shutdown();
  EXPECT_FALSE(shared[0]->active);
}

TEST_F(NotifiersTest, ArtboardChangesInTheHostAreReportedAsItsClockRuns) {
  TestProduct::setNotifiers({184, 185, 186, 187});
  startup();
  vhost::Document* document = qdntest::openDocument(kBoards);
  ASSERT_NE(document, nullptr);
  // The watcher first records the document.
  EXPECT_EQ(run(100), Events{});

  vhost::addArtboard(*document, vhost::Artboard{"D", vhost::Box{600, 0, 100, 100}});
  EXPECT_EQ(run(100), Events{"notified 184 #0: 0"});
  document->artboards()[3].name = "Dee";
  EXPECT_EQ(run(100), Events{"notified 186 #2: 0"});
  document->setActiveArtboard(3);
  EXPECT_EQ(run(100), Events{"notified 187 #3: 0"});
  ASSERT_TRUE(vhost::deleteArtboard(*document, 0));
  EXPECT_EQ(run(100), (Events{"notified 185 #1: 0", "notified 186 #2: 0", "notified 187 #3: 0"}));
  // Nothing changes, nothing is reported.
  EXPECT_EQ(run(1000), Events{});
  shutdown();
}

}  // namespace
