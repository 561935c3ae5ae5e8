// The test product's hierarchical column view: three columns "Name",
// "Kind", "Note" (widths 90, 60, 80) and three levels: "fruit" (expanded)
// with "apple" (holding "gala") and "pear"; "glyph" with the search glyph
// in column 1; "vector" with an SVG cell in column 1. Every cell of the
// rows below the top level, and the cells of "glyph" and "vector", are
// editable. Reorderable; its reorder callback moves the row. The button
// "Fix" fixes the column widths. Events recorded:
//   "hcv changed PATH"            (the selected id path, "/" between ids)
//   "hcv click PATH:COLUMN"       (the clicked row and column)
//   "hcv double PATH:COLUMN"
//   "hcv edit PATH:COLUMN VALUE"
//   "hcv expand PATH 1|0"
//   "hcv reorder SOURCE>TARGET"
//   "hcv widths W0,W1,W2"         (when "Fix" is pressed, the widths read back)
//   "hcv result N"                when the modal dialog ends.

#include "testhiercolumns.h"

#include <memory>
#include <vector>

#include "qdnpuiButton.h"
#include "qdnpuiHierColumnView.h"
#include "testforms.h"

namespace vtp {

namespace {

using qdn::aip::Rect;
using qdn::pui::BaseTreeColumnEntryData;
using qdn::pui::HierColumnView;
using qdn::pui::IdPath;
using qdn::pui::TreeColumnEntryData;
using qdn::pui::TreeColumnEntryVector;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string joined(const IdPath& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
  return out;
}

std::string cell(BaseTreeColumnEntryData* entry, int32_t column) {
  return (entry ? joined(entry->idPath()) : std::string("-")) + ":" + std::to_string(column);
}

TreeColumnEntryData* row(const std::string& id, std::vector<std::string> values, bool editable,
                         std::initializer_list<BaseTreeColumnEntryData*> children = {}, bool expanded = false) {
  auto* r = new TreeColumnEntryData(id, values, std::vector<qdn::pui::EntryImageIDs>{},
                                    std::vector<bool>(values.size(), editable), true, expanded);
  for (BaseTreeColumnEntryData* c : children) r->children()->push_back(c);
  return r;
}

struct Form {
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;

  Form() {
    auto* view = new HierColumnView(Rect(10, 10, 250, 150), 3, true);
    widgets.emplace_back(view);
    const char* titles[] = {"Name", "Kind", "Note"};
    for (size_t c = 0; c < 3; ++c) view->columnTitles()->at(c) = titles[c];
    view->setColumnWidths({90, 60, 80});
    qdn::pui::EntryImageIDs glyph{};
    for (int i = 0; i < 10; ++i) glyph[static_cast<size_t>(i)] = static_cast<int16_t>(3000 + i);
    TreeColumnEntryVector roots;
    roots.push_back(row("fruit", {"Fruit", "group", "sweet"}, false,
                        {row("apple", {"Apple", "tree", "red"}, true, {row("gala", {"Gala", "kind", "crisp"}, true)}),
                         row("pear", {"Pear", "tree", "green"}, true)},
                        true));
    roots.push_back(new TreeColumnEntryData("glyph", {"Glyph", "", "image"},
                                            std::vector<qdn::pui::EntryImageIDs>{{}, glyph}, {true, true, true}, true,
                                            false));
    roots.push_back(new TreeColumnEntryData("vector", {"Vector", "", "svg"},
                                            std::vector<qdn::pui::EntrySVGIDs>{{}, {7, 8}}, {true, true, true}, true,
                                            false));
    view->setEntriesAndUpdate(roots, true);
    view->setReorderable(true);
    view->setValueChangedCallback(new Run([view] { record("hcv changed " + joined(view->currentIDPath())); }));
    view->setClickCallback(
        new Run([view] { record("hcv click " + cell(view->clickedEntry(), view->clickedColumn())); }));
    view->setDoubleClickCallback(
        new Run([view] { record("hcv double " + cell(view->clickedEntry(), view->clickedColumn())); }));
    view->setEditCallback(new Run([view] {
      BaseTreeColumnEntryData* edited = view->editedEntry();
      const std::vector<std::string> values = edited->values();
      const auto column = static_cast<size_t>(view->editedColumn());
      record("hcv edit " + cell(edited, view->editedColumn()) + " " + (column < values.size() ? values[column] : ""));
    }));
    view->setExpandCallback(new Run([view] {
      record("hcv expand " + joined(view->expandedEntry()->idPath()) + " " +
             std::to_string(view->expandedEntry()->isExpanded()));
    }));
    view->setReorderCallback(new Run([view] {
      record("hcv reorder " + joined(view->reorderSource()) + ">" + joined(view->reorderTarget()));
      view->reorderEntry(view->reorderSource(), view->reorderTarget());
    }));
    widgets.emplace_back(new qdn::pui::Button(qdn::aip::Point(10, 168), 60, "Fix", new Run([view] {
      view->setFixedColumnWidths(true);
      std::string widths;
      for (double w : view->columnWidths()) widths += (widths.empty() ? "" : ",") + std::to_string(static_cast<int>(w));
      record("hcv widths " + widths);
    })));
  }
};

FormCommands<Form>* commands = nullptr;

}  // namespace

void addHierColumnViewItems(std::function<void(const std::string&)> recorder) {
  recordEvent = std::move(recorder);
  delete commands;
  commands = new FormCommands<Form>("Hier Column View", qdn::aip::Size(270, 200), record, "hcv");
}

void removeHierColumnViewItems() {
  delete commands;
  commands = nullptr;
  recordEvent = nullptr;
}

}  // namespace vtp
