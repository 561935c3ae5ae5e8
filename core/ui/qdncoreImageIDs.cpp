/*
 * Builds the image id records and converts them to and from the toolkit's flat id arrays. Two
 * tables of member pointers, one for PNG and one for SVG ids, fix which field sits at which index.
 * Both directions of a conversion walk the same table, so an id comes back to the field it left.
 * The rollover flag travels beside the ids: it enters a toolkit set as an argument and is not part
 * of what is read back.
 */
#include "qdncoreImageIDs.h"

#include "qdncoreImageWidget.h"

namespace qdn {
namespace core {

ImageIDs::ImageIDs() = default;

// The 3x and 4x fields aren't named here, so they keep the 0 of their member initializers.
ImageIDs::ImageIDs(uint16_t light1x, uint16_t light1_5x, uint16_t light2x, uint16_t dark1x, uint16_t dark1_5x,
                   uint16_t dark2x)
    : light1x(light1x), light1_5x(light1_5x), light2x(light2x), dark1x(dark1x), dark1_5x(dark1_5x), dark2x(dark2x) {}

ImageIDs::ImageIDs(uint16_t light1x, uint16_t light1_5x, uint16_t light2x, uint16_t light3x, uint16_t light4x,
                   uint16_t dark1x, uint16_t dark1_5x, uint16_t dark2x, uint16_t dark3x, uint16_t dark4x)
    : light1x(light1x),
      light1_5x(light1_5x),
      light2x(light2x),
      light3x(light3x),
      light4x(light4x),
      dark1x(dark1x),
      dark1_5x(dark1_5x),
      dark2x(dark2x),
      dark3x(dark3x),
      dark4x(dark4x) {}

ImageIDs::~ImageIDs() = default;

ImageWithRolloverIDs::ImageWithRolloverIDs() = default;

ImageWithRolloverIDs::ImageWithRolloverIDs(uint16_t light1x, uint16_t lightRollover1x, uint16_t dark1x,
                                           uint16_t darkRollover1x)
    : lightRollover1x(lightRollover1x), darkRollover1x(darkRollover1x) {
  // Base members can't stand in a derived class's initializer list, so they are assigned here;
  // this-> is needed because the parameters have the same names.
  this->light1x = light1x;
  this->dark1x = dark1x;
}

ImageWithRolloverIDs::~ImageWithRolloverIDs() = default;

SVGIDs::SVGIDs() = default;

SVGIDs::SVGIDs(uint16_t light, uint16_t dark) : light(light), dark(dark) {}

SVGIDs::~SVGIDs() = default;

SVGWithRolloverIDs::SVGWithRolloverIDs() = default;

SVGWithRolloverIDs::~SVGWithRolloverIDs() = default;

// --- Conversions ---------------------------------------------------------------------

namespace {

// The twenty ids in the toolkit's order, as members of the record.
uint16_t ImageWithRolloverIDs::*const kImageOrder[pui::ImageIDSet::kCount] = {
    &ImageWithRolloverIDs::light1x,         &ImageWithRolloverIDs::light1_5x,
    &ImageWithRolloverIDs::light2x,         &ImageWithRolloverIDs::light3x,
    &ImageWithRolloverIDs::light4x,         &ImageWithRolloverIDs::dark1x,
    &ImageWithRolloverIDs::dark1_5x,        &ImageWithRolloverIDs::dark2x,
    &ImageWithRolloverIDs::dark3x,          &ImageWithRolloverIDs::dark4x,
    &ImageWithRolloverIDs::lightRollover1x, &ImageWithRolloverIDs::lightRollover1_5x,
    &ImageWithRolloverIDs::lightRollover2x, &ImageWithRolloverIDs::lightRollover3x,
    &ImageWithRolloverIDs::lightRollover4x, &ImageWithRolloverIDs::darkRollover1x,
    &ImageWithRolloverIDs::darkRollover1_5x, &ImageWithRolloverIDs::darkRollover2x,
    &ImageWithRolloverIDs::darkRollover3x,  &ImageWithRolloverIDs::darkRollover4x};

// Must name exactly kCount members, like the table above: one too few would leave a null member
// pointer at the end, which the loops below would follow.
uint16_t SVGWithRolloverIDs::*const kSVGOrder[pui::SVGIDSet::kCount] = {
    &SVGWithRolloverIDs::light, &SVGWithRolloverIDs::dark, &SVGWithRolloverIDs::lightRollover,
    &SVGWithRolloverIDs::darkRollover};

}  // namespace

pui::ImageIDSet __toolkitImageIDs(const ImageWithRolloverIDs& ids, bool rolloverBackground) {
  pui::ImageIDSet set;
  // For example, index 7 takes dark2x and index 12 takes lightRollover2x.
  for (int index = 0; index < pui::ImageIDSet::kCount; ++index) set.ids[index] = ids.*kImageOrder[index];
  set.rolloverBackground = rolloverBackground;
  return set;
}

// The record has no field for set.rolloverBackground, so a caller that changes ids and writes them
// back must carry the flag itself.
ImageWithRolloverIDs __imageIDsOf(const pui::ImageIDSet& set) {
  ImageWithRolloverIDs ids;
  for (int index = 0; index < pui::ImageIDSet::kCount; ++index) ids.*kImageOrder[index] = set.ids[index];
  return ids;
}

pui::SVGIDSet __toolkitSVGIDs(const SVGWithRolloverIDs& ids, bool rolloverBackground) {
  pui::SVGIDSet set;
  for (int index = 0; index < pui::SVGIDSet::kCount; ++index) set.ids[index] = ids.*kSVGOrder[index];
  set.rolloverBackground = rolloverBackground;
  return set;
}

SVGWithRolloverIDs __svgIDsOf(const pui::SVGIDSet& set) {
  SVGWithRolloverIDs ids;
  for (int index = 0; index < pui::SVGIDSet::kCount; ++index) ids.*kSVGOrder[index] = set.ids[index];
  return ids;
}

}  // namespace core
}  // namespace qdn
