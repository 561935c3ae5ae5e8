// How the peers of check boxes, radio buttons and boxes draw: the mark's
// place and size at each UI scale, the caption's place, the group frame's
// outlines, dividers, and the theme's colours for focus, disabled controls
// and the on state of image radio buttons.

#include <gtest/gtest.h>
#include <winauto.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "WinMfcTheme.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiBox.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"
#include <AIUserInterfaceTheme.h>

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::Box;
using qdn::pui::Checkbox;
using qdn::pui::ImageIDSet;
using qdn::pui::RadioButton;
using qdn::pui::Widget;
using qdn::pui::Window;
using qdntest::ContentWindow;
using qdntest::paintedRGB;
using qdntest::pixelAt;

// A divider: a box whose flags say so (the constructors leave them clear).
class Divider : public Box {
 public:
  Divider(const Rect& frame, bool horizontal) : Box(frame, "") {
    divider_ = true;
    horizontal_ = horizontal;
  }
};

// The largest difference in a single channel, so 0x102030 and 0x102838 are 8 apart, not 16. Bits
// above the low 24 are ignored, and both colours must have their channels in the same order.
int distance(uint32_t a, uint32_t b) {
  int most = 0;
  // The channels are cast to int before subtracting, because an unsigned difference would wrap
  // where b is the brighter one.
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// 0xRRGGBB of a colour as GDI+ paints it (each channel times 255,
// rounded).
uint32_t gdiplusRGB(const Color& c) {
  // Adding a half before the cast truncates rounds to the nearest value: 0.5 gives 128, and 1.0
  // gives 255. There is no clamp, so a channel above 1 would spill into its neighbour.
  auto channel = [](double v) { return static_cast<uint32_t>(v * 255.0 + 0.5); };
  return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

void setTheme(bool dark) { vhost::Application::instance().setDarkTheme(dark); }

class CheckboxDrawingTest : public qdntest::UIToolkitTest {
 protected:
  // The theme belongs to the application instance, not to the test, so each test starts by
  // choosing dark once the toolkit is up.
  void SetUp() override {
    UIToolkitTest::SetUp();
    setTheme(true);
  }
  // A test may leave the light theme on, and that would outlast it, so dark is put back before the
  // toolkit goes down.
  void TearDown() override {
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }
  // The tests call this after addWidget, when the widget has its peer.
  static HWND peerOf(Widget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
  // The colour is looked up at the time of the call, so it follows the theme set last. A value
  // fetched before setTheme belongs to the earlier theme.
  static Color theme(int32_t surface, int32_t role) {
    return qdn::aip::Illustrator::instance()->uiThemeColor(surface, role);
  }
  static bool isDark() { return qdn::aip::Illustrator::instance()->isDarkTheme(); }
  // The colour of an unfocused mark: the panel background doubled (dark)
  // or times 0.4 (light).
  static uint32_t unfocusedMark() {
    // The mark is derived from the panel surface, 10, even in a dialog, whose background comes
    // from surface 20. The test over the window kinds depends on this.
    Color mark = theme(10, 10);
    if (isDark())
      mark.lighten(1.0);
    else
      mark.darken(0.6);
    return gdiplusRGB(mark);
  }
  // Redraws the peer now.
  static void repaint(HWND peer) {
    ::RedrawWindow(peer, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    // RedrawWindow without RDW_UPDATENOW only marks the peer as needing paint. The painting is run
    // here, so that a pixel read afterwards shows the new state.
    winauto::paintWindows(::GetParent(peer));
  }
  // The pixel of the area (peer pixels) farthest from `background`.
  static uint32_t farthestFrom(HWND peer, const RECT& area, uint32_t background) {
    const qdntest::WindowPicture picture(peer);
    // Starting from the background makes a blank area answer the background itself, which is how
    // the state 5 check proves that no mark is drawn.
    uint32_t best = background;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const uint32_t p = picture.at(x, y);
        // In smoothed text the edge pixels are blends, so the pixel farthest from the background
        // comes closest to the text's real colour. The callers still allow a distance of 40.
        if (distance(p, background) > distance(best, background)) best = p;
      }
    return best;
  }
  // The pixels of the area (peer pixels) of the peer's own picture, row by
  // row.
  static std::vector<uint32_t> region(HWND peer, const RECT& area) {
    // The bitmap belongs to this function and is deleted once the pixels are copied. The mask
    // drops the top byte, so two regions compare by colour alone.
    HBITMAP picture = winauto::captureWindow(peer);
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) pixels.push_back(winauto::pixel(picture, x, y) & 0xFFFFFF);
    ::DeleteObject(picture);
    return pixels;
  }
  // The first column from `from` that holds a pixel far from `background`.
  static int firstInkColumn(HWND peer, int from, uint32_t background) {
    RECT r{};
    ::GetClientRect(peer, &r);
    const qdntest::WindowPicture picture(peer);
    // Columns are the outer loop, so the first hit is the leftmost ink at whatever height. The
    // threshold of 60 passes over faint smoothed edges, and -1, for no ink, fails the callers'
    // lower bound.
    for (int x = from; x < r.right; ++x)
      for (int y = 0; y < r.bottom; ++y)
        if (distance(picture.at(x, y), background) > 60) return x;
    return -1;
  }
};

TEST_F(CheckboxDrawingTest, TheMarksAndCaptionsSitWhereTheUIScalePutsThem) {
  for (double s : {1.0, 2.0}) {
    SCOPED_TRACE(s);
    // The scale is set before the window and widgets are built, so everything below is created at
    // that scale.
    setUIScale(s);
    ContentWindow content(300, 200);
    Checkbox checkbox(Point(20, 30), 150, "Check", 1);
    RadioButton radio(Point(20, 80), 150, "Radio", 1);
    content.window()->addWidget(&checkbox);
    content.window()->addWidget(&radio);
    const uint32_t background = paintedRGB(theme(10, 10));
    // The same panel colour as the background, but rounded as GDI+ does it, because the hole in
    // the ring is compared exactly.
    const uint32_t cut = gdiplusRGB(theme(10, 10));
    const uint32_t mark = unfocusedMark();
    {
      SCOPED_TRACE("check box: (2, 4) 12 x 12");
      HWND peer = peerOf(checkbox);
      // At scale 1 this gives 2, 4 and 12, and at scale 2 it gives 4, 8 and 24. Each edge is then
      // probed at its middle, one pixel inside and one outside, so a mark that is shifted or
      // missized fails.
      const int x = static_cast<int>(2 * s), y = static_cast<int>(4 * s), w = static_cast<int>(12 * s);
      EXPECT_EQ(pixelAt(peer, x + 1, y + w / 2), mark);
      EXPECT_EQ(pixelAt(peer, x - 1, y + w / 2), background);
      EXPECT_EQ(pixelAt(peer, x + w - 1, y + w / 2), mark);
      EXPECT_EQ(pixelAt(peer, x + w + 1, y + w / 2), background);
      EXPECT_EQ(pixelAt(peer, x + w / 2, y + 1), mark);
      EXPECT_EQ(pixelAt(peer, x + w / 2, y - 1), background);
      EXPECT_EQ(pixelAt(peer, x + w / 2, y + w - 1), mark);
      EXPECT_EQ(pixelAt(peer, x + w / 2, y + w + 1), background);
      // The search starts two pixels past the mark so that the mark is not taken for ink. At scale
      // 1 it starts at column 16 and must find the caption between 18 and 21; the slack covers
      // blank columns before the first letter.
      const int caption = firstInkColumn(peer, x + w + 2, background);
      EXPECT_GE(caption, static_cast<int>(18 * s));
      EXPECT_LE(caption, static_cast<int>(18 * s) + 3);
    }
    {
      SCOPED_TRACE("radio button: (2, 5) 12 x 12, a ring 4 wide");
      HWND peer = peerOf(radio);
      // At scale 1 the probes are (4, 11), (12, 11) and (8, 7) on the ring and (8, 11) in the
      // hole. The ring's curved edge is smoothed, so its pixels may be off by 8, while the hole
      // must match exactly.
      const int x = static_cast<int>(2 * s), y = static_cast<int>(5 * s), w = static_cast<int>(12 * s);
      EXPECT_LE(distance(pixelAt(peer, x + 2, y + w / 2), mark), 8);
      EXPECT_LE(distance(pixelAt(peer, x + w - 2, y + w / 2), mark), 8);
      EXPECT_LE(distance(pixelAt(peer, x + w / 2, y + 2), mark), 8);
      EXPECT_EQ(pixelAt(peer, x + w / 2, y + w / 2), cut) << "the hole";
      EXPECT_EQ(pixelAt(peer, x - 1, y + w / 2), background);
      EXPECT_EQ(pixelAt(peer, x + w + 1, y + w / 2), background);
      EXPECT_EQ(pixelAt(peer, x + w / 2, y + w + 1), background);
      const int caption = firstInkColumn(peer, x + w + 2, background);
      EXPECT_GE(caption, static_cast<int>(18 * s));
      EXPECT_LE(caption, static_cast<int>(18 * s) + 3);
    }
  }
}

TEST_F(CheckboxDrawingTest, AGroupFrameDrawsTwoOutlinesWithTheTitleSetIntoTheTopEdge) {
  ContentWindow content(300, 200);
  // A box's peer is one unit larger than its frame each way, so 199 x 99 gives 200 x 100 pixels,
  // and column 199 and row 99, where the outer outline runs, are the last ones.
  Box box(Rect(0, 0, 199, 99), "Group");
  content.window()->addWidget(&box);
  HWND peer = peerOf(box);
  qdn::pui::__BoxColors colors;
  qdn::pui::themeBoxColors(qdn::pui::kPanelSurface, colors);
  const uint32_t outer = paintedRGB(colors.frameHighlightLine), inner = paintedRGB(colors.frameLine);
  // Outer through (0, 6), (199, 6), (199, 99), (0, 99); inner through (1,
  // 5), (198, 5), (198, 98), (1, 98).
  for (const POINT& p : {POINT{100, 6}, POINT{199, 50}, POINT{100, 99}, POINT{0, 50}}) {
    SCOPED_TRACE(testing::Message() << "outer " << p.x << ", " << p.y);
    EXPECT_EQ(pixelAt(peer, p.x, p.y), outer);
  }
  for (const POINT& p : {POINT{100, 5}, POINT{198, 50}, POINT{100, 98}, POINT{1, 50}}) {
    SCOPED_TRACE(testing::Message() << "inner " << p.x << ", " << p.y);
    EXPECT_EQ(pixelAt(peer, p.x, p.y), inner);
  }
  const uint32_t view = paintedRGB(theme(10, 10));
  EXPECT_EQ(pixelAt(peer, 100, 50), view) << "the view shows through the box";
  // The title's cell, in the background colour, interrupts the top lines.
  for (int x = 10; x < 30; ++x)
    for (int y : {5, 6}) EXPECT_NE(pixelAt(peer, x, y), y == 5 ? inner : outer) << x << ", " << y;
  // The area takes in rows 5 and 6, where the top outlines run, so the check relies on the title's
  // text standing out from the background more than any piece of line there.
  EXPECT_LE(distance(farthestFrom(peer, RECT{5, 0, 60, 11}, paintedRGB(colors.background)), paintedRGB(colors.text)),
            40);

  // A disabled box window draws its title in the disabled text colour.
  ::EnableWindow(peer, FALSE);
  // The window was disabled through Win32 because a Box stays enabled whatever setEnabled is
  // given. The repaint brings the new state into the picture.
  repaint(peer);
  EXPECT_LE(distance(farthestFrom(peer, RECT{5, 0, 60, 11}, paintedRGB(colors.background)), paintedRGB(theme(10, 30))),
            40);
}

TEST_F(CheckboxDrawingTest, AHorizontalDividerDrawsOneLineOrTwoByItsHeight) {
  ContentWindow content(300, 200);
  qdn::pui::__BoxColors colors;
  qdn::pui::themeBoxColors(qdn::pui::kPanelSurface, colors);
  const uint32_t view = paintedRGB(theme(10, 10));
  // Each peer is one unit larger than its frame, so the thin divider has two rows and the thick
  // one three. The frame's height, not the peer's, decides whether the highlight line is drawn.
  Divider thin(Rect(10, 20, 200, 1), true), thick(Rect(10, 60, 200, 2), true), vertical(Rect(250, 20, 2, 100), false);
  for (Box* box : std::vector<Box*>{&thin, &thick, &vertical}) content.window()->addWidget(box);
  EXPECT_EQ(pixelAt(peerOf(thin), 100, 0), paintedRGB(colors.frameLine));
  // Row 1 still lies within the peer, which draws nothing there, so the view must show.
  EXPECT_EQ(pixelAt(peerOf(thin), 100, 1), view) << "one line";
  EXPECT_EQ(pixelAt(peerOf(thick), 100, 0), paintedRGB(colors.frameLine));
  EXPECT_EQ(pixelAt(peerOf(thick), 100, 1), paintedRGB(colors.frameHighlightLine)) << "the highlight below";
  EXPECT_EQ(pixelAt(peerOf(vertical), 0, 50), paintedRGB(colors.frameLine));
  EXPECT_EQ(pixelAt(peerOf(vertical), 1, 50), paintedRGB(colors.frameHighlightLine));
}

TEST_F(CheckboxDrawingTest, TheMarkShowsFocusInTheAccentAndOtherwiseAShadeOfThePanelColourInEveryWindow) {
  struct Row {
    const char* name;
    bool dark;
    int32_t kind;
  };
  for (const Row& row : {Row{"dark panel", true, Window::kPanel}, Row{"light panel", false, Window::kPanel},
                         Row{"dark dialog", true, Window::kModalDialog},
                         Row{"light dialog", false, Window::kModalDialog}}) {
    SCOPED_TRACE(row.name);
    // The theme changes before the window and its widgets exist, so each row builds them under its
    // own theme.
    setTheme(row.dark);
    ContentWindow content(300, 200, row.kind);
    Checkbox checkbox(Point(20, 30), 150, "Check", 1);
    RadioButton radio(Point(20, 80), 150, "Radio", -1);
    content.window()->addWidget(&checkbox);
    content.window()->addWidget(&radio);
    // Only the window's background and the dash follow this surface; the mark and the accent are
    // compared with surface 10 in both kinds of window.
    const int32_t surface = row.kind == Window::kPanel ? 10 : 20;
    // (3, 10) is one pixel inside the left edge of the mark at (2, 4), halfway down its 12 pixels.
    EXPECT_EQ(pixelAt(peerOf(checkbox), 3, 10), unfocusedMark());
    EXPECT_EQ(pixelAt(peerOf(checkbox), 100, 1), paintedRGB(theme(surface, 10))) << "the window's background";
    // (8, 7) is the ring's middle column, two pixels below its top at 5, well clear of the dash
    // through the centre at row 11.
    EXPECT_LE(distance(pixelAt(peerOf(radio), 8, 7), unfocusedMark()), 8);
    // The mixed radio button's dash, in the background colour, crosses the
    // middle.
    EXPECT_LE(distance(pixelAt(peerOf(radio), 8, 11), gdiplusRGB(theme(surface, 10))), 8);
    checkbox.focus();
    repaint(peerOf(checkbox));
    EXPECT_EQ(pixelAt(peerOf(checkbox), 3, 10), gdiplusRGB(theme(10, 70)));
    radio.focus();
    repaint(peerOf(radio));
    // Both peers are repainted because moving the focus changes two marks: the radio button gains
    // the accent and the check box loses it.
    repaint(peerOf(checkbox));
    EXPECT_EQ(pixelAt(peerOf(checkbox), 3, 10), unfocusedMark());
    EXPECT_LE(distance(pixelAt(peerOf(radio), 8, 7), gdiplusRGB(theme(10, 70))), 8);
  }
}

TEST_F(CheckboxDrawingTest, DisabledCaptionsUseTheDisabledTextColourAndOtherStatesDrawNoMark) {
  ContentWindow content(300, 200);
  Checkbox checkbox(Point(20, 30), 150, "Check", 1);
  RadioButton radio(Point(20, 80), 150, "Radio", 0);
  Checkbox odd(Point(20, 130), 150, "Odd", 5);
  for (Widget* widget : std::vector<Widget*>{&checkbox, &radio, &odd}) content.window()->addWidget(widget);
  const uint32_t background = paintedRGB(theme(10, 10));
  // The area starts at 18, where the caption does, and so leaves out the mark, which ends at 14
  // and would otherwise count as the farthest colour.
  const RECT caption{18, 0, 60, 20};
  for (Widget* widget : std::vector<Widget*>{&checkbox, &radio}) {
    EXPECT_LE(distance(farthestFrom(peerOf(*widget), caption, background), paintedRGB(theme(10, 20))), 40);
    widget->setEnabled(false);
    repaint(peerOf(*widget));
    EXPECT_LE(distance(farthestFrom(peerOf(*widget), caption, background), paintedRGB(theme(10, 30))), 40);
  }
  EXPECT_EQ(pixelAt(peerOf(checkbox), 3, 10), unfocusedMark()) << "the mark keeps its colour";
  // State 5: the background and the caption only.
  EXPECT_EQ(farthestFrom(peerOf(odd), RECT{0, 0, 17, 20}, background), background);
  // The caption must still be there, otherwise an empty picture would pass the check above.
  EXPECT_NE(farthestFrom(peerOf(odd), caption, background), background);
}

TEST_F(CheckboxDrawingTest, AnImageRadioButtonThatIsOnKeepsItsColoursUnderThePointer) {
  ContentWindow content(300, 200);
  RadioButton image(Point(20, 30), 30, "", 1);
  image.setImageIDs(qdntest::glyphImageIDs());
  RadioButton off(Point(80, 30), 30, "", 0);
  off.setImageIDs(qdntest::glyphImageIDs());
  content.window()->addWidget(&image);
  content.window()->addWidget(&off);
  // The state numbers as the checks below use them: 2 is off at rest, 3 is off under the pointer
  // and 4 is on.
  auto colors = [](int state) {
    qdn::pui::__ControlColors c;
    qdn::pui::themeControlColors(qdn::pui::kPanelSurface, state, c);
    return c;
  };
  HWND peer = peerOf(image);
  const RECT glyph{5, 1, 25, 21};
  // Taken before the pointer arrives, as the reference for the later rollover comparisons.
  const std::vector<uint32_t> normal = region(peer, glyph);
  // From the corner inwards the peer shows the base colour, then the state border at column 2,
  // then the state fill from (3, 3), outside the glyph's area.
  EXPECT_EQ(pixelAt(peer, 0, 0), paintedRGB(colors(4).base));
  EXPECT_EQ(pixelAt(peer, 2, 10), paintedRGB(colors(4).stateBorder));
  EXPECT_EQ(pixelAt(peer, 3, 3), paintedRGB(colors(4).stateFill));
  EXPECT_EQ(pixelAt(peerOf(off), 3, 3), paintedRGB(colors(2).stateFill));

  ASSERT_TRUE(winauto::mouseMove(peer, 10, 10));
  pump();
  EXPECT_TRUE(image.isMouseOver());
  EXPECT_EQ(pixelAt(peer, 3, 3), paintedRGB(colors(4).stateFill)) << "still the on state's colours";
  EXPECT_EQ(pixelAt(peer, 2, 10), paintedRGB(colors(4).stateBorder));
  EXPECT_NE(region(peer, glyph), normal) << "the rollover image";

  // Without the theme's 1x rollover id the normal image stays.
  ImageIDSet ids = qdntest::glyphImageIDs();
  // Only the current theme's entry is cleared, in a copy of the set, so the other images stay as
  // they were.
  ids.ids[isDark() ? ImageIDSet::kDarkRollover : ImageIDSet::kLightRollover] = 0;
  image.setImageIDs(ids);
  // A different column, still within the peer, so the pointer really moves and the button is still
  // hovered when the glyph is compared.
  ASSERT_TRUE(winauto::mouseMove(peer, 12, 10));
  pump();
  EXPECT_EQ(region(peer, glyph), normal);

  ASSERT_TRUE(winauto::mouseMove(peerOf(off), 10, 10));
  pump();
  EXPECT_EQ(pixelAt(peerOf(off), 3, 3), paintedRGB(colors(3).stateFill)) << "an off button shows the hover";
  // A click turns it on and the other image button off.
  qdn::pui::RadioButtonGroup group;
  // One button is on and one off, so the group starts out consistent. Being declared after the
  // buttons, it is also destroyed before them.
  group.add(&image);
  group.add(&off);
  ASSERT_TRUE(winauto::click(peerOf(off)));
  pump();
  EXPECT_EQ(off.state(), 1);
  EXPECT_EQ(image.state(), 0);
  // The pointer is still over the button, yet the fill is the on state's and no longer the hover
  // fill checked above.
  EXPECT_EQ(pixelAt(peerOf(off), 3, 3), paintedRGB(colors(4).stateFill));
}

}  // namespace
