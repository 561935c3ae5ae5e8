#include "qdncoreHostValuePrefs.h"

#include "qdnaipPersistentValues.h"

namespace qdn {
namespace core {

namespace {

// The public values are built from the host bridge's twins, and handed to it
// as their twins brought up to date; a default-constructed public value is
// each class's empty value, but for the art colour's.
template <class Value>
Value emptyValue() {
  return Value();
}
template <>
ArtColor emptyValue<ArtColor>() {
  return ArtColor(0.0);
}

template <class Value>
auto twinOf(const Value& value) -> decltype(&value.syncedImpl()) {
  return &value.syncedImpl();
}
// The art colour owns its bridge colour; null for an empty one.
const aip::ArtColor* twinOf(const ArtColor& value) { return value.impl(); }

}  // namespace

template <class Derived, class Value, class Stored>
Value __HostValuePref<Derived, Value, Stored>::value() const {
  Stored* stored = __valueAs<Stored>(*this);
  return stored ? Value(stored->value()) : emptyValue<Value>();
}

template <class Derived, class Value, class Stored>
bool __HostValuePref<Derived, Value, Stored>::setValue(const Value& value) {
  Stored* stored = __valueAs<Stored>(*this);
  const auto* twin = twinOf(value);
  return stored && twin && stored->setValue(*twin);
}

template class __HostValuePref<ArtboardPointPref, ArtboardPoint, aip::PersistentArtboardPoint>;
template class __HostValuePref<ArtboardRectPref, ArtboardRect, aip::PersistentArtboardRect>;
template class __HostValuePref<ArtColorPref, ArtColor, aip::PersistentArtColor>;
template class __HostValuePref<ColorPref, Color, aip::PersistentColor>;
template class __HostValuePref<PointPref, Point, aip::PersistentPoint>;
template class __HostValuePref<RectPref, Rect, aip::PersistentRect>;
template class __HostValuePref<SizePref, Size, aip::PersistentSize>;
template class __HostValuePref<TransformMatrixPref, TransformMatrix, aip::PersistentMatrix>;

}  // namespace core
}  // namespace qdn
