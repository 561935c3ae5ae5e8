// The list logic of the toolkit's two flat list widgets, for entries and
// for column rows alike: lookups by id, the list operations and the rows'
// ownership when the widget goes. An id addresses the first non-null row
// that has it; a null slot is skipped by every lookup but counts when
// positions are taken. Nothing here reaches the native control: the
// widgets refresh it after each change.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiUIGlobals.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {
namespace flatentries {

// The position of the first row of `rows` whose id is `id`; -1 for none.
template <class Row>
int32_t indexOfID(const utils::Vector<Row*>& rows, const std::string& id) {
  int32_t i = 0;
  for (Row* row : rows) {
    if (row && row->id() == id) return i;
    ++i;
  }
  return -1;
}

// The row with `id`; null for none.
template <class Row>
Row* rowWithID(const utils::Vector<Row*>& rows, const std::string& id) {
  const int32_t i = indexOfID(rows, id);
  return i < 0 ? nullptr : rows.at(static_cast<size_t>(i));
}

// The id of the row at `index`; "" outside the list or for a null slot.
template <class Row>
std::string idAt(const utils::Vector<Row*>& rows, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return std::string();
  Row* row = rows.at(static_cast<size_t>(index));
  return row ? row->id() : std::string();
}

// Replaces the rows by `replacement`, deleting the old ones when asked.
template <class Row>
void setRows(utils::Vector<Row*>& rows, const utils::Vector<Row*>& replacement, bool deleteOld) {
  if (deleteOld)
    for (Row* row : rows) delete row;
  rows.clear();
  for (Row* row : replacement) rows.push_back(row);
}

// Appends the row, which the list takes over; a null row or one whose id
// the list holds is refused, and then deleted. True when appended.
template <class Row>
bool pushRow(utils::Vector<Row*>& rows, Row* row) {
  if (!row || indexOfID(rows, row->id()) >= 0) {
    delete row;
    return false;
  }
  rows.push_back(row);
  return true;
}

// Takes the last row out and hands it to the caller; null on an empty list.
template <class Row>
Row* popRow(utils::Vector<Row*>& rows) {
  if (rows.empty()) return nullptr;
  Row* last = rows.back();
  rows.pop_back();
  return last;
}

// Inserts the row after the row with `afterID` (at the front for ""); a
// null row, one whose id the list holds or an unknown `afterID` refuses
// it, and the refused row is deleted.
template <class Row>
bool insertRow(utils::Vector<Row*>& rows, Row* row, const std::string& afterID) {
  const int32_t after = afterID.empty() ? -1 : indexOfID(rows, afterID);
  if (!row || indexOfID(rows, row->id()) >= 0 || (!afterID.empty() && after < 0)) {
    delete row;
    return false;
  }
  rows.insert(rows.begin() + after + 1, row);
  return true;
}

// Takes the row with `id` out and hands it to the caller; null for none.
template <class Row>
Row* removeRow(utils::Vector<Row*>& rows, const std::string& id) {
  const int32_t i = indexOfID(rows, id);
  if (i < 0) return nullptr;
  Row* row = rows.at(static_cast<size_t>(i));
  rows.erase(static_cast<size_t>(i));
  return row;
}

// Moves the row with `id` after the row with `afterID` (to the front for
// "") through the widget's own remove and insert; true for a row moved
// after itself.
template <class Widget>
bool reorderRow(Widget& widget, const std::string& id, const std::string& afterID) {
  if (id == afterID) return true;
  if (widget.entries()->empty() || !widget.hasEntry(id) || (!afterID.empty() && !widget.hasEntry(afterID)))
    return false;
  const bool inserted = widget.insertEntry(widget.removeEntry(id), afterID);
  widget.update();
  return inserted;
}

// Deletes the rows when the toolkit state exists and its flag `owned` (one
// of the widgets' ...EntriesOwned) is set: what a list does with its rows
// as it goes, and with rows it was handed as it went.
template <class Row>
void deleteOwnedRows(const utils::Vector<Row*>& rows, uint8_t __UIGlobals::*owned) {
  __UIGlobals* ui = uiGlobals();
  if (ui && ui->*owned)
    for (Row* row : rows) delete row;
}

// What a flat list does with its rows when it goes: it deletes them only
// while the toolkit state exists and its flag `owned` (entriesOwned or
// columnEntriesOwned) is set. After shutdown the rows may still be read
// through the handles that hold them, which delete them themselves.
template <class Row>
void releaseRows(utils::Vector<Row*>*& rows, uint8_t __UIGlobals::*owned) {
  deleteOwnedRows(*rows, owned);
  rows->clear();
  delete rows;
  rows = nullptr;
}

}  // namespace flatentries
}  // namespace pui
}  // namespace qdn
