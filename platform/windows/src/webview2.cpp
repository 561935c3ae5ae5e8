// The WebView2 surface over the layer's browser (webbrowser.cpp): an
// environment is a browser, a controller one page of it (a DevTools
// target in a session of its own), shown in a child window of the parent
// that paints the page's latest picture.
//
// Every handler and event runs on the thread that made the environment,
// from its message loop. After a controller is closed none of its handlers
// runs again.

#include <WebView2.h>
#include <windows.h>
#include <winauto.h>

#include <cairo.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <set>

#include "comanswer.h"
#include "gdiinternal.h"
#include "kernel.h"
#include "webbrowser.h"
#include "winstate.h"
#include "wintext.h"
#include <wrl.h>

using Microsoft::WRL::ComPtr;
using qdnwin::web::Browser;
using qdnwin::web::Json;

namespace {

constexpr const char16_t* kViewClass = u"QdnBrowserView";
constexpr uint32_t kLoadMs = 30000;  // how long a page may take before the host stops waiting for it
const HRESULT kClosed = E_UNEXPECTED;

std::atomic<int64_t> gNextToken{1};
std::atomic<uint64_t> gNextNavigation{1};

class Page;

// What the automation waits on, all of the threads that make web views:
// the pages alive, the environments being made (per thread) and the
// controllers being made (per parent window).
struct Making {
  std::mutex mutex;
  std::set<const Page*> pages;
  std::map<DWORD, int> environments;
  std::map<HWND, int> controllers;
};
Making& making() {
  static auto* m = new Making;
  return *m;
}

// Counts one more of `key` in `counts` until end() or its end.
template <class Key>
class Counting {
 public:
  Counting(std::map<Key, int>& counts, Key key) : counts_(counts), key_(key) {
    std::lock_guard<std::mutex> lock(making().mutex);
    ++counts_[key_];
  }
  ~Counting() { end(); }
  Counting(const Counting&) = delete;
  Counting& operator=(const Counting&) = delete;
  void end() {
    std::lock_guard<std::mutex> lock(making().mutex);
    if (ended_) return;
    ended_ = true;
    if (--counts_[key_] <= 0) counts_.erase(key_);
  }

 private:
  std::map<Key, int>& counts_;
  Key key_;
  bool ended_ = false;
};

// The layer's COM objects count their references as the handlers do.
template <class Interface>
using Counted = Microsoft::WRL::Details::ComObject<Interface>;

LPWSTR taskString(const std::u16string& text) {
  auto* out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (out) std::memcpy(out, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  return out;
}

std::string errorOf(const Json& reply) {
  if (!reply.contains("error")) return "";
  const Json& e = reply["error"];
  std::string text = e.is_object() && e.contains("message") && e["message"].is_string() ? e["message"].get<std::string>()
                                                                                        : "error";
  return text.empty() ? "error" : text;
}

const Json& resultOf(const Json& reply) {
  static const Json empty = Json::object();
  return reply.contains("result") && reply["result"].is_object() ? reply["result"] : empty;
}

std::string stringField(const Json& object, const char* name) {
  return object.is_object() && object.contains(name) && object[name].is_string() ? object[name].get<std::string>() : "";
}

std::vector<unsigned char> decodeBase64(const std::string& text) {
  std::vector<unsigned char> out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '+') v = 62;
    else if (c == '/') v = 63;
    else continue;
    bits = (bits << 6) | static_cast<uint32_t>(v);
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

// The web error of a failed load, from the browser's error text.
COREWEBVIEW2_WEB_ERROR_STATUS statusOf(const std::string& error) {
  static const std::map<std::string, COREWEBVIEW2_WEB_ERROR_STATUS> kStatus = {
      {"net::ERR_NAME_NOT_RESOLVED", COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED},
      {"net::ERR_NAME_RESOLUTION_FAILED", COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED},
      {"net::ERR_CONNECTION_REFUSED", COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT},
      {"net::ERR_ADDRESS_UNREACHABLE", COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE},
      {"net::ERR_CONNECTION_RESET", COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET},
      {"net::ERR_CONNECTION_ABORTED", COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED},
      {"net::ERR_CONNECTION_CLOSED", COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED},
      {"net::ERR_EMPTY_RESPONSE", COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED},
      {"net::ERR_TIMED_OUT", COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT},
      {"net::ERR_CONNECTION_TIMED_OUT", COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT},
      {"net::ERR_ABORTED", COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED},
      {"net::ERR_CERT_COMMON_NAME_INVALID", COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT},
      {"net::ERR_CERT_DATE_INVALID", COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED},
      {"net::ERR_CERT_REVOKED", COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED},
      {"net::ERR_INVALID_RESPONSE", COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE},
      {"net::ERR_TOO_MANY_REDIRECTS", COREWEBVIEW2_WEB_ERROR_STATUS_REDIRECT_FAILED},
  };
  auto it = kStatus.find(error);
  if (it != kStatus.end()) return it->second;
  if (error.rfind("net::ERR_CERT_", 0) == 0) return COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
  return error.empty() ? COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN : COREWEBVIEW2_WEB_ERROR_STATUS_UNEXPECTED_ERROR;
}

// --- Event arguments ----------------------------------------------------------------

class StartingArgs : public Counted<ICoreWebView2NavigationStartingEventArgs> {
 public:
  StartingArgs(std::u16string uri, uint64_t id) : uri_(std::move(uri)), id_(id) {}
  HRESULT get_Uri(LPWSTR* uri) override {
    if (!uri) return E_POINTER;
    *uri = taskString(uri_);
    return *uri ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT get_NavigationId(UINT64* id) override {
    if (!id) return E_POINTER;
    *id = id_;
    return S_OK;
  }

 private:
  std::u16string uri_;
  uint64_t id_;
};

class CompletedArgs : public Counted<ICoreWebView2NavigationCompletedEventArgs> {
 public:
  CompletedArgs(bool success, COREWEBVIEW2_WEB_ERROR_STATUS status, uint64_t id)
      : success_(success), status_(status), id_(id) {}
  HRESULT get_IsSuccess(BOOL* success) override {
    if (!success) return E_POINTER;
    *success = success_ ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* status) override {
    if (!status) return E_POINTER;
    *status = status_;
    return S_OK;
  }
  HRESULT get_NavigationId(UINT64* id) override {
    if (!id) return E_POINTER;
    *id = id_;
    return S_OK;
  }

 private:
  bool success_;
  COREWEBVIEW2_WEB_ERROR_STATUS status_;
  uint64_t id_;
};

// --- The page --------------------------------------------------------------------------

class WebViewObject;

// One page target and its view window; lives on the creating thread.
class Page : public std::enable_shared_from_this<Page> {
 public:
  Page(std::shared_ptr<Browser> browser, HWND parent)
      : browser_(std::move(browser)), parent_(parent), thread_(qdnwin::currentThreadId()) {
    GetClientRect(parent_, &bounds_);
    std::lock_guard<std::mutex> lock(making().mutex);
    making().pages.insert(this);
  }
  ~Page() {
    close();
    std::lock_guard<std::mutex> lock(making().mutex);
    making().pages.erase(this);
  }

  void open(std::function<void(HRESULT)> ready);
  // Ends the page: its handlers, its session and target, its window. Never
  // throws: a message to the browser that cannot be made (memory out) is
  // left unsent, the rest done all the same, and E_OUTOFMEMORY answered.
  HRESULT close() noexcept;
  bool closed() const { return closed_; }

  HRESULT navigate(const std::string& url);
  HRESULT executeScript(const std::string& script, ComPtr<ICoreWebView2ExecuteScriptCompletedHandler> handler);
  HRESULT command(const std::string& method, Json params = Json::object());
  HRESULT navigateBy(const std::string& method, Json params = Json::object());
  HRESULT goBy(int step);
  bool canGoBy(int step) const;
  const std::u16string& source() const { return source_; }
  void setBounds(const RECT& bounds);
  const RECT& bounds() const { return bounds_; }
  void setVisible(bool visible);
  bool visible() const { return visible_; }
  HWND parent() const { return parent_; }
  cairo_surface_t* picture() const { return picture_; }
  // The picture shown was drawn into the view window.
  void painted() { paintedShown_ = pictureShown_; }
  DWORD thread() const { return thread_; }
  // Whether the page has come to rest: made, no navigation asked for or
  // under way (one ends once the picture after it has come), and the
  // latest picture painted into its window (unless the window is hidden).
  // A closed page rests. Pictures of other causes (a resize, a script) are
  // not waited for: the browser may leave them unanswered while it swaps
  // the page's renderer.
  bool settled() const {
    if (closed_) return true;
    if (!ready_ || requested_ > 0 || navigating_) return false;
    return !picture_ || paintedShown_ == pictureShown_ || !view_ || !IsWindowVisible(view_);
  }

  int64_t addStarting(ICoreWebView2NavigationStartingEventHandler* h) {
    const int64_t token = gNextToken++;
    starting_[token] = h;
    return token;
  }
  int64_t addCompleted(ICoreWebView2NavigationCompletedEventHandler* h) {
    const int64_t token = gNextToken++;
    completed_[token] = h;
    return token;
  }
  void removeStarting(int64_t token) { starting_.erase(token); }
  void removeCompleted(int64_t token) { completed_.erase(token); }
  void setSender(ICoreWebView2* sender) { sender_ = sender; }

 private:
  void onEvent(const std::string& method, const Json& params);
  void startNavigation(const std::string& url);
  // After a load or a script: the history, then a new picture, then `then`.
  void refresh(std::function<void()> then);
  void capture(std::function<void()> then);
  // Runs the script answer waiting under `key` once; lets every one go.
  void releaseAnswer(uint64_t key);
  void releaseAnswers();
  void applyViewport(std::function<void()> then);
  double scale() const;
  void send(const std::string& method, Json params, std::function<void(const Json&)> handler);

  std::shared_ptr<Browser> browser_;
  HWND parent_;
  DWORD thread_;
  HWND view_ = nullptr;
  std::string target_;
  std::string session_;
  bool closed_ = false;
  bool ready_ = false;
  RECT bounds_{};
  bool visible_ = true;
  std::u16string source_ = u"about:blank";
  ICoreWebView2* sender_ = nullptr;
  // The navigation under way.
  bool navigating_ = false;
  bool committed_ = false;
  bool failed_ = false;
  std::string errorText_;
  uint64_t navigationId_ = 0;
  uint64_t awaitedLoad_ = 0;
  // The history as the browser last gave it.
  std::vector<int> entries_;
  int current_ = 0;
  int first_ = 0;  // the page's first entry after its initial blank one
  cairo_surface_t* picture_ = nullptr;
  // Screenshots can be answered out of order; an older one never replaces
  // the picture of a newer one.
  uint64_t capturesSent_ = 0;
  uint64_t pictureShown_ = 0;
  uint64_t paintedShown_ = 0;
  // Navigations asked for whose command is not answered yet.
  int requested_ = 0;
  // Script answers waiting for the picture of the page they may have
  // changed, by their order.
  std::map<uint64_t, std::function<void()>> answersWaiting_;
  uint64_t answersMade_ = 0;
  std::map<int64_t, ComPtr<ICoreWebView2NavigationStartingEventHandler>> starting_;
  std::map<int64_t, ComPtr<ICoreWebView2NavigationCompletedEventHandler>> completed_;
};

// The page's window is the browser's on the system, painted by its process:
// its procedure is the browser's work, but for what it sends the caller's
// windows.
LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const qdnwin::OtherProcessWork browsers;
  auto* page = reinterpret_cast<Page*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      if (page && page->picture()) {
        page->painted();
        qdnwin::gdi::Canvas canvas(qdnwin::gdi::dc(dc));
        if (cairo_t* cr = canvas.cairo()) {
          cairo_set_source_surface(cr, page->picture(), 0, 0);
          cairo_paint(cr);
        }
      }
      EndPaint(window, &ps);
      return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Page::send(const std::string& method, Json params, std::function<void(const Json&)> handler) {
  browser_->send(method, std::move(params), session_, [self = shared_from_this(), handler](const Json& reply) {
    if (!self->closed_ && handler) handler(reply);
  });
}

double Page::scale() const {
  HDC dc = GetDC(parent_);
  const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
  if (dc) ReleaseDC(parent_, dc);
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

void Page::open(std::function<void(HRESULT)> ready) {
  const qdnwin::OtherProcessWork talk;
  auto self = shared_from_this();
  browser_->send("Target.createTarget", {{"url", "about:blank"}}, "", [self, ready](const Json& reply) {
    self->target_ = stringField(resultOf(reply), "targetId");
    if (self->closed_ || self->target_.empty()) return ready(E_FAIL);
    self->browser_->send(
        "Target.attachToTarget", {{"targetId", self->target_}, {"flatten", true}}, "",
        [self, ready](const Json& reply) {
          self->session_ = stringField(resultOf(reply), "sessionId");
          if (self->closed_ || self->session_.empty()) return ready(E_FAIL);
          std::weak_ptr<Page> weak = self;
          self->browser_->listen(self->session_, self->thread_, [weak](const std::string& method, const Json& params) {
            if (auto page = weak.lock())
              if (!page->closed_) page->onEvent(method, params);
          });
          self->send("Page.enable", Json::object(), [self, ready](const Json& reply) {
            if (!errorOf(reply).empty()) return ready(E_FAIL);
            static std::once_flag registered;
            qdnwin::web::registerClassOnce(registered, kViewClass, viewProc);
            const RECT& b = self->bounds_;
            self->view_ = CreateWindowExW(0, kViewClass, u"", WS_CHILD | (self->visible_ ? WS_VISIBLE : 0), b.left,
                                          b.top, b.right - b.left, b.bottom - b.top, self->parent_, nullptr, nullptr,
                                          nullptr);
            if (!self->view_) return ready(E_FAIL);
            SetWindowLongPtrW(self->view_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self.get()));
            self->applyViewport([self, ready] {
              self->ready_ = true;
              self->refresh([self, ready] { ready(S_OK); });
            });
          });
        });
  });
}

HRESULT Page::close() noexcept {
  if (closed_) return S_OK;
  closed_ = true;
  starting_.clear();
  completed_.clear();
  answersWaiting_.clear();
  if (!session_.empty()) browser_->stopListening(session_);
  HRESULT answer = target_.empty() ? S_OK : qdnwin::comAnswer([this] {
    const qdnwin::OtherProcessWork talk;
    browser_->send("Target.closeTarget", {{"targetId", target_}}, "", [](const Json&) {});
    return S_OK;
  });
  const uint64_t awaited = awaitedLoad_;
  awaitedLoad_ = 0;
  HWND view = view_;
  view_ = nullptr;
  // Each step is taken whatever became of the one before.
  const HRESULT ended = qdnwin::comAnswer([awaited, view] {
    if (awaited) qdnwin::web::endAwaited(awaited);
    if (view) {
      SetWindowLongPtrW(view, GWLP_USERDATA, 0);
      DestroyWindow(view);
    }
    return S_OK;
  });
  if (SUCCEEDED(answer)) answer = ended;
  if (picture_) cairo_surface_destroy(picture_);
  picture_ = nullptr;
  return answer;
}

void Page::applyViewport(std::function<void()> then) {
  const qdnwin::OtherProcessWork talk;
  const double s = scale();
  const int w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
  if (w <= 0 || h <= 0) return then();
  // CSS pixels at the window's UI scale, so the picture has the window's
  // pixel size.
  Json params = {{"width", std::max(1, static_cast<int>(std::lround(w / s)))},
                 {"height", std::max(1, static_cast<int>(std::lround(h / s)))},
                 {"deviceScaleFactor", s},
                 {"mobile", false}};
  send("Emulation.setDeviceMetricsOverride", std::move(params), [then](const Json&) { then(); });
}

void Page::capture(std::function<void()> then) {
  const qdnwin::OtherProcessWork talk;
  const int w = bounds_.right - bounds_.left, h = bounds_.bottom - bounds_.top;
  if (!view_ || w <= 0 || h <= 0) {
    if (then) then();
    return;
  }
  const uint64_t serial = ++capturesSent_;
  send("Page.captureScreenshot", {{"format", "png"}}, [self = shared_from_this(), then, serial](const Json& reply) {
    if (serial < self->pictureShown_) {
      if (then) then();
      return;
    }
    const std::vector<unsigned char> png = decodeBase64(stringField(resultOf(reply), "data"));
    struct Reader {
      const std::vector<unsigned char>* bytes;
      size_t at;
    } reader{&png, 0};
    cairo_surface_t* picture = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, r->bytes->data() + r->at, length);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
      if (self->picture_) cairo_surface_destroy(self->picture_);
      self->picture_ = picture;
      self->pictureShown_ = serial;
      InvalidateRect(self->view_, nullptr, FALSE);
    } else {
      cairo_surface_destroy(picture);
    }
    if (then) then();
  });
}

void Page::refresh(std::function<void()> then) {
  auto self = shared_from_this();
  send("Page.getNavigationHistory", Json::object(), [self, then](const Json& reply) {
    const Json& r = resultOf(reply);
    if (r.contains("entries") && r["entries"].is_array()) {
      self->entries_.clear();
      std::string firstUrl;
      for (const Json& e : r["entries"]) {
        self->entries_.push_back(e.value("id", 0));
        if (firstUrl.empty()) firstUrl = stringField(e, "url");
      }
      self->current_ = r.value("currentIndex", 0);
      // The blank page the target was made with is no page to go back to.
      self->first_ = self->entries_.size() > 1 && firstUrl == "about:blank" ? 1 : 0;
    }
    self->capture(then);
  });
}

void Page::releaseAnswer(uint64_t key) {
  auto it = answersWaiting_.find(key);
  if (it == answersWaiting_.end()) return;
  const std::function<void()> answer = std::move(it->second);
  answersWaiting_.erase(it);
  answer();
}

// From the loop, as every handler comes: never inside the caller's own call.
void Page::releaseAnswers() {
  std::map<uint64_t, std::function<void()>> answers;
  answers.swap(answersWaiting_);
  for (auto& entry : answers) qdnwin::web::postToThread(thread_, std::move(entry.second));
}

void Page::startNavigation(const std::string& url) {
  navigating_ = true;
  releaseAnswers();
  committed_ = false;
  failed_ = false;
  errorText_.clear();
  navigationId_ = gNextNavigation++;
  if (!awaitedLoad_) awaitedLoad_ = qdnwin::web::beginAwaited(thread_, kLoadMs);
  ComPtr<StartingArgs> args(new StartingArgs(qdnwin::toUtf16(url), navigationId_));
  auto handlers = starting_;
  for (auto& [token, h] : handlers) {
    if (closed_) break;
    if (starting_.count(token)) qdnwin::invokeCallers(h.Get(), sender_, args.Get());
  }
}

void Page::onEvent(const std::string& method, const Json& params) {
  const std::string frame = stringField(params, "frameId");
  if (method == "Page.frameStartedNavigating") {
    const std::string type = stringField(params, "navigationType");
    if (frame == target_ && type.find("ameDocument") == std::string::npos) startNavigation(stringField(params, "url"));
  } else if (method == "Page.frameNavigated") {
    const Json& f = params.contains("frame") ? params["frame"] : Json::object();
    if (stringField(f, "id") != target_ || f.contains("parentId")) return;
    committed_ = true;
    const std::string unreachable = stringField(f, "unreachableUrl");
    failed_ = !unreachable.empty();
    source_ = qdnwin::toUtf16(failed_ ? unreachable : stringField(f, "url"));
  } else if (method == "Page.navigatedWithinDocument") {
    if (frame == target_) source_ = qdnwin::toUtf16(stringField(params, "url"));
  } else if (method == "Page.frameStoppedLoading") {
    if (frame != target_) return;
    auto self = shared_from_this();
    refresh([self] {
      if (!self->navigating_) return;
      self->navigating_ = false;
      if (self->awaitedLoad_) qdnwin::web::endAwaited(self->awaitedLoad_);
      self->awaitedLoad_ = 0;
      const bool success = self->committed_ && !self->failed_;
      COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
      if (!success)
        status = !self->committed_ && self->errorText_.empty() ? COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED
                                                               : statusOf(self->errorText_);
      ComPtr<CompletedArgs> args(new CompletedArgs(success, status, self->navigationId_));
      auto handlers = self->completed_;
      for (auto& [token, h] : handlers) {
        if (self->closed_) break;
        if (self->completed_.count(token)) qdnwin::invokeCallers(h.Get(), self->sender_, args.Get());
      }
    });
  } else if (method == "Page.javascriptDialogOpening") {
    // The default dialogs have no user here: each is accepted.
    const qdnwin::OtherProcessWork talk;
    send("Page.handleJavaScriptDialog", {{"accept", true}}, nullptr);
  }
}

HRESULT Page::navigate(const std::string& url) {
  const qdnwin::OtherProcessWork talk;
  if (closed_) return kClosed;
  // An absolute address: a scheme of letters, digits, "+", "-" or "." and a colon.
  const size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])) ||
      url.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") < colon)
    return E_INVALIDARG;
  // The thread waits for the page from now on, not only once it starts.
  if (!awaitedLoad_) awaitedLoad_ = qdnwin::web::beginAwaited(thread_, kLoadMs);
  ++requested_;
  releaseAnswers();
  send("Page.navigate", {{"url", url}}, [self = shared_from_this()](const Json& reply) {
    --self->requested_;
    const std::string error = stringField(resultOf(reply), "errorText");
    if (!error.empty()) self->errorText_ = error;
    // Refused before it started: nothing is coming.
    if (!errorOf(reply).empty() && !self->navigating_ && self->awaitedLoad_) {
      qdnwin::web::endAwaited(self->awaitedLoad_);
      self->awaitedLoad_ = 0;
    }
  });
  return S_OK;
}

HRESULT Page::command(const std::string& method, Json params) {
  if (closed_) return kClosed;
  send(method, std::move(params), nullptr);
  return S_OK;
}

// A navigation by the history or a reload: the page may start loading
// before the browser answers, and rests only once it has answered.
HRESULT Page::navigateBy(const std::string& method, Json params) {
  if (closed_) return kClosed;
  ++requested_;
  releaseAnswers();
  send(method, std::move(params), [self = shared_from_this()](const Json&) { --self->requested_; });
  return S_OK;
}

bool Page::canGoBy(int step) const {
  const int to = current_ + step;
  return !closed_ && to >= first_ && to < static_cast<int>(entries_.size());
}

HRESULT Page::goBy(int step) {
  const qdnwin::OtherProcessWork talk;
  if (closed_) return kClosed;
  if (!canGoBy(step)) return S_OK;
  return navigateBy("Page.navigateToHistoryEntry", {{"entryId", entries_[static_cast<size_t>(current_ + step)]}});
}

HRESULT Page::executeScript(const std::string& script, ComPtr<ICoreWebView2ExecuteScriptCompletedHandler> handler) {
  const qdnwin::OtherProcessWork talk;
  if (closed_) return kClosed;
  auto self = shared_from_this();
  send("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}}, [self, handler](const Json& reply) {
    HRESULT hr = S_OK;
    std::string text;
    const Json& r = resultOf(reply);
    if (!errorOf(reply).empty()) {
      hr = E_FAIL;
      text = errorOf(reply);
    } else if (r.contains("exceptionDetails")) {
      const Json& d = r["exceptionDetails"];
      hr = E_FAIL;
      text = d.contains("exception") ? stringField(d["exception"], "description") : "";
      if (text.empty()) text = stringField(d, "text");
    } else {
      const Json& value = r.contains("result") ? r["result"] : Json::object();
      // undefined, NaN and the infinities are null, as in JSON.
      text = value.contains("value") ? value["value"].dump(-1, ' ', false, Json::error_handler_t::replace) : "null";
    }
    auto answer = [self, handler, hr, text] {
      if (!self->closed_ && handler) qdnwin::invokeCallers(handler.Get(), hr, qdnwin::toUtf16(text).c_str());
    };
    // The browser drops a picture asked for while the page goes to another
    // document: the answer then waits for none. A navigation asked for
    // later lets go of those waiting (releaseAnswers).
    if (self->requested_ > 0 || self->navigating_) return answer();
    const uint64_t key = ++self->answersMade_;
    self->answersWaiting_[key] = std::move(answer);
    self->capture([self, key] { self->releaseAnswer(key); });
  });
  return S_OK;
}

void Page::setBounds(const RECT& bounds) {
  bounds_ = bounds;
  if (view_) MoveWindow(view_, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
  if (ready_ && !closed_) {
    auto self = shared_from_this();
    applyViewport([self] { self->capture(nullptr); });
  }
}

void Page::setVisible(bool visible) {
  visible_ = visible;
  if (view_) ShowWindow(view_, visible ? SW_SHOWNA : SW_HIDE);
}

// --- COM objects ---------------------------------------------------------------------

class SettingsObject : public Counted<ICoreWebView2Settings> {
 public:
  HRESULT get_AreDefaultScriptDialogsEnabled(BOOL* enabled) override {
    if (!enabled) return E_POINTER;
    *enabled = dialogs_;
    return S_OK;
  }
  HRESULT put_AreDefaultScriptDialogsEnabled(BOOL enabled) override {
    dialogs_ = enabled ? TRUE : FALSE;
    return S_OK;
  }

 private:
  BOOL dialogs_ = TRUE;
};

class WebViewObject : public Counted<ICoreWebView2> {
 public:
  explicit WebViewObject(std::shared_ptr<Page> page) : page_(std::move(page)) { page_->setSender(this); }
  ~WebViewObject() override { page_->setSender(nullptr); }

  HRESULT get_Settings(ICoreWebView2Settings** settings) override {
    if (!settings) return E_POINTER;
    if (page_->closed()) return kClosed;
    return settings_.CopyTo(settings);
  }
  HRESULT get_Source(LPWSTR* uri) override {
    if (!uri) return E_POINTER;
    if (page_->closed()) return kClosed;
    *uri = taskString(page_->source());
    return *uri ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT Navigate(LPCWSTR uri) override {
    if (!uri) return E_INVALIDARG;
    return qdnwin::comAnswer([&] { return page_->navigate(qdnwin::toUtf8(uri)); });
  }
  HRESULT add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* handler,
                                 EventRegistrationToken* token) override {
    if (!handler || !token) return E_POINTER;
    if (page_->closed()) return kClosed;
    return qdnwin::comAnswer([&] {
      token->value = page_->addStarting(handler);
      return S_OK;
    });
  }
  HRESULT remove_NavigationStarting(EventRegistrationToken token) override {
    page_->removeStarting(token.value);
    return S_OK;
  }
  HRESULT add_NavigationCompleted(ICoreWebView2NavigationCompletedEventHandler* handler,
                                  EventRegistrationToken* token) override {
    if (!handler || !token) return E_POINTER;
    if (page_->closed()) return kClosed;
    return qdnwin::comAnswer([&] {
      token->value = page_->addCompleted(handler);
      return S_OK;
    });
  }
  HRESULT remove_NavigationCompleted(EventRegistrationToken token) override {
    page_->removeCompleted(token.value);
    return S_OK;
  }
  HRESULT ExecuteScript(LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) override {
    if (!javaScript) return E_INVALIDARG;
    return qdnwin::comAnswer([&] { return page_->executeScript(qdnwin::toUtf8(javaScript), handler); });
  }
  HRESULT Reload() override {
    return qdnwin::comAnswer([&] { return page_->navigateBy("Page.reload"); });
  }
  HRESULT get_CanGoBack(BOOL* can) override {
    if (!can) return E_POINTER;
    *can = page_->canGoBy(-1) ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT get_CanGoForward(BOOL* can) override {
    if (!can) return E_POINTER;
    *can = page_->canGoBy(1) ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GoBack() override {
    return qdnwin::comAnswer([&] { return page_->goBy(-1); });
  }
  HRESULT GoForward() override {
    return qdnwin::comAnswer([&] { return page_->goBy(1); });
  }
  HRESULT Stop() override {
    return qdnwin::comAnswer([&] { return page_->command("Page.stopLoading"); });
  }

 private:
  std::shared_ptr<Page> page_;
  ComPtr<ICoreWebView2Settings> settings_{new SettingsObject};
};

class ControllerObject : public Counted<ICoreWebView2Controller> {
 public:
  explicit ControllerObject(std::shared_ptr<Page> page) : page_(std::move(page)), webView_(new WebViewObject(page_)) {}
  // The last reference closes the page, as Close would.
  ~ControllerObject() override { page_->close(); }

  HRESULT get_IsVisible(BOOL* visible) override {
    if (!visible) return E_POINTER;
    *visible = page_->visible() ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT put_IsVisible(BOOL visible) override {
    if (page_->closed()) return kClosed;
    return qdnwin::comAnswer([&] {
      page_->setVisible(visible != FALSE);
      return S_OK;
    });
  }
  HRESULT get_Bounds(RECT* bounds) override {
    if (!bounds) return E_POINTER;
    *bounds = page_->bounds();
    return S_OK;
  }
  HRESULT put_Bounds(RECT bounds) override {
    if (page_->closed()) return kClosed;
    return qdnwin::comAnswer([&] {
      page_->setBounds(bounds);
      return S_OK;
    });
  }
  HRESULT get_ParentWindow(HWND* parent) override {
    if (!parent) return E_POINTER;
    *parent = page_->parent();
    return S_OK;
  }
  HRESULT Close() override { return page_->close(); }
  HRESULT get_CoreWebView2(ICoreWebView2** webView) override {
    if (!webView) return E_POINTER;
    if (page_->closed()) {
      *webView = nullptr;
      return kClosed;
    }
    return webView_.CopyTo(webView);
  }

 private:
  std::shared_ptr<Page> page_;
  ComPtr<ICoreWebView2> webView_;
};

class EnvironmentObject : public Counted<ICoreWebView2Environment> {
 public:
  explicit EnvironmentObject(std::shared_ptr<Browser> browser) : browser_(std::move(browser)) {}

  HRESULT CreateCoreWebView2Controller(HWND parent,
                                       ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override {
    if (!handler) return E_POINTER;
    if (!IsWindow(parent)) return E_INVALIDARG;
    return qdnwin::comAnswer([&] { return createController(parent, handler); });
  }

 private:
  HRESULT createController(HWND parent, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) {
    if (!qdnwin::web::prepareThread()) return E_FAIL;
    auto page = std::make_shared<Page>(browser_, parent);
    ComPtr<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler> done(handler);
    // The window waits for its controller until the handler has run (and
    // has asked for the first page).
    auto busy = std::make_shared<Counting<HWND>>(making().controllers, parent);
    page->open([page, done, busy](HRESULT hr) {
      ICoreWebView2Controller* made = nullptr;
      if (SUCCEEDED(hr)) hr = qdnwin::comAnswer([&] {
        made = new ControllerObject(page);
        return S_OK;
      });
      if (FAILED(hr)) page->close();
      const ComPtr<ICoreWebView2Controller> controller(made);
      qdnwin::invokeCallers(done.Get(), hr, controller.Get());
      busy->end();
    });
    return S_OK;
  }

  std::shared_ptr<Browser> browser_;
};

}  // namespace

namespace {

HRESULT createEnvironment(LPCWSTR browserExecutableFolder, LPCWSTR userDataFolder,
                          ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  if (!qdnwin::web::prepareThread()) return E_FAIL;
  const DWORD me = qdnwin::currentThreadId();
  ComPtr<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> done(handler);
  // The thread waits for the environment until its handler has run (and
  // has asked for a controller).
  auto busy = std::make_shared<Counting<DWORD>>(making().environments, me);

  std::string program = qdnwin::web::installedBrowser();
  if (browserExecutableFolder && *browserExecutableFolder) {
    const std::string folder = qdnwin::posixPath(browserExecutableFolder);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      qdnwin::web::postToThread(me, [done, busy] {
        qdnwin::invokeCallers(done.Get(), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), nullptr);
        busy->end();
      });
      return S_OK;
    }
    program = folder + "/" + program.substr(program.find_last_of('/') + 1);
  }
  qdnwin::web::BrowserKey key{program, userDataFolder && *userDataFolder ? qdnwin::posixPath(userDataFolder) : "",
                              qdnwin::web::hostResolverRules(), qdnwin::web::internetCaFile()};
  std::shared_ptr<Browser> browser = qdnwin::web::browserFor(key);
  // The environment is there once the browser answers.
  browser->send("Browser.getVersion", Json::object(), "", [done, browser, busy](const Json& reply) {
    ICoreWebView2Environment* made = nullptr;
    const HRESULT hr = reply.contains("error") ? E_FAIL : qdnwin::comAnswer([&] {
      made = new EnvironmentObject(browser);
      return S_OK;
    });
    const ComPtr<ICoreWebView2Environment> environment(made);
    qdnwin::invokeCallers(done.Get(), hr, environment.Get());
    busy->end();
  });
  return S_OK;
}

}  // namespace

QDNWIN_REFUSABLE HRESULT CreateCoreWebView2EnvironmentWithOptions(LPCWSTR browserExecutableFolder, LPCWSTR userDataFolder,
                                                 ICoreWebView2EnvironmentOptions* /*environmentOptions*/,
                                                 ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  // Refused: as on a machine without the browser runtime, or with the
  // error the refusal names (access to the data folder denied, say).
  if (QDNWIN_REFUSED("CreateCoreWebView2EnvironmentWithOptions", ERROR_FILE_NOT_FOUND))
    return HRESULT_FROM_WIN32(GetLastError());
  if (!handler) return E_POINTER;
  // As on a machine without the browser runtime.
  if (!qdnwin::web::browserAvailable()) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  return qdnwin::comAnswer([&] { return createEnvironment(browserExecutableFolder, userDataFolder, handler); });
}

namespace winauto {

std::string webViewSource(HWND window) {
  std::vector<HWND> candidates{window};
  for (HWND w : listWindows())
    if (w != window && IsChild(window, w)) candidates.push_back(w);
  for (HWND w : candidates) {
    WindowInfo info;
    if (!windowInfo(w, info) || info.className != qdnwin::toUtf8(std::u16string(kViewClass))) continue;
    if (const auto* page = reinterpret_cast<const Page*>(GetWindowLongPtrW(w, GWLP_USERDATA)))
      return qdnwin::toUtf8(page->source());
  }
  return std::string();
}

namespace {

bool isWithinTree(HWND window, HWND top) { return window == top || IsChild(top, window); }

}  // namespace

bool webViewsSettled(HWND window) {
  const DWORD me = qdnwin::currentThreadId();
  Making& m = making();
  std::vector<const Page*> pages;
  {
    std::lock_guard<std::mutex> lock(m.mutex);
    if (m.environments.count(me)) return false;
    for (const auto& [parent, count] : m.controllers)
      if (isWithinTree(parent, window)) return false;
    // Another thread's page may close as soon as the lock is released: only
    // this thread's are kept, chosen under the lock.
    for (const Page* page : m.pages)
      if (page->thread() == me) pages.push_back(page);
  }
  // Pages are made and closed on their thread only: those of this thread
  // stay while it looks.
  for (const Page* page : pages)
    if (isWithinTree(page->parent(), window) && !page->settled()) return false;
  return true;
}

bool waitForWebViews(HWND window, uint32_t timeoutMs) {
  return pumpMessagesUntil([window] { return webViewsSettled(window); }, timeoutMs);
}

bool waitForBrowserReplies(uint32_t timeoutMs) {
  const DWORD me = qdnwin::currentThreadId();
  return pumpMessagesUntil([me] { return !qdnwin::web::repliesAwaited(me); }, timeoutMs);
}

}  // namespace winauto
