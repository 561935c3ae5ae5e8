#include "vorlPlugin.h"

#include "kmGlobals.h"
#include "kmPrefs.h"
#include "qdnaipSuite.h"
#include "qdncoreDispatcher.h"
#include "qdncoreIllustrator.h"
#include "qdncorePlugin.h"

namespace vorl {

Plugin* gPlugin = nullptr;
km::kmPrefs* gPrefs = nullptr;
const AIUserSuite* sUser = nullptr;

namespace {

using PluginCallback = qdn::core::__Callback<Plugin>;

void releaseUserSuite() {
  if (sUser && qdn::aip::basicSuite) qdn::aip::basicSuite->ReleaseSuite(kAIUserSuite, kAIUserSuiteVersion);
  sUser = nullptr;
}

}  // namespace

Plugin::Plugin(qdn::core::Plugin* plugin) : plugin_(plugin) {
  if (plugin_) plugin_->setName("VORL Plugin");
  gGlobals = kmGlobals();
  gGlobals.init(km::kProductName);
  if (gGlobals.enabled) gPrefs = new km::kmPrefs();
}

Plugin::~Plugin() {
  // A host that quits without the shutdown phase leaves the preferences here.
  delete gPrefs;
  gPrefs = nullptr;
}

void Plugin::startup() {
  if (!gGlobals.enabled || !plugin_) return;
  if (gPrefs) gPrefs->startup();
  plugin_->setMenuUpdateCallback(PluginCallback(this, &Plugin::updateMenuItem));
  menuItem_ = qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Vorlane...",
                                  PluginCallback(this, &Plugin::handleMenuItem));
  documentOpened_ =
      qdn::core::Notifier(qdn::core::NotifierTypeDocumentOpened, PluginCallback(this, &Plugin::handleDocumentOpened));
  qdn::core::__IntDispatcherData::addNotifier(plugin_->dispatcher(), documentOpened_);
  if (!sUser && qdn::aip::basicSuite) {
    const void* suite = nullptr;
    if (qdn::aip::basicSuite->AcquireSuite(kAIUserSuite, kAIUserSuiteVersion, &suite) == kSPNoError)
      sUser = static_cast<const AIUserSuite*>(suite);
  }
}

void Plugin::postStartup() {
  if (!gGlobals.enabled) return;
  if (gPrefs) gPrefs->postStartup();
}

void Plugin::preShutdown() {
  if (!gGlobals.enabled) return;
  if (gPrefs) gPrefs->preShutdown();
  releaseUserSuite();
}

void Plugin::shutdown() {
  if (!gGlobals.enabled || !plugin_) return;
  if (gPrefs) gPrefs->shutdown();
  delete gPrefs;
  gPrefs = nullptr;
  qdn::core::__IntDispatcherData::removeNotifier(plugin_->dispatcher(), documentOpened_);
  // A host that quits without its shutdown notification skipped the
  // pre-shutdown phase: the suite must not outlive the plug-in all the same.
  releaseUserSuite();
}

void Plugin::updateMenuItem() { menuItem_.setEnabled(qdn::core::Illustrator::instance()->documentCount() != 0); }

void Plugin::handleMenuItem() { findOverflowingText(true); }

void Plugin::handleDocumentOpened() { findOverflowingText(false); }

}  // namespace vorl
