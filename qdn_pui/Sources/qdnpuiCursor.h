// Mouse cursors made from the plug-in's PNG images, one per UI scale.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

#include "qdnaipGeometry.h"

namespace qdn {
namespace pui {

// A cursor in up to five sizes, for the UI scales 1x, 1.5x, 2x, 3x and 4x,
// built from "PNGI" resources of the plug-in, with one hot spot given in 1x
// pixels. Setting it picks the size that fits the active window's UI scale.
class Cursor {
 public:
  static constexpr int kSizes = 5;

  // Builds the cursors in the order of the sizes, up to the first id that
  // is 0 or whose cursor cannot be made. Nothing is built while the
  // user-interface plug-in object does not exist.
  Cursor(const std::array<uint16_t, kSizes>& ids, const aip::Point& hotSpot);
  // Destroys each cursor that was made.
  virtual ~Cursor();
  Cursor(const Cursor&) = delete;
  Cursor& operator=(const Cursor&) = delete;

  // Makes the best-fitting cursor current: the largest size made whose
  // scale threshold the active window's UI scale passes, else the 1x one;
  // nothing when none was made.
  virtual void set();

  // The cursor made for a size (0: 1x ... 4: 4x); null when none was.
  HCURSOR cursor(int size) const { return size >= 0 && size < kSizes ? cursors_[size] : nullptr; }

 private:
  std::array<uint16_t, kSizes> ids_;
  aip::Point hotSpot_;
  HCURSOR cursors_[kSizes] = {};
};

}  // namespace pui
}  // namespace qdn
