/*
 * Handles the paragraph attributes that are themselves objects, tab stops and default character
 * attributes, along with copying a whole set. Getters wrap what the host answers, and setters take
 * the SDK object out of a wrapper and hand it to the held set.
 */
#include "qdnaipTextParaFeatures.h"

#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextTabStop.h"

namespace qdn {
namespace aip {

TextParaFeatures* TextParaFeatures::acquire(ATE::ParaFeaturesRef ref) {
  return acquireTextWrapper(&PluginGlobals::textParaFeatures, ref);
}

void TextParaFeatures::release() { releaseWrapper(&PluginGlobals::textParaFeatures, this); }

TextParaFeatures* TextParaFeatures::duplicate() const {
  const ATE::IParaFeatures copy = sdk_.Clone();
  return acquireOf<TextParaFeatures>(copy);
}

TextTabStopSet* TextParaFeatures::tabStops() const {
  bool assigned = false;
  const ATE::ITabStops stops = sdk_.GetTabStops(&assigned);
  // `assigned` is checked first, so an unassigned attribute is never wrapped, whatever object came
  // with it.
  return assigned ? acquireOf<TextTabStopSet>(stops) : nullptr;
}

TextCharFeatures* TextParaFeatures::defaultCharFeatures() const {
  bool assigned = false;
  const ATE::ICharFeatures features = sdk_.GetDefaultCharFeatures(&assigned);
  return assigned ? acquireOf<TextCharFeatures>(features) : nullptr;
}

void TextParaFeatures::setTabStops(TextTabStopSet* stops) {
  if (!stops) return;
  const ATE::ITabStops copy = stops->ateTabStops();
  sdk_.SetTabStops(copy);
}

void TextParaFeatures::setDefaultCharFeatures(TextCharFeatures* features) {
  // Null leaves the present attribute in place; it does not clear it.
  if (!features) return;
  const ATE::ICharFeatures copy = features->ateCharFeatures();
  sdk_.SetDefaultCharFeatures(copy);
}

}  // namespace aip
}  // namespace qdn
