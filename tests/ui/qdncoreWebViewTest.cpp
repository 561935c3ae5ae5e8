// The web view handle in a panel of the test's own process, over the real
// browser of the Windows layer and pages of the maker's site served by a
// local HTTPS server: addresses before and after the browser is ready,
// history, loading, page functions and their results, and wrapping a
// toolkit web view.

#include "qdncoreWebView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <winauto.h>

#include <memory>
#include <string>
#include <vector>

#include "WinMfcWebView.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestMakerSite.h"
#include "qdnTestWidgets.h"
#include "qdncorePanel.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiWebView.h"

namespace {

using qdn::core::Panel;
using qdn::core::Rect;
using qdn::core::Size;
using qdn::core::WebView;
using qdntest::FunctionCallback;
using qdntest::MakerSite;

// Both limits bound waits, they don't pace them: the browser starts and navigates asynchronously,
// so the tests below drive a WebView and then pump messages until the state they want is seen.
// kStartMs covers the start of the browser and kWaitMs what follows it. A wait that succeeds ends
// early, while one that fails can cost a full minute.
constexpr uint32_t kStartMs = 60000;
constexpr uint32_t kWaitMs = 60000;

// Message pumping is what lets the browser report back on this thread; a plain sleep would leave
// its events undelivered. Callers assert on the result, because a condition not met in time shows
// up nowhere else.
bool waitFor(const std::function<bool()>& done, uint32_t ms = kWaitMs) {
  return winauto::pumpMessagesUntil(done, ms);
}

// The body of a page is its own target, and both pages carry the same two functions, so a script
// test can run on either. Other targets get an empty 404.
void servePages(const qdntest::HttpRequest& r, qdntest::HttpConnection& c) {
  if (r.target == "/one" || r.target == "/two") {
    // echo hands its arguments back as a real array, so they can be compared one by one after the
    // trip through JSON. fail throws an error with a fixed text that the test looks for in
    // lastScriptError.
    c.reply(200, "OK",
            "<!DOCTYPE html><html><head><script>"
            "function echo() { return Array.prototype.slice.call(arguments); }"
            "function fail() { throw new Error('no such page'); }"
            "</script></head><body>" + r.target + "</body></html>",
            "Content-Type: text/html\r\n");
  } else {
    c.reply(404, "Not Found", "", "Content-Type: text/plain\r\n");
  }
}

class WebViewHandles : public qdntest::WithMakerSite<qdntest::CorePlugin, servePages> {
 protected:
  void SetUp() override {
    WithMakerSite::SetUp();
    panel_ = std::make_unique<Panel>("Help", Size(400, 300), true, true, qdn::core::ImageIDs());
  }
  void TearDown() override {
    // The panel goes before the base fixture takes down what it was built on, the reverse of
    // SetUp.
    panel_.reset();
    WithMakerSite::TearDown();
  }

  // A view outside a window has a null platform widget; the cast passes that null on, so the
  // answer is false rather than a crash.
  static bool ready(const WebView& view) {
    auto* peer = dynamic_cast<qdn::pui::WinMfcWebView*>(view.platformWidget());
    return peer && peer->hasBrowser();
  }
  // isLoading is also false before a navigation has begun, so the address is checked with it. For
  // the same reason url has to differ from the page already shown, or the wait could end at once.
  bool load(WebView& view, const std::string& url) {
    view.loadURL(url);
    return waitFor([&] { return !view.isLoading() && view.currentURL() == url; });
  }
  // The callback writes to a local of this method, so the wait for it takes place here. True means
  // that the function finished, whether it returned or threw; lastScriptError tells the two apart.
  static bool run(WebView& view, const std::string& function, const std::vector<std::string>& arguments) {
    bool done = false;
    const FunctionCallback callback([&done] { done = true; });
    view.executeScript(function, arguments, &callback);
    return waitFor([&done] { return done; });
  }

  std::unique_ptr<Panel> panel_;
};


TEST_F(WebViewHandles, AddressesHistoryAndLoading) {
  WebView view(Rect(0, 0, 400, 300));
  EXPECT_EQ(view.type(), qdn::core::WidgetTypeWebView);
  view.loadURL(MakerSite::url("/one"));
  EXPECT_EQ(view.currentURL(), "") << "not in a window: dropped";
  view.setText("ignored");
  EXPECT_EQ(view.text(), "");
  view.setTooltip("ignored");
  EXPECT_EQ(view.tooltip(), "");

  ASSERT_TRUE(panel_->addWidget(view));
  // The address has no scheme. currentURL repeats it as passed while the browser starts and gives
  // the full address of the page once that has loaded, which is what the second wait looks for.
  view.loadURL("www.kelmore.example/one");
  EXPECT_EQ(view.currentURL(), "www.kelmore.example/one") << "while the browser starts, as passed";
  ASSERT_TRUE(waitFor([&] { return ready(view); }, kStartMs));
  ASSERT_TRUE(waitFor([&] { return view.currentURL() == MakerSite::url("/one") && !view.isLoading(); }));
  EXPECT_TRUE(view.goBack()) << "no history: true, and nothing happens";
  // Without this wait the address check below could pass simply because a navigation started by
  // goBack had not shown yet.
  EXPECT_TRUE(winauto::waitForWebViews(view.platformWidget()->GetSafeHwnd(), kWaitMs));
  EXPECT_EQ(view.currentURL(), MakerSite::url("/one"));

  view.loadURL(MakerSite::url("/two"));
  EXPECT_TRUE(waitFor([&] { return view.isLoading(); })) << "during the navigation";
  EXPECT_TRUE(waitFor([&] { return !view.isLoading() && view.currentURL() == MakerSite::url("/two"); }));
  EXPECT_TRUE(view.goBack());
  EXPECT_TRUE(waitFor([&] { return !view.isLoading() && view.currentURL() == MakerSite::url("/one"); }));
  EXPECT_TRUE(view.goForward());
  EXPECT_TRUE(waitFor([&] { return !view.isLoading() && view.currentURL() == MakerSite::url("/two"); }));
  // A reload leaves the address as it is, so the sign of it is the server's count of requests for
  // the page, read before the call.
  const int fetched = requestsFor("/two");
  view.reload();
  EXPECT_TRUE(waitFor([&] { return requestsFor("/two") > fetched; }));
  view.stopLoading();
  EXPECT_EQ(view.text(), "");
}

TEST_F(WebViewHandles, ScriptResultsAndErrors) {
  WebView view(Rect(0, 0, 400, 300));
  ASSERT_TRUE(panel_->addWidget(view));
  int early = 0;
  const FunctionCallback counting([&early] { ++early; });
  // The count is checked after a page that defines echo has loaded, so a call that had merely been
  // put off would have had its chance to run.
  view.executeScript("echo", {"x"}, &counting);
  ASSERT_TRUE(waitFor([&] { return ready(view); }, kStartMs));
  ASSERT_TRUE(load(view, MakerSite::url("/one")));
  EXPECT_EQ(early, 0) << "asked for before the browser was ready: never run";

  std::string error = "untouched";
  ASSERT_TRUE(run(view, "fail", {}));
  EXPECT_EQ(view.lastScriptError(error), 1);
  EXPECT_NE(error.find("no such page"), std::string::npos) << error;
  // A quote, a backslash and a line break would each end or change a script string if they were
  // pasted in unescaped.
  const std::vector<std::string> arguments = {"a \"quote\"", "a back\\slash", "a line\nbreak"};
  ASSERT_TRUE(run(view, "echo", arguments));
  // A run without an error answers 0 and empties the string, which still held the message of fail.
  EXPECT_EQ(view.lastScriptError(error), 0);
  EXPECT_EQ(error, "");
  // With exceptions turned off, text that is no JSON gives a discarded value; the next check then
  // fails and prints the raw result.
  const nlohmann::json echoed = nlohmann::json::parse(view.lastScriptResult(), nullptr, false);
  ASSERT_TRUE(echoed.is_array()) << view.lastScriptResult();
  EXPECT_EQ(echoed.get<std::vector<std::string>>(), arguments) << "unchanged in the page";

  WebView empty;
  error = "kept";
  // An empty handle answers 0 too, but leaves the string alone, unlike a live view after a good
  // run.
  EXPECT_EQ(empty.lastScriptError(error), 0);
  EXPECT_EQ(error, "kept");
  EXPECT_FALSE(empty.goBack());
}

TEST_F(WebViewHandles, AToolkitWebViewIsWrappedAsAWebView) {
  WebView view(Rect(0, 0, 100, 100));
  // The view is in no window, so wrapping and duplicating are tested without a browser. The
  // wrapped handle equals view because it shares its widget; the duplicate further down has a
  // widget of its own and just the same frame.
  std::unique_ptr<WebView> wrapped(qdn::core::__wrapAs<WebView>(qdn::core::__toolkitObject(view)));
  ASSERT_NE(wrapped, nullptr);
  EXPECT_TRUE(*wrapped == view);
  std::unique_ptr<qdn::core::Widget> copy(view.duplicate());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(*copy == view);
  EXPECT_EQ(copy->frame(), view.frame());
}

}  // namespace
