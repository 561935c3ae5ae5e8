// "Test Custom Handle" shows a host panel titled "Custom Handle" (220 x
// 190 points, kept until the item is chosen again or goes), made through
// the UI API's handles: the custom widget "h-canvas" (200 x 120 points at
// 10, 10) draws every primitive through its handle and records its mouse
// events as "handle custom EVENT X,Y aACTION" (the current point read with
// mouseInfo, in whole points, and the last action); it is draggable and
// carries "Dragged". The custom widget "h-well" (100 x 40 at 10, 140) takes
// drops and records "handle custom drop TEXT X,Y". A click on the custom
// widget "h-popup" (90 x 40 at 120, 140) pops the panel "Custom Popup" (120
// x 60, with the label "Popped") up 4 points right of its left edge and 8
// points below its foot, or hides it when it is up.

#include "testcustomhandle.h"

#include <memory>
#include <vector>

#include "qdnaipFont.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreLabel.h"
#include "qdncorePanel.h"
#include "testforms.h"
#include "testhandleitem.h"
#include "qdnaipHostAnswer.h"

namespace vtp {

namespace {
namespace testcustomhandle {

using qdn::core::Color;
using qdn::core::CustomWidget;
using qdn::core::Point;
using qdn::core::Rect;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string number(double v) { return std::to_string(static_cast<long long>(v)); }

// Every primitive, in blue, red, green, orange and purple.
void drawCanvas(CustomWidget& w) {
  w.setColor(Color(0.1, 0.3, 0.9, 1));
  w.drawRect(Rect(8, 8, 40, 24), true);
  w.setColor(Color(0.9, 0.1, 0.1, 1));
  w.drawRect(Rect(56, 8, 40, 24), false);
  w.drawLine(Point(8, 40), Point(96, 40));
  w.setColor(Color(0.1, 0.7, 0.2, 1));
  w.drawRoundedRect(Rect(104, 8, 40, 24), 8, true);
  w.drawRoundedRect(Rect(152, 8, 40, 24), 50, false);
  w.setColor(Color(1, 0.55, 0, 1));
  w.drawEllipse(Rect(8, 48, 30, 30), true);
  w.drawEllipse(Rect(44, 48, 30, 30), false);
  w.setColor(Color(0.55, 0.2, 0.8, 1));
  w.drawPolygon({Point(80, 78), Point(95, 48), Point(110, 78)}, true);
  w.drawPolygon({Point(116, 78), Point(126, 48), Point(136, 78), Point(146, 48)}, false);
  w.drawImage(Point(160, 50), 3000);
  w.setColor(Color(0.1, 0.3, 0.9, 1));
  qdn::aip::Font* hostFont = qdn::aip::raisedRead([](AIErr* refused) { return qdn::aip::defaultFont(refused); });
  const qdn::core::Font font(hostFont);
  qdn::aip::releaseFont(hostFont);
  w.drawText(Point(8, 90), "Vorlane custom handle", font, 12.5);
}

struct CustomPanel {
  qdn::core::Panel panel{"Custom Handle", qdn::core::Size(220, 190), false, false, qdn::core::ImageIDs()};
  CustomWidget canvas{Rect(10, 10, 200, 120)};
  CustomWidget well{Rect(10, 140, 100, 40)};
  qdn::core::Panel popup{"Custom Popup", qdn::core::Size(120, 60), false, false, qdn::core::ImageIDs()};
  qdn::core::Label popped{Point(10, 10), "Popped", 80};
  CustomWidget opener{Rect(120, 140, 90, 40)};

  CustomPanel() {
    canvas.setText("h-canvas");
    const Run draw([this] { drawCanvas(canvas); });
    canvas.setDrawCallback(&draw);
    canvas.setDraggable(true);
    canvas.setDragData("Dragged");
    using Setter = void (CustomWidget::*)(const qdn::core::Callback*);
    const std::pair<const char*, Setter> events[] = {
        {"enter", &CustomWidget::setMouseEnterCallback}, {"move", &CustomWidget::setMouseMoveCallback},
        {"leave", &CustomWidget::setMouseLeaveCallback}, {"down", &CustomWidget::setMouseDownCallback},
        {"drag", &CustomWidget::setMouseDragCallback},   {"up", &CustomWidget::setMouseUpCallback}};
    for (const auto& [name, setter] : events) {
      const std::string event = name;
      const Run callback([this, event] {
        Point down, current;
        canvas.mouseInfo(down, current);
        record("handle custom " + event + " " + number(current.x) + "," + number(current.y) + " a" +
               std::to_string(canvas.lastMouseAction()));
      });
      (canvas.*setter)(&callback);
    }
    well.setText("h-well");
    well.setDroppable(true);
    const Run drop([this] {
      const Point p = well.dropPoint();
      record("handle custom drop " + well.droppedData() + " " + number(p.x) + "," + number(p.y));
    });
    well.setDropCallback(&drop);
    const Run drawWell([this] {
      well.setColor(Color(0.5, 0.5, 0.5, 1));
      well.drawRect(Rect(0, 0, 100, 40), false);
    });
    well.setDrawCallback(&drawWell);
    popup.addWidget(popped);
    opener.setText("h-popup");
    opener.setPopupPanel(popup);
    const Run open([this] { opener.showPopupPanel(Point(4, 40)); });
    opener.setMouseUpCallback(&open);
    panel.addWidget(canvas);
    panel.addWidget(well);
    panel.addWidget(opener);
    panel.show();
  }
};

HandleFormItem<CustomPanel> item;

}  // namespace testcustomhandle
}  // namespace

void addCustomHandleMenuItem(std::function<void(const std::string&)> recorder) {
  testcustomhandle::recordEvent = std::move(recorder);
  testcustomhandle::item.add("Test Custom Handle");
}

void removeCustomHandleMenuItem() {
  testcustomhandle::item.remove();
  testcustomhandle::recordEvent = nullptr;
}

}  // namespace vtp
