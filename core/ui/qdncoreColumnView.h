// The public handle of a column view: rows of column entries with one cell
// per column (text, PNG or SVG image), an optional header, one selected
// row, cell click, double-click and edit callbacks, and row reordering by
// drag, which the reorder callback carries out (for example with
// reorderEntry). The handle keeps its own list of entry handles, which keeps
// the rows alive; the toolkit view only borrows them. An empty handle
// answers -1, 0, false, null or an empty value, and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreColumnEntry.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

typedef std::vector<std::shared_ptr<ColumnEntry>> ColumnEntryVector;

class ColumnView : public Widget {
 public:
  // An empty column view.
  ColumnView();
  // Shares the other view's container.
  ColumnView(const ColumnView& other);
  // A view at `frame` with one column per title, a header showing them when
  // `showsHeader`, and the column widths in points (a column without one
  // is as wide as its texts need); empty without the registry.
  ColumnView(const Rect& frame, const std::vector<std::string>& columnTitles, bool showsHeader,
             const std::vector<double>& columnWidths);
  // The last handle lets the entries go.
  ~ColumnView() override;

  Widget* clone() const override;
  // A copy with its own control id and new entries of the same ids, cells,
  // flags (no user data); no callbacks.
  Widget* duplicate() const override;
  virtual ColumnView& operator=(const ColumnView& other);
  using Widget::operator=;
  // "" always.
  std::string text() const override;
  // Does nothing.
  void setText(const std::string& text) override;
  // Gives the toolkit the rows again and redraws, keeping the selected id.
  void update() override;

  virtual void clearSelection();
  virtual int32_t selectedIndex() const;
  virtual bool selectIndex(int32_t index);
  virtual std::string selectedID() const;
  virtual bool selectID(const std::string& id);
  // A new handle of the selected entry (the caller's); null for none.
  virtual ColumnEntry* selectedEntry() const;
  // The view's own entry list; null for an empty handle.
  virtual const ColumnEntryVector* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual std::shared_ptr<ColumnEntry> entryWithID(const std::string& id) const;
  virtual void setEntries(const std::vector<ColumnEntry>& entries);
  // False when the id is held already.
  virtual bool pushEntry(const ColumnEntry& entry);
  // The last entry into `out`; false for none.
  virtual bool popEntry(ColumnEntry& out);
  // False unless `afterID` is held and the entry's id is not.
  virtual bool insertEntryAfterID(const std::string& afterID, const ColumnEntry& entry);
  // The entry with the id into `out`, out of the view; false for none.
  virtual bool removeEntry(const std::string& id, ColumnEntry& out);
  // Moves the entry after the one with `afterID` ("" the front), in the
  // rows shown and in the view's own list alike.
  virtual bool reorderEntry(const std::string& id, const std::string& afterID);
  virtual void clearEntries();
  virtual bool hasHeader() const;
  virtual uint16_t columnCount() const;
  // The titles; empty without a header.
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool fixedColumnWidths() const;
  virtual void setFixedColumnWidths(bool fixed);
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
  virtual ColumnEntry* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual Callback* cellEditCallback() const;
  virtual void setCellEditCallback(const Callback* callback);
  virtual ColumnEntry* editedEntry() const;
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

 private:
  ColumnEntryVector* ownEntries() const;
  // Gives the toolkit the rows of the entries that have them, in order.
  void sendRows(const ColumnEntryVector& entries);
  // The own entry whose id is the toolkit row's; null for none.
  ColumnEntry* ownEntryOf(const void* row) const;
};

}  // namespace core
}  // namespace qdn
