#include "qdnTestPicture.h"

#include <winauto.h>

namespace qdntest {

// The picture is the top-level window's, as the pixels read one by one are:
// what shows at a point of the window, drawn over by its children and
// through where it draws nothing.
WindowPicture::WindowPicture(HWND window) {
  HWND top = ::GetAncestor(window, GA_ROOT);
  if (!top) top = window;
  bitmap_ = winauto::captureWindow(top);
  RECT frame{};
  ::GetWindowRect(top, &frame);
  ::ClientToScreen(window, &client_);
  client_.x -= frame.left;
  client_.y -= frame.top;
}

WindowPicture::~WindowPicture() { ::DeleteObject(bitmap_); }

uint32_t WindowPicture::at(int x, int y) const {
  return winauto::pixel(bitmap_, x + client_.x, y + client_.y) & 0xFFFFFF;
}

bool WindowPicture::inked(const RECT& r, uint32_t background) const {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (at(x, y) != background) return true;
  return false;
}

}  // namespace qdntest
