/*
 * Turns stored JSON nodes into typed wrappers and back into type codes, so that host values such
 * as points, colours and matrices can be kept in dictionaries, preferences and arrays. JSON has no
 * such types, so an object's kind is read from the marker keys it holds. One ordered table drives
 * both the code and the choice of wrapper, which keeps the two in agreement. A typed getter
 * fetches the item, which is wrapped by its recognised kind, and then asks for it under the
 * expected code. The get-or-add and get-or-insert methods start with that getter and supply a way
 * to make and attach a new value.
 */
#include "qdnaipPersistent.h"

#include <initializer_list>

#include "qdnaipPersistentValues.h"

namespace qdn {
namespace aip {

namespace {

// True when the node is an object holding every one of the keys.
bool holdsKeys(const json::Node* node, std::initializer_list<const char*> keys) {
  // The type is tested before any key is looked up, so the predicates built on this accept null,
  // scalars and arrays and answer false for them.
  if (!node || node->type() != json::kObjectType) return false;
  for (const char* key : keys) {
    json::Node* member = node->member(key);
    if (!member) return false;
    // member() hands out a reference, which is given back at once because presence is the whole
    // question. The value itself is not looked at: {"__x": "left", "__y": true} still counts as a
    // point.
    json::releaseNode(member);
  }
  return true;
}

// The host-typed kinds in the order in which an object is tested: the first
// whose keys it holds is its kind. A point object that also holds "__w" and
// "__h" is a point; artboard points come before points.
struct HostKind {
  // The code recognisedTypeCode reports for the kind. It has to belong to the same class as
  // `wrap`, because the typed getters name a class and a code together.
  int32_t code;
  bool (*test)(const json::Node*);
  // The wrapper over an object of the kind (one reference taken over).
  plat::PersistentData* (*wrap)(json::Node*);
};

// Gives each wrapper's constructor the form of a plain function, since a constructor's address
// cannot be taken for the table. A wrapper listed there needs a constructor from a node.
template <class Wrapper>
plat::PersistentData* wrapAs(json::Node* node) {
  return new Wrapper(node);
}

// Font stands before rect, and both look for "__size": an object with "__face", "__origin" and
// "__size" is therefore a font. A new kind whose keys overlap another's must be placed with this
// in mind, as its row decides how existing data is read.
const HostKind kHostKinds[] = {
    {kPersistentArtboardPointCode, isArtboardPointNode, wrapAs<PersistentArtboardPoint>},
    {kPersistentArtboardRectCode, isArtboardRectNode, wrapAs<PersistentArtboardRect>},
    {kPersistentArtColorCode, isArtColorNode, wrapAs<PersistentArtColor>},
    {kPersistentColorCode, isColorNode, wrapAs<PersistentColor>},
    {kPersistentFontCode, isFontNode, wrapAs<PersistentFont>},
    {kPersistentMatrixCode, isMatrixNode, wrapAs<PersistentMatrix>},
    {kPersistentPointCode, isPointNode, wrapAs<PersistentPoint>},
    {kPersistentRectCode, isRectNode, wrapAs<PersistentRect>},
    {kPersistentSizeCode, isSizeNode, wrapAs<PersistentSize>},
};

// The result points into the static table and is not the caller's to free. For an object with
// "__x", "__y", "__w" and "__h" the first six tests fail, the seventh (point) matches, and rect
// and size are not tried. Null means no host kind, which for an object means a plain dictionary.
const HostKind* hostKindOf(const json::Node* node) {
  for (const HostKind& kind : kHostKinds) {
    if (kind.test(node)) return &kind;
  }
  return nullptr;
}

}  // namespace

bool isArtboardPointNode(const json::Node* node) { return holdsKeys(node, {"__abx", "__aby"}); }

bool isArtboardRectNode(const json::Node* node) { return holdsKeys(node, {"__aborigin", "__absize"}); }

// All nine keys are required. An art colour stored without "__customTint", say, is not recognised
// as one and, matching no other kind, is read as a plain dictionary.
bool isArtColorNode(const json::Node* node) {
  return holdsKeys(node, {"__c1", "__c2", "__c3", "__c4", "__type", "__customFlags", "__customName", "__customTint",
                          "__customType"});
}

bool isColorNode(const json::Node* node) { return holdsKeys(node, {"__r", "__g", "__b", "__o"}); }

bool isFontNode(const json::Node* node) { return holdsKeys(node, {"__face", "__size"}); }

bool isMatrixNode(const json::Node* node) { return holdsKeys(node, {"__a", "__b", "__c", "__d", "__tx", "__ty"}); }

bool isPointNode(const json::Node* node) { return holdsKeys(node, {"__x", "__y"}); }

bool isRectNode(const json::Node* node) { return holdsKeys(node, {"__origin", "__size"}); }

bool isSizeNode(const json::Node* node) { return holdsKeys(node, {"__w", "__h"}); }

// Tells the kind without making a wrapper and without taking over the caller's reference. Zero
// stands for no kind: a null node or a JSON type not listed here.
int32_t recognisedTypeCode(const json::Node* node) {
  if (!node) return 0;
  switch (node->type()) {
    case json::kBoolType:
      return plat::kPersistentBoolCode;
    case json::kNumberType:
      return plat::kPersistentNumberCode;
    case json::kStringType:
      return plat::kPersistentStringCode;
    case json::kArrayType:
      return plat::kPersistentArrayCode;
    // An object that holds the marker keys by chance is reported as the host kind: {"__w": 3,
    // "__h": 4, "note": "x"} is a size, since extra keys do not matter.
    case json::kObjectType: {
      const HostKind* kind = hostKindOf(node);
      return kind ? kind->code : plat::kPersistentDictionaryCode;
    }
    default:
      return 0;
  }
}

// Takes over the caller's reference to the node and passes it to the wrapper. The order of the
// tests matches recognisedTypeCode, so a node's code and its wrapper class belong together.
plat::PersistentData* wrapRecognisedNode(json::Node* node) {
  if (!node) return nullptr;
  // Arrays and plain dictionaries get this namespace's classes, not those of plat, because the
  // typed getters hand them out as such and their own items must be recognised as host kinds in
  // turn.
  if (node->type() == json::kArrayType) return new PersistentArray(node);
  if (node->type() != json::kObjectType) return plat::wrapNode(node);
  const HostKind* kind = hostKindOf(node);
  if (!kind) return new PersistentDictionary(node);
  return kind->wrap(node);
}

// ---------------------------------------------------------------------------
// Keyed containers

template <class Base>
plat::PersistentData* HostDictionaryOperations<Base>::item(const std::string& key) {
  // Held, so that a wrapper whose making raises (a host value the host
  // refuses to complete) lets go of the container too.
  const json::HeldNode container(this->Base::node());
  // The reference member() returns goes on to the wrapper, while the container's own is given back
  // on return. A missing key gives a null member, which comes out as null.
  return container ? wrapRecognisedNode(container->member(key)) : nullptr;
}

// Each call goes through item() and so makes a new wrapper; two calls with the same key do not
// return the same object.
template <class Base>
PersistentArray* HostDictionaryOperations<Base>::getTypedArray(const std::string& key) {
  return plat::ofKind<PersistentArray>(item(key), plat::kPersistentArrayCode);
}

// The lookup is a plain argument and runs first; making and adding are passed as functions, so
// that they can wait for its outcome. The new array is made with the key because add() is given
// the value alone.
template <class Base>
PersistentArray* HostDictionaryOperations<Base>::getOrAddTypedArray(const std::string& key,
                                                                    const plat::PersistentItems* items) {
  return plat::foundOrAttached(
      getTypedArray(key), [&] { return new PersistentArray(items, key); },
      [this](plat::PersistentData* made) { this->add(made); });
}

// Asks for the plain dictionary code, so an object recognised as a host kind does not qualify: one
// holding "__x" and "__y" carries the point code instead.
template <class Base>
PersistentDictionary* HostDictionaryOperations<Base>::typedDictionary(const std::string& key) {
  return plat::ofKind<PersistentDictionary>(item(key), plat::kPersistentDictionaryCode);
}

template <class Base>
PersistentDictionary* HostDictionaryOperations<Base>::typedDictionaryOrAdd(const std::string& key,
                                                                           const plat::PersistentItems* items) {
  return plat::foundOrAttached(
      typedDictionary(key), [&] { return new PersistentDictionary(items, key); },
      [this](plat::PersistentData* made) { this->add(made); });
}

// A public name over the shared lookup. Preferences are given this one, while PersistentDictionary
// offers the same lookup as getDictionary.
template <class Base>
PersistentDictionary* HostTypedDictionaryOperations<Base>::getTypedDictionary(const std::string& key) {
  return this->typedDictionary(key);
}

template <class Base>
PersistentDictionary* HostTypedDictionaryOperations<Base>::getOrAddTypedDictionary(
    const std::string& key, const plat::PersistentItems* items) {
  return this->typedDictionaryOrAdd(key, items);
}

// The typed getter and get-or-add of one host-typed kind in the keyed
// containers; `Make` builds the new value from the key and the default.
#define QDN_KEYED_HOST_KIND(Holder, Kind, Wrapper, Code, Params, Make)                                        \
  template <class Base>                                                                                         \
  Wrapper* Holder<Base>::get##Kind(const std::string& key) {                                                    \
    return plat::ofKind<Wrapper>(this->item(key), Code);                                                        \
  }                                                                                                             \
  template <class Base>                                                                                         \
  Wrapper* Holder<Base>::getOrAdd##Kind(const std::string& key, QDN_UNPAREN Params) {                           \
    return plat::foundOrAttached(                                                                               \
        get##Kind(key), [&] { return new Make; }, [this](plat::PersistentData* made) { this->add(made); });     \
  }
// Strips the parentheses around a parameter list. They are needed at the call because the comma in
// (Font * font, double size) would otherwise split it into two macro arguments. The array macro
// further down uses this too, so it is undefined only after that.
#define QDN_UNPAREN(...) __VA_ARGS__

// The last argument is pasted into a lambda inside the generated method, so it may use that
// method's parameters by name: `key` from the macro and whatever names the list before it
// declares.
QDN_KEYED_HOST_KIND(HostDictionaryOperations, ArtboardPoint, PersistentArtboardPoint, kPersistentArtboardPointCode,
                    (const ArtboardPoint& value), PersistentArtboardPoint(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryOperations, ArtboardRect, PersistentArtboardRect, kPersistentArtboardRectCode,
                    (const ArtboardRect& value), PersistentArtboardRect(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryOperations, ArtColor, PersistentArtColor, kPersistentArtColorCode,
                    (const ArtColor& value), PersistentArtColor(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryOperations, Color, PersistentColor, kPersistentColorCode, (const Color& value),
                    PersistentColor(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryValueOperations, Font, PersistentFont, kPersistentFontCode,
                    (Font * font, double size), PersistentFont(font, size, key))
QDN_KEYED_HOST_KIND(HostDictionaryValueOperations, Matrix, PersistentMatrix, kPersistentMatrixCode,
                    (const TransformMatrix& value), PersistentMatrix(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryValueOperations, Point, PersistentPoint, kPersistentPointCode, (const Point& value),
                    PersistentPoint(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryValueOperations, Rect, PersistentRect, kPersistentRectCode, (const Rect& value),
                    PersistentRect(value, key))
QDN_KEYED_HOST_KIND(HostDictionaryValueOperations, Size, PersistentSize, kPersistentSizeCode, (const Size& value),
                    PersistentSize(value, key))

#undef QDN_KEYED_HOST_KIND

template class HostDictionaryOperations<plat::PersistentDictionary>;
template class HostDictionaryOperations<plat::Preferences>;
// The member bodies live in this source file, so other sources can link only against the
// combinations instantiated here; a new base needs a line of its own. These lines must follow the
// definitions above, as an explicit instantiation covers just the members already defined.
template class HostTypedDictionaryOperations<HostDictionaryOperations<plat::Preferences>>;
template class HostDictionaryValueOperations<HostDictionaryOperations<plat::PersistentDictionary>>;
template class HostDictionaryValueOperations<
    HostTypedDictionaryOperations<HostDictionaryOperations<plat::Preferences>>>;

PersistentDictionary::PersistentDictionary(const plat::PersistentItems* items, const std::string& key)
    : __HostDictionaryBase(items, key) {}

// Wraps an existing node; wrapRecognisedNode comes here with objects that match no host kind.
PersistentDictionary::PersistentDictionary(json::Node* node) : __HostDictionaryBase(node) {}

PersistentDictionary* PersistentDictionary::getDictionary(const std::string& key) { return typedDictionary(key); }

PersistentDictionary* PersistentDictionary::getOrAddDictionary(const std::string& key,
                                                               const plat::PersistentItems* items) {
  return typedDictionaryOrAdd(key, items);
}

// ---------------------------------------------------------------------------
// Arrays

PersistentArray::PersistentArray(const plat::PersistentItems* items, const std::string& key)
    : plat::PersistentArray(items, key) {}

PersistentArray::PersistentArray(json::Node* node) : plat::PersistentArray(node) {}

// The keyed item() in array form: the array is held while the element is wrapped, and an element
// that comes back null gives null.
plat::PersistentData* PersistentArray::item(uint32_t index) {
  const json::HeldNode array(node());
  return array ? wrapRecognisedNode(array->elementAt(index)) : nullptr;
}

PersistentArray* PersistentArray::getArray(uint32_t index) {
  return plat::ofKind<PersistentArray>(item(index), plat::kPersistentArrayCode);
}

// Made without a key, unlike in the keyed containers: the index passed to insertAt places it.
PersistentArray* PersistentArray::getOrInsertArray(uint32_t index, const plat::PersistentItems* items) {
  return plat::foundOrAttached(
      getArray(index), [&] { return new PersistentArray(items); },
      [&](plat::PersistentData* made) { insertAt(index, made); });
}

PersistentDictionary* PersistentArray::getTypedDictionary(uint32_t index) {
  return plat::ofKind<PersistentDictionary>(item(index), plat::kPersistentDictionaryCode);
}

PersistentDictionary* PersistentArray::getOrInsertTypedDictionary(uint32_t index,
                                                                  const plat::PersistentItems* items) {
  return plat::foundOrAttached(
      getTypedDictionary(index), [&] { return new PersistentDictionary(items); },
      [&](plat::PersistentData* made) { insertAt(index, made); });
}

// The typed getter and get-or-insert of one host-typed kind in arrays.
#define QDN_INDEXED_HOST_KIND(Kind, Wrapper, Code, Params, Make)                                              \
  Wrapper* PersistentArray::get##Kind(uint32_t index) { return plat::ofKind<Wrapper>(item(index), Code); }     \
  Wrapper* PersistentArray::getOrInsert##Kind(uint32_t index, QDN_UNPAREN Params) {                            \
    return plat::foundOrAttached(                                                                              \
        get##Kind(index), [&] { return new Make; },                                                            \
        [&](plat::PersistentData* made) { insertAt(index, made); });                                           \
  }

// Arrays offer all nine host kinds directly, where the keyed containers spread them over two
// templates. A kind added to kHostKinds needs a line here and one in the keyed list to get its
// typed methods.
QDN_INDEXED_HOST_KIND(ArtboardPoint, PersistentArtboardPoint, kPersistentArtboardPointCode,
                      (const ArtboardPoint& value), PersistentArtboardPoint(value, std::string()))
QDN_INDEXED_HOST_KIND(ArtboardRect, PersistentArtboardRect, kPersistentArtboardRectCode,
                      (const ArtboardRect& value), PersistentArtboardRect(value, std::string()))
QDN_INDEXED_HOST_KIND(ArtColor, PersistentArtColor, kPersistentArtColorCode, (const ArtColor& value),
                      PersistentArtColor(value, std::string()))
QDN_INDEXED_HOST_KIND(Color, PersistentColor, kPersistentColorCode, (const Color& value),
                      PersistentColor(value, std::string()))
QDN_INDEXED_HOST_KIND(Font, PersistentFont, kPersistentFontCode, (Font * font, double size),
                      PersistentFont(font, size, std::string()))
QDN_INDEXED_HOST_KIND(Matrix, PersistentMatrix, kPersistentMatrixCode, (const TransformMatrix& value),
                      PersistentMatrix(value, std::string()))
QDN_INDEXED_HOST_KIND(Point, PersistentPoint, kPersistentPointCode, (const Point& value),
                      PersistentPoint(value, std::string()))
QDN_INDEXED_HOST_KIND(Rect, PersistentRect, kPersistentRectCode, (const Rect& value),
                      PersistentRect(value, std::string()))
QDN_INDEXED_HOST_KIND(Size, PersistentSize, kPersistentSizeCode, (const Size& value),
                      PersistentSize(value, std::string()))

#undef QDN_INDEXED_HOST_KIND
#undef QDN_UNPAREN

}  // namespace aip
}  // namespace qdn
