// The handles of the host-typed values in a preferences tree: points, sizes,
// rectangles, artboard points and rectangles, transformation matrices,
// colours and art colours, each stored as a JSON object with the host bridge's reserved keys
// (qdnaipPersistentValues.h).
#pragma once

#include "qdncoreArtColor.h"
#include "qdncoreArtboardPoint.h"
#include "qdncoreArtboardRect.h"
#include "qdncoreColor.h"
#include "qdncorePoint.h"
#include "qdncorePrefData.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"
#include "qdncoreTransformMatrix.h"

namespace qdn {
namespace aip {
class PersistentArtboardPoint;
class PersistentArtboardRect;
class PersistentArtColor;
class PersistentColor;
class PersistentMatrix;
class PersistentPoint;
class PersistentRect;
class PersistentSize;
}  // namespace aip

namespace core {

// The common part of the classes below: `Stored` is the host bridge's value
// class that the handle's value object must be (tested on the object, not
// on its type code), `Value` the public value. New values come from the
// get-or-add operations of the preferences file, dictionaries and arrays.
template <class Derived, class Value, class Stored>
class __HostValuePref : public __TypedPref<Derived> {
 public:
  using __TypedPref<Derived>::__TypedPref;

  // The stored value; the class's empty value when the handle is empty or
  // holds a value of another class.
  virtual Value value() const;
  // Stores the value. False, and nothing changed, when the handle is empty
  // or holds a value of another class; false too when a stored member of
  // another JSON kind kept its old value (the other members are stored).
  virtual bool setValue(const Value& value);
};

// Empty value (0, 0).
class ArtboardPointPref
    : public __HostValuePref<ArtboardPointPref, ArtboardPoint, aip::PersistentArtboardPoint> {
 public:
  using __HostValuePref::__HostValuePref;
  ArtboardPointPref() = default;
};

// Empty value: zero origin and size.
class ArtboardRectPref : public __HostValuePref<ArtboardRectPref, ArtboardRect, aip::PersistentArtboardRect> {
 public:
  using __HostValuePref::__HostValuePref;
  ArtboardRectPref() = default;
};

// Empty value: a gray of level 0 (not the none colour). A colour without a
// bridge colour is not stored (false).
class ArtColorPref : public __HostValuePref<ArtColorPref, ArtColor, aip::PersistentArtColor> {
 public:
  using __HostValuePref::__HostValuePref;
  ArtColorPref() = default;
};

// Empty value: opaque black.
class ColorPref : public __HostValuePref<ColorPref, Color, aip::PersistentColor> {
 public:
  using __HostValuePref::__HostValuePref;
  ColorPref() = default;
};

// Empty value (0, 0).
class PointPref : public __HostValuePref<PointPref, Point, aip::PersistentPoint> {
 public:
  using __HostValuePref::__HostValuePref;
  PointPref() = default;
};

// Empty value: zero origin and size.
class RectPref : public __HostValuePref<RectPref, Rect, aip::PersistentRect> {
 public:
  using __HostValuePref::__HostValuePref;
  RectPref() = default;
};

// Empty value: zero width and height.
class SizePref : public __HostValuePref<SizePref, Size, aip::PersistentSize> {
 public:
  using __HostValuePref::__HostValuePref;
  SizePref() = default;
};

// Empty value: the identity.
class TransformMatrixPref
    : public __HostValuePref<TransformMatrixPref, TransformMatrix, aip::PersistentMatrix> {
 public:
  using __HostValuePref::__HostValuePref;
  TransformMatrixPref() = default;
};

}  // namespace core
}  // namespace qdn
