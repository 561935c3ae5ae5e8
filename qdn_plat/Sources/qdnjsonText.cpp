#include "qdnjsonText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "qdnjsonNodeBlock.h"

namespace qdn {
namespace json {

namespace {

// ---------------------------------------------------------------------------
// Reading: tokens shared by scalars and structured documents.

// The blanks skipped before the first value.
bool isLeadingBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// What may follow a scalar: the white space that trimming removes.
bool restIsBlank(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c != ' ' && c != '\t' && c != '\v' && c != '\r' && c != '\n' && c != '\f') return false;
  }
  return true;
}

bool isNumberStart(char c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }

// The bytes on which the structured reader acts: brackets, quotes, commas,
// colons, the first letters of the literals in either case and number starts.
struct ByteClasses {
  bool starts[256] = {};
  constexpr ByteClasses() {
    for (const char c : {'"', ',', ':', '[', ']', '{', '}', 'n', 'N', 't', 'T', 'f', 'F', '-', '.'})
      starts[static_cast<unsigned char>(c)] = true;
    for (char c = '0'; c <= '9'; ++c) starts[static_cast<unsigned char>(c)] = true;
  }
};
constexpr ByteClasses kByteClasses;
bool startsSomething(char c) { return kByteClasses.starts[static_cast<unsigned char>(c)]; }

// Whether text[at..] spells the lower-case word, each letter in either case.
bool spells(const std::string& text, size_t at, const char* word) {
  const size_t length = std::strlen(word);
  if (at + length > text.size()) return false;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[at + i], w = word[i];
    if (c != w && !(w >= 'a' && w <= 'z' && c == w - ('a' - 'A'))) return false;
  }
  return true;
}

// The bytes the writer escapes in a text, and their escapes. The double
// quote and the backslash, so that any text comes back as it was written;
// 0x1A, which ends the input of a text-mode file (written raw, one such byte
// in a value would cut the preferences file short and lose every setting
// after it); and the line breaks, which a text-mode file changes (a lone
// line feed would come back as CR LF, a lone CR be lost).
struct Escape {
  char byte;
  const char* text;
  bool anyCase;  // the reader takes the letters of the escape in either case
};
const Escape kEscapes[] = {
    {'"', "\\\"", false}, {'\\', "\\\\", false}, {'\x1a', "\\u001a", true},
    {'\n', "\\n", false}, {'\r', "\\r", false},
};

// The escape of the byte; null for a byte that goes as it is.
const Escape* escapeOf(char byte) {
  for (const Escape& escape : kEscapes)
    if (escape.byte == byte) return &escape;
  return nullptr;
}

// The escape that text[at..] spells; null for none.
const Escape* escapeAt(const std::string& text, size_t at) {
  const char second = at + 1 < text.size() ? text[at + 1] : '\0';
  for (const Escape& escape : kEscapes) {
    // The letter after the backslash first, then the whole escape.
    const char wanted = escape.text[1];
    if (second != wanted && !(escape.anyCase && wanted >= 'a' && wanted <= 'z' && second == wanted - ('a' - 'A')))
      continue;
    const bool found = escape.anyCase ? spells(text, at, escape.text)
                                      : text.compare(at, std::strlen(escape.text), escape.text) == 0;
    if (found) return &escape;
  }
  return nullptr;
}

// A string's content as read: the text's own bytes when the string holds
// no backslash, else the reader's scratch text; and where it closes.
struct StringContent {
  const char* data;
  size_t size;
  size_t close;  // the closing quote's position, or the text's size
};

// Reads the string whose opening quote is at `quote`. The content runs to
// the first double quote that is not escaped, or to the end of the text
// (then the string is left open). The writer's escapes (kEscapes) give their
// bytes back; every other backslash sequence is kept as it stands.
StringContent readString(const std::string& text, size_t quote, std::string& scratch) {
  scratch.clear();
  const char* bytes = text.data();
  const size_t n = text.size();
  size_t i = quote + 1;
  bool copied = false;  // the content is in the scratch text
  // A backslash before the opening quote escapes a quote that comes first.
  if (i < n && bytes[i] == '"' && quote > 0 && bytes[quote - 1] == '\\') {
    scratch += '"';
    copied = true;
    ++i;
  }
  // The first double quote from i on, which closes the string unless an
  // escape takes it. It is searched for again only when an escape took it,
  // from after that escape, so that the text is scanned once however many
  // escapes the string holds.
  const auto quoteFrom = [&](size_t from) {
    const void* quoteAt = std::memchr(bytes + from, '"', n - from);
    return quoteAt ? static_cast<size_t>(static_cast<const char*>(quoteAt) - bytes) : n;
  };
  size_t close = quoteFrom(i);
  for (;;) {
    const void* backslashAt = std::memchr(bytes + i, '\\', close - i);
    if (!backslashAt) {
      if (!copied) return StringContent{bytes + i, close - i, close};
      scratch.append(bytes + i, close - i);
      return StringContent{scratch.data(), scratch.size(), close};
    }
    const size_t backslash = static_cast<size_t>(static_cast<const char*>(backslashAt) - bytes);
    scratch.append(bytes + i, backslash - i);
    copied = true;
    i = backslash;
    if (const Escape* escape = escapeAt(text, i)) {
      scratch += escape->byte;
      i += std::strlen(escape->text);
    } else {
      scratch += '\\';
      ++i;
    }
    if (i >= n) return StringContent{scratch.data(), scratch.size(), n};
    if (i > close) close = quoteFrom(i);
  }
}

// The end of the number token that starts at `start`: a "-", "." or digit
// followed by every directly following digit or "."; `dot` tells whether
// the token holds a ".".
size_t numberEnd(const std::string& text, size_t start, bool& dot) {
  const char* bytes = text.data();
  const size_t n = text.size();
  dot = bytes[start] == '.';
  size_t end = start + 1;
  for (; end < n; ++end) {
    const char c = bytes[end];
    if (c >= '0' && c <= '9') continue;
    if (c != '.') break;
    dot = true;
  }
  return end;
}

// An integer token as the C library reads one: an optional "-", then digits;
// beyond the 64-bit range the nearest limit; a lone "-" gives 0.
int64_t integerValue(const std::string& text, size_t start, size_t end) {
  const bool negative = text[start] == '-';
  uint64_t magnitude = 0;
  const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  for (size_t i = start + (negative ? 1 : 0); i < end; ++i) {
    const unsigned digit = static_cast<unsigned>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) {
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) return static_cast<int64_t>(magnitude);
  return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

// A token holding a "." as the C library reads a double (the longest prefix
// that is a number: "-.5" gives -0.5, "1.2.3" gives 1.2, "." gives 0), in any
// locale. A token too long for a double gives an infinity, one too small 0.
double doubleValue(const std::string& text, size_t start, size_t end) {
  double value = 0.0;
  const auto result = std::from_chars(text.data() + start, text.data() + end, value);
  if (result.ec == std::errc::invalid_argument) return 0.0;
  if (result.ec == std::errc::result_out_of_range) {
    const bool negative = text[start] == '-';
    bool large = false;
    for (size_t i = start; i < end && text[i] != '.'; ++i) large = large || (text[i] >= '1' && text[i] <= '9');
    const double magnitude = large ? HUGE_VAL : 0.0;
    return negative ? -magnitude : magnitude;
  }
  return value;
}

// ---------------------------------------------------------------------------
// Reading a single scalar: the first non-blank character is not a bracket.

Node* parseScalar(const std::string& text, size_t at) {
  const char c = text[at];
  if (c == '"') {
    std::string scratch;
    const StringContent content = readString(text, at, scratch);
    if (content.close < text.size() && !restIsBlank(text, content.close + 1)) return nullptr;
    return newStringNode(std::string(), std::string(content.data, content.size));
  }
  auto literal = [&](const char* word, Node* (*make)()) -> Node* {
    if (!spells(text, at, word) || !restIsBlank(text, at + std::strlen(word))) return nullptr;
    return make();
  };
  switch (c) {
    case 'n':
    case 'N':
      return literal("null", [] { return newNode(kNullType, std::string()); });
    case 't':
    case 'T':
      return literal("true", [] { return newBoolNode(std::string(), true); });
    case 'f':
    case 'F':
      return literal("false", [] { return newBoolNode(std::string(), false); });
    default:
      break;
  }
  if (!isNumberStart(c)) return nullptr;
  bool dot = false;
  const size_t end = numberEnd(text, at, dot);
  if (!restIsBlank(text, end)) return nullptr;
  if (dot) return newDoubleNode(std::string(), doubleValue(text, at, end));
  return newIntNode(std::string(), integerValue(text, at, end));
}

// ---------------------------------------------------------------------------
// Reading a structured document: a state machine over three stacks.

enum : int32_t {
  kBottom = 1,           // outside every container
  kInObject = 2,         // inside an object
  kMembers = 4,          // the object's member list has begun
  kMember = 8,           // a member has begun (its key was opened)
  kInKey = 16,           // inside a key string
  kInArray = 32,         // inside an array
  kElements = 64,        // the array's element list has begun
  kValueExpected = 128,  // a colon was read
  kNullRead = 256,
  kBoolRead = 512,
  kNumberRead = 1024,
  kInString = 2048,  // inside a string value
};

}  // namespace

// The nodes of one text are made together in a block of memory, with their
// keys and texts. The children of the open containers wait on two stacks
// (elements and members) and move into their container, made to size, when
// it closes; an object's members are then put in order. An array is made
// only when it closes, with its elements right after it.
// When memory runs out while it reads, std::bad_alloc reaches the caller and
// the reader leaves nothing behind: a node it has just made that finds no
// room on its stacks is released at once, and the nodes on its stacks and
// its block go with the reader.
class StructuredReader {
 public:
  explicit StructuredReader(const std::string& text)
      : text_(text), block_(new NodeBlock(text.size())) {}

  ~StructuredReader() {
    // The waiting children first: their references are their containers'.
    for (Node* element : elements_) releaseNode(element);
    for (Node* member : members_) releaseNode(member);
    for (const Open& container : containers_) releaseNode(container.node);
    releaseNode(root_);
  }

  // The root, or null when the text is malformed or left open.
  Node* read(size_t at) {
    const size_t n = text_.size();
    while (at < n) {
      const char c = text_[at];
      switch (c) {
        case '"':
          if (top() == kInKey || top() == kInString) {
            states_.pop_back();  // the closing quote
            ++at;
          } else {
            at = readQuoted(at);  // goes on at the closing quote
          }
          break;
        case ',':
          popValue();
          pop(kValueExpected);
          pop(kMember);
          endMember();
          ++at;
          break;
        case ':':
          if (top() != kMember) return nullptr;
          states_.push_back(kValueExpected);
          ++at;
          break;
        case 'n':
        case 'N':
          if (!spells(text_, at, "null")) return nullptr;
          states_.push_back(kNullRead);
          add(make(kNullType, scalarKey()));
          at += 4;
          break;
        case 't':
        case 'T':
          if (!spells(text_, at, "true")) return nullptr;
          states_.push_back(kBoolRead);
          add(makeBool(true));
          at += 4;
          break;
        case 'f':
        case 'F':
          if (!spells(text_, at, "false")) return nullptr;
          states_.push_back(kBoolRead);
          add(makeBool(false));
          at += 5;
          break;
        case '[':
        case '{':
          if (containers_.size() >= kMaxNesting) return nullptr;
          open(c == '[' ? kArrayType : kObjectType, at);
          ++at;
          break;
        case ']':
          popValue();
          pop(kElements);
          if (top() != kInArray) return nullptr;
          close();
          ++at;
          break;
        case '}':
          popValue();
          pop(kValueExpected);
          pop(kMember);
          pop(kMembers);
          if (top() != kInObject) return nullptr;
          close();
          endMember();
          ++at;
          break;
        default:
          if (isNumberStart(c)) {
            at = readNumber(at);
          } else {
            // White space and characters that start nothing, in a run;
            // spaces (indentation) eight at a time.
            const char* bytes = text_.data();
            do {
              ++at;
              uint64_t eight;
              while (at + 8 <= n && (std::memcpy(&eight, bytes + at, 8), eight == 0x2020202020202020ULL)) at += 8;
            } while (at < n && !startsSomething(bytes[at]));
          }
          break;
      }
    }
    if (top() != kBottom) return nullptr;
    Node* root = root_;
    root_ = nullptr;
    return root;
  }

 private:
  int32_t top() const { return states_.back(); }
  // The bottom state is never popped, so the stack is never empty.
  void pop(int32_t state) {
    if (states_.back() == state) states_.pop_back();
  }
  void popValue() {
    const int32_t state = top();
    if (state == kNullRead || state == kBoolRead || state == kNumberRead || state == kInString) states_.pop_back();
  }

  // The key of a scalar that has pushed its own state: the last key read,
  // unless the value is an array element.
  Node::Chars* scalarKey() const {
    const int32_t below = states_.size() >= 2 ? states_[states_.size() - 2] : 0;
    return below != kElements && !keys_.empty() ? keys_.back() : nullptr;
  }

  // A node in the block, with the key (the key's bytes, in the block too,
  // are shared by every node read under it; null: the empty key).
  Node* make(int32_t type, Node::Chars* key) {
    Node* node = new (block_->allocate(sizeof(Node))) Node(type, block_.get());
    node->key_ = key;
    return node;
  }

  Node* makeBool(bool value) {
    Node* node = make(kBoolType, scalarKey());
    node->setBool(value);
    return node;
  }

  // Puts the item on the stack; the node it carries, which has just been
  // made, is released when the stack has no room for it.
  template <typename Item>
  static void pushOrRelease(std::vector<Item>& stack, const Item& item, Node* node) {
    try {
      stack.push_back(item);
    } catch (...) {
      releaseNode(node);
      throw;
    }
  }

  // The container on top receives the node (an object files it under its
  // key; a second member under a key is dropped when the object closes),
  // taking the reader's reference. Text after the root has no container: its
  // values are dropped.
  void add(Node* node) {
    if (containers_.empty()) {
      releaseNode(node);
      return;
    }
    const Open& container = containers_.back();
    if (container.type == kObjectType) {
      Node* object = container.node;
      pushOrRelease(members_, node, node);
      node->parent_ = object;
    } else {
      pushOrRelease(elements_, node, node);  // linked to the array when it is made
    }
  }

  // Whether key a comes before key b in byte order (null: the empty key).
  static bool keyBefore(const Node* a, const Node* b) {
    const size_t aSize = a->key_ ? a->key_->size : 0, bSize = b->key_ ? b->key_->size : 0;
    const size_t common = std::min(aSize, bSize);
    if (common == 0) return aSize < bSize;
    // Most keys differ in their first byte.
    const unsigned char aFirst = static_cast<unsigned char>(a->key_->bytes[0]);
    const unsigned char bFirst = static_cast<unsigned char>(b->key_->bytes[0]);
    if (aFirst != bFirst) return aFirst < bFirst;
    const int order = std::memcmp(a->key_->bytes, b->key_->bytes, common);
    return order < 0 || (order == 0 && aSize < bSize);
  }

  // Files the waiting members from `start` on in the object, in byte order
  // of their keys, the first of each key kept and the later ones released.
  // The members stay on their stack until the object holds them all: when
  // memory runs out on the way, the object holds none.
  void fileMembers(Node* object, size_t start) {
    Node** first = members_.data() + start;
    Node** last = members_.data() + members_.size();
    if (!std::is_sorted(first, last, keyBefore)) std::stable_sort(first, last, keyBefore);
    auto repeated = [first](Node** at) { return at != first && !keyBefore(at[-1], *at); };
    size_t kept = 0;
    for (Node** at = first; at != last; ++at) kept += !repeated(at);
    Node** items = static_cast<Node**>(block_->allocate(kept * sizeof(Node*)));
    Node::Members& members = *object->members_;
    members.items_ = items;
    members.capacity_ = static_cast<uint32_t>(kept);
    for (Node** at = first; at != last; ++at) {
      Node* member = *at;
      if (!repeated(at)) {
        items[members.size_++] = member;
        member->filing_ = Node::kFiledInParent;
        continue;
      }
      if (member->parent_ == object) member->parent_ = nullptr;
      releaseNode(member);
    }
    members_.resize(start);
  }

  void endMember() {
    if (top() != kElements && !keys_.empty()) keys_.pop_back();
  }

  size_t readQuoted(size_t at) {
    if (top() == kMembers) states_.push_back(kMember);
    if (top() == kMember) states_.push_back(kInKey);
    if (top() == kElements || top() == kValueExpected) states_.push_back(kInString);
    const StringContent content = readString(text_, at, scratch_);
    if (top() == kInKey) {
      keys_.push_back(keyChars(content.data, content.size));
    } else {
      Node::Chars* chars = Node::makeChars(content.data, content.size, block_.get());
      Node* node = make(kStringType, scalarKey());
      node->text_ = chars;
      add(node);
    }
    return content.close;
  }

  // The bytes of a key in the block. A key read again (the objects of an
  // array mostly repeat their keys) shares the bytes kept for it when it
  // was last read under the same slot of a small table; keys that meet in a
  // slot only cost a copy each. Keys in a block never change: a node given a
  // new key takes bytes of its own.
  Node::Chars* keyChars(const char* bytes, size_t size) {
    if (size == 0) return nullptr;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(bytes);
    const uint32_t mixed = ((static_cast<uint32_t>(size) * 131 + u[0]) * 131 + u[size / 2]) * 131 + u[size - 1];
    Node::Chars*& kept = keptKeys_[(mixed * 0x9E3779B1u) >> (32 - kKeySlotBits)];
    if (!kept || kept->size != size || std::memcmp(kept->bytes, bytes, size) != 0)
      kept = Node::makeChars(bytes, size, block_.get());
    return kept;
  }

  size_t readNumber(size_t at) {
    states_.push_back(kNumberRead);
    bool dot = false;
    const size_t end = numberEnd(text_, at, dot);
    Node* node = make(kNumberType, scalarKey());
    if (dot) {
      // As setDouble stores it: a token is never NaN, and an infinity is
      // kept as the largest finite double.
      const double value = doubleValue(text_, at, end);
      node->double_ = value > DBL_MAX ? DBL_MAX : value < -DBL_MAX ? -DBL_MAX : value;
      node->flags_ |= Node::kIsDouble;
    } else {
      node->int_ = integerValue(text_, at, end);
    }
    add(node);
    return end;
  }

  // Where the reader stands is told to the block here, often enough for its
  // estimate of the memory the rest of the text takes.
  void open(int32_t type, size_t at) {
    block_->readingAt(at);
    const bool keyed = top() != kElements && !keys_.empty();
    Node::Chars* key = keyed ? keys_.back() : nullptr;
    if (type == kArrayType) {
      containers_.push_back(Open{nullptr, key, elements_.size(), type});
    } else {
      // The object's list of members lies right after it.
      Node* object = new (block_->allocate(sizeof(Node) + sizeof(Node::Members))) Node(type, block_.get());
      object->key_ = key;
      object->members_ = new (object + 1) Node::Members;
      pushOrRelease(containers_, Open{object, key, members_.size(), type}, object);
    }
    const char next = at + 1 < text_.size() ? text_[at + 1] : '\0';
    if (type == kArrayType) {
      states_.push_back(kInArray);
      if (next != ']') states_.push_back(kElements);
    } else {
      states_.push_back(kInObject);
      if (next != '}') states_.push_back(kMembers);
    }
  }

  // The array of the waiting elements from `start` on, which it takes.
  // Its elements lie right after it when they fit in a chunk of the block
  // (an empty array keeps one slot there for the first it is given); else
  // in a piece of the block, to which that slot points.
  Node* makeArray(Node::Chars* key, size_t start) {
    const size_t count = elements_.size() - start;
    static_assert(sizeof(Node::Elements) == sizeof(int64_t) && sizeof(Node) == 32,
                  "an array's count fills the node's last field, its elements follow the node");
    const size_t inPlace = sizeof(Node) + std::max<size_t>(count, 1) * sizeof(Node*);
    const bool fits = block_->holdsInChunk(inPlace);
    Node* array = new (block_->allocate(fits ? inPlace : sizeof(Node) + sizeof(Node*))) Node(kArrayType, block_.get());
    array->key_ = key;
    Node::Elements* elements = array->storedElements();
    if (fits) {
      elements->capacity_ = static_cast<uint32_t>(std::max<size_t>(count, 1));
    } else {
      *reinterpret_cast<Node***>(elements + 1) = static_cast<Node**>(block_->allocate(count * sizeof(Node*)));
      elements->capacity_ = static_cast<uint32_t>(count) | Node::Elements::kMoved;
    }
    Node** items = elements->items();
    if (count) std::memcpy(items, elements_.data() + start, count * sizeof(Node*));
    elements->size_ = static_cast<uint32_t>(count);
    for (size_t i = 0; i < count; ++i) items[i]->parent_ = array;
    elements_.resize(start);
    return array;
  }

  // Closes the innermost container: it joins the one around it, if any. The
  // first container to close at the top is the root; a second one is built
  // and dropped here. An object stays open until its members are filed.
  void close() {
    states_.pop_back();
    const Open open = containers_.back();
    Node* container = open.node;
    if (open.type == kArrayType) container = makeArray(open.key, open.start);
    else if (open.start < members_.size()) fileMembers(container, open.start);
    containers_.pop_back();
    if (containers_.empty() && !root_) root_ = retainNode(container);
    add(container);
  }

  // The reader is one of its block's users while it reads.
  struct BlockRelease {
    void operator()(NodeBlock* block) const { NodeBlock::release(block); }
  };

  const std::string& text_;
  // Declared before the stacks: it goes after the nodes on them.
  std::unique_ptr<NodeBlock, BlockRelease> block_;
  std::vector<int32_t> states_{kBottom};
  // An open container: its node (an array has none until it closes), its
  // key and where its children begin on their stack.
  struct Open {
    Node* node;
    Node::Chars* key;
    size_t start;
    int32_t type;
  };
  std::vector<Open> containers_;
  std::vector<Node*> elements_;
  // The members waiting, each filed under its own key.
  std::vector<Node*> members_;
  std::vector<Node::Chars*> keys_;
  static constexpr int kKeySlotBits = 8;
  Node::Chars* keptKeys_[1 << kKeySlotBits] = {};  // see keyChars
  Node* root_ = nullptr;
  std::string scratch_;  // a string's content when it holds escapes
};


// ---------------------------------------------------------------------------
// Writing.

namespace {

// Where the first byte that the writer escapes (kEscapes) lies among the n
// bytes from `text`; n when none does. Plain bytes are passed over sixteen
// at a time, or eight.
size_t plainRun(const char* text, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), end = _mm_set1_epi8('\x1a'),
                lineFeed = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn))),
        _mm_cmpeq_epi8(bytes, end));
    if (const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits))) return i + __builtin_ctz(mask);
  }
#endif
  // Eight bytes as one little-endian word: the high bit of each byte that
  // is zero after the exclusive or is set in `zeros`, and those of the
  // bytes after it may be too (a borrow), never those before it: the
  // lowest bit set is the first byte that matches.
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  auto zeros = [](uint64_t eight) { return (eight - kOnes) & ~eight & (kOnes * 0x80); };
  for (; i + 8 <= n; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, text + i, 8);
    const uint64_t hits = zeros(eight ^ (kOnes * '"')) | zeros(eight ^ (kOnes * '\\')) |
                          zeros(eight ^ (kOnes * 0x1a)) | zeros(eight ^ (kOnes * '\n')) |
                          zeros(eight ^ (kOnes * '\r'));
    if (hits) return i + static_cast<size_t>(__builtin_ctzll(hits)) / 8;
  }
  for (; i < n; ++i)
    if (escapeOf(text[i])) return i;
  return n;
}

// The writer's text, which stops at a bound: the bytes it may take in a
// text-mode file, where each line feed takes two. An append that would pass
// the bound empties the text, and nothing more goes into it. The text's
// room never grows past the bound. When memory runs out, the text goes on
// only counting what it would hold, so that the writer learns whether the
// text was within the bound.
class Text {
 public:
  // A text that stops at `bound` bytes, or when containers nest deeper than
  // `nesting`. `layout` is the file bytes of the line ends and tabs to come,
  // when known (then those are counted from the start, and the text stops as
  // soon as the other bytes with them pass the bound), or 0.
  Text(std::string& text, size_t bound, size_t nesting, size_t layout)
      : text_(text), bound_(bound), nesting_(nesting), used_(layout), layoutCounted_(layout > 0) {
    text_.clear();
  }

  bool passed() const { return passed_; }
  bool ranOut() const { return ranOut_; }
  size_t nesting() const { return nesting_; }
  // Ends the text as one passing the bound.
  void pass() {
    passed_ = true;
    text_.clear();
  }

  Text& operator+=(char c) {
    append(&c, 1);
    return *this;
  }
  Text& operator+=(const char* text) {
    append(text, std::strlen(text));
    return *this;
  }
  void append(const char* text, size_t n) {
    if (take(n, n)) text_.append(text, n);
  }
  void append(const char* from, const char* to) { append(from, static_cast<size_t>(to - from)); }
  // The layout: a CR LF line end, and tabs.
  void lineEnd() {
    if (take(2, layoutCounted_ ? 0 : 3)) text_.append("\r\n", 2);
  }
  void tabs(size_t n) {
    if (take(n, layoutCounted_ ? 0 : n)) text_.append(n, '\t');
  }

 private:
  // Counts `fileBytes` more bytes of the file; whether the n bytes go into
  // the text, which has room for them then.
  bool take(size_t n, size_t fileBytes) {
    if (passed_) return false;
    if (fileBytes > bound_ - used_) {
      pass();
      return false;
    }
    used_ += fileBytes;
    if (ranOut_) return false;
    const size_t size = text_.size() + n;
    if (size > text_.capacity()) {
      try {
        grow(size);
      } catch (const std::bad_alloc&) {
        ranOut_ = true;
        text_.clear();
        return false;
      }
    }
    return true;
  }

  // Room for `size` bytes (which never pass the bound: used_ counts them):
  // twice the room, as a string grows, but never past the bound. The string
  // grows itself, unless the bound is nearer than twice its room, where it
  // would take twice its room all the same: then, once, a string of just
  // the room left takes the text.
  void grow(size_t size) {
    const size_t twice = 2 * text_.capacity();
    if (std::max(size, twice) <= bound_) {
      text_.reserve(std::max(size, twice));
      return;
    }
    std::string last;
    last.reserve(bound_);
    last.append(text_);
    text_.swap(last);
  }

  std::string& text_;
  const size_t bound_;
  const size_t nesting_;
  size_t used_;
  const bool layoutCounted_;
  bool passed_ = false;
  bool ranOut_ = false;
};

}  // namespace

// Writes into one growing text, reading keys and texts in place. It stops
// as soon as the text passes its bounds.
class TextWriter {
 public:
  static void node(Text& out, const Node* node, bool pretty, uint32_t level) {
    switch (node->type_) {
      case kNullType:
        out += "null";
        return;
      case kBoolType:
        out += node->boolValue() ? "true" : "false";
        return;
      case kNumberType:
        if (node->isDouble()) number(out, node->double_);
        else integer(out, node->int_);
        return;
      case kStringType:
        text(out, node->text_);
        return;
      case kArrayType:
      case kObjectType:
        container(out, node, pretty, level);
        return;
      default:
        return;
    }
  }

 private:
  // A double quote, the text with each byte of kEscapes escaped, a double
  // quote. Nothing else is escaped: other control characters and UTF-8 go
  // as they are.
  static void text(Text& out, const Node::Chars* chars) {
    out += '"';
    const char* text = chars ? chars->bytes : nullptr;
    const size_t size = chars ? chars->size : 0;
    // Most bytes go as they are: each run of them is appended at once.
    for (size_t from = 0; from < size;) {
      const size_t at = from + plainRun(text + from, size - from);
      out.append(text + from, at - from);
      if (at == size) break;
      out += escapeOf(text[at])->text;
      from = at + 1;
    }
    out += '"';
  }

  // Fifteen decimals of the stored binary value ("%.15lf" in at most 384
  // characters), trailing zeros and then a trailing "." removed; never an
  // exponent. So 0.1 gives 0.1 and 123.456 gives 123.456000000000003.
  static void number(Text& out, double value) {
    // A whole number below 2^53 is its digits (and -0 stays -0).
    if (std::fabs(value) < 9007199254740992.0 && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
      integer(out, static_cast<int64_t>(value));
      return;
    }
    if (fixedFifteen(out, value)) return;
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + 384, value, std::chars_format::fixed, 15);
    size_t length = result.ec == std::errc() ? static_cast<size_t>(result.ptr - buffer) : 0;
    while (length > 0 && buffer[length - 1] == '0') --length;
    if (length > 0 && buffer[length - 1] == '.') --length;
    out.append(buffer, length);
  }

  // The same fifteen decimals by integer arithmetic, for a finite value
  // below 2^53 whose digits fit 64 bits (|value| below about 18,000): the
  // value is m * 2^-shift exactly, so m * 10^15 (at most 103 bits) shifted
  // right, rounded half to even as the general form rounds, gives its
  // digits. False for other values, leaving `out` as it was.
  static bool fixedFifteen(Text& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const unsigned biased = static_cast<unsigned>(bits >> 52) & 0x7ff;
    if (biased == 0x7ff) return false;
    const uint64_t mantissa = biased ? (bits & ((uint64_t(1) << 52) - 1)) | (uint64_t(1) << 52)
                                     : bits & ((uint64_t(1) << 52) - 1);
    const int shift = biased ? 1075 - static_cast<int>(biased) : 1074;
    if (shift <= 0) return false;
    constexpr uint64_t kScale = 1000000000000000ULL;  // 10^15
    typedef unsigned __int128 Wide;
    const Wide scaled = static_cast<Wide>(mantissa) * kScale;
    Wide digits = 0;
    if (shift < 104) {  // otherwise scaled is below half of 2^shift: 0
      digits = scaled >> shift;
      const Wide rest = scaled & ((Wide(1) << shift) - 1);
      const Wide half = Wide(1) << (shift - 1);
      if (rest > half || (rest == half && (digits & 1))) ++digits;
    }
    if (digits > UINT64_MAX) return false;
    const uint64_t whole = static_cast<uint64_t>(digits) / kScale;
    uint64_t decimals = static_cast<uint64_t>(digits) % kScale;
    char buffer[48];
    char* end = buffer;
    if (bits >> 63) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, whole).ptr;
    if (decimals) {
      // All fifteen, two at a time from the right, then the trailing zeros
      // dropped.
      static const char kPairs[] =
          "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
          "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
      *end++ = '.';
      char* digit = end + 15;
      while (digit > end + 1) {
        const unsigned pair = static_cast<unsigned>(decimals % 100) * 2;
        decimals /= 100;
        *--digit = kPairs[pair + 1];
        *--digit = kPairs[pair];
      }
      *--digit = static_cast<char>('0' + decimals);
      end += 15;
      while (end[-1] == '0') --end;
    }
    out.append(buffer, end);
    return true;
  }

  // An integer is written through its double value: beyond 2^53 it loses
  // its last digits as a double does.
  static void integer(Text& out, int64_t value) {
    if (value > 9007199254740992LL || value < -9007199254740992LL) {
      number(out, static_cast<double>(value));
      return;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
  }

  static void newLine(Text& out, uint32_t tabs) {
    out.lineEnd();
    out.tabs(tabs);
  }

  // In the pretty form a container that is not the top one starts on a new
  // line at its level, its items are one level deeper, one per line, and its
  // closing bracket is on a line of its own. Nested containers are kept on a
  // list of open ones instead of the call stack, so that no depth of nesting
  // that the reader accepts can exhaust the stack.
  struct Open {
    const Node* node;
    uint32_t level;
    size_t index;  // next element or member
  };

  static void open(Text& out, std::vector<Open>& open, const Node* node, bool pretty, uint32_t level) {
    if (pretty && level > 0) newLine(out, level);
    out += node->type_ == kArrayType ? '[' : '{';
    if (pretty) out.lineEnd();
    open.push_back(Open{node, level, 0});
  }

  static void container(Text& out, const Node* top, bool pretty, uint32_t level) {
    std::vector<Open> stack;
    open(out, stack, top, pretty, level);
    while (!stack.empty() && !out.passed()) {
      if (stack.size() > out.nesting()) {
        out.pass();
        return;
      }
      Open& current = stack.back();
      const Node* node = current.node;
      const bool isArray = node->type_ == kArrayType;
      const Node::Elements* elements = isArray ? node->storedElements() : nullptr;
      const size_t size = isArray ? elements->size() : node->members_->size();
      const bool more = current.index < size;
      if (!more) {
        if (pretty) newLine(out, current.level);
        out += isArray ? ']' : '}';
        stack.pop_back();
        continue;
      }
      const bool first = current.index == 0;
      const Node* child = isArray ? (*elements)[current.index] : node->members_->nodeAt(current.index);
      ++current.index;
      const uint32_t childLevel = current.level + 1;
      if (!first) {
        out += ',';
        if (pretty) out.lineEnd();
      }
      if (pretty) out.tabs(childLevel);
      if (!isArray) {
        text(out, child->key_);  // the child's own key, even when it was changed
        out += ':';
      }
      if (child->type_ == kArrayType || child->type_ == kObjectType) open(out, stack, child, pretty, childLevel);
      else TextWriter::node(out, child, pretty, childLevel);
    }
  }
};

Node* parse(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && isLeadingBlank(text[at])) ++at;
  if (at == text.size()) return nullptr;
  if (text[at] == '[' || text[at] == '{') return StructuredReader(text).read(at);
  return parseScalar(text, at);
}

namespace {

// Calls visit(depth, children) for each container of the tree from `node`
// down (its depth is 1 for the node itself), parents before their
// children, until it answers false. The containers on the path walked are
// kept with the index of the next child of each: no depth can exhaust the
// stack.
template <typename Visit>
void walkContainers(const Node* node, Visit visit) {
  auto count = [](const Node* container) {
    const Node::Elements* elements = container->elements();
    const Node::Members* members = container->members();
    return elements ? elements->size() : members ? members->size() : 0;
  };
  if (!node || (node->type() != kArrayType && node->type() != kObjectType)) return;
  if (!visit(size_t{1}, count(node))) return;
  // Each container on the path with the index of its next child.
  std::vector<std::pair<const Node*, size_t>> path{{node, 0}};
  while (!path.empty()) {
    auto& [container, next] = path.back();
    if (next == count(container)) {
      path.pop_back();
      continue;
    }
    const Node::Elements* elements = container->elements();
    const Node* child = elements ? (*elements)[next] : container->members()->nodeAt(next);
    ++next;
    if (child->type() == kArrayType || child->type() == kObjectType) {
      path.emplace_back(child, 0);
      if (!visit(path.size(), count(child))) return;
    }
  }
}

// The file bytes of the line ends (three each) and tabs of the pretty form
// at level 0, which the compact form lacks: a container below the top
// starts on a line of its own at its level, its opening bracket ends a
// line, each child is on a line one level deeper, each comma ends a line,
// and the closing bracket is on a line at the container's level. Once the
// count passes `bound`, or the containers nest deeper than `nesting`,
// SIZE_MAX.
size_t prettyLayout(const Node* node, size_t bound, size_t nesting) {
  size_t layout = 0;
  walkContainers(node, [&](size_t depth, size_t children) {
    const size_t level = depth - 1;
    const size_t lines = (level > 0 ? 3 + level : 0) + 3 + children * (level + 1) +
                         (children > 0 ? 3 * (children - 1) : 0) + 3 + level;
    if (depth > nesting || lines > bound - layout) {
      layout = SIZE_MAX;
      return false;
    }
    layout += lines;
    return true;
  });
  return layout;
}

}  // namespace

size_t nesting(const Node* node) {
  size_t deepest = 0;
  walkContainers(node, [&](size_t depth, size_t) {
    deepest = std::max(deepest, depth);
    return true;
  });
  return deepest;
}

namespace {

// Writes the node into `text` within the bounds, with `layout` as Text
// takes it; false when the text passed them. When memory ran out on the way to a text within them,
// std::bad_alloc.
bool writeInto(std::string& text, size_t bound, size_t nesting, size_t layout, const Node* node, bool pretty,
               uint32_t level) {
  Text out(text, bound, nesting, layout);
  if (node) TextWriter::node(out, node, pretty, level);
  if (out.passed()) return false;
  if (out.ranOut()) throw std::bad_alloc();
  return true;
}

}  // namespace

std::string write(const Node* node, bool pretty, uint32_t level) {
  std::string text;
  writeInto(text, SIZE_MAX, SIZE_MAX, 0, node, pretty, level);
  return text;
}

bool writeWithin(const Node* node, bool pretty, size_t bound, std::string& text) {
  // The pretty form's line ends and tabs are counted first, from the shape
  // of the tree alone: a tree whose layout passes the bound is never
  // written, and the text stops as soon as the rest passes what is left.
  const size_t layout = pretty ? prettyLayout(node, bound, kMaxNesting) : 0;
  if (layout == SIZE_MAX) {
    text.clear();
    return false;
  }
  return writeInto(text, bound, kMaxNesting, layout, node, pretty, 0);
}

}  // namespace json
}  // namespace qdn
