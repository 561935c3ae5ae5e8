// The toolkit's web view: web content inside a window or host panel. The
// browser belongs to its peer (WinMfcWebView), made when the web view joins
// a window with a native view; the web view forwards navigation, history,
// reload and script calls to it and keeps the outcome of the last script.
// Without a peer every call is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreCallback.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class WinMfcWebView;

// A JSON string literal of UTF-8 text, fit to stand in script: the quote,
// the backslash, the control characters, U+2028 and U+2029 escaped, and "/"
// after "<" so that no "</script>" can appear.
std::string __scriptStringLiteral(const std::string& text);

class WebView : public Widget, public FocusableWidget, public BlurrableWidget {
 public:
  explicit WebView(const aip::Rect& frame);
  // The frame, adjustment and type of the other; no peer, no script
  // outcome.
  WebView(const WebView& other);
  // Stops and closes the browser and deletes the peer.
  ~WebView() override;

  WebView* clone() const override;
  // Blanks, stops and closes the browser, hides the peer's window and
  // deletes the peer; attaching again makes a new one.
  void detach() override;
  void createPlatformWidget(Window* window) override;

  // Loads the address (completed by the peer when it has no scheme).
  virtual void navigate(const std::string& url);
  // The page's address; empty for a blank page and without a peer.
  virtual std::string currentURL();
  virtual void stop();
  virtual void reload();
  // True whenever there is a peer, whether or not there was history.
  virtual bool goBack();
  virtual bool goForward();
  virtual bool isLoading();
  // Calls the page's function `name` (a trailing "()" is dropped) with the
  // arguments as strings; `callback` (owned from now on, may be null) runs
  // once the call completed. Without a peer it is deleted unrun.
  virtual void callFunction(const std::string& name, const std::vector<std::string>& arguments,
                            core::Callback* callback);
  // The last successful result: JSON text, one pair of outer quotes
  // dropped.
  virtual std::string scriptResult();
  // The browser's text for the last failed call; answers 1 when the last
  // call failed, 0 when it succeeded.
  virtual int32_t scriptError(std::string& error);

  WinMfcWebView* webViewPeer() const;

  // The folder (a full path) in which the browsers of the web views made
  // from now on keep their data, handed down by the product; empty: a
  // folder of the running plug-in's own (see WinMfcWebView).
  static void setUserDataFolder(const std::string& folder);

 private:
  friend class WinMfcWebView;

  // What the peer runs once its browser is ready: nothing.
  void browserReady() {}
  // Stops and closes the browser (after blanking the page when asked),
  // hides the peer's window and deletes the peer.
  void closePeer(bool blank);

  // The address last sent to a peer.
  std::string lastURL_;
  int32_t scriptFailed_ = 0;
  std::string scriptError_;
  std::string scriptResult_;
};

}  // namespace pui
}  // namespace qdn
