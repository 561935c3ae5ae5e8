#include "qdncoreHierarchicalView.h"

#include <algorithm>
#include <unordered_set>

#include "qdncoreCoreGlobals.h"
#include "qdncoreTreeEntryData.h"
#include "qdncoreTreeViewOps.h"
#include "qdncoreViewSelection.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiTreePaths.h"

namespace qdn {
namespace core {

namespace {

using Record = pui::BaseTreeEntryData;
using EntryVector = HierarchicalView::EntryVector;
using Path = HierarchicalView::Path;
using __treeview::toolkit;

// What the handle keeps beside the toolkit view: the client's roots, and a
// handle of every entry whose record the toolkit tree (and the native items
// made from it) holds, so that no record it uses goes before it is sent
// again.
struct TreeViewEntries {
  EntryVector roots;
  EntryVector shown;
};

TreeViewEntries* kept(const Widget& handle) {
  auto* container = handle.__container;
  return container && container->data ? static_cast<TreeViewEntries*>(container->data->extra) : nullptr;
}

// The first entry of the list with the id; end() for none.
EntryVector::iterator named(EntryVector& list, const std::string& id) {
  return std::find_if(list.begin(), list.end(), [&id](const auto& e) { return e && e->id() == id; });
}

// Makes the record's child list that of the entry's children, at every
// level (a child whose id is held already at its level, or that is its own
// ancestor, is left out), and keeps a handle of each entry it reaches.
void rebuildChildren(const std::shared_ptr<TreeEntry>& entry, EntryVector& shown, std::vector<Record*>& ancestors) {
  Record* record = entry->entryData();
  shown.push_back(entry);
  pui::TreeEntryVector* list = record->children();
  list->clear();
  const TreeEntryVector* children = __treeEntryChildren(*entry);
  if (!children) return;
  ancestors.push_back(record);
  for (const auto& child : *children) {
    Record* childRecord = child ? child->entryData() : nullptr;
    if (!childRecord || std::find(ancestors.begin(), ancestors.end(), childRecord) != ancestors.end()) continue;
    const std::string id = childRecord->id();
    if (pui::treepaths::positionOf(*list, id, [](Record* n) { return n->id(); }) >= 0) continue;
    list->push_back(childRecord);
    rebuildChildren(child, shown, ancestors);
  }
  ancestors.pop_back();
}

void rebuildChildren(const std::shared_ptr<TreeEntry>& entry, EntryVector& shown) {
  std::vector<Record*> ancestors;
  rebuildChildren(entry, shown, ancestors);
}

// Gives the toolkit view the roots' records with their children rebuilt;
// the entries no longer shown are let go afterwards, their records first
// forgetting a parent that may go before them.
void send(pui::HierarchicalView* view, TreeViewEntries* own, const EntryVector& roots) {
  EntryVector shown;
  pui::TreeEntryVector list;
  for (const auto& root : roots) {
    if (!root || !root->entryData()) continue;
    list.push_back(root->entryData());
    rebuildChildren(root, shown);
  }
  view->setEntriesAndUpdate(list, false);
  std::unordered_set<Record*> still;
  for (const auto& e : shown) still.insert(e->entryData());
  for (const auto& e : own->shown)
    if (e && e->entryData() && !still.count(e->entryData())) e->entryData()->setParent(nullptr);
  own->shown.swap(shown);
}

// Copies the view's expanded flags into the client's entries that sit at
// the same place with the same id.
void copyExpanded(const TreeEntryVector& entries, pui::TreeEntryVector& records) {
  for (size_t i = 0; i < entries.size() && i < records.size(); ++i) {
    const auto& entry = entries[i];
    Record* record = records[i];
    if (!entry || !record || entry->id() != record->id()) continue;
    entry->setExpanded(record->isExpanded());
    if (const TreeEntryVector* children = __treeEntryChildren(*entry)) copyExpanded(*children, *record->children());
  }
}

// The client's entry at the id path of a toolkit record (first match at
// each level); null when there is none or it has another id.
TreeEntry* entryOfRecord(const Widget& handle, Record* record) {
  TreeViewEntries* own = kept(handle);
  if (!own || !record) return nullptr;
  const Path path = record->idPath();
  if (path.empty()) return nullptr;
  auto root = named(own->roots, path[0]);
  if (root == own->roots.end()) return nullptr;
  std::shared_ptr<TreeEntry> node = *root;
  for (size_t level = 1; level < path.size(); ++level) {
    TreeEntryVector* children = __treeEntryChildren(*node);
    if (!children) return nullptr;
    auto child = named(*children, path[level]);
    if (child == children->end()) return nullptr;
    node = *child;
  }
  return node->id() == record->id() ? new TreeEntry(*node) : nullptr;
}

// A new entry like `source` at every level, without user data.
TreeEntry copyTree(const TreeEntry& source) {
  TreeEntry copy(source.id(), source.value(), nullptr, source.isEnabled(), source.isExpanded(), source.isEditable());
  if (const TreeEntryVector* children = __treeEntryChildren(source))
    for (const auto& child : *children)
      if (child) copy.pushChild(copyTree(*child));
  return copy;
}

}  // namespace

// --- Construction and release ------------------------------------------------------------------

HierarchicalView::HierarchicalView() {}

HierarchicalView::HierarchicalView(const HierarchicalView& other) : Widget(other) {}

HierarchicalView::HierarchicalView(const Rect& frame) {
  if (!coreGlobals()) return;
  __adopt(new pui::HierarchicalView(frame.syncedImpl()));
  if (__container && __container->data) __container->data->extra = new TreeViewEntries;
}

HierarchicalView::~HierarchicalView() {
  if (!__container || __container->count > 1 || !__container->data) return;
  TreeViewEntries* own = kept(*this);
  if (!own) return;
  // The toolkit view and its native items forget the records before their
  // entries go.
  if (pui::HierarchicalView* view = toolkit(*this)) view->setEntriesAndUpdate(pui::TreeEntryVector(), false);
  __container->data->extra = nullptr;
  for (const auto& e : own->shown)
    if (e && e->entryData()) e->entryData()->setParent(nullptr);
  delete own;
}

Widget* HierarchicalView::clone() const { return new HierarchicalView(*this); }

HierarchicalView& HierarchicalView::operator=(const HierarchicalView& other) {
  if (&other != this && other.__container != __container && coreGlobals() && other.__container) {
    // The last handle lets its entries go first, as the destructor does.
    HierarchicalView leaving(*this);
    __assign(other);
  } else {
    __assign(other);
  }
  return *this;
}

Widget* HierarchicalView::duplicate() const {
  pui::HierarchicalView* view = toolkit(*this);
  if (!view) return nullptr;
  auto* copyView = new pui::HierarchicalView(*view);
  copyView->clearEntries(true);
  auto* copy = new HierarchicalView;
  copy->__adopt(copyView);
  if (!copy->__container || !copy->__container->data) return copy;
  copy->__container->data->extra = new TreeViewEntries;
  if (TreeViewEntries* own = kept(*this)) {
    std::vector<TreeEntry> roots;
    for (const auto& root : own->roots)
      if (root) roots.push_back(copyTree(*root));
    if (!roots.empty()) copy->setEntries(roots);
  }
  return copy;
}

void HierarchicalView::update() {
  pui::HierarchicalView* view = toolkit(*this);
  TreeViewEntries* own = kept(*this);
  if (!view || !own || !platformWidget()) return;
  entries();
  const Path selected = selectedIDPath();
  send(view, own, own->roots);
  setSelectedIDPath(selected);
}

// --- Selection -------------------------------------------------------------------------------------

void HierarchicalView::clearSelection() { __treeview::clearSelection(*this); }

HierarchicalView::IndexPath HierarchicalView::selectedIndexPath() const {
  pui::HierarchicalView* view = toolkit(*this);
  return view ? view->currentIndexPath() : IndexPath();
}

bool HierarchicalView::setSelectedIndexPath(const IndexPath& path) {
  pui::HierarchicalView* view = toolkit(*this);
  return view && view->setCurrentIndexPath(path);
}

Path HierarchicalView::selectedIDPath() const {
  pui::HierarchicalView* view = toolkit(*this);
  return view ? view->currentIDPath() : Path();
}

bool HierarchicalView::setSelectedIDPath(const Path& path) {
  pui::HierarchicalView* view = toolkit(*this);
  return view && view->setCurrentIDPath(path);
}

Path HierarchicalView::selectedValuePath() const {
  pui::HierarchicalView* view = toolkit(*this);
  return view ? view->currentValuePath() : Path();
}

bool HierarchicalView::setSelectedValuePath(const Path& path) {
  pui::HierarchicalView* view = toolkit(*this);
  return view && view->setCurrentValuePath(path);
}

TreeEntry* HierarchicalView::selectedEntry() const {
  pui::HierarchicalView* view = toolkit(*this);
  TreeViewEntries* own = kept(*this);
  if (!view || !own) return nullptr;
  const IndexPath path = view->currentIndexPath();
  if (path.empty()) return nullptr;
  pui::TreeEntryVector* records = view->entries();
  Record* record = nullptr;
  std::unique_ptr<TreeEntry> node;
  for (size_t level = 0; level < path.size(); ++level) {
    const int32_t i = path[level];
    if (i < 0) return nullptr;
    const auto at = static_cast<size_t>(i);
    if (level == 0) {
      if (at >= own->roots.size() || at >= records->size() || !own->roots[at]) return nullptr;
      node = std::make_unique<TreeEntry>(*own->roots[at]);
    } else {
      if (at >= record->children()->size() || i >= static_cast<int32_t>(node->childCount())) return nullptr;
      node.reset(node->childAt(static_cast<uint32_t>(i)));
      if (!node) return nullptr;
    }
    record = level == 0 ? records->at(at) : record->children()->at(at);
    if (!record) return nullptr;
  }
  node->setExpanded(record->isExpanded());
  return node.release();
}

bool HierarchicalView::selectedUserData(void*& userData) const {
  std::unique_ptr<TreeEntry> entry(selectedEntry());
  if (!entry || entry->isEmpty()) return false;
  userData = entry->userData();
  return true;
}

// --- Entries -----------------------------------------------------------------------------------------

const EntryVector* HierarchicalView::entries() const {
  pui::HierarchicalView* view = toolkit(*this);
  TreeViewEntries* own = kept(*this);
  if (!own) return nullptr;
  if (view) copyExpanded(own->roots, *view->entries());
  return &own->roots;
}

bool HierarchicalView::hasEntry(const Path& path) const {
  pui::HierarchicalView* view = toolkit(*this);
  return view && view->hasEntry(path);
}

std::shared_ptr<TreeEntry> HierarchicalView::entryWithIDPath(const Path& path) const {
  TreeViewEntries* own = kept(*this);
  if (!own || path.empty()) return nullptr;
  auto root = named(own->roots, path[0]);
  if (root == own->roots.end()) return nullptr;
  std::shared_ptr<TreeEntry> node = *root;
  for (size_t level = 1; level < path.size(); ++level) {
    std::unique_ptr<TreeEntry> child(node->childWithID(path[level]));
    if (!child) return nullptr;
    node = std::shared_ptr<TreeEntry>(child.release());
  }
  return node;
}

void HierarchicalView::setEntries(const std::vector<TreeEntry>& entries) {
  pui::HierarchicalView* view = toolkit(*this);
  TreeViewEntries* own = kept(*this);
  if (!view || !own) return;
  EntryVector fresh;
  for (const TreeEntry& entry : entries)
    if (!entry.isEmpty()) fresh.push_back(std::make_shared<TreeEntry>(entry));
  __viewselection::keepingTreePath(*this, toolkit, [&] {
    send(view, own, fresh);
    return true;
  });
  own->roots.swap(fresh);
}

namespace {

bool insertTreeEntry(HierarchicalView& handle, const TreeEntry& entry, const Path& after) {
  pui::HierarchicalView* view = toolkit(handle);
  TreeViewEntries* own = kept(handle);
  if (!view || !own || entry.isEmpty() || after.empty()) return false;
  // The entry's children go with it: its record's child list is made from
  // them first, so that the toolkit never reads a list left from before.
  // The records reached are held even when the toolkit refuses the entry,
  // since the record may be shown already.
  auto shared = std::make_shared<TreeEntry>(entry);
  rebuildChildren(shared, own->shown);
  if (!view->insertEntry(entry.entryData(), after)) return false;
  if (after.size() == 1) {
    auto at = own->roots.begin();
    if (!after[0].empty()) {
      at = named(own->roots, after[0]);
      if (at == own->roots.end()) return false;
      ++at;
    }
    own->roots.insert(at, shared);
    return true;
  }
  std::shared_ptr<TreeEntry> parent = handle.entryWithIDPath(Path(after.begin(), after.end() - 1));
  return parent && parent->insertChild(after.back(), entry);
}

std::shared_ptr<TreeEntry> removeTreeEntry(HierarchicalView& handle, const Path& path) {
  pui::HierarchicalView* view = toolkit(handle);
  TreeViewEntries* own = kept(handle);
  // The record leaves the toolkit tree and its native items.
  if (!view || !own || path.empty() || !view->removeEntry(path)) return nullptr;
  if (path.size() == 1) {
    auto at = named(own->roots, path[0]);
    if (at == own->roots.end()) return nullptr;
    std::shared_ptr<TreeEntry> taken = *at;
    own->roots.erase(at);
    return taken;
  }
  std::shared_ptr<TreeEntry> parent = handle.entryWithIDPath(Path(path.begin(), path.end() - 1));
  TreeEntry out;
  if (!parent || !parent->removeChild(path.back(), out)) return nullptr;
  return std::make_shared<TreeEntry>(out);
}

}  // namespace

bool HierarchicalView::insertEntry(const TreeEntry& entry, const Path& after) {
  return __viewselection::keepingTreePath(*this, toolkit, [&] { return insertTreeEntry(*this, entry, after); });
}

std::shared_ptr<TreeEntry> HierarchicalView::removeEntry(const Path& path) {
  return __viewselection::keepingTreePath(*this, toolkit, [&] { return removeTreeEntry(*this, path); });
}

bool HierarchicalView::reorderEntry(const Path& from, const Path& to) {
  if (from == to) return true;
  pui::HierarchicalView* view = toolkit(*this);
  TreeViewEntries* own = kept(*this);
  if (!view || !own || own->roots.empty() || !view->hasEntry(from)) return false;
  if (!to.empty() && !to.back().empty() && !view->hasEntry(to)) return false;
  // Where the entry goes back to when it cannot land: after its sibling
  // before it, or first.
  Path home = from;
  {
    pui::TreeEntryVector* siblings =
        from.size() > 1 ? view->entryWithIDPath(Path(from.begin(), from.end() - 1))->children() : view->entries();
    const int32_t at = pui::treepaths::positionOf(*siblings, from.back(), [](Record* n) { return n->id(); });
    home.back() = at > 0 && siblings->at(static_cast<size_t>(at - 1)) ? siblings->at(static_cast<size_t>(at - 1))->id()
                                                                       : std::string();
  }
  // The selection stays on its entry, which moves with the entry moved.
  bool moved = false;
  return __viewselection::keepingTreePath(
      *this, toolkit,
      [&] {
        std::shared_ptr<TreeEntry> moving = removeTreeEntry(*this, from);
        if (!moving) return false;
        moved = insertTreeEntry(*this, *moving, to);
        if (!moved) insertTreeEntry(*this, *moving, home);
        update();
        return moved;
      },
      [&](const Path& selected) { return moved ? __viewselection::movedPath(selected, from, to) : selected; });
}

void HierarchicalView::clearEntries() {
  pui::HierarchicalView* view = toolkit(*this);
  TreeViewEntries* own = kept(*this);
  if (!view || !own) return;
  own->roots.clear();
  view->clearEntries(false);
  for (const auto& e : own->shown)
    if (e && e->entryData()) e->entryData()->setParent(nullptr);
  own->shown.clear();
}

// --- Callbacks ---------------------------------------------------------------------------------------

void HierarchicalView::valueChanged() { __treeview::valueChanged(*this); }
Callback* HierarchicalView::valueChangedCallback() const { return __treeview::valueChangedCallback(*this); }
void HierarchicalView::setValueChangedCallback(const Callback* c) { __treeview::setValueChangedCallback(*this, c); }
Callback* HierarchicalView::doubleClickCallback() const { return __treeview::doubleClickCallback(*this); }
void HierarchicalView::setDoubleClickCallback(const Callback* c) { __treeview::setDoubleClickCallback(*this, c); }

Callback* HierarchicalView::expansionCallback() const {
  pui::HierarchicalView* view = toolkit(*this);
  return view ? view->expandCallback() : nullptr;
}

void HierarchicalView::setExpansionCallback(const Callback* callback) {
  if (pui::HierarchicalView* view = toolkit(*this)) view->setExpandCallback(callback ? callback->clone() : nullptr);
}

TreeEntry* HierarchicalView::expandedEntry() const {
  pui::HierarchicalView* view = toolkit(*this);
  return view ? entryOfRecord(*this, view->expandedEntry()) : nullptr;
}

Callback* HierarchicalView::entryEditedCallback() const { return __treeview::entryEditedCallback(*this); }
void HierarchicalView::setEntryEditedCallback(const Callback* c) { __treeview::setEntryEditedCallback(*this, c); }
TreeEntry* HierarchicalView::editedEntry() const { return entryOfRecord(*this, __treeview::editedRecord(*this)); }
bool HierarchicalView::isReorderable() const { return __treeview::isReorderable(*this); }
void HierarchicalView::setReorderable(bool reorderable) { __treeview::setReorderable(*this, reorderable); }
Callback* HierarchicalView::potentialReorderCallback() const { return __treeview::potentialReorderCallback(*this); }
void HierarchicalView::setPotentialReorderCallback(const Callback* c) {
  __treeview::setPotentialReorderCallback(*this, c);
}
Path HierarchicalView::potentialReorderSource() const { return __treeview::potentialReorderSource(*this); }
Path HierarchicalView::potentialReorderTarget() const { return __treeview::potentialReorderTarget(*this); }
bool HierarchicalView::potentialReorderGood() const { return __treeview::potentialReorderGood(*this); }
void HierarchicalView::setPotentialReorderGood(bool good) { __treeview::setPotentialReorderGood(*this, good); }
Callback* HierarchicalView::reorderCallback() const { return __treeview::reorderCallback(*this); }
void HierarchicalView::setReorderCallback(const Callback* c) { __treeview::setReorderCallback(*this, c); }
Path HierarchicalView::reorderSource() const { return __treeview::reorderSource(*this); }
Path HierarchicalView::reorderTarget() const { return __treeview::reorderTarget(*this); }

}  // namespace core
}  // namespace qdn
