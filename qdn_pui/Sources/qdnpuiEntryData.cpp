/*
 * Stores the fields of one list row, as single values for a flat row or as parallel vectors for a
 * column row, and hands them out by value. A returned vector or array is a copy, so changing it
 * leaves the record as it was until the matching setter stores it back. The setters only replace
 * the field: they compare no ids, check no lengths and tell no widget. The concrete records add
 * client pointers and a clone built on the copy constructors.
 */
#include "qdnpuiEntryData.h"

namespace qdn {
namespace pui {

// --- One row ----------------------------------------------------------------------------------

BaseEntryData::BaseEntryData(const std::string& id, const std::string& value, bool editable, bool enabled)
    : id_(id), value_(value), editable_(editable), enabled_(enabled) {}

// Virtual in the header, so a list that deletes its rows through the base pointer also destroys
// the concrete record's part.
BaseEntryData::~BaseEntryData() = default;

std::string BaseEntryData::id() const { return id_; }
// No list is asked: when another row in the list already has this id, a lookup finds whichever of
// the two stands first.
void BaseEntryData::setID(const std::string& id) { id_ = id; }
std::string BaseEntryData::value() const { return value_; }
void BaseEntryData::setValue(const std::string& value) { value_ = value; }
bool BaseEntryData::isEditable() const { return editable_; }
void BaseEntryData::setEditable(bool editable) { editable_ = editable; }
EntryImageIDs BaseEntryData::imageIDs() const { return imageIDs_; }
// Image and SVG ids are separate fields; setting one set does not clear the other.
void BaseEntryData::setImageIDs(const EntryImageIDs& ids) { imageIDs_ = ids; }
EntrySVGIDs BaseEntryData::svgIDs() const { return svgIDs_; }
void BaseEntryData::setSVGIDs(const EntrySVGIDs& ids) { svgIDs_ = ids; }
bool BaseEntryData::isEnabled() const { return enabled_; }
void BaseEntryData::setEnabled(bool enabled) { enabled_ = enabled; }

// --- One column row ---------------------------------------------------------------------------

BaseColumnEntryData::BaseColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                         const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable,
                                         bool enabled)
    : id_(id), values_(values), editable_(editable), imageIDs_(imageIDs), enabled_(enabled) {}

// The element type of the third argument chooses between the two constructors, so a bare {} in its
// place fits both and does not compile.
BaseColumnEntryData::BaseColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                         const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable,
                                         bool enabled)
    : id_(id), values_(values), editable_(editable), svgIDs_(svgIDs), enabled_(enabled) {}

BaseColumnEntryData::~BaseColumnEntryData() = default;

std::string BaseColumnEntryData::id() const { return id_; }
void BaseColumnEntryData::setID(const std::string& id) { id_ = id; }
std::vector<std::string> BaseColumnEntryData::values() const { return values_; }
// The vectors may differ in length: three values with one editable flag are stored as given, so a
// reader must check its column against the size of the vector it reads.
void BaseColumnEntryData::setValues(const std::vector<std::string>& values) { values_ = values; }
std::vector<bool> BaseColumnEntryData::editable() const { return editable_; }
void BaseColumnEntryData::setEditable(const std::vector<bool>& editable) { editable_ = editable; }
std::vector<EntryImageIDs> BaseColumnEntryData::imageIDs() const { return imageIDs_; }
void BaseColumnEntryData::setImageIDs(const std::vector<EntryImageIDs>& ids) { imageIDs_ = ids; }
std::vector<EntrySVGIDs> BaseColumnEntryData::svgIDs() const { return svgIDs_; }
void BaseColumnEntryData::setSVGIDs(const std::vector<EntrySVGIDs>& ids) { svgIDs_ = ids; }
bool BaseColumnEntryData::isEnabled() const { return enabled_; }
void BaseColumnEntryData::setEnabled(bool enabled) { enabled_ = enabled; }

// --- The concrete records ---------------------------------------------------------------------

EntryData::EntryData(const std::string& id, const std::string& value, bool editable, bool enabled, void* data)
    : BaseEntryData(id, value, editable, enabled), data_(data) {}

// Called through a BaseEntryData pointer it still copies the client pointer, because the concrete
// class makes the copy.
EntryData* EntryData::clone() const { return new EntryData(*this); }
void* EntryData::data() const { return data_; }
// The former pointer is dropped, not deleted.
void EntryData::setData(void* data) { data_ = data; }

ColumnEntryData::ColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                 const std::vector<EntryImageIDs>& imageIDs, const std::vector<bool>& editable,
                                 bool enabled, const std::vector<void*>& data)
    : BaseColumnEntryData(id, values, imageIDs, editable, enabled), data_(data) {}

ColumnEntryData::ColumnEntryData(const std::string& id, const std::vector<std::string>& values,
                                 const std::vector<EntrySVGIDs>& svgIDs, const std::vector<bool>& editable,
                                 bool enabled, const std::vector<void*>& data)
    : BaseColumnEntryData(id, values, svgIDs, editable, enabled), data_(data) {}

// The clone has its own vector but the same client objects: setData on the clone leaves the
// source's pointers alone, while a change inside a client object shows through both.
ColumnEntryData* ColumnEntryData::clone() const { return new ColumnEntryData(*this); }
std::vector<void*> ColumnEntryData::data() const { return data_; }
void ColumnEntryData::setData(const std::vector<void*>& data) { data_ = data; }

}  // namespace pui
}  // namespace qdn
