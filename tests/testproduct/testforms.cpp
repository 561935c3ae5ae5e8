/*
 * Puts a form's two commands in the host's menu and hosts a toolkit window in a child view of the
 * host's main window, each class deleting what it made through raw pointers.
 */
#include "testforms.h"

#include "WinMfcUIScale.h"
#include "qdncoreMenuItem.h"
#include "WinMfcView.h"
#include "qdnpuiWidget.h"

namespace vtp {

void FormMenuItems::add(const std::string& name, std::function<void()> dialog, std::function<void()> panel) {
  dialog_ = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, name + " Dialog",
                                    RunFunction(std::move(dialog)));
  panel_ = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, name + " Panel",
                                   RunFunction(std::move(panel)));
}

void FormMenuItems::remove() {
  for (qdn::core::MenuItem** item : {&dialog_, &panel_}) {
    // A null slot was never filled or is already cleared, so the destructor can repeat an explicit
    // remove().
    if (!*item) continue;
    (*item)->remove();
    delete *item;
    *item = nullptr;
  }
}

PanelWindow::PanelWindow(const std::u16string& title, double width, double height) {
  CWnd* parent = CWnd::FromHandle(qdn::pui::hostMainWindow());
  const double s = qdn::pui::windowUIScale(parent);
  view_ = new qdn::pui::WinMfcView;
  // Adding 0.5 before the cast rounds to whole pixels: 230 points at scale 1.25 make 287.5, hence
  // 288.
  view_->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(title.c_str()),
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                  CRect(0, 0, static_cast<int>(width * s + 0.5), static_cast<int>(height * s + 0.5)), parent, 0);
  ::SetPropA(view_->GetSafeHwnd(), qdn::pui::kWindowIdProperty, static_cast<HANDLE>(this));
  window_ = new qdn::pui::Window(view_);
  window_->setKind(qdn::pui::Window::kPanel);
  view_->setWindow(window_);
  // Only the stacking order changes; the flags make the zeros ignored.
  view_->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

PanelWindow::~PanelWindow() {
  // The window was built on the view, so it goes first.
  delete window_;
  delete view_;
}

}  // namespace vtp
