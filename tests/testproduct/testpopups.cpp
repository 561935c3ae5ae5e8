// The test product's popup menus: "fruit" with the rows Apple, a
// separator, Berry (disabled), Cherry and the blank row selected; "long"
// with twelve rows, the sixth selected. Each records "popup NAME changed
// INDEX VALUE" when the user changes its choice; the modal dialog records
// "popups result N" when it ends.

#include "testpopups.h"

#include <memory>
#include <vector>

#include "qdnpuiLabel.h"
#include "qdnpuiPopupMenu.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testpopups {

using qdn::aip::Point;
using qdn::aip::Rect;

std::function<void(const std::string&)> recordEvent;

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

FormCommands<Form>* commands = nullptr;

}  // namespace testpopups
}  // namespace

void addPopupMenuItems(std::function<void(const std::string&)> recorder) {
  testpopups::recordEvent = std::move(recorder);
  delete testpopups::commands;
  testpopups::commands =
      new FormCommands<testpopups::Form>("Popup Menus", qdn::aip::Size(260, 200), testpopups::record, "popups");
}

void removePopupMenuItems() {
  delete testpopups::commands;
  testpopups::commands = nullptr;
  testpopups::recordEvent = nullptr;
}

}  // namespace vtp
