// Not public API: what the handles of image-bearing widgets (buttons,
// labels) share: the conversions of their id sets to and from the
// toolkit's, and the image and click operations on the toolkit widget. Each
// answers its neutral value for a null toolkit widget.
#pragma once

#include "WinMfcImageWidget.h"
#include "qdncoreCallback.h"
#include "qdncoreImageIDs.h"

namespace qdn {
namespace pui {
class ClickWidget;
}  // namespace pui

namespace core {

// Toolkit ids 0 to 9 are the ten ids in order, 10 to 19 the rollover ids.
pui::ImageIDSet __toolkitImageIDs(const ImageWithRolloverIDs& ids, bool rolloverBackground);
ImageWithRolloverIDs __imageIDsOf(const pui::ImageIDSet& ids);
// Light, dark, light rollover, dark rollover.
pui::SVGIDSet __toolkitSVGIDs(const SVGWithRolloverIDs& ids, bool rolloverBackground);
SVGWithRolloverIDs __svgIDsOf(const pui::SVGIDSet& ids);

ImageWithRolloverIDs __imageIDs(const pui::ImageWidget* widget);
// The widget's current rollover-background flag goes with the new ids.
void __setImageIDs(pui::ImageWidget* widget, const ImageWithRolloverIDs& ids);
SVGWithRolloverIDs __svgIDs(const pui::ImageWidget* widget);
void __setSVGIDs(pui::ImageWidget* widget, const SVGWithRolloverIDs& ids);
// Either set's flag.
bool __hasRolloverBackground(const pui::ImageWidget* widget);
// Both sets, stored back with their current ids.
void __setRolloverBackground(pui::ImageWidget* widget, bool rolloverBackground);

// The click mixin's operations; a setter hands over a clone of `callback`
// (null: none).
void __click(pui::ClickWidget* widget);
void __doubleClick(pui::ClickWidget* widget);
Callback* __clickCallback(const pui::ClickWidget* widget);
Callback* __doubleClickCallback(const pui::ClickWidget* widget);
void __setClickCallback(pui::ClickWidget* widget, const Callback* callback);
void __setDoubleClickCallback(pui::ClickWidget* widget, const Callback* callback);

}  // namespace core
}  // namespace qdn
