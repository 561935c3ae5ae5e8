// A memory device context over a 32-bit bitmap for the drawing tests of the
// Windows layer, with helpers that read what was drawn.
#pragma once

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <string>

namespace wintest {

class TestCanvas {
 public:
  TestCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255)) : width_(width), height_(height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    old_ = SelectObject(dc, bitmap);
    clear(fill);
  }
  ~TestCanvas() {
    SelectObject(dc, old_);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  TestCanvas(const TestCanvas&) = delete;
  TestCanvas& operator=(const TestCanvas&) = delete;

  void clear(COLORREF fill) {
    const RECT all{0, 0, width_, height_};
    HBRUSH b = CreateSolidBrush(fill);
    FillRect(dc, &all, b);
    DeleteObject(b);
  }

  COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }

  // The smallest rectangle holding every pixel that differs from `background`
  // (empty when there is none).
  RECT inkBounds(COLORREF background = RGB(255, 255, 255)) const {
    RECT r{width_, height_, 0, 0};
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        if (at(x, y) == background) continue;
        if (x < r.left) r.left = x;
        if (y < r.top) r.top = y;
        if (x + 1 > r.right) r.right = x + 1;
        if (y + 1 > r.bottom) r.bottom = y + 1;
      }
    }
    if (r.right <= r.left) r = RECT{0, 0, 0, 0};
    return r;
  }

  // How many pixels of the area have the colour.
  int count(COLORREF color, RECT area) const {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) n += at(x, y) == color;
    }
    return n;
  }
  int count(COLORREF color) const { return count(color, RECT{0, 0, width_, height_}); }

  int width() const { return width_; }
  int height() const { return height_; }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;

 private:
  int width_;
  int height_;
  HGDIOBJ old_ = nullptr;
};

// Checks that a test leaves no GDI object or context behind.
class GdiLeakCheck : public ::testing::Test {
 protected:
  void SetUp() override { before_ = winauto::gdiObjectCount(); }
  void TearDown() override { EXPECT_EQ(winauto::gdiObjectCount(), before_) << "GDI objects left behind"; }

 private:
  size_t before_ = 0;
};

inline std::string hex(COLORREF c) {
  char text[16];
  snprintf(text, sizeof text, "%06X", static_cast<unsigned>(c));
  return text;
}

}  // namespace wintest
