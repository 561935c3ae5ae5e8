// Custom widgets end to end: the test product's canvas, swatch and well in
// a panel-kind window and in a modal dialog of the simulated host. The
// user's mouse reaches the real test plug-in's callbacks, which record the
// points, modifiers and actions they read; a swatch is dragged onto the
// well; the drawing is read back as pixels and saved as pictures.

#include <gtest/gtest.h>
#include <winauto.h>
#include <AIUserInterfaceTheme.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestProduct.h"
#include "qdnTestPluginWindows.h"
#include "vhApplication.h"
#include "vhLoop.h"

namespace {

using Events = std::vector<std::string>;

class CustomWidgetEndToEndTest : public qdntest::ProductFormTest {
 protected:
  CustomWidgetEndToEndTest() : ProductFormTest(kVTPMenuCustom, "custom") {}

  // The custom widget of the form whose left edge is `left` pixels into
  // its parent and whose width is `width` pixels.
  static HWND custom(HWND form, int left, int width) {
    for (HWND window : winauto::findControls(form, "AfxWnd")) {
      RECT r{};
      ::GetWindowRect(window, &r);
      ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<LPPOINT>(&r), 2);
      if (r.left == left && r.right - r.left == width) return window;
    }
    return nullptr;
  }
  // The form's canvas, swatch and well at UI scale `s`.
  static HWND canvas(HWND form, int s) { return custom(form, 10 * s, 200 * s); }
  static HWND swatch(HWND form, int s) { return custom(form, 10 * s, 100 * s); }
  static HWND well(HWND form, int s) { return custom(form, 120 * s, 100 * s); }
  // The panel-kind form's view.
  HWND showPanel(int s) {
    choose("Test Custom Widgets Panel");
    const std::vector<HWND> views = winauto::findControls(vhost::Application::instance().mainWindow(), "AfxWnd");
    for (HWND view : views)
      if (canvas(view, s)) return view;
    return nullptr;
  }
  // Runs the modal form: `work` once it is up, then Escape.
  // (Escape goes at once: reading pixels posts nothing, so the dialog's
  // loop would not idle again.)
  void runDialog(std::function<void(HWND)> work) {
    winauto::setModalHandler([work](HWND window, int call) {
      if (::GetActiveWindow() != window) ::SetActiveWindow(window);
      if (call == 0) {
        work(window);
        winauto::pressKey(VK_ESCAPE);
      } else {
        ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
      }
    });
    choose("Test Custom Widgets Dialog");
    winauto::setModalHandler(nullptr);
  }
  // 0xRRGGBB of the host theme's background of panels or dialogs, as GDI
  // fills it.
  static uint32_t themeBackground(bool panel) {
    AIThemeColor c{};
    vhost::Application::instance().themeColor(panel, kAIThemeBackgroundColor, c);
    auto byte = [](double v) { return static_cast<uint32_t>(v * 255); };
    return (byte(c.red) << 16) | (byte(c.green) << 8) | byte(c.blue);
  }
  static uint32_t pixel(HWND window, int x, int y) { return winauto::windowPixel(window, x, y) & 0xFFFFFF; }
};

// At UI scale 2 the canvas hears the pointer come in, move, press, drag,
// release and leave, with points in points, Shift + Alt + Ctrl as 7 and the
// drag as action 2; a plain click is action 1.
TEST_F(CustomWidgetEndToEndTest, TheCanvasHearsTheMouseInOrderAtUIScale2) {
  vhost::Application::instance().setUIScale(2.0);
  start();
  const HWND form = showPanel(2);
  ASSERT_NE(form, nullptr);
  const HWND c = canvas(form, 2);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(winauto::mouseMove(c, 20, 20));
  ASSERT_TRUE(winauto::mouseMove(c, 40, 30));
  pump();
  for (int key : {VK_SHIFT, VK_MENU, VK_CONTROL}) winauto::setKeyDown(key, true);
  ASSERT_TRUE(winauto::mouseDown(c, 40, 30));
  pump();
  winauto::releaseAllKeys();
  ASSERT_TRUE(winauto::mouseMove(c, 60, 50));
  ASSERT_TRUE(winauto::mouseUp(c, 60, 50));
  pump();
  ASSERT_TRUE(winauto::mouseMove(form, 440, 370));
  pump();
  const Events expected = {"custom canvas enter 10,10 m0 a0",  "custom canvas move 20,15 m0 a0",
                           "custom canvas move 20,15 m7 a0",   "custom canvas focus",
                           "custom canvas down 20,15 m7 a0",   "custom canvas drag 30,25 m0 a2",
                           "custom canvas up 30,25 m0 a2",     "custom canvas leave 30,25 m0 a2"};
  EXPECT_EQ(taken(), expected);

  vhost::Loop::instance().advance(1000);
  ASSERT_TRUE(winauto::click(c, 100, 100));
  pump();
  const Events click = taken();
  ASSERT_GE(click.size(), 2u);
  EXPECT_EQ(click[click.size() - 1], "custom canvas up 50,50 m0 a1");
  stop();
}

// The swatch carries its text onto the well; it takes no focus on a
// click; a right press on the canvas runs its down callback only.
TEST_F(CustomWidgetEndToEndTest, TheSwatchIsDraggedOntoTheWellAndTakesNoFocus) {
  start();
  const HWND form = showPanel(1);
  ASSERT_NE(form, nullptr);
  const HWND from = swatch(form, 1), to = well(form, 1), c = canvas(form, 1);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(to, nullptr);
  ASSERT_TRUE(winauto::mouseDown(from, 5, 5));
  ASSERT_TRUE(winauto::mouseMove(from, 9, 5));
  ASSERT_TRUE(winauto::mouseMove(to, 30, 12));
  ASSERT_TRUE(winauto::mouseUp(to, 30, 12));
  pump();
  EXPECT_EQ(taken(), Events{"custom well drop Swatch 30,12"});

  vhost::Loop::instance().advance(1000);
  ::SetFocus(form);
  ASSERT_TRUE(winauto::click(from, 5, 5));
  pump();
  EXPECT_TRUE(taken().empty()) << "no focus for the swatch";
  EXPECT_EQ(::GetFocus(), form);

  vhost::Loop::instance().advance(1000);
  ASSERT_TRUE(winauto::click(c, 5, 5, true));
  pump();
  EXPECT_EQ(::GetFocus(), form) << "a right press takes no focus";
  const Events right = taken();
  EXPECT_NE(std::find(right.begin(), right.end(), "custom canvas down 5,5 m0 a0"), right.end());
  stop();
}

// What the canvas draws, read back: its background in the theme colour of
// panels in the panel and of dialogs in the modal dialog (as the form's own
// background beside it), a filled blue
// rectangle at (8, 8, 40, 24) points, the red line at y 40 with its end
// point; the swatch keeps its drawing; pictures at UI scales 1 and 2 in
// both themes.
TEST_F(CustomWidgetEndToEndTest, TheDrawingReadBackAndItsPicturesInBothThemesAtBothScales) {
  const std::filesystem::path folder = qdntest::screenshots();
  const uint32_t blue = (static_cast<uint32_t>(0.1 * 255) << 16) | (static_cast<uint32_t>(0.3 * 255) << 8) |
                        static_cast<uint32_t>(0.9 * 255);
  const uint32_t red = (static_cast<uint32_t>(0.9 * 255) << 16) | (static_cast<uint32_t>(0.1 * 255) << 8) |
                       static_cast<uint32_t>(0.1 * 255);
  for (int s : {1, 2}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(s) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      reload(s, dark);
      start();

      const HWND form = showPanel(s);
      ASSERT_NE(form, nullptr);
      const HWND c = canvas(form, s);
      ASSERT_NE(c, nullptr);
      winauto::paintWindows(form);
      // The form's own background beside the canvas is the same colour.
      const uint32_t panelBackground = pixel(c, 2 * s, 2 * s);
      EXPECT_EQ(panelBackground, pixel(form, 220 * s, 5 * s));
      if (dark) {
        EXPECT_EQ(panelBackground, themeBackground(true));
      }
      EXPECT_EQ(pixel(c, 8 * s, 8 * s), blue);
      EXPECT_EQ(pixel(c, 47 * s, 31 * s), blue);
      EXPECT_NE(pixel(c, 48 * s, 32 * s), blue);
      EXPECT_EQ(pixel(c, 96 * s, 40 * s), red) << "the line's end point";
      EXPECT_TRUE(winauto::saveWindowPng(form, (folder / ("custom-panel-" + look + ".png")).string()));

      const std::string dialogFile = (folder / ("custom-dialog-" + look + ".png")).string();
      runDialog([&](HWND dialog) {
        const HWND dc = canvas(dialog, s);
        ASSERT_NE(dc, nullptr);
        winauto::paintWindows(dialog);
        EXPECT_EQ(pixel(dc, 2 * s, 2 * s), pixel(::GetParent(dc), 220 * s, 5 * s));
        EXPECT_NE(pixel(dc, 2 * s, 2 * s), panelBackground) << "the dialogs' colour, not the panels'";
        if (dark) {
          EXPECT_EQ(pixel(dc, 2 * s, 2 * s), themeBackground(false));
        }
        EXPECT_EQ(pixel(dc, 8 * s, 8 * s), blue);
        EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
      });
      EXPECT_TRUE(std::filesystem::exists(dialogFile));
      stop();
    }
  }
}

}  // namespace
