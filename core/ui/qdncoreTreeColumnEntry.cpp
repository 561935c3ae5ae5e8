/*
 * Each handle leads through __container to a shared record, whose data owns the toolkit row and
 * the handles of the child rows. Getters and setters reach the live toolkit row through treeRowOf,
 * so a change made through one handle shows in its copies. The child operations go through dataOf
 * and edit only the handle list; the toolkit row's own child list is rebuilt when the tree model
 * sends the entries. Both helpers answer null for an empty entry, so their results are tested
 * before use.
 */
#include "qdncoreTreeColumnEntry.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiTreeEntryData.h"

namespace qdn {
namespace core {

// Keeps two child lists apart: `children` holds handles and so keeps the child rows alive, while
// entryData->children() holds bare pointers for the view. Copying is ruled out because two copies
// would both delete entryData.
class __IntTreeColumnEntryData {
 public:
  explicit __IntTreeColumnEntryData(pui::TreeColumnEntryData* entryData) : entryData(entryData) {}
  __IntTreeColumnEntryData(const __IntTreeColumnEntryData&) = delete;
  __IntTreeColumnEntryData& operator=(const __IntTreeColumnEntryData&) = delete;
  // The child handles go first, children that outlive this row forgetting
  // it as their parent; the toolkit row only borrows their rows, so it
  // forgets them before it is deleted.
  virtual ~__IntTreeColumnEntryData() {
    // Only a link to this row is cut: a child that is linked under another row keeps that parent.
    // The loop must run before the clear, since it reaches the rows through the handles.
    for (const auto& child : children)
      if (pui::TreeColumnEntryData* row = child ? __treeColumnEntryData(*child) : nullptr)
        if (row->parent() == entryData) row->setParent(nullptr);
    children.clear();
    entryData->children()->clear();
    delete entryData;
  }

  pui::TreeColumnEntryData* entryData;  // owned
  TreeColumnEntryVector children;
};

// The record the handles of one row share, registered by its id.
class __IntTreeColumnEntryContainer : public __IdSharedRecord<__IntTreeColumnEntryContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::treeColumnEntries); }
  // Deleting the data drops the child handles, so a child row with no other handle goes too, and
  // so on down the tree.
  ~__IntTreeColumnEntryContainer() override { delete data; }

  __IntTreeColumnEntryData* data = nullptr;  // owned; null for an empty row
};

namespace {

__IntTreeColumnEntryData* dataOf(const TreeColumnEntry& entry) {
  __IntTreeColumnEntryContainer* container = entry.__container.get();
  return container ? container->data : nullptr;
}

pui::TreeColumnEntryData* treeRowOf(const TreeColumnEntry& entry) {
  __IntTreeColumnEntryData* data = dataOf(entry);
  return data ? data->entryData : nullptr;
}

// The position of the first child with the id; -1 for none.
int32_t childIndex(const TreeColumnEntryVector& children, const std::string& id) {
  // Null slots are skipped, and the id is read from the live row, so a lookup follows setID. With
  // children a, b, b the id b gives 1, the first of the two.
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i] && children[i]->id() == id) return static_cast<int32_t>(i);
  return -1;
}

// The child at `index` leaves the row's children. A view that shows it
// keeps showing it, and keeps its row alive, until the entries are sent
// again (the view's update), as every other change of an entry.
std::shared_ptr<TreeColumnEntry> takeChild(__IntTreeColumnEntryData* data, size_t index) {
  std::shared_ptr<TreeColumnEntry> child = data->children[index];
  data->children.erase(data->children.begin() + static_cast<std::ptrdiff_t>(index));
  return child;
}

}  // namespace

TreeColumnEntry::TreeColumnEntry() = default;

TreeColumnEntry::TreeColumnEntry(const std::string& id, const std::vector<Cell>& cells,
                                 const std::vector<void*>& userData, bool enabled, bool expanded,
                                 const std::vector<bool>& editable) {
  // Returning here leaves the container without data, which is what makes the entry empty; no
  // setter can fill it later, as each needs a row.
  if (id.empty() || !__IntTreeColumnEntryContainer::registry()) return;
  // Every cell is kept, whatever its kind, as setCells keeps them: a row of
  // PNG and SVG cells shows both.
  const __CellColumns columns = __splitCells(cells);
  // The toolkit constructor takes enabled, then expanded, after the editable list; both are bool,
  // so a swap would compile unnoticed. It is given no SVG ids, hence the setter that follows.
  auto* row = new pui::TreeColumnEntryData(id, columns.texts, columns.images, editable, enabled, expanded, userData);
  row->setSVGIDs(columns.svgs);
  __container->data = new __IntTreeColumnEntryData(row);
  __container.intern(__container->id);
}

TreeColumnEntry::TreeColumnEntry(const TreeColumnEntry& other) = default;

TreeColumnEntry::~TreeColumnEntry() = default;

TreeColumnEntry& TreeColumnEntry::operator=(const TreeColumnEntry& other) {
  if (&other == this || !other.__container.get() || !__container.get()) return *this;
  __container = other.__container;
  return *this;
}

bool TreeColumnEntry::isEmpty() const { return __container.isEmpty() || !treeRowOf(*this); }

std::vector<std::string> TreeColumnEntry::idPath() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  return row ? row->idPath() : std::vector<std::string>();
}

std::string TreeColumnEntry::id() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  return row ? row->id() : std::string();
}

void TreeColumnEntry::setID(const std::string& id) {
  if (pui::TreeColumnEntryData* row = treeRowOf(*this)) row->setID(id);
}

std::vector<TreeColumnEntry::Cell> TreeColumnEntry::cells() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  if (!row) return std::vector<Cell>();
  return __joinCells(row->values(), row->imageIDs(), row->svgIDs());
}

void TreeColumnEntry::setCells(const std::vector<Cell>& cells) {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  if (!row) return;
  // The three lists are replaced together: cells() joins them again, so a list left as it was
  // would mix old cells with the new.
  const __CellColumns columns = __splitCells(cells);
  row->setValues(columns.texts);
  row->setImageIDs(columns.images);
  row->setSVGIDs(columns.svgs);
}

bool TreeColumnEntry::isEnabled() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  return row && row->isEnabled();
}

void TreeColumnEntry::setEnabled(bool enabled) {
  if (pui::TreeColumnEntryData* row = treeRowOf(*this)) row->setEnabled(enabled);
}

bool TreeColumnEntry::isExpanded() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  return row && row->isExpanded();
}

void TreeColumnEntry::setExpanded(bool expanded) {
  if (pui::TreeColumnEntryData* row = treeRowOf(*this)) row->setExpanded(expanded);
}

std::vector<bool> TreeColumnEntry::editable() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  return row ? row->editable() : std::vector<bool>();
}

void TreeColumnEntry::setEditable(const std::vector<bool>& editable) {
  if (pui::TreeColumnEntryData* row = treeRowOf(*this)) row->setEditable(editable);
}

std::vector<void*> TreeColumnEntry::userData() const {
  pui::TreeColumnEntryData* row = treeRowOf(*this);
  return row ? row->data() : std::vector<void*>();
}

void TreeColumnEntry::setUserData(const std::vector<void*>& userData) {
  if (pui::TreeColumnEntryData* row = treeRowOf(*this)) row->setData(userData);
}

// --- Children -----------------------------------------------------------------------------------

bool TreeColumnEntry::hasChild(const std::string& id) const {
  __IntTreeColumnEntryData* data = dataOf(*this);
  return data && childIndex(data->children, id) >= 0;
}

TreeColumnEntry* TreeColumnEntry::childWithID(const std::string& id) const {
  __IntTreeColumnEntryData* data = dataOf(*this);
  const int32_t i = data ? childIndex(data->children, id) : -1;
  // childIndex matches only non-null slots, so the dereference holds. The new handle shares the
  // row, which therefore survives a later removal from this parent.
  return i < 0 ? nullptr : new TreeColumnEntry(*data->children[static_cast<size_t>(i)]);
}

uint32_t TreeColumnEntry::childCount() const {
  __IntTreeColumnEntryData* data = dataOf(*this);
  return data ? static_cast<uint32_t>(data->children.size()) : 0;
}

TreeColumnEntry* TreeColumnEntry::childAt(uint32_t index) const {
  __IntTreeColumnEntryData* data = dataOf(*this);
  if (!data || index >= data->children.size() || !data->children[index]) return nullptr;
  return new TreeColumnEntry(*data->children[index]);
}

bool TreeColumnEntry::pushChild(const TreeColumnEntry& child) {
  __IntTreeColumnEntryData* data = dataOf(*this);
  if (!data || child.isEmpty()) return false;
  // The list gets its own handle, so the row lives on when the caller's handle goes. Ids are not
  // compared here: a second child with a held id is stored and counted, but the tree model leaves
  // it out when it sends the entries.
  data->children.push_back(std::make_shared<TreeColumnEntry>(child));
  return true;
}

bool TreeColumnEntry::popChild(TreeColumnEntry& out) {
  __IntTreeColumnEntryData* data = dataOf(*this);
  if (!data || data->children.empty()) return false;
  std::shared_ptr<TreeColumnEntry> child = takeChild(data, data->children.size() - 1);
  // A null slot still counts as popped: it is removed, `out` stays as it was and the answer is
  // true.
  if (child) out = *child;
  return true;
}

bool TreeColumnEntry::insertChild(const std::string& afterID, const TreeColumnEntry& child) {
  __IntTreeColumnEntryData* data = dataOf(*this);
  if (!data || child.isEmpty() || childIndex(data->children, child.id()) >= 0) return false;
  size_t position = 0;
  if (!afterID.empty()) {
    const int32_t after = childIndex(data->children, afterID);
    if (after < 0) return false;
    // One past the sibling found: in a, b, c with afterID b, `after` is 1 and the new child goes
    // to 2, giving a, b, new, c. An empty afterID keeps position 0.
    position = static_cast<size_t>(after) + 1;
  }
  data->children.insert(data->children.begin() + static_cast<std::ptrdiff_t>(position),
                        std::make_shared<TreeColumnEntry>(child));
  return true;
}

bool TreeColumnEntry::removeChild(const std::string& id, TreeColumnEntry& out) {
  __IntTreeColumnEntryData* data = dataOf(*this);
  const int32_t i = data ? childIndex(data->children, id) : -1;
  if (i < 0) return false;
  std::shared_ptr<TreeColumnEntry> child = takeChild(data, static_cast<size_t>(i));
  if (child) out = *child;
  return true;
}

bool TreeColumnEntry::operator==(const TreeColumnEntry& other) const {
  const bool mine = treeRowOf(*this) != nullptr, theirs = treeRowOf(other) != nullptr;
  if (!mine || !theirs) return !mine && !theirs;
  // These are the ids of the shared records, not the rows' own ids: setID does not change the
  // answer, and two rows made separately with the same id differ.
  return __container->id == other.__container->id;
}

bool TreeColumnEntry::operator!=(const TreeColumnEntry& other) const { return !(*this == other); }

pui::TreeColumnEntryData* __treeColumnEntryData(const TreeColumnEntry& entry) { return treeRowOf(entry); }

// This is the live list, not a copy, so edits through it change the row's children. The pointer is
// good only while some handle keeps the row alive.
TreeColumnEntryVector* __treeColumnEntryChildren(const TreeColumnEntry& entry) {
  __IntTreeColumnEntryData* data = dataOf(entry);
  return data ? &data->children : nullptr;
}

}  // namespace core
}  // namespace qdn
