// What the test product's forms share: a callback that runs a function,
// and a panel-kind content window in the host's main window.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "qdncoreCallback.h"
#include "qdnaipGeometry.h"

namespace qdn {
namespace pui {
class Window;
class WinMfcView;
}  // namespace pui
}  // namespace qdn

namespace vtp {

// A callback that runs a function.
class Run : public qdn::core::Callback {
 public:
  explicit Run(std::function<void()> f) : f_(std::move(f)) {}
  void call() override { f_(); }
  Callback* clone() const override { return new Run(f_); }

 private:
  std::function<void()> f_;
};

// A panel-kind content window in the host's main window, as a host panel
// holds one, over the host's own windows where the user clicks; `title`
// is its view's text.
class PanelWindow {
 public:
  PanelWindow(const std::string& title, const qdn::aip::Size& size);
  ~PanelWindow();
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;

  qdn::pui::Window* window() const { return window_; }

 private:
  qdn::pui::WinMfcView* view_ = nullptr;
  qdn::pui::Window* window_ = nullptr;
};

}  // namespace vtp
