// The product's setup and tear-down hooks.

#include "qdncoreProductHooks.h"

#include <memory>

#include "kmBaseGlobals.h"
#include "qdncoreCallback.h"
#include "qdncorePlugin.h"
#include "vorlPlugin.h"

namespace vorl {

bool setupPlugin(qdn::core::Plugin* plugin) {
  std::unique_ptr<Plugin> made(new Plugin(plugin));
  // A host that quit inside the making (its version warning) shut the
  // plug-in down before there was an object to let go: it goes here, and
  // nothing is kept or handed to the shut plug-in.
  if (km::hostQuit()) return true;
  gPlugin = made.release();
  plugin->setStartupCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::startup));
  plugin->setPostStartupCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::postStartup));
  plugin->setPreShutdownCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::preShutdown));
  plugin->setShutdownCallback(qdn::core::__Callback<Plugin>(gPlugin, &Plugin::shutdown));
  return true;
}

// The host may quit from inside one of the plug-in object's own callbacks
// (the search's alert): it goes once every callback on the stack has
// returned.
void destroyPlugin(qdn::core::Plugin*) {
  Plugin* gone = gPlugin;
  gPlugin = nullptr;
  qdn::core::__deleteAfterCallbacks(gone, [](void* p) { delete static_cast<Plugin*>(p); });
}

}  // namespace vorl
