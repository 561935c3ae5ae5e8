// The public handle of one node of a tree view: an id, one value shown in
// the row (a text, a PNG image or an SVG image, as a column cell), enabled,
// expanded and editable flags, a client pointer and ordered child nodes.
// Copies share the node; two handles are equal when they share it (or both
// are empty). A node made with an empty id, a cell of an unknown kind, or
// without the registry, is empty for good: its getters answer the neutral
// values and its setters do nothing.
//
// The child operations change the node's own child list only; a tree view
// showing the node takes them up when its entries are next given to it or
// updated.
#pragma once

#include <string>
#include <vector>

#include "qdncoreColumnEntry.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace pui {
template <class T>
class TreeEntryData;
}  // namespace pui

namespace core {

class __IntTreeEntryContainer;

class TreeEntry {
 public:
  using Cell = ColumnEntry::Cell;

  // An empty node.
  TreeEntry();
  // A text node; or an image or SVG node, which is never editable.
  TreeEntry(const std::string& id, const Cell& value, void* userData, bool enabled, bool expanded, bool editable);
  // Shares the other's node.
  TreeEntry(const TreeEntry& other);
  // The last handle of a node deletes it (and lets its children go).
  virtual ~TreeEntry();
  // Shares the other's node; nothing on itself or without the registry.
  virtual TreeEntry& operator=(const TreeEntry& other);

  virtual bool isEmpty() const;
  // The ids from the top of the tree view showing the node down to it; its
  // own id alone for a node that no view shows.
  virtual std::vector<std::string> idPath() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  // An SVG cell when an SVG id is set, else a PNG cell when a 1x PNG id is
  // set, else the text.
  virtual Cell value() const;
  // Sets the part of the node the cell's kind names; the others stay.
  virtual void setValue(const Cell& value);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isExpanded() const;
  virtual void setExpanded(bool expanded);
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual void* userData() const;
  virtual void setUserData(void* userData);
  virtual bool hasChild(const std::string& id) const;
  // A new handle (the caller's) of the first child with the id; null for
  // none.
  virtual TreeEntry* childWithID(const std::string& id) const;
  virtual uint32_t childCount() const;
  // A new handle (the caller's) of the child at `index`; null past the end.
  virtual TreeEntry* childAt(uint32_t index) const;
  // Appends the child (ids are not checked); false for an empty child or
  // an empty node.
  virtual bool pushChild(const TreeEntry& child);
  // The last child into `out`, off the node; false (out unchanged) for none.
  virtual bool popChild(TreeEntry& out);
  // Puts the child after the one with `afterID` ("": first); false when the
  // child is empty, its id is held already, or no child has `afterID`.
  virtual bool insertChild(const std::string& afterID, const TreeEntry& child);
  // The first child with the id into `out`, off the node; false for none.
  virtual bool removeChild(const std::string& id, TreeEntry& out);
  virtual bool operator==(const TreeEntry& other) const;
  virtual bool operator!=(const TreeEntry& other) const;

  // The toolkit record behind the node; null for an empty one.
  pui::TreeEntryData<void*>* entryData() const;

  __SharedRecordRef<__IntTreeEntryContainer> __container;
};

}  // namespace core
}  // namespace qdn
