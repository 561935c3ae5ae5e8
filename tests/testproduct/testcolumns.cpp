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

#include "testcolumns.h"

#include <memory>
#include <vector>

#include "qdncoreCallback.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiWindow.h"
#include "testforms.h"

namespace vtp {

namespace {

using qdn::aip::Rect;
using qdn::pui::ColumnEntryData;
using qdn::pui::ColumnView;
using qdn::pui::EntryImageIDs;

std::function<void(const std::string&)> recordEvent;

using Run = RunFunction;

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
  PanelWindow panel{u"Column View", 280, 140};
  std::unique_ptr<ColumnView> view;
};
PanelForm* panelForm = nullptr;

FormMenuItems menuItems;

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

}  // namespace

void addColumnViewItems(std::function<void(const std::string&)> recorder) {
  recordEvent = std::move(recorder);
  menuItems.add("Test Column View", showDialog, showPanel);
}

void removeColumnViewItems() {
  delete panelForm;
  panelForm = nullptr;
  menuItems.remove();
  recordEvent = nullptr;
}

}  // namespace vtp
