// "AI Gradient Suite" version 10: the gradients of the open documents
// ("gradients" of their files): type, name, stops, deletion while no paint
// uses them, and the colour at a position.
//
// The colour at a percent p: the stops are taken by their first positions;
// before the first stop it is the first stop's colour, past the last the
// last's; between two stops at a and b it is the mix in RGB of their colours
// (vhColorConversion.h), (1 - t) first + t second with t = (p - a) / (b - a).
// The answer is an RGB colour; a stop of pattern, gradient or no paint
// counts as white.

#include <AIDocument.h>
#include <AIGradient.h>

#include <algorithm>
#include <memory>

#include "vhArtboards.h"
#include "vhColorConversion.h"
#include "vhSuiteSupport.h"
#include "vhUnicodeStrings.h"

namespace vhost {
namespace {
namespace vhAIGradient {

constexpr const char* kSuite = kAIGradientSuite;
constexpr int kVersion = kAIGradientSuiteVersion;

// A gradient of an open document, and that document.
Gradient* liveGradient(AIGradientHandle handle, Document** owner = nullptr) {
  return liveDefinition<Gradient>(handle, [](Document& d) -> auto& { return d.gradients(); }, owner);
}

bool usesGradient(const std::optional<Paint>& paint, AIGradientHandle handle) {
  return paint && paint->kind == Paint::kGradient && paint->gradient == handle;
}

// Whether a fill or stroke of the document's art (its layers' and its
// definitions') or an artboard's colour paints with the gradient.
bool inUse(Document& document, AIGradientHandle handle) {
  bool used = false;
  auto check = [&](Art* art) { used = used || usesGradient(art->fill(), handle) || usesGradient(art->stroke(), handle); };
  for (Art* art : document.art()) check(art);
  for (const auto& pattern : document.patterns()) pattern->art().visit(check);
  for (const Artboard& artboard : document.artboards())
    used = used || (artboard.color.kind == Paint::kGradient && artboard.color.gradient == handle);
  return used;
}

AIGradientStop hostStop(const GradientStop& stop) {
  return AIGradientStop{stop.position, stop.midpoint, toHostColor(stop.color), stop.opacity};
}

GradientStop fromHostStop(const AIGradientStop& stop) {
  return GradientStop{stop.position, stop.midpoint, fromHostColor(stop.color), stop.opacity};
}

SPErr deleteGradient(AIGradientHandle handle) {
  VH_ENTER(kSuite, kVersion, 1);
  Document* document = nullptr;
  Gradient* gradient = liveGradient(handle, &document);
  if (!gradient) return kSPBadParameterError;
  if (inUse(*document, handle)) return kSPBadParameterError;
  auto& list = document->gradients();
  list.erase(std::find_if(list.begin(), list.end(), [&](const auto& g) { return g.get() == gradient; }));
  document->markChanged();
  return kSPNoError;
}

SPErr getName(AIGradientHandle handle, ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 5);
  const Gradient* gradient = liveGradient(handle);
  if (!gradient) return kSPBadParameterError;
  assignString(name, gradient->name);
  return kSPNoError;
}

SPErr setName(AIGradientHandle handle, const ai::UnicodeString& name) {
  VH_ENTER(kSuite, kVersion, 6);
  Document* document = nullptr;
  Gradient* gradient = liveGradient(handle, &document);
  if (!gradient) return kSPBadParameterError;
  gradient->name = stringText(name);
  document->markChanged();
  return kSPNoError;
}

SPErr getType(AIGradientHandle handle, ASInt16* type) {
  VH_ENTER(kSuite, kVersion, 7);
  const Gradient* gradient = liveGradient(handle);
  if (!gradient || !type) return kSPBadParameterError;
  *type = static_cast<ASInt16>(gradient->type);
  return kSPNoError;
}

SPErr setType(AIGradientHandle handle, ASInt16 type) {
  VH_ENTER(kSuite, kVersion, 8);
  Document* document = nullptr;
  Gradient* gradient = liveGradient(handle, &document);
  if (!gradient || (type != Gradient::kLinear && type != Gradient::kRadial)) return kSPBadParameterError;
  gradient->type = type;
  document->markChanged();
  return kSPNoError;
}

SPErr getStopCount(AIGradientHandle handle, ASInt16* count) {
  VH_ENTER(kSuite, kVersion, 9);
  const Gradient* gradient = liveGradient(handle);
  if (!gradient || !count) return kSPBadParameterError;
  *count = static_cast<ASInt16>(gradient->stops.size());
  return kSPNoError;
}

bool stopIndex(const Gradient* gradient, ASInt16 index, bool end) {
  const auto count = static_cast<ASInt16>(gradient->stops.size());
  return index >= 0 && (end ? index <= count : index < count);
}

SPErr getStop(AIGradientHandle handle, ASInt16 index, AIGradientStop* stop) {
  VH_ENTER(kSuite, kVersion, 10);
  const Gradient* gradient = liveGradient(handle);
  if (!gradient || !stop || !stopIndex(gradient, index, false)) return kSPBadParameterError;
  *stop = hostStop(gradient->stops[index]);
  return kSPNoError;
}

SPErr setStop(AIGradientHandle handle, ASInt16 index, const AIGradientStop* stop) {
  VH_ENTER(kSuite, kVersion, 11);
  Document* document = nullptr;
  Gradient* gradient = liveGradient(handle, &document);
  if (!gradient || !stop || !stopIndex(gradient, index, false)) return kSPBadParameterError;
  gradient->stops[index] = fromHostStop(*stop);
  document->markChanged();
  return kSPNoError;
}

// A new stop takes the colour of the stop before it (the first stop's at
// the start) and lies half way between its neighbours.
SPErr insertStop(AIGradientHandle handle, ASInt16 index, AIGradientStop* stop) {
  VH_ENTER(kSuite, kVersion, 12);
  Document* document = nullptr;
  Gradient* gradient = liveGradient(handle, &document);
  if (!gradient || !stop || !stopIndex(gradient, index, true)) return kSPBadParameterError;
  auto& stops = gradient->stops;
  GradientStop made;
  if (!stops.empty()) {
    const GradientStop& before = stops[index > 0 ? index - 1 : 0];
    const double next = static_cast<size_t>(index) < stops.size() ? stops[index].position : 100;
    const double previous = index > 0 ? before.position : 0;
    made.color = before.color;
    made.position = (previous + next) / 2;
  }
  stops.insert(stops.begin() + index, made);
  *stop = hostStop(made);
  document->markChanged();
  return kSPNoError;
}

SPErr deleteStop(AIGradientHandle handle, ASInt16 index, AIGradientStop* stop) {
  VH_ENTER(kSuite, kVersion, 13);
  Document* document = nullptr;
  Gradient* gradient = liveGradient(handle, &document);
  if (!gradient || !stop || !stopIndex(gradient, index, false)) return kSPBadParameterError;
  *stop = hostStop(gradient->stops[index]);
  gradient->stops.erase(gradient->stops.begin() + index);
  document->markChanged();
  return kSPNoError;
}

ASBoolean validate(AIGradientHandle handle) {
  VH_ENTER_VALUE(kSuite, kVersion, 17, 0);
  return liveGradient(handle) ? 1 : 0;
}

SPErr colorAtPercent(AIGradientHandle handle, AIReal percent, AIColor* color) {
  VH_ENTER(kSuite, kVersion, 18);
  const Gradient* gradient = liveGradient(handle);
  if (!gradient || !color || gradient->stops.empty()) return kSPBadParameterError;
  std::vector<const GradientStop*> stops;
  for (const GradientStop& stop : gradient->stops) stops.push_back(&stop);
  std::stable_sort(stops.begin(), stops.end(), [](auto* a, auto* b) { return a->position < b->position; });
  auto rgbOf = [](const GradientStop* stop, double rgb[3]) {
    if (!paintRGB(stop->color, rgb)) rgb[0] = rgb[1] = rgb[2] = 1;
  };
  double first[3], second[3];
  double t = 0;
  if (percent <= stops.front()->position) {
    rgbOf(stops.front(), first);
    std::copy(first, first + 3, second);
  } else if (percent >= stops.back()->position) {
    rgbOf(stops.back(), first);
    std::copy(first, first + 3, second);
  } else {
    size_t i = 1;
    while (stops[i]->position < percent) ++i;
    rgbOf(stops[i - 1], first);
    rgbOf(stops[i], second);
    const double span = stops[i]->position - stops[i - 1]->position;
    t = span > 0 ? (percent - stops[i - 1]->position) / span : 0;
  }
  Paint mixed;
  mixed.kind = Paint::kRGB;
  for (int c = 0; c < 3; ++c) mixed.values[c] = (1 - t) * first[c] + t * second[c];
  *color = toHostColor(mixed);
  return kSPNoError;
}

AIGradientSuite makeSuite() {
  AIGradientSuite s = unbuiltSuite<AIGradientSuite>();
  s.DeleteGradient = deleteGradient;
  s.GetGradientName = getName;
  s.SetGradientName = setName;
  s.GetGradientType = getType;
  s.SetGradientType = setType;
  s.GetGradientStopCount = getStopCount;
  s.GetNthGradientStop = getStop;
  s.SetNthGradientStop = setStop;
  s.InsertGradientStop = insertStop;
  s.DeleteGradientStop = deleteStop;
  s.ValidateGradient = validate;
  s.GetGradientColorAtPercent = colorAtPercent;
  return s;
}

const AIGradientSuite kTable = makeSuite();
SuiteRegistration registration(kSuite, kVersion, &kTable);

}  // namespace vhAIGradient
}  // namespace
}  // namespace vhost
