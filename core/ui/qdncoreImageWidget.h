// Not public API: the conversions of the public image id sets to and from
// the toolkit's.
#pragma once

#include "WinMfcImageWidget.h"
#include "qdncoreImageIDs.h"

namespace qdn {
namespace core {

// Toolkit ids 0 to 9 are the ten ids in order, 10 to 19 the rollover ids.
pui::ImageIDSet __toolkitImageIDs(const ImageWithRolloverIDs& ids, bool rolloverBackground);
ImageWithRolloverIDs __imageIDsOf(const pui::ImageIDSet& ids);
// Light, dark, light rollover, dark rollover.
pui::SVGIDSet __toolkitSVGIDs(const SVGWithRolloverIDs& ids, bool rolloverBackground);
SVGWithRolloverIDs __svgIDsOf(const pui::SVGIDSet& ids);

}  // namespace core
}  // namespace qdn
