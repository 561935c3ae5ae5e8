// Not a test: the fixture of the simulated host's suite tests. Suites are
// acquired through the host's basic suite, as the plug-in acquires them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <AIUnicodeString.h>

#include "vhHost.h"

namespace vhtest {

// Every test leaves the host as it found it: suites released, plug-in
// unloaded, settings back to their defaults.
class SuiteTest : public ::testing::Test {
 protected:
  // Host strings for the suites that take and fill them: ai::UnicodeString
  // calls the string suite through the plug-in's pointer.
  void SetUp() override { sAIUnicodeString = acquire<AIUnicodeStringSuite>(kAIUnicodeStringSuite, 10); }

  void TearDown() override {
    sAIUnicodeString = nullptr;
    for (const auto& [name, version] : acquired_) host.basicSuite()->ReleaseSuite(name.c_str(), version);
    host.unloadPlugin();
    host.reset();
  }

  // The suite's table, acquired until the end of the test.
  template <typename Suite>
  const Suite* acquire(const char* name, int version) {
    const void* table = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &table), kSPNoError) << name << " " << version;
    if (table) acquired_.emplace_back(name, version);
    return static_cast<const Suite*>(table);
  }

  // Loads "Vorlane Test.aip" (a file name with a space); its reference.
  SPPluginRef loadTestPlugin() {
    std::string error;
    EXPECT_TRUE(host.loadPlugin(VORLANE_TEST_PLUGIN_PATH, error)) << error;
    return host.pluginRef();
  }

  vhost::Host& host = vhost::Host::instance();

 private:
  std::vector<std::pair<std::string, int>> acquired_;
};

// An error code for injected failures.
constexpr SPErr kInjected = SPFourCC("FAIL");

}  // namespace vhtest
