// The pixels of the PNG pictures that vorlane-host saves (--screenshots),
// for the product's end-to-end tests that look at them.
#pragma once

#include <gdiplus.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestSupport.h"

namespace vorle2e {

// The pixels of a PNG file (0xRRGGBB), row by row; empty when it cannot be
// read.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // How many pixels of row `y` have the colour.
  int inRow(int y, uint32_t rgb) const {
    int n = 0;
    for (int x = 0; x < width; ++x) n += at(x, y) == rgb;
    return n;
  }
};

inline Picture readPicture(const std::string& path) {
  Picture out;
  const std::string png = qdntest::readBytes(path);
  if (png.empty()) return out;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return out;
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, png.size());
  if (void* memory = ::GlobalLock(block)) {
    std::copy(png.begin(), png.end(), static_cast<char*>(memory));
    IStream* stream = nullptr;
    if (::CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK) {
      std::unique_ptr<Gdiplus::Bitmap> bitmap(Gdiplus::Bitmap::FromStream(stream, FALSE));
      stream->Release();
      if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) {
        out.width = static_cast<int>(bitmap->GetWidth());
        out.height = static_cast<int>(bitmap->GetHeight());
        for (int y = 0; y < out.height; ++y)
          for (int x = 0; x < out.width; ++x) {
            Gdiplus::Color c;
            bitmap->GetPixel(x, y, &c);
            out.pixels.push_back(c.GetValue() & 0xFFFFFF);
          }
      }
    }
    ::GlobalUnlock(block);
  }
  ::GlobalFree(block);
  Gdiplus::GdiplusShutdown(token);
  return out;
}

// The relative luminance of a colour, 0 (black) to 1 (white), as contrast
// for readability is measured.
inline double luminance(uint32_t rgb) {
  auto channel = [](uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double contrast(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of the rectangle (clipped to the picture) that stand out from
// its background, its most frequent colour, by a contrast of at least
// `least` (4.5 unless said): the ink of text that can be read there.
inline int readableInk(const Picture& picture, int left, int top, int width, int height, double least = 4.5) {
  const int right = std::min(left + width, picture.width), bottom = std::min(top + height, picture.height);
  left = std::max(left, 0);
  top = std::max(top, 0);
  std::map<uint32_t, int> counts;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ++counts[picture.at(x, y)];
  if (counts.empty()) return 0;
  const uint32_t background =
      std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
  int ink = 0;
  for (const auto& [rgb, count] : counts)
    if (contrast(rgb, background) >= least) ink += count;
  return ink;
}

}  // namespace vorle2e
