// The widget handle model: shared containers, registration by control id,
// clone, duplicate, assignment, equality and callbacks, on a handle class
// of the tests' own over the tests' toolkit widget.

#include "qdncoreWidget.h"

#include <gtest/gtest.h>

#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreWidgetData.h"

namespace {

using qdntest::FunctionCallback;
using qdntest::TestHandle;
using qdntest::TestWidget;

// Checks handles from both sides: through their public answers, and through the container that
// copies of a handle share. That container counts its handles, and a global map leads to it from
// the toolkit widget's id, so the tests can follow a widget from its registration to the release
// of its last handle.
class WidgetHandle : public qdntest::CorePlugin {
 protected:
  // An empty handle has no toolkit widget and gives false. The map's key is the id cut to 16 bits,
  // and the entry has to be this handle's own container, so an entry left by another widget does
  // not count.
  bool registered(const qdn::core::Widget& handle) {
    qdn::pui::Widget* widget = qdn::core::__toolkitObject(handle);
    qdn::core::__IntWidgetContainer* found = nullptr;
    return widget && qdn::core::coreGlobals()->widgets.get(static_cast<uint16_t>(widget->id()), found) &&
           found == handle.__container;
  }
};

TEST_F(WidgetHandle, EmptyHandlesAreEqualAndAnswerNeutralValues) {
  TestHandle a, b;
  TestHandle live("OK", qdn::pui::Widget::kButton);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a != live);
  EXPECT_TRUE(live != a);
  EXPECT_TRUE(a.isEmpty());
  EXPECT_EQ(a.type(), 0);
  EXPECT_EQ(a.text(), "");
  EXPECT_EQ(a.frame(), qdn::core::Rect());
  EXPECT_FALSE(a.isEnabled());
  EXPECT_EQ(a.platformWidget(), nullptr);
  EXPECT_EQ(a.duplicate(), nullptr);
  a.setText("ignored");  // nothing happens
  EXPECT_EQ(a.text(), "");
}

TEST_F(WidgetHandle, ACloneSharesTheWidgetAndKeepsItAlive) {
  // Both handles live on the heap so that the test picks the moment each one goes: the count is 1
  // here, 2 after clone, and the widget has to survive the first delete.
  auto* first = new TestHandle("OK", qdn::pui::Widget::kButton);
  EXPECT_TRUE(registered(*first));
  qdn::core::Widget* clone = first->clone();
  EXPECT_TRUE(*clone == *first);
  EXPECT_EQ(clone->__container->count, 2);
  delete first;
  EXPECT_EQ(clone->text(), "OK");
  EXPECT_TRUE(registered(*clone));
  // The id is read while the widget still exists; after the delete there is nothing left to ask.
  const uint16_t id = static_cast<uint16_t>(qdn::core::__toolkitObject(*clone)->id());
  delete clone;  // the last handle: unregistered
  qdn::core::__IntWidgetContainer* found = nullptr;
  EXPECT_FALSE(qdn::core::coreGlobals()->widgets.get(id, found));
}

TEST_F(WidgetHandle, ADuplicateIsAnotherWidgetWithTheSameTextAndFrame) {
  TestHandle original("Apply", qdn::pui::Widget::kButton);
  // Unlike clone, duplicate makes a second widget with its own container and registration, so the
  // two handles differ although text and frame agree.
  std::unique_ptr<qdn::core::Widget> copy(original.duplicate());
  ASSERT_TRUE(copy);
  EXPECT_TRUE(*copy != original);
  EXPECT_EQ(copy->text(), "Apply");
  EXPECT_EQ(copy->frame(), original.frame());
  EXPECT_TRUE(registered(*copy));
}

TEST_F(WidgetHandle, AssignmentSharesAndReleases) {
  TestHandle live("OK", qdn::pui::Widget::kButton);
  // Releasing the old widget before sharing the new one would take the count from 1 to 0 here and
  // delete the very widget being assigned.
  live = live;  // nothing changes
  EXPECT_EQ(live.__container->count, 1);

  TestHandle other("Cancel", qdn::pui::Widget::kButton);
  TestHandle target("Gone", qdn::pui::Widget::kButton);
  // The target lets go of "Gone" and joins the container of other, whose count goes from 1 to 2.
  target = other;
  EXPECT_TRUE(target == other);
  EXPECT_EQ(other.__container->count, 2);

  // An empty handle assigned to a live one leaves it empty and releases the
  // widget it had.
  TestHandle empty;
  TestHandle last("Last", qdn::pui::Widget::kButton);
  last = empty;
  EXPECT_TRUE(last.isEmpty());
  EXPECT_TRUE(last == empty);
}

TEST_F(WidgetHandle, TypesFollowThePublicTable) {
  // The rows cover three cases: 10, 20, 40 and 180 stay as they are, 75 to 160 move up by ten (75
  // gives 85), and the unknown 999 gives 0.
  const struct {
    int32_t toolkit;
    int32_t expected;
  } rows[] = {{10, 10}, {20, 20}, {40, 40}, {75, 85}, {80, 90}, {90, 100}, {100, 110},
              {110, 120}, {120, 130}, {150, 160}, {160, 170}, {180, 180}, {999, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.toolkit);
    EXPECT_EQ(qdn::core::publicWidgetType(row.toolkit), row.expected);
  }
}

TEST_F(WidgetHandle, CallbacksAreClonedAndNotKeptForLabels) {
  int calls = 0;
  FunctionCallback callback([&] { ++calls; });
  TestHandle button("OK", qdn::pui::Widget::kButton);
  button.setFocusCallback(callback);
  ASSERT_NE(button.focusCallback(), nullptr);
  EXPECT_NE(button.focusCallback(), &callback);  // a clone
  button.focusCallback()->call();
  EXPECT_EQ(calls, 1);
  button.setFocusCallback(callback);  // the first clone is deleted by the widget

  TestHandle label("Name", qdn::pui::Widget::kLabel);
  // A label accepts the call without an error but keeps nothing, so both getters answer null
  // afterwards.
  label.setFocusCallback(callback);
  label.setBlurCallback(callback);
  EXPECT_EQ(label.focusCallback(), nullptr);
  EXPECT_EQ(label.blurCallback(), nullptr);
}

}  // namespace
