// The shared wrapper of one host set of paragraph attributes.
#pragma once

#include <IText.h>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextCharFeatures;
class TextTabStopSet;

class TextParaFeatures : public TextWrapper<ATE::IParaFeatures> {
  QDN_TEXT_WRAPPER(TextParaFeatures, ATE::ParaFeaturesRef)

  // A copy of the held SDK set: one more host reference.
  ATE::IParaFeatures ateParaFeatures() const { return sdk_; }

  // The host's independent copy of the set, with one reference for the
  // caller; null when the host answers a null set.
  TextParaFeatures* duplicate() const;

  // The object attributes, as their wrappers with one reference for the
  // caller; null when the attribute is not assigned or its object is null.
  TextTabStopSet* tabStops() const;
  TextCharFeatures* defaultCharFeatures() const;
  // The host takes a copy of the wrapper's object; null does nothing.
  void setTabStops(TextTabStopSet* stops);
  void setDefaultCharFeatures(TextCharFeatures* features);
};

}  // namespace aip
}  // namespace qdn
