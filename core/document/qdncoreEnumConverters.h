// Conversions between the framework's codes and the host's at the boundary:
// art types and type masks, art attributes, paint orders, hit requests,
// paragraph justification and the text-feature enumerations (the pin points'
// __pinPointToAip is with the artboard rectangle, qdnaipArtboardRect.h). All
// are pure; a value outside a table gives the default named with it.
#pragma once

#include <AIArt.h>

#include <cstdint>
#include <vector>

#include "qdncoreArtTypes.h"

namespace qdn {
namespace core {

// The framework type of a host art type; ArtTypeUnknown for any other value.
ArtType __artTypeFromHost(ASInt16 hostType);

// The host art types of a mask, one per set bit in bit order; ArtTypeMaskAll
// gives the one entry kAnyArt. Bits above ArtTypeMaskLegacyText add nothing.
std::vector<ASInt16> __hostArtTypesFromMask(int32_t mask);

// The host attribute bits of ArtAttribute bits, without the match-only bits;
// other bits are dropped.
ASUInt32 __artAttributesToHost(uint32_t attributes);

// The same with the match-only bits, for art-matching requests.
ASUInt32 __matchAttributesToHost(uint32_t attributes);

// The host paint order of a PaintOrder; kPlaceAboveAll for any other code.
ASInt16 __paintOrderToHost(int32_t order);
// Art bounds options (1 .. 128) and art transform options to host bits;
// bits outside the tables are not passed.
ASInt32 __boundsOptionsToHost(uint32_t options);
ASInt32 __transformOptionsToHost(uint32_t options);
// Art expand options: bits 1 .. 64 pass; 128, 256 and 512 become 16384,
// 32768 and 65536; higher bits are not passed.
ASInt32 __expandOptionsToHost(uint32_t options);

// Hit requests, both ways: 7, 9, -65537 and -1 pass unchanged; any other
// value keeps only its bits 0x1, 0x2, 0x4, 0x8, 0x10 and 0x10000.
int32_t __hitRequestFromHost(int32_t request);
int32_t __hitRequestToHost(int32_t request);

// Paragraph justification: host 0 to 6 are 100, 110, 120, 200, 210, 220 and
// 300. From the host, any other value gives 100; to the host, any other code
// gives 0.
int32_t __paraJustificationFromHost(int32_t justification);
int32_t __paraJustificationToHost(int32_t justification);

// The text-feature enumerations. Host values 0, 1, 2 ... become 100, 110,
// 120 (the 100 family) or 10, 20, 30 ... (the others), and back. From the
// host, a value outside the family gives 100 in the 100 family and 0 in the
// others; to the host, a code outside the family, or its first code, gives 0.
int32_t __textEnumFromHost100(int32_t value);  // three values: 100, 110, 120
int32_t __textEnumToHost100(int32_t code);
int32_t __textEnumFromHost2(int32_t value);  // 10, 20
int32_t __textEnumToHost2(int32_t code);
int32_t __textEnumFromHost3(int32_t value);  // 10 .. 30
int32_t __textEnumToHost3(int32_t code);
int32_t __textEnumFromHost4(int32_t value);  // 10 .. 40; also the kerning type
int32_t __textEnumToHost4(int32_t code);
int32_t __textEnumFromHost5(int32_t value);  // 10 .. 50
int32_t __textEnumToHost5(int32_t code);

}  // namespace core
}  // namespace qdn
