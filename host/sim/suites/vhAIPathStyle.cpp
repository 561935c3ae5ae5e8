// "AI Path Style Suite" version 14: the fill and stroke of path art.

#include <AIPathStyle.h>

#include <algorithm>

#include "vhSuiteSupport.h"

namespace vhost {
namespace {
namespace vhAIPathStyle {

// Answers the fill and stroke of a live art as one style record, built from the art's own paint
// and stroke settings. It is the one function set here; the rest of the table stays as
// unbuiltSuite made it.
constexpr const char* kSuite = kAIPathStyleSuite;
constexpr int kVersion = kAIPathStyleSuiteVersion;

// The colour record of a paint; of no paint, the none kind.
AIColor colorRecord(const std::optional<Paint>& paint) { return toHostColor(paint.value_or(Paint{})); }

AIErr getPathStyle(AIArtHandle handle, AIPathStyle* style, AIBoolean* advancedFill) {
  VH_ENTER(kSuite, kVersion, 0);
  const Art* art = liveArt(handle);
  if (!art || !style) return kSPBadParameterError;
  const StrokeStyle& stroke = art->strokeStyle();
  style->fillPaint = art->hasFill() ? 1 : 0;
  // The colour is written even without a fill; fillPaint tells the caller whether it counts.
  style->fill.color = colorRecord(art->fill());
  style->fill.overprint = art->overprintFill() ? 1 : 0;
  style->strokePaint = art->hasStroke() ? 1 : 0;
  style->stroke.color = colorRecord(art->stroke());
  style->stroke.overprint = art->overprintStroke() ? 1 : 0;
  style->stroke.width = stroke.width;
  // The record holds six dash entries, so a longer pattern is cut: eight entries give a length of
  // 6.
  const size_t dashes = std::min<size_t>(stroke.dash.size(), 6);
  style->stroke.dash.length = static_cast<ai_int16>(dashes);
  style->stroke.dash.offset = stroke.dashOffset;
  // All six entries are written, so no old values remain: dashes 4, 2 give 4, 2, 0, 0, 0, 0.
  for (size_t i = 0; i < 6; ++i) style->stroke.dash.array[i] = i < dashes ? stroke.dash[i] : 0;
  style->stroke.cap = stroke.cap;
  style->stroke.join = stroke.join;
  style->stroke.miterLimit = stroke.miterLimit;
  style->evenodd = art->evenOdd() ? 1 : 0;
  // A constant, not read from the art.
  style->resolution = 800;
  // This output is optional and may be null.
  if (advancedFill) *advancedFill = 0;
  return kNoErr;
}

AIPathStyleSuite makeSuite() {
  AIPathStyleSuite s = unbuiltSuite<AIPathStyleSuite>();
  s.GetPathStyle = getPathStyle;
  return s;
}

const AIPathStyleSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIPathStyle
}  // namespace
}  // namespace vhost
