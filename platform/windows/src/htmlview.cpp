// The HTML view: navigation through the view's message queue, a document
// whose body keeps its inner HTML, and the drawing of the page (its body's
// background and the SVG image it holds, rendered by librsvg); automation
// strings (BSTR).

#include <afxhtml.h>
#include <winauto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "comanswer.h"
#include "wintext.h"
#include "winstate.h"

// Takes the place of a browser control without a browser engine. Navigate2 stores an address and
// posts a registered message; OnNavigated later swaps in an empty Document, then calls the two
// completion handlers. Nothing is fetched: a caller puts HTML in the document's body, and Draw
// scans that text for a colour, a box and an SVG. References are counted by hand, from the view to
// its Browser, on to the Document and then the Body. GetHtmlDocument gives null until the first
// posted message is handled and again after OnDestroy.
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IViewObject = {0x0000010D, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IViewObject2 = {0x00000127, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IHTMLDocument2 = {0x332C4425, 0x26CB, 0x11D0, {0xB4, 0x83, 0x00, 0xC0, 0x4F, 0xD9, 0x01, 0x19}};
const IID IID_IHTMLElement = {0x3050F1FF, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
const IID IID_IWebBrowser2 = {0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

// --- Automation strings ------------------------------------------------------------
// The length in bytes is kept in the four bytes before the text.

QDNWIN_REFUSABLE BSTR SysAllocStringLen(const WCHAR* text, UINT length) {
  QDNWIN_CAN_FAIL("SysAllocStringLen", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  // Widening to size_t before the + 1 keeps the largest UINT length from wrapping to zero. A
  // length of 3 takes 4 + 4 * 2 = 12 bytes, and the prefix then holds 6, as the terminator isn't
  // counted.
  auto* memory = static_cast<unsigned char*>(std::malloc(sizeof(uint32_t) + (size_t(length) + 1) * sizeof(WCHAR)));
  if (!memory) return nullptr;
  const uint32_t bytes = length * sizeof(WCHAR);
  std::memcpy(memory, &bytes, sizeof bytes);
  auto* out = reinterpret_cast<WCHAR*>(memory + sizeof(uint32_t));
  if (text) std::memcpy(out, text, bytes);
  else std::memset(out, 0, bytes);
  out[length] = 0;
  return out;
}

BSTR SysAllocString(const WCHAR* text) {
  if (!text) return nullptr;
  UINT n = 0;
  while (text[n]) ++n;
  return SysAllocStringLen(text, n);
}

QDNWIN_REFUSABLE void SysFreeString(BSTR text) {
  QDNWIN_CANNOT_FAIL("SysFreeString");
  // malloc's own address lies four bytes before the text, so a BSTR can't be passed to free
  // directly.
  if (text) std::free(reinterpret_cast<unsigned char*>(text) - sizeof(uint32_t));
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - sizeof(uint32_t), sizeof bytes);
  return bytes / sizeof(WCHAR);
}

namespace {

// --- COM objects -------------------------------------------------------------------------

// An object of one interface, counting its references; the last Release
// deletes it.
template <class Interface>
struct HtmlCounted : Interface {
  ULONG refs = 1;
  // Virtual so that the delete in Release, made through this base, also runs the destructors of
  // Body and Browser.
  virtual ~HtmlCounted() = default;
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --refs;
    if (!left) delete this;
    return left;
  }
};

// QueryInterface's answer: `face`, AddRef'd, when the interface matched.
template <class T>
HRESULT giveOut(bool match, T* face, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!match) return E_NOINTERFACE;
  // The void pointer holds exactly T's address, so a class with several interfaces must cast to
  // the right one before the call. The added reference is the caller's to release.
  face->AddRef();
  *object = face;
  return S_OK;
}

// --- The document --------------------------------------------------------------------

struct Body : HtmlCounted<IHTMLElement> {
  std::u16string html;

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    return giveOut(iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLElement, this, object);
  }
  STDMETHODIMP put_innerHTML(BSTR text) override {
    return qdnwin::comAnswer([&] {
      // The length comes from the prefix, so text must be a real BSTR; a null one empties the
      // body.
      html.assign(text ? text : u"", text ? SysStringLen(text) : 0);
      return S_OK;
    });
  }
  STDMETHODIMP get_innerHTML(BSTR* text) override {
    if (!text) return E_POINTER;
    *text = SysAllocStringLen(html.data(), static_cast<UINT>(html.size()));
    return *text ? S_OK : E_OUTOFMEMORY;
  }
};

int numberAfter(const std::string& text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == ':')) ++at;
  return std::atoi(text.c_str() + at);
}

// What a page shows: its body's background colour and the SVG image in the
// box of the element around it.
struct HtmlPage {
  COLORREF background = RGB(255, 255, 255);
  std::string svg;
  // -1 means that the HTML named no size, and draw then uses the edge of its bounds. 0 is a real
  // size.
  int width = -1;
  int height = -1;

  explicit HtmlPage(const std::string& html) {
    // The first match anywhere in the text counts. For "background-color: rgb(10, 20, 30)" the
    // scan starts on the 1 of 10 and moves past a comma for the next channel, atoi skipping the
    // blank. Without a following "rgb(" the page stays white.
    const size_t color = html.find("background-color");
    const size_t rgb = color == std::string::npos ? color : html.find("rgb(", color);
    if (rgb != std::string::npos) {
      int channel[3] = {255, 255, 255};
      size_t at = rgb + 4;
      for (int& c : channel) {
        c = std::atoi(html.c_str() + at);
        at = html.find(',', at);
        if (at == std::string::npos) break;
        ++at;
      }
      background = RGB(channel[0], channel[1], channel[2]);
    }
    const size_t div = html.find("<div");
    if (div != std::string::npos) {
      // Just the opening tag is searched, so sizes inside the SVG aren't taken for the box. If no
      // > follows, the count is huge and substr stops at the end of the text.
      const std::string tag = html.substr(div, html.find('>', div) - div);
      const size_t w = tag.find("width:"), h = tag.find("height:");
      if (w != std::string::npos) width = numberAfter(tag, w + 6);
      if (h != std::string::npos) height = numberAfter(tag, h + 7);
    }
    const size_t start = html.find("<svg");
    const size_t end = html.rfind("</svg>");
    if (start != std::string::npos && end != std::string::npos && end > start) svg = html.substr(start, end + 6 - start);
  }
};

// Counts its own references because both interfaces bring an IUnknown, and one override of AddRef
// and Release must serve both. Being final makes "delete this" right without a virtual destructor.
struct Document final : IHTMLDocument2, IViewObject2 {
  ULONG refs = 1;
  Body* body = new Body;

  ~Document() { body->Release(); }

  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    // The two bases sit at different addresses, so both answers cast first. IUnknown comes from
    // the IHTMLDocument2 side whichever interface is asked, as COM needs one identity per object.
    if (iid == IID_IViewObject || iid == IID_IViewObject2) return giveOut(true, static_cast<IViewObject2*>(this), object);
    return giveOut(iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IHTMLDocument2,
                   static_cast<IHTMLDocument2*>(this), object);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --refs;
    if (!left) delete this;
    return left;
  }
  STDMETHODIMP get_body(IHTMLElement** out) override {
    if (!out) return E_POINTER;
    body->AddRef();
    *out = body;
    return S_OK;
  }
  STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                    BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override {
    if (aspect != DVASPECT_CONTENT) return E_NOTIMPL;
    if (!dc || !bounds) return E_INVALIDARG;
    return qdnwin::comAnswer([&] { return draw(dc, *bounds); });
  }
  STDMETHODIMP GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZE) override { return E_NOTIMPL; }

 private:
  HRESULT draw(HDC dc, const RECTL& bounds) {
    // Parsed anew at each call, so HTML put in the body shows at the next draw with no cache to
    // reset.
    const HtmlPage page(qdnwin::toUtf8(body->html));
    const RECT all{bounds.left, bounds.top, bounds.right, bounds.bottom};
    HBRUSH brush = CreateSolidBrush(page.background);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    if (!page.svg.empty()) {
      // With left at 10 and a width of 120 the right edge is 130; a box larger than the bounds
      // isn't cut here.
      const RECT box{all.left, all.top, page.width >= 0 ? all.left + page.width : all.right,
                     page.height >= 0 ? all.top + page.height : all.bottom};
      winauto::drawSvg(dc, page.svg, box);
    }
    return S_OK;
  }
};

const UINT kNavigated = RegisterWindowMessageW(u"QdnWinHtmlViewNavigated");

}  // namespace

// --- The browser ------------------------------------------------------------------------

struct CHtmlView::Browser : HtmlCounted<IWebBrowser2> {
  VARIANT_BOOL silent = VARIANT_FALSE;
  Document* document = nullptr;
  std::u16string url;
  // Set by Navigate2 and copied to url when the message is handled. Two calls before that leave
  // two messages, and both load the later address.
  std::u16string pending;

  ~Browser() override {
    if (document) document->Release();
  }
  STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
    return giveOut(iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IWebBrowser2, this, object);
  }
  STDMETHODIMP put_Silent(VARIANT_BOOL value) override {
    silent = value;
    return S_OK;
  }
  STDMETHODIMP get_Silent(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = silent;
    return S_OK;
  }
  STDMETHODIMP get_Document(IDispatch** out) override {
    if (!out) return E_POINTER;
    *out = document ? static_cast<IHTMLDocument2*>(document) : nullptr;
    if (document) document->AddRef();
    return S_OK;
  }
};

BEGIN_MESSAGE_MAP(CHtmlView, CWnd)
  ON_REGISTERED_MESSAGE(kNavigated, OnNavigated)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

// The browser exists with the view object, so that it can be set up right
// after the window is made, whichever Create made it.
CHtmlView::CHtmlView() : m_browser(new Browser) { m_pBrowserApp = m_browser; }

CHtmlView::~CHtmlView() {
  // Must come before the browser's release: destroying the window can run OnDestroy, which reads
  // m_browser.
  if (m_hWnd) DestroyWindow();
  if (m_browser) m_browser->Release();
}

QDNWIN_REFUSABLE BOOL CHtmlView::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CHtmlView::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

QDNWIN_REFUSABLE void CHtmlView::Navigate2(LPCWSTR url, DWORD, LPCWSTR, LPCWSTR, LPVOID, DWORD) {
  QDNWIN_CANNOT_FAIL("CHtmlView::Navigate2");
  if (!m_browser || !m_hWnd) return;
  m_browser->pending = url ? url : u"about:blank";
  PostMessage(kNavigated);
}

LRESULT CHtmlView::OnNavigated(WPARAM, LPARAM) {
  if (!m_browser) return 0;
  // A fresh empty page for every navigation.
  if (m_browser->document) m_browser->document->Release();
  m_browser->document = new Document;
  m_browser->url = m_browser->pending;
  // A copy, since a handler that pumps messages could let another navigation replace url while its
  // characters are in use.
  const std::u16string url = m_browser->url;
  // The new document is in place before both handlers run, so they can call GetHtmlDocument and
  // fill the body.
  OnNavigateComplete2(url.c_str());
  OnDocumentComplete(url.c_str());
  return 0;
}

void CHtmlView::OnDestroy() {
  if (m_browser && m_browser->document) {
    m_browser->document->Release();
    // Cleared so that the Browser destructor doesn't release it again.
    m_browser->document = nullptr;
  }
  Default();
}

QDNWIN_REFUSABLE void CHtmlView::OnNavigateComplete2(LPCWSTR) {
  QDNWIN_CANNOT_FAIL("CHtmlView::OnNavigateComplete2");
}

QDNWIN_REFUSABLE void CHtmlView::OnDocumentComplete(LPCWSTR) {
  QDNWIN_CANNOT_FAIL("CHtmlView::OnDocumentComplete");
}

// The caller owns the added reference and must release it.
QDNWIN_REFUSABLE LPDISPATCH CHtmlView::GetHtmlDocument() const {
  QDNWIN_CANNOT_FAIL("CHtmlView::GetHtmlDocument");
  if (!m_browser || !m_browser->document) return nullptr;
  m_browser->document->AddRef();
  return static_cast<IHTMLDocument2*>(m_browser->document);
}

// Stays at the former address until the posted message is handled, as pending isn't reported.
CStringW CHtmlView::GetLocationURL() const {
  return m_browser ? CStringW(m_browser->url.c_str()) : CStringW();
}

QDNWIN_REFUSABLE void CHtmlView::SetSilent(BOOL silent) {
  QDNWIN_CANNOT_FAIL("CHtmlView::SetSilent");
  if (m_browser) m_browser->put_Silent(silent ? VARIANT_TRUE : VARIANT_FALSE);
}

BOOL CHtmlView::GetSilent() const {
  return m_browser && m_browser->silent ? TRUE : FALSE;
}
