/*
 * Carries calls on a public handle over to the toolkit's multi-column tree view. Entry, selection,
 * update and copy calls go through HierModel, the shared tree model set up with the traits defined
 * here, while column, callback and drag calls go straight to the view. The view is looked up when
 * a call needs it and is not kept, so a handle without one gets a fallback answer. Copied handles
 * share a container, and the entries are released through a handle that still holds it, which
 * fixes the order of steps in the destructor and in assignment.
 */
#include "qdncoreHierarchicalColumnView.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreTreeModel.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiTreeEntryData.h"

namespace qdn {
namespace core {

namespace {

using HierPath = std::vector<std::string>;

// The cast gives null for a missing toolkit object and also for an object that is some other kind
// of widget, so callers test the result before using it.
pui::HierColumnView* hierView(const Widget& handle) {
  return dynamic_cast<pui::HierColumnView*>(__toolkitObject(handle));
}

// Null stays null, which lets a setter clear a callback. Otherwise the caller keeps its own object
// and the view gets a separate one.
Callback* clonedHier(const Callback* callback) { return callback ? callback->clone() : nullptr; }

// Callers spell out R because the fallback alone would deduce the wrong type: 0 in columnCount
// would make it int, and nullptr would not give Callback*. Without a view, f is not run and the
// fallback is returned.
template <class R, class F>
R askHier(const Widget& handle, R empty, F f) {
  pui::HierColumnView* view = hierView(handle);
  return view ? f(view) : empty;
}

// Tells the shared tree model which entry, record and view types to use, how to reach an entry's
// record and children, and how to copy an entry. TreeEntryTraits supplies the same members for the
// single-column tree.
struct TreeColumnEntryTraits {
  using Entry = TreeColumnEntry;
  using Record = pui::BaseTreeColumnEntryData;
  using Toolkit = pui::HierColumnView;
  // The handle has no constructor of its own: a wrapped toolkit view makes
  // its entries on first need.
  static constexpr bool kMadeOnFirstNeed = true;
  static pui::TreeColumnEntryData* record(const TreeColumnEntry& entry) { return __treeColumnEntryData(entry); }
  static TreeColumnEntryVector* children(const TreeColumnEntry& entry) { return __treeColumnEntryChildren(entry); }
  // Makes a new entry from the id, cells and three flags. The empty vector takes the place of the
  // user data, so the client's pointers are not shared with the copy. No children are passed on,
  // so the levels below need copying separately.
  static TreeColumnEntry copy(const TreeColumnEntry& source) {
    return TreeColumnEntry(source.id(), source.cells(), std::vector<void*>(), source.isEnabled(), source.isExpanded(),
                           source.editable());
  }
};

using HierModel = __treemodel::Model<TreeColumnEntryTraits>;

}  // namespace

// --- Construction and release ------------------------------------------------------------------

HierarchicalColumnView::HierarchicalColumnView() {}

// Copies no entries: both handles refer to one view, and a change through either shows in the
// other. Use duplicate for a separate view.
HierarchicalColumnView::HierarchicalColumnView(const HierarchicalColumnView& other) : Widget(other) {}

// The release has to happen in this body, because the Widget base that holds the container is
// destroyed right after it. It is called for every handle, so the model has to tell whether others
// still share the container.
HierarchicalColumnView::~HierarchicalColumnView() { HierModel::release(*this); }

Widget* HierarchicalColumnView::clone() const { return new HierarchicalColumnView(*this); }

HierarchicalColumnView& HierarchicalColumnView::operator=(const HierarchicalColumnView& other) {
  // Handles that already share a container let no view go, so they take the plain assignment, as
  // does a handle assigned to itself.
  if (&other != this && other.__container != __container && coreGlobals() && other.__container) {
    // The last handle lets its entries go first, as the destructor does.
    HierarchicalColumnView leaving(*this);
    // The local handle was built first and still holds the old container, so __assign cannot drop
    // the last reference to it. At the end of the block its destructor runs the release with the
    // old container still in hand.
    __assign(other);
  } else {
    __assign(other);
  }
  return *this;
}

Widget* HierarchicalColumnView::duplicate() const {
  if (!HierModel::toolkit(*this)) return nullptr;
  // The first lambda copies the toolkit view and the second gives the new handle entries of its
  // own. The view borrows its rows from the entries, so the copy needs entries that live as long
  // as it does.
  return __duplicateAs<HierarchicalColumnView>([&] { return HierModel::copyOfToolkit(*this); },
                            [&](HierarchicalColumnView& copy) { HierModel::copyEntries(*this, copy); });
}

std::string HierarchicalColumnView::text() const {
  return askHier<std::string>(*this, std::string(), [](pui::HierColumnView* v) { return v->text(); });
}

void HierarchicalColumnView::setText(const std::string&) {}

void HierarchicalColumnView::update() { HierModel::update(*this); }

// --- Entries -----------------------------------------------------------------------------------------

const TreeColumnEntryVector* HierarchicalColumnView::entries() const { return HierModel::entries(*this); }
bool HierarchicalColumnView::hasEntry(const HierPath& path) const { return HierModel::hasEntry(*this, path); }
std::shared_ptr<TreeColumnEntry> HierarchicalColumnView::entryWithIDPath(const HierPath& path) const {
  return HierModel::entryWithIDPath(*this, path);
}
void HierarchicalColumnView::setEntries(const std::vector<TreeColumnEntry>& entries) {
  HierModel::setEntries(*this, entries);
}
// With the path {"a", "b"} the entry lands after b among the children of a; with {"a", ""} it
// becomes the first child of a.
bool HierarchicalColumnView::insertEntry(const TreeColumnEntry& entry, const HierPath& path) {
  return HierModel::insertEntry(*this, entry, path);
}
std::shared_ptr<TreeColumnEntry> HierarchicalColumnView::removeEntry(const HierPath& path) {
  return HierModel::removeEntry(*this, path);
}
// The second path is read as in insertEntry: moving {"a"} to {"b", ""} makes a the first child of
// b.
bool HierarchicalColumnView::reorderEntry(const HierPath& from, const HierPath& to) {
  return HierModel::reorderEntry(*this, from, to);
}
void HierarchicalColumnView::clearEntries() { HierModel::clearEntries(*this); }

// --- Selection --------------------------------------------------------------------------------------

void HierarchicalColumnView::clearSelection() { HierModel::clearSelection(*this); }
std::vector<int32_t> HierarchicalColumnView::selectedIndexPath() const { return HierModel::selectedIndexPath(*this); }
bool HierarchicalColumnView::setSelectedIndexPath(const std::vector<int32_t>& path) {
  return HierModel::setSelectedIndexPath(*this, path);
}
HierPath HierarchicalColumnView::selectedIDPath() const { return HierModel::selectedIDPath(*this); }
bool HierarchicalColumnView::setSelectedIDPath(const HierPath& path) {
  return HierModel::setSelectedIDPath(*this, path);
}
TreeColumnEntry* HierarchicalColumnView::selectedEntry() const { return HierModel::selectedEntry(*this); }

// --- Columns -------------------------------------------------------------------------------------------

bool HierarchicalColumnView::hasHeader() const {
  return askHier<bool>(*this, false, [](pui::HierColumnView* v) { return v->showsHeader(); });
}

uint16_t HierarchicalColumnView::columnCount() const {
  return askHier<uint16_t>(*this, 0, [](pui::HierColumnView* v) { return static_cast<uint16_t>(v->columnCount()); });
}

std::vector<std::string> HierarchicalColumnView::columnNames() const {
  pui::HierColumnView* view = hierView(*this);
  // Null here means either no view or a view without titles, as when it has no header. The one
  // test below covers both.
  pui::ColumnTitles* titles = view ? view->columnTitles() : nullptr;
  return titles ? std::vector<std::string>(titles->begin(), titles->end()) : std::vector<std::string>();
}

std::vector<double> HierarchicalColumnView::columnWidths() const {
  return askHier<std::vector<double>>(*this, {}, [](pui::HierColumnView* v) { return v->columnWidths(); });
}

void HierarchicalColumnView::setColumnWidths(const std::vector<double>& widths) {
  if (pui::HierColumnView* view = hierView(*this)) view->setColumnWidths(widths);
}

bool HierarchicalColumnView::fixedColumnWidths() const {
  return askHier<bool>(*this, false, [](pui::HierColumnView* v) { return v->hasFixedColumnWidths(); });
}

void HierarchicalColumnView::setFixedColumnWidths(bool fixed) {
  if (pui::HierColumnView* view = hierView(*this)) view->setFixedColumnWidths(fixed);
}

void* HierarchicalColumnView::reservedGetter1() const { return nullptr; }
void HierarchicalColumnView::reservedSetter1(void*) {}
int32_t HierarchicalColumnView::reservedGetter2() const { return 0; }
void HierarchicalColumnView::reservedSetter2(int32_t) {}

// --- Callbacks -------------------------------------------------------------------------------------------

void HierarchicalColumnView::valueChanged() {
  if (pui::HierColumnView* view = hierView(*this)) view->valueChanged();
}
// This is the pointer the view answers with, not a fresh clone. It is not the object given to the
// setter, since the setter hands over a clone.
Callback* HierarchicalColumnView::valueChangedCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->valueChangedCallback(); });
}
void HierarchicalColumnView::setValueChangedCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setValueChangedCallback(clonedHier(callback));
}
Callback* HierarchicalColumnView::clickCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->clickCallback(); });
}
void HierarchicalColumnView::setClickCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setClickCallback(clonedHier(callback));
}
Callback* HierarchicalColumnView::doubleClickCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->doubleClickCallback(); });
}
void HierarchicalColumnView::setDoubleClickCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setDoubleClickCallback(clonedHier(callback));
}
// The view reports a toolkit record, and entryOfRecord finds the public entry for it. The expanded
// and edited entries below are found the same way.
TreeColumnEntry* HierarchicalColumnView::clickedEntry() const {
  pui::HierColumnView* view = hierView(*this);
  return view ? HierModel::entryOfRecord(*this, view->clickedEntry()) : nullptr;
}
int32_t HierarchicalColumnView::clickedColumn() const {
  return askHier<int32_t>(*this, -1, [](pui::HierColumnView* v) { return v->clickedColumn(); });
}
Callback* HierarchicalColumnView::expansionCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->expandCallback(); });
}
void HierarchicalColumnView::setExpansionCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setExpandCallback(clonedHier(callback));
}
TreeColumnEntry* HierarchicalColumnView::expandedEntry() const {
  pui::HierColumnView* view = hierView(*this);
  return view ? HierModel::entryOfRecord(*this, view->expandedEntry()) : nullptr;
}
Callback* HierarchicalColumnView::cellEditCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->editCallback(); });
}
void HierarchicalColumnView::setCellEditCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setEditCallback(clonedHier(callback));
}
TreeColumnEntry* HierarchicalColumnView::editedEntry() const {
  pui::HierColumnView* view = hierView(*this);
  return view ? HierModel::entryOfRecord(*this, view->editedEntry()) : nullptr;
}
int32_t HierarchicalColumnView::editedColumn() const {
  return askHier<int32_t>(*this, -1, [](pui::HierColumnView* v) { return v->editedColumn(); });
}
bool HierarchicalColumnView::isReorderable() const {
  return askHier<bool>(*this, false, [](pui::HierColumnView* v) { return v->isReorderable(); });
}
void HierarchicalColumnView::setReorderable(bool reorderable) {
  if (pui::HierColumnView* view = hierView(*this)) view->setReorderable(reorderable);
}
Callback* HierarchicalColumnView::potentialReorderCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->potentialReorderCallback(); });
}
void HierarchicalColumnView::setPotentialReorderCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setPotentialReorderCallback(clonedHier(callback));
}
// The path comes back by value, so a callback may keep it after the drag has moved on.
HierPath HierarchicalColumnView::potentialReorderSource() const {
  return askHier<HierPath>(*this, HierPath(), [](pui::HierColumnView* v) { return v->potentialSource(); });
}
HierPath HierarchicalColumnView::potentialReorderTarget() const {
  return askHier<HierPath>(*this, HierPath(), [](pui::HierColumnView* v) { return v->potentialTarget(); });
}
bool HierarchicalColumnView::potentialReorderGood() const {
  return askHier<bool>(*this, false, [](pui::HierColumnView* v) { return v->isReorderAccepted(); });
}
// This is how a potential-reorder callback answers, after reading the source and target paths:
// false refuses the drop.
void HierarchicalColumnView::setPotentialReorderGood(bool good) {
  if (pui::HierColumnView* view = hierView(*this)) view->setReorderAccepted(good);
}
Callback* HierarchicalColumnView::reorderCallback() const {
  return askHier<Callback*>(*this, nullptr, [](pui::HierColumnView* v) { return v->reorderCallback(); });
}
// The view reports the drop and this callback does the move. Passing reorderSource and
// reorderTarget to reorderEntry changes the entries and the rows together.
void HierarchicalColumnView::setReorderCallback(const Callback* callback) {
  if (pui::HierColumnView* view = hierView(*this)) view->setReorderCallback(clonedHier(callback));
}
HierPath HierarchicalColumnView::reorderSource() const {
  return askHier<HierPath>(*this, HierPath(), [](pui::HierColumnView* v) { return v->reorderSource(); });
}
HierPath HierarchicalColumnView::reorderTarget() const {
  return askHier<HierPath>(*this, HierPath(), [](pui::HierColumnView* v) { return v->reorderTarget(); });
}

}  // namespace core
}  // namespace qdn
