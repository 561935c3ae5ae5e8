// The test product's borderless pop-ups, in a form of two labels.
//
// The label "More" (at 20, 20, 80 points wide) is linked to the host panel
// "Borderless Source" (220 x 130 points), which holds the button "Go" (its
// click disables it), the check box "Check", the grouped radio buttons
// "One" (on) and "Two", the label "Caption", the popup menu with "Alpha"
// and "Beta" and the text field holding "text". Their callbacks record
// "borderless go", "borderless check STATE", "borderless radio NAME STATE",
// "borderless menu INDEX", "borderless text changing TEXT" and "borderless
// text changed TEXT".
//
// The label "Widgets" (at 120, 20, 80 points wide) is linked to the host
// panel "Borderless Widgets" (400 x 290 points), which holds one widget of
// each list, tree, drawn and value kind (frames in points):
//   the column view (10, 10, 180, 80), columns "Name" and "Note" (widths
//     100 and 60), rows "a" to "h" named Apple to Hazel, noted "-";
//   the tree (200, 10, 190, 80): "Fruit" (expanded) holding "Apple"
//     (holding "Gala" and "Fuji") and "Pear"; "Herbs" holding "Basil";
//     then "Nuts", "Roots", "Seeds", "Grains", "Beans", "Leaves" (each
//     entry's id is its name);
//   the hierarchical column view (10, 100, 180, 80), columns "Name" and
//     "Kind" (widths 100 and 60): "veg" (expanded) holding "leek" and "kale"
//     (holding "curly"), then "spice", "herb" and "root";
//   the web view (200, 100, 190, 80), showing kWidgetsPage;
//   the combo box (10, 190, 120, 22) with "Alpha", "Beta" and "Gamma",
//     showing the text "Any";
//   the colour well "well" (140, 190, 40, 22), RGB (0.2, 0.6, 0.9);
//   the slider (190, 190, 150, 22) at 0.25 and the stepper "stepper" (360,
//     186, 20, 30);
//   the custom widget "canvas" (10, 222, 180, 60), which fills an orange
//     rounded rectangle (4, 4, 172, 52) with a blue ellipse (60, 12, 60, 36)
//     on it;
//   the flat list view (200, 222, 190, 60): "Oat", "Rye", "Corn", "Rice",
//     "Flax" (each row's id is its name).
// (A widget's name in quotes is its text.)
// Their callbacks record (PATH: ids joined by "/"; OWN: "own" when the
// entry reported is one of the view's own rows, else "copy"):
//   "borderless columns click ID COLUMN OWN" ("none" for no row), after
//     which the clicked row's note reads "clicked";
//   "borderless columns changed INDEX";
//   "borderless tree expand PATH 1|0 OWN" ("borderless tree expand none"
//     for no entry), after which an expanded entry reads "NAME (open)" and
//     a collapsed one "NAME";
//   "borderless tree changed PATH";
//   "borderless hcv click PATH:COLUMN OWN" (PATH "none" for no row),
//     "borderless hcv expand PATH 1|0" ("none" for no entry), "borderless
//     hcv changed PATH";
//   "borderless combo changing TEXT", "borderless combo changed INDEX TEXT";
//   "borderless well TYPE TEXT" (the colour's type and colour text);
//   "borderless slider V" (as %.4g) while it changes;
//   "borderless stepper up", "borderless stepper down";
//   "borderless custom EVENT X,Y aACTION" for its mouse events (the current
//     point in points, the last mouse action);
//   "borderless list changed ID" ("none" for no row), after which the
//     chosen row reads "NAME (chosen)" and the others "NAME".
// "Test Borderless Prune" removes "Herbs" from the shown form's tree
// without telling anyone else, and records "borderless pruned".
//
// "Test Borderless Fields" shows the floating dialog "Borderless Fields"
// (240 x 80 points) holding the label "Fields" (at 20, 20, 80 points wide),
// linked to the host panel "Borderless Fields Source" (220 x 70 points),
// which holds the text fields "first" (10, 10) and "second" (10, 40), both
// 200 points wide, in one tab order. Choosing it again shows a new dialog
// in place of the last; it records "borderless fields shown".
//
// "Test Borderless Close" shows, made through the UI API's handles, the
// floating dialog "Borderless Close" (200 x 60 points) holding the label
// "Options" (at 20, 20, 80 points wide), linked to the host panel "Closing
// Source" (160 x 50 points), which holds the button "Close" (at 10, 10, 80
// points wide): its click records "borderless close" and destroys the
// panel. Choosing the item again shows a new dialog in place of the last.
//
// "Test Borderless Modal" shows, made through the UI API's handles, the
// modal dialog "Borderless Modal" (200 x 60 points and its OK button)
// holding the label "Options" (at 20, 20, 80 points wide), linked to the
// host panel "Modal Source" (160 x 50 points), which holds the button "Let
// go" (at 10, 10, 80 points wide): its click records "borderless let go"
// and lets the label go (out of the dialog, its last handle released).
// When the dialog ends it records "borderless modal result N" (its dismiss
// button). Choosing the item again shows a new dialog.
//
// The modal dialog records "borderless result N" when it ends.

#include "testborderless.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "WinMfcDragDrop.h"
#include "qdncoreButton.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTreeEntryData.h"
#include "qdnpuiWebView.h"
#include "testforms.h"
#include "testhandleitem.h"

namespace vtp {

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::IdPath;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

// A host panel and the widgets it holds. The panel goes first, then the
// group, then the widgets.
struct HostPanel {
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;
  qdn::pui::RadioButtonGroup group;
  std::unique_ptr<qdn::pui::Panel> panel;

  HostPanel(const std::string& title, const Size& size) {
    qdn::pui::PanelIconIDs icons;
    icons.light[0] = 2501;
    icons.dark[0] = 2601;
    panel = std::make_unique<qdn::pui::Panel>(title, size, false, false, &icons);
  }
  template <class W>
  W* add(W* widget) {
    widgets.emplace_back(widget);
    panel->addWidget(widget);
    return widget;
  }
};

void fillSource(HostPanel& source) {
  auto* go = source.add(new qdn::pui::Button(Point(10, 10), 80, "Go", nullptr));
  go->setClickCallback(new Run([go] {
    record("borderless go");
    go->setEnabled(false);
  }));
  auto* check = source.add(new qdn::pui::Checkbox(Point(10, 40), 80, "Check", qdn::pui::kCheckOff));
  check->setClickCallback(new Run([check] { record("borderless check " + std::to_string(check->state())); }));
  for (auto [name, y, state] : {std::tuple<const char*, double, int32_t>{"One", 10, qdn::pui::kCheckOn},
                                std::tuple<const char*, double, int32_t>{"Two", 35, qdn::pui::kCheckOff}}) {
    auto* radio = source.add(new qdn::pui::RadioButton(Point(120, y), 80, name, state));
    const std::string text = name;
    radio->setClickCallback(
        new Run([radio, text] { record("borderless radio " + text + " " + std::to_string(radio->state())); }));
    source.group.add(radio);
  }
  source.add(new qdn::pui::Label(Point(10, 70), 80, "Caption"));
  auto* menu = source.add(new qdn::pui::PopupMenu(Rect(120, 66, 90, 22)));
  menu->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
  menu->pushEntry(new qdn::pui::EntryData("b", "Beta", false, true));
  menu->setCurrentEntry("a");
  menu->setValueChangedCallback(new Run([menu] { record("borderless menu " + std::to_string(menu->currentIndex())); }));
  auto* field = source.add(new qdn::pui::TextField(Point(10, 100), 200, "text"));
  field->setValueChangingCallback(new Run([field] { record("borderless text changing " + field->text()); }));
  field->setValueChangedCallback(new Run([field] { record("borderless text changed " + field->text()); }));
}

// --- The panel of list, tree, drawn and value widgets --------------------------------------------

std::string joined(const IdPath& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
  return out;
}

// Whether the entry is one of the rows, at any depth.
template <class Entry, class Rows>
bool held(Entry* entry, Rows* rows) {
  if (!rows) return false;
  for (auto* row : *rows)
    if (row == entry || held(entry, row->children())) return true;
  return false;
}
template <class Rows>
bool held(qdn::pui::BaseColumnEntryData* entry, Rows* rows) {
  return rows && std::find(rows->begin(), rows->end(), entry) != rows->end();
}
// "own" for one of the rows, else "copy".
template <class Entry, class Rows>
std::string owner(Entry* entry, Rows* rows) {
  return held(entry, rows) ? "own" : "copy";
}

using TreeEntry = qdn::pui::TreeEntryData<void*>;

TreeEntry* treeEntry(const std::string& name, std::initializer_list<TreeEntry*> children = {},
                     bool expanded = false) {
  auto* entry = new TreeEntry(name, name, false, true, expanded);
  for (TreeEntry* child : children) entry->children()->push_back(child);
  return entry;
}

qdn::pui::TreeColumnEntryData* hcvRow(const std::string& id, const std::string& kind,
                                      std::initializer_list<qdn::pui::TreeColumnEntryData*> children = {},
                                      bool expanded = false) {
  auto* row = new qdn::pui::TreeColumnEntryData(id, {id, kind}, std::vector<qdn::pui::EntryImageIDs>{},
                                                {false, false}, true, expanded);
  for (auto* child : children) row->children()->push_back(child);
  return row;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// The tree of the form shown last, for "Test Borderless Prune".
qdn::pui::HierarchicalView* shownTree = nullptr;

void addColumnView(HostPanel& panel) {
  auto* view = panel.add(new qdn::pui::ColumnView(2, true, Rect(10, 10, 180, 80)));
  view->columnTitles()->at(0) = "Name";
  view->columnTitles()->at(1) = "Note";
  const char* names[] = {"Apple", "Berry", "Cherry", "Date", "Elder", "Fig", "Grape", "Hazel"};
  for (const char* name : names)
    view->pushEntry(new qdn::pui::ColumnEntryData(std::string(1, static_cast<char>(name[0] - 'A' + 'a')), {name, "-"},
                                                  std::vector<qdn::pui::EntryImageIDs>(2), {false, false}, true));
  view->setColumnWidths({100, 60});
  view->setClickCallback(new Run([view] {
    qdn::pui::BaseColumnEntryData* clicked = view->clickedEntry();
    record("borderless columns click " + (clicked ? clicked->id() : std::string("none")) + " " +
           std::to_string(view->clickedColumn()) + " " + owner(clicked, view->entries()));
    if (!clicked) return;
    std::vector<std::string> values = clicked->values();
    values.resize(2);
    values[1] = "clicked";
    clicked->setValues(values);
    view->update();
  }));
  view->setValueChangedCallback(
      new Run([view] { record("borderless columns changed " + std::to_string(view->currentIndex())); }));
}

qdn::pui::HierarchicalView* addTree(HostPanel& panel) {
  auto* view = panel.add(new qdn::pui::HierarchicalView(Rect(200, 10, 190, 80)));
  qdn::pui::TreeEntryVector rows;
  rows.push_back(
      treeEntry("Fruit", {treeEntry("Apple", {treeEntry("Gala"), treeEntry("Fuji")}), treeEntry("Pear")}, true));
  rows.push_back(treeEntry("Herbs", {treeEntry("Basil")}));
  for (const char* name : {"Nuts", "Roots", "Seeds", "Grains", "Beans", "Leaves"}) rows.push_back(treeEntry(name));
  view->setEntriesAndUpdate(rows, true);
  view->setExpandCallback(new Run([view] {
    qdn::pui::BaseTreeEntryData* entry = view->expandedEntry();
    if (!entry) {
      record("borderless tree expand none");
      return;
    }
    record("borderless tree expand " + joined(entry->idPath()) + " " + std::to_string(entry->isExpanded()) + " " +
           owner(entry, view->entries()));
    entry->setValue(entry->isExpanded() ? entry->id() + " (open)" : entry->id());
    view->update();
  }));
  view->setValueChangedCallback(
      new Run([view] { record("borderless tree changed " + joined(view->currentIDPath())); }));
  return view;
}

void addHierColumnView(HostPanel& panel) {
  // The titles go in before the view's header is made.
  auto* view = new qdn::pui::HierColumnView(Rect(10, 100, 180, 80), 2, true);
  view->columnTitles()->at(0) = "Name";
  view->columnTitles()->at(1) = "Kind";
  panel.add(view);
  qdn::pui::TreeColumnEntryVector rows;
  rows.push_back(hcvRow("veg", "group", {hcvRow("leek", "stem"), hcvRow("kale", "leaf", {hcvRow("curly", "leaf")})},
                        true));
  rows.push_back(hcvRow("spice", "group"));
  rows.push_back(hcvRow("herb", "group"));
  rows.push_back(hcvRow("root", "group"));
  view->setEntriesAndUpdate(rows, true);
  view->setColumnWidths({100, 60});
  view->setClickCallback(new Run([view] {
    qdn::pui::BaseTreeColumnEntryData* clicked = view->clickedEntry();
    record("borderless hcv click " + (clicked ? joined(clicked->idPath()) : std::string("none")) + ":" +
           std::to_string(view->clickedColumn()) + " " + owner(clicked, view->entries()));
  }));
  view->setExpandCallback(new Run([view] {
    qdn::pui::BaseTreeColumnEntryData* entry = view->expandedEntry();
    record("borderless hcv expand " +
           (entry ? joined(entry->idPath()) + " " + std::to_string(entry->isExpanded()) : std::string("none")));
  }));
  view->setValueChangedCallback(
      new Run([view] { record("borderless hcv changed " + joined(view->currentIDPath())); }));
}

void addValueWidgets(HostPanel& panel) {
  auto* web = panel.add(new qdn::pui::WebView(Rect(200, 100, 190, 80)));
  web->navigate(kWidgetsPage);

  auto* combo = panel.add(new qdn::pui::ComboBox(Rect(10, 190, 120, 22)));
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    combo->pushEntry(new qdn::pui::EntryData(std::string(1, static_cast<char>(name[0] - 'A' + 'a')), name, false,
                                             true));
  combo->setText("Any");
  combo->setValueChangingCallback(new Run([combo] { record("borderless combo changing " + combo->currentValue()); }));
  combo->setValueChangedCallback(new Run([combo] {
    record("borderless combo changed " + std::to_string(combo->currentIndex()) + " " + combo->currentValue());
  }));

  auto* well = panel.add(new qdn::pui::ColorWell(Rect(140, 190, 40, 22)));
  well->setText("well");
  well->setColor(qdn::aip::ArtColor::fromRGB(0.2, 0.6, 0.9));
  well->setValueChangedCallback(new Run([well] {
    std::string text;
    if (!qdn::pui::colorDragText(well->color(), text)) text = "-";
    record("borderless well " + std::to_string(well->color().colorType()) + " " + text);
  }));

  auto* slider = panel.add(new qdn::pui::Slider(Rect(190, 190, 150, 22), 0.25));
  slider->setValueChangingCallback(new Run([slider] { record("borderless slider " + number(slider->value())); }));

  auto* stepper = panel.add(new qdn::pui::Stepper(Rect(360, 186, 20, 30)));
  stepper->setText("stepper");
  stepper->setUpCallback(new Run([] { record("borderless stepper up"); }));
  stepper->setDownCallback(new Run([] { record("borderless stepper down"); }));
}

void addCustomWidget(HostPanel& panel) {
  auto* custom = panel.add(new qdn::pui::CustomWidget(Rect(10, 222, 180, 60)));
  custom->setText("canvas");
  custom->setDrawCallback(new Run([custom] {
    custom->setDrawColor(Color(0.95, 0.55, 0.1, 1));
    custom->drawRoundedRect(Rect(4, 4, 172, 52), 8, true);
    custom->setDrawColor(Color(0.1, 0.25, 0.8, 1));
    custom->drawEllipse(Rect(60, 12, 60, 36), true);
  }));
  using Setter = void (qdn::pui::CustomWidget::*)(qdn::core::Callback*);
  const std::pair<const char*, Setter> events[] = {
      {"enter", &qdn::pui::CustomWidget::setMouseEnterCallback},
      {"move", &qdn::pui::CustomWidget::setMouseMoveCallback},
      {"leave", &qdn::pui::CustomWidget::setMouseLeaveCallback},
      {"down", &qdn::pui::CustomWidget::setMouseDownCallback},
      {"drag", &qdn::pui::CustomWidget::setMouseDragCallback},
      {"up", &qdn::pui::CustomWidget::setMouseUpCallback}};
  for (const auto& [event, set] : events) {
    (custom->*set)(new Run([custom, event = std::string(event)] {
      Point down;
      Point current;
      Rect frame;
      custom->mouseInfo(down, current, frame);
      record("borderless custom " + event + " " + std::to_string(static_cast<long long>(current.x)) + "," +
             std::to_string(static_cast<long long>(current.y)) + " a" + std::to_string(custom->lastMouseAction()));
    }));
  }
}

void addListView(HostPanel& panel) {
  auto* view = panel.add(new qdn::pui::HierarchicalView(Rect(200, 222, 190, 60), qdn::pui::Widget::kListView));
  qdn::pui::TreeEntryVector rows;
  for (const char* name : {"Oat", "Rye", "Corn", "Rice", "Flax"}) rows.push_back(treeEntry(name));
  view->setEntriesAndUpdate(rows, true);
  view->setValueChangedCallback(new Run([view] {
    const IdPath chosen = view->currentIDPath();
    record("borderless list changed " + (chosen.empty() ? std::string("none") : joined(chosen)));
    for (qdn::pui::BaseTreeEntryData* row : *view->entries())
      if (row) row->setValue(IdPath{row->id()} == chosen ? row->id() + " (chosen)" : row->id());
    view->update();
  }));
}

struct Form {
  HostPanel source{"Borderless Source", Size(220, 130)};
  HostPanel kinds{"Borderless Widgets", Size(400, 290)};
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;
  qdn::pui::HierarchicalView* tree = nullptr;

  Form() {
    fillSource(source);
    addColumnView(kinds);
    tree = addTree(kinds);
    shownTree = tree;
    addHierColumnView(kinds);
    addValueWidgets(kinds);
    addCustomWidget(kinds);
    addListView(kinds);
    auto* more = new qdn::pui::Label(Point(20, 20), 80, "More");
    more->setPopupPanel(source.panel.get());
    widgets.emplace_back(more);
    auto* kindsLabel = new qdn::pui::Label(Point(120, 20), 80, "Widgets");
    kindsLabel->setPopupPanel(kinds.panel.get());
    widgets.emplace_back(kindsLabel);
  }
  ~Form() {
    if (shownTree == tree) shownTree = nullptr;
  }
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
};

FormCommands<Form>* commands = nullptr;
qdn::core::MenuItem* pruneItem = nullptr;

// The floating dialog of "Test Borderless Fields". The tab order goes
// before the fields, the label (and its pop-up) before the panel.
struct FieldsForm {
  HostPanel source{"Borderless Fields Source", Size(220, 70)};
  qdn::pui::TabOrder order;
  std::unique_ptr<qdn::pui::Label> label;
  std::unique_ptr<qdn::pui::FloatingDialog> dialog;

  FieldsForm() {
    for (auto [name, y] : {std::pair<const char*, double>{"first", 10}, std::pair<const char*, double>{"second", 40}})
      order.pushBack(source.add(new qdn::pui::TextField(Point(10, y), 200, name)));
    label = std::make_unique<qdn::pui::Label>(Point(20, 20), 80, "Fields");
    label->setPopupPanel(source.panel.get());
    dialog = std::make_unique<qdn::pui::FloatingDialog>("Borderless Fields", Size(240, 80));
    dialog->addWidget(label.get());
    dialog->show();
  }
  ~FieldsForm() {
    if (dialog) dialog->removeWidget(label.get());
    label.reset();
    dialog.reset();
  }
  FieldsForm(const FieldsForm&) = delete;
  FieldsForm& operator=(const FieldsForm&) = delete;
};

std::unique_ptr<FieldsForm> fieldsForm;
qdn::core::MenuItem* fieldsItem = nullptr;

void showFields() {
  fieldsForm.reset();
  fieldsForm = std::make_unique<FieldsForm>();
  record("borderless fields shown");
}

// The form of "Test Borderless Close".
struct ClosingForm {
  qdn::core::Panel panel{"Closing Source", qdn::core::Size(160, 50), false, false, qdn::core::ImageIDs()};
  qdn::core::Button close{qdn::core::Point(10, 10), "Close", 80};
  qdn::core::Label options{qdn::core::Point(20, 20), "Options", 80};
  qdn::core::FloatingDialog dialog{"Borderless Close", qdn::core::Size(200, 60)};

  ClosingForm() {
    const Run destroy([this] {
      record("borderless close");
      panel.destroy();
    });
    close.setClickCallback(&destroy);
    panel.addWidget(close);
    options.setPopupPanel(panel);
    dialog.addWidget(options);
    dialog.show();
  }
};

HandleFormItem<ClosingForm> closingItem;

// The form of "Test Borderless Modal". The label goes first, as its
// pop-up's button may have let it go already.
struct ModalForm {
  qdn::core::Panel panel{"Modal Source", qdn::core::Size(160, 50), false, false, qdn::core::ImageIDs()};
  qdn::core::Button letGo{qdn::core::Point(10, 10), "Let go", 80};
  qdn::core::ModalDialog dialog{"Borderless Modal", qdn::core::Size(200, 60),
                                qdn::core::ModalDialog::ButtonOptions(true, nullptr, true, ""),
                                qdn::core::ModalDialog::ButtonOptions(false, nullptr, true, "")};
  std::unique_ptr<qdn::core::Label> options =
      std::make_unique<qdn::core::Label>(qdn::core::Point(20, 20), "Options", 80);

  ModalForm() {
    const Run letGoOfLabel([this] {
      record("borderless let go");
      if (!options) return;
      dialog.removeWidget(*options);
      options.reset();
    });
    letGo.setClickCallback(&letGoOfLabel);
    panel.addWidget(letGo);
    options->setPopupPanel(panel);
    dialog.addWidget(*options);
    dialog.show();
    record("borderless modal result " + std::to_string(dialog.dismissButton()));
  }
  ~ModalForm() { options.reset(); }
  ModalForm(const ModalForm&) = delete;
  ModalForm& operator=(const ModalForm&) = delete;
};

HandleFormItem<ModalForm> modalItem;

void prune() {
  if (!shownTree) return;
  delete shownTree->removeEntry({"Herbs"});
  shownTree->update();
  record("borderless pruned");
}

}  // namespace

void addBorderlessItems(std::function<void(const std::string&)> recorder) {
  recordEvent = std::move(recorder);
  delete commands;
  commands = new FormCommands<Form>("Borderless", Size(240, 160), record, "borderless");
  if (!pruneItem)
    pruneItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Borderless Prune", Run(prune));
  if (!fieldsItem)
    fieldsItem =
        new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities, "Test Borderless Fields", Run(showFields));
  closingItem.add("Test Borderless Close");
  modalItem.add("Test Borderless Modal");
}

void removeBorderlessItems() {
  delete commands;
  commands = nullptr;
  if (pruneItem) {
    pruneItem->remove();
    delete pruneItem;
    pruneItem = nullptr;
  }
  fieldsForm.reset();
  if (fieldsItem) {
    fieldsItem->remove();
    delete fieldsItem;
    fieldsItem = nullptr;
  }
  closingItem.remove();
  modalItem.remove();
  recordEvent = nullptr;
}

}  // namespace vtp
