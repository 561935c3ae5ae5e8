// Not public API: the state of the Windows layer's window manager (classes,
// windows, message queues, timers and the clock), shared by its sources.
// Later parts of the layer (controls, painting) extend WindowState.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
  std::vector<HWND> children;  // in creation order
  bool destroying = false;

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

// The message queue of one thread.
struct ThreadQueue {
  std::deque<MSG> posted;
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
void setLastError(DWORD error);

// Folds ASCII letters to lower case, as the comparison of class and property
// names ignores case.
std::u16string foldCase(const std::u16string& text);
// The text of a name argument: the text itself, or "#N" for an atom.
std::u16string nameText(LPCWSTR name);

// True (with the last error set) when a test made the next call of the
// named function fail (winauto::failNextCalls); counts the failure down.
bool injectedFailure(const char* function);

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
// Sends a message to a window of the calling thread.
LRESULT sendLocal(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace qdnwin
