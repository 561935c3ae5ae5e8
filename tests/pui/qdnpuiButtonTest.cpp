// The toolkit's push button: its frame, its peer (text or image), its style,
// clicks reaching the callback, copies, and captions of image buttons.

#include "qdnpuiButton.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <vector>

#include "WinMfcButton.h"
#include "qdnTestGeometry.h"
#include "qdnTestWidgets.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiLabel.h"
#include "qdnpuiRadioButton.h"
#include "vhRefusedAllocations.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::Button;
using qdn::pui::Checkbox;
using qdn::pui::RadioButton;
using qdn::pui::Widget;
using qdn::pui::ImageIDSet;
using qdn::pui::Label;
using qdn::pui::SVGIDSet;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

class ButtonTest : public qdntest::UIToolkitTest {};

TEST_F(ButtonTest, ButtonsAndLabelsTakeTheirClassesFrames) {
  Button button(Point(10, 20), 80, "OK", nullptr);
  EXPECT_TRUE(isRect(button.frame(), 10, 20, 80, 21));
  EXPECT_TRUE(isRect(button.nativeFrame(), 10, 20, 82, 21));
  Label label(Point(10, 20), 100, "Name");
  EXPECT_TRUE(isRect(label.frame(), 10, 20, 100, 14));
  EXPECT_TRUE(isRect(label.nativeFrame(), 11, 20, 100, 14));
}

TEST_F(ButtonTest, ThePeerCoversTheNativeFrameInPixels) {
  setUIScale(2.0);
  ContentWindow content(300, 200);
  Button button(Point(10, 20), 80, "OK", nullptr);
  content.window()->addWidget(&button);
  const RECT r = rectInParent(button.platformWidget()->GetSafeHwnd());
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right - r.left, 164);
  EXPECT_EQ(r.bottom - r.top, 42);
  EXPECT_TRUE(button.platformWidget()->GetStyle() & BS_OWNERDRAW);
  EXPECT_TRUE(isRect(button.frame(), 10, 20, 80, 21));
}

TEST_F(ButtonTest, AClickOnTheButtonReachesItsCallback) {
  ContentWindow content(300, 200);
  int clicks = 0;
  Button button(Point(10, 20), 80, "Find", new FunctionCallback([&clicks] { ++clicks; }));
  content.window()->addWidget(&button);
  HWND peer = button.platformWidget()->GetSafeHwnd();

  ASSERT_TRUE(winauto::click(peer));
  pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(qdn::pui::currentClickWidget(), &button);

  // The button captures the mouse: a release outside it still clicks.
  ASSERT_TRUE(winauto::mouseDown(peer, 5, 5));
  ASSERT_TRUE(winauto::mouseUp(content.view(), 250, 150));
  pump();
  EXPECT_EQ(clicks, 2);

  button.setEnabled(false);
  ::SendMessageW(peer, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(peer, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(clicks, 2);
}

// Every kind of control the button peers make (the push buttons with a
// caption or images, the check box, the radio buttons with a caption or
// images): Space let go while it has the focus presses it once, as the
// left button's release does (a check box turns over, a radio button goes
// on, then the click); a click by the mouse is still one click. A label is
// pressed by no key, and a control disabled under the focus by neither.
TEST_F(ButtonTest, SpacePressesEveryButtonKindOnceAsAClickDoes) {
  struct Row {
    const char* name;
    std::function<Widget*()> make;
    bool pressedByKeys;
    // The widget's check state after one press (-2: it has none).
    int32_t pressedState;
  };
  std::vector<std::unique_ptr<Widget>> made;
  int clicks = 0;
  auto counted = [&clicks] { return new FunctionCallback([&clicks] { ++clicks; }); };
  // Keeps the widget, its clicks counted.
  auto counting = [&](auto* widget) {
    widget->setClickCallback(counted());
    made.emplace_back(widget);
    return static_cast<Widget*>(widget);
  };
  auto withImages = [](auto* widget) {
    widget->setImageIDs(qdntest::glyphImageIDs());
    return widget;
  };
  const Row rows[] = {
      {"a push button", [&] { return counting(new Button(Point(10, 10), 80, "Find", nullptr)); }, true, -2},
      {"an image button", [&] { return counting(withImages(new Button(Point(10, 10), 40, "", nullptr))); }, true, -2},
      {"a check box", [&] { return counting(new Checkbox(Point(10, 10), 120, "Tick", 0)); }, true, 1},
      {"a radio button", [&] { return counting(new RadioButton(Point(10, 10), 120, "One", 0)); }, true, 1},
      {"an image radio button", [&] { return counting(withImages(new RadioButton(Point(10, 10), 40, "", 0))); },
       true, 1},
      {"a label", [&] { return counting(new Label(Point(10, 10), 80, "Name")); }, false, -2},
  };
  auto stateOf = [](Widget* widget) {
    if (auto* box = dynamic_cast<Checkbox*>(widget)) return box->state();
    if (auto* radio = dynamic_cast<RadioButton*>(widget)) return radio->state();
    return int32_t{-2};
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ContentWindow content(300, 200);
    Widget* widget = row.make();
    content.window()->addWidget(widget);
    const HWND peer = widget->platformWidget()->GetSafeHwnd();
    ASSERT_NE(dynamic_cast<qdn::pui::__WinMfcPeerBase*>(widget->platformWidget()), nullptr);
    clicks = 0;
    ::SetFocus(peer);
    pump();
    winauto::pressKey(VK_SPACE);
    pump();
    EXPECT_EQ(clicks, row.pressedByKeys ? 1 : 0) << "Space";
    if (row.pressedByKeys) EXPECT_EQ(stateOf(widget), row.pressedState);
    clicks = 0;
    ASSERT_TRUE(winauto::click(peer));
    pump();
    EXPECT_EQ(clicks, 1) << "the mouse";
    // Disabled while it has the focus.
    clicks = 0;
    const int32_t before = stateOf(widget);
    ::SetFocus(peer);
    widget->setEnabled(false);
    ::SendMessageW(peer, WM_KEYDOWN, VK_SPACE, 0);
    ::SendMessageW(peer, WM_KEYUP, VK_SPACE, 0);
    pump();
    EXPECT_EQ(clicks, 0) << "disabled";
    EXPECT_EQ(stateOf(widget), before);
    content.window()->removeWidget(widget);
  }
}

// A press is noted where the button is pressed also when no memory is left
// for the name of the property that names its widget: the release after it
// ends that press.
TEST_F(ButtonTest, APressIsNotedWithoutMemoryForItsWidgetsProperty) {
  ContentWindow content(300, 200);
  Button button(Point(10, 20), 80, "Find", nullptr);
  content.window()->addWidget(&button);
  const HWND peer = button.platformWidget()->GetSafeHwnd();
  vhost::setAllocationRefusal([](size_t, bool) { return true; });
  qdn::pui::__notePressOrRelease(peer, WM_LBUTTONDOWN);
  qdn::pui::__notePressOrRelease(peer, WM_LBUTTONUP);
  const bool ended = qdn::pui::__releaseEndsPressOn(peer);
  vhost::setAllocationRefusal(nullptr);
  EXPECT_TRUE(ended);
}

TEST_F(ButtonTest, TheImageOrTheCaptionChoosesThePeer) {
  ContentWindow content(300, 200);
  Button text(Point(10, 20), 80, "Find", nullptr);
  Button image(Point(10, 50), 30, "Find", nullptr);
  image.setImageIDs(qdntest::glyphImageIDs());
  content.window()->addWidget(&text);
  content.window()->addWidget(&image);
  EXPECT_NE(dynamic_cast<qdn::pui::WinMfcTextButton*>(text.platformWidget()), nullptr);
  EXPECT_NE(dynamic_cast<qdn::pui::WinMfcImageButton*>(image.platformWidget()), nullptr);
  EXPECT_EQ(text.text(), "Find");
  // An image button has no caption and takes none.
  EXPECT_EQ(image.text(), "");
  image.setText("Other");
  EXPECT_EQ(image.text(), "");
  EXPECT_EQ(winauto::findControl(content.view(), "Button", "Other"), nullptr);
}

TEST_F(ButtonTest, NewButtonsHaveRolloverBackgroundsAndTheNormalStyle) {
  Button button(Point(0, 0), 80, "OK", nullptr);
  EXPECT_EQ(button.style(), Button::kNormal);
  EXPECT_TRUE(button.imageIDs().rolloverBackground);
  EXPECT_TRUE(button.svgIDs().rolloverBackground);
  EXPECT_FALSE(button.hasImage());
  button.setStyle(Button::kDefault);
  EXPECT_EQ(button.style(), Button::kDefault);
}

TEST_F(ButtonTest, ACopyKeepsTextImagesAndCallbackButNotTheStyle) {
  int clicks = 0;
  Button source(Point(10, 20), 80, "OK", new FunctionCallback([&clicks] { ++clicks; }));
  source.setStyle(Button::kDefault);
  std::unique_ptr<Button> copy(source.clone());
  EXPECT_EQ(copy->style(), Button::kNormal);
  EXPECT_EQ(copy->text(), "OK");
  EXPECT_TRUE(isRect(copy->nativeFrame(), 10, 20, 82, 21));
  ASSERT_NE(copy->clickCallback(), nullptr);
  EXPECT_NE(copy->clickCallback(), source.clickCallback());
  copy->clickCallback()->call();
  EXPECT_EQ(clicks, 1);

  // SVG ids win over PNG ids; the other set stays empty.
  Button image(Point(0, 0), 30, "", nullptr);
  image.setImageIDs(qdntest::glyphImageIDs());
  SVGIDSet svg;
  svg.ids[0] = 3100;
  image.setSVGIDs(svg);
  std::unique_ptr<Button> imageCopy(image.clone());
  EXPECT_TRUE(imageCopy->hasSVGImage());
  EXPECT_FALSE(imageCopy->hasPNGImage());
  EXPECT_EQ(imageCopy->svgIDs().ids[0], 3100);
}

}  // namespace
