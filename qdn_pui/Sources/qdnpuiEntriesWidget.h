// The list half of the flat drop-down widgets: the ordered rows of a popup
// menu or combo box, a selection kept while there is no native control,
// the list operations and the lookups by position, id and value. Ids are
// compared byte for byte and the first match wins. Every change ends in the
// widget's update, which rebuilds the native rows.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiEntryData.h"
#include "qdnpuiWidget.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

using EntryVector = utils::Vector<BaseEntryData*>;

class EntriesWidget : public virtual Widget {
 public:
  // An empty list, no pending selection.
  EntriesWidget();
  EntriesWidget(const EntriesWidget&) = delete;
  EntriesWidget& operator=(const EntriesWidget&) = delete;
  // Deletes the rows only while the toolkit state exists and its
  // entriesOwned flag is set.
  ~EntriesWidget() override;

  // -1 here.
  virtual int32_t currentIndex();
  // False for a position outside the list; else it becomes the pending
  // index (the pending id and value emptied).
  virtual bool setCurrentIndex(int32_t index);
  // The id of the row at currentIndex; "" without one.
  virtual std::string currentID();
  // Selects the first row with the id by its position; false (nothing
  // changed) when no row has it.
  virtual bool setCurrentEntry(const std::string& id);
  // The widget's text.
  virtual std::string currentValue();
  // Selects by value: the first row whose value is the text, byte for byte.
  virtual bool setCurrentValue(const std::string& value);
  // The widget's own vector, not a copy.
  virtual EntryVector* entries();
  virtual bool hasEntry(const std::string& id);
  // The row, still owned by the list; null when no row has the id.
  virtual BaseEntryData* entryWithID(const std::string& id);
  virtual void setEntriesAndUpdate(const EntryVector& entries, bool deleteOld);
  // Appends the record and takes it; a null record or one whose id is held
  // is deleted instead.
  virtual void pushEntry(BaseEntryData* entry);
  // The last row, handed to the caller; null for an empty list (without an
  // update).
  virtual BaseEntryData* popEntry();
  // Inserts the record behind the first row with `afterID` ("" the front)
  // and takes it; false, the record deleted, when it is null, its id is
  // held or no row has `afterID`.
  virtual bool insertEntry(BaseEntryData* entry, const std::string& afterID);
  // The row with the id, handed to the caller; null without one.
  virtual BaseEntryData* removeEntry(const std::string& id);
  // Moves the row behind the one with `afterID` ("" the front); true and
  // nothing moved for equal ids.
  virtual bool reorderEntry(const std::string& id, const std::string& afterID);
  virtual void clearEntries(bool deleteOld);
  // Rebuilds the native rows; nothing here.
  virtual void refreshNativeList();
  // Replaces the rows (their pointers, nulls and repeated ids included)
  // without touching the native control; deletes the old rows when asked.
  virtual void setEntries(const EntryVector& entries, bool deleteOld);

  // Rebuilds the native rows.
  void update() override;

  // The position of the first row with the id; -1 without one.
  int32_t indexOfID(const std::string& id);

 protected:
  // The selection a widget had before its native control was made.
  struct PendingSelection {
    int32_t index;
    std::string id;
    std::string value;
  };

  // For a copy: the source's place and text as it shows them now, clones
  // of its records (null ones left out) and its current index.
  void copyRowsFrom(EntriesWidget& source);
  // For widgets whose peer is a combo box: the native selection on the
  // thread that made the peer, else the pending index.
  int32_t nativeCurrentIndex();
  // The base's setCurrentIndex, then the native row.
  bool setNativeCurrentIndex(int32_t index);
  // Also keeps the row chosen in a combo box that goes as the pending
  // index, for the widget's readers and its next control.
  void keepUserInput(CWnd* control) override;
  // Attaches the widget, then applies the pending selection again: the id,
  // else the index, else the value. Answers the selection as it was.
  PendingSelection attachWithPendingSelection(Window* window);
  // Appends one native row per non-null record, in order, with the value
  // as its text (UTF-16; empty when the host cannot convert it); a record
  // whose value is `separatorValue` (when not empty) shows
  // `separatorText`. Nothing without a peer.
  void addNativeRows(const std::string& separatorValue = std::string(),
                     const std::string& separatorText = std::string());
  // The native rows made again as addNativeRows makes them, with redrawing
  // off, then the control invalidated once; the chosen row stays chosen.
  void rebuildNativeRows(const std::string& separatorValue = std::string(),
                         const std::string& separatorText = std::string());

  // Runs a change of the rows (`sameIDs`: a whole new list) and keeps the
  // chosen row chosen wherever the change puts it, in the pending index and
  // in the native control: the selection is kept as a position, which a row
  // put in, taken out or moved before the chosen one would leave on another
  // row. A new list keeps the choice on the first row with the chosen row's
  // id when the chosen row itself is not in it. When the chosen row went,
  // nothing is chosen. No callback runs. A change inside another keeps
  // nothing itself.
  template <class Change>
  auto keepingChoice(Change change, bool sameIDs = false) -> decltype(change());

  // The selection waiting for the native control.
  int32_t pendingIndex_ = -1;
  std::string pendingID_;
  std::string pendingValue_;

 private:
  // Chooses again, after a change, the row that was chosen before it (by
  // `row`, a record that may have been deleted since, and its id `id`).
  void chooseAgain(const BaseEntryData* row, const std::string& id, bool sameIDs);

  EntryVector* entries_;
  // A change of the rows that keeps the choice is running.
  bool keepingChoice_ = false;
};

}  // namespace pui
}  // namespace qdn
