// The Windows peer of the toolkit's web view: a child window of the class
// "EdgeBrowserHost" that hosts one WebView2 browser. The browser is made
// asynchronously once the window exists; until then the peer keeps the
// address asked for and answers from its own state. Everything runs on the
// host's user-interface thread, where WebView2 delivers its completions.
#pragma once

#include <WebView2.h>
#include <afxwin.h>
#include <wrl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "WinMfcCountedWindow.h"
#include "qdncoreCallback.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class WebView;
class WinMfcWebView;

// One script run by the peer: shared between the peer's pending map and the
// browser's completion handler, which may outlive the peer.
struct __WinMfcWebViewScriptHelper {
  __WinMfcWebViewScriptHelper() = default;
  __WinMfcWebViewScriptHelper(const __WinMfcWebViewScriptHelper&) = delete;
  __WinMfcWebViewScriptHelper& operator=(const __WinMfcWebViewScriptHelper&) = delete;
  ~__WinMfcWebViewScriptHelper() = default;

  int32_t id = -1;
  std::u16string script;
  __OwnedCallback callback;  // may be empty
  int32_t cancelled = 0;
  WinMfcWebView* peer = nullptr;  // not owned; set when started
};

class WinMfcWebView : public __WinMfcCountedWindow<CWnd> {
  DECLARE_MESSAGE_MAP()

 public:
  // The window class of the host window.
  static const char16_t* const kClassName;  // "EdgeBrowserHost"

  explicit WinMfcWebView(WebView* webView);
  WinMfcWebView(const WinMfcWebView&) = delete;
  WinMfcWebView& operator=(const WinMfcWebView&) = delete;
  // Closes the browser, deletes the callbacks and the pending scripts'
  // records (their handlers keep what they still need), destroys the
  // window.
  ~WinMfcWebView() override;

  // Creates the host window, which starts the browser; keeps `ready` (run
  // once the browser is set up). Nonzero on success.
  BOOL createHost(DWORD style, const RECT& rect, CWnd* parent, UINT id, utils::Callback* ready);
  // Without a class name the window is of the class "EdgeBrowserHost".
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              CCreateContext* context = nullptr) override;

  // Keeps the address (as given) and, once the browser exists, loads it
  // completed: kept with "://" and as "about:blank", a drive path with
  // "file://", else "https://". `completed` (owned, may be null) runs when
  // it has loaded. A load the browser refuses is told ("General plugin
  // error: " and its code); a browser whose making failed is made again.
  void navigate(const std::u16string& url, utils::Callback* completed = nullptr);
  // The browser's address ("about:blank" is empty); the address asked for
  // while there is no browser.
  std::u16string currentURL();
  void goBack();
  void goForward();
  void stop();
  void reload();
  bool isLoading() const { return loading_ != 0; }
  // Runs the script and then the callback (owned from now on); without a
  // browser the script is dropped and the callback deleted unrun.
  void executeScript(const std::u16string& script, core::Callback* callback);
  // Cancels the pending scripts, unhooks and closes the browser and lets
  // the environment go.
  void closeBrowser();

  // --- Browser discovery and set-up -------------------------------------------------------------
  // Starts the environment for the host window.
  void createEnvironment();
  // The browser folder named by the uninstall key of the WebView runtime
  // (`runtime`) or of the browser: its install location and version;
  // empty when either is missing.
  static std::u16string findBrowserFolderInRegistry(bool runtime);
  // The first folder named like a version ("%d.%d.%d.%d") in the default
  // install folder; empty without one.
  static std::u16string findBrowserFolderByScan(bool runtime);
  // The browser's user data: the folder handed down (setUserDataFolder),
  // else "WebView2" in a folder named after the running plug-in in the
  // local application-data folder; made for its owner alone when missing.
  static std::u16string webViewUserDataFolder();
  static void setUserDataFolder(const std::string& folder);
  HRESULT environmentCreated(HRESULT result, ICoreWebView2Environment* environment);
  HRESULT controllerCreated(HRESULT result, ICoreWebView2Controller* controller);

  // The address as the browser is asked to load it.
  static std::u16string normalizedURL(const std::u16string& url);
  // Ids of the scripts not finished, in order.
  std::vector<int32_t> pendingScriptIds() const;
  bool hasBrowser() const { return static_cast<bool>(browser_); }

 private:
  static LRESULT CALLBACK webViewHostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void registerWebViewHostClass();
  void resizeToClient();
  void runScript(const std::shared_ptr<__WinMfcWebViewScriptHelper>& record);
  // A browser that could not be made or set up (not one missing from the
  // machine): tells the failure, and the next navigation makes it again.
  HRESULT browserFailed(HRESULT result);
  static void scriptCompleted(const std::shared_ptr<__WinMfcWebViewScriptHelper>& record, HRESULT result,
                              LPCWSTR json);

  WebView* webView_;
  Microsoft::WRL::ComPtr<ICoreWebView2Controller> controller_;
  Microsoft::WRL::ComPtr<ICoreWebView2> browser_;
  Microsoft::WRL::ComPtr<ICoreWebView2Environment> environment_;
  Microsoft::WRL::ComPtr<ICoreWebView2Settings> settings_;
  utils::Callback* readyCallback_ = nullptr;
  utils::Callback* navigationCallback_ = nullptr;
  std::map<int32_t, std::shared_ptr<__WinMfcWebViewScriptHelper>> pendingScripts_;
  int32_t loading_ = 0;
  std::u16string pendingURL_;
  // The making of the browser failed (told): the next navigation starts it
  // again.
  bool browserFailed_ = false;
  EventRegistrationToken completedToken_{};
  EventRegistrationToken startingToken_{};
};

}  // namespace pui
}  // namespace qdn
