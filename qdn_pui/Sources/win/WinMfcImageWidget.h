// The images of buttons, labels and radio buttons: PNG resources at five
// scales for the light and the dark theme, each with a rollover variant, or
// SVG resources for the same four cases. The peers ask for the bitmap of
// the current theme, hover state and UI scale; PNG bitmaps are decoded on
// first use and kept per widget, SVG images are rendered once per image and
// background and kept for the process (WinMfcSvgImages.h).
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>

#include "qdnaipColor.h"
#include "qdnaipGeometry.h"
#include "WinMfcGdiPlusBitmap.h"

namespace qdn {
namespace pui {

// The PNG ids of an image widget: light 1x, 1.5x, 2x, 3x, 4x (0 to 4), dark
// (5 to 9), light rollover (10 to 14), dark rollover (15 to 19); 0 is none.
struct ImageIDSet {
  static constexpr int kCount = 20;
  static constexpr int kLight = 0;
  static constexpr int kDark = 5;
  static constexpr int kLightRollover = 10;
  static constexpr int kDarkRollover = 15;

  uint16_t ids[kCount] = {};
  // The widget shows a highlighted background while the pointer is over it.
  bool rolloverBackground = false;
};

// The SVG ids: light (0), dark (1), light rollover (2), dark rollover (3).
struct SVGIDSet {
  static constexpr int kCount = 4;
  uint16_t ids[kCount] = {};
  bool rolloverBackground = false;
};

class ImageWidget {
 public:
  ImageWidget();
  explicit ImageWidget(const ImageIDSet& ids);
  ImageWidget& operator=(const ImageWidget&) = delete;
  // Deletes the cached PNG bitmaps.
  virtual ~ImageWidget();

  virtual bool hasImage() const;
  virtual bool hasRolloverImage() const;
  virtual ImageIDSet imageIDs() const;
  // Stores the ids, drops the cached bitmaps and redraws the widget.
  virtual void setImageIDs(const ImageIDSet& ids);
  virtual bool hasPNGImage() const;
  virtual bool hasPNGRolloverImage() const;
  virtual SVGIDSet svgIDs() const;
  // Stores the ids and redraws the widget; rendered SVG images are kept.
  virtual void setSVGIDs(const SVGIDSet& ids);
  virtual bool hasSVGImage() const;
  virtual bool hasSVGRolloverImage() const;

  // The bitmap of each case for the UI scale `scale`: `bitmap` is the held
  // bitmap (its GDI+ bitmap may be null when the resource did not decode),
  // `bitmapScale` the scale it was drawn for. `background` (may be null)
  // is what an SVG image is rendered over. False when no bitmap could be
  // had; the outputs are then untouched.
  virtual bool lightImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                          const aip::Color* background);
  virtual bool lightRolloverImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                                  const aip::Color* background);
  virtual bool darkImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                         const aip::Color* background);
  virtual bool darkRolloverImage(double scale, CGdiPlusBitmapResource*& bitmap, double& bitmapScale,
                                 const aip::Color* background);

  // The size in points SVG images are rendered at: the own render size when
  // set, else the widget's frame size.
  aip::Size svgRenderSize();

 protected:
  // Starts as the default, then takes the other's render size and either
  // its SVG ids (when it has SVG images) or its PNG ids; the cache starts
  // empty.
  ImageWidget(const ImageWidget& other);

 private:
  // The family's getter: SVG id `svgIndex` when `useSVG`, else the PNG step
  // for the scale among the five ids from `first`.
  bool image(bool useSVG, int svgIndex, int first, double scale, CGdiPlusBitmapResource*& bitmap,
             double& bitmapScale, const aip::Color* background);
  void dropCache();
  // Redraws the widget this mixin belongs to.
  void redraw();

  ImageIDSet png_;
  SVGIDSet svg_;
  aip::Size renderSize_;
  CGdiPlusBitmapResource* cache_[ImageIDSet::kCount] = {};
};

}  // namespace pui
}  // namespace qdn
