// The JSON text reader and writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qdnjsonNode.h"

namespace qdn {
namespace json {

// Reads JSON text into a new tree whose root (one reference) the caller
// owns; null when the text holds no value. The reader is forgiving: it
// accepts ordinary JSON and much that is not (a missing colon, repeated or
// trailing commas, literals in any letter case, stray characters), keeps the
// first of duplicate keys, and gives null for empty or blank text, a scalar
// followed by other text, a misspelt literal, a colon outside a member, a
// closing bracket that does not match, and anything left open at the end.
// It works on UTF-8 bytes and never interprets non-ASCII bytes. Containers
// nested deeper than kMaxNesting make the text malformed (null): a tree that
// deep would cost the pretty writer, which indents by depth, a square of it.
constexpr size_t kMaxNesting = 200;
Node* parse(const std::string& text);

// The number of containers on the deepest path down from the node, the node
// itself counted when it is an array or an object, as the reader counts
// nesting; 0 for a null node or a scalar. A tree deeper than kMaxNesting
// can be written but not read back.
size_t nesting(const Node* node);

// Writes a tree as JSON text: compact (no white space at all), or pretty
// (CR LF line ends, one tab per level, no space after a colon). Callers pass
// level 0. Members come in byte order of their keys; numbers have up to
// fifteen decimals and never an exponent. A null node gives empty text.
std::string write(const Node* node, bool pretty, uint32_t level);

// Writes the tree as write does at level 0, into `text`, unless the text
// would take more than `bound` bytes in a text-mode file (where each line
// feed takes two) or the tree nests deeper than kMaxNesting: then false,
// the writing stopped as soon as it could not keep within them, and `text`
// is empty. The pretty form's line ends and tabs are counted from the
// tree's shape before anything is written: a tree whose layout alone
// passes the bound is not written at all. The text's room never grows
// past the bound. When memory runs out on the way,
// the writing goes on counting: std::bad_alloc when the text would have
// kept within the bounds, false otherwise.
bool writeWithin(const Node* node, bool pretty, size_t bound, std::string& text);

}  // namespace json
}  // namespace qdn
