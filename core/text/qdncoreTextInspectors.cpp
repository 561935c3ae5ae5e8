/*
 * Answers queries about character and paragraph attributes of host text as lists of values, read
 * through reference-counted wrappers. A query on a handle that holds a wrapper asks that wrapper,
 * then passes plain numbers and flags on unchanged, while enumeration values, colours and fonts go
 * through the three helpers at the top. A handle without a wrapper answers with an empty list. The
 * character class keeps its wrapper inside a separately allocated holder and manages the reference
 * by hand; the paragraph class takes both storage and counting from __TextHandle.
 */
#include "qdncoreTextInspectors.h"

#include "qdnaipFont.h"
#include "qdnaipTextInspectors.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreFont.h"

namespace qdn {
namespace core {

namespace {

// Host enumeration values as framework codes, in order.
std::vector<int32_t> __converted(const std::vector<int32_t>& values, int32_t (*convert)(int32_t)) {
  // One code comes out for each host value, at the same index and with repeats kept. The converter
  // is a plain function pointer, so this loop serves lists with different code tables.
  std::vector<int32_t> codes;
  codes.reserve(values.size());
  for (int32_t value : values) codes.push_back(convert(value));
  return codes;
}

// Wraps the colours one by one in the public type, keeping order and length. An empty list gives
// an empty result.
std::vector<ArtColor> __colours(const std::vector<aip::ArtColor>& colours) {
  std::vector<ArtColor> out;
  for (const aip::ArtColor& colour : colours) out.push_back(ArtColor(colour));
  return out;
}

// Shared font handles; null entries left out. Every count of the list goes
// back, also when making a handle fails.
std::vector<std::shared_ptr<Font>> __fonts(std::vector<aip::Font*> fonts) {
  // Refers to the by-value parameter, which outlives this local, so the list is still intact when
  // the destructor walks it. The destructor runs on normal return and on an exception alike.
  struct GiveBack {
    std::vector<aip::Font*>& fonts;
    ~GiveBack() {
      // Gives back the count that came with the list entry, whether or not a handle was made from
      // it.
      for (aip::Font* font : fonts) aip::releaseFont(font);
    }
  } giveBack{fonts};
  // Declared after the guard, so if building a handle throws, the handles made so far are
  // destroyed first and the list's counts go back afterwards.
  std::vector<std::shared_ptr<Font>> out;
  // Each handle needs a count of its own, because the list's count is gone once this function
  // returns. Skipping null entries shortens the result: a list of font, null, font gives two
  // handles, and the second one sits at index 1 instead of 2.
  for (aip::Font* font : fonts)
    if (font) out.push_back(std::make_shared<Font>(font));
  return out;
}

}  // namespace

// --- TextCharInspector ---------------------------------------------------------------

__IntTextCharInsp::~__IntTextCharInsp() {
  // The holder owns exactly one reference when data is set, so deleting the holder is all that a
  // handle has to do to let go of its wrapper.
  if (data) data->release();
}

// An empty handle still has a holder; what makes it empty is the null data inside. This depends on
// a new holder starting with null data.
TextCharInspector::TextCharInspector() : holder_(new __IntTextCharInsp) {}

// Gives the copy a holder of its own and lets the assignment share the wrapper. Since the holders
// are separate, assigning to one handle later leaves the other as it was. The assignment tests the
// old data, so the new holder must start with null.
TextCharInspector::TextCharInspector(const TextCharInspector& other) : holder_(new __IntTextCharInsp) {
  *this = other;
}

// Needs a non-null wrapper, which is read at once. The caller's own reference is not consumed and
// remains the caller's to give back.
TextCharInspector::TextCharInspector(aip::TextCharInspector* wrapper) : holder_(new __IntTextCharInsp) {
  // The local SDK copy keeps the host object referenced while acquire looks up its wrapper. The
  // reference that acquire answers with becomes the holder's; the copy's host reference ends with
  // this scope.
  const ATE::ICharInspector copy(wrapper->sdk());
  holder_->data = aip::TextCharInspector::acquire(copy.GetRef());
}

// The holder's destructor gives back the wrapper reference, so nothing must be released here as
// well.
TextCharInspector::~TextCharInspector() { delete holder_; }

TextCharInspector& TextCharInspector::operator=(const TextCharInspector& other) {
  // Self-assignment, or a missing holder on either side, leaves the target unchanged.
  if (this == &other || !holder_ || !other.holder_) return *this;
  aip::TextCharInspector* shared = other.holder_->data;
  // The new reference is taken before the old one is given back. When two handles already share a
  // wrapper, its count goes from 2 to 3 and back to 2, never dipping in between. For an empty
  // source the pointer is null, and the target ends up empty.
  aip::retainWrapper(shared);
  if (holder_->data) holder_->data->release();
  holder_->data = shared;
  return *this;
}

bool TextCharInspector::operator==(const TextCharInspector& other) const {
  // Guards the pointer reads below: a handle without a holder equals only another one without a
  // holder.
  if (!holder_ || !other.holder_) return !holder_ && !other.holder_;
  // Compares wrapper identity, not attribute values, so two handles whose holders both have null
  // data are equal.
  return holder_->data == other.holder_->data;
}

bool TextCharInspector::operator!=(const TextCharInspector& other) const { return !(*this == other); }

ATE::ICharInspector* TextCharInspector::ateCharInspector() const {
  // The result is a new SDK object that the caller must delete. It is copied from the wrapper's
  // object, so it does not depend on this handle staying alive.
  return holder_ && holder_->data ? new ATE::ICharInspector(holder_->data->sdk()) : nullptr;
}

// Covers both ways of having no wrapper, the same two conditions that the queries below test
// before they read one.
bool TextCharInspector::isEmpty() const { return !holder_ || !holder_->data; }

std::vector<std::shared_ptr<Font>> TextCharInspector::font() const {
  // The wrapper's list arrives with counted fonts. __fonts takes it over, gives those counts back
  // and leaves the result with shared handles only.
  return holder_ && holder_->data ? __fonts(holder_->data->font()) : std::vector<std::shared_ptr<Font>>();
}

// Pattern of the plain queries: the wrapper's list is returned as it is. The empty list is spelled
// out with its type because a braced initializer cannot be an operand of the conditional operator.
// Callers that must recognise an empty handle should ask isEmpty instead of testing the list.
std::vector<double> TextCharInspector::fontSize() const {
  return holder_ && holder_->data ? holder_->data->fontSize() : std::vector<double>();
}

std::vector<double> TextCharInspector::horizontalScale() const {
  return holder_ && holder_->data ? holder_->data->horizontalScale() : std::vector<double>();
}

std::vector<double> TextCharInspector::verticalScale() const {
  return holder_ && holder_->data ? holder_->data->verticalScale() : std::vector<double>();
}

// Synthetic bold and italic can only be inspected: TextCharFeatures has neither a getter nor a
// setter for them.
std::vector<bool> TextCharInspector::syntheticBold() const {
  return holder_ && holder_->data ? holder_->data->syntheticBold() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::syntheticItalic() const {
  return holder_ && holder_->data ? holder_->data->syntheticItalic() : std::vector<bool>();
}

// Elements of std::vector<bool> are packed bits reached through proxy objects, so callers should
// copy an element into a bool and not bind a bool reference to it.
std::vector<bool> TextCharInspector::autoLeading() const {
  return holder_ && holder_->data ? holder_->data->autoLeading() : std::vector<bool>();
}

std::vector<double> TextCharInspector::leading() const {
  return holder_ && holder_->data ? holder_->data->leading() : std::vector<double>();
}

// Tracking is a quantity and not an enumeration, so its integers skip the code conversion.
std::vector<int32_t> TextCharInspector::tracking() const {
  return holder_ && holder_->data ? holder_->data->tracking() : std::vector<int32_t>();
}

std::vector<double> TextCharInspector::baselineShift() const {
  return holder_ && holder_->data ? holder_->data->baselineShift() : std::vector<double>();
}

// Gives plain doubles, whereas TextCharFeatures hands out the same attribute as an Angle. The
// numbers stay in whatever unit the wrapper uses.
std::vector<double> TextCharInspector::characterRotation() const {
  return holder_ && holder_->data ? holder_->data->characterRotation() : std::vector<double>();
}

// The converter has to fit the size of the enumeration: FontCapsOption has four codes, 10 to 40.
// Picking the converter of another size would break the match between host values and codes.
std::vector<int32_t> TextCharInspector::fontCapsOption() const {
  return holder_ && holder_->data ? __converted(holder_->data->fontCapsOption(), __textEnumFromHost4) : std::vector<int32_t>();
}

// Three codes, 10 to 30, as listed in FontBaselineOption.
std::vector<int32_t> TextCharInspector::fontBaselineOption() const {
  return holder_ && holder_->data ? __converted(holder_->data->fontBaselineOption(), __textEnumFromHost3) : std::vector<int32_t>();
}

// Five codes, 10 to 50, as listed in FontOpenTypePositionOption.
std::vector<int32_t> TextCharInspector::fontOpenTypePositionOption() const {
  return holder_ && holder_->data ? __converted(holder_->data->fontOpenTypePositionOption(), __textEnumFromHost5) : std::vector<int32_t>();
}

// Shares the three-value converter with the baseline and underline queries, since these
// enumerations all use 10, 20 and 30. A change to that converter affects all three.
std::vector<int32_t> TextCharInspector::strikethroughPosition() const {
  return holder_ && holder_->data ? __converted(holder_->data->strikethroughPosition(), __textEnumFromHost3) : std::vector<int32_t>();
}

std::vector<int32_t> TextCharInspector::underlinePosition() const {
  return holder_ && holder_->data ? __converted(holder_->data->underlinePosition(), __textEnumFromHost3) : std::vector<int32_t>();
}

std::vector<double> TextCharInspector::underlineOffset() const {
  return holder_ && holder_->data ? holder_->data->underlineOffset() : std::vector<double>();
}

std::vector<bool> TextCharInspector::ligature() const {
  return holder_ && holder_->data ? holder_->data->ligature() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::discretionaryLigatures() const {
  return holder_ && holder_->data ? holder_->data->discretionaryLigatures() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::contextualLigatures() const {
  return holder_ && holder_->data ? holder_->data->contextualLigatures() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::alternateLigatures() const {
  return holder_ && holder_->data ? holder_->data->alternateLigatures() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::oldStyle() const {
  return holder_ && holder_->data ? holder_->data->oldStyle() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::fractions() const {
  return holder_ && holder_->data ? holder_->data->fractions() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::ordinals() const {
  return holder_ && holder_->data ? holder_->data->ordinals() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::swash() const {
  return holder_ && holder_->data ? holder_->data->swash() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::titling() const {
  return holder_ && holder_->data ? holder_->data->titling() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::connectionForms() const {
  return holder_ && holder_->data ? holder_->data->connectionForms() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::stylisticAlternates() const {
  return holder_ && holder_->data ? holder_->data->stylisticAlternates() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::ornaments() const {
  return holder_ && holder_->data ? holder_->data->ornaments() : std::vector<bool>();
}

// FigureStyle has five codes, 10 to 50, so it uses the same converter as the OpenType position.
std::vector<int32_t> TextCharInspector::figureStyle() const {
  return holder_ && holder_->data ? __converted(holder_->data->figureStyle(), __textEnumFromHost5) : std::vector<int32_t>();
}

std::vector<bool> TextCharInspector::noBreak() const {
  return holder_ && holder_->data ? holder_->data->noBreak() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::fill() const {
  return holder_ && holder_->data ? holder_->data->fill() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::fillVisible() const {
  return holder_ && holder_->data ? holder_->data->fillVisible() : std::vector<bool>();
}

// Colours are rewrapped one for one, so an index here matches the index in the wrapper's list.
std::vector<ArtColor> TextCharInspector::fillColor() const {
  return holder_ && holder_->data ? __colours(holder_->data->fillColor()) : std::vector<ArtColor>();
}

std::vector<bool> TextCharInspector::fillFirst() const {
  return holder_ && holder_->data ? holder_->data->fillFirst() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::fillOverPrint() const {
  return holder_ && holder_->data ? holder_->data->fillOverPrint() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::fillBackground() const {
  return holder_ && holder_->data ? holder_->data->fillBackground() : std::vector<bool>();
}

std::vector<ArtColor> TextCharInspector::fillBackgroundColor() const {
  return holder_ && holder_->data ? __colours(holder_->data->fillBackgroundColor()) : std::vector<ArtColor>();
}

std::vector<bool> TextCharInspector::stroke() const {
  return holder_ && holder_->data ? holder_->data->stroke() : std::vector<bool>();
}

std::vector<bool> TextCharInspector::strokeVisible() const {
  return holder_ && holder_->data ? holder_->data->strokeVisible() : std::vector<bool>();
}

std::vector<ArtColor> TextCharInspector::strokeColor() const {
  return holder_ && holder_->data ? __colours(holder_->data->strokeColor()) : std::vector<ArtColor>();
}

std::vector<bool> TextCharInspector::strokeOverPrint() const {
  return holder_ && holder_->data ? holder_->data->strokeOverPrint() : std::vector<bool>();
}

// Line caps are numbered 100, 110 and 120, so the three-value converter used above, whose codes
// start at 10, would give numbers that LineCapType does not contain.
std::vector<int32_t> TextCharInspector::lineCap() const {
  return holder_ && holder_->data ? __converted(holder_->data->lineCap(), __textEnumFromHost100) : std::vector<int32_t>();
}

// LineJoinType uses the same three numbers as LineCapType, which is why one converter serves both.
// The numbers alone do not tell a cap from a join.
std::vector<int32_t> TextCharInspector::lineJoin() const {
  return holder_ && holder_->data ? __converted(holder_->data->lineJoin(), __textEnumFromHost100) : std::vector<int32_t>();
}

std::vector<double> TextCharInspector::lineWidth() const {
  return holder_ && holder_->data ? holder_->data->lineWidth() : std::vector<double>();
}

std::vector<double> TextCharInspector::miterLimit() const {
  return holder_ && holder_->data ? holder_->data->miterLimit() : std::vector<double>();
}

std::vector<double> TextCharInspector::lineDashOffset() const {
  return holder_ && holder_->data ? holder_->data->lineDashOffset() : std::vector<double>();
}

// Each element is itself a whole dash pattern, so the outer index selects a value of the attribute
// and the inner index a length within it.
std::vector<std::vector<double>> TextCharInspector::lineDashArray() const {
  return holder_ && holder_->data ? holder_->data->lineDashArray() : std::vector<std::vector<double>>();
}

// --- TextParaInspector ---------------------------------------------------------------

QDN_TEXT_HANDLE_DEFINITIONS(TextParaInspector, ATE::IParaInspector, ateParaInspector)

TextParaInspector::TextParaInspector(aip::TextParaInspector* wrapper) : __TextHandle(wrapper) {}

// From here on the wrapper pointer sits directly in the handle, so a single null test is enough.
// Justification has a converter of its own, separate from the general ones used for character
// enumerations.
std::vector<int32_t> TextParaInspector::justification() const {
  return data_ ? __converted(data_->justification(), __paraJustificationFromHost) : std::vector<int32_t>();
}

std::vector<double> TextParaInspector::firstLineIndent() const {
  return data_ ? data_->firstLineIndent() : std::vector<double>();
}

std::vector<double> TextParaInspector::startIndent() const {
  return data_ ? data_->startIndent() : std::vector<double>();
}

std::vector<double> TextParaInspector::endIndent() const {
  return data_ ? data_->endIndent() : std::vector<double>();
}

std::vector<double> TextParaInspector::spaceBefore() const {
  return data_ ? data_->spaceBefore() : std::vector<double>();
}

std::vector<double> TextParaInspector::spaceAfter() const {
  return data_ ? data_->spaceAfter() : std::vector<double>();
}

std::vector<bool> TextParaInspector::autoHyphenate() const {
  return data_ ? data_->autoHyphenate() : std::vector<bool>();
}

// The hyphenation sizes and the limit below are integer quantities and are returned without
// conversion.
std::vector<int32_t> TextParaInspector::hyphenatedWordSize() const {
  return data_ ? data_->hyphenatedWordSize() : std::vector<int32_t>();
}

std::vector<int32_t> TextParaInspector::preHyphenSize() const {
  return data_ ? data_->preHyphenSize() : std::vector<int32_t>();
}

std::vector<int32_t> TextParaInspector::postHyphenSize() const {
  return data_ ? data_->postHyphenSize() : std::vector<int32_t>();
}

std::vector<int32_t> TextParaInspector::consecutiveHyphenLimit() const {
  return data_ ? data_->consecutiveHyphenLimit() : std::vector<int32_t>();
}

std::vector<double> TextParaInspector::hyphenationZone() const {
  return data_ ? data_->hyphenationZone() : std::vector<double>();
}

std::vector<bool> TextParaInspector::hyphenateCapitalized() const {
  return data_ ? data_->hyphenateCapitalized() : std::vector<bool>();
}

std::vector<double> TextParaInspector::hyphenationPreference() const {
  return data_ ? data_->hyphenationPreference() : std::vector<double>();
}

std::vector<double> TextParaInspector::desiredWordSpacing() const {
  return data_ ? data_->desiredWordSpacing() : std::vector<double>();
}

std::vector<double> TextParaInspector::minWordSpacing() const {
  return data_ ? data_->minWordSpacing() : std::vector<double>();
}

std::vector<double> TextParaInspector::maxWordSpacing() const {
  return data_ ? data_->maxWordSpacing() : std::vector<double>();
}

std::vector<double> TextParaInspector::desiredLetterSpacing() const {
  return data_ ? data_->desiredLetterSpacing() : std::vector<double>();
}

std::vector<double> TextParaInspector::minLetterSpacing() const {
  return data_ ? data_->minLetterSpacing() : std::vector<double>();
}

std::vector<double> TextParaInspector::maxLetterSpacing() const {
  return data_ ? data_->maxLetterSpacing() : std::vector<double>();
}

std::vector<double> TextParaInspector::desiredGlyphScaling() const {
  return data_ ? data_->desiredGlyphScaling() : std::vector<double>();
}

std::vector<double> TextParaInspector::minGlyphScaling() const {
  return data_ ? data_->minGlyphScaling() : std::vector<double>();
}

std::vector<double> TextParaInspector::maxGlyphScaling() const {
  return data_ ? data_->maxGlyphScaling() : std::vector<double>();
}

// Uses the same converter as justification, so codes from the two queries can be compared
// directly.
std::vector<int32_t> TextParaInspector::singleWordJustification() const {
  return data_ ? __converted(data_->singleWordJustification(), __paraJustificationFromHost) : std::vector<int32_t>();
}

std::vector<double> TextParaInspector::autoLeadingPercentage() const {
  return data_ ? data_->autoLeadingPercentage() : std::vector<double>();
}

// Converted with the two-value converter, which composerEngine shares.
std::vector<int32_t> TextParaInspector::leadingType() const {
  return data_ ? __converted(data_->leadingType(), __textEnumFromHost2) : std::vector<int32_t>();
}

std::vector<double> TextParaInspector::defaultTabWidth() const {
  return data_ ? data_->defaultTabWidth() : std::vector<double>();
}

std::vector<bool> TextParaInspector::everyLineComposer() const {
  return data_ ? data_->everyLineComposer() : std::vector<bool>();
}

// Unlike everyLineComposer, which is a plain flag, this is an enumeration and has to be converted
// to framework codes.
std::vector<int32_t> TextParaInspector::composerEngine() const {
  return data_ ? __converted(data_->composerEngine(), __textEnumFromHost2) : std::vector<int32_t>();
}

}  // namespace core
}  // namespace qdn
