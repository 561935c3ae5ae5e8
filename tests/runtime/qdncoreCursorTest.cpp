// The framework's built-in cursors: their images and hot spots by kind, ids,
// equality, the registry's cursor map, the native cursors they make, and
// the image set for the active window's UI scale. Pictures of a few are
// saved as screenshots/cursor-NAME-scaleN.png.

#include "qdncoreCursor.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "qdncoreCoreGlobals.h"
#include "qdnpuiCursor.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestScaledWindow.h"
#include "qdnTestSupport.h"

namespace {

using qdn::core::Cursor;

class CursorTest : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    window_ = std::make_unique<qdntest::ScaledWindow>();
  }
  void TearDown() override {
    window_.reset();
    CorePlugin::TearDown();
  }
  // Makes an active window whose UI scale is `scale`.
  void activeWindowAt(double scale) { window_->activateAt(scale); }
  // Saves `image` enlarged `zoom` times over a light grey, with the pixel of
  // its hot spot framed in red, for a person to look at.
  static void saveMarked(const winauto::CursorImage& image, int zoom, const std::filesystem::path& path) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, image.width * zoom, image.height * zoom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    auto fill = [&](int x, int y, int w, int h, COLORREF color) {
      const RECT r{x, y, x + w, y + h};
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    };
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const uint32_t p = image.pixels[static_cast<size_t>(y * image.width + x)];
        const double a = (p >> 24) / 255.0;
        auto over = [&](int shift) { return static_cast<int>(((p >> shift) & 0xFF) * a + 0xD0 * (1 - a)); };
        fill(x * zoom, y * zoom, zoom, zoom, RGB(over(16), over(8), over(0)));
      }
    const int hx = image.hotSpot.x * zoom, hy = image.hotSpot.y * zoom;
    fill(hx - 1, hy - 1, zoom + 2, 2, RGB(255, 0, 0));
    fill(hx - 1, hy + zoom - 1, zoom + 2, 2, RGB(255, 0, 0));
    fill(hx - 1, hy - 1, 2, zoom + 2, RGB(255, 0, 0));
    fill(hx + zoom - 1, hy - 1, 2, zoom + 2, RGB(255, 0, 0));
    EXPECT_TRUE(winauto::savePng(dc, path.string()));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
  }
  static winauto::CursorImage current() {
    winauto::CursorImage image;
    EXPECT_TRUE(winauto::currentCursor(image));
    return image;
  }
  std::unique_ptr<qdntest::ScaledWindow> window_;
};

TEST_F(CursorTest, KindsGiveTheirImagesAndHotSpots) {
  const struct {
    uint32_t kind;
    uint16_t firstImage;
    double hotX, hotY;
  } kinds[] = {{10, 2505, 2, 16},  {20, 2538, 9, 9},  {160, 2556, 1, 1}, {220, 2568, 11, 11},
               {270, 2577, 2, 17}, {480, 2646, 7, 10}, {490, 2649, 8, 8}, {500, 2652, 8, 8},
               {510, 2655, 8, 8}};
  activeWindowAt(1);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    const Cursor cursor(k.kind);
    ASSERT_FALSE(cursor.isEmpty());
    EXPECT_EQ(cursor.hotSpot().x, k.hotX);
    EXPECT_EQ(cursor.hotSpot().y, k.hotY);
    // The same images as a toolkit cursor of the kind's ids.
    const qdn::pui::Cursor expected({k.firstImage, static_cast<uint16_t>(k.firstImage + 1),
                                     static_cast<uint16_t>(k.firstImage + 2), 0, 0},
                                    qdn::aip::Point(k.hotX, k.hotY));
    cursor.set();
    const winauto::CursorImage shown = current();
    winauto::CursorImage image;
    ASSERT_TRUE(winauto::cursorImage(expected.cursor(0), image));
    EXPECT_EQ(shown.width, 32);
    EXPECT_EQ(shown.pixels, image.pixels);
    EXPECT_EQ(shown.hotSpot.x, k.hotX);
    EXPECT_EQ(shown.hotSpot.y, k.hotY);
    EXPECT_EQ(expected.cursor(3), nullptr);
  }
}

TEST_F(CursorTest, AnUnknownKindIsEmptyButTakesAnId) {
  const Cursor first(10);
  const Cursor unknown(15);
  const Cursor third(10);
  EXPECT_TRUE(unknown.isEmpty());
  EXPECT_EQ(unknown.id(), first.id() + 1);
  EXPECT_EQ(third.id(), first.id() + 2);
  EXPECT_EQ(unknown.hotSpot().x, 0);
  EXPECT_EQ(unknown.hotSpot().y, 0);
  unknown.set();
  EXPECT_FALSE(qdn::core::coreGlobals()->cursors.contains(static_cast<uint32_t>(unknown.id())));

  EXPECT_TRUE(first != third) << "one kind, two cursors";
  EXPECT_TRUE(first == first);
  EXPECT_TRUE(unknown == Cursor(7)) << "two empty cursors";
  EXPECT_TRUE(unknown != first);
}

TEST_F(CursorTest, TheLastHolderTakesItsEntryAndNativeCursorsAway) {
  auto& cursors = qdn::core::coreGlobals()->cursors;
  const size_t before = winauto::liveCursors();
  auto cursor = std::make_unique<Cursor>(500);
  const uint32_t id = static_cast<uint32_t>(cursor->id());
  EXPECT_TRUE(cursors.contains(id));
  EXPECT_EQ(winauto::liveCursors(), before + 3);
  cursor.reset();
  EXPECT_FALSE(cursors.contains(id));
  EXPECT_EQ(winauto::liveCursors(), before);
}

TEST_F(CursorTest, WithoutTheRegistryACursorIsEmpty) {
  deletePlugin();
  const Cursor cursor(10);
  EXPECT_TRUE(cursor.isEmpty());
}

// The image fits the active window's UI scale: 1, 1.5, 2 and 3 give the
// 1x, 1.5x, 2x and 2x images, the hot spot scaled with it. The pictures are
// saved, with the hot spot's pixel marked in a copy beside each.
TEST_F(CursorTest, SetPicksTheImageOfTheUIScale) {
  const struct {
    double scale;
    int width;
    double factor;
  } scales[] = {{1, 32, 1}, {1.5, 48, 1.5}, {2, 64, 2}, {3, 64, 2}};
  const struct {
    uint32_t kind;
    const char* name;
  } kinds[] = {{160, "arrow"}, {20, "crosshair"}, {220, "hand"}, {500, "magnifier"}};
  const std::filesystem::path folder = qdntest::screenshots();
  for (const auto& k : kinds) {
    const Cursor cursor(k.kind);
    for (const auto& s : scales) {
      SCOPED_TRACE(testing::Message() << k.name << " at " << s.scale);
      activeWindowAt(s.scale);
      cursor.set();
      const winauto::CursorImage image = current();
      EXPECT_EQ(image.width, s.width);
      EXPECT_EQ(image.height, s.width);
      EXPECT_EQ(image.hotSpot.x, std::lround(cursor.hotSpot().x * s.factor));
      EXPECT_EQ(image.hotSpot.y, std::lround(cursor.hotSpot().y * s.factor));
      const std::string name = "cursor-" + std::string(k.name) + "-scale" + std::to_string(s.scale).substr(0, 3);
      std::ofstream(folder / (name + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(image.png.data()), static_cast<std::streamsize>(image.png.size()));
      saveMarked(image, static_cast<int>(std::lround(8 / s.factor)), folder / (name + "-marked.png"));
    }
  }
}

}  // namespace
