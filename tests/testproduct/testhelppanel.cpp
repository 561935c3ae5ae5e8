// "Test Help Panel": the first choice makes the host panel "Vorlane Help"
// (600 x 800 points, resizable both ways, the default icons 2501 to 2503)
// with a web view showing the maker's documentation page above the
// buttons "<", "Home", ">", "Open in browser" and "Close" in a row at its
// foot, and the flyout "Documentation", "-", "Support", and shows it;
// later choices show it again. It records "help panel made", "help panel
// shown W x H" and "help panel hidden" (from the show and hide callbacks,
// with the size of its frame in points), "help panel resized W x H",
// "help flyout opening", "help flyout INDEX VALUE" and "help button TEXT";
// "<", "Home" and ">" drive the web view, "Open in browser" records "help
// page URL" with the web view's address, "Close" hides the panel.
//
// "Test Help Dialog": the modal dialog "Vorlane Help" (500 x 400) with a
// web view showing the documentation page; records "help dialog result N"
// when it ends.
//
// "Test Handles Panel": the same panel built through the UI API's handles,
// "Vorlane Help Handles" (600 x 800, resizable, every icon id 0): a web
// view showing the documentation page, the buttons "<", "Home" and ">"
// driving it, "Open in browser" recording "handles page URL", and the
// label "More..." linked to the panel "Vorlane More" (300 x 100). It
// records "handles panel shown", "handles panel hidden" and "handles panel
// resized W x H"; the handles live until shutdown.
//
// "Test Passing Panel": the host panel "Vorlane Passing" (300 x 120, the
// default icons) made through the UI API's handles with the button "Note"
// in it, shown, and forgotten when it hides: its hide callback lets go of
// the panel's last handle and then records "passing panel hidden N", N
// being how many were made. A later choice makes a new one; each records
// "passing panel made N" and "passing panel shown N".

#include "testhelppanel.h"

#include <memory>
#include <vector>

#include "qdncoreCallback.h"
#include "qdncoreButton.h"
#include "qdncoreLabel.h"
#include "qdncoreMenuItem.h"
#include "qdncorePanel.h"
#include "qdncoreWebView.h"
#include "qdnpuiButton.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiWebView.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testhelppanel {

using qdn::aip::Point;

std::function<void(const std::string&)> recordEvent;

constexpr char kHome[] = "https://www.kelmore.example/docs/";

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

struct HelpPanel {
  std::unique_ptr<qdn::pui::Panel> panel;
  std::vector<std::unique_ptr<qdn::pui::Widget>> buttons;
  std::unique_ptr<qdn::pui::WebView> page;
  qdn::pui::PopupMenu* flyout = nullptr;

  HelpPanel() {
    qdn::pui::PanelIconIDs icons;
    icons.light[0] = icons.dark[0] = 2501;
    icons.light[1] = icons.dark[1] = 2502;
    icons.light[2] = icons.dark[2] = 2503;
    panel = std::make_unique<qdn::pui::Panel>("Vorlane Help", qdn::aip::Size(600, 800), true, true, &icons);
    qdn::pui::Panel* p = panel.get();
    auto sized = [p](const std::string& what) {
      const qdn::aip::Rect frame = p->frame();
      record("help panel " + what + " " + std::to_string(static_cast<int>(frame.size.width)) + " x " +
             std::to_string(static_cast<int>(frame.size.height)));
    };
    p->setShowCallback(new Run([sized] { sized("shown"); }));
    p->setHideCallback(new Run([] { record("help panel hidden"); }));
    p->setResizeCallback(new Run([sized] { sized("resized"); }));

    page = std::make_unique<qdn::pui::WebView>(qdn::aip::Rect(0, 0, 600, 800 - 42));
    p->addWidget(page.get());
    page->navigate(kHome);

    double x = 10;
    const double y = 800 - 32;
    for (const auto& [text, width] : std::vector<std::pair<std::string, double>>{
             {"<", 30}, {"Home", 60}, {">", 30}, {"Open in browser", 120}}) {
      button(text, Point(x, y), width);
      x += width + 6;
    }
    button("Close", Point(600 - 80, y), 70);

    flyout = new qdn::pui::PopupMenu(qdn::aip::Rect(0, 0, 100, 20));
    flyout->pushEntry(new qdn::pui::EntryData("docs", "Documentation", false, true));
    flyout->pushEntry(new qdn::pui::EntryData("sep", "-", false, true));
    flyout->pushEntry(new qdn::pui::EntryData("support", "Support", false, true));
    p->setFlyoutMenu(flyout);
    qdn::pui::PopupMenu* menu = flyout;
    p->setFlyoutPreVisibilityCallback(new Run([] { record("help flyout opening"); }));
    p->setFlyoutCallback(new Run([menu] {
      const int32_t index = menu->currentIndex();
      record("help flyout " + std::to_string(index) + " " + menu->entries()->at(static_cast<size_t>(index))->value());
    }));
  }

  void button(const std::string& text, const Point& origin, double width) {
    qdn::pui::Panel* p = panel.get();
    qdn::pui::WebView* view = page.get();
    auto* made = new qdn::pui::Button(origin, width, text, new Run([text, p, view] {
                                        record("help button " + text);
                                        if (text == "<") view->goBack();
                                        if (text == ">") view->goForward();
                                        if (text == "Home") view->navigate(kHome);
                                        if (text == "Open in browser") record("help page " + view->currentURL());
                                        if (text == "Close") p->hide();
                                      }));
    buttons.emplace_back(made);
    p->addWidget(made);
  }

  ~HelpPanel() {
    // The panel goes first: its window lets go of the widgets.
    panel.reset();
    buttons.clear();
    page.reset();
  }
};

HelpPanel* helpPanel = nullptr;
qdn::core::MenuItem* helpItem = nullptr;
qdn::core::MenuItem* dialogItem = nullptr;
qdn::core::MenuItem* handlesItem = nullptr;

// The help panel of the UI API's handles.
struct HandlesPanel {
  qdn::core::Panel panel{"Vorlane Help Handles", qdn::core::Size(600, 800), true, true, qdn::core::ImageIDs()};
  qdn::core::Panel more{"Vorlane More", qdn::core::Size(300, 100), false, false, qdn::core::ImageIDs()};
  qdn::core::WebView page{qdn::core::Rect(0, 0, 600, 800 - 42)};
  qdn::core::Label label{qdn::core::Point(470, 800 - 28), "More...", 100};

  HandlesPanel() {
    qdn::core::Panel* p = &panel;
    const Run shown([p] {
      const qdn::core::Rect frame = p->frame();
      record("handles panel shown " + std::to_string(static_cast<int>(frame.size.width)) + " x " +
             std::to_string(static_cast<int>(frame.size.height)));
    });
    const Run hidden([] { record("handles panel hidden"); });
    const Run resized([p] {
      const qdn::core::Rect frame = p->frame();
      record("handles panel resized " + std::to_string(static_cast<int>(frame.size.width)) + " x " +
             std::to_string(static_cast<int>(frame.size.height)));
    });
    panel.setShowCallback(&shown);
    panel.setHideCallback(&hidden);
    panel.setResizeCallback(&resized);
    panel.addWidget(page);
    page.loadURL(kHome);
    double x = 10;
    for (const auto& [text, width] :
         std::vector<std::pair<std::string, double>>{{"<", 30}, {"Home", 60}, {">", 30}, {"Open in browser", 120}}) {
      qdn::core::Button button(qdn::core::Point(x, 800 - 32), text, width);
      qdn::core::WebView* view = &page;
      const std::string label = text;
      const Run click([label, view] {
        if (label == "<") view->goBack();
        if (label == ">") view->goForward();
        if (label == "Home") view->loadURL(kHome);
        if (label == "Open in browser") record("handles page " + view->currentURL());
      });
      button.setClickCallback(&click);
      panel.addWidget(button);
      x += width + 6;
    }
    label.setPopupPanel(more);
    panel.addWidget(label);
  }
};
HandlesPanel* handlesPanel = nullptr;

// The one handle of the passing panel, while it is up.
std::unique_ptr<qdn::core::Panel> passingPanel;
int passingPanelsMade = 0;
qdn::core::MenuItem* passingItem = nullptr;

void showPassingPanel() {
  if (!passingPanel) {
    const int made = ++passingPanelsMade;
    passingPanel = std::make_unique<qdn::core::Panel>("Vorlane Passing", qdn::core::Size(300, 120), false, false,
                                                      qdn::core::ImageIDs());
    qdn::core::Button note(qdn::core::Point(10, 10), "Note", 80);
    passingPanel->addWidget(note);
    const std::string number = std::to_string(made);
    const Run shown([number] { record("passing panel shown " + number); });
    // The user closes it: it is forgotten at once, and the callback goes on.
    const Run hidden([number] {
      passingPanel.reset();
      record("passing panel hidden " + number);
    });
    passingPanel->setShowCallback(&shown);
    passingPanel->setHideCallback(&hidden);
    record("passing panel made " + number);
  }
  passingPanel->show();
}

void showHandlesPanel() {
  if (!handlesPanel) handlesPanel = new HandlesPanel;
  handlesPanel->panel.show();
}

void showHelpDialog() {
  qdn::pui::WebView page(qdn::aip::Rect(10, 10, 480, 380));
  qdn::pui::ModalDialog dialog("Vorlane Help", qdn::aip::Size(500, 400));
  dialog.addWidget(&page);
  page.navigate(kHome);
  dialog.show();
  record("help dialog result " + std::to_string(dialog.result()));
  dialog.removeWidget(&page);
}

void showHelpPanel() {
  if (!helpPanel) {
    helpPanel = new HelpPanel;
    record("help panel made");
  }
  helpPanel->panel->show();
}

}  // namespace testhelppanel
}  // namespace

void addHelpPanelItem(std::function<void(const std::string&)> recorder) {
  testhelppanel::recordEvent = std::move(recorder);
  testhelppanel::helpItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Help Panel",
                                                    Run(testhelppanel::showHelpPanel));
  testhelppanel::dialogItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Help Dialog",
                                                      Run(testhelppanel::showHelpDialog));
  testhelppanel::handlesItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Handles Panel",
                                                       Run(testhelppanel::showHandlesPanel));
  testhelppanel::passingItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Passing Panel",
                                                       Run(testhelppanel::showPassingPanel));
}

void removeHelpPanelItem() {
  delete testhelppanel::helpPanel;
  testhelppanel::helpPanel = nullptr;
  delete testhelppanel::handlesPanel;
  testhelppanel::handlesPanel = nullptr;
  testhelppanel::passingPanel.reset();
  testhelppanel::passingPanelsMade = 0;
  for (qdn::core::MenuItem** item : {&testhelppanel::helpItem, &testhelppanel::dialogItem, &testhelppanel::handlesItem,
                                     &testhelppanel::passingItem}) {
    if (!*item) continue;
    (*item)->remove();
    delete *item;
    *item = nullptr;
  }
  testhelppanel::recordEvent = nullptr;
}

}  // namespace vtp
