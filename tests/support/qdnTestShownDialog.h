// A widget handle shown to the user for a test: a modal dialog holding it,
// with the test's steps run once the dialog is up.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>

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

}  // namespace qdntest
