// The fixture of tests that run the plug-in handle (qdn::core::Plugin, with
// its layers and dispatcher) in the test's own process, beside the
// simulated host.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "qdnTestHost.h"
#include "qdncoreCallback.h"
#include "qdnTestSupport.h"

namespace qdn {
namespace core {
class Plugin;
class __IntDispatcherContainer;
}  // namespace core
}  // namespace qdn

namespace qdntest {

// Before each test: the simulated host has "Vorlane Test.aip" loaded (its
// reference is the plug-in's; the library itself is not started), the local
// application-data folder is a new temporary folder, and a plug-in handle
// named "Vorlane Test" is the process's plug-in and has run its start-up
// phase. After each test: the plug-in is shut down (unless the test did it),
// deleted and unloaded.
class CorePlugin : public PluginReferenceTest {
 protected:
  CorePlugin();
  ~CorePlugin() override;
  void SetUp() override;
  void TearDown() override;

  qdn::core::Plugin& plugin() { return *plugin_; }
  qdn::core::__IntDispatcherContainer* dispatcher();
  // Shuts the plug-in down and deletes it; TearDown does it for a plug-in
  // still there.
  void deletePlugin();
  // Gives up the plug-in object without deleting it: for a test whose host
  // shutdown message deleted it.
  void releasePlugin() { (void)plugin_.release(); }
  // Makes `scale` the host's UI scale and starts a new plug-in handle, which
  // reads it.
  void setUIScale(double scale);
  // Makes a new plug-in handle the process's plug-in and runs its start-up
  // phase (after deletePlugin).
  void startPlugin();

 private:

  std::unique_ptr<TempDir> appData_;
  std::unique_ptr<qdn::core::Plugin> plugin_;
};

// A client callback that runs `action`; its clones run the same action.
class ActionCallback : public qdn::core::Callback {
 public:
  explicit ActionCallback(std::function<void()> action) : action_(std::move(action)) {}
  void call() override { action_(); }
  Callback* clone() const override { return new ActionCallback(action_); }

 private:
  std::function<void()> action_;
};

}  // namespace qdntest
