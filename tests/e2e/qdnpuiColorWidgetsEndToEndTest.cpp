// Colour wells, sliders and steppers end to end: the test product's form in
// a panel-kind window and in a modal dialog of the simulated host, driven by
// the Windows layer's automation. Drops and drags of colour texts, the
// host's colour picker (with the modal parent around it in a dialog), the
// swatches' pixels, the slider's drags, keys and look, the stepper's halves,
// and pictures of every widget in each state, scale and theme.

#include <AIModalParent.h>
#include <AIPaintStyle.h>
#include <gtest/gtest.h>
#include <commctrl.h>
#include <winauto.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"
#include "vhColorPicker.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr const char* kDegree = "\xC2\xB0";

// 0xRRGGBB as GDI paints the colour (each channel times 255, truncated).
uint32_t packed(double r, double g, double b) {
  auto c = [](double v) { return static_cast<uint32_t>(std::min(std::max(v, 0.0), 1.0) * 255.0); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

// A theme colour of panels (host colour 0 background, 2 accent), times
// `factor` (1 + lighten, or 1 - darken), capped at 1.
uint32_t panelColor(int hostColor, double factor = 1.0) {
  AIThemeColor t{};
  vhost::Application::instance().themeColor(true, hostColor, t);
  return packed(std::min(1.0, t.red * factor), std::min(1.0, t.green * factor), std::min(1.0, t.blue * factor));
}

uint32_t rgbAt(HWND window, int x, int y) { return winauto::windowPixel(window, x, y) & 0xFFFFFF; }

// Whether two colours differ by at most one in each channel (GDI+ rounds
// where GDI truncates).
bool near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

AIColor rgbRecord(double r, double g, double b) {
  AIColor c{};
  c.kind = kAIThreeColorKind;
  c.c.rgb.red = static_cast<AIReal>(r);
  c.c.rgb.green = static_cast<AIReal>(g);
  c.c.rgb.blue = static_cast<AIReal>(b);
  return c;
}

class ColorWidgetsEndToEndTest : public qdntest::PluginWindows {
 protected:
  ColorWidgetsEndToEndTest() : PluginWindows(kVTPMenuColorWidgets | kVTPMenuColorHandles) {}

  // Loads the plug-in again with the host at `scale` and `dark`, and starts
  // it.
  void restart(double scale, bool dark) {
    reload(scale, dark);
    start();
  }
  HWND panel() {
    choose("Test Colour Widgets Panel");
    return ::GetParent(control(vhost::Application::instance().mainWindow(), "target"));
  }
  // The widget of the form named `name` (its peer's text).
  static HWND control(HWND form, const std::string& name) {
    for (HWND w : winauto::findControls(form, "", name)) {
      winauto::WindowInfo info;
      if (winauto::windowInfo(w, info) && info.text == name) return w;
    }
    return nullptr;
  }
  // The form's events since the last call.
  Events taken() {
    return PluginWindows::taken([](const std::string& e) {
      return e.rfind("well", 0) == 0 || e.rfind("slider", 0) == 0 || e.rfind("stepper", 0) == 0 ||
             e.rfind("colour ", 0) == 0 || e.rfind("handle", 0) == 0;
    });
  }
  // Runs the modal form (or another dialog of the product): `work` once it
  // is up (what it queues is taken after it); then Escape.
  static void runDialog(std::function<void(HWND)> work, const std::string& item = "Test Colour Widgets Dialog") {
    runModal(item, [work](HWND window) {
      work(window);
      // The loop waits for a message after each answer.
      ::PostMessageW(window, WM_NULL, 0, 0);
    });
  }
  // A press on the source, a move of (dx, dy) on it, then a move onto the
  // target and the release there; all taken by one pump.
  static void dragBetween(HWND source, HWND target, int dx, int dy) {
    winauto::mouseMove(source, 5, 5);
    winauto::mouseDown(source, 5, 5);
    winauto::mouseMove(source, 5 + dx, 5 + dy);
    winauto::mouseMove(target, 10, 10);
    winauto::mouseUp(target, 10, 10);
    pump();
  }
};

// --- Colour wells ------------------------------------------------------------------

TEST_F(ColorWidgetsEndToEndTest, ColourTextsDroppedOnAWellSetItsColourOnceAndOtherTextsAreIgnored) {
  start();
  const HWND form = panel();
  const HWND target = control(form, "target");
  ASSERT_NE(nullptr, target);
  const std::string hsb = std::string("HSB(180") + kDegree + ",50%,100%)";
  struct Row {
    std::string text;
    Events events;
  } rows[] = {
      {"RGB(255,0,0)", {"well target changed 2 RGB(255,0,0)"}},
      {"RGB(255, 0, 0)", {}},
      {"rgb(255,0,0)", {}},
      {"Lab(50,128,128)", {"well target changed 8 Lab(50,128,128)"}},
      {hsb, {"well target changed 16 " + hsb}},
      {"Gray(100%)", {"well target changed 1 Gray(100%)"}},
      {"CMYK(0%,0%,0%,100%)", {"well target changed 4 CMYK(0%,0%,0%,100%)"}},
      {"None of these", {"well target changed 0 None"}},
      {"RGB(255,0,0", {}},
      // Numbers out of their range are clamped, not taken as they are.
      {"RGB(999,0,0)", {"well target changed 2 RGB(255,0,0)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    winauto::dropText(target, 5, 5, row.text);
    pump();
    EXPECT_EQ(taken(), row.events);
  }
  // A disabled well refuses every drop.
  const HWND off = control(form, "rgb-off");
  for (const Row& row : rows) {
    EXPECT_EQ(0u, winauto::dropText(off, 5, 5, row.text)) << row.text;
    pump();
  }
  EXPECT_TRUE(taken().empty());
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, AColourDraggedFromOneWellArrivesUnchangedAtAnother) {
  start();
  const HWND form = panel();
  const HWND target = control(form, "target");
  struct Row {
    const char* source;
    std::string event;
  } rows[] = {
      {"rgb", "well target changed 2 RGB(255,128,0)"},
      {"cmyk", "well target changed 4 CMYK(0%,25%,100%,0%)"},
      {"hsb", std::string("well target changed 16 HSB(90") + kDegree + ",50%,100%)"},
      {"gray", "well target changed 1 Gray(30%)"},
      {"lab", "well target changed 8 Lab(50,138,108)"},
      {"none", "well target changed 0 None"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    dragBetween(control(form, row.source), target, 3, 3);
    EXPECT_EQ(taken(), Events{row.event}) << "the drag took the release: no picker on the source";
  }
  EXPECT_EQ(0, vhost::ColorPicker::instance().runs());
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, AMoveAlongOneAxisOnlyStartsNoDragAndTheReleaseOpensThePicker) {
  start();
  const HWND form = panel();
  const HWND rgb = control(form, "rgb");
  // 10 pixels straight right at scale 1: the release comes back to the well.
  winauto::mouseMove(rgb, 5, 5);
  winauto::mouseDown(rgb, 5, 5);
  winauto::mouseMove(rgb, 15, 5);
  winauto::mouseUp(rgb, 15, 5);
  pump();
  EXPECT_EQ(1, vhost::ColorPicker::instance().runs());
  EXPECT_EQ(taken(), Events{"well rgb changed 2 RGB(255,128,0)"}) << "a cancel keeps the colour and still reports";
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, ThePickersAnswerIsKeptGreysSnappedAndACancelKeepsTheColour) {
  start();
  const HWND form = panel();
  const HWND rgb = control(form, "rgb");
  vhost::ColorPicker& picker = vhost::ColorPicker::instance();
  struct Row {
    const char* name;
    bool accept;
    AIColor answer;
    std::string event;
  } rows[] = {
      {"channels within 0.11/255 are a grey", true, rgbRecord(0.5, 0.5 + 0.05 / 255, 0.5 - 0.05 / 255),
       "well rgb changed 1 Gray(50%)"},
      {"channels 0.2/255 apart stay RGB", true, rgbRecord(0.5, 0.5 + 0.2 / 255, 0.5), "well rgb changed 2 RGB(128,128,128)"},
      {"an RGB pick", true, rgbRecord(0.2, 0.4, 0.6), "well rgb changed 2 RGB(51,102,153)"},
      {"a cancel", false, AIColor{}, "well rgb changed 2 RGB(51,102,153)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.accept)
      picker.answerColor(row.answer);
    else
      picker.answerCancel();
    const int runs = picker.runs();
    winauto::click(rgb);
    pump();
    EXPECT_EQ(picker.runs(), runs + 1);
    EXPECT_EQ(taken(), Events{row.event});
  }
  // The picker starts from the well's colour; a grey starts from its RGB form.
  EXPECT_EQ(picker.lastStart().kind, kAIThreeColorKind);
  winauto::click(control(form, "gray"));
  pump();
  EXPECT_EQ(picker.lastStart().kind, kAIThreeColorKind);
  EXPECT_NEAR(picker.lastStart().c.rgb.red, 0.7, 0.01) << "grey 0.3 is 70 % light";
  EXPECT_FALSE(host().wasCalled(kAIModalParentSuite, kAIModalParentSuiteVersion, 0))
      << "outside a modal dialog the picker needs no parent";
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, InAModalDialogThePickerRunsWithTheDialogAsItsModalParent) {
  start();
  vhost::ColorPicker::instance().answerColor(rgbRecord(0, 0, 1));
  HWND dialog = nullptr;
  runDialog([&](HWND window) {
    dialog = window;
    host().clearLog();
    winauto::click(control(window, "cmyk"));
  });
  EXPECT_EQ(taken().front(), "well cmyk changed 2 RGB(0,0,255)");
  std::vector<int> order;
  for (const auto& call : host().calls()) {
    if (call.suite == kAIModalParentSuite) order.push_back(call.function == 0 ? 0 : 1);
    if (call.suite == kAIPaintStyleSuite && call.function == 19) order.push_back(19);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 19, 1}));
  EXPECT_EQ(vhost::ColorPicker::instance().parentOfLastRun(), dialog);
  EXPECT_EQ(vhost::ColorPicker::instance().modalParent(), nullptr);
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, TheSwatchShowsFocusEnabledStateAndTheNoneCross) {
  start();
  const HWND form = panel();
  winauto::paintWindows(form);
  const HWND rgb = control(form, "rgb");
  EXPECT_EQ(rgbAt(rgb, 0, 0), 0x000000u) << "enabled without the focus: black";
  EXPECT_EQ(rgbAt(rgb, 15, 10), packed(1, 0.5, 0));
  const HWND off = control(form, "rgb-off");
  EXPECT_EQ(rgbAt(off, 0, 0), 0x808080u) << "disabled: grey 128";
  // 0x0080FF lightened by 25 %: (255, 127 * 1.25, 0).
  EXPECT_EQ(rgbAt(off, 15, 10), packed(1, 127 / 255.0 * 1.25, 0));
  const HWND none = control(form, "none");
  EXPECT_EQ(rgbAt(none, 3, 3), 0xFFFFFFu);
  for (int y = 1; y <= 17; y += 4) {
    // The three-pixel line from the top right to the bottom left.
    const int x = 28 - (y - 1) * 28 / 18;
    bool red = false;
    for (int dx = -2; dx <= 2; ++dx) red |= rgbAt(none, x + dx, y) == 0xFF0011u;
    EXPECT_TRUE(red) << y;
  }
  EXPECT_EQ(rgbAt(none, 28, 1), 0xFF0011u);
  const HWND noneOff = control(form, "none-off");
  EXPECT_EQ(rgbAt(noneOff, 28, 1), 0xFF7F8Eu);

  ::SetFocus(rgb);
  pump();
  winauto::paintWindows(form);
  EXPECT_EQ(rgbAt(rgb, 0, 0), panelColor(2)) << "with the focus: the accent";
  stop();
}

// --- Slider --------------------------------------------------------------------------

TEST_F(ColorWidgetsEndToEndTest, DraggingTheSliderReportsEveryMoveThenTheClick) {
  start();
  const HWND form = panel();
  const HWND slider = control(form, "slider");
  ASSERT_NE(nullptr, slider);
  ASSERT_TRUE(winauto::dragTrackbarThumb(slider, 40));
  pump();
  const Events events = taken();
  ASSERT_GE(events.size(), 4u);
  for (size_t i = 0; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].rfind("slider slider changing ", 0), 0u) << i;
  EXPECT_EQ(events.back().rfind("slider slider click ", 0), 0u);
  EXPECT_EQ(events[events.size() - 2].substr(23), events.back().substr(20))
      << "the last move and the click read the same value";
  EXPECT_GT(std::stod(events.back().substr(20)), 0.5);

  // Keys move it as well, each reported once: the key's release, which
  // ends the track, moves nothing.
  winauto::pressKey(VK_HOME);
  pump();
  EXPECT_EQ(taken(), (Events{"slider slider changing 0"}));
  winauto::pressKey(VK_RIGHT);
  pump();
  EXPECT_EQ(taken(), (Events{"slider slider changing 0.01"}));

  // A double click runs the click callback.
  RECT thumb{};
  ::SendMessageW(slider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  winauto::doubleClick(slider, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
  pump();
  Events clicks;
  for (const std::string& e : taken())
    if (e.rfind("slider slider click", 0) == 0) clicks.push_back(e);
  EXPECT_EQ(clicks.size(), 3u) << "both releases, and the double click between them";
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, AtScaleTwoTheTrackAndThumbHaveTheirSizesAndTheThumbReachesBothEdges) {
  restart(2.0, true);
  const HWND form = panel();
  const HWND slider = control(form, "slider");
  RECT r{};
  ::GetClientRect(slider, &r);
  const int W = r.right, H = r.bottom;
  ASSERT_EQ(W, 300);
  ASSERT_EQ(H, 48);
  winauto::paintWindows(form);
  const uint32_t background = panelColor(0);
  const uint32_t track = packed(0.45, 0.45, 0.45);
  // The track spans rows H/2 - 4 to H/2 + 2, away from the thumb.
  EXPECT_EQ(rgbAt(slider, 10, H / 2 - 5), background);
  for (int y = H / 2 - 4; y < H / 2 + 2; ++y) EXPECT_EQ(rgbAt(slider, 10, y), track) << y;
  EXPECT_EQ(rgbAt(slider, 10, H / 2 + 2), background);
  // The thumb at 0.5: 24 pixels from x = round((300 - 24) * 0.5) = 138, a
  // four-pixel ring around the background.
  const uint32_t ring = panelColor(0, 2.0);
  EXPECT_TRUE(near(rgbAt(slider, 140, H / 2), ring));
  EXPECT_TRUE(near(rgbAt(slider, 150, H / 2), background));
  EXPECT_TRUE(near(rgbAt(slider, 159, H / 2), ring));
  EXPECT_FALSE(near(rgbAt(slider, 137, H / 2 - 8), ring));

  // Home and End put the thumb against either edge; focused, the ring is the
  // accent.
  ::SetFocus(slider);
  winauto::pressKey(VK_HOME);
  pump();
  winauto::paintWindows(form);
  EXPECT_TRUE(near(rgbAt(slider, 1, H / 2), panelColor(2)));
  EXPECT_TRUE(near(rgbAt(slider, 12, H / 2), background));
  winauto::pressKey(VK_END);
  pump();
  winauto::paintWindows(form);
  EXPECT_TRUE(near(rgbAt(slider, W - 2, H / 2), panelColor(2)));
  EXPECT_TRUE(near(rgbAt(slider, W - 13, H / 2), background));
  stop();
}

// --- Stepper -------------------------------------------------------------------------

TEST_F(ColorWidgetsEndToEndTest, APressInTheUpperHalfStepsUpAndInTheLowerHalfDown) {
  // At scale 2 a pixel is half a point: y = 20 is 10 points, y = 21 is 10.5.
  restart(2.0, true);
  const HWND form = panel();
  const HWND stepper = control(form, "stepper");
  ASSERT_NE(nullptr, stepper);
  struct Row {
    int y;
    const char* event;
  } rows[] = {{2, "stepper stepper up"}, {20, "stepper stepper up"}, {21, "stepper stepper down"}, {38, "stepper stepper down"}};
  for (const Row& row : rows) {
    winauto::click(stepper, 12, row.y);
    pump();
    EXPECT_EQ(taken(), Events{row.event}) << row.y;
    winauto::advanceClock(1000);  // the next press is no double click
  }
  // A double click on the down arrow steps once.
  winauto::doubleClick(stepper, 12, 30);
  pump();
  EXPECT_EQ(taken(), Events{"stepper stepper down"});
  // A disabled stepper takes no presses.
  winauto::click(control(form, "stepper-off"), 12, 5);
  pump();
  EXPECT_TRUE(taken().empty());
  stop();
}

TEST_F(ColorWidgetsEndToEndTest, TheStepperDrawsTwoBoxesFramedInTheAccentWhenFocused) {
  start();
  const HWND form = panel();
  const HWND stepper = control(form, "stepper");
  winauto::paintWindows(form);
  const uint32_t frame = rgbAt(stepper, 0, 0);
  EXPECT_NE(frame, panelColor(2));
  EXPECT_EQ(rgbAt(stepper, 0, 9), frame) << "the upper box ends at row 9";
  EXPECT_EQ(rgbAt(stepper, 5, 9), frame);
  EXPECT_EQ(rgbAt(stepper, 5, 10), frame) << "the lower box starts at row 10";
  EXPECT_NE(rgbAt(stepper, 5, 8), frame);
  EXPECT_NE(rgbAt(stepper, 6, 6), rgbAt(stepper, 2, 2)) << "the up arrow over the fill";
  // Disabled: the disabled state's colours, the arrows still drawn.
  const HWND off = control(form, "stepper-off");
  EXPECT_NE(rgbAt(off, 2, 2), rgbAt(stepper, 2, 2));
  EXPECT_NE(rgbAt(off, 6, 6), rgbAt(off, 2, 2));
  EXPECT_NE(rgbAt(off, 6, 14), rgbAt(off, 2, 17)) << "the down arrow over the fill";
  ::SetFocus(stepper);
  pump();
  ::InvalidateRect(stepper, nullptr, TRUE);
  winauto::paintWindows(form);
  EXPECT_EQ(rgbAt(stepper, 0, 0), panelColor(2));
  EXPECT_EQ(rgbAt(stepper, 0, 10), panelColor(2));
  EXPECT_EQ(rgbAt(stepper, 0, 19), panelColor(2));
  stop();
}

// --- Through the UI API's handles ----------------------------------------------------

TEST_F(ColorWidgetsEndToEndTest, TheHandlesWidgetsReportPicksDropsDragsAndSteps) {
  start();
  vhost::ColorPicker::instance().answerColor(rgbRecord(0, 0, 1));
  runDialog(
      [&](HWND dialog) {
        const HWND well = control(dialog, "h-well");
        winauto::click(well);
        winauto::dropText(well, 5, 5, "RGB(255,0,0)");
        winauto::dropText(well, 5, 5, "plain text");
        winauto::advanceClock(1000);
        ASSERT_TRUE(winauto::dragTrackbarThumb(control(dialog, "h-slider"), 30));
        winauto::advanceClock(1000);
        winauto::click(control(dialog, "h-stepper"), 5, 4);
        winauto::advanceClock(1000);
        winauto::click(control(dialog, "h-stepper"), 5, 16);
      },
      "Test Colour Handles");
  Events events = taken();
  ASSERT_GE(events.size(), 6u);
  EXPECT_EQ(events[0], "handle well h-well changed 4 RGB(255,0,0)") << "the drop, taken first";
  EXPECT_EQ(events[1], "handle well h-well changed 4 RGB(0,0,255)") << "the pick";
  size_t i = 2;
  for (; i < events.size() && events[i].rfind("handle slider h-slider changing ", 0) == 0; ++i) {
  }
  EXPECT_GE(i, 4u) << "the drag reports its moves";
  EXPECT_GT(std::stod(events[i - 1].substr(32)), 0.5);
  ASSERT_GE(events.size(), i + 3) << ::testing::PrintToString(events);
  EXPECT_EQ(events[i], "handle stepper h-stepper up");
  EXPECT_EQ(events[i + 1], "handle stepper h-stepper down");
  EXPECT_EQ(events[i + 2].rfind("colour handles result", 0), 0u);
  stop();
}

// --- Pictures ------------------------------------------------------------------------

TEST_F(ColorWidgetsEndToEndTest, PicturesOfEveryWidgetInEachStateScaleAndTheme) {
  const std::filesystem::path folder = screenshots();
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string look = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
      SCOPED_TRACE(look);
      restart(scale, dark);
      const HWND form = panel();
      winauto::paintWindows(form);
      EXPECT_TRUE(winauto::saveWindowPng(form, (folder / ("colour-widgets-panel-" + look + ".png")).string()));
      for (const char* focused : {"rgb", "slider", "stepper"}) {
        ::SetFocus(control(form, focused));
        pump();
        ::InvalidateRect(form, nullptr, TRUE);
        for (const char* name : {"rgb", "slider", "stepper"}) ::InvalidateRect(control(form, name), nullptr, TRUE);
        winauto::paintWindows(form);
        EXPECT_TRUE(winauto::saveWindowPng(
            form, (folder / ("colour-widgets-panel-" + look + "-focus-" + focused + ".png")).string()));
      }
      const std::string dialogFile = (folder / ("colour-widgets-dialog-" + look + ".png")).string();
      runDialog([&](HWND dialog) {
        winauto::paintWindows(dialog);
        EXPECT_TRUE(winauto::saveWindowPng(dialog, dialogFile));
      });
      EXPECT_TRUE(std::filesystem::exists(dialogFile));
      const std::string handlesFile = (folder / ("colour-handles-dialog-" + look + ".png")).string();
      runDialog(
          [&](HWND dialog) {
            winauto::paintWindows(dialog);
            EXPECT_TRUE(winauto::saveWindowPng(dialog, handlesFile));
          },
          "Test Colour Handles");
      EXPECT_TRUE(std::filesystem::exists(handlesFile));
      stop();
    }
  }
}

}  // namespace
