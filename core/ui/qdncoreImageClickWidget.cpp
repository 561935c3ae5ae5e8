/*
 * Gives clickable image widgets their public click, double-click and image calls. Each call casts
 * the handle's toolkit object to the interface it needs, ClickWidget for clicks or ImageWidget for
 * pictures, and falls back to null, false or an empty set when the cast fails. PNG and SVG ids are
 * kept as two sets, each with its own rollover background flag, which the image calls keep in
 * step.
 */
#include "qdncoreImageClickWidget.h"

#include "qdncoreImageWidget.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace core {

namespace {

// Null covers both a missing object and one that takes no clicks. Double clicks use this cast too.
pui::ClickWidget* clickable(const Widget& handle) {
  return dynamic_cast<pui::ClickWidget*>(__toolkitObject(handle));
}

pui::ImageWidget* images(const Widget& handle) { return dynamic_cast<pui::ImageWidget*>(__toolkitObject(handle)); }

}  // namespace

// --- Clicks --------------------------------------------------------------------------

void __ClickWidget::click() {
  if (pui::ClickWidget* widget = clickable(*this)) widget->click();
}

Callback* __ClickWidget::clickCallback() const {
  pui::ClickWidget* widget = clickable(*this);
  return widget ? widget->clickCallback() : nullptr;
}

void __ClickWidget::setClickCallback(const Callback* callback) {
  if (pui::ClickWidget* widget = clickable(*this)) widget->setClickCallback(callback ? callback->clone() : nullptr);
}

void __ImageDoubleClickWidget::doubleClick() {
  if (pui::ClickWidget* widget = clickable(*this)) widget->doubleClick();
}

Callback* __ImageDoubleClickWidget::doubleClickCallback() const {
  pui::ClickWidget* widget = clickable(*this);
  return widget ? widget->doubleClickCallback() : nullptr;
}

void __ImageDoubleClickWidget::setDoubleClickCallback(const Callback* callback) {
  if (pui::ClickWidget* widget = clickable(*this))
    widget->setDoubleClickCallback(callback ? callback->clone() : nullptr);
}

// --- Images --------------------------------------------------------------------------

ImageWithRolloverIDs __ImageClickWidget::imageIDs() const {
  pui::ImageWidget* widget = images(*this);
  return widget ? __imageIDsOf(widget->imageIDs()) : ImageWithRolloverIDs();
}

void __ImageClickWidget::setImageIDs(const ImageWithRolloverIDs& ids) {
  // The new ids are combined with the flag the view holds now, so changing the pictures does not
  // change the rollover background.
  if (pui::ImageWidget* widget = images(*this))
    widget->setImageIDs(__toolkitImageIDs(ids, widget->imageIDs().rolloverBackground));
}

SVGWithRolloverIDs __ImageClickWidget::svgIDs() const {
  pui::ImageWidget* widget = images(*this);
  return widget ? __svgIDsOf(widget->svgIDs()) : SVGWithRolloverIDs();
}

void __ImageClickWidget::setSVGIDs(const SVGWithRolloverIDs& ids) {
  if (pui::ImageWidget* widget = images(*this))
    widget->setSVGIDs(__toolkitSVGIDs(ids, widget->svgIDs().rolloverBackground));
}

bool __ImageClickWidget::hasRolloverBackground() const {
  pui::ImageWidget* widget = images(*this);
  // One flag is enough: PNG off and SVG on still answers true.
  return widget && (widget->imageIDs().rolloverBackground || widget->svgIDs().rolloverBackground);
}

// Both sets are stored back with their ids, which drops the cached bitmaps
// and redraws the widget.
void __ImageClickWidget::setRolloverBackground(bool rolloverBackground) {
  pui::ImageWidget* widget = images(*this);
  if (!widget) return;
  // Works on a copy, so the ids survive and the flag alone differs when the set is stored back.
  pui::ImageIDSet pngs = widget->imageIDs();
  pngs.rolloverBackground = rolloverBackground;
  widget->setImageIDs(pngs);
  pui::SVGIDSet svgs = widget->svgIDs();
  svgs.rolloverBackground = rolloverBackground;
  widget->setSVGIDs(svgs);
}

}  // namespace core
}  // namespace qdn
