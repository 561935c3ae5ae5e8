#include "vorlPlugin.h"

#include <memory>

#include "kmAbout.h"
#include "kmBaseGlobals.h"
#include "kmGlobals.h"
#include "kmPrefs.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdncoreCallback.h"
#include "qdncoreDispatcher.h"
#include "qdncoreIllustrator.h"
#include "qdncorePlugin.h"

namespace vorl {

Plugin* gPlugin = nullptr;
km::About* gAbout = nullptr;
km::kmPrefs* gPrefs = nullptr;
const AIUserSuite* sUser = nullptr;

namespace {

using PluginCallback = qdn::core::__Callback<Plugin>;

// The host may quit from inside one of the object's own callbacks (a
// dialog or an alert it shows runs the host's loop): the object is marked
// shut down, so that the callback does nothing more once the showing
// returns, and deleted once every callback on the stack has returned. What
// it holds at the host (its windows, the help panel) goes now, while the
// host's suites are there: only the C++ object waits.
template <class Object>
void letGo(Object*& object) {
  Object* gone = object;
  object = nullptr;
  if (!gone) return;
  gone->markShutDown();
  gone->destroyDialogs();
  qdn::core::__deleteAfterCallbacks(gone, [](void* p) { delete static_cast<Object*>(p); });
}

void letGoOfShellObjects() {
  letGo(gAbout);
  letGo(gPrefs);
}

void releaseUserSuite() {
  if (sUser && qdn::aip::basicSuite)
    qdn::aip::neutralAnswer(qdn::aip::basicSuite->ReleaseSuite(kAIUserSuite, kAIUserSuiteVersion),
                            qdn::aip::NeutralPlace::kHostObjectGivenBack);
  sUser = nullptr;
}

}  // namespace

Plugin::Plugin(qdn::core::Plugin* plugin) : plugin_(plugin) {
  if (plugin_) plugin_->setName("VORL Plugin");
  gGlobals = kmGlobals();
  gGlobals.init(km::kProductName);
  // The host may quit inside the version warning: nothing is made for a
  // plug-in that is shut down.
  if (!gGlobals.enabled || km::hostQuit()) return;
  // Both made before either is kept: a making that runs out of memory
  // leaves neither.
  std::unique_ptr<km::About> about(new km::About());
  std::unique_ptr<km::kmPrefs> prefs(new km::kmPrefs());
  about->setPrefs(prefs.get());
  gAbout = about.release();
  gPrefs = prefs.release();
  ownsShellObjects_ = true;
}

// A host that quits without the shutdown phase leaves the shell's objects
// here.
Plugin::~Plugin() {
  if (ownsShellObjects_) letGoOfShellObjects();
}

void Plugin::startup() {
  if (!gGlobals.enabled || !plugin_) return;
  if (gPrefs) gPrefs->startup();
  // The host may quit inside an alert of the preferences' start-up.
  if (km::hostQuit()) return;
  if (gAbout) gAbout->addMenuItem();
  plugin_->setMenuUpdateCallback(PluginCallback(this, &Plugin::updateMenuItem));
  menuItem_ = km::addedMenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Vorlane...",
                                PluginCallback(this, &Plugin::handleMenuItem));
  documentOpened_ =
      qdn::core::Notifier(qdn::core::NotifierTypeDocumentOpened, PluginCallback(this, &Plugin::handleDocumentOpened));
  qdn::core::__IntDispatcherData::addNotifier(plugin_->dispatcher(), documentOpened_);
  if (!sUser && qdn::aip::basicSuite) {
    // Refused, the suite stays unknown and what needs it is left out.
    const void* suite = nullptr;
    AIErr refused = kNoErr;
    qdn::aip::keptAnswer(qdn::aip::basicSuite->AcquireSuite(kAIUserSuite, kAIUserSuiteVersion, &suite), &refused);
    if (refused == kNoErr) sUser = static_cast<const AIUserSuite*>(suite);
  }
}

void Plugin::postStartup() {
  if (!gGlobals.enabled) return;
  if (gAbout) gAbout->buildDialogs();
  if (gPrefs) gPrefs->postStartup();
  if (!plugin_) return;
  if (gAbout) plugin_->setAboutDialog(gAbout->dialog());
  if (gPrefs) plugin_->setPreferencesDialog(gPrefs->dialog());
  launched_ = true;
}

void Plugin::preShutdown() {
  if (!gGlobals.enabled) return;
  if (gAbout) gAbout->destroyDialogs();
  if (gPrefs) gPrefs->preShutdown();
  releaseUserSuite();
}

void Plugin::shutdown() {
  if (!gGlobals.enabled || !plugin_) return;
  if (gAbout) gAbout->removeMenuItem();
  // A launch that failed (the plug-in is taken down without its
  // pre-shutdown): nothing is saved, and the next run is a first run if
  // this one was. (The windows go with the objects let go below.)
  if (!launched_ && gPrefs) gPrefs->forgetFirstRun();
  if (gPrefs) gPrefs->shutdown();
  letGoOfShellObjects();
  ownsShellObjects_ = false;
  qdn::core::__IntDispatcherData::removeNotifier(plugin_->dispatcher(), documentOpened_);
  // A host that quits without its shutdown notification skipped the
  // pre-shutdown phase: the suite must not outlive the plug-in all the same.
  releaseUserSuite();
}

void Plugin::updateMenuItem() { menuItem_.setEnabled(qdn::core::Illustrator::instance()->documentCount() != 0); }

void Plugin::handleMenuItem() { findOverflowingText(true); }

void Plugin::handleDocumentOpened() { findOverflowingText(false); }

}  // namespace vorl
