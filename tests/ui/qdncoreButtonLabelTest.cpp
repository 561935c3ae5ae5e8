// Button and Label handles, their image id sets and the wrapping of toolkit
// widgets, in the test's own process; clicks and drops through the Windows
// layer's automation inside a running modal dialog.

#include "qdncoreButton.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>

#include "WinMfcImageWidget.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"
#include "vhApplication.h"

namespace {

using qdn::core::Button;
using qdn::core::Color;
using qdn::core::ImageIDs;
using qdn::core::ImageWithRolloverIDs;
using qdn::core::Label;
using qdn::core::ModalDialog;
using qdn::core::Point;
using qdn::core::Rect;
using qdn::core::Size;
using qdn::core::SVGWithRolloverIDs;
using qdntest::FunctionCallback;

// Fixture for handles that mostly need no window: a test reads state straight from the handle or
// from the toolkit object behind it, and goes through whileShown only when a real peer window must
// take a click or a drop.
class ButtonsAndLabels : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }
  // Shows a dialog holding `widget` and runs `act` on the widget's peer
  // once it is up. The dialog is dismissed when the loop is idle again (a
  // click is handled from the queue), or at once after a drop, which is
  // handled inside `act`.
  static void whileShown(const qdn::core::Widget& widget, std::function<void(HWND)> act, bool queued = true) {
    ModalDialog dialog("Widgets", Size(300, 200));
    ASSERT_TRUE(dialog.addWidget(widget));
    // The handler captures this function's locals by reference, so it may not outlive the call; it
    // is removed as soon as show returns.
    winauto::setModalHandler([&](HWND, int call) {
      if (call == 0) act(widget.platformWidget()->GetSafeHwnd());
      // With queued true, act runs on call 0 and the dialog goes on call 1, which leaves the loop
      // time to deliver the click. With false, both happen on call 0, act first.
      if (call == (queued ? 1 : 0)) dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }
  static int openContexts() { return vhost::Application::instance().openContexts(); }
  // The scale of the light bitmap the widget draws at UI scale `scale`; 0
  // when it has none.
  static double drawnScale(const qdn::core::Widget& widget, double scale) {
    // The cast gives null for a widget that is no image widget, and the result is then 0, the same
    // as for one without a light bitmap.
    auto* images = dynamic_cast<qdn::pui::ImageWidget*>(qdn::core::__toolkitObject(widget));
    CGdiPlusBitmapResource* bitmap = nullptr;
    double bitmapScale = 0;
    return images && images->lightImage(scale, bitmap, bitmapScale, nullptr) ? bitmapScale : 0;
  }
};

// --- Id sets ---------------------------------------------------------------------------

TEST_F(ButtonsAndLabels, IdSetsGoToTheToolkitInItsOrderAndBack) {
  ImageWithRolloverIDs ids;
  ids.light1x = 1;
  ids.light4x = 5;
  ids.dark1x = 6;
  ids.dark4x = 10;
  ids.lightRollover1x = 11;
  ids.darkRollover4x = 20;
  const Label label(Rect(0, 0, 20, 20), ids);
  const auto* images = dynamic_cast<qdn::pui::ImageWidget*>(qdn::core::__toolkitObject(label));
  ASSERT_NE(images, nullptr);
  const qdn::pui::ImageIDSet set = images->imageIDs();
  // The toolkit's order is four runs of five scales: light, dark, light rollover, dark rollover.
  // So light4x lands at index 4, dark1x at 5, lightRollover1x at 10 and darkRollover4x at 19;
  // slots that were never set stay 0.
  const uint16_t expected[20] = {1, 0, 0, 0, 5, 6, 0, 0, 0, 10, 11, 0, 0, 0, 0, 0, 0, 0, 0, 20};
  for (int index = 0; index < 20; ++index) EXPECT_EQ(set.ids[index], expected[index]) << index;
  EXPECT_FALSE(set.rolloverBackground);
  const ImageWithRolloverIDs back = label.imageIDs();
  EXPECT_EQ(back.light4x, 5);
  EXPECT_EQ(back.dark1x, 6);
  EXPECT_EQ(back.darkRollover4x, 20);

  // Six ids are two runs of three, light then dark: the third goes to light2x and the fourth to
  // dark1x. The 3x and 4x slots are left at 0.
  const ImageIDs six(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(six.light2x, 3);
  EXPECT_EQ(six.light3x, 0);
  EXPECT_EQ(six.dark1x, 4);
  EXPECT_EQ(six.dark4x, 0);
  // Four ids fill only 1x slots, and the rollover image follows its own plain one: light, light
  // rollover, dark, dark rollover. This differs from the toolkit's order above, where dark comes
  // before light rollover.
  const ImageWithRolloverIDs four(1, 2, 3, 4);
  EXPECT_EQ(four.lightRollover1x, 2);
  EXPECT_EQ(four.dark1x, 3);
  EXPECT_EQ(four.light1_5x, 0);

  Button button(Point(0, 0), "SVG", 60);
  SVGWithRolloverIDs svgs;
  svgs.light = 7;
  svgs.dark = 8;
  svgs.lightRollover = 9;
  svgs.darkRollover = 10;
  button.setSVGIDs(svgs);
  const SVGWithRolloverIDs svgBack = button.svgIDs();
  EXPECT_EQ(svgBack.light, 7);
  EXPECT_EQ(svgBack.dark, 8);
  EXPECT_EQ(svgBack.lightRollover, 9);
  EXPECT_EQ(svgBack.darkRollover, 10);
}

TEST_F(ButtonsAndLabels, FewerIdsDrawTheNearestSmallerImage) {
  // The plug-in's glyph set 3000 to 3019.
  const ImageIDs six(3000, 3001, 3002, 3005, 3006, 3007);
  ImageWithRolloverIDs sixWithRollover;
  // Assigning through the base reference replaces the plain ids alone and leaves the rollover ids
  // as they were made.
  static_cast<ImageIDs&>(sixWithRollover) = six;
  const Label sixLabel(Rect(0, 0, 20, 20), sixWithRollover);
  EXPECT_EQ(drawnScale(sixLabel, 3.0), 2.0) << "no 3x image: the 2x one";
  EXPECT_EQ(drawnScale(sixLabel, 1.5), 1.5);
  // Only 1x images are given here, so each larger scale falls back to 1.0.
  const Label fourLabel(Rect(0, 0, 20, 20), ImageWithRolloverIDs(3000, 3010, 3005, 3015));
  for (double scale : {1.0, 1.5, 2.0, 3.0, 4.0}) {
    SCOPED_TRACE(scale);
    EXPECT_EQ(drawnScale(fourLabel, scale), 1.0);
  }
}

// --- Buttons -------------------------------------------------------------------------

TEST_F(ButtonsAndLabels, ButtonStylesMapToTheToolkitsAndBack) {
  Button button(Point(10, 10), "Styled", 80);
  EXPECT_EQ(button.style(), 30) << "made normal";
  EXPECT_EQ(button.type(), qdn::core::WidgetTypeButton);
  // Each row holds the code set, the code read back and the toolkit's own style number. 15 and 0
  // are no known codes and end as normal, 30 and 3, instead of keeping the style of the row
  // before.
  for (const auto& [set, got, toolkit] : {std::tuple<int32_t, int32_t, int32_t>{10, 10, 1}, {20, 20, 2},
                                          {30, 30, 3}, {15, 30, 3}, {0, 30, 3}}) {
    SCOPED_TRACE(set);
    button.setStyle(set);
    EXPECT_EQ(button.style(), got);
    EXPECT_EQ(dynamic_cast<qdn::pui::Button*>(qdn::core::__toolkitObject(button))->style(), toolkit);
  }
  Button empty;
  EXPECT_EQ(empty.style(), 0);
  // A setter on a handle without a widget has to return quietly; the getters after it answer 0,
  // null or false.
  empty.setStyle(10);
  EXPECT_EQ(empty.clickCallback(), nullptr);
  EXPECT_EQ(empty.imageIDs().light1x, 0);
  EXPECT_FALSE(empty.hasRolloverBackground());
  EXPECT_EQ(empty.duplicate(), nullptr);
}

TEST_F(ButtonsAndLabels, ADuplicatedButtonIsNormalWithACloneOfTheClickCallbackOnly) {
  int clicks = 0, doubleClicks = 0;
  const FunctionCallback onClick([&] { ++clicks; });
  const FunctionCallback onDoubleClick([&] { ++doubleClicks; });
  Button button(Point(10, 10), "OK", 80);
  button.setStyle(qdn::core::ButtonStyleDefault);
  button.setClickCallback(&onClick);
  button.setDoubleClickCallback(&onDoubleClick);
  EXPECT_NE(button.clickCallback(), &onClick) << "a clone";
  // duplicate hands over a new handle that the caller must delete, hence the unique_ptr.
  std::unique_ptr<qdn::core::Widget> copy(button.duplicate());
  auto* duplicate = dynamic_cast<Button*>(copy.get());
  ASSERT_NE(duplicate, nullptr);
  // Handles compare by their widget, so inequality shows a second widget and not another handle of
  // the first.
  EXPECT_TRUE(*duplicate != button);
  EXPECT_EQ(duplicate->style(), qdn::core::ButtonStyleNormal);
  EXPECT_EQ(duplicate->text(), "OK");
  EXPECT_EQ(duplicate->frame(), button.frame());
  EXPECT_EQ(duplicate->doubleClickCallback(), nullptr);
  ASSERT_NE(duplicate->clickCallback(), nullptr);
  EXPECT_NE(duplicate->clickCallback(), button.clickCallback());
  // The clone still refers to this test's counter, so a click on the copy counts here although the
  // original was not clicked.
  duplicate->click();
  EXPECT_EQ(clicks, 1);
  button.doubleClick();
  EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ButtonsAndLabels, AClickRunsTheCallbackOnceInsideAHostContextUnlessDisabled) {
  // Starting at -1 keeps a callback that never ran from passing for one that saw no open context.
  int clicks = 0, contextsInside = -1;
  const FunctionCallback onClick([&] {
    ++clicks;
    contextsInside = openContexts();
  });
  Button button(Point(20, 20), "Press", 80);
  button.setClickCallback(&onClick);
  button.setEnabled(false);
  button.click();
  EXPECT_EQ(clicks, 0) << "disabled";
  button.setEnabled(true);
  whileShown(button, [](HWND peer) { winauto::click(peer); });
  EXPECT_EQ(clicks, 1);
  // One context is open while the callback runs and none afterwards, so the click both opens and
  // closes it.
  EXPECT_EQ(contextsInside, 1);
  EXPECT_EQ(openContexts(), 0);
}

TEST_F(ButtonsAndLabels, RolloverBackgroundGoesIntoBothSetsAndStaysWithNewIds) {
  Button button(Point(0, 0), "Text", 60);
  button.setRolloverBackground(true);
  EXPECT_TRUE(button.hasRolloverBackground());
  // The flag was set before these ids, so storing a new id set must carry the old flag over.
  button.setImageIDs(ImageWithRolloverIDs(3000, 3010, 3005, 3015));
  EXPECT_TRUE(button.hasRolloverBackground());
  EXPECT_EQ(button.imageIDs().light1x, 3000) << "a text button stores the ids";
  EXPECT_EQ(button.text(), "") << "an image button has no text";
  button.setRolloverBackground(false);
  EXPECT_FALSE(button.hasRolloverBackground());
}

TEST_F(ButtonsAndLabels, WrappingAToolkitWidgetFindsItsHandleOrBorrowsIt) {
  Label label(Point(0, 0), "Registered", 80);
  // The label's widget already has a handle, so wrapping it gives another handle of the same
  // widget, equal to the first. Asking for a class that does not fit the widget gives null.
  std::unique_ptr<Label> wrapped(qdn::core::__wrapAs<Label>(qdn::core::__toolkitObject(label)));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_TRUE(*wrapped == label);
  EXPECT_EQ(qdn::core::__wrapAs<Button>(qdn::core::__toolkitObject(label)), nullptr) << "not a button";

  // This widget is made without a handle, so its wrapper can only borrow it: the container counts
  // one handle, and when that goes at the end of the block the widget must survive for the delete
  // below.
  auto* toolkit = new qdn::pui::Button(qdn::aip::Point(0, 0), 60, "Borrowed", nullptr);
  {
    std::unique_ptr<Button> borrowed(qdn::core::__wrapAs<Button>(toolkit));
    ASSERT_NE(borrowed, nullptr);
    EXPECT_EQ(borrowed->text(), "Borrowed");
    EXPECT_EQ(borrowed->__container->count, 1);
  }
  EXPECT_EQ(toolkit->text(), "Borrowed") << "the widget is still its maker's";
  delete toolkit;
  EXPECT_EQ(qdn::core::__wrapAs<Button>(nullptr), nullptr);
}

// --- Labels ------------------------------------------------------------------------------

TEST_F(ButtonsAndLabels, LabelCodesMapToTheToolkitsAndBack) {
  Label label(Point(10, 10), "Text", 100);
  EXPECT_EQ(label.type(), qdn::core::WidgetTypeLabel);
  // Justification falls back to left, 10, for the unknown codes 0 and 15, whereas an unknown
  // background style such as 25 below reads back as 0.
  for (const auto& [set, got] : {std::pair<int32_t, int32_t>{0, 10}, {15, 10}, {20, 20}, {30, 30}}) {
    SCOPED_TRACE(set);
    label.setJustification(set);
    EXPECT_EQ(label.justification(), got);
  }
  for (const auto& [set, got] : {std::pair<int32_t, int32_t>{10, 10}, {20, 20}, {30, 30}, {25, 0}}) {
    SCOPED_TRACE(set);
    label.setBackgroundStyle(set);
    EXPECT_EQ(label.backgroundStyle(), got);
  }
  // An image label has no text settings: justification reads 0 and bold is not taken.
  Label image(Rect(0, 0, 20, 20), ImageWithRolloverIDs(3000, 3010, 3005, 3015));
  EXPECT_EQ(image.justification(), 0);
  image.setBold(true);
  EXPECT_FALSE(image.isBold());
  EXPECT_EQ(Label().justification(), 0);
}

TEST_F(ButtonsAndLabels, TextColoursAnswerOpaqueBlackWithoutCustomOnes) {
  Label label(Point(10, 10), "Coloured", 100);
  // Both colours start as something other than opaque black, so the checks below prove that
  // textColors writes its outputs even when it returns false.
  Color light(1, 0, 0, 0.5), dark(0, 1, 0, 0.5);
  EXPECT_FALSE(label.textColors(light, dark));
  EXPECT_EQ(light, Color(0, 0, 0, 1));
  EXPECT_EQ(dark, Color(0, 0, 0, 1));
  label.setTextColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  EXPECT_TRUE(label.textColors(light, dark));
  EXPECT_EQ(light, Color(1, 0, 0, 1));
  EXPECT_EQ(dark, Color(0, 0, 1, 1));
  label.setBackgroundColors(Color(0.5, 0.5, 0.5, 1), Color(0.25, 0.25, 0.25, 1));
  label.backgroundColors(light, dark);
  EXPECT_EQ(light, Color(0.5, 0.5, 0.5, 1));
  EXPECT_EQ(dark, Color(0.25, 0.25, 0.25, 1));
}

TEST_F(ButtonsAndLabels, ATextLabelTakesOnlyTheRolloverFlagOfNewIds) {
  Label label(Point(10, 10), "Text", 100);
  label.setRolloverBackground(true);
  // A text label drops the ids themselves, so light1x stays 0 below; the rollover flag set before
  // is still there and the text is untouched.
  label.setImageIDs(ImageWithRolloverIDs(3000, 3010, 3005, 3015));
  EXPECT_EQ(label.imageIDs().light1x, 0) << "no ids stored";
  EXPECT_TRUE(label.hasRolloverBackground());
  EXPECT_EQ(label.text(), "Text");
  SVGWithRolloverIDs svgs;
  svgs.light = 7;
  label.setSVGIDs(svgs);
  EXPECT_EQ(label.svgIDs().light, 0);
  Label image(Rect(0, 0, 20, 20), ImageWithRolloverIDs(3000, 3010, 3005, 3015));
  EXPECT_EQ(image.text(), "");
  EXPECT_FALSE(image.hasRolloverBackground());
}

TEST_F(ButtonsAndLabels, ADuplicatedLabelIsPlainLeftJustifiedAndNotDraggable) {
  Label label(Point(10, 10), "Bold", 100);
  label.setBold(true);
  label.setItalic(true);
  label.setJustification(qdn::core::LabelJustificationRight);
  label.setDraggable(true);
  label.setTextColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  label.setBackgroundStyle(qdn::core::LabelBackgroundCapsule);
  // The copy takes text, text colours and background style along, while bold, italic,
  // justification and dragging go back to their defaults. The settings above are all non-default,
  // so either outcome shows.
  std::unique_ptr<qdn::core::Widget> copy(label.duplicate());
  auto* duplicate = dynamic_cast<Label*>(copy.get());
  ASSERT_NE(duplicate, nullptr);
  EXPECT_TRUE(*duplicate != label);
  EXPECT_EQ(duplicate->text(), "Bold");
  EXPECT_FALSE(duplicate->isBold());
  EXPECT_FALSE(duplicate->isItalic());
  EXPECT_EQ(duplicate->justification(), qdn::core::LabelJustificationLeft);
  EXPECT_FALSE(duplicate->isDraggable());
  EXPECT_EQ(duplicate->backgroundStyle(), qdn::core::LabelBackgroundCapsule);
  Color light, dark;
  EXPECT_TRUE(duplicate->textColors(light, dark));
  EXPECT_EQ(light, Color(1, 0, 0, 1));
  EXPECT_EQ(dark, Color(0, 0, 1, 1));
}

TEST_F(ButtonsAndLabels, ADroppedTextReachesTheDropCallbackOfAnEnabledDroppableLabel) {
  Label label(Point(10, 10), "Drop here", 120);
  std::string dropped;
  Point point;
  int drops = 0;
  // The data and the point are read inside the callback because the label answers an empty text
  // and a default point once the drop is over.
  const FunctionCallback onDrop([&] {
    ++drops;
    dropped = label.droppedData();
    point = label.dropPoint();
  });
  label.setDroppable(true);
  label.setDropCallback(&onDrop);
  EXPECT_TRUE(label.isDroppable());
  ASSERT_NE(label.dropCallback(), nullptr);
  DWORD effect = 0;
  whileShown(label, [&](HWND peer) { effect = winauto::dropText(peer, 4, 3, "dragged text"); }, false);
  // An effect of 0 is DROPEFFECT_NONE, a refused drop.
  EXPECT_NE(effect, 0u);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(dropped, "dragged text");
  EXPECT_GT(point.x, 0);
  EXPECT_EQ(label.droppedData(), "") << "outside the callback";
  EXPECT_EQ(label.dropPoint(), Point());

  // The same label is shown again in a second dialog; its callback is still set, so an unchanged
  // count comes from the disabling.
  label.setEnabled(false);
  whileShown(label, [&](HWND peer) { effect = winauto::dropText(peer, 4, 3, "refused"); }, false);
  EXPECT_EQ(drops, 1) << "a disabled label takes no drop";
  label.setDragData("carried");
  EXPECT_EQ(label.dragData(), "carried");
}

}  // namespace
