// What a window shows, taken once for tests that read many of its pixels
// (reading them one by one through the automation composes the whole
// top-level window for each).
#pragma once

#include <windows.h>

#include <cstdint>

namespace qdntest {

class WindowPicture {
 public:
  explicit WindowPicture(HWND window);
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;
  // 0xRRGGBB of a point.
  uint32_t at(int x, int y) const;
  // Whether any pixel of the rectangle differs from `background`.
  bool inked(const RECT& r, uint32_t background) const;

 private:
  HBITMAP bitmap_ = nullptr;
  POINT client_{};  // the client area's origin in the picture
};

}  // namespace qdntest
