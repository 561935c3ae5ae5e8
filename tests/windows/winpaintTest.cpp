// Painting: invalid areas, WM_PAINT and WM_ERASEBKGND, the frame of a
// captioned window, and the picture of a dialog with its controls (saved as
// a PNG file), with images of the plug-in's and the tests' resources drawn
// into it.

#include <afxwin.h>
#include <gdiplus.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "winTestModules.h"
#include "winTestWindow.h"

namespace {
namespace winpaintTest {

using namespace wintest;

// 0xAARRGGBB of a GDI colour.
uint32_t argb(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// --- Invalid areas and painting ------------------------------------------------------

// A window that records what its paints were asked to do.
class PaintRecorder : public CWnd {
 public:
  int paints = 0;
  int erases = 0;
  CRect lastPaint;
  CRect lastClipBox;

 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    ++paints;
    lastPaint = dc.m_ps.rcPaint;
    dc.GetClipBox(&lastClipBox);
  }
  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    ++erases;
    CRect box;
    dc->GetClipBox(&box);
    dc->FillSolidRect(&box, RGB(10, 20, 30));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintRecorder, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class WinPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"Painted", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr));
    pumpAll();
    window.paints = window.erases = 0;
  }
  void TearDown() override { window.DestroyWindow(); }

  PaintRecorder window;
};

TEST_F(WinPaintTest, AShownWindowIsPaintedWholeOnce) {
  PaintRecorder fresh;
  ASSERT_TRUE(fresh.CreateEx(0, nullptr, u"Fresh", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr));
  pumpAll();
  EXPECT_EQ(fresh.paints, 0) << "a hidden window is not painted";
  fresh.ShowWindow(SW_SHOWNA);
  pumpAll();
  EXPECT_EQ(fresh.paints, 1);
  EXPECT_EQ(fresh.erases, 1);
  EXPECT_EQ(fresh.lastPaint, CRect(0, 0, 50, 40));
  EXPECT_EQ(winauto::windowPixel(fresh.m_hWnd, 25, 20), argb(RGB(10, 20, 30)));
}

TEST_F(WinPaintTest, InvalidAreasGatherIntoOnePaintClippedToThem) {
  CRect a(10, 10, 20, 20), b(30, 5, 40, 15);
  window.InvalidateRect(a, FALSE);
  window.InvalidateRect(b, FALSE);
  CRect pending;
  EXPECT_TRUE(GetUpdateRect(window.m_hWnd, &pending, FALSE));
  EXPECT_EQ(pending, CRect(10, 5, 40, 20));
  pumpAll();
  EXPECT_EQ(window.paints, 1);
  EXPECT_EQ(window.erases, 0) << "no erase was asked for";
  EXPECT_EQ(window.lastPaint, CRect(10, 5, 40, 20));
  EXPECT_EQ(window.lastClipBox, CRect(10, 5, 40, 20));
  EXPECT_FALSE(GetUpdateRect(window.m_hWnd, &pending, FALSE));
}

TEST_F(WinPaintTest, UpdateWindowPaintsAtOnceAndValidatingCancelsAPaint) {
  window.Invalidate(TRUE);
  window.UpdateWindow();
  EXPECT_EQ(window.paints, 1);
  EXPECT_EQ(window.erases, 1);
  window.Invalidate(TRUE);
  window.ValidateRect(nullptr);
  pumpAll();
  EXPECT_EQ(window.paints, 1);
}

TEST_F(WinPaintTest, PaintingOutsideAPaintCycleCoversTheWholeClientArea) {
  PAINTSTRUCT ps{};
  CDC* dc = window.BeginPaint(&ps);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(CRect(ps.rcPaint), CRect(0, 0, 120, 80));
  EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSY), winauto::screenLogPixels());
  window.EndPaint(&ps);
}

// A window off the screen that is erased at BeginPaint (to be measured on,
// or to be copied from) shows what it filled, in the order it drew, to
// every use of its pixels: a context's reading, a copy into a bitmap, the
// automation's reading of a context and of the window's picture, and
// drawing over it. Each row starts from a fresh erase.
TEST_F(WinPaintTest, AHiddenWindowsFillsAreWhatReadingCopyingAndDrawingOverThemMeet) {
  PaintRecorder hidden;
  ASSERT_TRUE(hidden.CreateEx(0, nullptr, u"Hidden", WS_POPUP, 0, 0, 90, 70, nullptr, nullptr));
  const COLORREF erased = RGB(10, 20, 30), band = RGB(0, 200, 0), dot = RGB(250, 0, 120);
  // Erases the whole window, then fills its top band.
  const auto eraseAndFill = [&] {
    hidden.Invalidate(TRUE);
    PAINTSTRUCT ps{};
    CDC* dc = hidden.BeginPaint(&ps);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(band);
    const RECT top{0, 0, 90, 10};
    FillRect(dc->GetSafeHdc(), &top, brush);
    DeleteObject(brush);
    hidden.EndPaint(&ps);
  };
  // What each way of reading finds at a point of the client area.
  const struct {
    const char* reader;
    std::function<COLORREF(HDC, int, int)> read;
  } readers[] = {
      {"GetPixel", [](HDC dc, int x, int y) { return GetPixel(dc, x, y); }},
      {"a copy into a bitmap",
       [](HDC dc, int x, int y) {
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, 1, 1);
         HGDIOBJ old = SelectObject(memory, bitmap);
         BitBlt(memory, 0, 0, 1, 1, dc, x, y, SRCCOPY);
         const COLORREF c = GetPixel(memory, 0, 0);
         SelectObject(memory, old);
         DeleteObject(bitmap);
         DeleteDC(memory);
         return c;
       }},
      {"the automation's context pixel",
       [](HDC dc, int x, int y) {
         const uint32_t p = winauto::pixel(dc, x, y);
         return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
       }},
  };
  const auto rgb = [](COLORREF c) { return argb(c) & 0xFFFFFF; };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    eraseAndFill();
    HDC dc = ::GetDC(hidden.m_hWnd);
    EXPECT_EQ(rgb(r.read(dc, 5, 5)), rgb(band));
    EXPECT_EQ(rgb(r.read(dc, 60, 50)), rgb(erased));
    ::ReleaseDC(hidden.m_hWnd, dc);
  }
  {
    SCOPED_TRACE("the window's picture");
    eraseAndFill();
    EXPECT_EQ(winauto::windowPixel(hidden.m_hWnd, 5, 5), argb(band));
    EXPECT_EQ(winauto::windowPixel(hidden.m_hWnd, 60, 50), argb(erased));
  }
  {
    SCOPED_TRACE("drawing over the fills, then filling over that drawing");
    eraseAndFill();
    HDC dc = ::GetDC(hidden.m_hWnd);
    SetPixel(dc, 30, 5, dot);
    SetPixel(dc, 30, 40, dot);
    HBRUSH brush = CreateSolidBrush(erased);
    const RECT lower{0, 20, 90, 70};
    FillRect(dc, &lower, brush);
    DeleteObject(brush);
    EXPECT_EQ(GetPixel(dc, 30, 5), dot) << "drawn over the band";
    EXPECT_EQ(GetPixel(dc, 31, 5), band);
    EXPECT_EQ(GetPixel(dc, 30, 40), erased) << "filled over after it was drawn";
    EXPECT_EQ(GetPixel(dc, 60, 15), erased);
    ::ReleaseDC(hidden.m_hWnd, dc);
  }
  hidden.DestroyWindow();
}

// A child that draws only a small square where it is told, while its
// background is erased.
class SquareOnErase : public CWnd {
 public:
  CPoint spot{2, 2};
  int erases = 0;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc) {
    ++erases;
    dc->FillSolidRect(CRect(spot, CSize(4, 4)), RGB(200, 0, 0));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SquareOnErase, CWnd)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A transparent child (WS_EX_TRANSPARENT) lies over its parent's picture:
// what it does not draw shows the parent, and each erase starts it afresh.
TEST_F(WinPaintTest, ATransparentChildDrawsOverItsParentsBackground) {
  SquareOnErase child;
  ASSERT_TRUE(child.CreateEx(WS_EX_TRANSPARENT, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &window,
                             7));
  pumpAll();
  EXPECT_EQ(child.erases, 1);
  EXPECT_EQ(winauto::windowPixel(child.m_hWnd, 3, 3), argb(RGB(200, 0, 0)));
  EXPECT_EQ(winauto::windowPixel(child.m_hWnd, 20, 20), argb(RGB(10, 20, 30))) << "the parent shows through";
  child.spot = CPoint(30, 10);
  child.Invalidate(TRUE);
  pumpAll();
  EXPECT_EQ(winauto::windowPixel(child.m_hWnd, 3, 3), argb(RGB(10, 20, 30))) << "the old drawing is gone";
  EXPECT_EQ(winauto::windowPixel(child.m_hWnd, 31, 11), argb(RGB(200, 0, 0)));
  child.DestroyWindow();
}

TEST_F(WinPaintTest, AMessageOnlyWindowGivesAContextToMeasureTextWith) {
  wintest::TestWindow hidden;  // a message-only window
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hidden.handle(), &ps);
  ASSERT_NE(dc, nullptr);
  HFONT font = CreateFontW(-MulDiv(12, 96, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 7, 7};
  EXPECT_GT(DrawTextW(dc, u"Overflowing text", -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), 0);
  EXPECT_GT(r.right, 50);
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(hidden.handle(), &ps);
}

TEST_F(WinPaintTest, ACaptionedWindowHasAFrameAndItsCaptionShowsTheActivation) {
  wintest::TestWindow framed(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, u"Framed");
  CRect client, outer;
  GetClientRect(framed.handle(), &client);
  GetWindowRect(framed.handle(), &outer);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(client.Width(), outer.Width() - 2 * frame);
  EXPECT_EQ(client.Height(), outer.Height() - 2 * frame - caption);
  POINT origin{0, 0};
  ClientToScreen(framed.handle(), &origin);
  EXPECT_EQ(origin.x, outer.left + frame);
  EXPECT_EQ(origin.y, outer.top + frame + caption);
  SetActiveWindow(framed.handle());
  // The caption bar lies above the client area: negative client rows.
  EXPECT_EQ(winauto::windowPixel(framed.handle(), client.Width() / 2, -caption / 2 - 1) & 0xFFFFFF,
            argb(GetSysColor(COLOR_ACTIVECAPTION)) & 0xFFFFFF);
  SetActiveWindow(window.m_hWnd);
  EXPECT_EQ(winauto::windowPixel(framed.handle(), client.Width() / 2, -caption / 2 - 1) & 0xFFFFFF,
            argb(GetSysColor(COLOR_INACTIVECAPTION)) & 0xFFFFFF);
}

// A window on the screen holds its frame too, until its pixels are used: a
// frame painted again (the caption losing the activation) is met as last
// painted, by a read through its context, a copy into a bitmap and its
// picture alike, and a fill over part of the frame afterwards stays over it.
TEST_F(WinPaintTest, AFrameOnTheScreenIsMetAsLastPaintedWhereverItsPixelsAreRead) {
  wintest::TestWindow shown(nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, u"Shown");
  SetActiveWindow(shown.handle());
  pumpAll();
  SetActiveWindow(window.m_hWnd);  // the frame is painted again, inactive
  pumpAll();
  const int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  RECT outer{};
  GetWindowRect(shown.handle(), &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  const uint32_t bar = argb(GetSysColor(COLOR_INACTIVECAPTION)), face = argb(GetSysColor(COLOR_BTNFACE));
  const POINT inBar{width / 2, frame + caption / 2}, inBand{1, height / 2};
  {
    HDC dc = GetWindowDC(shown.handle());
    EXPECT_EQ(argb(GetPixel(dc, inBar.x, inBar.y)), bar);
    EXPECT_EQ(argb(GetPixel(dc, inBand.x, inBand.y)), face);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(argb(GetPixel(memory, inBar.x, inBar.y)), bar);
    EXPECT_EQ(argb(GetPixel(memory, inBand.x, inBand.y)), face);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(shown.handle(), dc);
  }
  // Painted again, then a fill over the left band's middle rows.
  SetActiveWindow(shown.handle());
  pumpAll();
  SetActiveWindow(window.m_hWnd);
  pumpAll();
  HDC dc = GetWindowDC(shown.handle());
  const RECT spot{0, height / 2 - 2, frame, height / 2 + 2};
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(dc, &spot, brush);
  DeleteObject(brush);
  ReleaseDC(shown.handle(), dc);
  HBITMAP picture = winauto::captureWindow(shown.handle());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(winauto::pixel(picture, inBar.x, inBar.y), bar);
  EXPECT_EQ(winauto::pixel(picture, inBand.x, inBand.y), argb(RGB(1, 2, 3)));
  EXPECT_EQ(winauto::pixel(picture, inBand.x, height / 2 + 3), face) << "the band below the fill";
  DeleteObject(picture);
}

// A window off the screen holds its title and close box with its frame's
// fills: whichever way its pixels are met, they are the caption that a
// window on the screen draws, and what is drawn over the caption later
// stays over it.
TEST_F(WinPaintTest, AHiddenWindowsHeldCaptionIsTheCaptionItWouldHaveDrawn) {
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  wintest::TestWindow onScreen(nullptr, style | WS_VISIBLE, u"Caption Ag");
  SetActiveWindow(window.m_hWnd);
  const int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  RECT outer{};
  GetWindowRect(onScreen.handle(), &outer);
  const int width = outer.right - outer.left, band = frame + caption;
  // The rows of the frame down to the caption's bottom, as a window on the
  // screen shows them.
  std::vector<uint32_t> expected;
  {
    HBITMAP picture = winauto::captureWindow(onScreen.handle());
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < band; ++y)
      for (int x = 0; x < width; ++x) expected.push_back(winauto::pixel(picture, x, y));
    DeleteObject(picture);
  }
  // The title is drawn in the caption's own colour somewhere.
  ASSERT_NE(std::count(expected.begin(), expected.end(), argb(GetSysColor(COLOR_INACTIVECAPTIONTEXT))), 0);

  // Reads the band's rows through the window's context, pixel by pixel.
  const auto readThroughContext = [&](HWND h) {
    std::vector<uint32_t> rows;
    HDC dc = GetWindowDC(h);
    for (int y = 0; y < band; ++y)
      for (int x = 0; x < width; ++x) rows.push_back(argb(GetPixel(dc, x, y)));
    ReleaseDC(h, dc);
    return rows;
  };
  const auto readPicture = [&](HWND h) {
    std::vector<uint32_t> rows;
    HBITMAP picture = winauto::captureWindow(h);
    for (int y = 0; y < band; ++y)
      for (int x = 0; x < width; ++x) rows.push_back(winauto::pixel(picture, x, y));
    DeleteObject(picture);
    return rows;
  };
  const struct {
    const char* way;
    std::function<void(HWND)> before;  // what happens after the hidden paint
    std::function<std::vector<uint32_t>(HWND)> read;
  } ways[] = {
      {"the window's picture", [](HWND) {}, readPicture},
      {"pixels read through its context", [](HWND) {}, readThroughContext},
      {"a copy of the band into a bitmap", [](HWND) {},
       [&](HWND h) {
         std::vector<uint32_t> rows;
         HDC dc = GetWindowDC(h);
         HDC memory = CreateCompatibleDC(dc);
         HBITMAP bitmap = CreateCompatibleBitmap(dc, width, band);
         HGDIOBJ old = SelectObject(memory, bitmap);
         BitBlt(memory, 0, 0, width, band, dc, 0, 0, SRCCOPY);
         for (int y = 0; y < band; ++y)
           for (int x = 0; x < width; ++x) rows.push_back(argb(GetPixel(memory, x, y)));
         SelectObject(memory, old);
         DeleteObject(bitmap);
         DeleteDC(memory);
         ReleaseDC(h, dc);
         return rows;
       }},
      {"a drawing in the client area first",
       [](HWND h) {
         HDC dc = GetDC(h);
         const RECT spot{2, 2, 12, 12};
         HBRUSH brush = CreateSolidBrush(RGB(0, 90, 0));
         FillRect(dc, &spot, brush);
         DeleteObject(brush);
         SetPixel(dc, 20, 20, RGB(90, 0, 0));
         ReleaseDC(h, dc);
       },
       readPicture},
      {"shown, so that its frame is painted again",
       [](HWND h) { SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW); },
       readPicture},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    wintest::TestWindow hidden(nullptr, style, u"Caption Ag");
    // Its frame painted while it is off the screen.
    RedrawWindow(hidden.handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    PAINTSTRUCT ps{};
    ASSERT_NE(BeginPaint(hidden.handle(), &ps), nullptr);
    EndPaint(hidden.handle(), &ps);
    way.before(hidden.handle());
    const std::vector<uint32_t> rows = way.read(hidden.handle());
    ASSERT_EQ(rows.size(), expected.size());
    EXPECT_EQ(std::inner_product(rows.begin(), rows.end(), expected.begin(), size_t(0), std::plus<>(),
                                 std::not_equal_to<>()),
              0u)
        << "pixels that differ from the caption drawn on the screen";
  }
  {
    SCOPED_TRACE("a fill over the caption after it was held");
    wintest::TestWindow hidden(nullptr, style, u"Caption Ag");
    RedrawWindow(hidden.handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    PAINTSTRUCT ps{};
    ASSERT_NE(BeginPaint(hidden.handle(), &ps), nullptr);
    EndPaint(hidden.handle(), &ps);
    HDC dc = GetWindowDC(hidden.handle());
    const RECT bar{0, frame, width, band};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
    ReleaseDC(hidden.handle(), dc);
    const std::vector<uint32_t> rows = readPicture(hidden.handle());
    EXPECT_EQ(std::count(rows.begin() + frame * width, rows.end(), argb(RGB(1, 2, 3))), (band - frame) * width);
  }
}

// --- A dialog with controls and images, and its picture ----------------------------------

// A window's picture, captured once, read at points of one of its
// descendants' client areas.
class Picture {
 public:
  Picture(HWND top, HWND area) : bitmap_(winauto::captureWindow(top)) {
    RECT outer{};
    GetWindowRect(top, &outer);
    POINT origin{0, 0};
    ClientToScreen(area, &origin);
    dx_ = origin.x - outer.left;
    dy_ = origin.y - outer.top;
  }
  ~Picture() { DeleteObject(bitmap_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  uint32_t at(int x, int y) const { return winauto::pixel(bitmap_, dx_ + x, dy_ + y); }

 private:
  HBITMAP bitmap_;
  int dx_ = 0;
  int dy_ = 0;
};

constexpr COLORREF kSwatch = RGB(200, 30, 60);
constexpr UINT kSwatchId = 301;

// An owner-drawn button that fills its item rectangle, inset by 2 pixels,
// with one colour.
class SwatchButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT draw) override {
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect r(draw->rcItem);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    r.DeflateRect(2, 2);
    dc->FillSolidRect(&r, kSwatch);
  }
};

constexpr int kPngId = 2505;  // one of the plug-in's images, 32 by 32 pixels
constexpr POINT kPngAt{8, 8};

// The plug-in's PNG resource decoded from a stream over a movable block;
// null when it cannot be had.
Gdiplus::Bitmap* pngResource() {
  HMODULE module = pluginModule();
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(kPngId), u"PNGI");
  if (!found) return nullptr;
  const DWORD size = SizeofResource(module, found);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(block), LockResource(LoadResource(module, found)), size);
  GlobalUnlock(block);
  Gdiplus::Bitmap* bitmap = nullptr;
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, FALSE, &stream) == S_OK) {
    bitmap = Gdiplus::Bitmap::FromStream(stream);
    stream->Release();
  }
  GlobalFree(block);
  if (bitmap && bitmap->GetLastStatus() != Gdiplus::Ok) {
    delete bitmap;
    bitmap = nullptr;
  }
  return bitmap;
}

// A child that draws a PNG image of the plug-in and the tests' SVG image.
class ImageView : public CWnd {
 protected:
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    dc.FillSolidRect(CRect(0, 0, 200, 80), RGB(255, 255, 255));
    drawPng(dc);
    drawSvg(dc);
  }
  void drawPng(CDC& dc) {
    if (Gdiplus::Bitmap* bitmap = pngResource()) {
      Gdiplus::Graphics graphics(dc.m_hDC);
      graphics.DrawImage(bitmap, kPngAt.x, kPngAt.y);
      delete bitmap;
    }
  }
  void drawSvg(CDC& dc) {
    HMODULE module = testModule();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(7001), u"SVG ");
    if (!found) return;
    const std::string svg(static_cast<const char*>(LockResource(LoadResource(module, found))), SizeofResource(module, found));
    winauto::drawSvg(dc.m_hDC, svg, RECT{100, 8, 164, 72});
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ImageView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

class SampleDialog : public CDialog {
 public:
  SampleDialog() : CDialog(20) {}
  CStatic label;
  CEdit edit;
  CButton ok, cancel, check;
  SwatchButton swatch;
  ImageView images;

  BOOL OnInitDialog() override {
    SetWindowText(u"Sample dialog");
    SetWindowPos(nullptr, 0, 0, 360, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CFont* font = GetFont();
    label.Create(u"Name of the frame to look for:", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(12, 12, 240, 28), this);
    edit.CreateEx(WS_EX_CLIENTEDGE, u"Edit", u"Headline", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                  CRect(12, 32, 240, 54), this, 201);
    check.Create(u"Skip locked and hidden frames", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                 CRect(12, 62, 240, 80), this, 202);
    swatch.Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(252, 12, 332, 80), this, kSwatchId);
    images.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(12, 90, 212, 170), this, 203);
    ok.Create(u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(172, 180, 252, 204), this, IDOK);
    cancel.Create(u"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, CRect(260, 180, 340, 204), this, IDCANCEL);
    for (CWnd* c : {static_cast<CWnd*>(&label), static_cast<CWnd*>(&edit), static_cast<CWnd*>(&check),
                    static_cast<CWnd*>(&ok), static_cast<CWnd*>(&cancel)})
      c->SetFont(font);
    check.SetCheck(BST_CHECKED);
    return CDialog::OnInitDialog();
  }
};

class DialogPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    AfxSetResourceHandle(pluginModule());
    ASSERT_TRUE(dialog.Create(20));
    dialog.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dialog.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    dialog.DestroyWindow();
    AfxSetResourceHandle(nullptr);
    Gdiplus::GdiplusShutdown(token_);
  }

  SampleDialog dialog;

 private:
  ULONG_PTR token_ = 0;
};

TEST_F(DialogPictureTest, AnOwnerDrawnButtonShowsItsColourWhereItDrewIt) {
  CRect r;
  dialog.swatch.GetWindowRect(&r);
  dialog.ScreenToClient(&r);
  // Inside the 2-pixel inset: the colour; on the inset: white.
  EXPECT_EQ(winauto::windowPixel(dialog.m_hWnd, r.left + 2, r.top + 2), argb(kSwatch));
  EXPECT_EQ(winauto::windowPixel(dialog.m_hWnd, r.right - 3, r.bottom - 3), argb(kSwatch));
  EXPECT_EQ(winauto::windowPixel(dialog.m_hWnd, r.left + 1, r.top + 1), argb(RGB(255, 255, 255)));
  EXPECT_EQ(winauto::windowPixel(dialog.swatch.m_hWnd, 40, 34), argb(kSwatch));
  EXPECT_EQ(winauto::windowPixel(dialog.m_hWnd, r.left - 1, r.top + 10), argb(GetSysColor(COLOR_BTNFACE)))
      << "the dialog's background around it";
}

TEST_F(DialogPictureTest, ThePngResourceIsDecodedAndDrawn) {
  // Every pixel of the image shows on the window as the image's colour
  // over the view's white.
  Gdiplus::Bitmap* bitmap = pngResource();
  ASSERT_NE(bitmap, nullptr);
  ASSERT_EQ(bitmap->GetWidth(), 32u);
  const Picture picture(dialog.m_hWnd, dialog.images.m_hWnd);
  int inked = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      Gdiplus::Color c;
      bitmap->GetPixel(x, y, &c);
      const int a = c.GetA();
      auto over = [a](int channel) { return (channel * a + 255 * (255 - a) + 127) / 255; };
      const uint32_t shown = picture.at(kPngAt.x + x, kPngAt.y + y);
      const int channels[3][2] = {{over(c.GetR()), int((shown >> 16) & 0xFF)},
                                  {over(c.GetG()), int((shown >> 8) & 0xFF)},
                                  {over(c.GetB()), int(shown & 0xFF)}};
      for (const auto& pair : channels) EXPECT_NEAR(pair[0], pair[1], 2) << x << "," << y;
      inked += a > 128;
    }
  }
  EXPECT_GT(inked, 50) << "the image is not empty";
  delete bitmap;
}

TEST_F(DialogPictureTest, TheSvgResourceIsRasterised) {
  // shapes.svg: a blue left half and a red circle at (30, 20), radius 8 of
  // 40, drawn into a 64 by 64 box at (100, 8).
  EXPECT_EQ(winauto::windowPixel(dialog.images.m_hWnd, 100 + 10, 8 + 32), argb(RGB(0x00, 0x50, 0xC8)));
  EXPECT_EQ(winauto::windowPixel(dialog.images.m_hWnd, 100 + 48, 8 + 32), argb(RGB(0xE0, 0x20, 0x20)));
  EXPECT_EQ(winauto::windowPixel(dialog.images.m_hWnd, 100 + 60, 8 + 4), argb(RGB(255, 255, 255)));
}

TEST_F(DialogPictureTest, TextIsDrawnWhereItWasMeasured) {
  CRect measured(0, 0, 1000, 0);
  {
    CClientDC dc(&dialog.label);
    CFont* old = dc.SelectObject(dialog.label.GetFont());
    dc.DrawText(u"Name of the frame to look for:", -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    dc.SelectObject(old);
  }
  // The ink of the label's text lies in the measured box and reaches its
  // right end within a couple of pixels.
  CRect ink(1000, 1000, -1, -1);
  CRect area;
  dialog.label.GetClientRect(&area);
  const uint32_t back = argb(GetSysColor(COLOR_BTNFACE));
  const Picture picture(dialog.m_hWnd, dialog.label.m_hWnd);
  for (int y = 0; y < area.bottom; ++y)
    for (int x = 0; x < area.right; ++x)
      if (picture.at(x, y) != back) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x + 1);
        ink.bottom = std::max<LONG>(ink.bottom, y + 1);
      }
  ASSERT_LT(ink.left, ink.right) << "the text was drawn";
  EXPECT_GE(ink.left, measured.left);
  EXPECT_LE(ink.right, measured.right);
  EXPECT_GE(ink.right, measured.right - 3);
  EXPECT_LE(ink.bottom, measured.bottom);
}

TEST_F(DialogPictureTest, TheDialogsPictureIsSavedAsPng) {
  qdntest::TempDir folder;
  const std::string path = folder.path() + "/dialog.png";
  ASSERT_TRUE(winauto::saveWindowPng(dialog.m_hWnd, path));
  const std::string bytes = qdntest::readBytes(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // A copy for a person to look at, beside the test program's files.
  winauto::saveWindowPng(dialog.m_hWnd, qdntest::screenshotFile("windows-sample-dialog.png"));
  EXPECT_FALSE(winauto::saveWindowPng(nullptr, folder.path() + "/none.png"));
  EXPECT_EQ(winauto::captureWindow(nullptr), nullptr);
}

}  // namespace winpaintTest
}  // namespace
