// The conversions between the framework's codes and the host's.

#include "qdncoreEnumConverters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {
namespace qdncoreEnumConvertersTest {

using namespace qdn::core;

// Framework art type, host art type, mask bit.
struct ArtTypeRow {
  // These codes rise in steps of ten within a hundred and are not a formula of the host value: 200
  // is host type 7, 300 is 9.
  int32_t type;
  int16_t host;
  int32_t bit;
};
// The mask bits run without a gap from 1 to 1024, while the host's types skip 4 to 6 and 8. A type
// therefore cannot be computed from its bit and needs a table.
const ArtTypeRow kArtTypes[] = {
    {100, 1, 1},    {110, 2, 2},     {120, 3, 4},     {200, 7, 8},     {300, 9, 16},     {310, 10, 32},
    {320, 11, 64},  {330, 12, 128},  {340, 13, 256},  {350, 14, 512},  {360, 15, 1024},
};

TEST(EnumConverters, HostArtTypes) {
  for (const ArtTypeRow& row : kArtTypes) {
    SCOPED_TRACE(row.host);
    EXPECT_EQ(__artTypeFromHost(row.host), row.type);
  }
  // These are the gaps in the host's numbering, values beyond 15 and the ends of the 16-bit range.
  // They give 0, which is no framework type.
  for (int16_t host : {-32768, -1, 0, 4, 5, 6, 8, 16, 17, 100, 32767}) {
    SCOPED_TRACE(host);
    EXPECT_EQ(__artTypeFromHost(host), 0);
  }
}

TEST(EnumConverters, HostArtTypesOfAMask) {
  for (const ArtTypeRow& row : kArtTypes) {
    SCOPED_TRACE(row.bit);
    EXPECT_EQ(__hostArtTypesFromMask(row.bit), std::vector<int16_t>{row.host});
  }
  struct Row {
    int32_t mask;
    std::vector<int16_t> hosts;
  };
  // The types come out in ascending bit order: 0x81 is 0x80 and 1, giving 1 and then 12. A mask of
  // -1 is a case of its own, the single host value -1. In other masks the bits above 0x400 are
  // ignored, so 0x800 gives an empty list.
  const Row rows[] = {
      {0x80, {12}},
      {0x81, {1, 12}},
      {0, {}},
      {-1, {-1}},
      {0x800, {}},
      {0x7FFFF800, {}},
      {0x7FF, {1, 2, 3, 7, 9, 10, 11, 12, 13, 14, 15}},
      {0x7FFFFFFF, {1, 2, 3, 7, 9, 10, 11, 12, 13, 14, 15}},
      {-2, {2, 3, 7, 9, 10, 11, 12, 13, 14, 15}},  // every bit but the first: no "any type"
      {0x401, {1, 15}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mask);
    EXPECT_EQ(__hostArtTypesFromMask(row.mask), row.hosts);
  }
}

// ArtAttribute bit, host bit, match only.
struct AttributeRow {
  uint32_t attribute;
  uint32_t host;
  // Such an attribute can be searched for but not set: __matchAttributesToHost translates it and
  // __artAttributesToHost drops it.
  bool matchOnly;
};
// The lowest twelve attribute bits work in both converters, the next eight for matching alone. The
// host orders its bits differently, so 2 becomes 0x8 while 4 becomes 0x2.
const AttributeRow kAttributes[] = {
    {1, 0x1, false},          {2, 0x8, false},          {4, 0x2, false},          {8, 0x4, false},
    {16, 0x10, false},        {32, 0x20, false},        {64, 0x1000, false},      {128, 0x10000, false},
    {256, 0x200, false},      {512, 0x400, false},      {1024, 0x40000, false},   {2048, 0x800, false},
    {0x1000, 0x40, true},     {0x2000, 0x80, true},     {0x4000, 0x100, true},    {0x8000, 0x2000, true},
    {0x10000, 0x4000, true},  {0x20000, 0x8000, true},  {0x40000, 0x20000, true}, {0x80000, 0x80000, true},
};

TEST(EnumConverters, AttributesOneBitAtATime) {
  for (const AttributeRow& row : kAttributes) {
    SCOPED_TRACE(row.attribute);
    EXPECT_EQ(__artAttributesToHost(row.attribute), row.matchOnly ? 0u : row.host);
    EXPECT_EQ(__matchAttributesToHost(row.attribute), row.host);
  }
  // Bits 20 to 31 have no row in the table and must disappear, not pass through unchanged.
  for (int bit = 20; bit < 32; ++bit) {
    SCOPED_TRACE(bit);
    EXPECT_EQ(__artAttributesToHost(1u << bit), 0u);
    EXPECT_EQ(__matchAttributesToHost(1u << bit), 0u);
  }
}

TEST(EnumConverters, AttributeSets) {
  // The expected sets are gathered from the table, so a row added there is covered here as well.
  uint32_t plainHost = 0, allHost = 0;
  for (const AttributeRow& row : kAttributes) {
    allHost |= row.host;
    if (!row.matchOnly) plainHost |= row.host;
  }
  EXPECT_EQ(__artAttributesToHost(0), 0u);
  EXPECT_EQ(__matchAttributesToHost(0), 0u);
  EXPECT_EQ(__artAttributesToHost(0xFFFFFFFF), plainHost);
  EXPECT_EQ(__matchAttributesToHost(0xFFFFFFFF), allHost);
  // 0xFFF holds exactly the twelve bits that can be set, so it gives the same result as the full
  // mask.
  EXPECT_EQ(__artAttributesToHost(0xFFF), plainHost);
  EXPECT_EQ(__artAttributesToHost(1 | 2), 0x9u);           // selected and fully selected
  EXPECT_EQ(__artAttributesToHost(4 | 8 | 0x1000), 0x6u);  // the match-only bit dropped
  // 4 becomes 0x2, 8 becomes 0x4 and 0x1000 becomes 0x40, together 0x46.
  EXPECT_EQ(__matchAttributesToHost(4 | 8 | 0x1000), 0x46u);
}

TEST(EnumConverters, PaintOrders) {
  // Codes 100 to 150 map to 1 to 6. Anything else gives 5, the value of code 140, so the result
  // alone does not tell an unknown code from that one.
  const std::pair<int32_t, int16_t> rows[] = {
      {100, 1}, {110, 2}, {120, 3}, {130, 4}, {140, 5}, {150, 6},
      {0, 5},   {999, 5}, {-100, 5}, {1, 5},  {160, 5}, {105, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    EXPECT_EQ(__paintOrderToHost(row.first), row.second);
  }
}

TEST(EnumConverters, HitRequests) {
  // The values -1 and -65537 pass whole. Other requests keep just the bits of 0x1001F: -2 becomes
  // 0x1001E, -65538 becomes 0x1E, and 0x20 becomes 0. Both directions follow the same rule.
  const std::pair<int32_t, int32_t> rows[] = {
      {7, 7},
      {9, 9},
      {-65537, -65537},  // 0xFFFEFFFF: everything but guides
      {-1, -1},          // everything
      {0x10003, 0x10003},
      {0x20, 0},
      {0, 0},
      {1, 1},
      {0x1F, 0x1F},
      {0x10000, 0x10000},
      {8, 8},
      {6, 6},
      {0x1001F, 0x1001F},
      {0x7FFFFFFF, 0x1001F},
      {-2, 0x1001E},
      {-65538, 0x1E},
      {INT32_MIN, 0},
      {0x2001F, 0x1F},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    EXPECT_EQ(__hitRequestToHost(row.first), row.second);
    EXPECT_EQ(__hitRequestFromHost(row.first), row.second);
  }
}

TEST(EnumConverters, ParagraphJustification) {
  const std::pair<int32_t, int32_t> table[] = {{0, 100}, {1, 110}, {2, 120}, {3, 200},
                                               {4, 210}, {5, 220}, {6, 300}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.first);
    EXPECT_EQ(__paraJustificationFromHost(row.first), row.second);
    EXPECT_EQ(__paraJustificationToHost(row.second), row.first);
  }
  // Unknown host values fall back to 100 and unknown codes to 0. The two belong to the same table
  // row, so both directions share one default.
  for (int32_t host : {-1, 7, 8, 100, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(host);
    EXPECT_EQ(__paraJustificationFromHost(host), 100);
  }
  for (int32_t code : {0, 1, 6, 10, 105, 130, 230, 310, 400, -100}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(__paraJustificationToHost(code), 0);
  }
}

// One family of text enumerations: its converters, its host values' codes,
// and what a host value outside it gives.
struct TextFamily {
  const char* name;
  int32_t (*fromHost)(int32_t);
  int32_t (*toHost)(int32_t);
  std::vector<int32_t> codes;  // the code of host value 0, 1, ...
  // For family "100" this equals its first code. For the other four it is 0, which is not one of
  // their codes.
  int32_t fromHostDefault;
};

TEST(EnumConverters, TextEnumerations) {
  const TextFamily families[] = {
      {"100", __textEnumFromHost100, __textEnumToHost100, {100, 110, 120}, 100},
      {"2", __textEnumFromHost2, __textEnumToHost2, {10, 20}, 0},
      {"3", __textEnumFromHost3, __textEnumToHost3, {10, 20, 30}, 0},
      {"4", __textEnumFromHost4, __textEnumToHost4, {10, 20, 30, 40}, 0},
      {"5", __textEnumFromHost5, __textEnumToHost5, {10, 20, 30, 40, 50}, 0},
  };
  for (const TextFamily& family : families) {
    SCOPED_TRACE(family.name);
    const int32_t count = static_cast<int32_t>(family.codes.size());
    // The range goes three past each end: for a family of three codes, host values -3 to 6.
    for (int32_t host = -3; host <= count + 3; ++host) {
      SCOPED_TRACE("host " + std::to_string(host));
      // The range test must come before the lookup, as codes[host] with a negative or too large
      // index would read outside the vector.
      const bool inFamily = host >= 0 && host < count;
      EXPECT_EQ(family.fromHost(host), inFamily ? family.codes[host] : family.fromHostDefault);
    }
    for (int32_t host = 0; host < count; ++host) {
      SCOPED_TRACE("code " + std::to_string(family.codes[host]));
      EXPECT_EQ(family.toHost(family.codes[host]), host);  // the first code gives 0 too
    }
    // The last entry is the next step of ten after the family's size: 30 for two codes, 60 for
    // five. It catches a converter that accepts one code too many.
    for (int32_t code : {0, 1, 5, 15, 60, 90, 130, -10, INT32_MIN, INT32_MAX, count * 10 + 10}) {
      // A code that belongs to the family is passed over, since its host value need not be 0.
      if (std::find(family.codes.begin(), family.codes.end(), code) != family.codes.end()) continue;
      SCOPED_TRACE("code " + std::to_string(code));
      EXPECT_EQ(family.toHost(code), 0);
    }
  }
}

}  // namespace qdncoreEnumConvertersTest
}  // namespace
