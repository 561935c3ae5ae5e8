// The MFC classes as the system uses them: the application object, windows
// with message maps (reflected notifications included), dialogs made from
// template resources with their modal loop, the standard controls, the
// device-context kinds and the GDI wrappers (afxgdi.h), and CString.
#pragma once

#include <windows.h>

#include "afxgdi.h"
#include "atlstr.h"

typedef CStringW CString;

class CCmdTarget;
class CWnd;
class CWinApp;
class CDialog;
class CScrollBar;
struct CCreateContext;

// ---------------------------------------------------------------------------
// Exceptions: thrown as pointers, deleted by the catcher with Delete().

class WINAPI_EXPORT CException {
 public:
  CException() = default;
  virtual ~CException();
  void Delete() { delete this; }
  virtual BOOL GetErrorMessage(LPWSTR text, UINT maxCount, UINT* helpContext = nullptr) const;
};
class WINAPI_EXPORT CMemoryException : public CException {};
class WINAPI_EXPORT CResourceException : public CException {};
class WINAPI_EXPORT CUserException : public CException {};
[[noreturn]] WINAPI_EXPORT void AfxThrowResourceException();
[[noreturn]] WINAPI_EXPORT void AfxThrowMemoryException();
[[noreturn]] WINAPI_EXPORT void AfxThrowUserException();

#define afx_msg
#define AFX_MSG_CALL
#define DECLARE_DYNAMIC(className)
#define IMPLEMENT_DYNAMIC(className, baseClass)
#define DECLARE_DYNCREATE(className)
#define IMPLEMENT_DYNCREATE(className, baseClass)

// ---------------------------------------------------------------------------
// Message maps
//
// Each class with DECLARE_MESSAGE_MAP lists the messages it handles between
// BEGIN_MESSAGE_MAP(class, base) and END_MESSAGE_MAP(); an entry calls its
// handler through a small function that unpacks the message's arguments.
// Lookup walks the class's map, then its base class's, and so on; a message
// no entry handles goes to the window's default procedure.

// The entry's function: runs the handler for `message`; FALSE when the
// handler declined it (then the search goes on).
typedef BOOL (*AFX_PMSG)(CCmdTarget* target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;          // the message; WM_COMMAND and WM_NOTIFY entries also match code and id
  UINT nCode;             // control notification code
  UINT nID;               // first control id
  UINT nLastID;           // last control id
  AFX_PMSG pfn;           // null ends the map
  const UINT* pnMessage;  // a registered message's number, read at dispatch
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Messages that a parent reflects back to the control that sent them.
#define WM_REFLECT_BASE 0xBC00
// One pseudo-message stands for every WM_CTLCOLORxxx in message maps.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
// Posted by the modal loop's idle phase to the dialog.
#define WM_KICKIDLE 0x036A
#define MSGF_DIALOGBOX 0

#define DECLARE_MESSAGE_MAP()                    \
 protected:                                      \
  static const AFX_MSGMAP* GetThisMessageMap();  \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                    \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                               \
    typedef theClass ThisClass;                                                   \
    typedef baseClass TheBaseClass;                                               \
    (void)static_cast<ThisClass*>(nullptr);                                       \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                          \
  {0, 0, 0, 0, nullptr, nullptr}};                                                 \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                              \
  }

// The handler call of an entry; `_p` is the object, wParam and lParam the
// message's arguments, `_r` the result.
#define AFX_MSG_THUNK(...)                                                                     \
  [](CCmdTarget* _t, UINT _m, WPARAM wParam, LPARAM lParam, LRESULT* _r) -> BOOL {            \
    ThisClass* _p = static_cast<ThisClass*>(_t);                                              \
    (void)_p, (void)_m, (void)wParam, (void)lParam, (void)_r;                                 \
    __VA_ARGS__                                                                               \
  }
#define AFX_MSG_ENTRY(message, ...) {(message), 0, 0, 0, AFX_MSG_THUNK(__VA_ARGS__), nullptr},
#define AFX_MOUSE_POINT CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))

#define ON_WM_CREATE() \
  AFX_MSG_ENTRY(WM_CREATE, *_r = _p->OnCreate(reinterpret_cast<LPCREATESTRUCTW>(lParam)); return TRUE;)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, _p->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, _p->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, _p->OnClose(); return TRUE;)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, _p->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, _p->OnNcPaint(); return TRUE;)
#define ON_WM_ERASEBKGND() \
  AFX_MSG_ENTRY(WM_ERASEBKGND, *_r = _p->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return TRUE;)
#define ON_WM_SIZE() \
  AFX_MSG_ENTRY(WM_SIZE, _p->OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return TRUE;)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, _p->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return TRUE;)
#define ON_WM_SHOWWINDOW() \
  AFX_MSG_ENTRY(WM_SHOWWINDOW, _p->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, _p->OnEnable(static_cast<BOOL>(wParam)); return TRUE;)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, _p->OnTimer(static_cast<UINT_PTR>(wParam)); return TRUE;)
#define ON_WM_SETFOCUS() \
  AFX_MSG_ENTRY(WM_SETFOCUS, _p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;)
#define ON_WM_KILLFOCUS() \
  AFX_MSG_ENTRY(WM_KILLFOCUS, _p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return TRUE;)
#define ON_WM_ACTIVATE()                                                                        \
  AFX_MSG_ENTRY(WM_ACTIVATE, _p->OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                                           HIWORD(wParam));                                     \
                return TRUE;)
#define ON_WM_NCACTIVATE() AFX_MSG_ENTRY(WM_NCACTIVATE, *_r = _p->OnNcActivate(static_cast<BOOL>(wParam)); return TRUE;)
#define ON_WM_NCCALCSIZE()                                                                        \
  AFX_MSG_ENTRY(WM_NCCALCSIZE, _p->OnNcCalcSize(static_cast<BOOL>(wParam),                        \
                                               reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));   \
                return TRUE;)
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, *_r = _p->OnNcHitTest(AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, *_r = _p->OnGetDlgCode(); return TRUE;)
#define ON_WM_LBUTTONDOWN() \
  AFX_MSG_ENTRY(WM_LBUTTONDOWN, _p->OnLButtonDown(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_LBUTTONUP() \
  AFX_MSG_ENTRY(WM_LBUTTONUP, _p->OnLButtonUp(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_LBUTTONDBLCLK() \
  AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, _p->OnLButtonDblClk(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_RBUTTONDOWN() \
  AFX_MSG_ENTRY(WM_RBUTTONDOWN, _p->OnRButtonDown(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_RBUTTONUP() \
  AFX_MSG_ENTRY(WM_RBUTTONUP, _p->OnRButtonUp(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_RBUTTONDBLCLK() \
  AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, _p->OnRButtonDblClk(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_MOUSEMOVE() \
  AFX_MSG_ENTRY(WM_MOUSEMOVE, _p->OnMouseMove(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, _p->OnMouseLeave(); return TRUE;)
#define ON_WM_MOUSEHOVER() \
  AFX_MSG_ENTRY(WM_MOUSEHOVER, _p->OnMouseHover(static_cast<UINT>(wParam), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_MOUSEWHEEL()                                                                          \
  AFX_MSG_ENTRY(WM_MOUSEWHEEL, *_r = _p->OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), \
                                                     AFX_MOUSE_POINT);                              \
                return TRUE;)
#define ON_WM_MOUSEACTIVATE()                                                                            \
  AFX_MSG_ENTRY(WM_MOUSEACTIVATE, *_r = _p->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                           LOWORD(lParam), HIWORD(lParam));              \
                return TRUE;)
#define ON_WM_SETCURSOR()                                                                          \
  AFX_MSG_ENTRY(WM_SETCURSOR, *_r = _p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), \
                                                   LOWORD(lParam), HIWORD(lParam));                \
                return TRUE;)
#define ON_WM_KEYDOWN()                                                                              \
  AFX_MSG_ENTRY(WM_KEYDOWN, _p->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                return TRUE;)
#define ON_WM_KEYUP() \
  AFX_MSG_ENTRY(WM_KEYUP, _p->OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
#define ON_WM_SYSKEYDOWN()                                                                                 \
  AFX_MSG_ENTRY(WM_SYSKEYDOWN, _p->OnSysKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); \
                return TRUE;)
#define ON_WM_CHAR() \
  AFX_MSG_ENTRY(WM_CHAR, _p->OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return TRUE;)
#define ON_WM_CAPTURECHANGED() \
  AFX_MSG_ENTRY(WM_CAPTURECHANGED, _p->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return TRUE;)
#define ON_WM_CONTEXTMENU() \
  AFX_MSG_ENTRY(WM_CONTEXTMENU, _p->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), AFX_MOUSE_POINT); return TRUE;)
#define ON_WM_SYSCOMMAND() \
  AFX_MSG_ENTRY(WM_SYSCOMMAND, _p->OnSysCommand(static_cast<UINT>(wParam), lParam); return TRUE;)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_MSG_ENTRY(WM_WINDOWPOSCHANGED, _p->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return TRUE;)
#define ON_WM_DRAWITEM()                                                                       \
  AFX_MSG_ENTRY(WM_DRAWITEM, _p->OnDrawItem(static_cast<int>(wParam),                         \
                                           reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));     \
                *_r = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM()                                                                          \
  AFX_MSG_ENTRY(WM_MEASUREITEM, _p->OnMeasureItem(static_cast<int>(wParam),                         \
                                                 reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));   \
                *_r = TRUE; return TRUE;)
#define ON_WM_CTLCOLOR()                                                                             \
  AFX_MSG_ENTRY(WM_CTLCOLOR, *_r = reinterpret_cast<LRESULT>(_p->OnCtlColor(                        \
                                  CDC::FromHandle(reinterpret_cast<HDC>(wParam)),                   \
                                  CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), _m - WM_CTLCOLORMSGBOX)); \
                return TRUE;)
#define ON_WM_HSCROLL()                                                                                   \
  AFX_MSG_ENTRY(WM_HSCROLL, _p->OnHScroll(LOWORD(wParam), HIWORD(wParam),                                \
                                         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); \
                return TRUE;)
#define ON_WM_VSCROLL()                                                                                   \
  AFX_MSG_ENTRY(WM_VSCROLL, _p->OnVScroll(LOWORD(wParam), HIWORD(wParam),                                \
                                         reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)))); \
                return TRUE;)

// Any message, handled by LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, *_r = _p->memberFxn(wParam, lParam); return TRUE;)
// A message whose number is kept in a UINT variable (RegisterWindowMessage).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  {0, 0, 0, 0, AFX_MSG_THUNK(*_r = _p->memberFxn(wParam, lParam); return TRUE;), &(nMessageVariable)},

// Commands and control notifications (WM_COMMAND), notifications (WM_NOTIFY).
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, 0, (id), (id), AFX_MSG_THUNK(_p->memberFxn(); return TRUE;), nullptr},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, 0, (id), (idLast), AFX_MSG_THUNK(_p->memberFxn(LOWORD(wParam)); return TRUE;), nullptr},
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND, (code), (id), (id), AFX_MSG_THUNK(_p->memberFxn(); return TRUE;), nullptr},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_NOTIFY(code, id, memberFxn)                                                          \
  {WM_NOTIFY, static_cast<UINT>(code), (id), (id),                                              \
   AFX_MSG_THUNK(_p->memberFxn(reinterpret_cast<NMHDR*>(lParam), _r); return TRUE;), nullptr},

// Reflected to the control that sent them: the control's own entries.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (code), 0, 0, AFX_MSG_THUNK(_p->memberFxn(); return TRUE;), nullptr},
// The handler answers FALSE to let the parent see the notification too.
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (code), 0, 0, AFX_MSG_THUNK(return _p->memberFxn();), nullptr},
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                   \
  {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0,                               \
   AFX_MSG_THUNK(_p->memberFxn(reinterpret_cast<NMHDR*>(lParam), _r); return TRUE;), nullptr},
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                \
  {WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0,                               \
   AFX_MSG_THUNK(return _p->memberFxn(reinterpret_cast<NMHDR*>(lParam), _r);), nullptr},
#define ON_WM_CTLCOLOR_REFLECT()                                                                       \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR,                                                        \
                HBRUSH _b = _p->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), _m - WM_CTLCOLORMSGBOX); \
                if (!_b) return FALSE; *_r = reinterpret_cast<LRESULT>(_b); return TRUE;)
#define ON_WM_DRAWITEM_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, _p->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *_r = TRUE; return TRUE;)
#define ON_WM_MEASUREITEM_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, _p->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); *_r = TRUE; return TRUE;)
#define ON_WM_HSCROLL_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, _p->HScroll(LOWORD(wParam), HIWORD(wParam)); return TRUE;)
#define ON_WM_VSCROLL_REFLECT() \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, _p->VScroll(LOWORD(wParam), HIWORD(wParam)); return TRUE;)

// ---------------------------------------------------------------------------
// Command targets

class WINAPI_EXPORT CObject {
 public:
  virtual ~CObject();
};

class WINAPI_EXPORT CCmdTarget : public CObject {
 public:
  // Runs the command entry of the map for a WM_COMMAND (nCode a control
  // notification code, 0 for a plain command) or, with nCode WM_NOTIFY, the
  // notification entry (pExtra: the NMHDR, pHandlerInfo: the LRESULT*).
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
  // Searches the map chain: TRUE when an entry handled the message.
  BOOL DispatchToMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result,
                     UINT entryMessage);
};

// ---------------------------------------------------------------------------
// Windows

// CWnd::m_nFlags
#define WF_MODALLOOP 0x0008
#define WF_CONTINUEMODAL 0x0010
// RunModalLoop
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

typedef struct tagCREATESTRUCTW CREATESTRUCT;

class WINAPI_EXPORT CWnd : public CCmdTarget {
  DECLARE_MESSAGE_MAP()

 public:
  CWnd();
  // Destroys the window when it still exists.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  // Stand-ins for HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and HWND_NOTOPMOST
  // in SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  // The object of a window: the one attached to it, or a temporary one that
  // lives until the window is destroyed. Null for null.
  static CWnd* FromHandle(HWND window);
  // Only an attached object, else null.
  static CWnd* FromHandlePermanent(HWND window);
  // Null for a null object, as MFC code relies on.
  HWND GetSafeHwnd() const;
  operator HWND() const { return GetSafeHwnd(); }
  bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
  bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }
  BOOL Attach(HWND window);
  HWND Detach();

  // Creation. The object is attached before the window's first message;
  // with a null class name the layer's own window class is used (double
  // clicks, no background).
  virtual BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      CCreateContext* context = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                        int width, int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  virtual BOOL DestroyWindow();
  // Takes over an existing window: its messages go through this object's
  // map first, then to its former procedure.
  BOOL SubclassWindow(HWND window);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Message handling.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL PreTranslateMessage(MSG* msg);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  // A notification reflected by the parent: TRUE when this control took it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  virtual void PostNcDestroy();
  virtual BOOL IsFrameWnd() const;
  // The default procedure with the message being handled.
  LRESULT Default();
  // Hands the message being handled to the control `child` as a reflected
  // notification; TRUE when the control took it.
  static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // The message the calling thread's window procedure is handling.
  static const MSG* GetCurrentMessage();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
  }
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
  }
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);

  // Modal loops: runs messages until EndModalLoop; answers its result.
  int RunModalLoop(DWORD flags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int result);

  // State.
  DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
  DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
  int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
  int SetDlgCtrlID(int id);
  void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
  int GetWindowText(LPWSTR text, int maxCount) const { return ::GetWindowTextW(m_hWnd, text, maxCount); }
  void GetWindowText(CStringW& text) const;
  int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
  BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
  BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
  BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
  BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
  BOOL CloseWindow() { return ::CloseWindow(m_hWnd); }
  BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
  void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, redraw, 0); }
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
  }
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE) {
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
  }
  void CenterWindow(CWnd* alternateOwner = nullptr);
  void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
  void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
  void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
  void ScreenToClient(LPRECT rect) const;
  void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
  }
  void MapWindowPoints(CWnd* to, LPRECT rect) const {
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
  }

  // Painting.
  void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
  void InvalidateRgn(CRgn* region, BOOL erase = TRUE) {
    ::InvalidateRgn(m_hWnd, region ? static_cast<HRGN>(*region) : nullptr, erase);
  }
  void ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
  void UpdateWindow() { ::UpdateWindow(m_hWnd); }
  BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE) {
    return ::RedrawWindow(m_hWnd, rect, region ? static_cast<HRGN>(*region) : nullptr, flags);
  }
  // Temporary wrappers of GetDC and GetWindowDC; give them back with ReleaseDC.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  CDC* BeginPaint(LPPAINTSTRUCT paint);
  void EndPaint(LPPAINTSTRUCT paint);

  // Relatives.
  CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
  CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
  CWnd* GetTopLevelParent() const;
  CWnd* GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
  CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
  }
  BOOL IsChild(const CWnd* window) const { return window && ::IsChild(m_hWnd, window->m_hWnd); }
  static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
  static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
  // The window to own a dialog of `parent`: its top-level window (the main
  // window when null). With `top`, that top-level window is disabled when
  // it is another than the owner, and given back to enable later.
  static HWND GetSafeOwner_(HWND parent, HWND* top);
  static CWnd* GetSafeOwner(CWnd* parent = nullptr, HWND* top = nullptr) {
    return FromHandle(GetSafeOwner_(parent ? parent->m_hWnd : nullptr, top));
  }

  // Focus, activation and the mouse.
  CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
  static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
  CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
  static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
  BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
  static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
  CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
  static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
  BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }

  // Dialog data exchange: nothing to exchange here, always TRUE.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

  UINT m_nFlags = 0;
  WNDPROC m_pfnSuper = nullptr;
  int m_nModalResult = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW cs);
  afx_msg void OnDestroy();
  afx_msg void OnNcDestroy();
  afx_msg void OnClose();
  afx_msg void OnPaint();
  afx_msg void OnNcPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnEnable(BOOL enable);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnMouseHover(UINT flags, CPoint point);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnCaptureChanged(CWnd* window);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  afx_msg void OnWindowPosChanged(WINDOWPOS* position);
  // Owner drawing and colours: the parent reflects them to the control
  // that sent them; a control that does not take them gets the default.
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT draw);
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);

 private:
  explicit CWnd(HWND standIn);
};

// The window procedure of every window with an attached object.
WINAPI_EXPORT LRESULT CALLBACK AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------
// Threads and the application object

class WINAPI_EXPORT CWinThread : public CCmdTarget {
 public:
  CWnd* m_pMainWnd = nullptr;
  CWnd* GetMainWnd() { return m_pMainWnd; }
  virtual BOOL InitInstance();
  virtual int ExitInstance();
  // Idle work between messages; TRUE for more.
  virtual BOOL OnIdle(LONG count);
  // The application's chance at a message before it is dispatched.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Takes one message and dispatches it; FALSE for WM_QUIT.
  virtual BOOL PumpMessage();
  virtual BOOL IsIdleMessage(MSG* msg);
};

class WINAPI_EXPORT CWinApp : public CWinThread {
 public:
  // The object registers itself with the module it lives in; the module's
  // InitInstance runs before the first window of the process is made.
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;

  HINSTANCE m_hInstance = nullptr;
  LPCWSTR m_pszAppName = nullptr;
  bool m_bInitialized = false;

  // The application's own start: TRUE (a derived class starts its part).
  BOOL InitInstance() override;

  // Modeless windows are disabled while a modal state of the application
  // runs: EnableModeless(FALSE) starts one, EnableModeless(TRUE) ends it.
  virtual void EnableModeless(BOOL enable);
  int GetModalStateCount() const { return m_nModalCount; }

 protected:
  int m_nModalCount = 0;
};

// The application object of the module `anchor` lives in (the first one
// made when that module has none).
WINAPI_EXPORT CWinApp* AfxGetModuleApp(const void* anchor);
// The module `anchor` lives in, and the resource module set for it.
WINAPI_EXPORT HINSTANCE AfxGetModuleInstance(const void* anchor);
WINAPI_EXPORT HINSTANCE AfxGetModuleResourceHandle(const void* anchor);
WINAPI_EXPORT void AfxSetModuleResourceHandle(const void* anchor, HINSTANCE resources);
// The first module (the given one first, then those of the application
// objects) that has the resource; null when none has.
WINAPI_EXPORT HINSTANCE AfxFindModuleResourceHandle(const void* anchor, LPCWSTR name, LPCWSTR type);
// Runs InitInstance of the application objects made since the last call.
WINAPI_EXPORT void AfxInitPendingApps();
WINAPI_EXPORT BOOL AfxPumpMessage();

namespace afx_module {
// One byte per module: code of a module sees its own copy.
inline const void* anchor() {
  static const char byte = 0;
  return &byte;
}
}  // namespace afx_module

inline CWinApp* AfxGetApp() { return AfxGetModuleApp(afx_module::anchor()); }
inline CWinThread* AfxGetThread() { return AfxGetApp(); }
inline CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}
inline HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleInstance(afx_module::anchor()); }
inline HINSTANCE AfxGetResourceHandle() { return AfxGetModuleResourceHandle(afx_module::anchor()); }
inline void AfxSetResourceHandle(HINSTANCE resources) { AfxSetModuleResourceHandle(afx_module::anchor(), resources); }
inline HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
  return AfxFindModuleResourceHandle(afx_module::anchor(), name, type);
}

// ---------------------------------------------------------------------------
// Dialogs

class WINAPI_EXPORT CDialog : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  CDialog() = default;
  CDialog(UINT templateId, CWnd* parent = nullptr)
      : m_nIDHelp(templateId),
        m_lpszTemplateName(MAKEINTRESOURCEW(templateId)),
        m_pParentWnd(parent),
        m_hTemplateModule(AfxFindResourceHandle(MAKEINTRESOURCEW(templateId), RT_DIALOG)) {}

  // A modeless dialog from the template resource of the calling module (or
  // of the application objects' modules).
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr) {
    return CreateFromTemplate(AfxFindResourceHandle(MAKEINTRESOURCEW(templateId), RT_DIALOG),
                              MAKEINTRESOURCEW(templateId), parent);
  }
  // The modal run: the owner is disabled, the loop runs until EndDialog,
  // the window is destroyed (when this call made it); answers the result,
  // -1 when the dialog could not be made.
  virtual INT_PTR DoModal();
  virtual void OnOK();
  virtual void OnCancel();
  virtual BOOL OnInitDialog();
  // Before and after the modal loop: the application's modal state, the
  // owner and the top-level window disabled for the run.
  virtual HWND PreModal();
  virtual void PostModal();
  void EndDialog(int result);
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
  DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
  BOOL PreTranslateMessage(MSG* msg) override;

  BOOL CreateFromTemplate(HINSTANCE module, LPCWSTR templateName, CWnd* parent);

  UINT m_nIDHelp = 0;
  LPCWSTR m_lpszTemplateName = nullptr;
  CWnd* m_pParentWnd = nullptr;
  HWND m_hWndTop = nullptr;
  HINSTANCE m_hTemplateModule = nullptr;

  // The dialog procedure given to the dialog manager for dialogs of this
  // class: WM_INITDIALOG runs OnInitDialog.
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// ---------------------------------------------------------------------------
// Controls

class WINAPI_EXPORT CButton : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Owner drawing (BS_OWNERDRAW): the parent's WM_DRAWITEM reflected.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
  UINT GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
  void SetState(BOOL highlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(highlight)); }
  UINT GetButtonStyle() const { return GetStyle() & 0xFFFF; }
  void SetButtonStyle(UINT style, BOOL redraw = TRUE) { SendMessage(BM_SETSTYLE, style, redraw); }
};

class WINAPI_EXPORT CStatic : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xffff);
};

class WINAPI_EXPORT CEdit : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void ReplaceSel(LPCWSTR text, BOOL canUndo = FALSE) {
    SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
  }
  BOOL SetReadOnly(BOOL readOnly = TRUE) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, readOnly)); }
  void SetLimitText(UINT limit) { SendMessage(EM_LIMITTEXT, limit); }
  int GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
};

class WINAPI_EXPORT CComboBox : public CWnd {
  DECLARE_MESSAGE_MAP()

 public:
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Owner drawing (CBS_OWNERDRAWFIXED): the parent's WM_DRAWITEM and
  // WM_MEASUREITEM reflected.
  virtual void DrawItem(LPDRAWITEMSTRUCT draw);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT measure);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int AddString(LPCWSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  int SelectString(int startAfter, LPCWSTR text) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
  }
  int FindStringExact(int startAfter, LPCWSTR text) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter), reinterpret_cast<LPARAM>(text)));
  }
  int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
  int GetLBText(int index, LPWSTR text) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  void GetLBText(int index, CStringW& text) const;
  BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
  void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
  int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
  // The drop-down kind's edit selection: start in the low word, end in the
  // high word.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  BOOL SetEditSel(int start, int end) {
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end))));
  }
  BOOL GetComboBoxInfo(PCOMBOBOXINFO info) const { return ::GetComboBoxInfo(m_hWnd, info); }
};

class WINAPI_EXPORT CScrollBar : public CWnd {};
