// WebView2 of the Windows layer over the real browser: pages from an HTTPS
// server on 127.0.0.1 under a mapped name, script, history, the browser's
// lifetime and the failures of environment creation.

#include <WebView2.h>
#include <windows.h>
#include <winauto.h>
#include <wrl.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <pthread.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qdnTestHttpServer.h"
#include "vhRefusedAllocations.h"
#include "qdnTestSupport.h"
#include "winTestProcesses.h"
#include "winTestWindow.h"

namespace {

using Microsoft::WRL::Callback;
using Microsoft::WRL::ComPtr;
using qdntest::HttpConnection;
using qdntest::HttpRequest;
using qdntest::kTestHost;
using qdntest::TestCertificates;
using qdntest::TestHttpServer;

// Real time the browser may take; the tests end as soon as it answers.
constexpr uint32_t kStartMs = 60000;
constexpr uint32_t kWaitMs = 60000;

bool waitFor(const std::function<bool()>& done, uint32_t ms = kWaitMs) {
  return winauto::pumpMessagesUntil(done, ms);
}

std::string utf8Of(LPWSTR text) {
  const std::string out = text ? winauto::utf8(text) : "";
  CoTaskMemFree(text);
  return out;
}

// A page whose background has the colour and whose title is the name.
std::string pageOf(const std::string& name, const std::string& colour) {
  return "<!DOCTYPE html><html><head><title>" + name + "</title></head><body style=\"margin:0;background:" + colour +
         "\"><div style=\"width:50vw;height:50vh;background:#ffffff\"><p style=\"margin:0;font:16px sans-serif\">Page " +
         name + "</p></div></body></html>";
}

// The pages every test asks for; /slow holds its reply back until the
// server stops.
void servePages(const HttpRequest& r, HttpConnection& c) {
  if (r.target == "/one" || r.target == "/two" || r.target == "/three") {
    const std::string colour = r.target == "/one" ? "#ff0000" : r.target == "/two" ? "#00ff00" : "#0000ff";
    c.reply(200, "OK", pageOf(r.target.substr(1), colour), "Content-Type: text/html\r\n");
  } else if (r.target == "/moved") {
    c.reply(302, "Found", "", "Location: /two\r\n");
  } else if (r.target == "/slow") {
    c.pause(60000);
  } else {
    c.reply(404, "Not Found", "", "Content-Type: text/plain\r\n");
  }
}

struct Events {
  std::vector<std::string> log;  // "starting URL", "completed 1|0 STATUS"
  int completed = 0;
  BOOL lastSuccess = FALSE;
  COREWEBVIEW2_WEB_ERROR_STATUS lastStatus = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
};

struct ScriptResult {
  bool done = false;
  HRESULT hr = E_PENDING;
  std::string text;
};

// An environment as its handler received it.
struct EnvironmentResult {
  bool done = false;
  HRESULT hr = S_OK;
  ComPtr<ICoreWebView2Environment> environment;
};

EnvironmentResult createEnvironment(const std::u16string& folder, const std::string& userData,
                                    HRESULT* returned = nullptr) {
  auto result = std::make_shared<EnvironmentResult>();
  const std::u16string data = winauto::utf16(userData);
  const HRESULT hr = CreateCoreWebView2EnvironmentWithOptions(
      folder.c_str(), data.c_str(), nullptr,
      Callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
          [result](HRESULT error, ICoreWebView2Environment* environment) {
            result->done = true;
            result->hr = error;
            result->environment = environment;
            return S_OK;
          })
          .Get());
  if (returned) *returned = hr;
  if (SUCCEEDED(hr)) waitFor([&] { return result->done; }, kStartMs);
  return *result;
}

class WebView2Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new TestHttpServer(servePages, certificates().server());
    userData_ = new qdntest::TempDir;
  }
  static void TearDownTestSuite() {
    winauto::closeWebBrowsers();
    EXPECT_EQ(winauto::webBrowserProcesses(), 0u);
    delete server_;
    delete userData_;
    winauto::clearInternetHosts();
    winauto::setInternetCaFile("");
  }
  static const TestCertificates& certificates() { return TestCertificates::get(); }

  void SetUp() override {
    ASSERT_TRUE(certificates().ok()) << certificates().error();
    winauto::setInternetCaFile(certificates().caFile());
    winauto::mapInternetHost(kTestHost, 0, "127.0.0.1", server_->port());
    wintest::registerRecordingClass(u"WebViewTestParent");
    parent_ = CreateWindowExW(0, u"WebViewTestParent", u"Help", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 420, 340,
                              nullptr, nullptr, wintest::testInstance(), nullptr);
    ASSERT_NE(parent_, nullptr);
    open();
  }
  void TearDown() override {
    if (controller_) controller_->Close();
    webView_.Reset();
    controller_.Reset();
    DestroyWindow(parent_);
    winauto::setScreenLogPixels(96);
  }

  // A controller in the parent window, its browser, and handlers that log.
  void open() {
    const EnvironmentResult env = createEnvironment(u"", userData_->path());
    ASSERT_TRUE(env.done);
    ASSERT_EQ(env.hr, S_OK);
    ASSERT_TRUE(env.environment);
    bool done = false;
    HRESULT hr = E_PENDING;
    ASSERT_EQ(env.environment->CreateCoreWebView2Controller(
                  parent_, Callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                               [&](HRESULT error, ICoreWebView2Controller* controller) {
                                 done = true;
                                 hr = error;
                                 controller_ = controller;
                                 return S_OK;
                               })
                               .Get()),
              S_OK);
    ASSERT_TRUE(waitFor([&] { return done; }, kStartMs));
    ASSERT_EQ(hr, S_OK);
    ASSERT_TRUE(controller_);
    ASSERT_EQ(controller_->get_CoreWebView2(&webView_), S_OK);
    ASSERT_TRUE(webView_);
    auto events = events_;
    webView_->add_NavigationStarting(Callback<ICoreWebView2NavigationStartingEventHandler>(
                                         [events](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
                                           LPWSTR uri = nullptr;
                                           args->get_Uri(&uri);
                                           events->log.push_back("starting " + utf8Of(uri));
                                           return S_OK;
                                         })
                                         .Get(),
                                     &startingToken_);
    webView_->add_NavigationCompleted(Callback<ICoreWebView2NavigationCompletedEventHandler>(
                                          [events](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
                                            args->get_IsSuccess(&events->lastSuccess);
                                            args->get_WebErrorStatus(&events->lastStatus);
                                            events->log.push_back("completed " + std::to_string(events->lastSuccess));
                                            ++events->completed;
                                            return S_OK;
                                          })
                                          .Get(),
                                      &completedToken_);
  }

  std::string url(const std::string& path) { return std::string("https://") + kTestHost + path; }

  // Navigates and waits for the navigation's completion; its success.
  bool load(const std::string& address) {
    const int before = events_->completed;
    EXPECT_EQ(webView_->Navigate(winauto::utf16(address).c_str()), S_OK);
    EXPECT_TRUE(waitFor([&] { return events_->completed > before; }));
    return events_->lastSuccess != FALSE;
  }

  bool waitForCompletions(int count) {
    return waitFor([&] { return events_->completed >= count; });
  }

  std::string source() {
    LPWSTR uri = nullptr;
    EXPECT_EQ(webView_->get_Source(&uri), S_OK);
    return utf8Of(uri);
  }

  std::shared_ptr<ScriptResult> run(const std::string& script) {
    auto result = std::make_shared<ScriptResult>();
    EXPECT_EQ(webView_->ExecuteScript(winauto::utf16(script).c_str(),
                                      Callback<ICoreWebView2ExecuteScriptCompletedHandler>(
                                          [result](HRESULT hr, LPCWSTR json) {
                                            result->done = true;
                                            result->hr = hr;
                                            result->text = json ? winauto::utf8(json) : "";
                                            return S_OK;
                                          })
                                          .Get()),
              S_OK);
    EXPECT_TRUE(waitFor([&] { return result->done; }));
    return result;
  }

  std::string title() { return run("document.title")->text; }

  int requestsFor(const std::string& target) {
    int n = 0;
    for (const HttpRequest& r : server_->requests())
      if (r.target == target) ++n;
    return n;
  }

  static TestHttpServer* server_;
  static qdntest::TempDir* userData_;
  HWND parent_ = nullptr;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> webView_;
  std::shared_ptr<Events> events_ = std::make_shared<Events>();
  EventRegistrationToken startingToken_{};
  EventRegistrationToken completedToken_{};
};

TestHttpServer* WebView2Test::server_ = nullptr;
qdntest::TempDir* WebView2Test::userData_ = nullptr;

TEST_F(WebView2Test, APageLoadsStartingThenCompletingWithSuccess) {
  EXPECT_EQ(source(), "about:blank");
  ASSERT_TRUE(load(url("/one")));
  EXPECT_EQ(events_->log, (std::vector<std::string>{"starting " + url("/one"), "completed 1"}));
  EXPECT_EQ(source(), url("/one"));
  EXPECT_EQ(title(), "\"one\"");
  // The request named the host, over TLS that the test authority vouched for.
  ASSERT_GE(requestsFor("/one"), 1);
  for (const HttpRequest& r : server_->requests()) {
    if (r.target == "/one") {
      EXPECT_EQ(r.header("Host"), kTestHost);
    }
  }
}

TEST_F(WebView2Test, TheSourceFollowsARedirect) {
  ASSERT_TRUE(load(url("/moved")));
  EXPECT_EQ(source(), url("/two"));
  EXPECT_EQ(title(), "\"two\"");
}

TEST_F(WebView2Test, ANameOutsideTheHostTableIsNotFoundAndNothingIsSent) {
  const int connections = server_->connections();
  EXPECT_FALSE(load("https://help.kelmore.example/index.html"));
  EXPECT_EQ(events_->lastStatus, COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED);
  EXPECT_EQ(source(), "https://help.kelmore.example/index.html");
  // An address outside loopback is not reached either.
  EXPECT_FALSE(load("http://10.255.255.1/index.html"));
  EXPECT_EQ(events_->lastStatus, COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED);
  EXPECT_EQ(server_->connections(), connections);
}

TEST_F(WebView2Test, AnAddressThatIsNoUrlIsRefused) {
  EXPECT_EQ(webView_->Navigate(u"no address"), E_INVALIDARG);
  EXPECT_EQ(webView_->Navigate(u""), E_INVALIDARG);
  EXPECT_EQ(webView_->Navigate(nullptr), E_INVALIDARG);
}

TEST_F(WebView2Test, ScriptResultsComeAsJsonTextAndErrorsAsFailures) {
  ASSERT_TRUE(load(url("/one")));
  struct Row {
    const char* script;
    bool ok;
    std::string text;
  };
  const Row rows[] = {
      {"1+1", true, "2"},
      {"'say \"hi\"\\\\ there'", true, "\"say \\\"hi\\\"\\\\ there\""},
      {"null", true, "null"},
      {"undefined", true, "null"},
      {"({a: [1, 'b'], c: true})", true, "{\"a\":[1,\"b\"],\"c\":true}"},
      {"throw new Error('it broke')", false, "Error: it broke"},
      {"syntax error here", false, "SyntaxError: Unexpected identifier 'error'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.script);
    const auto r = run(row.script);
    ASSERT_TRUE(r->done);
    EXPECT_EQ(SUCCEEDED(r->hr), row.ok);
    if (row.ok) {
      EXPECT_EQ(r->text, row.text);
    } else {
      EXPECT_EQ(r->text.rfind(row.text, 0), 0u) << r->text;
    }
  }
}

TEST_F(WebView2Test, AnArgumentPassedJsonEncodedComesBackByteForByte) {
  ASSERT_TRUE(load(url("/one")));
  const std::string argument = "a \"quote\", a back\\slash, a line\nbreak, \xE2\x80\xA8 and </script> too";
  const std::string encoded = nlohmann::json(argument).dump(-1, ' ', false);
  const auto r = run("(function (s) { return s; })(" + encoded + ")");
  ASSERT_TRUE(r->done);
  ASSERT_EQ(r->hr, S_OK);
  EXPECT_EQ(nlohmann::json::parse(r->text).get<std::string>(), argument);
  EXPECT_EQ(run("(function (s) { return s.length; })(" + encoded + ")")->text,
            std::to_string(argument.size() - 2));  // U+2028 is one UTF-16 unit of three bytes
}

TEST_F(WebView2Test, BackAndForwardWalkTheHistory) {
  BOOL can = TRUE;
  ASSERT_TRUE(load(url("/one")));
  ASSERT_EQ(webView_->get_CanGoBack(&can), S_OK);
  EXPECT_FALSE(can);
  ASSERT_TRUE(load(url("/two")));
  ASSERT_TRUE(load(url("/three")));
  webView_->get_CanGoForward(&can);
  EXPECT_FALSE(can);

  int completions = events_->completed;
  ASSERT_EQ(webView_->GoBack(), S_OK);
  ASSERT_TRUE(waitForCompletions(++completions));
  EXPECT_EQ(source(), url("/two"));
  ASSERT_EQ(webView_->GoBack(), S_OK);
  ASSERT_TRUE(waitForCompletions(++completions));
  EXPECT_EQ(source(), url("/one"));
  webView_->get_CanGoBack(&can);
  EXPECT_FALSE(can);
  webView_->get_CanGoForward(&can);
  EXPECT_TRUE(can);
  // At the first page, going back does nothing.
  EXPECT_EQ(webView_->GoBack(), S_OK);
  ASSERT_EQ(webView_->GoForward(), S_OK);
  ASSERT_TRUE(waitForCompletions(++completions));
  EXPECT_EQ(source(), url("/two"));
  EXPECT_EQ(title(), "\"two\"");
}

TEST_F(WebView2Test, ReloadAsksTheServerAgain) {
  ASSERT_TRUE(load(url("/three")));
  const int before = requestsFor("/three");
  const int completions = events_->completed;
  ASSERT_EQ(webView_->Reload(), S_OK);
  ASSERT_TRUE(waitForCompletions(completions + 1));
  EXPECT_TRUE(events_->lastSuccess);
  EXPECT_EQ(requestsFor("/three"), before + 1);
}

TEST_F(WebView2Test, StopEndsALoadThatIsWaitingForItsReply) {
  ASSERT_TRUE(load(url("/one")));
  const int completions = events_->completed;
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/slow")).c_str()), S_OK);
  ASSERT_TRUE(waitFor([&] { return requestsFor("/slow") >= 1; }));
  ASSERT_EQ(webView_->Stop(), S_OK);
  ASSERT_TRUE(waitForCompletions(completions + 1));
  EXPECT_FALSE(events_->lastSuccess);
  EXPECT_EQ(events_->lastStatus, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
  EXPECT_EQ(source(), url("/one"));
}

TEST_F(WebView2Test, AfterCloseNoHandlerRuns) {
  ASSERT_TRUE(load(url("/one")));
  auto result = std::make_shared<ScriptResult>();
  ASSERT_EQ(webView_->ExecuteScript(u"1", Callback<ICoreWebView2ExecuteScriptCompletedHandler>(
                                               [result](HRESULT, LPCWSTR) {
                                                 result->done = true;
                                                 return S_OK;
                                               })
                                               .Get()),
            S_OK);
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/two")).c_str()), S_OK);
  const size_t logged = events_->log.size();
  ASSERT_EQ(controller_->Close(), S_OK);
  // What the browser still sends for the closed page goes nowhere: it has
  // all come once the browser answered every command.
  EXPECT_TRUE(winauto::waitForBrowserReplies(kWaitMs));
  EXPECT_FALSE(result->done);
  EXPECT_EQ(events_->log.size(), logged);
  EXPECT_EQ(webView_->Navigate(winauto::utf16(url("/two")).c_str()), E_UNEXPECTED);
  EXPECT_EQ(webView_->ExecuteScript(u"1", nullptr), E_UNEXPECTED);
  ComPtr<ICoreWebView2> again;
  EXPECT_EQ(controller_->get_CoreWebView2(&again), E_UNEXPECTED);
  EXPECT_FALSE(again);
}

// Refuses the calling thread's next allocation, whatever work it is for:
// memory runs out in the browser's talk too, which the support's refusal
// (a sweep's) sets aside.
std::atomic<pthread_t> gRefusingThread{};
std::atomic<bool> gRefusalDue{false};

class NextAllocationRefused {
 public:
  NextAllocationRefused() {
    gRefusingThread = ::pthread_self();
    gRefusalDue = true;
    vhost::setAllocationRefusal(
        [](std::size_t, bool) { return ::pthread_equal(::pthread_self(), gRefusingThread.load()) && gRefusalDue.exchange(false); });
  }
  ~NextAllocationRefused() {
    vhost::setAllocationRefusal(nullptr);
    gRefusalDue = false;
  }
};

// A COM method whose work runs out of memory answers E_OUTOFMEMORY and
// throws nothing. Close, whose message to the browser cannot be made,
// closes the page all the same: the view window goes, and the page answers
// as closed. (The point refused is the message's making: the JSON library's
// values allocate as they are destroyed, which cannot fail but by ending
// the program.)
TEST_F(WebView2Test, MethodsWithoutMemoryAnswerOutOfMemoryAndCloseClosesAllTheSame) {
  ASSERT_TRUE(load(url("/one")));
  const std::u16string two = winauto::utf16(url("/two"));
  for (auto method : {&ICoreWebView2::Reload, &ICoreWebView2::Stop}) {
    const NextAllocationRefused refused;
    EXPECT_EQ((webView_.Get()->*method)(), E_OUTOFMEMORY);
  }
  {
    const NextAllocationRefused refused;
    EXPECT_EQ(webView_->Navigate(two.c_str()), E_OUTOFMEMORY);
  }
  {
    const NextAllocationRefused refused;
    EXPECT_EQ(controller_->Close(), E_OUTOFMEMORY);
  }
  EXPECT_EQ(webView_->Navigate(two.c_str()), E_UNEXPECTED);
  EXPECT_TRUE(winauto::findWindows("QdnBrowserView").empty());
}

// What the run observer is told, and whose code the layer then takes to run.
struct ToldRun {
  const void* code;
  bool entering;
  winauto::RunningCode running;
};
std::vector<ToldRun> gToldRuns;
void recordToldRun(const void* code, bool entering) {
  gToldRuns.push_back(ToldRun{code, entering, winauto::runningCode()});
}

// The browser runs in a process of its own: the web view's talk with it
// (the command made and sent) is told to the run observer as a run of no
// code, which spans the whole of the call's talk and ends with it.
TEST_F(WebView2Test, TheTalkWithTheBrowserIsToldAsARunOfNoCode) {
  ASSERT_TRUE(load(url("/one")));
  const int before = events_->completed;
  gToldRuns.clear();
  winauto::setRunObserver(&recordToldRun);
  const HRESULT navigated = webView_->Navigate(winauto::utf16(url("/two")).c_str());
  winauto::setRunObserver(nullptr);
  EXPECT_EQ(navigated, S_OK);
  ASSERT_FALSE(gToldRuns.empty());
  int depth = 0;
  for (size_t i = 0; i < gToldRuns.size(); ++i) {
    EXPECT_EQ(gToldRuns[i].code, nullptr) << i;
    depth += gToldRuns[i].entering ? 1 : -1;
    EXPECT_EQ(depth > 0, i + 1 < gToldRuns.size()) << "the first run spans the rest: " << i;
  }
  EXPECT_EQ(depth, 0);
  EXPECT_TRUE(waitForCompletions(before + 1));
  EXPECT_EQ(source(), url("/two"));
}

// The names of the threads other than the test's that began a run of the
// layer's work, as each was at that moment.
std::mutex gRunnerNamesMutex;
std::vector<std::string> gRunnerNames;
pthread_t gTestThread;
void recordRunnerName(const void*, bool entering) {
  if (!entering || pthread_equal(pthread_self(), gTestThread)) return;
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  const std::lock_guard<std::mutex> lock(gRunnerNamesMutex);
  gRunnerNames.push_back(name);
}

// The browser's reader thread is the layer's own from its first step: a
// host that looks for the plug-in's threads (by their names) while a
// browser starts never takes it for one.
TEST_F(WebView2Test, TheBrowsersReaderThreadCarriesTheLayersNameFromItsFirstStep) {
  TearDown();
  winauto::closeWebBrowsers();
  ASSERT_EQ(winauto::webBrowserProcesses(), 0u);
  gTestThread = pthread_self();
  gRunnerNames.clear();
  winauto::setRunObserver(&recordRunnerName);
  SetUp();
  winauto::setRunObserver(nullptr);
  ASSERT_TRUE(load(url("/one")));
  const std::lock_guard<std::mutex> lock(gRunnerNamesMutex);
  ASSERT_FALSE(gRunnerNames.empty());
  for (const std::string& name : gRunnerNames) EXPECT_EQ(name.rfind("qdnwin-", 0), 0u) << name;
}

// The browser's reply reaches the thread as a task of the layer, whose
// running is the browser's work (a run of no code) however it is reached:
// the caller's handler that the reply calls is told as a run of the
// caller's code within it, which counts as the caller's again.
TEST_F(WebView2Test, AReplysDeliveryIsToldAsARunOfNoCodeWithinWhichTheCallersHandlerRuns) {
  ASSERT_TRUE(load(url("/one")));
  winauto::RunningCode inHandler = winauto::RunningCode::kNone;
  bool done = false;
  const ComPtr<ICoreWebView2ExecuteScriptCompletedHandler> handler =
      Callback<ICoreWebView2ExecuteScriptCompletedHandler>([&](HRESULT, LPCWSTR) {
        inHandler = winauto::runningCode();
        done = true;
        return S_OK;
      });
  // The handler's run is told with its table of methods.
  const void* methods = *reinterpret_cast<const void* const*>(handler.Get());
  gToldRuns.clear();
  winauto::setRunObserver(&recordToldRun);
  ASSERT_EQ(webView_->ExecuteScript(u"1 + 1", handler.Get()), S_OK);
  EXPECT_EQ(winauto::runningCode(), winauto::RunningCode::kNone);
  const bool answered = waitFor([&] { return done; });
  winauto::setRunObserver(nullptr);
  ASSERT_TRUE(answered);
  EXPECT_EQ(inHandler, winauto::RunningCode::kCallers);
  // The runs open when the handler's starts: the outermost of no code
  // among them is the task's.
  std::vector<ToldRun> open;
  size_t handlerRuns = 0;
  for (const ToldRun& run : gToldRuns) {
    if (run.code == methods && run.entering) {
      ++handlerRuns;
      EXPECT_EQ(run.running, winauto::RunningCode::kCallers);
      const auto task = std::find_if(open.begin(), open.end(), [](const ToldRun& r) { return !r.code; });
      ASSERT_NE(task, open.end()) << "the handler runs within the browser's work";
      EXPECT_EQ(task->running, winauto::RunningCode::kOtherProcess);
    }
    if (run.entering) {
      open.push_back(run);
    } else {
      ASSERT_FALSE(open.empty());
      EXPECT_EQ(open.back().code, run.code);
      open.pop_back();
    }
  }
  EXPECT_EQ(handlerRuns, 1u);
  EXPECT_TRUE(open.empty());
}

TEST_F(WebView2Test, RemovedHandlersAreNotCalled) {
  webView_->remove_NavigationStarting(startingToken_);
  webView_->remove_NavigationCompleted(completedToken_);
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/one")).c_str()), S_OK);
  ASSERT_TRUE(waitFor([&] { return run("document.title")->text == "\"one\""; }));
  EXPECT_TRUE(events_->log.empty());
}

TEST_F(WebView2Test, SettingsKeepTheDefaultScriptDialogsFlag) {
  ComPtr<ICoreWebView2Settings> settings;
  ASSERT_EQ(webView_->get_Settings(&settings), S_OK);
  BOOL enabled = FALSE;
  settings->get_AreDefaultScriptDialogsEnabled(&enabled);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(settings->put_AreDefaultScriptDialogsEnabled(FALSE), S_OK);
  settings->get_AreDefaultScriptDialogsEnabled(&enabled);
  EXPECT_FALSE(enabled);
  // A page's alert does not hold the page up.
  ASSERT_TRUE(load(url("/one")));
  EXPECT_EQ(run("alert('hello'); 5")->text, "5");
}

TEST_F(WebView2Test, TheWindowShowsThePageAtItsUIScale) {
  for (const int dpi : {96, 192}) {
    SCOPED_TRACE(dpi);
    winauto::setScreenLogPixels(dpi);
    RECT client;
    GetClientRect(parent_, &client);
    ASSERT_EQ(controller_->put_Bounds(client), S_OK);
    ASSERT_TRUE(load(url(dpi == 96 ? "/one" : "/three")));
    const std::string png = qdntest::screenshotFile("webview2-scale-" + std::to_string(dpi / 96) + ".png");
    ASSERT_TRUE(winauto::saveWindowPng(parent_, png));
    // The white box covers the page's top-left quarter in CSS pixels: the
    // same share of the window at either scale.
    const int w = client.right, h = client.bottom;
    EXPECT_EQ(winauto::windowPixel(parent_, w / 4, h / 4), 0xFFFFFFFFu);
    EXPECT_EQ(winauto::windowPixel(parent_, 3 * w / 4, 3 * h / 4), dpi == 96 ? 0xFFFF0000u : 0xFF0000FFu);
    // The page's width in CSS pixels is the window's over the scale.
    EXPECT_EQ(run("window.innerWidth")->text, std::to_string(w * 96 / dpi));
    EXPECT_EQ(run("window.devicePixelRatio")->text, dpi == 96 ? "1" : "2");
  }
}

// The automation's wait on a window ends once each navigation asked for in
// it has finished, completed or failed, and the page is painted into the
// window; a page that stays put ends it at once.
TEST_F(WebView2Test, TheWaitEndsOnceTheNavigationFinishedAndThePageIsPainted) {
  RECT client;
  GetClientRect(parent_, &client);
  ASSERT_EQ(controller_->put_Bounds(client), S_OK);
  ASSERT_TRUE(winauto::waitForWebViews(parent_, kStartMs));
  const int w = client.right, h = client.bottom;
  const int before = events_->completed;
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/one")).c_str()), S_OK);
  EXPECT_FALSE(winauto::webViewsSettled(parent_)) << "asked for, not yet started";
  ASSERT_TRUE(winauto::waitForWebViews(parent_, kStartMs));
  EXPECT_EQ(events_->completed, before + 1);
  EXPECT_TRUE(events_->lastSuccess);
  EXPECT_EQ(winauto::windowPixel(parent_, 3 * w / 4, 3 * h / 4), 0xFFFF0000u) << "the page's red, painted";
  EXPECT_EQ(winauto::windowPixel(parent_, w / 4, h / 4), 0xFFFFFFFFu) << "its white box";

  // No page behind the first: back stays put and the window is at rest.
  ASSERT_EQ(webView_->GoBack(), S_OK);
  EXPECT_TRUE(winauto::webViewsSettled(parent_));

  // A load the server holds back keeps the window busy until it is stopped.
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/slow")).c_str()), S_OK);
  ASSERT_TRUE(waitFor([&] { return requestsFor("/slow") >= 1; }));
  EXPECT_FALSE(winauto::webViewsSettled(parent_));
  ASSERT_EQ(webView_->Stop(), S_OK);
  ASSERT_TRUE(winauto::waitForWebViews(parent_, kStartMs));
  EXPECT_FALSE(events_->lastSuccess);
  EXPECT_EQ(events_->completed, before + 2);

  // A name the browser cannot reach fails: the wait ends all the same.
  ASSERT_EQ(webView_->Navigate(u"https://nowhere.kelmore.example/"), S_OK);
  ASSERT_TRUE(winauto::waitForWebViews(parent_, kStartMs));
  EXPECT_FALSE(events_->lastSuccess);
  EXPECT_EQ(events_->completed, before + 3);

  // Hidden, the window waits for no painting.
  ASSERT_EQ(controller_->put_IsVisible(FALSE), S_OK);
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/two")).c_str()), S_OK);
  ASSERT_TRUE(winauto::waitForWebViews(parent_, kStartMs));
  EXPECT_TRUE(events_->lastSuccess);
}

TEST_F(WebView2Test, AnInvisibleControllerHidesItsWindow) {
  ASSERT_TRUE(load(url("/one")));
  RECT client;
  GetClientRect(parent_, &client);
  controller_->put_Bounds(client);
  ASSERT_TRUE(waitFor([&] { return winauto::windowPixel(parent_, 300, 250) == 0xFFFF0000u; }));
  ASSERT_EQ(controller_->put_IsVisible(FALSE), S_OK);
  BOOL visible = TRUE;
  controller_->get_IsVisible(&visible);
  EXPECT_FALSE(visible);
  EXPECT_NE(winauto::windowPixel(parent_, 300, 250), 0xFFFF0000u);
}

// The host jumps its clock only when the thread is idle: while a page is
// loading the thread waits for the browser instead.
TEST_F(WebView2Test, TheIdleHandlerRunsOnlyOnceThePageHasLoaded) {
  const int before = events_->completed;
  bool idleWhileLoading = false;
  winauto::setIdleHandler([&] {
    if (events_->completed == before) idleWhileLoading = true;
    return false;
  });
  ASSERT_EQ(webView_->Navigate(winauto::utf16(url("/two")).c_str()), S_OK);
  MSG msg{};
  while (events_->completed == before && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  winauto::setIdleHandler(nullptr);
  EXPECT_FALSE(idleWhileLoading);
  EXPECT_TRUE(events_->lastSuccess);
}

// Without the test authority in its database the browser refuses the
// server's certificate; it never turns the check off.
TEST_F(WebView2Test, ACertificateFromAnAuthorityNotTrustedIsRefused) {
  controller_->Close();
  winauto::setInternetCaFile("");
  open();
  EXPECT_FALSE(load(url("/one")));
  EXPECT_EQ(events_->lastStatus, COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID);
}

TEST_F(WebView2Test, ClosingTheBrowsersLeavesNoProcessBehind) {
  ASSERT_TRUE(load(url("/one")));
  EXPECT_GT(winauto::webBrowserProcesses(), 0u);
  controller_->Close();
  winauto::closeWebBrowsers();
  EXPECT_EQ(winauto::webBrowserProcesses(), 0u);
}

// --- The browser's reader out of memory --------------------------------------------

// Which allocation of the layer's browser reader (its thread, named
// "qdnwin-browser") is refused next, counted from 1; 0: none. Only
// allocations of at least gReaderAllocationsFrom bytes count.
std::atomic<int> gReaderAllocationsToRefused{0};
std::atomic<std::size_t> gReaderAllocationsFrom{0};

bool refusedOnTheReader(std::size_t size, bool throws) {
  char name[16] = {};
  if (!throws || size < gReaderAllocationsFrom || ::pthread_getname_np(::pthread_self(), name, sizeof name) != 0 ||
      std::strcmp(name, "qdnwin-browser") != 0)
    return false;
  int left = gReaderAllocationsToRefused.load();
  while (left > 0 && !gReaderAllocationsToRefused.compare_exchange_weak(left, left - 1)) {
  }
  return left == 1;
}

// Refuses the reader's `nth` allocation of at least `from` bytes from now
// on, once.
class ReaderAllocationRefused {
 public:
  explicit ReaderAllocationRefused(int nth, std::size_t from = 0) {
    gReaderAllocationsFrom = from;
    gReaderAllocationsToRefused = nth;
    vhost::setAllocationRefusal(refusedOnTheReader);
  }
  ~ReaderAllocationRefused() {
    vhost::setAllocationRefusal(nullptr);
    gReaderAllocationsToRefused = 0;
    gReaderAllocationsFrom = 0;
  }
};

// A reader without memory fails what was asked of the browser, as a browser
// that closes does, and the program goes on; the page waits no more, and
// a new browser then serves as before.
//
// The allocation refused is the reader's own, whenever the navigation's
// messages reach it: the first of at least 64 KiB, which the address made
// twice as long brings with the browser's first word of the navigation.
// (Any allocation would do but those that the JSON library's values make
// as they are destroyed, which cannot fail but by ending the program; the
// reader may still be destroying the last page's messages when the
// refusal starts.)
TEST_F(WebView2Test, AReaderWithoutMemoryFailsTheNavigationAndTheProgramGoesOn) {
  ASSERT_TRUE(load(url("/one")));
  const std::string two = url("/two?" + std::string(128 * 1024, 'a'));
  {
    const ReaderAllocationRefused refused(1, 64 * 1024);
    ASSERT_EQ(webView_->Navigate(winauto::utf16(two).c_str()), S_OK);
    EXPECT_TRUE(winauto::waitForWebViews(parent_, kWaitMs));
    EXPECT_TRUE(waitFor([] { return gReaderAllocationsToRefused == 0; }));
  }
  EXPECT_NE(source(), two);
  controller_->Close();
  webView_.Reset();
  controller_.Reset();
  open();
  EXPECT_TRUE(load(url("/two")));
  EXPECT_EQ(title(), "\"two\"");
}

// --- Environment creation that fails ------------------------------------------------

// A reader without memory as the browser starts fails the environment as a
// browser that cannot start does; the next start succeeds.
TEST(WebView2EnvironmentTest, FailsWhenTheReaderRunsOutOfMemory) {
  qdntest::TempDir data;
  for (int nth : {1, 20}) {
    SCOPED_TRACE(nth);
    const ReaderAllocationRefused refused(nth);
    const EnvironmentResult r = createEnvironment(u"", data.path() + "/profile");
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.hr, E_FAIL);
    EXPECT_FALSE(r.environment);
    EXPECT_EQ(gReaderAllocationsToRefused, 0) << "refused";
  }
  const EnvironmentResult r = createEnvironment(u"", data.path() + "/profile");
  EXPECT_EQ(r.hr, S_OK);
  EXPECT_TRUE(r.environment);
  winauto::closeWebBrowsers();
  EXPECT_EQ(winauto::webBrowserProcesses(), 0u);
}

TEST(WebView2EnvironmentTest, FailsWithoutABrowser) {
  qdntest::TempDir drive;
  winauto::setDriveFolder('c', drive.path());
  std::filesystem::create_directories(drive.path() + "/Browser/Empty");
  std::filesystem::create_directories(drive.path() + "/Browser/Broken");
  // A browser program that ends at once.
  const std::string broken = drive.write("Browser/Broken/chromium-headless-shell", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
  struct Row {
    const char16_t* folder;
    HRESULT handlerGets;
  };
  const Row rows[] = {
      {u"c:\\Browser\\Missing", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {u"c:\\Browser\\Empty", E_FAIL},
      {u"c:\\Browser\\Broken", E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(winauto::utf8(row.folder));
    HRESULT returned = E_PENDING;
    const EnvironmentResult r = createEnvironment(row.folder, drive.path() + "/data", &returned);
    EXPECT_EQ(returned, S_OK);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.hr, row.handlerGets);
    EXPECT_FALSE(r.environment);
  }
  // Turned off by the automation: failing at once, the handler never runs.
  winauto::setWebBrowserAvailable(false);
  HRESULT returned = S_OK;
  const EnvironmentResult r = createEnvironment(u"", drive.path() + "/data", &returned);
  EXPECT_EQ(returned, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(r.done);
  winauto::setWebBrowserAvailable(true);
  winauto::setDriveFolder('c', "");
  winauto::closeWebBrowsers();
  EXPECT_EQ(winauto::webBrowserProcesses(), 0u);
}


// --- The browser ends with the program --------------------------------------------------

// Processes whose command line holds the text; one that ends while they
// are counted is passed over.
int processesWith(const std::string& text) {
  int n = 0;
  for (const std::string& id : wintest::processIds()) {
    std::string line;
    if (wintest::readProcessFile("/proc/" + id + "/cmdline", line) && line.find(text) != std::string::npos) ++n;
  }
  return n;
}

// Run by the test below in a program of its own: opens a page in a browser
// of the given profile and leaves without closing anything.
TEST(WebView2ExitTest, DISABLED_OpensABrowserAndLeaves) {
  const char* profile = std::getenv("QDN_TEST_BROWSER_PROFILE");
  ASSERT_NE(profile, nullptr);
  const EnvironmentResult env = createEnvironment(u"", profile);
  ASSERT_EQ(env.hr, S_OK);
  ASSERT_GT(processesWith(profile), 0);
  std::printf("browser running\n");
}

TEST(WebView2ExitTest, NoBrowserOutlivesItsProgram) {
  qdntest::TempDir profile;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const qdntest::CommandResult r = qdntest::runCommand(
      "QDN_TEST_BROWSER_PROFILE=" + qdntest::shellQuote(profile.path()) + " " + qdntest::shellQuote(self) +
      " --gtest_also_run_disabled_tests --gtest_filter=WebView2ExitTest.DISABLED_OpensABrowserAndLeaves");
  EXPECT_NE(r.out.find("browser running"), std::string::npos) << r.out << r.err;
  EXPECT_EQ(processesWith("--user-data-dir=" + profile.path()), 0);
}

// The home folder of this program's browser: the one whose lock file the
// program holds open, other than `other`. Empty when there is none.
std::string ownBrowserHome(const std::string& other = "") {
  const char* tmp = std::getenv("TMPDIR");
  const std::string prefix = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/qdnwin-browser-";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code unreadable;
    const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
    const std::string lock = "/owner.lock";
    if (target.rfind(prefix, 0) == 0 && target.size() > lock.size() &&
        target.compare(target.size() - lock.size(), lock.size(), lock) == 0 &&
        target.substr(0, target.size() - lock.size()) != other)
      return target.substr(0, target.size() - lock.size());
  }
  return "";
}

// Run by the test below in a program of its own: opens a browser, names its
// home folder and is killed, so that nothing is cleaned up.
TEST(WebView2ExitTest, DISABLED_OpensABrowserAndIsKilled) {
  const char* profile = std::getenv("QDN_TEST_BROWSER_PROFILE");
  ASSERT_NE(profile, nullptr);
  const EnvironmentResult env = createEnvironment(u"", profile);
  ASSERT_EQ(env.hr, S_OK);
  std::printf("home %s\n", ownBrowserHome().c_str());
  std::fflush(stdout);
  ::raise(SIGKILL);
}

TEST(WebView2ExitTest, TheNextBrowserStartRemovesTheHomeOfAKilledProgram) {
  namespace fs = std::filesystem;
  // Every browser start of any program removes the homes it finds abandoned
  // in its folder of temporary files: the homes of this test are made in a
  // folder of its own, which browsers that other programs start meanwhile
  // do not look into.
  qdntest::TempDir homes;
  const char* tmp = std::getenv("TMPDIR");
  const std::optional<std::string> tmpBefore = tmp ? std::optional<std::string>(tmp) : std::nullopt;
  ASSERT_EQ(::setenv("TMPDIR", homes.path().c_str(), 1), 0);
  struct RestoreTmp {
    const std::optional<std::string>& before;
    ~RestoreTmp() {
      if (before) {
        ::setenv("TMPDIR", before->c_str(), 1);
      } else {
        ::unsetenv("TMPDIR");
      }
    }
  } restoreTmp{tmpBefore};
  // Another program's home still in use (its lock held, here through an
  // open of its own), and one without a lock file: both stay.
  const std::string live = homes.path() + "/qdnwin-browser-test-live";
  const std::string unlocked = homes.path() + "/qdnwin-browser-test-nolock";
  fs::create_directories(live);
  fs::create_directories(unlocked);
  std::ofstream(live + "/owner.lock").close();
  const int held = ::open((live + "/owner.lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

  qdntest::TempDir killedProfile, profile;
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const qdntest::CommandResult r = qdntest::runCommand(
      "QDN_TEST_BROWSER_PROFILE=" + qdntest::shellQuote(killedProfile.path()) + " " + qdntest::shellQuote(self) +
      " --gtest_also_run_disabled_tests --gtest_filter=WebView2ExitTest.DISABLED_OpensABrowserAndIsKilled");
  const size_t at = r.out.find("home " + homes.path() + "/qdnwin-browser-");
  ASSERT_NE(at, std::string::npos) << r.out << r.err;
  const std::string left = r.out.substr(at + 5, r.out.find('\n', at) - at - 5);
  EXPECT_TRUE(fs::is_directory(left + "/.pki/nssdb")) << "the killed program's home is left behind";

  ASSERT_EQ(createEnvironment(u"", profile.path()).hr, S_OK);
  EXPECT_FALSE(fs::exists(left)) << left;
  EXPECT_TRUE(fs::is_directory(live));
  EXPECT_TRUE(fs::is_directory(unlocked));
  const std::string home = ownBrowserHome(live);
  ASSERT_FALSE(home.empty());
  EXPECT_TRUE(fs::is_directory(home));
  winauto::closeWebBrowsers();
  EXPECT_FALSE(fs::exists(home));
  EXPECT_EQ(ownBrowserHome(live), "");

  ::close(held);
  fs::remove_all(live);
  fs::remove_all(unlocked);
}

}  // namespace
