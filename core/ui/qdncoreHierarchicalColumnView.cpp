#include "qdncoreHierarchicalColumnView.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreTreeModel.h"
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

struct TreeColumnEntryTraits {
  using Entry = TreeColumnEntry;
  using Record = pui::BaseTreeColumnEntryData;
  using Toolkit = pui::HierColumnView;
  // The handle has no constructor of its own: a wrapped toolkit view makes
  // its entries on first need.
  static constexpr bool kMadeOnFirstNeed = true;
  static pui::TreeColumnEntryData* record(const TreeColumnEntry& entry) { return __treeColumnEntryData(entry); }
  static TreeColumnEntryVector* children(const TreeColumnEntry& entry) { return __treeColumnEntryChildren(entry); }
  static TreeColumnEntry copy(const TreeColumnEntry& source) {
    return TreeColumnEntry(source.id(), source.cells(), std::vector<void*>(), source.isEnabled(), source.isExpanded(),
                           source.editable());
  }
};

using Model = __treemodel::Model<TreeColumnEntryTraits>;

}  // namespace

// --- Construction and release ------------------------------------------------------------------

HierarchicalColumnView::HierarchicalColumnView() {}

HierarchicalColumnView::HierarchicalColumnView(const HierarchicalColumnView& other) : Widget(other) {}

HierarchicalColumnView::~HierarchicalColumnView() { Model::release(*this); }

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
  pui::HierColumnView* view = Model::copyOfToolkit(*this);
  if (!view) return nullptr;
  auto* copy = new HierarchicalColumnView;
  copy->__adopt(view);
  Model::copyEntries(*this, *copy);
  return copy;
}

std::string HierarchicalColumnView::text() const {
  return ask<std::string>(*this, std::string(), [](pui::HierColumnView* v) { return v->text(); });
}

void HierarchicalColumnView::setText(const std::string&) {}

void HierarchicalColumnView::update() { Model::update(*this); }

// --- Entries -----------------------------------------------------------------------------------------

const TreeColumnEntryVector* HierarchicalColumnView::entries() const { return Model::entries(*this); }
bool HierarchicalColumnView::hasEntry(const Path& path) const { return Model::hasEntry(*this, path); }
std::shared_ptr<TreeColumnEntry> HierarchicalColumnView::entryWithIDPath(const Path& path) const {
  return Model::entryWithIDPath(*this, path);
}
void HierarchicalColumnView::setEntries(const std::vector<TreeColumnEntry>& entries) {
  Model::setEntries(*this, entries);
}
bool HierarchicalColumnView::insertEntry(const TreeColumnEntry& entry, const Path& path) {
  return Model::insertEntry(*this, entry, path);
}
std::shared_ptr<TreeColumnEntry> HierarchicalColumnView::removeEntry(const Path& path) {
  return Model::removeEntry(*this, path);
}
bool HierarchicalColumnView::reorderEntry(const Path& from, const Path& to) {
  return Model::reorderEntry(*this, from, to);
}
void HierarchicalColumnView::clearEntries() { Model::clearEntries(*this); }

// --- Selection --------------------------------------------------------------------------------------

void HierarchicalColumnView::clearSelection() { Model::clearSelection(*this); }
std::vector<int32_t> HierarchicalColumnView::selectedIndexPath() const { return Model::selectedIndexPath(*this); }
bool HierarchicalColumnView::setSelectedIndexPath(const std::vector<int32_t>& path) {
  return Model::setSelectedIndexPath(*this, path);
}
Path HierarchicalColumnView::selectedIDPath() const { return Model::selectedIDPath(*this); }
bool HierarchicalColumnView::setSelectedIDPath(const Path& path) { return Model::setSelectedIDPath(*this, path); }
TreeColumnEntry* HierarchicalColumnView::selectedEntry() const { return Model::selectedEntry(*this); }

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
  return view ? Model::entryOfRecord(*this, view->clickedEntry()) : nullptr;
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
  return view ? Model::entryOfRecord(*this, view->expandedEntry()) : nullptr;
}
Callback* HierarchicalColumnView::cellEditCallback() const {
  return ask<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->editCallback(); });
}
void HierarchicalColumnView::setCellEditCallback(const Callback* callback) {
  if (pui::HierColumnView* view = toolkitView(*this)) view->setEditCallback(cloned(callback));
}
TreeColumnEntry* HierarchicalColumnView::editedEntry() const {
  pui::HierColumnView* view = toolkitView(*this);
  return view ? Model::entryOfRecord(*this, view->editedEntry()) : nullptr;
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
