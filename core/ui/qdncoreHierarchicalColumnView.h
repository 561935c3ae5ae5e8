// The public handle of a hierarchical column view: a tree of rows
// (TreeColumnEntry) in several columns under a header, selected by index or
// id path, with cell click, double-click, edit and expansion callbacks and
// row reordering by drag, which the reorder callback carries out (for
// example with reorderEntry). The handle keeps the root entries, and each
// entry its children, which keeps the rows alive; the toolkit view only
// borrows them. Handles come from wrapping a toolkit view or from
// duplicate. An empty handle answers -1, 0, false, null or an empty value,
// and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreTreeColumnEntry.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class HierarchicalColumnView : public Widget {
 public:
  // An empty view.
  HierarchicalColumnView();
  // Shares the other view's container.
  HierarchicalColumnView(const HierarchicalColumnView& other);
  // The last handle lets the entries go, after the toolkit view forgot them.
  ~HierarchicalColumnView() override;

  Widget* clone() const override;
  // A copy with its own control id and new entries of the same ids, cells
  // and flags (no user data), children alike; no callbacks.
  Widget* duplicate() const override;
  virtual HierarchicalColumnView& operator=(const HierarchicalColumnView& other);
  using Widget::operator=;
  // "" always.
  std::string text() const override;
  // Does nothing.
  void setText(const std::string& text) override;
  // Gives the toolkit the rows again (children added since included) and
  // redraws, keeping the selected id path.
  void update() override;

  virtual void clearSelection();
  virtual std::vector<int32_t> selectedIndexPath() const;
  virtual bool setSelectedIndexPath(const std::vector<int32_t>& path);
  virtual std::vector<std::string> selectedIDPath() const;
  virtual bool setSelectedIDPath(const std::vector<std::string>& path);
  // A new handle of the selected entry (the caller's); null for none.
  virtual TreeColumnEntry* selectedEntry() const;
  // The root entries, with the expansions the user made copied in.
  virtual const TreeColumnEntryVector* entries() const;
  virtual bool hasEntry(const std::vector<std::string>& path) const;
  // The entry the path names (first match at each level); null for none.
  virtual std::shared_ptr<TreeColumnEntry> entryWithIDPath(const std::vector<std::string>& path) const;
  virtual void setEntries(const std::vector<TreeColumnEntry>& entries);
  // After the entry the path names (an empty last element: first among
  // the children of the path before it).
  virtual bool insertEntry(const TreeColumnEntry& entry, const std::vector<std::string>& path);
  virtual std::shared_ptr<TreeColumnEntry> removeEntry(const std::vector<std::string>& path);
  virtual bool reorderEntry(const std::vector<std::string>& from, const std::vector<std::string>& to);
  virtual void clearEntries();
  virtual bool hasHeader() const;
  virtual uint16_t columnCount() const;
  // The titles; empty without a header.
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool fixedColumnWidths() const;
  virtual void setFixedColumnWidths(bool fixed);
  // Kept free: no behaviour.
  virtual void* reservedGetter1() const;
  virtual void reservedSetter1(void* value);
  virtual int32_t reservedGetter2() const;
  virtual void reservedSetter2(int32_t value);
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  // Each setter hands the view a clone of the callback (null: none).
  virtual void setValueChangedCallback(const Callback* callback);
  virtual Callback* clickCallback() const;
  virtual void setClickCallback(const Callback* callback);
  virtual Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(const Callback* callback);
  // The cell of the click or double click being reported: a new handle of
  // its entry (the caller's) and its column; null and -1 otherwise.
  virtual TreeColumnEntry* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual Callback* expansionCallback() const;
  virtual void setExpansionCallback(const Callback* callback);
  virtual TreeColumnEntry* expandedEntry() const;
  virtual Callback* cellEditCallback() const;
  virtual void setCellEditCallback(const Callback* callback);
  virtual TreeColumnEntry* editedEntry() const;
  virtual int32_t editedColumn() const;
  virtual bool isReorderable() const;
  virtual void setReorderable(bool reorderable);
  virtual Callback* potentialReorderCallback() const;
  virtual void setPotentialReorderCallback(const Callback* callback);
  virtual std::vector<std::string> potentialReorderSource() const;
  virtual std::vector<std::string> potentialReorderTarget() const;
  virtual bool potentialReorderGood() const;
  virtual void setPotentialReorderGood(bool good);
  virtual Callback* reorderCallback() const;
  virtual void setReorderCallback(const Callback* callback);
  virtual std::vector<std::string> reorderSource() const;
  virtual std::vector<std::string> reorderTarget() const;
};

}  // namespace core
}  // namespace qdn
