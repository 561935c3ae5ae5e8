// The test product's hierarchical column view, a toolkit view filled and
// watched through the UI API's handle: three columns "Name",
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

#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiButton.h"
#include "qdnpuiHierColumnView.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testhiercolumns {

using qdn::aip::Rect;
using qdn::core::HierarchicalColumnView;
using qdn::core::ImageIDs;
using qdn::core::SVGIDs;
using qdn::core::TreeColumnEntry;
using Cell = TreeColumnEntry::Cell;
using IdPath = std::vector<std::string>;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string joined(const IdPath& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
  return out;
}

// The path and column of a cell the view reports; the entry handle is the
// caller's.
std::string cell(TreeColumnEntry* entry, int32_t column) {
  std::unique_ptr<TreeColumnEntry> owned(entry);
  return (owned ? joined(owned->idPath()) : std::string("-")) + ":" + std::to_string(column);
}

TreeColumnEntry row(const std::string& id, const std::vector<Cell>& cells, bool editable,
                    std::initializer_list<TreeColumnEntry> children = {}, bool expanded = false) {
  TreeColumnEntry r(id, cells, {}, true, expanded, std::vector<bool>(cells.size(), editable));
  for (const TreeColumnEntry& c : children) r.pushChild(c);
  return r;
}

// The toolkit view is the form's widget; the UI API's handle wraps it and
// fills it, and goes before it.
struct Form {
  std::vector<std::unique_ptr<qdn::pui::Widget>> widgets;
  std::unique_ptr<HierarchicalColumnView> handle;

  Form() {
    auto* toolkit = new qdn::pui::HierColumnView(Rect(10, 10, 250, 150), 3, true);
    widgets.emplace_back(toolkit);
    const char* titles[] = {"Name", "Kind", "Note"};
    for (size_t c = 0; c < 3; ++c) toolkit->columnTitles()->at(c) = titles[c];
    handle.reset(qdn::core::__wrapAs<HierarchicalColumnView>(toolkit));
    if (!handle) return;
    HierarchicalColumnView* view = handle.get();
    view->setColumnWidths({90, 60, 80});
    ImageIDs glyph(3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009);
    view->setEntries(
        {row("fruit", {Cell("Fruit"), Cell("group"), Cell("sweet")}, false,
             {row("apple", {Cell("Apple"), Cell("tree"), Cell("red")}, true,
                  {row("gala", {Cell("Gala"), Cell("kind"), Cell("crisp")}, true)}),
              row("pear", {Cell("Pear"), Cell("tree"), Cell("green")}, true)},
             true),
         row("glyph", {Cell("Glyph"), Cell(glyph), Cell("image")}, true),
         row("vector", {Cell("Vector"), Cell(SVGIDs(7, 8)), Cell("svg")}, true)});
    view->setReorderable(true);
    const Run changed([view] { record("hcv changed " + joined(view->selectedIDPath())); });
    view->setValueChangedCallback(&changed);
    const Run click([view] { record("hcv click " + cell(view->clickedEntry(), view->clickedColumn())); });
    view->setClickCallback(&click);
    const Run twice([view] { record("hcv double " + cell(view->clickedEntry(), view->clickedColumn())); });
    view->setDoubleClickCallback(&twice);
    const Run edited([view] {
      std::unique_ptr<TreeColumnEntry> entry(view->editedEntry());
      const std::vector<Cell> cells = entry ? entry->cells() : std::vector<Cell>();
      const auto column = static_cast<size_t>(view->editedColumn());
      record("hcv edit " + (entry ? joined(entry->idPath()) : std::string("-")) + ":" +
             std::to_string(view->editedColumn()) + " " + (column < cells.size() ? cells[column].text() : ""));
    });
    view->setCellEditCallback(&edited);
    const Run expanded([view] {
      std::unique_ptr<TreeColumnEntry> entry(view->expandedEntry());
      if (entry) record("hcv expand " + joined(entry->idPath()) + " " + std::to_string(entry->isExpanded()));
    });
    view->setExpansionCallback(&expanded);
    const Run reorder([view] {
      record("hcv reorder " + joined(view->reorderSource()) + ">" + joined(view->reorderTarget()));
      view->reorderEntry(view->reorderSource(), view->reorderTarget());
    });
    view->setReorderCallback(&reorder);
    widgets.emplace_back(new qdn::pui::Button(qdn::aip::Point(10, 168), 60, "Fix", new Run([view] {
      view->setFixedColumnWidths(true);
      std::string widths;
      for (double w : view->columnWidths()) widths += (widths.empty() ? "" : ",") + std::to_string(static_cast<int>(w));
      record("hcv widths " + widths);
    })));
  }
};

FormCommands<Form>* commands = nullptr;

}  // namespace testhiercolumns
}  // namespace
void addHierColumnViewItems(std::function<void(const std::string&)> recorder) {
  testhiercolumns::recordEvent = std::move(recorder);
  delete testhiercolumns::commands;
  testhiercolumns::commands = new FormCommands<testhiercolumns::Form>("Hier Column View", qdn::aip::Size(270, 200),
                                                                      testhiercolumns::record, "hcv");
}

void removeHierColumnViewItems() {
  delete testhiercolumns::commands;
  testhiercolumns::commands = nullptr;
  testhiercolumns::recordEvent = nullptr;
}

}  // namespace vtp
