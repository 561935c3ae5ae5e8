// Cursors from the plug-in's PNG images: the sizes built, their hot spots,
// the size set for the active window's UI scale, and their handles.

#include "qdnpuiCursor.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestScaledWindow.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "vhResources.h"

namespace {

using qdn::aip::Point;
using qdn::pui::Cursor;
using Ids = std::array<uint16_t, Cursor::kSizes>;

// The paint-brush cursor of the plug-in at 1x, 1.5x and 2x (32, 48 and 64
// pixels), and two more images that stand in for 3x and 4x.
constexpr Ids kAllFive = {2505, 2506, 2507, 2538, 2539};
// No test registers this id, so a lookup under it finds nothing, unlike 0, which stands in the id
// lists for a size with no image.
constexpr uint16_t kNoResource = 9990;
// SetUp registers this id with seven bytes of plain text, so the resource is found but can't be
// read as an image.
constexpr uint16_t kNotAPng = 9991;

class CursorTest : public qdntest::UIToolkitTest {
 protected:
  void SetUp() override {
    qdntest::UIToolkitTest::SetUp();
    vhost::Resources::instance().add("PNGI", kNotAPng, {'n', 'o', 't', ' ', 'P', 'N', 'G'});
    window_ = std::make_unique<qdntest::ScaledWindow>();
  }
  void TearDown() override {
    // The window goes before the base class takes down the toolkit, in the reverse order of SetUp.
    window_.reset();
    qdntest::UIToolkitTest::TearDown();
  }

  // Makes an active window whose UI scale is `scale`.
  void activeWindowAt(double scale) { window_->activateAt(scale); }

  // Gives one flag per size slot, true where a handle exists, so a row can compare the whole
  // pattern at once and a size built after a gap would show.
  static std::vector<bool> made(const Cursor& c) {
    std::vector<bool> out;
    for (int i = 0; i < Cursor::kSizes; ++i) out.push_back(c.cursor(i) != nullptr);
    return out;
  }

  std::unique_ptr<qdntest::ScaledWindow> window_;
};

TEST_F(CursorTest, SizesAreBuiltUpToTheFirstMissingOne) {
  struct Row {
    const char* name;
    Ids ids;
    std::vector<bool> made;
  };
  // Building stops at the first id that is zero, missing or unreadable, even if later ids are
  // good. With {2505, 0, 2507, 0, 0} only slot 0 is made, although 2507 is a usable image.
  const Row rows[] = {
      {"1x and 1.5x", {2505, 2506, 0, 0, 0}, {true, true, false, false, false}},
      {"a gap at 1.5x", {2505, 0, 2507, 0, 0}, {true, false, false, false, false}},
      {"no such resource", {2505, 2506, kNoResource, 2538, 2539}, {true, true, false, false, false}},
      {"not a PNG", {2505, kNotAPng, 2507, 2538, 2539}, {true, false, false, false, false}},
      {"all five", kAllFive, {true, true, true, true, true}},
      {"none", {0, 2506, 2507, 0, 0}, {false, false, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Cursor cursor(row.ids, Point(7, 3));
    EXPECT_EQ(made(cursor), row.made);
  }
}

TEST_F(CursorTest, TheHotSpotGrowsWithTheSizeRoundedAwayFromZero) {
  Cursor cursor(kAllFive, Point(7, 3));
  // The factors of the five slots are 1, 1.5, 2, 3 and 4. For 1.5 the products are 10.5 and 4.5,
  // which must become 11 and 5; rounding halves to even would give 10 and 4.
  const POINT expected[] = {{7, 3}, {11, 5}, {14, 6}, {21, 9}, {28, 12}};
  // The images in the last two slots are only 32 and 48 pixels wide, which shows that the hot spot
  // is scaled by the slot and not by the image's own size.
  const int pixels[] = {32, 48, 64, 32, 48};
  for (int i = 0; i < Cursor::kSizes; ++i) {
    SCOPED_TRACE(i);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor.cursor(i), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, static_cast<DWORD>(expected[i].x));
    EXPECT_EQ(info.yHotspot, static_cast<DWORD>(expected[i].y));
    BITMAP bitmap{};
    ASSERT_TRUE(GetObjectW(info.hbmColor, sizeof bitmap, &bitmap));
    EXPECT_EQ(bitmap.bmWidth, pixels[i]);
    // GetIconInfo hands out new bitmaps that the caller owns, so both are deleted in each round.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
}

TEST_F(CursorTest, SetPicksTheSizeForTheActiveWindowsUIScale) {
  struct Row {
    const char* name;
    Ids ids;
    double scale;  // 0: no active window
    int size;      // -1: nothing set
  };
  // The smallest built size that is not below the scale wins, and if there is none, the largest
  // one built. Scale 1.75 takes slot 2 (2x), while scale 2 with only 1x and 1.5x made takes slot
  // 1.
  const Row rows[] = {
      {"1.5x made, scale 2", {2505, 2506, 0, 0, 0}, 2.0, 1},
      {"scale exactly 1.5", kAllFive, 1.5, 1},
      {"scale 1.75", kAllFive, 1.75, 2},
      {"scale 2", kAllFive, 2.0, 2},
      {"scale 2.5", kAllFive, 2.5, 3},
      {"scale 3.5", kAllFive, 3.5, 4},
      {"scale 1", kAllFive, 1.0, 0},
      {"no active window", kAllFive, 0.0, 0},
      {"nothing made", {0, 0, 0, 0, 0}, 2.0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.scale > 0) {
      activeWindowAt(row.scale);
    } else {
      window_->close();
      ASSERT_EQ(GetActiveWindow(), nullptr);
    }
    Cursor cursor(row.ids, Point(7, 3));
    // Clearing the cursor first keeps one left by the previous row from passing as this row's
    // result; the row with nothing made expects it to stay null.
    SetCursor(nullptr);
    cursor.set();
    EXPECT_EQ(GetCursor(), row.size < 0 ? nullptr : cursor.cursor(row.size));
  }
}

TEST_F(CursorTest, ADestroyedCursorLeavesNoHandleOrBitmapBehind) {
  const size_t objects = winauto::gdiObjectCount();
  const size_t cursorsBefore = winauto::liveCursors();
  {
    Cursor cursor(kAllFive, Point(7, 3));
    EXPECT_EQ(winauto::liveCursors(), cursorsBefore + Cursor::kSizes);
    // One of the handles about to be destroyed becomes the current cursor, which is the case the
    // last check needs.
    cursor.set();
    EXPECT_NE(GetCursor(), nullptr);
  }
  EXPECT_EQ(winauto::liveCursors(), cursorsBefore);
  EXPECT_EQ(winauto::gdiObjectCount(), objects);
  EXPECT_EQ(GetCursor(), nullptr);  // the current one went with it
}

TEST_F(CursorTest, WithoutTheUserInterfacePluginNothingIsBuilt) {
  deletePlugin();
  Cursor cursor(kAllFive, Point(7, 3));
  EXPECT_EQ(made(cursor), std::vector<bool>(Cursor::kSizes, false));
  // A known cursor is put in place so that set() can be seen to leave it alone; a null one could
  // not be told from a cleared one.
  HCURSOR before = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(before);
  cursor.set();
  EXPECT_EQ(GetCursor(), before);
}

TEST_F(CursorTest, TheCursorSetShowsTheImageOfItsScale) {
  for (const double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    activeWindowAt(scale);
    Cursor cursor({2505, 2506, 2507, 0, 0}, Point(4, 28));
    cursor.set();
    winauto::CursorImage image;
    ASSERT_TRUE(winauto::currentCursor(image));
    EXPECT_EQ(image.width, static_cast<int>(32 * scale));
    EXPECT_EQ(image.height, static_cast<int>(32 * scale));
    EXPECT_EQ(image.hotSpot.x, std::lround(4 * scale));
    EXPECT_EQ(image.hotSpot.y, std::lround(28 * scale));
    EXPECT_FALSE(image.icon);
    // Transparent around the brush, drawn in the middle.
    EXPECT_EQ(image.pixels.front() >> 24, 0u);
    const std::string path =
        qdntest::screenshotFile("cursor-" + std::to_string(static_cast<int>(scale * 10)) + ".png");
    // Binary mode matters on Windows, where text mode would expand line feed bytes and spoil the
    // PNG.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.png.data()),
                                                static_cast<std::streamsize>(image.png.size()));
    size_t drawn = 0;
    for (uint32_t p : image.pixels)
      if ((p >> 24) > 0x80) ++drawn;
    // More than a twentieth of the pixels must be over half opaque: at 32 by 32 that is at least
    // 52 of 1024, so an empty image fails.
    EXPECT_GT(drawn, image.pixels.size() / 20);
  }
}

}  // namespace
