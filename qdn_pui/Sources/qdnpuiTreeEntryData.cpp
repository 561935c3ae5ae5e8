/*
 * Holds the records behind tree widgets in two parallel families, one with a single value per node
 * and one with a list of values per row. Both share the templates below for building an id path
 * and for deleting children. Ownership runs downwards through the child lists, while the parent
 * link is a plain pointer used for walking up. Getters hand out copies and setters only store, so
 * a change to a returned vector has no effect on the node until it is set again.
 */
#include "qdnpuiTreeEntryData.h"

namespace qdn {
namespace pui {

namespace {

// The ids from the top-level ancestor down to `entry`.
template <class Node>
std::vector<std::string> idPathOf(const Node* entry) {
  // Each ancestor is put in front of what is there: for c under b under a the path grows from c to
  // b, c and then a, b, c. A null entry gives an empty path. The parent links must not form a
  // loop, or the walk would not end.
  std::vector<std::string> path;
  for (const Node* n = entry; n; n = n->parent()) path.insert(path.begin(), n->id());
  return path;
}

template <class Vector>
void deleteChildren(Vector& children) {
  // Each child's virtual destructor deletes its own children in turn, so the recursion goes as
  // deep as the tree.
  for (auto* child : children) delete child;
  children.clear();
}

}  // namespace

// --- One entry ----------------------------------------------------------------------------------

BaseTreeEntryData::BaseTreeEntryData(const std::string& id, const std::string& value, bool editable, bool enabled,
                                     bool expanded)
    : id_(id), value_(value), editable_(editable), enabled_(enabled), expanded_(expanded) {}

BaseTreeEntryData::BaseTreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, bool enabled, bool expanded)
    : id_(id), editable_(false), imageIDs_(imageIDs), enabled_(enabled), expanded_(expanded) {}

BaseTreeEntryData::BaseTreeEntryData(const std::string& id, const EntrySVGIDs& svgIDs, bool enabled, bool expanded)
    : id_(id), editable_(false), svgIDs_(svgIDs), enabled_(enabled), expanded_(expanded) {}

// The child list and the parent link are left out on purpose of ownership: with the same child
// pointers in two nodes, both destructors would delete them. Whoever copies a whole subtree has to
// copy the children one by one and link them.
BaseTreeEntryData::BaseTreeEntryData(const BaseTreeEntryData& other)
    : id_(other.id_),
      value_(other.value_),
      editable_(other.editable_),
      imageIDs_(other.imageIDs_),
      svgIDs_(other.svgIDs_),
      enabled_(other.enabled_),
      expanded_(other.expanded_) {}

// The parent's list is not touched here. A node that is deleted on its own must first be taken out
// of that list, or the parent would delete it a second time.
BaseTreeEntryData::~BaseTreeEntryData() { deleteChildren(children_); }

BaseTreeEntryData* BaseTreeEntryData::parent() const { return parent_; }
std::vector<std::string> BaseTreeEntryData::idPath() const { return idPathOf(this); }
std::string BaseTreeEntryData::id() const { return id_; }
// Paths are built on request, so a new id shows at once in the paths of all descendants: with a
// renamed to x, the path a, b becomes x, b.
void BaseTreeEntryData::setID(const std::string& id) { id_ = id; }
std::string BaseTreeEntryData::value() const { return value_; }
void BaseTreeEntryData::setValue(const std::string& value) { value_ = value; }
bool BaseTreeEntryData::isEditable() const { return editable_; }
void BaseTreeEntryData::setEditable(bool editable) { editable_ = editable; }
EntryImageIDs BaseTreeEntryData::imageIDs() const { return imageIDs_; }
// Leaves the value and the SVG ids as they are; the constructors fill just one of the three, but
// the setters do not keep it that way.
void BaseTreeEntryData::setImageIDs(const EntryImageIDs& ids) { imageIDs_ = ids; }
EntrySVGIDs BaseTreeEntryData::svgIDs() const { return svgIDs_; }
void BaseTreeEntryData::setSVGIDs(const EntrySVGIDs& ids) { svgIDs_ = ids; }
bool BaseTreeEntryData::isEnabled() const { return enabled_; }
void BaseTreeEntryData::setEnabled(bool enabled) { enabled_ = enabled; }
bool BaseTreeEntryData::isExpanded() const { return expanded_; }
// Stores the flag for this node alone; the children keep their own.
void BaseTreeEntryData::setExpanded(bool expanded) { expanded_ = expanded; }

// --- One column row -------------------------------------------------------------------------------

BaseTreeColumnEntryData::BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                                 const std::vector<EntryImageIDs>& imageIDs,
                                                 const std::vector<bool>& editable, bool enabled, bool expanded)
    : id_(id), values_(values), editable_(editable), imageIDs_(imageIDs), enabled_(enabled), expanded_(expanded) {}

// The type of the third argument picks the constructor, so a bare {} there would be ambiguous; an
// empty list needs its vector type spelled out.
BaseTreeColumnEntryData::BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                                 const std::vector<EntrySVGIDs>& svgIDs,
                                                 const std::vector<bool>& editable, bool enabled, bool expanded)
    : id_(id), values_(values), editable_(editable), svgIDs_(svgIDs), enabled_(enabled), expanded_(expanded) {}

BaseTreeColumnEntryData::BaseTreeColumnEntryData(const BaseTreeColumnEntryData& other)
    : id_(other.id_),
      values_(other.values_),
      editable_(other.editable_),
      imageIDs_(other.imageIDs_),
      svgIDs_(other.svgIDs_),
      enabled_(other.enabled_),
      expanded_(other.expanded_) {}

BaseTreeColumnEntryData::~BaseTreeColumnEntryData() {
  parent_ = nullptr;
  deleteChildren(children_);
}

BaseTreeColumnEntryData* BaseTreeColumnEntryData::parent() const { return parent_; }
std::vector<std::string> BaseTreeColumnEntryData::idPath() const { return idPathOf(this); }
std::string BaseTreeColumnEntryData::id() const { return id_; }
void BaseTreeColumnEntryData::setID(const std::string& id) { id_ = id; }
std::vector<std::string> BaseTreeColumnEntryData::values() const { return values_; }
// The lists of values, flags and images are stored independently: setting three values does not
// resize two editable flags, and no lengths are compared.
void BaseTreeColumnEntryData::setValues(const std::vector<std::string>& values) { values_ = values; }
std::vector<bool> BaseTreeColumnEntryData::editable() const { return editable_; }
void BaseTreeColumnEntryData::setEditable(const std::vector<bool>& editable) { editable_ = editable; }
std::vector<EntryImageIDs> BaseTreeColumnEntryData::imageIDs() const { return imageIDs_; }
void BaseTreeColumnEntryData::setImageIDs(const std::vector<EntryImageIDs>& ids) { imageIDs_ = ids; }
std::vector<EntrySVGIDs> BaseTreeColumnEntryData::svgIDs() const { return svgIDs_; }
void BaseTreeColumnEntryData::setSVGIDs(const std::vector<EntrySVGIDs>& ids) { svgIDs_ = ids; }
bool BaseTreeColumnEntryData::isEnabled() const { return enabled_; }
void BaseTreeColumnEntryData::setEnabled(bool enabled) { enabled_ = enabled; }
bool BaseTreeColumnEntryData::isExpanded() const { return expanded_; }
void BaseTreeColumnEntryData::setExpanded(bool expanded) { expanded_ = expanded; }

// --- The concrete column row ------------------------------------------------------------------------

TreeColumnEntryData::TreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                         const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable,
                                         bool enabled, bool expanded, const std::vector<void*>& data)
    : BaseTreeColumnEntryData(id, values, imageIDs, editable, enabled, expanded), data_(data) {}

TreeColumnEntryData::TreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                         const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable,
                                         bool enabled, bool expanded, const std::vector<void*>& data)
    : BaseTreeColumnEntryData(id, values, svgIDs, editable, enabled, expanded), data_(data) {}

// The copy takes the base fields and the pointers in data_, so the clone and its source refer to
// the same client objects.
TreeColumnEntryData* TreeColumnEntryData::clone() const { return new TreeColumnEntryData(*this); }
std::vector<void*> TreeColumnEntryData::data() const { return data_; }
// Replaced pointers are just forgotten; what they point to stays with the client.
void TreeColumnEntryData::setData(const std::vector<void*>& data) { data_ = data; }

}  // namespace pui
}  // namespace qdn
