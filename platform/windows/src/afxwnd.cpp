// The MFC window classes: window objects and their handle maps, message
// maps and reflection, creation and subclassing, the modal loop, the
// application objects, dialogs, the standard controls and the contexts of a
// window.

#include <afxwin.h>
#include <winauto.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "afxinternal.h"
#include "winstate.h"

namespace {

// --- Handle maps ------------------------------------------------------------------

std::recursive_mutex& windowMapMutex() { return qdnwin::lastingObject<std::recursive_mutex, struct WindowMapMutex>(); }

// Objects attached to windows, and temporary objects made by FromHandle.
std::map<HWND, CWnd*>& permanent() { return qdnwin::lastingObject<std::map<HWND, CWnd*>, struct PermanentWindows>(); }
// The map owns these objects: they are deleted when their window is destroyed or when Attach gives
// the window a permanent object. Objects in permanent() belong to whoever made them.
std::map<HWND, CWnd*>& temporary() { return qdnwin::lastingObject<std::map<HWND, CWnd*>, struct TemporaryWindows>(); }

// The object whose window is being made on this thread (CreateEx,
// CDialog::Create); the creation hook attaches it to the new window.
CWnd*& tCreating = qdnwin::afx::creating();
// The message the thread's window procedure handles now.
thread_local MSG tCurrent{};
// Tells whether tCurrent holds a message; outside AfxWndProc it does not, and GetCurrentMessage
// then returns null.
thread_local bool tHasCurrent = false;

void attachCreating(HWND window) {
  AfxInitPendingApps();
  CWnd* w = tCreating;
  if (!w) return;
  // Cleared before anything else happens, so a further window made while this one is still being
  // created does not claim the same object.
  tCreating = nullptr;
  w->Attach(window);
  const auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
  // The former procedure becomes the default handling for the object. Storing AfxWndProc itself
  // there would make DefWindowProc call back into the object without end.
  if (old != &AfxWndProc) {
    w->m_pfnSuper = old;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
  }
}

// Undoes the bookkeeping for a window that is gone. The maps are changed under the lock, while the
// temporary object is deleted after the lock is released.
void windowDestroyed(HWND window) {
  qdnwin::afx::forgetDropTarget(window);
  CWnd* temp = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
    auto it = temporary().find(window);
    if (it != temporary().end()) {
      temp = it->second;
      temporary().erase(it);
    }
    // An object attached without subclassing never sees WM_NCDESTROY.
    auto p = permanent().find(window);
    if (p != permanent().end()) {
      // The object itself is left alone, since it is not owned here; it just stops naming a window
      // that no longer exists.
      p->second->m_hWnd = nullptr;
      permanent().erase(p);
    }
  }
  if (temp) {
    // With no handle left, the destructor neither tries to destroy the window nor searches the
    // maps.
    temp->m_hWnd = nullptr;
    delete temp;
  }
}

// The one static instance installs both hooks during static initialization, with no call from the
// application.
struct Hooks {
  Hooks() {
    qdnwin::creationHook = &attachCreating;
    qdnwin::destructionHook = &windowDestroyed;
  }
} gHooks;

// The window class of CWnd objects created without a class name.
const char16_t kWindowClass[] = u"AfxWnd";

// Registered on first need and once per process. The class procedure is plain DefWindowProcW:
// attachCreating puts AfxWndProc over it and keeps it as m_pfnSuper. CS_DBLCLKS is needed for
// double-click messages, and CS_GLOBALCLASS lets other modules' instances find the class.
void registerWindowClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    RegisterClassExW(&wc);
  });
}

}  // namespace

// --- Exceptions --------------------------------------------------------------------

CException::~CException() = default;

// The base class has no text to give: it leaves an empty string and reports FALSE, so a caller
// that ignores the result still has a terminated buffer.
BOOL CException::GetErrorMessage(LPWSTR text, UINT maxCount, UINT* helpContext) const {
  if (text && maxCount > 0) text[0] = 0;
  if (helpContext) *helpContext = 0;
  return FALSE;
}

// These throw pointers, so a handler has to catch the pointer type, such as CResourceException*.
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowUserException() { throw new CUserException; }

CObject::~CObject() = default;

// --- Command targets and message maps --------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // An entry without a function ends a table, and a map without a base ends the chain. This pair
  // is therefore where a search through CCmdTarget stops.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Searches the object's map and then those of its base classes; the first handler that accepts the
// message ends the search, and one that returns FALSE lets it go on. `entryMessage` is the number
// looked for in the tables, `message` the one the handler receives: WM_CTLCOLORBTN is looked up as
// WM_CTLCOLOR but handed over unchanged.
BOOL CCmdTarget::DispatchToMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result,
                               UINT entryMessage) {
  const bool command = entryMessage == WM_COMMAND || entryMessage == WM_NOTIFY;
  const bool reflected = entryMessage == WM_REFLECT_BASE + WM_COMMAND || entryMessage == WM_REFLECT_BASE + WM_NOTIFY;
  LRESULT r = 0;
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      if (e->pnMessage) {
        // Such an entry points to a variable holding a message number found at run time. Zero
        // there means no number yet, and it must not match WM_NULL, which is also 0.
        if (*e->pnMessage == 0 || *e->pnMessage != message || command || reflected) continue;
      } else if (e->nMessage != entryMessage) {
        continue;
      }
      // Commands and notifications share one message number, so the notification code tells the
      // entries apart.
      if ((command || reflected) && e->nCode != code) continue;
      // An entry covers a range of ids: one from 100 to 110 takes 105 and passes over 111.
      // Reflected messages skip this test because they have already reached the control they
      // concern.
      if (command && (id < e->nID || id > e->nLastID)) continue;
      if (e->pfn(this, message, wParam, lParam, &r)) {
        if (result) *result = r;
        return TRUE;
      }
    }
  }
  return FALSE;
}

QDNWIN_REFUSABLE BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  QDNWIN_CANNOT_FAIL("CCmdTarget::OnCmdMsg");
  if (pExtra) {
    // A notification: pExtra is its NMHDR, pHandlerInfo the result.
    auto* header = static_cast<NMHDR*>(pExtra);
    return DispatchToMap(WM_NOTIFY, header->code, nID, nID, reinterpret_cast<LPARAM>(header),
                         static_cast<LRESULT*>(pHandlerInfo), WM_NOTIFY);
  }
  LRESULT ignored = 0;
  // Rebuilds the wParam of WM_COMMAND: id 5 with code 1 becomes 0x00010005. The lParam is 0, so a
  // handler found this way does not get the control's handle.
  return DispatchToMap(WM_COMMAND, static_cast<UINT>(nCode), nID, MAKELONG(nID, nCode), 0, &ignored, WM_COMMAND);
}

// --- Window objects --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_DRAWITEM()
  ON_WM_MEASUREITEM()
  ON_WM_CTLCOLOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

// Sets the handle without entering it in the map. The constants above thus own no window, and
// their destructors destroy none.
CWnd::CWnd(HWND standIn) : m_hWnd(standIn) {}

CWnd::~CWnd() {
  // The map decides about ownership: a temporary object or one that was detached leaves the window
  // alone. The derived parts are already gone at this point, so messages sent during the
  // destruction reach CWnd's own versions of the virtual functions.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) ::DestroyWindow(m_hWnd);
  // Still set if the window had vanished before or the destruction did not detach the object; the
  // map must not keep a pointer to it.
  if (m_hWnd) {
    std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
    auto it = permanent().find(m_hWnd);
    if (it != permanent().end() && it->second == this) permanent().erase(it);
  }
}

QDNWIN_REFUSABLE HWND CWnd::GetSafeHwnd() const {
  QDNWIN_CANNOT_FAIL("CWnd::GetSafeHwnd");
  const CWnd* self = this;
  // MFC code calls this through null pointers; keep the compiler from
  // assuming `this` is never null.
  asm("" : "+r"(self));
  return self ? self->m_hWnd : nullptr;
}

// Finds attached objects and makes none, so null means that no program object handles the window.
CWnd* CWnd::FromHandlePermanent(HWND window) {
  if (!window) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
  auto it = permanent().find(window);
  return it == permanent().end() ? nullptr : it->second;
}

namespace qdnwin {

std::string mfcClassName(HWND window) {
  std::string name;
  {
    // Held while the object is examined, so that its destructor cannot take it out of the map
    // meanwhile. FromHandlePermanent locks again, which the recursive mutex allows.
    std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
    CWnd* object = CWnd::FromHandlePermanent(window);
    if (!object) return name;
    const char* mangled = typeid(*object).name();
    int status = 0;
    // Freed however the copy ends.
    const std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                       std::free);
    // If demangling fails, the raw type name is still better than none.
    name = status == 0 && plain ? plain.get() : mangled;
  }
  // The class itself, not the namespaces around it.
  const size_t colons = name.rfind("::");
  // For "qdnwin::CFoo" the last "::" is at 6, so the name starts at 8: "CFoo".
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace qdnwin

// Gives the attached object if there is one, else a temporary object that the map owns. Callers
// must not delete that one, nor keep it beyond the life of the window.
QDNWIN_REFUSABLE CWnd* CWnd::FromHandle(HWND window) {
  QDNWIN_CANNOT_FAIL("CWnd::FromHandle");
  if (!window) return nullptr;
  if (CWnd* w = FromHandlePermanent(window)) return w;
  // Temporary entries are removed when their window is destroyed; one made for a dead handle would
  // have no such moment.
  if (!::IsWindow(window)) return nullptr;
  std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
  CWnd*& temp = temporary()[window];
  if (!temp) {
    temp = new CWnd;
    temp->m_hWnd = window;
  }
  return temp;
}

// Ties one object to one window: it fails if the object already has a window or the window already
// has an object, and then changes nothing.
BOOL CWnd::Attach(HWND window) {
  if (!window || m_hWnd) return FALSE;
  CWnd* temp = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
    if (permanent().count(window)) return FALSE;
    permanent()[window] = this;
    auto it = temporary().find(window);
    if (it != temporary().end()) {
      temp = it->second;
      temporary().erase(it);
    }
  }
  if (temp) {
    temp->m_hWnd = nullptr;
    // Pointers that FromHandle gave out earlier for this window end here; a later call returns the
    // attached object.
    delete temp;
  }
  m_hWnd = window;
  return TRUE;
}

// Gives up the window without destroying it. The window procedure is not touched; UnsubclassWindow
// and OnNcDestroy see to that first.
HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (window) {
    std::lock_guard<std::recursive_mutex> lock(windowMapMutex());
    auto it = permanent().find(window);
    if (it != permanent().end() && it->second == this) permanent().erase(it);
  }
  m_hWnd = nullptr;
  return window;
}

// An override may change any field of `cs`, and CreateEx uses the changed values; returning FALSE
// stops the creation.
QDNWIN_REFUSABLE BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  QDNWIN_CANNOT_FAIL("CWnd::PreCreateWindow");
  if (!cs.lpszClass) {
    registerWindowClass();
    cs.lpszClass = kWindowClass;
  }
  return TRUE;
}

QDNWIN_REFUSABLE void CWnd::PreSubclassWindow() {
  QDNWIN_CANNOT_FAIL("CWnd::PreSubclassWindow");
}

QDNWIN_REFUSABLE void CWnd::PostNcDestroy() {
  QDNWIN_CANNOT_FAIL("CWnd::PostNcDestroy");
}

QDNWIN_REFUSABLE BOOL CWnd::IsFrameWnd() const {
  QDNWIN_CANNOT_FAIL("CWnd::IsFrameWnd");
  return FALSE;
}

QDNWIN_REFUSABLE BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
  // A refused call fails as when Windows makes no window.
  const bool refused = QDNWIN_REFUSED("CWnd::CreateEx", ERROR_NOT_ENOUGH_MEMORY);
  AfxInitPendingApps();
  CREATESTRUCT cs{};
  cs.dwExStyle = exStyle;
  cs.lpszClass = className;
  cs.lpszName = windowName;
  cs.style = static_cast<LONG>(style);
  cs.x = x;
  cs.y = y;
  cs.cx = width;
  cs.cy = height;
  cs.hwndParent = parent;
  cs.hMenu = idOrMenu;
  // The module whose class the window is of: the calling module's own
  // classes are found under its instance.
  cs.hInstance = className ? qdnwin::classInstance(className) : nullptr;
  cs.lpCreateParams = param;
  if (!PreCreateWindow(cs)) {
    // An override of PostNcDestroy may delete the object, so nothing of it is used after this
    // call. The same holds for the other failure paths.
    PostNcDestroy();
    return FALSE;
  }
  // Without a class name the instance could not be looked up earlier; PreCreateWindow has filled
  // in the class by now.
  if (!cs.hInstance) cs.hInstance = qdnwin::classInstance(cs.lpszClass);
  HWND window = nullptr;
  {
    // The block ends this guard before PostNcDestroy runs. Were the object still waiting after a
    // failed creation, the next window made on the thread would be attached to it.
    const qdnwin::afx::Creating making(this);
    if (!refused)
      window = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                 cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  }
  if (!window) {
    // A window that failed after it was attached has gone through
    // WM_NCDESTROY already.
    PostNcDestroy();
    return FALSE;
  }
  return TRUE;
}

QDNWIN_REFUSABLE BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CWnd::CreateEx", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  // The other overload takes a size, not corners: a rectangle from (10, 20) to (110, 70) becomes
  // 100 by 50. For a child window the menu parameter carries its id.
  return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

QDNWIN_REFUSABLE BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*) {
  // A refused call fails as when Windows makes no window.
  if (QDNWIN_REFUSED("CWnd::Create", ERROR_NOT_ENOUGH_MEMORY)) {
    PostNcDestroy();
    return FALSE;
  }
  // Windows made through Create are children.
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

QDNWIN_REFUSABLE BOOL CWnd::DestroyWindow() {
  QDNWIN_CAN_FAIL("CWnd::DestroyWindow", FALSE, ERROR_ACCESS_DENIED);
  if (!m_hWnd) return FALSE;
  return ::DestroyWindow(m_hWnd);
}

QDNWIN_REFUSABLE BOOL CWnd::SubclassWindow(HWND window) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("CWnd::SubclassWindow");
  // Comes first because it can fail; the window's procedure is then still untouched.
  if (!Attach(window)) return FALSE;
  // An override has a valid m_hWnd here, but messages it causes still go to the former procedure.
  PreSubclassWindow();
  const auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  // If AfxWndProc was already in place, saving it would make the default handling loop, as in
  // attachCreating.
  if (old != &AfxWndProc) m_pfnSuper = old;
  return TRUE;
}

// A null parent or an unknown id gives FALSE, and the object stays free to be attached elsewhere.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

QDNWIN_REFUSABLE HWND CWnd::UnsubclassWindow() {
  QDNWIN_CANNOT_FAIL("CWnd::UnsubclassWindow");
  // Must come before Detach, which clears m_hWnd. If no former procedure was saved, the present
  // one stays.
  if (m_pfnSuper) SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

// --- Message handling --------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* w = CWnd::FromHandlePermanent(window);
  // A window keeps this procedure after a plain Detach; its messages then get the system's default
  // handling.
  if (!w) return ::DefWindowProcW(window, message, wParam, lParam);
  // Handlers send messages that arrive here again. If a WM_COMMAND handler sends WM_SETTEXT to an
  // attached control, tCurrent changes to that and must be WM_COMMAND again afterwards, or
  // Default() and the reflection would use the wrong message.
  const MSG saved = tCurrent;
  const bool had = tHasCurrent;
  tCurrent = MSG{window, message, wParam, lParam, 0, POINT{}};
  tHasCurrent = true;
  const LRESULT result = w->WindowProc(message, wParam, lParam);
  // The object may have deleted itself during WM_NCDESTROY, so just locals and thread variables
  // are used from here on.
  tCurrent = saved;
  tHasCurrent = had;
  return result;
}

// Points to the thread's single slot: its content changes during a nested message and is restored
// when that one returns.
const MSG* CWnd::GetCurrentMessage() {
  return tHasCurrent ? &tCurrent : nullptr;
}

// Message maps come first; what they leave unhandled goes to DefWindowProc, and so to the
// procedure the window had before.
QDNWIN_REFUSABLE LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QDNWIN_CANNOT_FAIL("CWnd::WindowProc");
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

QDNWIN_REFUSABLE BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  QDNWIN_CANNOT_FAIL("CWnd::OnWndMsg");
  LRESULT r = 0;
  if (message == WM_COMMAND) {
    // FALSE makes WindowProc pass the command on to the default handling.
    if (!OnCommand(wParam, lParam)) return FALSE;
    if (result) *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header || !OnNotify(wParam, lParam, &r)) return FALSE;
    if (result) *result = r;
    return TRUE;
  }
  // The color messages from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC have consecutive numbers and
  // share one map entry, WM_CTLCOLOR. The handler still receives the original message and can tell
  // the kind of control from it.
  const UINT entry = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC ? WM_CTLCOLOR : message;
  if (!DispatchToMap(message, 0, 0, wParam, lParam, &r, entry)) return FALSE;
  if (result) *result = r;
  return TRUE;
}

QDNWIN_REFUSABLE LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  QDNWIN_CANNOT_FAIL("CWnd::DefWindowProc");
  // A subclassed control does its real work in the former procedure; skipping it would leave, for
  // example, an edit field without its behavior.
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Replays the message as it arrived, not the arguments a handler may have changed. Outside a
// message there is nothing to replay and the result is 0.
QDNWIN_REFUSABLE LRESULT CWnd::Default() {
  QDNWIN_CANNOT_FAIL("CWnd::Default");
  const MSG* m = GetCurrentMessage();
  return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
}

QDNWIN_REFUSABLE BOOL CWnd::PreTranslateMessage(MSG*) {
  QDNWIN_CANNOT_FAIL("CWnd::PreTranslateMessage");
  return FALSE;
}

QDNWIN_REFUSABLE BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  QDNWIN_CANNOT_FAIL("CWnd::OnCommand");
  // The low word is the id and the high word the notification code: 0x03000065 gives id 101 and
  // code 0x300.
  const UINT id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  auto control = reinterpret_cast<HWND>(lParam);
  // A control's notification goes to the control itself first.
  if (control && ReflectLastMsg(control)) return TRUE;
  return OnCmdMsg(id, code, nullptr, nullptr);
}

QDNWIN_REFUSABLE BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  QDNWIN_CANNOT_FAIL("CWnd::OnNotify");
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, result)) return TRUE;
  // The code passed is 0 because OnCmdMsg reads the real one from the header it gets as pExtra.
  return OnCmdMsg(static_cast<UINT>(header->idFrom), 0, header, result);
}

// Hands the message in progress to the control it came from, and so works just while the parent is
// handling that message. It needs an attached object: a temporary one has no handlers of its own.
BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  CWnd* w = FromHandlePermanent(child);
  const MSG* m = GetCurrentMessage();
  if (!w || !m) return FALSE;
  return w->OnChildNotify(m->message, m->wParam, m->lParam, result);
}

// The control's chance to see a message its parent received; TRUE keeps it from the parent's own
// handlers.
QDNWIN_REFUSABLE BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  QDNWIN_CANNOT_FAIL("CWnd::OnChildNotify");
  return ReflectChildNotify(message, wParam, lParam, result);
}

// Runs on the control's object and looks for handlers under the message number raised by
// WM_REFLECT_BASE, so they cannot be mistaken for handlers of the control's own messages. `result`
// is written when one was found.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  LRESULT r = 0;
  switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // These carry no code to compare, so the raised number can go through OnWndMsg like an
      // ordinary message.
      if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &r)) return FALSE;
      break;
    case WM_COMMAND:
      if (!lParam) return FALSE;  // a menu command is no notification
      // The code is compared but the id is not: a control's map need not know which id the dialog
      // gave it.
      if (!DispatchToMap(message, HIWORD(wParam), 0, wParam, lParam, &r, WM_REFLECT_BASE + WM_COMMAND)) return FALSE;
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (!header || !DispatchToMap(message, header->code, 0, wParam, lParam, &r, WM_REFLECT_BASE + WM_NOTIFY))
        return FALSE;
      break;
    }
    default:
      // The default case also takes in the color messages, folded into one entry as in OnWndMsg;
      // others are not reflected.
      if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) return FALSE;
      if (!DispatchToMap(message, 0, 0, wParam, lParam, &r, WM_REFLECT_BASE + WM_CTLCOLOR)) return FALSE;
      break;
  }
  if (result) *result = r;
  return TRUE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep) {
  for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    ::SendMessageW(c, message, wParam, lParam);
    // FromHandle supplies a temporary object for a child without one, so the descent also passes
    // through plain windows.
    if (deep) FromHandle(c)->SendMessageToDescendants(message, wParam, lParam, deep);
  }
}

// --- Default handlers --------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCTW) { return static_cast<int>(Default()); }
// This and the similar handlers below leave their parameters unused, since Default() takes the
// message from tCurrent. A derived handler that calls its base version with other arguments does
// not change what the window procedure gets.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
QDNWIN_REFUSABLE void CWnd::OnSetFocus(CWnd*) {
  QDNWIN_CANNOT_FAIL("CWnd::OnSetFocus");
  Default();
}
QDNWIN_REFUSABLE void CWnd::OnKillFocus(CWnd*) {
  QDNWIN_CANNOT_FAIL("CWnd::OnKillFocus");
  Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
QDNWIN_REFUSABLE void CWnd::OnLButtonDown(UINT, CPoint) {
  QDNWIN_CANNOT_FAIL("CWnd::OnLButtonDown");
  Default();
}
QDNWIN_REFUSABLE void CWnd::OnLButtonUp(UINT, CPoint) {
  QDNWIN_CANNOT_FAIL("CWnd::OnLButtonUp");
  Default();
}
QDNWIN_REFUSABLE void CWnd::OnLButtonDblClk(UINT, CPoint) {
  QDNWIN_CANNOT_FAIL("CWnd::OnLButtonDblClk");
  Default();
}
QDNWIN_REFUSABLE void CWnd::OnRButtonDown(UINT, CPoint) {
  QDNWIN_CANNOT_FAIL("CWnd::OnRButtonDown");
  Default();
}
QDNWIN_REFUSABLE void CWnd::OnRButtonUp(UINT, CPoint) {
  QDNWIN_CANNOT_FAIL("CWnd::OnRButtonUp");
  Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
QDNWIN_REFUSABLE void CWnd::OnMouseMove(UINT, CPoint) {
  QDNWIN_CANNOT_FAIL("CWnd::OnMouseMove");
  Default();
}
QDNWIN_REFUSABLE void CWnd::OnMouseLeave() {
  QDNWIN_CANNOT_FAIL("CWnd::OnMouseLeave");
  Default();
}
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }

void CWnd::OnNcDestroy() {
  // Must run while m_pfnSuper is still set, so that the former procedure can release what it holds
  // for the window.
  Default();
  CWinApp* app = AfxGetApp();
  // The application must not keep a pointer to an object that may be deleted below.
  if (app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
  if (m_pfnSuper && ::IsWindow(m_hWnd))
    SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  m_pfnSuper = nullptr;
  Detach();
  // Last, because an override commonly deletes the object here; by now it has neither a window nor
  // a map entry.
  PostNcDestroy();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
  // For a menu item hwndItem is a menu, not a window, so there is no control to reflect to.
  if (draw && draw->CtlType != ODT_MENU && ReflectLastMsg(draw->hwndItem)) return;
  Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT) {
  // The structure of this message names no window, so the control is found by its id; 0 stands for
  // a menu.
  if (id != 0) {
    if (HWND control = ::GetDlgItem(m_hWnd, id); control && ReflectLastMsg(control)) return;
  }
  Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT) {
  LRESULT r = 0;
  // The brush chosen by the control's own handler comes back through `r` and takes the place of
  // the parent's default.
  if (window && ReflectLastMsg(window->m_hWnd, &r)) return reinterpret_cast<HBRUSH>(r);
  return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* bar) {
  // `bar` is null when the scrolling comes from the window's own scroll bar, which has no control
  // to ask.
  if (bar && ReflectLastMsg(bar->m_hWnd)) return;
  Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* bar) {
  if (bar && ReflectLastMsg(bar->m_hWnd)) return;
  Default();
}

// --- State and relatives ----------------------------------------------------------

namespace {

// Changes the style (GWL_STYLE) or extended style (GWL_EXSTYLE); with
// `flags`, SetWindowPos makes the change show. FALSE when nothing changed.
BOOL modifyLong(HWND window, int index, DWORD remove, DWORD add, UINT flags) {
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(window, index));
  // Removal comes before adding, so a bit in both ends up set. Style 6 with remove 2 and add 1
  // becomes (6 & ~2) | 1 = 5.
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongPtrW(window, index, static_cast<LONG>(changed));
  // Size, position, order and activation are kept, so the call does no more than `flags` ask for,
  // such as SWP_FRAMECHANGED to have the frame computed anew.
  if (flags) ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

}  // namespace

QDNWIN_REFUSABLE BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  QDNWIN_CANNOT_FAIL("CWnd::ModifyStyle");
  return modifyLong(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  return modifyLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

// Returns the former id.
int CWnd::SetDlgCtrlID(int id) {
  return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, id));
}

void CWnd::GetWindowText(CStringW& text) const {
  const int n = GetWindowTextLength();
  // One unit more for the terminator: "abc" needs 4. The string takes the length really copied,
  // which may be smaller than the one announced.
  std::u16string buffer(static_cast<size_t>(n) + 1, u'\0');
  const int got = ::GetWindowTextW(m_hWnd, buffer.data(), n + 1);
  text = CStringW(buffer.c_str(), got);
}

// A null font sends a null handle, which makes a control use the system font.
void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

QDNWIN_REFUSABLE BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("CWnd::SetWindowPos");
  // The constants such as wndTopMost pass their special handles through here; a null pointer
  // becomes HWND_TOP, unless `flags` contain SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  RECT mine{};
  ::GetWindowRect(m_hWnd, &mine);
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HWND over = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  // A hidden or missing window is no use as a frame of reference; the whole screen is used then.
  if (over && ::IsWindowVisible(over)) ::GetWindowRect(over, &area);
  // Half the sum of the edges less the width: an area from 100 to 500 and a window 200 wide give
  // (600 - 200) / 2 = 200, leaving 100 on both sides.
  int x = (area.left + area.right - (mine.right - mine.left)) / 2;
  int y = (area.top + area.bottom - (mine.bottom - mine.top)) / 2;
  // A child is placed in its parent's client coordinates, whereas the position so far is in screen
  // coordinates.
  if (GetStyle() & WS_CHILD) {
    POINT p{x, y};
    ::ScreenToClient(::GetParent(m_hWnd), &p);
    x = p.x;
    y = p.y;
  }
  ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Treats the rectangle as two points, the upper left and the lower right corner, and converts them
// one after the other.
void CWnd::ClientToScreen(LPRECT rect) const {
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(rect));
  ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(rect) + 1);
}

void CWnd::ScreenToClient(LPRECT rect) const {
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(rect));
  ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(rect) + 1);
}

// The caller has to give this context back through ReleaseDC, as with GetWindowDC.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }

CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }

QDNWIN_REFUSABLE CDC* CWnd::BeginPaint(LPPAINTSTRUCT paint) {
  QDNWIN_CANNOT_FAIL("CWnd::BeginPaint");
  return CDC::FromHandle(::BeginPaint(m_hWnd, paint));
}

QDNWIN_REFUSABLE void CWnd::EndPaint(LPPAINTSTRUCT paint) {
  QDNWIN_CANNOT_FAIL("CWnd::EndPaint");
  ::EndPaint(m_hWnd, paint);
}

// GA_ROOT follows parents but not owners, so for a control in an owned dialog this is the dialog.
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

// Finds the owner for a dialog, starting from the main window when no parent is given. With `top`
// it also disables the root owner if that is another window, and reports it there so that the
// caller can enable it again.
HWND CWnd::GetSafeOwner_(HWND parent, HWND* top) {
  HWND owner = parent;
  if (!owner) {
    CWnd* main = AfxGetMainWnd();
    owner = main ? main->m_hWnd : nullptr;
  }
  // The owner of a dialog is a top-level window.
  while (owner && (::GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
  HWND topLevel = owner ? ::GetAncestor(owner, GA_ROOTOWNER) : nullptr;
  if (top) {
    *top = nullptr;
    // A window that was disabled before is not reported, so the caller will not enable something
    // it did not disable.
    if (topLevel && topLevel != owner && ::IsWindowEnabled(topLevel)) {
      *top = topLevel;
      ::EnableWindow(topLevel, FALSE);
    }
  }
  return owner;
}

BOOL CWnd::UpdateData(BOOL) { return TRUE; }

// --- The modal loop ---------------------------------------------------------------

QDNWIN_REFUSABLE int CWnd::RunModalLoop(DWORD flags) {
  QDNWIN_CANNOT_FAIL("CWnd::RunModalLoop");
  BOOL idle = TRUE;
  LONG idleCount = 0;
  // Showing is put off until the queue is empty, and is not needed for a window already visible.
  BOOL showIdle = (flags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND parent = ::GetParent(m_hWnd);
  // Kept in a local because m_hWnd becomes null when the window is destroyed, while the checks and
  // modalEnded still need the handle.
  HWND window = m_hWnd;
  m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
  // The loop's end, also when an exception leaves it.
  struct Running {
    CWnd* self;
    HWND window;
    ~Running() {
      // The destructor uses the object, so it must outlive the loop; deleting it from one of its
      // own handlers is not allowed.
      self->m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
      qdnwin::modalEnded(window);
    }
  } running{this, window};
  qdnwin::modalStarted(window);
  int answers = 0;
  MSG msg{};
  for (;;) {
    // Idle phase: show the window, tell the parent, kick the idle work.
    while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (showIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = FALSE;
        // Showing the window can put messages in the queue, so it is looked at again before the
        // idle work starts.
        continue;
      }
      // The parent hears of it once per idle period: idleCount is 0 just before the first
      // WM_KICKIDLE.
      if (!(flags & MLF_NOIDLEMSG) && parent && idleCount == 0)
        ::SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
      // A nonzero answer asks for another round with the next count; zero ends the idle phase
      // until a message sets `idle` again.
      if ((flags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++)) idle = FALSE;
    }
    // An idle handler may have called EndModalLoop; without this test the pump would wait for one
    // more message.
    if (!ContinueModal()) break;
    // Nothing to do: the automation may answer the loop.
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && qdnwin::modalIdle(window, answers)) ++answers;
    if (!ContinueModal() || !::IsWindow(window)) break;
    // Pump phase.
    bool quit = false;
    do {
      if (!AfxPumpMessage()) {
        ::PostQuitMessage(static_cast<int>(qdnwin::afx::lastPumped().wParam));
        // WM_QUIT was taken by this loop and is posted again for the loop outside; the flag leaves
        // both loops here.
        quit = true;
        break;
      }
      // A key pressed together with Alt shows the window at once, without waiting for the queue to
      // run empty.
      if (showIdle && qdnwin::afx::lastPumped().message == WM_SYSKEYDOWN) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        showIdle = FALSE;
      }
      if (!ContinueModal()) break;
      // The application decides which messages are worth new idle work; without one, they all are.
      if (CWinApp* app = AfxGetApp(); app ? app->IsIdleMessage(&qdnwin::afx::lastPumped()) : TRUE) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    if (quit) {
      // The result is -1 when the program is quitting, whatever was stored before.
      m_nModalResult = -1;
      break;
    }
    // A window destroyed while it ran ends the loop.
    if (!ContinueModal() || !::IsWindow(window)) break;
  }
  return m_nModalResult;
}

QDNWIN_REFUSABLE BOOL CWnd::ContinueModal() {
  QDNWIN_CANNOT_FAIL("CWnd::ContinueModal");
  return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

// Does not leave the loop itself: it stores the result and clears the flag, which RunModalLoop
// tests between messages. A further call replaces the result but posts nothing more.
QDNWIN_REFUSABLE void CWnd::EndModalLoop(int result) {
  QDNWIN_CANNOT_FAIL("CWnd::EndModalLoop");
  m_nModalResult = result;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    // Wakes a pump that is waiting on an empty queue, so that the cleared flag is noticed.
    PostMessage(WM_NULL);
  }
}
