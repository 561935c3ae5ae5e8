// The shared wrapper of one host set of character attributes.
#pragma once

#include <IText.h>

#include <vector>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class ArtColor;
class Font;

class TextCharFeatures : public TextWrapper<ATE::ICharFeatures> {
  QDN_TEXT_WRAPPER(TextCharFeatures, ATE::CharFeaturesRef)
  // Its acquire makes sure of "AIATE Paint Suite" before the suite set.

  // A copy of the held SDK set: one more host reference.
  ATE::ICharFeatures ateCharFeatures() const { return sdk_; }

  // The host's independent copy of the set, with one reference for the
  // caller; null when the host answers a null set.
  TextCharFeatures* duplicate() const;

  // The attributes that cross the boundary as objects. A getter answers
  // false, writing nothing, when the attribute is not assigned or its object
  // does not convert: the font (with one count for the caller, given back
  // with releaseFont), the colours (as the host's colour record gives them)
  // and the dash pattern (the caller's vector replaced).
  bool font(Font*& font) const;
  bool fillColor(ArtColor& colour) const;
  bool strokeColor(ArtColor& colour) const;
  bool fillBackgroundColor(ArtColor& colour) const;
  bool lineDashArray(std::vector<double>& lengths) const;
  // A setter does nothing when the value does not convert: a null font or
  // one without a text-engine font, a colour that makes no paint. A dash
  // pattern keeps its first six lengths.
  void setFont(Font* font);
  void setFillColor(const ArtColor& colour);
  void setStrokeColor(const ArtColor& colour);
  void setFillBackgroundColor(const ArtColor& colour);
  void setLineDashArray(const std::vector<double>& lengths);
};

}  // namespace aip
}  // namespace qdn
