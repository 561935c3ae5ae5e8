/*
 * Keeps a list's rows twice: as ListEntry handles in a vector hung on the widget record's extra
 * pointer, and as records in a toolkit hierarchical view. Row changes first end an open edit
 * through settledList. Most then build a new list for setEntries, which sends fresh records and
 * swaps the kept vector; reordering and clearing change both sides directly. Typed text flows back
 * into the entries through RowRecord. Both sides must keep the same order, because selectedEntry
 * uses the view's index to look into the vector. Callbacks and reorder state are left to the
 * __treeview operations.
 */
#include "qdncoreListView.h"

#include <algorithm>
#include <memory>

#include "qdncoreCoreGlobals.h"
#include "qdncoreSettledRows.h"
#include "qdncoreTreeViewOps.h"
#include "qdncoreViewSelection.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierarchicalView.h"

namespace qdn {
namespace core {

namespace {

using EntryVector = ListView::EntryVector;
using ListPath = ListView::Path;

// A list has one level, so the first element of a toolkit path is the whole answer; an empty path,
// meaning no selection, gives empty text.
std::string first(const ListPath& path) { return path.empty() ? std::string() : path.front(); }

// Finds the first row with this id, so a later row with the same id is out of reach; answers end()
// when there is none.
EntryVector::iterator named(EntryVector& rows, const std::string& id) {
  return std::find_if(rows.begin(), rows.end(), [&id](const auto& e) { return e && e->id() == id; });
}

// Copies handles, not rows: the results share their records with the list, so a list rebuilt from
// them still shows the same entries.
std::vector<ListEntry> plainListRows(const EntryVector& rows) {
  std::vector<ListEntry> out;
  for (const auto& row : rows)
    if (row) out.push_back(*row);
  return out;
}

// A row's record in the toolkit view. The text the user types into it goes
// into the row's entry as well, before the edit callback runs: the edited
// entry answers it, and every later send of the rows shows it, as a tree
// view's entries keep theirs. A copy (the toolkit view's, for a duplicate)
// is a plain record that belongs to no entry.
class RowRecord : public pui::TreeEntryData<void*> {
 public:
  // Id, text and flags are copied at this moment; a later change to the entry reaches the view
  // only when the rows are sent again.
  explicit RowRecord(const ListEntry& row)
      : TreeEntryData(row.id(), row.value(), row.isEditable(), row.isEnabled(), false, row.userData()), row_(row) {}

  void setValue(const std::string& value) override {
    TreeEntryData::setValue(value);
    row_.setValue(value);
  }
  // Copying into the base class slices off row_ and the setValue override, so typing into the copy
  // can't change this record's entry.
  TreeEntryData* clone() const override { return new TreeEntryData(*this); }

 private:
  // A handle of its own, so the entry's shared record lives at least as long as this toolkit
  // record, even after the list has dropped the row.
  ListEntry row_;
};

// Runs `change` on the list view handle to go on with once an open edit
// has ended; `stopped` when its callback let the view go.
template <class R, class Change>
R settledList(const ListView& handle, R stopped, Change change) {
  // The cast relies on the helper passing on a handle of the same class as the one it was given.
  return __inSettledRows<pui::HierarchicalView>(handle, stopped,
                                                [&](Widget& view) { return change(static_cast<ListView&>(view)); });
}

// Runs the change of the view's rows with the selection kept on its row.
template <class Change>
bool keepingListSelection(ListView& view, Change change) {
  // The selection is remembered by id rather than by index, so it can follow a row whose position
  // changes.
  return __viewselection::keeping([&view] { return view.selectedID(); },
                                  [&view](const std::string& id) { return view.setSelectedID(id); },
                                  [&view] { __viewselection::clearTreeSelection(view, __treeview::toolkit(view)); },
                                  change);
}

}  // namespace

// --- Construction and release ------------------------------------------------------------------

ListView::ListView() {}

ListView::ListView(const ListView& other) : Widget(other) {}

ListView::ListView(const Rect& frame) {
  if (!coreGlobals()) return;
  __adopt(new pui::HierarchicalView(frame.syncedImpl(), pui::Widget::kListView));
  // The vector belongs to the widget record and is shared by all handles of this list; the last
  // handle's destructor deletes it.
  if (__container && __container->data) __container->data->extra = new EntryVector;
}

ListView::~ListView() {
  // While other handles share the container, the rows must stay for them.
  if (!__container || __container->count > 1 || !__container->data) return;
  // The toolkit view's records are its own: they go here, since the
  // toolkit view is deleted with the entry flags cleared.
  if (pui::HierarchicalView* view = __treeview::toolkit(*this)) view->clearEntries(true);
  EntryVector* own = rows();
  // Detached before the delete, so that rows() can't answer a vector that is being destroyed.
  __container->data->extra = nullptr;
  delete own;
}

Widget* ListView::clone() const { return new ListView(*this); }

ListView& ListView::operator=(const ListView& other) {
  if (&other != this && other.__container != __container && coreGlobals() && other.__container) {
    // The last handle lets its rows go first, as the destructor does.
    ListView leaving(*this);
    // With one handle left, leaving raises the count to 2 and this assignment lowers it to 1, so
    // the end of the block runs ~ListView as the last handle and frees the rows.
    __assign(other);
  } else {
    __assign(other);
  }
  return *this;
}

Widget* ListView::duplicate() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  if (!view) return nullptr;
  return __duplicateAs<ListView>(
      [&] {
        auto* made = new pui::HierarchicalView(*view);
        // The copied records belong to no entry, so they go at once; the second step fills the
        // view with records tied to entries of its own.
        made->clearEntries(true);
        return made;
      },
      [&](ListView& copy) {
        if (!copy.__container || !copy.__container->data) return;
        // Must come before setEntries, which does nothing when rows() is null.
        copy.__container->data->extra = new EntryVector;
        std::vector<ListEntry> copies;
        // New entries are made instead of shared handles, so editing the duplicate leaves this
        // list alone. The client pointer isn't carried over: the copies hold null.
        if (const EntryVector* own = rows())
          for (const auto& row : *own)
            if (row) copies.emplace_back(row->id(), row->value(), nullptr, row->isEnabled(), row->isEditable());
        if (!copies.empty()) copy.setEntries(copies);
      });
}

int32_t ListView::type() const { return isEmpty() ? WidgetTypeNone : WidgetTypeListView; }

EntryVector* ListView::rows() const {
  return __container && __container->data ? static_cast<EntryVector*>(__container->data->extra) : nullptr;
}

// Replaces the toolkit view's records with new ones made from the list, in the same order. It
// doesn't touch the kept vector, so a caller with new rows must store them itself.
void ListView::send(const EntryVector& list) {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  if (!view) return;
  // The records are held here until the view takes them over.
  pui::TreeEntryVector records;
  try {
    for (const auto& row : list) {
      if (!row) continue;
      std::unique_ptr<pui::BaseTreeEntryData> record(new RowRecord(*row));
      records.push_back(record.get());
      // Released only after push_back has succeeded: if that throws, the unique_ptr still frees
      // this record and the handler below frees the earlier ones.
      record.release();
    }
  } catch (...) {
    // Refusal: raised on.
    for (pui::BaseTreeEntryData* record : records) delete record;
    throw;
  }
  view->setEntriesAndUpdate(records, true);
}

void ListView::update() {
  settledList(*this, true, [](ListView& view) {
    // Read before sending, because the records that carry the selection are about to be replaced;
    // the id is selected again at the end.
    const std::string selected = view.selectedID();
    if (EntryVector* own = view.rows()) view.send(*own);
    // The base must be named, since a plain update() would call this method again.
    view.Widget::update();
    view.setSelectedID(selected);
    return true;
  });
}

// --- Selection -------------------------------------------------------------------------------------

void ListView::clearSelection() { __treeview::clearSelection(*this); }

int32_t ListView::selectedIndex() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  const std::vector<int32_t> path = view ? view->currentIndexPath() : std::vector<int32_t>();
  // Answers -1 both for an empty handle and for a list without a selection.
  return path.empty() ? -1 : path.front();
}

bool ListView::setSelectedIndex(int32_t index) {
  return settledList(*this, false,
                     [index](ListView& view) { return __treeview::toolkit(view)->setCurrentIndexPath({index}); });
}

std::string ListView::selectedID() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  return view ? first(view->currentIDPath()) : std::string();
}

bool ListView::setSelectedID(const std::string& id) {
  // Copied before the open edit ends, because its callback may change or free the string that id
  // refers to.
  const ListPath path{id};
  return settledList(*this, false, [&](ListView& view) { return __treeview::toolkit(view)->setCurrentIDPath(path); });
}

std::string ListView::selectedValue() const {
  pui::HierarchicalView* view = __treeview::toolkit(*this);
  return view ? first(view->currentValuePath()) : std::string();
}

bool ListView::setSelectedValue(const std::string& value) {
  const ListPath path{value};
  return settledList(*this, false,
                     [&](ListView& view) { return __treeview::toolkit(view)->setCurrentValuePath(path); });
}

ListEntry* ListView::selectedEntry() const {
  const EntryVector* own = rows();
  const int32_t i = selectedIndex();
  // The index comes from the view and the row from the vector, so the bounds are checked before
  // the two are combined.
  if (!own || i < 0 || static_cast<size_t>(i) >= own->size() || !own->at(static_cast<size_t>(i))) return nullptr;
  return new ListEntry(*own->at(static_cast<size_t>(i)));
}

bool ListView::selectedUserData(void*& userData) const {
  std::unique_ptr<ListEntry> entry(selectedEntry());
  // The out is left as it was on false; true with a null pointer means that a row is selected but
  // carries no client data.
  if (!entry || entry->isEmpty()) return false;
  userData = entry->userData();
  return true;
}

// --- Rows -------------------------------------------------------------------------------------------

const EntryVector* ListView::entries() const { return rows(); }

bool ListView::hasEntry(const std::string& id) const { return entryWithID(id) != nullptr; }

// The shared pointer keeps the entry alive for the caller even if the list drops the row
// meanwhile.
std::shared_ptr<ListEntry> ListView::entryWithID(const std::string& id) const {
  EntryVector* own = rows();
  if (!own) return nullptr;
  auto found = named(*own, id);
  return found == own->end() ? nullptr : *found;
}

void ListView::setEntries(const std::vector<ListEntry>& entries) {
  EntryVector fresh;
  // The handles are made before the edit is ended, so a callback that changes the caller's vector
  // can't alter what is set. Duplicate ids are taken as given; pushEntry and insertEntry are the
  // ones that refuse them.
  for (const ListEntry& entry : entries) fresh.push_back(std::make_shared<ListEntry>(entry));
  settledList(*this, true, [&](ListView& view) {
    EntryVector* own = view.rows();
    if (!own) return true;
    keepingListSelection(view, [&] {
      view.send(fresh);
      return true;
    });
    // Swapped only after the send, so if that throws the list keeps its old rows. The old handles
    // end up in fresh and go when the method returns.
    own->swap(fresh);
    return true;
  });
}

bool ListView::pushEntry(const ListEntry& entry) {
  // A handle of its own keeps the row available if the edit callback destroys or reassigns the
  // caller's entry.
  const ListEntry pushed(entry);
  return settledList(*this, false, [&](ListView& view) {
    EntryVector* own = view.rows();
    // Checked after the edit has ended, since its callback may have added or removed rows.
    if (!own || view.hasEntry(pushed.id())) return false;
    std::vector<ListEntry> next = plainListRows(*own);
    next.push_back(pushed);
    view.setEntries(next);
    return true;
  });
}

bool ListView::popEntry(ListEntry& out) {
  return settledList(*this, false, [&](ListView& view) {
    EntryVector* own = view.rows();
    if (!own || own->empty()) return false;
    // Taken before setEntries replaces the vector's contents. With rows a, b, c, out becomes c and
    // the list a, b.
    if (own->back()) out = *own->back();
    view.setEntries(plainListRows(EntryVector(own->begin(), own->end() - 1)));
    return true;
  });
}

bool ListView::insertEntry(const std::string& afterID, const ListEntry& entry) {
  const ListEntry inserted(entry);
  const std::string previous = afterID;
  return settledList(*this, false, [&](ListView& view) {
    EntryVector* own = view.rows();
    if (!own || view.hasEntry(inserted.id())) return false;
    auto after = named(*own, previous);
    if (after == own->end()) return false;
    // Takes the rows up to and including the found one: with a, b, c and afterID a, inserting x
    // gives a, x, b, c. An afterID that no row carries has already answered false.
    std::vector<ListEntry> next = plainListRows(EntryVector(own->begin(), after + 1));
    next.push_back(inserted);
    for (const ListEntry& row : plainListRows(EntryVector(after + 1, own->end()))) next.push_back(row);
    view.setEntries(next);
    return true;
  });
}

bool ListView::removeEntry(const std::string& id, ListEntry& out) {
  const std::string removed = id;
  return settledList(*this, false, [&](ListView& view) {
    EntryVector* own = view.rows();
    if (!own) return false;
    auto found = named(*own, removed);
    if (found == own->end()) return false;
    // Handed out before the rows are rebuilt, since setEntries invalidates found; out then shares
    // the removed row's record.
    out = **found;
    EntryVector rest(own->begin(), found);
    rest.insert(rest.end(), found + 1, own->end());
    view.setEntries(plainListRows(rest));
    return true;
  });
}

bool ListView::reorderEntry(const std::string& movedID, const std::string& previousID) {
  const std::string id = movedID, afterID = previousID;
  return settledList(*this, false, [&](ListView& view) {
    pui::HierarchicalView* toolkit = __treeview::toolkit(view);
    // The toolkit view moves its record first; if it refuses, the kept rows stay untouched and
    // both sides still agree.
    if (!keepingListSelection(view, [&] { return toolkit->reorderEntry({id}, {afterID}); })) return false;
    // The kept rows follow, so that the next change shows the order the
    // user made rather than undoing it.
    EntryVector* own = view.rows();
    if (!own || id == afterID) return true;
    auto moving = named(*own, id);
    if (moving == own->end()) return true;
    // Holds the row across the erase, which would otherwise drop the vector's reference to it.
    std::shared_ptr<ListEntry> row = *moving;
    own->erase(moving);
    // Looked up only after the erase, which invalidates iterators. Moving a after c in a, b, c
    // leaves b, c, then inserts at the end: b, c, a. An empty afterID inserts at the front, an
    // unknown one at the end.
    auto at = own->begin();
    if (!afterID.empty()) {
      at = named(*own, afterID);
      if (at != own->end()) ++at;
    }
    own->insert(at, row);
    return true;
  });
}

void ListView::clearEntries() {
  settledList(*this, true, [](ListView& view) {
    EntryVector* own = view.rows();
    if (!own) return true;
    // The toolkit records hold entry handles of their own, so emptying the vector first leaves
    // them valid until the view clears them.
    own->clear();
    __treeview::toolkit(view)->clearEntries(true);
    return true;
  });
}

// --- Callbacks ---------------------------------------------------------------------------------------

ListEntry* ListView::editedEntry() const {
  pui::BaseTreeEntryData* record = __treeview::editedRecord(*this);
  // The edited record is matched to its row by id, and the caller gets a new handle sharing that
  // row's record; no match answers null.
  std::shared_ptr<ListEntry> row = record ? entryWithID(record->id()) : nullptr;
  return row ? new ListEntry(*row) : nullptr;
}

// These members keep no state in the list handle: each passes the handle to the __treeview
// operation of the same name.
void ListView::valueChanged() { __treeview::valueChanged(*this); }
Callback* ListView::valueChangedCallback() const { return __treeview::valueChangedCallback(*this); }
void ListView::setValueChangedCallback(const Callback* c) { __treeview::setValueChangedCallback(*this, c); }
Callback* ListView::doubleClickCallback() const { return __treeview::doubleClickCallback(*this); }
void ListView::setDoubleClickCallback(const Callback* c) { __treeview::setDoubleClickCallback(*this, c); }
Callback* ListView::entryEditedCallback() const { return __treeview::entryEditedCallback(*this); }
void ListView::setEntryEditedCallback(const Callback* c) { __treeview::setEntryEditedCallback(*this, c); }
bool ListView::isReorderable() const { return __treeview::isReorderable(*this); }
void ListView::setReorderable(bool reorderable) { __treeview::setReorderable(*this, reorderable); }
Callback* ListView::potentialReorderCallback() const { return __treeview::potentialReorderCallback(*this); }
void ListView::setPotentialReorderCallback(const Callback* c) { __treeview::setPotentialReorderCallback(*this, c); }
ListPath ListView::potentialReorderSource() const { return __treeview::potentialReorderSource(*this); }
ListPath ListView::potentialReorderTarget() const { return __treeview::potentialReorderTarget(*this); }
bool ListView::potentialReorderGood() const { return __treeview::potentialReorderGood(*this); }
void ListView::setPotentialReorderGood(bool good) { __treeview::setPotentialReorderGood(*this, good); }
Callback* ListView::reorderCallback() const { return __treeview::reorderCallback(*this); }
void ListView::setReorderCallback(const Callback* c) { __treeview::setReorderCallback(*this, c); }
ListPath ListView::reorderSource() const { return __treeview::reorderSource(*this); }
ListPath ListView::reorderTarget() const { return __treeview::reorderTarget(*this); }

}  // namespace core
}  // namespace qdn
