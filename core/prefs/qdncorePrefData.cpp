/*
 * Turns stored preference values into typed handles and manages the counted record behind them. A
 * value object enters prefDataFromPersistent, which finds its row in one table by type code, or
 * for a dictionary by testing its keys, lets that row make an empty handle, and attaches the node
 * and the value to the handle's record. Typed gets of the containers end in __assignFound, which
 * runs the same factory and then checks the kind of the result. Copied handles share the record
 * through its count; entering, reassigning and deleting records need the core registry.
 */
#include "qdncorePrefData.h"

#include <initializer_list>
#include <memory>

#include "qdnaipPersistent.h"
#include "qdncoreArrayPref.h"
#include "qdncoreBoolPref.h"
#include "qdncoreDictionaryPref.h"
#include "qdncoreFontPref.h"
#include "qdncoreHostValuePrefs.h"
#include "qdncoreNumberPref.h"
#include "qdncorePrefDataPrivate.h"
#include "qdncoreStringPref.h"
#include "qdncoreStylePrefs.h"
#include "qdnjsonText.h"

namespace qdn {
namespace core {

namespace {

// Asks for emptiness explicitly, since a class's default constructor may make a new value. The
// record must start empty: __attachPrefValue overwrites its two pointers without freeing what they
// held.
template <class Handle>
PrefData* makeEmpty() {
  return new Handle(__EmptyPref());
}

// The rows, in the order of the typed operations.
const __PrefRow kRows[] = {
    {PrefTypeArray, plat::kPersistentArrayCode, nullptr, makeEmpty<ArrayPref>},
    {PrefTypeArtboardPoint, aip::kPersistentArtboardPointCode, nullptr, makeEmpty<ArtboardPointPref>},
    {PrefTypeArtboardRect, aip::kPersistentArtboardRectCode, nullptr, makeEmpty<ArtboardRectPref>},
    {PrefTypeArtColor, aip::kPersistentArtColorCode, nullptr, makeEmpty<ArtColorPref>},
    {PrefTypeBool, plat::kPersistentBoolCode, nullptr, makeEmpty<BoolPref>},
    {PrefTypeColor, aip::kPersistentColorCode, nullptr, makeEmpty<ColorPref>},
    {PrefTypeDashStyle, plat::kPersistentDictionaryCode, __isDashStyleDict, makeEmpty<DashStylePref>},
    {PrefTypeDashStyleMap, plat::kPersistentDictionaryCode, __isDashStyleMapDict, makeEmpty<DashStyleMapPref>},
    {PrefTypeDictionary, plat::kPersistentDictionaryCode, nullptr, makeEmpty<DictionaryPref>},
    {PrefTypeFillStyle, plat::kPersistentDictionaryCode, __isFillStyleDict, makeEmpty<FillStylePref>},
    {PrefTypeFillStyleMap, plat::kPersistentDictionaryCode, __isFillStyleMapDict, makeEmpty<FillStyleMapPref>},
    {PrefTypeFont, aip::kPersistentFontCode, nullptr, makeEmpty<FontPref>},
    {PrefTypeTransformMatrix, aip::kPersistentMatrixCode, nullptr, makeEmpty<TransformMatrixPref>},
    {PrefTypeNumber, plat::kPersistentNumberCode, nullptr, makeEmpty<NumberPref>},
    {PrefTypePathStyle, plat::kPersistentDictionaryCode, __isPathStyleDict, makeEmpty<PathStylePref>},
    {PrefTypePathStyleMap, plat::kPersistentDictionaryCode, __isPathStyleMapDict, makeEmpty<PathStyleMapPref>},
    {PrefTypePoint, aip::kPersistentPointCode, nullptr, makeEmpty<PointPref>},
    {PrefTypeRect, aip::kPersistentRectCode, nullptr, makeEmpty<RectPref>},
    {PrefTypeSize, aip::kPersistentSizeCode, nullptr, makeEmpty<SizePref>},
    {PrefTypeString, plat::kPersistentStringCode, nullptr, makeEmpty<StringPref>},
    {PrefTypeStrokeStyle, plat::kPersistentDictionaryCode, __isStrokeStyleDict, makeEmpty<StrokeStylePref>},
    {PrefTypeStrokeStyleMap, plat::kPersistentDictionaryCode, __isStrokeStyleMapDict, makeEmpty<StrokeStyleMapPref>},
};

// The order in which the factory tries the style tests on a dictionary. A
// stroke style (and its map) holds a fill style's keys as well, so the stroke
// tests come before the fill tests; a path style holds both.
const PrefType kStyleOrder[] = {
    PrefTypeDashStyleMap, PrefTypeDashStyle, PrefTypeStrokeStyleMap, PrefTypeStrokeStyle,
    PrefTypeFillStyleMap, PrefTypeFillStyle, PrefTypePathStyleMap,   PrefTypePathStyle,
};

// The row of a dictionary value: the first style row whose test passes, else
// the dictionary row.
const __PrefRow* dictionaryRow(aip::PersistentDictionary* dict) {
  // Row and test are used unchecked, so a code listed in kStyleOrder needs a row in kRows that has
  // a style test.
  for (PrefType code : kStyleOrder) {
    const __PrefRow* row = __prefRow(code);
    if (row->styleTest(dict)) return row;
  }
  return __prefRow(PrefTypeDictionary);
}

// ---------------------------------------------------------------------------
// Key tests of the style layouts.

// Whether the dictionary's item for the key gives a value.
bool present(aip::PersistentDictionary* dict, const std::string& key) {
  // The container gives a value object that the caller must delete, even when only its presence
  // matters.
  plat::PersistentData* found = dict->item(key);
  delete found;
  return found != nullptr;
}

// Stops at the first missing key. Further keys in the dictionary do no harm, which is why a stroke
// style also passes the fill test.
bool allPresent(aip::PersistentDictionary* dict, std::initializer_list<std::string> keys) {
  for (const std::string& key : keys) {
    if (!present(dict, key)) return false;
  }
  return true;
}

// Whether the member under the key is present and an art colour object.
bool artColorMember(aip::PersistentDictionary* dict, const std::string& key) {
  // The node comes with a reference of its own, which has to be released apart from deleting the
  // value object.
  plat::PersistentData* found = dict->item(key);
  json::Node* node = found ? found->node() : nullptr;
  const bool isArtColor = aip::isArtColorNode(node);
  json::releaseNode(node);
  delete found;
  return isArtColor;
}

// Whether the member under the key is a dictionary that passes the test.
bool dictionaryMember(aip::PersistentDictionary* dict, const std::string& key,
                      bool (*test)(aip::PersistentDictionary*)) {
  // A member of another kind gives null here and fails without the test being run. The test reads
  // the member, so the delete has to wait for its result.
  aip::PersistentDictionary* member =
      plat::ofKind<aip::PersistentDictionary>(dict->item(key), plat::kPersistentDictionaryCode);
  const bool passes = member && test(member);
  delete member;
  return passes;
}

bool dashMapKeys(aip::PersistentDictionary* dict) {
  return allPresent(dict, {__kDashLengthsKnownKey, __kDashCountKnownKey, __kDashOffsetKnownKey});
}

// Only presence is tested: a text under the count key would still pass.
bool dashKeys(aip::PersistentDictionary* dict) {
  return allPresent(dict, {__kDashLengthsKey, __kDashCountKey, __kDashOffsetKey});
}

// Unlike fillKeys, this asks nothing about the kind of the colour entry, because a map does not
// hold an art colour there.
bool fillMapKeys(aip::PersistentDictionary* dict) { return allPresent(dict, {__kColorKnownKey, __kOverprintKnownKey}); }

// A number under the colour key fails here, so a dictionary with just these two keys then ends up
// as a plain dictionary.
bool fillKeys(aip::PersistentDictionary* dict) {
  return artColorMember(dict, __kColorKey) && present(dict, __kOverprintKey);
}

}  // namespace

// ---------------------------------------------------------------------------
// The record and the registry

void __attachPrefValue(PrefData& handle, json::Node* node, plat::PersistentData* value) {
  // Expects a record without node or value. The node has to be set before the registering, which
  // uses it as the map key.
  __IntPrefData* record = handle.__record();
  record->node = node;
  record->value = value;
  __registerShared(&CoreGlobals::preferences, record);
}

// Codes without a row, such as PrefTypeNone, give null; __getRow and __getOrAddRow dereference the
// answer unchecked and so may be called only with codes from the table.
const __PrefRow* __prefRow(PrefType code) {
  for (const __PrefRow& row : kRows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

const __PrefRow* __prefRowForValue(int32_t valueCode) {
  // Nine rows share the dictionary code. Without this line the loop would stop at the first of
  // them, and a plain dictionary would be reported as PrefTypeDashStyle (70) instead of
  // PrefTypeDictionary (90).
  if (valueCode == plat::kPersistentDictionaryCode) return __prefRow(PrefTypeDictionary);
  for (const __PrefRow& row : kRows) {
    if (row.valueCode == valueCode) return &row;
  }
  return nullptr;
}

// The type code alone settles every kind but dictionaries. For those the first look-up gives the
// plain dictionary row, which the key tests may then replace; they need the host bridge's class,
// hence the cast.
const __PrefRow* __factoryRow(plat::PersistentData* value) {
  const __PrefRow* row = value ? __prefRowForValue(value->typeCode()) : nullptr;
  if (!row || row->valueCode != plat::kPersistentDictionaryCode) return row;
  aip::PersistentDictionary* dict = dynamic_cast<aip::PersistentDictionary*>(value);
  return dict ? dictionaryRow(dict) : nullptr;
}

// Chosen over the key-addressed template by the array type and the index: an element is placed by
// position, not by its own key.
void __attachNew(aip::PersistentArray& container, uint32_t index, plat::PersistentData* made) {
  container.insertAt(index, made);
}

// The collected pointers still belong to the items' records, so the items must stay alive while
// the list is in use.
void __persistentItems(const PrefItems* items, plat::PersistentItems& values) {
  if (!items) return;
  for (PrefData* item : *items) {
    if (item) values.push_back(item->persistentData());
  }
}

// Builds the new handle before deleting the old one, so a refusal leaves the caller's pointer as
// it was. That pointer must be null or own its handle, since it is deleted on success.
bool __handOver(plat::PersistentData* value, PrefData*& out) {
  PrefData* made = prefDataFromPersistent(value);
  // A value that no handle class takes answers false, like an absent one: a
  // true answer must come with a handle the caller can use.
  if (!made) return false;
  delete out;
  out = made;
  return true;
}

// Only a missing value leaves the pointer alone here; a null handle still replaces the old one.
bool __handOverRemoved(plat::PersistentData* value, PrefData*& out) {
  if (!value) return false;
  PrefData* made = prefDataFromPersistent(value);
  delete out;
  out = made;
  return true;
}

// The getter filters by value code only, so a plain dictionary asked for as a fill style gets this
// far and is turned down by the dataType comparison. On a match the record's count goes from 1 to
// 2 with the assignment and back to 1 when the temporary handle is deleted, leaving `out` as its
// holder. On a mismatch it drops to 0 and the record goes too.
bool __assignFound(const __PrefRow& row, plat::PersistentData* found, PrefData& out) {
  PrefData* made = prefDataFromPersistent(found);
  const bool matches = made && made->dataType() == row.code;
  if (matches) out = *made;
  delete made;
  return matches;
}

// ---------------------------------------------------------------------------
// PrefData

PrefData::PrefData() : data_(new __IntPrefData) {}

// The fallback record keeps the rule that a living handle has a record, even if the source has
// none.
PrefData::PrefData(const PrefData& other) : data_(other.data_) {
  if (data_) ++data_->refCount;
  else data_ = new __IntPrefData;
}

PrefData::~PrefData() {
  __releaseShared(&CoreGlobals::preferences, data_);
  data_ = nullptr;
}

PrefData& PrefData::operator=(const PrefData& other) {
  // Without a core registry the old record could not be released, so the handle keeps it rather
  // than taking another.
  if (&other == this || !coreGlobals() || !data_ || !other.data_) return *this;
  __IntPrefData* taken = other.data_;
  ++taken->refCount;  // first, so that sharing the same record keeps it alive
  __releaseShared(&CoreGlobals::preferences, data_);
  data_ = taken;
  return *this;
}

bool PrefData::isEmpty() const { return !data_ || !data_->value; }

bool PrefData::operator==(const PrefData& other) const {
  if (!data_) return !other.data_;
  if (isEmpty() || other.isEmpty()) return isEmpty() && other.isEmpty();
  // Nodes are compared, not records, because two look-ups of one key make two records over the
  // same node.
  return data_->node == other.data_->node;
}

bool PrefData::operator!=(const PrefData& other) const { return !(*this == other); }

// Goes by the type code without running the style tests, so this base version answers
// PrefTypeDictionary for a dictionary of any layout.
PrefType PrefData::dataType() const {
  if (isEmpty()) return PrefTypeNone;
  const __PrefRow* row = __prefRowForValue(data_->value->typeCode());
  return row ? row->code : PrefTypeNone;
}

std::string PrefData::key() const { return isEmpty() ? std::string() : data_->value->key(); }

bool PrefData::setKey(const std::string& key) {
  return !isEmpty() && data_->value->setKey(key);
}

std::string PrefData::jsonText() const {
  // The text is written from the node, so it includes changes made through other handles over it.
  if (isEmpty() || !data_->node) return std::string();
  return json::write(data_->node, false, 0);
}

plat::PersistentData* PrefData::persistentData() const { return data_ ? data_->value : nullptr; }

// ---------------------------------------------------------------------------
// Factories

PrefData* prefDataFromPersistent(plat::PersistentData* value) {
  // Takes ownership at once, so the early returns below delete the value. A new record is made
  // even if another handle already holds the same node.
  std::unique_ptr<plat::PersistentData> owned(value);
  if (!value) return nullptr;
  // This reference is not covered by `owned`; the refusing branch and the catch block release it
  // by hand until the record takes it.
  json::Node* node = value->node();
  if (!node) return nullptr;
  const __PrefRow* row = __factoryRow(value);
  if (!row || !row->make) {
    json::releaseNode(node);
    return nullptr;
  }
  // Memory running out on the way leaves nothing behind: the handle's
  // record holds the node and the value from the attaching on.
  std::unique_ptr<PrefData> made;
  try {
    made.reset(row->make());
  } catch (...) {
    // Refusal: raised on.
    json::releaseNode(node);
    throw;
  }
  __attachPrefValue(*made, node, owned.release());
  return made.release();
}

PrefData* prefDataFromJSON(const std::string& text) {
  // The root is wrapped as the host bridge's containers wrap a member.
  return prefDataFromPersistent(aip::wrapRecognisedNode(json::parse(text)));
}

// ---------------------------------------------------------------------------
// Style key tests

bool __isDashStyleMapDict(aip::PersistentDictionary* dict) { return dict && dashMapKeys(dict); }

bool __isDashStyleDict(aip::PersistentDictionary* dict) { return dict && dashKeys(dict); }

bool __isFillStyleMapDict(aip::PersistentDictionary* dict) { return dict && fillMapKeys(dict); }

bool __isFillStyleDict(aip::PersistentDictionary* dict) { return dict && fillKeys(dict); }

// The dash entry must itself be a dictionary with the dash map's keys. If a dictionary has all the
// other keys listed here but no dash entry, this test fails and the factory goes on to the fill
// map test, which passes.
bool __isStrokeStyleMapDict(aip::PersistentDictionary* dict) {
  return dict && fillMapKeys(dict) &&
         allPresent(dict, {__kWidthKnownKey, __kCapKnownKey, __kJoinKnownKey, __kMiterLimitKnownKey}) &&
         dictionaryMember(dict, __kDashKnownKey, dashMapKeys);
}

// The same shape with the plain keys; through fillKeys the colour must be an art colour.
bool __isStrokeStyleDict(aip::PersistentDictionary* dict) {
  return dict && fillKeys(dict) && allPresent(dict, {__kWidthKey, __kCapKey, __kJoinKey, __kMiterLimitKey}) &&
         dictionaryMember(dict, __kDashKey, dashKeys);
}

// Reaches three levels down: the path map, its stroke map, and the dash map inside that. One
// missing key at the lowest level makes the whole test fail.
bool __isPathStyleMapDict(aip::PersistentDictionary* dict) {
  return dict &&
         allPresent(dict, {__kFillPaintKnownKey, __kStrokePaintKnownKey, __kEvenOddKnownKey, __kResolutionKnownKey}) &&
         dictionaryMember(dict, __kFillKnownKey, fillMapKeys) &&
         dictionaryMember(dict, __kStrokeKnownKey, __isStrokeStyleMapDict);
}

// The nested fill needs at least the fill keys, so a stroke style stored there would pass too.
bool __isPathStyleDict(aip::PersistentDictionary* dict) {
  return dict && allPresent(dict, {__kFillPaintKey, __kStrokePaintKey, __kEvenOddKey, __kResolutionKey}) &&
         dictionaryMember(dict, __kFillKey, fillKeys) && dictionaryMember(dict, __kStrokeKey, __isStrokeStyleDict);
}

}  // namespace core
}  // namespace qdn
