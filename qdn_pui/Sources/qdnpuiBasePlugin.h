// The user-interface plug-in layer: the middle one of the plug-in's three
// layers. It gives the toolkit what it needs from the plug-in's life: the
// toolkit's process-wide state, made with the plug-in object and deleted
// with it, and the re-theming of every open toolkit window when the host's
// UI brightness changes. Each of its phases runs the base layer's first and
// writes its progress to the "StartupLog" channel.
#pragma once

#include <SPTypes.h>

#include <cstdint>
#include <string>

#include "qdnaipBasePlugin.h"

namespace qdn {
namespace pui {

class BasePlugin : public aip::BasePlugin {
 public:
  // Builds the base layer, becomes the user-interface layer's instance when
  // there is none, then makes the toolkit state and stores it in the host
  // bridge's registry.
  BasePlugin(SPPluginRef pluginRef, const std::string& name);
  // Deletes the toolkit state (taking it out of the registry) and clears the
  // instance; then the base layer goes.
  ~BasePlugin() override;

  // The plug-in object seen as this layer; null before it is built and
  // after it is destroyed.
  static BasePlugin* instance();

  // The phases, run by the intermediate plug-in's phases: each runs the
  // base layer's phase first and answers its failure code unchanged (its
  // own steps are then skipped), else 0.
  int32_t startup() override;
  int32_t postStartup() override;
  int32_t preShutdown() override;
  int32_t shutdown() override;

  // Re-themes every open toolkit container, kind by kind: control bars,
  // modal dialogs, floating dialogs, panels, borderless panels. Run by the
  // host's UI-brightness notifier (registered by startup) through the
  // virtual table, so an override runs instead.
  virtual void adjustBrightness();

  // Every borderless panel hides, then the base layer handles the tool.
  void toolSelected() override;
  void toolDeselected() override;

 protected:
  // The intermediate plug-in makes itself the instance of every layer.
  static void setInstance(BasePlugin* plugin);
};

}  // namespace pui
}  // namespace qdn
