#include "WinMfcWebView.h"

#include <fileapi.h>
#include <winreg.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "qdnaipBasePlugin.h"
#include "qdnplatFailures.h"
#include "qdnplatFiles.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiWebView.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace pui {

using Microsoft::WRL::Callback;
using Microsoft::WRL::ComPtr;

namespace {

// Ids of scripts, one counter for every web view of the process.
int32_t nextScriptId = 0;

struct BrowserProduct {
  const char16_t* firstKey;
  const char16_t* secondKey;
  const char16_t* scanFolder;
};

const BrowserProduct kRuntime = {
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft EdgeWebView",
    u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft EdgeWebView",
    u"c:\\Program Files (x86)\\Microsoft\\EdgeWebView\\Application\\"};
const BrowserProduct kBrowser = {
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft Edge",
    u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Microsoft Edge",
    u"c:\\Program Files (x86)\\Microsoft\\Edge\\Application\\"};

// The user data of the browser belongs to the plug-in and its user alone.
constexpr char kDataFolder[] = "WebView2";
constexpr uint32_t kOwnerOnly = 0700;

// The folder the product handed down; empty: the plug-in's own.
std::string& handedDownFolder() {
  static std::string folder;
  return folder;
}

// The plug-in's name as a folder name: without the characters a file name
// cannot hold, nor trailing dots and spaces; empty when nothing is left.
std::string folderNameOf(const std::string& name) {
  std::string out;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && std::string("<>:\"/\\|?*").find(c) == std::string::npos) out += c;
  while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
  const size_t start = out.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : out.substr(start);
}

LPCWSTR wide(const std::u16string& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

// A text value of at most `limit` bytes (its NUL included); false when it is
// missing or longer.
bool readValue(HKEY key, const char16_t* name, DWORD limit, std::u16string& out) {
  std::u16string buffer(limit / sizeof(char16_t) + 1, u'\0');
  DWORD size = limit;
  DWORD type = 0;
  if (RegQueryValueExW(key, reinterpret_cast<LPCWSTR>(name), nullptr, &type,
                       reinterpret_cast<LPBYTE>(&buffer[0]), &size) != ERROR_SUCCESS)
    return false;
  buffer.resize(size / sizeof(char16_t));
  while (!buffer.empty() && buffer.back() == u'\0') buffer.pop_back();
  out = buffer;
  return true;
}

// Whether the name reads as four integers "%d.%d.%d.%d".
bool versionName(const std::u16string& name) {
  const std::string text = utils::cstringToUtf8(CStringW(reinterpret_cast<LPCWSTR>(name.c_str())));
  int a = 0, b = 0, c = 0, d = 0;
  return std::sscanf(text.c_str(), "%d.%d.%d.%d", &a, &b, &c, &d) == 4;
}

}  // namespace

const char16_t* const WinMfcWebView::kClassName = u"EdgeBrowserHost";

BEGIN_MESSAGE_MAP(WinMfcWebView, CWnd)
END_MESSAGE_MAP()

WinMfcWebView::WinMfcWebView(WebView* webView) : webView_(webView) {}

WinMfcWebView::~WinMfcWebView() {
  closeBrowser();
  __OwnedCallback::letGo(readyCallback_);
  readyCallback_ = nullptr;
  __OwnedCallback::letGo(navigationCallback_);
  navigationCallback_ = nullptr;
  pendingURL_.clear();
  pendingScripts_.clear();
  settings_.Reset();
  browser_.Reset();
  controller_.Reset();
  environment_.Reset();
  if (GetSafeHwnd()) {
    ::SetWindowLongPtrW(GetSafeHwnd(), GWLP_USERDATA, 0);
    DestroyWindow();
  }
}

// --- The host window -----------------------------------------------------------------------------

namespace {

// The class belongs to this library's code: it is given back when the
// library is unloaded, so that a library loaded again registers its own
// window procedure rather than finding a class that leads into code gone.
struct HostClassRegistration {
  HINSTANCE instance = nullptr;
  bool registered = false;
  ~HostClassRegistration() {
    if (registered) ::UnregisterClassW(reinterpret_cast<LPCWSTR>(WinMfcWebView::kClassName), instance);
  }
};
HostClassRegistration hostClassRegistration;

}  // namespace

void WinMfcWebView::registerWebViewHostClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &WinMfcWebView::webViewHostWindowProc;
    windowClass.hInstance = AfxGetInstanceHandle();
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClass.lpszClassName = reinterpret_cast<LPCWSTR>(kClassName);
    // A class already there is kept.
    hostClassRegistration.instance = windowClass.hInstance;
    hostClassRegistration.registered = ::RegisterClassExW(&windowClass) != 0;
  });
}

// The message WM_APP + 0x7C once carried a callable to run here: any
// program on the desktop could have posted an address of its choosing.
// Nothing in the system posts it, so it goes to DefWindowProc with the
// rest.
LRESULT CALLBACK WinMfcWebView::webViewHostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = reinterpret_cast<WinMfcWebView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (peer && message == WM_SIZE && lParam != 0)
    return plat::enteredFromWindows<LRESULT>(0, [peer] {
      peer->resizeToClient();
      return LRESULT(0);
    });
  return ::DefWindowProcW(window, message, wParam, lParam);
}

BOOL WinMfcWebView::createHost(DWORD style, const RECT& rect, CWnd* parent, UINT id, utils::Callback* ready) {
  // The callback is the view's from the start: a making that fails, or that
  // runs out of memory, lets it go.
  std::unique_ptr<utils::Callback, void (*)(utils::Callback*)> held(ready, &__OwnedCallback::letGo);
  if (!Create(nullptr, reinterpret_cast<LPCWSTR>(u""), style, rect, parent, id)) return FALSE;
  if (ready != readyCallback_) __OwnedCallback::letGo(readyCallback_);
  readyCallback_ = held.release();
  return TRUE;
}

BOOL WinMfcWebView::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id, CCreateContext* context) {
  if (!className) {
    registerWebViewHostClass();
    className = reinterpret_cast<LPCWSTR>(kClassName);
  }
  if (!CWnd::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
  ::SetWindowLongPtrW(GetSafeHwnd(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  createEnvironment();
  return TRUE;
}

void WinMfcWebView::resizeToClient() {
  if (!controller_ || !GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  controller_->put_Bounds(client);
}

// --- Navigation ----------------------------------------------------------------------------------

// An address without a scheme is completed with the secure one: pages of
// the maker and the user's own are never fetched in the clear. The blank
// page, which the web view loads when it lets its browser go, is kept as
// it is: completed it would name a host "about".
std::u16string WinMfcWebView::normalizedURL(const std::u16string& url) {
  if (url.find(u"://") != std::u16string::npos || url == u"about:blank") return url;
  if (url.size() >= 2 && url[1] == u':') return u"file://" + url;
  return u"https://" + url;
}

void WinMfcWebView::navigate(const std::u16string& url, utils::Callback* completed) {
  pendingURL_ = url;
  if (!browser_) {
    __OwnedCallback::letGo(completed);
    // Loaded once the browser made again is there.
    if (browserFailed_ && GetSafeHwnd()) createEnvironment();
    return;
  }
  const std::u16string address = normalizedURL(url);
  if (completed != navigationCallback_) __OwnedCallback::letGo(navigationCallback_);
  navigationCallback_ = completed;
  if (const HRESULT answer = browser_->Navigate(wide(address)); FAILED(answer))
    aip::reportPluginError(static_cast<int32_t>(answer));
}

std::u16string WinMfcWebView::currentURL() {
  if (!browser_) return pendingURL_;
  LPWSTR source = nullptr;
  const HRESULT answer = browser_->get_Source(&source);
  // The browser's copy is freed however the reading ends (copying it may
  // run out of memory).
  const std::unique_ptr<WCHAR, void (*)(LPVOID)> held(source, ::CoTaskMemFree);
  if (answer != S_OK || !source) return std::u16string();
  std::u16string out(reinterpret_cast<const char16_t*>(source));
  return out == u"about:blank" ? std::u16string() : out;
}

void WinMfcWebView::goBack() {
  BOOL can = FALSE;
  if (browser_ && browser_->get_CanGoBack(&can) == S_OK && can) browser_->GoBack();
}

void WinMfcWebView::goForward() {
  BOOL can = FALSE;
  if (browser_ && browser_->get_CanGoForward(&can) == S_OK && can) browser_->GoForward();
}

void WinMfcWebView::stop() {
  if (browser_) browser_->Stop();
}

void WinMfcWebView::reload() {
  if (browser_) browser_->Reload();
}

// --- Scripts -------------------------------------------------------------------------------------

void WinMfcWebView::executeScript(const std::u16string& script, core::Callback* callback) {
  if (!browser_) {
    __OwnedCallback::letGo(callback);
    return;
  }
  auto record = std::make_shared<__WinMfcWebViewScriptHelper>();
  record->id = nextScriptId++;
  record->script = script;
  record->callback.replace(callback);
  pendingScripts_[record->id] = record;
  runScript(record);
}

void WinMfcWebView::runScript(const std::shared_ptr<__WinMfcWebViewScriptHelper>& record) {
  if (record->cancelled) return;
  record->peer = this;
  browser_->ExecuteScript(wide(record->script),
                          Callback<ICoreWebView2ExecuteScriptCompletedHandler>([record](HRESULT result, LPCWSTR json) {
                            return plat::enteredFromWindows<HRESULT>(E_FAIL, [&] {
                              scriptCompleted(record, result, json);
                              return S_OK;
                            });
                          }).Get());
}

void WinMfcWebView::scriptCompleted(const std::shared_ptr<__WinMfcWebViewScriptHelper>& record, HRESULT result,
                                    LPCWSTR json) {
  if (record->cancelled || !record->peer) return;
  WinMfcWebView* peer = record->peer;
  WebView* webView = peer->webView_;
  if (webView && record->callback) {
    const std::string text = json ? utils::cstringToUtf8(CStringW(json)) : std::string();
    if (result != S_OK) {
      webView->scriptFailed_ = 1;
      webView->scriptError_ = text;
    } else {
      webView->scriptFailed_ = 0;
      webView->scriptError_.clear();
      std::string value = text;
      if (!value.empty() && value.front() == '"') value.erase(0, 1);
      if (!value.empty() && value.back() == '"') value.pop_back();
      webView->scriptResult_ = value;
    }
    record->callback.run();
  }
  // The callback may have closed the browser (cancelling this record) or
  // deleted the peer with its widget.
  if (!record->cancelled && record->peer) record->peer->pendingScripts_.erase(record->id);
}

std::vector<int32_t> WinMfcWebView::pendingScriptIds() const {
  std::vector<int32_t> ids;
  for (const auto& entry : pendingScripts_) ids.push_back(entry.first);
  return ids;
}

void WinMfcWebView::closeBrowser() {
  for (auto& entry : pendingScripts_) entry.second->cancelled = 1;
  if (browser_) {
    browser_->remove_NavigationCompleted(completedToken_);
    browser_->remove_NavigationStarting(startingToken_);
  }
  // A controller whose browser could not be had is closed too.
  if (controller_) controller_->Close();
  controller_.Reset();
  browser_.Reset();
  settings_.Reset();
  environment_.Reset();
}

// --- Browser discovery and set-up ----------------------------------------------------------------

std::u16string WinMfcWebView::findBrowserFolderInRegistry(bool runtime) {
  const BrowserProduct& product = runtime ? kRuntime : kBrowser;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(product.firstKey), 0, KEY_READ, &key) != ERROR_SUCCESS &&
      RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(product.secondKey), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return std::u16string();
  std::u16string location, version, out;
  if (readValue(key, u"InstallLocation", 260, location) && readValue(key, u"Version", 100, version) &&
      !location.empty()) {
    out = location;
    if (out.back() != u'\\') out += u'\\';
    out += version;
  }
  RegCloseKey(key);
  return out;
}

std::u16string WinMfcWebView::findBrowserFolderByScan(bool runtime) {
  const std::u16string folder = (runtime ? kRuntime : kBrowser).scanFolder;
  const std::u16string pattern = folder + u"*";
  WIN32_FIND_DATAW entry{};
  HANDLE find = FindFirstFileW(wide(pattern), &entry);
  if (find == INVALID_HANDLE_VALUE) return std::u16string();
  std::u16string out;
  do {
    const std::u16string name = reinterpret_cast<const char16_t*>(entry.cFileName);
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && versionName(name)) {
      out = folder + name;
      break;
    }
  } while (FindNextFileW(find, &entry));
  FindClose(find);
  return out;
}

void WinMfcWebView::setUserDataFolder(const std::string& folder) { handedDownFolder() = folder; }

// The browser's cookies and cache stay out of the shared application-data
// folder, in a folder of the running plug-in (or the one its product handed
// down) that only its owner may open: another plug-in of the framework
// keeps its own.
std::u16string WinMfcWebView::webViewUserDataFolder() {
  std::string data = handedDownFolder();
  if (data.empty()) {
    // None when there is no application-data folder to hold it.
    if (plat::userDataFolder(kDataFolder, false).empty()) return std::u16string();
    const BasePlugin* plugin = BasePlugin::instance();
    const std::string name = plugin ? folderNameOf(plugin->name()) : std::string();
    if (name.empty()) {
      data = plat::userDataFolder(kDataFolder, false);
    } else {
      const std::string own = plat::userDataFolder(name, false);
      if (!plat::pathExists(own)) plat::createFolder(own, kOwnerOnly);
      data = own + "\\" + kDataFolder;
    }
  }
  if (!plat::pathExists(data)) plat::createFolder(data, kOwnerOnly);
  return reinterpret_cast<const char16_t*>(static_cast<LPCWSTR>(utils::utf8ToCString(data)));
}

void WinMfcWebView::createEnvironment() {
  closeBrowser();
  browserFailed_ = false;
  std::u16string folder = findBrowserFolderInRegistry(true);
  if (folder.empty()) folder = findBrowserFolderByScan(true);
  if (folder.empty()) folder = findBrowserFolderInRegistry(false);
  if (folder.empty()) folder = findBrowserFolderByScan(false);
  const std::u16string data = webViewUserDataFolder();
  // Without its own folder the browser would keep its profile wherever its
  // default is: no browser then, told as a refused browser is (the view
  // stays blank for a reason the user can mend, unlike a machine without
  // one).
  if (data.empty()) {
    browserFailed(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    return;
  }
  // The handler holds the window, not the peer: a peer deleted before the
  // environment comes is found gone.
  const HWND window = GetSafeHwnd();
  const HRESULT started = CreateCoreWebView2EnvironmentWithOptions(
      wide(folder), wide(data), nullptr,
      Callback<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
          [window](HRESULT result, ICoreWebView2Environment* environment) -> HRESULT {
            auto* peer = ::IsWindow(window)
                             ? reinterpret_cast<WinMfcWebView*>(::GetWindowLongPtrW(window, GWLP_USERDATA))
                             : nullptr;
            if (!peer) return E_FAIL;
            return plat::enteredFromWindows<HRESULT>(E_FAIL,
                                                     [&] { return peer->environmentCreated(result, environment); });
          })
          .Get());
  browserFailed(started);
}

// A browser missing from the machine (or its folder gone) leaves the view
// blank, as it always has; every other failure is told.
HRESULT WinMfcWebView::browserFailed(HRESULT result) {
  if (SUCCEEDED(result) || result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)) return result;
  closeBrowser();
  browserFailed_ = true;
  aip::reportPluginError(static_cast<int32_t>(result));
  return result;
}

HRESULT WinMfcWebView::environmentCreated(HRESULT result, ICoreWebView2Environment* environment) {
  if (!environment) return browserFailed(FAILED(result) ? result : E_FAIL);
  environment_ = environment;
  const HWND window = GetSafeHwnd();
  const HRESULT asked = environment_->CreateCoreWebView2Controller(
      window, Callback<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                  [window](HRESULT result, ICoreWebView2Controller* controller) -> HRESULT {
                    auto* peer = ::IsWindow(window)
                                     ? reinterpret_cast<WinMfcWebView*>(::GetWindowLongPtrW(window, GWLP_USERDATA))
                                     : nullptr;
                    if (!peer) {
                      // Nobody wants the browser any more.
                      if (controller) controller->Close();
                      return E_FAIL;
                    }
                    return plat::enteredFromWindows<HRESULT>(
                        E_FAIL, [&] { return peer->controllerCreated(result, controller); });
                  })
                  .Get());
  return browserFailed(asked);
}

HRESULT WinMfcWebView::controllerCreated(HRESULT result, ICoreWebView2Controller* controller) {
  if (!controller) {
    // The failure is settled (told, and the browser to be made again at
    // the next address) before the ready callback runs, which may navigate.
    const HRESULT failed = browserFailed(FAILED(result) ? result : E_FAIL);
    __runInAppContext(readyCallback_);
    return failed;
  }
  controller_ = controller;
  {
    ComPtr<ICoreWebView2> browser;
    if (const HRESULT answer = controller_->get_CoreWebView2(&browser); answer != S_OK || !browser)
      return browserFailed(FAILED(answer) ? answer : E_FAIL);
    browser_ = browser;
    browser_->get_Settings(&settings_);
    const HRESULT starting = browser_->add_NavigationStarting(Callback<ICoreWebView2NavigationStartingEventHandler>(
                                         [this](ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) {
                                           if (sender && args) loading_ = 1;
                                           return S_OK;
                                         })
                                         .Get(),
                                     &startingToken_);
    const HRESULT completing = browser_->add_NavigationCompleted(
        Callback<ICoreWebView2NavigationCompletedEventHandler>(
            [this](ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) {
              if (sender && args) {
                loading_ = 0;
                return plat::enteredFromWindows<HRESULT>(E_FAIL, [this] {
                  __runInAppContext(navigationCallback_);
                  return S_OK;
                });
              }
              return S_OK;
            })
            .Get(),
        &completedToken_);
    // Without its events the view would never learn that a page came.
    if (FAILED(starting) || FAILED(completing)) return browserFailed(FAILED(starting) ? starting : completing);
    resizeToClient();
    if (settings_) settings_->put_AreDefaultScriptDialogsEnabled(TRUE);
    if (!pendingURL_.empty()) {
      __OwnedCallback::letGo(navigationCallback_);
      navigationCallback_ = nullptr;
      if (const HRESULT answer = browser_->Navigate(wide(normalizedURL(pendingURL_))); FAILED(answer))
        aip::reportPluginError(static_cast<int32_t>(answer));
    }
    controller_->put_IsVisible(FALSE);
    controller_->put_IsVisible(TRUE);
  }
  __runInAppContext(readyCallback_);
  return S_OK;
}

}  // namespace pui
}  // namespace qdn
