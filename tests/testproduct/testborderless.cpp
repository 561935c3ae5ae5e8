// The test product's borderless pop-up: the label "More" (at 20, 20, 80
// points wide) is linked to the host panel "Borderless Source" (220 x 130
// points), which holds the button "Go" (its click disables it), the check
// box "Check", the grouped radio buttons "One" (on) and "Two", the label
// "Caption", the popup menu with "Alpha" and "Beta" and the text field
// holding "text". Their callbacks record "borderless go", "borderless
// check STATE", "borderless radio NAME STATE", "borderless menu INDEX",
// "borderless text changing TEXT" and "borderless text changed TEXT". The
// modal dialog records "borderless result N" when it ends.

#include "testborderless.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiTextField.h"
#include "testforms.h"

namespace vtp {

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

// The host panel goes first, then the group, then the widgets.
struct Source {
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;
  qdn::pui::RadioButtonGroup group;
  std::unique_ptr<qdn::pui::Panel> panel;

  Source() {
    qdn::pui::PanelIconIDs icons;
    icons.light[0] = 2501;
    icons.dark[0] = 2601;
    panel = std::make_unique<qdn::pui::Panel>("Borderless Source", Size(220, 130), false, false, &icons);
    auto* go = add(new qdn::pui::Button(Point(10, 10), 80, "Go", nullptr));
    go->setClickCallback(new Run([go] {
      record("borderless go");
      go->setEnabled(false);
    }));
    auto* check = add(new qdn::pui::Checkbox(Point(10, 40), 80, "Check", qdn::pui::kCheckOff));
    check->setClickCallback(new Run([check] { record("borderless check " + std::to_string(check->state())); }));
    for (auto [name, y, state] : {std::tuple<const char*, double, int32_t>{"One", 10, qdn::pui::kCheckOn},
                                  std::tuple<const char*, double, int32_t>{"Two", 35, qdn::pui::kCheckOff}}) {
      auto* radio = add(new qdn::pui::RadioButton(Point(120, y), 80, name, state));
      const std::string text = name;
      radio->setClickCallback(
          new Run([radio, text] { record("borderless radio " + text + " " + std::to_string(radio->state())); }));
      group.add(radio);
    }
    add(new qdn::pui::Label(Point(10, 70), 80, "Caption"));
    auto* menu = add(new qdn::pui::PopupMenu(Rect(120, 66, 90, 22)));
    menu->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
    menu->pushEntry(new qdn::pui::EntryData("b", "Beta", false, true));
    menu->setCurrentEntry("a");
    menu->setValueChangedCallback(
        new Run([menu] { record("borderless menu " + std::to_string(menu->currentIndex())); }));
    auto* field = add(new qdn::pui::TextField(Point(10, 100), 200, "text"));
    field->setValueChangingCallback(new Run([field] { record("borderless text changing " + field->text()); }));
    field->setValueChangedCallback(new Run([field] { record("borderless text changed " + field->text()); }));
  }
  template <class W>
  W* add(W* widget) {
    widgets.emplace_back(widget);
    panel->addWidget(widget);
    return widget;
  }
};

struct Form {
  Source source;
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;

  Form() {
    auto* more = new qdn::pui::Label(Point(20, 20), 80, "More");
    more->setPopupPanel(source.panel.get());
    widgets.emplace_back(more);
  }
};

FormCommands<Form>* commands = nullptr;

}  // namespace

void addBorderlessItems(std::function<void(const std::string&)> recorder) {
  recordEvent = std::move(recorder);
  delete commands;
  commands = new FormCommands<Form>("Borderless", Size(240, 160), record, "borderless");
}

void removeBorderlessItems() {
  delete commands;
  commands = nullptr;
  recordEvent = nullptr;
}

}  // namespace vtp
