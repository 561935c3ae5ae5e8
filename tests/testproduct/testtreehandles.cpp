// The test product's tree and list views through the UI API's handles, side
// by side. The tree: "Fruit" (expanded) with "Apple" (holding "Gala" and
// "Fuji") and "Pear" (editable); an image entry "Glyph" (the search glyph);
// "Notes" (editable). The list: rows "a" One, "b" Two, "c" Three
// (editable). Both are reorderable. Events recorded (paths with "/" between
// ids):
//   "htree changed PATH" / "hlist changed ID"       (the selection)
//   "htree expand PATH 1|0"                          (the expanded entry's path and flag)
//   "htree double PATH" / "hlist double ID"
//   "htree edit PATH VALUE" / "hlist edit ID VALUE"  (the edited entry; the list's shown value)
//   "htree potential SOURCE>TARGET" / "hlist potential SOURCE>TARGET"
//   "htree reorder SOURCE>TARGET" / "hlist reorder SOURCE>TARGET", after
//   which the callback calls reorderEntry with the paths given and records
//   "htree order SHAPE" (ids, children in brackets) / "hlist order IDS"
//   "tree handles result N" when the modal dialog ends.

#include "testtreehandles.h"

#include <memory>
#include <vector>

#include "qdncoreHierarchicalView.h"
#include "qdncoreListView.h"
#include "testentryshape.h"
#include "testforms.h"

namespace vtp {

namespace {
namespace testtreehandles {

using qdn::core::HierarchicalView;
using qdn::core::ListEntry;
using qdn::core::ListView;
using qdn::core::Rect;
using qdn::core::TreeEntry;
using Cell = TreeEntry::Cell;
using Path = std::vector<std::string>;

std::function<void(const std::string&)> recordEvent;

void record(const std::string& event) {
  if (recordEvent) recordEvent(event);
}

std::string joined(const Path& path) {
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) out += (i ? "/" : "") + path[i];
  return out;
}

TreeEntry node(const std::string& name, bool editable = false, bool expanded = false) {
  return TreeEntry(name, Cell(name), nullptr, true, expanded, editable);
}

// A handle's toolkit widget, for the form's windows.
struct Slot {
  qdn::core::Widget* handle;
  qdn::pui::Widget* get() const { return qdn::core::__toolkitObject(*handle); }
};

// A callback to hand a setter, which keeps a clone of it.
std::unique_ptr<Run> on(std::function<void()> f) { return std::make_unique<Run>(std::move(f)); }

struct Form {
  HierarchicalView tree{Rect(10, 10, 170, 150)};
  ListView list{Rect(190, 10, 100, 150)};
  std::vector<Slot> widgets{{&tree}, {&list}};

  Form() {
    TreeEntry fruit = node("Fruit", false, true), apple = node("Apple");
    apple.pushChild(node("Gala"));
    apple.pushChild(node("Fuji"));
    fruit.pushChild(apple);
    fruit.pushChild(node("Pear", true));
    const TreeEntry glyph("Glyph", Cell(qdn::core::ImageIDs(3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009)),
                          nullptr, true, false, false);
    tree.setEntries({fruit, glyph, node("Notes", true)});
    list.setEntries({ListEntry("a", "One"), ListEntry("b", "Two"), ListEntry("c", "Three", nullptr, true, true)});
    watchTree();
    watchList();
  }

  void watchTree() {
    HierarchicalView* v = &tree;
    tree.setReorderable(true);
    tree.setValueChangedCallback(on([v] { record("htree changed " + joined(v->selectedIDPath())); }).get());
    tree.setExpansionCallback(on([v] {
      std::unique_ptr<TreeEntry> e(v->expandedEntry());
      record("htree expand " + (e ? joined(e->idPath()) + " " + std::to_string(e->isExpanded()) : "null"));
    }).get());
    tree.setDoubleClickCallback(on([v] { record("htree double " + joined(v->selectedIDPath())); }).get());
    tree.setEntryEditedCallback(on([v] {
      std::unique_ptr<TreeEntry> e(v->editedEntry());
      record("htree edit " + (e ? joined(e->idPath()) + " " + e->value().text() : "null"));
    }).get());
    tree.setPotentialReorderCallback(on([v] {
      record("htree potential " + joined(v->potentialReorderSource()) + ">" + joined(v->potentialReorderTarget()));
    }).get());
    tree.setReorderCallback(on([v] {
      record("htree reorder " + joined(v->reorderSource()) + ">" + joined(v->reorderTarget()));
      v->reorderEntry(v->reorderSource(), v->reorderTarget());
      std::string order;
      for (const auto& e : *v->entries()) order += (order.empty() ? "" : " ") + entryShape(*e);
      record("htree order " + order);
    }).get());
  }

  void watchList() {
    ListView* v = &list;
    list.setReorderable(true);
    list.setValueChangedCallback(on([v] { record("hlist changed " + v->selectedID()); }).get());
    list.setDoubleClickCallback(on([v] { record("hlist double " + v->selectedID()); }).get());
    list.setEntryEditedCallback(on([v] {
      std::unique_ptr<ListEntry> e(v->editedEntry());
      record("hlist edit " + (e ? e->id() : std::string("null")) + " " + v->text());
    }).get());
    list.setPotentialReorderCallback(on([v] {
      record("hlist potential " + joined(v->potentialReorderSource()) + ">" + joined(v->potentialReorderTarget()));
    }).get());
    list.setReorderCallback(on([v] {
      record("hlist reorder " + joined(v->reorderSource()) + ">" + joined(v->reorderTarget()));
      v->reorderEntry(v->reorderSource().at(0), v->reorderTarget().at(0));
      std::string order;
      for (const auto& e : *v->entries()) order += (order.empty() ? "" : " ") + e->id();
      record("hlist order " + order);
    }).get());
  }
};

FormCommands<Form>* commands = nullptr;

}  // namespace testtreehandles
}  // namespace

void addTreeHandleItems(std::function<void(const std::string&)> recorder) {
  testtreehandles::recordEvent = std::move(recorder);
  delete testtreehandles::commands;
  testtreehandles::commands = new FormCommands<testtreehandles::Form>("Tree Handles", qdn::aip::Size(300, 180),
                                                                      testtreehandles::record, "tree handles");
}

void removeTreeHandleItems() {
  delete testtreehandles::commands;
  testtreehandles::commands = nullptr;
  testtreehandles::recordEvent = nullptr;
}

}  // namespace vtp
