// Tab orders: the list, and Tab and Shift-Tab moving the keyboard focus
// through it with wrap, skipping what cannot take the focus.

#include "qdnpuiTabOrder.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>

#include "qdnTestWidgets.h"
#include "qdnpuiTextField.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::TabOrder;
using qdn::pui::Widget;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;
using qdntest::TestWidget;

// A tab order deleted as the program ends, after every test: as by a
// client that keeps a window handle in a global.
struct OrderAtExit {
  TabOrder* order = nullptr;
  ~OrderAtExit() { delete order; }
} orderAtExit;

class TabOrderTest : public qdntest::UIToolkitTest {
 protected:
  void SetUp() override {
    UIToolkitTest::SetUp();
    content = std::make_unique<ContentWindow>(300, 200);
    for (TestWidget* widget : {&a, &b, &c}) {
      content->window()->addWidget(widget);
      order.pushBack(widget);
    }
  }
  void TearDown() override {
    content.reset();
    UIToolkitTest::TearDown();
  }

  static HWND focus() { return ::GetFocus(); }
  static HWND peerOf(Widget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
  void tab() {
    winauto::pressKey(VK_TAB);
    pump();
  }
  void shiftTab() {
    winauto::keyDown(VK_SHIFT);
    winauto::pressKey(VK_TAB);
    winauto::keyUp(VK_SHIFT);
    pump();
  }

  TestWidget a{Rect(10, 10, 80, 21), "A"};
  TestWidget b{Rect(10, 40, 80, 21), "B"};
  TestWidget c{Rect(10, 70, 80, 21), "C"};
  TabOrder order;
  std::unique_ptr<ContentWindow> content;
};

TEST_F(TabOrderTest, TabAndShiftTabMoveTheFocusAndWrapAtTheEnds) {
  a.focus();
  pump();
  ASSERT_EQ(focus(), peerOf(a));
  tab();
  EXPECT_EQ(focus(), peerOf(b));
  tab();
  EXPECT_EQ(focus(), peerOf(c));
  tab();
  EXPECT_EQ(focus(), peerOf(a));  // wrapped to the first
  shiftTab();
  EXPECT_EQ(focus(), peerOf(c));  // wrapped to the last
  shiftTab();
  EXPECT_EQ(focus(), peerOf(b));
}

TEST_F(TabOrderTest, DisabledAndHiddenWidgetsAreSkippedInBothWalks) {
  b.setEnabled(false);
  c.setVisible(false);
  a.focus();
  order.focusNext(&a);
  EXPECT_EQ(focus(), peerOf(a));  // nothing else qualifies
  c.setVisible(true);
  order.focusNext(&a);
  EXPECT_EQ(focus(), peerOf(c));
  order.focusPrevious(&c);
  EXPECT_EQ(focus(), peerOf(a));
  order.focusPrevious(&a);
  EXPECT_EQ(focus(), peerOf(c));
}

TEST_F(TabOrderTest, AWidgetNotListedStartsAtEitherEnd) {
  TestWidget stranger(Rect(10, 100, 80, 21), "S");
  content->window()->addWidget(&stranger);
  order.focusNext(&stranger);
  EXPECT_EQ(focus(), peerOf(a));
  order.focusPrevious(&stranger);
  EXPECT_EQ(focus(), peerOf(c));
}

TEST_F(TabOrderTest, ALoneTextFieldCommitsItsValueAndIsSelectedAgain) {
  TabOrder lone;
  qdn::pui::TextField field(qdn::aip::Point(10, 100), 80, "text");
  content->window()->addWidget(&field);
  lone.pushBack(&field);
  int commits = 0;
  field.setValueChangedCallback(new FunctionCallback([&] { ++commits; }));
  a.focus();
  lone.focusNext(&field);
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(focus(), peerOf(field));
  // Its whole text is selected again.
  DWORD start = 9, end = 9;
  ::SendMessageW(peerOf(field), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
  lone.focusPrevious(&field);
  EXPECT_EQ(commits, 2);
}

// The commit's callback deletes the order that runs the Tab, or takes the
// field out of it: the Tab stops there.
TEST_F(TabOrderTest, ALoneFieldsCommitThatTakesItsOrderOrItselfAwayEndsTheTab) {
  for (bool deleteOrder : {true, false}) {
    SCOPED_TRACE(deleteOrder ? "the order deleted" : "the field removed");
    auto* lone = new TabOrder;
    qdn::pui::TextField field(qdn::aip::Point(10, 100), 80, "text");
    content->window()->addWidget(&field);
    lone->pushBack(&field);
    int commits = 0;
    field.setValueChangedCallback(new FunctionCallback([&] {
      ++commits;
      if (deleteOrder) {
        delete lone;
        lone = nullptr;
      } else {
        lone->remove(&field);
      }
    }));
    a.focus();
    lone->focusNext(&field);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(focus(), peerOf(a)) << "nothing is selected again";
    EXPECT_EQ(field.tabOrder(), nullptr);
    delete lone;
    content->window()->removeWidget(&field);
  }
}

// The list of tab orders outlives the library's objects: an order deleted
// as the program ends still leaves it.
TEST_F(TabOrderTest, AnOrderDeletedAsTheProgramEndsLeavesTheListOfOrders) {
  orderAtExit.order = new TabOrder;
  SUCCEED();
}

TEST_F(TabOrderTest, TheListKeepsEachWidgetOnceAndPointsItBack) {
  EXPECT_EQ(a.tabOrder(), &order);
  order.pushFront(&c);  // already listed
  EXPECT_EQ(order.widgets().size(), 3u);
  order.pushBack(nullptr);
  EXPECT_EQ(order.popFront(), &a);
  EXPECT_EQ(a.tabOrder(), nullptr);
  EXPECT_EQ(order.popBack(), &c);
  EXPECT_EQ(order.popBack(), &b);
  EXPECT_EQ(order.popFront(), nullptr);
  EXPECT_EQ(order.popBack(), nullptr);
}

TEST_F(TabOrderTest, ADestroyedWidgetLeavesItsTabOrderAndADeletedOrderClearsItsWidgets) {
  {
    TestWidget passing(Rect(10, 100, 80, 21), "P");
    order.pushFront(&passing);
    EXPECT_EQ(order.widgets().size(), 4u);
  }
  EXPECT_EQ(order.widgets().size(), 3u);
  {
    TabOrder temporary;
    TestWidget listed(Rect(10, 100, 80, 21), "L");
    temporary.pushBack(&listed);
    EXPECT_EQ(listed.tabOrder(), &temporary);
    temporary.popBack();
    temporary.pushBack(&listed);
  }
  auto* other = new TabOrder;
  other->pushBack(&a);
  EXPECT_EQ(a.tabOrder(), other);
  delete other;
  EXPECT_EQ(a.tabOrder(), nullptr);
}

}  // namespace
