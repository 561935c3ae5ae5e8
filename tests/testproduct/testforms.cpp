#include "testforms.h"

#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdnaipStrings.h"
#include "qdncoreMenuItem.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"

namespace vtp {

PanelWindow::PanelWindow(const std::string& title, const qdn::aip::Size& size) {
  CWnd* parent = CWnd::FromHandle(qdn::pui::hostMainWindow());
  const double s = qdn::pui::windowUIScale(parent);
  const std::u16string wide = qdn::aip::toWideString(title);
  view_ = new qdn::pui::WinMfcView;
  view_->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(wide.c_str()),
                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                  CRect(0, 0, static_cast<int>(size.width * s + 0.5), static_cast<int>(size.height * s + 0.5)),
                  parent, 0);
  ::SetPropA(view_->GetSafeHwnd(), qdn::pui::kWindowIdProperty, static_cast<HANDLE>(this));
  window_ = new qdn::pui::Window(view_);
  window_->setKind(qdn::pui::Window::kPanel);
  view_->setWindow(window_);
  view_->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

PanelWindow::~PanelWindow() {
  delete window_;
  delete view_;
}

void FormMenuItems::add(const std::string& name, std::function<void()> showDialog, std::function<void()> showPanel) {
  remove();
  dialog_ = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test " + name + " Dialog",
                                    Run(std::move(showDialog)));
  panel_ = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test " + name + " Panel",
                                   Run(std::move(showPanel)));
}

void FormMenuItems::remove() {
  for (qdn::core::MenuItem** item : {&dialog_, &panel_}) {
    if (!*item) continue;
    (*item)->remove();
    delete *item;
    *item = nullptr;
  }
}

}  // namespace vtp
