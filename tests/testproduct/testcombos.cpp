// The test product's combo boxes: a disabled text field "locked", then
// "city" with the rows Oslo, "-", Bergen (disabled) and Tromso and the free
// text "Trondheim" set before it has a control, and "size" with the rows
// Small, Medium and Large, Medium chosen; "city" and "size" form a tab
// order. Each combo box records "NAME changing KEY MODIFIERS", "NAME
// changed KEY MODIFIERS TEXT" and "NAME blurred KEY MODIFIERS" (what it
// reads inside the callback). The modal dialog records "combos result N"
// when it ends.

#include "testcombos.h"

#include <memory>
#include <vector>

#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdncoreCallback.h"
#include "qdncoreMenuItem.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "qdnpuiWindow.h"

namespace vtp {

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;

std::function<void(const std::string&)> recordEvent;

class Run : public qdn::core::Callback {
 public:
  explicit Run(std::function<void()> f) : f_(std::move(f)) {}
  void call() override { f_(); }
  Callback* clone() const override { return new Run(f_); }

 private:
  std::function<void()> f_;
};

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

struct Form {
  qdn::pui::TabOrder order;
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;

  Form() {
    auto* locked = new qdn::pui::TextField(Point(80, 10), 150, "locked");
    locked->setEnabled(false);
    widgets.emplace_back(locked);
    widgets.emplace_back(new qdn::pui::Label(Point(10, 42), 60, "City:"));
    auto* city = combo("city", Rect(80, 40, 150, 22), {"Oslo", "-", "Bergen", "Tromso"});
    city->entries()->at(2)->setEnabled(false);
    city->setText("Trondheim");
    auto* size = combo("size", Rect(80, 80, 150, 22), {"Small", "Medium", "Large"});
    size->setCurrentIndex(1);
    order.pushBack(city);
    order.pushBack(size);
  }

  qdn::pui::ComboBox* combo(const std::string& name, const Rect& frame, const std::vector<std::string>& rows) {
    auto* c = new qdn::pui::ComboBox(frame);
    for (size_t i = 0; i < rows.size(); ++i)
      c->pushEntry(new qdn::pui::EntryData(name + std::to_string(i), rows[i], false, true));
    c->setValueChangingCallback(new Run([c, name] {
      record(name + " changing " + c->lastKey() + " " + std::to_string(c->lastKeyModifiers()));
    }));
    c->setValueChangedCallback(new Run([c, name] {
      record(name + " changed " + c->lastKey() + " " + std::to_string(c->lastKeyModifiers()) + " " + c->text());
    }));
    c->setBlurCallback(new Run([c, name] {
      record(name + " blurred " + c->lastKey() + " " + std::to_string(c->lastKeyModifiers()));
    }));
    widgets.emplace_back(c);
    return c;
  }
};

// The panel-kind form while it is open: a content window in the host's
// main window, as a host panel holds one, over the host's own windows.
struct PanelForm {
  Form form;
  qdn::pui::WinMfcView* view = nullptr;
  qdn::pui::Window* window = nullptr;
  ~PanelForm() {
    form.widgets.clear();
    delete window;
    delete view;
  }
};
PanelForm* panelForm = nullptr;

qdn::core::MenuItem* dialogItem = nullptr;
qdn::core::MenuItem* panelItem = nullptr;

void showDialog() {
  Form form;
  qdn::pui::ModalDialog dialog("Combo Boxes", qdn::aip::Size(260, 160));
  for (auto& w : form.widgets) dialog.addWidget(w.get());
  dialog.show();
  record("combos result " + std::to_string(dialog.result()));
  for (auto& w : form.widgets) dialog.removeWidget(w.get());
}

void showPanel() {
  delete panelForm;
  panelForm = new PanelForm;
  CWnd* parent = CWnd::FromHandle(qdn::pui::hostMainWindow());
  const double s = qdn::pui::windowUIScale(parent);
  panelForm->view = new qdn::pui::WinMfcView;
  panelForm->view->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(u"Combo Boxes"),
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(0, 0, static_cast<int>(260 * s + 0.5), static_cast<int>(160 * s + 0.5)), parent, 0);
  ::SetPropA(panelForm->view->GetSafeHwnd(), qdn::pui::kWindowIdProperty, static_cast<HANDLE>(panelForm));
  panelForm->window = new qdn::pui::Window(panelForm->view);
  panelForm->window->setKind(qdn::pui::Window::kPanel);
  panelForm->view->setWindow(panelForm->window);
  panelForm->view->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  for (auto& w : panelForm->form.widgets) panelForm->window->addWidget(w.get());
}

}  // namespace

void addComboMenuItems(std::function<void(const std::string&)> recorder) {
  recordEvent = std::move(recorder);
  dialogItem =
      new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Combo Boxes Dialog", Run(showDialog));
  panelItem =
      new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Combo Boxes Panel", Run(showPanel));
}

void removeComboMenuItems() {
  delete panelForm;
  panelForm = nullptr;
  for (qdn::core::MenuItem** item : {&dialogItem, &panelItem}) {
    if (!*item) continue;
    (*item)->remove();
    delete *item;
    *item = nullptr;
  }
  recordEvent = nullptr;
}

}  // namespace vtp
