// Colour wells, sliders and steppers in the toolkit: frames and peers, the
// slider's value against its trackbar, copies, callbacks that are kept or
// not run, and the stepper's press hook.

#include "qdnpuiColorWell.h"

#include <AICustomColor.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <commctrl.h>

#include <cmath>
#include <functional>
#include <memory>

#include "WinMfcColorWell.h"
#include "WinMfcDragDrop.h"
#include "WinMfcSlider.h"
#include "WinMfcStepper.h"
#include "qdnTestWidgets.h"
#include "qdnplatTimer.h"
#include "qdnpuiLabel.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "qdnpuiWindow.h"
#include "qdnTestHost.h"
#include "vhColorPicker.h"
#include "vhDocument.h"
#include "vhHost.h"

namespace {

using qdn::aip::ArtColor;
using qdn::aip::Rect;
using qdn::pui::ColorWell;
using qdn::pui::Slider;
using qdn::pui::Stepper;
using qdntest::ContentWindow;
using qdntest::CountingCallback;
using Counting = qdntest::CountingUICallback;

// The fixture adds nothing of its own. It gives these tests their own suite name on top of the
// toolkit fixture.
class ColorWidgetsTest : public qdntest::UIToolkitTest {};

// The widgets live on the stack beside the window, so each one is taken out of the window at the
// end, before its scope ends and it is destroyed.
TEST_F(ColorWidgetsTest, EachWidgetMakesItsPeerOverItsFrame) {
  ContentWindow content(300, 200);
  ColorWell well(Rect(10, 10, 30, 20));
  Slider slider(Rect(10, 50, 150, 24), 0.5);
  Stepper stepper(Rect(200, 50, 12, 20));
  // The type numbers are read before a window is involved, so they have to hold without a peer.
  EXPECT_EQ(well.type(), 60);
  EXPECT_EQ(slider.type(), 130);
  EXPECT_EQ(stepper.type(), 140);
  // The casts give the braced list one element type. Three different pointer types would leave the
  // loop nothing to deduce.
  for (qdn::pui::Widget* w : {static_cast<qdn::pui::Widget*>(&well), static_cast<qdn::pui::Widget*>(&slider),
                              static_cast<qdn::pui::Widget*>(&stepper)})
    content.window()->addWidget(w);
  // Adding a widget to the window is what makes its peer. A missing peer and a peer of the wrong
  // class both give null here, and the assertion stops the test before the lines below use the
  // pointer.
  ASSERT_NE(nullptr, dynamic_cast<qdn::pui::WinMfcColorWell*>(well.platformWidget()));
  ASSERT_NE(nullptr, dynamic_cast<qdn::pui::WinMfcSlider*>(slider.platformWidget()));
  ASSERT_NE(nullptr, dynamic_cast<qdn::pui::WinMfcStepper*>(stepper.platformWidget()));
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(well.platformWidget()->GetSafeHwnd(), info));
  EXPECT_EQ(info.style, 0x5000400Bu);
  ASSERT_TRUE(winauto::windowInfo(slider.platformWidget()->GetSafeHwnd(), info));
  EXPECT_EQ(info.className, "msctls_trackbar32");
  // The mask drops the top byte, where Windows keeps general window bits such as WS_CHILD and
  // WS_VISIBLE, so the low 24 bits alone are compared.
  EXPECT_EQ(info.style & 0xFFFFFFu, 0x001050u);
  EXPECT_EQ(slider.platformWidget()->SendMessage(TBM_GETTHUMBLENGTH), 28);
  ASSERT_TRUE(winauto::windowInfo(stepper.platformWidget()->GetSafeHwnd(), info));
  EXPECT_EQ(info.style, 0x50000000u);
  // The height in pixels equals the 20 of the stepper's frame, so this expects a scale of one
  // pixel to the unit.
  EXPECT_EQ(info.rect.bottom - info.rect.top, 20);
  for (qdn::pui::Widget* w : {static_cast<qdn::pui::Widget*>(&well), static_cast<qdn::pui::Widget*>(&slider),
                              static_cast<qdn::pui::Widget*>(&stepper)})
    content.window()->removeWidget(w);
}

// The same rows run twice, first against the value the slider stores by itself and then against
// the trackbar's position, so both ways must clamp alike.
TEST_F(ColorWidgetsTest, TheSlidersValueIsClampedAndReadFromTheTrackbar) {
  ContentWindow content(300, 200);
  Slider slider(Rect(10, 50, 150, 24));
  // The order matters: the last row leaves 0.25 stored, and the new peer is then expected to start
  // from it. NaN needs its own row because every ordered comparison with it is false, so a plain
  // range test would let it through.
  struct Row {
    double set, stored;
  } rows[] = {{1.7, 1.0}, {-0.2, 0.0}, {std::nan(""), 0.0}, {0.25, 0.25}};
  for (const Row& row : rows) {
    slider.setValue(row.set);
    EXPECT_DOUBLE_EQ(slider.value(), row.stored) << "without a peer: " << row.set;
  }
  content.window()->addWidget(&slider);
  // The trackbar counts in hundredths: 0.25 stored is position 25.
  EXPECT_EQ(slider.platformWidget()->SendMessage(TBM_GETPOS), 25) << "the peer starts at the stored value";
  for (const Row& row : rows) {
    slider.setValue(row.set);
    EXPECT_DOUBLE_EQ(slider.value(), row.stored) << row.set;
  }
  // 0.333 is 33.3 hundredths. The trackbar holds whole positions, so it keeps 33, and the value
  // read back is 0.33 and not the number that was set.
  slider.setValue(0.333);
  EXPECT_EQ(slider.platformWidget()->SendMessage(TBM_GETPOS), 33);
  EXPECT_DOUBLE_EQ(slider.value(), 0.33) << "the trackbar's position is the value";
  // Called directly, with no change of theme behind it. The maximum must stay 100, because the
  // value is the position over 100 and another range would change what position 33 means.
  slider.brightnessChanged();
  EXPECT_EQ(slider.platformWidget()->SendMessage(TBM_GETRANGEMAX), 100) << "the range is set again as it was";
  content.window()->removeWidget(&slider);
}

// Each key that moves the thumb, and each click in the channel, reports its
// change once: the release that ends the gesture moves nothing.
TEST_F(ColorWidgetsTest, EachKeyOrClickOnTheSliderReportsItsChangeOnce) {
  ContentWindow content(300, 200);
  Slider slider(Rect(10, 50, 150, 24), 0.5);
  // Declared before the slider's callback refers to it. The callback just counts, and the loop
  // below sets the count back to zero for each row.
  int changing = 0;
  slider.setValueChangingCallback(new qdntest::FunctionCallback([&changing] { ++changing; }));
  content.window()->addWidget(&slider);
  const HWND peer = slider.platformWidget()->GetSafeHwnd();
  struct Row {
    const char* name;
    std::function<void()> act;
    int position;
  };
  // The rows build on each other and cannot be reordered: from 50 the positions run 51, 50, 70,
  // 50, 100, 0, 20. A page is 20 steps, and a click in the channel also moves one page, so a click
  // at x 140, near the right end, takes the thumb from 0 just to 20.
  const Row rows[] = {
      {"Right", [] { winauto::pressKey(VK_RIGHT); }, 51},
      {"Left", [] { winauto::pressKey(VK_LEFT); }, 50},
      {"Page Down", [] { winauto::pressKey(VK_NEXT); }, 70},
      {"Page Up", [] { winauto::pressKey(VK_PRIOR); }, 50},
      {"End", [] { winauto::pressKey(VK_END); }, 100},
      {"Home", [] { winauto::pressKey(VK_HOME); }, 0},
      {"a click in the channel", [peer] { winauto::click(peer, 140, 12); }, 20},
  };
  ::SetFocus(peer);
  // pressKey names no window, so the key rows rely on the slider having been given the focus just
  // before this loop. The mouse row names the peer itself.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    changing = 0;
    row.act();
    pump();
    EXPECT_EQ(slider.platformWidget()->SendMessage(TBM_GETPOS), row.position);
    // For the click this covers press and release together: a second report from the release would
    // make it 2.
    EXPECT_EQ(changing, 1);
  }
  content.window()->removeWidget(&slider);
}

// A slider whose value callback lays the form out again (its control made
// again inside the press) keeps the user's click: the release, made away
// from the slider, is heard once on the new control and ends the press.
TEST_F(ColorWidgetsTest, ASliderMadeAgainByItsValueCallbackKeepsItsClick) {
  ContentWindow content(300, 200);
  Slider slider(Rect(10, 50, 150, 24), 0.5);
  int changing = 0, clicks = 0;
  // The callback destroys and makes the native control while the press that caused the change is
  // still being handled. Any code that runs after the callback has to cope with a different peer.
  slider.setValueChangingCallback(new qdntest::FunctionCallback([&] {
    ++changing;
    content.window()->removeWidget(&slider);
    content.window()->addWidget(&slider);
  }));
  slider.setClickCallback(new qdntest::FunctionCallback([&clicks] { ++clicks; }));
  content.window()->addWidget(&slider);
  // Kept so that the handle after the press can be compared with it. It must not be used as a
  // window once the callback has run.
  const HWND before = slider.platformWidget()->GetSafeHwnd();
  // A press with no release. It lands in the channel to the right of the thumb at 50, which
  // changes the value and so runs the callback.
  winauto::mouseDown(before, 140, 12);
  pump();
  const HWND after = slider.platformWidget()->GetSafeHwnd();
  ASSERT_NE(after, before) << "a new control";
  EXPECT_EQ(changing, 1);
  // The control is 24 high, so y 150 lies well below it. The release still has to count as the end
  // of the press that began on the old control.
  winauto::mouseUp(after, 140, 150);
  pump();
  EXPECT_EQ(clicks, 1);
  // Both the slider's own pressed state and the system's capture must be gone. Either one left
  // behind would make later mouse moves look like part of this press.
  EXPECT_FALSE(slider.isMouseDown());
  EXPECT_EQ(::GetCapture(), nullptr);
  content.window()->removeWidget(&slider);
}

// The slider used to draw outside BeginPaint and EndPaint, which left its
// update region standing, so that Windows asked for the paint again and
// again.
TEST_F(ColorWidgetsTest, PaintingTheSliderValidatesItsUpdateRegion) {
  ContentWindow content(300, 200);
  Slider slider(Rect(10, 50, 150, 24), 0.5);
  content.window()->addWidget(&slider);
  const HWND peer = slider.platformWidget()->GetSafeHwnd();
  ::InvalidateRect(peer, nullptr, FALSE);
  // Checked first to show that an update is really pending. Without it, the expectation after the
  // paint could pass on a region that was empty from the start.
  EXPECT_TRUE(::GetUpdateRect(peer, nullptr, FALSE));
  ::SendMessageW(peer, WM_PAINT, 0, 0);
  // The paint message was sent and not posted, so the handler has finished by now. With no
  // rectangle asked for, the call just tells whether an update region is left.
  EXPECT_FALSE(::GetUpdateRect(peer, nullptr, FALSE));
  content.window()->removeWidget(&slider);
}

TEST_F(ColorWidgetsTest, TheSlidersDoubleClickSlotIsItsClickCallback) {
  // The counts sit outside the inner block because the callbacks report their deletion to them
  // when that block ends.
  CountingCallback::Counts counts;
  {
    // This one is on the stack and belongs to the test. A slider that took it would later delete
    // an object that was not made with new.
    Counting offered(counts);
    Slider slider(Rect(10, 50, 150, 24));
    slider.setClickCallback(new Counting(counts));
    slider.setDoubleClickCallback(&offered);
    EXPECT_EQ(slider.doubleClickCallback(), nullptr) << "a double-click callback is not taken";
    // The copy gets a click callback of its own, and it reports to the same counts as the first.
    std::unique_ptr<Slider> copy(slider.clone());
    EXPECT_NE(copy->clickCallback(), nullptr);
    EXPECT_DOUBLE_EQ(copy->value(), 0.0);
  }
  // The three are the slider's click callback, the copy's click callback and the offered one on
  // the stack.
  EXPECT_EQ(counts.deletions, 3) << "each click callback deleted once, and the one offered by its owner";
}

TEST_F(ColorWidgetsTest, ACopiedWellKeepsItsColourAndCallbacksAndSetColorRunsNone) {
  // Declared before the well so that it is destroyed after it: the well's callback still reports
  // its deletion here.
  CountingCallback::Counts counts;
  ColorWell well(Rect(10, 10, 30, 20));
  EXPECT_EQ(well.color().colorType(), qdn::aip::ArtColorTypeNone);
  EXPECT_TRUE(well.isDraggable());
  EXPECT_TRUE(well.isDroppable());
  well.setValueChangedCallback(new Counting(counts));
  well.setColor(ArtColor::fromRGB(0, 1, 0));
  EXPECT_EQ(counts.calls, 0) << "setColor runs no callback";
  std::unique_ptr<ColorWell> copy(well.clone());
  EXPECT_TRUE(copy->color() == ArtColor::fromRGB(0, 1, 0));
  ASSERT_NE(copy->valueChangedCallback(), nullptr);
  // The two wells must not share one callback object, since each deletes its own.
  EXPECT_NE(copy->valueChangedCallback(), well.valueChangedCallback());
  // Without a window the picker still answers (cancelled): the colour stays
  // and the callback runs.
  copy->chooseColor();
  // The copy's callback reports to the same counts as the original's, so 1 is the total for both
  // wells. The original's callback has not run.
  EXPECT_EQ(counts.calls, 1);
  EXPECT_TRUE(copy->color() == ArtColor::fromRGB(0, 1, 0));
}

// Spot colours come back from the picker as their plain forms, and a Lab
// colour without a or b as a grey.
TEST_F(ColorWidgetsTest, CustomColoursPickedAreKeptInTheirPlainForms) {
  // The order of the custom colours is the order the rows below index: Sea 0, Ink 1, Clay 2, Ash
  // 3.
  vhost::Document* document = qdntest::openDocument(R"({"name": "Spots", "layers": [{"name": "L"}],
    "customColors": [{"name": "Sea", "rgb": [0, 0.5, 1]}, {"name": "Ink", "cmyk": [0.1, 0.2, 0.3, 0.4]},
                     {"name": "Clay", "lab": [60, 20, 30]}, {"name": "Ash", "lab": [40, 0, 0]}]})");
  ASSERT_NE(nullptr, document);
  // Each row names a custom colour by its place in the document, the plain type expected for it
  // and up to three channel values. The zeros in the grey row are fillers, because that row is
  // checked by type alone.
  struct Row {
    size_t custom;
    int32_t type;
    double values[3];
  } rows[] = {
      {0, qdn::aip::ArtColorTypeRGB, {0, 0.5, 1}},
      {1, qdn::aip::ArtColorTypeCMYK, {0.1, 0.2, 0.3}},
      {2, qdn::aip::ArtColorTypeLab, {60, 20, 30}},
      {3, qdn::aip::ArtColorTypeGray, {0, 0, 0}},
  };
  ColorWell well(Rect(10, 10, 30, 20));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.custom);
    AIColor pick{};
    pick.kind = kAICustomColorKind;
    // The pick carries a handle to the document's colour and not channel values, so the well has
    // to look up the definition to get a plain colour.
    pick.c.custom.color = document->customColors()[row.custom]->handle();
    // The answer is put in place before the picker is run, and again for each row.
    vhost::ColorPicker::instance().answerColor(pick);
    well.chooseColor();
    const ArtColor kept = well.color();
    ASSERT_EQ(kept.colorType(), row.type);
    EXPECT_EQ(kept.record().kind == kAICustomColorKind, false) << "no spot colour is kept";
    // CMYK fills four entries and the other two forms fill three. The comparison below covers the
    // first three, so Ink's last channel, 0.4, is read but not compared.
    double v[4] = {};
    if (row.type == qdn::aip::ArtColorTypeRGB) kept.rgb(v[0], v[1], v[2]);
    if (row.type == qdn::aip::ArtColorTypeCMYK) kept.cmyk(v[0], v[1], v[2], v[3]);
    if (row.type == qdn::aip::ArtColorTypeLab) kept.lab(v[0], v[1], v[2]);
    if (row.type != qdn::aip::ArtColorTypeGray) {
      // The small tolerance leaves room for rounding while the values pass through the host's
      // colour records.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], row.values[i], 1e-3);
    }
  }
}

// A pick whose definition the host refuses is no grey or black pick: the
// well keeps its colour and tells no change; a colour it cannot convert
// drags as nothing.
TEST_F(ColorWidgetsTest, APickTheHostWillNotConvertChangesNothing) {
  vhost::Document* document = qdntest::openDocument(R"({"name": "Spots", "layers": [{"name": "L"}],
    "customColors": [{"name": "Sea", "rgb": [0, 1, 1]}]})");
  ASSERT_NE(nullptr, document);
  CountingCallback::Counts counts;
  ColorWell well(Rect(10, 10, 30, 20));
  // Red differs from the picked colour in every channel, so neither a change nor a fallback to
  // grey or black could pass for the kept colour.
  well.setColor(ArtColor::fromRGB(1, 0, 0));
  well.setValueChangedCallback(new Counting(counts));
  AIColor pick{};
  pick.kind = kAICustomColorKind;
  pick.c.custom.color = document->customColors()[0]->handle();
  vhost::ColorPicker::instance().answerColor(pick);
  // The failure has to be set up again before the next conversion further down. Nothing lifts it
  // before the last pick, which succeeds, so each setup covers just the conversion that follows.
  vhost::Host::instance().failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 2, SPFourCC("FAIL"), 1);
  well.chooseColor();
  EXPECT_TRUE(well.color() == ArtColor::fromRGB(1, 0, 0));
  EXPECT_EQ(counts.calls, 0);
  // The text starts filled so that a refused conversion that still wrote to it would show.
  std::string text = "kept";
  vhost::Host::instance().failFunction(kAICustomColorSuite, kAICustomColorSuiteVersion, 2, SPFourCC("FAIL"), 1);
  EXPECT_FALSE(qdn::pui::colorDragText(ArtColor(pick), text));
  EXPECT_EQ(text, "kept");
  // The same pick with no failure set up is taken and reported once. That shows it was the
  // refusal, and not the pick itself, that kept the well red.
  vhost::ColorPicker::instance().answerColor(pick);
  well.chooseColor();
  EXPECT_TRUE(well.color() == ArtColor::fromRGB(0, 1, 1));
  EXPECT_EQ(counts.calls, 1);
}

TEST_F(ColorWidgetsTest, ThePeerTakesItsDropTargetAlong) {
  ContentWindow content(300, 200);
  // Held by pointer so that the well can be deleted inside the test while its window still stands.
  auto well = std::make_unique<ColorWell>(Rect(10, 10, 30, 20));
  content.window()->addWidget(well.get());
  const HWND peer = well->platformWidget()->GetSafeHwnd();
  auto* target = static_cast<qdn::pui::WinMfcColorWell*>(well->platformWidget())->dropTarget();
  ASSERT_NE(nullptr, target);
  // m_hWnd is the window an MFC drop target is registered for, so this ties the target to this
  // very peer.
  EXPECT_EQ(target->m_hWnd, peer);
  // The text is parsed as a grey and its 50% arrives as the level 0.5. The drop answers with the
  // copy effect, which tells the source that it was taken.
  EXPECT_EQ(winauto::dropText(peer, 5, 5, "Gray(50%)"), static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(well->color().colorType(), qdn::aip::ArtColorTypeGray);
  EXPECT_DOUBLE_EQ(well->color().gray(), 0.5);
  // The well leaves the window before it is deleted, so the window keeps no pointer to it.
  content.window()->removeWidget(well.get());
  // Deleting the well deletes the peer, and the peer its target.
  well.reset();
}

// A gray level or channel a little outside 0 to 1 shows as the nearest
// colour the swatch can hold, not as a byte wrapped around (a gray of -0.01
// nearly black, 1.5 a middle gray).
TEST_F(ColorWidgetsTest, TheSwatchShowsAColourOutOfRangeAsTheNearestOne) {
  // Grey counts as ink, 0 white and 1 black, so -0.01 clamps to 0 and shows white, and 1.5 clamps
  // to 1 and shows black. In the RGB row 1.5 becomes FF, 0.5 is 127.5 of 255 and is cut to 7F, and
  // -0.2 becomes 00.
  struct Row {
    const char* name;
    ArtColor color;
    uint32_t shown;  // 0xRRGGBB
  };
  const Row rows[] = {
      {"gray -0.01", ArtColor(-0.01), 0xFFFFFF},
      {"gray 1.5", ArtColor(1.5), 0x000000},
      {"red above 1, blue below 0", ArtColor::fromRGB(1.5, 0.5, -0.2), 0xFF7F00},
  };
  ContentWindow content(300, 200);
  ColorWell well(Rect(10, 10, 30, 20));
  content.window()->addWidget(&well);
  const HWND peer = well.platformWidget()->GetSafeHwnd();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The two calls after this one force a repaint at once, so the pixel read below belongs to
    // this row's colour and not to the one before.
    well.setColor(row.color);
    ::InvalidateRect(peer, nullptr, TRUE);
    ::UpdateWindow(peer);
    EXPECT_EQ(qdntest::pixelAt(peer, 10, 8), row.shown);
  }
  content.window()->removeWidget(&well);
}

TEST_F(ColorWidgetsTest, TheStepperAnswersItsPressesWithOrWithoutCallbacks) {
  // The counts outlive the stepper, which deletes its callbacks.
  CountingCallback::Counts up, down;
  ContentWindow content(300, 200);
  Stepper stepper(Rect(200, 50, 12, 20));
  content.window()->addWidget(&stepper);
  EXPECT_TRUE(stepper.isMouseTracking());
  EXPECT_TRUE(stepper.mouseDown(qdn::aip::Point(5, 5), 0)) << "no callbacks: still handled";
  // Ends the press made above, so that the clicks further down start from a stepper at rest.
  stepper.mouseUp(0);
  stepper.setUpCallback(new Counting(up));
  stepper.setDownCallback(new Counting(down));
  // A setter that deleted the old callback before looking at the new one would be left holding a
  // dead pointer here.
  stepper.setUpCallback(stepper.upCallback());
  EXPECT_EQ(up.deletions, 0) << "setting the same callback keeps it";
  std::unique_ptr<Stepper> copy(stepper.clone());
  // Clearing the copy's callback deletes the copy's own object. The original keeps its down
  // callback, which still answers the click below.
  copy->setDownCallback(nullptr);
  EXPECT_EQ(down.deletions, 1);
  // The user's clicks, a while apart (no double click), on either half.
  const HWND peer = stepper.platformWidget()->GetSafeHwnd();
  // The stepper is 20 high, and 10 and 11 are neighbouring pixels at its middle. One call for each
  // callback shows that the border between the halves lies between them.
  for (int y : {10, 11}) {
    advance(1000);
    winauto::click(peer, 5, y);
    pump();
  }
  EXPECT_EQ(up.calls, 1);
  EXPECT_EQ(down.calls, 1);
  content.window()->removeWidget(&stepper);
}

// A press whose control loses the pointer before the release (a timer of
// the plug-in's hides or disables the widget while the user holds the
// button) ends with no click, on each widget here that tracks its presses;
// the user's release afterwards tells nothing more.
TEST_F(ColorWidgetsTest, APressEndedByALostPointerIsNoClick) {
  ContentWindow content(300, 200);
  ColorWell well(Rect(10, 10, 30, 20));
  Slider slider(Rect(10, 50, 150, 24), 0.5);
  Stepper stepper(Rect(200, 50, 12, 20));
  int sliderClicks = 0;
  slider.setClickCallback(new qdntest::FunctionCallback([&sliderClicks] { ++sliderClicks; }));
  // widget and events point at the same object through two of its base types: the first serves the
  // window, visibility and enabling, the second the state of the press.
  struct Kind {
    const char* name;
    qdn::pui::Widget* widget;
    qdn::pui::CustomEventsWidget* events;
    int x, y;
  };
  const Kind kinds[] = {
      {"colour well", &well, &well, 5, 5},
      {"slider", &slider, &slider, 140, 12},
      {"stepper", &stepper, &stepper, 5, 5},
  };
  // A road is one way to lose the pointer and the step that takes it back. The undo is needed
  // because the same three widgets go through both roads.
  struct Road {
    const char* name;
    std::function<void(qdn::pui::Widget&)> whileHeld;
    std::function<void(qdn::pui::Widget&)> undo;
  };
  const Road roads[] = {
      {"a timer hides it while the button is held", [](qdn::pui::Widget& w) { w.setVisible(false); },
       [](qdn::pui::Widget& w) { w.setVisible(true); }},
      {"a timer disables it while the button is held", [](qdn::pui::Widget& w) { w.setEnabled(false); },
       [](qdn::pui::Widget& w) { w.setEnabled(true); }},
  };
  for (const Kind& kind : kinds) content.window()->addWidget(kind.widget);
  for (const Kind& kind : kinds) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(kind.name) + ": " + road.name);
      sliderClicks = 0;
      // The handle is read anew in each round, so the test does not depend on a peer outliving the
      // hiding or disabling of the round before.
      const HWND peer = kind.widget->platformWidget()->GetSafeHwnd();
      // The pause keeps this press from joining the one of the round before as a double click.
      advance(1000);
      ASSERT_TRUE(winauto::mouseDown(peer, kind.x, kind.y));
      pump();
      // The callback holds references to the loop's variables. That works because the time moved
      // on below makes it run within the same round.
      qdn::plat::scheduleCallback(new qdntest::PlatformFunction([&kind, &road] { road.whileHeld(*kind.widget); }),
                                  0.0);
      advance(10);
      pump();
      EXPECT_FALSE(kind.events->isMouseDown());
      EXPECT_EQ(kind.events->lastMouseAction(), qdn::pui::CustomEventsWidget::kNoAction) << "the lost press";
      // The release lands at 290, 190 in the window, clear of the three frames: the farthest right
      // ends at x 212 and the lowest at y 74.
      ASSERT_TRUE(winauto::mouseUp(content.view(), 290, 190));
      pump();
      EXPECT_EQ(kind.events->lastMouseAction(), qdn::pui::CustomEventsWidget::kNoAction) << "the release after it";
      // The slider alone has a click callback here. For the well and the stepper, the last mouse
      // action checked above is what shows that no click was made.
      EXPECT_EQ(sliderClicks, 0);
      EXPECT_EQ(::GetCapture(), nullptr);
      road.undo(*kind.widget);
    }
  }
  for (const Kind& kind : kinds) content.window()->removeWidget(kind.widget);
}

}  // namespace
