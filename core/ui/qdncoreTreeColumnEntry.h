// The public handle of one row of a hierarchical column view: an id, one
// cell per column (a text, a PNG image or an SVG image), per-column
// editable flags and client pointers, enabled and expanded flags, and
// child rows. Copies share the row; two handles are equal when they share
// it (or both are empty). A row made with an empty id, or without the
// registry, is empty: its getters answer the neutral values, its setters
// do nothing and it takes no children.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreColumnEntry.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace pui {
class TreeColumnEntryData;
}  // namespace pui

namespace core {

class __IntTreeColumnEntryContainer;

class TreeColumnEntry {
 public:
  using Cell = ColumnEntry::Cell;

  // An empty row.
  TreeColumnEntry();
  TreeColumnEntry(const std::string& id, const std::vector<Cell>& cells, const std::vector<void*>& userData,
                  bool enabled, bool expanded, const std::vector<bool>& editable);
  // Shares the other's row.
  TreeColumnEntry(const TreeColumnEntry& other);
  // The last handle of a row deletes it, and lets its children go.
  virtual ~TreeColumnEntry();
  // Shares the other's row; nothing on itself, without the registry or
  // with an empty side.
  virtual TreeColumnEntry& operator=(const TreeColumnEntry& other);

  virtual bool isEmpty() const;
  // The ids from the top row down to this one, as the view links them.
  virtual std::vector<std::string> idPath() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::vector<Cell> cells() const;
  virtual void setCells(const std::vector<Cell>& cells);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isExpanded() const;
  // The row shown follows at the view's next setEntries or update.
  virtual void setExpanded(bool expanded);
  virtual std::vector<bool> editable() const;
  virtual void setEditable(const std::vector<bool>& editable);
  virtual std::vector<void*> userData() const;
  virtual void setUserData(const std::vector<void*>& userData);
  virtual bool hasChild(const std::string& id) const;
  // New handles (the caller's); null for none.
  virtual TreeColumnEntry* childWithID(const std::string& id) const;
  virtual uint32_t childCount() const;
  virtual TreeColumnEntry* childAt(uint32_t index) const;
  // False when this row or the child is empty.
  virtual bool pushChild(const TreeColumnEntry& child);
  // The last child into `out`; false (out unchanged) for none.
  virtual bool popChild(TreeColumnEntry& out);
  // After the first child with `afterID` ("" the front); false when the
  // child is empty, its id is held or no child has `afterID`.
  virtual bool insertChild(const std::string& afterID, const TreeColumnEntry& child);
  // The first child with the id into `out`; false for none.
  virtual bool removeChild(const std::string& id, TreeColumnEntry& out);
  virtual bool operator==(const TreeColumnEntry& other) const;
  virtual bool operator!=(const TreeColumnEntry& other) const;

  __SharedRecordRef<__IntTreeColumnEntryContainer> __container;
};

typedef std::vector<std::shared_ptr<TreeColumnEntry>> TreeColumnEntryVector;

// The toolkit row behind an entry; null for an empty one.
pui::TreeColumnEntryData* __treeColumnEntryData(const TreeColumnEntry& entry);
// The entry's own child handles; null for an empty entry.
TreeColumnEntryVector* __treeColumnEntryChildren(const TreeColumnEntry& entry);

}  // namespace core
}  // namespace qdn
