// The MFC application objects: the application object of each module, the
// modules' resources, running InitInstance, and the message pump.

#include <afxwin.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "afxinternal.h"
#include "kernel.h"
#include "winstate.h"

namespace qdnwin::afx {

// Keeps a process-wide list of application objects, each tied to the module its address lies in,
// and pumps messages for the calling thread. A CWinApp enters the list when constructed and leaves
// it when destroyed; AfxInitPendingApps later runs InitInstance for those not yet started. The
// lookup functions turn an address into a module and search the list or the resource overrides,
// both guarded by gAppMutex. The pump offers a message to the window chain, then to the
// application, before dispatching it.
CWnd*& creating() {
  thread_local CWnd* window = nullptr;
  return window;
}

MSG& lastPumped() {
  thread_local MSG msg{};
  return msg;
}

}  // namespace qdnwin::afx

namespace {

// Runs the pre-translation of the window and its ancestors, up to its
// top-level window; TRUE when one of them took the message.
BOOL walkPreTranslate(MSG* msg) {
  // A message with no window skips the loop. A window without a CWnd of its own is passed over,
  // but the climb goes on.
  for (HWND h = msg->hwnd; h;) {
    if (CWnd* w = CWnd::FromHandlePermanent(h); w && w->PreTranslateMessage(msg)) return TRUE;
    // GetParent gives the owner of a popup, so the walk must stop at the first window that is not
    // a child; otherwise an owner would see its popup's messages.
    if (!(GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) break;
    h = GetParent(h);
  }
  return FALSE;
}

}  // namespace

BOOL AfxPumpMessage() {
  MSG msg{};
  const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
  qdnwin::afx::lastPumped() = msg;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the pump.
  if (got <= 0) return FALSE;
  CWinApp* app = AfxGetApp();
  if (!walkPreTranslate(&msg) && !(app && app->PreTranslateMessage(&msg))) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return TRUE;
}

// --- Threads and application objects ------------------------------------------------

BOOL CWinThread::InitInstance() { return FALSE; }
QDNWIN_REFUSABLE int CWinThread::ExitInstance() {
  QDNWIN_CANNOT_FAIL("CWinThread::ExitInstance");
  return 0;
}
QDNWIN_REFUSABLE BOOL CWinThread::OnIdle(LONG) {
  QDNWIN_CANNOT_FAIL("CWinThread::OnIdle");
  return FALSE;
}
QDNWIN_REFUSABLE BOOL CWinThread::PreTranslateMessage(MSG*) {
  QDNWIN_CANNOT_FAIL("CWinThread::PreTranslateMessage");
  return FALSE;
}
QDNWIN_REFUSABLE BOOL CWinThread::PumpMessage() {
  QDNWIN_CANNOT_FAIL("CWinThread::PumpMessage");
  return AfxPumpMessage();
}

QDNWIN_REFUSABLE BOOL CWinThread::IsIdleMessage(MSG* msg) {
  QDNWIN_CANNOT_FAIL("CWinThread::IsIdleMessage");
  if (!msg) return TRUE;
  // Painting, timers and a pointer that did not move are no reason for
  // another idle round.
  static thread_local POINT lastMove{-1, -1};
  if (msg->message == WM_MOUSEMOVE) {
    if (msg->pt.x == lastMove.x && msg->pt.y == lastMove.y) return FALSE;
    lastMove = msg->pt;
    return TRUE;
  }
  return msg->message != WM_PAINT && msg->message != WM_TIMER;
}

namespace {

struct AppEntry {
  CWinApp* app;
  HINSTANCE module;
};

std::mutex gAppMutex;
// Made on first use, so global application objects can register during static initialization, and
// never freed, so their destructors can still reach it at exit.
std::vector<AppEntry>& apps() {
  static auto* a = new std::vector<AppEntry>;
  return *a;
}
std::map<HINSTANCE, HINSTANCE>& resourceOverrides() {
  static auto* m = new std::map<HINSTANCE, HINSTANCE>;
  return *m;
}

HINSTANCE moduleOf(const void* address) {
  return static_cast<HINSTANCE>(const_cast<void*>(qdnwin::moduleBase(address)));
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_hInstance(moduleOf(this)), m_pszAppName(appName) {
  std::lock_guard<std::mutex> lock(gAppMutex);
  apps().push_back(AppEntry{this, m_hInstance});
}

CWinApp::~CWinApp() {
  std::lock_guard<std::mutex> lock(gAppMutex);
  auto& list = apps();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const AppEntry& e) { return e.app == this; }), list.end());
}

QDNWIN_REFUSABLE BOOL CWinApp::InitInstance() {
  QDNWIN_CANNOT_FAIL("CWinApp::InitInstance");
  return TRUE;
}

QDNWIN_REFUSABLE void CWinApp::EnableModeless(BOOL enable) {
  QDNWIN_CANNOT_FAIL("CWinApp::EnableModeless");
  m_nModalCount += enable ? -1 : 1;
  if (m_nModalCount < 0) m_nModalCount = 0;
}

QDNWIN_REFUSABLE CWinApp* AfxGetModuleApp(const void* anchor) {
  QDNWIN_CANNOT_FAIL("AfxGetModuleApp");
  const HINSTANCE module = moduleOf(anchor);
  std::lock_guard<std::mutex> lock(gAppMutex);
  for (const AppEntry& e : apps())
    if (e.module == module) return e.app;
  return apps().empty() ? nullptr : apps().front().app;
}

QDNWIN_REFUSABLE HINSTANCE AfxGetModuleInstance(const void* anchor) {
  QDNWIN_CANNOT_FAIL("AfxGetModuleInstance");
  return moduleOf(anchor);
}

HINSTANCE AfxGetModuleResourceHandle(const void* anchor) {
  const HINSTANCE module = moduleOf(anchor);
  std::lock_guard<std::mutex> lock(gAppMutex);
  auto it = resourceOverrides().find(module);
  return it == resourceOverrides().end() ? module : it->second;
}

void AfxSetModuleResourceHandle(const void* anchor, HINSTANCE resources) {
  const HINSTANCE module = moduleOf(anchor);
  std::lock_guard<std::mutex> lock(gAppMutex);
  if (resources) resourceOverrides()[module] = resources;
  else resourceOverrides().erase(module);
}

QDNWIN_REFUSABLE HINSTANCE AfxFindModuleResourceHandle(const void* anchor, LPCWSTR name, LPCWSTR type) {
  QDNWIN_CANNOT_FAIL("AfxFindModuleResourceHandle");
  // Built before the lock below, because AfxGetModuleResourceHandle takes the same non-recursive
  // mutex. With anchor module A overridden by R and applications in A and B, the search order is
  // R, A, R, A, B.
  std::vector<HINSTANCE> candidates{AfxGetModuleResourceHandle(anchor), moduleOf(anchor)};
  {
    std::lock_guard<std::mutex> lock(gAppMutex);
    for (const AppEntry& e : apps()) {
      auto it = resourceOverrides().find(e.module);
      if (it != resourceOverrides().end()) candidates.push_back(it->second);
      candidates.push_back(e.module);
    }
  }
  for (HINSTANCE h : candidates)
    if (h && FindResourceW(h, name, type)) return h;
  return nullptr;
}

void AfxInitPendingApps() {
  for (;;) {
    CWinApp* pending = nullptr;
    {
      std::lock_guard<std::mutex> lock(gAppMutex);
      for (const AppEntry& e : apps())
        if (!e.app->m_bInitialized) {
          pending = e.app;
          break;
        }
      if (!pending) return;
      // Set before InitInstance runs, so that a nested call, such as one from a dialog created
      // inside it, does not start the same application twice.
      pending->m_bInitialized = true;
    }
    // Called without the lock, because InitInstance may itself look up applications. The search
    // then starts over, since the list may have changed.
    pending->InitInstance();
  }
}
