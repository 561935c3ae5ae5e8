// The product's setup and tear-down hooks.

#include "qdncoreProductHooks.h"

#include "qdncorePlugin.h"
#include "vorlPlugin.h"

namespace vorl {

bool setupPlugin(qdn::core::Plugin* plugin) {
  gPlugin = new Plugin(plugin);
  plugin->setStartupCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::startup));
  plugin->setPostStartupCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::postStartup));
  plugin->setPreShutdownCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::preShutdown));
  plugin->setShutdownCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::shutdown));
  return true;
}

void destroyPlugin(qdn::core::Plugin*) {
  delete gPlugin;
  gPlugin = nullptr;
}

}  // namespace vorl
