// The user-interface half of the Windows API beyond the window core of
// windows.h: window frames and coordinates, painting, focus, activation,
// mouse capture and tracking, input messages, system metrics and colours,
// the standard controls and dialogs, and the clipboard. Included by
// windows.h after the window core and GDI.
#pragma once

#include "winplat.h"
#include "wingdi.h"

// ---------------------------------------------------------------------------
// Styles beyond the window core's

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_COMPOSITED 0x02000000L
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

// ---------------------------------------------------------------------------
// Frames and coordinates. A window's frame follows its style: WS_THICKFRAME
// SM_CXFRAME pixels, WS_DLGFRAME (and WS_CAPTION) SM_CXDLGFRAME, WS_BORDER
// alone SM_CXBORDER, WS_EX_CLIENTEDGE SM_CXEDGE more; WS_CAPTION adds the
// caption bar of SM_CYCAPTION pixels. The client area is what WM_NCCALCSIZE
// leaves of the window's rectangle.

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_MOUSEPRESENT 19
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXDRAG 68
#define SM_CYDRAG 69
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CMONITORS 80
// The screen is 1920 x 1080 pixels unless the host sets another size
// (winauto::setScreenSize).
WINBASEAPI int GetSystemMetrics(int index);

typedef struct tagNCCALCSIZE_PARAMS {
  RECT rgrc[3];
  struct tagWINDOWPOS* lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

typedef struct tagWINDOWPLACEMENT {
  UINT length;
  UINT flags;
  UINT showCmd;
  POINT ptMinPosition;
  POINT ptMaxPosition;
  RECT rcNormalPosition;
} WINDOWPLACEMENT, *PWINDOWPLACEMENT, *LPWINDOWPLACEMENT;

// Rectangles.
WINBASEAPI BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
WINBASEAPI BOOL SetRectEmpty(LPRECT rect);
WINBASEAPI BOOL CopyRect(LPRECT to, const RECT* from);
WINBASEAPI BOOL OffsetRect(LPRECT rect, int dx, int dy);
WINBASEAPI BOOL InflateRect(LPRECT rect, int dx, int dy);
WINBASEAPI BOOL IntersectRect(LPRECT out, const RECT* a, const RECT* b);
WINBASEAPI BOOL UnionRect(LPRECT out, const RECT* a, const RECT* b);
WINBASEAPI BOOL IsRectEmpty(const RECT* rect);
WINBASEAPI BOOL PtInRect(const RECT* rect, POINT point);
WINBASEAPI BOOL EqualRect(const RECT* a, const RECT* b);

// Window properties named in the ANSI code page: the same properties as
// SetPropW's (case ignored).
WINBASEAPI BOOL SetPropA(HWND window, LPCSTR name, HANDLE data);
WINBASEAPI HANDLE GetPropA(HWND window, LPCSTR name);
WINBASEAPI HANDLE RemovePropA(HWND window, LPCSTR name);

// The rectangle a window needs for a client area of `rect`.
WINBASEAPI BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
WINBASEAPI BOOL ClientToScreen(HWND window, LPPOINT point);
WINBASEAPI BOOL ScreenToClient(HWND window, LPPOINT point);
// From the client coordinates of one window (null: the screen) to another's;
// answers the offset in its low and high words.
WINBASEAPI int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
// SW_HIDE for a hidden window, SW_SHOWNORMAL for a shown one.
WINBASEAPI BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
WINBASEAPI BOOL CloseWindow(HWND window);
WINBASEAPI BOOL IsIconic(HWND window);
WINBASEAPI BOOL IsZoomed(HWND window);
WINBASEAPI BOOL BringWindowToTop(HWND window);

// The desktop window: the parent of every top-level window, as large as the
// screen, never destroyed.
WINBASEAPI HWND GetDesktopWindow(void);
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3
WINBASEAPI HWND GetAncestor(HWND window, UINT flags);
WINBASEAPI HWND GetTopWindow(HWND window);
// The visible, enabled-or-not window at a screen point: the top-most
// top-level window there, then its deepest child there.
WINBASEAPI HWND WindowFromPoint(POINT point);
#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004
WINBASEAPI HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);
WINBASEAPI HWND ChildWindowFromPoint(HWND parent, POINT point);
WINBASEAPI HWND GetDlgItem(HWND dialog, int id);
WINBASEAPI int GetDlgCtrlID(HWND window);

// ---------------------------------------------------------------------------
// System colours (a plain light theme).

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
WINBASEAPI DWORD GetSysColor(int index);
// A stock brush of the colour; null for an unknown index.
WINBASEAPI HBRUSH GetSysColorBrush(int index);

// ---------------------------------------------------------------------------
// Painting. Every window that is not message-only draws on a surface of its
// own (frame included); a window's picture is its surface with its visible
// children's pictures over it. Invalidated areas are painted by WM_PAINT
// (after WM_NCPAINT and WM_ERASEBKGND where due) when the window's thread
// has no posted message or input waiting.

typedef struct tagPAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
} PAINTSTRUCT, *PPAINTSTRUCT, *LPPAINTSTRUCT;

// A context over the client area (GetDC) or the whole window (GetWindowDC);
// GetDC(null) gives one over the screen. ReleaseDC ends it.
WINBASEAPI HDC GetDC(HWND window);
WINBASEAPI HDC GetWindowDC(HWND window);
WINBASEAPI int ReleaseDC(HWND window, HDC dc);
// A context over the client area clipped to the invalid area, which becomes
// valid; WM_ERASEBKGND is sent first when the invalidation asked for an
// erase. Outside WM_PAINT the whole client area is painted.
WINBASEAPI HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
WINBASEAPI BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
WINBASEAPI BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
WINBASEAPI BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
WINBASEAPI BOOL ValidateRect(HWND window, const RECT* rect);
WINBASEAPI BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Paints the window now when it has an invalid area (WM_PAINT sent).
WINBASEAPI BOOL UpdateWindow(HWND window);
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
WINBASEAPI BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
// Draws the window's picture (its own and its children's) into the context.
#define PRF_CHECKVISIBLE 0x00000001L
#define PRF_NONCLIENT 0x00000002L
#define PRF_CLIENT 0x00000004L
#define PRF_ERASEBKGND 0x00000008L
#define PRF_CHILDREN 0x00000010L
#define PRF_OWNED 0x00000020L

// Frame drawing helpers.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_ADJUST 0x2000
WINBASEAPI BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);

// ---------------------------------------------------------------------------
// Messages beyond the window core's

#define WM_SETREDRAW 0x000B
#define WM_QUERYENDSESSION 0x0011
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NEXTDLGCTL 0x0028
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_DEADCHAR 0x0103
#define WM_SYSDEADCHAR 0x0107
#define WM_UNICHAR 0x0109
#define WM_INITDIALOG 0x0110
#define WM_SYSCOMMAND 0x0112
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_ENTERIDLE 0x0121
#define WM_CHANGEUISTATE 0x0127
#define WM_UPDATEUISTATE 0x0128
#define WM_QUERYUISTATE 0x0129
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define WM_KEYFIRST 0x0100
#define WM_KEYLAST 0x0109

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
// WM_MOUSEACTIVATE
#define MA_ACTIVATE 1
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4
// WM_NCHITTEST
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTBORDER 18
#define HTVSCROLL 7
#define HTCLOSE 20
// WM_SYSCOMMAND
#define SC_CLOSE 0xF060
// Mouse key states of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define WHEEL_DELTA 120

// ---------------------------------------------------------------------------
// Scroll bars. A window with WS_VSCROLL has the standard vertical scroll bar
// in its non-client area, SM_CXVSCROLL pixels wide at the right of its
// client area: an arrow button at each end and a thumb sized by the page.
// The default window procedure turns a press on it and the mouse wheel into
// WM_VSCROLL; the window moves its content and the bar's position itself.

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

typedef struct tagSCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

// The vertical bar only (SB_VERT); the position is kept within nMin and
// nMax - nPage + 1. SetScrollInfo answers the new position.
WINBASEAPI int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw);
WINBASEAPI BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info);
WINBASEAPI int SetScrollPos(HWND window, int bar, int pos, BOOL redraw);
WINBASEAPI int GetScrollPos(HWND window, int bar);
// A key that carries a Unicode character of its own (typed text): its
// character is bits 32 to 47 of the key message's lParam.
#define VK_PACKET 0xE7
#define VK_HOME 0x24
#define VK_END 0x23
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_INSERT 0x2D
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F4 0x73
#define VK_APPS 0x5D
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D

WINBASEAPI UINT RegisterWindowMessageW(LPCWSTR name);
WINBASEAPI UINT RegisterWindowMessageA(LPCSTR name);
#define RegisterWindowMessage RegisterWindowMessageW
WINBASEAPI DWORD GetMessagePos(void);
WINBASEAPI LONG GetMessageTime(void);
// Whether the calling thread is inside a SendMessage from another thread.
WINBASEAPI BOOL InSendMessage(void);
WINBASEAPI BOOL WaitMessage(void);
#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE)
WINBASEAPI DWORD GetQueueStatus(UINT flags);

// ---------------------------------------------------------------------------
// Focus, activation, capture and the mouse

WINBASEAPI HWND SetFocus(HWND window);
WINBASEAPI HWND GetFocus(void);
WINBASEAPI HWND SetActiveWindow(HWND window);
WINBASEAPI HWND GetActiveWindow(void);
WINBASEAPI BOOL SetForegroundWindow(HWND window);
WINBASEAPI HWND GetForegroundWindow(void);
WINBASEAPI HWND SetCapture(HWND window);
WINBASEAPI BOOL ReleaseCapture(void);
WINBASEAPI HWND GetCapture(void);
// The pointer's position in screen pixels (moved by the layer's input).
WINBASEAPI BOOL GetCursorPos(LPPOINT point);
WINBASEAPI BOOL SetCursorPos(int x, int y);
WINBASEAPI UINT GetDoubleClickTime(void);

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_NONCLIENT 0x00000010
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF
typedef struct tagTRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
} TRACKMOUSEEVENT, *LPTRACKMOUSEEVENT;
// TME_LEAVE: WM_MOUSELEAVE is posted to the window once the pointer leaves
// its client area (at once when it is not over it now).
WINBASEAPI BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

typedef struct tagCURSORINFO {
  DWORD cbSize;
  DWORD flags;
  HCURSOR hCursor;
  POINT ptScreenPos;
} CURSORINFO, *PCURSORINFO, *LPCURSORINFO;
#define CURSOR_SHOWING 0x00000001
WINBASEAPI BOOL GetCursorInfo(PCURSORINFO info);
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_HAND MAKEINTRESOURCEW(32649)
WINBASEAPI HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
WINBASEAPI HCURSOR SetCursor(HCURSOR cursor);
WINBASEAPI HCURSOR GetCursor(void);
#define LoadCursor LoadCursorW

// Icons and cursors made from bitmaps. The colour bitmap (32 bits with
// alpha, or without) and the mask are copied; the caller keeps and deletes
// its own. Null for a missing mask or a bitmap that is no bitmap.
typedef struct _ICONINFO {
  BOOL fIcon;  // FALSE: a cursor, with the hot spot
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;
  HBITMAP hbmColor;
} ICONINFO, *PICONINFO;
WINBASEAPI HICON CreateIconIndirect(PICONINFO iconInfo);
// Fills the information with new copies of the bitmaps (the caller deletes
// them); FALSE for a handle that CreateIconIndirect did not make.
WINBASEAPI BOOL GetIconInfo(HICON icon, PICONINFO iconInfo);
// FALSE for a handle that is no live icon or cursor of CreateIconIndirect.
// The current cursor, destroyed, is no longer current.
WINBASEAPI BOOL DestroyCursor(HCURSOR cursor);
WINBASEAPI BOOL DestroyIcon(HICON icon);
WINBASEAPI BOOL MessageBeep(UINT type);

// ---------------------------------------------------------------------------
// Controls: the "Button", "Static" and "Edit" classes, drawn in a plain light
// theme. Owner-drawn buttons send WM_DRAWITEM to their parent.

#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_OWNERDRAW 0x0000000BL
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_DOUBLECLICKED 5
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_WHITERECT 0x00000006L
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_TYPEMASK 0x0000001FL
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define STN_CLICKED 0
#define STN_DBLCLK 1

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5

// Combo boxes ("ComboBox") and their drop-down lists ("ComboLBox"). The
// drop-down-list kind (CBS_DROPDOWNLIST) shows the selected row's text;
// the drop-down kind (CBS_DROPDOWN) has a child "Edit" control instead,
// which the user types into: its changes come as CBN_EDITUPDATE and
// CBN_EDITCHANGE, its focus as CBN_SETFOCUS and CBN_KILLFOCUS, and the
// combo box's window text is the edit's. Owner-drawn ones ask their parent
// for each row's height (WM_MEASUREITEM, item -1 the selection field) and
// picture (WM_DRAWITEM); without CBS_HASSTRINGS they keep each row's
// CB_ADDSTRING argument as its item data only (CB_GETLBTEXT copies it).
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CB_ERR (-1)
#define CB_GETEDITSEL 0x0140
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10
#define LB_ERR (-1)
#define LB_GETCURSEL 0x0188
#define LB_GETTOPINDEX 0x018E
#define LB_GETCOUNT 0x018B
#define LB_GETITEMHEIGHT 0x01A1
#define LB_ITEMFROMPOINT 0x01A9
#define ODS_COMBOBOXEDIT 0x1000
#define WC_COMBOBOX u"ComboBox"

// The parts of a combo box: the selection field and the drop button
// (client coordinates), the combo box, its edit (the item window; null
// without one) and its drop-down list. FALSE for a window that is no combo
// box or a record whose cbSize is not the record's size.
#define STATE_SYSTEM_PRESSED 0x00000008
typedef struct tagCOMBOBOXINFO {
  DWORD cbSize;
  RECT rcItem;
  RECT rcButton;
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;
  HWND hwndList;
} COMBOBOXINFO, *PCOMBOBOXINFO, *LPCOMBOBOXINFO;
WINBASEAPI BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_SETREADONLY 0x00CF
#define EM_GETLIMITTEXT 0x00D5

#define WC_BUTTON u"Button"
#define WC_STATIC u"Static"
#define WC_EDIT u"Edit"

// Owner drawing.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_HOTLIGHT 0x0040
#define ODS_NOACCEL 0x0100
#define ODS_NOFOCUSRECT 0x0200

typedef struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
} DRAWITEMSTRUCT, *PDRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

typedef struct tagMEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
} MEASUREITEMSTRUCT, *PMEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

// Notifications of WM_NOTIFY.
typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR, *LPNMHDR;
#define NM_FIRST 0U
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

WINBASEAPI BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
WINBASEAPI UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR text, int maxCount);
WINBASEAPI LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
WINBASEAPI BOOL CheckDlgButton(HWND dialog, int id, UINT check);
WINBASEAPI UINT IsDlgButtonChecked(HWND dialog, int id);

// ---------------------------------------------------------------------------
// Dialogs. A dialog template (resource type RT_DIALOG) is kept in the layer's
// text form, one "key=value" per line: style, exstyle (numbers or the style
// names joined by "|"), x, y, cx, cy (dialog units), caption, font
// ("points,face") and one "control=class,id,x,y,cx,cy,style,text" line per
// control.

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The long values of a dialog window.
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16
#define DLGWINDOWEXTRA 30

typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
#define WC_DIALOG MAKEINTATOM(0x8002)

// A modeless dialog from the template resource `templateName` of `instance`;
// its procedure gets WM_INITDIALOG with `param`.
WINBASEAPI HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                   LPARAM param);
// The same, run modally: the owner is disabled until EndDialog; answers the
// value given to EndDialog, -1 when the dialog could not be made.
WINBASEAPI INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND parent, DLGPROC proc,
                                   LPARAM param);
#define CreateDialogW(instance, name, parent, proc) CreateDialogParamW(instance, name, parent, proc, 0)
#define DialogBoxW(instance, name, parent, proc) DialogBoxParamW(instance, name, parent, proc, 0)
// Ends the modal run of a dialog (DialogBoxParamW) with the result; for a
// modeless one it only hides it.
WINBASEAPI BOOL EndDialog(HWND dialog, INT_PTR result);
WINBASEAPI LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the dialog keys of a message meant for the dialog or one of its
// controls: Tab and Shift+Tab move the focus, Enter presses the default
// button (IDOK without one), Escape IDCANCEL. TRUE when it took the message.
WINBASEAPI BOOL IsDialogMessageW(HWND dialog, LPMSG message);
WINBASEAPI HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
WINBASEAPI HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels.
WINBASEAPI BOOL MapDialogRect(HWND dialog, LPRECT rect);
WINBASEAPI LONG GetDialogBaseUnits(void);
#define CreateDialogParam CreateDialogParamW
#define DialogBoxParam DialogBoxParamW
#define DefDlgProc DefDlgProcW
#define IsDialogMessage IsDialogMessageW
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
#define SendDlgItemMessage SendDlgItemMessageW

// ---------------------------------------------------------------------------
// The clipboard

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_UNICODETEXT 13
#define CF_HDROP 15
WINBASEAPI BOOL OpenClipboard(HWND owner);
WINBASEAPI BOOL CloseClipboard(void);
// Needs the clipboard open; the calling thread's open window becomes owner.
WINBASEAPI BOOL EmptyClipboard(void);
// The clipboard takes the global block: the caller no longer frees it.
WINBASEAPI HANDLE SetClipboardData(UINT format, HANDLE data);
WINBASEAPI HANDLE GetClipboardData(UINT format);
WINBASEAPI BOOL IsClipboardFormatAvailable(UINT format);
WINBASEAPI int CountClipboardFormats(void);
WINBASEAPI HWND GetClipboardOwner(void);
WINBASEAPI UINT RegisterClipboardFormatW(LPCWSTR name);
#define RegisterClipboardFormat RegisterClipboardFormatW
