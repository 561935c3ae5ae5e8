// The attributes of the simulated host's text: one table of every character
// and paragraph attribute (its name, kind, default and the values it takes),
// which the document reader, the text-engine suites and the layout share;
// feature sets (attributes assigned or not) and a document's named styles.
//
// An attribute's effective value at a character: the value of the "Normal"
// character style, overridden by the paragraph's default character features,
// then by the character's named style, then by its local features. A
// paragraph's: the "Normal" paragraph style's, then the named style's, then
// the local one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vhost {

// A text colour: none, a gray level, or RGB or CMYK components, each 0..1.
struct TextColour {
  enum class Model { None, Gray, RGB, CMYK };
  Model model = Model::None;
  double values[4] = {0, 0, 0, 0};
  bool operator==(const TextColour& o) const;
};

// One tab stop of a paragraph's ruler; `type` is the host's value (0 left,
// 1 centre, 2 right, 3 decimal).
struct TabStop {
  int32_t type = 0;
  double position = 0;
  std::u16string leader;
  char16_t decimal = u'.';
  bool operator==(const TabStop& o) const;
};

struct Features;

// One attribute's value. Fonts are host font names; enumerations and
// languages are the host's values.
using AttributeValue = std::variant<bool, int32_t, double, std::string, TextColour, std::vector<double>,
                                    std::vector<TabStop>, std::shared_ptr<const Features>>;

// Attributes assigned in a set, by their index in charAttributes() or
// paraAttributes().
struct Features {
  std::map<int, AttributeValue> values;
  const AttributeValue* find(int attribute) const;
  bool empty() const { return values.empty(); }
  bool operator==(const Features& o) const;
};

enum class AttributeKind {
  Bool,
  Integer,
  Real,
  Enumeration,   // host values min..max
  Language,      // host values 0..62
  Font,          // a host font name
  Colour,
  DashArray,     // at most six lengths
  TabStops,
  CharFeatures,  // a character feature set
};

struct Attribute {
  const char* name;
  AttributeKind kind;
  AttributeValue defaultValue;
  double min = 0;  // integers, reals and enumerations: the values taken
  double max = 0;
};

// The character attributes, in this order.
enum CharAttribute : int {
  kFont, kFontSize, kHorizontalScale, kVerticalScale, kSyntheticBold, kSyntheticItalic, kAutoLeading,
  kLeading, kTracking, kBaselineShift, kCharacterRotation, kAutoKernType, kFontCapsOption,
  kFontBaselineOption, kFontOpenTypePositionOption, kStrikethroughPosition, kUnderlinePosition,
  kUnderlineOffset, kLigature, kDiscretionaryLigatures, kContextualLigatures, kAlternateLigatures,
  kOldStyle, kFractions, kOrdinals, kSwash, kTitling, kConnectionForms, kStylisticAlternates, kOrnaments,
  kFigureStyle, kNoBreak, kFillColor, kFill, kFillVisible, kStrokeColor, kStroke, kStrokeVisible,
  kFillFirst, kFillOverPrint, kStrokeOverPrint, kFillBackgroundColor, kFillBackground, kLineCap,
  kLineJoin, kLineWidth, kMiterLimit, kLineDashOffset, kLineDashArray, kLanguage,
  kCharAttributeCount
};

// The paragraph attributes, in this order.
enum ParaAttribute : int {
  kJustification, kFirstLineIndent, kStartIndent, kEndIndent, kSpaceBefore, kSpaceAfter, kAutoHyphenate,
  kHyphenatedWordSize, kPreHyphenSize, kPostHyphenSize, kConsecutiveHyphenLimit, kHyphenationZone,
  kHyphenateCapitalized, kHyphenationPreference, kDesiredWordSpacing, kMinWordSpacing, kMaxWordSpacing,
  kDesiredLetterSpacing, kMinLetterSpacing, kMaxLetterSpacing, kDesiredGlyphScaling, kMinGlyphScaling,
  kMaxGlyphScaling, kSingleWordJustification, kAutoLeadingPercentage, kLeadingType, kTabStops,
  kDefaultTabWidth, kEveryLineComposer, kDefaultCharFeatures, kComposerEngine,
  kParaAttributeCount
};

const std::vector<Attribute>& charAttributes();
const std::vector<Attribute>& paraAttributes();
// The index of an attribute by name, or -1.
int charAttributeNamed(const std::string& name);
int paraAttributeNamed(const std::string& name);

// A named style: its name and the attributes it assigns.
struct NamedStyle {
  std::string name;
  Features features;
};

// A document's named character and paragraph styles, each list beginning
// with "Normal", which assigns every attribute its default.
struct StyleSheet {
  StyleSheet();
  std::vector<NamedStyle> charStyles;
  std::vector<NamedStyle> paraStyles;
  // The index of a style by name, or -1.
  int charStyleNamed(const std::string& name) const;
  int paraStyleNamed(const std::string& name) const;
  // The order in which the document lists its character (paragraph)
  // styles: indices into the list, which text refers to and which moves
  // leave alone.
  std::vector<int> order(bool paragraph) const;
  // Moves a style to a position of that order (both within it).
  void moveStyle(bool paragraph, int style, int position);

 private:
  std::vector<int> charOrder_, paraOrder_;  // the moved order; styles not in it follow
};

// The attributes of one character and of one paragraph: a named style (an
// index into the style sheet's list) and local features.
struct ParaAttributes {
  int style = 0;
  std::shared_ptr<const Features> local;
  bool operator==(const ParaAttributes& o) const;
};
struct CharAttributes {
  int style = 0;
  std::shared_ptr<const Features> local;
  double kern = 0;  // manual kerning after the character, in thousandths of its size
  bool operator==(const CharAttributes& o) const;
};

// Hashes that agree with ==: equal attributes have equal hashes.
size_t hashOf(const Features& features);
size_t hashOf(const ParaAttributes& para);
size_t hashOf(const CharAttributes& ch);

// Effective values.
AttributeValue paraValue(const StyleSheet& styles, const ParaAttributes& para, int attribute);
AttributeValue charValue(const StyleSheet& styles, const ParaAttributes& para, const CharAttributes& ch,
                         int attribute);

// The value as a number (reals, integers and enumerations; 0 for others) or a flag.
double numberOf(const AttributeValue& value);
bool flagOf(const AttributeValue& value);

}  // namespace vhost
