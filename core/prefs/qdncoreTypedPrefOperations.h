// The typed get and get-or-add operations that the preferences file and the
// dictionary preferences offer by key and the array preferences by index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncorePathStyle.h"

namespace qdn {
namespace core {

class ArrayPref;
class ArtColor;
class ArtColorPref;
class ArtboardPoint;
class ArtboardPointPref;
class ArtboardRect;
class ArtboardRectPref;
class BoolPref;
class Color;
class ColorPref;
class DashStyleMapPref;
class DashStylePref;
class DictionaryPref;
class FillStyleMapPref;
class FillStylePref;
class Font;
class FontPref;
class NumberPref;
class PathStyleMapPref;
class PathStylePref;
class Point;
class PointPref;
class PrefData;
class Rect;
class RectPref;
class Size;
class SizePref;
class StringPref;
class StrokeStyleMapPref;
class StrokeStylePref;
class TransformMatrix;
class TransformMatrixPref;

// Initial items of a new array or dictionary value: the values of the
// non-null entries are shared, not copied; an empty entry adds nothing.
typedef std::vector<PrefData*> PrefItems;

// `Derived` supplies __container(): the host bridge's container of its
// values (null when it holds none), and __canTake(Key): whether a new value
// may go under the key. `Key` is the key text or the index.
//
// A get gives `out` the value under the key when it is of the class's kind.
// A get-or-add does the same, or makes a new value of the default under the
// key and enters it; where the key holds a value of another kind (or JSON
// null), a key-addressed container keeps it and the new value stays out of
// it while `out` still gets it and the answer is true, and an array inserts
// the new value in front of it. False, with `out` unchanged, when there is
// no container, when a get finds nothing of the kind, and for an index past
// the end.
//
// The styles' gets tell a style from a plain dictionary (and one style from
// another) by the keys of the stored object. Their get-or-add refuses, with
// false, a key or index that holds a value of another kind; where nothing
// is, it makes a new style of the default and enters it (a key holding JSON
// null keeps it: `out` then holds the new style, outside the container).
//
// The font's get-or-add stores the host's default font for an
// empty font, the art colour's the none colour for a colour without a bridge
// colour.
template <class Derived, class Key>
class __TypedPrefOperations {
 public:
  virtual ~__TypedPrefOperations() = default;

  virtual bool getArrayPref(Key key, ArrayPref& out) const;
  virtual bool getOrAddArrayPref(Key key, const PrefItems* items, ArrayPref& out);
  virtual bool getArtboardPointPref(Key key, ArtboardPointPref& out) const;
  virtual bool getOrAddArtboardPointPref(Key key, const ArtboardPoint& defaultValue, ArtboardPointPref& out);
  virtual bool getArtboardRectPref(Key key, ArtboardRectPref& out) const;
  virtual bool getOrAddArtboardRectPref(Key key, const ArtboardRect& defaultValue, ArtboardRectPref& out);
  virtual bool getArtColorPref(Key key, ArtColorPref& out) const;
  virtual bool getOrAddArtColorPref(Key key, const ArtColor& defaultValue, ArtColorPref& out);
  virtual bool getBoolPref(Key key, BoolPref& out) const;
  virtual bool getOrAddBoolPref(Key key, bool defaultValue, BoolPref& out);
  virtual bool getColorPref(Key key, ColorPref& out) const;
  virtual bool getOrAddColorPref(Key key, const Color& defaultValue, ColorPref& out);
  virtual bool getDashStylePref(Key key, DashStylePref& out) const;
  virtual bool getOrAddDashStylePref(Key key, const DashStyle& defaultValue, DashStylePref& out);
  virtual bool getDashStyleMapPref(Key key, DashStyleMapPref& out) const;
  virtual bool getOrAddDashStyleMapPref(Key key, const DashStyle::Map& defaultValue, DashStyleMapPref& out);
  virtual bool getDictionaryPref(Key key, DictionaryPref& out) const;
  virtual bool getOrAddDictionaryPref(Key key, const PrefItems* items, DictionaryPref& out);
  virtual bool getFillStylePref(Key key, FillStylePref& out) const;
  virtual bool getOrAddFillStylePref(Key key, const FillStyle& defaultValue, FillStylePref& out);
  virtual bool getFillStyleMapPref(Key key, FillStyleMapPref& out) const;
  virtual bool getOrAddFillStyleMapPref(Key key, const FillStyle::Map& defaultValue, FillStyleMapPref& out);
  virtual bool getFontPref(Key key, FontPref& out) const;
  virtual bool getOrAddFontPref(Key key, const Font& defaultFont, double defaultSize, FontPref& out);
  virtual bool getTransformMatrixPref(Key key, TransformMatrixPref& out) const;
  virtual bool getOrAddTransformMatrixPref(Key key, const TransformMatrix& defaultValue, TransformMatrixPref& out);
  virtual bool getNumberPref(Key key, NumberPref& out) const;
  virtual bool getOrAddIntNumberPref(Key key, int64_t defaultValue, NumberPref& out);
  virtual bool getOrAddDoubleNumberPref(Key key, double defaultValue, NumberPref& out);
  virtual bool getPathStylePref(Key key, PathStylePref& out) const;
  virtual bool getOrAddPathStylePref(Key key, const PathStyle& defaultValue, PathStylePref& out);
  virtual bool getPathStyleMapPref(Key key, PathStyleMapPref& out) const;
  virtual bool getOrAddPathStyleMapPref(Key key, const PathStyle::Map& defaultValue, PathStyleMapPref& out);
  virtual bool getPointPref(Key key, PointPref& out) const;
  virtual bool getOrAddPointPref(Key key, const Point& defaultValue, PointPref& out);
  virtual bool getRectPref(Key key, RectPref& out) const;
  virtual bool getOrAddRectPref(Key key, const Rect& defaultValue, RectPref& out);
  virtual bool getSizePref(Key key, SizePref& out) const;
  virtual bool getOrAddSizePref(Key key, const Size& defaultValue, SizePref& out);
  virtual bool getStringPref(Key key, StringPref& out) const;
  virtual bool getOrAddStringPref(Key key, const std::string& defaultValue, StringPref& out);
  virtual bool getStrokeStylePref(Key key, StrokeStylePref& out) const;
  virtual bool getOrAddStrokeStylePref(Key key, const StrokeStyle& defaultValue, StrokeStylePref& out);
  virtual bool getStrokeStyleMapPref(Key key, StrokeStyleMapPref& out) const;
  virtual bool getOrAddStrokeStyleMapPref(Key key, const StrokeStyle::Map& defaultValue, StrokeStyleMapPref& out);

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  // The style form of get-or-add, for the style class `Out`.
  template <class Out, class Value>
  bool getOrAddStyle(Key key, const Value& defaultValue, Out& out);
};

}  // namespace core
}  // namespace qdn
