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

// The rows of the typed operations, in their order: GET(name, out class)
// for a get, ADD(name, default, out class) for a get-or-add of one default,
// and ADD_FONT(name) for the font's get-or-add of a font and a size.
#define QDN_TYPED_PREF_ROWS(GET, ADD, ADD_FONT)                                                \
  GET(getArrayPref, ArrayPref)                                                                 \
  ADD(getOrAddArrayPref, const PrefItems*, ArrayPref)                                          \
  GET(getArtboardPointPref, ArtboardPointPref)                                                 \
  ADD(getOrAddArtboardPointPref, const ArtboardPoint&, ArtboardPointPref)                      \
  GET(getArtboardRectPref, ArtboardRectPref)                                                   \
  ADD(getOrAddArtboardRectPref, const ArtboardRect&, ArtboardRectPref)                         \
  GET(getArtColorPref, ArtColorPref)                                                           \
  ADD(getOrAddArtColorPref, const ArtColor&, ArtColorPref)                                     \
  GET(getBoolPref, BoolPref)                                                                   \
  ADD(getOrAddBoolPref, bool, BoolPref)                                                        \
  GET(getColorPref, ColorPref)                                                                 \
  ADD(getOrAddColorPref, const Color&, ColorPref)                                              \
  GET(getDashStylePref, DashStylePref)                                                         \
  ADD(getOrAddDashStylePref, const DashStyle&, DashStylePref)                                  \
  GET(getDashStyleMapPref, DashStyleMapPref)                                                   \
  ADD(getOrAddDashStyleMapPref, const DashStyle::Map&, DashStyleMapPref)                       \
  GET(getDictionaryPref, DictionaryPref)                                                       \
  ADD(getOrAddDictionaryPref, const PrefItems*, DictionaryPref)                                \
  GET(getFillStylePref, FillStylePref)                                                         \
  ADD(getOrAddFillStylePref, const FillStyle&, FillStylePref)                                  \
  GET(getFillStyleMapPref, FillStyleMapPref)                                                   \
  ADD(getOrAddFillStyleMapPref, const FillStyle::Map&, FillStyleMapPref)                       \
  GET(getFontPref, FontPref)                                                                   \
  ADD_FONT(getOrAddFontPref)                                                                   \
  GET(getTransformMatrixPref, TransformMatrixPref)                                             \
  ADD(getOrAddTransformMatrixPref, const TransformMatrix&, TransformMatrixPref)                \
  GET(getNumberPref, NumberPref)                                                               \
  ADD(getOrAddIntNumberPref, int64_t, NumberPref)                                              \
  ADD(getOrAddDoubleNumberPref, double, NumberPref)                                            \
  GET(getPathStylePref, PathStylePref)                                                         \
  ADD(getOrAddPathStylePref, const PathStyle&, PathStylePref)                                  \
  GET(getPathStyleMapPref, PathStyleMapPref)                                                   \
  ADD(getOrAddPathStyleMapPref, const PathStyle::Map&, PathStyleMapPref)                       \
  GET(getPointPref, PointPref)                                                                 \
  ADD(getOrAddPointPref, const Point&, PointPref)                                              \
  GET(getRectPref, RectPref)                                                                   \
  ADD(getOrAddRectPref, const Rect&, RectPref)                                                 \
  GET(getSizePref, SizePref)                                                                   \
  ADD(getOrAddSizePref, const Size&, SizePref)                                                 \
  GET(getStringPref, StringPref)                                                               \
  ADD(getOrAddStringPref, const std::string&, StringPref)                                      \
  GET(getStrokeStylePref, StrokeStylePref)                                                     \
  ADD(getOrAddStrokeStylePref, const StrokeStyle&, StrokeStylePref)                            \
  GET(getStrokeStyleMapPref, StrokeStyleMapPref)                                               \
  ADD(getOrAddStrokeStyleMapPref, const StrokeStyle::Map&, StrokeStyleMapPref)

// The typed operations as virtual operations of `Class`, whose keys are of
// type `Key`: they take their place in the class's own table where the class
// puts this, and each does what __TypedPrefOperations<Class, Key> does (the
// class derives from it; QDN_DEFINE_TYPED_PREF_OPERATIONS defines them).
#define QDN_DECLARE_TYPED_PREF_GET_(Name, Out) virtual bool Name(__PrefKey key, Out& out) const;
#define QDN_DECLARE_TYPED_PREF_ADD_(Name, Default, Out) virtual bool Name(__PrefKey key, Default value, Out& out);
#define QDN_DECLARE_TYPED_PREF_ADD_FONT_(Name) \
  virtual bool Name(__PrefKey key, const Font& defaultFont, double defaultSize, FontPref& out);
#define QDN_TYPED_PREF_OPERATIONS(Class, Key)                                                  \
  typedef Key __PrefKey;                                                                       \
  typedef __TypedPrefOperations<Class, Key> __PrefWork;                                        \
  QDN_TYPED_PREF_ROWS(QDN_DECLARE_TYPED_PREF_GET_, QDN_DECLARE_TYPED_PREF_ADD_,                 \
                      QDN_DECLARE_TYPED_PREF_ADD_FONT_)

// The work of the typed operations, for `Derived` with keys of type `Key`
// (the key text or the index). `Derived` supplies __container(): the host bridge's container of its
// values (null when it holds none), and __canTake(Key): whether a new value
// may go under the key.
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
#define QDN_TYPED_PREF_WORK_GET_(Name, Out) bool Name(Key key, Out& out) const;
#define QDN_TYPED_PREF_WORK_ADD_(Name, Default, Out) bool Name(Key key, Default value, Out& out);
#define QDN_TYPED_PREF_WORK_ADD_FONT_(Name) \
  bool Name(Key key, const Font& defaultFont, double defaultSize, FontPref& out);
  QDN_TYPED_PREF_ROWS(QDN_TYPED_PREF_WORK_GET_, QDN_TYPED_PREF_WORK_ADD_, QDN_TYPED_PREF_WORK_ADD_FONT_)
#undef QDN_TYPED_PREF_WORK_GET_
#undef QDN_TYPED_PREF_WORK_ADD_
#undef QDN_TYPED_PREF_WORK_ADD_FONT_

 protected:
  ~__TypedPrefOperations() = default;

 private:
  const Derived& self() const { return static_cast<const Derived&>(*this); }
  // The style form of get-or-add, for the style class `Out`.
  template <class Out, class Value>
  bool getOrAddStyle(Key key, const Value& defaultValue, Out& out);
};

}  // namespace core
}  // namespace qdn
