// A widget handle shown to the user for a test: a modal dialog holding it,
// with the test's steps run once the dialog is up.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>

#include "qdnTestWidgets.h"

#include "qdncoreModalDialog.h"

namespace qdntest {

// Shows a modal dialog of that title and size holding `widget`, runs `act`
// with the widget's native control once the dialog is up, and closes it.
inline void whileShownInDialog(const qdn::core::Widget& widget, const char* title, const qdn::core::Size& size,
                               const std::function<void(HWND control)>& act) {
  qdn::core::ModalDialog dialog(title, size);
  ASSERT_TRUE(dialog.addWidget(widget));
  winauto::setModalHandler([&](HWND, int call) {
    if (call == 0) act(widget.platformWidget()->GetSafeHwnd());
    dialog.dismiss();
  });
  dialog.show();
  winauto::setModalHandler(nullptr);
}

// A form holding `form` in a modal dialog, whose edit callback (set by
// `setEditCallback`) lets the view go as a client closes its form once the
// edit is in: the form's handle is deleted and, unless `anotherKeepsIt`,
// the dialog's handle of the view first. Once the dialog is up,
// `editWhile(control, then)` opens the user's edit of a row and runs `then`
// while it is open; `then` hands `change` the view and, with
// `anotherKeepsIt`, a handle kept of it (null otherwise). Checks that the
// edit ended once.
template <class View>
void letGoInTheEditCallback(std::unique_ptr<View> form, bool anotherKeepsIt,
                            const std::function<void(View&, qdn::core::Callback*)>& setEditCallback,
                            const std::function<void(HWND, const std::function<void()>&)>& editWhile,
                            const std::function<void(View& view, View* kept)>& change) {
  std::unique_ptr<View> kept;
  qdn::core::ModalDialog dialog("Form", qdn::core::Size(280, 180));
  ASSERT_TRUE(dialog.addWidget(*form));
  int edits = 0;
  FunctionCallback edited([&] {
    if (++edits > 1) return;
    if (!anotherKeepsIt) dialog.removeWidget(*form);
    form.reset();
  });
  setEditCallback(*form, &edited);
  winauto::setModalHandler([&](HWND, int call) {
    if (call == 0)
      editWhile(form->platformWidget()->GetSafeHwnd(), [&] {
        if (anotherKeepsIt) kept = std::make_unique<View>(*form);
        change(*form, kept.get());
      });
    dialog.dismiss();
  });
  dialog.show();
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(1, edits);
}

}  // namespace qdntest
