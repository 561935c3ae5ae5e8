// Drag and drop of text: drops of colour texts and plain text on a label,
// refused drops, drags from text and image labels onto another label, and
// the colour texts written and read.

#include "WinMfcDragDrop.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <cmath>
#include <string>
#include <vector>

#include "qdnTestWidgets.h"
#include "qdnpuiLabel.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::DragColor;
using qdn::pui::DragColorKind;
using qdn::pui::ImageIDSet;
using qdn::pui::Label;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

constexpr double kPi = 3.14159265358979323846;

class WinMfcDragDropTest : public qdntest::UIToolkitTest {
 protected:
  void SetUp() override {
    UIToolkitTest::SetUp();
    content = std::make_unique<ContentWindow>(300, 200);
    target = std::make_unique<Label>(Point(10, 100), 200, "Drop here");
    target->setDroppable(true);
    target->setDropCallback(new FunctionCallback([this] {
      drops.push_back(target->droppedText());
      dropPoints.push_back(target->dropPoint());
    }));
    content->window()->addWidget(target.get());
  }
  void TearDown() override {
    target.reset();
    content.reset();
    UIToolkitTest::TearDown();
  }
  HWND targetPeer() const { return target->platformWidget()->GetSafeHwnd(); }

  std::unique_ptr<ContentWindow> content;
  std::unique_ptr<Label> target;
  std::vector<std::string> drops;
  std::vector<Point> dropPoints;
};

TEST_F(WinMfcDragDropTest, DroppedTextsReachTheLabelsDropCallbackAsTheyAre) {
  const char* const texts[] = {"RGB(255,128,0)", "CMYK(0%,25%,100%,0%)", "Plain text, \xC3\xA9t\xC3\xA9"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(winauto::dropText(targetPeer(), 12, 5, text), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_FALSE(drops.empty());
    EXPECT_EQ(drops.back(), text);
    EXPECT_EQ(dropPoints.back().x, 12);
    EXPECT_EQ(dropPoints.back().y, 5);
  }
  EXPECT_EQ(drops.size(), 3u);
  // Read only while the callback runs.
  EXPECT_EQ(target->droppedText(), "");
}

TEST_F(WinMfcDragDropTest, ALabelThatTakesNoDropsOrIsDisabledRefusesThem) {
  target->setDroppable(false);
  EXPECT_EQ(winauto::dropText(targetPeer(), 5, 5, "RGB(1,2,3)"), static_cast<DWORD>(DROPEFFECT_NONE));
  target->setDroppable(true);
  target->setEnabled(false);
  EXPECT_EQ(winauto::dropText(targetPeer(), 5, 5, "RGB(1,2,3)"), static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_TRUE(drops.empty());
  // A target that has no widget's peer to go with takes nothing either.
  qdn::pui::WinMfcDragDropTarget loose;
  EXPECT_FALSE(loose.registerFor(nullptr));
  Label detached(Point(0, 0), 10, "");
  EXPECT_FALSE(loose.registerFor(&detached));
}

TEST_F(WinMfcDragDropTest, DraggingATextLabelStartsOnTheFirstMoveAndCarriesItsText) {
  Label source(Point(10, 10), 120, "Headline");
  source.setDraggable(true);
  content->window()->addWidget(&source);
  HWND peer = source.platformWidget()->GetSafeHwnd();
  ASSERT_TRUE(winauto::mouseDown(peer, 5, 5));
  ASSERT_TRUE(winauto::mouseMove(peer, 6, 5));
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], "Headline");
  // The drag took the release; the label's press is over all the same.
  EXPECT_FALSE(source.isMouseDown());

  // Drag data, when set, is what travels.
  // (Later than a double click's second press.)
  advance(1000);
  source.setDragData("RGB(10,20,30)");
  ASSERT_TRUE(winauto::mouseDown(peer, 5, 5));
  ASSERT_TRUE(winauto::mouseMove(peer, 7, 5));
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1], "RGB(10,20,30)");
}

TEST_F(WinMfcDragDropTest, AnImageLabelDragsOnThePressAndALabelThatIsNotDraggableDoesNot) {
  ImageIDSet ids;
  ids.ids[0] = 3000;
  Label image(Rect(10, 10, 24, 24), ids);
  image.setDraggable(true);
  image.setDragData("CMYK(0%,25%,100%,0%)");
  Label still(Point(100, 10), 100, "Still");
  content->window()->addWidget(&image);
  content->window()->addWidget(&still);

  ASSERT_TRUE(winauto::mouseDown(image.platformWidget()->GetSafeHwnd(), 5, 5));
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], "CMYK(0%,25%,100%,0%)");

  HWND stillPeer = still.platformWidget()->GetSafeHwnd();
  ASSERT_TRUE(winauto::mouseDown(stillPeer, 5, 5));
  ASSERT_TRUE(winauto::mouseMove(stillPeer, 8, 5));
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  EXPECT_EQ(drops.size(), 1u);
}

TEST(DragColorText, ColoursAreWrittenAndReadBack) {
  struct Row {
    DragColorKind kind;
    double values[4];
    const char* text;
    double readBack[4];
  };
  const Row rows[] = {
      {DragColorKind::kRGB, {1, 0.5, 0, 0}, "RGB(255,128,0)", {1, 128 / 255.0, 0, 0}},
      {DragColorKind::kCMYK, {0, 0.25, 1, 0}, "CMYK(0%,25%,100%,0%)", {0, 0.25, 1, 0}},
      {DragColorKind::kGray, {0.333, 0, 0, 0}, "Gray(33%)", {0.33, 0, 0, 0}},
      {DragColorKind::kLab, {50, -20.4, 10.6, 0}, "Lab(50,108,139)", {50, -20, 11, 0}},
      {DragColorKind::kHSB, {kPi / 2, 0.5, 1, 0}, "HSB(90\xC2\xB0,50%,100%)", {kPi / 2, 0.5, 1, 0}},
      {DragColorKind::kNone, {0, 0, 0, 0}, "None", {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    DragColor color;
    color.kind = row.kind;
    for (int i = 0; i < 4; ++i) color.values[i] = row.values[i];
    EXPECT_EQ(qdn::pui::colorDragText(color), row.text);
    DragColor read;
    ASSERT_TRUE(qdn::pui::parseColorDragText(row.text, read));
    EXPECT_EQ(read.kind, row.kind);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(read.values[i], row.readBack[i], 1e-9);
  }
}

TEST(DragColorText, TextsOffTheFormsAreIgnored) {
  DragColor color;
  color.kind = DragColorKind::kGray;
  for (const char* text : {"RGB(-1,0,0)", "CMYK(0%,25%,100%,0)", "RGB(1,2,3", "RGB(1, 2, 3)", "rgb(1,2,3)",
                           "HSB(90,50%,100%)", "Gray(50)", "RGB(1,2,3)x", "", "Plain text"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(qdn::pui::parseColorDragText(text, color));
    EXPECT_EQ(color.kind, DragColorKind::kGray);
  }
}

}  // namespace
