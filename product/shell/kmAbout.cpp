#include "kmAbout.h"

#include <cctype>

#include "kmGlobals.h"
#include "kmPrefs.h"
#include "qdncoreAlerts.h"
#include "qdncoreClipboard.h"
#include "qdncoreIllustrator.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"

namespace km {

const char* const kAboutSecondLine = "Finds the text frames whose text overflows.";
const char* const kFrameworkWebSite = "https://www.quillon.example";
const char* const kAboutGroupName = "About Kelmore Plugins";

namespace {

using AboutCallback = qdn::core::__Callback<About>;
using qdn::core::Point;

constexpr uint16_t kBannerID = 16500;
// The height of the help panel's button row under the web view.
constexpr double kButtonRowHeight = 36;
// "Open in browser" is centred between "<", "Home", ">" (which end at x
// 138) and "Close" (86 points from the right edge).
constexpr double kRowLeftEnd = 138;
constexpr double kCloseFromRight = 86;
constexpr double kOpenInBrowserWidth = 100;

// A button of `width` at `origin`, added to `window`, whose click runs
// `action` of the About object.
qdn::core::Button addButton(qdn::core::Window& window, About* about, const Point& origin, const std::string& text,
                            double width, int32_t style, void (About::*action)()) {
  qdn::core::Button button(origin, text, width);
  if (style) button.setStyle(style);
  const AboutCallback click(about, action);
  button.setClickCallback(&click);
  window.addWidget(button);
  return button;
}

// A plain (not bold) line of text of the About box.
qdn::core::Label addLine(qdn::core::ModalDialog& dialog, const Point& origin, const std::string& text) {
  qdn::core::Label line(origin, text, 270);
  line.setEnabled(true);
  line.setBold(false);
  dialog.addWidget(line);
  return line;
}

}  // namespace

std::string homePage() { return kMakerWebSite; }

std::string documentationPage() { return std::string(kMakerWebSite) + "/documentation/vorlane-documentation/"; }

bool isWebAddress(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

About::About() {}

About::~About() {}

void About::addMenuItem() {
  menuGroup_ = sharedMenuGroup(qdn::core::BuiltinMenuGroupAbout, kAboutGroupName);
  menuItem_ = addedMenuItem(menuGroup_, std::string(kProductName) + "...", AboutCallback(this, &About::show));
}

void About::buildDialogs() {
  // The About box.
  dialog_ = qdn::core::ModalDialog(std::string("About ") + kProductName, qdn::core::Size(300, 264));
  // Escape's button: beyond the content's right edge and of no width.
  addButton(dialog_, this, Point(310, 0), std::string(), 0, qdn::core::ButtonStyleCancel, &About::dismiss);

  const qdn::core::ImageWithRolloverIDs bannerIDs(kBannerID, kBannerID, kBannerID, kBannerID);
  qdn::core::Label banner(qdn::core::Rect(0, 0, 300, 104), bannerIDs);
  const AboutCallback bannerClick(this, &About::openWebSite);
  banner.setClickCallback(&bannerClick);
  dialog_.addWidget(banner);

  versionText_ = std::string("Version ") + kVersionText;
  versionLine_ = addLine(dialog_, Point(20, 116), versionText_);
  secondLineText_ = kAboutSecondLine;
  secondLine_ = addLine(dialog_, Point(20, 130), secondLineText_);
  userLine_ = addLine(dialog_, Point(20, 154), std::string());

  addButton(dialog_, this, Point(20, 196), "Check for updates", 155, qdn::core::ButtonStyleNormal,
            &About::checkForUpdates);
  documentation_ = addButton(dialog_, this, Point(20, 224), "Documentation", 155, qdn::core::ButtonStyleNormal,
                             &About::openDocumentation);
  documentation_.setTooltip("Open online documentation in your browser");
  support_ =
      addButton(dialog_, this, Point(185, 224), "Support", 95, qdn::core::ButtonStyleNormal, &About::openSupport);
  support_.setTooltip("Open online support in your browser");
  acknowledgements_ = addButton(dialog_, this, Point(20, 252), "Acknowledgements", 155,
                                qdn::core::ButtonStyleNormal, &About::showAcknowledgements);
  addButton(dialog_, this, Point(185, 252), "OK", 95, qdn::core::ButtonStyleDefault, &About::dismiss);
  dialog_.setSize(qdn::core::Size(300, 288));

  // The help panel.
  helpPanel_ = qdn::core::Panel(std::string(kProductName) + " Help", qdn::core::Size(600, 800), true, true,
                                qdn::core::ImageIDs(20000, 20002, 20001, 20005, 20007, 20006));
  helpView_ = qdn::core::WebView(qdn::core::Rect(0, 0, 500, 470));
  helpView_.loadURL(documentationPage());
  helpPanel_.addWidget(helpView_);
  helpPanel_.setMinimumSize(qdn::core::Size(336, 200));
  const AboutCallback resized(this, &About::layoutHelpPanel);
  helpPanel_.setResizeCallback(&resized);

  back_ = addButton(helpPanel_, this, Point(6, 476), "<", 20, 0, &About::helpBack);
  home_ = addButton(helpPanel_, this, Point(32, 476), "Home", 80, 0, &About::helpHome);
  forward_ = addButton(helpPanel_, this, Point(118, 476), ">", 20, 0, &About::helpForward);
  openInBrowser_ = addButton(helpPanel_, this, Point(92, 476), "Open in browser", kOpenInBrowserWidth, 0,
                             &About::openInBrowser);
  close_ = addButton(helpPanel_, this, Point(420, 476), "Close", 80, 0, &About::closeHelp);

  if (helpPanel_.isVisible()) helpView_.loadURL(documentationPage());
  layoutHelpPanel();
}

void About::destroyDialogs() {
  dialog_.destroy();
  helpPanel_.destroy();
}

void About::removeMenuItem() {
  menuGroup_.remove();
  menuItem_.remove();
}

void About::show() {
  qdn::core::Illustrator* host = qdn::core::Illustrator::instance();
  userText_ = host->userName();
  const std::string organization = host->userOrganization();
  if (!organization.empty()) userText_ += " - " + organization;
  userLine_.setText(userText_);
  dialog_.show();
}

void About::showHelp(const std::string& url) {
  dialog_.dismiss();
  helpView_.loadURL(url);
  helpPanel_.show();
}

void About::openWebSite() { showHelp(homePage()); }

void About::openDocumentation() { showHelp(documentationPage()); }

void About::openSupport() { showHelp(supportPage()); }

void About::checkForUpdates() {
  dialog_.dismiss();
  if (prefs_) prefs_->checkForUpdate(true);
}

void About::showAcknowledgements() {
  qdn::core::alerts::message(std::string("This product was built using Quillon CORE ") + "; (" + kFrameworkWebSite +
                             ")");
  if (shutDown_) return;
  acknowledgements_.blur();
}

void About::layoutHelpPanel() {
  const qdn::core::Rect frame = helpPanel_.frame();
  const double width = frame.size.width;
  const double row = frame.size.height - kButtonRowHeight;
  helpView_.setSize(qdn::core::Size(width, row));
  const double y = row + 6;
  back_.setPosition(Point(6, y));
  home_.setPosition(Point(32, y));
  forward_.setPosition(Point(118, y));
  const double closeX = width - kCloseFromRight;
  openInBrowser_.setPosition(Point((closeX - kRowLeftEnd - kOpenInBrowserWidth) / 2 + kRowLeftEnd, y));
  close_.setPosition(Point(closeX, y));
}

void About::helpBack() {
  back_.blur();
  helpView_.goBack();
}

void About::helpForward() {
  forward_.blur();
  helpView_.goForward();
}

void About::helpHome() {
  home_.blur();
  // A reload right behind the load of another page would reload the page
  // being left and cancel the load: Alt reloads only the documentation
  // itself.
  const bool reload = (qdn::core::currentModifierKeys() & qdn::core::ModifierKeyAlt) &&
                      helpView_.currentURL() == documentationPage();
  helpView_.loadURL(documentationPage());
  if (reload) helpView_.reload();
}

void About::openInBrowser() {
  openInBrowser_.blur();
  // A page may have navigated anywhere: only web addresses go to the
  // default browser, never a file, a script or another program's scheme.
  const std::string url = helpView_.currentURL();
  if (!isWebAddress(url)) return;
  // The panel goes only once the browser has the page: where the host
  // would not open it, the user is told and the page stays here.
  if (openInDefaultBrowser(url)) helpPanel_.hide();
}

void About::closeHelp() { helpPanel_.hide(); }

void About::dismiss() { dialog_.dismiss(); }

}  // namespace km
