// The public handle of an embedded web page: placed in a window like any
// widget and driven by address, history, loading and script operations. The
// browser runs once the web view is in a window; until then the operations
// do nothing. Its text and tooltip are always empty.
//
// Every operation of an empty handle, or of a handle whose toolkit widget
// is no web view, answers false, 0 or the empty string, or does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class WebView : public Widget {
 public:
  // An empty web view.
  WebView();
  // Shares the other web view's container.
  WebView(const WebView& other);
  // A web view over `frame` (points); empty without the registry.
  explicit WebView(const Rect& frame);
  ~WebView() override;

  Widget* clone() const override;
  // A new web view with this one's frame (no page, no script results).
  Widget* duplicate() const override;
  // Always empty; setting changes nothing.
  std::string text() const override;
  void setText(const std::string& text) override;
  std::string tooltip() const override;
  void setTooltip(const std::string& tooltip) override;
  virtual WebView& operator=(const WebView& other);
  using Widget::operator=;

  // The page's address; empty for a blank page and before the web view is
  // in a window. While the browser starts, the address as it was loaded.
  virtual std::string currentURL() const;
  // Loads the address (one without a scheme is completed with https://, a
  // drive path with file://); dropped before the web view is in a window.
  virtual void loadURL(const std::string& url);
  virtual void stopLoading();
  virtual void reload();
  // True once the web view is in a window (it moves only when the history
  // allows it).
  virtual bool goBack();
  virtual bool goForward();
  virtual bool isLoading() const;
  // Calls the page's function with the arguments as strings; a clone of
  // `callback` (null: none) runs once the call completed. A call made
  // before the browser is ready is not made, and its callback never runs.
  virtual void executeScript(const std::string& function, const std::vector<std::string>& arguments,
                             const Callback* callback);
  // The result of the last successful call (JSON text, one pair of outer
  // quotes dropped).
  virtual std::string lastScriptResult() const;

  // The folder (a full path) in which the browsers of web views made from
  // now on keep their data: the product's own, made by it for its user
  // alone. Empty (the default): a folder named after the running plug-in
  // in the user's local application-data folder.
  static void setUserDataFolder(const std::string& folder);
  // 1 when the last call failed, with the browser's text in `error`; 0 when
  // it succeeded, with `error` emptied. An empty handle leaves `error`.
  virtual int32_t lastScriptError(std::string& error) const;
};

}  // namespace core
}  // namespace qdn
