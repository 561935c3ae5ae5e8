#include "qdncoreHierarchicalColumnView.h"

#include <algorithm>

#include "qdncoreCoreGlobals.h"
#include "qdncoreViewSelection.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiTreeEntryData.h"

namespace qdn {
namespace core {

namespace {

using Path = std::vector<std::string>;

pui::HierColumnView* toolkitView(const Widget& handle) {
  return dynamic_cast<pui::HierColumnView*>(__toolkitObject(handle));
}

Callback* cloned(const Callback* callback) { return callback ? callback->clone() : nullptr; }

template <class R, class F>
R ask(const Widget& handle, R empty, F f) {
  pui::HierColumnView* view = toolkitView(handle);
  return view ? f(view) : empty;
}

// Links the toolkit rows of the entry's children under its row, skipping a
// child whose id an earlier sibling holds, and theirs below them.
void linkSubtree(const TreeColumnEntry& entry, pui::TreeColumnEntryData* row) {
  row->children()->clear();
  TreeColumnEntryVector* children = __treeColumnEntryChildren(entry);
  if (!children) return;
  for (const auto& child : *children) {
    pui::TreeColumnEntryData* childRow = child ? __treeColumnEntryData(*child) : nullptr;
    if (!childRow) continue;
    const bool held = std::any_of(row->children()->begin(), row->children()->end(),
                                  [&child](pui::BaseTreeColumnEntryData* r) { return r->id() == child->id(); });
    if (held) continue;
    row->children()->push_back(childRow);
    linkSubtree(*child, childRow);
  }
}

// The children taken off the entries let go, the whole tree down.
void releaseTaken(const TreeColumnEntryVector& entries) {
  for (const auto& entry : entries) {
    if (!entry) continue;
    __releaseTakenChildren(*entry);
    if (TreeColumnEntryVector* children = __treeColumnEntryChildren(*entry)) releaseTaken(*children);
  }
}

// The user's expansions copied into the entries, position by position.
void copyExpansions(const TreeColumnEntryVector& entries, pui::TreeColumnEntryVector& rows) {
  for (size_t i = 0; i < entries.size() && i < rows.size(); ++i) {
    const auto& entry = entries[i];
    pui::BaseTreeColumnEntryData* row = rows.at(i);
    if (!entry || !row || entry->id() != row->id()) continue;
    entry->setExpanded(row->isExpanded());
    if (TreeColumnEntryVector* children = __treeColumnEntryChildren(*entry)) copyExpansions(*children, *row->children());
  }
}

std::shared_ptr<TreeColumnEntry> firstWithID(const TreeColumnEntryVector& list, const std::string& id) {
  for (const auto& entry : list)
    if (entry && entry->id() == id) return entry;
  return nullptr;
}

// A new entry like `source` (no user data), with copies of its subtree.
TreeColumnEntry copyTree(const TreeColumnEntry& source) {
  TreeColumnEntry copy(source.id(), source.cells(), std::vector<void*>(), source.isEnabled(), source.isExpanded(),
                       source.editable());
  if (TreeColumnEntryVector* children = __treeColumnEntryChildren(source))
    for (const auto& child : *children)
      if (child) copy.pushChild(copyTree(*child));
  return copy;
}

}  // namespace

// --- Construction and release ------------------------------------------------------------------

HierarchicalColumnView::HierarchicalColumnView() {}

HierarchicalColumnView::HierarchicalColumnView(const HierarchicalColumnView& other) : Widget(other) {}

HierarchicalColumnView::~HierarchicalColumnView() {
  if (!__container || __container->count > 1 || !__container->data) return;
  auto* list = static_cast<TreeColumnEntryVector*>(__container->data->extra);
  if (!list) return;
  // The toolkit view forgets the rows before their handles go.
  if (pui::HierColumnView* view = toolkitView(*this)) view->setEntries(pui::TreeColumnEntryVector(), false);
  __container->data->extra = nullptr;
  delete list;
}

Widget* HierarchicalColumnView::clone() const { return new HierarchicalColumnView(*this); }

HierarchicalColumnView& HierarchicalColumnView::operator=(const HierarchicalColumnView& other) {
  if (&other != this && other.__container != __container && coreGlobals() && other.__container) {
    // The last handle lets its entries go first, as the destructor does.
    HierarchicalColumnView leaving(*this);
    __assign(other);
  } else {
    __assign(other);
  }
  return *this;
}

Widget* HierarchicalColumnView::duplicate() const {
  pui::HierColumnView* view = toolkitView(*this);
  if (!view) return nullptr;
  auto* copyView = new pui::HierColumnView(*view);
  copyView->clearEntries(true);
  auto* copy = new HierarchicalColumnView;
  copy->__adopt(copyView);
  if (!copy->__container || !copy->__container->data) return copy;
  copy->__container->data->extra = new TreeColumnEntryVector;
  std::vector<TreeColumnEntry> entries;
  if (const TreeColumnEntryVector* own = roots())
    for (const auto& entry : *own)
      if (entry) entries.push_back(copyTree(*entry));
  copy->setEntries(entries);
  return copy;
}

std::string HierarchicalColumnView::text() const {
  return ask<std::string>(*this, std::string(), [](pui::HierColumnView* v) { return v->text(); });
}

void HierarchicalColumnView::setText(const std::string&) {}

// --- Entries -----------------------------------------------------------------------------------------

TreeColumnEntryVector* HierarchicalColumnView::roots(bool make) const {
  if (!__container || !__container->data) return nullptr;
  if (!__container->data->extra && make && toolkitView(*this)) __container->data->extra = new TreeColumnEntryVector;
  return static_cast<TreeColumnEntryVector*>(__container->data->extra);
}

void HierarchicalColumnView::sendRows(const TreeColumnEntryVector& entries) {
  pui::HierColumnView* view = toolkitView(*this);
  if (!view) return;
  pui::TreeColumnEntryVector rows;
  for (const auto& entry : entries) {
    pui::TreeColumnEntryData* row = entry ? __treeColumnEntryData(*entry) : nullptr;
    if (!row) continue;
    rows.push_back(row);
    linkSubtree(*entry, row);
  }
  view->setEntriesAndUpdate(rows, false);
  rows.clear();
  // The native rows are made again: the children taken off can go.
  releaseTaken(entries);
}

void HierarchicalColumnView::setEntries(const std::vector<TreeColumnEntry>& entries) {
  TreeColumnEntryVector* own = roots(true);
  if (!own) return;
  TreeColumnEntryVector fresh;
  for (const TreeColumnEntry& entry : entries) fresh.push_back(std::make_shared<TreeColumnEntry>(entry));
  __viewselection::keepingTreePath(*this, toolkitView, [&] {
    sendRows(fresh);
    return true;
  });
  own->swap(fresh);
}

const TreeColumnEntryVector* HierarchicalColumnView::entries() const {
  TreeColumnEntryVector* own = roots();
  pui::HierColumnView* view = toolkitView(*this);
  if (own && view) copyExpansions(*own, *view->entries());
  return own;
}

bool HierarchicalColumnView::hasEntry(const Path& path) const {
  return ask<bool>(*this, false, [&path](pui::HierColumnView* v) { return v->hasEntry(path); });
}

std::shared_ptr<TreeColumnEntry> HierarchicalColumnView::entryWithIDPath(const Path& path) const {
  const TreeColumnEntryVector* own = roots();
  if (!own || path.empty()) return nullptr;
  std::shared_ptr<TreeColumnEntry> found = firstWithID(*own, path[0]);
  for (size_t i = 1; found && i < path.size(); ++i) {
    TreeColumnEntryVector* children = __treeColumnEntryChildren(*found);
    found = children ? firstWithID(*children, path[i]) : nullptr;
  }
  return found ? std::make_shared<TreeColumnEntry>(*found) : nullptr;
}

bool HierarchicalColumnView::insertEntry(const TreeColumnEntry& entry, const Path& path) {
  return __viewselection::keepingTreePath(*this, toolkitView, [&]() -> bool {
    pui::HierColumnView* view = toolkitView(*this);
    TreeColumnEntryVector* own = roots(true);
    pui::TreeColumnEntryData* row = __treeColumnEntryData(entry);
    if (!view || !own || !row || path.empty()) return false;
    if (path.size() == 1 && !path[0].empty() && !firstWithID(*own, path[0])) return false;
    std::shared_ptr<TreeColumnEntry> parent;
    if (path.size() > 1) {
      parent = entryWithIDPath(Path(path.begin(), path.end() - 1));
      if (!parent) return false;
    }
    linkSubtree(entry, row);
    if (!view->insertEntry(row, path)) return false;
    if (parent) return parent->insertChild(path.back(), entry);
    auto at = own->begin();
    if (!path[0].empty()) {
      at = std::find_if(own->begin(), own->end(), [&path](const auto& e) { return e && e->id() == path[0]; }) + 1;
    }
    own->insert(at, std::make_shared<TreeColumnEntry>(entry));
    return true;
  });
}

std::shared_ptr<TreeColumnEntry> HierarchicalColumnView::removeEntry(const Path& path) {
  return __viewselection::keepingTreePath(*this, toolkitView, [&]() -> std::shared_ptr<TreeColumnEntry> {
    pui::HierColumnView* view = toolkitView(*this);
    TreeColumnEntryVector* own = roots();
    if (!view || !own || path.empty()) return nullptr;
    std::shared_ptr<TreeColumnEntry> parent;
    if (path.size() > 1) {
      parent = entryWithIDPath(Path(path.begin(), path.end() - 1));
      if (!parent) return nullptr;
    }
    // The native rows go with the row, before its handles can go.
    if (!view->removeEntry(path)) return nullptr;
    if (!parent) {
      auto at = std::find_if(own->begin(), own->end(), [&path](const auto& e) { return e && e->id() == path[0]; });
      if (at == own->end()) return nullptr;
      std::shared_ptr<TreeColumnEntry> taken = *at;
      own->erase(at);
      return taken;
    }
    TreeColumnEntry out;
    if (!parent->removeChild(path.back(), out)) return nullptr;
    __releaseTakenChildren(*parent);
    return std::make_shared<TreeColumnEntry>(out);
  });
}

bool HierarchicalColumnView::reorderEntry(const Path& from, const Path& to) {
  if (from == to) return true;
  const TreeColumnEntryVector* own = roots();
  if (!own || own->empty() || !entryWithIDPath(from)) return false;
  if (!to.empty() && !to.back().empty() && !entryWithIDPath(to)) return false;
  // The selection stays on its row, which moves with the row moved.
  bool landed = false;
  return __viewselection::keepingTreePath(
      *this, toolkitView,
      [&] {
        std::shared_ptr<TreeColumnEntry> moved = removeEntry(from);
        landed = moved && insertEntry(*moved, to);
        return landed;
      },
      [&](const Path& selected) { return landed ? __viewselection::movedPath(selected, from, to) : selected; });
}

void HierarchicalColumnView::clearEntries() {
  pui::HierColumnView* view = toolkitView(*this);
  TreeColumnEntryVector* own = roots();
  if (!view || !own) return;
  view->setEntriesAndUpdate(pui::TreeColumnEntryVector(), false);
  own->clear();
}

void HierarchicalColumnView::update() {
  pui::HierColumnView* view = toolkitView(*this);
  TreeColumnEntryVector* own = roots();
  if (!view || !own || !view->platformWidget()) return;
  entries();
  const Path selected = selectedIDPath();
  sendRows(*own);
  Widget::update();
  setSelectedIDPath(selected);
}

// --- Selection --------------------------------------------------------------------------------------

void HierarchicalColumnView::clearSelection() {
  if (pui::HierColumnView* view = toolkitView(*this)) view->clearSelection();
}

std::vector<int32_t> HierarchicalColumnView::selectedIndexPath() const {
  return ask<std::vector<int32_t>>(*this, {}, [](pui::HierColumnView* v) { return v->currentIndexPath(); });
}

bool HierarchicalColumnView::setSelectedIndexPath(const std::vector<int32_t>& path) {
  pui::HierColumnView* view = toolkitView(*this);
  return view && view->setCurrentIndexPath(path);
}

Path HierarchicalColumnView::selectedIDPath() const {
  return ask<Path>(*this, Path(), [](pui::HierColumnView* v) { return v->currentIDPath(); });
}

bool HierarchicalColumnView::setSelectedIDPath(const Path& path) {
  pui::HierColumnView* view = toolkitView(*this);
  return view && view->setCurrentIDPath(path);
}

TreeColumnEntry* HierarchicalColumnView::selectedEntry() const {
  pui::HierColumnView* view = toolkitView(*this);
  const TreeColumnEntryVector* own = roots();
  if (!view || !own) return nullptr;
  const std::vector<int32_t> path = view->currentIndexPath();
  const TreeColumnEntryVector* list = own;
  pui::TreeColumnEntryVector* rows = view->entries();
  std::shared_ptr<TreeColumnEntry> entry;
  pui::BaseTreeColumnEntryData* row = nullptr;
  for (int32_t i : path) {
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size() || static_cast<size_t>(i) >= rows->size())
      return nullptr;
    entry = list->at(static_cast<size_t>(i));
    row = rows->at(static_cast<size_t>(i));
    if (!entry || !row) return nullptr;
    list = __treeColumnEntryChildren(*entry);
    rows = row->children();
  }
  if (!entry) return nullptr;
  auto* out = new TreeColumnEntry(*entry);
  out->setExpanded(row->isExpanded());
  return out;
}

TreeColumnEntry* HierarchicalColumnView::entryOfRow(const void* record) const {
  const auto* row = static_cast<const pui::BaseTreeColumnEntryData*>(record);
  if (!row) return nullptr;
  const std::shared_ptr<TreeColumnEntry> found = entryWithIDPath(row->idPath());
  return found && found->id() == row->id() ? new TreeColumnEntry(*found) : nullptr;
}

// --- Columns -------------------------------------------------------------------------------------------

bool HierarchicalColumnView::hasHeader() const {
  return ask<bool>(*this, false, [](pui::HierColumnView* v) { return v->showsHeader(); });
}

uint16_t HierarchicalColumnView::columnCount() const {
  return ask<uint16_t>(*this, 0, [](pui::HierColumnView* v) { return static_cast<uint16_t>(v->columnCount()); });
}

std::vector<std::string> HierarchicalColumnView::columnNames() const {
  pui::HierColumnView* view = toolkitView(*this);
  pui::ColumnTitles* titles = view ? view->columnTitles() : nullptr;
  return titles ? std::vector<std::string>(titles->begin(), titles->end()) : std::vector<std::string>();
}

std::vector<double> HierarchicalColumnView::columnWidths() const {
  return ask<std::vector<double>>(*this, {}, [](pui::HierColumnView* v) { return v->columnWidths(); });
}

void HierarchicalColumnView::setColumnWidths(const std::vector<double>& widths) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setColumnWidths(widths);
}

bool HierarchicalColumnView::fixedColumnWidths() const {
  return ask<bool>(*this, false, [](pui::HierColumnView* v) { return v->hasFixedColumnWidths(); });
}

void HierarchicalColumnView::setFixedColumnWidths(bool fixed) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setFixedColumnWidths(fixed);
}

void* HierarchicalColumnView::reservedGetter1() const { return nullptr; }
void HierarchicalColumnView::reservedSetter1(void*) {}
int32_t HierarchicalColumnView::reservedGetter2() const { return 0; }
void HierarchicalColumnView::reservedSetter2(int32_t) {}

// --- Callbacks -------------------------------------------------------------------------------------------

void HierarchicalColumnView::valueChanged() {
  if (pui::HierColumnView* view = toolkitView(*this)) view->valueChanged();
}
Callback* HierarchicalColumnView::valueChangedCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->valueChangedCallback(); });
}
void HierarchicalColumnView::setValueChangedCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setValueChangedCallback(cloned(callback));
}
Callback* HierarchicalColumnView::clickCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->clickCallback(); });
}
void HierarchicalColumnView::setClickCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setClickCallback(cloned(callback));
}
Callback* HierarchicalColumnView::doubleClickCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->doubleClickCallback(); });
}
void HierarchicalColumnView::setDoubleClickCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setDoubleClickCallback(cloned(callback));
}
TreeColumnEntry* HierarchicalColumnView::clickedEntry() const {
  pui::HierColumnView* view = toolkitView(*this);
  return view ? entryOfRow(view->clickedEntry()) : nullptr;
}
int32_t HierarchicalColumnView::clickedColumn() const {
  return ask<int32_t>(*this, -1, [](pui::HierColumnView* v) { return v->clickedColumn(); });
}
Callback* HierarchicalColumnView::expansionCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->expandCallback(); });
}
void HierarchicalColumnView::setExpansionCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setExpandCallback(cloned(callback));
}
TreeColumnEntry* HierarchicalColumnView::expandedEntry() const {
  pui::HierColumnView* view = toolkitView(*this);
  return view ? entryOfRow(view->expandedEntry()) : nullptr;
}
Callback* HierarchicalColumnView::cellEditCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->editCallback(); });
}
void HierarchicalColumnView::setCellEditCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setEditCallback(cloned(callback));
}
TreeColumnEntry* HierarchicalColumnView::editedEntry() const {
  pui::HierColumnView* view = toolkitView(*this);
  return view ? entryOfRow(view->editedEntry()) : nullptr;
}
int32_t HierarchicalColumnView::editedColumn() const {
  return ask<int32_t>(*this, -1, [](pui::HierColumnView* v) { return v->editedColumn(); });
}
bool HierarchicalColumnView::isReorderable() const {
  return ask<bool>(*this, false, [](pui::HierColumnView* v) { return v->isReorderable(); });
}
void HierarchicalColumnView::setReorderable(bool reorderable) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setReorderable(reorderable);
}
Callback* HierarchicalColumnView::potentialReorderCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->potentialReorderCallback(); });
}
void HierarchicalColumnView::setPotentialReorderCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setPotentialReorderCallback(cloned(callback));
}
Path HierarchicalColumnView::potentialReorderSource() const {
  return ask<Path>(*this, Path(), [](pui::HierColumnView* v) { return v->potentialSource(); });
}
Path HierarchicalColumnView::potentialReorderTarget() const {
  return ask<Path>(*this, Path(), [](pui::HierColumnView* v) { return v->potentialTarget(); });
}
bool HierarchicalColumnView::potentialReorderGood() const {
  return ask<bool>(*this, false, [](pui::HierColumnView* v) { return v->isReorderAccepted(); });
}
void HierarchicalColumnView::setPotentialReorderGood(bool good) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setReorderAccepted(good);
}
Callback* HierarchicalColumnView::reorderCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->reorderCallback(); });
}
void HierarchicalColumnView::setReorderCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setReorderCallback(cloned(callback));
}
Path HierarchicalColumnView::reorderSource() const {
  return ask<Path>(*this, Path(), [](pui::HierColumnView* v) { return v->reorderSource(); });
}
Path HierarchicalColumnView::reorderTarget() const {
  return ask<Path>(*this, Path(), [](pui::HierColumnView* v) { return v->reorderTarget(); });
}

}  // namespace core
}  // namespace qdn
