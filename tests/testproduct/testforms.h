// What the test product's forms share: a callback that runs a function, a
// panel-kind window in the host's main window, and the two menu commands
// that show a form in a toolkit modal dialog or in such a window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "qdnaipGeometry.h"
#include "qdncoreCallback.h"
#include "qdnpuiModalDialog.h"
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

class Run : public qdn::core::Callback {
 public:
  explicit Run(std::function<void()> f) : f_(std::move(f)) {}
  void call() override { f_(); }
  Callback* clone() const override { return new Run(f_); }

 private:
  std::function<void()> f_;
};

// A content view of `size` points (times the UI scale) at the top left of
// the host's main window, on top of its siblings and tagged as the
// container of a toolkit window of the panel kind over it. The widgets
// added to window() are not owned.
class PanelWindow {
 public:
  PanelWindow(const std::string& title, const qdn::aip::Size& size);
  // Deletes the window and the view.
  ~PanelWindow();
  PanelWindow(const PanelWindow&) = delete;
  PanelWindow& operator=(const PanelWindow&) = delete;

  qdn::pui::Window* window() const { return window_; }

 private:
  qdn::pui::WinMfcView* view_ = nullptr;
  qdn::pui::Window* window_ = nullptr;
};

// The two menu items of a form in "Object Utilities": "Test NAME Dialog"
// and "Test NAME Panel".
class FormMenuItems {
 public:
  FormMenuItems() = default;
  FormMenuItems(const FormMenuItems&) = delete;
  FormMenuItems& operator=(const FormMenuItems&) = delete;
  ~FormMenuItems() { remove(); }

  void add(const std::string& name, std::function<void()> showDialog, std::function<void()> showPanel);
  // Removes both items from the host's menus and deletes them.
  void remove();

 private:
  qdn::core::MenuItem* dialog_ = nullptr;
  qdn::core::MenuItem* panel_ = nullptr;
};

// A form's `added()`, when it has one, runs once its widgets are in a window.
template <class Form>
auto formAdded(Form& form, int) -> decltype(form.added(), void()) {
  form.added();
}
template <class Form>
void formAdded(Form&, long) {}

// The commands of a form: `Form` makes its widgets when it is built and
// owns them in `widgets` (a vector of unique pointers). "Test NAME Dialog"
// shows a new form in a toolkit modal dialog titled NAME and records
// "RESULT result N" when the dialog ends; "Test NAME Panel" shows a new
// form in a panel-kind window, kept until it is chosen again or the
// commands go. Both forms are `size` points.
template <class Form>
class FormCommands {
 public:
  FormCommands(const std::string& name, const qdn::aip::Size& size, std::function<void(const std::string&)> record,
               const std::string& result)
      : name_(name), size_(size), record_(std::move(record)), result_(result) {
    items_.add(name, [this] { showDialog(); }, [this] { showPanel(); });
  }
  ~FormCommands() {
    panel_.reset();
    items_.remove();
  }
  FormCommands(const FormCommands&) = delete;
  FormCommands& operator=(const FormCommands&) = delete;

 private:
  // The form's widgets go before the window.
  struct Panel {
    PanelWindow window;
    Form form;
    Panel(const std::string& title, const qdn::aip::Size& size) : window(title, size) {
      for (auto& widget : form.widgets) window.window()->addWidget(widget.get());
      formAdded(form, 0);
    }
  };

  void showDialog() {
    Form form;
    qdn::pui::ModalDialog dialog(name_, size_);
    for (auto& widget : form.widgets) dialog.addWidget(widget.get());
    formAdded(form, 0);
    dialog.show();
    record_(result_ + " result " + std::to_string(dialog.result()));
    for (auto& widget : form.widgets) dialog.removeWidget(widget.get());
  }
  void showPanel() {
    panel_.reset();
    panel_ = std::make_unique<Panel>(name_, size_);
  }

  std::string name_;
  qdn::aip::Size size_;
  std::function<void(const std::string&)> record_;
  std::string result_;
  FormMenuItems items_;
  std::unique_ptr<Panel> panel_;
};

}  // namespace vtp
