/*
 * Defines the character and paragraph attributes with their kinds, defaults and limits, and works
 * out which value is in force. An attribute's number is its position in one of two tables, and
 * Features maps such numbers to values. A lookup starts at the local features, goes on to the
 * named style and ends at style 0 and the table's default; for characters, the paragraph's default
 * character features come in between. Equality and hashing both go by content and must agree,
 * because the story's tables look values up by hash before they compare them.
 */
#include "vhTextAttributes.h"

#include <algorithm>
#include <functional>

namespace vhost {

namespace {

using K = AttributeKind;

Attribute flag(const char* name, bool fallback) { return {name, K::Bool, fallback}; }
Attribute real(const char* name, double fallback, double min, double max) {
  return {name, K::Real, fallback, min, max};
}
Attribute integer(const char* name, int32_t fallback, double min, double max) {
  return {name, K::Integer, fallback, min, max};
}
// `last` is the greatest value, not the count: a `last` of 6, as for justification, gives the
// seven values 0 to 6.
Attribute choice(const char* name, int32_t fallback, int32_t last) {
  return {name, K::Enumeration, fallback, 0, static_cast<double>(last)};
}
Attribute colour(const char* name, TextColour fallback) { return {name, K::Colour, fallback}; }

TextColour blackText() {
  TextColour c;
  c.model = TextColour::Model::RGB;
  return c;
}

}  // namespace

// Components are compared exactly, and all of them whatever the model.
bool TextColour::operator==(const TextColour& o) const {
  return model == o.model && std::equal(std::begin(values), std::end(values), std::begin(o.values));
}

bool TabStop::operator==(const TabStop& o) const {
  return type == o.type && position == o.position && leader == o.leader && decimal == o.decimal;
}

const AttributeValue* Features::find(int attribute) const {
  auto it = values.find(attribute);
  return it == values.end() ? nullptr : &it->second;
}

bool Features::operator==(const Features& o) const {
  if (values.size() != o.values.size()) return false;
  for (const auto& [attribute, value] : values) {
    const AttributeValue* other = o.find(attribute);
    // The held types must match before the std::get below, which throws for another type.
    if (!other || other->index() != value.index()) return false;
    // The variant's own == would compare nested features by address. Here two objects of equal
    // content are equal, and null equals only null.
    if (const auto* nested = std::get_if<std::shared_ptr<const Features>>(&value)) {
      const auto& theirs = std::get<std::shared_ptr<const Features>>(*other);
      if (!*nested != !theirs || (*nested && !(**nested == *theirs))) return false;
    } else if (!(value == *other)) {
      return false;
    }
  }
  return true;
}

// An entry's position is the attribute's number and the key in Features, so an entry added in the
// middle renumbers all that follow. The table is built on the first call and the reference stays
// good afterwards.
const std::vector<Attribute>& charAttributes() {
  static const std::vector<Attribute> table = [] {
    // The explicit std::string, int32_t and vector choose the type the value is held as, which
    // hashOf, numberOf and == go by. The default leading of 14.4 is the default fontSize of 12
    // times the default autoLeadingPercentage of 1.2.
    std::vector<Attribute> t = {
        {"font", K::Font, std::string("Sans")},
        real("fontSize", 12, 0.1, 1296),
        real("horizontalScale", 100, 1, 10000),
        real("verticalScale", 100, 1, 10000),
        flag("syntheticBold", false),
        flag("syntheticItalic", false),
        flag("autoLeading", true),
        real("leading", 14.4, 0, 5000),
        integer("tracking", 0, -1000, 10000),
        real("baselineShift", 0, -5000, 5000),
        real("characterRotation", 0, -360, 360),
        choice("autoKernType", 1, 3),
        choice("fontCapsOption", 0, 3),
        choice("fontBaselineOption", 0, 2),
        choice("fontOpenTypePositionOption", 0, 4),
        choice("strikethroughPosition", 0, 2),
        choice("underlinePosition", 0, 2),
        real("underlineOffset", 0, -1000, 1000),
        flag("ligature", true),
        flag("discretionaryLigatures", false),
        flag("contextualLigatures", false),
        flag("alternateLigatures", false),
        flag("oldStyle", false),
        flag("fractions", false),
        flag("ordinals", false),
        flag("swash", false),
        flag("titling", false),
        flag("connectionForms", false),
        flag("stylisticAlternates", false),
        flag("ornaments", false),
        choice("figureStyle", 0, 4),
        flag("noBreak", false),
        colour("fillColor", blackText()),
        flag("fill", true),
        flag("fillVisible", true),
        colour("strokeColor", TextColour{}),
        flag("stroke", false),
        flag("strokeVisible", true),
        flag("fillFirst", true),
        flag("fillOverPrint", false),
        flag("strokeOverPrint", false),
        colour("fillBackgroundColor", TextColour{}),
        flag("fillBackground", false),
        choice("lineCap", 0, 2),
        choice("lineJoin", 0, 2),
        real("lineWidth", 1, 0, 1000),
        real("miterLimit", 4, 1, 500),
        real("lineDashOffset", 0, -1000, 1000),
        {"lineDashArray", K::DashArray, std::vector<double>()},
        {"language", K::Language, int32_t(0), 0, 62},
    };
    return t;
  }();
  return table;
}

// Numbered by position apart from the character table: 0 is justification here and font there.
// kDefaultCharFeatures must be the position of defaultCharFeatures, since charValue reads that
// value as nested features. Its default is an empty object rather than null, and assigns nothing.
const std::vector<Attribute>& paraAttributes() {
  static const std::vector<Attribute> table = [] {
    std::vector<Attribute> t = {
        choice("justification", 0, 6),
        real("firstLineIndent", 0, -5000, 5000),
        real("startIndent", 0, -5000, 5000),
        real("endIndent", 0, -5000, 5000),
        real("spaceBefore", 0, 0, 5000),
        real("spaceAfter", 0, 0, 5000),
        flag("autoHyphenate", false),
        integer("hyphenatedWordSize", 6, 2, 25),
        integer("preHyphenSize", 2, 1, 15),
        integer("postHyphenSize", 2, 1, 15),
        integer("consecutiveHyphenLimit", 0, 0, 25),
        real("hyphenationZone", 36, 0, 8640),
        flag("hyphenateCapitalized", true),
        real("hyphenationPreference", 0.5, 0, 1),
        real("desiredWordSpacing", 100, 0, 1000),
        real("minWordSpacing", 80, 0, 1000),
        real("maxWordSpacing", 133, 0, 1000),
        real("desiredLetterSpacing", 0, -100, 500),
        real("minLetterSpacing", 0, -100, 500),
        real("maxLetterSpacing", 0, -100, 500),
        real("desiredGlyphScaling", 100, 50, 200),
        real("minGlyphScaling", 100, 50, 200),
        real("maxGlyphScaling", 100, 50, 200),
        choice("singleWordJustification", 6, 6),
        real("autoLeadingPercentage", 1.2, 0.01, 50),
        choice("leadingType", 0, 1),
        {"tabStops", K::TabStops, std::vector<TabStop>()},
        real("defaultTabWidth", 36, 0.01, 5000),
        flag("everyLineComposer", false),
        {"defaultCharFeatures", K::CharFeatures, std::shared_ptr<const Features>(std::make_shared<Features>())},
        choice("composerEngine", 0, 1),
    };
    return t;
  }();
  return table;
}

namespace {

// The match is exact, including case, and -1 means that no entry has the name.
int indexNamed(const std::vector<Attribute>& table, const std::string& name) {
  for (size_t i = 0; i < table.size(); ++i)
    if (name == table[i].name) return static_cast<int>(i);
  return -1;
}

int styleNamed(const std::vector<NamedStyle>& styles, const std::string& name) {
  for (size_t i = 0; i < styles.size(); ++i)
    if (styles[i].name == name) return static_cast<int>(i);
  return -1;
}

// Every attribute gets a value, so a lookup that reaches this style finds one unless it was taken
// out later; only then does the table's default serve.
NamedStyle normal(const std::vector<Attribute>& table) {
  NamedStyle style{"Normal", {}};
  for (size_t i = 0; i < table.size(); ++i) style.features.values[static_cast<int>(i)] = table[i].defaultValue;
  return style;
}

// The value that `features` assigns, if any.
const AttributeValue* assigned(const std::shared_ptr<const Features>& features, int attribute) {
  return features ? features->find(attribute) : nullptr;
}

}  // namespace

int charAttributeNamed(const std::string& name) { return indexNamed(charAttributes(), name); }
int paraAttributeNamed(const std::string& name) { return indexNamed(paraAttributes(), name); }

// Style 0 of both lists is "Normal". The lookups reach it through front(), so neither list may
// become empty.
StyleSheet::StyleSheet() : charStyles{normal(charAttributes())}, paraStyles{normal(paraAttributes())} {}

int StyleSheet::charStyleNamed(const std::string& name) const { return styleNamed(charStyles, name); }
int StyleSheet::paraStyleNamed(const std::string& name) const { return styleNamed(paraStyles, name); }

// The stored order may lack styles, which then follow by index: with four styles and a stored {2,
// 0} the result is {2, 0, 1, 3}.
std::vector<int> StyleSheet::order(bool paragraph) const {
  std::vector<int> order = paragraph ? paraOrder_ : charOrder_;
  const int count = static_cast<int>((paragraph ? paraStyles : charStyles).size());
  for (int i = 0; i < count; ++i)
    if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
  return order;
}

// The position counts in the list without the moved style: in {0, 1, 2, 3}, moving 0 to position 2
// gives {1, 2, 0, 3}. The styles keep their indexes, so attributes that refer to them stay right.
// An unknown style or a position outside the list changes nothing.
void StyleSheet::moveStyle(bool paragraph, int style, int position) {
  std::vector<int> moved = order(paragraph);
  auto at = std::find(moved.begin(), moved.end(), style);
  if (at == moved.end() || position < 0 || position >= static_cast<int>(moved.size())) return;
  moved.erase(at);
  moved.insert(moved.begin() + position, style);
  (paragraph ? paraOrder_ : charOrder_) = std::move(moved);
}

// One shared pointer settles it without a look at the contents. Null and an empty Features object
// are not equal, although neither assigns anything.
bool ParaAttributes::operator==(const ParaAttributes& o) const {
  return style == o.style && (local == o.local || (local && o.local && *local == *o.local));
}

// kern is kept outside the features, so it needs its own part here and in hashOf.
bool CharAttributes::operator==(const CharAttributes& o) const {
  return style == o.style && kern == o.kern && (local == o.local || (local && o.local && *local == *o.local));
}

namespace {

// The result depends on the order of the calls, so equal objects must mix their fields in the same
// order.
void hashMix(size_t& h, size_t value) { h ^= value + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); }

// Equal numbers hash alike (0 and -0 too).
size_t hashOfNumber(double value) { return std::hash<double>()(value == 0 ? 0.0 : value); }

// Null hashes differently from an empty Features object, whose hash is 0, as == tells the two
// apart.
size_t hashOfLocal(const std::shared_ptr<const Features>& local) { return local ? hashOf(*local) : 0x51ED270B; }

}  // namespace

// Whatever == takes as equal has to hash alike, or Story's table would miss the value it holds and
// store it a second time.
size_t hashOf(const Features& features) {
  size_t h = features.values.size();
  for (const auto& [attribute, value] : features.values) {
    hashMix(h, static_cast<size_t>(attribute));
    // With the type's index mixed in, a false and an integer 0 differ here as they do in ==.
    hashMix(h, value.index());
    if (const auto* flag = std::get_if<bool>(&value)) hashMix(h, *flag);
    else if (const auto* whole = std::get_if<int32_t>(&value)) hashMix(h, static_cast<size_t>(*whole));
    else if (const auto* real = std::get_if<double>(&value)) hashMix(h, hashOfNumber(*real));
    else if (const auto* text = std::get_if<std::string>(&value)) hashMix(h, std::hash<std::string>()(*text));
    else if (const auto* colour = std::get_if<TextColour>(&value)) {
      hashMix(h, static_cast<size_t>(colour->model));
      for (double component : colour->values) hashMix(h, hashOfNumber(component));
    } else if (const auto* lengths = std::get_if<std::vector<double>>(&value)) {
      hashMix(h, lengths->size());
      for (double length : *lengths) hashMix(h, hashOfNumber(length));
    } else if (const auto* stops = std::get_if<std::vector<TabStop>>(&value)) {
      // Every field that == compares: paragraphs whose stops differ only in
      // their kind, leader or decimal character are told apart here, not
      // in a long row of equal hashes.
      hashMix(h, stops->size());
      for (const TabStop& stop : *stops) {
        hashMix(h, static_cast<size_t>(stop.type));
        hashMix(h, hashOfNumber(stop.position));
        hashMix(h, std::hash<std::u16string>()(stop.leader));
        hashMix(h, static_cast<size_t>(stop.decimal));
      }
    } else if (const auto* nested = std::get_if<std::shared_ptr<const Features>>(&value)) {
      // Nested features are hashed by content, as == compares them; a hash of the pointer would
      // part equal values.
      hashMix(h, hashOfLocal(*nested));
    }
  }
  return h;
}

size_t hashOf(const ParaAttributes& para) {
  size_t h = static_cast<size_t>(para.style);
  hashMix(h, hashOfLocal(para.local));
  return h;
}

size_t hashOf(const CharAttributes& ch) {
  size_t h = static_cast<size_t>(ch.style);
  hashMix(h, hashOfNumber(ch.kern));
  hashMix(h, hashOfLocal(ch.local));
  return h;
}

// Local features win over the named style, that over style 0, and that over the table. A style
// index of 0 or outside the list skips the second step. `attribute` must be a valid position,
// since the last step indexes the table unchecked.
AttributeValue paraValue(const StyleSheet& styles, const ParaAttributes& para, int attribute) {
  if (const AttributeValue* v = assigned(para.local, attribute)) return *v;
  if (para.style > 0 && para.style < static_cast<int>(styles.paraStyles.size()))
    if (const AttributeValue* v = styles.paraStyles[static_cast<size_t>(para.style)].features.find(attribute)) return *v;
  if (const AttributeValue* v = styles.paraStyles.front().features.find(attribute)) return *v;
  return paraAttributes()[static_cast<size_t>(attribute)].defaultValue;
}

AttributeValue charValue(const StyleSheet& styles, const ParaAttributes& para, const CharAttributes& ch,
                         int attribute) {
  if (const AttributeValue* v = assigned(ch.local, attribute)) return *v;
  if (ch.style > 0 && ch.style < static_cast<int>(styles.charStyles.size()))
    if (const AttributeValue* v = styles.charStyles[static_cast<size_t>(ch.style)].features.find(attribute)) return *v;
  // Asked before style 0, which is built with every attribute assigned and would hide the
  // paragraph's values. With a fontSize of 18 in the paragraph's default character features and 12
  // in "Normal", a character with no size of its own or from its style gets 18. The local copy
  // keeps the nested features alive while v points into them.
  const AttributeValue defaults = paraValue(styles, para, kDefaultCharFeatures);
  if (const AttributeValue* v = assigned(std::get<std::shared_ptr<const Features>>(defaults), attribute)) return *v;
  if (const AttributeValue* v = styles.charStyles.front().features.find(attribute)) return *v;
  return charAttributes()[static_cast<size_t>(attribute)].defaultValue;
}

// Integers and enumerations are both held as int32_t, and a bool counts as 1 or 0. Text, colours
// and lists give 0, so flagOf is false for them.
double numberOf(const AttributeValue& value) {
  if (const auto* d = std::get_if<double>(&value)) return *d;
  if (const auto* i = std::get_if<int32_t>(&value)) return *i;
  if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  return 0;
}

bool flagOf(const AttributeValue& value) { return numberOf(value) != 0; }

}  // namespace vhost
