#include "qdncoreTypeface.h"

#include <IAIUnicodeString.h>

#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreFont.h"

namespace qdn {
namespace core {

// The record of one typeface handle: its key, null for an empty typeface.
class __IntTypefaceData {
 public:
  explicit __IntTypefaceData(AITypefaceKey key) : key(key) {}
  virtual ~__IntTypefaceData() = default;
  AITypefaceKey key;
};

namespace {

const AIFontSuite* typefaceFontSuite() { return aip::suite(aip::sAIFont, kAIFontSuite, kAIFontSuiteVersion); }

}  // namespace

Typeface::Typeface() : __data(new __IntTypefaceData(nullptr)) { typefaceFontSuite(); }

Typeface::Typeface(AITypefaceKey key) : __data(new __IntTypefaceData(key)) {}

Typeface::Typeface(const Typeface& other) : __data(new __IntTypefaceData(other.typefaceKey())) {}

Typeface::~Typeface() { delete __data; }

Typeface& Typeface::operator=(const Typeface& other) {
  if (!__data) __data = new __IntTypefaceData(nullptr);
  __data->key = other.typefaceKey();
  return *this;
}

bool Typeface::isEmpty() const { return !__data || !__data->key; }

AITypefaceKey Typeface::typefaceKey() const { return __data ? __data->key : nullptr; }

bool Typeface::operator==(const Typeface& other) const {
  if (__data && other.__data) return __data->key == other.__data->key;
  return !__data && !other.__data;
}

bool Typeface::operator!=(const Typeface& other) const { return !(*this == other); }

int32_t Typeface::styleCount() const {
  const AIFontSuite* fonts = typefaceFontSuite();
  ai_int32 count = 0;
  if (isEmpty() || !fonts) return -1;
  // A count the host refuses is raised: never read as the empty handle's.
  aip::raiseRefused(fonts->CountTypefaceStyles(__data->key, &count));
  return count;
}

Font* Typeface::font(int32_t style) const {
  const AIFontSuite* fonts = typefaceFontSuite();
  AIFontKey key = nullptr;
  if (isEmpty() || !fonts) return nullptr;
  // A style outside the typeface's is none; the host's refusal of one
  // inside them is raised (as the count's is), never read as no style.
  if (style < 0 || style >= styleCount()) return nullptr;
  aip::raiseRefused(fonts->IndexTypefaceStyleList(__data->key, style, &key));
  if (!key) return nullptr;
  aip::Font* wrapper = aip::fontForKey(key);
  Font* font = new Font(wrapper);
  aip::releaseFont(wrapper);
  return font;
}

std::string Typeface::name() const {
  const AIFontSuite* fonts = typefaceFontSuite();
  if (isEmpty() || !fonts) return std::string();
  // A name the host refuses to give, or to convert, is raised: never read
  // as no name.
  ::ai::UnicodeString text;
  aip::raiseRefused(fonts->GetTypefaceUnicodeName(__data->key, text));
  return aip::fromUnicodeString(text);
}

}  // namespace core
}  // namespace qdn
