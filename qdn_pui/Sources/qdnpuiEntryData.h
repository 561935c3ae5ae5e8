// The rows of the toolkit's flat list widgets: `BaseEntryData` for a popup
// menu or combo box row (and a host panel's flyout item), and
// `BaseColumnEntryData` for a column view row with one cell per column.
// Both hold values only; the widgets decide identity, order and ownership.
// `EntryData` and `ColumnEntryData` are the concrete records, each with one
// untyped client pointer per row or per column.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qdn {
namespace pui {

// Light 1x, 1.5x, 2x, 3x, 4x, then dark at the same scales; 0 is none.
using EntryImageIDs = std::array<int16_t, 10>;
// Light, dark; 0 is none.
using EntrySVGIDs = std::array<int16_t, 2>;

class BaseEntryData {
 public:
  // No image and no SVG image.
  BaseEntryData(const std::string& id, const std::string& value, bool editable, bool enabled);
  BaseEntryData(const BaseEntryData& other) = default;
  BaseEntryData& operator=(const BaseEntryData&) = delete;
  virtual ~BaseEntryData();

  virtual std::string id() const;
  virtual void setID(const std::string& id);
  // The row's text; "-" marks a separator in a popup menu.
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
  // A new record of the concrete class with the same contents, owned by
  // the caller.
  virtual BaseEntryData* clone() const = 0;

 private:
  std::string id_;
  std::string value_;
  bool editable_;
  EntryImageIDs imageIDs_{};
  EntrySVGIDs svgIDs_{};
  bool enabled_;
};

class BaseColumnEntryData {
 public:
  // With image cells (no SVG cells).
  BaseColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                      const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable, bool enabled);
  // With SVG cells (no image cells).
  BaseColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                      const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable, bool enabled);
  BaseColumnEntryData(const BaseColumnEntryData& other) = default;
  BaseColumnEntryData& operator=(const BaseColumnEntryData&) = delete;
  virtual ~BaseColumnEntryData();

  virtual std::string id() const;
  virtual void setID(const std::string& id);
  // Element c is column c's; a missing element is an empty cell.
  virtual std::vector<std::string> values() const;
  virtual void setValues(const std::vector<std::string>& values);
  virtual std::vector<bool> editable() const;
  virtual void setEditable(const std::vector<bool>& editable);
  virtual std::vector<EntryImageIDs> imageIDs() const;
  virtual void setImageIDs(const std::vector<EntryImageIDs>& ids);
  virtual std::vector<EntrySVGIDs> svgIDs() const;
  virtual void setSVGIDs(const std::vector<EntrySVGIDs>& ids);
  virtual bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  virtual BaseColumnEntryData* clone() const = 0;

 private:
  std::string id_;
  std::vector<std::string> values_;
  std::vector<bool> editable_;
  std::vector<EntryImageIDs> imageIDs_;
  std::vector<EntrySVGIDs> svgIDs_;
  bool enabled_;
};

// A row with one client pointer, not owned.
class EntryData : public BaseEntryData {
 public:
  EntryData(const std::string& id, const std::string& value, bool editable, bool enabled, void* data = nullptr);
  EntryData(const EntryData& other) = default;

  // The same fields and the same client pointer.
  EntryData* clone() const override;
  virtual void* data() const;
  virtual void setData(void* data);

 private:
  void* data_;
};

// A column row with one client pointer per column, not owned.
class ColumnEntryData : public BaseColumnEntryData {
 public:
  ColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                  const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable, bool enabled,
                  const std::vector<void*>& data = {});
  ColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                  const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable, bool enabled,
                  const std::vector<void*>& data = {});
  ColumnEntryData(const ColumnEntryData& other) = default;

  ColumnEntryData* clone() const override;
  virtual std::vector<void*> data() const;
  virtual void setData(const std::vector<void*>& data);

 private:
  std::vector<void*> data_;
};

}  // namespace pui
}  // namespace qdn
