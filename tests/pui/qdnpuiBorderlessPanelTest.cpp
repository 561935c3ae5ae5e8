// Borderless panels in the simulated host: their window and frame, a
// label's pop-up (placement, a second click, the guard after losing
// activation, nesting), presses that close them, the mirrors of a host
// panel's widgets and what they forward, and the plug-in's handling of the
// open panels.

#include "qdnpuiBorderlessPanel.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>
#include <string>
#include <vector>

#include "WinMfcBorderlessPanel.h"
#include "WinMfcView.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiBox.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiTextField.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::BorderlessPanel;
using qdn::pui::Button;
using qdn::pui::Checkbox;
using qdn::pui::FloatingDialog;
using qdn::pui::Label;
using qdn::pui::Panel;
using qdn::pui::RadioButton;
using qdn::pui::TextField;
using qdn::pui::Widget;
using qdntest::FunctionCallback;

HWND handleOf(CWnd* window) { return window ? window->GetSafeHwnd() : nullptr; }

RECT screenRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

class BorderlessPanelTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    widgets_.clear();
    source_.reset();
    dialog_.reset();
    vhost::Application::instance().setUIScale(1.0);
    vhost::Application::instance().setDarkTheme(false);
    UIToolkitTest::TearDown();
  }

  static qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }

  // A host panel of 200 x 120 points to be mirrored.
  Panel& source() {
    if (!source_) {
      qdn::pui::PanelIconIDs icons;
      icons.light[0] = 2501;
      icons.dark[0] = 2601;
      source_ = std::make_unique<Panel>("Source", Size(200, 120), false, false, &icons);
    }
    return *source_;
  }
  template <class W>
  W* addToSource(W* widget) {
    widgets_.emplace_back(widget);
    source().addWidget(widget);
    return widget;
  }
  // A shown floating dialog with a label linked to the source panel.
  Label& dialogLabel() {
    dialog_ = std::make_unique<FloatingDialog>("Dialog", Size(300, 200));
    label_ = new Label(Point(20, 30), 80, "More");
    widgets_.emplace_back(label_);
    dialog_->addWidget(label_);
    label_->setPopupPanel(&source());
    dialog_->show();
    return *label_;
  }
  static HWND peerOf(Widget* widget) { return handleOf(widget->platformWidget()); }
  static BorderlessPanel* popupOf(Label&) {
    return ui()->borderlessPanels.empty() ? nullptr : ui()->borderlessPanels.front();
  }
  static HWND viewOf(BorderlessPanel& panel) { return handleOf(panel.window()->nativeView()); }
  // A click on the label's control.
  static void clickLabel(Label& label) { winauto::click(peerOf(&label)); }

  std::unique_ptr<Panel> source_;
  std::unique_ptr<FloatingDialog> dialog_;
  Label* label_ = nullptr;
  std::vector<std::unique_ptr<Widget>> widgets_;
};

// --- Window and frame ----------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, APanelIsABarePopupWithItsViewInsideAOnePixelFrame) {
  setUIScale(2.0);
  BorderlessPanel panel(false, Point(0, 0), Size(100, 60));
  HWND window = handleOf(panel.platformWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<LONG>(::GetWindowLongPtrW(window, GWL_STYLE)) & ~WS_VISIBLE, static_cast<LONG>(WS_POPUP));
  const RECT outer = screenRect(window);
  EXPECT_EQ(outer.right - outer.left, 200);
  EXPECT_EQ(outer.bottom - outer.top, 120);
  const RECT view = rectInParent(viewOf(panel));
  EXPECT_EQ(view.left, 1);
  EXPECT_EQ(view.top, 1);
  EXPECT_EQ(view.right - view.left, 198);
  EXPECT_EQ(view.bottom - view.top, 118);
  EXPECT_EQ(panel.window()->kind(), qdn::pui::Window::kBorderlessPanel);
  EXPECT_FALSE(panel.isShown());
  EXPECT_EQ(ui()->borderlessPanels.size(), 1u);
}

TEST_F(BorderlessPanelTest, GeometryMovesAndResizesTheWindowAroundTheView) {
  BorderlessPanel panel(false, Point(0, 0), Size(100, 60));
  panel.setOrigin(Point(40, 50));
  panel.setSize(Size(80, 30));
  const RECT outer = screenRect(handleOf(panel.platformWindow()));
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 80);
  EXPECT_EQ(outer.bottom - outer.top, 30);
  EXPECT_EQ(rectInParent(viewOf(panel)).right, 79);
  EXPECT_EQ(panel.origin().x, 40);
}

TEST_F(BorderlessPanelTest, TheFrameIsBlackInTheDarkThemeAndGreyInTheLightOne) {
  for (bool dark : {true, false}) {
    SCOPED_TRACE(dark);
    vhost::Application::instance().setDarkTheme(dark);
    BorderlessPanel panel(false, Point(10, 10), Size(50, 40));
    panel.show(nullptr);
    HWND window = handleOf(panel.platformWindow());
    winauto::paintWindows(window);
    EXPECT_TRUE(winauto::saveWindowPng(window, ::testing::TempDir() + "borderless-" + (dark ? "dark" : "light") +
                                                   ".png"));
    // Grey 0.25 packs to 63 in each channel.
    const uint32_t frame = dark ? 0xFF000000u : 0xFF3F3F3Fu;
    EXPECT_EQ(winauto::windowPixel(window, 0, 0), frame);
    EXPECT_EQ(winauto::windowPixel(window, 49, 39), frame);
    EXPECT_NE(winauto::windowPixel(window, 1, 1), frame);
  }
}

}  // namespace
