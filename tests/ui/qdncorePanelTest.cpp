// The panel handle in the test's own process over the simulated host's
// panels: default icons, handles made from one toolkit panel, destroy, the
// callbacks the host's notifications run, widgets, sizes, assignment from a
// dialog, and labels linked to a panel.

#include "qdncorePanel.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncoreWrap.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPanel.h"
#include "vhApplication.h"
#include "vhHost.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {

using qdn::core::ImageIDs;
using qdn::core::Panel;
using qdn::core::Size;
using qdntest::FunctionCallback;
using vhost::Panels;

class PanelHandles : public qdntest::CorePlugin {
 protected:
  static Panel make(const std::string& title, const ImageIDs& icons = ImageIDs()) {
    return Panel(title, Size(300, 200), true, true, icons);
  }
  static AIPanelRef hostOf(const Panel& panel) {
    qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
    return toolkit ? toolkit->hostPanel() : nullptr;
  }
};

TEST_F(PanelHandles, IconsLeftZeroAreTheResourceIcons) {
  Panel plain = make("Plain");
  ASSERT_NE(hostOf(plain), nullptr);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), hostOf(plain)->lightIcons);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), hostOf(plain)->darkIcons);
  Panel own = make("Own", ImageIDs(10, 11, 12, 20, 0, 22));
  EXPECT_EQ((std::vector<ASUInt32>{10, 12, 11}), hostOf(own)->lightIcons);
  EXPECT_EQ((std::vector<ASUInt32>{20, 22, 2502}), hostOf(own)->darkIcons) << "a zero id in one set only";
  EXPECT_EQ(plain.windowType(), qdn::core::WindowTypePanel);
}

TEST_F(PanelHandles, HandlesOfOneToolkitPanelShareItsWindow) {
  Panel panel = make("Shared");
  qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
  ASSERT_NE(toolkit, nullptr);
  Panel first(toolkit);
  Panel second(toolkit);
  EXPECT_TRUE(first == panel);
  EXPECT_TRUE(second == first);
  EXPECT_EQ(qdn::core::__toolkitPanel(second), toolkit);
  EXPECT_EQ(first.tabOrder(), panel.tabOrder()) << "one record";

  // A toolkit panel that no window made gives a handle without a panel.
  qdn::pui::PanelIconIDs ids;
  qdn::pui::Panel loose("Loose", qdn::aip::Size(100, 100), false, false, &ids);
  Panel none(&loose);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_FALSE(none == panel);
}

TEST_F(PanelHandles, ADestroyedPanelIsEmptyAndShowsNothing) {
  Panel panel = make("Gone");
  Panel other = panel;
  qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
  panel.destroy();
  EXPECT_TRUE(panel.isEmpty());
  EXPECT_TRUE(other.isEmpty());
  EXPECT_EQ(qdn::core::coreGlobals()->panelWindows.count(toolkit), 0u);
  EXPECT_TRUE(Panels::instance().all().empty());
  vhost::Host::instance().clearLog();
  panel.show();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(vhost::Host::instance().callCount(kAIPanelSuite, kAIPanelSuiteVersion, 3), 0u);
  EXPECT_EQ(panel.frame(), qdn::core::Rect());
  EXPECT_EQ(panel.platformWindow(), nullptr);
}

TEST_F(PanelHandles, TheHostsShowHideAndResizeRunTheCallbacks) {
  Panel panel = make("Watched");
  std::vector<std::string> events;
  const FunctionCallback shown([&] { events.push_back("shown"); });
  const FunctionCallback hidden([&] { events.push_back("hidden"); });
  const FunctionCallback resized([&] { events.push_back("resized"); });
  panel.setShowCallback(&shown);
  panel.setHideCallback(&hidden);
  panel.setResizeCallback(&resized);
  ASSERT_NE(panel.showCallback(), nullptr);
  AIPanelRef host = hostOf(panel);
  ASSERT_TRUE(Panels::instance().userShow(host, true));
  EXPECT_TRUE(panel.isVisible());
  ASSERT_TRUE(Panels::instance().userResize(host, AIPanelSize{400, 260}));
  EXPECT_EQ(panel.frame().size, Size(400, 260));
  ASSERT_TRUE(Panels::instance().userShow(host, false));
  EXPECT_EQ((std::vector<std::string>{"shown", "resized", "hidden"}), events);
  panel.setShowCallback(nullptr);
  EXPECT_EQ(panel.showCallback(), nullptr);
  panel.setVisible(true);
  EXPECT_TRUE(panel.isVisible());
  panel.hide();
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(PanelHandles, WidgetsSizesAndLimits) {
  Panel panel = make("Content");
  qdn::core::Button button(qdn::core::Point(10, 10), "Go", 60);
  EXPECT_TRUE(panel.addWidget(button));
  EXPECT_FALSE(panel.addWidget(button)) << "once";
  ASSERT_NE(button.platformWidget(), nullptr);
  EXPECT_EQ(::GetParent(button.platformWidget()->GetSafeHwnd()), panel.platformWindow()->GetSafeHwnd());
  panel.update();
  EXPECT_TRUE(panel.removeWidget(button));
  EXPECT_EQ(panel.minimumSize(), Size(300, 200));
  EXPECT_EQ(panel.maximumSize(), Size(6000, 3000));
  panel.setMinimumSize(Size(200, 100));
  EXPECT_EQ(panel.minimumSize(), Size(200, 100));
  panel.setSize(Size(320, 240));
  EXPECT_EQ(panel.frame().size, Size(320, 240)) << "hidden: the size asked for";
  panel.setHeight(250);
  EXPECT_EQ(panel.frame().size, Size(320, 250));
}

TEST_F(PanelHandles, AssignedADialogThePanelHandleAnswersNothingOfAPanel) {
  Panel panel = make("Panel");
  qdn::core::ModalDialog dialog("Dialog", Size(200, 100));
  Panel assigned = panel;
  assigned = dialog;
  EXPECT_EQ(assigned.windowType(), qdn::core::WindowTypeModalDialog);
  EXPECT_EQ(qdn::core::__toolkitPanel(assigned), nullptr);
  EXPECT_FALSE(assigned.isVisible());
  EXPECT_FALSE(panel.isEmpty()) << "the panel itself stays";
}

// A panel's handle answers its toolkit panel's scale, whichever way the
// handle was made.
TEST_F(PanelHandles, APanelsUIScaleIsItsToolkitPanelsScale) {
  for (const auto& [dpi, scale] : {std::pair<int, double>{96, 1.0}, {144, 1.5}, {192, 2.0}}) {
    SCOPED_TRACE(dpi);
    winauto::setScreenLogPixels(dpi);
    Panel panel = make("Scaled");
    qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
    ASSERT_NE(toolkit, nullptr);
    EXPECT_EQ(toolkit->scaleFactor(), scale);
    EXPECT_EQ(panel.uiScale(), scale);
    alignas(Panel) unsigned char storage[sizeof(Panel)];
    Panel* wrapped = qdn::core::wrapPanel(storage, toolkit);
    ASSERT_EQ(static_cast<void*>(wrapped), static_cast<void*>(storage));
    EXPECT_TRUE(*wrapped == panel);
    EXPECT_EQ(wrapped->uiScale(), scale);
    wrapped->~Panel();
  }
  winauto::setScreenLogPixels(96);
  EXPECT_EQ(Panel().uiScale(), 1.0);
}

// The dialogs' handles take on another window class's record as a panel's
// handle does; assigning an empty handle empties them.
TEST_F(PanelHandles, DialogHandlesShareTheRecordOfAnotherWindowClass) {
  Panel panel = make("Panel");
  qdn::core::ModalDialog modal("Modal", Size(200, 100));
  qdn::core::FloatingDialog floating("Floating", Size(200, 100));
  struct Row {
    const char* name;
    std::function<qdn::core::Window&()> assign;
    const qdn::core::Window& source;
    qdn::core::WindowType type;
  };
  qdn::core::ModalDialog modalTarget("Target", Size(100, 100));
  qdn::core::FloatingDialog floatingTarget("Target", Size(100, 100));
  const Row rows[] = {
      {"modal from panel", [&]() -> qdn::core::Window& { return modalTarget = panel; }, panel,
       qdn::core::WindowTypePanel},
      {"modal from floating", [&]() -> qdn::core::Window& { return modalTarget = floating; }, floating,
       qdn::core::WindowTypeFloatingDialog},
      {"floating from panel", [&]() -> qdn::core::Window& { return floatingTarget = panel; }, panel,
       qdn::core::WindowTypePanel},
      {"floating from modal", [&]() -> qdn::core::Window& { return floatingTarget = modal; }, modal,
       qdn::core::WindowTypeModalDialog},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    qdn::core::Window& assigned = row.assign();
    EXPECT_TRUE(assigned == row.source);
    EXPECT_EQ(assigned.windowType(), row.type);
    EXPECT_EQ(assigned.tabOrder(), row.source.tabOrder()) << "one record";
  }
  EXPECT_EQ(modalTarget.platformWindow(), nullptr) << "a panel's record has no modal dialog";
  modalTarget = Panel();
  EXPECT_TRUE(modalTarget.isEmpty());
  EXPECT_FALSE(panel.isEmpty()) << "the panel itself stays";
}

TEST_F(PanelHandles, ALabelLinksAPanelButNotADialog) {
  Panel panel = make("Popup");
  qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
  EXPECT_EQ(label.popupPanel(), nullptr);
  label.setPopupPanel(panel);
  std::unique_ptr<Panel> linked(label.popupPanel());
  ASSERT_NE(linked, nullptr);
  EXPECT_TRUE(*linked == panel);
  label.unlinkPopupPanel();
  EXPECT_EQ(label.popupPanel(), nullptr);

  Panel dialog;
  dialog = qdn::core::ModalDialog("Dialog", Size(200, 100));
  label.setPopupPanel(dialog);
  EXPECT_EQ(label.popupPanel(), nullptr) << "a dialog's handle links nothing";
}

// The user's road: a label in a floating dialog opens its panel as a
// pop-up, and the pop-up's mirror of the panel's button runs the button's
// callback, which destroys the panel. The pop-up closes and goes once the
// click is over, and the label opens nothing any more.
TEST_F(PanelHandles, APopupsButtonThatDestroysItsPanelClosesThePopupAndTheLabelOpensNothingMore) {
  Panel popup = make("Popup");
  qdn::core::Button close(qdn::core::Point(10, 10), "Close", 80);
  int closes = 0;
  const qdntest::ActionCallback destroy([&] {
    ++closes;
    popup.destroy();
  });
  close.setClickCallback(&destroy);
  ASSERT_TRUE(popup.addWidget(close));
  qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
  qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
  label.setPopupPanel(popup);
  ASSERT_TRUE(dialog.addWidget(label));
  dialog.show();
  const HWND opener = label.platformWidget()->GetSafeHwnd();
  auto shownMirror = [] {
    for (HWND button : winauto::findWindows("Button", "Close"))
      if (::IsWindowVisible(button)) return button;
    return HWND{};
  };
  winauto::click(opener);
  vhost::Loop::instance().pump();
  const HWND mirror = shownMirror();
  ASSERT_NE(mirror, nullptr);
  const HWND shown = ::GetAncestor(mirror, GA_ROOT);
  winauto::click(mirror);
  vhost::Loop::instance().pump();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(popup.isEmpty());
  EXPECT_FALSE(::IsWindowVisible(shown)) << "the pop-up closed with its panel";
  vhost::Loop::instance().advance(1000);
  EXPECT_FALSE(::IsWindow(shown)) << "and went once the click was over";
  EXPECT_EQ(label.popupPanel(), nullptr);
  winauto::click(opener);
  vhost::Loop::instance().pump();
  EXPECT_EQ(shownMirror(), nullptr);
}

TEST_F(PanelHandles, ALinkedLabelIsDrawnUnderlined) {
  Panel holder = make("Holder");
  Panel popup = make("Popup");
  qdn::core::Label plain(qdn::core::Point(10, 10), "Plain", 80);
  qdn::core::Label linked(qdn::core::Point(10, 40), "Plain", 80);
  linked.setPopupPanel(popup);
  ASSERT_TRUE(holder.addWidget(plain));
  ASSERT_TRUE(holder.addWidget(linked));
  holder.show();
  auto ink = [](const qdn::core::Label& label) {
    const HWND window = label.platformWidget()->GetSafeHwnd();
    winauto::paintWindows(window);
    RECT r{};
    ::GetClientRect(window, &r);
    // The text's colour below the text: a line only under a linked label.
    const uint32_t background = qdntest::pixelAt(window, r.right - 1, r.bottom - 1);
    const qdntest::WindowPicture picture(window);
    int inked = 0;
    for (int y = r.bottom / 2; y < r.bottom; ++y)
      for (int x = 0; x < 20; ++x)
        if (picture.at(x, y) != background) ++inked;
    return inked;
  };
  EXPECT_GT(ink(linked), ink(plain));

}

}  // namespace
