/*
 * Carries the character attributes that are objects, namely font, colours and dash pattern,
 * between the bridge's own types and the host's text engine. A read asks the held SDK set,
 * converts the answer and touches the caller's variable only as its last step. A write converts
 * first and sets the attribute only once a host object exists. The three colours share one reader
 * and one writer, and the colour and dash conversions go through the paint suite, which is why
 * acquire passes that suite along.
 */
#include "qdnaipTextCharFeatures.h"

#include <AIATEPaint.h>

#include <algorithm>

#include "qdnaipArtColor.h"
#include "qdnaipFont.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipTextSuites.h"

namespace qdn {
namespace aip {

namespace {

// The fill, stroke and fill background accessors have the same signatures, so a member pointer is
// enough to choose the attribute; the bool receives whether it is assigned.
typedef ATE::IApplicationPaint (ATE::ICharFeatures::*PaintGetter)(bool*) const;
typedef void (ATE::ICharFeatures::*PaintSetter)(const ATE::IApplicationPaint&);

// The host's conversions of a feature's value (a colour to or from a paint,
// dash lengths to an array, a font to the text engine's) are refused only by
// a host that fails: a refusal read as "not set" or written as nothing would
// drop the feature when a set is applied to text, and is raised instead.

// A colour attribute: the host colour record of its paint.
bool colourOf(const ATE::ICharFeatures& features, PaintGetter get, ArtColor& colour) {
  ArtColor working;  // the none colour
  bool assigned = false;
  const ATE::IApplicationPaint paint = (features.*get)(&assigned);
  if (!assigned || paint.IsNull()) return false;
  AIColor record{};
  if (!sAIATEPaint) return false;
  // Raises before `colour` is written, so a refusal leaves the caller's colour as it was.
  raiseRefused(sAIATEPaint->GetAIColor(paint.GetRef(), &record));
  working = ArtColor(record);
  colour = working;
  return true;
}

void setColourOf(ATE::ICharFeatures& features, PaintSetter set, const ArtColor& colour) {
  // Each early way out below leaves the attribute in the set unchanged; it is not cleared.
  const AIColor record = colour.hostColor();
  ATE::ApplicationPaintRef ref = nullptr;
  if (!sAIATEPaint) return;
  raiseRefused(sAIATEPaint->GetATEApplicationPaint(&record, &ref));
  if (!ref) return;
  const ATE::IApplicationPaint paint(ref);
  if (!paint.IsNull()) (features.*set)(paint);
}

}  // namespace

TextCharFeatures* TextCharFeatures::acquire(ATE::CharFeaturesRef ref) {
  return acquireTextWrapper(&PluginGlobals::textCharFeatures, ref, &paintSuite());
}

void TextCharFeatures::release() { releaseWrapper(&PluginGlobals::textCharFeatures, this); }

TextCharFeatures* TextCharFeatures::duplicate() const {
  const ATE::ICharFeatures copy = sdk_.Clone();
  return acquireOf<TextCharFeatures>(copy);
}

bool TextCharFeatures::font(Font*& font) const {
  bool assigned = false;
  const ATE::IFont text = sdk_.GetFont(&assigned);
  if (!assigned || text.IsNull()) return false;
  Font* found = fontOfTextFont(reinterpret_cast<AITextFontRef>(text.GetRef()));
  if (!found) return false;
  // The count that came with the font passes to the caller here, and no step that could fail lies
  // between.
  font = found;
  return true;
}

void TextCharFeatures::setFont(Font* font) {
  if (!font) return;
  const ATE::IFont text(reinterpret_cast<ATE::FontRef>(font->textFontRef()));
  if (text.GetRef()) sdk_.SetFont(text);
}

bool TextCharFeatures::fillColor(ArtColor& colour) const {
  return colourOf(sdk_, &ATE::ICharFeatures::GetFillColor, colour);
}
bool TextCharFeatures::strokeColor(ArtColor& colour) const {
  return colourOf(sdk_, &ATE::ICharFeatures::GetStrokeColor, colour);
}
bool TextCharFeatures::fillBackgroundColor(ArtColor& colour) const {
  return colourOf(sdk_, &ATE::ICharFeatures::GetFillBackgroundColor, colour);
}
void TextCharFeatures::setFillColor(const ArtColor& colour) {
  setColourOf(sdk_, &ATE::ICharFeatures::SetFillColor, colour);
}
void TextCharFeatures::setStrokeColor(const ArtColor& colour) {
  setColourOf(sdk_, &ATE::ICharFeatures::SetStrokeColor, colour);
}
void TextCharFeatures::setFillBackgroundColor(const ArtColor& colour) {
  setColourOf(sdk_, &ATE::ICharFeatures::SetFillBackgroundColor, colour);
}

bool TextCharFeatures::lineDashArray(std::vector<double>& lengths) const {
  bool assigned = false;
  const ATE::IArrayReal array = sdk_.GetLineDashArray(&assigned);
  if (!assigned || array.IsNull()) return false;
  // Filled apart and moved over at the end, so an exception while reading leaves the caller's
  // vector untouched.
  std::vector<double> read;
  const int32_t size = array.GetSize();
  for (int32_t i = 0; i < size; ++i) read.push_back(array.Item(i));
  lengths = std::move(read);
  return true;
}

void TextCharFeatures::setLineDashArray(const std::vector<double>& lengths) {
  AIATEDash dash{};
  // Bounds the writes to dash.values below: eight lengths give 6 and the last two are dropped,
  // while an empty vector gives 0 and still goes to the host as a pattern without lengths.
  dash.length = static_cast<int16_t>(std::min<size_t>(lengths.size(), 6));
  dash.offset = 0;
  for (int16_t i = 0; i < dash.length; ++i) dash.values[i] = static_cast<float>(lengths[static_cast<size_t>(i)]);
  ATE::ArrayRealRef ref = nullptr;
  if (!sAIATEPaint) return;
  raiseRefused(sAIATEPaint->GetATERealArray(&dash, &ref));
  if (!ref) return;
  const ATE::IArrayReal array(ref);
  if (!array.IsNull()) sdk_.SetLineDashArray(array);
}

}  // namespace aip
}  // namespace qdn
