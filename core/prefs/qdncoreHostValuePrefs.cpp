#include "qdncoreHostValuePrefs.h"

#include "qdnaipPersistentValues.h"

namespace qdn {
namespace core {

// The public values are built from the host bridge's twins, and handed to it
// as their twins brought up to date; a default-constructed public value is
// each class's empty value.

template <class Derived, class Value, class Stored>
Value __HostValuePref<Derived, Value, Stored>::value() const {
  Stored* stored = __valueAs<Stored>(*this);
  return stored ? Value(stored->value()) : Value();
}

template <class Derived, class Value, class Stored>
bool __HostValuePref<Derived, Value, Stored>::setValue(const Value& value) {
  Stored* stored = __valueAs<Stored>(*this);
  return stored && stored->setValue(value.syncedImpl());
}

template class __HostValuePref<ArtboardPointPref, ArtboardPoint, aip::PersistentArtboardPoint>;
template class __HostValuePref<ArtboardRectPref, ArtboardRect, aip::PersistentArtboardRect>;
template class __HostValuePref<ColorPref, Color, aip::PersistentColor>;
template class __HostValuePref<PointPref, Point, aip::PersistentPoint>;
template class __HostValuePref<RectPref, Rect, aip::PersistentRect>;
template class __HostValuePref<SizePref, Size, aip::PersistentSize>;
template class __HostValuePref<TransformMatrixPref, TransformMatrix, aip::PersistentMatrix>;

}  // namespace core
}  // namespace qdn
