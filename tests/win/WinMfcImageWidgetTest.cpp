// Images of image widgets: the PNG step chosen for each UI scale, the
// theme's and the rollover's images, the cache, SVG images rendered and
// kept, and the image a button and a label peer draw for the theme and the
// pointer.

#include "WinMfcImageWidget.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "WinMfcSvgImages.h"
#include "qdnTestWidgets.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"
#include "qdnpuiUIGlobals.h"
#include "vhApplication.h"
#include "vhResources.h"

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::Button;
using qdn::pui::ImageIDSet;
using qdn::pui::ImageWidget;
using qdn::pui::Label;
using qdn::pui::SVGIDSet;
using qdntest::ContentWindow;

// The glyph colours the plug-in's images 3000 to 3019 and 3100 to 3103 are
// drawn in: light, dark, light rollover, dark rollover.
const uint32_t kGlyphColors[] = {0x454545, 0xD9D9D9, 0x1473E6, 0x66B3FF};
constexpr int kGlyphSize = 20;

bool near(uint32_t rgb, uint32_t expected, int tolerance = 4) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

// The colour of the most opaque pixel of the bitmap (0xRRGGBB).
uint32_t glyphColor(Gdiplus::Bitmap* bitmap) {
  uint32_t best = 0;
  int alpha = -1;
  for (UINT y = 0; y < bitmap->GetHeight(); ++y)
    for (UINT x = 0; x < bitmap->GetWidth(); ++x) {
      Gdiplus::Color c;
      bitmap->GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c);
      if (c.GetA() > alpha) {
        alpha = c.GetA();
        best = (uint32_t(c.GetR()) << 16) | (uint32_t(c.GetG()) << 8) | c.GetB();
      }
    }
  return best;
}

// Whether some pixel of the window's picture within `rect` (client pixels)
// is near the colour.
bool windowShows(HWND window, const RECT& rect, uint32_t rgb) {
  HBITMAP picture = winauto::captureWindow(window);
  bool found = false;
  for (int y = rect.top; y < rect.bottom && !found; ++y)
    for (int x = rect.left; x < rect.right && !found; ++x)
      found = near(winauto::pixel(picture, x, y) & 0xFFFFFF, rgb, 24);
  ::DeleteObject(picture);
  return found;
}

// An image widget on its own, as the getters see it.
class Images : public ImageWidget {
 public:
  using ImageWidget::ImageWidget;
};

class WinMfcImageWidgetTest : public qdntest::UIToolkitTest {};

TEST_F(WinMfcImageWidgetTest, TheUIScaleChoosesTheLargestStepThatIsSetAndNotTooLarge) {
  struct Row {
    double scale;
    std::vector<int> steps;  // which of the light 1x, 1.5x, 2x, 3x, 4x ids are set
    double bitmapScale;
  };
  const Row rows[] = {{1.0, {0, 1, 2, 3, 4}, 1.0}, {1.01, {0, 1, 2, 3, 4}, 1.0}, {1.25, {0, 1, 2}, 1.5},
                      {1.25, {0, 2}, 1.0},         {1.5, {0, 1, 2}, 1.5},         {2.0, {0, 1, 2, 3, 4}, 2.0},
                      {3.0, {0, 1, 2, 3, 4}, 3.0}, {3.5, {0, 2}, 2.0},            {4.0, {0, 1, 2, 3, 4}, 4.0},
                      {4.0, {0}, 1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "scale " << row.scale << ", " << row.steps.size() << " ids");
    ImageIDSet ids;
    for (int step : row.steps) ids.ids[step] = static_cast<uint16_t>(3000 + step);
    Images images(ids);
    CGdiPlusBitmapResource* bitmap = nullptr;
    double scale = 0;
    ASSERT_TRUE(images.lightImage(row.scale, bitmap, scale, nullptr));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(bitmap->m_pBitmap, nullptr);
    EXPECT_EQ(scale, row.bitmapScale);
    EXPECT_EQ(bitmap->m_pBitmap->GetWidth(), static_cast<UINT>(std::lround(kGlyphSize * row.bitmapScale)));
  }
}

TEST_F(WinMfcImageWidgetTest, EachThemeAndHoverStateHasItsImage) {
  Images images(qdntest::glyphImageIDs());
  EXPECT_TRUE(images.hasImage());
  EXPECT_TRUE(images.hasRolloverImage());
  auto get = [&images](int variant, double s, CGdiPlusBitmapResource*& bitmap, double& scale) {
    switch (variant) {
      case 0: return images.lightImage(s, bitmap, scale, nullptr);
      case 1: return images.darkImage(s, bitmap, scale, nullptr);
      case 2: return images.lightRolloverImage(s, bitmap, scale, nullptr);
      default: return images.darkRolloverImage(s, bitmap, scale, nullptr);
    }
  };
  for (int variant = 0; variant < 4; ++variant) {
    for (double s : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "case " << variant << ", scale " << s);
      CGdiPlusBitmapResource* bitmap = nullptr;
      double scale = 0;
      ASSERT_TRUE(get(variant, s, bitmap, scale));
      ASSERT_NE(bitmap->m_pBitmap, nullptr);
      EXPECT_EQ(scale, s);
      EXPECT_TRUE(near(glyphColor(bitmap->m_pBitmap), kGlyphColors[variant]));
    }
  }
}

TEST_F(WinMfcImageWidgetTest, BitmapsAreKeptUntilTheIdsChange) {
  Images images(qdntest::glyphImageIDs());
  CGdiPlusBitmapResource *first = nullptr, *again = nullptr;
  double scale = 0;
  ASSERT_TRUE(images.lightImage(1.0, first, scale, nullptr));
  ASSERT_TRUE(images.lightImage(1.0, again, scale, nullptr));
  EXPECT_EQ(first, again);
  images.setImageIDs(qdntest::glyphImageIDs());
  ASSERT_TRUE(images.lightImage(1.0, again, scale, nullptr));
  ASSERT_NE(again->m_pBitmap, nullptr);

  // A resource that cannot be read answers false and keeps no holder: it
  // is asked for again at the next drawing (it may have been memory that
  // was short), and is there once it can be read.
  ImageIDSet missing;
  missing.ids[0] = 2999;
  Images none(missing);
  CGdiPlusBitmapResource* empty = nullptr;
  EXPECT_FALSE(none.lightImage(1.0, empty, scale, nullptr));
  EXPECT_EQ(empty, nullptr);
  EXPECT_FALSE(none.lightImage(1.0, empty, scale, nullptr));
  EXPECT_EQ(empty, nullptr);
  vhost::Resources::instance().add("PNGI", 2999, {1, 2, 3});
  EXPECT_TRUE(none.lightImage(1.0, empty, scale, nullptr));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->m_pBitmap, nullptr);  // read, but no PNG image: kept empty

  // Bytes that are no PNG image are read, and leave the holder empty.
  vhost::Resources::instance().add("PNGI", 2998, {1, 2, 3});
  CGdiPlusBitmapResource holder;
  EXPECT_TRUE(qdn::pui::loadPNGResource(2998, &holder));
  EXPECT_EQ(holder.m_pBitmap, nullptr);
  EXPECT_FALSE(qdn::pui::loadPNGResource(0, &holder));
  EXPECT_FALSE(qdn::pui::loadPNGResource(3000, nullptr));
}

TEST_F(WinMfcImageWidgetTest, SvgImagesAreRenderedOverTheBackgroundAndKept) {
  SVGIDSet svg;
  for (int i = 0; i < SVGIDSet::kCount; ++i) svg.ids[i] = static_cast<uint16_t>(3100 + i);
  Images images;
  images.setSVGIDs(svg);
  ImageIDSet png = qdntest::glyphImageIDs();
  images.setImageIDs(png);
  EXPECT_TRUE(images.hasSVGImage());
  // A copy takes the SVG ids only, and renders at the frame's size when it
  // has no size of its own.
  Images copy(images);
  EXPECT_FALSE(copy.hasPNGImage());

  const Color background(1, 1, 1, 1);
  CGdiPlusBitmapResource* bitmap = nullptr;
  vhost::Application::instance().setDarkTheme(false);
  ASSERT_TRUE(qdn::pui::rasterizeSVG(3102, Size(20, 20), 2.0, &bitmap, &background));
  ASSERT_NE(bitmap->m_pBitmap, nullptr);
  EXPECT_EQ(bitmap->m_pBitmap->GetWidth(), 40u);
  EXPECT_EQ(bitmap->m_pBitmap->GetHeight(), 40u);
  // The glyph is there, over the background.
  bool glyph = false;
  Gdiplus::Color corner;
  bitmap->m_pBitmap->GetPixel(0, 39, &corner);
  EXPECT_EQ(corner.GetR(), 255);
  for (INT y = 0; y < 40 && !glyph; ++y)
    for (INT x = 0; x < 40 && !glyph; ++x) {
      Gdiplus::Color c;
      bitmap->m_pBitmap->GetPixel(x, y, &c);
      glyph = near((uint32_t(c.GetR()) << 16) | (uint32_t(c.GetG()) << 8) | c.GetB(), kGlyphColors[2], 12);
    }
  EXPECT_TRUE(glyph);

  CGdiPlusBitmapResource* again = nullptr;
  ASSERT_TRUE(qdn::pui::rasterizeSVG(3102, Size(20, 20), 2.0, &again, &background));
  EXPECT_EQ(again, bitmap);
  // Another size is another bitmap.
  ASSERT_TRUE(qdn::pui::rasterizeSVG(3102, Size(20, 20), 1.0, &again, &background));
  EXPECT_NE(again, bitmap);
  EXPECT_EQ(again->m_pBitmap->GetWidth(), 20u);

  EXPECT_FALSE(qdn::pui::rasterizeSVG(0, Size(20, 20), 1.0, &again, nullptr));
  EXPECT_FALSE(qdn::pui::rasterizeSVG(3199, Size(20, 20), 1.0, &again, nullptr));
  EXPECT_FALSE(qdn::pui::rasterizeSVG(3100, Size(20, 20), 1.0, nullptr, nullptr));
}

TEST_F(WinMfcImageWidgetTest, TheSvgPageHoldsTheImageInItsBoxOverTheBackground) {
  const std::string page = qdn::pui::svgPage("<svg/>", 40, 30, 32, 1, 2, 3);
  EXPECT_EQ(page.rfind("<html>\t<head>\t\t<style media=\"all\">\t\t\tbody\t\t\t{\t\t\t\tmargin: 0;", 0), 0u);
  EXPECT_NE(page.find("\t\t\t\tbackground-color: rgb(1,2,3);"), std::string::npos);
  EXPECT_NE(page.find("\t\t\t\tborder-bottom: 62px solid rgb(1,2,3);"), std::string::npos);
  EXPECT_NE(page.find("\t\t\twidth: 40px;\t\t\theight: 30px;\t\t\toverflow: hidden;\"\t\t>\t\t\t<svg/>\t\t</div>"),
            std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 15), "\t</body></html>");
}

TEST_F(WinMfcImageWidgetTest, PeersDrawTheImageOfTheThemeAndThePointer) {
  ContentWindow content(200, 100);
  Button button(Point(10, 10), 30, "", nullptr);
  button.setImageIDs(qdntest::glyphImageIDs());
  ImageIDSet labelIDs = qdntest::glyphImageIDs();
  labelIDs.rolloverBackground = true;
  Label label(Rect(100, 10, 30, 30), labelIDs);
  content.window()->addWidget(&button);
  content.window()->addWidget(&label);
  struct Row {
    bool dark;
    bool over;
    int variant;
  };
  for (const Row& row : {Row{false, false, 0}, Row{true, false, 1}, Row{false, true, 2}, Row{true, true, 3}}) {
    SCOPED_TRACE(testing::Message() << (row.dark ? "dark" : "light") << (row.over ? ", under the pointer" : ""));
    vhost::Application::instance().setDarkTheme(row.dark);
    for (qdn::pui::Widget* widget : {static_cast<qdn::pui::Widget*>(&button), static_cast<qdn::pui::Widget*>(&label)}) {
      HWND peer = widget->platformWidget()->GetSafeHwnd();
      if (row.over) {
        // A move to where the pointer last was in the peer would not count.
        ASSERT_TRUE(winauto::mouseMove(peer, 3 + row.variant, 3));
      } else {
        ASSERT_TRUE(winauto::mouseMove(content.view(), 190, 90));
      }
      pump();
      RECT client{};
      ::GetClientRect(peer, &client);
      EXPECT_TRUE(windowShows(peer, client, kGlyphColors[row.variant]));
      EXPECT_FALSE(windowShows(peer, client, kGlyphColors[row.variant ^ 2]));
    }
  }
}

}  // namespace
