#include "vhObjects.h"

#include "vhHost.h"

namespace vhost {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at text[i], advancing i past it.
char32_t decodeUtf8(const std::string& text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void encodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string toUtf16(const std::string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = decodeUtf8(text, i);
    if (cp >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string toUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    encodeUtf8(cp, out);
  }
  return out;
}

Objects& Objects::instance() {
  static Objects* objects = new Objects;
  return *objects;
}

Objects::Objects() {
  Host::instance().addResetHook([this] { clear(); });
}

void* Objects::allocateBlock(size_t size) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[size ? size : 1]());
  void* address = block.get();
  blocks_[address] = std::move(block);
  return address;
}

bool Objects::freeBlock(void* block) { return blocks_.erase(block) != 0; }

AIUnicodeStringRef Objects::newString(const std::string& text) {
  auto string = std::make_unique<_t_AIUnicodeStringOpaque>();
  string->text = text;
  AIUnicodeStringRef ref = string.get();
  strings_[ref] = std::move(string);
  return ref;
}

bool Objects::deleteString(AIUnicodeStringRef string) { return strings_.erase(string) != 0; }

bool Objects::isString(AIUnicodeStringRef string) const { return string && strings_.count(string) != 0; }

AIFilePathRef Objects::newFilePath(const std::string& path) {
  auto filePath = std::make_unique<_t_AIFilePathOpaque>();
  filePath->path = path;
  AIFilePathRef ref = filePath.get();
  paths_[ref] = std::move(filePath);
  return ref;
}

bool Objects::deleteFilePath(AIFilePathRef path) { return paths_.erase(path) != 0; }

bool Objects::isFilePath(AIFilePathRef path) const { return path && paths_.count(path) != 0; }

void Objects::clear() {
  blocks_.clear();
  strings_.clear();
  paths_.clear();
}

}  // namespace vhost
