// The product's plug-in object: its phases, its "Vorlane..." command in the
// host's "Object Utilities" menu group, the notifier of opened documents and
// the overflow search that both run.
#pragma once

#include <AIUser.h>

#include "qdncoreMenuItem.h"
#include "qdncoreNotifier.h"

namespace qdn {
namespace core {
class Plugin;
}  // namespace core
}  // namespace qdn

namespace km {
class About;
class kmPrefs;
}  // namespace km

namespace vorl {

class Plugin {
 public:
  // Names the framework plug-in, resets the globals and checks the host's
  // version (which decides whether the product is enabled).
  explicit Plugin(qdn::core::Plugin* plugin);
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  ~Plugin();

  // The phases; each does nothing while the product is disabled.
  // The shell's start-up and About item, then the menu item, the notifier
  // and the host's user suite.
  void startup();
  // Builds the shell's dialogs and hands the About and preferences dialogs
  // to the framework plug-in, which destroys them at pre-shutdown too.
  void postStartup();
  // Destroys the shell's windows, then gives the user suite back.
  void preShutdown();
  // Takes the About item out of the host's menus, lets go of the shell's
  // objects (marked shut down, their windows and the help panel destroyed
  // at once, the objects deleted once the callbacks on the stack have
  // returned), takes the notifier out of the dispatcher (and gives the user
  // suite back when pre-shutdown did not).
  void shutdown();

  // The item can be chosen while the host has a document open.
  void updateMenuItem();
  // "Vorlane...": the search, reporting every outcome.
  void handleMenuItem();
  // A document was opened: the search, reporting only overflow found.
  void handleDocumentOpened();

  // Selects the text frames of the current document whose text overflows
  // (only the first one in "One at a time" mode), unlocking and showing them
  // unless locked or hidden frames are skipped, and reports the result.
  // Without `interactive`, reports only overflow found.
  void findOverflowingText(bool interactive);

 private:
  qdn::core::Plugin* plugin_;  // not owned
  qdn::core::Notifier documentOpened_;
  qdn::core::MenuItem menuItem_;
  // The post-start-up ran to its end.
  bool launched_ = false;
  // The About and preferences objects in the globals are this object's:
  // made by it and not yet let go. (This object goes once the callbacks
  // on the stack have returned, maybe after a new one made its own.)
  bool ownsShellObjects_ = false;
};

// The product's plug-in object; null before the setup hook and after the
// destroy hook.
extern Plugin* gPlugin;
// The product's About box and help panel, made with the plug-in object when
// the product is enabled; null otherwise and after the shutdown phase.
extern km::About* gAbout;
// The product's preferences, made with the plug-in object when the product
// is enabled; null otherwise and after the shutdown phase.
extern km::kmPrefs* gPrefs;
// The host's "AI User Suite", held from start-up to pre-shutdown.
extern const AIUserSuite* sUser;

}  // namespace vorl
