/*
 * Turns the text of a JSON document into a Document in two stages and reports the first fault as
 * file, place and problem. TreeBuilder takes the parser's events and builds the tree, stopping at
 * a repeated key or too deep nesting. Reader then walks the tree, checks values through small
 * helpers that throw a Fault, and fills the document. Definitions are named before art refers to
 * them; links between text frames, references in dictionaries, the current layer and the isolated
 * art are settled once the art is read. readDocumentText catches the Fault, so its caller gets
 * null and a problem text.
 */
#include "vhDocumentReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "vhApplication.h"
#include "vhReport.h"
#include "vhStory.h"

namespace vhost {

namespace {
namespace vhDocumentReader {

using json = nlohmann::json;

// A fault of a document: where (a key path) and what.
struct Fault {
  std::string path;
  std::string problem;
};

// Ends the read at once: the exception unwinds to readDocumentText, and the half-built document is
// destroyed on the way. Being noreturn, it also lets functions such as required() and choice() end
// on a call to it without a return value.
[[noreturn]] void fail(const std::string& path, const std::string& problem) { throw Fault{path, problem}; }

// Numbers the host holds: text sizes up to the largest it sets, zooms up to
// its closest view, coordinates and lengths within its largest canvas many
// times over, document scales up to a thousand.
constexpr double kMaxTextSize = 1296;
constexpr double kMaxZoom = 640;
constexpr double kMaxCoordinate = 1e7;
constexpr double kMaxScale = 1000;

// Names and key paths come from the file and may be of any length: problems
// show at most this many bytes of each, cut at a character with an ellipsis.
constexpr size_t kMaxShownBytes = 120;

std::string shortened(const std::string& text, size_t most = kMaxShownBytes) {
  if (text.size() <= most) return text;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the start of a
  // character it would split. With a limit of 120 and a three-byte character at bytes 119 to 121,
  // byte 120 is a continuation, the cut moves to 119 and the whole character is dropped. The
  // ellipsis comes on top of the limit.
  size_t cut = most;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "\u2026";
}

// A problem with each quoted name in it shortened, and the whole kept to a
// line a reader can take in (the lists of allowed keys stay whole).
std::string shortenedProblem(const std::string& problem) {
  std::string out;
  size_t i = 0;
  while (i < problem.size()) {
    if (problem[i] != '"') {
      out += problem[i++];
      continue;
    }
    // A backslash skips two characters, so an escaped quote inside a name does not end it. The
    // skip can carry `end` past the text when a backslash comes last, which the min() below takes
    // back. A quote that is never closed runs to the end of the text and gets a closing one in the
    // output.
    size_t end = i + 1;
    while (end < problem.size() && problem[end] != '"') end += problem[end] == '\\' ? 2 : 1;
    const std::string inside = problem.substr(i + 1, std::min(end, problem.size()) - i - 1);
    out += '"' + shortened(inside) + '"';
    i = end + 1;
  }
  // Here 8 * 120 gives 960 bytes for the whole problem, applied after the names were cut, so that
  // one long name does not push out the words that follow it.
  return shortened(out, 8 * kMaxShownBytes);
}

// The lambda takes unsigned char because std::isalnum is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
bool plainKey(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

// Key paths as written in problems: layers[0].art[2].size; odd keys quoted.
std::string member(const std::string& path, const std::string& key) {
  // Under layers[0] the key art gives layers[0].art, while the key "my key" gives layers[0]["my
  // key"] without a dot; at the top level the path is the segment itself. An empty key is not
  // plain and becomes [""], so the segment has a first character to look at.
  const std::string segment = plainKey(key) ? key : "[" + json(key).dump() + "]";
  return path.empty() || segment[0] == '[' ? path + segment : path + "." + segment;
}

std::string element(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// --- Parsing: JSON text to a tree, refusing keys given twice -------------------

// Objects and arrays may nest this deep: enough for any document, and the
// reading of art (which follows the nesting) stays within the stack.
constexpr size_t kMaxDepth = 200;

// Receives the parser's events in document order and answers true to go on or false to stop.
// Values are built in place inside root, with frames_ as the stack of the objects and arrays still
// open. A plain parse into a json value would let one of two equal keys vanish without a word,
// which building the tree by hand prevents. After a stop either fault is set or, for malformed
// text, errorPosition.
class TreeBuilder : public nlohmann::json_sax<json> {
 public:
  json root;
  size_t errorPosition = 0;      // set on malformed text: bytes read up to the fault
  std::optional<Fault> fault;    // set on a key given twice or values nested too deep

  bool null() override { return add(json(nullptr)) != nullptr; }
  bool boolean(bool v) override { return add(json(v)) != nullptr; }
  bool number_integer(number_integer_t v) override { return add(json(v)) != nullptr; }
  bool number_unsigned(number_unsigned_t v) override { return add(json(v)) != nullptr; }
  bool number_float(number_float_t v, const string_t&) override { return add(json(v)) != nullptr; }
  bool string(string_t& v) override { return add(json(v)) != nullptr; }
  // The interface requires this event, but JSON text has no binary values, so it does not occur
  // when text is parsed.
  bool binary(binary_t& v) override { return add(json::binary(v)) != nullptr; }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    Frame& top = frames_.back();
    // The set belongs to one open object, so the same key may appear in two different objects. For
    // {"a": {"b": 1, "b": 2}} the path of the open values is a, and the fault lies at a.b.
    if (!top.keys.insert(k).second) {
      fault = Fault{member(pathOfOpenValues(), k), "the key is given twice"};
      return false;
    }
    // add() stores the value that follows under this key, and pathOfOpenValues() names the value
    // by it while it is open.
    top.key = k;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    // A position of 0 becomes 1 because readDocumentText subtracts 1 from it in unsigned
    // arithmetic, where 0 would wrap to a huge count.
    errorPosition = position == 0 ? 1 : position;
    return false;
  }

 private:
  struct Frame {
    // Points into the tree under root. It stays valid while the frame is open, because a container
    // gets new values only while it is the innermost one: by the time an array grows and may move
    // its elements, the frames of those elements have been popped.
    json* value;
    std::set<std::string> keys;  // objects: the keys seen
    std::string key;             // objects: the key of the value being read
    size_t count = 0;            // arrays: the values read
  };

  // Puts a value where the parser stands: as the root, at the end of the innermost array, or under
  // the last key of the innermost object. open() keeps the returned address in the new frame.
  json* add(json value) {
    if (frames_.empty()) {
      root = std::move(value);
      return &root;
    }
    Frame& top = frames_.back();
    if (top.value->is_array()) {
      ++top.count;
      top.value->push_back(std::move(value));
      return &top.value->back();
    }
    return &((*top.value)[top.key] = std::move(value));
  }
  bool open(json value) {
    // The check comes before the push, so 200 containers may be open at once and opening the 201st
    // stops the parse; the fault names the innermost one already open.
    if (frames_.size() >= kMaxDepth) {
      fault = Fault{pathOfOpenValues(), "objects and arrays are nested more than " + std::to_string(kMaxDepth) +
                                            " deep"};
      return false;
    }
    json* added = add(std::move(value));
    frames_.push_back(Frame{added, {}, {}, 0});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }
  // The path of the innermost open object or array.
  std::string pathOfOpenValues() const {
    std::string path;
    // The last frame is left out, since its key or count names a value inside it and not the
    // container itself. The count was raised when the open element was added, hence the minus 1:
    // in the second element of layers the count is 2 and the path is layers[1].
    for (size_t i = 0; i + 1 < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      path = f.value->is_array() ? element(path, f.count - 1) : member(path, f.key);
    }
    return path;
  }

  std::vector<Frame> frames_;
};

// --- Reading values ------------------------------------------------------------

std::string kindOf(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true or false";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    // Signed, unsigned and floating numbers are separate types to the library but one kind to
    // whoever reads the problem.
    default: return "a number";
  }
}

void expect(bool ok, const json& v, const std::string& path, const std::string& wanted) {
  if (!ok) fail(path, "expected " + wanted + ", got " + kindOf(v));
}

// An object whose keys are all among `allowed` (`what` names it in the fault).
const json& object(const json& v, const std::string& path, const std::vector<std::string>& allowed,
                   const std::string& what) {
  expect(v.is_object(), v, path, "an object");
  // The library keeps an object's keys sorted, so of several unknown keys the first in key order
  // is reported, not the first in the file. The allowed list is also the text of the fault, in the
  // order the caller gives it.
  for (const auto& item : v.items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
    std::string list;
    for (const std::string& key : allowed) list += (list.empty() ? "" : ", ") + key;
    fail(member(path, item.key()), "unknown key (" + what + " has " + list + ")");
  }
  return v;
}

const json* optional(const json& obj, const std::string& key) {
  // Null means that the key is absent. A key given as JSON null is present, so its value goes on
  // to the type check and fails there rather than standing for the default: "scale": null gives
  // "expected a number, got null".
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

const json& required(const json& obj, const std::string& path, const std::string& key) {
  if (const json* v = optional(obj, key)) return *v;
  fail(member(path, key), "missing key");
}

bool boolean(const json& obj, const std::string& path, const std::string& key, bool fallback) {
  const json* v = optional(obj, key);
  if (!v) return fallback;
  expect(v->is_boolean(), *v, member(path, key), "true or false");
  return v->get<bool>();
}

std::string text(const json& v, const std::string& path) {
  expect(v.is_string(), v, path, "a string");
  return v.get<std::string>();
}

// A name: one line of text, not empty.
std::string name(const json& v, const std::string& path) {
  std::string s = text(v, path);
  if (s.empty()) fail(path, "must not be empty");
  // The unsigned parameter matters: bytes of UTF-8 text above 0x7F would be negative as signed
  // char, compare below 0x20 and make accented names fail.
  if (std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    fail(path, "must not contain line breaks or other control characters");
  return s;
}

// A number greater than 0 and at most `most`.
double positive(const json& v, const std::string& path, double most) {
  expect(v.is_number(), v, path, "a number");
  const double d = v.get<double>();
  // Both range tests are negated so that NaN, which compares false with everything, would fail
  // instead of passing.
  if (!(d > 0)) fail(path, "must be greater than 0");
  if (!(d <= most)) fail(path, "must be at most " + shortNumber(most));
  return d;
}

// An array of `count` numbers, named in the fault by `what` ("[x, y]").
const json& numbers(const json& v, const std::string& path, size_t count, const std::string& what) {
  // Checks the count and that the elements are numbers, not their range, which is left to the
  // caller. It returns its argument so that a call can stand in for the value.
  if (!v.is_array() || v.size() != count ||
      !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
    fail(path, "expected " + std::to_string(count) + " numbers " + what + ", got " +
                   (v.is_array() ? "an array of " + std::to_string(v.size()) + " values" : kindOf(v)));
  return v;
}

Box box(const json& v, const std::string& path) {
  numbers(v, path, 4, "[left, top, width, height]");
  Box b{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
  if (b.width < 0 || b.height < 0) fail(path, "width and height must be 0 or more");
  // Each of the four numbers is held to the limit by itself, so the right or bottom edge, a sum of
  // two, can reach twice the limit, 2e7.
  for (double n : {b.left, b.top, b.width, b.height})
    if (!(std::fabs(n) <= kMaxCoordinate))
      fail(path, "numbers must be within " + shortNumber(-kMaxCoordinate) + " .. " + shortNumber(kMaxCoordinate));
  return b;
}

const json& array(const json& v, const std::string& path) {
  expect(v.is_array(), v, path, "an array");
  return v;
}

double number(const json& v, const std::string& path) {
  expect(v.is_number(), v, path, "a number");
  return v.get<double>();
}

double numberIn(const json& v, const std::string& path, double low, double high) {
  const double d = number(v, path);
  if (!(d >= low && d <= high)) fail(path, "must be " + shortNumber(low) + " .. " + shortNumber(high));
  return d;
}

long long wholeNumberIn(const json& v, const std::string& path, long long low, long long high) {
  // The parser stores a number written with a fraction or an exponent as floating, so 3.0 is
  // refused although its value is whole; so is an integer too large for 64 bits.
  if (v.is_number_float()) fail(path, "expected a whole number, got " + v.dump());
  expect(v.is_number_integer(), v, path, "a whole number");
  // Non-negative integers arrive as unsigned 64-bit values. They are compared before the
  // conversion, because 18446744073709551615 would turn into -1 as long long and could pass a
  // range that includes it. The cast of the upper bound expects `high` to be 0 or more.
  if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(high))
    fail(path, "must be " + std::to_string(low) + " .. " + std::to_string(high));
  const long long n = v.get<long long>();
  if (n < low || n > high) fail(path, "must be " + std::to_string(low) + " .. " + std::to_string(high));
  return n;
}

// A point [x, y].
AIRealPoint point(const json& v, const std::string& path) {
  // The second number keeps the sign that the file gives it. Code that needs the opposite
  // direction negates it after the call, as readViews() does for the rotation point and
  // readPaint() for the origin of a gradient.
  numbers(v, path, 2, "[x, y]");
  const AIRealPoint p{v[0].get<double>(), v[1].get<double>()};
  for (double n : {p.h, p.v})
    if (!(std::fabs(n) <= kMaxCoordinate))
      fail(path, "numbers must be within " + shortNumber(-kMaxCoordinate) + " .. " + shortNumber(kMaxCoordinate));
  return p;
}

// One of the words of `choices`, answered as its place in the list.
int choice(const json& v, const std::string& path, const std::vector<std::string>& choices) {
  // The place in the list is itself the stored value for knockout, cap, join and gradient type, so
  // reordering a caller's list changes what existing documents mean. In a fault the words miter,
  // round and bevel are joined as "miter", "round" or "bevel".
  const std::string word = text(v, path);
  for (size_t i = 0; i < choices.size(); ++i)
    if (word == choices[i]) return static_cast<int>(i);
  std::string list;
  for (size_t i = 0; i < choices.size(); ++i)
    list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + json(choices[i]).dump();
  fail(path, "expected " + list + ", got " + json(word).dump());
}

// --- Dictionaries ------------------------------------------------------------------

Entry readEntry(const json& v, const std::string& path);

// Calls readEntry() for each value, which calls back here for nested objects. Art references are
// still unresolved on return, so Reader goes through readArtDictionary(), which notes the
// dictionary for resolveReferences().
void readDictionary(const json& v, const std::string& path, Dictionary& out) {
  expect(v.is_object(), v, path, "an object");
  for (const auto& item : v.items()) {
    const std::string keyPath = member(path, item.key());
    out.entries()[item.key()] = readEntry(item.value(), keyPath);
  }
}

// A value of a dictionary or an array. Art references keep the art's name
// in `text` until the art is found (Reader::resolveReferences).
Entry readEntry(const json& v, const std::string& path) {
  Entry e;
  // The order of the tests decides the type. Whole numbers come before numbers in general, so 2
  // becomes an integer and 2.0 a real; a whole number outside 32 bits, such as 3000000000, is a
  // fault and not a real. An object with the single key string8, art or entryType is a special
  // form, but a second key beside it makes it an ordinary dictionary: {"art": "Logo"} refers to an
  // art, {"art": "Logo", "n": 1} holds a text and a number.
  if (v.is_boolean()) {
    e.type = Entry::kBoolean;
    e.boolean = v.get<bool>();
  } else if (v.is_number_integer()) {
    e.type = Entry::kInteger;
    e.integer = wholeNumberIn(v, path, INT32_MIN, INT32_MAX);
  } else if (v.is_number()) {
    e.type = Entry::kReal;
    e.real = v.get<double>();
  } else if (v.is_string()) {
    e.type = Entry::kUnicodeString;
    e.text = v.get<std::string>();
  } else if (v.is_array()) {
    e.type = Entry::kArray;
    e.array = std::make_shared<Array>();
    for (size_t i = 0; i < v.size(); ++i) e.array->items.push_back(readEntry(v[i], element(path, i)));
  } else if (v.is_object() && v.size() == 1 && v.contains("string8")) {
    e.type = Entry::kString8;
    e.text = text(v["string8"], member(path, "string8"));
  } else if (v.is_object() && v.size() == 1 && v.contains("art")) {
    e.type = Entry::kArtReference;
    e.text = name(v["art"], member(path, "art"));
  } else if (v.is_object() && v.size() == 1 && v.contains("entryType")) {
    const std::string typePath = member(path, "entryType");
    const long long type = wholeNumberIn(v["entryType"], typePath, 0, 255);
    // The call above already refuses numbers outside 0 to 255; of the rest just these three types
    // are accepted, and the entry carries no value.
    if (type != 7 && type != 17 && type != 21) fail(typePath, "expected 7, 17 or 21, got " + std::to_string(type));
    e.type = static_cast<int>(type);
  } else if (v.is_object()) {
    e.type = Entry::kDictionary;
    e.dictionary = std::make_shared<Dictionary>();
    readDictionary(v, path, *e.dictionary);
  } else {
    fail(path, "expected true, false, a number, a string, an array or an object, got " + kindOf(v));
  }
  return e;
}

// --- Art -------------------------------------------------------------------------

struct ArtType {
  const char* name;
  ASInt16 type;
};
// One table serves the lookup of a type's name, the list of types in the fault for an unknown one,
// and the keys made per type in keysOf().
constexpr ArtType kArtTypes[] = {
    {"group", kGroupArt},         {"path", kPathArt},       {"compound-path", kCompoundPathArt},
    {"placed", kPlacedArt},       {"raster", kRasterArt},   {"plugin-group", kPluginGroupArt},
    {"mesh", kMeshArt},           {"text", kTextFrameArt},  {"symbol", kSymbolArt},
    {"foreign", kForeignArt},     {"legacy-text", kLegacyTextArt},
};

// Being listed here makes a key acceptable, not read: one that no method of Reader looks up would
// pass without a word. A new key therefore needs both an entry here or in buildKeysOf() and code
// in readArt() or what it calls.
const std::vector<std::string> kCommonKeys = {
    "type", "name", "bounds", "locked", "hidden", "selected", "uid", "blend", "opacity", "knockout", "clipMask",
    "dictionary", "fill", "stroke", "strokeWidth", "dash", "dashOffset", "cap", "join", "miterLimit", "evenOdd",
    "overprintFill", "overprintStroke", "style"};

const std::vector<std::string> kKnockouts = {"off", "on", "inherited"};

// A sublayer may also hold the key "type", which readLayer() adds.
const std::vector<std::string> kLayerKeys = {"name",    "locked",  "visible",         "color",
                                             "preview", "printed", "dimPlacedImages", "art"};

std::vector<std::string> buildKeysOf(ASInt16 type) {
  std::vector<std::string> keys = kCommonKeys;
  if (type == kGroupArt || type == kCompoundPathArt) keys.push_back("art");
  if (type == kGroupArt) keys.push_back("clip");
  if (type == kPathArt) keys.insert(keys.end(), {"segments", "closed", "guide"});
  if (type == kPluginGroupArt) keys.push_back("result");
  if (type == kSymbolArt) keys.push_back("symbol");
  if (type == kTextFrameArt)
    keys.insert(keys.end(), {"kind", "text", "paragraphs", "font", "size", "capacity", "next", "points"});
  return keys;
}

// The keys an art object of a type may hold, made once per type.
const std::vector<std::string>& keysOf(ASInt16 type) {
  // The static is filled on the first call and only read afterwards. A type that is not in
  // kArtTypes would get the common keys alone.
  static const std::vector<std::pair<ASInt16, std::vector<std::string>>> tables = [] {
    std::vector<std::pair<ASInt16, std::vector<std::string>>> out;
    for (const ArtType& t : kArtTypes) out.emplace_back(t.type, buildKeysOf(t.type));
    return out;
  }();
  for (const auto& [known, keys] : tables)
    if (known == type) return keys;
  return kCommonKeys;
}

// Reads one document: the maps below gather names, frames and dictionaries over the whole walk, so
// an instance serves a single call of read(). They hold plain pointers to layers, art and
// definitions that the document comes to own. Moving the unique_ptr that holds an object does not
// move the object, so a pointer taken before art or a definition is handed over stays good.
class Reader {
 public:
  std::unique_ptr<Document> read(const json& root) {
    object(root, "",
           {"name", "scale", "artboards", "activeArtboard", "views", "layers", "currentLayer", "isolated",
            "dictionary", "customColors", "gradients", "patterns", "symbols", "artStyles", "characterStyles",
            "paragraphStyles", "textFocus", "textSelection"},
           "a document");
    auto document = std::make_unique<Document>(name(required(root, "", "name"), "name"));
    document_ = document.get();
    if (const json* scale = optional(root, "scale")) document->setScale(positive(*scale, "scale", kMaxScale));
    // Definitions first, so that paint and art can name them; definitions'
    // art and gradients' stops may name any of them.
    readCustomColors(root);
    readArtStyles(root);
    const json* gradients = definitionList(root, "gradients");
    const json* patterns = definitionList(root, "patterns");
    const json* symbols = definitionList(root, "symbols");
    // The first pass makes the objects and registers their names; readGradients() and
    // readPatterns() fill them in later, so the art of one symbol can show a symbol listed after
    // it.
    nameGradients(gradients);
    namePatterns(patterns, "patterns", false);
    namePatterns(symbols, "symbols", true);
    readGradients(gradients);
    readArtboards(root, *document);
    // Has to precede any art: readArt() gives this sheet to each text frame, and styleIndex()
    // looks up the styles of paragraphs and runs in it. The named styles follow at once, and the
    // art of patterns and symbols comes after them for the same reason.
    textStyles_ = document->textStyles();
    readStyles(root, "characterStyles", textStyles_->charStyles, false);
    readStyles(root, "paragraphStyles", textStyles_->paraStyles, true);
    readViews(root, *document);
    readPatterns(patterns, "patterns", false);
    readPatterns(symbols, "symbols", true);

    const json& layers = array(required(root, "", "layers"), "layers");
    if (layers.empty()) fail("layers", "a document has at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) readLayer(layers[i], element("layers", i), nullptr);
    // Threading needs the whole art, as a frame may name one further down. The text state in turn
    // needs the threaded stories, because selection ranges are checked against the length of the
    // final story, and a continuing frame's own story has been replaced by then.
    threadStories();
    readTextState(root, *document);

    if (const json* d = optional(root, "dictionary")) readArtDictionary(*d, "dictionary", document->dictionary());
    // Runs after the document's own dictionary was read as well, so references there are pointed
    // at their art in the same pass.
    resolveReferences();
    if (const json* l = optional(root, "currentLayer")) document->setCurrentLayer(layerNamed(*l, "currentLayer"));
    if (const json* i = optional(root, "isolated")) document->setIsolatedArt(artNamed(*i, "isolated"));
    return document;
  }

 private:
  // A text frame read, with where its "next" key was, to thread it.
  struct Pending {
    Art* frame;
    std::string path;
    std::string next;
  };

  void readArtboards(const json& root, Document& document) {
    const json* artboards = optional(root, "artboards");
    if (!artboards) {
      // Without the key the document still gets an artboard, since readViews() uses the front one
      // and the range of activeArtboard needs at least index 0.
      document.artboards().push_back({"Artboard 1", Box{0, 0, 612, 792}});
    } else {
      array(*artboards, "artboards");
      if (artboards->empty()) fail("artboards", "a document has at least one artboard");
      for (size_t i = 0; i < artboards->size(); ++i) {
        const std::string path = element("artboards", i);
        const json& a =
            object((*artboards)[i], path, {"name", "bounds", "rulerOrigin", "flagA", "flagB", "color"}, "an artboard");
        Artboard artboard{name(required(a, path, "name"), member(path, "name")),
                          box(required(a, path, "bounds"), member(path, "bounds"))};
        if (const json* origin = optional(a, "rulerOrigin"))
          artboard.rulerOrigin = point(*origin, member(path, "rulerOrigin"));
        artboard.flagA = boolean(a, path, "flagA", false);
        artboard.flagB = boolean(a, path, "flagB", false);
        if (const json* c = optional(a, "color")) artboard.color = readPaint(*c, member(path, "color"), false);
        document.artboards().push_back(std::move(artboard));
      }
    }
    if (const json* active = optional(root, "activeArtboard")) {
      const long long last = static_cast<long long>(document.artboards().size()) - 1;
      document.setActiveArtboard(static_cast<int>(wholeNumberIn(*active, "activeArtboard", 0, last)));
    }
  }

  // Each view shows the first artboard at zoom 1 unless told otherwise.
  static void readViews(const json& root, Document& document) {
    auto shown = [&](const Box& box) {
      ViewState state;
      state.bounds = toHostRect(box);
      // The rotation point starts at the middle of the bounds, so a view that gives its own bounds
      // and no rotationPoint turns about the middle of those and not of the artboard.
      state.rotationPoint = AIRealPoint{(state.bounds.left + state.bounds.right) / 2,
                                        (state.bounds.top + state.bounds.bottom) / 2};
      return state;
    };
    const Box& first = document.artboards().front().bounds;
    const json* views = optional(root, "views");
    if (!views) {
      document.viewState(document.view()) = shown(first);
      return;
    }
    array(*views, "views");
    if (views->empty()) fail("views", "a document has at least one view");
    for (size_t i = 0; i < views->size(); ++i) {
      const std::string path = element("views", i);
      const json& v =
          object((*views)[i], path, {"bounds", "zoom", "zoomLevel", "mode", "rotation", "rotationPoint"}, "a view");
      const json* b = optional(v, "bounds");
      ViewState state = shown(b ? box(*b, member(path, "bounds")) : first);
      if (const json* z = optional(v, "zoom")) state.zoom = positive(*z, member(path, "zoom"), kMaxZoom);
      // Has to follow the zoom: a view with zoom 2 and no zoomLevel gets 2 for both.
      state.zoomLevel = state.zoom;
      if (const json* z = optional(v, "zoomLevel")) state.zoomLevel = positive(*z, member(path, "zoomLevel"), kMaxZoom);
      if (const json* m = optional(v, "mode"))
        state.mode = static_cast<ASInt32>(wholeNumberIn(*m, member(path, "mode"), 0, 4));
      if (const json* r = optional(v, "rotation")) state.rotation = numberIn(*r, member(path, "rotation"), -kMaxCoordinate, kMaxCoordinate);
      if (const json* p = optional(v, "rotationPoint")) {
        const AIRealPoint at = point(*p, member(path, "rotationPoint"));
        state.rotationPoint = AIRealPoint{at.h, -at.v};
      }
      // A document is made with its first view, so the first entry fills that one and the later
      // entries open a view each, which keeps views() in file order.
      document.viewState(i == 0 ? document.view() : document.addView()) = state;
    }
  }

  // A top-level layer (parent null) or a sublayer, at the bottom of its
  // parent's list so far.
  void readLayer(const json& v, const std::string& path, Layer* parent) {
    std::vector<std::string> keys = kLayerKeys;
    if (parent) keys.insert(keys.begin(), "type");
    const json& l = object(v, path, keys, parent ? "a sublayer" : "a layer");
    const std::string title = name(required(l, path, "name"), member(path, "name"));
    // Both orders put the layer at the bottom of its level, so reading from the first entry to the
    // last keeps the order of the file, topmost first.
    Layer* layer = parent ? document_->insertLayer(parent, kPlaceInsideOnBottom, title)
                          : document_->insertLayer(nullptr, kPlaceBelowAll, title);
    layer->setEditable(!boolean(l, path, "locked", false));
    layer->setVisible(boolean(l, path, "visible", true));
    layer->setPreview(boolean(l, path, "preview", true));
    layer->setPrinted(boolean(l, path, "printed", true));
    layer->setDimPlacedImages(boolean(l, path, "dimPlacedImages", false));
    if (const json* c = optional(l, "color")) {
      const std::string colorPath = member(path, "color");
      numbers(*c, colorPath, 3, "[red, green, blue]");
      ASUInt16 rgb[3];
      for (size_t i = 0; i < 3; ++i)
        rgb[i] = static_cast<ASUInt16>(wholeNumberIn((*c)[i], element(colorPath, i), 0, 65535));
      layer->setColor(AIRGBColor{rgb[0], rgb[1], rgb[2]});
    }
    // Noted before its children are read, so a layer stands before its sublayers here. Titles may
    // repeat, and layerNamed() takes the first match in this order.
    layers_.push_back(layer);
    readChildren(l, path, *layer->group());
  }

  void readChildren(const json& holder, const std::string& path, Art& parent) {
    const json* list = optional(holder, "art");
    if (!list) return;
    const std::string listPath = member(path, "art");
    array(*list, listPath);
    readArtList(*list, listPath, parent);
  }

  void readArtList(const json& list, const std::string& listPath, Art& parent) {
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string artPath = element(listPath, i);
      const json& v = list[i];
      // The const operator[] must not be asked for an absent key, hence contains() first.
      // Sublayers and art share the list: readLayer() and the insert below both append at the
      // bottom, so their mixed order in the file is their stacking order.
      if (v.is_object() && v.contains("type") && v["type"] == "layer") {
        if (!parent.isLayerGroup())
          fail(member(artPath, "type"),
               "a sublayer can only be in a layer's art list");
        readLayer(v, artPath, parent.ownLayer());
        continue;
      }
      auto art = readArt(v, artPath);
      if (parent.type() == kCompoundPathArt && art->type() != kPathArt)
        fail(member(artPath, "type"), "a compound path holds paths only");
      parent.insert(std::move(art), parent.children().size());
    }
  }

  std::unique_ptr<Art> readArt(const json& v, const std::string& path) {
    expect(v.is_object(), v, path, "an object");
    const std::string typePath = member(path, "type");
    const std::string typeName = text(required(v, path, "type"), typePath);
    const auto known = std::find_if(std::begin(kArtTypes), std::end(kArtTypes),
                                    [&](const ArtType& t) { return typeName == t.name; });
    if (known == std::end(kArtTypes)) {
      std::string list;
      for (const ArtType& t : kArtTypes) list += (list.empty() ? "\"" : ", \"") + std::string(t.name) + "\"";
      fail(typePath, "unknown art type " + json(typeName).dump() + " (the types are " + list + ")");
    }
    const ASInt16 type = known->type;
    // Placed before the general key check, which would refuse the key as merely unknown. It also
    // means that readPaintOf() meets "symbol" on symbol art alone.
    if (type != kSymbolArt && v.contains("symbol"))
      fail(member(path, "symbol"), "only a symbol instance shows a symbol");
    object(v, path, keysOf(type), "a " + typeName + " art object");

    const std::string namePath = member(path, "name");
    auto art = std::make_unique<Art>(type, name(required(v, path, "name"), namePath),
                                     type == kTextFrameArt ? textStyles_ : nullptr);
    // One map covers all art that is read here, the art of patterns, symbols and plug-in group
    // results included, because "next", "isolated" and art references find art by name alone. The
    // stored path lets the fault point at the first use.
    const auto [firstUse, unique] = names_.emplace(art->name(), path);
    if (!unique) fail(namePath, "the name " + json(art->name()).dump() + " is also used at " + firstUse->second);
    arts_[art->name()] = art.get();

    if (const json* b = optional(v, "bounds")) art->setBox(box(*b, member(path, "bounds")));
    art->set(kArtLocked, boolean(v, path, "locked", false));
    art->set(kArtHidden, boolean(v, path, "hidden", false));
    art->set(kArtSelected | kArtFullySelected, boolean(v, path, "selected", false));
    readLooks(v, path, *art);
    readPaintOf(v, path, *art);
    if (type == kPathArt) readPath(v, path, *art);
    if (type == kTextFrameArt) readText(v, path, *art);
    // The result is a separate tree under its own group, handed over with setResult() and not
    // inserted as a child. Its art goes through readArtList() like other art, so its names must be
    // unique in the document too.
    if (const json* r = optional(v, "result")) {
      const std::string resultPath = member(path, "result");
      auto result = std::make_unique<Art>(kGroupArt);
      readArtList(array(*r, resultPath), resultPath, *result);
      art->setResult(std::move(result));
    }
    readChildren(v, path, *art);
    return art;
  }

  // What every art may carry: its identifier's name, dictionary, blending
  // and clipping.
  void readLooks(const json& v, const std::string& path, Art& art) {
    if (const json* u = optional(v, "uid")) {
      const std::string uidPath = member(path, "uid");
      art.setUidName(name(*u, uidPath));
      // Kept apart from names_, so an art's name and another art's identifier name may be the
      // same.
      const auto [firstUse, unique] = uids_.emplace(art.uidName(), uidPath);
      if (!unique)
        fail(uidPath, "the identifier name " + json(art.uidName()).dump() + " is also used at " + firstUse->second);
    }
    if (const json* d = optional(v, "dictionary")) readArtDictionary(*d, member(path, "dictionary"), art.dictionary());
    if (const json* b = optional(v, "blend"))
      art.setBlendMode(static_cast<int>(wholeNumberIn(*b, member(path, "blend"), 0, 15)));
    if (const json* o = optional(v, "opacity")) art.setOpacity(numberIn(*o, member(path, "opacity"), 0, 1));
    if (const json* k = optional(v, "knockout")) art.setKnockout(choice(*k, member(path, "knockout"), kKnockouts));
    art.set(kArtIsClipMask, boolean(v, path, "clipMask", false));
    art.setClipGroup(boolean(v, path, "clip", false));
  }

  // A path's segments; without "bounds", its box is that of its curves.
  void readPath(const json& v, const std::string& path, Art& art) {
    PathData& data = *art.path();
    data.closed = boolean(v, path, "closed", false);
    data.guide = boolean(v, path, "guide", false);
    const json* list = optional(v, "segments");
    if (!list) return;
    const std::string listPath = member(path, "segments");
    array(*list, listPath);
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string segmentPath = element(listPath, i);
      const json& s = (*list)[i];
      PathSegment segment;
      // The short form [10, 20] is a corner with both handles on the point. The long form {"p":
      // [10, 20]} has its handles there too unless "in" or "out" is given, but its corner flag is
      // false unless the file sets it.
      if (s.is_array()) {
        segment.p = segment.in = segment.out = point(s, segmentPath);
        segment.corner = true;
      } else {
        object(s, segmentPath, {"p", "in", "out", "corner"}, "a segment");
        segment.p = point(required(s, segmentPath, "p"), member(segmentPath, "p"));
        segment.in = segment.out = segment.p;
        if (const json* h = optional(s, "in")) segment.in = point(*h, member(segmentPath, "in"));
        if (const json* h = optional(s, "out")) segment.out = point(*h, member(segmentPath, "out"));
        segment.corner = boolean(s, segmentPath, "corner", false);
      }
      data.segments.push_back(segment);
    }
    // When "bounds" is given, readArt() has set it already and it wins; a path without a segment
    // list returned above and keeps the box it had.
    if (!optional(v, "bounds")) art.setBox(curvesBox(data));
  }

  void readArtDictionary(const json& v, const std::string& path, Dictionary& dictionary) {
    readDictionary(v, path, dictionary);
    // Noted for resolveReferences(), which runs when the art is complete. Nested dictionaries and
    // arrays need no entry, as resolve() reaches them through this one.
    dictionaries_.push_back({&dictionary, path});
  }

  // Points each art reference of the dictionaries read at the art it names.
  void resolveReferences() {
    for (const auto& [dictionary, path] : dictionaries_) resolve(*dictionary, path);
  }
  void resolve(Dictionary& dictionary, const std::string& path) {
    for (auto& [key, entry] : dictionary.entries()) resolve(entry, member(path, key));
  }
  void resolve(Entry& entry, const std::string& path) {
    // Up to here the text of an art reference is the name of the art. It gives way to the art's
    // handle and is cleared.
    if (entry.type == Entry::kArtReference) {
      auto it = arts_.find(entry.text);
      if (it == arts_.end()) fail(member(path, "art"), "no art is named " + json(entry.text).dump());
      entry.art = it->second->handle();
      entry.text.clear();
    }
    if (entry.array)
      for (size_t i = 0; i < entry.array->items.size(); ++i) resolve(entry.array->items[i], element(path, i));
    if (entry.dictionary) resolve(*entry.dictionary, path);
  }

  // --- Paint ---------------------------------------------------------------------------

  // COLOR, or with `paint` also the gradient and pattern forms of PAINT.
  Paint readPaint(const json& v, const std::string& path, bool paint) {
    Paint out;
    if (v.is_string()) {
      if (v.get<std::string>() != "none") fail(path, "expected \"none\" or an object, got " + v.dump());
      return out;
    }
    const char* forms[] = {"gray", "rgb", "cmyk", "custom", "gradient", "pattern"};
    // A colour accepts the first four forms and a paint all six, so the order of the array
    // matters. When an object names two forms, the later one in the array is chosen and object()
    // then refuses the other key: {"gray": 0.5, "rgb": [1, 0, 0]} is read as rgb and fails on gray
    // as an unknown key.
    const size_t formCount = paint ? 6 : 4;
    const char* form = nullptr;
    for (size_t i = 0; i < formCount; ++i)
      if (v.is_object() && v.contains(forms[i])) form = forms[i];
    if (!form)
      fail(path, std::string("expected \"none\" or an object with ") +
                     (paint ? "\"gray\", \"rgb\", \"cmyk\", \"custom\", \"gradient\" or \"pattern\""
                            : "\"gray\", \"rgb\", \"cmyk\" or \"custom\"") +
                     ", got " + (v.is_object() ? "an object without them" : kindOf(v)));
    const std::string formPath = member(path, form);
    const std::string f = form;
    if (f == "gray") {
      object(v, path, {"gray"}, "a gray colour");
      out.kind = Paint::kGray;
      out.values[0] = numberIn(v["gray"], formPath, 0, 1);
    } else if (f == "rgb" || f == "cmyk") {
      const size_t n = f == "rgb" ? 3 : 4;
      object(v, path, {f}, "an " + f + " colour");
      out.kind = f == "rgb" ? Paint::kRGB : Paint::kCMYK;
      readComponents(v[f], formPath, n, f == "rgb" ? "[red, green, blue]" : "[cyan, magenta, yellow, black]",
                     out.values);
    } else if (f == "custom") {
      object(v, path, {"custom", "tint"}, "a custom colour");
      out.kind = Paint::kCustom;
      // The paint keeps the handle of the definition, not a pointer. readCustomColors() has to
      // have run before, and for the gradient and pattern forms below the naming passes. A tint
      // goes into the first value.
      out.custom = lookUp(customColors_, v["custom"], formPath, "custom colour")->handle();
      if (const json* t = optional(v, "tint")) out.values[0] = numberIn(*t, member(path, "tint"), 0, 1);
    } else if (f == "gradient") {
      object(v, path, {"gradient", "origin", "angle", "length", "matrix", "highlightAngle", "highlightLength"},
             "a gradient paint");
      out.kind = Paint::kGradient;
      out.gradient = lookUp(gradients_, v["gradient"], formPath, "gradient")->handle();
      GradientStyle& g = out.gradientStyle;
      if (const json* o = optional(v, "origin")) {
        const AIRealPoint at = point(*o, member(path, "origin"));
        // The vertical value changes sign on its way from the file to the style, as for the
        // rotation point of a view.
        g.origin = AIRealPoint{at.h, -at.v};
      }
      readNumber(v, path, "angle", g.angle);
      readNumber(v, path, "length", g.length);
      readMatrix(v, path, g.matrix);
      readNumber(v, path, "highlightAngle", g.highlightAngle);
      readNumber(v, path, "highlightLength", g.highlightLength);
    } else {
      object(v, path,
             {"pattern", "shiftDistance", "shiftAngle", "scale", "rotation", "reflect", "reflectAngle", "shearAngle",
              "shearAxis", "matrix"},
             "a pattern paint");
      out.kind = Paint::kPattern;
      out.pattern = lookUp(patterns_, v["pattern"], formPath, "pattern")->handle();
      PatternStyle& p = out.patternStyle;
      readNumber(v, path, "shiftDistance", p.shiftDistance);
      readNumber(v, path, "shiftAngle", p.shiftAngle);
      if (const json* sc = optional(v, "scale")) {
        const AIRealPoint scale = point(numbers(*sc, member(path, "scale"), 2, "[horizontal %, vertical %]"), "");
        p.scaleH = scale.h;
        p.scaleV = scale.v;
      }
      readNumber(v, path, "rotation", p.rotation);
      p.reflect = boolean(v, path, "reflect", false);
      readNumber(v, path, "reflectAngle", p.reflectAngle);
      readNumber(v, path, "shearAngle", p.shearAngle);
      readNumber(v, path, "shearAxis", p.shearAxis);
      readMatrix(v, path, p.matrix);
    }
    return out;
  }

  // `count` numbers 0 .. 1 into `out`.
  static void readComponents(const json& v, const std::string& path, size_t count, const std::string& what,
                             double* out) {
    // `out` needs room for `count` values; the count of the list is checked before the first one
    // is written.
    numbers(v, path, count, what);
    for (size_t i = 0; i < count; ++i) out[i] = numberIn(v[i], element(path, i), 0, 1);
  }

  static void readNumber(const json& obj, const std::string& path, const std::string& key, double& out) {
    // An absent key leaves `out` as it was, so the default that the caller's variable holds
    // stands.
    if (const json* n = optional(obj, key)) out = number(*n, member(path, key));
  }

  static void readMatrix(const json& obj, const std::string& path, AIRealMatrix& out) {
    const json* m = optional(obj, "matrix");
    if (!m) return;
    numbers(*m, member(path, "matrix"), 6, "[a, b, c, d, tx, ty]");
    out = AIRealMatrix{(*m)[0].get<double>(), (*m)[1].get<double>(), (*m)[2].get<double>(),
                       (*m)[3].get<double>(), (*m)[4].get<double>(), (*m)[5].get<double>()};
  }

  // An art's fill, stroke, stroke style and art style.
  void readPaintOf(const json& v, const std::string& path, Art& art) {
    if (const json* f = optional(v, "fill")) art.setFill(readPaint(*f, member(path, "fill"), true));
    if (const json* s = optional(v, "stroke")) art.setStroke(readPaint(*s, member(path, "stroke"), true));
    // A reference into the art, so the lines below change the art's own style, and keys that are
    // not given leave it as it was.
    StrokeStyle& style = art.strokeStyle();
    if (const json* w = optional(v, "strokeWidth")) style.width = numberIn(*w, member(path, "strokeWidth"), 0, 1e6);
    if (const json* d = optional(v, "dash")) {
      const std::string dashPath = member(path, "dash");
      array(*d, dashPath);
      if (d->size() > 6) fail(dashPath, "a dash has at most 6 lengths, got " + std::to_string(d->size()));
      for (size_t i = 0; i < d->size(); ++i) style.dash.push_back(numberIn((*d)[i], element(dashPath, i), 0, 1e6));
    }
    readNumber(v, path, "dashOffset", style.dashOffset);
    if (const json* c = optional(v, "cap"))
      style.cap = choice(*c, member(path, "cap"), {"butt", "round", "projecting"});
    if (const json* j = optional(v, "join")) style.join = choice(*j, member(path, "join"), {"miter", "round", "bevel"});
    if (const json* m = optional(v, "miterLimit")) style.miterLimit = numberIn(*m, member(path, "miterLimit"), 1, 500);
    art.setEvenOdd(boolean(v, path, "evenOdd", false));
    art.setOverprintFill(boolean(v, path, "overprintFill", false));
    art.setOverprintStroke(boolean(v, path, "overprintStroke", false));
    if (const json* st = optional(v, "style"))
      art.setStyle(lookUp(styles_, *st, member(path, "style"), "art style")->handle());
    if (const json* sy = optional(v, "symbol"))
      art.setSymbol(lookUp(symbols_, *sy, member(path, "symbol"), "symbol")->handle());
  }

  // --- Definitions -----------------------------------------------------------------------

  // The definition of that name, or a fault naming `what`.
  template <class T>
  static T* lookUp(const std::map<std::string, T*>& named, const json& v, const std::string& path,
                   const std::string& what) {
    const std::string wanted = name(v, path);
    auto it = named.find(wanted);
    if (it == named.end()) fail(path, "no " + what + " is named " + json(wanted).dump());
    return it->second;
  }

  // Registers a definition's name, unique among those of its kind.
  template <class T>
  static void define(std::map<std::string, T*>& named, std::map<std::string, std::string>& paths, T* definition,
                     const std::string& definitionName, const std::string& path, const std::string& what) {
    // emplace() leaves an existing entry alone and returns it, which gives the fault the place of
    // the first use. Each kind brings its own pair of maps, so a gradient and a pattern may share
    // a name but two gradients may not.
    const auto [firstUse, unique] = paths.emplace(definitionName, path);
    if (!unique)
      fail(path, "the " + what + " name " + json(definitionName).dump() + " is also used at " + firstUse->second);
    named[definitionName] = definition;
  }

  static const json* definitionList(const json& root, const std::string& key) {
    const json* list = optional(root, key);
    if (list) array(*list, key);
    return list;
  }

  void readCustomColors(const json& root) {
    const json* list = definitionList(root, "customColors");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = element("customColors", i);
      const json& c = object((*list)[i], path, {"name", "rgb", "cmyk", "lab", "flags"}, "a custom colour");
      const std::string namePath = member(path, "name");
      auto custom = std::make_unique<CustomColor>(name(required(c, path, "name"), namePath));
      define(customColors_, customColorPaths_, custom.get(), custom->name, namePath, "custom colour");
      // Counting first makes none and more than one the same fault, so the last branch below can
      // take "lab" as given without a test.
      const int given = (c.contains("rgb") ? 1 : 0) + (c.contains("cmyk") ? 1 : 0) + (c.contains("lab") ? 1 : 0);
      if (given != 1) fail(path, "a custom colour is defined by one of \"rgb\", \"cmyk\" or \"lab\"");
      if (c.contains("rgb")) {
        custom->kind = CustomColor::kRGB;
        readComponents(c["rgb"], member(path, "rgb"), 3, "[red, green, blue]", custom->values);
      } else if (c.contains("cmyk")) {
        custom->kind = CustomColor::kCMYK;
        readComponents(c["cmyk"], member(path, "cmyk"), 4, "[cyan, magenta, yellow, black]", custom->values);
      } else {
        const std::string labPath = member(path, "lab");
        custom->kind = CustomColor::kLab;
        numbers(c["lab"], labPath, 3, "[L, a, b]");
        custom->values[0] = numberIn(c["lab"][0], element(labPath, 0), 0, 100);
        custom->values[1] = numberIn(c["lab"][1], element(labPath, 1), -128, 127);
        custom->values[2] = numberIn(c["lab"][2], element(labPath, 2), -128, 127);
      }
      if (const json* f = optional(c, "flags"))
        custom->flags = static_cast<ASUInt16>(wholeNumberIn(*f, member(path, "flags"), 0, 65535));
      document_->customColors().push_back(std::move(custom));
    }
  }

  void readArtStyles(const json& root) {
    const json* list = definitionList(root, "artStyles");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = element("artStyles", i);
      const json& a = object((*list)[i], path,
                             {"name", "kind", "flags", "paintFields", "effectsA", "effectsB", "blendField", "parse",
                              "test", "parserTests"},
                             "an art style");
      auto style = std::make_unique<ArtStyle>();
      // The name is optional here, unlike for the other definitions. An unnamed style still goes
      // into the document, but no art in the file can refer to it by "style".
      if (const json* n = optional(a, "name")) {
        const std::string namePath = member(path, "name");
        style->name = name(*n, namePath);
        define(styles_, stylePaths_, style.get(), style->name, namePath, "art style");
      }
      if (const json* k = optional(a, "kind"))
        style->kind = static_cast<int>(wholeNumberIn(*k, member(path, "kind"), 1, 2));
      if (const json* f = optional(a, "flags"))
        style->flags = static_cast<ASUInt32>(wholeNumberIn(*f, member(path, "flags"), 0, UINT32_MAX));
      // An absent key leaves the default in place; a count that is given must be 0 to 1000.
      auto count = [&](const char* key, int& out) {
        if (const json* n = optional(a, key)) out = static_cast<int>(wholeNumberIn(*n, member(path, key), 0, 1000));
      };
      count("paintFields", style->paintFields);
      count("effectsA", style->effectsA);
      count("effectsB", style->effectsB);
      style->blendField = boolean(a, path, "blendField", false);
      style->parse = boolean(a, path, "parse", true);
      style->test = boolean(a, path, "test", false);
      if (const json* t = optional(a, "parserTests")) {
        const std::string testsPath = member(path, "parserTests");
        if (!t->is_array() || t->size() != 4)
          fail(testsPath, "expected 4 booleans, got " +
                              (t->is_array() ? "an array of " + std::to_string(t->size()) + " values" : kindOf(*t)));
        for (size_t k = 0; k < 4; ++k) {
          expect((*t)[k].is_boolean(), (*t)[k], element(testsPath, k), "true or false");
          style->parserTests[k] = (*t)[k].get<bool>();
        }
      }
      document_->artStyles().push_back(std::move(style));
    }
  }

  // Checks the keys of the whole entry now, though "type" and "stops" are read later by
  // readGradients(). One gradient is added for each entry, which lets that method pair entry i
  // with gradient i.
  void nameGradients(const json* list) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = element("gradients", i);
      const json& g = object((*list)[i], path, {"name", "type", "stops"}, "a gradient");
      const std::string namePath = member(path, "name");
      auto gradient = std::make_unique<Gradient>(name(required(g, path, "name"), namePath));
      define(gradients_, gradientPaths_, gradient.get(), gradient->name, namePath, "gradient");
      document_->gradients().push_back(std::move(gradient));
    }
  }

  void readGradients(const json* list) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = element("gradients", i);
      const json& g = (*list)[i];
      Gradient& gradient = *document_->gradients()[i];
      if (const json* t = optional(g, "type")) gradient.type = choice(*t, member(path, "type"), {"linear", "radial"});
      const std::string stopsPath = member(path, "stops");
      const json& stops = array(required(g, path, "stops"), stopsPath);
      if (stops.size() < 2) fail(stopsPath, "a gradient has two stops at least, got " + std::to_string(stops.size()));
      for (size_t k = 0; k < stops.size(); ++k) {
        const std::string stopPath = element(stopsPath, k);
        const json& s = object(stops[k], stopPath, {"position", "midpoint", "color", "opacity"}, "a gradient stop");
        GradientStop stop;
        stop.position = numberIn(required(s, stopPath, "position"), member(stopPath, "position"), 0, 100);
        if (const json* m = optional(s, "midpoint")) stop.midpoint = numberIn(*m, member(stopPath, "midpoint"), 0, 100);
        // Passing false keeps a stop to plain and custom colours, so a gradient cannot contain
        // another gradient or a pattern.
        stop.color = readPaint(required(s, stopPath, "color"), member(stopPath, "color"), false);
        if (const json* o = optional(s, "opacity")) stop.opacity = numberIn(*o, member(stopPath, "opacity"), 0, 1);
        gradient.stops.push_back(stop);
      }
    }
  }

  void namePatterns(const json* list, const std::string& key, bool symbol) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = element(key, i);
      const json& p = object((*list)[i], path, {"name", "kind", "art"}, symbol ? "a symbol" : "a pattern");
      const std::string namePath = member(path, "name");
      auto pattern = std::make_unique<Pattern>(name(required(p, path, "name"), namePath), symbol);
      // Names are kept apart by kind, so a pattern and a symbol may share one, yet both go into
      // the document's single list. For symbols the index there need not be the index in the
      // file's list, so readPatterns() finds its object by name.
      if (symbol) define(symbols_, symbolPaths_, pattern.get(), pattern->name, namePath, "symbol");
      else define(patterns_, patternPaths_, pattern.get(), pattern->name, namePath, "pattern");
      if (const json* k = optional(p, "kind")) {
        const std::string kindPath = member(path, "kind");
        const long long kind = wholeNumberIn(*k, kindPath, 0, 1000);
        if (kind != 10 && kind != 20 && kind != 30)
          fail(kindPath, "expected 10, 20 or 30, got " + std::to_string(kind));
        pattern->kind = static_cast<int>(kind);
      }
      document_->patterns().push_back(std::move(pattern));
    }
  }

  // The art of each pattern or symbol of `list`, in the order named.
  void readPatterns(const json* list, const std::string& key, bool symbol) {
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string path = element(key, i);
      const json& p = (*list)[i];
      // namePatterns() has checked and registered each name of the same list, so neither the
      // string nor at() can fail here.
      Pattern& pattern = *(symbol ? symbols_ : patterns_).at(p["name"].get<std::string>());
      if (const json* art = optional(p, "art"))
        readArtList(array(*art, member(path, "art")), member(path, "art"), pattern.art());
    }
  }

  Art* artNamed(const json& v, const std::string& path) {
    const std::string wanted = name(v, path);
    auto it = arts_.find(wanted);
    if (it == arts_.end()) fail(path, "no art is named " + json(wanted).dump());
    return it->second;
  }

  Layer* layerNamed(const json& v, const std::string& path) {
    const std::string wanted = name(v, path);
    for (Layer* layer : layers_)
      if (layer->title() == wanted) return layer;
    fail(path, "no layer is named " + json(wanted).dump());
  }

  void readText(const json& v, const std::string& path, Art& art) {
    TextFrame& t = *art.textFrame();
    const std::string kindPath = member(path, "kind");
    const std::string kind = text(required(v, path, "kind"), kindPath);
    if (kind == "point") t.kind = TextFrame::Kind::Point;
    else if (kind == "area") t.kind = TextFrame::Kind::Area;
    else if (kind == "path") t.kind = TextFrame::Kind::Path;
    else fail(kindPath, "expected \"point\", \"area\" or \"path\", got " + json(kind).dump());

    // Font and size are read before readStory(), which copies them into the attributes of the
    // text.
    if (const json* f = optional(v, "font")) t.font = name(*f, member(path, "font"));
    if (const json* s = optional(v, "size")) t.size = positive(*s, member(path, "size"), kMaxTextSize);
    readStory(v, path, art);
    if (const json* c = optional(v, "capacity")) {
      const std::string capacityPath = member(path, "capacity");
      if (t.kind == TextFrame::Kind::Point) fail(capacityPath, "point text has no capacity");
      t.capacity = static_cast<int>(wholeNumberIn(*c, capacityPath, 0, 1000000000));
    }
    if (const json* points = optional(v, "points")) {
      const std::string pointsPath = member(path, "points");
      if (t.kind != TextFrame::Kind::Path) fail(pointsPath, "only path text runs along points");
      array(*points, pointsPath);
      if (points->size() < 2) fail(pointsPath, "a path has at least 2 points");
      for (size_t i = 0; i < points->size(); ++i) {
        const AIRealPoint p = point((*points)[i], element(pointsPath, i));
        t.points.emplace_back(p.h, p.v);
      }
    }
    // Whether size and font were given is remembered because t.size and t.font hold a value either
    // way; threadStories() needs the difference to tell a frame that takes over the first one's
    // from one that contradicts it.
    frames_[art.name()] = {&art, path, optional(v, "size") != nullptr, optional(v, "font") != nullptr};
    if (const json* n = optional(v, "next")) {
      const std::string nextPath = member(path, "next");
      if (t.kind == TextFrame::Kind::Point) fail(nextPath, "point text cannot continue in another frame");
      pending_.push_back({&art, nextPath, name(*n, nextPath)});
    }
  }

  // The top of the tree holding `art`: the document's root, or a
  // definition's art.
  static const Art* treeRoot(const Art* art) {
    while (art->parent()) art = art->parent();
    return art;
  }

  // Where `art` lies, for a problem line.
  std::string placeOf(const Art* art) const {
    // The top of the tree tells where the art belongs: it is the document's root, or it is
    // compared with the art of each pattern and symbol, which share one list.
    const Art* root = treeRoot(art);
    if (root->isDocumentRoot()) return "in the document's art";
    for (const auto& pattern : document_->patterns())
      if (&pattern->art() == root)
        return std::string("in the ") + (pattern->symbol ? "symbol " : "pattern ") + json(pattern->name).dump();
    return "in a definition";
  }

  // Links each frame to the one its "next" names, once every art is read.
  void threadStories() {
    // The checks go from general to specific, so the fault says whether the name is unknown,
    // belongs to art that is not text, or belongs to a frame that cannot take the text.
    for (const Pending& p : pending_) {
      auto named = names_.find(p.next);
      if (named == names_.end()) fail(p.path, "no art is named " + json(p.next).dump());
      auto frame = frames_.find(p.next);
      if (frame == frames_.end()) fail(p.path, json(p.next).dump() + " (at " + named->second + ") is not a text frame");
      Art* next = frame->second.art;
      if (next == p.frame) fail(p.path, "a frame cannot continue in itself");
      // The art of a symbol or pattern definition is never laid out where
      // the document's art is: a story runs within one of them.
      if (treeRoot(next) != treeRoot(p.frame))
        fail(p.path, json(p.next).dump() + " lies " + placeOf(next) + " and this frame " + placeOf(p.frame) +
                         ": a story runs within the document's art or within one definition");
      TextFrame& to = *next->textFrame();
      if (to.kind == TextFrame::Kind::Point) fail(p.path, json(p.next).dump() + " is point text, which holds no continuation");
      // Each frame has at most one "next", and this gives it at most one predecessor. Chains thus
      // cannot branch or join: what remains is a line or a closed loop, which the walk below
      // relies on.
      if (previous_.count(next))
        fail(p.path, json(p.next).dump() + " already continues the story of " + json(previous_[next]->name()).dump());
      // readStory() records "text" just when it is not empty but "paragraphs" in any case, so a
      // continuing frame may hold an empty "text" but no "paragraphs".
      auto given = withText_.find(next);
      if (given != withText_.end())
        fail(member(named->second, given->second), "a frame that continues a story holds no text of its own (the "
                                                   "story's text is on its first frame)");
      next_[p.frame] = next;
      previous_[next] = p.frame;
    }
    // A story has a first frame unless its frames continue in a loop: every
    // frame that continues a story is reached from a first frame. (Each
    // chain is walked once.)
    std::set<const Art*> reached;
    for (const Pending& p : pending_) {
      if (previous_.count(p.frame)) continue;
      // Take frames A, B and C in a line and a loop of D and E. The walk starts at A, which has no
      // predecessor, and reaches A, B and C. D and E each have one, so no walk starts there, and
      // the check below reports whichever of them was read first. The insert in the condition also
      // ends a walk at a frame already seen.
      for (const Art* a = p.frame; a && reached.insert(a).second;) {
        auto next = next_.find(a);
        a = next == next_.end() ? nullptr : next->second;
      }
    }
    for (const Pending& p : pending_)
      if (!reached.count(p.frame)) fail(p.path, "the frames continue in a loop");
    // Each first frame's story runs through the frames after it; the size and
    // font travel with the text, so a later frame takes the first's, and one
    // it gives must be the first's.
    for (const auto& [frameName, entry] : frames_) {
      Art* first = entry.art;
      if (previous_.count(first)) continue;
      const std::shared_ptr<Story>& story = first->textFrame()->story;
      // Later frames are appended in thread order, behind what the story already holds, because
      // Document::stories() lists a story at its front frame. Assigning t.story replaces the story
      // that the later frame was read with, which holds no text.
      for (Art* a = next_.count(first) ? next_[first] : nullptr; a; a = next_.count(a) ? next_[a] : nullptr) {
        TextFrame& t = *a->textFrame();
        const FrameEntry& later = frames_[a->name()];
        // Taking over comes before comparing, so the two checks below can fail for a given value
        // alone. With a first frame of size 12, a later one without a size gets 12 and passes, and
        // one that gives 14 is a fault.
        if (!later.givesSize) t.size = first->textFrame()->size;
        if (!later.givesFont) t.font = first->textFrame()->font;
        if (t.size != first->textFrame()->size)
          fail(member(later.path, "size"),
               "differs from the size of the story's first frame (the size travels with the text)");
        if (t.font != first->textFrame()->font)
          fail(member(later.path, "font"),
               "differs from the font of the story's first frame (the font travels with the text)");
        t.story = story;
        story->frames.push_back(a);
      }
    }
  }

  // --- Text ------------------------------------------------------------------------

  // A feature set: attribute names from `table` as keys.
  Features readFeatures(const json& v, const std::string& path, bool paragraph) {
    expect(v.is_object(), v, path, "an object");
    Features features;
    const std::vector<Attribute>& table = paragraph ? paraAttributes() : charAttributes();
    for (const auto& item : v.items()) {
      const std::string at = member(path, item.key());
      // The index of an attribute in its table is also its key in the feature set. Characters and
      // paragraphs have separate tables, so the same index means different attributes in the two,
      // and `paragraph` has to match where the set will be used.
      const int index = paragraph ? paraAttributeNamed(item.key()) : charAttributeNamed(item.key());
      if (index < 0) fail(at, std::string("unknown ") + (paragraph ? "paragraph" : "character") + " attribute");
      features.values[index] = readValue(item.value(), at, table[static_cast<size_t>(index)]);
    }
    return features;
  }

  AttributeValue readValue(const json& v, const std::string& path, const Attribute& attribute) {
    switch (attribute.kind) {
      case AttributeKind::Bool:
        expect(v.is_boolean(), v, path, "true or false");
        return v.get<bool>();
      case AttributeKind::Integer:
      case AttributeKind::Enumeration:
      case AttributeKind::Language:
        // The bounds come from the attribute table, so a new attribute of a known kind needs no
        // code here.
        return static_cast<int32_t>(wholeNumberIn(v, path, static_cast<long long>(attribute.min),
                                          static_cast<long long>(attribute.max)));
      case AttributeKind::Real:
        return numberIn(v, path, attribute.min, attribute.max);
      case AttributeKind::Font: {
        const std::string font = name(v, path);
        // Asks the fonts of the running host, so whether a document can be read depends on what
        // Application knows at that moment.
        if (!Application::instance().fontNamed(font)) fail(path, "the host has no font named " + json(font).dump());
        return font;
      }
      case AttributeKind::Colour:
        return readColour(v, path);
      case AttributeKind::DashArray: {
        array(v, path);
        if (v.size() > 6) fail(path, "a dash pattern has at most 6 lengths");
        std::vector<double> lengths;
        for (size_t i = 0; i < v.size(); ++i) lengths.push_back(numberIn(v[i], element(path, i), 0, 1000));
        return lengths;
      }
      case AttributeKind::TabStops: {
        array(v, path);
        std::vector<TabStop> stops;
        for (size_t i = 0; i < v.size(); ++i) {
          const std::string at = element(path, i);
          const json& t = object(v[i], at, {"type", "position", "leader", "decimal"}, "a tab stop");
          TabStop stop;
          if (const json* type = optional(t, "type")) stop.type = static_cast<int32_t>(wholeNumberIn(*type, member(at, "type"), 0, 3));
          stop.position = numberIn(required(t, at, "position"), member(at, "position"), 0, 5000);
          if (const json* leader = optional(t, "leader")) stop.leader = utf16Of(text(*leader, member(at, "leader")));
          if (const json* decimal = optional(t, "decimal")) {
            const std::u16string units = utf16Of(text(*decimal, member(at, "decimal")));
            // The stop stores one UTF-16 unit, so an empty text is refused, and so is a character
            // beyond U+FFFF, which takes two units.
            if (units.size() != 1) fail(member(at, "decimal"), "expected one character");
            stop.decimal = units[0];
          }
          stops.push_back(stop);
        }
        return stops;
      }
      case AttributeKind::CharFeatures:
        // A nested set of character features goes through readFeatures() again, with the character
        // table, into an object that is shared and constant from here on.
        return std::shared_ptr<const Features>(std::make_shared<Features>(readFeatures(v, path, false)));
    }
    return attribute.defaultValue;
  }

  static TextColour readColour(const json& v, const std::string& path) {
    TextColour colour;
    if (v.is_string() && v.get<std::string>() == "none") return colour;
    // Exactly one key is demanded, so begin() below is that key, and two models at once are a
    // fault.
    if (!v.is_object() || v.size() != 1)
      fail(path, "expected \"none\" or one of {\"gray\": g}, {\"rgb\": [r, g, b]}, {\"cmyk\": [c, m, y, k]}");
    const std::string model = v.begin().key();
    const std::string at = member(path, model);
    const json& value = v.begin().value();
    if (model == "gray") {
      colour.model = TextColour::Model::Gray;
      colour.values[0] = numberIn(value, at, 0, 1);
      return colour;
    }
    // The count doubles as the test for a known model: 0 means neither rgb nor cmyk, and gray has
    // returned above.
    const size_t count = model == "rgb" ? 3 : model == "cmyk" ? 4 : 0;
    if (count == 0) fail(at, "unknown colour model (the models are gray, rgb and cmyk)");
    if (!value.is_array() || value.size() != count)
      fail(at, "expected " + std::to_string(count) + " numbers 0 .. 1");
    colour.model = count == 3 ? TextColour::Model::RGB : TextColour::Model::CMYK;
    for (size_t i = 0; i < count; ++i) colour.values[i] = numberIn(value[i], element(at, i), 0, 1);
    return colour;
  }

  // "characterStyles" or "paragraphStyles": named styles after "Normal".
  void readStyles(const json& root, const char* key, std::vector<NamedStyle>& styles, bool paragraph) {
    const json* list = optional(root, key);
    if (!list) return;
    array(*list, key);
    std::unordered_set<std::string> names;
    // Starting with the styles that the sheet already has keeps a document from redefining one of
    // them. New styles are appended, so the indexes of earlier ones do not change.
    for (const NamedStyle& style : styles) names.insert(style.name);
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string at = element(key, i);
      const json& style = object((*list)[i], at, {"name", "features"}, "a named style");
      NamedStyle named{name(required(style, at, "name"), member(at, "name")), {}};
      if (!names.insert(named.name).second)
        fail(member(at, "name"), "the style " + json(named.name).dump() + " is defined twice");
      if (const json* f = optional(style, "features")) named.features = readFeatures(*f, member(at, "features"), paragraph);
      styles.push_back(std::move(named));
    }
  }

  int styleIndex(const json& v, const std::string& path, bool paragraph) const {
    const std::string style = name(v, path);
    const int index = paragraph ? textStyles_->paraStyleNamed(style) : textStyles_->charStyleNamed(style);
    if (index < 0)
      fail(path, std::string("no ") + (paragraph ? "paragraph" : "character") + " style is named " + json(style).dump());
    return index;
  }

  // Local features, or null for none.
  std::shared_ptr<const Features> localFeatures(const json& holder, const std::string& path, bool paragraph,
                                                const Features& frameGives) {
    Features features;
    if (const json* f = optional(holder, "features")) features = readFeatures(*f, member(path, "features"), paragraph);
    // What the frame gives fills gaps and never overrides: in a frame of size 24, a run that sets
    // size 12 keeps 12 and a run without a size gets 24. Paragraphs pass an empty set, so nothing
    // is added there.
    for (const auto& [attribute, value] : frameGives.values)
      if (!features.find(attribute)) features.values[attribute] = value;
    return features.empty() ? nullptr : std::make_shared<const Features>(std::move(features));
  }

  // A story's text without a paragraph break.
  std::u16string runText(const json& v, const std::string& path) {
    const std::u16string units = utf16Of(text(v, path));
    // A carriage return is the mark that readStory() itself puts between paragraphs, so one inside
    // a run would start a paragraph that has no entry in the file.
    if (units.find(u'\r') != std::u16string::npos)
      fail(path, "a run holds no paragraph break (paragraphs are separate entries)");
    return units;
  }

  // The story of a frame: "text", or "paragraphs" of runs. The frame's
  // "font" and "size" become local attributes of the runs that set none.
  void readStory(const json& v, const std::string& path, Art& art) {
    const TextFrame& t = *art.textFrame();
    // The frame was made with an empty story over the document's styles.
    std::shared_ptr<Story> story = art.textFrame()->story;
    if (story->styleSheet() != textStyles_ || story->size() > 0) {
      story = std::make_shared<Story>(textStyles_);
      story->frames.push_back(&art);
      art.textFrame()->story = story;
    }
    Features frameGives;
    // Tests the keys and not t.font or t.size, so a frame without them leaves those attributes
    // unset instead of pinning the frame's default values to the text.
    if (optional(v, "font")) frameGives.values[kFont] = t.font;
    if (optional(v, "size")) frameGives.values[kFontSize] = t.size;
    const std::shared_ptr<const Features> frameLocal =
        frameGives.empty() ? nullptr : std::make_shared<const Features>(frameGives);

    const json* plain = optional(v, "text");
    const json* paragraphs = optional(v, "paragraphs");
    if (plain && paragraphs) fail(member(path, "paragraphs"), "a frame gives either \"text\" or \"paragraphs\"");
    if (!paragraphs) {
      const std::u16string units = plain ? utf16Of(text(*plain, member(path, "text"))) : std::u16string();
      if (!units.empty()) withText_[&art] = "text";
      story->append(units, CharAttributes{0, frameLocal}, ParaAttributes{});
      return;
    }
    withText_[&art] = "paragraphs";
    const std::string listPath = member(path, "paragraphs");
    array(*paragraphs, listPath);
    if (paragraphs->empty()) fail(listPath, "a story has at least one paragraph");
    CharAttributes last{0, frameLocal};  // the attributes of the last character read
    ParaAttributes previous;
    for (size_t i = 0; i < paragraphs->size(); ++i) {
      const std::string at = element(listPath, i);
      const json& p = object((*paragraphs)[i], at, {"style", "features", "text", "runs"}, "a paragraph");
      ParaAttributes para;
      if (const json* style = optional(p, "style")) para.style = styleIndex(*style, member(at, "style"), true);
      para.local = localFeatures(p, at, true, Features{});
      // A break is written when the next paragraph begins, with the paragraph attributes of the
      // one it ends, so the last paragraph gets none: the paragraphs AB and C give AB, a break and
      // C, four units in all.
      if (i > 0) story->append(u"\r", last, previous);  // the break that ends the paragraph before
      const json* runs = optional(p, "runs");
      const json* runless = optional(p, "text");
      if (runs && runless) fail(member(at, "runs"), "a paragraph gives either \"text\" or \"runs\"");
      if (runless) story->append(runText(*runless, member(at, "text")), CharAttributes{0, frameLocal}, para);
      if (runs) {
        const std::string runsPath = member(at, "runs");
        array(*runs, runsPath);
        for (size_t r = 0; r < runs->size(); ++r) {
          const std::string runPath = element(runsPath, r);
          const json& run = object((*runs)[r], runPath, {"text", "style", "features", "kern"}, "a run");
          CharAttributes ch;
          if (const json* style = optional(run, "style")) ch.style = styleIndex(*style, member(runPath, "style"), false);
          ch.local = localFeatures(run, runPath, false, frameGives);
          if (const json* kern = optional(run, "kern")) ch.kern = numberIn(*kern, member(runPath, "kern"), -1000, 10000);
          story->append(runText(required(run, runPath, "text"), member(runPath, "text")), ch, para);
          last = ch;
        }
      }
      story->setLastParagraph(para);  // also when the paragraph is empty
      previous = para;
    }
  }

  // The text focus and the text selection, once every story is whole.
  void readTextState(const json& root, Document& document) {
    // A later frame of a thread may be named too: threadStories() has given it the story of the
    // first frame, so start and end count from the beginning of the whole story.
    auto storyOf = [&](const json& v, const std::string& path) {
      const std::string frame = name(v, path);
      auto found = frames_.find(frame);
      if (found == frames_.end()) fail(path, "no text frame is named " + json(frame).dump());
      return found->second.art->textFrame()->story;
    };
    if (const json* focus = optional(root, "textFocus")) document.setTextFocus(storyOf(*focus, "textFocus"));
    const json* selection = optional(root, "textSelection");
    if (!selection) return;
    array(*selection, "textSelection");
    for (size_t i = 0; i < selection->size(); ++i) {
      const std::string at = element("textSelection", i);
      const json& range = object((*selection)[i], at, {"frame", "start", "end"}, "a text selection range");
      std::shared_ptr<Story> story = storyOf(required(range, at, "frame"), member(at, "frame"));
      const long long start = wholeNumberIn(required(range, at, "start"), member(at, "start"), 0, story->size());
      // The lower bound is the start, so a range never runs backwards, and an end equal to the
      // start is allowed as an empty range. In a story of size 5 the end may be 5.
      const long long end = wholeNumberIn(required(range, at, "end"), member(at, "end"), start, story->size());
      document.textSelection().push_back(
          std::make_unique<StoryRange>(story, static_cast<int32_t>(start), static_cast<int32_t>(end)));
    }
  }

  Document* document_ = nullptr;
  std::map<std::string, std::string> names_;  // art name -> its path
  std::map<std::string, Art*> arts_;          // art by name
  std::map<std::string, std::string> uids_;   // identifier name -> its path
  std::vector<Layer*> layers_;                // in the order read
  std::vector<std::pair<Dictionary*, std::string>> dictionaries_;  // with their paths
  struct FrameEntry {
    Art* art = nullptr;
    std::string path;
    bool givesSize = false, givesFont = false;  // whether the frame's entry gave them
  };
  std::map<std::string, FrameEntry> frames_;  // text frames by name
  // Frames with a "next", in the order read, worked off by threadStories().
  std::vector<Pending> pending_;
  std::map<const Art*, Art*> next_;             // the frame each story continues in
  std::map<const Art*, Art*> previous_;         // the frame each story comes from
  std::map<const Art*, std::string> withText_;  // frames giving "text" or "paragraphs"
  // The document's own sheet, which its text frames share; set in read() before any art.
  std::shared_ptr<StyleSheet> textStyles_;
  // Definitions by name, and where each name was given.
  std::map<std::string, CustomColor*> customColors_;
  std::map<std::string, Gradient*> gradients_;
  std::map<std::string, Pattern*> patterns_;
  std::map<std::string, Pattern*> symbols_;
  std::map<std::string, ArtStyle*> styles_;
  std::map<std::string, std::string> customColorPaths_, gradientPaths_, patternPaths_, symbolPaths_, stylePaths_;
};

}  // namespace vhDocumentReader
}  // namespace

std::unique_ptr<Document> readDocumentText(const std::string& text, const std::string& file, std::string& problem) {
  namespace reader = vhDocumentReader;
  reader::TreeBuilder builder;
  // False covers two cases: a stop by TreeBuilder itself, which sets fault, and malformed text,
  // which sets errorPosition. `problem` is written on failure alone, so success is told by the
  // result and not by an empty problem.
  if (!reader::json::sax_parse(text, &builder)) {
    if (builder.fault) {
      problem = reader::shortened(file) + ": " + reader::shortened(builder.fault->path) + ": " +
                reader::shortenedProblem(builder.fault->problem);
    } else {
      // The reader's position counts bytes: its line is that of the last byte read.
      const size_t upTo = std::min(builder.errorPosition - 1, text.size());
      const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
      problem = reader::shortened(file) + ":" + std::to_string(line) + ": malformed JSON";
    }
    return nullptr;
  }
  // Valid JSON may be a bare value such as 3, or an array; Reader looks up keys from the start and
  // so is given objects alone.
  if (!builder.root.is_object()) {
    problem = reader::shortened(file) + ": a document is a JSON object, got " + reader::kindOf(builder.root);
    return nullptr;
  }
  try {
    // The reader is a temporary, so its pointers into the document are gone before the caller uses
    // the document.
    return reader::Reader().read(builder.root);
  } catch (const reader::Fault& fault) {
    problem =
        reader::shortened(file) + ": " + reader::shortened(fault.path) + ": " + reader::shortenedProblem(fault.problem);
    return nullptr;
  }
}

std::unique_ptr<Document> readDocumentFile(const std::string& path, std::string& problem) {
  const std::string shown = vhDocumentReader::shortened(path);
  // Passing an error code keeps these calls from throwing, so trouble with the path ends in a
  // problem text like other faults.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    problem = shown + ": no such file";
    return nullptr;
  }
  // Only a regular file has an end to read to: a pipe can block for ever and
  // a device can grow without bound.
  if (!std::filesystem::is_regular_file(status)) {
    problem = shown + ": not a regular file";
    return nullptr;
  }
  // A file larger than the limit is refused by its size, never read (one
  // that grows while it is read is caught below).
  const uintmax_t size = std::filesystem::file_size(path, error);
  // When the size cannot be told the read goes on, and the loop below applies the same limit to
  // what arrives.
  if (!error && size > kMaxDocumentBytes) {
    problem = shown + ": larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MiB";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = shown + ": cannot read the file";
    return nullptr;
  }
  std::string text;
  char chunk[1 << 16];
  // The last read comes up short and fails the stream but still delivers bytes, hence the look at
  // gcount(). A file of 100000 bytes gives 65536, then 34464, and the third turn delivers none and
  // ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxDocumentBytes) {
      problem = shown + ": larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MiB";
      return nullptr;
    }
  }
  // The end of the file sets eof and fail, which is expected here; bad means that reading itself
  // broke and the text may be cut short.
  if (in.bad()) {
    problem = shown + ": cannot read the file";
    return nullptr;
  }
  return readDocumentText(text, path, problem);
}

}  // namespace vhost
