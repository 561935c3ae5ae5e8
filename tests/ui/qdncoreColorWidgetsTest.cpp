// Colour well, slider and stepper handles, in the test's own process beside
// the simulated host: the colours a well takes, values, callbacks, empty
// handles, duplicates and wrapping. The user's clicks, drags and drops are
// in the end-to-end tests.

#include "qdncoreColorWell.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <cstring>
#include <memory>
#include <string>

#include "qdnTestCorePlugin.h"
#include "qdnTestHost.h"
#include "qdnTestWidgets.h"
#include "AIGradient.h"
#include "qdnaipArtColor.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "vhColorPicker.h"
#include "vhDocument.h"
#include "vhLoop.h"

namespace {

using qdn::core::ArtColor;
using qdn::core::ColorWell;
using qdn::core::Rect;
using qdn::core::Slider;
using qdn::core::Stepper;
using qdntest::CountingUICallback;
using qdntest::FunctionCallback;

// A spot colour, a gradient from white to CMYK black and a pattern.
const char* const kPaints = R"({"name": "Paints", "layers": [{"name": "L"}],
  "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1]}],
  "gradients": [{"name": "Ramp", "stops": [{"position": 0, "color": {"rgb": [1, 1, 1]}},
                                           {"position": 100, "color": {"cmyk": [0, 0, 0, 1]}}]}],
  "patterns": [{"name": "Dots", "art": [{"type": "path", "name": "Dot", "bounds": [0, 0, 4, 4]}]}]})";

// What the host answers a call the test refuses.
constexpr SPErr kRefused = SPFourCC("FAIL");

// Only the kind is set. Each test fills in the union member that belongs to that kind.
AIColor record(int kind) {
  AIColor c;
  // Clears the whole record, union included, so the fields a test leaves alone read as zero. The
  // blue record below, for example, sets only c.rgb.blue and so stands for RGB 0, 0, 1.
  std::memset(&c, 0, sizeof c);
  c.kind = kind;
  return c;
}

// A colour without a bridge colour: of no type.
struct EmptyColor : ArtColor {
  EmptyColor() : ArtColor(nullptr) {}
};

class ColorWidgetHandles : public qdntest::CorePlugin {};

// --- Colour well -----------------------------------------------------------------------

TEST_F(ColorWidgetHandles, SetColorShowsEachKindOfColourButNoTypeAndPatterns) {
  // The spot colour, gradient and pattern handles below belong to this document, so it has to be
  // open before the records are built.
  vhost::Document* document = qdntest::openDocument(kPaints);
  ASSERT_NE(nullptr, document);
  AIColor spot = record(kAICustomColorKind);
  spot.c.custom.color = document->customColors()[0]->handle();
  AIColor gradient = record(kAIGradientColorKind);
  gradient.c.gradient.gradient = document->gradients()[0]->handle();
  AIColor pattern = record(kAIPatternColorKind);
  pattern.c.pattern.pattern = document->patterns()[0]->handle();
  // Green matches no row of the table, so a well that still shows it has plainly not taken the
  // row's colour.
  const ArtColor start(qdn::aip::ArtColor::fromRGB(0, 1, 0));
  struct Row {
    const char* name;
    ArtColor color;
    bool shown;              // the well shows this colour
    const ArtColor* expect;  // else what it shows (null: the start colour)
  };
  // The first stop of the Ramp gradient, which the well shows in place of the gradient. It is
  // declared before the table because the gradient's row keeps its address.
  const ArtColor white(qdn::aip::ArtColor::fromRGB(1, 1, 1));
  const Row rows[] = {
      {"no type", EmptyColor(), false, nullptr},
      {"none", ArtColor(qdn::aip::ArtColor::none()), true, nullptr},
      {"gray", ArtColor(0.4), true, nullptr},
      {"RGB", ArtColor(qdn::aip::ArtColor::fromRGB(0.2, 0.4, 0.6)), true, nullptr},
      {"CMYK", ArtColor(qdn::aip::ArtColor(0.1, 0.2, 0.3, 0.4)), true, nullptr},
      {"Lab", ArtColor(qdn::aip::ArtColor::fromLab(50, 10, -20)), true, nullptr},
      {"HSB", ArtColor(qdn::aip::ArtColor::fromHSB(1, 0.5, 0.5)), true, nullptr},
      {"custom", ArtColor(qdn::aip::ArtColor(spot)), true, nullptr},
      {"pattern", ArtColor(qdn::aip::ArtColor(pattern)), false, nullptr},
      {"gradient", ArtColor(qdn::aip::ArtColor(gradient)), false, &white},
  };
  // One count for all the rows: each row's callback adds to it, so the single check after the loop
  // covers them all.
  qdntest::CountingCallback::Counts counts;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ColorWell well(Rect(10, 10, 30, 20));
    const CountingUICallback changed(counts);
    well.setValueChangedCallback(&changed);
    // Each row starts from green, so a colour that is not taken shows as green left in place, not
    // as a new well's default.
    well.setColor(start);
    well.setColor(row.color);
    const ArtColor shown = well.color();
    // Three outcomes: a shown row reads back as its own colour, the gradient as white, and the
    // rows with neither (no type and pattern) as the green set just before.
    if (row.shown)
      EXPECT_TRUE(shown == row.color) << shown.colorType();
    else
      EXPECT_TRUE(shown == (row.expect ? *row.expect : start)) << shown.colorType();
  }
  // Two setColor calls in each of ten rows make twenty calls with a callback attached, and the
  // count must still be zero.
  EXPECT_EQ(counts.calls, 0) << "setColor runs no callback";
}

// A gradient's colour is shown by its first stop's; the host refusing that
// colour leaves the well showing what it showed, and the program's setColor
// goes on (the colour is only shown).
TEST_F(ColorWidgetHandles, AGradientWhoseColourTheHostRefusesLeavesTheWellAsItWas) {
  vhost::Document* document = qdntest::openDocument(kPaints);
  ASSERT_NE(nullptr, document);
  const ArtColor start(qdn::aip::ArtColor::fromRGB(0, 1, 0));
  for (const auto& hostGradient : document->gradients()) {
    AIColor gradient = record(kAIGradientColorKind);
    gradient.c.gradient.gradient = hostGradient->handle();
    ColorWell well(Rect(10, 10, 30, 20));
    well.setColor(start);
    // Set up only after the well shows green, so the refusal falls on the gradient's setColor and
    // not on the start colour.
    host().failFunction(kAIGradientSuite, kAIGradientSuiteVersion, 18, kRefused, 1);
    EXPECT_NO_THROW(well.setColor(ArtColor(qdn::aip::ArtColor(gradient))));
    // Lifted before the well is read, so that the checks and the second setColor run against a
    // host that answers normally.
    host().clearFailures();
    EXPECT_TRUE(well.color() == start) << well.color().colorType();
    // The same gradient again: if it is taken now, it was the host's refusal that kept the well
    // green above, not something in the gradient record.
    well.setColor(ArtColor(qdn::aip::ArtColor(gradient)));
    EXPECT_FALSE(well.color() == start) << "shown once the host answers";
  }
}

TEST_F(ColorWidgetHandles, EmptyHandlesAnswerNeutralValues) {
  const ColorWell well;
  EXPECT_EQ(well.color().colorType(), qdn::core::ArtColorTypeNone) << "a default colour";
  EXPECT_EQ(well.valueChangedCallback(), nullptr);
  EXPECT_EQ(well.duplicate(), nullptr);
  Slider slider;
  // Setting a value on an empty handle is dropped without an error: the value still reads 0 after
  // 0.5 was set, and the stepper below likewise keeps no callback.
  slider.setValue(0.5);
  EXPECT_EQ(slider.value(), 0.0);
  EXPECT_EQ(slider.valueChangingCallback(), nullptr);
  Stepper stepper;
  const FunctionCallback nothing([] {});
  stepper.setUpCallback(&nothing);
  EXPECT_EQ(stepper.upCallback(), nullptr);
  EXPECT_EQ(stepper.downCallback(), nullptr);
}

TEST_F(ColorWidgetHandles, AColourPickedOrDroppedSetsTheWellAndRunsItsCallback) {
  ColorWell well(Rect(10, 10, 30, 20));
  EXPECT_EQ(well.type(), qdn::core::WidgetTypeColorWell);
  std::string seen;
  // Reads the colour at the time of the call, so the text gathered shows both how often the
  // callback ran and that the well already held the new colour by then.
  const FunctionCallback changed([&] { seen += std::to_string(well.color().colorType()) + " "; });
  well.setValueChangedCallback(&changed);
  AIColor blue = record(kAIThreeColorKind);
  blue.c.rgb.blue = 1;
  // The picker's answer is laid ready first, because chooseColor below asks for it and has the
  // result by the time it returns.
  vhost::ColorPicker::instance().answerColor(blue);
  auto* toolkit = dynamic_cast<qdn::pui::ColorWell*>(qdn::core::__toolkitObject(well));
  ASSERT_NE(nullptr, toolkit);
  toolkit->chooseColor();
  EXPECT_EQ(seen, "4 ") << "an RGB colour";
  toolkit->drop("RGB(255,0,0)", qdn::aip::Point());
  toolkit->drop("plain text", qdn::aip::Point());
  EXPECT_EQ(seen, "4 4 ") << "a colour text sets it; a plain text is ignored";
  EXPECT_TRUE(well.color() == ArtColor(qdn::aip::ArtColor::fromRGB(1, 0, 0)));
  // Running the callback by hand needs no change of colour: the well stays red and a third entry
  // is added.
  well.valueChanged();
  EXPECT_EQ(seen, "4 4 4 ");
}

TEST_F(ColorWidgetHandles, DuplicatesHaveTheirOwnIdTheSameStateAndNoCallbacks) {
  const FunctionCallback nothing([] {});
  ColorWell well(Rect(10, 10, 30, 20));
  well.setColor(ArtColor(0.5));
  well.setValueChangedCallback(&nothing);
  Slider slider(Rect(10, 40, 150, 24), 0.75);
  slider.setValueChangingCallback(&nothing);
  Stepper stepper(Rect(200, 40, 12, 20));
  stepper.setUpCallback(&nothing);
  stepper.setDownCallback(&nothing);
  // The test owns the handles that duplicate returns, so each goes straight into a unique_ptr.
  std::unique_ptr<ColorWell> wellCopy(static_cast<ColorWell*>(well.duplicate()));
  std::unique_ptr<Slider> sliderCopy(static_cast<Slider*>(slider.duplicate()));
  std::unique_ptr<Stepper> stepperCopy(static_cast<Stepper*>(stepper.duplicate()));
  ASSERT_TRUE(wellCopy && sliderCopy && stepperCopy);
  // Handles compare by the widget they name, not by its state: the copy has the same colour and
  // frame and is still unequal.
  EXPECT_FALSE(*wellCopy == well);
  EXPECT_TRUE(wellCopy->color() == ArtColor(0.5));
  EXPECT_EQ(wellCopy->frame(), Rect(10, 10, 30, 20));
  EXPECT_EQ(wellCopy->valueChangedCallback(), nullptr);
  EXPECT_DOUBLE_EQ(sliderCopy->value(), 0.75);
  EXPECT_EQ(sliderCopy->valueChangingCallback(), nullptr);
  EXPECT_EQ(stepperCopy->upCallback(), nullptr);
  EXPECT_EQ(stepperCopy->downCallback(), nullptr);
  EXPECT_EQ(sliderCopy->type(), qdn::core::WidgetTypeSlider);
  EXPECT_EQ(stepperCopy->type(), qdn::core::WidgetTypeStepper);
}

TEST_F(ColorWidgetHandles, ToolkitWidgetsAreWrappedInTheirOwnClasses) {
  Slider slider(Rect(10, 40, 150, 24));
  // The wrapper is a new handle that the test owns, yet it equals the first one because both name
  // the same toolkit widget.
  std::unique_ptr<Slider> wrapped(qdn::core::__wrapAs<Slider>(qdn::core::__toolkitObject(slider)));
  ASSERT_NE(nullptr, wrapped);
  EXPECT_TRUE(*wrapped == slider);
  // A widget of another class gives null rather than a handle of the wrong type, so there is
  // nothing to own here.
  EXPECT_EQ(qdn::core::__wrapAs<Stepper>(qdn::core::__toolkitObject(slider)), nullptr) << "not a stepper";
  Stepper stepper(Rect(200, 40, 12, 20));
  std::unique_ptr<Stepper> step(qdn::core::__wrapAs<Stepper>(qdn::core::__toolkitObject(stepper)));
  EXPECT_NE(nullptr, step);
  ColorWell well(Rect(10, 10, 30, 20));
  std::unique_ptr<ColorWell> swatch(qdn::core::__wrapAs<ColorWell>(qdn::core::__toolkitObject(well)));
  EXPECT_NE(nullptr, swatch);
}

// --- Slider and stepper ------------------------------------------------------------------

TEST_F(ColorWidgetHandles, TheSlidersValueIsClampedInAndOutOfADialog) {
  Slider slider(Rect(10, 40, 150, 24));
  qdn::core::ModalDialog dialog("Values", qdn::core::Size(200, 100));
  // The same slider goes through both passes: first on its own, then after it has joined the
  // dialog, which is never run.
  for (bool inDialog : {false, true}) {
    SCOPED_TRACE(inDialog);
    if (inDialog) {
      ASSERT_TRUE(dialog.addWidget(slider));
    }
    // The first pair is typed in full because the list takes its element type from it. Values are
    // held to 0 to 1: 1.5 reads back as 1, -1 as 0, and 0.25 is kept.
    for (const auto& [set, read] : {std::pair<double, double>{1.5, 1}, {-1, 0}, {0.25, 0.25}}) {
      slider.setValue(set);
      EXPECT_DOUBLE_EQ(slider.value(), read) << set;
    }
  }
  int changes = 0;
  // Attached after the setValue calls above, so the count of 1 comes from valueChanging alone.
  const FunctionCallback changing([&] { ++changes; });
  slider.setValueChangingCallback(&changing);
  slider.valueChanging();
  EXPECT_EQ(changes, 1);
}

// The user's clicks on the stepper, each a while after the last (no double
// click): the upper half steps up, the lower half down; a press released
// away from the stepper steps once and leaves it unpressed.
TEST_F(ColorWidgetHandles, TheStepperRunsItsUpAndDownCallbacksByHalf) {
  Stepper stepper(Rect(200, 40, 12, 20));
  std::string seen;
  const FunctionCallback up([&] { seen += "up "; });
  const FunctionCallback down([&] { seen += "down "; });
  stepper.setUpCallback(&up);
  stepper.setDownCallback(&down);
  ASSERT_NE(stepper.upCallback(), nullptr);
  qdn::core::Panel panel("Steps", qdn::core::Size(300, 200), false, false, qdn::core::ImageIDs());
  ASSERT_TRUE(panel.addWidget(stepper));
  panel.show();
  qdntest::pump();
  // The clicks go to the stepper's own window, so it is looked up once the panel is shown and its
  // messages have been handled.
  const HWND peer = qdntest::peerOf(stepper);
  // The stepper is 20 high, so its halves meet at 10: 2 and 9 fall in the upper half, 11 and 19 in
  // the lower, which gives two ups and then two downs.
  for (int y : {2, 9, 11, 19}) {
    vhost::Loop::instance().advance(1000);
    winauto::click(peer, 5, y);
    qdntest::pump();
  }
  EXPECT_EQ(seen, "up up down down ");
  vhost::Loop::instance().advance(1000);
  winauto::mouseDown(peer, 5, 2);
  // The move and the release go to the parent window, in its coordinates: 150, 150 is left of and
  // below the stepper, which starts at 200, 40.
  winauto::mouseMove(::GetParent(peer), 150, 150);
  winauto::mouseUp(::GetParent(peer), 150, 150);
  qdntest::pump();
  // The press at 2 adds one up, and the release elsewhere adds nothing.
  EXPECT_EQ(seen, "up up down down up ");
  // The pressed state is read from the toolkit widget behind the handle.
  auto* toolkit = dynamic_cast<qdn::pui::Stepper*>(qdn::core::__toolkitObject(stepper));
  EXPECT_FALSE(toolkit->isMouseDown());
  panel.hide();
}

}  // namespace
