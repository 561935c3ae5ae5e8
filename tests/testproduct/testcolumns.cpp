// The test product's column view: three columns "Name", "Icon" and "Note"
// with a header, widths 90, 40 and 110 points, and four rows: Alpha (its
// name not editable), Beta, Gamma and Delta; the Icon cells show the search
// glyph (and are flagged editable, which an image cell ignores), the Name
// and Note cells are editable text. The view is reorderable; Beta is
// selected by code before the form opens. Events recorded:
//   "columns click ID COLUMN mods M"       (M: the press's modifiers)
//   "columns doubleclick ID COLUMN"
//   "columns edit ID COLUMN TEXT"
//   "columns changed INDEX clicked COLUMN"  (the clicked column outside a cell callback)
//   "columns potential SOURCE>TARGET"      (its callback refuses a move onto Delta)
//   "columns reorder SOURCE>TARGET", after which the row is moved
//   "columns result N" when the modal dialog ends.
// "Test Column View Handle" shows the same rows through the UI API's column
// view handle in a modal dialog; its callbacks record "handle click ID
// COLUMN", "handle double ID COLUMN", "handle edit ID COLUMN TEXT", "handle
// changed ID", "handle potential SOURCE>TARGET" (refusing a move after
// Delta) and "handle reorder SOURCE>TARGET", after which it moves the entry
// with reorderEntry and records "handle order IDS".

#include "testcolumns.h"

#include <memory>
#include <vector>

#include "qdncoreCallback.h"
#include "qdncoreColumnView.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiWindow.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testcolumns {

using qdn::aip::Rect;
using qdn::pui::ColumnEntryData;
using qdn::pui::ColumnView;
using qdn::pui::EntryImageIDs;

std::function<void(const std::string&)> recordEvent;


void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string idOf(qdn::pui::BaseColumnEntryData* entry) { return entry ? entry->id() : "(none)"; }

std::string joined(const qdn::pui::IdPath& path) {
  std::string out;
  for (const std::string& id : path) out += (out.empty() ? "" : "/") + id;
  return out;
}

EntryImageIDs glyph() {
  EntryImageIDs ids{};
  for (int i = 0; i < 10; ++i) ids[static_cast<size_t>(i)] = static_cast<int16_t>(3000 + i);
  return ids;
}

ColumnView* makeView() {
  auto* view = new ColumnView(3, true, Rect(10, 10, 250, 110));
  const char* titles[] = {"Name", "Icon", "Note"};
  for (size_t c = 0; c < 3; ++c) view->columnTitles()->at(c) = titles[c];
  view->setColumnWidths({90, 40, 110});
  const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
  const char* notes[] = {"first row", "second row", "third row", "a note far too long to fit its column"};
  for (size_t i = 0; i < 4; ++i) {
    const std::string id = std::string(names[i]).substr(0, 1);
    view->pushEntry(new ColumnEntryData(id, {names[i], "", notes[i]}, std::vector<EntryImageIDs>{EntryImageIDs{}, glyph()},
                                        {i != 0, true, true}, true));
  }
  view->setReorderable(true);
  view->setClickCallback(new Run([view] {
    record("columns click " + idOf(view->clickedEntry()) + " " + std::to_string(view->clickedColumn()) + " mods " +
           std::to_string(view->lastModifiers()));
  }));
  view->setDoubleClickCallback(new Run([view] {
    record("columns doubleclick " + idOf(view->clickedEntry()) + " " + std::to_string(view->clickedColumn()));
  }));
  view->setEditCallback(new Run([view] {
    qdn::pui::BaseColumnEntryData* entry = view->editedEntry();
    const int32_t column = view->editedColumn();
    const std::vector<std::string> values = entry ? entry->values() : std::vector<std::string>();
    record("columns edit " + idOf(entry) + " " + std::to_string(column) + " " +
           (column >= 0 && static_cast<size_t>(column) < values.size() ? values[static_cast<size_t>(column)] : ""));
  }));
  view->setValueChangedCallback(new Run([view] {
    record("columns changed " + std::to_string(view->currentIndex()) + " clicked " +
           std::to_string(view->clickedColumn()));
  }));
  view->setPotentialReorderCallback(new Run([view] {
    record("columns potential " + joined(view->potentialSource()) + ">" + joined(view->potentialTarget()));
    if (joined(view->potentialTarget()) == "D") view->setReorderAccepted(false);
  }));
  view->setReorderCallback(new Run([view] {
    const qdn::pui::IdPath source = view->reorderSource(), target = view->reorderTarget();
    record("columns reorder " + joined(source) + ">" + joined(target));
    if (!source.empty() && !target.empty()) view->reorderEntry(source.front(), target.front());
  }));
  view->setCurrentEntry("B");
  return view;
}

struct PanelForm {
  PanelWindow panel{"Column View", qdn::aip::Size(280, 140)};
  std::unique_ptr<ColumnView> view;
};
PanelForm* panelForm = nullptr;

FormMenuItems menuItems;
qdn::core::MenuItem* handleItem = nullptr;

// The id of an entry handle the caller owns; "(none)" for null.
std::string idOf(qdn::core::ColumnEntry* entry) {
  std::unique_ptr<qdn::core::ColumnEntry> owned(entry);
  return owned ? owned->id() : "(none)";
}

void showHandleDialog() {
  using qdn::core::ColumnEntry;
  qdn::core::ColumnView view(qdn::core::Rect(10, 10, 250, 110), {"Name", "Icon", "Note"}, true, {90, 40, 110});
  const qdn::core::ImageIDs glyph(3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009);
  std::vector<ColumnEntry> rows;
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"})
    rows.emplace_back(std::string(name, 1),
                      std::vector<ColumnEntry::Cell>{ColumnEntry::Cell(name), ColumnEntry::Cell(glyph),
                                                     ColumnEntry::Cell(std::string("note ") + name)},
                      std::vector<void*>(), true, std::vector<bool>{false, false, true});
  view.setEntries(rows);
  view.setReorderable(true);
  auto cellOf = [](const std::string& what, ColumnEntry* entry, int32_t column) {
    record("handle " + what + " " + idOf(entry) + " " + std::to_string(column));
  };
  const Run click([&] { cellOf("click", view.clickedEntry(), view.clickedColumn()); });
  const Run doubled([&] { cellOf("double", view.clickedEntry(), view.clickedColumn()); });
  const Run edited([&] {
    std::unique_ptr<ColumnEntry> entry(view.editedEntry());
    const int32_t column = view.editedColumn();
    const std::vector<ColumnEntry::Cell> cells = entry ? entry->cells() : std::vector<ColumnEntry::Cell>();
    record("handle edit " + (entry ? entry->id() : std::string("(none)")) + " " + std::to_string(column) + " " +
           (column >= 0 && static_cast<size_t>(column) < cells.size() ? cells[static_cast<size_t>(column)].text()
                                                                      : std::string()));
  });
  const Run changed([&] { record("handle changed " + idOf(view.selectedEntry())); });
  const Run potential([&] {
    const std::string target = joined(view.potentialReorderTarget());
    record("handle potential " + joined(view.potentialReorderSource()) + ">" + target);
    if (target == "D") view.setPotentialReorderGood(false);
  });
  const Run reorder([&] {
    const std::vector<std::string> source = view.reorderSource(), target = view.reorderTarget();
    record("handle reorder " + joined(source) + ">" + joined(target));
    if (source.empty() || target.empty()) return;
    view.reorderEntry(source.front(), target.front());
    std::string order;
    for (const auto& entry : *view.entries()) order += entry ? entry->id() : "-";
    record("handle order " + order);
  });
  view.setClickCallback(&click);
  view.setDoubleClickCallback(&doubled);
  view.setCellEditCallback(&edited);
  view.setValueChangedCallback(&changed);
  view.setPotentialReorderCallback(&potential);
  view.setReorderCallback(&reorder);
  // A Cancel button, so that Escape ends the dialog.
  qdn::core::ModalDialog dialog("Column View Handle", qdn::core::Size(280, 140),
                                qdn::core::ModalDialog::ButtonOptions(),
                                qdn::core::ModalDialog::ButtonOptions(true));
  dialog.addWidget(view);
  dialog.show();
}

void showDialog() {
  std::unique_ptr<ColumnView> view(makeView());
  qdn::pui::ModalDialog dialog("Column View", qdn::aip::Size(280, 140));
  dialog.addWidget(view.get());
  dialog.show();
  record("columns result " + std::to_string(dialog.result()));
  dialog.removeWidget(view.get());
}

void showPanel() {
  delete panelForm;
  panelForm = new PanelForm;
  panelForm->view.reset(makeView());
  panelForm->panel.window()->addWidget(panelForm->view.get());
}

}  // namespace testcolumns
}  // namespace

void addColumnViewItems(std::function<void(const std::string&)> recorder) {
  testcolumns::recordEvent = std::move(recorder);
  testcolumns::menuItems.add("Column View", testcolumns::showDialog, testcolumns::showPanel);
  testcolumns::handleItem = new qdn::core::MenuItem(qdn::core::BuiltinMenuGroupObjectUtilities,
                                                    "Test Column View Handle", Run(testcolumns::showHandleDialog));
}

void removeColumnViewItems() {
  delete testcolumns::panelForm;
  testcolumns::panelForm = nullptr;
  testcolumns::menuItems.remove();
  if (testcolumns::handleItem) {
    testcolumns::handleItem->remove();
    delete testcolumns::handleItem;
    testcolumns::handleItem = nullptr;
  }
  testcolumns::recordEvent = nullptr;
}

}  // namespace vtp
