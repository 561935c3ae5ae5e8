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
using qdn::pui::ImageIDSet;
using qdn::pui::Label;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

// Hues are held in radians: the 90 degrees of an HSB text compare with kPi / 2.
constexpr double kPi = 3.14159265358979323846;

// Every test gets a new fixture object, so both lists start empty. Each drop the label accepts
// adds one entry to each list through the callback, which lets a test count drops as well as read
// them.
class WinMfcDragDropTest : public qdntest::UIToolkitTest {
 protected:
  void SetUp() override {
    UIToolkitTest::SetUp();
    content = std::make_unique<ContentWindow>(300, 200);
    target = std::make_unique<Label>(Point(10, 100), 200, "Drop here");
    target->setDroppable(true);
    // Text and point are copied here because the label gives its dropped text only during the
    // callback; asking after the drop would yield an empty string.
    target->setDropCallback(new FunctionCallback([this] {
      drops.push_back(target->droppedText());
      dropPoints.push_back(target->dropPoint());
    }));
    content->window()->addWidget(target.get());
  }
  void TearDown() override {
    // The label goes before the window it was added to, and both before the base class's TearDown.
    // Left to the members' destructors, they would go only after it.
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
  // The last text holds UTF-8 bytes. A hex escape runs on over every hex digit that follows, so it
  // matters that the letter after each \xA9 is a t.
  const char* const texts[] = {"RGB(255,128,0)", "CMYK(0%,25%,100%,0%)", "Plain text, \xC3\xA9t\xC3\xA9"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(winauto::dropText(targetPeer(), 12, 5, text), static_cast<DWORD>(DROPEFFECT_COPY));
    // Stops the test before back() is called on an empty vector.
    ASSERT_FALSE(drops.empty());
    EXPECT_EQ(drops.back(), text);
    // The point comes back in the same coordinates that dropText was given for the label's peer.
    EXPECT_EQ(dropPoints.back().x, 12);
    EXPECT_EQ(dropPoints.back().y, 5);
  }
  // Three drops make exactly three callbacks; the checks on back() alone would not notice a
  // callback that ran twice.
  EXPECT_EQ(drops.size(), 3u);
  // Read only while the callback runs.
  EXPECT_EQ(target->droppedText(), "");
}

TEST_F(WinMfcDragDropTest, ALabelThatTakesNoDropsOrIsDisabledRefusesThem) {
  target->setDroppable(false);
  EXPECT_EQ(winauto::dropText(targetPeer(), 5, 5, "RGB(1,2,3)"), static_cast<DWORD>(DROPEFFECT_NONE));
  // Droppable again, so that only the disabled state can account for the second refusal.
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
  // A local label is destroyed when the test body ends, before TearDown resets the window it was
  // added to.
  Label source(Point(10, 10), 120, "Headline");
  source.setDraggable(true);
  content->window()->addWidget(&source);
  HWND peer = source.platformWidget()->GetSafeHwnd();
  ASSERT_TRUE(winauto::mouseDown(peer, 5, 5));
  // One pixel, from 5 to 6, is enough to start the drag. The next move already goes to the
  // target's peer.
  ASSERT_TRUE(winauto::mouseMove(peer, 6, 5));
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  // An assertion rather than an expectation, since drops[0] is read next.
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
  // No move is sent to the image label itself: the first one after the press is already over the
  // target, so the drag must have begun on the press.
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], "CMYK(0%,25%,100%,0%)");

  HWND stillPeer = still.platformWidget()->GetSafeHwnd();
  ASSERT_TRUE(winauto::mouseDown(stillPeer, 5, 5));
  // The same kind of move that starts a drag on a draggable text label; here the count of drops
  // has to stay at one.
  ASSERT_TRUE(winauto::mouseMove(stillPeer, 8, 5));
  ASSERT_TRUE(winauto::mouseMove(targetPeer(), 20, 6));
  ASSERT_TRUE(winauto::mouseUp(targetPeer(), 20, 6));
  pump();
  EXPECT_EQ(drops.size(), 1u);
}

// Each colour as its text, and that text read back.
TEST(DragColorText, ColoursAreWrittenAndReadBack) {
  using qdn::aip::ArtColor;
  // The values are those read back from the text, not those of the original colour, because the
  // text rounds: green 0.5 is written as 128 and returns as 128 / 255, about 0.502. Components a
  // model lacks are 0.
  struct Row {
    ArtColor color;
    const char* text;
    int32_t type;
    double values[4];  // in the colour's own model
  };
  // Lab's a and b are written as whole numbers raised by 128: -20.4 becomes 108 and 10.6 becomes
  // 139, which read back as -20 and 11. The degree sign is the UTF-8 pair C2 B0.
  const Row rows[] = {
      {ArtColor::fromRGB(1, 0.5, 0), "RGB(255,128,0)", qdn::aip::ArtColorTypeRGB, {1, 128 / 255.0, 0, 0}},
      {ArtColor(0, 0.25, 1, 0), "CMYK(0%,25%,100%,0%)", qdn::aip::ArtColorTypeCMYK, {0, 0.25, 1, 0}},
      {ArtColor(0.333), "Gray(33%)", qdn::aip::ArtColorTypeGray, {0.33, 0, 0, 0}},
      {ArtColor(0.3), "Gray(30%)", qdn::aip::ArtColorTypeGray, {0.3, 0, 0, 0}},
      {ArtColor::fromLab(50, -20.4, 10.6), "Lab(50,108,139)", qdn::aip::ArtColorTypeLab, {50, -20, 11, 0}},
      {ArtColor::fromLab(50, 10, -20), "Lab(50,138,108)", qdn::aip::ArtColorTypeLab, {50, 10, -20, 0}},
      {ArtColor::fromHSB(kPi / 2, 0.5, 1), "HSB(90\xC2\xB0,50%,100%)", qdn::aip::ArtColorTypeHSB, {kPi / 2, 0.5, 1, 0}},
      {ArtColor::none(), "None", qdn::aip::ArtColorTypeNone, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string text;
    ASSERT_TRUE(qdn::pui::colorDragText(row.color, text));
    EXPECT_EQ(text, row.text);
    // Starts as a gray that no row expects, so a parser that returned true without setting the
    // colour would fail on type or value.
    ArtColor read(0.5);
    ASSERT_TRUE(qdn::pui::parseColorDragText(text, read));
    ASSERT_EQ(read.colorType(), row.type);
    // Zeroed because the RGB, Lab, HSB and gray cases leave later entries unset, and None fills
    // none.
    double v[4] = {};
    switch (row.type) {
      case qdn::aip::ArtColorTypeRGB: read.rgb(v[0], v[1], v[2]); break;
      case qdn::aip::ArtColorTypeCMYK: read.cmyk(v[0], v[1], v[2], v[3]); break;
      case qdn::aip::ArtColorTypeGray: v[0] = read.gray(); break;
      case qdn::aip::ArtColorTypeLab: read.lab(v[0], v[1], v[2]); break;
      case qdn::aip::ArtColorTypeHSB: read.hsb(v[0], v[1], v[2]); break;
      default: break;
    }
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], row.values[i], 1e-6);
  }
}

// Texts from anywhere: the forms read by their first characters, numbers
// clamped to their form's range, what follows the closing parenthesis left
// unread.
TEST(DragColorText, DroppedTextsAreReadLeniently) {
  using qdn::aip::ArtColor;
  struct Row {
    const char* text;
    int32_t type;
    double values[4];
  };
  // 999 and 300 stop at 255 and so read as 1, while a missing number reads as 0. In Lab, 500 stops
  // at 100, 999 at 255 (255 - 128 = 127), and 0 gives -128. The hue wraps instead: 450 degrees is
  // 90, or kPi / 2.
  const Row rows[] = {
      {"RGB(999,0,300)", qdn::aip::ArtColorTypeRGB, {1, 0, 1, 0}},
      {"RGB(,0,51)", qdn::aip::ArtColorTypeRGB, {0, 0, 0.2, 0}},
      {"RGB(1,2,3)x", qdn::aip::ArtColorTypeRGB, {1 / 255.0, 2 / 255.0, 3 / 255.0, 0}},
      {"Lab(500,999,0)", qdn::aip::ArtColorTypeLab, {100, 127, -128, 0}},
      {"HSB(450\xC2\xB0,200%,50%)", qdn::aip::ArtColorTypeHSB, {kPi / 2, 1, 0.5, 0}},
      {"Gray(250%)", qdn::aip::ArtColorTypeGray, {1, 0, 0, 0}},
      {"CMYK(101%,0%,0%,100%)", qdn::aip::ArtColorTypeCMYK, {1, 0, 0, 1}},
      {"None of these", qdn::aip::ArtColorTypeNone, {0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ArtColor read(0.5);
    ASSERT_TRUE(qdn::pui::parseColorDragText(row.text, read));
    ASSERT_EQ(read.colorType(), row.type);
    double v[4] = {};
    // At most one of these conditions holds; for None the values stay 0.
    if (row.type == qdn::aip::ArtColorTypeRGB) read.rgb(v[0], v[1], v[2]);
    if (row.type == qdn::aip::ArtColorTypeCMYK) read.cmyk(v[0], v[1], v[2], v[3]);
    if (row.type == qdn::aip::ArtColorTypeGray) v[0] = read.gray();
    if (row.type == qdn::aip::ArtColorTypeLab) read.lab(v[0], v[1], v[2]);
    if (row.type == qdn::aip::ArtColorTypeHSB) read.hsb(v[0], v[1], v[2]);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], row.values[i], 1e-6);
  }
}

TEST(DragColorText, TextsOffTheFormsAreIgnored) {
  // Among the reasons for refusal are a minus sign, a fraction, a space, lower case, a missing
  // percent sign, degree sign or closing parenthesis, and a degree sign given as the single byte
  // B0 instead of its UTF-8 pair.
  for (const char* text : {"RGB(-1,0,0)", "CMYK(0%,25%,100%,0)", "RGB(1,2,3", "RGB(1, 2, 3)", "rgb(1,2,3)",
                           "RGB(255, 0, 0)", "HSB(90,50%,100%)", "HSB(90\xB0,50%,100%)", "Gray(50)", "Lab(1.5,0,0)",
                           "", "Plain text", "Non"}) {
    SCOPED_TRACE(text);
    qdn::aip::ArtColor color(0.5);
    EXPECT_FALSE(qdn::pui::parseColorDragText(text, color));
    // A refused text must not have turned the gray into a colour of another type.
    EXPECT_EQ(color.colorType(), qdn::aip::ArtColorTypeGray);
  }
}

// Patterns and gradients have no text.
TEST(DragColorText, PatternsAndGradientsHaveNoText) {
  for (int kind : {kAIPatternColorKind, kAIGradientColorKind}) {
    AIColor record{};
    record.kind = kind;
    // A non-empty start shows that a failed call leaves the caller's string as it was, neither
    // cleared nor partly written.
    std::string text = "kept";
    EXPECT_FALSE(qdn::pui::colorDragText(qdn::aip::ArtColor(record), text));
    EXPECT_EQ(text, "kept");
  }
}

}  // namespace
