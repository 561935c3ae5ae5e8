// "Test Entry Handles" shows a host panel titled "Entry Handles", made
// through the UI API's handles (kept until the item is chosen again or
// goes), holding the popup menu "fruit" (Apple, a separator, Berry
// disabled, Cherry; Apple selected) and the combo box "city" (Oslo,
// Bergen, Troms\u00f8; showing "Bergen"), with the flyout menu Grid, a
// separator and Snap, Snap checked before the panel had the flyout.
//
// They record "entries popup changed ID VALUE" and "entries flyout changed
// ID VALUE" (the current row's id and value read in the callback),
// "entries combo changing KEY TEXT" (the last key and the text) and
// "entries combo changed ID TEXT".

#include "testentries.h"

#include <memory>
#include <vector>

#include "qdncoreComboBox.h"
#include "qdncoreFlyout.h"
#include "qdncorePanel.h"
#include "qdncorePopupMenu.h"
#include "testforms.h"
#include "testhandleitem.h"

namespace vtp {

namespace {
namespace testentries {

using qdn::core::PopupEntry;
using qdn::core::Rect;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

struct EntryPanel {
  qdn::core::PopupMenu fruit{Rect(10, 10, 120, 22),
                             {PopupEntry("apple", "Apple"), PopupEntry("sep", "-"),
                              PopupEntry("berry", "Berry", nullptr, false), PopupEntry("cherry", "Cherry")}};
  qdn::core::ComboBox city{Rect(150, 10, 120, 22),
                           {PopupEntry("oslo", "Oslo"), PopupEntry("bergen", "Bergen"),
                            PopupEntry("tromso", "Troms\xC3\xB8")},
                           "Bergen"};
  qdn::core::PopupMenu flyout{Rect(0, 0, 100, 20),
                              {PopupEntry("grid", "Grid"), PopupEntry("sep", "-"), PopupEntry("snap", "Snap")}};
  // The panel goes first: taking its window down moves the focus out of
  // the combo box, whose change callback reads the handles above.
  qdn::core::Panel panel{"Entry Handles", qdn::core::Size(280, 90), false, false, qdn::core::ImageIDs()};

  EntryPanel() {
    fruit.setCurrentID("apple");
    const Run fruitChanged([this] { record("entries popup changed " + fruit.currentID() + " " + fruit.currentValue()); });
    fruit.setValueChangedCallback(&fruitChanged);
    const Run cityChanging([this] { record("entries combo changing " + city.lastKey() + " " + city.text()); });
    const Run cityChanged([this] { record("entries combo changed " + city.currentID() + " " + city.text()); });
    city.setValueChangingCallback(&cityChanging);
    city.setValueChangedCallback(&cityChanged);
    const Run flyoutChanged(
        [this] { record("entries flyout changed " + flyout.currentID() + " " + flyout.currentValue()); });
    flyout.setValueChangedCallback(&flyoutChanged);
    qdn::core::Flyout(flyout).setEntryChecked("snap", true);
    panel.setFlyout(flyout);
    panel.addWidget(fruit);
    panel.addWidget(city);
    panel.show();
  }
};

HandleFormItem<EntryPanel> item;

}  // namespace testentries
}  // namespace

void addEntryHandleMenuItem(std::function<void(const std::string&)> recorder) {
  testentries::recordEvent = std::move(recorder);
  testentries::item.add("Test Entry Handles");
}

void removeEntryHandleMenuItem() {
  testentries::item.remove();
  testentries::recordEvent = nullptr;
}

}  // namespace vtp
