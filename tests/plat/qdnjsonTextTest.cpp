// The JSON reader and writer: the reader's tolerances, the exact text of
// both written forms, and write-read round trips.

#include "qdnjsonText.h"

#include <gtest/gtest.h>
#include <memoryapi.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "qdnTestSupport.h"
#include "qdnjsonNodeBlock.h"
#include "qdnplatFiles.h"

namespace {
namespace qdnjsonTextTest {

using namespace qdn::json;

// A tree as text that shows types and keys: i:1 an integer, d:1.5 a double,
// s:x a string (escaped as C would), true, false, null, [...] and {key=...};
// an array element shows its key only when it has one. "(none)" for null.
std::string describe(const Node* node) {
  if (!node) return "(none)";
  switch (node->type()) {
    case kNullType:
      return "null";
    case kBoolType:
      return node->boolValue() ? "true" : "false";
    case kNumberType: {
      if (!node->isDouble()) return "i:" + std::to_string(node->intValue());
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "d:%.17g", node->doubleValue());
      return buffer;
    }
    case kStringType: {
      std::string out = "s:";
      for (unsigned char c : node->stringValue()) {
        if (c < 0x20) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
      }
      return out;
    }
    case kArrayType: {
      std::string out = "[";
      for (const Node* element : *node->elements()) {
        if (out.size() > 1) out += ",";
        if (!element->key().empty()) out += element->key() + "=";
        out += describe(element);
      }
      return out + "]";
    }
    case kObjectType: {
      std::string out = "{";
      for (const auto& member : *node->members()) {
        if (out.size() > 1) out += ",";
        out += member.first + "=" + describe(member.second);
      }
      return out + "}";
    }
  }
  return "?";
}

std::string parsed(const std::string& text) {
  Node* root = parse(text);
  const std::string out = describe(root);
  releaseNode(root);
  return out;
}

struct ReadCase {
  const char* name;
  std::string text;
  std::string tree;
};

// The reader's behaviour on ordinary JSON, on the text it tolerates and on
// the text it refuses.
TEST(JsonRead, TextsAndTheirTrees) {
  const std::string hugeDigits(400, '9');
  const ReadCase rows[] = {
      // Ordinary JSON.
      {"members in byte order", R"({"b":1,"a":2})", "{a=i:2,b=i:1}"},
      {"duplicate key keeps the first", R"({"a":1,"a":2})", "{a=i:1}"},
      {"keys by bytes: shared starts, a key that starts another, bytes past 0x7F, the empty key",
       "{\"ab\":1,\"\xC3\xA9\":2,\"a\":3,\"\":4,\"aB\":5,\"\":6}", "{=i:4,a=i:3,aB=i:5,ab=i:1,\xC3\xA9=i:2}"},
      {"duplicates out of order keep the first", R"({"b":1,"a":[2],"b":{"x":3},"c":4,"a":5})",
       "{a=[i:2],b=i:1,c=i:4}"},
      {"array elements have empty keys", "[1, 2, 3]", "[i:1,i:2,i:3]"},
      {"nested", R"({"a":{"b":[1,{"c":true}]},"d":"x"})", "{a={b=[i:1,{c=true}]},d=s:x}"},
      {"objects in an array", R"([{"a":1},{"b":2}])", "[{a=i:1},{b=i:2}]"},
      {"keys after nested containers", R"({"x":[{"a":1}],"y":{"z":2},"w":3})", "{w=i:3,x=[{a=i:1}],y={z=i:2}}"},
      {"empty containers", R"({"a":[],"b":{}})", "{a=[],b={}}"},
      {"literals in any case", "[NULL, True, fALSE]", "[null,true,false]"},
      {"white space", " \r\n\t{ \"a\" :\t1 }\n", "{a=i:1}"},
      {"long runs of spaces", "{" + std::string(9, ' ') + "\"a\":" + std::string(16, ' ') + "[1," + std::string(8, ' ') +
                                  "2]" + std::string(7, ' ') + "}" + std::string(17, ' '),
       "{a=[i:1,i:2]}"},
      // Escapes: a quote and a backslash are decoded, nothing else is.
      {"escaped quote", R"("a\"b")", "s:a\"b"},
      {"escaped backslash", R"(["C:\\Temp\\"])", "[s:C:\\Temp\\]"},
      {"line breaks decode, other escapes stay", R"("a\nb\u0041\r\t")", "s:a\\x0Ab\\u0041\\x0D\\t"},
      {"the writer's escape of 0x1A", R"("a\u001ab\u001A")", "s:a\\x1Ab\\x1A"},
      {"raw control characters and UTF-8", "[\"a\tb\xc3\xa9\"]", "[s:a\\x09b\xc3\xa9]"},
      // Numbers.
      {"integer scalar with blanks", "42  \v\f", "i:42"},
      {"double scalar", "1.5", "d:1.5"},
      {"leading dot", "-.5", "d:-0.5"},
      {"second dot ends the value", "[1.2.3]", "[d:1.2]"},
      {"lone dot", "[.]", "[d:0]"},
      {"lone minus", "[-]", "[i:0]"},
      {"integer above the range", "[99999999999999999999]", "[i:9223372036854775807]"},
      {"integer below the range", "[-99999999999999999999]", "[i:-9223372036854775808]"},
      {"huge double in a document is clamped", "[" + hugeDigits + ".0]", "[d:1.7976931348623157e+308]"},
      {"huge double scalar is infinite", hugeDigits + ".0", "d:inf"},
      {"exponent ends the number", "[1e5]", "(none)"},
      // Scalars.
      {"string scalar", R"("x")", "s:x"},
      {"unclosed string scalar", R"("abc)", "s:abc"},
      {"true in mixed case", "TrUe", "true"},
      {"null", "null", "null"},
      {"short literal", "nul", "(none)"},
      {"literal followed by text", "nullx", "(none)"},
      {"string followed by text", "\"x\" y", "(none)"},
      {"number followed by text", "12a", "(none)"},
      {"plus sign", "+1", "(none)"},
      // Tolerated text.
      {"missing colon", R"({"a" 1})", "{a=i:1}"},
      {"repeated and trailing commas", "[1,,2,]", "[i:1,i:2]"},
      {"value without a key", "{1}", "{=i:1}"},
      {"key without a value", R"({"a","b":2})", "{b=i:2}"},
      {"characters that start nothing", "[1,x,+2]", "[i:1,i:2]"},
      {"text after the root", "{} x", "{}"},
      {"second container after the root", R"({"a":1}[2])", "{a=i:1}"},
      {"string after the root", R"({}"x")", "{}"},
      // Refused text.
      {"empty", "", "(none)"},
      {"blank", " \r\n\t", "(none)"},
      {"vertical tab first", "\v{}", "(none)"},
      {"byte-order mark", "\xef\xbb\xbf{}", "(none)"},
      {"numbers separated by a blank", "[1 2]", "(none)"},
      {"unclosed object", R"({"a":1)", "(none)"},
      {"unclosed string in a document", R"(["abc)", "(none)"},
      {"misspelt literal after the root", "{} nope", "(none)"},
      {"misspelt literal inside", "[tru]", "(none)"},
      {"colon outside a member", "[1:2]", "(none)"},
      {"colon after the root", "{}:", "(none)"},
      {"mismatched bracket", "[1}", "(none)"},
      {"mismatched brace", "{]", "(none)"},
      {"closing bracket after the root", "[]]", "(none)"},
      {"number after the root", "{} 5", "(none)"},
  };
  for (const ReadCase& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(parsed(row.text), row.tree);
  }
}

// Each escape reads the same wherever it lies in a string: first, last,
// alone, in a long run, directly before a quote it does not close, and in a
// string followed by others (a quote that an escape took is no string's
// end; the next one is).
TEST(JsonRead, EscapesReadTheSameWhereverTheyLie) {
  struct Escape {
    const char* text;
    std::string read;
  };
  const Escape escapes[] = {
      {R"(\\)", "\\"}, {R"(\")", "\""}, {R"(\n)", "\n"},  {R"(\r)", "\r"},
      {R"(\u001a)", "\x1a"}, {R"(\u001A)", "\x1a"}, {R"(\t)", "\\t"}, {R"(\u0041)", "\\u0041"},
  };
  auto times = [](const std::string& text, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  for (const Escape& escape : escapes) {
    SCOPED_TRACE(escape.text);
    const std::string e = escape.text;
    // As describe shows it in a string value: control characters as \xNN;
    // a key is shown as it is.
    std::string r;
    for (const char c : escape.read) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
      r += static_cast<unsigned char>(c) < 0x20 ? std::string(hex) : std::string(1, c);
    }
    const std::string run = times(e, 1000);
    const ReadCase rows[] = {
        {"alone", "\"" + e + "\"", "s:" + r},
        {"first", "\"" + e + "x\"", "s:" + r + "x"},
        {"last", "\"x" + e + "\"", "s:x" + r},
        {"a run of a thousand", "[\"" + run + "\"]", "[s:" + times(r, 1000) + "]"},
        {"between other escapes", "\"" + e + R"(\"\\)" + e + "\"", "s:" + r + "\"\\" + r},
        {"strings after it", "[\"" + times(e, 3) + R"(","y","z\"")" + "]", "[s:" + times(r, 3) + ",s:y,s:z\"]"},
        {"a key with a run", "{\"" + run + "\":\"" + e + "\",\"b\":1}",
         "{" + times(escape.read, 1000) + "=s:" + r + ",b=i:1}"},
        {"unclosed after it", "\"a" + e, "s:a" + r},
    };
    for (const ReadCase& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(parsed(row.text), row.tree);
    }
  }
}

// A long text of escapes read from a file: every escape lies across one of
// the places where the file is read in pieces or the reader's store begins
// a new chunk, somewhere along the text, and reads as it was written.
TEST(JsonRead, EscapesAcrossTheFilesPiecesAndTheStoresChunks) {
  qdntest::TempDir dir;
  // Seventeen bytes a round, so that each of its escapes meets every
  // offset from a power of two somewhere along the text.
  const std::string round = R"(ab\"c\\d\ne\u001a)";
  const std::string roundRead = "ab\"c\\d\ne\x1a";
  std::string text = "{\"k\":\"";
  std::string read;
  while (text.size() < (size_t{3} << 20)) {
    text += round;
    read += roundRead;
  }
  text += "\",\"z\":\"" + round + "\"}";
  const std::string path = dir.write("escapes.json", text);
  Node* root = parse(qdn::plat::readFile(path));
  ASSERT_NE(root, nullptr);
  Node* k = root->member("k");
  Node* z = root->member("z");
  ASSERT_NE(k, nullptr);
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(k->stringValue() == read) << "the long string comes back as written";
  EXPECT_EQ(z->stringValue(), roundRead);
  releaseNode(z);
  releaseNode(k);
  releaseNode(root);
}

TEST(JsonRead, RootOwnsTheTreeWithOneReference) {
  Node* root = parse(R"({"a":[1,2]})");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->referenceCount(), 1);
  Node* member = root->member("a");
  EXPECT_EQ(member->referenceCount(), 2);
  Node* parent = member->parent();
  EXPECT_EQ(parent, root);
  releaseNode(parent);
  releaseNode(member);
  releaseNode(root);
}

// The nodes of a read tree stay whole after their root goes, can be changed
// like any other and can join other trees.
TEST(JsonRead, ANodeOfAReadTreeOutlivesItsRootAndChanges) {
  Node* root = parse(R"({"list":[{"name":"first text"}, "second text"],"n":1.5})");
  ASSERT_NE(root, nullptr);
  Node* list = root->member("list");
  Node* text = list->elementAt(1);
  releaseNode(root);
  EXPECT_EQ(list->key(), "list");
  EXPECT_EQ(text->stringValue(), "second text");
  EXPECT_TRUE(text->setString("a longer text than the one that was read"));
  text->setKey("renamed");
  Node* other = newNode(kObjectType, "");
  EXPECT_TRUE(other->addMember(text));
  Node* added = newStringNode("", "added");
  EXPECT_TRUE(list->append(added));
  releaseNode(added);
  EXPECT_EQ(write(list, false, 0), R"([{"name":"first text"},"a longer text than the one that was read","added"])");
  EXPECT_EQ(write(other, false, 0), R"({"renamed":"a longer text than the one that was read"})");
  releaseNode(list);
  releaseNode(text);
  releaseNode(other);
}

// Keys that recur across the objects of an array are each read as they
// stand, however many keys of one length there are (with escapes, and ones
// that differ only inside), and a node of one object given a new key leaves
// the nodes read under the same key in the other objects as they were.
TEST(JsonRead, RecurringKeysAreReadAsTheyStandAndRenamedApart) {
  std::vector<std::string> keys;
  for (int i = 0; i < 600; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%03dk", i);
    keys.push_back(key);
  }
  keys.push_back("k\\\"k");  // an escaped quote: read as k"k
  std::string object = "{";
  for (size_t i = 0; i < keys.size(); ++i) object += (i ? ",\"" : "\"") + keys[i] + "\":" + std::to_string(i);
  object += "}";
  Node* root = parse("[" + object + "," + object + "," + object + "]");
  ASSERT_NE(root, nullptr);
  keys.back() = "k\"k";
  ASSERT_EQ(root->elementCount(), 3u);
  for (uint32_t o = 0; o < 3; ++o) {
    Node* read = root->elementAt(o);
    ASSERT_EQ(read->members()->size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      Node* member = read->member(keys[i]);
      ASSERT_NE(member, nullptr) << keys[i];
      EXPECT_EQ(member->key(), keys[i]);
      EXPECT_EQ(member->intValue(), static_cast<int64_t>(i));
      releaseNode(member);
    }
    releaseNode(read);
  }
  Node* first = root->elementAt(0);
  Node* renamed = first->member("k007k");
  renamed->setKey("other");
  for (uint32_t o = 1; o < 3; ++o) {
    Node* read = root->elementAt(o);
    Node* member = read->member("k007k");
    EXPECT_EQ(member->key(), "k007k");
    releaseNode(member);
    releaseNode(read);
  }
  EXPECT_EQ(renamed->key(), "other");
  releaseNode(renamed);
  releaseNode(first);
  releaseNode(root);
}

// A read array is stored to the size it was read at: appending past it,
// removing from it and appending again keep every element in order, for
// arrays read with none, one (kept right after the array) and many (kept
// apart in so short a text) elements.
TEST(JsonRead, ReadArraysGrowAndShrinkAfterReading) {
  Node* root = parse(R"({"none":[],"one":[1],"many":[1,2,3,4,5,6,7,8,9]})");
  ASSERT_NE(root, nullptr);
  const struct {
    const char* key;
    const char* written;
  } rows[] = {
      {"none", R"([10,11,12,13,14,15])"},
      {"one", R"([1,10,11,12,13,14,15])"},
      {"many", R"([1,2,3,4,5,6,7,8,9,10,11,12,13,14,15])"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    Node* array = root->member(row.key);
    const uint32_t read = array->elementCount();
    for (int value = 10; value < 16; ++value) {
      Node* added = newIntNode("", value);
      ASSERT_TRUE(array->append(added));
      releaseNode(added);
    }
    EXPECT_EQ(write(array, false, 0), row.written);
    EXPECT_EQ(array->elementCount(), read + 6);
    // Off the front until one is left, then one more at the end.
    while (array->elementCount() > 1) ASSERT_TRUE(array->removeElementAt(0));
    EXPECT_FALSE(array->removeElementAt(1));
    Node* last = newIntNode("", 16);
    ASSERT_TRUE(array->append(last));
    releaseNode(last);
    EXPECT_EQ(write(array, false, 0), "[15,16]");
    std::string visited;
    for (const Node* element : *array->elements()) visited += element->stringValue() + " ";
    EXPECT_EQ(visited, "15 16 ");
    releaseNode(array);
  }
  EXPECT_EQ(write(root, false, 0), R"({"many":[15,16],"none":[15,16],"one":[15,16]})");
  releaseNode(root);
}

// Trees larger than the pieces of memory the reader takes from the system
// keep every value, side by side and one after another (the memory of
// released trees serves the next ones); a node outlives its tree's root.
TEST(JsonRead, LargeTreesSideBySideKeepEveryValue) {
  auto text = [](int tree) {
    std::string made = "[";
    for (int i = 0; i < 10000; ++i) {
      const std::string n = std::to_string(i * 7 + tree + 1);
      made += (i ? "," : "") + std::string(R"({"k":)") + n + R"(,"p":[)" + n + ",-" + n + R"(],"s":"t)" + n + R"("})";
    }
    return made + "]";
  };
  std::vector<Node*> roots;
  for (int tree = 0; tree < 3; ++tree) {
    roots.push_back(parse(text(tree)));
    ASSERT_NE(roots.back(), nullptr);
  }
  Node* kept = roots[0]->elementAt(1234);
  for (int tree = 0; tree < 3; ++tree) {
    EXPECT_TRUE(write(roots[tree], false, 0) == text(tree)) << tree;
    releaseNode(roots[tree]);
  }
  EXPECT_EQ(write(kept, false, 0), R"({"k":8639,"p":[8639,-8639],"s":"t8639"})");
  Node* again = parse(text(3));
  EXPECT_TRUE(write(again, false, 0) == text(3));
  releaseNode(again);
  releaseNode(kept);
}

// The reader takes its memory from the system in large pages only where the
// rest of the text is expected to fill at least half of one, since a large
// page is resident whole: short texts get none, however many are held at
// once; a long text gets them for no more than its tree fills.
TEST(JsonRead, LargePagesOnlyWhereTheRestOfTheTextFillsHalfOfOne) {
  auto pairs = [](int count, int seed) {
    std::string made = "[";
    for (int i = 0; i < count; ++i)
      made += (i ? ",[" : "[") + std::to_string(i + seed) + ".25,-" + std::to_string(i * 3 + seed) + ".5]";
    return made + "]";
  };
  const NodeBlock::Usage start = NodeBlock::usage();
  // Short trees held until new memory has come from the system for them
  // (the memory of earlier trees serves first).
  std::vector<Node*> held;
  const std::string shortText = pairs(12000, 7);
  ASSERT_LT(shortText.size(), size_t(1) << 19);
  while (NodeBlock::usage().fromSystem < start.fromSystem + (size_t(4) << 20) && held.size() < 400) {
    held.push_back(parse(shortText));
    ASSERT_NE(held.back(), nullptr);
  }
  const NodeBlock::Usage afterShort = NodeBlock::usage();
  EXPECT_GE(afterShort.fromSystem, start.fromSystem + (size_t(4) << 20));
  EXPECT_EQ(afterShort.inLargePages, start.inLargePages);

  Node* root = parse(pairs(60000, 11));
  ASSERT_NE(root, nullptr);
  const NodeBlock::Usage afterLong = NodeBlock::usage();
  const size_t tree = afterLong.inUse - afterShort.inUse, large = afterLong.inLargePages - afterShort.inLargePages;
  EXPECT_GT(tree, size_t(4) << 20);
  EXPECT_LE(large, tree);
  if (GetLargePageMinimum() != 0) {
    EXPECT_GT(large, 0u);
  }
  Node* last = root->elementAt(59999);
  EXPECT_EQ(write(last, false, 0), "[60010.25,-180008.5]");
  releaseNode(last);
  releaseNode(root);
  for (Node* shortTree : held) releaseNode(shortTree);
}

// Nesting up to the limit is read; one level more makes the text malformed,
// whatever kind of container it is and wherever the deep part stands.
struct NestingCase {
  const char* name;
  std::string text;
  bool read;
};

std::string nested(size_t depth, const std::string& open, const std::string& close, const std::string& inner = "") {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += open;
  text += inner;
  for (size_t i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(JsonRead, NestingDeeperThanTheLimitIsMalformed) {
  const NestingCase cases[] = {
      {"arrays at the limit", nested(kMaxNesting, "[", "]"), true},
      {"arrays one deeper", nested(kMaxNesting + 1, "[", "]"), false},
      {"objects at the limit", nested(kMaxNesting - 1, "{\"k\":", "}", "{}"), true},
      {"objects one deeper", nested(kMaxNesting, "{\"k\":", "}", "{}"), false},
      {"mixed, deep under a member", "{\"Prefs\":{\"junk\":" + nested(30000, "[{\"a\":", "}]") + "}}", false},
      {"deep after the root", "[]" + nested(kMaxNesting + 1, "[", "]"), false},
      {"wide but shallow", "[" + nested(30000, "", "[],") + "[]]", true},
  };
  for (const NestingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node* root = parse(c.text);
    EXPECT_EQ(root != nullptr, c.read);
    if (root) {
      EXPECT_LE(nesting(root), kMaxNesting) << "what is read is never deeper than the limit";
      EXPECT_EQ(write(root, false, 0), c.text);
    }
    releaseNode(root);
  }
}

// A tree built deeper than any call stack allows is written and released
// all the same.
TEST(JsonWrite, DeepNestingIsWrittenWithoutRecursion) {
  Node* root = newNode(kArrayType, "");
  Node* inner = root;
  for (int i = 0; i < 200000; ++i) {
    Node* child = newNode(kArrayType, "");
    inner->append(child);
    releaseNode(child);
    inner = child;
  }
  EXPECT_EQ(write(root, false, 0), std::string(200001, '[') + std::string(200001, ']'));
  EXPECT_EQ(nesting(root), 200001u);
  releaseNode(root);
}

// Nesting counts the containers on the deepest path, as the reader does.
TEST(JsonWrite, NestingCountsTheContainersOnTheDeepestPath) {
  struct Row {
    const char* text;
    size_t nesting;
  };
  const Row rows[] = {
      {"1", 0},
      {"\"x\"", 0},
      {"[]", 1},
      {"{}", 1},
      {R"({"a":1,"b":[2,{"c":[]}],"d":{}})", 4},
      {R"([[],[[[]]],[[]]])", 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Node* root = parse(row.text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(nesting(root), row.nesting);
    releaseNode(root);
  }
  EXPECT_EQ(nesting(nullptr), 0u);
}

Node* sampleTree() {
  // {"a":1,"b":[true,{"c":"x"}]}
  Node* root = newNode(kObjectType, "");
  Node* a = newIntNode("a", 1);
  Node* b = newNode(kArrayType, "b");
  Node* t = newBoolNode("", true);
  Node* inner = newNode(kObjectType, "");
  Node* c = newStringNode("c", "x");
  inner->addMember(c);
  b->append(t);
  b->append(inner);
  root->addMember(a);
  root->addMember(b);
  for (Node* n : {a, b, t, inner, c}) releaseNode(n);
  return root;
}

TEST(JsonWrite, PrettyFormLineByLine) {
  Node* root = sampleTree();
  const std::string expected =
      "{\r\n"
      "\t\"a\":1,\r\n"
      "\t\"b\":\r\n"
      "\t[\r\n"
      "\t\ttrue,\r\n"
      "\t\t\r\n"
      "\t\t{\r\n"
      "\t\t\t\"c\":\"x\"\r\n"
      "\t\t}\r\n"
      "\t]\r\n"
      "}";
  EXPECT_EQ(write(root, true, 0), expected);
  releaseNode(root);
}

TEST(JsonWrite, CompactFormHasNoWhiteSpace) {
  Node* root = sampleTree();
  EXPECT_EQ(write(root, false, 0), R"({"a":1,"b":[true,{"c":"x"}]})");
  releaseNode(root);
}

TEST(JsonWrite, ContainersAtEveryLevel) {
  struct Row {
    const char* name;
    int32_t type;
    bool pretty;
    uint32_t level;
    const char* text;
  };
  const Row rows[] = {
      {"empty array, pretty", kArrayType, true, 0, "[\r\n\r\n]"},
      {"empty object, pretty, level 2", kObjectType, true, 2, "\r\n\t\t{\r\n\r\n\t\t}"},
      {"empty array, compact", kArrayType, false, 0, "[]"},
      {"empty object, compact, level 3", kObjectType, false, 3, "{}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Node* node = newNode(row.type, "");
    EXPECT_EQ(write(node, row.pretty, row.level), row.text);
    releaseNode(node);
  }
}

TEST(JsonWrite, Scalars) {
  struct Row {
    const char* name;
    Node* node;
    const char* text;
  };
  const Row rows[] = {
      {"null", newNode(kNullType, ""), "null"},
      {"true", newBoolNode("", true), "true"},
      {"false", newBoolNode("", false), "false"},
      {"one", newIntNode("", 1), "1"},
      {"half", newDoubleNode("", 0.5), "0.5"},
      {"minus two", newIntNode("", -2), "-2"},
      {"a tenth", newDoubleNode("", 0.1), "0.1"},
      {"a third", newDoubleNode("", 1.0 / 3.0), "0.333333333333333"},
      {"1e20", newDoubleNode("", 1e20), "100000000000000000000"},
      {"below 5e-16", newDoubleNode("", 4e-16), "0"},
      {"below -5e-16", newDoubleNode("", -4e-16), "-0"},
      {"fifteen decimals of the binary value", newDoubleNode("", 123.456), "123.456000000000003"},
      {"2^53 + 1 passes through a double", newIntNode("", 9007199254740993LL), "9007199254740992"},
      {"largest double", newDoubleNode("", DBL_MAX),
       "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953"
       "514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236"
       "903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"},
      {"quote", newStringNode("", "a\"b"), "\"a\\\"b\""},
      {"backslash", newStringNode("", "C:\\Temp\\"), "\"C:\\\\Temp\\\\\""},
      {"0x1A", newStringNode("", "a\x1a"), "\"a\\u001a\""},
      {"line breaks escaped, other control characters and UTF-8 as they are",
       newStringNode("", "\t\r\n\x01\xc3\xa9"), "\"\t\\r\\n\x01\xc3\xa9\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(write(row.node, false, 0), row.text);
    EXPECT_EQ(write(row.node, true, 0), row.text);
    releaseNode(row.node);
  }
}

// A text written within a bound is the text write makes, in both forms,
// when its file (each line feed two bytes) keeps within the bound, to the
// byte; one byte less, or a tree nested deeper than a read takes, writes
// nothing: texts with every escape, numbers of every kind, empty and nested
// containers, members whose keys were changed.
TEST(JsonWrite, ATextWithinABoundIsTheWrittenTextOrNothing) {
  const std::string texts[] = {
      "null",
      "true",
      R"("a\"b\\c\nd\re\u001af")",
      "-0.5",
      "[1,2.5,-3,0.1234567890123456789,99999999999999999999]",
      "[]",
      "{}",
      R"({"a":1,"b":[true,{"c":"x"}],"e":{},"f":[],"q\"k":"v"})",
      "[[[[[[[[[[1]]]]]]]]]]",
      R"({"x":[{"a":[{"b":[null,false]}]},[[]],{}]})",
      R"({"long":")" + std::string(1000, 'x') + "\\n" + std::string(37, 'y') + R"("})",
      std::string(kMaxNesting, '[') + std::string(kMaxNesting, ']'),
      // Line ends and tabs at every level: empty containers below the top,
      // escaped keys and texts (whose line ends are no line ends of the
      // file), siblings at every depth down to the deepest a read takes.
      R"([[],{},[[]],{"a":{}},{"":[]},[{}]])",
      R"({"k\n\"ey":{"v":"a\r\nb\\","w":[1,"\n\n",{"x":[[],[0]]}]},"z":-0.25})",
      [] {
        std::string deep;
        for (size_t depth = 1; depth < kMaxNesting; ++depth) deep += depth % 3 ? "[1,[]," : R"({"a\n":0,"b":)";
        deep += "[]";
        for (size_t depth = kMaxNesting - 1; depth > 0; --depth) deep += depth % 3 ? ",{}]" : "}";
        return deep;
      }(),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    Node* root = parse(text);
    ASSERT_NE(root, nullptr);
    for (bool pretty : {false, true}) {
      const std::string written = write(root, pretty, 0);
      const size_t fileSize = written.size() + static_cast<size_t>(std::count(written.begin(), written.end(), '\n'));
      std::string within = "left over";
      EXPECT_TRUE(writeWithin(root, pretty, fileSize, within)) << pretty;
      EXPECT_EQ(within, written);
      EXPECT_LE(within.capacity(), std::max<size_t>(fileSize, 30u)) << "no room past the bound";
      EXPECT_FALSE(writeWithin(root, pretty, fileSize - 1, within)) << pretty;
      EXPECT_EQ(within, "");
    }
    releaseNode(root);
  }
  std::string text = "left over";
  EXPECT_TRUE(writeWithin(nullptr, true, 0, text));
  EXPECT_EQ(text, "");
  // A tree one level deeper than a read takes is written, but not within
  // the bounds, however large.
  Node* deep = parse(std::string(kMaxNesting, '[') + std::string(kMaxNesting, ']'));
  ASSERT_NE(deep, nullptr);
  Node* outer = newNode(kArrayType, "");
  outer->append(deep);
  EXPECT_EQ(write(outer, false, 0).size(), 2 * (kMaxNesting + 1));
  for (bool pretty : {false, true}) {
    text = "left over";
    EXPECT_FALSE(writeWithin(outer, pretty, SIZE_MAX, text)) << pretty;
    EXPECT_EQ(text, "");
  }
  // A member given a new key is written, and counted, with that key.
  Node* object = parse(R"({"a":1})");
  Node* member = object->member("a");
  member->setKey("longer key");
  EXPECT_TRUE(writeWithin(object, false, 16, text));
  EXPECT_EQ(text, R"({"longer key":1})");
  EXPECT_FALSE(writeWithin(object, false, 15, text));
  for (Node* node : {member, object, outer, deep}) releaseNode(node);
}

// A save writes the pretty form, or the compact one when the pretty one
// passes the bound, into one text. Where the pretty form's line ends and
// tabs alone pass the bound (arrays nested deep side by side), the pretty
// writing takes no room at all, and the compact form is then written whole.
TEST(JsonWrite, APrettyFormThatCannotFitTakesNoRoomBeforeTheCompactOne) {
  const std::string one = std::string(100, '[') + "0" + std::string(100, ']');
  std::string deep = "[" + one;
  for (int k = 1; k < 100; ++k) deep += "," + one;
  deep += "]";
  Node* wide = parse(deep);
  ASSERT_NE(wide, nullptr);
  const std::string compact = write(wide, false, 0), pretty = write(wide, true, 0);
  const size_t prettyFileSize = pretty.size() + static_cast<size_t>(std::count(pretty.begin(), pretty.end(), '\n'));
  ASSERT_GT(prettyFileSize - compact.size(), 20 * compact.size()) << "the layout alone passes a bound of 20 times";
  std::string text;
  const size_t emptyRoom = text.capacity();
  EXPECT_FALSE(writeWithin(wide, true, 20 * compact.size(), text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(text.capacity(), emptyRoom) << "nothing of the pretty form was written";
  EXPECT_TRUE(writeWithin(wide, false, 20 * compact.size(), text));
  EXPECT_EQ(text, compact);
  // A text of 1,000 letters in an array: 1,004 bytes compact, and the
  // pretty form adds 7 (a line end after each bracket, a tab before the
  // text).
  Node* letters = parse(R"([")" + std::string(1000, 'a') + R"("])");
  ASSERT_NE(letters, nullptr);
  std::string small;
  EXPECT_FALSE(writeWithin(letters, true, 1010, small));
  EXPECT_EQ(small, "");
  EXPECT_TRUE(writeWithin(letters, true, 1011, small));
  EXPECT_EQ(small, "[\r\n\t\"" + std::string(1000, 'a') + "\"\r\n]");
  releaseNode(letters);
  releaseNode(wide);
}

// Texts of plain bytes with the bytes the writer escapes at every place
// around the eight bytes it passes over at once: each escaped where it is.
TEST(JsonWrite, EscapesFallAnywhereInARunOfPlainBytes) {
  const std::pair<char, std::string> escaped[] = {
      {'"', "\\\""}, {'\\', "\\\\"}, {'\x1a', "\\u001a"}, {'\n', "\\n"}, {'\r', "\\r"}};
  for (const auto& [byte, escape] : escaped) {
    for (size_t size : {1u, 7u, 8u, 9u, 16u, 23u}) {
      for (size_t at = 0; at < size; ++at) {
        std::string plain(size, 'a');
        for (size_t i = 0; i < size; ++i) plain[i] = static_cast<char>(i % 2 ? '\x80' + i : 'a' + i);
        std::string value = plain, expected = "\"";
        value[at] = byte;
        expected += plain.substr(0, at) + escape + plain.substr(at + 1) + "\"";
        Node* node = newStringNode("", value);
        EXPECT_EQ(write(node, false, 0), expected) << int(byte) << " at " << at << " of " << size;
        releaseNode(node);
      }
    }
  }
  // Every byte the writer escapes, side by side, twice.
  Node* all = newStringNode("", "\"\\\x1a\n\r\"\\\x1a\n\rz");
  EXPECT_EQ(write(all, false, 0), R"("\"\\\u001a\n\r\"\\\u001a\n\rz")");
  releaseNode(all);
}

TEST(JsonWrite, NullNodeGivesEmptyText) { EXPECT_EQ(write(nullptr, true, 0), ""); }

TEST(JsonWrite, ARenamedMemberIsWrittenWithItsNewKeyInItsPlace) {
  Node* root = newNode(kObjectType, "");
  Node* a = newIntNode("a", 1);
  Node* b = newIntNode("b", 2);
  root->addMember(a);
  root->addMember(b);
  a->setKey("z\"");
  EXPECT_EQ(write(root, false, 0), R"({"b":2,"z\"":1})");
  for (Node* n : {root, a, b}) releaseNode(n);
}

// Whatever the writer writes, the reader gives back: keys and texts with
// quotes, backslashes (a Windows path in a setting), 0x1A, line breaks and
// UTF-8; nested containers; both forms.
TEST(JsonRoundTrip, WrittenTreesReadBackTheSame) {
  const char* texts[] = {
      R"({"a":1,"b":[true,{"c":"x"}]})",
      R"({"path":"C:\\Users\\me\\","quote\"key":"say \"hi\"","end":"\\"})",
      R"(["\\\"","\\\\\"\"","a\u001ab"])",
      R"({"deep":[[[[{"x":[null,false,-7,0.25]}]]]],"empty":{},"none":[]})",
      "[\"tab\there\", \"\xc3\xa9t\xc3\xa9\", \"line\r\nbreak\"]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Node* original = parse(text);
    ASSERT_NE(original, nullptr);
    for (bool pretty : {false, true}) {
      Node* back = parse(write(original, pretty, 0));
      EXPECT_EQ(describe(back), describe(original)) << (pretty ? "pretty" : "compact");
      releaseNode(back);
    }
    releaseNode(original);
  }
}

TEST(JsonRoundTrip, NumbersComeBackAsTheWriterFormatsThem) {
  struct Row {
    double value;
    bool isDouble;
    double back;
  };
  const Row rows[] = {
      {2.0, false, 2.0},  // written as 2, read as an integer
      {0.1234567890123456789, true, 0.123456789012346},  // fifteen decimals
      {-0.5, true, -0.5},
      {1e20, false, 9223372036854775807.0},  // no "." and beyond the integers
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    Node* number = newDoubleNode("", row.value);
    Node* back = parse(write(number, true, 0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->isDouble(), row.isDouble);
    EXPECT_EQ(back->doubleValue(), row.back);
    releaseNode(back);
    releaseNode(number);
  }
}

// The pool of chunks is the process's, shared by its threads: the first
// trees of a process, read on several threads at once, take their chunks
// from one pool, which has them all back once the trees are gone.
TEST(JsonRead, TheFirstTreesOfAProcessReadOnSeveralThreadsShareOnePool) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a process of its own, whose pool is not made yet
  EXPECT_EXIT(
      {
        std::string text = "[";
        for (int i = 0; i < 3000; ++i) text += (i ? ",{\"k\":" : "{\"k\":") + std::to_string(i) + "}";
        text += "]";
        constexpr int kThreads = 4;
        std::atomic<int> ready{0};
        Node* trees[kThreads] = {};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
          threads.emplace_back([&, t] {
            // All at once, as near as threads get.
            ++ready;
            while (ready.load() < kThreads) {
            }
            trees[t] = parse(text);
          });
        for (std::thread& thread : threads) thread.join();
        bool whole = NodeBlock::usage().inUse > 0;
        for (Node* tree : trees) {
          whole = whole && tree && write(tree, false, 0) == text;
          releaseNode(tree);
        }
        whole = whole && NodeBlock::usage().inUse == 0;
        std::exit(whole ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace qdnjsonTextTest
}  // namespace
