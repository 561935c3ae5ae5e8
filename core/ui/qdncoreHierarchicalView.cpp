/*
 * Carries calls on a single-column tree handle over to the toolkit view by way of shared helpers.
 * TreeModel looks after entries, id and index selection and copying, while the __treeview
 * functions serve most callbacks and the drag calls. Where the view reports a record, TreeModel
 * turns it into a public entry handle. A handle made with a frame creates its view and then starts
 * the model; copied handles share that view, and their entries are released while the container is
 * still held.
 */
#include "qdncoreHierarchicalView.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreSettledRows.h"
#include "qdncoreTreeEntryData.h"
#include "qdncoreTreeModel.h"
#include "qdncoreTreeViewOps.h"
#include "qdnpuiHierarchicalView.h"

namespace qdn {
namespace core {

namespace {

using TreePath = HierarchicalView::Path;

// Fits the shared tree model to TreeEntry. Because kMadeOnFirstNeed is false, entries are not made
// for a wrapped view, and the frame constructor starts the model itself.
struct TreeEntryTraits {
  using Entry = TreeEntry;
  using Record = pui::BaseTreeEntryData;
  using Toolkit = pui::HierarchicalView;
  // A wrapped toolkit view has no entries of the handle's.
  static constexpr bool kMadeOnFirstNeed = false;
  static pui::TreeEntryData<void*>* record(const TreeEntry& entry) { return entry.entryData(); }
  static TreeEntryVector* children(const TreeEntry& entry) { return __treeEntryChildren(entry); }
  // Copies one entry without its children. The nullptr stands where the user data goes, so the
  // copy does not share the client's pointer.
  static TreeEntry copy(const TreeEntry& source) {
    return TreeEntry(source.id(), source.value(), nullptr, source.isEnabled(), source.isExpanded(),
                     source.isEditable());
  }
};

using TreeModel = __treemodel::Model<TreeEntryTraits>;

}  // namespace

// --- Construction and release ------------------------------------------------------------------

HierarchicalView::HierarchicalView() {}

HierarchicalView::HierarchicalView(const HierarchicalView& other) : Widget(other) {}

HierarchicalView::HierarchicalView(const Rect& frame) {
  if (!coreGlobals()) return;
  __adopt(new pui::HierarchicalView(frame.syncedImpl()));
  // Comes after __adopt because the model is given the handle and finds the view through it. The
  // default and copy constructors make no view, so they have nothing to start.
  TreeModel::start(*this);
}

// Runs while the Widget base, and with it the container, still exists; after this body it would be
// too late to reach the entries.
HierarchicalView::~HierarchicalView() { TreeModel::release(*this); }

Widget* HierarchicalView::clone() const { return new HierarchicalView(*this); }

HierarchicalView& HierarchicalView::operator=(const HierarchicalView& other) {
  if (&other != this && other.__container != __container && coreGlobals() && other.__container) {
    // The last handle lets its entries go first, as the destructor does.
    HierarchicalView leaving(*this);
    // The local handle keeps the old container alive across this call. Its destructor then
    // releases the entries at the end of the block; without it, __assign could drop the last
    // reference before any release.
    __assign(other);
  } else {
    __assign(other);
  }
  return *this;
}

Widget* HierarchicalView::duplicate() const {
  if (!TreeModel::toolkit(*this)) return nullptr;
  // The toolkit view shows the records that the entries own, so the copy is given new entries and
  // with them records of its own.
  return __duplicateAs<HierarchicalView>([&] { return TreeModel::copyOfToolkit(*this); },
                            [&](HierarchicalView& copy) { TreeModel::copyEntries(*this, copy); });
}

void HierarchicalView::update() { TreeModel::update(*this); }

// --- Selection -------------------------------------------------------------------------------------

void HierarchicalView::clearSelection() { TreeModel::clearSelection(*this); }
HierarchicalView::IndexPath HierarchicalView::selectedIndexPath() const { return TreeModel::selectedIndexPath(*this); }
bool HierarchicalView::setSelectedIndexPath(const IndexPath& path) {
  return TreeModel::setSelectedIndexPath(*this, path);
}
TreePath HierarchicalView::selectedIDPath() const { return TreeModel::selectedIDPath(*this); }
bool HierarchicalView::setSelectedIDPath(const TreePath& path) { return TreeModel::setSelectedIDPath(*this, path); }

TreePath HierarchicalView::selectedValuePath() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  return view ? view->currentValuePath() : TreePath();
}

bool HierarchicalView::setSelectedValuePath(const TreePath& path) {
  // Copied before __inSettledRows runs, so the lambda reads a steady path even if the caller's
  // vector changes in the meantime.
  const TreePath to = path;
  // The lambda uses the handle it is passed and does not test the view for null, so it relies on
  // being called with a handle that has one. The false argument is the answer when the lambda
  // cannot be run.
  return __inSettledRows<pui::HierarchicalView>(
      *this, false, [&](Widget& h) { return __treeview::toolkit(h)->setCurrentValuePath(to); });
}

TreeEntry* HierarchicalView::selectedEntry() const { return TreeModel::selectedEntry(*this); }

bool HierarchicalView::selectedUserData(void*& userData) const {
  // selectedEntry gives a new handle that belongs to the caller, so the unique_ptr deletes it on
  // both ways out.
  std::unique_ptr<TreeEntry> entry(selectedEntry());
  // On false, userData keeps the value the caller had in it. A selected entry whose user data is
  // null still answers true, which tells it apart from no selection.
  if (!entry || entry->isEmpty()) return false;
  userData = entry->userData();
  return true;
}

// --- Entries -----------------------------------------------------------------------------------------

const HierarchicalView::EntryVector* HierarchicalView::entries() const { return TreeModel::entries(*this); }
bool HierarchicalView::hasEntry(const TreePath& path) const { return TreeModel::hasEntry(*this, path); }
std::shared_ptr<TreeEntry> HierarchicalView::entryWithIDPath(const TreePath& path) const {
  return TreeModel::entryWithIDPath(*this, path);
}
void HierarchicalView::setEntries(const std::vector<TreeEntry>& entries) { TreeModel::setEntries(*this, entries); }
bool HierarchicalView::insertEntry(const TreeEntry& entry, const TreePath& after) {
  return TreeModel::insertEntry(*this, entry, after);
}
std::shared_ptr<TreeEntry> HierarchicalView::removeEntry(const TreePath& path) {
  return TreeModel::removeEntry(*this, path);
}
// Moving {"a"} to {"b", ""} puts a first among the children of b, while {"b", "c"} puts it right
// after c.
bool HierarchicalView::reorderEntry(const TreePath& from, const TreePath& to) {
  return TreeModel::reorderEntry(*this, from, to);
}
void HierarchicalView::clearEntries() { TreeModel::clearEntries(*this); }

// --- Callbacks ---------------------------------------------------------------------------------------

void HierarchicalView::valueChanged() { __treeview::valueChanged(*this); }
Callback* HierarchicalView::valueChangedCallback() const { return __treeview::valueChangedCallback(*this); }
void HierarchicalView::setValueChangedCallback(const Callback* c) { __treeview::setValueChangedCallback(*this, c); }
Callback* HierarchicalView::doubleClickCallback() const { return __treeview::doubleClickCallback(*this); }
void HierarchicalView::setDoubleClickCallback(const Callback* c) { __treeview::setDoubleClickCallback(*this, c); }

Callback* HierarchicalView::expansionCallback() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  return view ? view->expandCallback() : nullptr;
}

void HierarchicalView::setExpansionCallback(const Callback* callback) {
  if (pui::HierarchicalView* view = __treeview::toolkit(*this))
    view->setExpandCallback(callback ? callback->clone() : nullptr);
}

TreeEntry* HierarchicalView::expandedEntry() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  return view ? TreeModel::entryOfRecord(*this, view->expandedEntry()) : nullptr;
}

Callback* HierarchicalView::entryEditedCallback() const { return __treeview::entryEditedCallback(*this); }
void HierarchicalView::setEntryEditedCallback(const Callback* c) { __treeview::setEntryEditedCallback(*this, c); }
TreeEntry* HierarchicalView::editedEntry() const {
  // There is no test for a view here, unlike in expandedEntry, so editedRecord has to accept an
  // empty handle and entryOfRecord a missing record.
  return TreeModel::entryOfRecord(*this, __treeview::editedRecord(*this));
}
bool HierarchicalView::isReorderable() const { return __treeview::isReorderable(*this); }
void HierarchicalView::setReorderable(bool reorderable) { __treeview::setReorderable(*this, reorderable); }
Callback* HierarchicalView::potentialReorderCallback() const { return __treeview::potentialReorderCallback(*this); }
void HierarchicalView::setPotentialReorderCallback(const Callback* c) {
  __treeview::setPotentialReorderCallback(*this, c);
}
TreePath HierarchicalView::potentialReorderSource() const { return __treeview::potentialReorderSource(*this); }
TreePath HierarchicalView::potentialReorderTarget() const { return __treeview::potentialReorderTarget(*this); }
bool HierarchicalView::potentialReorderGood() const { return __treeview::potentialReorderGood(*this); }
void HierarchicalView::setPotentialReorderGood(bool good) { __treeview::setPotentialReorderGood(*this, good); }
Callback* HierarchicalView::reorderCallback() const { return __treeview::reorderCallback(*this); }
void HierarchicalView::setReorderCallback(const Callback* c) { __treeview::setReorderCallback(*this, c); }
// The two drop paths have the form reorderEntry takes, so a reorder callback can pass them on
// unchanged.
TreePath HierarchicalView::reorderSource() const { return __treeview::reorderSource(*this); }
TreePath HierarchicalView::reorderTarget() const { return __treeview::reorderTarget(*this); }

}  // namespace core
}  // namespace qdn
