// The fixture of end-to-end tests of one of the test product's forms: the
// test plug-in loaded in the simulated host with the product's menu items
// of the form, started and stopped through the host's phases, its
// commands chosen from "Object Utilities" and its events taken as they
// come.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdnTestLoadedPlugin.h"

namespace qdntest {

class ProductFormTest : public LoadedPlugin {
 protected:
  // `menus`: the product's menu items (VTPMenu bits); `eventPrefix`: what
  // the form's events start with.
  ProductFormTest(uint32_t menus, std::string eventPrefix);
  void SetUp() override;
  // Forgets the modal handler and the held keys, and puts the UI scale (1)
  // and the theme (dark) back.
  void TearDown() override;

  // Start-up and post-start-up; pre-shutdown and shutdown.
  void start();
  void stop();
  // Unloads the plug-in and loads it again in a host reset to the UI scale
  // and theme (the plug-in reads them when it is made).
  void reload(double scale, bool dark);
  // Chooses the item of "Object Utilities".
  void choose(const std::string& item);
  static void pump();
  // The form's events recorded since the last call.
  std::vector<std::string> taken();

 private:
  uint32_t menus_;
  std::string prefix_;
  size_t seen_ = 0;
};

}  // namespace qdntest
