// What the test product's forms share: a callback that runs a function,
// and a panel-kind window in the host's main window for a form's widgets.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "qdncoreCallback.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace core {
class MenuItem;
}  // namespace core
namespace pui {
class WinMfcView;
}  // namespace pui
}  // namespace qdn

namespace vtp {

class RunFunction : public qdn::core::Callback {
 public:
  explicit RunFunction(std::function<void()> f) : f_(std::move(f)) {}
  void call() override { f_(); }
  Callback* clone() const override { return new RunFunction(f_); }

 private:
  std::function<void()> f_;
};

// The two menu items of a form: "NAME Dialog" and "NAME Panel" in "Object
// Utilities", running `dialog` and `panel`.
class FormMenuItems {
 public:
  void add(const std::string& name, std::function<void()> dialog, std::function<void()> panel);
  // Removes and deletes both.
  void remove();

 private:
  qdn::core::MenuItem* dialog_ = nullptr;
  qdn::core::MenuItem* panel_ = nullptr;
};

// A content view of `width` x `height` points (times the UI scale) at the
// top left of the host's main window, with its toolkit window of the panel
// kind. Widgets added to window() must leave it before it goes.
class PanelWindow {
 public:
  PanelWindow(const std::u16string& title, double width, double height);
  ~PanelWindow();
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;

  qdn::pui::Window* window() const { return window_; }

 private:
  qdn::pui::WinMfcView* view_ = nullptr;
  qdn::pui::Window* window_ = nullptr;
};

}  // namespace vtp
