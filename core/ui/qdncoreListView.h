// The public handle of a flat, single-column list view: rows of list
// entries addressed by id or index, shown by the toolkit's hierarchical
// view with one level of entries. The handle keeps the rows; each change
// of them gives the toolkit view fresh records made from the rows, which
// the toolkit view owns. A label the user edits changes the record shown
// only, until the rows are next sent. An empty handle answers -1, false,
// null or an empty value, and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreListEntry.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class ListView : public Widget {
 public:
  typedef std::vector<std::shared_ptr<ListEntry>> EntryVector;
  typedef std::vector<std::string> Path;

  // An empty list view.
  ListView();
  // Shares the other view's container.
  ListView(const ListView& other);
  // A view at `frame` without rows; empty without the registry.
  explicit ListView(const Rect& frame);
  // The last handle lets the rows go.
  ~ListView() override;

  Widget* clone() const override;
  // A copy with its own control id and new rows of the same ids, values
  // and flags (no user data); no callbacks.
  Widget* duplicate() const override;
  virtual ListView& operator=(const ListView& other);
  using Widget::operator=;
  // Always WidgetTypeListView for a live handle.
  int32_t type() const override;
  // Sends the rows again (their values and flags as they are now) and
  // redraws, keeping the selected id.
  void update() override;

  virtual void clearSelection();
  // -1 for none.
  virtual int32_t selectedIndex() const;
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedID() const;
  virtual bool setSelectedID(const std::string& id);
  virtual std::string selectedValue() const;
  virtual bool setSelectedValue(const std::string& value);
  // A new handle (the caller's) of the selected row; null for none.
  virtual ListEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& userData) const;
  // The rows; null for an empty handle.
  virtual const EntryVector* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual std::shared_ptr<ListEntry> entryWithID(const std::string& id) const;
  // Ids are not checked.
  virtual void setEntries(const std::vector<ListEntry>& entries);
  // False when the id is held already.
  virtual bool pushEntry(const ListEntry& entry);
  // The last row into `out`; false for none.
  virtual bool popEntry(ListEntry& out);
  // False unless a row has `afterID` and none has the entry's id.
  virtual bool insertEntry(const std::string& afterID, const ListEntry& entry);
  // The row with the id into `out`, out of the view; false for none.
  virtual bool removeEntry(const std::string& id, ListEntry& out);
  // Moves the row after the one with `afterID` ("": first), in the rows
  // shown and in the kept rows alike.
  virtual bool reorderEntry(const std::string& id, const std::string& afterID);
  virtual void clearEntries();
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  // Each setter hands the view a clone of the callback (null: none).
  virtual void setValueChangedCallback(const Callback* callback);
  virtual Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(const Callback* callback);
  virtual Callback* entryEditedCallback() const;
  virtual void setEntryEditedCallback(const Callback* callback);
  // A new handle (the caller's) of the row edited, while the entry-edited
  // callback runs; null otherwise.
  virtual ListEntry* editedEntry() const;
  virtual bool isReorderable() const;
  virtual void setReorderable(bool reorderable);
  virtual Callback* potentialReorderCallback() const;
  virtual void setPotentialReorderCallback(const Callback* callback);
  // One-element paths; a target of one empty id means first.
  virtual Path potentialReorderSource() const;
  virtual Path potentialReorderTarget() const;
  virtual bool potentialReorderGood() const;
  virtual void setPotentialReorderGood(bool good);
  virtual Callback* reorderCallback() const;
  virtual void setReorderCallback(const Callback* callback);
  virtual Path reorderSource() const;
  virtual Path reorderTarget() const;

 private:
  EntryVector* rows() const;
  // Gives the toolkit fresh records of the rows.
  void send(const EntryVector& rows);
};

}  // namespace core
}  // namespace qdn
