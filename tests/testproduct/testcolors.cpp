// The test product's colour wells, sliders and steppers, each made from a
// frame and named by its text (its peer window's text): the wells "gray"
// (0.3), "rgb" (1, 0.5, 0), "cmyk" (0, 0.25, 1, 0), "lab" (50, 10, -20),
// "hsb" (pi/2, 0.5, 1), "none" and "target" (both the none colour), and
// the disabled wells "rgb-off" and "none-off"; the sliders "slider" (at
// 0.5) and "slider-off" (disabled, at 0.25); the steppers "stepper" (20
// points high) and "stepper-off" (disabled).
//
// "Test Colour Handles" shows the same kinds through the UI API's handles
// in a modal dialog titled "Colour Handles": the well "h-well" (RGB
// (1, 0.5, 0)), the slider "h-slider" (at 0.5) and the stepper "h-stepper";
// their callbacks record the same events with the public colour type and
// "handle " in front ("handle well h-well changed 4 RGB(255,0,0)"). The
// dialog records "colour handles result N" when it ends.
//
// They record: "well NAME changed TYPE TEXT" (the colour's type and its
// colour text, "-" when it has none), "slider NAME changing V" and "slider
// NAME click V" (the value read, %.4g), "stepper NAME up" and "stepper
// NAME down". The modal dialog records "colour widgets result N" when it
// ends.

#include "testcolors.h"

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "WinMfcDragDrop.h"
#include "qdncoreColorWell.h"
#include "qdncoreModalDialog.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreMenuItem.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testcolors {

using qdn::aip::ArtColor;
using qdn::aip::Rect;

constexpr double kPi = 3.14159265358979323846;
constexpr double kWidth = 300;
constexpr double kHeight = 150;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

struct Form {
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;

  Form() {
    well("gray", 10, 10, ArtColor(0.3));
    well("rgb", 50, 10, ArtColor::fromRGB(1, 0.5, 0));
    well("cmyk", 90, 10, ArtColor(0, 0.25, 1, 0));
    well("lab", 130, 10, ArtColor::fromLab(50, 10, -20));
    well("hsb", 170, 10, ArtColor::fromHSB(kPi / 2, 0.5, 1));
    well("none", 210, 10, ArtColor::none());
    well("target", 250, 10, ArtColor::none());
    well("rgb-off", 10, 40, ArtColor::fromRGB(1, 0.5, 0))->setEnabled(false);
    well("none-off", 50, 40, ArtColor::none())->setEnabled(false);
    slider("slider", Rect(10, 80, 150, 24), 0.5);
    slider("slider-off", Rect(10, 110, 150, 24), 0.25)->setEnabled(false);
    stepper("stepper", Rect(200, 80, 12, 20));
    stepper("stepper-off", Rect(230, 80, 12, 20))->setEnabled(false);
  }

  qdn::pui::ColorWell* well(const std::string& name, double x, double y, const ArtColor& color) {
    auto* w = new qdn::pui::ColorWell(Rect(x, y, 30, 20));
    w->setText(name);
    w->setColor(color);
    w->setValueChangedCallback(new Run([w, name] {
      std::string text;
      if (!qdn::pui::colorDragText(w->color(), text)) text = "-";
      record("well " + name + " changed " + std::to_string(w->color().colorType()) + " " + text);
    }));
    widgets.emplace_back(w);
    return w;
  }

  qdn::pui::Slider* slider(const std::string& name, const Rect& frame, double value) {
    auto* s = new qdn::pui::Slider(frame, value);
    s->setText(name);
    s->setValueChangingCallback(new Run([s, name] { record("slider " + name + " changing " + number(s->value())); }));
    s->setClickCallback(new Run([s, name] { record("slider " + name + " click " + number(s->value())); }));
    widgets.emplace_back(s);
    return s;
  }

  qdn::pui::Stepper* stepper(const std::string& name, const Rect& frame) {
    auto* s = new qdn::pui::Stepper(frame);
    s->setText(name);
    s->setUpCallback(new Run([name] { record("stepper " + name + " up"); }));
    s->setDownCallback(new Run([name] { record("stepper " + name + " down"); }));
    widgets.emplace_back(s);
    return s;
  }
};

FormCommands<Form>* commands = nullptr;
qdn::core::MenuItem* handlesItem = nullptr;

void showHandles() {
  using qdn::core::Rect;
  qdn::core::ColorWell well(Rect(10, 10, 30, 20));
  well.setText("h-well");
  well.setColor(qdn::core::ArtColor(ArtColor::fromRGB(1, 0.5, 0)));
  const Run changed([&well] {
    const qdn::core::ArtColor color = well.color();
    std::string text;
    if (!color.impl() || !qdn::pui::colorDragText(*color.impl(), text)) text = "-";
    record("handle well h-well changed " + std::to_string(color.colorType()) + " " + text);
  });
  well.setValueChangedCallback(&changed);
  qdn::core::Slider slider(Rect(10, 50, 150, 24), 0.5);
  slider.setText("h-slider");
  const Run changing([&slider] { record("handle slider h-slider changing " + number(slider.value())); });
  slider.setValueChangingCallback(&changing);
  qdn::core::Stepper stepper(Rect(200, 50, 12, 20));
  stepper.setText("h-stepper");
  const Run up([] { record("handle stepper h-stepper up"); });
  const Run down([] { record("handle stepper h-stepper down"); });
  stepper.setUpCallback(&up);
  stepper.setDownCallback(&down);
  qdn::core::ModalDialog dialog("Colour Handles", qdn::core::Size(240, 90));
  dialog.addWidget(well);
  dialog.addWidget(slider);
  dialog.addWidget(stepper);
  dialog.show();
  record("colour handles result " + std::to_string(dialog.dismissButton()));
}

}  // namespace testcolors
}  // namespace

void addColorWidgetMenuItems(std::function<void(const std::string&)> recorder) {
  testcolors::recordEvent = std::move(recorder);
  delete testcolors::commands;
  testcolors::commands = new FormCommands<testcolors::Form>(
      "Colour Widgets", qdn::aip::Size(testcolors::kWidth, testcolors::kHeight), testcolors::record, "colour widgets");
}

void addColorHandleMenuItem(std::function<void(const std::string&)> recorder) {
  testcolors::recordEvent = std::move(recorder);
  testcolors::handlesItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Colour Handles",
                                                    Run(testcolors::showHandles));
}

void removeColorWidgetMenuItems() {
  delete testcolors::commands;
  testcolors::commands = nullptr;
  if (testcolors::handlesItem) {
    testcolors::handlesItem->remove();
    delete testcolors::handlesItem;
    testcolors::handlesItem = nullptr;
  }
  testcolors::recordEvent = nullptr;
}

}  // namespace vtp
