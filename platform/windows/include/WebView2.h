// The WebView2 browser surface: an environment that makes controllers, a
// controller that places one browser in a window, the browser itself, its
// settings, and the completion and event handlers it calls. Behind it runs
// a real browser (see the automation API, winauto.h): handlers and events
// arrive on the creating thread through its message loop.
#pragma once

#include "objbase.h"
#include "unknwn.h"
#include "windows.h"

typedef struct EventRegistrationToken {
  int64_t value;
} EventRegistrationToken;

typedef enum COREWEBVIEW2_WEB_ERROR_STATUS {
  COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN = 0,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT = 1,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED = 2,
  COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS = 3,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED = 4,
  COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID = 5,
  COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE = 6,
  COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT = 7,
  COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE = 8,
  COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED = 9,
  COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET = 10,
  COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED = 11,
  COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT = 12,
  COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED = 13,
  COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED = 14,
  COREWEBVIEW2_WEB_ERROR_STATUS_REDIRECT_FAILED = 15,
  COREWEBVIEW2_WEB_ERROR_STATUS_UNEXPECTED_ERROR = 16,
} COREWEBVIEW2_WEB_ERROR_STATUS;

struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;

// Options of environment creation; none are read.
struct ICoreWebView2EnvironmentOptions : public IUnknown {};

struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : public IUnknown {
  STDMETHOD(Invoke)(HRESULT errorCode, ICoreWebView2Environment* environment) PURE;
};

struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : public IUnknown {
  STDMETHOD(Invoke)(HRESULT errorCode, ICoreWebView2Controller* controller) PURE;
};

// errorCode fails when the script threw: the result is then the error's
// text, otherwise the script's value as JSON text ("null" for undefined).
struct ICoreWebView2ExecuteScriptCompletedHandler : public IUnknown {
  STDMETHOD(Invoke)(HRESULT errorCode, LPCWSTR resultObjectAsJson) PURE;
};

struct ICoreWebView2NavigationStartingEventArgs : public IUnknown {
  STDMETHOD(get_Uri)(LPWSTR* uri) PURE;  // freed with CoTaskMemFree
  STDMETHOD(get_NavigationId)(UINT64* navigationId) PURE;
};

struct ICoreWebView2NavigationCompletedEventArgs : public IUnknown {
  STDMETHOD(get_IsSuccess)(BOOL* isSuccess) PURE;
  STDMETHOD(get_WebErrorStatus)(COREWEBVIEW2_WEB_ERROR_STATUS* status) PURE;
  STDMETHOD(get_NavigationId)(UINT64* navigationId) PURE;
};

struct ICoreWebView2NavigationStartingEventHandler : public IUnknown {
  STDMETHOD(Invoke)(ICoreWebView2* sender, ICoreWebView2NavigationStartingEventArgs* args) PURE;
};

struct ICoreWebView2NavigationCompletedEventHandler : public IUnknown {
  STDMETHOD(Invoke)(ICoreWebView2* sender, ICoreWebView2NavigationCompletedEventArgs* args) PURE;
};

struct ICoreWebView2Settings : public IUnknown {
  STDMETHOD(get_AreDefaultScriptDialogsEnabled)(BOOL* enabled) PURE;
  STDMETHOD(put_AreDefaultScriptDialogsEnabled)(BOOL enabled) PURE;
};

struct ICoreWebView2 : public IUnknown {
  STDMETHOD(get_Settings)(ICoreWebView2Settings** settings) PURE;
  // The address of the page shown (of the page that failed to load, after a
  // failure); "about:blank" before any navigation. Freed with CoTaskMemFree.
  STDMETHOD(get_Source)(LPWSTR* uri) PURE;
  // E_INVALIDARG for text that is no absolute address.
  STDMETHOD(Navigate)(LPCWSTR uri) PURE;
  STDMETHOD(add_NavigationStarting)(ICoreWebView2NavigationStartingEventHandler* handler,
                                    EventRegistrationToken* token) PURE;
  STDMETHOD(remove_NavigationStarting)(EventRegistrationToken token) PURE;
  STDMETHOD(add_NavigationCompleted)(ICoreWebView2NavigationCompletedEventHandler* handler,
                                     EventRegistrationToken* token) PURE;
  STDMETHOD(remove_NavigationCompleted)(EventRegistrationToken token) PURE;
  STDMETHOD(ExecuteScript)(LPCWSTR javaScript, ICoreWebView2ExecuteScriptCompletedHandler* handler) PURE;
  STDMETHOD(Reload)() PURE;
  STDMETHOD(get_CanGoBack)(BOOL* canGoBack) PURE;
  STDMETHOD(get_CanGoForward)(BOOL* canGoForward) PURE;
  STDMETHOD(GoBack)() PURE;
  STDMETHOD(GoForward)() PURE;
  STDMETHOD(Stop)() PURE;
};

struct ICoreWebView2Controller : public IUnknown {
  STDMETHOD(get_IsVisible)(BOOL* isVisible) PURE;
  STDMETHOD(put_IsVisible)(BOOL isVisible) PURE;
  // In pixels of the parent window's client area.
  STDMETHOD(get_Bounds)(RECT* bounds) PURE;
  STDMETHOD(put_Bounds)(RECT bounds) PURE;
  STDMETHOD(get_ParentWindow)(HWND* parent) PURE;
  // Closes the browser: no handler of it runs afterwards, and every other
  // call of the controller and its browser answers E_UNEXPECTED.
  STDMETHOD(Close)() PURE;
  STDMETHOD(get_CoreWebView2)(ICoreWebView2** coreWebView2) PURE;
};

struct ICoreWebView2Environment : public IUnknown {
  STDMETHOD(CreateCoreWebView2Controller)(HWND parentWindow,
                                          ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) PURE;
};

// Starts making an environment; the handler runs later from the calling
// thread's message loop. An empty (or null) browser folder means the
// installed browser; a folder must hold the browser program. The
// user-data folder (null: a folder of the layer's own) keeps the profile.
// A failing result here, or a failing errorCode for the handler, when no
// browser can be started.
WINBASEAPI HRESULT CreateCoreWebView2EnvironmentWithOptions(
    LPCWSTR browserExecutableFolder, LPCWSTR userDataFolder, ICoreWebView2EnvironmentOptions* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler);
