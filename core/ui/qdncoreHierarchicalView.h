// The public handle of a tree view: rows of tree entries, selected by index,
// id or value path, with the entries API by id path, value-changed,
// double-click, expansion and entry-edited callbacks, and drag reordering,
// which the reorder callback carries out (for example with reorderEntry).
// The toolkit view shows the very records the entries own; the handle keeps
// the client's roots, and a handle of every entry whose record the toolkit
// view shows, until the entries are next given to it or updated. An empty
// handle answers false, null or an empty value, and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qdncoreTreeEntry.h"
#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class HierarchicalView : public Widget {
 public:
  typedef std::vector<std::shared_ptr<TreeEntry>> EntryVector;
  typedef std::vector<std::string> Path;
  typedef std::vector<int32_t> IndexPath;

  // An empty tree view.
  HierarchicalView();
  // Shares the other view's container.
  HierarchicalView(const HierarchicalView& other);
  // A view at `frame` without entries; empty without the registry.
  explicit HierarchicalView(const Rect& frame);
  // The last handle lets the entries go.
  ~HierarchicalView() override;

  Widget* clone() const override;
  // A copy with its own control id and new entries of the same ids, values
  // and flags at every level (no user data); no callbacks.
  Widget* duplicate() const override;
  virtual HierarchicalView& operator=(const HierarchicalView& other);
  using Widget::operator=;
  // Gives the toolkit the entries again, with the children added since,
  // and redraws, keeping the selection by id path. Nothing before the view
  // is in a window.
  void update() override;

  virtual void clearSelection();
  virtual IndexPath selectedIndexPath() const;
  virtual bool setSelectedIndexPath(const IndexPath& path);
  virtual Path selectedIDPath() const;
  virtual bool setSelectedIDPath(const Path& path);
  // An image row's element is its 1x PNG id of the theme in decimal.
  virtual Path selectedValuePath() const;
  virtual bool setSelectedValuePath(const Path& path);
  // A new handle (the caller's) of the selected entry, its expanded flag
  // read from the view; null for none.
  virtual TreeEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& userData) const;
  // The roots, their expanded flags (and their children's) read from the
  // view first; null for an empty handle.
  virtual const EntryVector* entries() const;
  virtual bool hasEntry(const Path& path) const;
  virtual std::shared_ptr<TreeEntry> entryWithIDPath(const Path& path) const;
  // Empty entries are skipped.
  virtual void setEntries(const std::vector<TreeEntry>& entries);
  // Puts the entry after the one `after` names (an empty last element:
  // first among the children of the path before it); false for an empty
  // path, an id held at that level or no such place.
  virtual bool insertEntry(const TreeEntry& entry, const Path& after);
  // The entry the path names, out of the view; null for none.
  virtual std::shared_ptr<TreeEntry> removeEntry(const Path& path);
  // Moves the entry at `from` to where insertEntry puts one after `to`;
  // true for equal paths. A move that cannot land leaves the entry where
  // it was and answers false.
  virtual bool reorderEntry(const Path& from, const Path& to);
  virtual void clearEntries();
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  // Each setter hands the view a clone of the callback (null: none).
  virtual void setValueChangedCallback(const Callback* callback);
  virtual Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(const Callback* callback);
  virtual Callback* expansionCallback() const;
  virtual void setExpansionCallback(const Callback* callback);
  // A new handle (the caller's) of the entry expanded or collapsed, while
  // the expansion callback runs; null otherwise.
  virtual TreeEntry* expandedEntry() const;
  virtual Callback* entryEditedCallback() const;
  virtual void setEntryEditedCallback(const Callback* callback);
  // A new handle (the caller's) of the entry edited, while the
  // entry-edited callback runs; null otherwise.
  virtual TreeEntry* editedEntry() const;
  virtual bool isReorderable() const;
  virtual void setReorderable(bool reorderable);
  virtual Callback* potentialReorderCallback() const;
  virtual void setPotentialReorderCallback(const Callback* callback);
  virtual Path potentialReorderSource() const;
  virtual Path potentialReorderTarget() const;
  virtual bool potentialReorderGood() const;
  // A potential-reorder callback refuses the drop with false.
  virtual void setPotentialReorderGood(bool good);
  virtual Callback* reorderCallback() const;
  virtual void setReorderCallback(const Callback* callback);
  // The paths of the drop being reported: the entry dragged and the one it
  // goes after (an empty last element: first among its siblings).
  virtual Path reorderSource() const;
  virtual Path reorderTarget() const;
};

}  // namespace core
}  // namespace qdn
