/*
 * Ties a web view widget to the native browser control that does its work. The control is kept as
 * the widget's platform widget and looked up anew by each call, so once closePeer has cleared it
 * the later calls fall through quietly. Making a control over an existing one carries the page
 * across, and text passes from UTF-8 to UTF-16 on the way in and back on the way out. Script calls
 * are built as source text, with the arguments turned into string literals first.
 */
#include "qdnpuiWebView.h"

#include <cstdio>

#include "WinMfcWebView.h"
#include "qdnpuiTextField.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {

std::string __scriptStringLiteral(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    // Unsigned, because a signed char would make bytes from 0x80 up negative and send them into
    // the control character branch below.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"': out += "\\\""; continue;
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '/':
        // Script reads an escaped slash as a plain one, so the value is unchanged; the slash in
        // "a/b" stays bare.
        out += (i > 0 && text[i - 1] == '<') ? "\\/" : "/";
        continue;
      default: break;
    }
    if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
      continue;
    }
    // U+2028 and U+2029 (E2 80 A8, E2 80 A9) end a line in older script.
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      // Steps to the sequence's last byte; the loop's own increment then moves past it.
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out + "\"";
}

WebView::WebView(const aip::Rect& frame) : Widget(kWebView, frame, std::string()) {
  setFrameAdjustment(aip::Rect(0, 0, 0, 0));
}

// The focus and blur parts start fresh instead of being copied, and the last address stays behind
// too.
WebView::WebView(const WebView& other) : Widget(other), FocusableWidget(), BlurrableWidget() {}

// Runs before the base destructor, which would delete the peer without stopping its browser.
WebView::~WebView() { closePeer(false); }

WebView* WebView::clone() const { return new WebView(*this); }

WinMfcWebView* WebView::webViewPeer() const { return static_cast<WinMfcWebView*>(platformWidget()); }

void WebView::closePeer(bool blank) {
  WinMfcWebView* peer = webViewPeer();
  if (!peer) return;
  if (blank) peer->navigate(u"about:blank");
  peer->stop();
  peer->closeBrowser();
  if (peer->GetSafeHwnd()) {
    peer->ShowWindow(SW_HIDE);
    peer->CloseWindow();
  }
  // Must come last: the base may delete the peer here. A second closePeer then finds none and
  // returns.
  setPlatformWidget(nullptr);
}

void WebView::detach() {
  Widget::detach();
  if (window()) closePeer(true);
}

void WebView::createPlatformWidget(Window* window) {
  if (!window || !window->nativeView()) return;
  // A control made again (its window was made again) shows the page the
  // one before it showed, or was last sent to.
  std::string page;
  // Reached with a peer only when no detach came between, since detach clears it. The page must be
  // read before setPlatformWidget lets the old control go.
  if (webViewPeer()) {
    page = currentURL();
    if (page.empty()) page = lastURL_;
  }
  auto* peer = new WinMfcWebView(this);
  setPlatformWidget(peer);
  const RECT rect = __pixelRect(storedNativeFrame(), scaleFactor(window));
  peer->createHost(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, window->nativeView(), static_cast<UINT>(controlId()),
                   new utils::__Callback<WebView>(this, &WebView::browserReady));
  // Needs the host window to exist, as it applies the stored frame, enabled state and visibility
  // to it.
  Widget::createPlatformWidget(window);
  if (!page.empty()) navigate(page);
}

// --- Navigation ----------------------------------------------------------------------------------

namespace {

std::u16string wideOf(const std::string& text) {
  const CStringW converted = utils::utf8ToCString(text);
  // The copy is made before the converted string goes out of scope, and ends at the first null
  // character.
  return reinterpret_cast<const char16_t*>(static_cast<LPCWSTR>(converted));
}

}  // namespace

void WebView::navigate(const std::string& url) {
  WinMfcWebView* peer = webViewPeer();
  if (!peer) return;
  // Without a peer the address is not even remembered, so a control made later will not load it.
  lastURL_ = url;
  peer->navigate(wideOf(url));
}

std::string WebView::currentURL() {
  WinMfcWebView* peer = webViewPeer();
  if (!peer) return std::string();
  const std::u16string url = peer->currentURL();
  return utils::cstringToUtf8(CStringW(reinterpret_cast<LPCWSTR>(url.c_str())));
}

void WebView::stop() {
  if (WinMfcWebView* peer = webViewPeer()) peer->stop();
}

void WebView::reload() {
  if (WinMfcWebView* peer = webViewPeer()) peer->reload();
}

bool WebView::goBack() {
  WinMfcWebView* peer = webViewPeer();
  if (peer) peer->goBack();
  return peer != nullptr;
}

bool WebView::goForward() {
  WinMfcWebView* peer = webViewPeer();
  if (peer) peer->goForward();
  return peer != nullptr;
}

bool WebView::isLoading() {
  WinMfcWebView* peer = webViewPeer();
  return peer && peer->isLoading();
}

// --- Scripts -------------------------------------------------------------------------------------

// Each argument goes in as a JSON string literal: escaping only its quotes
// would let a backslash or a line break in it end the string early, and the
// rest of it run as script in the page.
void WebView::callFunction(const std::string& name, const std::vector<std::string>& arguments,
                           core::Callback* callback) {
  WinMfcWebView* peer = webViewPeer();
  if (!peer) {
    __OwnedCallback::letGo(callback);
    return;
  }
  // For "show()" with arguments a and 2 the script becomes show("a", "2"); numbers arrive as
  // strings.
  std::string script = utils::replaceAll(name, "()", "") + "(";
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) script += ", ";
    script += __scriptStringLiteral(arguments[i]);
  }
  script += ")";
  peer->executeScript(wideOf(script), callback);
}

std::string WebView::scriptResult() { return scriptResult_; }

int32_t WebView::scriptError(std::string& error) {
  // Assigned whatever the outcome, so the return value decides whether the text means anything.
  error = scriptError_;
  return scriptFailed_;
}

void WebView::setUserDataFolder(const std::string& folder) { WinMfcWebView::setUserDataFolder(folder); }

}  // namespace pui
}  // namespace qdn
