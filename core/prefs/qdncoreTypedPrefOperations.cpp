/*
 * Defines the typed get and get-or-add operations once, as templates over the owning class and its
 * key type, and binds them to the preferences file, the dictionary and the array. The row macros
 * write the template members, which read the owner's container through the table of typed
 * operations; get-or-add also builds a new value when one is needed. Styles take a path of their
 * own, because they refuse a key that holds another kind of value. The explicit instantiations
 * come after the member definitions, and the last macros define each class's virtual operations as
 * calls into its instantiated base.
 */
#include "qdncoreTypedPrefOperations.h"

#include <memory>

#include "qdnaipPersistent.h"
#include "qdncoreArrayPref.h"
#include "qdncoreBoolPref.h"
#include "qdnaipArtColor.h"
#include "qdnaipFont.h"
#include "qdnaipPersistentValues.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreFont.h"
#include "qdncoreFontPref.h"
#include "qdncoreHostValuePrefs.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncorePreferences.h"
#include "qdncoreStringPref.h"
#include "qdncoreStylePrefs.h"

namespace qdn {
namespace core {

// Every operation is one row of the table of typed operations: a get reads
// the container through the row, a get-or-add does the same or attaches a
// new value that `make` builds from the default. An index past the end of an
// array takes no new value: it would be in no array.

#define QDN_TYPED_GET(Name, Out, Code)                                          \
  template <class Derived, class Key>                                           \
  bool __TypedPrefOperations<Derived, Key>::Name(Key key, Out& out) const {     \
    return __getRow(Code, self().__container(), key, out);                      \
  }

// The last argument is the body of `make`, and it refers to `value` and `newKey` by name, so those
// two names are part of the macro's contract. __canTake is asked first: a refused index ends the
// call before the container is read, with no value built and `out` untouched.
#define QDN_TYPED_GET_OR_ADD(Name, Default, Out, Code, ...)                      \
  template <class Derived, class Key>                                            \
  bool __TypedPrefOperations<Derived, Key>::Name(Key key, Default value, Out& out) { \
    auto make = [&](const std::string& newKey) -> plat::PersistentData* { __VA_ARGS__ }; \
    return self().__canTake(key) && __getOrAddRow(Code, self().__container(), key, make, out); \
  }

// The names here must match those in QDN_TYPED_PREF_ROWS, which declares the members and forwards
// to them. A row added only there leaves a forwarder calling a member without a definition, which
// fails at link time.
QDN_TYPED_GET(getArrayPref, ArrayPref, PrefTypeArray)
QDN_TYPED_GET_OR_ADD(getOrAddArrayPref, const PrefItems*, ArrayPref, PrefTypeArray, 
                     { return __newContainerValue<aip::PersistentArray>(value, newKey); })
QDN_TYPED_GET(getArtboardPointPref, ArtboardPointPref, PrefTypeArtboardPoint)
QDN_TYPED_GET_OR_ADD(getOrAddArtboardPointPref, const ArtboardPoint&, ArtboardPointPref, PrefTypeArtboardPoint,
                     { return new aip::PersistentArtboardPoint(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getArtboardRectPref, ArtboardRectPref, PrefTypeArtboardRect)
QDN_TYPED_GET_OR_ADD(getOrAddArtboardRectPref, const ArtboardRect&, ArtboardRectPref, PrefTypeArtboardRect,
                     { return new aip::PersistentArtboardRect(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getArtColorPref, ArtColorPref, PrefTypeArtColor)
QDN_TYPED_GET_OR_ADD(getOrAddArtColorPref, const ArtColor&, ArtColorPref, PrefTypeArtColor, {
  return new aip::PersistentArtColor(value.impl() ? *value.impl() : aip::ArtColor(), newKey);
})
QDN_TYPED_GET(getBoolPref, BoolPref, PrefTypeBool)
QDN_TYPED_GET_OR_ADD(getOrAddBoolPref, bool, BoolPref, PrefTypeBool,
                     { return new plat::PersistentBool(value, newKey); })
QDN_TYPED_GET(getColorPref, ColorPref, PrefTypeColor)
QDN_TYPED_GET_OR_ADD(getOrAddColorPref, const Color&, ColorPref, PrefTypeColor,
                     { return new aip::PersistentColor(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getDictionaryPref, DictionaryPref, PrefTypeDictionary)
QDN_TYPED_GET_OR_ADD(getOrAddDictionaryPref, const PrefItems*, DictionaryPref, PrefTypeDictionary, 
                     { return __newContainerValue<aip::PersistentDictionary>(value, newKey); })
QDN_TYPED_GET(getFontPref, FontPref, PrefTypeFont)

template <class Derived, class Key>
bool __TypedPrefOperations<Derived, Key>::getOrAddFontPref(Key key, const Font& defaultFont, double defaultSize,
                                                           FontPref& out) {
  // Written out by hand because the macro has room for a single default, while a font needs both a
  // font and a size.
  auto make = [&](const std::string& newKey) -> plat::PersistentData* {
    // The new value keeps a reference of its own to the font; this one goes
    // back however the making ends (a font whose name the host refuses
    // makes none).
    const std::unique_ptr<aip::Font, void (*)(aip::Font*)> font(aip::fontForKey(defaultFont.fontKey()),
                                                               &aip::releaseFont);
    // The new value is built before the local `font` is destroyed, so the reference is still held
    // while the constructor uses it. The pointer is only lent: calling release() instead of get()
    // would lose the reference this function has to give back.
    return new aip::PersistentFont(font.get(), defaultSize, newKey);
  };
  return self().__canTake(key) && __getOrAddRow(PrefTypeFont, self().__container(), key, make, out);
}

// In the number rows below, the integer and double forms share one handle class and one type code,
// so both find the same stored number. They differ only in the constructor that a new number is
// made with.
QDN_TYPED_GET(getTransformMatrixPref, TransformMatrixPref, PrefTypeTransformMatrix)
QDN_TYPED_GET_OR_ADD(getOrAddTransformMatrixPref, const TransformMatrix&, TransformMatrixPref, PrefTypeTransformMatrix,
                     { return new aip::PersistentMatrix(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getNumberPref, NumberPref, PrefTypeNumber)
QDN_TYPED_GET_OR_ADD(getOrAddIntNumberPref, int64_t, NumberPref, PrefTypeNumber,
                     { return new plat::PersistentNumber(value, newKey); })
QDN_TYPED_GET_OR_ADD(getOrAddDoubleNumberPref, double, NumberPref, PrefTypeNumber,
                     { return new plat::PersistentNumber(value, newKey); })
QDN_TYPED_GET(getPointPref, PointPref, PrefTypePoint)
QDN_TYPED_GET_OR_ADD(getOrAddPointPref, const Point&, PointPref, PrefTypePoint,
                     { return new aip::PersistentPoint(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getRectPref, RectPref, PrefTypeRect)
QDN_TYPED_GET_OR_ADD(getOrAddRectPref, const Rect&, RectPref, PrefTypeRect,
                     { return new aip::PersistentRect(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getSizePref, SizePref, PrefTypeSize)
QDN_TYPED_GET_OR_ADD(getOrAddSizePref, const Size&, SizePref, PrefTypeSize,
                     { return new aip::PersistentSize(value.syncedImpl(), newKey); })
QDN_TYPED_GET(getStringPref, StringPref, PrefTypeString)
QDN_TYPED_GET_OR_ADD(getOrAddStringPref, const std::string&, StringPref, PrefTypeString,
                     { return new plat::PersistentString(value, newKey); })

// The style rows: the row's get; else, when the key holds a value that a
// handle class takes, false; else a new style of the default entered under
// the key (the entry's answer ignored: a key holding JSON null keeps it).
template <class Derived, class Key>
template <class Out, class Value>
bool __TypedPrefOperations<Derived, Key>::getOrAddStyle(Key key, const Value& defaultValue, Out& out) {
  // This may be null, and it goes to __getRow before the null test below, so __getRow has to
  // accept a null container, as it must for the plain gets.
  auto* container = self().__container();
  const PrefType code = Out().dataType();
  // Reading first means that a style already stored is returned without a new one being built from
  // the default.
  if (__getRow(code, container, key, out)) return true;
  if (!container) return false;
  // Something is stored here that the row did not take. If a handle can be made for it, it is a
  // value of another kind and the call refuses: a key holding a number, asked for a dash style,
  // gives false and keeps its number. JSON null yields no handle and falls through. The temporary
  // handle is deleted on leaving the block.
  if (plat::PersistentData* found = container->item(key)) {
    std::unique_ptr<PrefData> held(prefDataFromPersistent(found));
    if (held) return false;
  }
  // Asked only now, since a style found above needs no room for a new value, and still before a
  // style is built.
  if (!self().__canTake(key)) return false;
  Out made(defaultValue, __newValueKey(key));
  // The new handle is empty while the registries are missing; leaving here keeps `out` and the
  // container as they were.
  if (made.isEmpty()) return false;
  out.assign(made);
  __attachNew(*container, key, made.persistentData());
  return true;
}

// Each use writes four members by pasting the name: DashStyle gives getDashStylePref,
// getOrAddDashStylePref, getDashStyleMapPref and getOrAddDashStyleMapPref. The style and its map
// go through the same getOrAddStyle, which deduces the handle class from `out`.
#define QDN_STYLE_ROWS(Name, Value)                                                                        \
  QDN_TYPED_GET(get##Name##Pref, Name##Pref, PrefType##Name)                                             \
  template <class Derived, class Key>                                                                    \
  bool __TypedPrefOperations<Derived, Key>::getOrAdd##Name##Pref(Key key, const Value& defaultValue,      \
                                                                 Name##Pref& out) {                      \
    return getOrAddStyle(key, defaultValue, out);                                                        \
  }                                                                                                      \
  QDN_TYPED_GET(get##Name##MapPref, Name##MapPref, PrefType##Name##Map)                                  \
  template <class Derived, class Key>                                                                    \
  bool __TypedPrefOperations<Derived, Key>::getOrAdd##Name##MapPref(Key key, const Value::Map& defaultValue, \
                                                                    Name##MapPref& out) {                \
    return getOrAddStyle(key, defaultValue, out);                                                        \
  }

// These uses must stay above the #undef lines, because QDN_TYPED_GET inside the macro is expanded
// only here.
QDN_STYLE_ROWS(DashStyle, DashStyle)
QDN_STYLE_ROWS(FillStyle, FillStyle)
QDN_STYLE_ROWS(PathStyle, PathStyle)
QDN_STYLE_ROWS(StrokeStyle, StrokeStyle)

#undef QDN_STYLE_ROWS
#undef QDN_TYPED_GET
#undef QDN_TYPED_GET_OR_ADD

template class __TypedPrefOperations<Preferences, const std::string&>;
template class __TypedPrefOperations<DictionaryPref, const std::string&>;
// The array uses the same templates with an index as key.
template class __TypedPrefOperations<ArrayPref, uint32_t>;

// Each class's virtual typed operations hand the work to its base.
#define QDN_FORWARD_GET_(Name, Out) \
  bool QDN_PREF_CLASS_::Name(__PrefKey key, Out& out) const { return __PrefWork::Name(key, out); }
// The __PrefWork:: qualifier is essential: the class's own virtual has the same name and hides the
// base member, so an unqualified call would call itself without end.
#define QDN_FORWARD_ADD_(Name, Default, Out) \
  bool QDN_PREF_CLASS_::Name(__PrefKey key, Default value, Out& out) { return __PrefWork::Name(key, value, out); }
#define QDN_FORWARD_ADD_FONT_(Name)                                                                   \
  bool QDN_PREF_CLASS_::Name(__PrefKey key, const Font& defaultFont, double defaultSize, FontPref& out) { \
    return __PrefWork::Name(key, defaultFont, defaultSize, out);                                      \
  }

// The forwarding macros read this name when the rows expand, so it is redefined before each
// expansion. __PrefKey and __PrefWork then resolve to that class's own typedefs.
#define QDN_PREF_CLASS_ Preferences
QDN_TYPED_PREF_ROWS(QDN_FORWARD_GET_, QDN_FORWARD_ADD_, QDN_FORWARD_ADD_FONT_)
#undef QDN_PREF_CLASS_
#define QDN_PREF_CLASS_ DictionaryPref
QDN_TYPED_PREF_ROWS(QDN_FORWARD_GET_, QDN_FORWARD_ADD_, QDN_FORWARD_ADD_FONT_)
#undef QDN_PREF_CLASS_
#define QDN_PREF_CLASS_ ArrayPref
QDN_TYPED_PREF_ROWS(QDN_FORWARD_GET_, QDN_FORWARD_ADD_, QDN_FORWARD_ADD_FONT_)
#undef QDN_PREF_CLASS_

#undef QDN_FORWARD_GET_
#undef QDN_FORWARD_ADD_
#undef QDN_FORWARD_ADD_FONT_

}  // namespace core
}  // namespace qdn
