#include "vhDocumentReader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "vhApplication.h"
#include "vhStory.h"

namespace vhost {

namespace {

using json = nlohmann::json;

// A fault of a document: where (a key path) and what.
struct Fault {
  std::string path;
  std::string problem;
};

[[noreturn]] void fail(const std::string& path, const std::string& problem) { throw Fault{path, problem}; }

bool plainKey(const std::string& key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '-';
  });
}

// Key paths as written in problems: layers[0].art[2].size; odd keys quoted.
std::string member(const std::string& path, const std::string& key) {
  const std::string segment = plainKey(key) ? key : "[" + json(key).dump() + "]";
  return path.empty() || segment[0] == '[' ? path + segment : path + "." + segment;
}

std::string element(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// --- Parsing: JSON text to a tree, refusing keys given twice -------------------

// Objects and arrays may nest this deep: enough for any document, and the
// reading of art (which follows the nesting) stays within the stack.
constexpr size_t kMaxDepth = 200;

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
  bool binary(binary_t& v) override { return add(json::binary(v)) != nullptr; }

  bool start_object(std::size_t) override { return open(json::object()); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    Frame& top = frames_.back();
    if (!top.keys.insert(k).second) {
      fault = Fault{member(pathOfOpenValues(), k), "the key is given twice"};
      return false;
    }
    top.key = k;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    errorPosition = position == 0 ? 1 : position;
    return false;
  }

 private:
  struct Frame {
    json* value;
    std::set<std::string> keys;  // objects: the keys seen
    std::string key;             // objects: the key of the value being read
    size_t count = 0;            // arrays: the values read
  };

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
  for (const auto& item : v.items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
    std::string list;
    for (const std::string& key : allowed) list += (list.empty() ? "" : ", ") + key;
    fail(member(path, item.key()), "unknown key (" + what + " has " + list + ")");
  }
  return v;
}

const json* optional(const json& obj, const std::string& key) {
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
  if (std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
    fail(path, "must not contain line breaks or other control characters");
  return s;
}

double positive(const json& v, const std::string& path) {
  expect(v.is_number(), v, path, "a number");
  const double d = v.get<double>();
  if (!(d > 0)) fail(path, "must be greater than 0");
  return d;
}

Box box(const json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 4 || !std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); }))
    fail(path, "expected 4 numbers [left, top, width, height], got " +
                   (v.is_array() ? "an array of " + std::to_string(v.size()) + " values" : kindOf(v)));
  Box b{v[0].get<double>(), v[1].get<double>(), v[2].get<double>(), v[3].get<double>()};
  if (b.width < 0 || b.height < 0) fail(path, "width and height must be 0 or more");
  return b;
}

const json& array(const json& v, const std::string& path) {
  expect(v.is_array(), v, path, "an array");
  return v;
}

// A whole number within [min, max].
long long whole(const json& v, const std::string& path, long long min, long long max) {
  if (v.is_number_float()) fail(path, "expected a whole number, got " + v.dump());
  expect(v.is_number_integer(), v, path, "a whole number");
  const long long n = v.get<long long>();
  if (n < min || n > max) fail(path, "must be " + std::to_string(min) + " .. " + std::to_string(max));
  return n;
}

// A number within [min, max].
double number(const json& v, const std::string& path, double min, double max) {
  expect(v.is_number(), v, path, "a number");
  const double d = v.get<double>();
  if (!(d >= min && d <= max)) fail(path, "must be " + json(min).dump() + " .. " + json(max).dump());
  return d;
}

// --- Art -------------------------------------------------------------------------

struct ArtType {
  const char* name;
  ASInt16 type;
};
constexpr ArtType kArtTypes[] = {
    {"group", kGroupArt},         {"path", kPathArt},       {"compound-path", kCompoundPathArt},
    {"placed", kPlacedArt},       {"raster", kRasterArt},   {"plugin-group", kPluginGroupArt},
    {"mesh", kMeshArt},           {"text", kTextFrameArt},  {"symbol", kSymbolArt},
    {"foreign", kForeignArt},     {"legacy-text", kLegacyTextArt},
};

const std::vector<std::string> kCommonKeys = {"type", "name", "bounds", "locked", "hidden", "selected"};

std::vector<std::string> keysOf(ASInt16 type) {
  std::vector<std::string> keys = kCommonKeys;
  if (type == kGroupArt || type == kCompoundPathArt) keys.push_back("art");
  if (type == kTextFrameArt)
    keys.insert(keys.end(), {"kind", "text", "paragraphs", "font", "size", "capacity", "next", "points"});
  return keys;
}

class Reader {
 public:
  std::unique_ptr<Document> read(const json& root) {
    object(root, "", {"name", "scale", "artboards", "layers", "characterStyles", "paragraphStyles", "textFocus",
                      "textSelection"},
           "a document");
    auto document = std::make_unique<Document>(name(required(root, "", "name"), "name"));
    if (const json* scale = optional(root, "scale")) document->setScale(positive(*scale, "scale"));
    readArtboards(root, *document);
    styles_ = document->textStyles();
    readStyles(root, "characterStyles", styles_->charStyles, false);
    readStyles(root, "paragraphStyles", styles_->paraStyles, true);

    const json& layers = array(required(root, "", "layers"), "layers");
    if (layers.empty()) fail("layers", "a document has at least one layer");
    for (size_t i = 0; i < layers.size(); ++i) readLayer(layers[i], element("layers", i), *document);
    threadStories();
    readTextState(root, *document);
    return document;
  }

 private:
  // A text frame read, with where its "next" key was, to thread it.
  struct Pending {
    Art* frame;
    std::string path;
    std::string next;
  };

  static void readArtboards(const json& root, Document& document) {
    const json* artboards = optional(root, "artboards");
    if (!artboards) {
      document.artboards().push_back({"Artboard 1", Box{0, 0, 612, 792}});
      return;
    }
    array(*artboards, "artboards");
    if (artboards->empty()) fail("artboards", "a document has at least one artboard");
    for (size_t i = 0; i < artboards->size(); ++i) {
      const std::string path = element("artboards", i);
      const json& a = object((*artboards)[i], path, {"name", "bounds"}, "an artboard");
      document.artboards().push_back(
          {name(required(a, path, "name"), member(path, "name")), box(required(a, path, "bounds"), member(path, "bounds"))});
    }
  }

  void readLayer(const json& v, const std::string& path, Document& document) {
    const json& l = object(v, path, {"name", "locked", "visible", "art"}, "a layer");
    const std::string title = name(required(l, path, "name"), member(path, "name"));
    Layer* layer = document.insertLayer(nullptr, kPlaceBelowAll, title);
    layer->setEditable(!boolean(l, path, "locked", false));
    layer->setVisible(boolean(l, path, "visible", true));
    readChildren(l, path, *layer->group());
  }

  void readChildren(const json& holder, const std::string& path, Art& parent) {
    const json* list = optional(holder, "art");
    if (!list) return;
    const std::string listPath = member(path, "art");
    array(*list, listPath);
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string artPath = element(listPath, i);
      auto art = readArt((*list)[i], artPath);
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
    object(v, path, keysOf(type), "a " + typeName + " art object");

    const std::string namePath = member(path, "name");
    auto art = std::make_unique<Art>(type, name(required(v, path, "name"), namePath));
    const auto [firstUse, unique] = names_.emplace(art->name(), path);
    if (!unique) fail(namePath, "the name " + json(art->name()).dump() + " is also used at " + firstUse->second);

    if (const json* b = optional(v, "bounds")) art->setBox(box(*b, member(path, "bounds")));
    art->set(kArtLocked, boolean(v, path, "locked", false));
    art->set(kArtHidden, boolean(v, path, "hidden", false));
    art->set(kArtSelected | kArtFullySelected, boolean(v, path, "selected", false));
    if (type == kTextFrameArt) readText(v, path, *art);
    readChildren(v, path, *art);
    return art;
  }

  void readText(const json& v, const std::string& path, Art& art) {
    TextFrame& t = *art.textFrame();
    const std::string kindPath = member(path, "kind");
    const std::string kind = text(required(v, path, "kind"), kindPath);
    if (kind == "point") t.kind = TextFrame::Kind::Point;
    else if (kind == "area") t.kind = TextFrame::Kind::Area;
    else if (kind == "path") t.kind = TextFrame::Kind::Path;
    else fail(kindPath, "expected \"point\", \"area\" or \"path\", got " + json(kind).dump());

    if (const json* f = optional(v, "font")) t.font = name(*f, member(path, "font"));
    if (const json* s = optional(v, "size")) t.size = positive(*s, member(path, "size"));
    readStory(v, path, art);
    if (const json* c = optional(v, "capacity")) {
      const std::string capacityPath = member(path, "capacity");
      if (t.kind == TextFrame::Kind::Point) fail(capacityPath, "point text has no capacity");
      t.capacity = static_cast<int>(whole(*c, capacityPath, 0, 1000000000));
    }
    if (const json* points = optional(v, "points")) {
      const std::string pointsPath = member(path, "points");
      if (t.kind != TextFrame::Kind::Path) fail(pointsPath, "only path text runs along points");
      array(*points, pointsPath);
      if (points->size() < 2) fail(pointsPath, "a path has at least 2 points");
      for (size_t i = 0; i < points->size(); ++i) {
        const json& point = (*points)[i];
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
          fail(element(pointsPath, i), "expected 2 numbers [x, y]");
        art.textFrame()->points.emplace_back(point[0].get<double>(), point[1].get<double>());
      }
    }
    frames_[art.name()] = {&art, path};
    if (const json* n = optional(v, "next")) {
      const std::string nextPath = member(path, "next");
      if (t.kind == TextFrame::Kind::Point) fail(nextPath, "point text cannot continue in another frame");
      pending_.push_back({&art, nextPath, name(*n, nextPath)});
    }
  }

  // Links each frame to the one its "next" names, once every art is read.
  void threadStories() {
    for (const Pending& p : pending_) {
      auto named = names_.find(p.next);
      if (named == names_.end()) fail(p.path, "no art is named " + json(p.next).dump());
      auto frame = frames_.find(p.next);
      if (frame == frames_.end()) fail(p.path, json(p.next).dump() + " (at " + named->second + ") is not a text frame");
      Art* next = frame->second.art;
      if (next == p.frame) fail(p.path, "a frame cannot continue in itself");
      TextFrame& to = *next->textFrame();
      if (to.kind == TextFrame::Kind::Point) fail(p.path, json(p.next).dump() + " is point text, which holds no continuation");
      if (previous_.count(next))
        fail(p.path, json(p.next).dump() + " already continues the story of " + json(previous_[next]->name()).dump());
      auto given = withText_.find(next);
      if (given != withText_.end())
        fail(member(named->second, given->second), "a frame that continues a story holds no text of its own (the "
                                                   "story's text is on its first frame)");
      next_[p.frame] = next;
      previous_[next] = p.frame;
    }
    // A story has a first frame unless its frames continue in a loop.
    for (const Pending& p : pending_) {
      const Art* frame = p.frame;
      for (size_t steps = 0; previous_.count(frame); ++steps) {
        if (steps > pending_.size()) fail(p.path, "the frames continue in a loop");
        frame = previous_[frame];
      }
    }
    // Each first frame's story runs through the frames after it; the size and
    // font travel with the text, so a later frame gives none of its own.
    for (const auto& [frameName, entry] : frames_) {
      Art* first = entry.art;
      if (previous_.count(first)) continue;
      const std::shared_ptr<Story>& story = first->textFrame()->story;
      for (Art* a = next_.count(first) ? next_[first] : nullptr; a; a = next_.count(a) ? next_[a] : nullptr) {
        TextFrame& t = *a->textFrame();
        const std::string& at = frames_[a->name()].path;
        if (t.size != first->textFrame()->size)
          fail(member(at, "size"), "differs from the size of the story's first frame (the size travels with the text)");
        if (t.font != first->textFrame()->font)
          fail(member(at, "font"), "differs from the font of the story's first frame (the font travels with the text)");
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
        return static_cast<int32_t>(whole(v, path, static_cast<long long>(attribute.min),
                                          static_cast<long long>(attribute.max)));
      case AttributeKind::Real:
        return number(v, path, attribute.min, attribute.max);
      case AttributeKind::Font: {
        const std::string font = name(v, path);
        if (!Application::instance().fontNamed(font)) fail(path, "the host has no font named " + json(font).dump());
        return font;
      }
      case AttributeKind::Colour:
        return readColour(v, path);
      case AttributeKind::DashArray: {
        array(v, path);
        if (v.size() > 6) fail(path, "a dash pattern has at most 6 lengths");
        std::vector<double> lengths;
        for (size_t i = 0; i < v.size(); ++i) lengths.push_back(number(v[i], element(path, i), 0, 1000));
        return lengths;
      }
      case AttributeKind::TabStops: {
        array(v, path);
        std::vector<TabStop> stops;
        for (size_t i = 0; i < v.size(); ++i) {
          const std::string at = element(path, i);
          const json& t = object(v[i], at, {"type", "position", "leader", "decimal"}, "a tab stop");
          TabStop stop;
          if (const json* type = optional(t, "type")) stop.type = static_cast<int32_t>(whole(*type, member(at, "type"), 0, 3));
          stop.position = number(required(t, at, "position"), member(at, "position"), 0, 5000);
          if (const json* leader = optional(t, "leader")) stop.leader = utf16Of(text(*leader, member(at, "leader")));
          if (const json* decimal = optional(t, "decimal")) {
            const std::u16string units = utf16Of(text(*decimal, member(at, "decimal")));
            if (units.size() != 1) fail(member(at, "decimal"), "expected one character");
            stop.decimal = units[0];
          }
          stops.push_back(stop);
        }
        return stops;
      }
      case AttributeKind::CharFeatures:
        return std::shared_ptr<const Features>(std::make_shared<Features>(readFeatures(v, path, false)));
    }
    return attribute.defaultValue;
  }

  static TextColour readColour(const json& v, const std::string& path) {
    TextColour colour;
    if (v.is_string() && v.get<std::string>() == "none") return colour;
    if (!v.is_object() || v.size() != 1)
      fail(path, "expected \"none\" or one of {\"gray\": g}, {\"rgb\": [r, g, b]}, {\"cmyk\": [c, m, y, k]}");
    const std::string model = v.begin().key();
    const std::string at = member(path, model);
    const json& value = v.begin().value();
    if (model == "gray") {
      colour.model = TextColour::Model::Gray;
      colour.values[0] = number(value, at, 0, 1);
      return colour;
    }
    const size_t count = model == "rgb" ? 3 : model == "cmyk" ? 4 : 0;
    if (count == 0) fail(at, "unknown colour model (the models are gray, rgb and cmyk)");
    if (!value.is_array() || value.size() != count)
      fail(at, "expected " + std::to_string(count) + " numbers 0 .. 1");
    colour.model = count == 3 ? TextColour::Model::RGB : TextColour::Model::CMYK;
    for (size_t i = 0; i < count; ++i) colour.values[i] = number(value[i], element(at, i), 0, 1);
    return colour;
  }

  // "characterStyles" or "paragraphStyles": named styles after "Normal".
  void readStyles(const json& root, const char* key, std::vector<NamedStyle>& styles, bool paragraph) {
    const json* list = optional(root, key);
    if (!list) return;
    array(*list, key);
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string at = element(key, i);
      const json& style = object((*list)[i], at, {"name", "features"}, "a named style");
      NamedStyle named{name(required(style, at, "name"), member(at, "name")), {}};
      for (const NamedStyle& other : styles)
        if (other.name == named.name) fail(member(at, "name"), "the style " + json(named.name).dump() + " is defined twice");
      if (const json* f = optional(style, "features")) named.features = readFeatures(*f, member(at, "features"), paragraph);
      styles.push_back(std::move(named));
    }
  }

  int styleIndex(const json& v, const std::string& path, bool paragraph) const {
    const std::string style = name(v, path);
    const int index = paragraph ? styles_->paraStyleNamed(style) : styles_->charStyleNamed(style);
    if (index < 0)
      fail(path, std::string("no ") + (paragraph ? "paragraph" : "character") + " style is named " + json(style).dump());
    return index;
  }

  // Local features, or null for none.
  std::shared_ptr<const Features> localFeatures(const json& holder, const std::string& path, bool paragraph,
                                                const Features& frameGives) {
    Features features;
    if (const json* f = optional(holder, "features")) features = readFeatures(*f, member(path, "features"), paragraph);
    for (const auto& [attribute, value] : frameGives.values)
      if (!features.find(attribute)) features.values[attribute] = value;
    return features.empty() ? nullptr : std::make_shared<const Features>(std::move(features));
  }

  // A story's text without a paragraph break.
  std::u16string runText(const json& v, const std::string& path) {
    const std::u16string units = utf16Of(text(v, path));
    if (units.find(u'\r') != std::u16string::npos)
      fail(path, "a run holds no paragraph break (paragraphs are separate entries)");
    return units;
  }

  // The story of a frame: "text", or "paragraphs" of runs. The frame's
  // "font" and "size" become local attributes of the runs that set none.
  void readStory(const json& v, const std::string& path, Art& art) {
    const TextFrame& t = *art.textFrame();
    auto story = std::make_shared<Story>(styles_);
    story->frames.push_back(&art);
    art.textFrame()->story = story;
    Features frameGives;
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
          if (const json* kern = optional(run, "kern")) ch.kern = number(*kern, member(runPath, "kern"), -1000, 10000);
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
      const long long start = whole(required(range, at, "start"), member(at, "start"), 0, story->size());
      const long long end = whole(required(range, at, "end"), member(at, "end"), start, story->size());
      document.textSelection().push_back(
          std::make_unique<StoryRange>(story, static_cast<int32_t>(start), static_cast<int32_t>(end)));
    }
  }

  struct FrameEntry {
    Art* art = nullptr;
    std::string path;
  };
  std::map<std::string, std::string> names_;  // art name -> its path
  std::map<std::string, FrameEntry> frames_;  // text frames by name
  std::vector<Pending> pending_;
  std::map<const Art*, Art*> next_;              // the frame each story continues in
  std::map<const Art*, Art*> previous_;          // the frame each story comes from
  std::map<const Art*, std::string> withText_;   // frames giving "text" or "paragraphs"
  std::shared_ptr<StyleSheet> styles_;
};

}  // namespace

std::unique_ptr<Document> readDocumentText(const std::string& text, const std::string& file, std::string& problem) {
  TreeBuilder builder;
  if (!json::sax_parse(text, &builder)) {
    if (builder.fault) {
      problem = file + ": " + builder.fault->path + ": " + builder.fault->problem;
    } else {
      // The reader's position counts bytes: its line is that of the last byte read.
      const size_t upTo = std::min(builder.errorPosition - 1, text.size());
      const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(upTo), '\n');
      problem = file + ":" + std::to_string(line) + ": malformed JSON";
    }
    return nullptr;
  }
  if (!builder.root.is_object()) {
    problem = file + ": a document is a JSON object, got " + kindOf(builder.root);
    return nullptr;
  }
  try {
    return Reader().read(builder.root);
  } catch (const Fault& fault) {
    problem = file + ": " + fault.path + ": " + fault.problem;
    return nullptr;
  }
}

std::unique_ptr<Document> readDocumentFile(const std::string& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = path + ": cannot read the file";
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return readDocumentText(text.str(), path, problem);
}

}  // namespace vhost
