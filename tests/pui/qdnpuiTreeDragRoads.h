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

}  // namespace qdntest
