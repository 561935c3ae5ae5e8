/*
 * Renders SVG resources to bitmaps with one hidden HTML view that is shared by all requests.
 * rasterizeSVG looks in the cache of the toolkit state first; on a miss it loads the text, makes
 * the host window and the view if needed, waits for the blank document, puts the page into its
 * body and captures the result. The view is a child of the host window, so the host must exist
 * first. The cache owns the bitmaps it hands out until releaseSVGImages deletes them.
 */
#include "WinMfcSvgImages.h"

#include <mshtml.h>
#include <oleidl.h>

#include <cstring>
#include <string>

#include "WinMfcImageWidget.h"
#include "WinMfcPixels.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPluginGlobals.h"
#include "qdnplatCrypto.h"
#include "qdnplatTimer.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiUIGlobals.h"
#include "qdnutilsNumbers.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {

namespace {

// The resource types an SVG image may be stored under, in the order they
// are tried.
constexpr int32_t kSvgTypes[] = {0x00535647, 0x53564720, 0x20535647, 0x5356475F};

constexpr UINT kSvgViewId = 32000;

// How many times the wait for the view's first document looks at the
// message queue before it gives up: the document completes through the
// view's own messages, so a view that never gets its window would keep the
// wait going for ever.
constexpr int kDocumentWaitLimit = 100000;

// Reads the first of the SVG resource types that has `id`.
bool loadSvgText(uint16_t id, std::string& text) {
  BasePlugin* plugin = BasePlugin::instance();
  if (!plugin) return false;
  for (int32_t type : kSvgTypes) {
    char* buffer = nullptr;
    int32_t size = 0;
    // The first type that loads ends the search, so an image stored under several types comes from
    // the earliest one in the list.
    if (plugin->loadResource(type, static_cast<int16_t>(id), &buffer, &size)) {
      // A resource found without a buffer gives an empty text and still counts as found. The
      // buffer belongs to this function, which frees it with delete[].
      text.assign(buffer ? buffer : "", buffer ? static_cast<size_t>(size) : 0);
      delete[] buffer;
      return true;
    }
  }
  return false;
}

// The hidden parent of the HTML view: a message-only window of a class
// registered under a name of its own for the process.
bool makeHostWindow(__UIGlobals& globals) {
  // The window object is kept even when its creation fails, so later calls return false here
  // without trying again until releaseSVGImages has removed it.
  if (globals.svgHostWindow) return globals.svgHostWindow->GetSafeHwnd() != nullptr;
  globals.svgHostWindow = new CWnd;
  const std::string name = plat::sha1Hex("QdnPuiSvgHostWindow" + utils::doubleToString(utils::random01()));
  static std::u16string registeredName;
  registeredName = utils::utf8ToWide(name);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = plat::timerWindowProc;
  // Finds the module that contains this code, which in a plug-in is not the host's executable. The
  // reference count stays unchanged, so there is nothing to free.
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(reinterpret_cast<void*>(&rasterizeSVG)), &module);
  windowClass.hInstance = module;
  windowClass.lpszClassName = reinterpret_cast<LPCWSTR>(registeredName.c_str());
  if (!::RegisterClassExW(&windowClass)) return false;
  const int width = __wholePixels(globals.svgViewSize.width);
  const int height = __wholePixels(globals.svgViewSize.height);
  return globals.svgHostWindow->CreateEx(0, reinterpret_cast<LPCWSTR>(registeredName.c_str()),
                                         reinterpret_cast<LPCWSTR>(registeredName.c_str()), 0, -width, -height,
                                         width, height, HWND_MESSAGE, nullptr, nullptr) != FALSE;
}

__WinMfcHtmlSvgHelper* makeView(__UIGlobals& globals) {
  if (globals.svgHelper) return static_cast<__WinMfcHtmlSvgHelper*>(globals.svgHelper);
  auto* view = new __WinMfcHtmlSvgHelper;
  globals.svgHelper = view;
  const RECT rect{0, 0, __wholePixels(globals.svgViewSize.width), __wholePixels(globals.svgViewSize.height)};
  view->Create(nullptr, reinterpret_cast<LPCWSTR>(u"__WinMfcHtmlSvgHelper"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect,
               globals.svgHostWindow, kSvgViewId);
  // Keeps the browser control from putting up dialog boxes of its own.
  view->SetSilent(TRUE);
  // The blank page supplies the document and body that putPage fills later. The call returns
  // before the document is complete, hence waitForDocument.
  view->Navigate2(reinterpret_cast<LPCWSTR>(u"about:blank"));
  return view;
}

// Dispatches the thread's messages until the view's document is complete;
// a quit message is put back for the loop it was meant for. False when the
// document does not complete.
bool waitForDocument(__WinMfcHtmlSvgHelper* view) {
  int quitCode = 0;
  bool quit = false;
  // A round empties the queue once, so the limit counts looks at the queue and not messages. Both
  // loops stop as soon as the document is complete, leaving later messages to the caller's loop.
  // Handlers of the thread's other windows can run in here.
  for (int round = 0; !view->documentComplete && round < kDocumentWaitLimit; ++round) {
    MSG message{};
    while (!view->documentComplete && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Re-posting at once would be taken again by this loop.
        quit = true;
        quitCode = static_cast<int>(message.wParam);
        continue;
      }
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  // Posted only after the loops have ended, with the exit code of the last quit message taken.
  if (quit) ::PostQuitMessage(quitCode);
  return view->documentComplete;
}

// Writes the page into the view's document body.
bool putPage(__WinMfcHtmlSvgHelper* view, const std::string& page) {
  // The returned document carries a reference of its own, so every path after the null test must
  // release it.
  IDispatch* document = view->GetHtmlDocument();
  if (!document) return false;
  IHTMLDocument2* html = nullptr;
  IHTMLElement* body = nullptr;
  BSTR text = nullptr;
  bool ok = false;
  // The body is tested as well as the result, since get_body can succeed and still give null.
  if (document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html)) == S_OK && html &&
      html->get_body(&body) == S_OK && body) {
    text = utils::utf8ToCString(page).AllocSysString();
    ok = body->put_innerHTML(text) == S_OK;
  }
  if (text) ::SysFreeString(text);
  if (body) body->Release();
  if (html) html->Release();
  document->Release();
  return ok;
}

// Draws the view's document over the background into a bitmap of (w, h).
Gdiplus::Bitmap* capture(__WinMfcHtmlSvgHelper* view, int w, int h, int pad, const aip::Color& background) {
  IDispatch* document = view->GetHtmlDocument();
  if (!document) return nullptr;
  IViewObject2* drawer = nullptr;
  Gdiplus::Bitmap* result = nullptr;
  if (document->QueryInterface(IID_IViewObject2, reinterpret_cast<void**>(&drawer)) == S_OK && drawer) {
    // The page is drawn larger than the image and Clone keeps the top left w x h pixels. For w =
    // 30 and pad = 24 the drawing is 58 pixels wide, and the right 28 columns are dropped.
    const int fullWidth = w + pad + 4;
    const int fullHeight = h + pad + 4;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = fullWidth;
    // A negative height makes the rows run from the top down.
    info.bmiHeader.biHeight = -fullHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = memory ? ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (dib) {
      HGDIOBJ old = ::SelectObject(memory, dib);
      RECT all{0, 0, fullWidth, fullHeight};
      // Filled first, so that pixels the document leaves untouched show the background.
      HBRUSH brush = ::CreateSolidBrush(background.packedRGB());
      ::FillRect(memory, &all, brush);
      ::DeleteObject(brush);
      const RECTL bounds{0, 0, fullWidth, fullHeight};
      drawer->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, memory, &bounds, nullptr, nullptr, 0);
      ::SelectObject(memory, old);
      Gdiplus::Bitmap full(dib, nullptr);
      const Gdiplus::PixelFormat format = full.GetPixelFormat();
      result = full.Clone(0, 0, w, h, format);
      ::DeleteObject(dib);
    }
    if (memory) ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    drawer->Release();
  }
  document->Release();
  return result;
}

}  // namespace

// --- The HTML view ----------------------------------------------------------------------------

__WinMfcHtmlSvgHelper::~__WinMfcHtmlSvgHelper() = default;

// Completion of any address sets the flag. It then stays set, so later renderings in the same view
// do not wait again.
void __WinMfcHtmlSvgHelper::OnDocumentComplete(LPCWSTR url) {
  CHtmlView::OnDocumentComplete(url);
  documentComplete = true;
}

void __WinMfcHtmlSvgHelper::Navigate2(LPCWSTR url, DWORD flags, LPCWSTR targetFrame, LPCWSTR headers,
                                      LPVOID postData, DWORD postDataLength) {
  // Cleared before the call, so that a completion arriving during the navigation is not wiped out.
  // The base method is not virtual: a call through a CHtmlView pointer would bypass this reset.
  documentComplete = false;
  CHtmlView::Navigate2(url, flags, targetFrame, headers, postData, postDataLength);
}

// --- Rendering -------------------------------------------------------------------------------

std::string svgPage(const std::string& svg, int w, int h, int pad, int red, int green, int blue) {
  const std::string rgb = std::to_string(red) + "," + std::to_string(green) + "," + std::to_string(blue);
  std::string page;
  // Pieces are joined without line breaks; only the tabs separate them.
  auto piece = [&page](int tabs, const std::string& text) { page += std::string(tabs, '\t') + text; };
  piece(0, "<html>");
  piece(1, "<head>");
  piece(2, "<style media=\"all\">");
  piece(3, "body");
  piece(3, "{");
  piece(4, "margin: 0;");
  piece(4, "padding: 0;");
  piece(4, "width: 100%;");
  piece(4, "height: 100%;");
  piece(4, "background-color: rgb(" + rgb + ");");
  piece(3, "}");
  piece(3, ".force_bg:before");
  piece(3, "{");
  piece(4, "content: '';");
  piece(4, "display: block;");
  piece(4, "position: absolute;");
  piece(4, "top: 0;");
  piece(4, "right: 0;");
  piece(4, "left: 0;");
  piece(4, "z-index: -1;");
  // The element's content is empty, so its bottom border alone makes the coloured area: h = 30 and
  // pad = 24 give a band 54 pixels high. The negative z-index keeps it behind the SVG.
  piece(4, "border-bottom: " + std::to_string(h + pad) + "px solid rgb(" + rgb + ");");
  piece(3, "}");
  piece(2, "</style>");
  piece(1, "</head>");
  piece(1, "<body>");
  // The style attribute opened here runs over the next pieces and is closed by the quote after
  // "overflow: hidden;", which cuts the SVG off at w x h.
  piece(2, "<div class=\"force_bg\" style=\"");
  piece(3, "width: " + std::to_string(w) + "px;");
  piece(3, "height: " + std::to_string(h) + "px;");
  piece(3, "overflow: hidden;\"");
  piece(2, ">");
  // The text goes in as it is, without escaping, because it has to be read as markup.
  piece(3, svg);
  piece(2, "</div>");
  piece(1, "</body>");
  piece(0, "</html>");
  return page;
}

bool rasterizeSVG(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource** out,
                  const aip::Color* background) {
  __UIGlobals* globals = uiGlobals();
  if (!out || !BasePlugin::instance() || !aip::existingPluginGlobals() || !globals || id == 0) return false;
  aip::Illustrator* app = aip::Illustrator::instance();
  const aip::Color color =
      background ? *background : (app ? app->uiThemeColor(aip::Illustrator::kPanelColors, 10) : aip::Color());
  // Sizes turn from points to pixels here: 20 points at scale 1.5 give w = 30, and the margin
  // becomes pad = 24.
  const int w = __wholePixels(scale * size.width);
  const int h = __wholePixels(scale * size.height);
  const int pad = __wholePixels(16 * scale);
  SvgBackgroundKey key;
  key.red = __wholePixels(color.r * 255);
  key.green = __wholePixels(color.g * 255);
  key.blue = __wholePixels(color.b * 255);
  // Brightness does not enter the page, but a change of it leads to a new rendering even when the
  // background colour is the same.
  key.brightness = app ? __wholePixels(app->uiBrightness() * 100) : 0;
  // The size belongs to the key: one image may be shown at several sizes.
  key.width = w;
  key.height = h;

  // Ids are used as signed 16-bit numbers here and in loadSvgText, so 40000 becomes -25536;
  // different ids still stay different.
  auto& images = globals->svgCache[static_cast<int16_t>(id)];
  auto cached = images.find(key);
  if (cached != images.end()) {
    *out = cached->second;
    return true;
  }
  // Tested before any window is made. Such sizes never enter the cache, so the lookup above cannot
  // find them.
  if (w <= 0 || h <= 0) return false;
  std::string svg;
  if (!loadSvgText(id, svg)) return false;
  if (!makeHostWindow(*globals)) return false;
  __WinMfcHtmlSvgHelper* view = makeView(*globals);
  if (!view->GetSafeHwnd() || !waitForDocument(view)) return false;

  // Remembered for the next time the host window and the view are created; the existing view is
  // resized directly.
  globals->svgViewSize = geo::Size(w + pad, h + pad);
  view->MoveWindow(0, 0, w + pad, h + pad, TRUE);
  if (!putPage(view, svgPage(svg, w, h, pad, key.red, key.green, key.blue))) return false;
  Gdiplus::Bitmap* bitmap = capture(view, w, h, pad, color);
  if (!bitmap) return false;
  auto* holder = new CGdiPlusBitmapResource;
  holder->m_pBitmap = bitmap;
  // Only a finished rendering is stored, so a failed one is tried again on the next request.
  // Callers borrow the pointer and must not delete it.
  images.emplace(key, holder);
  *out = holder;
  return true;
}

void releaseSVGImages(__UIGlobals& globals) {
  for (auto& image : globals.svgCache)
    for (auto& rendered : image.second) delete rendered.second;
  // Without this the map would keep pointers to the deleted bitmaps and hand them out again.
  globals.svgCache.clear();
  if (globals.svgHelper) {
    globals.svgHelper->DestroyWindow();
    delete globals.svgHelper;
    globals.svgHelper = nullptr;
  }
  // Goes after the view, because Windows destroys child windows together with their parent. If its
  // creation had failed there is no handle, and only the object is deleted.
  if (globals.svgHostWindow) {
    globals.svgHostWindow->DestroyWindow();
    delete globals.svgHostWindow;
    // The null pointer lets makeHostWindow build a new window on a later request.
    globals.svgHostWindow = nullptr;
  }
}

}  // namespace pui
}  // namespace qdn
