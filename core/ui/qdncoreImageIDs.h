// The resource ids of a widget's images: PNG images (resource type "PNGI")
// for the light and the dark theme at five UI scales, optionally with
// rollover (hover) variants, and SVG images for the same cases. An id of 0
// means no image; the widget draws the image of the nearest smaller scale
// that has one. Whether a rollover shows a highlighted background belongs
// to the widget, not to these values.
#pragma once

#include <cstdint>

namespace qdn {
namespace core {

class ImageIDs {
 public:
  // Every id 0.
  ImageIDs();
  // The 1x, 1.5x and 2x ids of both themes; the 3x and 4x ids 0.
  ImageIDs(uint16_t light1x, uint16_t light1_5x, uint16_t light2x, uint16_t dark1x, uint16_t dark1_5x,
           uint16_t dark2x);
  ImageIDs(uint16_t light1x, uint16_t light1_5x, uint16_t light2x, uint16_t light3x, uint16_t light4x,
           uint16_t dark1x, uint16_t dark1_5x, uint16_t dark2x, uint16_t dark3x, uint16_t dark4x);
  ImageIDs(const ImageIDs& other) = default;
  ImageIDs& operator=(const ImageIDs& other) = default;
  virtual ~ImageIDs();

  uint16_t light1x = 0, light1_5x = 0, light2x = 0, light3x = 0, light4x = 0;
  uint16_t dark1x = 0, dark1_5x = 0, dark2x = 0, dark3x = 0, dark4x = 0;
};

class ImageWithRolloverIDs : public ImageIDs {
 public:
  // Every id 0.
  ImageWithRolloverIDs();
  // The 1x ids of both themes and their rollovers; every other id 0, so
  // that every scale draws the 1x images.
  ImageWithRolloverIDs(uint16_t light1x, uint16_t lightRollover1x, uint16_t dark1x, uint16_t darkRollover1x);
  ImageWithRolloverIDs(const ImageWithRolloverIDs& other) = default;
  ImageWithRolloverIDs& operator=(const ImageWithRolloverIDs& other) = default;
  ~ImageWithRolloverIDs() override;

  uint16_t lightRollover1x = 0, lightRollover1_5x = 0, lightRollover2x = 0, lightRollover3x = 0,
           lightRollover4x = 0;
  uint16_t darkRollover1x = 0, darkRollover1_5x = 0, darkRollover2x = 0, darkRollover3x = 0,
           darkRollover4x = 0;
};

class SVGIDs {
 public:
  // Both ids 0.
  SVGIDs();
  SVGIDs(uint16_t light, uint16_t dark);
  SVGIDs(const SVGIDs& other) = default;
  SVGIDs& operator=(const SVGIDs& other) = default;
  virtual ~SVGIDs();

  uint16_t light = 0, dark = 0;
};

class SVGWithRolloverIDs : public SVGIDs {
 public:
  // Every id 0.
  SVGWithRolloverIDs();
  SVGWithRolloverIDs(const SVGWithRolloverIDs& other) = default;
  SVGWithRolloverIDs& operator=(const SVGWithRolloverIDs& other) = default;
  ~SVGWithRolloverIDs() override;

  uint16_t lightRollover = 0, darkRollover = 0;
};

}  // namespace core
}  // namespace qdn
