// The HTML view: an SVG resource put into a page, loaded by a hidden view
// under a message-only window and captured through the document's view
// object into a DIB section, then cut out with GDI+; and automation strings.

#include <afxhtml.h>
#include <gdiplus.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <string>

#include "winTestModules.h"
#include "winTestWindow.h"

namespace {

// A browser view is created under a hidden host window and sent to a blank page, and messages are
// dispatched until its completion callback sets a flag. Only then is there a document, whose body
// receives the SVG page as inner HTML. The document draws itself into a 24-bit DIB section, from
// which GDI+ cuts the image and reads single pixels. Interface pointers and strings obtained on
// the way are released by hand. Automation strings are also tested on their own, without a view.
class SvgView : public CHtmlView {
 public:
  bool complete = false;
  std::u16string completedUrl;
  void OnDocumentComplete(LPCWSTR url) override {
    complete = true;
    completedUrl = url;
  }
};

// The page of an SVG image in a w x h box over a background, as the image
// widget writes it.
std::string svgPageOf(const std::string& svg, int w, int h, int pad, int r, int g, int b) {
  const std::string color = std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
  // The colour is used twice, for the body and for the bottom border of an empty block behind the
  // content. That border is h + pad high, 64 + 32 = 96 in the test below, so the ground is covered
  // beyond the image box. The SVG text goes in unescaped, as markup.
  return "<html>\t<head>\t\t<style media=\"all\">\t\t\tbody\t\t\t{\t\t\t\tmargin: 0;\t\t\t\tpadding: 0;"
         "\t\t\t\twidth: 100%;\t\t\t\theight: 100%;\t\t\t\tbackground-color: rgb(" + color + ");\t\t\t}"
         "\t\t\t.force_bg:before\t\t\t{\t\t\t\tcontent: '';\t\t\t\tdisplay: block;\t\t\t\tposition: absolute;"
         "\t\t\t\ttop: 0;\t\t\t\tright: 0;\t\t\t\tleft: 0;\t\t\t\tz-index: -1;\t\t\t\tborder-bottom: " +
         std::to_string(h + pad) + "px solid rgb(" + color + ");\t\t\t}\t\t</style>\t</head>\t<body>"
         "\t\t<div class=\"force_bg\" style=\"\t\t\twidth: " + std::to_string(w) + "px;\t\t\theight: " +
         std::to_string(h) + "px;\t\t\toverflow: hidden;\"\t\t>\t\t\t" + svg + "\t\t</div>\t</body></html>";
}

class HtmlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gdiplus::GdiplusStartupInput input;
    // The token is kept for the matching shutdown in TearDown.
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.lpszClassName = u"HtmlViewTestHost";
    // The result is not checked: the class stays registered after the first test, so registering
    // it again fails, and the window creation below tells whether it is usable.
    RegisterClassExW(&wc);
    ASSERT_TRUE(host.CreateEx(0, u"HtmlViewTestHost", u"HtmlViewTestHost", 0, -10, -10, 10, 10, HWND_MESSAGE, nullptr));
  }
  void TearDown() override {
    // The child goes before its parent, and GDI+ last. The bitmaps are gone by then, since a test
    // body's locals are destroyed before TearDown runs.
    view.DestroyWindow();
    host.DestroyWindow();
    Gdiplus::GdiplusShutdown(token_);
  }

  // Loads about:blank, dispatching the thread's messages until it is done.
  void load() {
    ASSERT_TRUE(view.Create(nullptr, u"__WinMfcHtmlSvgHelper", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10),
                            &host, 32000));
    ASSERT_NE(view.m_pBrowserApp, nullptr);
    view.m_pBrowserApp->put_Silent(VARIANT_TRUE);
    EXPECT_TRUE(view.GetSilent());
    view.Navigate2(u"about:blank");
    EXPECT_EQ(view.GetHtmlDocument(), nullptr) << "not loaded before the messages are taken";
    // Navigation finishes only while messages are dispatched, as the callback arrives that way.
    // The limit of 1000 rounds turns a load that never completes into a failure instead of a hang.
    for (int spins = 0; !view.complete && spins < 1000; ++spins) {
      MSG msg{};
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    ASSERT_TRUE(view.complete);
  }

  // The body of the view's document, through the document interface as
  // the image widget asks for it; the caller releases it.
  IHTMLElement* body() {
    LPDISPATCH document = view.GetHtmlDocument();
    if (!document) return nullptr;
    IHTMLDocument2* html = nullptr;
    IHTMLElement* element = nullptr;
    // A successful query adds a reference, released again inside the block. The element holds its
    // own, so it outlives both document pointers. Without a document or the interface the result
    // is null.
    if (document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html)) == S_OK) {
      EXPECT_EQ(html->get_body(&element), S_OK);
      html->Release();
    }
    document->Release();
    return element;
  }

  // Declared before the view, so it is destroyed after it.
  CWnd host;
  SvgView view;

 private:
  ULONG_PTR token_ = 0;
};

TEST_F(HtmlViewTest, NavigationCompletesThroughTheMessageQueue) {
  load();
  EXPECT_EQ(view.completedUrl, u"about:blank");
  EXPECT_TRUE(view.GetLocationURL() == u"about:blank");
  IHTMLElement* element = body();
  ASSERT_NE(element, nullptr);
  BSTR inner = nullptr;
  element->get_innerHTML(&inner);
  // SysStringLen gives 0 for a null string too, so either form of an empty body passes.
  EXPECT_EQ(SysStringLen(inner), 0u) << "a blank page";
  SysFreeString(inner);
  element->Release();
  LPDISPATCH document = view.GetHtmlDocument();
  IUnknown* none = nullptr;
  EXPECT_EQ(document->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
  document->Release();
}

TEST_F(HtmlViewTest, AnSvgResourceInAPageIsRasterisedIntoADibSection) {
  load();
  // The tests' shapes.svg at 32 points and UI scale 2 over RGB (40, 50, 60).
  HMODULE module = wintest::testModule();
  // The blank at the end belongs to the resource type's name; the lookup fails without it.
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(7001), u"SVG ");
  ASSERT_NE(found, nullptr);
  // A resource has no terminating zero, so its length has to come from SizeofResource.
  const std::string svg(static_cast<const char*>(LockResource(LoadResource(module, found))), SizeofResource(module, found));
  const int w = 64, h = 64, pad = 32;
  view.MoveWindow(0, 0, w + pad, h + pad, TRUE);
  const std::string page = svgPageOf(svg, w, h, pad, 40, 50, 60);
  // Widens byte by byte, which is right for ASCII text only.
  const std::u16string wide(page.begin(), page.end());

  IHTMLElement* element = body();
  ASSERT_NE(element, nullptr);
  BSTR text = CStringW(wide.c_str()).AllocSysString();
  ASSERT_EQ(element->put_innerHTML(text), S_OK);
  SysFreeString(text);
  element->Release();
  LPDISPATCH document = view.GetHtmlDocument();
  IViewObject2* viewObject = nullptr;
  ASSERT_EQ(document->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&viewObject)), S_OK);

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // 64 + 32 + 4 = 100 pixels each way, 4 more than the view. The negative height below makes the
  // rows run from the top down.
  info.bmiHeader.biWidth = w + pad + 4;
  info.bmiHeader.biHeight = -(h + pad + 4);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(dib, nullptr);
  HGDIOBJ old = SelectObject(memory, dib);
  const RECT all{0, 0, w + pad + 4, h + pad + 4};
  HBRUSH background = CreateSolidBrush(RGB(40, 50, 60));
  FillRect(memory, &all, background);
  DeleteObject(background);
  const RECTL bounds{0, 0, w + pad + 4, h + pad + 4};
  EXPECT_EQ(viewObject->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0), S_OK);
  // The bitmap has to leave the device context before GDI+ wraps it, and before it can be deleted.
  SelectObject(memory, old);

  Gdiplus::Bitmap full(dib, nullptr);
  // Cuts off the padding and keeps the top-left 64 x 64 pixels. Clone returns a new object that
  // the caller deletes.
  Gdiplus::Bitmap* image = full.Clone(0, 0, w, h, full.GetPixelFormat());
  ASSERT_NE(image, nullptr);
  struct Row {
    int x, y;
    Gdiplus::ARGB expected;
  };
  // Values are ARGB: 0xFF28323C is opaque (40, 50, 60), the page's ground seen beside the shapes.
  const Row rows[] = {{10, 32, 0xFF0050C8}, {48, 32, 0xFFE02020}, {60, 4, 0xFF28323C}};
  for (const Row& row : rows) {
    Gdiplus::Color c;
    image->GetPixel(row.x, row.y, &c);
    EXPECT_EQ(c.GetValue(), row.expected) << row.x << "," << row.y;
  }
  EXPECT_EQ(image->GetWidth(), UINT(w));

  delete image;
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  viewObject->Release();
  document->Release();
}

TEST(AutomationStringsTest, KeepTheirLengthAndNuls) {
  // The explicit length carries the embedded zero; a length found by searching for the terminator
  // would be 1. Index 3 below is the terminator added after the counted characters.
  BSTR text = SysAllocStringLen(u"a\0b", 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[1], u'\0');
  EXPECT_EQ(text[3], u'\0') << "terminated";
  SysFreeString(text);
  BSTR copy = SysAllocString(u"copy");
  EXPECT_EQ(SysStringLen(copy), 4u);
  SysFreeString(copy);
  // Null is a valid empty string here: copying it gives null, its length is 0 and freeing it does
  // nothing.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

}  // namespace
