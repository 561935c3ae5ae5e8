// The entry point, called directly: what it does before it looks at the
// message. Everything else is tested through the simulated host (tests/e2e).

#include <SPMessageData.h>
#include <SPPlugin.h>
#include <gtest/gtest.h>

#include "qdnaipSuite.h"
#include "qdncorePlugin.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

TEST(PluginMain, ANullCallerOrSelectorLeavesTheBasicSuiteSlotAlone) {
  SPBasicSuite before{};
  SPBasicSuite other{};
  SPMessageData record{};
  record.basic = &other;
  qdn::aip::basicSuite = &before;
  EXPECT_EQ(PluginMain(nullptr, kSPInterfaceStartupSelector, &record), kSPNoError);
  EXPECT_EQ(PluginMain(kSPInterfaceCaller, nullptr, &record), kSPNoError);
  EXPECT_EQ(qdn::aip::basicSuite, &before);
  EXPECT_EQ(qdn::core::Plugin::instance(), nullptr);

  // Any other message stores the message's basic suite first, even one the
  // plug-in then ignores.
  EXPECT_EQ(PluginMain("SP Access", "Reload", &record), kSPNoError);
  EXPECT_EQ(qdn::aip::basicSuite, &other);
  qdn::aip::basicSuite = nullptr;
}

TEST(PluginMain, AStartupWithoutARecordMakesNoPlugin) {
  EXPECT_EQ(PluginMain(kSPInterfaceCaller, kSPInterfaceStartupSelector, nullptr), kSPNoError);
  EXPECT_EQ(qdn::core::Plugin::instance(), nullptr);
}

}  // namespace
