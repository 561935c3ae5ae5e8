// Not public API: the state of the Windows layer's window manager (classes,
// windows, message queues, timers and the clock), shared by its sources.
// Later parts of the layer (controls, painting) extend WindowState.
#pragma once

#include <windows.h>
#include <winauto.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <pthread.h>

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace qdnwin {

// A registered window class.
struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCWSTR menuName = nullptr;  // as given (a resource id or a text the caller keeps)
  int windows = 0;             // live windows of the class
};

// One window. Its procedure is called without the layer's lock held.
struct WindowState {
  virtual ~WindowState() = default;

  HWND handle = nullptr;
  uint64_t serial = 0;  // creation order
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level windows only
  bool messageOnly = false;
  RECT rect{};  // screen coordinates, or the parent's client coordinates for a child
  std::u16string text;
  struct Property {
    std::u16string name;  // as given, "#N" for an atom
    HANDLE data = nullptr;
  };
  std::map<std::u16string, Property> properties;  // by case-folded name
  HINSTANCE instance = nullptr;
  HMENU menu = nullptr;  // a child's id
  LONG_PTR userData = 0;
  std::vector<BYTE> extra;  // the class's window extra bytes
  DWORD threadId = 0;
  std::vector<HWND> children;  // z-order, the top-most first (new ones go last)
  bool destroying = false;

  // The client area in window coordinates ((0, 0) is the window's top-left
  // corner), as WM_NCCALCSIZE left it.
  RECT client{};
  uint64_t zOrder = 0;  // top-level windows: higher is nearer the top
  // Painting: the invalid part of the client area (client coordinates).
  RECT update{};
  bool updatePending = false;
  bool erasePending = false;
  bool framePending = false;       // WM_NCPAINT due
  uint64_t invalidations = 0;      // counts invalidations, to tell a paint that validated nothing
  cairo_surface_t* surface = nullptr;  // the window's picture, frame included
  bool trackLeave = false;             // TrackMouseEvent(TME_LEAVE) armed
  HFONT font = nullptr;                // WM_SETFONT of the standard classes
  // The standard vertical scroll bar (WS_VSCROLL).
  struct ScrollBar {
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    // While its thumb is dragged: the press's distance from the thumb's
    // top and the position the drag reached.
    bool tracking = false;
    int grab = 0;
    int trackPos = 0;
  } vscroll;

  int clientWidth() const { return client.right - client.left; }
  int clientHeight() const { return client.bottom - client.top; }
  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }

  bool visible() const { return (style & WS_VISIBLE) != 0; }
  bool enabled() const { return (style & WS_DISABLED) == 0; }
  bool isChild() const { return (style & WS_CHILD) != 0 && parent; }
};

// A timer of SetTimer.
struct Timer {
  HWND window = nullptr;  // null for a thread timer
  UINT_PTR id = 0;
  UINT elapse = 0;     // as kept, within the system's limits
  UINT requested = 0;  // as asked
  TIMERPROC proc = nullptr;
  DWORD threadId = 0;  // the thread whose queue gets its WM_TIMER
  uint64_t dueMs = 0;
  uint64_t serial = 0;
};

// A message sent from another thread, waiting for the window's thread.
struct SentMessage {
  HWND window = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  LRESULT result = 0;
  bool done = false;
  DWORD sender = 0;
};

// One event of the mouse or the keyboard, waiting in a thread's input queue;
// it becomes a window message when the thread takes it.
struct InputEvent {
  UINT message = 0;  // WM_MOUSEMOVE, WM_xBUTTONDOWN/UP, WM_KEYDOWN/UP, WM_CHAR
  POINT screen{};    // mouse events
  WPARAM key = 0;    // key events: the virtual key or the character; the wheel: its delta
  LPARAM extra = 0;  // key events: the lParam to deliver
  HWND target = nullptr;  // key events sent to a given window; null: the focus
};

// The message queue of one thread.
struct ThreadQueue {
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::deque<SentMessage*> sent;
  bool quit = false;
  int quitCode = 0;
  uint64_t generation = 0;  // raised by everything that may wake the thread
  std::condition_variable wake;
};

// The layer's clock: milliseconds since start (GetTickCount64) and the
// system time, moved only by the host. Thread creation times are placed on
// it through the anchor: the system time that stood for one moment of the
// real boot-time clock.
struct Clock {
  uint64_t tickMs = 0;
  int64_t systemTime = 0;  // FILETIME units
  int64_t anchorSystemTime = 0;
  int64_t anchorBootNs = 0;
};

class State {
 public:
  static State& get();

  std::mutex mutex;
  std::map<HWND, std::unique_ptr<WindowState>> windows;
  std::vector<std::shared_ptr<WindowClass>> classes;
  std::vector<Timer> timers;
  std::map<DWORD, ThreadQueue> queues;
  Clock clock;
  std::function<bool()> idleHandler;
  uint64_t nextWindowSerial = 1;
  uint64_t nextTimerSerial = 1;
  ATOM nextAtom = 0xC000;
  UINT_PTR nextThreadTimerId = 1;
  uint64_t nextZOrder = 1;

  // Focus, activation and the mouse (the layer serves one user-interface
  // thread at a time, as the host has one).
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  POINT cursor{};
  HWND desktop = nullptr;
  SIZE screen{1920, 1080};
  // The last button press, for double clicks.
  struct Click {
    HWND window = nullptr;
    UINT message = 0;
    uint64_t timeMs = 0;
    POINT screen{};
  } lastClick;
  // The message being handled by the thread's procedure, for GetMessagePos.
  DWORD messagePos = 0;
  LONG messageTime = 0;

  // The lock must be held for all of these.
  WindowState* window(HWND handle);
  ThreadQueue& queue(DWORD threadId);
  void wake(DWORD threadId);
  void wakeAll();
  void killTimersOf(HWND window);

 private:
  State();
};

DWORD currentThreadId();
// Tells the waits of winauto::waitForChange that something changed (a
// queue was woken, an internet handle closed). Makes no allocation.
void noteChange();
void setLastError(DWORD error);

// The work of a Windows call that needs memory of the layer's own (a copy
// of a name, a record, a list): when memory runs out the call fails as
// Windows fails it, answering `failure` with ERROR_NOT_ENOUGH_MEMORY as the
// last error; it never raises into its caller, which may be a function
// that lets nothing through (a destructor, a window procedure's noexcept
// part).
template <class Result, class Work>
Result failsWithoutMemory(Result failure, Work&& work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    setLastError(ERROR_NOT_ENOUGH_MEMORY);
    return failure;
  }
}

namespace web {
// Whether the thread waits for the browser (a reply, a page loading) whose
// deadline has not passed (webbrowser.cpp).
bool awaiting(DWORD thread);
}  // namespace web

// Folds ASCII letters to lower case, as the comparison of class and property
// names ignores case.
std::u16string foldCase(const std::u16string& text);
// Whether `a` and `b` are the same name but for the case of A to Z, as
// foldCase compares them; makes no allocation (class names are compared
// so while windows and classes go, which must not fail).
bool sameFolded(std::u16string_view a, std::u16string_view b) noexcept;
// The text of a name argument: the text itself, or "#N" for an atom.
std::u16string nameText(LPCWSTR name);

// True (with the last error set) when a test made the next call of the
// named function fail (winauto::failNextCalls); counts the failure down.
bool injectedFailure(const char* function);

// The calls of the functions the layer exports, as the automation watches
// them (winauto::refuseCall, winauto::setWindowsCallLogging). Each exported
// function that a caller outside the layer may call starts with one of:
//   QDNWIN_CAN_FAIL(NAME, FAILURE, ERROR);  a function Windows documents
//       can fail: a refused call answers FAILURE (the value Windows
//       documents for its failure) with ERROR as the last error (the cause
//       Windows gives most often for a call that was right);
//   if (QDNWIN_REFUSED(NAME, ERROR)) {...}  the same, for a failure that
//       does more than answer one value (out arguments cleared);
//   QDNWIN_CANNOT_FAIL(NAME);  a function Windows documents as unable to
//       fail, or whose failure has no defined result: its calls are logged
//       only.
// Each use places the function's description in the section
// "qdnwin_functions", which the refusals read as the list of the watched
// functions. Its return address tells whose call it is: the function is
// marked QDNWIN_REFUSABLE, so that it is never inlined into a caller in the
// layer, and the layer makes no tail calls (its build), so that a call it
// makes itself never returns straight to its caller's caller. A call that
// is not watched costs one relaxed load.
// Error codes that only refused calls set.
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_CLIPBOARD_NOT_OPEN 1418L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_NOT_ENOUGH_QUOTA 1816L
struct WatchedFunction {
  const char* name;
  bool canFail;
  DWORD error;
};
extern std::atomic<bool> gCallsWatched;
// Logs the call where calls are logged, and answers true (with the
// function's error as the last error) when it is refused.
bool watchedCall(const WatchedFunction& function, const void* returnAddress);

// Whether a message passes the filter of GetMessage/PeekMessage (0 and 0:
// every message).
bool inMessageFilter(UINT message, UINT filterMin, UINT filterMax);

}  // namespace qdnwin

#define QDNWIN_WATCH_(NAME, CAN_FAIL, ERROR)                                                                  \
  __extension__({                                                                                         \
    static const ::qdnwin::WatchedFunction qdnwinWatched __attribute__((section("qdnwin_functions"), used)) = { \
        NAME, CAN_FAIL, ERROR};                                                                          \
    ::qdnwin::gCallsWatched.load(std::memory_order_relaxed) &&                                            \
        ::qdnwin::watchedCall(qdnwinWatched, __builtin_return_address(0));                                \
  })
#define QDNWIN_REFUSED(NAME, ERROR) QDNWIN_WATCH_(NAME, true, ERROR)
#define QDNWIN_CAN_FAIL(NAME, FAILURE, ERROR) \
  do {                                        \
    if (QDNWIN_REFUSED(NAME, ERROR)) return FAILURE; \
  } while (0)
#define QDNWIN_CANNOT_FAIL(NAME) ((void)QDNWIN_WATCH_(NAME, false, 0))

namespace qdnwin {

#define QDNWIN_REFUSABLE __attribute__((noinline))

// An object of the layer's made at its first use in storage of its own and
// never destroyed (others may use it as they are destroyed at exit). Its
// first use makes no allocation, so that one made as memory runs out (in a
// destructor's DeleteObject, say) cannot fail. `Tag` tells apart objects
// of one type.
template <class T, class Tag>
T& lastingObject() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* const object = new (storage) T();
  return *object;
}

// Lock held: the WM_TIMER of `threadId`'s earliest due timer that passes the
// window filter and the message range; with `remove` the timer is re-armed.
bool takeDueTimer(State& s, DWORD threadId, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG& out);
// Lock held: whether the timer is still set with this procedure.
bool timerIsSet(State& s, HWND window, UINT_PTR id, TIMERPROC proc, DWORD threadId);
// Lock held: whether a message for `window` passes the window filter of
// GetMessage and PeekMessage.
bool passesWindowFilter(State& s, HWND window, HWND filter);

// Calls a window procedure; none of the layer's locks may be held.
LRESULT callProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The run of a procedure the layer calls (winauto::ObservedRun).
using ObservedRun = winauto::ObservedRun;
// The layer's own work that stands for another process's (the web view's
// talk with its browser, which runs out of process on the system): the run
// observer is told of it as a run of no code (null), at its making and at
// its end, so that the runs it spans are not taken for the caller's.
// Starts a thread of the layer's own that carries `name` ("qdnwin-...",
// at most 15 bytes) from its first step: it waits for the name before it
// runs `body`, so that no look at the process's threads (a host's wait for
// the plug-in's) ever finds it under its starter's name. A name the system
// would not give leaves the thread its starter's and runs it all the same.
inline std::thread startOwnThread(const char* name, std::function<void()> body) {
  auto gate = std::make_shared<std::mutex>();
  std::unique_lock<std::mutex> closed(*gate);
  std::thread thread([gate, body = std::move(body)] {
    { const std::lock_guard<std::mutex> open(*gate); }
    body();
  });
  ::pthread_setname_np(thread.native_handle(), name);
  return thread;
}

class OtherProcessWork {
 public:
  OtherProcessWork() : run_(nullptr) {}

 private:
  ObservedRun run_;
};
// Calls a COM handler the caller gave (an object with an Invoke method) as
// a run of the caller's code, so that it is the caller's even within the
// layer's work for another process. The run's code is the object's table
// of methods: the class's own, which lies in the library whose code made
// the object (the caller's), where the handler's code lies too.
template <class Handler, class... Args>
HRESULT invokeCallers(Handler* handler, Args... args) {
  const ObservedRun run(*reinterpret_cast<const void* const*>(handler));
  return handler->Invoke(args...);
}
// Sends a message to a window of the calling thread.
LRESULT sendLocal(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// --- Frames and coordinates (winframe.cpp) ---
// Lock held: the screen position of the window's (0, 0) and of its client
// area's (0, 0).
POINT windowOrigin(State& s, const WindowState& w);
POINT clientOrigin(State& s, const WindowState& w);
// The frame widths a style gives (left, top, right, bottom), caption included.
RECT frameOf(DWORD style, DWORD exStyle);
// Asks the window for its client area (WM_NCCALCSIZE) and keeps it; no lock.
void recalcClient(HWND window);
// Lock held: the deepest visible child of `w` at a point in its client
// coordinates (itself when none).
HWND childAt(State& s, HWND window, POINT client, UINT skip);
// Lock held: whether the window and its ancestors are visible.
bool reallyVisible(State& s, const WindowState& w);
// Lock held: the top-level window a window belongs to.
HWND topLevelOf(State& s, HWND window);
// Lock held: the desktop window (made on first use) and the window at a
// screen point.
HWND desktopWindow(State& s);
HWND windowFromPoint(State& s, POINT screen);

// --- Painting (winpaint.cpp) ---
// Lock held: marks part of the client area (null: all) invalid.
void invalidate(State& s, WindowState& w, const RECT* rect, bool erase);
void invalidateTree(State& s, WindowState& w, bool erase);
// Lock held: the window of the thread that has painting due and passes the
// filter, or null.
HWND paintDue(State& s, DWORD threadId, HWND filter);
// No lock: paints every due window of the tree, the root first.
void updateTree(HWND window);
// No lock: handles a WM_PAINT taken from the queue (WM_NCPAINT first when
// the frame is due); calls `proc` when the client area is due.
LRESULT dispatchPaint(HWND window, WNDPROC proc);
// The width of a vertical scroll bar (SM_CXVSCROLL).
constexpr int kScrollBarWidth = 17;
// No lock: the default painting of the frame (WM_NCPAINT).
void paintFrame(HWND window);
// Paints the vertical scroll bar of a WS_VSCROLL window into a context of
// its whole window; nothing for other windows.
void paintScrollBar(HWND window, HDC windowDC);
// What a press at a point of the window (window coordinates) on its
// vertical scroll bar asks for: an SB_ code, or -1 off the bar.
int scrollBarAction(HWND window, POINT point);
// No lock: the left button on the bar's thumb (WM_NCLBUTTONDOWN, window
// coordinates) starts a drag that captures the mouse; the moves and the
// release (WM_NCMOUSEMOVE, WM_NCLBUTTONUP) send WM_VSCROLL with
// SB_THUMBTRACK, then SB_THUMBPOSITION and SB_ENDSCROLL.
void scrollBarMouse(HWND window, UINT message, POINT point);
// No lock: shows or hides the window's vertical bar (the WS_VSCROLL style)
// and lets the client area follow; true when it came or went.
bool showVerticalBar(HWND window, bool show);
// Lock held: whether the window's thumb is being dragged (its captured
// mouse input then belongs to the bar).
bool draggingScrollThumb(State& s, HWND window);
// Draws the image list's drag image, while shown, over the picture of the
// top-level window `w` when its locked window is in it (imagelist.cpp). Lock
// held.
void drawDragImage(State& s, cairo_t* cr, const WindowState& w);
// Frees a destroyed window's surface. Lock held.
void dropSurface(WindowState& w);

// --- Focus and activation (winfocus.cpp) ---
// No lock: what a window's destruction, hiding or disabling means for the
// focus, the activation and the capture.
void windowGoing(HWND window);
void windowHidden(HWND window);
void windowDisabled(HWND window);
// No lock: activates a top-level window for a click or a show.
void activateFor(HWND window, UINT how);

// --- Input (wininput.cpp) ---
// Lock held: the message of the calling thread's first input event that
// passes the filters; the event is taken out when `remove`.
bool takeInput(State& s, DWORD threadId, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG& out);

// --- Modal loops (wininput.cpp) ---
// A modal loop of the layer runs for `window` (its start and end), and has
// nothing to do: the automation's handler, if any, is asked for an answer
// (`call` counts the calls of this run). False when there is no handler.
void modalStarted(HWND window);
void modalEnded(HWND window);
bool modalIdle(HWND window, int call);
// No lock: a top-level window was shown; the automation's show handler, if
// any, hears of it unless a modal loop runs for the window.
void windowShown(HWND window);

// --- MFC (afxwnd.cpp) ---
// No lock: the class of the MFC object attached to the window for good
// (CWnd::FromHandlePermanent), namespaces left out; empty when none is.
std::string mfcClassName(HWND window);

// --- Default window procedure (windefproc.cpp) ---
LRESULT defaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// No lock: the instance of the (first) registered class of that name or
// atom; null when there is none or it is a global class.
HINSTANCE classInstance(LPCWSTR className);

// --- Standard classes (controls.cpp) ---
void registerSystemClasses(State& s);
// The window procedures of "ComboBox" and "ComboLBox" (combobox.cpp).
WNDPROC comboBoxProcedure();
WNDPROC comboListProcedure();

// Called for every new window before its first message; set by the MFC
// classes to attach the window object being created.
using CreationHook = void (*)(HWND window);
extern CreationHook creationHook;
// Called after a window got WM_NCDESTROY; set by the MFC classes.
using DestructionHook = void (*)(HWND window);
extern DestructionHook destructionHook;

}  // namespace qdnwin
