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
#include <utility>
#include <vector>

#include "qdnpuiComboBox.h"
#include "qdnpuiLabel.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testcombos {

using qdn::aip::Point;
using qdn::aip::Rect;

std::function<void(const std::string&)> recordEvent;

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

FormCommands<Form>* commands = nullptr;

}  // namespace testcombos
}  // namespace

void addComboMenuItems(std::function<void(const std::string&)> recorder) {
  testcombos::recordEvent = std::move(recorder);
  delete testcombos::commands;
  testcombos::commands =
      new FormCommands<testcombos::Form>("Combo Boxes", qdn::aip::Size(260, 160), testcombos::record, "combos");
}

void removeComboMenuItems() {
  delete testcombos::commands;
  testcombos::commands = nullptr;
  testcombos::recordEvent = nullptr;
}

}  // namespace vtp
