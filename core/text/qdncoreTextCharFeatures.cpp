/*
 * Gives client code typed reads, writes and clears of the character features kept by the host's
 * text engine. Most calls go from the handle's wrapper, data_, straight to its SDK object; reading
 * and writing fonts, colours and dash arrays uses the wrapper's own methods, and the language uses
 * a separate SDK object. Reads answer whether the feature is assigned, so one that is switched off
 * and one that is not set stay distinct. With no wrapper, reads answer false and leave the output
 * alone, while writes and clears do nothing.
 */
#include "qdncoreTextCharFeatures.h"

#include <memory>

#include "qdnaipArtColor.h"
#include "qdnaipFont.h"
#include "qdnaipTextCharFeatures.h"
#include "qdncoreAngle.h"
#include "qdncoreArtColor.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreFont.h"

namespace qdn {
namespace core {

namespace {

// The language codes 10, 20 ... 550, each the host value at its place.
constexpr int32_t kHostLanguages[] = {35, 39, 34, 51, 8,  20, 17, 29, 31, 22, 16, 43, 0,  14, 45, 40, 41, 1,  2,
                                      3,  42, 44, 25, 53, 32, 49, 28, 27, 7,  30, 57, 48, 37, 36, 58, 50, 9,  54,
                                      23, 10, 11, 52, 24, 18, 21, 38, 33, 12, 13, 55, 56, 46, 26, 19, 47};
// Derived from the table, which has 55 entries, so the search and the upper limit of 550 follow
// when an entry is appended. An entry inserted in the middle would shift the code of each one
// after it by 10.
constexpr int32_t kLanguageCount = sizeof(kHostLanguages) / sizeof(kHostLanguages[0]);

}  // namespace

// Tries the read-only cases first, then searches the table by value; the code is (place + 1) * 10.
// Host 0 is found at place 12 and gives 130. A host value found in neither answers false and
// leaves `language` as it was.
bool __textLanguageFromHost(int32_t host, TextLanguage& language) {
  // Read only: host values that share a code, and four of their own.
  switch (host) {
    // The table's own entry for 210 is 42, so a feature read as 210 from host 4 or 5 is written
    // back as 42.
    case 4:
    case 5: language = 210; return true;
    case 6: language = 220; return true;
    case 15: language = 120; return true;
    // 65, like 455, 315 and 285 below, is no multiple of 10, so __textLanguageToHost refuses it:
    // these codes can be read but not written.
    case 59: language = 65; return true;
    case 60: language = 455; return true;
    case 61: language = 315; return true;
    case 62: language = 285; return true;
    default: break;
  }
  for (int32_t i = 0; i < kLanguageCount; ++i) {
    if (kHostLanguages[i] == host) {
      language = (i + 1) * 10;
      return true;
    }
  }
  return false;
}

// Goes by place where the reading direction searches: 130 gives 130 / 10 - 1 = 12, whose entry is
// host 0. Codes below 10, above 550 or between the tens are refused before the table is indexed,
// and `host` then keeps its value.
bool __textLanguageToHost(TextLanguage language, int32_t& host) {
  if (language < 10 || language > kLanguageCount * 10 || language % 10 != 0) return false;
  host = kHostLanguages[language / 10 - 1];
  return true;
}

// The last argument names the accessor that the language operations below use instead of sdk().
QDN_TEXT_HANDLE_DEFINITIONS(TextCharFeatures, ATE::ICharFeatures, ateCharFeatures)

TextCharFeatures::TextCharFeatures(aip::TextCharFeatures* wrapper) : __TextHandle(wrapper) {}

// The wrapper makes the copy and __oneTextObject turns it into the client's object. An empty
// handle gives null, not an object without a wrapper.
TextCharFeatures* TextCharFeatures::duplicate() const {
  return data_ ? __oneTextObject<TextCharFeatures>(data_->duplicate()) : nullptr;
}

// `value` is replaced only when the wrapper answers with a font; on false the caller keeps what
// was there.
bool TextCharFeatures::font(Font& value) const {
  if (!data_) return false;
  aip::Font* font = nullptr;
  if (!data_->font(font)) return false;
  value = Font(font);
  // Gives back the reference that data_->font handed over. This comes after `value` is built from
  // the same pointer, which must still be held at that moment.
  aip::releaseFont(font);
  return true;
}

// The pattern of the plain number and flag reads: the host fills `assigned`, and `value` is
// overwritten with its answer even when that is false. A caller that wants to keep a default has
// to test the result before using `value`.
bool TextCharFeatures::fontSize(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetFontSize(&assigned));
  return assigned;
}

// The host's figure is handed on as it comes, with no conversion between factor and percentage;
// the setter passes it back in the same unit.
bool TextCharFeatures::horizontalScale(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetHorizontalScale(&assigned));
  return assigned;
}

bool TextCharFeatures::verticalScale(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetVerticalScale(&assigned));
  return assigned;
}

// Two flags come out: the result says whether the feature is set, `value` whether it is on. Auto
// leading that was explicitly switched off gives true with `value` false.
bool TextCharFeatures::autoLeading(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetAutoLeading(&assigned));
  return assigned;
}

// Reports the stored leading alone. Whether auto leading is on is a separate feature, so a caller
// that needs both asks both.
bool TextCharFeatures::leading(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetLeading(&assigned));
  return assigned;
}

// Tracking is an integer on both sides, so unlike the sizes it comes back exactly as it was
// written.
bool TextCharFeatures::tracking(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetTracking(&assigned));
  return assigned;
}

bool TextCharFeatures::baselineShift(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetBaselineShift(&assigned));
  return assigned;
}

// The host counts in degrees, and naming the unit lets Angle do any conversion. Unlike the plain
// number reads, this one leaves `value` alone when the feature is not assigned.
bool TextCharFeatures::characterRotation(Angle& value) const {
  if (!data_) return false;
  bool assigned = false;
  const float degrees = data_->sdk().GetCharacterRotation(&assigned);
  if (assigned) value = Angle(degrees, Angle::Degrees);
  return assigned;
}

// The host's number is converted only when it is assigned, since otherwise it carries no choice to
// translate. The converter must be the counterpart of the one in setAutoKernType, or a value read
// and written back would change its meaning.
bool TextCharFeatures::autoKernType(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetAutoKernType(&assigned);
  if (assigned) value = __textEnumFromHost4(host);
  return assigned;
}

bool TextCharFeatures::fontCapsOption(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetFontCapsOption(&assigned);
  if (assigned) value = __textEnumFromHost4(host);
  return assigned;
}

// Uses the Host3 converter, as the strikethrough and underline positions do, while caps and
// kerning use Host4. The families are not interchangeable, so a new enumeration needs the pair
// that matches its host type.
bool TextCharFeatures::fontBaselineOption(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetFontBaselineOption(&assigned);
  if (assigned) value = __textEnumFromHost3(host);
  return assigned;
}

// Shares the Host5 converter with figureStyle; both leave `value` untouched when nothing is
// assigned.
bool TextCharFeatures::fontOpenTypePositionOption(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetFontOpenTypePositionOption(&assigned);
  if (assigned) value = __textEnumFromHost5(host);
  return assigned;
}

bool TextCharFeatures::strikethroughPosition(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetStrikethroughPosition(&assigned);
  if (assigned) value = __textEnumFromHost3(host);
  return assigned;
}

bool TextCharFeatures::underlinePosition(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetUnderlinePosition(&assigned);
  if (assigned) value = __textEnumFromHost3(host);
  return assigned;
}

// Independent of underlinePosition: an offset can be assigned whatever the position says, and
// neither read looks at the other.
bool TextCharFeatures::underlineOffset(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetUnderlineOffset(&assigned));
  return assigned;
}

// This and the OpenType flags that follow are separate host features. Reading one says nothing
// about the others, and each has its own assigned state.
bool TextCharFeatures::ligature(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetLigature(&assigned));
  return assigned;
}

bool TextCharFeatures::discretionaryLigatures(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetDiscretionaryLigatures(&assigned));
  return assigned;
}

bool TextCharFeatures::contextualLigatures(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetContextualLigatures(&assigned));
  return assigned;
}

bool TextCharFeatures::alternateLigatures(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetAlternateLigatures(&assigned));
  return assigned;
}

bool TextCharFeatures::oldStyle(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetOldStyle(&assigned));
  return assigned;
}

bool TextCharFeatures::fractions(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetFractions(&assigned));
  return assigned;
}

bool TextCharFeatures::ordinals(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetOrdinals(&assigned));
  return assigned;
}

bool TextCharFeatures::swash(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetSwash(&assigned));
  return assigned;
}

bool TextCharFeatures::titling(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetTitling(&assigned));
  return assigned;
}

bool TextCharFeatures::connectionForms(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetConnectionForms(&assigned));
  return assigned;
}

bool TextCharFeatures::stylisticAlternates(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetStylisticAlternates(&assigned));
  return assigned;
}

bool TextCharFeatures::ornaments(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetOrnaments(&assigned));
  return assigned;
}

// The one OpenType choice in this group that is not a flag, hence the converter and the guarded
// write to `value`.
bool TextCharFeatures::figureStyle(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetFigureStyle(&assigned);
  if (assigned) value = __textEnumFromHost5(host);
  return assigned;
}

bool TextCharFeatures::noBreak(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetNoBreak(&assigned));
  return assigned;
}

// The wrapper fills a local colour first, so a refused read cannot leave the caller's colour half
// changed.
bool TextCharFeatures::fillColor(ArtColor& value) const {
  if (!data_) return false;
  aip::ArtColor colour;
  if (!data_->fillColor(colour)) return false;
  value = ArtColor(colour);
  return true;
}

// Whether there is a fill is kept apart from its colour and from fillVisible, so a false here does
// not mean that fillColor has nothing to report.
bool TextCharFeatures::fill(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetFill(&assigned));
  return assigned;
}

bool TextCharFeatures::fillVisible(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetFillVisible(&assigned));
  return assigned;
}

bool TextCharFeatures::strokeColor(ArtColor& value) const {
  if (!data_) return false;
  aip::ArtColor colour;
  if (!data_->strokeColor(colour)) return false;
  value = ArtColor(colour);
  return true;
}

bool TextCharFeatures::stroke(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetStroke(&assigned));
  return assigned;
}

bool TextCharFeatures::strokeVisible(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetStrokeVisible(&assigned));
  return assigned;
}

// Concerns the order of fill and stroke only; it can be assigned while neither of them is.
bool TextCharFeatures::fillFirst(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetFillFirst(&assigned));
  return assigned;
}

bool TextCharFeatures::fillOverPrint(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetFillOverPrint(&assigned));
  return assigned;
}

bool TextCharFeatures::strokeOverPrint(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetStrokeOverPrint(&assigned));
  return assigned;
}

bool TextCharFeatures::fillBackgroundColor(ArtColor& value) const {
  if (!data_) return false;
  aip::ArtColor colour;
  if (!data_->fillBackgroundColor(colour)) return false;
  value = ArtColor(colour);
  return true;
}

bool TextCharFeatures::fillBackground(bool& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = (data_->sdk().GetFillBackground(&assigned));
  return assigned;
}

// Line caps and joins go through the Host100 converters in both directions, not through the
// smaller families used above.
bool TextCharFeatures::lineCap(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetLineCap(&assigned);
  if (assigned) value = __textEnumFromHost100(host);
  return assigned;
}

bool TextCharFeatures::lineJoin(int32_t& value) const {
  if (!data_) return false;
  bool assigned = false;
  const int32_t host = data_->sdk().GetLineJoin(&assigned);
  if (assigned) value = __textEnumFromHost100(host);
  return assigned;
}

bool TextCharFeatures::lineWidth(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetLineWidth(&assigned));
  return assigned;
}

bool TextCharFeatures::miterLimit(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetMiterLimit(&assigned));
  return assigned;
}

// Only the offset; the dash lengths are read by lineDashArray, so a full dash pattern takes two
// calls, each with its own answer.
bool TextCharFeatures::lineDashOffset(double& value) const {
  if (!data_) return false;
  bool assigned = false;
  value = static_cast<double>(data_->sdk().GetLineDashOffset(&assigned));
  return assigned;
}

// The array is left to the wrapper, whose answer is passed on as the assigned state.
bool TextCharFeatures::lineDashArray(std::vector<double>& value) const {
  if (!data_) return false;
  return data_->lineDashArray(value);
}

bool TextCharFeatures::language(TextLanguage& value) const {
  if (!data_) return false;
  // The object from ateCharFeatures() is owned here, so the unique_ptr deletes it on every way
  // out, a thrown host error included. It is used without a null test, which is why data_ is
  // checked first.
  const std::unique_ptr<ATE::ICharFeatures> copy(ateCharFeatures());
  bool assigned = false;
  const int32_t host = copy->GetLanguage(&assigned);
  // Host 0 is a real table entry (code 130), so converting an unassigned answer of 0 would report
  // a language that nobody set.
  if (assigned) __textLanguageFromHost(host, value);
  return assigned;
}

// Goes from the client's font to its key and from the key to a wrapper-level font, which is what
// data_ takes. A font without a key changes nothing; removing the assignment is the task of
// clearFont.
void TextCharFeatures::setFont(const Font& value) {
  if (!data_ || !value.fontKey()) return;
  aip::Font* font = aip::fontForKey(value.fontKey());
  // The reference from fontForKey is given back by the destructor, so it is also returned when
  // setFont throws.
  struct Release {
    aip::Font* font;
    ~Release() { aip::releaseFont(font); }
  } release{font};
  data_->setFont(font);
}

// The SDK takes a float, so the double is rounded: 12.1 is stored as about 12.1000004, and
// fontSize then reads that figure. Compare sizes with a tolerance, not with ==.
void TextCharFeatures::setFontSize(double value) {
  if (data_) data_->sdk().SetFontSize(static_cast<float>(value));
}

void TextCharFeatures::setHorizontalScale(double value) {
  if (data_) data_->sdk().SetHorizontalScale(static_cast<float>(value));
}

void TextCharFeatures::setVerticalScale(double value) {
  if (data_) data_->sdk().SetVerticalScale(static_cast<float>(value));
}

void TextCharFeatures::setAutoLeading(bool value) {
  if (data_) data_->sdk().SetAutoLeading(value);
}

// Sends the leading figure alone and does not switch auto leading off; that takes a
// setAutoLeading(false) of its own.
void TextCharFeatures::setLeading(double value) {
  if (data_) data_->sdk().SetLeading(static_cast<float>(value));
}

void TextCharFeatures::setTracking(int32_t value) {
  if (data_) data_->sdk().SetTracking(value);
}

void TextCharFeatures::setBaselineShift(double value) {
  if (data_) data_->sdk().SetBaselineShift(static_cast<float>(value));
}

// Takes the angle in degrees, whatever unit it was made in, to match characterRotation. The cast
// to float comes last.
void TextCharFeatures::setCharacterRotation(const Angle& value) {
  if (data_) data_->sdk().SetCharacterRotation(static_cast<float>(value.degrees()));
}

// Converts with the ToHost partner of the converter in autoKernType; change the two together.
void TextCharFeatures::setAutoKernType(int32_t value) {
  if (data_) data_->sdk().SetAutoKernType(__textEnumToHost4(value));
}

void TextCharFeatures::setFontCapsOption(int32_t value) {
  if (data_) data_->sdk().SetFontCapsOption(__textEnumToHost4(value));
}

void TextCharFeatures::setFontBaselineOption(int32_t value) {
  if (data_) data_->sdk().SetFontBaselineOption(__textEnumToHost3(value));
}

void TextCharFeatures::setFontOpenTypePositionOption(int32_t value) {
  if (data_) data_->sdk().SetFontOpenTypePositionOption(__textEnumToHost5(value));
}

void TextCharFeatures::setStrikethroughPosition(int32_t value) {
  if (data_) data_->sdk().SetStrikethroughPosition(__textEnumToHost3(value));
}

void TextCharFeatures::setUnderlinePosition(int32_t value) {
  if (data_) data_->sdk().SetUnderlinePosition(__textEnumToHost3(value));
}

void TextCharFeatures::setUnderlineOffset(double value) {
  if (data_) data_->sdk().SetUnderlineOffset(static_cast<float>(value));
}

// Writing false is still an assignment: ligature() then answers true with `value` false. To leave
// the feature unset, use clearLigature.
void TextCharFeatures::setLigature(bool value) {
  if (data_) data_->sdk().SetLigature(value);
}

void TextCharFeatures::setDiscretionaryLigatures(bool value) {
  if (data_) data_->sdk().SetDiscretionaryLigatures(value);
}

void TextCharFeatures::setContextualLigatures(bool value) {
  if (data_) data_->sdk().SetContextualLigatures(value);
}

void TextCharFeatures::setAlternateLigatures(bool value) {
  if (data_) data_->sdk().SetAlternateLigatures(value);
}

void TextCharFeatures::setOldStyle(bool value) {
  if (data_) data_->sdk().SetOldStyle(value);
}

void TextCharFeatures::setFractions(bool value) {
  if (data_) data_->sdk().SetFractions(value);
}

void TextCharFeatures::setOrdinals(bool value) {
  if (data_) data_->sdk().SetOrdinals(value);
}

void TextCharFeatures::setSwash(bool value) {
  if (data_) data_->sdk().SetSwash(value);
}

void TextCharFeatures::setTitling(bool value) {
  if (data_) data_->sdk().SetTitling(value);
}

void TextCharFeatures::setConnectionForms(bool value) {
  if (data_) data_->sdk().SetConnectionForms(value);
}

void TextCharFeatures::setStylisticAlternates(bool value) {
  if (data_) data_->sdk().SetStylisticAlternates(value);
}

void TextCharFeatures::setOrnaments(bool value) {
  if (data_) data_->sdk().SetOrnaments(value);
}

// The same converter family as setFontOpenTypePositionOption; client codes are not host codes and
// must not be sent unconverted.
void TextCharFeatures::setFigureStyle(int32_t value) {
  if (data_) data_->sdk().SetFigureStyle(__textEnumToHost5(value));
}

void TextCharFeatures::setNoBreak(bool value) {
  if (data_) data_->sdk().SetNoBreak(value);
}

// A colour without an implementation object is ignored, because there is nothing to dereference.
// It neither clears the fill colour nor sets a default one.
void TextCharFeatures::setFillColor(const ArtColor& value) {
  if (data_ && value.impl()) data_->setFillColor(*value.impl());
}

// Touches only the fill flag. The colour is sent by setFillColor and visibility by setFillVisible,
// so giving text a visible fill may take all three.
void TextCharFeatures::setFill(bool value) {
  if (data_) data_->sdk().SetFill(value);
}

void TextCharFeatures::setFillVisible(bool value) {
  if (data_) data_->sdk().SetFillVisible(value);
}

void TextCharFeatures::setFillOverPrint(bool value) {
  if (data_) data_->sdk().SetFillOverPrint(value);
}

// Follows the rule of setFillColor: an empty colour leaves the stroke colour as it is.
void TextCharFeatures::setStrokeColor(const ArtColor& value) {
  if (data_ && value.impl()) data_->setStrokeColor(*value.impl());
}

void TextCharFeatures::setStroke(bool value) {
  if (data_) data_->sdk().SetStroke(value);
}

void TextCharFeatures::setStrokeVisible(bool value) {
  if (data_) data_->sdk().SetStrokeVisible(value);
}

void TextCharFeatures::setStrokeOverPrint(bool value) {
  if (data_) data_->sdk().SetStrokeOverPrint(value);
}

void TextCharFeatures::setFillFirst(bool value) {
  if (data_) data_->sdk().SetFillFirst(value);
}

// Sets the background's colour but not its flag, which setFillBackground sends separately.
void TextCharFeatures::setFillBackgroundColor(const ArtColor& value) {
  if (data_ && value.impl()) data_->setFillBackgroundColor(*value.impl());
}

void TextCharFeatures::setFillBackground(bool value) {
  if (data_) data_->sdk().SetFillBackground(value);
}

// Pairs with lineCap through the Host100 converters, as setLineJoin does with lineJoin.
void TextCharFeatures::setLineCap(int32_t value) {
  if (data_) data_->sdk().SetLineCap(__textEnumToHost100(value));
}

void TextCharFeatures::setLineJoin(int32_t value) {
  if (data_) data_->sdk().SetLineJoin(__textEnumToHost100(value));
}

void TextCharFeatures::setLineWidth(double value) {
  if (data_) data_->sdk().SetLineWidth(static_cast<float>(value));
}

// Passed on without a range check here, as the other line measures are; limits are left to the
// host.
void TextCharFeatures::setMiterLimit(double value) {
  if (data_) data_->sdk().SetMiterLimit(static_cast<float>(value));
}

void TextCharFeatures::setLineDashOffset(double value) {
  if (data_) data_->sdk().SetLineDashOffset(static_cast<float>(value));
}

// An empty array is also handed to the wrapper as a value. Removing the assignment goes through
// clearLineDashArray instead.
void TextCharFeatures::setLineDashArray(const std::vector<double>& value) {
  if (data_) data_->setLineDashArray(value);
}

void TextCharFeatures::setLanguage(TextLanguage value) {
  int32_t host = 0;
  // The code is translated before any SDK object is made, so a refused one such as 65 ends here.
  // The starting 0 in `host` must not reach the host, where it would count as the language with
  // code 130.
  if (!data_ || !__textLanguageToHost(value, host)) return;
  const std::unique_ptr<ATE::ICharFeatures> copy(ateCharFeatures());
  copy->SetLanguage(host);
}

// Clearing takes the assignment away and writes no default, so the feature is again one that this
// set does not specify. The other clear operations follow the same rule.
void TextCharFeatures::clearFont() {
  if (data_) data_->sdk().ClearFont();
}

void TextCharFeatures::clearFontSize() {
  if (data_) data_->sdk().ClearFontSize();
}

void TextCharFeatures::clearHorizontalScale() {
  if (data_) data_->sdk().ClearHorizontalScale();
}

void TextCharFeatures::clearVerticalScale() {
  if (data_) data_->sdk().ClearVerticalScale();
}

// Not the same as setAutoLeading(false), which leaves the feature assigned and off.
void TextCharFeatures::clearAutoLeading() {
  if (data_) data_->sdk().ClearAutoLeading();
}

void TextCharFeatures::clearLeading() {
  if (data_) data_->sdk().ClearLeading();
}

void TextCharFeatures::clearTracking() {
  if (data_) data_->sdk().ClearTracking();
}

void TextCharFeatures::clearBaselineShift() {
  if (data_) data_->sdk().ClearBaselineShift();
}

void TextCharFeatures::clearCharacterRotation() {
  if (data_) data_->sdk().ClearCharacterRotation();
}

void TextCharFeatures::clearAutoKernType() {
  if (data_) data_->sdk().ClearAutoKernType();
}

void TextCharFeatures::clearFontCapsOption() {
  if (data_) data_->sdk().ClearFontCapsOption();
}

void TextCharFeatures::clearFontBaselineOption() {
  if (data_) data_->sdk().ClearFontBaselineOption();
}

void TextCharFeatures::clearFontOpenTypePositionOption() {
  if (data_) data_->sdk().ClearFontOpenTypePositionOption();
}

// Needs no converter: no enumeration value is sent, not even one meaning no strikethrough.
void TextCharFeatures::clearStrikethroughPosition() {
  if (data_) data_->sdk().ClearStrikethroughPosition();
}

void TextCharFeatures::clearUnderlinePosition() {
  if (data_) data_->sdk().ClearUnderlinePosition();
}

void TextCharFeatures::clearUnderlineOffset() {
  if (data_) data_->sdk().ClearUnderlineOffset();
}

void TextCharFeatures::clearLigature() {
  if (data_) data_->sdk().ClearLigature();
}

void TextCharFeatures::clearDiscretionaryLigatures() {
  if (data_) data_->sdk().ClearDiscretionaryLigatures();
}

void TextCharFeatures::clearContextualLigatures() {
  if (data_) data_->sdk().ClearContextualLigatures();
}

void TextCharFeatures::clearAlternateLigatures() {
  if (data_) data_->sdk().ClearAlternateLigatures();
}

void TextCharFeatures::clearOldStyle() {
  if (data_) data_->sdk().ClearOldStyle();
}

void TextCharFeatures::clearFractions() {
  if (data_) data_->sdk().ClearFractions();
}

void TextCharFeatures::clearOrdinals() {
  if (data_) data_->sdk().ClearOrdinals();
}

void TextCharFeatures::clearSwash() {
  if (data_) data_->sdk().ClearSwash();
}

void TextCharFeatures::clearTitling() {
  if (data_) data_->sdk().ClearTitling();
}

void TextCharFeatures::clearConnectionForms() {
  if (data_) data_->sdk().ClearConnectionForms();
}

void TextCharFeatures::clearStylisticAlternates() {
  if (data_) data_->sdk().ClearStylisticAlternates();
}

void TextCharFeatures::clearOrnaments() {
  if (data_) data_->sdk().ClearOrnaments();
}

void TextCharFeatures::clearFigureStyle() {
  if (data_) data_->sdk().ClearFigureStyle();
}

void TextCharFeatures::clearNoBreak() {
  if (data_) data_->sdk().ClearNoBreak();
}

// Goes straight to the SDK object although the colour is written through the wrapper, since no
// colour has to be converted. The fill flag and its visibility stay assigned if they were.
void TextCharFeatures::clearFillColor() {
  if (data_) data_->sdk().ClearFillColor();
}

void TextCharFeatures::clearStrokeColor() {
  if (data_) data_->sdk().ClearStrokeColor();
}

void TextCharFeatures::clearFill() {
  if (data_) data_->sdk().ClearFill();
}

void TextCharFeatures::clearFillVisible() {
  if (data_) data_->sdk().ClearFillVisible();
}

void TextCharFeatures::clearStroke() {
  if (data_) data_->sdk().ClearStroke();
}

void TextCharFeatures::clearStrokeVisible() {
  if (data_) data_->sdk().ClearStrokeVisible();
}

void TextCharFeatures::clearFillFirst() {
  if (data_) data_->sdk().ClearFillFirst();
}

void TextCharFeatures::clearFillOverPrint() {
  if (data_) data_->sdk().ClearFillOverPrint();
}

void TextCharFeatures::clearStrokeOverPrint() {
  if (data_) data_->sdk().ClearStrokeOverPrint();
}

// Drops the background colour only; clearFillBackground drops the flag.
void TextCharFeatures::clearFillBackgroundColor() {
  if (data_) data_->sdk().ClearFillBackgroundColor();
}

void TextCharFeatures::clearFillBackground() {
  if (data_) data_->sdk().ClearFillBackground();
}

void TextCharFeatures::clearLineCap() {
  if (data_) data_->sdk().ClearLineCap();
}

void TextCharFeatures::clearLineJoin() {
  if (data_) data_->sdk().ClearLineJoin();
}

void TextCharFeatures::clearLineWidth() {
  if (data_) data_->sdk().ClearLineWidth();
}

void TextCharFeatures::clearMiterLimit() {
  if (data_) data_->sdk().ClearMiterLimit();
}

// Leaves the dash lengths in place, so dropping a whole dash pattern also takes
// clearLineDashArray.
void TextCharFeatures::clearLineDashOffset() {
  if (data_) data_->sdk().ClearLineDashOffset();
}

void TextCharFeatures::clearLineDashArray() {
  if (data_) data_->sdk().ClearLineDashArray();
}

// Uses the same route as language() and setLanguage, so that the three act through the same kind
// of SDK object. The early return keeps the unchecked `copy` from being used on an empty handle.
void TextCharFeatures::clearLanguage() {
  if (!data_) return;
  const std::unique_ptr<ATE::ICharFeatures> copy(ateCharFeatures());
  copy->ClearLanguage();
}

}  // namespace core
}  // namespace qdn
