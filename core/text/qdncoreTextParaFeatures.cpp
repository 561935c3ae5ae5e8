/*
 * Reads, writes and clears the paragraph attributes of one host attribute set, reached through the
 * wrapper in data_. Plain values go straight to the host object that sdk() gives, with
 * enumerations converted between host values and framework codes on the way and reals cast between
 * double and float. Attributes that are objects themselves, the tab stops and the default
 * character features, go through the wrapper's own operations when read or set, because they
 * travel as wrappers. Each method tests data_ first, so an empty handle never reaches the host.
 */
#include "qdncoreTextParaFeatures.h"

#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextParaFeatures.h"
#include "qdnaipTextTabStop.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreTextCharFeatures.h"
#include "qdncoreTextTabStop.h"

namespace qdn {
namespace core {

QDN_TEXT_HANDLE_DEFINITIONS(TextParaFeatures, ATE::IParaFeatures, ateParaFeatures)

TextParaFeatures::TextParaFeatures(aip::TextParaFeatures* wrapper) : __TextHandle(wrapper) {}

// The copy arrives as a wrapper of its own and is put in a new handle, so later setters on either
// handle act on different host sets.
TextParaFeatures* TextParaFeatures::duplicate() const {
  return data_ ? __oneTextObject<TextParaFeatures>(data_->duplicate()) : nullptr;
}

// The host's answer is kept in a local and converted only when assigned, so a default that the
// caller put in `value` survives an unassigned attribute. The plain getters below differ in this.
bool TextParaFeatures::justification(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetJustification(&assigned);
  if (assigned) value = __paraJustificationFromHost(host);
  return assigned;
}

// The pattern of the plain getters: the host reports through `assigned` whether the value counts,
// and `value` is overwritten either way. Callers must test the result before using `value`, and
// can't preload a default in it. Only an empty handle, or a host error raised before the
// assignment, leaves it as it was.
bool TextParaFeatures::firstLineIndent(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetFirstLineIndent(&assigned));
  return assigned;
}

bool TextParaFeatures::startIndent(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetStartIndent(&assigned));
  return assigned;
}

bool TextParaFeatures::endIndent(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetEndIndent(&assigned));
  return assigned;
}

bool TextParaFeatures::spaceBefore(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetSpaceBefore(&assigned));
  return assigned;
}

bool TextParaFeatures::spaceAfter(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetSpaceAfter(&assigned));
  return assigned;
}

// With a bool the flag matters most: false in `value` may mean hyphenation is off or that the
// attribute is unassigned, and only the result tells them apart.
bool TextParaFeatures::autoHyphenate(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetAutoHyphenate(&assigned));
  return assigned;
}

// Integers pass through without conversion, and `value` is written even when the result is false.
bool TextParaFeatures::hyphenatedWordSize(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetHyphenatedWordSize(&assigned));
  return assigned;
}

bool TextParaFeatures::preHyphenSize(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetPreHyphenSize(&assigned));
  return assigned;
}

bool TextParaFeatures::postHyphenSize(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetPostHyphenSize(&assigned));
  return assigned;
}

// The number is handed over as the host gives it; no value is singled out here as meaning no
// limit.
bool TextParaFeatures::consecutiveHyphenLimit(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetConsecutiveHyphenLimit(&assigned));
  return assigned;
}

// Widening from float to double is exact, so any rounding seen here took place when the value was
// stored as a float.
bool TextParaFeatures::hyphenationZone(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetHyphenationZone(&assigned));
  return assigned;
}

bool TextParaFeatures::hyphenateCapitalized(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetHyphenateCapitalized(&assigned));
  return assigned;
}

bool TextParaFeatures::hyphenationPreference(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetHyphenationPreference(&assigned));
  return assigned;
}

// The desired, minimum and maximum values are three separate attributes when read, each with its
// own assigned flag, so one may be assigned while another is not. The same holds for letter
// spacing and glyph scaling below.
bool TextParaFeatures::desiredWordSpacing(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetDesiredWordSpacing(&assigned));
  return assigned;
}

bool TextParaFeatures::minWordSpacing(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMinWordSpacing(&assigned));
  return assigned;
}

bool TextParaFeatures::maxWordSpacing(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMaxWordSpacing(&assigned));
  return assigned;
}

bool TextParaFeatures::desiredLetterSpacing(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetDesiredLetterSpacing(&assigned));
  return assigned;
}

bool TextParaFeatures::minLetterSpacing(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMinLetterSpacing(&assigned));
  return assigned;
}

bool TextParaFeatures::maxLetterSpacing(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMaxLetterSpacing(&assigned));
  return assigned;
}

bool TextParaFeatures::desiredGlyphScaling(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetDesiredGlyphScaling(&assigned));
  return assigned;
}

bool TextParaFeatures::minGlyphScaling(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMinGlyphScaling(&assigned));
  return assigned;
}

bool TextParaFeatures::maxGlyphScaling(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMaxGlyphScaling(&assigned));
  return assigned;
}

// Shares its converter with justification(), so both answer in ParagraphJustification codes, such
// as 120 for JustifyCentre. `value` stays untouched when unassigned.
bool TextParaFeatures::singleWordJustification(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetSingleWordJustification(&assigned);
  if (assigned) value = __paraJustificationFromHost(host);
  return assigned;
}

bool TextParaFeatures::autoLeadingPercentage(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetAutoLeadingPercentage(&assigned));
  return assigned;
}

// Uses the converter for two-value enumerations, which also serves composerEngine(): both lists
// have the codes 10 and 20. A change to either list has to keep the two in step or give one its
// own converter.
bool TextParaFeatures::leadingType(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetLeadingType(&assigned);
  if (assigned) value = __textEnumFromHost2(host);
  return assigned;
}

// A null wrapper from the host side means unassigned and leaves `value` alone. Otherwise
// __objectAttribute makes a temporary handle, assigns it to `value` and deletes it, so `value`
// drops the set it held before and shares the new one.
bool TextParaFeatures::tabStops(TextTabStopSet& value) const {
  if (!data_) return false;
  return __objectAttribute<TextTabStopSet>(data_->tabStops(), value);
}

bool TextParaFeatures::defaultTabWidth(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetDefaultTabWidth(&assigned));
  return assigned;
}

bool TextParaFeatures::everyLineComposer(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetEveryLineComposer(&assigned));
  return assigned;
}

// Works as tabStops() does: on success `value` is redirected to another wrapper, not filled in, so
// other handles that shared its former wrapper don't see the change.
bool TextParaFeatures::defaultCharFeatures(TextCharFeatures& value) const {
  if (!data_) return false;
  return __objectAttribute<TextCharFeatures>(data_->defaultCharFeatures(), value);
}

// Converted only when assigned, as in leadingType(); the answer is then a code such as 10 for
// ComposerLatin.
bool TextParaFeatures::composerEngine(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetComposerEngine(&assigned);
  if (assigned) value = __textEnumFromHost2(host);
  return assigned;
}

// The framework code is turned into the host's value first: 200, JustifyFullLastLineLeft, is in
// the list and is mapped, while 150 is not and so writes the host's first value instead of
// failing.
void TextParaFeatures::setJustification(int32_t value) {
  if (data_) data_->sdk().SetJustification(__paraJustificationToHost(value));
}

// The host stores a float, so a value may not read back equal: 0.1 returns from firstLineIndent()
// as about 0.1000000015, while 12.5 returns exactly. Compare with a tolerance after a round trip.
// This holds for every setter here that takes a double.
void TextParaFeatures::setFirstLineIndent(double value) {
  if (data_) data_->sdk().SetFirstLineIndent(static_cast<float>(value));
}

void TextParaFeatures::setStartIndent(double value) {
  if (data_) data_->sdk().SetStartIndent(static_cast<float>(value));
}

void TextParaFeatures::setEndIndent(double value) {
  if (data_) data_->sdk().SetEndIndent(static_cast<float>(value));
}

void TextParaFeatures::setSpaceBefore(double value) {
  if (data_) data_->sdk().SetSpaceBefore(static_cast<float>(value));
}

void TextParaFeatures::setSpaceAfter(double value) {
  if (data_) data_->sdk().SetSpaceAfter(static_cast<float>(value));
}

void TextParaFeatures::setAutoHyphenate(bool value) {
  if (data_) data_->sdk().SetAutoHyphenate(value);
}

// The integer goes to the host as given, with no range check on this side; a refusal by the host
// surfaces as its exception.
void TextParaFeatures::setHyphenatedWordSize(int32_t value) {
  if (data_) data_->sdk().SetHyphenatedWordSize(value);
}

void TextParaFeatures::setPreHyphenSize(int32_t value) {
  if (data_) data_->sdk().SetPreHyphenSize(value);
}

void TextParaFeatures::setPostHyphenSize(int32_t value) {
  if (data_) data_->sdk().SetPostHyphenSize(value);
}

void TextParaFeatures::setConsecutiveHyphenLimit(int32_t value) {
  if (data_) data_->sdk().SetConsecutiveHyphenLimit(value);
}

void TextParaFeatures::setHyphenationZone(double value) {
  if (data_) data_->sdk().SetHyphenationZone(static_cast<float>(value));
}

void TextParaFeatures::setHyphenateCapitalized(bool value) {
  if (data_) data_->sdk().SetHyphenateCapitalized(value);
}

void TextParaFeatures::setHyphenationPreference(double value) {
  if (data_) data_->sdk().SetHyphenationPreference(static_cast<float>(value));
}

// Sets the desired value alone. It is not compared with the minimum or maximum here, and those two
// keep their own state; the same goes for the letter spacing and glyph scaling setters.
void TextParaFeatures::setDesiredWordSpacing(double value) {
  if (data_) data_->sdk().SetDesiredWordSpacing(static_cast<float>(value));
}

void TextParaFeatures::setMinWordSpacing(double value) {
  if (data_) data_->sdk().SetMinWordSpacing(static_cast<float>(value));
}

void TextParaFeatures::setMaxWordSpacing(double value) {
  if (data_) data_->sdk().SetMaxWordSpacing(static_cast<float>(value));
}

void TextParaFeatures::setDesiredLetterSpacing(double value) {
  if (data_) data_->sdk().SetDesiredLetterSpacing(static_cast<float>(value));
}

void TextParaFeatures::setMinLetterSpacing(double value) {
  if (data_) data_->sdk().SetMinLetterSpacing(static_cast<float>(value));
}

void TextParaFeatures::setMaxLetterSpacing(double value) {
  if (data_) data_->sdk().SetMaxLetterSpacing(static_cast<float>(value));
}

void TextParaFeatures::setDesiredGlyphScaling(double value) {
  if (data_) data_->sdk().SetDesiredGlyphScaling(static_cast<float>(value));
}

void TextParaFeatures::setMinGlyphScaling(double value) {
  if (data_) data_->sdk().SetMinGlyphScaling(static_cast<float>(value));
}

void TextParaFeatures::setMaxGlyphScaling(double value) {
  if (data_) data_->sdk().SetMaxGlyphScaling(static_cast<float>(value));
}

// Takes the same ParagraphJustification codes as setJustification(), but writes a separate
// attribute.
void TextParaFeatures::setSingleWordJustification(int32_t value) {
  if (data_) data_->sdk().SetSingleWordJustification(__paraJustificationToHost(value));
}

void TextParaFeatures::setAutoLeadingPercentage(double value) {
  if (data_) data_->sdk().SetAutoLeadingPercentage(static_cast<float>(value));
}

// Codes 10 and 20 are mapped to the host's two values; any other code, such as 30, writes the
// first of them.
void TextParaFeatures::setLeadingType(int32_t value) {
  if (data_) data_->sdk().SetLeadingType(__textEnumToHost2(value));
}

// An empty `value` is skipped, so it leaves the current tab stops as they are and does not remove
// them; clearTabStops() is the call that unassigns them. The wrapper is passed because the
// operation belongs to data_, not to the host object directly.
void TextParaFeatures::setTabStops(const TextTabStopSet& value) {
  if (data_ && !value.isEmpty()) data_->setTabStops(value.__wrapper());
}

void TextParaFeatures::setDefaultTabWidth(double value) {
  if (data_) data_->sdk().SetDefaultTabWidth(static_cast<float>(value));
}

void TextParaFeatures::setEveryLineComposer(bool value) {
  if (data_) data_->sdk().SetEveryLineComposer(value);
}

// As with the tab stops, an empty `value` changes nothing; use clearDefaultCharFeatures() to
// unassign the attribute.
void TextParaFeatures::setDefaultCharFeatures(const TextCharFeatures& value) {
  if (data_ && !value.isEmpty()) data_->setDefaultCharFeatures(value.__wrapper());
}

// Shares the two-value converter with setLeadingType(), so an unlisted code ends up as the host's
// first value here too.
void TextParaFeatures::setComposerEngine(int32_t value) {
  if (data_) data_->sdk().SetComposerEngine(__textEnumToHost2(value));
}

// Clearing differs from setting a default: afterwards justification() answers false and leaves its
// argument untouched.
void TextParaFeatures::clearJustification() {
  if (data_) data_->sdk().ClearJustification();
}

void TextParaFeatures::clearFirstLineIndent() {
  if (data_) data_->sdk().ClearFirstLineIndent();
}

void TextParaFeatures::clearStartIndent() {
  if (data_) data_->sdk().ClearStartIndent();
}

void TextParaFeatures::clearEndIndent() {
  if (data_) data_->sdk().ClearEndIndent();
}

void TextParaFeatures::clearSpaceBefore() {
  if (data_) data_->sdk().ClearSpaceBefore();
}

void TextParaFeatures::clearSpaceAfter() {
  if (data_) data_->sdk().ClearSpaceAfter();
}

void TextParaFeatures::clearAutoHyphenate() {
  if (data_) data_->sdk().ClearAutoHyphenate();
}

void TextParaFeatures::clearHyphenatedWordSize() {
  if (data_) data_->sdk().ClearHyphenatedWordSize();
}

void TextParaFeatures::clearPreHyphenSize() {
  if (data_) data_->sdk().ClearPreHyphenSize();
}

void TextParaFeatures::clearPostHyphenSize() {
  if (data_) data_->sdk().ClearPostHyphenSize();
}

void TextParaFeatures::clearConsecutiveHyphenLimit() {
  if (data_) data_->sdk().ClearConsecutiveHyphenLimit();
}

void TextParaFeatures::clearHyphenationZone() {
  if (data_) data_->sdk().ClearHyphenationZone();
}

void TextParaFeatures::clearHyphenateCapitalized() {
  if (data_) data_->sdk().ClearHyphenateCapitalized();
}

void TextParaFeatures::clearHyphenationPreference() {
  if (data_) data_->sdk().ClearHyphenationPreference();
}

// Undoes all three word spacing setters at once. To drop only the minimum, read the desired and
// maximum values first, clear, then set those two again if they were assigned.
void TextParaFeatures::clearWordSpacing() {
  if (data_) data_->sdk().ClearWordSpacing();
}

void TextParaFeatures::clearLetterSpacing() {
  if (data_) data_->sdk().ClearLetterSpacing();
}

void TextParaFeatures::clearGlyphScaling() {
  if (data_) data_->sdk().ClearGlyphScaling();
}

void TextParaFeatures::clearSingleWordJustification() {
  if (data_) data_->sdk().ClearSingleWordJustification();
}

void TextParaFeatures::clearAutoLeadingPercentage() {
  if (data_) data_->sdk().ClearAutoLeadingPercentage();
}

void TextParaFeatures::clearLeadingType() {
  if (data_) data_->sdk().ClearLeadingType();
}

// Calls the host object directly, unlike the setter, since no wrapper has to be passed.
void TextParaFeatures::clearTabStops() {
  if (data_) data_->sdk().ClearTabStops();
}

void TextParaFeatures::clearEveryLineComposer() {
  if (data_) data_->sdk().ClearEveryLineComposer();
}

void TextParaFeatures::clearDefaultCharFeatures() {
  if (data_) data_->sdk().ClearDefaultCharFeatures();
}

void TextParaFeatures::clearComposerEngine() {
  if (data_) data_->sdk().ClearComposerEngine();
}

}  // namespace core
}  // namespace qdn
