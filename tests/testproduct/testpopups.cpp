// The test product's popup menus: "fruit" with the rows Apple, a
// separator, Berry (disabled), Cherry and the blank row selected; "long"
// with twelve rows, the sixth selected. Each records "popup NAME changed
// INDEX VALUE" when the user changes its choice; the modal dialog records
// "popups result N" when it ends.

#include "testpopups.h"

#include <memory>
#include <vector>

#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdncoreCallback.h"
#include "qdncoreMenuItem.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiPopupMenu.h"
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
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;

  Form() {
    widgets.emplace_back(new qdn::pui::Label(Point(10, 12), 60, "Fruit:"));
    auto* fruit = menu("fruit", Rect(80, 10, 150, 20), {"Apple", "-", "Berry", "Cherry"});
    fruit->entries()->at(2)->setEnabled(false);
    fruit->selectBlankEntry();
    auto* longer = menu("long", Rect(80, 50, 150, 20),
                        {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven",
                         "Twelve"});
    longer->setCurrentIndex(5);
  }

  qdn::pui::PopupMenu* menu(const std::string& name, const Rect& frame, const std::vector<std::string>& rows) {
    auto* m = new qdn::pui::PopupMenu(frame);
    for (size_t i = 0; i < rows.size(); ++i)
      m->pushEntry(new qdn::pui::EntryData(name + std::to_string(i), rows[i], false, true));
    m->setValueChangedCallback(new Run([m, name] {
      record("popup " + name + " changed " + std::to_string(m->currentIndex()) + " " + m->currentValue());
    }));
    widgets.emplace_back(m);
    return m;
  }
};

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
  qdn::pui::ModalDialog dialog("Popup Menus", qdn::aip::Size(260, 200));
  for (auto& w : form.widgets) dialog.addWidget(w.get());
  dialog.show();
  record("popups result " + std::to_string(dialog.result()));
  for (auto& w : form.widgets) dialog.removeWidget(w.get());
}

void showPanel() {
  delete panelForm;
  panelForm = new PanelForm;
  CWnd* parent = CWnd::FromHandle(qdn::pui::hostMainWindow());
  const double s = qdn::pui::windowUIScale(parent);
  panelForm->view = new qdn::pui::WinMfcView;
  panelForm->view->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(u"Popup Menus"),
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                            CRect(0, 0, static_cast<int>(260 * s + 0.5), static_cast<int>(200 * s + 0.5)), parent, 0);
  ::SetPropA(panelForm->view->GetSafeHwnd(), qdn::pui::kWindowIdProperty, static_cast<HANDLE>(panelForm));
  panelForm->window = new qdn::pui::Window(panelForm->view);
  panelForm->window->setKind(qdn::pui::Window::kPanel);
  panelForm->view->setWindow(panelForm->window);
  panelForm->view->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  for (auto& w : panelForm->form.widgets) panelForm->window->addWidget(w.get());
}

}  // namespace

void addPopupMenuItems(std::function<void(const std::string&)> recorder) {
  recordEvent = std::move(recorder);
  dialogItem =
      new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Popup Menus Dialog", Run(showDialog));
  panelItem =
      new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Popup Menus Panel", Run(showPanel));
}

void removePopupMenuItems() {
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
