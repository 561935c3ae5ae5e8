// The toolkit's hierarchical view: a tree of entries in a native tree
// control, addressed by id, index and value paths; rows painted from the
// entries (text or PNG image), selected on release, edited in place from a
// double click, reordered by dragging (the client moves the entries). The
// UI API's flat list view is the same class with top-level entries only.
#pragma once

#include <afxwin.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdnaipColor.h"
#include "qdncoreCallback.h"
#include "qdnpuiTreeEntryData.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

using IndexPath = std::vector<int32_t>;

// The tree half: the top-level entries, lookups and changes by id path, the
// parents' re-linking and the selection as an index path.
class HierarchicalEntriesWidget : public virtual Widget {
 public:
  HierarchicalEntriesWidget();
  HierarchicalEntriesWidget(const HierarchicalEntriesWidget&) = delete;
  HierarchicalEntriesWidget& operator=(const HierarchicalEntriesWidget&) = delete;
  // Deletes the entries while the toolkit state's treeEntriesOwned flag is
  // set.
  ~HierarchicalEntriesWidget() override;

  // Empty here.
  virtual IndexPath currentIndexPath();
  // Stores a path that names an entry; false (nothing changed) otherwise.
  virtual bool setCurrentIndexPath(const IndexPath& path);
  // The ids (values) of the entries along currentIndexPath; empty when any
  // index fails.
  virtual IdPath currentIDPath();
  virtual bool setCurrentIDPath(const IdPath& path);
  virtual IdPath currentValuePath();
  virtual bool setCurrentValuePath(const IdPath& path);
  // The top-level entries themselves.
  virtual TreeEntryVector* entries();
  virtual bool hasEntry(const IdPath& path);
  // The entry the path names (first match at each level); null for none.
  virtual BaseTreeEntryData* entryWithIDPath(const IdPath& path);
  virtual void setEntriesAndUpdate(const TreeEntryVector& entries, bool deleteOld);
  // Inserts after the entry the path names (an empty last element: first
  // child of the path before it; an empty path or first element: first at
  // the top). A refused entry, whatever the reason, stays the caller's.
  virtual bool insertEntry(BaseTreeEntryData* entry, const IdPath& path);
  // Takes the entry out, with its native items, and hands it over; null
  // for none.
  virtual BaseTreeEntryData* removeEntry(const IdPath& path);
  // Moves the entry to where insertEntry puts one for `target`; a move
  // that cannot land leaves the tree as it was and answers false.
  virtual bool reorderEntry(const IdPath& source, const IdPath& target);
  virtual void clearEntries(bool deleteOld);
  virtual void relinkParents();
  virtual void linkParent(BaseTreeEntryData* parent, BaseTreeEntryData* entry);
  // Replaces the top-level entries (the selection is kept as it is).
  // Takes the entries over from its first line, however it ends.
  virtual void setEntries(const TreeEntryVector& entries, bool deleteOld);

  // Re-links the parents.
  void update() override;

  // Every change of the entries calls it first, while they are as they
  // were (so does the client tree's model before it edits the entries'
  // child lists); nothing here.
  virtual void rowsChanging() {}
  // Calls rowsChanging; answers whether the view still stands (the
  // callback of an edit it ends may delete the view).
  bool standsThroughRowsChanging();

  // Written by the peer: the selection it found.
  void storeSelection(const IndexPath& path) { selection_ = path; }

 protected:
  IndexPath& selection() { return selection_; }

 private:
  TreeEntryVector* entries_;
  IndexPath selection_;
};

class HierarchicalView : public HierarchicalEntriesWidget,
                         public FocusableWidget,
                         public BlurrableWidget,
                         public ReorderableWidget,
                         public ValueChangedWidget,
                         public CustomEventsWidget {
 public:
  // At `frame` (points), no entries; of type kListView for the UI API's
  // flat list view.
  explicit HierarchicalView(const aip::Rect& frame, int32_t type = kHierarchicalView);
  // Clones of the source's entries with their subtrees, its selection,
  // frame and type; no callbacks of any kind.
  HierarchicalView(const HierarchicalView& other);
  ~HierarchicalView() override;

  HierarchicalView* clone() const override;

  // The stored selection.
  IndexPath currentIndexPath() override;
  // Clears the selection, stores the path and with a peer selects its item
  // (reporting nothing).
  bool setCurrentIndexPath(const IndexPath& path) override;
  bool setCurrentIDPath(const IdPath& path) override;
  // An image entry's element is its 1x image id of the theme, as text.
  IdPath currentValuePath() override;
  bool setCurrentValuePath(const IdPath& path) override;

  // With a peer: no item selected (the peer then empties the selection).
  virtual void clearSelection();
  virtual core::Callback* expandCallback() const;
  virtual void setExpandCallback(core::Callback* callback);
  // The entry expanded or collapsed, while the expand callback runs.
  virtual BaseTreeEntryData* expandedEntry() const;
  virtual core::Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(core::Callback* callback);
  virtual core::Callback* editCallback() const;
  virtual void setEditCallback(core::Callback* callback);
  // The entry edited, while the edit callback runs.
  virtual BaseTreeEntryData* editedEntry() const;
  // A copy made by the copy constructor, as a hierarchical view.
  virtual HierarchicalView* cloneView() const;

  // The last element of currentValuePath; "".
  std::string text() override;
  // Does nothing: the text follows the selection.
  void setText(const std::string& text) override;
  // Rebuilds the native items, keeping the scroll position.
  void update() override;
  // An open label edit ends first, as a press elsewhere ends it: its text
  // goes into the entry it was opened on and the edit callback runs.
  void rowsChanging() override;
  void brightnessChanged() override;
  void createPlatformWidget(Window* window) override;

  // Deletes and refills the native items from the entries; expanded
  // entries are expanded without reporting it.
  void rebuildTree();
  // True while rebuildTree deletes the native items.
  bool isRebuilding() const { return rebuilding_; }
  // The background of the tree and its rows in `window`.
  static aip::Color treeBackgroundColor(Window* window);

  // Called by the peer. The entry's expanded flag is set, then the expand
  // callback runs (unless expansions are suppressed) with the entry
  // readable.
  void reportExpansion(BaseTreeEntryData* entry, bool expanded);
  // The double-click callback.
  void reportDoubleClick();
  // The entry's value was changed in place: the edit callback runs with it.
  void reportEdit(BaseTreeEntryData* entry);

 private:
  // Inserts the native items of `list` under `parent`.
  void fillChildren(HTREEITEM parent, TreeEntryVector& list, bool dark);

  __OwnedCallback doubleClickCallback_;
  __OwnedCallback editCallback_;
  __OwnedCallback expandCallback_;
  BaseTreeEntryData* editedEntry_ = nullptr;
  BaseTreeEntryData* expandedEntry_ = nullptr;
  bool rebuilding_ = false;
};

}  // namespace pui
}  // namespace qdn
