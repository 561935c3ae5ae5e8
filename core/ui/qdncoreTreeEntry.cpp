/*
 * Each node handle leads through __container to a shared record, whose data owns one toolkit
 * record and a list of child handles. recordOf and childrenOf walk that chain and answer null for
 * an empty node, so the methods test one pointer and then answer a neutral value, do nothing or
 * refuse. The child operations change only the handle list; the tree model makes the toolkit
 * record's own list from it when the entries are sent. A handle in the list keeps its child alive
 * after the caller's handle is gone.
 */
#include "qdncoreTreeEntry.h"

#include <algorithm>

#include "qdncoreEntryCells.h"
#include "qdncoreTreeEntryData.h"

namespace qdn {
namespace core {

using Record = pui::TreeEntryData<void*>;

// A child linked under another record keeps that parent. The loop has to come before the list is
// deleted, because it reaches the records through the child handles.
__IntTreeEntryData::~__IntTreeEntryData() {
  // Children that outlive this node forget it as their parent.
  for (const auto& child : *children)
    if (Record* record = child ? child->entryData() : nullptr)
      if (record->parent() == entryData) record->setParent(nullptr);
  delete children;
  children = nullptr;
  entryData->children()->clear();
  delete entryData;
}

namespace {

Record* recordOf(__IntTreeEntryContainer* container) {
  return container && container->data ? container->data->entryData : nullptr;
}

TreeEntryVector* childrenOf(__IntTreeEntryContainer* container) {
  return container && container->data && container->data->entryData ? container->data->children : nullptr;
}

// The first child with the id; end() for none.
TreeEntryVector::iterator childNamed(TreeEntryVector& children, const std::string& id) {
  // Null slots never match, so a caller can dereference what it finds; the id compared is the live
  // one, as last set by setID.
  return std::find_if(children.begin(), children.end(), [&id](const auto& c) { return c && c->id() == id; });
}

}  // namespace

TreeEntryVector* __treeEntryChildren(const TreeEntry& entry) { return childrenOf(entry.__container.get()); }

// --- Construction -------------------------------------------------------------------------------

TreeEntry::TreeEntry() {}

TreeEntry::TreeEntry(const std::string& id, const Cell& value, void* userData, bool enabled, bool expanded,
                     bool editable) {
  if (id.empty() || !__IntTreeEntryContainer::registry()) return;
  Record* record = nullptr;
  switch (value.type()) {
    case ColumnEntry::CellTypeText:
      // Editable comes first here, unlike in this constructor's own parameters; all three flags
      // are bool, so a wrong order would still compile.
      record = new Record(id, value.text(), editable, enabled, expanded, userData);
      break;
    case ColumnEntry::CellTypeImageIDs:
      record = new Record(id, __toolkitImages(value.imageIDs()), enabled, expanded, userData);
      break;
    case ColumnEntry::CellTypeSVGIDs: {
      const SVGIDs svgs = value.svgIDs();
      // The casts keep the bits: 40000 becomes -25536 here, and value() casts it back to 40000.
      // Light goes to slot 0 and dark to slot 1, the order in which value() reads them.
      record = new Record(id, pui::EntrySVGIDs{static_cast<int16_t>(svgs.light), static_cast<int16_t>(svgs.dark)},
                          enabled, expanded, userData);
      break;
    }
    default:
      // Leaves before a null record is wrapped, since the destructor of __IntTreeEntryData uses
      // its record without testing it.
      return;
  }
  __container->data = new __IntTreeEntryData(record);
  __container.intern(__container->id);
}

TreeEntry::TreeEntry(const TreeEntry& other) = default;

TreeEntry::~TreeEntry() = default;

TreeEntry& TreeEntry::operator=(const TreeEntry& other) {
  __container = other.__container;
  return *this;
}

// --- The node -----------------------------------------------------------------------------------------

bool TreeEntry::isEmpty() const { return !recordOf(__container.get()); }

// The pointer is borrowed and lasts only as long as the node. Fetch it again after an assignment,
// which can lead the handle to another record.
Record* TreeEntry::entryData() const { return recordOf(__container.get()); }

std::vector<std::string> TreeEntry::idPath() const {
  Record* record = entryData();
  return record ? record->idPath() : std::vector<std::string>();
}

std::string TreeEntry::id() const {
  Record* record = entryData();
  return record ? record->id() : std::string();
}

void TreeEntry::setID(const std::string& id) {
  if (Record* record = entryData()) record->setID(id);
}

TreeEntry::Cell TreeEntry::value() const {
  Record* record = entryData();
  if (!record) return Cell(std::string());
  const pui::EntrySVGIDs svgs = record->svgIDs();
  // One id is enough: {0, 7} gives an SVG cell with light 0 and dark 7, even when the record has a
  // text as well. The order of the tests decides what is shown, because setValue calls the setter
  // of one kind only.
  if (svgs[0] || svgs[1]) return Cell(SVGIDs(static_cast<uint16_t>(svgs[0]), static_cast<uint16_t>(svgs[1])));
  const pui::EntryImageIDs images = record->imageIDs();
  // Only slots 0 and 5 are tested, so ids in other slots alone leave the text as the answer.
  if (images[0] || images[5]) return Cell(__publicImages(images));
  return Cell(record->value());
}

void TreeEntry::setValue(const Cell& value) {
  Record* record = entryData();
  if (!record) return;
  switch (value.type()) {
    case ColumnEntry::CellTypeText: record->setValue(value.text()); break;
    case ColumnEntry::CellTypeImageIDs: record->setImageIDs(__toolkitImages(value.imageIDs())); break;
    case ColumnEntry::CellTypeSVGIDs:
      record->setSVGIDs(
          pui::EntrySVGIDs{static_cast<int16_t>(value.svgIDs().light), static_cast<int16_t>(value.svgIDs().dark)});
      break;
    default: break;
  }
}

bool TreeEntry::isEnabled() const {
  Record* record = entryData();
  return record && record->isEnabled();
}

void TreeEntry::setEnabled(bool enabled) {
  if (Record* record = entryData()) record->setEnabled(enabled);
}

bool TreeEntry::isExpanded() const {
  Record* record = entryData();
  return record && record->isExpanded();
}

void TreeEntry::setExpanded(bool expanded) {
  if (Record* record = entryData()) record->setExpanded(expanded);
}

bool TreeEntry::isEditable() const {
  Record* record = entryData();
  return record && record->isEditable();
}

void TreeEntry::setEditable(bool editable) {
  if (Record* record = entryData()) record->setEditable(editable);
}

void* TreeEntry::userData() const {
  Record* record = entryData();
  return record ? record->data() : nullptr;
}

void TreeEntry::setUserData(void* userData) {
  if (Record* record = entryData()) record->setData(userData);
}

// --- Children ---------------------------------------------------------------------------------------------

bool TreeEntry::hasChild(const std::string& id) const {
  TreeEntryVector* children = childrenOf(__container.get());
  return children && childNamed(*children, id) != children->end();
}

TreeEntry* TreeEntry::childWithID(const std::string& id) const {
  TreeEntryVector* children = childrenOf(__container.get());
  if (!children) return nullptr;
  auto found = childNamed(*children, id);
  return found == children->end() ? nullptr : new TreeEntry(**found);
}

uint32_t TreeEntry::childCount() const {
  TreeEntryVector* children = childrenOf(__container.get());
  return children ? static_cast<uint32_t>(children->size()) : 0;
}

TreeEntry* TreeEntry::childAt(uint32_t index) const {
  TreeEntryVector* children = childrenOf(__container.get());
  if (!children || index >= children->size() || !children->at(index)) return nullptr;
  return new TreeEntry(*children->at(index));
}

bool TreeEntry::pushChild(const TreeEntry& child) {
  TreeEntryVector* children = childrenOf(__container.get());
  if (!children || child.isEmpty()) return false;
  // Ids are not compared, so two children can share one; lookups then find the first, and the tree
  // model leaves the second out when it sends the entries.
  children->push_back(std::make_shared<TreeEntry>(child));
  return true;
}

bool TreeEntry::popChild(TreeEntry& out) {
  TreeEntryVector* children = childrenOf(__container.get());
  if (!children || children->empty()) return false;
  // Copied before pop_back destroys the list's pointer, so the child stays alive until `out`
  // shares its node.
  std::shared_ptr<TreeEntry> last = children->back();
  children->pop_back();
  if (last) out = *last;
  return true;
}

bool TreeEntry::insertChild(const std::string& afterID, const TreeEntry& child) {
  TreeEntryVector* children = childrenOf(__container.get());
  if (!children || child.isEmpty() || hasChild(child.id())) return false;
  auto at = children->begin();
  if (!afterID.empty()) {
    at = childNamed(*children, afterID);
    if (at == children->end()) return false;
    // A vector inserts before the given position, hence the step past the sibling: with a, b, c
    // and afterID a, `at` moves to b and the result is a, new, b, c. After the last child it
    // reaches end(), which appends.
    ++at;
  }
  children->insert(at, std::make_shared<TreeEntry>(child));
  return true;
}

bool TreeEntry::removeChild(const std::string& id, TreeEntry& out) {
  TreeEntryVector* children = childrenOf(__container.get());
  if (!children) return false;
  auto found = childNamed(*children, id);
  if (found == children->end()) return false;
  std::shared_ptr<TreeEntry> taken = *found;
  // The erase invalidates `found`, so its pointer was copied first; childNamed never finds a null
  // slot, so `taken` can be dereferenced.
  children->erase(found);
  out = *taken;
  return true;
}

bool TreeEntry::operator==(const TreeEntry& other) const {
  const bool mine = !isEmpty(), theirs = !other.isEmpty();
  if (!mine || !theirs) return mine == theirs;
  // Compares the shared record, not the contents: nodes built separately from the same arguments
  // differ, and a copy stays equal whatever its setters change.
  return __container.get() == other.__container.get();
}

bool TreeEntry::operator!=(const TreeEntry& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qdn
