// The custom widget handle in the test's own process beside the simulated
// host: its primitives in points through the handle at UI scales 1 and 2,
// the mouse's last action and callbacks, duplicates and wrapping, and the
// popup panel it links.

#include "qdncoreCustomWidget.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreColorWell.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncoreWidgetData.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiBorderlessPanel.h"
#include "WinMfcBorderlessPanel.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiCustomWidget.h"
#include "vhColorPicker.h"
#include "vhLoop.h"
#include "qdnplatTimer.h"

namespace {
namespace qdncoreCustomWidgetTest {

using namespace qdntest::uinames;
using qdn::core::Color;
using qdn::core::CustomWidget;

constexpr uint32_t kRedRGB = 0xFF0000;

class CustomWidgetHandles : public qdntest::CorePlugin {
 protected:
  static Panel makePanel() { return Panel("Drawn", Size(300, 200), false, false, qdn::core::ImageIDs()); }
  static qdn::pui::CustomWidget* toolkit(const CustomWidget& widget) {
    return dynamic_cast<qdn::pui::CustomWidget*>(qdn::core::__toolkitObject(widget));
  }
  // Paints the widget now.
  static void paint(const CustomWidget& widget) {
    ::InvalidateRect(peerOf(widget), nullptr, TRUE);
    ::UpdateWindow(peerOf(widget));
  }
  // Shows the widget in the panel and paints it now.
  static void showPainted(Panel& panel, const CustomWidget& widget) {
    ASSERT_TRUE(panel.addWidget(widget));
    panel.show();
    pump();
    paint(widget);
  }
  static bool red(const CustomWidget& widget, int x, int y) {
    return qdntest::pixelAt(peerOf(widget), x, y) == kRedRGB;
  }
};

// Which pixels of the peer each primitive colours, at each scale (points
// times the scale).
TEST_F(CustomWidgetHandles, ThePrimitivesDrawInPointsTimesTheUIScale) {
  struct Row {
    const char* name;
    std::function<void(CustomWidget&)> draw;
    std::vector<Point> drawn;  // in points
    std::vector<Point> left;
  };
  const std::vector<Point> triangle = {Point(0, 0), Point(10, 0), Point(10, 10)};
  const Row rows[] = {
      {"an open polygon of three points is two lines", [&](CustomWidget& w) { w.drawPolygon(triangle, false); },
       {Point(5, 0), Point(10, 5), Point(10, 10)}, {Point(5, 5), Point(7, 3)}},
      {"a filled polygon is closed", [&](CustomWidget& w) { w.drawPolygon(triangle, true); },
       {Point(7, 3), Point(5, 0)}, {Point(2, 8)}},
      {"a radius above half the height is half the height",
       [](CustomWidget& w) { w.drawRoundedRect(Rect(0, 0, 20, 10), 50, true); },
       {Point(5, 5), Point(10, 1)}, {Point(0, 0), Point(1, 1)}},
      {"a filled rectangle", [](CustomWidget& w) { w.drawRect(Rect(1, 1, 10, 5), true); },
       {Point(1, 1), Point(10, 5)}, {Point(12, 3), Point(5, 7)}},
      {"a line with both ends", [](CustomWidget& w) { w.drawLine(Point(0, 20), Point(10, 20)); },
       {Point(0, 20), Point(10, 20)}, {Point(12, 20), Point(5, 22)}},
      {"an image without a resource draws nothing", [](CustomWidget& w) { w.drawImage(Point(0, 0), 1, 7); },
       {}, {Point(0, 0), Point(5, 5)}},
  };
  for (double scale : {1.0, 2.0}) {
    setUIScale(scale);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(scale));
      CustomWidget widget(Rect(10, 10, 100, 50));
      const FunctionCallback draw([&] {
        EXPECT_NE(widget.drawingContext(), nullptr);
        widget.setColor(Color(1, 0, 0, 1));
        row.draw(widget);
      });
      widget.setDrawCallback(&draw);
      Panel panel = makePanel();
      ASSERT_NO_FATAL_FAILURE(showPainted(panel, widget));
      auto px = [scale](double v) { return static_cast<int>(v * scale + 0.5); };
      for (const Point& p : row.drawn) EXPECT_TRUE(red(widget, px(p.x), px(p.y))) << p.x << "," << p.y;
      for (const Point& p : row.left) EXPECT_FALSE(red(widget, px(p.x), px(p.y))) << p.x << "," << p.y;
    }
  }
}

// A rounded rectangle stays inside its rectangle whatever radius it is
// given, at both scales: a negative one, one that is no number or an
// infinite one rounds no corner or half the short side. A text size
// without a Windows font height draws nothing.
TEST_F(CustomWidgetHandles, ShapesStayInsideTheirRectangleAndTextWithoutAHeightDrawsNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Rect box(20, 10, 30, 16);
  struct Row {
    std::string name;
    std::function<void(CustomWidget&)> draw;
    bool draws;
  };
  std::vector<Row> rows;
  for (double radius : {-5.0, -1e9, nan, inf, -inf, 1000.0, 4.0})
    for (bool filled : {true, false})
      rows.push_back({"radius " + std::to_string(radius) + (filled ? " filled" : " framed"),
                      [&box, radius, filled](CustomWidget& w) { w.drawRoundedRect(box, radius, filled); }, true});
  for (double size : {nan, inf, -inf, 1e12, 3e9})
    rows.push_back({"text of size " + std::to_string(size),
                    [size](CustomWidget& w) { w.drawText(Point(2, 2), "HHHH", qdn::core::Font(), size); }, false});
  rows.push_back({"text of size 12", [](CustomWidget& w) { w.drawText(Point(2, 2), "HHHH", qdn::core::Font(), 12); },
                  true});
  for (double scale : {1.0, 2.0}) {
    setUIScale(scale);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name + " at " + std::to_string(scale));
      CustomWidget widget(Rect(10, 10, 100, 50));
      const FunctionCallback draw([&] {
        widget.setColor(Color(1, 0, 0, 1));
        row.draw(widget);
      });
      widget.setDrawCallback(&draw);
      Panel panel = makePanel();
      ASSERT_NO_FATAL_FAILURE(showPainted(panel, widget));
      // The box's pixels, its far edges included (a frame's pen is on them).
      const int left = static_cast<int>(box.origin.x * scale), top = static_cast<int>(box.origin.y * scale);
      const int right = static_cast<int>((box.origin.x + box.size.width) * scale);
      const int bottom = static_cast<int>((box.origin.y + box.size.height) * scale);
      const bool text = row.name.rfind("text", 0) == 0;
      int inside = 0, outside = 0;
      const HBITMAP picture = winauto::captureWindow(peerOf(widget));
      ASSERT_NE(picture, nullptr);
      for (int y = 0; y < static_cast<int>(50 * scale); ++y)
        for (int x = 0; x < static_cast<int>(100 * scale); ++x) {
          if ((winauto::pixel(picture, x, y) & 0xFFFFFF) != kRedRGB) continue;
          if (!text && x >= left && x <= right && y >= top && y <= bottom)
            ++inside;
          else
            ++outside;
        }
      ::DeleteObject(picture);
      if (text) {
        EXPECT_EQ(outside > 0, row.draws) << outside << " pixels";
      } else {
        EXPECT_EQ(outside, 0) << "pixels outside the rectangle";
        EXPECT_GT(inside, 0);
      }
      panel.hide();
    }
  }
}

TEST_F(CustomWidgetHandles, PrimitivesOutsideTheDrawCallbackDrawNothing) {
  CustomWidget widget(Rect(10, 10, 100, 50));
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(widget));
  panel.show();
  pump();
  paint(widget);
  const uint32_t before = qdntest::pixelAt(peerOf(widget), 5, 5);
  EXPECT_EQ(widget.drawingContext(), nullptr);
  widget.setColor(Color(1, 0, 0, 1));
  widget.drawRect(Rect(0, 0, 50, 20), true);
  widget.drawText(Point(0, 0), "Hg", qdn::core::Font(), 9);
  EXPECT_EQ(qdntest::pixelAt(peerOf(widget), 5, 5), before);
}

TEST_F(CustomWidgetHandles, TheMouseGivesItsLastActionAndRunsItsCallbacks) {
  CustomWidget widget(Rect(10, 10, 100, 50));
  std::vector<std::string> seen;
  const FunctionCallback down([&] { seen.push_back("down"); });
  const FunctionCallback drag([&] { seen.push_back("drag"); });
  const FunctionCallback up([&] { seen.push_back("up " + std::to_string(widget.lastMouseAction())); });
  const FunctionCallback enter([&] { seen.push_back("enter"); });
  const FunctionCallback leave([&] { seen.push_back("leave"); });
  widget.setMouseDownCallback(&down);
  widget.setMouseDragCallback(&drag);
  widget.setMouseUpCallback(&up);
  widget.setMouseEnterCallback(&enter);
  widget.setMouseLeaveCallback(&leave);
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(widget));
  panel.show();
  const HWND h = peerOf(widget);
  ASSERT_TRUE(winauto::mouseMove(h, 5, 5));
  pump();
  ASSERT_TRUE(winauto::click(h, 5, 5));
  pump();
  EXPECT_EQ(widget.lastMouseAction(), 1) << "a press and release without a move";
  winauto::mouseDown(h, 10, 10);
  winauto::mouseMove(h, 30, 20);
  winauto::mouseUp(h, 30, 20);
  pump();
  EXPECT_EQ(widget.lastMouseAction(), 2) << "with a move in between";
  Point downPoint, current;
  EXPECT_TRUE(widget.mouseInfo(downPoint, current));
  EXPECT_NE(downPoint.x, current.x);
  winauto::mouseMove(h, 500, 500);
  pump();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "enter") << "the first move after entering";
  EXPECT_NE(std::find(seen.begin(), seen.end(), "up 1"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "drag"), seen.end());
  EXPECT_NE(std::find(seen.begin(), seen.end(), "up 2"), seen.end());
  EXPECT_EQ(seen.back(), "leave");
  EXPECT_FALSE(widget.isMouseInside());
}

// What becomes of the control under the pointer: the widget made again
// under the resting pointer (moved over or not before the pointer leaves),
// hidden and shown again, taken out while the pointer leaves and added back,
// another widget's control made at the same point, a press that drags out of
// the window and back. Each time the pointer comes over the widget it enters
// once and leaves once, a move of the press drags, and nothing comes of a
// control made again alone (no enter, no move, no second drag). A press
// holds the pointer until the user ends it, wherever: released over the
// label, over another custom widget, with the right button, after the
// widget's own callback hid and showed it, or made it again, or after the
// program made it again during the press, its release is heard once, and
// the pointer's next plain moves over the widget are moves (the widget,
// draggable by then, runs no drag-and-drop: no "drop"). "|" parts what
// each step of the user or the program made heard.
TEST_F(CustomWidgetHandles, ThePointerEntersAndLeavesOnceWhateverBecomesOfTheControlUnderIt) {
  struct Stage {
    Panel panel = makePanel();
    std::unique_ptr<CustomWidget> widget = std::make_unique<CustomWidget>(Rect(10, 10, 100, 50));
    qdn::core::Label elsewhere{Point(10, 150), "Elsewhere", 80};
    std::string heard;
    std::vector<std::unique_ptr<FunctionCallback>> callbacks;
    // The widget's mouse callbacks add "NAME" (and the other widget's
    // "other NAME") to what is heard.
    void listen(CustomWidget& to, const std::string& prefix) {
      const auto hear = [&](const std::string& what) {
        callbacks.push_back(std::make_unique<FunctionCallback>([this, what] {
          heard += (heard.empty() || heard.back() == '|' ? "" : " ") + what;
        }));
        return callbacks.back().get();
      };
      to.setMouseEnterCallback(hear(prefix + "enter"));
      to.setMouseLeaveCallback(hear(prefix + "leave"));
      to.setMouseMoveCallback(hear(prefix + "move"));
      to.setMouseDownCallback(hear(prefix + "down"));
      to.setMouseDragCallback(hear(prefix + "drag"));
      to.setMouseUpCallback(hear(prefix + "up"));
    }
    // Another custom widget, beside the first.
    std::unique_ptr<CustomWidget> other;
    void addOther() {
      other = std::make_unique<CustomWidget>(Rect(150, 80, 100, 50));
      listen(*other, "other ");
      EXPECT_TRUE(panel.addWidget(*other));
    }
    // The widget drags its text from now on, and hears what is dropped on
    // it.
    void carries() {
      widget->setDraggable(true);
      widget->setDroppable(true);
      callbacks.push_back(std::make_unique<FunctionCallback>([this] { heard += " drop"; }));
      widget->setDropCallback(callbacks.back().get());
    }
    // The widget's own mouse-down callback also does `also`.
    void onDown(const std::function<void()>& also) {
      callbacks.push_back(std::make_unique<FunctionCallback>([this, also] {
        heard += (heard.empty() || heard.back() == '|' ? "" : " ") + std::string("down");
        also();
      }));
      widget->setMouseDownCallback(callbacks.back().get());
    }
    Stage() {
      listen(*widget, "");
      EXPECT_TRUE(panel.addWidget(elsewhere));
      EXPECT_TRUE(panel.addWidget(*widget));
      panel.show();
      pump();
    }
    void step(const std::function<void()>& act) {
      act();
      pump();
      heard += "|";
    }
    // The pointer at (x, y) of the widget's control, and away over the
    // label.
    void at(int x = 20, int y = 20) { step([&] { winauto::mouseMove(peerOf(*widget), x, y); }); }
    void away() { step([&] { winauto::mouseMove(peerOf(elsewhere), 5, 5); }); }
    // A press of the widget at (20, 20), with the right button with
    // `right`; the pointer away over the label and the press released
    // there.
    void press(bool right = false) { step([&] { winauto::mouseDown(peerOf(*widget), 20, 20, right); }); }
    void releaseOverLabel(bool right = false) {
      away();
      step([&] { winauto::mouseUp(peerOf(elsewhere), 5, 5, right); });
    }
    // The widget made draggable, the pointer's two plain moves over it.
    void movePlainly() {
      carries();
      at(30, 20);
      at(40, 20);
    }
    void madeAgain() {
      step([&] {
        panel.removeWidget(*widget);
        pump();
        panel.addWidget(*widget);
      });
    }
  };
  struct Road {
    const char* name;
    std::function<void(Stage&)> take;
    const char* heard;
  };
  const Road roads[] = {
      {"made again under the resting pointer, which leaves and comes back at the same point",
       [](Stage& s) {
         s.at();
         s.madeAgain();
         s.at();  // Windows' move to a control made under the pointer
         s.away();
         s.at();
         s.away();
       },
       "enter|||leave|enter|leave|"},
      {"made again under the resting pointer, which leaves before it moves over the new control",
       [](Stage& s) {
         s.at();
         s.madeAgain();
         s.away();
         s.at();
       },
       "enter||leave|enter|"},
      {"hidden and shown again under the pointer",
       [](Stage& s) {
         s.at();
         s.step([&] { s.widget->setVisible(false); });
         s.step([&] { s.widget->setVisible(true); });
         s.at();
         s.away();
         s.at(30, 20);
       },
       "enter|leave||enter|leave|enter|"},
      {"taken out while the pointer leaves, added back under it",
       [](Stage& s) {
         s.at();
         s.step([&] { s.panel.removeWidget(*s.widget); });
         s.away();
         s.step([&] { s.panel.addWidget(*s.widget); });
         s.at();
       },
       "enter|||leave|enter|"},
      {"another widget's control made at the same point",
       [](Stage& s) {
         s.at();
         auto other = std::make_unique<CustomWidget>(Rect(10, 10, 100, 50));
         s.listen(*other, "other ");
         s.step([&] {
           s.panel.removeWidget(*s.widget);
           s.panel.addWidget(*other);
         });
         s.step([&] { winauto::mouseMove(peerOf(*other), 20, 20); });
         s.away();
         s.panel.removeWidget(*other);
       },
       "enter||other enter|other leave|"},
      {"a press that drags out of the window and back",
       [](Stage& s) {
         s.at();
         s.step([&] { winauto::mouseDown(peerOf(*s.widget), 20, 20); });
         s.at(30, 20);
         s.away();
         s.at(30, 20);
         s.at(40, 20);
         s.step([&] { winauto::mouseUp(peerOf(*s.widget), 40, 20); });
       },
       "enter|down|drag|drag leave|enter|drag|up|"},
      {"a press released over the label",
       [](Stage& s) {
         s.at();
         s.press();
         s.releaseOverLabel();
         s.movePlainly();
       },
       "enter|down|drag leave|up|enter|move|"},
      {"a press released over another custom widget",
       [](Stage& s) {
         s.addOther();
         s.at();
         s.press();
         s.step([&] { winauto::mouseMove(peerOf(*s.other), 20, 20); });
         s.step([&] { winauto::mouseUp(peerOf(*s.other), 20, 20); });
         s.movePlainly();
       },
       "enter|down|drag leave|up|enter|move|"},
      {"a press of the right button released over the label",
       [](Stage& s) {
         s.at();
         s.press(true);
         s.releaseOverLabel(true);
         s.movePlainly();
       },
       "enter|down|drag leave|up|enter|move|"},
      {"a press whose own callback hides and shows the widget",
       [](Stage& s) {
         s.onDown([&] {
           s.widget->setVisible(false);
           s.widget->setVisible(true);
         });
         s.at();
         s.press();
         s.releaseOverLabel();
         s.movePlainly();
       },
       "enter|down up leave|||enter|move|"},
      {"a press whose own callback makes the widget again",
       [](Stage& s) {
         s.onDown([&] {
           s.panel.removeWidget(*s.widget);
           s.panel.addWidget(*s.widget);
         });
         s.at();
         s.press();
         s.step([&] { winauto::mouseUp(peerOf(*s.widget), 20, 20); });
         s.movePlainly();
       },
       "enter|down|up|move|move|"},
      {"a press during which the program makes the widget again",
       [](Stage& s) {
         s.at();
         s.press();
         s.madeAgain();
         s.step([&] { winauto::mouseUp(peerOf(*s.widget), 20, 20); });
         s.movePlainly();
       },
       "enter|down||up|move|move|"},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Stage stage;
    road.take(stage);
    EXPECT_EQ(stage.heard, road.heard);
  }
}

// Every widget kind that drags its text: a drag the user cancels with
// Escape ends the press, and the release that follows over the widget is
// the drag's, no click (no second mouse-up, no click callback, no colour
// picker). A press elsewhere forgets it: the next click on the widget is
// one.
TEST_F(CustomWidgetHandles, ACancelledDragIsHeardOnceAndItsReleaseIsNoClick) {
  using Heard = std::vector<std::string>;
  struct Row {
    const char* name;
    std::function<std::unique_ptr<qdn::core::Widget>(Heard&)> make;
    Heard afterCancel, afterClick;
  };
  std::vector<std::unique_ptr<FunctionCallback>> callbacks;
  const Row rows[] = {
      {"a custom widget",
       [&](Heard& heard) {
         auto widget = std::make_unique<CustomWidget>(Rect(10, 10, 100, 50));
         CustomWidget* w = widget.get();
         callbacks.push_back(std::make_unique<FunctionCallback>(
             [&heard, w] { heard.push_back("up " + std::to_string(w->lastMouseAction())); }));
         widget->setMouseUpCallback(callbacks.back().get());
         widget->setDraggable(true);
         return std::unique_ptr<qdn::core::Widget>(std::move(widget));
       },
       {"up 2"}, {"up 1"}},
      {"a text label",
       [&](Heard& heard) {
         auto label = std::make_unique<qdn::core::Label>(Point(10, 10), "Carried", 100);
         callbacks.push_back(std::make_unique<FunctionCallback>([&heard] { heard.push_back("click"); }));
         label->setClickCallback(callbacks.back().get());
         label->setDraggable(true);
         return std::unique_ptr<qdn::core::Widget>(std::move(label));
       },
       {}, {"click"}},
      {"a colour well",
       [](Heard&) { return std::unique_ptr<qdn::core::Widget>(std::make_unique<qdn::core::ColorWell>(Rect(10, 10, 60, 30))); },
       {}, {"picker"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    vhost::ColorPicker::instance().reset();
    Heard heard;
    std::unique_ptr<qdn::core::Widget> widget = row.make(heard);
    Panel panel = makePanel();
    ASSERT_TRUE(panel.addWidget(*widget));
    panel.show();
    pump();
    const HWND h = peerOf(*widget);
    // What the widget's callbacks heard, and the pickers the well opened.
    const auto taken = [&] {
      Heard all = heard;
      for (int i = 0; i < vhost::ColorPicker::instance().runs(); ++i) all.push_back("picker");
      heard.clear();
      vhost::ColorPicker::instance().reset();
      return all;
    };
    const auto cancelledDrag = [&](HWND releasedOver, int x, int y) {
      vhost::Loop::instance().advance(1000);
      ASSERT_TRUE(winauto::mouseDown(h, 5, 5));
      ASSERT_TRUE(winauto::mouseMove(h, 15, 12));
      winauto::pressKey(VK_ESCAPE);
      ASSERT_TRUE(winauto::mouseUp(releasedOver, x, y));
      pump();
    };
    cancelledDrag(h, 15, 12);
    EXPECT_EQ(taken(), row.afterCancel) << "the drag's release, once";
    cancelledDrag(::GetParent(h), 250, 150);
    taken();
    vhost::Loop::instance().advance(1000);
    ASSERT_TRUE(winauto::click(h, 5, 5));
    pump();
    EXPECT_EQ(taken(), row.afterClick) << "a click after a drag released elsewhere";
    panel.hide();
    pump();
  }
}

// A timer of the plug-in's makes the widget's control again while the user
// holds a press on it: the press goes on with the new control, whose
// release the widget hears once (a label's click, a custom widget's
// mouse-up), and the pointer's plain moves afterwards drag nothing (no drop
// of the widget's own text onto itself).
TEST_F(CustomWidgetHandles, APressOutlivesTheControlATimerMakesAgain) {
  using Heard = std::vector<std::string>;
  struct Row {
    const char* name;
    std::function<std::unique_ptr<qdn::core::Widget>(Heard&)> make;
    Heard heard;
  };
  std::vector<std::unique_ptr<FunctionCallback>> callbacks;
  const auto hear = [&](Heard& heard, const char* what) {
    callbacks.push_back(std::make_unique<FunctionCallback>([&heard, what] { heard.push_back(what); }));
    return callbacks.back().get();
  };
  const Row rows[] = {
      {"a draggable label",
       [&](Heard& heard) {
         auto label = std::make_unique<qdn::core::Label>(Point(10, 10), "Carried", 100);
         label->setClickCallback(hear(heard, "click"));
         label->setDraggable(true);
         label->setDroppable(true);
         label->setDropCallback(hear(heard, "drop"));
         return std::unique_ptr<qdn::core::Widget>(std::move(label));
       },
       {"click"}},
      {"a draggable custom widget",
       [&](Heard& heard) {
         auto widget = std::make_unique<CustomWidget>(Rect(10, 10, 100, 50));
         widget->setMouseUpCallback(hear(heard, "up"));
         widget->setDraggable(true);
         widget->setDroppable(true);
         widget->setDropCallback(hear(heard, "drop"));
         return std::unique_ptr<qdn::core::Widget>(std::move(widget));
       },
       {"up"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Heard heard;
    std::unique_ptr<qdn::core::Widget> widget = row.make(heard);
    Panel panel = makePanel();
    ASSERT_TRUE(panel.addWidget(*widget));
    panel.show();
    pump();
    const HWND before = peerOf(*widget);
    vhost::Loop::instance().advance(1000);
    ASSERT_TRUE(winauto::mouseDown(before, 5, 5));
    pump();
    qdn::plat::scheduleCallback(new qdntest::PlatformFunction([&] {
                                  panel.removeWidget(*widget);
                                  panel.addWidget(*widget);
                                }),
                                0.0);
    vhost::Loop::instance().advance(10);
    pump();
    const HWND after = peerOf(*widget);
    ASSERT_NE(after, before) << "a new control";
    ASSERT_TRUE(winauto::mouseUp(after, 5, 5));
    pump();
    EXPECT_EQ(heard, row.heard) << "the release, once";
    heard.clear();
    ASSERT_TRUE(winauto::mouseMove(after, 15, 12));
    ASSERT_TRUE(winauto::mouseMove(after, 25, 8));
    pump();
    EXPECT_EQ(heard, Heard()) << "plain moves drag nothing";
    EXPECT_EQ(::GetCapture(), nullptr) << "the pointer given back";
    panel.hide();
    pump();
  }
}

TEST_F(CustomWidgetHandles, DuplicatesCloneTheCallbacksAndStartWithBothFlags) {
  CustomWidget widget(Rect(10, 10, 100, 50));
  EXPECT_EQ(widget.type(), qdn::core::WidgetTypeCustomWidget);
  const FunctionCallback nothing([] {});
  widget.setDrawCallback(&nothing);
  widget.setDropCallback(&nothing);
  widget.setFillsBackground(false);
  widget.setFocusOnClick(false);
  widget.setDragData("carried");
  EXPECT_FALSE(widget.fillsBackground() || widget.focusOnClick());
  std::unique_ptr<CustomWidget> copy(static_cast<CustomWidget*>(widget.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == widget);
  EXPECT_NE(copy->drawCallback(), nullptr);
  EXPECT_NE(copy->drawCallback(), widget.drawCallback()) << "a clone";
  EXPECT_NE(copy->dropCallback(), nullptr);
  EXPECT_TRUE(copy->fillsBackground() && copy->focusOnClick());
  std::unique_ptr<CustomWidget> wrapped(qdn::core::__wrapAs<CustomWidget>(qdn::core::__toolkitObject(widget)));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_TRUE(*wrapped == widget);
  EXPECT_EQ(wrapped->dragData(), "carried");

  CustomWidget empty;
  Point a, b;
  EXPECT_FALSE(empty.mouseInfo(a, b));
  EXPECT_EQ(empty.drawCallback(), nullptr);
  EXPECT_EQ(empty.duplicate(), nullptr);
  EXPECT_EQ(empty.popupPanel(), nullptr);
}

TEST_F(CustomWidgetHandles, OnlyAPanelIsLinkedAsThePopupPanel) {
  CustomWidget widget(Rect(10, 10, 100, 50));
  qdn::core::ModalDialog dialog("Not a panel", Size(100, 100));
  Panel asDialog;
  asDialog = dialog;
  widget.setPopupPanel(asDialog);
  EXPECT_EQ(widget.popupPanel(), nullptr) << "a modal dialog links nothing";
  Panel panel = makePanel();
  widget.setPopupPanel(panel);
  std::unique_ptr<Panel> linked(widget.popupPanel());
  ASSERT_NE(linked, nullptr);
  EXPECT_TRUE(*linked == panel);
  widget.showPopupPanel(Point(5, 5));
  widget.hidePopupPanel();
  widget.clearPopupPanel();
  EXPECT_EQ(widget.popupPanel(), nullptr);
}

// The linked panel pops up at the widget's screen rectangle plus the point
// and 8 points lower, its size plus 6 points each way; a second call hides
// it, and a call just after it hid on losing activation leaves it hidden.
TEST_F(CustomWidgetHandles, ShowPopupPanelPlacesSizesAndTogglesTheLinkedPanel) {
  CustomWidget widget(Rect(40, 30, 100, 50));
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(widget));
  panel.show();
  Panel linked("Linked", Size(200, 120), false, false, qdn::core::ImageIDs());
  widget.setPopupPanel(linked);
  qdn::pui::__UIGlobals* ui = qdn::aip::existingPluginGlobals()->uiGlobals;
  const size_t before = ui->borderlessPanels.size();

  widget.showPopupPanel(Point(5, 7));
  ASSERT_EQ(ui->borderlessPanels.size(), before + 1);
  qdn::pui::BorderlessPanel* popup = ui->borderlessPanels.back();
  ASSERT_TRUE(popup->isShown());
  EXPECT_FALSE(popup->isModal());
  EXPECT_EQ(popup->size().width, 206);
  EXPECT_EQ(popup->size().height, 126);
  RECT place{}, outer{};
  ::GetWindowRect(peerOf(widget), &place);
  const HWND popupWindow = popup->platformWindow()->GetSafeHwnd();
  ::GetWindowRect(popupWindow, &outer);
  EXPECT_EQ(outer.left, place.left + 5);
  EXPECT_EQ(outer.top, place.top + 7 + 8);
  EXPECT_EQ(outer.right - outer.left, 206);
  EXPECT_EQ(outer.bottom - outer.top, 126);

  widget.showPopupPanel(Point(5, 7));
  EXPECT_FALSE(popup->isShown()) << "a second call hides it";
  widget.showPopupPanel(Point(5, 7));
  EXPECT_TRUE(popup->isShown()) << "a third opens it again";
  widget.hidePopupPanel();
  EXPECT_FALSE(popup->isShown());
  widget.hidePopupPanel();
  EXPECT_FALSE(popup->isShown()) << "hiding a hidden panel does nothing";

  // Losing the activation hides it (0.05 s later); a call within 0.2 s of
  // that leaves it hidden, a later one opens it.
  widget.showPopupPanel(Point(5, 7));
  ASSERT_TRUE(popup->isShown());
  ::SetActiveWindow(popupWindow);
  ::SetActiveWindow(::GetAncestor(peerOf(widget), GA_ROOT));
  winauto::advanceClock(60);
  pump();
  ASSERT_FALSE(popup->isShown());
  winauto::advanceClock(150);
  widget.showPopupPanel(Point(5, 7));
  EXPECT_FALSE(popup->isShown()) << "within 0.2 s of hiding";
  winauto::advanceClock(60);
  widget.showPopupPanel(Point(5, 7));
  EXPECT_TRUE(popup->isShown()) << "0.2 s or later";
  widget.clearPopupPanel();
  EXPECT_EQ(ui->borderlessPanels.size(), before) << "unlinking deletes the popup";
}

// In a modal dialog the pop-up runs modally; the dialog goes on once it
// ends.
TEST_F(CustomWidgetHandles, AWidgetInAModalDialogPopsAModalPanelUp) {
  CustomWidget widget(Rect(20, 20, 80, 40));
  Panel linked("Linked", Size(120, 60), false, false, qdn::core::ImageIDs());
  widget.setPopupPanel(linked);
  qdn::core::ModalDialog dialog("Modal", Size(300, 200));
  ASSERT_TRUE(dialog.addWidget(widget));
  qdn::pui::__UIGlobals* ui = qdn::aip::existingPluginGlobals()->uiGlobals;
  std::vector<std::string> steps;
  winauto::setModalHandler([&](HWND window, int call) {
    qdn::pui::BorderlessPanel* popup = ui->borderlessPanels.empty() ? nullptr : ui->borderlessPanels.back();
    if (popup && popup->platformWindow()->GetSafeHwnd() == window) {
      steps.push_back(popup->isModal() ? "modal popup" : "popup");
      popup->hide();
    } else if (call == 0) {
      steps.push_back("dialog");
      widget.showPopupPanel(Point(0, 0));
      steps.push_back("dialog again");
      dialog.dismiss();
    }
  });
  dialog.show();
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"dialog", "modal popup", "dialog again"}));
  widget.clearPopupPanel();
}

// A widget inside a shown borderless panel keeps that panel open while its
// own pop-up shows, and the two close together.
TEST_F(CustomWidgetHandles, AWidgetInABorderlessPanelFlagsThatPanelAsItsPopupsParent) {
  CustomWidget widget(Rect(5, 5, 60, 30));
  Panel linked("Linked", Size(120, 60), false, false, qdn::core::ImageIDs());
  widget.setPopupPanel(linked);
  qdn::pui::BorderlessPanel outer(false, qdn::aip::Point(300, 100), qdn::aip::Size(100, 60));
  outer.window()->addWidget(toolkit(widget));
  outer.show(nullptr);
  widget.showPopupPanel(Point(0, 0));
  qdn::pui::__UIGlobals* ui = qdn::aip::existingPluginGlobals()->uiGlobals;
  qdn::pui::BorderlessPanel* popup = ui->borderlessPanels.back();
  ASSERT_NE(popup, &outer);
  EXPECT_TRUE(popup->isShown());
  EXPECT_EQ(popup->childPanel(), &outer);
  winauto::advanceClock(100);
  pump();
  EXPECT_TRUE(outer.isShown()) << "the pop-up taking the activation leaves it open";
  EXPECT_TRUE(popup->isShown());
  widget.clearPopupPanel();
  outer.window()->removeWidget(toolkit(widget));
}

}  // namespace qdncoreCustomWidgetTest
}  // namespace
