// The toolkit's hierarchical column view: a tree of column rows in a native
// tree control with a header of column titles above it. Every row has one
// cell per column (text, PNG or SVG image) that the peer paints itself; a
// click, a double click and an in-place edit of a cell are reported with
// the row and column, expansions with the row, and rows are reordered by
// dragging (the client moves them). Widths are in points.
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
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

using IndexPath = std::vector<int32_t>;
using ColumnTitles = utils::Vector<std::string>;

// The tree half: the titles, the top-level rows, lookups and changes by id
// path, the parents' re-linking and the selection as an index path.
class HierColumnEntriesWidget : public virtual Widget {
 public:
  // `columnCount` empty titles, no header, no rows, nothing selected.
  explicit HierColumnEntriesWidget(int32_t columnCount);
  HierColumnEntriesWidget(const HierColumnEntriesWidget&) = delete;
  HierColumnEntriesWidget& operator=(const HierColumnEntriesWidget&) = delete;
  // Deletes the top-level rows while the toolkit state's
  // treeColumnEntriesOwned flag is set.
  ~HierColumnEntriesWidget() override;

  // Empty here.
  virtual IndexPath currentIndexPath();
  // Stores a path that names a row; false (nothing changed) otherwise.
  virtual bool setCurrentIndexPath(const IndexPath& path);
  // The ids along currentIndexPath; empty when any index fails.
  virtual IdPath currentIDPath();
  virtual bool setCurrentIDPath(const IdPath& path);
  virtual bool showsHeader() const;
  virtual int32_t columnCount() const;
  // The widget's own titles while it shows a header, else null.
  virtual ColumnTitles* columnTitles();
  // The top-level rows themselves.
  virtual TreeColumnEntryVector* entries();
  virtual bool hasEntry(const IdPath& path);
  // The row the path names (first match at each level); null for none.
  virtual BaseTreeColumnEntryData* entryWithIDPath(const IdPath& path);
  virtual void setEntriesAndUpdate(const TreeColumnEntryVector& entries, bool deleteOld);
  // Inserts after the row the path names (an empty last element: first
  // child of the path before it; an empty path or first element: first at
  // the top). A refused row, whatever the reason, stays the caller's.
  virtual bool insertEntry(BaseTreeColumnEntryData* entry, const IdPath& path);
  // Takes the row out, with its native rows, and hands it over; null for
  // none.
  virtual BaseTreeColumnEntryData* removeEntry(const IdPath& path);
  // Moves the row to where insertEntry puts one for `target`; a move that
  // cannot land leaves the tree as it was and answers false.
  virtual bool reorderEntry(const IdPath& source, const IdPath& target);
  virtual void clearEntries(bool deleteOld);
  virtual void relinkParents();
  virtual void linkParent(BaseTreeColumnEntryData* parent, BaseTreeColumnEntryData* entry);
  virtual void setEntries(const TreeColumnEntryVector& entries, bool deleteOld);

  // Re-links the parents.
  void update() override;

  // Every change of the rows calls it first, while the rows are as they
  // were (so does the client tree's model before it edits the rows'
  // child lists); nothing here.
  virtual void rowsChanging() {}
  // Calls rowsChanging; answers whether the view still stands (the
  // callback of an edit it ends may delete the view).
  bool standsThroughRowsChanging();

  // Written by the peer: the selection it found.
  void storeSelection(const IndexPath& path) { selection_ = path; }

 protected:
  IndexPath& selection() { return selection_; }
  void setShowsHeader(bool shows) { showsHeader_ = shows; }

 private:
  bool showsHeader_ = false;
  ColumnTitles* titles_;
  TreeColumnEntryVector* entries_;
  IndexPath selection_;
};

class HierColumnView : public HierColumnEntriesWidget,
                       public FocusableWidget,
                       public BlurrableWidget,
                       public ReorderableWidget,
                       public ValueChangedWidget,
                       public CustomEventsWidget {
 public:
  // At `frame` (points), `columnCount` columns with empty titles, a header
  // when `showsHeader`.
  HierColumnView(const aip::Rect& frame, int32_t columnCount, bool showsHeader);
  // The source's frame, header flag, titles, widths, clones of its rows
  // with their subtrees and its selection; no callbacks, widths not fixed.
  HierColumnView(const HierColumnView& other);
  ~HierColumnView() override;

  HierColumnView* clone() const override;
  virtual HierColumnView* cloneView() const;

  IndexPath currentIndexPath() override;
  // Clears the native selection, stores the path and with a peer selects
  // its item (reporting nothing).
  bool setCurrentIndexPath(const IndexPath& path) override;
  bool setCurrentIDPath(const IdPath& path) override;

  // With a window and the header: the header's widths divided by the UI
  // scale; otherwise the stored widths.
  virtual std::vector<double> columnWidths();
  // Stores the widths (their magnitudes count) and sets the header items
  // there are widths for.
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool hasFixedColumnWidths() const;
  // While set the header refuses the user's resizing.
  virtual void setFixedColumnWidths(bool fixed);
  // With a peer: no native item selected, reporting nothing; the stored
  // selection stays.
  virtual void clearSelection();
  // The callbacks; a setter deletes the one it replaces unless it is the
  // same object.
  virtual core::Callback* clickCallback() const;
  virtual void setClickCallback(core::Callback* callback);
  virtual core::Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(core::Callback* callback);
  // The row and column of the click or double click being reported; null
  // and -1 otherwise.
  virtual BaseTreeColumnEntryData* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual core::Callback* expandCallback() const;
  virtual void setExpandCallback(core::Callback* callback);
  virtual BaseTreeColumnEntryData* expandedEntry() const;
  virtual core::Callback* editCallback() const;
  virtual void setEditCallback(core::Callback* callback);
  virtual BaseTreeColumnEntryData* editedEntry() const;
  virtual int32_t editedColumn() const;

  // The header above the tree is part of the frame.
  aip::Rect frame() override;
  void setFrame(const aip::Rect& frame) override;
  aip::Rect nativeFrame(Window* window = nullptr) override;
  void setEnabled(bool enabled) override;
  void setVisible(bool visible) override;
  // Always "".
  std::string text() override;
  // Does nothing.
  void setText(const std::string& text) override;
  // Rebuilds the native items, keeping the scroll position.
  void update() override;
  // An open cell edit ends first, as a press elsewhere ends it: its text
  // goes into the row it was opened on and the edit callback runs.
  void rowsChanging() override;
  void brightnessChanged() override;
  void createPlatformWidget(Window* window) override;

  // Deletes and refills the native items; every item's text is 64 spaces.
  void rebuildTree();
  bool isRebuilding() const { return rebuilding_; }
  // The header's height in pixels in `window`: 17 points in panels and
  // control bars, 19 in dialogs, times the UI scale.
  int headerHeight(Window* window);

  // Called by the peer. Each sets the row (and column) fields, runs its
  // callback when set inside a host application context with the view
  // recorded as the source, and resets the fields.
  void reportCellClick(BaseTreeColumnEntryData* entry, int32_t column);
  void reportCellDoubleClick(BaseTreeColumnEntryData* entry, int32_t column);
  void reportCellEdit(BaseTreeColumnEntryData* entry, int32_t column);
  // The row's expanded flag is set, then the expand callback runs unless
  // expansions are suppressed.
  void reportExpansion(BaseTreeColumnEntryData* entry, bool expanded);

 private:
  void fillChildren(HTREEITEM parent, TreeColumnEntryVector& list, bool topLevel);
  // 1.25 times the widest of the title and the top-level rows' values.
  double automaticWidth(int32_t column);
  // The header window while the view has a window and a peer; else null.
  CWnd* liveHeader();

  bool fixedColumnWidths_ = false;
  __OwnedCallback doubleClickCallback_;
  __OwnedCallback clickCallback_;
  __OwnedCallback editCallback_;
  __OwnedCallback expandCallback_;
  BaseTreeColumnEntryData* clickedEntry_ = nullptr;
  BaseTreeColumnEntryData* editedEntry_ = nullptr;
  BaseTreeColumnEntryData* expandedEntry_ = nullptr;
  int32_t clickedColumn_ = -1;
  int32_t editedColumn_ = -1;
  bool rebuilding_ = false;
  std::vector<double> widths_;
};

}  // namespace pui
}  // namespace qdn
