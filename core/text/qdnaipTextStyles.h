// The shared wrappers of the host's named styles and of its lists of them,
// one pair of classes per kind (character, paragraph).
#pragma once

#include <IText.h>

#include <cstdint>

#include "qdnaipTextWrapper.h"

namespace qdn {
namespace aip {

class TextCharStyle : public TextWrapper<ATE::ICharStyle> {
  QDN_TEXT_WRAPPER(TextCharStyle, ATE::CharStyleRef)
  // A copy of the held SDK style: one more host reference.
  ATE::ICharStyle ateCharStyle() const { return sdk_; }
};

class TextParaStyle : public TextWrapper<ATE::IParaStyle> {
  QDN_TEXT_WRAPPER(TextParaStyle, ATE::ParaStyleRef)
  // A copy of the held SDK style: one more host reference.
  ATE::IParaStyle ateParaStyle() const { return sdk_; }
};

class TextCharStyleSet : public TextWrapper<ATE::ICharStyles> {
  QDN_TEXT_WRAPPER(TextCharStyleSet, ATE::CharStylesRef)
  // A copy of the held SDK list: one more host reference.
  ATE::ICharStyles ateCharStyles() const { return sdk_; }
};

class TextParaStyleSet : public TextWrapper<ATE::IParaStyles> {
  QDN_TEXT_WRAPPER(TextParaStyleSet, ATE::ParaStylesRef)
  // A copy of the held SDK list: one more host reference.
  ATE::IParaStyles ateParaStyles() const { return sdk_; }
};

}  // namespace aip
}  // namespace qdn
