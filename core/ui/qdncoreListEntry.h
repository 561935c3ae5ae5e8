// The public handles of a list row: ListEntry, a row of a list widget (a
// text value with a string id, enabled and editable flags and a client
// pointer), and PopupEntry, the same row for popup menus, combo boxes and
// panel flyout menus, which is never editable. Handles share one counted
// record holding the toolkit's row; the list widgets show that very row, so
// a change through any handle shows in every list after its update. The
// client pointer is never owned.
//
// An entry made with an empty id is empty: its getters answer empty text,
// false or null, its setters do nothing and no list takes it.
#pragma once

#include <string>

#include "qdncoreSharedRecord.h"

namespace qdn {
namespace pui {
class EntryData;
}  // namespace pui

namespace core {

class __IntListEntryContainer;

class ListEntry {
 public:
  // A row `id` showing `value`; empty for an empty id or without the
  // registry.
  ListEntry(const std::string& id, const std::string& value, void* userData = nullptr, bool enabled = true,
            bool editable = false);
  // Shares the other entry's record.
  ListEntry(const ListEntry& other);
  virtual ~ListEntry();

  // Shares the other entry's record; nothing on itself or without the
  // registry.
  virtual ListEntry& operator=(const ListEntry& other);
  virtual bool isEmpty() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::string value() const;
  virtual void setValue(const std::string& value);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual void* userData() const;
  virtual void setUserData(void* data);
  // Both share one record, or both are empty.
  virtual bool operator==(const ListEntry& other) const;
  virtual bool operator!=(const ListEntry& other) const;

  // Internal: the toolkit row behind the entry; null when empty.
  pui::EntryData* entryData() const;

  // Internal: the record shared by the handles of one row.
  __SharedRecordRef<__IntListEntryContainer> __container;
};

class PopupEntry : public ListEntry {
 public:
  PopupEntry(const std::string& id, const std::string& value, void* userData = nullptr, bool enabled = true);
  PopupEntry(const PopupEntry& other);
  ~PopupEntry() override;

  // Always false.
  bool isEditable() const override;
  // Does nothing: popup rows are never editable.
  void setEditable(bool editable) override;
  virtual PopupEntry& operator=(const PopupEntry& other);
  virtual bool operator==(const PopupEntry& other) const;
  virtual bool operator!=(const PopupEntry& other) const;
  using ListEntry::operator=;
  using ListEntry::operator==;
  using ListEntry::operator!=;
};

}  // namespace core
}  // namespace qdn
