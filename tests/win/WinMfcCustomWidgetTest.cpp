// The custom widget's peer: the primitives' pixels at UI scale 2, paints
// swallowed while drawing, the background fill, the order of the mouse
// events with their points and modifiers, focus on a click, and text drags
// and drops.

#include "WinMfcCustomWidget.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcDragDrop.h"
#include "WinMfcTooltip.h"
#include "qdnTestWidgets.h"
#include "qdnaipFont.h"
#include "qdnaipIllustrator.h"
#include "qdnplatTimer.h"
#include "qdnpuiCustomWidget.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::CustomWidget;
using qdn::pui::Window;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

// Drives custom widgets through their native peers: a test installs callbacks, forces a paint or
// simulates input, and then checks pixels, the callbacks' order or the widget's state. The fixture
// owns one content window and the widgets in it; add() makes the window on first use and wraps a
// drawing function so that it starts in red, the colour the pixel checks look for. Simulated input
// is followed by pump() before its results are read. Tests that go through rows mostly drop the
// window and widgets after each row, so that the next starts afresh.
const Color kRed(1, 0, 0, 1);
// The same red as kRed in the 0xRRGGBB form that pixelAt returns. Change both together, or red()
// stops matching what add() draws.
constexpr uint32_t kRedRGB = 0xFF0000;

class WinMfcCustomWidgetTest : public qdntest::UIToolkitTest {
 protected:
  // Here the widgets go before their window, while the row tests drop the window first, so both
  // orders of destruction have to work. The keys are released because a test that stops at a
  // failed ASSERT may leave some held down for the next one.
  void TearDown() override {
    widgets.clear();
    content.reset();
    winauto::releaseAllKeys();
    UIToolkitTest::TearDown();
  }
  // A custom widget 100 x 50 points at `origin` in a content window of
  // `kind`, drawing with `draw` in red.
  CustomWidget& add(std::function<void(CustomWidget&)> draw, int32_t kind = Window::kPanel,
                    const Point& origin = Point(10, 10)) {
    // An existing window is kept, so `kind` counts only for the first widget after the fixture
    // starts or after content.reset().
    if (!content) content = std::make_unique<ContentWindow>(300, 200, kind);
    widgets.push_back(std::make_unique<CustomWidget>(Rect(origin.x, origin.y, 100, 50)));
    // The reference stays valid when the vector grows, since growth moves the unique_ptrs and not
    // the widgets. The draw callback below relies on that.
    CustomWidget& widget = *widgets.back();
    if (draw)
      widget.setDrawCallback(new FunctionCallback([&widget, draw] {
        // The colour is set anew in each paint, before the test's own drawing. With a null `draw`
        // no callback is installed and the widget stays bare.
        widget.setDrawColor(kRed);
        draw(widget);
      }));
    content->window()->addWidget(&widget);
    return widget;
  }
  static HWND peer(CustomWidget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
  static Color theme(int32_t kind) { return qdn::aip::Illustrator::instance()->uiThemeColor(kind, 10); }
  static bool red(HWND window, int x, int y) { return qdntest::pixelAt(window, x, y) == kRedRGB; }
  // The window's picture, 0xRRGGBB by rows.
  static std::vector<uint32_t> picture(HWND window, int width, int height) {
    // One capture serves all the pixels, so they show the same moment. The pixel at (x, y) ends up
    // at index y * width + x, and the mask drops the byte above the colour.
    HBITMAP bitmap = winauto::captureWindow(window);
    std::vector<uint32_t> pixels;
    // Callers must ask for no more than the peer's size, since the loops do not check the bitmap's
    // bounds.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(winauto::pixel(bitmap, x, y) & 0xFFFFFF);
    ::DeleteObject(bitmap);
    return pixels;
  }
  // Paints the widget now.
  static void paint(CustomWidget& widget, bool erase = false) {
    ::InvalidateRect(peer(widget), nullptr, erase);
    ::UpdateWindow(peer(widget));
  }

  std::unique_ptr<ContentWindow> content;
  // Owns the widgets; the window is only handed their addresses.
  std::vector<std::unique_ptr<CustomWidget>> widgets;
};

// Each primitive at UI scale 2: which pixels (in the peer) it colours and
// which it leaves.
TEST_F(WinMfcCustomWidgetTest, ThePrimitivesDrawInPointsTimesTheUIScale) {
  setUIScale(2.0);
  // At scale 2 the corners are (0, 0), (20, 0) and (20, 20). The long side runs through (10, 10),
  // which must stay clear when the polygon is open and turn red when it is filled.
  const Point triangle[] = {Point(0, 0), Point(10, 0), Point(10, 10)};
  struct Row {
    const char* name;
    std::function<void(CustomWidget&)> draw;
    std::vector<POINT> drawn;
    std::vector<POINT> left;
  };
  // The rectangle (1, 1, 10, 5) becomes 20 x 10 pixels from (2, 2), so its last red pixel is (21,
  // 11), while (22, 11) and (21, 12) lie just outside. The rounded rectangle is 40 x 20 pixels,
  // and its radius is cut to half the shorter side, 10 pixels. Pixel (2, 2) is then about 11.3
  // from the corner's centre at (10, 10) and stays clear.
  const Row rows[] = {
      {"filled rectangle (1, 1, 10, 5)",
       [](CustomWidget& w) { w.drawRect(Rect(1, 1, 10, 5), true); },
       {{2, 2}, {21, 11}, {12, 6}},
       {{1, 2}, {2, 1}, {22, 11}, {21, 12}}},
      {"framed rectangle", [](CustomWidget& w) { w.drawRect(Rect(1, 1, 10, 5), false); },
       {{2, 2}, {21, 11}, {2, 11}}, {{12, 6}, {22, 12}}},
      {"line with its end point", [](CustomWidget& w) { w.drawLine(Point(0, 0), Point(10, 0)); },
       {{0, 0}, {10, 0}, {20, 0}}, {{21, 0}, {10, 1}}},
      {"rounded rectangle: radius 50 on 20 x 10 is 5",
       [](CustomWidget& w) { w.drawRoundedRect(Rect(0, 0, 20, 10), 50, true); },
       {{10, 10}, {20, 1}, {1, 10}}, {{0, 0}, {2, 2}, {38, 18}}},
      {"open polygon: two segments", [&](CustomWidget& w) { w.drawPolygon(triangle, 3, false); },
       {{5, 0}, {20, 0}, {20, 10}, {20, 20}}, {{10, 10}, {5, 5}, {15, 5}}},
      {"filled polygon: closed", [&](CustomWidget& w) { w.drawPolygon(triangle, 3, true); },
       {{15, 5}, {10, 10}, {20, 20}}, {{5, 15}}},
      {"filled ellipse", [](CustomWidget& w) { w.drawEllipse(Rect(0, 0, 10, 10), true); },
       {{10, 10}, {10, 1}}, {{0, 0}, {19, 19}}},
      {"framed ellipse", [](CustomWidget& w) { w.drawEllipse(Rect(0, 0, 10, 10), false); },
       {{10, 0}, {0, 10}}, {{10, 10}, {0, 0}}},
      {"image 0 and an id that is no resource",
       [](CustomWidget& w) {
         // This row has no drawn points: it asks only that the callback gets through both calls
         // and leaves no red behind.
         w.drawImage(Point(0, 0), 0);
         w.drawImage(Point(0, 0), 1);
       },
       {}, {{0, 0}, {5, 5}, {20, 10}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CustomWidget& widget = add(row.draw);
    // Counted after the widget is made and before it paints, so a difference can only come from
    // objects the paint left behind.
    const size_t objects = winauto::gdiObjectCount();
    // UpdateWindow inside paint() sends the paint message directly, so the drawing is finished
    // when this returns and no pump is needed.
    paint(widget, true);
    EXPECT_EQ(winauto::gdiObjectCount(), objects) << "every pen, brush and font deleted";
    for (const POINT& p : row.drawn) EXPECT_TRUE(red(peer(widget), p.x, p.y)) << p.x << "," << p.y;
    for (const POINT& p : row.left) EXPECT_FALSE(red(peer(widget), p.x, p.y)) << p.x << "," << p.y;
    // Without this the next row's widget would share the window and the place of this one.
    content.reset();
    widgets.clear();
  }
}

TEST_F(WinMfcCustomWidgetTest, AnImageIsDrawnAtItsOwnPixelSizeAtTheScaledPoint) {
  setUIScale(2.0);
  CustomWidget& widget = add([](CustomWidget& w) { w.drawImage(Point(10, 5), 3000); });
  // An undrawn widget of the same size serves as the reference. It starts at y = 100, clear of the
  // first, which ends at y = 60.
  CustomWidget& blank = add(nullptr, Window::kPanel, Point(10, 100));
  paint(widget, true);
  paint(blank, true);
  // The 1x glyph (20 pixels) from (20, 10): something differs from the
  // bare background there, nothing beyond.
  const std::vector<uint32_t> drawn = picture(peer(widget), 80, 50), bare = picture(peer(blank), 80, 50);
  int changed = 0, beyond = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x) {
      // The glyph may change only columns 20 to 39 and rows 10 to 29. Had the image been scaled
      // with the UI, it would reach 40 pixels each way and count in `beyond`.
      if (drawn[y * 80 + x] == bare[y * 80 + x]) continue;
      (x >= 20 && x < 40 && y >= 10 && y < 30 ? changed : beyond)++;
    }
  // A low bound and not 400, because pixels of the glyph's square that match the background are
  // not counted.
  EXPECT_GT(changed, 10);
  EXPECT_EQ(beyond, 0);
}

TEST_F(WinMfcCustomWidgetTest, TextSizesAreTruncatedToWholePoints) {
  setUIScale(2.0);
  AIErr refused = kNoErr;
  qdn::aip::Font* font = qdn::aip::defaultFont(&refused);
  ASSERT_EQ(refused, kNoErr);
  auto text = [font](double size) {
    return [font, size](CustomWidget& w) { w.drawText(Point(2, 2), "Hg Wq", font, size); };
  };
  std::vector<std::vector<uint32_t>> pictures;
  // The value 9.9 tells truncation from rounding: rounded, it would match the picture for 10.0 and
  // not the one for 9.0.
  for (double size : {9.9, 9.0, 10.0}) {
    CustomWidget& widget = add(text(size));
    paint(widget, true);
    // 200 x 100 pixels is the whole peer, 100 x 50 points at scale 2.
    pictures.push_back(picture(peer(widget), 200, 100));
    content.reset();
    widgets.clear();
  }
  EXPECT_EQ(pictures[0], pictures[1]) << "9.9 points draw as 9";
  EXPECT_NE(pictures[0], pictures[2]);
  // Released last, because the draw callbacks hold this pointer until their widgets are gone.
  qdn::aip::releaseFont(font);
}

TEST_F(WinMfcCustomWidgetTest, APrimitiveOutsideTheDrawCallbackDrawsNothing) {
  CustomWidget& widget = add([](CustomWidget&) {});
  paint(widget, true);
  const uint32_t before = qdntest::pixelAt(peer(widget), 5, 5);
  // The context exists only while the draw callback runs; the redraw test checks the other half,
  // that it is set inside.
  EXPECT_EQ(widget.drawingContext(), nullptr);
  widget.setDrawColor(kRed);
  // The rectangle covers the probed pixel (5, 5) and the line crosses it, so either one would show
  // if it were drawn.
  widget.drawRect(Rect(0, 0, 50, 20), true);
  widget.drawLine(Point(0, 5), Point(50, 5));
  EXPECT_EQ(qdntest::pixelAt(peer(widget), 5, 5), before);
}

TEST_F(WinMfcCustomWidgetTest, ARedrawFromInsideTheDrawCallbackIsSwallowed) {
  int draws = 0;
  CustomWidget& widget = add([&draws](CustomWidget& w) {
    ++draws;
    EXPECT_NE(w.drawingContext(), nullptr);
    // redraw() asks for a paint and UpdateWindow would run it at once. If it were let through, the
    // callback would enter itself again without end.
    w.redraw();
    ::UpdateWindow(w.platformWidget()->GetSafeHwnd());
    w.drawRect(Rect(0, 0, 5, 5), true);
  });
  // Handles the paints left from creating the widget, so that the count below starts from a quiet
  // window.
  pump();
  draws = 0;
  paint(widget);
  pump();
  // The pump before this would run a repaint that was only put off, so a count of 1 shows that the
  // request was dropped.
  EXPECT_EQ(draws, 1);
  EXPECT_TRUE(red(peer(widget), 1, 1));
}

// With the fill off, what was drawn stays through an erasing repaint; with
// it on, the background takes the theme colour of the window's kind.
TEST_F(WinMfcCustomWidgetTest, TheBackgroundIsFilledInTheThemeColourOfTheWindowsKindOrNotAtAll) {
  // themeKind is the theme surface expected behind the widget. The row without a fill never reads
  // it, so its 0 has no meaning.
  struct Row {
    const char* name;
    bool erases;
    int32_t kind;
    int32_t themeKind;
  };
  for (const Row& row : {Row{"panel", true, Window::kPanel, 10}, Row{"modal dialog", true, Window::kModalDialog, 20},
                         Row{"floating dialog", true, Window::kFloatingDialog, 20},
                         Row{"no fill", false, Window::kPanel, 0}}) {
    SCOPED_TRACE(row.name);
    // Only the first paint draws the red rectangle. What the second one shows is therefore the
    // work of the background handling alone.
    bool once = true;
    CustomWidget& widget = add(
        [&once](CustomWidget& w) {
          if (once) w.drawRect(Rect(0, 0, 100, 50), true);
          once = false;
        },
        row.kind);
    widget.setErasesBackground(row.erases);
    paint(widget, true);
    EXPECT_TRUE(red(peer(widget), 50, 25));
    // Asks for an erase in all rows, including the one whose widget must ignore it.
    paint(widget, true);
    if (row.erases)
      EXPECT_EQ(qdntest::pixelAt(peer(widget), 50, 25), qdntest::paintedRGB(theme(row.themeKind)));
    else
      EXPECT_TRUE(red(peer(widget), 50, 25));
    content.reset();
    widgets.clear();
  }
}

// At UI scale 2: enter (no move), moves, a press, drags, the release and
// the leave, in order, with points in points and modifier bits.
TEST_F(WinMfcCustomWidgetTest, MouseEventsComeInOrderWithPointsInPointsAndModifierBits) {
  setUIScale(2.0);
  CustomWidget& widget = add(nullptr);
  std::vector<std::string> events;
  auto log = [&widget, &events](const std::string& name) {
    // An entry holds the name, the current point and the modifiers, so "down 6,4 m7" is a press at
    // pixel (12, 8) with Shift, Alt and Ctrl held.
    return new FunctionCallback([&widget, &events, name] {
      Point down, current;
      Rect frame;
      widget.mouseInfo(down, current, frame);
      events.push_back(name + " " + std::to_string(static_cast<int>(current.x)) + "," +
                       std::to_string(static_cast<int>(current.y)) + " m" + std::to_string(widget.lastModifiers()));
    });
  };
  widget.setMouseEnterCallback(log("enter"));
  widget.setMouseMoveCallback(log("move"));
  widget.setMouseLeaveCallback(log("leave"));
  widget.setMouseDownCallback(log("down"));
  widget.setMouseDragCallback(log("drag"));
  widget.setMouseUpCallback(log("up"));
  const HWND p = peer(widget);

  ASSERT_TRUE(winauto::mouseMove(p, 10, 8));
  ASSERT_TRUE(winauto::mouseMove(p, 12, 8));
  pump();
  winauto::setKeyDown(VK_SHIFT, true);
  winauto::setKeyDown(VK_MENU, true);
  winauto::setKeyDown(VK_CONTROL, true);
  ASSERT_TRUE(winauto::mouseDown(p, 12, 8));
  pump();
  // The keys are let go before the drag, which is why the drag and the release are logged with m0.
  winauto::releaseAllKeys();
  ASSERT_TRUE(winauto::mouseMove(p, 20, 10));
  // The release is at the point of the last move with the same modifiers, so no second drag is
  // logged before the "up".
  ASSERT_TRUE(winauto::mouseUp(p, 20, 10));
  pump();
  EXPECT_EQ(widget.lastMouseAction(), CustomWidget::kDrag);
  // This point is outside the widget. The leave still reports 10,5, the last point inside it.
  ASSERT_TRUE(winauto::mouseMove(content->view(), 250, 150));
  pump();
  // The press comes after a move to its point, which counts for the
  // modifiers it changed.
  const std::vector<std::string> expected = {"enter 5,4 m0", "move 6,4 m0",  "move 6,4 m7",  "down 6,4 m7",
                                             "drag 10,5 m0", "up 10,5 m0", "leave 10,5 m0"};
  EXPECT_EQ(events, expected);
  Point down, current;
  Rect frame;
  widget.mouseInfo(down, current, frame);
  // The press point is kept through the drag and the release: 12 pixels are 6 points, though the
  // button came up at 10.
  EXPECT_EQ(down.x, 6);
  // The frame is in points too, 100 and not the peer's 200 pixels.
  EXPECT_EQ(frame.size.width, 100);

  advance(1000);
  ASSERT_TRUE(winauto::click(p, 30, 30));
  pump();
  EXPECT_EQ(widget.lastMouseAction(), CustomWidget::kClick);
  // A click logs its "down" and "up" last, so the press is the second entry from the end, and
  // pixel 30 is point 15.
  EXPECT_EQ(events[events.size() - 2], "down 15,15 m0");
}

// A press whose control loses the pointer before the release (a timer of
// the plug-in's hides the widget while the user holds the button, or the
// mouse-down callback disables it) ends as a mouse-up that is no click;
// the user's release afterwards tells nothing more.
TEST_F(WinMfcCustomWidgetTest, APressEndedByALostPointerIsToldAsNoClick) {
  // Each row sets one of the two functions: onDown runs inside the mouse-down callback, whileHeld
  // later from a timer while the button is still held.
  struct Road {
    const char* name;
    std::function<void(CustomWidget&)> onDown;
    std::function<void(CustomWidget&)> whileHeld;
  };
  const Road roads[] = {
      {"a timer hides it while the button is held", nullptr, [](CustomWidget& w) { w.setVisible(false); }},
      {"a timer disables it while the button is held", nullptr, [](CustomWidget& w) { w.setEnabled(false); }},
      {"the mouse-down callback hides it", [](CustomWidget& w) { w.setVisible(false); }, nullptr},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    CustomWidget& widget = add(nullptr);
    std::vector<std::string> ups;
    // The action is read inside the callback, so the text records what the widget says at the
    // moment of the mouse-up.
    widget.setMouseUpCallback(
        new FunctionCallback([&widget, &ups] { ups.push_back("up " + std::to_string(widget.lastMouseAction())); }));
    if (road.onDown) widget.setMouseDownCallback(new FunctionCallback([&widget, &road] { road.onDown(widget); }));
    const HWND p = peer(widget);
    advance(1000);
    ASSERT_TRUE(winauto::mouseDown(p, 5, 5));
    pump();
    if (road.whileHeld) {
      // With a delay of 0 the callback is due at once, but it runs only when the time is advanced
      // and messages are pumped, after the press has been fully handled.
      qdn::plat::scheduleCallback(new qdntest::PlatformFunction([&widget, &road] { road.whileHeld(widget); }), 0.0);
      advance(10);
      pump();
    }
    EXPECT_EQ(ups, std::vector<std::string>{"up 0"}) << "the lost press, no click";
    // Sent to the window's view, since the widget may be hidden by now. The widget starts at (10,
    // 10), so its point (5, 5) is (15, 15) here.
    ASSERT_TRUE(winauto::mouseUp(content->view(), 5 + 10, 5 + 10));
    pump();
    EXPECT_EQ(ups, std::vector<std::string>{"up 0"}) << "the release after it";
    // The window is kept between rows, so the old widget must make way for the next one at the
    // same place. The object itself lives until TearDown.
    content->window()->removeWidget(&widget);
  }
}

// The tooltip a move scheduled is dropped when the pointer leaves before it
// shows.
TEST_F(WinMfcCustomWidgetTest, LeavingCancelsThePendingTooltip) {
  CustomWidget& widget = add(nullptr);
  widget.setTooltip("Canvas");
  int leaves = 0;
  widget.setMouseLeaveCallback(new FunctionCallback([&leaves] { ++leaves; }));
  ASSERT_TRUE(winauto::mouseMove(peer(widget), 10, 8));
  pump();
  ASSERT_TRUE(winauto::mouseMove(content->view(), 250, 150));
  pump();
  // The same wait makes the tooltip appear at the end of this test, so a hidden one here was
  // cancelled and is not merely late.
  advance(1000);
  EXPECT_EQ(leaves, 1);
  // The tooltip's window may exist without being shown, so the check is on its visibility and not
  // on a null pointer.
  ASSERT_NE(qdn::pui::tooltipWindow, nullptr);
  EXPECT_FALSE(::IsWindowVisible(qdn::pui::tooltipWindow->GetSafeHwnd()));
  // Staying in shows it.
  ASSERT_TRUE(winauto::mouseMove(peer(widget), 12, 8));
  pump();
  advance(1000);
  EXPECT_TRUE(::IsWindowVisible(qdn::pui::tooltipWindow->GetSafeHwnd()));
}

TEST_F(WinMfcCustomWidgetTest, ALeftPressFocusesOnlyWithFocusOnClickAndARightPressNever) {
  CustomWidget& focusing = add(nullptr);
  CustomWidget& staying = add(nullptr, Window::kPanel, Point(10, 100));
  staying.setFocusOnClick(false);
  int focuses = 0, downs = 0;
  focusing.setFocusCallback(new FunctionCallback([&focuses] { ++focuses; }));
  focusing.setMouseDownCallback(new FunctionCallback([&downs] { ++downs; }));
  staying.setMouseDownCallback(new FunctionCallback([&downs] { ++downs; }));

  ::SetFocus(content->view());
  // The last argument makes it a right click. It still reaches the mouse-down callback, as the
  // count of 1 below shows.
  ASSERT_TRUE(winauto::click(peer(focusing), 5, 5, true));
  pump();
  EXPECT_EQ(::GetFocus(), content->view()) << "a right press takes no focus";
  EXPECT_EQ(downs, 1);

  advance(1000);
  // The press is told to the widget as usual, and only the change of focus is left out.
  ASSERT_TRUE(winauto::click(peer(staying), 5, 5));
  pump();
  EXPECT_EQ(::GetFocus(), content->view());
  EXPECT_EQ(downs, 2);

  advance(1000);
  ASSERT_TRUE(winauto::click(peer(focusing), 5, 5));
  pump();
  EXPECT_EQ(::GetFocus(), peer(focusing));
  EXPECT_EQ(focuses, 1);
  // The widget's own answer must agree with the native focus checked above.
  EXPECT_TRUE(focusing.hasFocus());
  EXPECT_EQ(downs, 3);
}

TEST_F(WinMfcCustomWidgetTest, ADraggableWidgetDragsItsTextOrItsDragDataOntoADroppableOne) {
  CustomWidget& source = add(nullptr);
  source.setText("Swatch");
  source.setDraggable(true);
  CustomWidget& target = add(nullptr, Window::kPanel, Point(150, 10));
  target.setDroppable(true);
  std::vector<std::string> drops;
  std::vector<Point> points;
  target.setDropCallback(new FunctionCallback([&] {
    drops.push_back(target.droppedText());
    points.push_back(target.dropPoint());
  }));
  // A failed ASSERT in here leaves only the lambda, so each caller checks the number of drops
  // before it reads them.
  auto drag = [&] {
    ASSERT_TRUE(winauto::mouseDown(peer(source), 5, 5));
    // A small step inside the source while the button is held, before the pointer goes on to the
    // target.
    ASSERT_TRUE(winauto::mouseMove(peer(source), 8, 5));
    ASSERT_TRUE(winauto::mouseMove(peer(target), 20, 6));
    ASSERT_TRUE(winauto::mouseUp(peer(target), 20, 6));
    pump();
  };
  drag();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0], "Swatch");
  // The button came up over the target, yet the source must not go on believing that it is
  // pressed.
  EXPECT_FALSE(source.isMouseDown()) << "the drag took the release";

  advance(1000);
  // The text "Swatch" is still set, so this shows that drag data takes the place of the text.
  source.setDragData("RGB(10,20,30)");
  drag();
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[1], "RGB(10,20,30)");

  // A plain drop of UTF-8 text, with its point.
  EXPECT_EQ(winauto::dropText(peer(target), 12, 7, "\xC3\xA9t\xC3\xA9"), static_cast<DWORD>(DROPEFFECT_COPY));
  ASSERT_EQ(drops.size(), 3u);
  // The bytes must arrive unchanged: each C3 A9 pair is one accented letter, so the text is three
  // characters in five bytes.
  EXPECT_EQ(drops[2], "\xC3\xA9t\xC3\xA9");
  // The point is relative to the target and not to the window, where the widget starts at (150,
  // 10).
  EXPECT_EQ(points[2].x, 12);
  EXPECT_EQ(points[2].y, 7);
  // One that does not take drops refuses them.
  EXPECT_EQ(winauto::dropText(peer(source), 5, 5, "x"), static_cast<DWORD>(DROPEFFECT_NONE));
  auto* sourcePeer = dynamic_cast<qdn::pui::WinMfcCustomWidget*>(source.platformWidget());
  ASSERT_NE(sourcePeer, nullptr);
  // The source has a drop target although setDroppable was not called on it, so the refusal above
  // does not come from a missing one.
  EXPECT_NE(sourcePeer->dropTarget(), nullptr);
}

}  // namespace
