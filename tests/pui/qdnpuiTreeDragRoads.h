// The roads a drag of rows takes through either tree view (hierarchical
// view, hierarchical column view), driven through the tree peer with the
// mouse, for the tests of both views.
#pragma once

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <utility>

#include "qdnTestWidgets.h"
#include "qdnpuiWidgetEvents.h"

namespace qdntest {

// The reorder callback, or the potential-reorder callback of the drag's
// move, deletes the view, as a client may whose last use of the view the
// drag was: the callback runs once and nothing touches the view or its
// tree after it (under the address sanitizer a use of the view after the
// callback is a use of freed memory). `make` makes a view holding the
// roots "a" and "c" in a window; `deleteViews` deletes it; `label` gives a
// row's label rectangle; `reset` drops the window after each case.
template <class View>
void expectAViewDeletedByItsReorderCallbacksIsTouchedNoMore(
    const std::function<View&()>& make, const std::function<void()>& deleteViews,
    const std::function<RECT(View&, const qdn::pui::IdPath&)>& label, const std::function<void()>& pump,
    const std::function<void()>& reset) {
  using Setter = void (View::*)(qdn::core::Callback*);
  const std::pair<const char*, Setter> setters[] = {
      {"reorder", &View::setReorderCallback},
      {"potential reorder", &View::setPotentialReorderCallback},
  };
  for (const auto& [name, set] : setters) {
    SCOPED_TRACE(name);
    View& view = make();
    int runs = 0;
    (view.*set)(new FunctionCallback([&runs, &deleteViews] {
      ++runs;
      deleteViews();
    }));
    const HWND h = view.platformWidget()->GetSafeHwnd();
    const RECT c = label(view, {"c"}), a = label(view, {"a"});
    winauto::mouseDown(h, c.left + 5, c.top + 3);
    winauto::mouseMove(h, c.left + 5, c.top - 10);
    winauto::mouseMove(h, a.left + 5, a.bottom - 2);
    pump();
    winauto::mouseUp(h, a.left + 5, a.bottom - 2);
    pump();
    EXPECT_EQ(1, runs);
    EXPECT_EQ(nullptr, ::GetCapture());
    reset();
  }
}

// The program disables or hides the view while the user drags a row (a
// timer or a notifier between two moves), which takes the pointer from the
// tree: the drag ends there without a drop, and a later move over the
// view, enabled and shown again, with no button down, starts no drag and
// drops nothing. `isDragging` asks the tree's peer.
template <class View>
void expectADragWhoseTreeLosesThePointerEndsWithoutADrop(
    const std::function<View&()>& make, const std::function<RECT(View&, const qdn::pui::IdPath&)>& label,
    const std::function<bool(View&)>& isDragging, const std::function<void()>& pump,
    const std::function<void()>& reset) {
  const std::pair<const char*, std::function<void(View&, bool)>> changes[] = {
      {"disabled", [](View& v, bool on) { v.setEnabled(!on); }},
      {"hidden", [](View& v, bool on) { v.setVisible(!on); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    View& view = make();
    int drops = 0;
    view.setReorderCallback(new FunctionCallback([&drops] { ++drops; }));
    const HWND h = view.platformWidget()->GetSafeHwnd();
    const RECT c = label(view, {"c"}), a = label(view, {"a"});
    winauto::mouseDown(h, c.left + 5, c.top + 3);
    winauto::mouseMove(h, c.left + 5, c.top - 10);
    pump();
    ASSERT_TRUE(isDragging(view));
    change(view, true);
    pump();
    EXPECT_FALSE(isDragging(view)) << "the drag ended with the pointer";
    winauto::mouseUp(h, a.left + 5, a.bottom - 2);
    change(view, false);
    pump();
    winauto::mouseMove(h, a.left + 5, a.bottom - 2);
    winauto::mouseMove(h, a.left + 5, a.bottom - 20);
    pump();
    EXPECT_FALSE(isDragging(view));
    EXPECT_EQ(0, drops);
    EXPECT_EQ(nullptr, ::GetCapture());
    reset();
  }
}

}  // namespace qdntest
