// Not public API: the core registry's font list, every installed font's full
// name with the Windows description that creates it, read from the fonts'
// OpenType "name" tables.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace qdn {
namespace core {

// Font-enumeration procedure (EnumFontFamiliesExW) whose argument is a
// device context: creates the enumerated font, reads its "name" table and
// adds its full name with a copy of `font` to the font list, unless the name
// is there already. Answers 0 (ending the enumeration) without a font or a
// context, else 1: a font that cannot be created or read, or whose full name
// cannot be decoded, is left out.
int CALLBACK registerFontFromNameTable(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType,
                                       LPARAM context);

// The full font name (name id 4) of an OpenType "name" table of `size`
// bytes, in UTF-8: the first such record, decoded by its platform and
// encoding. False, with `name` untouched, for a table of another format, one
// without such a record, a record whose platform and encoding have no
// decoding, one that decodes to no character, and any record or string that
// reaches past `size`.
bool __fullFontName(const unsigned char* table, size_t size, std::string& name);

}  // namespace core
}  // namespace qdn
