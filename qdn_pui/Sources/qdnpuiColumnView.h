// The toolkit's column view: a multi-column list, one row per column entry
// record and one cell per column, with an optional header of column titles,
// one selected row, in-place editing of editable text cells, callbacks for
// a click, a double-click and an edit of a cell, and drag reordering that
// the client carries out. Its peer is an owner-drawn report-style list
// control that paints the cells from the records. Widths are in points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdnaipColor.h"
#include "qdncoreCallback.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

using ColumnEntryVector = utils::Vector<BaseColumnEntryData*>;
using ColumnTitleVector = utils::Vector<std::string>;

// The list half of the column view: titles, rows and a selection kept
// while there is no native list. Ids are compared byte for byte and the
// first match wins; every list change ends in the widget's update.
class ColumnEntriesWidget : public virtual Widget {
 public:
  // `columnCount` empty titles, no rows, no header, nothing pending.
  explicit ColumnEntriesWidget(int32_t columnCount);
  ColumnEntriesWidget(const ColumnEntriesWidget&) = delete;
  ColumnEntriesWidget& operator=(const ColumnEntriesWidget&) = delete;
  // Deletes the rows only while the toolkit state exists and its
  // columnEntriesOwned flag is set.
  ~ColumnEntriesWidget() override;

  // -1 here.
  virtual int32_t currentIndex();
  // False for a position outside the rows; else it becomes the pending
  // index (the pending id emptied).
  virtual bool setCurrentIndex(int32_t index);
  // The id of the row at currentIndex; "" without one.
  virtual std::string currentID();
  // Selects the first row with the id by its position; false when no row
  // has it.
  virtual bool setCurrentEntry(const std::string& id);
  virtual bool showsHeader() const;
  // The number of titles, fixed at construction.
  virtual int32_t columnCount() const;
  // The widget's own titles while it shows a header, else null.
  virtual ColumnTitleVector* columnTitles();
  // The widget's own rows, not a copy.
  virtual ColumnEntryVector* entries();
  virtual bool hasEntry(const std::string& id);
  // The row, still owned by the list; null when no row has the id.
  virtual BaseColumnEntryData* entryWithID(const std::string& id);
  virtual void setEntriesAndUpdate(const ColumnEntryVector& entries, bool deleteOld);
  // Appends the row and takes it; a null row or one whose id is held is
  // deleted instead.
  virtual void pushEntry(BaseColumnEntryData* entry);
  // The last row, handed to the caller; null for an empty list.
  virtual BaseColumnEntryData* popEntry();
  // Inserts the row behind the first row with `afterID` ("" the front) and
  // takes it; false, the row deleted, when it is null, its id is held or no
  // row has `afterID`.
  virtual bool insertEntry(BaseColumnEntryData* entry, const std::string& afterID);
  // The row with the id, handed to the caller; null without one.
  virtual BaseColumnEntryData* removeEntry(const std::string& id);
  // Moves the row behind the one with `afterID` ("" the front); true and
  // nothing moved for equal ids.
  virtual bool reorderEntry(const std::string& id, const std::string& afterID);
  virtual void clearEntries(bool deleteOld);
  // Rebuilds the native rows; nothing here.
  virtual void refreshNativeList();
  // Replaces the rows without touching the native list; deletes the old
  // rows when asked.
  virtual void setEntries(const ColumnEntryVector& entries, bool deleteOld);

  // The position of the first row with the id; -1 without one.
  int32_t indexOfID(const std::string& id);

 protected:
  // Shows the header or not; only constructors call it.
  void setShowsHeader(bool shows) { showsHeader_ = shows; }
  // Every change of the rows calls it first, while the rows are as they
  // were; nothing here.
  virtual void rowsChanging() {}

  // The selection waiting for the native list.
  int32_t pendingIndex_ = -1;
  std::string pendingID_;

 private:
  bool showsHeader_ = false;
  ColumnTitleVector* titles_;
  ColumnEntryVector* entries_;
};

class ColumnView : public ColumnEntriesWidget,
                   public FocusableWidget,
                   public BlurrableWidget,
                   public ReorderableWidget,
                   public ValueChangedWidget,
                   public CustomEventsWidget {
 public:
  // At `frame` (points), `columnCount` columns with empty titles, a header
  // when `showsHeader`; the titles are set through columnTitles.
  ColumnView(int32_t columnCount, bool showsHeader, const aip::Rect& frame);
  // The source's frame, header flag, titles, widths, fixed-widths flag,
  // clones of its rows and its selection; no callback of any kind.
  ColumnView(const ColumnView& other);
  // Deletes the click, double-click and edit callbacks.
  ~ColumnView() override;

  ColumnView* clone() const override;
  virtual ColumnView* cloneView() const;

  // The native selection on the thread that made the peer, else the
  // pending index.
  int32_t currentIndex() override;
  // Clears the selection first; with a peer selects the native row with
  // the value-changed notifications suppressed and scrolls it into view
  // (false without the plug-in or toolkit state).
  bool setCurrentIndex(int32_t index) override;
  bool setCurrentEntry(const std::string& id) override;

  // With a peer and its header: the native widths divided by the UI
  // scale; otherwise the stored widths.
  virtual std::vector<double> columnWidths();
  // Stores the widths (the magnitude of each counts) and sets the native
  // ones there are columns for.
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool hasFixedColumnWidths() const;
  // Whether the header refuses the user's resizing of the columns.
  virtual void setFixedColumnWidths(bool fixed);
  // No row pending, and no native row selected (reporting nothing).
  virtual void clearSelection();
  // The cell callbacks; a setter deletes the callback it replaces unless it
  // is the same object.
  virtual core::Callback* clickCallback() const;
  virtual void setClickCallback(core::Callback* callback);
  virtual core::Callback* doubleClickCallback() const;
  virtual void setDoubleClickCallback(core::Callback* callback);
  virtual core::Callback* editCallback() const;
  virtual void setEditCallback(core::Callback* callback);
  // The row and column of the click, double-click or edit being reported;
  // null and -1 outside those callbacks.
  virtual BaseColumnEntryData* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual BaseColumnEntryData* editedEntry() const;
  virtual int32_t editedColumn() const;

  // Always "".
  std::string text() override;
  // Does nothing.
  void setText(const std::string& text) override;
  // Rebuilds the native rows keeping the native column widths and the row
  // shown first; no row is selected afterwards. Nothing without columns.
  void update() override;
  // Sets the list's background for the theme again.
  void brightnessChanged() override;
  // Attaches and applies a selection made while detached.
  void attach(Window* window) override;
  // Also keeps the row selected in a control that goes, for the next.
  void keepUserInput(CWnd* control) override;
  void createPlatformWidget(Window* window) override;
  // An open cell edit ends first, as a press elsewhere ends it: its text
  // goes into its row.
  void rowsChanging() override;

  // Called by the peer. Each sets the cell fields, runs its callback (when
  // set) inside a host application context with the view recorded as the
  // cell-click or cell-edit source, and resets the fields; nothing without
  // the toolkit state.
  void reportCellClick(BaseColumnEntryData* entry, int32_t column);
  void reportCellDoubleClick(BaseColumnEntryData* entry, int32_t column);
  void reportCellEdit(BaseColumnEntryData* entry, int32_t column);

  // The background of the list and its rows: a grey blended from the host
  // theme in the dark theme, else white.
  static aip::Color rowBackground(Window* window);

 private:
  // The automatic width of a column in points: 1.25 times the widest of
  // its title and its cells' texts.
  double automaticWidth(int32_t column);
  // Inserts native column `column` with the width in points.
  void insertNativeColumn(int32_t column, double width, double scale);
  // One native item per row, then the cells of the other columns.
  void addNativeRows();
  // Shows the native rows from row `top` on, as far as they reach.
  void showFrom(int top);
  void applyBackground(Window* window);
  // Sets the entry and column fields around the callback, with the view
  // recorded in the toolkit state's source field.
  void reportCell(const __OwnedCallback& callback, BaseColumnEntryData*& entryField, int32_t& columnField,
                  Widget*& sourceField, BaseColumnEntryData* entry, int32_t column);

  bool fixedColumnWidths_ = false;
  __OwnedCallback doubleClickCallback_;
  __OwnedCallback clickCallback_;
  __OwnedCallback editCallback_;
  BaseColumnEntryData* clickedEntry_ = nullptr;
  BaseColumnEntryData* editedEntry_ = nullptr;
  int32_t clickedColumn_ = -1;
  int32_t editedColumn_ = -1;
  std::vector<double> widths_;
};

}  // namespace pui
}  // namespace qdn
