// The test product inside the real plug-in library with host objects of
// the document model and the runtime: a host timer, whose callback runs at
// the host's ticks once the product handed it to the dispatcher, with a
// timer message for it as the current message, and whose destruction stops
// the firings; and values that the product keeps in an art's dictionary and
// the zoom of the document's view, read and written back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhArt.h"
#include "vhDocument.h"
#include "vhReport.h"
#include "vhViews.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhNotifiers.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class HostObjectsEndToEndTest : public qdntest::LoadedPlugin {
 protected:
  void choose() {
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    ASSERT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Test Timer", chosen, problem)) << problem;
  }
  // The host's timer of that name (null when there is none).
  static _t_AITimerOpaque* hostTimer(const std::string& name) {
    for (AITimerHandle timer : vhost::Notifiers::instance().timers())
      if (timer->name == name) return timer;
    return nullptr;
  }
};

TEST_F(HostObjectsEndToEndTest, TheProductsTimerFiresEveryHalfSecondWithItsMessageCurrent) {
  TestProduct::setMenus(kVTPMenuTimer);
  startup();
  postStartup();
  choose();
  _t_AITimerOpaque* timer = hostTimer("Vorlane Test Timer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->period, 30);  // 0.5 s in ticks of 1/60 s
  vhost::Loop& loop = vhost::Loop::instance();
  // The host's ticks (1/60 s) fall where its clock stands: 450 ms is short
  // of 30 of them, 550 ms past.
  loop.advance(450);
  EXPECT_TRUE(TestProduct::eventsStartingWith("timer").empty());
  loop.advance(100);
  EXPECT_EQ(TestProduct::eventsStartingWith("timer").size(), 1u);
  loop.advance(500);
  EXPECT_EQ(TestProduct::eventsStartingWith("timer"), (Events{"timer fired 540 same", "timer fired 540 same"}));
  choose();
  EXPECT_FALSE(timer->active);
  loop.advance(2000);
  EXPECT_EQ(TestProduct::eventsStartingWith("timer").size(), 3u);
  EXPECT_EQ(TestProduct::eventsStartingWith("timer").back(), "timer destroyed");
  shutdown();
}

TEST_F(HostObjectsEndToEndTest, ShutdownStopsATimerStillRunning) {
  TestProduct::setMenus(kVTPMenuTimer);
  startup();
  postStartup();
  choose();
  _t_AITimerOpaque* timer = hostTimer("Vorlane Test Timer");
  ASSERT_NE(timer, nullptr);
  preShutdown();
  shutdown();
  EXPECT_FALSE(timer->active);
}

TEST_F(HostObjectsEndToEndTest, TheProductKeepsValuesInArtAndWritesTheViewsZoomBackUnchanged) {
  TestProduct::setMenus(kVTPMenuValues);
  startup();
  postStartup();
  vhost::Document* document = qdntest::openDocument(R"({ "name": "Values", "scale": 2,
    "views": [ { "zoom": 4, "mode": 0 } ],
    "layers": [ { "name": "L", "art": [ { "type": "path", "name": "Mark", "uid": "mark" } ] } ] })");
  ASSERT_NE(document, nullptr);
  for (int round = 0; round < 2; ++round) {
    AIMenuItemHandle chosen = nullptr;
    std::string problem;
    ASSERT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Test Values", chosen, problem)) << problem;
  }
  EXPECT_EQ(TestProduct::eventsStartingWith("values"), (Events{"values visits=1 self=same", "values visits=2 self=same"}));
  // The scale factor 2 halves the zoom read; writing it back keeps the host's.
  EXPECT_EQ(TestProduct::eventsStartingWith("view"), (Events{"view zoom=2 mode=10", "view zoom=2 mode=10"}));
  EXPECT_EQ(vhost::Views::instance().state(document->view()).zoom, 4);
  bool dumped = false;
  for (const std::string& line : vhost::detailLines(*document))
    if (line == R"(dictionary: Mark {"self":{"art":"Mark"},"visits":2})") dumped = true;
  EXPECT_TRUE(dumped);
  shutdown();
}

}  // namespace
