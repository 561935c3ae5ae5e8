/*
 * Reads and renames one graphic style by passing its handle to the host's art style suite. The
 * reads of name, flags and kind, and the rename, look the suite up again on every call and do
 * nothing or give a neutral answer when it is missing or the wrapper is invalid. After
 * construction only isValid changes the remembered validity; the others go by its last answer.
 */
#include "qdnaipArtStyle.h"

#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIArtStyleSuite* styleSuite() { return suite(sAIArtStyle, kAIArtStyleSuite, kAIArtStyleSuiteVersion); }

// Host flag bits and where they go.
const struct {
  uint32_t host;
  uint32_t result;
} kFlagBits[] = {{0x1, 0x1},     {0x2, 0x2},     {0x4, 0x4},         {0x8, 0x8},        {0x10, 0x10},
                 {0x20, 0x20},   {0x100, 0x40},  {0x200, 0x80},      {0x40, 0x100},     {0x80, 0x200},
                 {0x10000, 0x400}, {0x20000, 0x800}};

}  // namespace

// Takes the handle as valid without asking the host, so a stale one shows only once isValid is
// called.
ArtStyle::ArtStyle(AIArtStyleHandle handle) : valid_(true), handle_(handle) {
  styleSuite();
  suite(sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
}

ArtStyle::~ArtStyle() {}

AIArtStyleHandle ArtStyle::styleHandle() const { return handle_; }

bool ArtStyle::isValid() {
  const AIArtStyleSuite* styles = styleSuite();
  if (!valid_ || !styles) return false;
  valid_ = styles->ValidateArtStyle(handle_) != 0;
  return valid_;
}

std::string ArtStyle::name() const {
  const AIArtStyleSuite* styles = styleSuite();
  if (!valid_ || !styles) return std::string();
  ai::UnicodeString name;
  ASInt32 unnamed = 1;
  raiseRefused(styles->GetArtStyleName(handle_, name, &unnamed));
  return unnamed ? std::string() : fromUnicodeString(name);
}

void ArtStyle::setName(const std::string& name) {
  const AIArtStyleSuite* styles = styleSuite();
  if (valid_ && styles) raiseRefused(styles->SetArtStyleName(handle_, toUnicodeString(name)));
}

uint32_t ArtStyle::styleFlags() const {
  const AIArtStyleSuite* styles = styleSuite();
  ASUInt32 host = 0;
  if (!valid_ || !styles) return 0;
  raiseRefused(styles->GetArtStyleFlags(handle_, 0xFFFFFFFFu, &host));
  uint32_t result = 0;
  // Built in a separate value because the numberings overlap: host 0x40 becomes 0x100 while host
  // 0x100 becomes 0x40. Host 0x10040 gives 0x500; bits outside the table are dropped.
  for (const auto& bit : kFlagBits)
    if (host & bit.host) result |= bit.result;
  return result;
}

int32_t ArtStyle::styleKind() const {
  const AIArtStyleSuite* styles = styleSuite();
  ASInt16 kind = 0;
  if (!valid_ || !styles) return KindUnknown;
  raiseRefused(styles->GetArtStyleKind(handle_, &kind));
  return kind == 1 ? Kind10 : kind == 2 ? Kind20 : KindUnknown;
}

}  // namespace aip
}  // namespace qdn
