/*
 * Chooses and supplies the bitmap a widget paints for its theme, hover state and UI scale. The
 * four public getters pass their SVG index and the first of their five PNG ids to one shared
 * routine, which either renders an SVG or picks a PNG step and loads it into a per-widget cache.
 * That cache is indexed like the PNG ids, so replacing the ids has to empty it before the redraw.
 * Callers borrow PNG bitmaps: the pointers last only until the ids are replaced or the widget is
 * destroyed.
 */
#include "WinMfcImageWidget.h"

#include <combaseapi.h>

#include <cmath>
#include <cstring>

#include "WinMfcSvgImages.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiWidget.h"

namespace qdn {
namespace pui {

namespace {

// The scale steps of the five PNG ids of one case, the largest first: the
// UI scale must be above the threshold and the step's id set.
struct ScaleStep {
  int offset;
  double threshold;
  double scale;
};
// The first match wins, so the order matters. A scale of exactly 1.5 is not above 1.51 and takes
// the 1.5x step, while 1.6 asks for 2x first.
constexpr ScaleStep kSteps[] = {{4, 3.01, 4.0}, {3, 2.01, 3.0}, {2, 1.51, 2.0}, {1, 1.01, 1.5}};

}  // namespace

// --- Construction ------------------------------------------------------------------------------

ImageWidget::ImageWidget() = default;

ImageWidget::ImageWidget(const ImageIDSet& ids) : png_(ids) {}

ImageWidget::ImageWidget(const ImageWidget& other) : renderSize_(other.renderSize_) {
  if (other.hasSVGImage())
    svg_ = other.svg_;
  else if (other.hasPNGImage())
    png_ = other.png_;
}

ImageWidget::~ImageWidget() { dropCache(); }

void ImageWidget::dropCache() {
  for (CGdiPlusBitmapResource*& slot : cache_) {
    delete slot;
    slot = nullptr;
  }
}

// The cast goes sideways from this mixin to the widget base of the same object; an object without
// that base gives null and nothing is redrawn.
void ImageWidget::redraw() {
  if (auto* widget = dynamic_cast<Widget*>(this)) widget->update();
}

// --- Ids ------------------------------------------------------------------------------------------

bool ImageWidget::hasPNGImage() const {
  for (uint16_t id : png_.ids)
    if (id) return true;
  return false;
}

bool ImageWidget::hasPNGRolloverImage() const {
  // Runs through both rollover groups, ids 10 to 19, so a dark rollover id alone is enough. This
  // relies on those groups being the last in the array.
  for (int i = ImageIDSet::kLightRollover; i < ImageIDSet::kCount; ++i)
    if (png_.ids[i]) return true;
  return false;
}

bool ImageWidget::hasSVGImage() const {
  for (uint16_t id : svg_.ids)
    if (id) return true;
  return false;
}

bool ImageWidget::hasSVGRolloverImage() const { return svg_.ids[2] || svg_.ids[3]; }

bool ImageWidget::hasImage() const { return hasPNGImage() || hasSVGImage(); }

bool ImageWidget::hasRolloverImage() const { return hasPNGRolloverImage() || hasSVGRolloverImage(); }

ImageIDSet ImageWidget::imageIDs() const { return png_; }

void ImageWidget::setImageIDs(const ImageIDSet& ids) {
  png_ = ids;
  dropCache();
  redraw();
}

SVGIDSet ImageWidget::svgIDs() const { return svg_; }

void ImageWidget::setSVGIDs(const SVGIDSet& ids) {
  svg_ = ids;
  // The bitmap cache stays, since it holds PNG pictures only.
  redraw();
}

aip::Size ImageWidget::svgRenderSize() {
  // One nonzero dimension is enough for the own size to count: 0 by 20 is returned as it is,
  // without the frame filling in the width.
  if (std::fabs(renderSize_.width) >= 1e-6 || std::fabs(renderSize_.height) >= 1e-6) return renderSize_;
  if (auto* widget = dynamic_cast<Widget*>(this)) {
    const aip::Rect frame = widget->frame();
    return aip::Size(frame.size.width, frame.size.height);
  }
  return renderSize_;
}

// --- Bitmaps ----------------------------------------------------------------------------------

bool ImageWidget::lightImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                             const aip::Color* background) {
  return image(hasSVGImage(), 0, ImageIDSet::kLight, scale, bitmap, bitmapScale, background);
}

bool ImageWidget::darkImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                            const aip::Color* background) {
  return image(hasSVGImage(), 1, ImageIDSet::kDark, scale, bitmap, bitmapScale, background);
}

bool ImageWidget::lightRolloverImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                                     const aip::Color* background) {
  // Only the rollover SVG ids decide here, so a widget with plain SVG ids and PNG rollover ids
  // still takes its rollover from the PNGs.
  return image(hasSVGRolloverImage(), 2, ImageIDSet::kLightRollover, scale, bitmap, bitmapScale, background);
}

bool ImageWidget::darkRolloverImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                                    const aip::Color* background) {
  return image(hasSVGRolloverImage(), 3, ImageIDSet::kDarkRollover, scale, bitmap, bitmapScale, background);
}

bool ImageWidget::image(bool useSVG, int svgIndex, int first, double scale, CGdiPlusBitmapResource*& bitmap,
                        double& bitmapScale, const aip::Color* background) {
  if (useSVG) {
    CGdiPlusBitmapResource* rendered = nullptr;
    // A failed rendering ends the request without trying the PNG ids. The local pointer keeps the
    // caller's outputs untouched in that case.
    if (!rasterizeSVG(svg_.ids[svgIndex], svgRenderSize(), scale, &rendered, background)) return false;
    bitmap = rendered;
    bitmapScale = scale;
    return true;
  }
  // A missing large image falls back to the next smaller step that is set;
  // 1x is taken even without an id.
  int offset = 0;
  double stepScale = 1.0;
  for (const ScaleStep& step : kSteps) {
    // With dark ids (first is 5) and scale 1.75, the 2x step tries id 7; if that is 0, the 1.5x
    // step tries id 6, and failing that slot 5 is used at 1.0.
    if (scale > step.threshold && png_.ids[first + step.offset]) {
      offset = step.offset;
      stepScale = step.scale;
      break;
    }
  }
  const int slot = first + offset;
  if (!cache_[slot]) {
    cache_[slot] = new CGdiPlusBitmapResource;
    // A picture that could not be read is read again at the next drawing;
    // one that was read and did not decode stays empty until the ids
    // change.
    if (!loadPNGResource(png_.ids[slot], cache_[slot])) {
      delete cache_[slot];
      cache_[slot] = nullptr;
      return false;
    }
  }
  bitmap = cache_[slot];
  // Reports the scale of the step found, not the one asked for: a request at 1.75 served by the 2x
  // picture gives 2.0.
  bitmapScale = stepScale;
  return true;
}

}  // namespace pui
}  // namespace qdn
