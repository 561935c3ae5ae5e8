// The widget event mixins: callbacks run once, inside a host application
// context, never re-entered for the same widget and event; the sources
// client code reads; focus and blur pairing; reorder paths; the mouse state
// machine.

#include "qdnpuiWidgetEvents.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "qdnTestSlots.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiUIGlobals.h"
#include "vhApplication.h"

namespace {
namespace qdnpuiWidgetEventsTest {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::CustomEventsWidget;
using qdn::pui::IdPath;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;
using qdntest::TestWidget;

class WidgetEventsTest : public qdntest::UIToolkitTest {
 protected:
  qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }
  static int openContexts() { return vhost::Application::instance().openContexts(); }

  TestWidget a{Rect(10, 20, 80, 21), "A"};
  TestWidget b{Rect(10, 60, 80, 21), "B"};
};

// A callback of the public API that counts its calls and its deletion.
class CountingCallback : public qdn::core::Callback {
 public:
  CountingCallback(int& calls, int& deletions) : calls_(calls), deletions_(deletions) {}
  ~CountingCallback() override { ++deletions_; }
  void call() override { ++calls_; }
  Callback* clone() const override { return new CountingCallback(calls_, deletions_); }

 private:
  int& calls_;
  int& deletions_;
};

// A case of the table below for the widgets of one mixin: sets the
// callback on the widget's `Mixin` and runs the event; false (the
// callback deleted unset) for a widget without the mixin.
template <class Mixin, class Set, class Event>
std::function<bool(qdn::pui::Widget*, qdn::core::Callback*)> mixinCase(Set set, Event event) {
  return [set, event](qdn::pui::Widget* widget, qdn::core::Callback* callback) {
    auto* mixin = dynamic_cast<Mixin*>(widget);
    if (!mixin) {
      delete callback;
      return false;
    }
    set(mixin, callback);
    event(mixin);
    return true;
  };
}

// The click of the peer reaches the client's callback once, inside a host
// application context; a click of the same widget from inside is dropped,
// one of another widget runs.
TEST_F(WidgetEventsTest, AClickByTheUserRunsTheCallbackOnceInsideAHostContext) {
  ContentWindow content(300, 200);
  content.window()->addWidget(&a);
  content.window()->addWidget(&b);
  int clicks = 0, otherClicks = 0, contextsInside = 0;
  qdn::pui::Widget* sourceInside = nullptr;
  a.setClickCallback(new FunctionCallback([&] {
    ++clicks;
    contextsInside = openContexts();
    sourceInside = qdn::pui::currentClickWidget();
    a.click();  // re-entry: dropped
    b.click();  // another widget: runs
  }));
  b.setClickCallback(new FunctionCallback([&] { ++otherClicks; }));

  ASSERT_TRUE(winauto::click(a.platformWidget()->GetSafeHwnd()));
  pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 1);
  EXPECT_EQ(contextsInside, 1);
  EXPECT_EQ(openContexts(), 0);
  EXPECT_EQ(sourceInside, &a);
  EXPECT_EQ(qdn::pui::currentClickWidget(), &b);  // left set afterwards
  EXPECT_EQ(a.downs, 1);
  EXPECT_EQ(a.ups, 1);
  EXPECT_EQ(a.lastMouseAction(), CustomEventsWidget::kClick);
  EXPECT_TRUE(vhost::Application::instance().contextFaults().empty());

  // The next click runs it again.
  ASSERT_TRUE(winauto::click(a.platformWidget()->GetSafeHwnd()));
  pump();
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetEventsTest, AClickOnADisabledWidgetRecordsItsSourceButRunsNoCallback) {
  int clicks = 0, doubles = 0;
  a.setClickCallback(new FunctionCallback([&] { ++clicks; }));
  a.setDoubleClickCallback(new FunctionCallback([&] { ++doubles; }));
  a.setEnabled(false);
  a.click();
  a.doubleClick();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(doubles, 0);
  EXPECT_EQ(ui()->clickWidget, &a);
  EXPECT_EQ(ui()->doubleClickWidget, &a);
  a.setEnabled(true);
  a.doubleClick();
  EXPECT_EQ(doubles, 1);
}

TEST_F(WidgetEventsTest, WithoutTheToolkitStateClicksDoNothingAndValueEventsStillRun) {
  int clicks = 0, changes = 0, focuses = 0;
  a.setClickCallback(new FunctionCallback([&] { ++clicks; }));
  a.setValueChangedCallback(new FunctionCallback([&] { ++changes; }));
  a.setFocusCallback(new FunctionCallback([&] { ++focuses; }));
  qdn::pui::__UIGlobals* state = ui();
  qdn::aip::existingPluginGlobals()->uiGlobals = nullptr;
  a.click();
  a.valueChanged();
  a.focused();
  EXPECT_EQ(qdn::pui::currentClickWidget(), nullptr);
  qdn::aip::existingPluginGlobals()->uiGlobals = state;
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(focuses, 1);
  EXPECT_EQ(state->valueChangedWidget, nullptr);  // no source recorded
}

TEST_F(WidgetEventsTest, ValueEventsRecordTheirSourcesAndAreNotReentered) {
  int changed = 0;
  a.setValueChangedCallback(new FunctionCallback([&] {
    ++changed;
    a.valueChanged();
  }));
  a.valueChanged();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(qdn::pui::currentValueChangedWidget(), &a);
  // A widget with no callback is still recorded.
  b.valueChanged();
  EXPECT_EQ(qdn::pui::currentValueChangedWidget(), &b);
}

TEST_F(WidgetEventsTest, EachFocusIsFollowedByAtMostOneBlur) {
  std::vector<std::string> events;
  a.setFocusCallback(new FunctionCallback([&] { events.push_back("focus A"); }));
  a.setBlurCallback(new FunctionCallback([&] { events.push_back("blur A"); }));
  b.setFocusCallback(new FunctionCallback([&] { events.push_back("focus B"); }));
  b.setBlurCallback(new FunctionCallback([&] { events.push_back("blur B"); }));

  a.focused(), a.blurred(), b.focused(), b.blurred(), a.focused();
  EXPECT_EQ(events, (std::vector<std::string>{"focus A", "blur A", "focus B", "blur B", "focus A"}));

  events.clear();
  b.blurred();  // not the focused widget
  a.blurred();
  a.focused();  // focused again with no other widget in between: nothing
  a.blurred();  // and no second blur
  EXPECT_EQ(events, (std::vector<std::string>{"blur A"}));
  EXPECT_EQ(ui()->focusedWidget, &a);
  EXPECT_EQ(ui()->blurredWidget, &a);
}

TEST_F(WidgetEventsTest, ASetterDeletesTheCallbackItReplacesUnlessItIsTheSame) {
  int calls = 0, deletions = 0;
  auto* first = new CountingCallback(calls, deletions);
  a.setClickCallback(first);
  a.setClickCallback(first);
  EXPECT_EQ(deletions, 0);
  a.setClickCallback(new CountingCallback(calls, deletions));
  EXPECT_EQ(deletions, 1);
  {
    TestWidget owner(Rect(0, 0, 10, 10), "");
    owner.setDropCallback(new CountingCallback(calls, deletions));
    owner.setReorderCallback(new CountingCallback(calls, deletions));
  }
  EXPECT_EQ(deletions, 3);  // the destructor deletes what it holds
}

TEST_F(WidgetEventsTest, DroppedTextAndPointAreReadableOnlyWhileTheDropCallbackRuns) {
  std::string textInside;
  Point pointInside, dragInside;
  a.setDropCallback(new FunctionCallback([&] {
    textInside = a.droppedText();
    pointInside = a.dropPoint();
  }));
  a.setDragOverCallback(new FunctionCallback([&] { dragInside = a.dragPoint(); }));
  a.dragOver(Point(3, 4));
  a.drop("RGB(255,0,0)", Point(5, 6));
  EXPECT_EQ(textInside, "RGB(255,0,0)");
  EXPECT_EQ(pointInside.x, 5);
  EXPECT_EQ(dragInside.y, 4);
  EXPECT_EQ(a.droppedText(), "");
  EXPECT_EQ(a.dropPoint().x, 0);
  EXPECT_EQ(a.dragPoint().x, 0);
  EXPECT_EQ(qdn::pui::currentDropWidget, &a);
  EXPECT_EQ(qdn::pui::currentDragOverWidget, &a);
  // Disabled: recorded, not run.
  textInside.clear();
  b.setDropCallback(new FunctionCallback([&] { textInside = "ran"; }));
  b.setEnabled(false);
  b.drop("x", Point());
  EXPECT_EQ(qdn::pui::currentDropWidget, &b);
  EXPECT_EQ(textInside, "");
}

// A callback that raises ends the event all the same: what it could read
// is forgotten, and the next event runs.
TEST_F(WidgetEventsTest, DroppedTextAndPointAreForgottenWhenTheCallbackRaises) {
  a.setDropCallback(new FunctionCallback([] { throw std::runtime_error("drop"); }));
  a.setDragOverCallback(new FunctionCallback([] { throw std::runtime_error("drag"); }));
  EXPECT_THROW(a.dragOver(Point(3, 4)), std::runtime_error);
  EXPECT_THROW(a.drop("RGB(255,0,0)", Point(5, 6)), std::runtime_error);
  EXPECT_EQ(a.droppedText(), "");
  EXPECT_EQ(a.dropPoint().x, 0);
  EXPECT_EQ(a.dragPoint().x, 0);
  EXPECT_THROW(a.drop("again", Point(1, 1)), std::runtime_error) << "the next drop runs";
}

TEST_F(WidgetEventsTest, APotentialReorderRunsOnceForTheSamePaths) {
  int calls = 0;
  a.setPotentialReorderCallback(new FunctionCallback([&] {
    ++calls;
    a.setReorderAccepted(false);
  }));
  const IdPath source{"root", "x"}, target{"root", "y"}, other{"root", "z"};
  EXPECT_TRUE(a.potentialReorder(source, target));
  EXPECT_FALSE(a.isReorderAccepted());
  EXPECT_FALSE(a.potentialReorder(source, target));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(a.potentialReorder(source, other));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(a.potentialTarget(), other);
  // Another widget asked in between: the same paths count again.
  EXPECT_TRUE(b.potentialReorder(source, other));
  EXPECT_TRUE(a.potentialReorder(source, other));
  EXPECT_EQ(calls, 3);
  a.setEnabled(false);
  EXPECT_FALSE(a.potentialReorder(other, source));
  EXPECT_EQ(qdn::pui::currentReorderWidget, &a);
}

TEST_F(WidgetEventsTest, AReorderHandsThePathsToItsCallbackAndThenForgetsAllFour) {
  IdPath sourceInside, targetInside;
  a.setReorderCallback(new FunctionCallback([&] {
    sourceInside = a.reorderSource();
    targetInside = a.reorderTarget();
  }));
  a.potentialReorder({"x"}, {"y"});
  a.reorder({"x"}, {"y", ""});
  EXPECT_EQ(sourceInside, IdPath{"x"});
  EXPECT_EQ(targetInside, (IdPath{"y", ""}));
  EXPECT_TRUE(a.reorderSource().empty());
  EXPECT_TRUE(a.reorderTarget().empty());
  EXPECT_TRUE(a.potentialSource().empty());
  EXPECT_TRUE(a.potentialTarget().empty());
  EXPECT_EQ(qdn::pui::currentReorderDropWidget, &a);
}

// Each event's callback deletes its widget, as a client may whose last use
// of the widget the event was: the callback runs once and nothing of the
// widget is touched after it. Under the address sanitizer a write to the
// widget after the callback is a use of freed memory. The edit widgets
// run their value events through their own forms, which keep the last key
// and keep either event from running inside the other's callback.
TEST_F(WidgetEventsTest, AWidgetDeletedByItsEventsCallbackIsTouchedNoMore) {
  using qdn::pui::Widget;
  struct Kind {
    const char* name;
    std::function<Widget*()> make;
  };
  const Kind kinds[] = {
      {"a widget of every mixin", [] { return new TestWidget(Rect(10, 100, 80, 21), "G"); }},
      {"a text field", [] { return new qdn::pui::TextField(Point(10, 100), 80, "G"); }},
      {"a text view", [] { return new qdn::pui::TextView(Rect(10, 100, 80, 40), "G", true); }},
      {"a combo box", [] { return new qdn::pui::ComboBox(Rect(10, 100, 80, 22)); }},
  };
  using Case = std::function<bool(Widget*, qdn::core::Callback*)>;
  const std::pair<const char*, Case> cases[] = {
      {"click", mixinCase<qdn::pui::ClickWidget>([](auto* m, auto* c) { m->setClickCallback(c); },
                                                 [](auto* m) { m->click(); })},
      {"double click", mixinCase<qdn::pui::ClickWidget>([](auto* m, auto* c) { m->setDoubleClickCallback(c); },
                                                        [](auto* m) { m->doubleClick(); })},
      {"focus", mixinCase<qdn::pui::FocusableWidget>([](auto* m, auto* c) { m->setFocusCallback(c); },
                                                     [](auto* m) { m->focused(); })},
      {"blur", mixinCase<qdn::pui::BlurrableWidget>([](auto* m, auto* c) { m->setBlurCallback(c); },
                                                    [](auto* m) {
                                                      if (auto* f = dynamic_cast<qdn::pui::FocusableWidget*>(m))
                                                        f->focused();
                                                      m->blurred();
                                                    })},
      {"value changed", mixinCase<qdn::pui::ValueChangedWidget>(
                            [](auto* m, auto* c) { m->setValueChangedCallback(c); }, [](auto* m) { m->valueChanged(); })},
      {"value changing", mixinCase<qdn::pui::ValueChangingWidget>(
                             [](auto* m, auto* c) { m->setValueChangingCallback(c); },
                             [](auto* m) { m->valueChanging(); })},
      {"drag over", mixinCase<qdn::pui::DroppableWidget>([](auto* m, auto* c) { m->setDragOverCallback(c); },
                                                         [](auto* m) { m->dragOver(Point(1, 2)); })},
      {"drop", mixinCase<qdn::pui::DroppableWidget>([](auto* m, auto* c) { m->setDropCallback(c); },
                                                    [](auto* m) { m->drop("x", Point(1, 2)); })},
      {"potential reorder",
       mixinCase<qdn::pui::ReorderableWidget>([](auto* m, auto* c) { m->setPotentialReorderCallback(c); },
                                              [](auto* m) { m->potentialReorder({"x"}, {"y"}); })},
      {"reorder", mixinCase<qdn::pui::ReorderableWidget>([](auto* m, auto* c) { m->setReorderCallback(c); },
                                                         [](auto* m) { m->reorder({"x"}, {"y"}); })},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    int ran = 0;
    for (const auto& [name, run] : cases) {
      SCOPED_TRACE(name);
      Widget* widget = kind.make();
      int runs = 0;
      const bool has = run(widget, new FunctionCallback([&runs, &widget] {
        ++runs;
        delete widget;
        widget = nullptr;
      }));
      if (has) {
        ++ran;
        EXPECT_EQ(1, runs);
        EXPECT_EQ(nullptr, widget);
      }
      delete widget;
    }
    EXPECT_GT(ran, 0);
  }
}

// A widget that goes is no longer the source of any drag-and-drop event: a
// widget made later at its address is not taken for it.
TEST_F(WidgetEventsTest, AWidgetThatGoesIsNoLongerTheSourceOfItsDragAndDropEvents) {
  auto* gone = new TestWidget(Rect(10, 100, 80, 21), "G");
  gone->setReorderCallback(new FunctionCallback([] {}));
  gone->dragOver(Point(1, 2));
  gone->drop("x", Point(1, 2));
  gone->potentialReorder({"x"}, {"y"});
  gone->reorder({"x"}, {"y"});
  for (qdn::pui::Widget* current : {qdn::pui::currentDragOverWidget, qdn::pui::currentDropWidget,
                                    qdn::pui::currentReorderWidget, qdn::pui::currentReorderDropWidget})
    ASSERT_EQ(current, gone);
  delete gone;
  for (qdn::pui::Widget* current : {qdn::pui::currentDragOverWidget, qdn::pui::currentDropWidget,
                                    qdn::pui::currentReorderWidget, qdn::pui::currentReorderDropWidget})
    EXPECT_EQ(current, nullptr);
}

// The mouse state machine, at the UI scale of the widget's window.
TEST_F(WidgetEventsTest, MouseActionsAreClicksOrDragsByWhetherATrackedPressMoved) {
  struct Move {
    double x, y;
  };
  struct Row {
    const char* name;
    double scale;  // 0: not in a window
    bool tracking;
    std::vector<Move> moves;
    int32_t action;
    Point down, current;
  };
  const std::vector<Row> rows = {
      {"tracked press and release", 0, true, {}, CustomEventsWidget::kClick, Point(10, 10), Point(10, 10)},
      {"tracked press, move, release", 0, true, {{11, 10}}, CustomEventsWidget::kDrag, Point(10, 10), Point(11, 10)},
      {"moved back before the release", 0, true, {{11, 10}, {10, 10}}, CustomEventsWidget::kDrag, Point(10, 10),
       Point(10, 10)},
      {"untracked press, move, release", 0, false, {{11, 10}}, CustomEventsWidget::kClick, Point(10, 10),
       Point(11, 10)},
      {"tracked at scale 2", 2, true, {{11, 10}}, CustomEventsWidget::kDrag, Point(5, 5), Point(5.5, 5)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setUIScale(row.scale ? row.scale : 1.0);
    TestWidget widget(Rect(0, 0, 100, 20), "");
    std::unique_ptr<ContentWindow> content;
    if (row.scale) {
      content = std::make_unique<ContentWindow>(200, 100);
      content->window()->addWidget(&widget);
      ASSERT_EQ(widget.scaleFactor(content->window()), row.scale);
    }
    widget.setMouseTracking(row.tracking);
    EXPECT_EQ(widget.mouseDown(Point(10, 10), 1), row.tracking);
    EXPECT_EQ(widget.isMouseDown(), row.tracking);
    for (const Move& move : row.moves) widget.mouseMove(Point(move.x, move.y), 4);
    EXPECT_TRUE(widget.mouseUp(5));
    EXPECT_FALSE(widget.isMouseDown());
    EXPECT_EQ(widget.lastMouseAction(), row.action);
    EXPECT_EQ(widget.lastModifiers(), 5);
    Point down, current;
    Rect frame;
    widget.mouseInfo(down, current, frame);
    EXPECT_EQ(down.x, row.down.x);
    EXPECT_EQ(down.y, row.down.y);
    EXPECT_EQ(current.x, row.current.x);
    EXPECT_EQ(current.y, row.current.y);
    EXPECT_EQ(frame.size.width, 100);
    // Tracked moves are drags; untracked ones plain moves.
    EXPECT_EQ(widget.drags, row.tracking ? static_cast<int>(row.moves.size()) : 0);
    EXPECT_EQ(widget.moves, row.tracking ? 0 : static_cast<int>(row.moves.size()));
    EXPECT_EQ(widget.downs, 1);
    EXPECT_EQ(widget.ups, 1);
  }
}

TEST_F(WidgetEventsTest, AMoveAfterAnActionStartsAfresh) {
  a.setMouseTracking(false);
  a.mouseUp(0);
  EXPECT_EQ(a.lastMouseAction(), CustomEventsWidget::kClick);
  a.mouseMove(Point(1, 1), 0);
  EXPECT_EQ(a.lastMouseAction(), CustomEventsWidget::kNoAction);
  EXPECT_EQ(a.moves, 1);
}

// The click mixin's operations after its destructor's two slots, in their
// order, the empty one last as in the other event mixins.
TEST(ClickWidgetTable, ItsOperationsComeInTheirOrder) {
  using qdn::pui::ClickWidget;
  qdntest::expectSlotsInOrder(2, {
                                     QDN_SLOT(ClickWidget, click),
                                     QDN_SLOT(ClickWidget, clickCallback),
                                     QDN_SLOT(ClickWidget, setClickCallback),
                                     QDN_SLOT(ClickWidget, doubleClick),
                                     QDN_SLOT(ClickWidget, doubleClickCallback),
                                     QDN_SLOT(ClickWidget, setDoubleClickCallback),
                                     QDN_SLOT(ClickWidget, peerCreated),
                                 });
}

}  // namespace qdnpuiWidgetEventsTest
}  // namespace
