// A host timer of the test product inside the real plug-in library: its
// callback runs at the host's ticks once the product handed it to the
// dispatcher, with a timer message for it as the current message, and
// destroying it stops the firings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"
#include "qdnTestProduct.h"
#include "vhLoop.h"
#include "vhMenus.h"
#include "vhNotifiers.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

class TimerEndToEndTest : public qdntest::LoadedPlugin {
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

TEST_F(TimerEndToEndTest, TheProductsTimerFiresEveryHalfSecondWithItsMessageCurrent) {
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

TEST_F(TimerEndToEndTest, ShutdownStopsATimerStillRunning) {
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

}  // namespace
