// The host bridge's containers of the persistent data tree: dictionaries and
// arrays whose members are also recognised as host-typed values (geometry,
// colours, fonts, matrices), each stored as a JSON object with reserved keys
// that begin with "__".
//
// Wrappers behave as those of the platform layer: each lookup gives a new
// wrapper that the caller owns; a get-or-add whose key holds a value of
// another kind returns a new value that stands alone.
#pragma once

#include <cstdint>
#include <string>

#include "qdnaipArtboardPoint.h"
#include "qdnaipArtboardRect.h"
#include "qdnaipColor.h"
#include "qdnaipGeometry.h"
#include "qdnaipTransformMatrix.h"
#include "qdnjsonNode.h"
#include "qdnplatPersistentData.h"
#include "qdnplatPreferences.h"

namespace qdn {
namespace aip {

// Type codes of the host-typed values, beside those of the platform layer
// (qdn::plat: array 10, Boolean 50, dictionary 70, number 100, string 160,
// preferences 1000).
enum : int32_t {
  kPersistentArtboardPointCode = 20,
  kPersistentArtboardRectCode = 30,
  kPersistentArtColorCode = 40,
  kPersistentColorCode = 60,
  kPersistentFontCode = 80,
  kPersistentMatrixCode = 90,
  kPersistentPointCode = 130,
  kPersistentRectCode = 140,
  kPersistentSizeCode = 150,
};

class ArtColor;
class Font;
class PersistentArray;
class PersistentArtboardPoint;
class PersistentArtboardRect;
class PersistentArtColor;
class PersistentColor;
class PersistentDictionary;
class PersistentFont;
class PersistentMatrix;
class PersistentPoint;
class PersistentRect;
class PersistentSize;

// The key tests of the host-typed kinds: true for an object node that holds
// every reserved key of the kind (of any JSON type; other members do not
// matter); false for a null node or one that is not an object.
bool isArtboardPointNode(const json::Node* node);
bool isArtboardRectNode(const json::Node* node);
bool isArtColorNode(const json::Node* node);
bool isColorNode(const json::Node* node);
bool isFontNode(const json::Node* node);
bool isMatrixNode(const json::Node* node);
bool isPointNode(const json::Node* node);
bool isRectNode(const json::Node* node);
bool isSizeNode(const json::Node* node);

// The type code of the value that the containers of this layer make of the
// node: an array 10; an object the code of the first host-typed kind whose
// keys it holds, tried in the order artboard point, artboard rectangle, art
// colour, colour, font, matrix, point, rectangle, size, else 70; a Boolean
// 50, a number 100, a string 160; 0 for a null node or JSON null.
int32_t recognisedTypeCode(const json::Node* node);

// The wrapper of the node by recognisedTypeCode: PersistentArray,
// PersistentDictionary, the host-typed wrapper of the kind
// (qdnaipPersistentValues.h; built over the node, which completes it), or
// the platform layer's Boolean, number or string wrapper. Takes over the
// reference handed in; null (the reference released) for a null node and
// JSON null.
plat::PersistentData* wrapRecognisedNode(json::Node* node);

// The typed operations of the host bridge's keyed containers, over the
// dictionary operations of the platform layer: the dictionary and the
// preferences file share them. `item` (and with it every typed getter of the
// base) recognises host-typed values. They come in two parts, the typed array
// to the colour here and the font to the size in HostDictionaryValueOperations,
// so that the preferences file can put its typed dictionary operations
// (HostTypedDictionaryOperations) between them; the dictionary has those as
// its platform getDictionary and getOrAddDictionary instead.
template <class Base>
class HostDictionaryOperations : public Base {
 public:
  using Base::Base;

  plat::PersistentData* item(const std::string& key) override;

  // The member when it is an array, as this layer's array; null otherwise.
  virtual PersistentArray* getTypedArray(const std::string& key);
  // The same, or a new array of the items under the key, added and returned
  // (standing alone when the key holds something else).
  virtual PersistentArray* getOrAddTypedArray(const std::string& key, const plat::PersistentItems* items = nullptr);

  // Per host-typed kind: the member when it is of that kind, null
  // otherwise; and the same, or a new value of the default under the key,
  // added and returned (standing alone when the key holds something else).
  virtual PersistentArtboardPoint* getArtboardPoint(const std::string& key);
  virtual PersistentArtboardPoint* getOrAddArtboardPoint(const std::string& key, const ArtboardPoint& value);
  virtual PersistentArtboardRect* getArtboardRect(const std::string& key);
  virtual PersistentArtboardRect* getOrAddArtboardRect(const std::string& key, const ArtboardRect& value);
  virtual PersistentArtColor* getArtColor(const std::string& key);
  virtual PersistentArtColor* getOrAddArtColor(const std::string& key, const ArtColor& value);
  virtual PersistentColor* getColor(const std::string& key);
  virtual PersistentColor* getOrAddColor(const std::string& key, const Color& value);

 protected:
  // The member when it is an object that no host-typed kind claims; null
  // otherwise.
  PersistentDictionary* typedDictionary(const std::string& key);
  // The same, or a new dictionary of the items under the key, added and
  // returned (standing alone when the key holds something else).
  PersistentDictionary* typedDictionaryOrAdd(const std::string& key, const plat::PersistentItems* items);
};

// The typed dictionary operations of the preferences file, between the
// colour and the font of its typed operations.
template <class Base>
class HostTypedDictionaryOperations : public Base {
 public:
  using Base::Base;

  // See HostDictionaryOperations::typedDictionary and typedDictionaryOrAdd.
  virtual PersistentDictionary* getTypedDictionary(const std::string& key);
  virtual PersistentDictionary* getOrAddTypedDictionary(const std::string& key,
                                                        const plat::PersistentItems* items = nullptr);
};

// The typed operations of the keyed containers from the font to the size,
// after HostDictionaryOperations (and the preferences file's typed
// dictionary operations).
template <class Base>
class HostDictionaryValueOperations : public Base {
 public:
  using Base::Base;

  // As the kinds of HostDictionaryOperations.
  virtual PersistentFont* getFont(const std::string& key);
  // A null font stores the host's default font.
  virtual PersistentFont* getOrAddFont(const std::string& key, Font* font, double size);
  virtual PersistentMatrix* getMatrix(const std::string& key);
  virtual PersistentMatrix* getOrAddMatrix(const std::string& key, const TransformMatrix& value);
  virtual PersistentPoint* getPoint(const std::string& key);
  virtual PersistentPoint* getOrAddPoint(const std::string& key, const Point& value);
  virtual PersistentRect* getRect(const std::string& key);
  virtual PersistentRect* getOrAddRect(const std::string& key, const Rect& value);
  virtual PersistentSize* getSize(const std::string& key);
  virtual PersistentSize* getOrAddSize(const std::string& key, const Size& value);
};

// The bases of the dictionary and of the preferences file.
typedef HostDictionaryValueOperations<HostDictionaryOperations<plat::PersistentDictionary>> __HostDictionaryBase;
typedef HostDictionaryValueOperations<HostTypedDictionaryOperations<HostDictionaryOperations<plat::Preferences>>>
    __HostPreferencesBase;

extern template class HostDictionaryOperations<plat::PersistentDictionary>;
extern template class HostDictionaryOperations<plat::Preferences>;
extern template class HostTypedDictionaryOperations<HostDictionaryOperations<plat::Preferences>>;
extern template class HostDictionaryValueOperations<HostDictionaryOperations<plat::PersistentDictionary>>;
extern template class HostDictionaryValueOperations<
    HostTypedDictionaryOperations<HostDictionaryOperations<plat::Preferences>>>;

// A dictionary (type code 70) whose members are recognised as host-typed
// values. Its getDictionary and getOrAddDictionary are the typed forms.
class PersistentDictionary : public __HostDictionaryBase {
 public:
  // A new object node under the key whose members are the items' nodes.
  explicit PersistentDictionary(const plat::PersistentItems* items = nullptr, const std::string& key = std::string());
  // Over an existing node (one reference taken over).
  explicit PersistentDictionary(json::Node* node);

  PersistentDictionary* getDictionary(const std::string& key) override;
  PersistentDictionary* getOrAddDictionary(const std::string& key,
                                           const plat::PersistentItems* items = nullptr) override;
  // The same operations under the preferences file's names.
  PersistentDictionary* getTypedDictionary(const std::string& key) { return getDictionary(key); }
  PersistentDictionary* getOrAddTypedDictionary(const std::string& key, const plat::PersistentItems* items = nullptr) {
    return getOrAddDictionary(key, items);
  }
};

// An array (type code 10) whose elements are recognised as host-typed values.
class PersistentArray : public plat::PersistentArray {
 public:
  // A new array node under the key with the items' nodes appended in order.
  explicit PersistentArray(const plat::PersistentItems* items = nullptr, const std::string& key = std::string());
  // Over an existing node (one reference taken over).
  explicit PersistentArray(json::Node* node);

  plat::PersistentData* item(uint32_t index) override;

  // The element when it is an array; null otherwise. Arrays of arrays are
  // typed too, so that a host-typed value in a new one is recognised.
  PersistentArray* getArray(uint32_t index) override;
  // The same, or a new array of the items inserted at the index (nothing is
  // inserted past the count) and returned.
  PersistentArray* getOrInsertArray(uint32_t index, const plat::PersistentItems* items = nullptr) override;
  PersistentArray* getTypedArray(uint32_t index) { return getArray(index); }
  PersistentArray* getOrInsertTypedArray(uint32_t index, const plat::PersistentItems* items = nullptr) {
    return getOrInsertArray(index, items);
  }

  // Per host-typed kind: the element when it is of that kind, null
  // otherwise; and the same, or a new value of the default (with an empty
  // key) inserted at the index (nothing is inserted past the count) and
  // returned.
  virtual PersistentArtboardPoint* getArtboardPoint(uint32_t index);
  virtual PersistentArtboardPoint* getOrInsertArtboardPoint(uint32_t index, const ArtboardPoint& value);
  virtual PersistentArtboardRect* getArtboardRect(uint32_t index);
  virtual PersistentArtboardRect* getOrInsertArtboardRect(uint32_t index, const ArtboardRect& value);
  virtual PersistentArtColor* getArtColor(uint32_t index);
  virtual PersistentArtColor* getOrInsertArtColor(uint32_t index, const ArtColor& value);
  virtual PersistentColor* getColor(uint32_t index);
  virtual PersistentColor* getOrInsertColor(uint32_t index, const Color& value);
  // The element when it is an object that no host-typed kind claims; null
  // otherwise.
  virtual PersistentDictionary* getTypedDictionary(uint32_t index);
  // The same, or a new dictionary of the items inserted at the index and
  // returned.
  virtual PersistentDictionary* getOrInsertTypedDictionary(uint32_t index,
                                                           const plat::PersistentItems* items = nullptr);
  virtual PersistentFont* getFont(uint32_t index);
  // A null font stores the host's default font.
  virtual PersistentFont* getOrInsertFont(uint32_t index, Font* font, double size);
  virtual PersistentMatrix* getMatrix(uint32_t index);
  virtual PersistentMatrix* getOrInsertMatrix(uint32_t index, const TransformMatrix& value);
  virtual PersistentPoint* getPoint(uint32_t index);
  virtual PersistentPoint* getOrInsertPoint(uint32_t index, const Point& value);
  virtual PersistentRect* getRect(uint32_t index);
  virtual PersistentRect* getOrInsertRect(uint32_t index, const Rect& value);
  virtual PersistentSize* getSize(uint32_t index);
  virtual PersistentSize* getOrInsertSize(uint32_t index, const Size& value);
};

}  // namespace aip
}  // namespace qdn
