// The test product's tree and list views, side by side. The tree, of three
// levels: "Fruit" (expanded) with "Apple" (holding "Gala" and "Fuji") and
// "Pear" (editable); an image row "Glyph" (the search glyph); "Notes"
// (editable). The list: "One", "Two", "Three" (editable). Both are
// reorderable; their reorder callbacks move the entry. Events recorded:
//   "tree changed PATH" / "list changed PATH"   (the selected id path, "/" between ids)
//   "tree expand PATH 1|0"
//   "tree double PATH"
//   "tree edit PATH VALUE" / "list edit PATH VALUE"
//   "tree reorder SOURCE>TARGET" / "list reorder SOURCE>TARGET"
//   "trees result N" when the modal dialog ends.

#include "testtrees.h"

#include <memory>

#include "qdnpuiHierarchicalView.h"
#include "qdnpuiModalDialog.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testtrees {

using qdn::aip::Rect;
using qdn::pui::BaseTreeEntryData;
using qdn::pui::HierarchicalView;
using qdn::pui::IdPath;
using qdn::pui::TreeEntryVector;
using Entry = qdn::pui::TreeEntryData<void*>;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string joined(const IdPath& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
  return out;
}

Entry* node(const std::string& name, bool editable = false, bool expanded = false) {
  return new Entry(name, name, editable, true, expanded);
}

Entry* parentOf(Entry* parent, std::initializer_list<BaseTreeEntryData*> children) {
  for (BaseTreeEntryData* c : children) parent->children()->push_back(c);
  return parent;
}

void watch(HierarchicalView* view, const std::string& name) {
  view->setReorderable(true);
  view->setValueChangedCallback(
      new Run([view, name] { record(name + " changed " + joined(view->currentIDPath())); }));
  view->setEditCallback(new Run([view, name] {
    record(name + " edit " + joined(view->editedEntry()->idPath()) + " " + view->editedEntry()->value());
  }));
  view->setReorderCallback(new Run([view, name] {
    record(name + " reorder " + joined(view->reorderSource()) + ">" + joined(view->reorderTarget()));
    view->reorderEntry(view->reorderSource(), view->reorderTarget());
  }));
}

struct Form {
  std::unique_ptr<HierarchicalView> tree{new HierarchicalView(Rect(10, 10, 170, 150))};
  std::unique_ptr<HierarchicalView> list{new HierarchicalView(Rect(190, 10, 100, 150))};

  Form() {
    qdn::pui::EntryImageIDs glyph{};
    for (int i = 0; i < 10; ++i) glyph[static_cast<size_t>(i)] = static_cast<int16_t>(3000 + i);
    TreeEntryVector roots;
    roots.push_back(parentOf(node("Fruit", false, true),
                             {parentOf(node("Apple"), {node("Gala"), node("Fuji")}), node("Pear", true)}));
    roots.push_back(new Entry("Glyph", glyph, true, false));
    roots.push_back(node("Notes", true));
    tree->setEntriesAndUpdate(roots, true);
    watch(tree.get(), "tree");
    HierarchicalView* view = tree.get();
    tree->setExpandCallback(new Run([view] {
      record("tree expand " + joined(view->expandedEntry()->idPath()) + " " +
             std::to_string(view->expandedEntry()->isExpanded()));
    }));
    tree->setDoubleClickCallback(
        new Run([view] { record("tree double " + joined(view->currentIDPath())); }));
    TreeEntryVector rows;
    for (const char* row : {"One", "Two"}) rows.push_back(node(row));
    rows.push_back(node("Three", true));
    list->setEntriesAndUpdate(rows, true);
    watch(list.get(), "list");
  }
};

struct PanelForm {
  PanelWindow panel{"Tree View", qdn::aip::Size(300, 170)};
  Form form;
};
PanelForm* panelForm = nullptr;

FormMenuItems menuItems;

void showDialog() {
  Form form;
  qdn::pui::ModalDialog dialog("Tree View", qdn::aip::Size(300, 180));
  dialog.addWidget(form.tree.get());
  dialog.addWidget(form.list.get());
  dialog.show();
  record("trees result " + std::to_string(dialog.result()));
  dialog.removeWidget(form.tree.get());
  dialog.removeWidget(form.list.get());
}

void showPanel() {
  delete panelForm;
  panelForm = new PanelForm;
  panelForm->panel.window()->addWidget(panelForm->form.tree.get());
  panelForm->panel.window()->addWidget(panelForm->form.list.get());
}

}  // namespace testtrees
}  // namespace

void addTreeViewItems(std::function<void(const std::string&)> recorder) {
  testtrees::recordEvent = std::move(recorder);
  testtrees::menuItems.add("Tree View", testtrees::showDialog, testtrees::showPanel);
}

void removeTreeViewItems() {
  delete testtrees::panelForm;
  testtrees::panelForm = nullptr;
  testtrees::menuItems.remove();
  testtrees::recordEvent = nullptr;
}

}  // namespace vtp
