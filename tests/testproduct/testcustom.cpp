// The test product's custom widgets: "canvas" (200 x 120 points) draws
// every primitive in a few colours and records its mouse events as
// "custom canvas EVENT X,Y mMODIFIERS aACTION" (the current point in
// points, the modifier bits, the last mouse action); "swatch" (100 x 40),
// which keeps what it drew (no background fill) and takes no focus on a
// click, is draggable and carries its text "Swatch"; "well" (100 x 40)
// takes drops and records "custom well drop TEXT X,Y". Focus changes record
// "custom NAME focus" and "custom NAME blur". The modal dialog records
// "custom result N" when it ends.

#include "testcustom.h"

#include <memory>
#include <utility>
#include <vector>

#include "qdnaipFont.h"
#include "qdnpuiCustomWidget.h"
#include "testforms.h"
#include "qdnaipHostAnswer.h"

namespace vtp {

namespace {
namespace testcustom {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::CustomWidget;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string number(double v) { return std::to_string(static_cast<long long>(v)); }

// Every primitive, in blue, red, green, orange and purple.
void drawCanvas(CustomWidget& w) {
  w.setDrawColor(Color(0.1, 0.3, 0.9, 1));
  w.drawRect(Rect(8, 8, 40, 24), true);
  w.setDrawColor(Color(0.9, 0.1, 0.1, 1));
  w.drawRect(Rect(56, 8, 40, 24), false);
  w.drawLine(Point(8, 40), Point(96, 40));
  w.setDrawColor(Color(0.1, 0.7, 0.2, 1));
  w.drawRoundedRect(Rect(104, 8, 40, 24), 8, true);
  w.drawRoundedRect(Rect(152, 8, 40, 24), 50, false);
  w.setDrawColor(Color(1, 0.55, 0, 1));
  w.drawEllipse(Rect(8, 48, 30, 30), true);
  w.drawEllipse(Rect(44, 48, 30, 30), false);
  w.setDrawColor(Color(0.55, 0.2, 0.8, 1));
  const Point triangle[] = {Point(80, 78), Point(95, 48), Point(110, 78)};
  w.drawPolygon(triangle, 3, true);
  const Point zigzag[] = {Point(116, 78), Point(126, 48), Point(136, 78), Point(146, 48)};
  w.drawPolygon(zigzag, 4, false);
  w.drawImage(Point(160, 50), 3000);
  qdn::aip::Font* font = qdn::aip::raisedRead([](AIErr* refused) { return qdn::aip::defaultFont(refused); });
  w.setDrawColor(Color(0.1, 0.3, 0.9, 1));
  w.drawText(Point(8, 90), "Vorlane custom drawing", font, 12.5);
  qdn::aip::releaseFont(font);
}

struct Form {
  std::vector<std::unique_ptr<CustomWidget>> widgets;

  Form() {
    CustomWidget* canvas = add("canvas", Rect(10, 10, 200, 120));
    canvas->setDrawCallback(new Run([canvas] { drawCanvas(*canvas); }));
    using Setter = void (CustomWidget::*)(qdn::core::Callback*);
    const std::pair<const char*, Setter> events[] = {
        {"enter", &CustomWidget::setMouseEnterCallback}, {"move", &CustomWidget::setMouseMoveCallback},
        {"leave", &CustomWidget::setMouseLeaveCallback}, {"down", &CustomWidget::setMouseDownCallback},
        {"drag", &CustomWidget::setMouseDragCallback},   {"up", &CustomWidget::setMouseUpCallback}};
    for (const auto& [event, set] : events) {
      (canvas->*set)(new Run([canvas, event = std::string(event)] {
        Point down, current;
        Rect frame;
        canvas->mouseInfo(down, current, frame);
        record("custom canvas " + event + " " + number(current.x) + "," + number(current.y) + " m" +
               std::to_string(canvas->lastModifiers()) + " a" + std::to_string(canvas->lastMouseAction()));
      }));
    }

    CustomWidget* swatch = add("swatch", Rect(10, 140, 100, 40));
    swatch->setText("Swatch");
    swatch->setDraggable(true);
    swatch->setErasesBackground(false);
    swatch->setFocusOnClick(false);
    swatch->setDrawCallback(new Run([swatch] {
      swatch->setDrawColor(Color(0.9, 0.6, 0.1, 1));
      swatch->drawRoundedRect(Rect(2, 2, 96, 36), 6, true);
      swatch->setDrawColor(Color(0, 0, 0, 1));
      swatch->drawText(Point(10, 12), "Swatch", nullptr, 10);
    }));

    CustomWidget* well = add("well", Rect(120, 140, 100, 40));
    well->setDroppable(true);
    well->setDrawCallback(new Run([well] {
      well->setDrawColor(Color(0.5, 0.5, 0.5, 1));
      well->drawRect(Rect(0, 0, 100, 40), false);
    }));
    well->setDropCallback(new Run([well] {
      const Point p = well->dropPoint();
      record("custom well drop " + well->droppedText() + " " + number(p.x) + "," + number(p.y));
    }));
  }

  CustomWidget* add(const std::string& name, const Rect& frame) {
    auto* widget = new CustomWidget(frame);
    widget->setFocusCallback(new Run([name] { record("custom " + name + " focus"); }));
    widget->setBlurCallback(new Run([name] { record("custom " + name + " blur"); }));
    widgets.emplace_back(widget);
    return widget;
  }
};

FormCommands<Form>* commands = nullptr;

}  // namespace testcustom
}  // namespace

void addCustomWidgetItems(std::function<void(const std::string&)> recorder) {
  testcustom::recordEvent = std::move(recorder);
  delete testcustom::commands;
  testcustom::commands =
      new FormCommands<testcustom::Form>("Custom Widgets", qdn::aip::Size(230, 190), testcustom::record, "custom");
}

void removeCustomWidgetItems() {
  delete testcustom::commands;
  testcustom::commands = nullptr;
  testcustom::recordEvent = nullptr;
}

}  // namespace vtp
