// The toolkit's web view and its WebView2 peer over the real browser of the
// Windows layer: pages of the maker's site served by a local HTTPS server
// under the site's name, loading, history and reload, addresses completed
// by the peer, the browser starting late, page functions called with
// arguments of every kind, scripts that never run their callbacks, closing
// and detaching, the discovery of the browser and of its data folder, and
// a borderless popup's mirror following its source's page.

#include "qdnpuiWebView.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <winauto.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcWebView.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnaipBasePlugin.h"
#include "qdnplatFiles.h"
#include "qdnpuiPanel.h"
#include "qdnTestMakerSite.h"
#include "qdnTestRefusedAllocation.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::WebView;
using qdn::pui::WinMfcWebView;
using qdntest::CountingCallback;
using qdntest::CountingUICallback;
using qdntest::FunctionCallback;
using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::MakerSite;

constexpr uint32_t kStartMs = 60000;
constexpr uint32_t kWaitMs = 60000;

bool waitFor(const std::function<bool()>& done, uint32_t ms = kWaitMs) {
  return winauto::pumpMessagesUntil(done, ms);
}

// The site's pages: /a and /b, and /docs/ with the functions the tests
// call.
void servePages(const HttpRequest& r, HttpConnection& c) {
  const std::string script =
      "<script>"
      "function echo() { return Array.prototype.slice.call(arguments); }"
      "function f() { return 'f ran with ' + arguments.length; }"
      "function quoted() { return 'say \"hi\"'; }"
      "function seven() { return 7; }"
      "function broken() { throw new Error('it broke'); }"
      "function title() { return document.title; }"
      "</script>";
  if (r.target == "/a" || r.target == "/b" || r.target == "/docs/") {
    c.reply(200, "OK",
            "<!DOCTYPE html><html><head><title>" + r.target + "</title>" + script +
                "</head><body style=\"background:#ffffff\"><h1>Vorlane help " + r.target + "</h1></body></html>",
            "Content-Type: text/html\r\n");
  } else if (r.target == "/broken") {
    c.reply(500, "Internal Server Error", "<html><body>broken</body></html>", "Content-Type: text/html\r\n");
  } else {
    c.reply(404, "Not Found", "", "Content-Type: text/plain\r\n");
  }
}

// A loopback port that nobody listens on (one the system just handed out
// and took back).
uint16_t portNobodyListensOn() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  uint16_t port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(s);
  return port;
}

class WebViewTest : public qdntest::WithMakerSite<qdntest::UIToolkitTest, servePages> {
 protected:
  void SetUp() override {
    WithMakerSite::SetUp();
    winauto::setLocalAppDataFolder(appData_.path());
    content_ = std::make_unique<qdntest::ContentWindow>(400, 300);
  }
  void TearDown() override {
    views_.clear();
    content_.reset();
    winauto::clearRegistry();
    winauto::setDriveFolder('c', "");
    WithMakerSite::TearDown();
  }

  // A web view in the content window, its browser ready.
  WebView* attached(bool waitForBrowser = true) {
    views_.push_back(std::make_unique<WebView>(Rect(0, 0, 400, 260)));
    WebView* view = views_.back().get();
    content_->window()->addWidget(view);
    if (waitForBrowser) {
      EXPECT_TRUE(waitFor([view] { return view->webViewPeer()->hasBrowser(); }, kStartMs));
    }
    return view;
  }
  bool load(WebView* view, const std::string& url) {
    view->navigate(url);
    return waitFor([&] { return !view->isLoading() && view->currentURL() == url; });
  }
  // Calls the function and waits for its callback; false when it never ran.
  static bool call(WebView* view, const std::string& name, const std::vector<std::string>& arguments) {
    bool done = false;
    view->callFunction(name, arguments, new FunctionCallback([&done] { done = true; }));
    return waitFor([&done] { return done; });
  }

  qdntest::TempDir appData_;
  std::unique_ptr<qdntest::ContentWindow> content_;
  std::vector<std::unique_ptr<WebView>> views_;
};


TEST_F(WebViewTest, APageLoadsAndHistoryGoesBackAndForward) {
  WebView* view = attached();
  EXPECT_EQ(view->currentURL(), "") << "a blank page";
  const int before = requestsFor("/a");
  view->navigate(site("/a"));
  EXPECT_TRUE(waitFor([view] { return view->isLoading(); }));
  EXPECT_TRUE(waitFor([view] { return !view->isLoading(); }));
  EXPECT_EQ(view->currentURL(), site("/a"));
  EXPECT_EQ(requestsFor("/a"), before + 1);

  EXPECT_TRUE(view->goBack()) << "no history: true all the same";
  EXPECT_TRUE(winauto::waitForWebViews(view->webViewPeer()->GetSafeHwnd(), kWaitMs));
  EXPECT_EQ(view->currentURL(), site("/a")) << "and nothing changed";

  ASSERT_TRUE(load(view, site("/b")));
  EXPECT_TRUE(view->goBack());
  EXPECT_TRUE(waitFor([&] { return view->currentURL() == site("/a") && !view->isLoading(); }));
  EXPECT_TRUE(view->goForward());
  EXPECT_TRUE(waitFor([&] { return view->currentURL() == site("/b") && !view->isLoading(); }));

  const int fetched = requestsFor("/b");
  view->reload();
  EXPECT_TRUE(waitFor([&] { return requestsFor("/b") > fetched; })) << "fetched again";
  EXPECT_EQ(view->text(), "") << "a web view has no text";
}

// The page's address is read from the browser's copy, which is freed
// however the reading ends: each allocation of the reading refused in turn,
// the reading fails or answers, and leaves nothing behind (the sanitizer
// build's leak checker finds nothing at the program's end).
TEST_F(WebViewTest, AnAddressReadWithoutMemoryFailsAndLeavesNothingBehind) {
  WebView* view = attached();
  ASSERT_TRUE(load(view, site("/a")));
  int failed = 0;
  for (long nth = 1; nth <= 16; ++nth) {
    SCOPED_TRACE(nth);
    const qdntest::RefusedAllocation refusal(nth, qdntest::RefusedAllocation::Threads::kThisOne);
    std::string read;
    try {
      read = view->currentURL();
    } catch (const std::bad_alloc&) {
      ++failed;
      continue;
    }
    if (!refusal.reached()) break;
    EXPECT_TRUE(read.empty() || read == site("/a")) << read;
  }
  EXPECT_GT(failed, 0) << "no allocation of the reading was refused";
  EXPECT_EQ(view->currentURL(), site("/a"));
}

// A borderless popup's mirror of a web view goes to the source's address
// when the popup is filled and again at each refresh from the source.
TEST_F(WebViewTest, AMirroredWebViewShowsTheSourcesPageAtEachRefresh) {
  qdn::pui::PanelIconIDs icons;
  icons.light[0] = 2501;
  icons.dark[0] = 2601;
  qdn::pui::Panel source("Source", qdn::aip::Size(410, 270), false, false, &icons);
  auto* view = new WebView(Rect(0, 0, 400, 260));
  views_.emplace_back(view);
  source.addWidget(view);
  ASSERT_TRUE(waitFor([view] { return view->webViewPeer()->hasBrowser(); }, kStartMs));
  ASSERT_TRUE(load(view, site("/a")));

  qdn::pui::BorderlessPanel panel(false, qdn::aip::Point(0, 0), qdn::aip::Size(416, 276));
  panel.setSourcePanel(&source);
  panel.show(nullptr);
  auto* mirror = dynamic_cast<WebView*>(panel.mirrorOf(view));
  ASSERT_NE(mirror, nullptr);
  ASSERT_NE(mirror->webViewPeer(), nullptr);
  // The address, then the page's own title.
  auto shows = [mirror](const std::string& path) {
    return waitFor([&] { return !mirror->isLoading() && mirror->currentURL() == site(path); }) &&
           call(mirror, "title", {}) && mirror->scriptResult() == path;
  };
  ASSERT_TRUE(waitFor([mirror] { return mirror->webViewPeer()->hasBrowser(); }, kStartMs));
  EXPECT_TRUE(shows("/a")) << mirror->currentURL() << " " << mirror->scriptResult();

  ASSERT_TRUE(load(view, site("/b")));
  EXPECT_EQ(mirror->currentURL(), site("/a")) << "until the next refresh";
  panel.syncFromSource(true);
  EXPECT_TRUE(shows("/b")) << mirror->currentURL() << " " << mirror->scriptResult();
  EXPECT_EQ(view->currentURL(), site("/b"));
  panel.setSourcePanel(nullptr);
  source.removeWidget(view);
}

TEST_F(WebViewTest, AddressesWithoutASchemeAreCompleted) {
  const std::string port = std::to_string(makerSite().port());
  struct Row {
    std::u16string given;
    std::u16string asked;
  };
  const Row rows[] = {
      {u"www.kelmore.example/docs/", u"https://www.kelmore.example/docs/"},
      {u"a", u"https://a"},
      {u"C:\\help\\index.html", u"file://C:\\help\\index.html"},
      {u"C:/docs/a.html", u"file://C:/docs/a.html"},
      {u"about:blank", u"about:blank"},
      {winauto::utf16("http://127.0.0.1:" + port + "/a"), winauto::utf16("http://127.0.0.1:" + port + "/a")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(winauto::utf8(row.given));
    EXPECT_EQ(WinMfcWebView::normalizedURL(row.given), row.asked);
  }
}

TEST_F(WebViewTest, BeforeTheBrowserIsReadyOnlyTheLastAddressLoadsCompleted) {
  const int a = requestsFor("/a");
  WebView* view = attached(false);
  ASSERT_FALSE(view->webViewPeer()->hasBrowser());
  view->navigate("www.kelmore.example/a");
  view->navigate("www.kelmore.example/b");
  EXPECT_EQ(view->currentURL(), "www.kelmore.example/b") << "as passed";
  EXPECT_TRUE(waitFor([&] { return view->currentURL() == site("/b") && !view->isLoading(); }, kStartMs));
  EXPECT_EQ(requestsFor("/a"), a) << "the first was never loaded";
  view->navigate("about:blank");
  EXPECT_TRUE(waitFor([&] { return view->currentURL().empty(); }));
}

TEST_F(WebViewTest, PageFunctionsGetTheirArgumentsUnchanged) {
  WebView* view = attached();
  ASSERT_TRUE(load(view, site("/docs/")));
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
  };
  const Row rows[] = {
      {"echo", {}},
      {"echo()", {"a", "b"}},
      {"echo", {"a \"quote\""}},
      {"echo", {"ends in a backslash\\"}},
      {"echo", {"a line\nbreak", "tab\tand\r"}},
      {"echo", {"\xE2\x80\xA8 and \xE2\x80\xA9"}},
      {"echo", {"</script><script>alert(1)</script>"}},
      {"echo", {"Gr\xC3\xBC\xC3\x9F" "e \xE6\x97\xA5\xE6\x9C\xAC"}},
      {"echo", {"\x01\x1f"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(call(view, row.name, row.arguments));
    std::string error;
    EXPECT_EQ(view->scriptError(error), 0) << error;
    const nlohmann::json echoed = nlohmann::json::parse(view->scriptResult(), nullptr, false);
    ASSERT_TRUE(echoed.is_array()) << view->scriptResult();
    EXPECT_EQ(echoed.get<std::vector<std::string>>(), row.arguments);
  }
  ASSERT_TRUE(call(view, "f()", {}));
  EXPECT_EQ(view->scriptResult(), "f ran with 0") << "called once, without arguments";
}

TEST_F(WebViewTest, ResultsAndFailuresOfScripts) {
  WebView* view = attached();
  ASSERT_TRUE(load(view, site("/docs/")));
  std::string error;
  ASSERT_TRUE(call(view, "quoted", {}));
  EXPECT_EQ(view->scriptResult(), "say \\\"hi\\\"") << "only the outer quotes go";
  ASSERT_TRUE(call(view, "seven", {}));
  EXPECT_EQ(view->scriptResult(), "7");
  ASSERT_TRUE(call(view, "missing", {})) << "the callback runs after a failure";
  EXPECT_EQ(view->scriptError(error), 1);
  EXPECT_NE(error.find("missing is not defined"), std::string::npos) << error;
  EXPECT_EQ(view->scriptResult(), "7") << "kept from the last success";
  ASSERT_TRUE(call(view, "broken", {}));
  EXPECT_EQ(view->scriptError(error), 1);
  EXPECT_NE(error.find("it broke"), std::string::npos) << error;
  ASSERT_TRUE(call(view, "seven", {}));
  EXPECT_EQ(view->scriptError(error), 0);
  EXPECT_EQ(error, "");

  WebView copy(*view);
  EXPECT_EQ(copy.scriptError(error), 0);
  EXPECT_EQ(error, "");
  EXPECT_EQ(copy.scriptResult(), "");
  EXPECT_EQ(copy.webViewPeer(), nullptr);
  EXPECT_EQ(copy.type(), qdn::pui::Widget::kWebView);
}

TEST_F(WebViewTest, CallbacksThatNeverRunAreFreed) {
  CountingCallback::Counts loose, early, closed;
  WebView alone(Rect(0, 0, 100, 100));
  alone.callFunction("f", {}, new CountingUICallback(loose));
  EXPECT_EQ(loose.calls, 0);
  EXPECT_EQ(loose.deletions, 1) << "no peer: freed at once";

  WebView* view = attached(false);
  view->callFunction("f", {}, new CountingUICallback(early));
  EXPECT_EQ(early.deletions, 1) << "no browser yet: dropped";
  ASSERT_TRUE(waitFor([view] { return view->webViewPeer()->hasBrowser(); }, kStartMs));
  ASSERT_TRUE(load(view, site("/docs/")));

  view->callFunction("seven", {}, new CountingUICallback(closed));
  view->callFunction("seven", {}, new CountingUICallback(closed));
  const std::vector<int32_t> ids = view->webViewPeer()->pendingScriptIds();
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], ids[0] + 1);
  view->webViewPeer()->closeBrowser();
  // Every reply the browser owed has come.
  EXPECT_TRUE(winauto::waitForBrowserReplies(kWaitMs));
  EXPECT_EQ(early.calls + closed.calls, 0) << "neither ran";

  // Ids go on rising in the next web view.
  WebView* other = attached();
  ASSERT_TRUE(load(other, site("/docs/")));
  other->callFunction("seven", {}, nullptr);
  const std::vector<int32_t> next = other->webViewPeer()->pendingScriptIds();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_GT(next[0], ids[1]);
}

TEST_F(WebViewTest, ADetachedViewIsBlankAndAttachingAgainMakesANewPage) {
  WebView* view = attached();
  ASSERT_TRUE(load(view, site("/docs/")));
  CountingCallback::Counts pending;
  view->callFunction("seven", {}, new CountingUICallback(pending));
  content_->window()->removeWidget(view);
  EXPECT_EQ(view->webViewPeer(), nullptr);
  EXPECT_EQ(view->currentURL(), "");
  EXPECT_FALSE(view->isLoading());
  EXPECT_TRUE(winauto::waitForBrowserReplies(kWaitMs));
  EXPECT_EQ(pending.calls, 0);

  content_->window()->addWidget(view);
  ASSERT_NE(view->webViewPeer(), nullptr);
  ASSERT_TRUE(waitFor([view] { return view->webViewPeer()->hasBrowser(); }, kStartMs));
  EXPECT_EQ(view->currentURL(), "") << "a new page";
  EXPECT_TRUE(load(view, site("/a")));
}

TEST_F(WebViewTest, AMessageCarryingACallableIsLeftAlone) {
  WebView* view = attached(false);
  const HWND host = view->webViewPeer()->GetSafeHwnd();
  ASSERT_NE(host, nullptr);
  // An address that was never a callable: the window must not run it.
  EXPECT_EQ(::SendMessageW(host, WM_APP + 0x7C, static_cast<WPARAM>(0x10), 0), 0);
  EXPECT_TRUE(::IsWindow(host));
}

TEST_F(WebViewTest, TheBrowserIsFoundInTheRegistryOrByItsFolders) {
  const std::string runtimeKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft EdgeWebView";
  const std::string browserKey =
      "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft Edge";
  // Install location and version; a location ending in a backslash gets no
  // second one.
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, runtimeKey, "InstallLocation", "c:\\Runtime\\");
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, runtimeKey, "Version", "120.0.1.2");
  EXPECT_EQ(WinMfcWebView::findBrowserFolderInRegistry(true), u"c:\\Runtime\\120.0.1.2");
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, browserKey, "InstallLocation", "c:\\Browser");
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, browserKey, "Version", "9.8.7.6");
  EXPECT_EQ(WinMfcWebView::findBrowserFolderInRegistry(false), u"c:\\Browser\\9.8.7.6") << "the 32-bit view";
  winauto::clearRegistry();
  // A version without a location is no answer.
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, runtimeKey, "Version", "120.0.1.2");
  EXPECT_EQ(WinMfcWebView::findBrowserFolderInRegistry(true), u"");

  // The scan takes the folder named like a version, not the plain one.
  qdntest::TempDir drive;
  const std::filesystem::path scan =
      std::filesystem::path(drive.path()) / "Program Files (x86)" / "Microsoft" / "EdgeWebView" / "Application";
  std::filesystem::create_directories(scan / "plain");
  EXPECT_EQ(WinMfcWebView::findBrowserFolderByScan(true), u"") << "no drive c: yet";
  winauto::setDriveFolder('c', drive.path());
  EXPECT_EQ(WinMfcWebView::findBrowserFolderByScan(true), u"");
  std::filesystem::create_directories(scan / "1.2.3.4");
  EXPECT_EQ(WinMfcWebView::findBrowserFolderByScan(true),
            u"c:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\1.2.3.4");
  EXPECT_EQ(WinMfcWebView::findBrowserFolderByScan(false), u"") << "no browser folder";
}

// The browser's data stay in a folder of the running plug-in, named after
// it, that only its owner may open.
TEST_F(WebViewTest, WithNothingFoundTheInstalledBrowserStartsWithDataOfThePluginsOwn) {
  WebView* view = attached();
  EXPECT_TRUE(view->webViewPeer()->hasBrowser());
  const std::filesystem::path own = std::filesystem::path(appData_.path()) / "Vorlane Test";
  for (const std::filesystem::path& folder : {own, own / "WebView2"}) {
    SCOPED_TRACE(folder);
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "its owner's alone";
  }
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(appData_.path()) / "Kelmore")) << "no product's";
  EXPECT_EQ(winauto::posixPath(winauto::utf8(WinMfcWebView::webViewUserDataFolder())), (own / "WebView2").string());
}

// A product hands its own folder down; a plug-in's name that a file name
// cannot hold loses the characters it cannot.
TEST_F(WebViewTest, TheDataFolderIsTheOneHandedDownElseNamedAfterThePlugin) {
  const std::filesystem::path base(appData_.path());
  const std::filesystem::path product = base / "Maker" / "Product";
  std::filesystem::create_directories(product);
  struct Case {
    std::string handedDown;  // relative to the application-data folder
    std::string pluginName;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"Maker\\Product\\Browser", "Vorlane Test", product / "Browser"},
      {"", "A/B: C*?. ", base / "AB C" / "WebView2"},
      {"", "..", base / "WebView2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pluginName);
    WebView::setUserDataFolder(c.handedDown.empty() ? "" : qdn::plat::userDataFolder(c.handedDown, false));
    plugin->setName(c.pluginName);
    EXPECT_EQ(winauto::posixPath(winauto::utf8(WinMfcWebView::webViewUserDataFolder())), c.expected.string());
    struct stat info {};
    ASSERT_EQ(::stat(c.expected.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  WebView::setUserDataFolder("");
  plugin->setName("Vorlane Test");
}

// Pages that fail to load: a port nobody listens on, a missing page, a
// server's failure. Each load comes to rest, the view names the address
// asked for, a function called in it answers once, and a good page loads
// after it.
TEST_F(WebViewTest, AFailedLoadComesToRestAndTheNextPageLoads) {
  WebView* view = attached();
  const std::string closed = "http://127.0.0.1:" + std::to_string(portNobodyListensOn()) + "/";
  for (const std::string& url : {closed, site("/missing"), site("/broken")}) {
    SCOPED_TRACE(url);
    ASSERT_TRUE(load(view, url)) << view->currentURL();
    EXPECT_TRUE(winauto::waitForWebViews(view->webViewPeer()->GetSafeHwnd(), kWaitMs));
    CountingCallback::Counts counts;
    view->callFunction("seven", {}, new CountingUICallback(counts));
    EXPECT_TRUE(waitFor([&] { return counts.deletions == 1; }));
    EXPECT_EQ(counts.calls, 1);
    std::string error;
    EXPECT_EQ(view->scriptError(error), 1) << "no such function in the page";
    ASSERT_TRUE(load(view, site("/a")));
    ASSERT_TRUE(call(view, "title", {}));
    EXPECT_EQ(view->scriptResult(), "/a");
  }
}

// An address the browser refuses is told and changes nothing: the page
// shown stays, nothing is loading, and the next address loads.
TEST_F(WebViewTest, AnAddressTheBrowserRefusesIsToldAndLeavesThePage) {
  WebView* view = attached();
  ASSERT_TRUE(load(view, site("/a")));
  winauto::clearDebugOutput();
  view->navigate("://nowhere");
  EXPECT_EQ(winauto::debugOutput().size(), 1u);
  EXPECT_TRUE(winauto::waitForWebViews(view->webViewPeer()->GetSafeHwnd(), kWaitMs));
  EXPECT_FALSE(view->isLoading());
  EXPECT_EQ(view->currentURL(), site("/a"));
  EXPECT_TRUE(load(view, site("/b")));
}

// A view deleted, or taken from its window, while its page loads and its
// script runs: what the browser still sends reaches nothing of it.
TEST_F(WebViewTest, AViewThatGoesWhileItsPageLoadsHearsNothingMore) {
  // The callbacks that never ran may go with their controls, after the
  // test: their counts outlive them.
  static CountingCallback::Counts owed[2];
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "taken from its window");
    WebView* view = attached();
    ASSERT_TRUE(load(view, site("/docs/")));
    view->navigate(site("/b"));
    ASSERT_TRUE(waitFor([view] { return view->isLoading(); }));
    CountingCallback::Counts& counts = owed[deleted];
    view->callFunction("seven", {}, new CountingUICallback(counts));
    if (deleted) {
      views_.pop_back();
    } else {
      content_->window()->removeWidget(view);
    }
    EXPECT_TRUE(winauto::waitForBrowserReplies(kWaitMs));
    EXPECT_TRUE(winauto::waitForWebViews(content_->window()->nativeView()->GetSafeHwnd(), kWaitMs));
    EXPECT_EQ(counts.calls, 0);
  }
  EXPECT_TRUE(load(attached(), site("/a"))) << "a new view loads";
}

// A function's callback that deletes its view, or takes it from its
// window, while the view loads a page: the other function waiting in it
// never answers, and nothing the browser still sends reaches the view.
TEST_F(WebViewTest, AScriptCallbackThatClosesItsViewWhileAPageLoads) {
  // The callbacks that never ran may go with their controls, after the
  // test: their counts outlive them.
  static CountingCallback::Counts counts[2];
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "taken from its window");
    WebView* view = attached();
    ASSERT_TRUE(load(view, site("/docs/")));
    bool closed = false;
    CountingCallback::Counts& after = counts[deleted];
    view->callFunction("seven", {}, new FunctionCallback([&] {
                         closed = true;
                         if (deleted) {
                           views_.pop_back();
                         } else {
                           content_->window()->removeWidget(view);
                         }
                       }));
    view->callFunction("seven", {}, new CountingUICallback(after));
    view->navigate(site("/b"));
    ASSERT_TRUE(waitFor([&] { return closed; }));
    EXPECT_TRUE(winauto::waitForBrowserReplies(kWaitMs));
    EXPECT_TRUE(winauto::waitForWebViews(content_->window()->nativeView()->GetSafeHwnd(), kWaitMs));
    EXPECT_EQ(after.calls, 0);
  }
  EXPECT_TRUE(load(attached(), site("/a"))) << "a new view loads";
}

// A controller the browser could not make: the ready callback runs once
// the failure is settled (told, and the browser to be made at the next
// address), so that an address it asks for makes the browser again and
// loads.
TEST_F(WebViewTest, TheReadyCallbackOfAFailedControllerComesAfterTheFailure) {
  winauto::setWebBrowserAvailable(false);
  auto peer = std::make_unique<WinMfcWebView>(nullptr);
  int ready = 0;
  std::vector<std::string> toldBefore;
  ASSERT_TRUE(peer->createHost(WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 260}, content_->window()->nativeView(), 1001,
                               new qdntest::PlatformFunction([&] {
                                 ++ready;
                                 toldBefore = winauto::debugOutput();
                                 peer->navigate(winauto::utf16(site("/a")));
                               })));
  winauto::setWebBrowserAvailable(true);
  EXPECT_FALSE(peer->hasBrowser()) << "no browser on this machine yet";
  winauto::clearDebugOutput();
  peer->controllerCreated(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), nullptr);
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(toldBefore.size(), 1u) << "the failure is told first";
  EXPECT_TRUE(waitFor([&] { return peer->hasBrowser() && !peer->isLoading() &&
                                   peer->currentURL() == winauto::utf16(site("/a")); },
                      kStartMs))
      << winauto::utf8(peer->currentURL());
  EXPECT_EQ(ready, 2) << "and once more for the browser made again";
  peer->closeBrowser();
}

// The browser gone from under a view that shows a page: a function called
// in it answers once, as failed; an address asked for comes to rest; and a
// view made afterwards starts a browser of its own and loads.
TEST_F(WebViewTest, AViewWhoseBrowserWentAnswersAndANewOneLoads) {
  WebView* view = attached();
  ASSERT_TRUE(load(view, site("/docs/")));
  winauto::closeWebBrowsers();
  CountingCallback::Counts counts;
  view->callFunction("seven", {}, new CountingUICallback(counts));
  EXPECT_TRUE(waitFor([&] { return counts.deletions == 1; }));
  EXPECT_EQ(counts.calls, 1);
  std::string error;
  EXPECT_EQ(view->scriptError(error), 1);
  view->navigate(site("/a"));
  EXPECT_TRUE(winauto::waitForWebViews(view->webViewPeer()->GetSafeHwnd(), kWaitMs));
  EXPECT_TRUE(winauto::waitForBrowserReplies(kWaitMs));
  EXPECT_TRUE(load(attached(), site("/b")));
}

}  // namespace
