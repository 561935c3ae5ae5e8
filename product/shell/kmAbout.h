// The maker's About box for the product, reached from "Vorlane..." in the
// shared "About Kelmore Plugins" submenu of the host's About group, and the
// help panel "Vorlane Help" that shows the maker's pages in a web view with
// a row of navigation buttons.
#pragma once

#include <string>

#include "qdncoreButton.h"
#include "qdncoreLabel.h"
#include "qdncoreMenuGroup.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncoreSize.h"
#include "qdncoreWebView.h"

namespace km {

class kmPrefs;

// The About box's second line.
extern const char* const kAboutSecondLine;
// The web site of the framework's maker, named in the acknowledgement.
extern const char* const kFrameworkWebSite;
// The shared submenu of the host's About menu group.
extern const char* const kAboutGroupName;

// The maker's home page, the product's documentation and its support page.
std::string homePage();
std::string documentationPage();

// Whether `url` is a web address ("http:" or "https:", in any case) that the
// default browser may be given.
bool isWebAddress(const std::string& url);

class About {
 public:
  About();
  About(const About&) = delete;
  About& operator=(const About&) = delete;
  ~About();

  // The preferences whose update check "Check for updates" starts (not
  // owned).
  void setPrefs(kmPrefs* prefs) { prefs_ = prefs; }

  // The plug-in shut down and lets go of this object, which goes once the
  // callbacks on the stack have returned: a callback of it whose showing
  // the host quit inside does nothing more once the showing returns.
  void markShutDown() { shutDown_ = true; }

  // Adds "Vorlane..." to the shared "About Kelmore Plugins" group.
  void addMenuItem();
  // Builds the About dialog and the help panel.
  void buildDialogs();
  // Destroys the dialog's and the panel's windows (they cannot be shown
  // after this).
  void destroyDialogs();
  // Takes the group and the item out of the host's menus.
  void removeMenuItem();

  // "Vorlane...": the user line from the host's registered user, then the
  // dialog, modally.
  void show();
  // The banner, "Documentation", "Support": the dialog ends and the help
  // panel shows the maker's home page, the documentation or support.
  void openWebSite();
  void openDocumentation();
  void openSupport();
  // The dialog ends, then a manual update check.
  void checkForUpdates();
  // The alert naming the framework the product was built with.
  void showAcknowledgements();
  // Fits the web view and the button row to the panel's frame.
  void layoutHelpPanel();
  // The panel's "<", ">" and "Home" (with Alt held, the page is reloaded).
  void helpBack();
  void helpForward();
  void helpHome();
  // The page shown, in the default browser when it is a web address; the
  // panel is hidden then. Any other address is not handed on.
  void openInBrowser();
  // "Close": hides the panel.
  void closeHelp();
  // "OK" and the hidden cancel button: the dialog ends.
  void dismiss();

  const qdn::core::ModalDialog& dialog() const { return dialog_; }
  const qdn::core::Panel& helpPanel() const { return helpPanel_; }
  const qdn::core::WebView& helpView() const { return helpView_; }
  const std::string& userText() const { return userText_; }

 private:
  // The dialog ends and the help panel shows `url`.
  void showHelp(const std::string& url);

  kmPrefs* prefs_ = nullptr;
  bool shutDown_ = false;
  qdn::core::Panel helpPanel_;
  qdn::core::WebView helpView_;
  qdn::core::Button openInBrowser_;
  qdn::core::Button close_;
  qdn::core::Button home_;
  qdn::core::Button forward_;
  qdn::core::Button back_;
  std::string versionText_;
  std::string secondLineText_;
  std::string userText_;
  qdn::core::MenuGroup menuGroup_;
  qdn::core::MenuItem menuItem_;
  qdn::core::Label userLine_;
  qdn::core::Label versionLine_;
  qdn::core::Label secondLine_;
  qdn::core::Button acknowledgements_;
  qdn::core::Button documentation_;
  qdn::core::Button support_;
  qdn::core::ModalDialog dialog_;
};

}  // namespace km
