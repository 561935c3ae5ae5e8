// The fixture of tests that run the base plug-in layer in the test's own
// process, and a callback that counts its calls and its deletion.
#pragma once

#include <SPTypes.h>

#include <functional>
#include <memory>
#include <string>

#include "qdnTestHost.h"
#include "qdnTestSupport.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {
class BasePlugin;
}  // namespace aip
}  // namespace qdn

namespace qdntest {

// An error code for host functions that tests make fail.
constexpr SPErr kRefused = SPFourCC("NoNo");

// Before each test: the simulated host has "Vorlane Test.aip" loaded (a
// plug-in reference its suites accept, and a file name with a space), the
// local application-data folder is a new temporary folder, and a base
// plug-in named "Vorlane Test" stands for the plug-in (`plugin`). After each
// test: the plug-in is shut down unless the test did it, deleted and
// unloaded.
class TestPlugin : public PluginReferenceTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the plug-in object; a fixture may make a derived layer.
  virtual qdn::aip::BasePlugin* makePlugin(SPPluginRef pluginRef);

  // Shuts the plug-in down (unless it was), gives back every suite still
  // held, and deletes it; TearDown does it for a plug-in still there.
  void deletePlugin();

  qdn::aip::BasePlugin* plugin = nullptr;

 private:
  std::unique_ptr<TempDir> appData_;
};

// Counts its calls and its deletion in counters that outlive it; runs
// `action` at each call when one is given. Clones count into the same
// counters.
class CountingCallback : public qdn::utils::Callback {
 public:
  struct Counts {
    int calls = 0;
    int deletions = 0;
  };
  explicit CountingCallback(Counts& counts, std::function<void()> action = {})
      : counts_(counts), action_(std::move(action)) {}
  ~CountingCallback() override { ++counts_.deletions; }
  void call() override {
    ++counts_.calls;
    if (action_) action_();
  }
  Callback* clone() const override { return new CountingCallback(counts_, action_); }

 private:
  Counts& counts_;
  std::function<void()> action_;
};

}  // namespace qdntest
