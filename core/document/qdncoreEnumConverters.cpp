/*
 * Translates the framework's public codes and option bits into the host's values and back. Art
 * types and attributes go through tables that are scanned row by row, regularly spaced text codes
 * through a shared pair of formulas, and the remaining options through explicit bit mappings.
 * Nothing here keeps state or reports an error: an unknown code becomes a fallback value and an
 * unknown bit is dropped, so a caller that must tell them apart has to check beforehand.
 */
#include "qdncoreEnumConverters.h"

#include <utility>

namespace qdn {
namespace core {

namespace {

// One row ties together the three forms of an art type, so a new type needs a single row to be
// known both to the lookup by host type and to the mask conversion.
struct ArtTypeRow {
  ArtType type;
  ArtTypeMask bit;
  ASInt16 hostType;
};

// In the order of the mask's bits.
const ArtTypeRow kArtTypes[] = {
    {ArtTypeGroup, ArtTypeMaskGroup, kGroupArt},
    {ArtTypePath, ArtTypeMaskPath, kPathArt},
    {ArtTypeCompoundPath, ArtTypeMaskCompoundPath, kCompoundPathArt},
    {ArtTypePlaced, ArtTypeMaskPlaced, kPlacedArt},
    {ArtTypeRaster, ArtTypeMaskRaster, kRasterArt},
    {ArtTypePluginGroup, ArtTypeMaskPluginGroup, kPluginGroupArt},
    {ArtTypeMesh, ArtTypeMaskMesh, kMeshArt},
    {ArtTypeTextFrame, ArtTypeMaskTextFrame, kTextFrameArt},
    {ArtTypeSymbol, ArtTypeMaskSymbol, kSymbolArt},
    {ArtTypeForeign, ArtTypeMaskForeign, kForeignArt},
    {ArtTypeLegacyText, ArtTypeMaskLegacyText, kLegacyTextArt},
};

// `matchOnly` marks attributes that are passed on only when art is being matched; the other
// conversion leaves them out.
struct AttributeRow {
  uint32_t attribute;
  ASUInt32 hostBit;
  bool matchOnly;
};

const AttributeRow kAttributes[] = {
    {ArtAttributeSelected, kArtSelected, false},
    {ArtAttributeFullySelected, kArtFullySelected, false},
    {ArtAttributeLocked, kArtLocked, false},
    {ArtAttributeHidden, kArtHidden, false},
    {ArtAttributeHost0x10, kArtAttr0x10, false},
    {ArtAttributeHost0x20, kArtAttr0x20, false},
    {ArtAttributeHost0x1000, kArtIsClipMask, false},
    {ArtAttributeHost0x10000, kArtAttr0x10000, false},
    {ArtAttributeHost0x200, kArtAttr0x200, false},
    {ArtAttributeHost0x400, kArtAttr0x400, false},
    {ArtAttributeHost0x40000, kArtAttr0x40000, false},
    {ArtAttributeHost0x800, kArtAttr0x800, false},
    {ArtAttributeMatchHost0x40, kArtAttr0x40, true},
    {ArtAttributeMatchHost0x80, kArtAttr0x80, true},
    {ArtAttributeMatchHost0x100, kArtAttr0x100, true},
    {ArtAttributeMatchHost0x2000, kArtAttr0x2000, true},
    {ArtAttributeMatchHost0x4000, kArtAttr0x4000, true},
    {ArtAttributeMatchHost0x8000, kArtAttr0x8000, true},
    {ArtAttributeMatchHost0x20000, kArtAttr0x20000, true},
    {ArtAttributeMatchHost0x80000, kArtAttr0x80000, true},
};

// Collects the host bit of each requested row. Bits without a row vanish, as do match-only ones
// unless `withMatchOnly` is set.
ASUInt32 attributesToHost(uint32_t attributes, bool withMatchOnly) {
  ASUInt32 host = 0;
  for (const AttributeRow& row : kAttributes)
    if ((attributes & row.attribute) && (withMatchOnly || !row.matchOnly)) host |= row.hostBit;
  return host;
}

// Host paragraph justification 0, 1, 2 ... is the code at that index.
const int32_t kParaJustifications[] = {100, 110, 120, 200, 210, 220, 300};

// A family of `count` codes first, first + 10, ... standing for the host
// values 0 .. count - 1.
int32_t codeFromHost(int32_t value, int32_t count, int32_t first, int32_t fallback) {
  // With count 3 and first 100, the value 2 gives 120, while 3 or -1 gives the fallback.
  return value >= 0 && value < count ? first + 10 * value : fallback;
}

// The host value of a code of such a family; 0 for the first code and for
// any code outside the family.
int32_t codeToHost(int32_t code, int32_t count, int32_t first) {
  // Starts at 1 because 0 is already the answer when nothing matches. With count 3 and first 100,
  // code 120 gives 2 and code 130 gives 0.
  for (int32_t value = 1; value < count; ++value)
    if (code == first + 10 * value) return value;
  return 0;
}

// The same in both directions: the host and the framework share these bits.
int32_t hitRequest(int32_t request) {
  // The two negative requests are the ones that need this exception: the mask below would cut -1
  // down to 0x1001F and -65537 to 0x1F. 7 and 9 would pass the mask unchanged.
  if (request == 7 || request == 9 || request == -65537 || request == -1) return request;
  // Keeps bits 0 to 4 and bit 16, so 0x25 becomes 0x05.
  return request & 0x1001F;
}

}  // namespace

// A host type without a row, kAnyArt included, reads as ArtTypeUnknown.
ArtType __artTypeFromHost(ASInt16 hostType) {
  for (const ArtTypeRow& row : kArtTypes)
    if (row.hostType == hostType) return row.type;
  return ArtTypeUnknown;
}

// The result follows the table's order, not the order in which the document gathers art. A mask
// without a known bit gives an empty list, so a caller that takes `front()` must pass a bit that
// has a row.
std::vector<ASInt16> __hostArtTypesFromMask(int32_t mask) {
  // Tested before the rows so that a request for all art stays one host query instead of one for
  // each type.
  if (mask == ArtTypeMaskAll) return {kAnyArt};
  std::vector<ASInt16> hostTypes;
  for (const ArtTypeRow& row : kArtTypes)
    if (mask & row.bit) hostTypes.push_back(row.hostType);
  return hostTypes;
}

// Match-only attributes are silently left out here; use __matchAttributesToHost when they must
// count.
ASUInt32 __artAttributesToHost(uint32_t attributes) { return attributesToHost(attributes, false); }

ASUInt32 __matchAttributesToHost(uint32_t attributes) { return attributesToHost(attributes, true); }

ASInt16 __paintOrderToHost(int32_t order) {
  switch (order) {
    case PaintOrderAbove: return kPlaceAbove;
    case PaintOrderBelow: return kPlaceBelow;
    case PaintOrderInsideOnTop: return kPlaceInsideOnTop;
    case PaintOrderInsideAtBottom: return kPlaceInsideOnBottom;
    case PaintOrderBelowAll: return kPlaceBelowAll;
    // PaintOrderAboveAll has no case of its own, so it and any unknown order end here.
    default: return kPlaceAboveAll;
  }
}

// The low seven bits keep their places, while 128, 256 and 512 move up to bits 14, 15 and 16:
// options 129 becomes 16385. Higher bits are dropped.
ASInt32 __expandOptionsToHost(uint32_t options) {
  ASInt32 host = static_cast<ASInt32>(options & 0x7F);
  if (options & 128) host |= 16384;
  if (options & 256) host |= 32768;
  if (options & 512) host |= 65536;
  return host;
}

// Each bit moves down one place, so 6 becomes 3. Options 48 (32 and 16) becomes 24, but 20 (16 and
// 4) becomes 2, because 4 suppresses 16.
ASInt32 __boundsOptionsToHost(uint32_t options) {
  // Framework bit 1 has no host bit; 16 passes only without 4.
  ASInt32 host = 0;
  if (options & 2) host |= 1;
  if (options & 4) host |= 2;
  if (options & 8) host |= 4;
  if ((options & 16) && !(options & 4)) host |= 8;
  if (options & 32) host |= 16;
  if (options & 64) host |= 32;
  if (options & 128) host |= 64;
  return host;
}

ASInt32 __transformOptionsToHost(uint32_t options) {
  // Six of the bits keep their value; 8 and 16 do not, so the options cannot be passed through as
  // they are: 24 becomes 1032.
  static const std::pair<uint32_t, ASInt32> kBits[] = {{1, 1},     {2, 2},   {4, 4},   {8, 1024},
                                                       {16, 8},    {32, 32}, {64, 64}, {128, 128}};
  ASInt32 host = 0;
  for (const auto& [bit, hostBit] : kBits)
    if (options & bit) host |= hostBit;
  return host;
}

// Reading and writing share one function, so a request that passed once passes again unchanged.
int32_t __hitRequestFromHost(int32_t request) { return hitRequest(request); }

int32_t __hitRequestToHost(int32_t request) { return hitRequest(request); }

// The codes are unevenly spaced (120 is followed by 200), hence a table instead of the formula. A
// value outside it reads as 100, the same as host value 0.
int32_t __paraJustificationFromHost(int32_t justification) {
  const int32_t count = static_cast<int32_t>(sizeof kParaJustifications / sizeof kParaJustifications[0]);
  return justification >= 0 && justification < count ? kParaJustifications[justification] : 100;
}

// The position in the table is the host value: 200 gives 3. An unknown code gives 0, which reads
// back as 100.
int32_t __paraJustificationToHost(int32_t justification) {
  const int32_t count = static_cast<int32_t>(sizeof kParaJustifications / sizeof kParaJustifications[0]);
  for (int32_t value = 0; value < count; ++value)
    if (kParaJustifications[value] == justification) return value;
  return 0;
}

// The last digit or digits of these names tell the families apart. This one falls back to its own
// first code, 100, so an unexpected host value looks like 0.
int32_t __textEnumFromHost100(int32_t value) { return codeFromHost(value, 3, 100, 100); }
int32_t __textEnumToHost100(int32_t code) { return codeToHost(code, 3, 100); }
// The families from here on start at 10 and fall back to 0, which is none of their codes, so an
// unexpected host value stays recognisable. Writing that 0 back gives host value 0, the same as
// code 10.
int32_t __textEnumFromHost2(int32_t value) { return codeFromHost(value, 2, 10, 0); }
int32_t __textEnumToHost2(int32_t code) { return codeToHost(code, 2, 10); }
int32_t __textEnumFromHost3(int32_t value) { return codeFromHost(value, 3, 10, 0); }
int32_t __textEnumToHost3(int32_t code) { return codeToHost(code, 3, 10); }
int32_t __textEnumFromHost4(int32_t value) { return codeFromHost(value, 4, 10, 0); }
int32_t __textEnumToHost4(int32_t code) { return codeToHost(code, 4, 10); }
int32_t __textEnumFromHost5(int32_t value) { return codeFromHost(value, 5, 10, 0); }
int32_t __textEnumToHost5(int32_t code) { return codeToHost(code, 5, 10); }

}  // namespace core
}  // namespace qdn
