// The nodes of the toolkit's tree widgets: `BaseTreeEntryData` for a
// hierarchical view (and the flat list view, whose entries have no
// children), `BaseTreeColumnEntryData` for a hierarchical column view. Each
// owns its children; the parent link is written only by the widgets'
// re-linking. `TreeEntryData` and `TreeColumnEntryData` are the concrete
// records, with the client's pointers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdnpuiEntryData.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class BaseTreeEntryData;
class BaseTreeColumnEntryData;

using TreeEntryVector = utils::Vector<BaseTreeEntryData*>;
using TreeColumnEntryVector = utils::Vector<BaseTreeColumnEntryData*>;

class BaseTreeEntryData {
 public:
  // A text entry: no image, no SVG image.
  BaseTreeEntryData(const std::string& id, const std::string& value, bool editable, bool enabled, bool expanded);
  // An image entry: value "", not editable.
  BaseTreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, bool enabled, bool expanded);
  // An SVG entry: value "", not editable.
  BaseTreeEntryData(const std::string& id, const EntrySVGIDs& svgIDs, bool enabled, bool expanded);
  // The fields without children and without parent.
  BaseTreeEntryData(const BaseTreeEntryData& other);
  BaseTreeEntryData& operator=(const BaseTreeEntryData&) = delete;
  // Deletes the children (and theirs).
  virtual ~BaseTreeEntryData();

  virtual BaseTreeEntryData* parent() const;
  // The ids from the top-level ancestor down to this entry, by the parent
  // links as they stand.
  virtual std::vector<std::string> idPath() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::string value() const;
  virtual void setValue(const std::string& value);
  virtual bool isEditable() const;
  virtual void setEditable(bool editable);
  virtual EntryImageIDs imageIDs() const;
  virtual void setImageIDs(const EntryImageIDs& ids);
  virtual EntrySVGIDs svgIDs() const;
  virtual void setSVGIDs(const EntrySVGIDs& ids);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isExpanded() const;
  virtual void setExpanded(bool expanded);
  // A new entry of the concrete class with the same fields and client
  // data, without children; owned by the caller.
  virtual BaseTreeEntryData* clone() const = 0;

  // The children in display order, owned; changed by the widgets and the
  // UI API's mirroring only.
  TreeEntryVector* children() { return &children_; }
  // Written by the widgets' re-linking only.
  void setParent(BaseTreeEntryData* parent) { parent_ = parent; }

 private:
  TreeEntryVector children_;
  std::string id_;
  std::string value_;
  bool editable_;
  EntryImageIDs imageIDs_{};
  EntrySVGIDs svgIDs_{};
  bool enabled_;
  bool expanded_;
  BaseTreeEntryData* parent_ = nullptr;
};

class BaseTreeColumnEntryData {
 public:
  // With image cells (no SVG cells).
  BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                          const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable, bool enabled,
                          bool expanded);
  // With SVG cells (no image cells).
  BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                          const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable, bool enabled,
                          bool expanded);
  // The fields without children and without parent.
  BaseTreeColumnEntryData(const BaseTreeColumnEntryData& other);
  BaseTreeColumnEntryData& operator=(const BaseTreeColumnEntryData&) = delete;
  // Deletes the children (and theirs).
  virtual ~BaseTreeColumnEntryData();

  virtual BaseTreeColumnEntryData* parent() const;
  virtual std::vector<std::string> idPath() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::vector<std::string> values() const;
  virtual void setValues(const std::vector<std::string>& values);
  // One flag per column; a column beyond them is not editable.
  virtual std::vector<bool> editable() const;
  virtual void setEditable(const std::vector<bool>& editable);
  virtual std::vector<EntryImageIDs> imageIDs() const;
  virtual void setImageIDs(const std::vector<EntryImageIDs>& ids);
  virtual std::vector<EntrySVGIDs> svgIDs() const;
  virtual void setSVGIDs(const std::vector<EntrySVGIDs>& ids);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool isExpanded() const;
  virtual void setExpanded(bool expanded);
  virtual BaseTreeColumnEntryData* clone() const = 0;

  TreeColumnEntryVector* children() { return &children_; }
  void setParent(BaseTreeColumnEntryData* parent) { parent_ = parent; }

 private:
  TreeColumnEntryVector children_;
  std::string id_;
  std::vector<std::string> values_;
  std::vector<bool> editable_;
  std::vector<EntryImageIDs> imageIDs_;
  std::vector<EntrySVGIDs> svgIDs_;
  bool enabled_;
  bool expanded_;
  BaseTreeColumnEntryData* parent_ = nullptr;
};

// An entry with one client pointer of type T, not owned.
template <class T>
class TreeEntryData : public BaseTreeEntryData {
 public:
  TreeEntryData(const std::string& id, const std::string& value, bool editable, bool enabled, bool expanded,
                T data = T())
      : BaseTreeEntryData(id, value, editable, enabled, expanded), data_(data) {}
  TreeEntryData(const std::string& id, const EntryImageIDs& imageIDs, bool enabled, bool expanded, T data = T())
      : BaseTreeEntryData(id, imageIDs, enabled, expanded), data_(data) {}
  TreeEntryData(const std::string& id, const EntrySVGIDs& svgIDs, bool enabled, bool expanded, T data = T())
      : BaseTreeEntryData(id, svgIDs, enabled, expanded), data_(data) {}
  TreeEntryData(const TreeEntryData& other) = default;

  // The same fields and client pointer, no children.
  TreeEntryData* clone() const override { return new TreeEntryData(*this); }
  virtual T data() const { return data_; }
  virtual void setData(T data) { data_ = data; }

 private:
  T data_;
};

// A row with one client pointer per column, not owned.
class TreeColumnEntryData : public BaseTreeColumnEntryData {
 public:
  TreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                      const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable, bool enabled,
                      bool expanded, const std::vector<void*>& data = {});
  TreeColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                      const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable, bool enabled,
                      bool expanded, const std::vector<void*>& data = {});
  TreeColumnEntryData(const TreeColumnEntryData& other) = default;

  TreeColumnEntryData* clone() const override;
  virtual std::vector<void*> data() const;
  virtual void setData(const std::vector<void*>& data);

 private:
  std::vector<void*> data_;
};

}  // namespace pui
}  // namespace qdn
