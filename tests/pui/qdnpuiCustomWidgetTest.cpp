// The custom widget's event runners (once per event, inside a host
// application context, the current widget recorded, never re-entered), its
// callbacks' ownership, its copies and its state without a peer.

#include "qdnpuiCustomWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qdnTestSlots.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiUIGlobals.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::CustomWidget;
using qdn::pui::Widget;
using qdn::pui::__UIGlobals;
using qdntest::FunctionCallback;

class CustomWidgetTest : public qdntest::UIToolkitTest {
 protected:
  // Reads the toolkit state through the plug-in's globals on each call, so the tests look at the
  // same record the runners write to.
  __UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }
  static int openContexts() { return vhost::Application::instance().openContexts(); }
};

// One event of the widget: its setter, its runner and where the toolkit
// state records its current widget.
struct EventRow {
  const char* name;
  // Pointers to members let one loop drive every event. They are applied as
  // (widget.*row.set)(callback), and for virtual functions such a call still reaches the override
  // of the object's own class.
  void (CustomWidget::*set)(qdn::core::Callback*);
  qdn::core::Callback* (CustomWidget::*get)() const;
  bool (CustomWidget::*run)();
  // Points to a data member of the toolkit state, not to a widget: ui()->*row.current reads or
  // writes the slot for this event.
  Widget* __UIGlobals::*current;
};

// Seven events share these rules. The drag-over and drop callbacks have no row here, so the copy
// test handles them by name.
const EventRow kEvents[] = {
    {"enter", &CustomWidget::setMouseEnterCallback, &CustomWidget::mouseEnterCallback, &CustomWidget::mouseEntered,
     &__UIGlobals::currentMouseEnterWidget},
    {"move", &CustomWidget::setMouseMoveCallback, &CustomWidget::mouseMoveCallback, &CustomWidget::onMouseMove,
     &__UIGlobals::currentMouseMoveWidget},
    {"leave", &CustomWidget::setMouseLeaveCallback, &CustomWidget::mouseLeaveCallback, &CustomWidget::mouseLeft,
     &__UIGlobals::currentMouseLeaveWidget},
    {"down", &CustomWidget::setMouseDownCallback, &CustomWidget::mouseDownCallback, &CustomWidget::onMouseDown,
     &__UIGlobals::currentMouseDownWidget},
    {"drag", &CustomWidget::setMouseDragCallback, &CustomWidget::mouseDragCallback, &CustomWidget::onMouseDrag,
     &__UIGlobals::currentMouseDragWidget},
    {"up", &CustomWidget::setMouseUpCallback, &CustomWidget::mouseUpCallback, &CustomWidget::onMouseUp,
     &__UIGlobals::currentMouseUpWidget},
    {"draw", &CustomWidget::setDrawCallback, &CustomWidget::drawCallback, &CustomWidget::onDraw,
     &__UIGlobals::currentDrawWidget},
};

// Each runner: false without a callback; with one, the callback runs once
// inside one host context with the widget recorded as the event's current
// widget, and the same event caused from inside it is not run again.
TEST_F(CustomWidgetTest, EachRunnerRunsItsCallbackOnceInsideAHostContextAndIsNotReentered) {
  for (const EventRow& row : kEvents) {
    SCOPED_TRACE(row.name);
    CustomWidget widget(Rect(0, 0, 40, 20));
    // Serves as a stale entry: it is recorded as the current widget before the run, so the test
    // shows that the runner overwrites what it finds there.
    CustomWidget other(Rect(0, 0, 40, 20));
    EXPECT_FALSE((widget.*row.run)());
    int calls = 0, contextsInside = 0;
    // Starts as true so that the later check for false can pass only if the callback ran and its
    // nested call was refused.
    bool nested = true;
    Widget* recorded = nullptr;
    (widget.*row.set)(new FunctionCallback([&] {
      ++calls;
      contextsInside = openContexts();
      recorded = ui()->*row.current;
      // Causes the same event again from inside its own callback. The runner must return false
      // without calling the callback; otherwise this would recurse without end.
      nested = (widget.*row.run)();
    }));
    ui()->*row.current = &other;
    EXPECT_TRUE((widget.*row.run)());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(contextsInside, 1);
    // The context opened for the callback is closed again by the time the runner returns, so the
    // count goes from 1 inside back to 0.
    EXPECT_EQ(openContexts(), 0);
    EXPECT_FALSE(nested) << "the event caused from inside its own callback";
    EXPECT_EQ(recorded, &widget);
    EXPECT_EQ(ui()->*row.current, &widget) << "left set after the callback";
    // Free again afterwards.
    EXPECT_TRUE((widget.*row.run)());
    // The refusal lasts only while the callback runs. The second outer run adds one call and its
    // own nested attempt adds none, so the total is 2 and not 4.
    EXPECT_EQ(calls, 2);
  }
  EXPECT_TRUE(vhost::Application::instance().contextFaults().empty());
}

TEST_F(CustomWidgetTest, ASetterDeletesTheCallbackItReplacesButNotTheSameOne) {
  for (const EventRow& row : kEvents) {
    SCOPED_TRACE(row.name);
    // Declared outside the inner block because the widget's destructor deletes the second
    // callback, and that deletion is counted here after the widget is gone.
    qdntest::CountingCallback::Counts first, second;
    {
      CustomWidget widget(Rect(0, 0, 10, 10));
      auto* kept = new qdntest::CountingUICallback(first);
      (widget.*row.set)(kept);
      (widget.*row.set)(kept);
      // Setting the pointer already held must not delete it, or the widget would keep a dangling
      // pointer. Replacing it with another object does delete it, so the count goes to 1 only
      // after the next set.
      EXPECT_EQ(first.deletions, 0);
      EXPECT_EQ((widget.*row.get)(), kept);
      (widget.*row.set)(new qdntest::CountingUICallback(second));
      EXPECT_EQ(first.deletions, 1);
      EXPECT_EQ(second.deletions, 0);
    }
    EXPECT_EQ(second.deletions, 1) << "the widget deletes its callbacks";
  }
}

TEST_F(CustomWidgetTest, ACopyStartsWithBothFlagsTrueAndClonesEveryCallback) {
  qdntest::CountingCallback::Counts counts;
  CustomWidget source(Rect(5, 6, 70, 30));
  // The source gets values that differ from a new widget's, both flags false and a red drawing
  // colour, so the checks below can tell a fresh start from a copied value.
  source.setErasesBackground(false);
  source.setFocusOnClick(false);
  source.setDrawColor(qdn::aip::Color(1, 0, 0, 1));
  // Every callback reports to the same counts, and so do the clones made from them; the total at
  // the end therefore adds up over all events.
  for (const EventRow& row : kEvents) (source.*row.set)(new qdntest::CountingUICallback(counts));
  source.setDragOverCallback(new qdntest::CountingUICallback(counts));
  source.setDropCallback(new qdntest::CountingUICallback(counts));

  // clone() returns a new object that the caller owns, typed as the base class, hence the cast
  // before the custom widget's own members can be read.
  std::unique_ptr<Widget> copy(source.clone());
  auto* custom = dynamic_cast<CustomWidget*>(copy.get());
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->type(), Widget::kCustomWidget);
  EXPECT_TRUE(custom->erasesBackground());
  EXPECT_TRUE(custom->focusOnClick());
  EXPECT_TRUE(custom->isMouseTracking());
  EXPECT_EQ(custom->drawColor().r, 0.0) << "drawing starts in black";
  const Rect frame = custom->frame();
  EXPECT_EQ(frame.origin.x, 5);
  EXPECT_EQ(frame.size.width, 70);
  for (const EventRow& row : kEvents) {
    SCOPED_TRACE(row.name);
    ASSERT_NE((custom->*row.get)(), nullptr);
    EXPECT_NE((custom->*row.get)(), (source.*row.get)()) << "a clone, not the same object";
    EXPECT_TRUE((custom->*row.run)());
  }
  EXPECT_NE(custom->dragOverCallback(), nullptr);
  EXPECT_NE(custom->dropCallback(), nullptr);
  // The drop callback must be a separate object, as both widgets delete what they hold and a
  // shared one would be deleted twice.
  EXPECT_NE(custom->dropCallback(), source.dropCallback());
  // The loop above ran each of the seven events once on the copy. The drag-over and drop callbacks
  // were cloned but not run, so they add nothing.
  EXPECT_EQ(counts.calls, 7);
}

TEST_F(CustomWidgetTest, WithoutAPeerThereIsNoDrawingContextAndNothingToDrawOn) {
  CustomWidget widget(Rect(0, 0, 40, 20));
  // A made-up non-null handle, never used for drawing. The null expected later can come only from
  // drawingContext() being called inside the callback.
  HDC inside = reinterpret_cast<HDC>(1);
  widget.setDrawCallback(new FunctionCallback([&] {
    inside = widget.drawingContext();
    // Every primitive does nothing here (no peer to draw on).
    widget.drawLine(Point(0, 0), Point(10, 10));
    widget.drawRect(Rect(0, 0, 5, 5), true);
    widget.drawText(Point(0, 0), "text", nullptr, 9);
  }));
  EXPECT_EQ(widget.drawingContext(), nullptr);
  // The runner reports that the callback ran, although there was nothing to draw on; true does not
  // mean that pixels were produced.
  EXPECT_TRUE(widget.onDraw());
  EXPECT_EQ(inside, nullptr);
  // The colour may be set at any time; the next draw starts in black again.
  widget.setDrawColor(qdn::aip::Color(0.2, 0.4, 0.6, 0.5));
  EXPECT_EQ(widget.drawColor().g, 0.4);
  EXPECT_EQ(widget.drawColor().a, 0.5);
  // The expectation sits inside the callback because the reset to black happens as part of onDraw,
  // before the callback: green is 0.4 when set from outside and 0.0 once drawing starts.
  widget.setDrawCallback(new FunctionCallback([&] { EXPECT_EQ(widget.drawColor().g, 0.0); }));
  widget.onDraw();
}

// The widget's own operations follow the widget operations in their order,
// the peer's pointer notices last.
TEST(CustomWidgetTable, ItsOwnOperationsComeInTheirOrder) {
  // Slots are compared from redraw onwards, in the order listed. A virtual function added, removed
  // or moved among these shifts the ones after it, so the list and the class must change together.
  qdntest::expectSlotsInOrder(
      qdntest::slotOf(&CustomWidget::redraw), {
             QDN_SLOT(CustomWidget, redraw),
             QDN_SLOT(CustomWidget, mouseEnterCallback),
             QDN_SLOT(CustomWidget, setMouseEnterCallback),
             QDN_SLOT(CustomWidget, mouseMoveCallback),
             QDN_SLOT(CustomWidget, setMouseMoveCallback),
             QDN_SLOT(CustomWidget, mouseLeaveCallback),
             QDN_SLOT(CustomWidget, setMouseLeaveCallback),
             QDN_SLOT(CustomWidget, mouseDownCallback),
             QDN_SLOT(CustomWidget, setMouseDownCallback),
             QDN_SLOT(CustomWidget, mouseDragCallback),
             QDN_SLOT(CustomWidget, setMouseDragCallback),
             QDN_SLOT(CustomWidget, mouseUpCallback),
             QDN_SLOT(CustomWidget, setMouseUpCallback),
             QDN_SLOT(CustomWidget, drawingContext),
             QDN_SLOT(CustomWidget, drawCallback),
             QDN_SLOT(CustomWidget, setDrawCallback),
             QDN_SLOT(CustomWidget, erasesBackground),
             QDN_SLOT(CustomWidget, setErasesBackground),
             QDN_SLOT(CustomWidget, focusOnClick),
             QDN_SLOT(CustomWidget, setFocusOnClick),
             QDN_SLOT(CustomWidget, setDrawColor),
             QDN_SLOT(CustomWidget, drawLine),
             QDN_SLOT(CustomWidget, drawRect),
             QDN_SLOT(CustomWidget, drawRoundedRect),
             QDN_SLOT(CustomWidget, drawEllipse),
             QDN_SLOT(CustomWidget, drawPolygon),
             QDN_SLOT(CustomWidget, drawImage),
             QDN_SLOT(CustomWidget, drawText),
             QDN_SLOT(CustomWidget, popupPanel),
             QDN_SLOT(CustomWidget, setPopupPanel),
             QDN_SLOT(CustomWidget, showPopup),
             QDN_SLOT(CustomWidget, hidePopup),
             QDN_SLOT(CustomWidget, mouseEntered),
             QDN_SLOT(CustomWidget, mouseLeft),
         });
}

}  // namespace
