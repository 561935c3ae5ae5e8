// "AI Unicode String Suite" version 10: reference-counted strings of code
// points. Text comes in and goes out through the Windows layer's code-page
// conversions (UTF-8, and Windows-1252 as the platform code page).

#include <windows.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "vhHost.h"
#include "vhUnicodeStrings.h"

// A handle is the address of this record. The code points are the master text, and the UTF-16 form
// is a cache derived from them.
struct _t_AIUnicodeString {
  int references = 1;
  std::u32string points;
  // The UTF-16 form handed out by GetUTF16, made on demand.
  std::u16string utf16;
  // To be cleared on every change of `points`, or utf16Of() would go on answering the old text.
  bool utf16Valid = false;
};

namespace vhost {

namespace {
namespace vhUnicodeStringSuite {

constexpr const char* kSuite = kAIUnicodeStringSuite;
constexpr int kVersion = kAIUnicodeStringSuiteVersion;

// The live handles, which isLive() checks against. The set is never deleted, so handles can still
// be checked while static objects are destroyed at exit.
std::set<AIUnicodeStringRef>& strings() {
  static std::set<AIUnicodeStringRef>* live = new std::set<AIUnicodeStringRef>;
  return *live;
}

// Looks up the address only and does not read the record, so a handle already freed can be asked
// about. Null is not live.
bool isLive(AIUnicodeStringRef str) {
  return str && strings().count(str) != 0;
}

AIUnicodeStringRef newString(std::u32string points) {
  // Held until it is listed: memory that runs out on the way loses nothing.
  auto str = std::make_unique<_t_AIUnicodeString>();
  str->points = std::move(points);
  strings().insert(str.get());
  return str.release();
}

// The caller has checked isLive(). The handle leaves the list before the delete, so the list holds
// no freed record.
void release(AIUnicodeStringRef str) {
  if (--str->references > 0) return;
  strings().erase(str);
  delete str;
}

// UTF-16 units to code points; a lone surrogate stays one code point.
std::u32string pointsOf(const std::u16string& units) {
  std::u32string points;
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    // A high surrogate joins only with a low one right after it, and the index then skips that
    // second unit. Units D83D DE00 give, in hex, 10000 + F400 + 200 = 1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      points += 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else {
      points += u;
    }
  }
  return points;
}

std::u16string unitsOf(const std::u32string& points) {
  std::u16string units;
  for (char32_t c : points) {
    // The inverse of pointsOf(): in hex, 1F600 less 10000 is F600, whose upper bits 3D give D83D
    // and whose low ten bits 200 give DE00. Smaller values, lone surrogates included, are one unit
    // as they stand.
    if (c >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return units;
}

// Converts once, then answers the kept form until append() marks it out of date.
const std::u16string& utf16Of(AIUnicodeStringRef str) {
  if (!str->utf16Valid) {
    str->utf16 = unitsOf(str->points);
    str->utf16Valid = true;
  }
  return str->utf16;
}

// Whatever is not UTF-8 counts as the platform code page, so the suite functions check
// knownEncoding() first.
UINT codePageOf(AICharacterEncoding encoding) {
  return encoding == kAIUTF8CharacterEncoding ? CP_UTF8 : CP_ACP;
}

bool knownEncoding(AICharacterEncoding encoding) {
  return encoding == kAIUTF8CharacterEncoding || encoding == kAIPlatformCharacterEncoding;
}

// Bytes in a code page to UTF-16 and back, NUL bytes included.
std::u16string decode(const char* bytes, size_t count, UINT codePage) {
  // The Windows conversion refuses a length of zero, so empty input is answered without a call.
  if (count == 0) return std::u16string();
  // A first call with no output buffer asks for the size. The explicit count makes NUL bytes
  // ordinary text and adds no terminator; a failed conversion answers 0 and yields an empty
  // string.
  const int n = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(count), nullptr, 0);
  std::u16string units(static_cast<size_t>(n), u'\0');
  if (n > 0) MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(count), &units[0], n);
  return units;
}

std::string encode(const std::u16string& units, UINT codePage) {
  if (units.empty()) return std::string();
  const int length = static_cast<int>(units.size());
  const int n = WideCharToMultiByte(codePage, 0, units.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(codePage, 0, units.data(), length, &bytes[0], n, nullptr, nullptr);
  return bytes;
}

// --- The suite ---------------------------------------------------------------

AIErr initialize(AIUnicodeStringRef* str, const char* bytes, ai_int32 byteCount, AICharacterEncoding encoding) {
  VH_ENTER(kSuite, kVersion, 0);
  // A count of -1 means NUL-terminated text. Null `bytes` passes only with a count of 0, so strlen
  // below is not given null.
  if (!str || (!bytes && byteCount != 0) || byteCount < -1 || !knownEncoding(encoding)) return kSPBadParameterError;
  const size_t count = byteCount == -1 ? std::strlen(bytes) : static_cast<size_t>(byteCount);
  *str = newString(pointsOf(decode(bytes, count, codePageOf(encoding))));
  return kSPNoError;
}

AIErr initializeUTF16(AIUnicodeStringRef* str, const ASUnicode* text, ai_int32 length) {
  VH_ENTER(kSuite, kVersion, 1);
  if (!str || (!text && length != 0) || length < -1) return kSPBadParameterError;
  const size_t count = length == -1 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(length);
  *str = newString(pointsOf(std::u16string(text ? text : u"", count)));
  return kSPNoError;
}

AIErr initializeUTF32Char(AIUnicodeStringRef* str, AIUTF32Char codePoint) {
  VH_ENTER(kSuite, kVersion, 2);
  if (!str || codePoint > 0x10FFFF) return kSPBadParameterError;
  *str = newString(std::u32string(1, static_cast<char32_t>(codePoint)));
  return kSPNoError;
}

AIErr addRef(AIUnicodeStringRef str) {
  VH_ENTER(kSuite, kVersion, 3);
  if (!isLive(str)) return kSPBadParameterError;
  ++str->references;
  return kSPNoError;
}

AIErr releaseString(AIUnicodeStringRef str) {
  VH_ENTER(kSuite, kVersion, 4);
  if (!isLive(str)) return kSPBadParameterError;
  release(str);
  return kSPNoError;
}

AIErr append(AIUnicodeStringRef* str, AIUnicodeStringRef other) {
  VH_ENTER(kSuite, kVersion, 5);
  if (!str || !isLive(*str) || !isLive(other)) return kSPBadParameterError;
  // Other holders of a shared string must not see the change, so this caller's handle is swapped
  // for a new string and gives up one reference on the old one. A sole owner is changed in place
  // and keeps its handle.
  if ((*str)->references > 1) {
    AIUnicodeStringRef own = newString((*str)->points + other->points);
    release(*str);
    *str = own;
  } else {
    (*str)->points += other->points;
    (*str)->utf16Valid = false;
  }
  return kSPNoError;
}

AIErr length(AIUnicodeStringRef str, ai_int32* length) {
  VH_ENTER(kSuite, kVersion, 6);
  if (!isLive(str) || !length) return kSPBadParameterError;
  *length = static_cast<ai_int32>(str->points.size());
  return kSPNoError;
}

AIErr codePointAt(AIUnicodeStringRef str, ai_int32 position, AIUTF32Char* codePoint) {
  VH_ENTER(kSuite, kVersion, 7);
  if (!isLive(str) || !codePoint || position < 0 || static_cast<size_t>(position) >= str->points.size())
    return kSPBadParameterError;
  *codePoint = str->points[static_cast<size_t>(position)];
  return kSPNoError;
}

// With a null buffer only the size is answered, so a caller can ask first and allocate. The bytes
// carry no added NUL. A buffer that is too small is left untouched, as is `byteCount`.
AIErr getBytes(AIUnicodeStringRef str, AICharacterEncoding encoding, char* buffer, ai_int32 capacity,
               ai_int32* byteCount) {
  VH_ENTER(kSuite, kVersion, 8);
  if (!isLive(str) || !byteCount || !knownEncoding(encoding) || capacity < 0) return kSPBadParameterError;
  const std::string bytes = encode(utf16Of(str), codePageOf(encoding));
  if (buffer) {
    if (static_cast<size_t>(capacity) < bytes.size()) return kSPBadParameterError;
    std::memcpy(buffer, bytes.data(), bytes.size());
  }
  *byteCount = static_cast<ai_int32>(bytes.size());
  return kSPNoError;
}

AIErr utf16Length(AIUnicodeStringRef str, ai_int32* length) {
  VH_ENTER(kSuite, kVersion, 18);
  // Counts units, not code points: U+1F600 alone is 2 here and 1 in length().
  if (!isLive(str) || !length) return kSPBadParameterError;
  *length = static_cast<ai_int32>(utf16Of(str).size());
  return kSPNoError;
}

AIErr getUTF16(AIUnicodeStringRef str, const ASUnicode** text, ai_int32* length) {
  VH_ENTER(kSuite, kVersion, 38);
  if (!isLive(str) || !text || !length) return kSPBadParameterError;
  // The string keeps ownership of the text: the pointer is to be used only until the string is
  // appended to or freed.
  const std::u16string& units = utf16Of(str);
  *text = units.c_str();
  *length = static_cast<ai_int32>(units.size());
  return kSPNoError;
}

AIUnicodeStringSuite makeSuite() {
  AIUnicodeStringSuite suite{};
  suite.Initialize = &initialize;
  suite.InitializeUTF16 = &initializeUTF16;
  suite.InitializeUTF32Char = &initializeUTF32Char;
  suite.AddRef = &addRef;
  suite.Release = &releaseString;
  suite.Append = &append;
  suite.Length = &length;
  suite.CodePointAt = &codePointAt;
  suite.GetBytes = &getBytes;
  suite.UTF16Length = &utf16Length;
  suite.GetUTF16 = &getUTF16;
  return suite;
}

const AIUnicodeStringSuite kSuiteTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kSuiteTable);

}  // namespace vhUnicodeStringSuite
}  // namespace

// --- The host's own use --------------------------------------------------------

AIUnicodeStringRef makeString(const std::string& utf8) {
  namespace suite = vhUnicodeStringSuite;
  // The new string carries one reference, which the caller owes back through dropString() or the
  // suite's Release.
  return suite::newString(suite::pointsOf(suite::decode(utf8.data(), utf8.size(), CP_UTF8)));
}

void dropString(AIUnicodeStringRef str) {
  if (vhUnicodeStringSuite::isLive(str)) vhUnicodeStringSuite::release(str);
}

int stringReferences(AIUnicodeStringRef str) { return vhUnicodeStringSuite::isLive(str) ? str->references : 0; }

std::string stringText(AIUnicodeStringRef str) {
  namespace suite = vhUnicodeStringSuite;
  return suite::isLive(str) ? suite::encode(suite::utf16Of(str), CP_UTF8) : std::string();
}

void assignString(ai::UnicodeString& out, const std::string& utf8) {
  // Read before setImpl() replaces it. The old reference is given up last, so `out` does not point
  // at a freed string in between.
  AIUnicodeStringRef old = out.getImpl();
  out.setImpl(makeString(utf8));
  if (vhUnicodeStringSuite::isLive(old)) vhUnicodeStringSuite::release(old);
}

std::string stringText(const ai::UnicodeString& str) {
  return stringText(str.getImpl());
}

size_t liveStrings() {
  return vhUnicodeStringSuite::strings().size();
}

// Differs from liveStrings() when strings are shared: one string held three times adds 3 here and
// 1 there.
size_t liveStringReferences() {
  size_t n = 0;
  for (AIUnicodeStringRef str : vhUnicodeStringSuite::strings()) n += static_cast<size_t>(str->references);
  return n;
}

}  // namespace vhost
