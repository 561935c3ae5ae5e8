/*
 * Connects the public web view handle to the toolkit's web view. Operations on a page cast the
 * handle's toolkit widget to pui::WebView and forward to it, or answer an empty value when the
 * cast gives null. Sharing, copying and release of the widget are left to the Widget base class,
 * and the text and tooltip overrides never reach the toolkit.
 */
#include "qdncoreWebView.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiWebView.h"

namespace qdn {
namespace core {

namespace {

pui::WebView* toolkitWebView(const Widget& handle) { return dynamic_cast<pui::WebView*>(__toolkitObject(handle)); }

}  // namespace

WebView::WebView() {}

WebView::WebView(const WebView& other) : Widget(other) {}

// Without the registry no toolkit view is even created, and the handle stays as empty as the base
// constructor left it.
WebView::WebView(const Rect& frame) {
  if (coreGlobals()) __adopt(new pui::WebView(frame.syncedImpl()));
}

WebView::~WebView() {}

Widget* WebView::clone() const { return new WebView(*this); }

Widget* WebView::duplicate() const {
  pui::WebView* view = toolkitWebView(*this);
  // The lambda below dereferences view, so an empty handle has to leave here; the caller gets null
  // and not an empty handle.
  if (!view) return nullptr;
  return __duplicateAs<WebView>([&] { return new pui::WebView(*view); });
}

std::string WebView::text() const { return std::string(); }

void WebView::setText(const std::string&) {}

std::string WebView::tooltip() const { return std::string(); }

void WebView::setTooltip(const std::string&) {}

WebView& WebView::operator=(const WebView& other) {
  // Shares the other handle's container and does not copy the page; __assign itself deals with
  // self-assignment.
  __assign(other);
  return *this;
}

std::string WebView::currentURL() const {
  pui::WebView* view = toolkitWebView(*this);
  return view ? view->currentURL() : std::string();
}

void WebView::loadURL(const std::string& url) {
  if (pui::WebView* view = toolkitWebView(*this)) view->navigate(url);
}

void WebView::stopLoading() {
  if (pui::WebView* view = toolkitWebView(*this)) view->stop();
}

void WebView::reload() {
  if (pui::WebView* view = toolkitWebView(*this)) view->reload();
}

bool WebView::goBack() {
  pui::WebView* view = toolkitWebView(*this);
  return view && view->goBack();
}

bool WebView::goForward() {
  pui::WebView* view = toolkitWebView(*this);
  return view && view->goForward();
}

bool WebView::isLoading() const {
  pui::WebView* view = toolkitWebView(*this);
  return view && view->isLoading();
}

void WebView::executeScript(const std::string& function, const std::vector<std::string>& arguments,
                            const Callback* callback) {
  // The callback is cloned only once a toolkit view is found, so a call on an empty handle leaves
  // no clone without an owner.
  if (pui::WebView* view = toolkitWebView(*this))
    view->callFunction(function, arguments, callback ? callback->clone() : nullptr);
}

std::string WebView::lastScriptResult() const {
  pui::WebView* view = toolkitWebView(*this);
  return view ? view->scriptResult() : std::string();
}

int32_t WebView::lastScriptError(std::string& error) const {
  pui::WebView* view = toolkitWebView(*this);
  // The 0 for a missing view equals the answer for success, and error then keeps whatever text the
  // caller had in it.
  return view ? view->scriptError(error) : 0;
}

// Static, so it needs no handle and applies to the toolkit class as a whole.
void WebView::setUserDataFolder(const std::string& folder) { pui::WebView::setUserDataFolder(folder); }

}  // namespace core
}  // namespace qdn
