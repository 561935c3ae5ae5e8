// What the test product's forms share: a callback that runs a function, a
// panel-kind window over the host's main window, and a pair of menu items
// that open a form in a modal dialog or in such a window.
#pragma once

#include <functional>
#include <string>

#include "qdncoreCallback.h"

namespace qdn {
namespace core {
class MenuItem;
}  // namespace core
namespace pui {
class WinMfcView;
class Window;
}  // namespace pui
}  // namespace qdn

namespace vtp {

class RunCallback : public qdn::core::Callback {
 public:
  explicit RunCallback(std::function<void()> f) : f_(std::move(f)) {}
  void call() override { f_(); }
  Callback* clone() const override { return new RunCallback(f_); }

 private:
  std::function<void()> f_;
};

// A content view titled `title`, `width` by `height` points at the host's
// UI scale, over the host's own windows (where the user clicks), with a
// toolkit window of the panel kind; the view names `owner` as its
// container.
class PanelHost {
 public:
  PanelHost(const char16_t* title, double width, double height, void* owner);
  // Deletes the window and the view; remove the widgets first.
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  qdn::pui::Window* window() const { return window_; }

 private:
  qdn::pui::WinMfcView* view_ = nullptr;
  qdn::pui::Window* window_ = nullptr;
};

// "DIALOG TEXT" and "PANEL TEXT" in "Object Utilities".
class FormMenuItems {
 public:
  void add(const std::string& dialogText, std::function<void()> dialog, const std::string& panelText,
           std::function<void()> panel);
  // Removes and deletes both; nothing when they are not there.
  void remove();

 private:
  qdn::core::MenuItem* dialog_ = nullptr;
  qdn::core::MenuItem* panel_ = nullptr;
};

}  // namespace vtp
