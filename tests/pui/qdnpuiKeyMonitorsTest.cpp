// The key-monitor registry: cleared, callbacks and all, at the plug-in's
// pre-shutdown, once.

#include "qdnpuiKeyMonitors.h"

#include <gtest/gtest.h>

#include <sstream>

#include "qdnTestPlugin.h"
#include "qdnpuiBasePlugin.h"

namespace {

using qdn::pui::KeyMonitorDirection;
using qdn::pui::VirtualKey;

int gDeleted = 0;

class CountedCallback : public qdn::utils::Callback {
 public:
  void call() override {}
  Callback* clone() const override { return new CountedCallback; }
  ~CountedCallback() override { ++gDeleted; }
};

class PuiKeyMonitorsTest : public qdntest::TestPlugin {
 protected:
  qdn::aip::BasePlugin* makePlugin(SPPluginRef pluginRef) override {
    return new qdn::pui::BasePlugin(pluginRef, "Vorlane Test");
  }
  // The "StartupLog" lines, kept until the plug-in is gone.
  std::ostringstream log_;
};

TEST_F(PuiKeyMonitorsTest, PreShutdownDeletesTheRegistryAndItsCallbacksOnce) {
  // A registry with two monitors (one without a callback), as at load.
  if (!qdn::pui::keyMonitors) qdn::pui::keyMonitors = new qdn::pui::KeyMonitorMap;
  qdn::pui::keyMonitors->add({static_cast<VirtualKey>(0x41), qdn::pui::kKeyMonitorDown},
                             qdn::pui::KeyMonitorMetadata{new CountedCallback, nullptr});
  qdn::pui::keyMonitors->add({static_cast<VirtualKey>(0x41), qdn::pui::kKeyMonitorUp}, qdn::pui::KeyMonitorMetadata{});
  gDeleted = 0;
  plugin->addLogStream("StartupLog", &log_);
  ASSERT_EQ(plugin->startup(), 0);
  ASSERT_EQ(plugin->preShutdown(), 0);
  EXPECT_EQ(qdn::pui::keyMonitors, nullptr);
  EXPECT_EQ(gDeleted, 1);
  const std::string text = log_.str();
  const size_t cleaning = text.find("Cleaning up key monitors\n");
  ASSERT_NE(cleaning, std::string::npos);
  EXPECT_LT(text.find("Ending base plugin pre-shutdown\n"), cleaning);
  EXPECT_EQ(text.find("Ending UI plugin pre-shutdown\n"), cleaning + std::string("Cleaning up key monitors\n").size());
  // A second clearing finds nothing to do.
  qdn::pui::clearKeyMonitors();
  EXPECT_EQ(qdn::pui::keyMonitors, nullptr);
  EXPECT_EQ(gDeleted, 1);
}

TEST(PuiKeyStatesTest, TheKeyStatesAreMadeEmptyAtLoad) {
  ASSERT_NE(qdn::pui::keyStates, nullptr);
  EXPECT_EQ(qdn::pui::keyStates->size(), 0u);
}

}  // namespace
