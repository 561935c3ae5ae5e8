// The test product's form of text fields and text views, in a modal dialog
// or a panel-kind window: a label linked to the first field; the fields
// "f1" to "f3" in a tab order, "empty" (no tab order), "disabled",
// "centred" and "right"; the views "view" (editable), "readonly" and
// "scrolled" (twenty lines, scrolled to its end). Each field records
// "NAME changing KEY MODIFIERS", "NAME changed KEY MODIFIERS" and "NAME
// blurred" (the last key and modifiers read inside the callback); each view
// "NAME changing KEY" and "NAME changed KEY".

#include "testfields.h"

#include <memory>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdncoreMenuItem.h"
#include "qdnpuiButton.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiLabel.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWindow.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testfields {

using qdn::aip::Point;
using qdn::aip::Rect;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

// The widgets of one form; the form owns them.
struct Form {
  qdn::pui::TabOrder order;
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;

  Form() {
    auto* label = new qdn::pui::Label(Point(10, 12), 60, "Days:");
    auto* f1 = field("f1", Point(80, 10), "first");
    auto* f2 = field("f2", Point(80, 40), "second");
    auto* f3 = field("f3", Point(80, 70), "third");
    widgets.emplace_back(label);
    for (auto* f : {f1, f2, f3}) order.pushBack(f);
    field("empty", Point(220, 10), "");
    field("disabled", Point(220, 40), "disabled")->setEnabled(false);
    field("centred", Point(220, 70), "centred")->setJustification(qdn::pui::TextWidget::kCenter);
    field("right", Point(220, 100), "right")->setJustification(qdn::pui::TextWidget::kRight);
    f1->setLinkedLabel(label);
    view("view", Rect(10, 130, 180, 60), "one\ntwo\nthree", true);
    view("readonly", Rect(200, 130, 180, 60), "read only", false);
    std::string lines;
    for (int i = 1; i <= 20; ++i) lines += (i > 1 ? "\nline " : "line ") + std::to_string(i);
    view("scrolled", Rect(10, 200, 370, 60), lines, true);
  }

  qdn::pui::TextField* field(const std::string& name, const Point& origin, const std::string& text) {
    auto* f = new qdn::pui::TextField(origin, 120, text);
    f->setValueChangingCallback(new Run([f, name] {
      record(name + " changing " + f->lastKey() + " " + std::to_string(f->lastKeyModifiers()));
    }));
    f->setValueChangedCallback(new Run([f, name] {
      record(name + " changed " + f->lastKey() + " " + std::to_string(f->lastKeyModifiers()));
    }));
    f->setBlurCallback(new Run([name] { record(name + " blurred"); }));
    widgets.emplace_back(f);
    return f;
  }

  qdn::pui::TextView* view(const std::string& name, const Rect& frame, const std::string& text, bool editable) {
    auto* v = new qdn::pui::TextView(frame, text, editable);
    v->setValueChangingCallback(new Run([v, name] { record(name + " changing " + v->lastKey()); }));
    v->setValueChangedCallback(new Run([v, name] { record(name + " changed " + v->lastKey()); }));
    widgets.emplace_back(v);
    return v;
  }

  // Once the widgets are in a window: the scrolled view shows its end.
  void added() {
    auto* scrolled = dynamic_cast<qdn::pui::TextView*>(widgets.back().get());
    if (CWnd* peer = scrolled ? scrolled->platformWidget() : nullptr) {
      const int end = static_cast<int>(scrolled->Widget::text().size());
      peer->SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
      peer->SendMessage(EM_SCROLLCARET);
    }
  }
};

FormCommands<Form>* commands = nullptr;

// The deferred-alert window's layout; the product reports activation.
class AlertWindow : public qdn::pui::FloatingDialog {
 public:
  AlertWindow() : FloatingDialog("Vorlane", qdn::aip::Size(330, 192)) {
    activateCallback_.replace(new Run([] { record("floating activated"); }));
    deactivateCallback_.replace(new Run([] { record("floating deactivated"); }));
    setCloseCallback(new Run([] { record("floating closed"); }));
    messages.reset(new qdn::pui::TextView(Rect(20, 20, 290, 120),
                                          "The update check could not reach the server.\n"
                                          "Your preferences were saved.\n"
                                          "A newer version is available.",
                                          false));
    ok.reset(new qdn::pui::Button(Point(230, 170), 80, "OK", new Run([this] {
      if (CWnd* peer = platformWindow()) peer->ShowWindow(SW_HIDE);
    })));
    ok->setStyle(2);
    addWidget(messages.get());
    addWidget(ok.get());
  }
  ~AlertWindow() override {
    removeWidget(messages.get());
    removeWidget(ok.get());
  }

 private:
  std::unique_ptr<qdn::pui::TextView> messages;
  std::unique_ptr<qdn::pui::Button> ok;
};
AlertWindow* alertWindow = nullptr;
qdn::core::MenuItem* floatingItem = nullptr;

}  // namespace testfields
}  // namespace

void addFloatingMenuItem(std::function<void(const std::string&)> recorder) {
  testfields::recordEvent = std::move(recorder);
  testfields::floatingItem =
      new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Deferred Alerts", Run([] {
                                if (!testfields::alertWindow) testfields::alertWindow = new testfields::AlertWindow;
                                testfields::alertWindow->show();
                              }));
}

void removeFloatingMenuItem() {
  delete testfields::alertWindow;
  testfields::alertWindow = nullptr;
  if (testfields::floatingItem) {
    testfields::floatingItem->remove();
    delete testfields::floatingItem;
    testfields::floatingItem = nullptr;
  }
}

void addFieldsMenuItems(std::function<void(const std::string&)> recorder) {
  testfields::recordEvent = std::move(recorder);
  delete testfields::commands;
  testfields::commands =
      new FormCommands<testfields::Form>("Fields", qdn::aip::Size(400, 280), testfields::record, "fields");
}

void removeFieldsMenuItems() {
  delete testfields::commands;
  testfields::commands = nullptr;
  testfields::recordEvent = nullptr;
}

}  // namespace vtp
