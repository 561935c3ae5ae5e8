// Windows that record the messages their procedure gets, for the tests of
// the Windows layer.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace wintest {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD threadId;
};

// Every message that reached a recording window, in order.
inline std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
inline std::vector<Received>& log() {
  static std::vector<Received> l;
  return l;
}
inline void clearLog() {
  std::lock_guard<std::mutex> lock(logMutex());
  log().clear();
}
inline std::vector<Received> logged() {
  std::lock_guard<std::mutex> lock(logMutex());
  return log();
}
// The messages of the log that are in `wanted`, as (window, message) pairs.
inline std::vector<std::pair<HWND, UINT>> loggedOf(std::initializer_list<UINT> wanted) {
  std::vector<std::pair<HWND, UINT>> out;
  for (const Received& r : logged())
    for (UINT m : wanted)
      if (r.message == m) out.emplace_back(r.window, r.message);
  return out;
}

// Records the message, answers 1234 for WM_USER + 1 and passes the rest to
// DefWindowProcW.
inline LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> lock(logMutex());
    log().push_back(Received{window, message, wParam, lParam, GetCurrentThreadId()});
  }
  if (message == WM_USER + 1) return 1234;
  return DefWindowProcW(window, message, wParam, lParam);
}

inline HINSTANCE testInstance() { return reinterpret_cast<HINSTANCE>(0x7e570000); }

// A class of the tests' module with a procedure and nothing else.
inline WNDCLASSEXW classOf(const char16_t* name, WNDPROC proc) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = testInstance();
  wc.lpszClassName = name;
  return wc;
}

// Registers the recording class `name` once for the process.
inline void registerRecordingClass(const char16_t* name) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(testInstance(), name, &existing)) return;
  WNDCLASSEXW wc = classOf(name, &recordingProc);
  wc.cbWndExtra = 2 * sizeof(LONG_PTR);
  RegisterClassExW(&wc);
}

// A recording window, destroyed with the object.
class TestWindow {
 public:
  explicit TestWindow(HWND parent = HWND_MESSAGE, DWORD style = 0, const char16_t* text = u"test window") {
    registerRecordingClass(u"WinTestRecorder");
    handle_ = CreateWindowExW(0, u"WinTestRecorder", text, style, 10, 20, 300, 200, parent, nullptr,
                              testInstance(), nullptr);
  }
  ~TestWindow() {
    if (IsWindow(handle_)) DestroyWindow(handle_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND handle() const { return handle_; }

 private:
  HWND handle_ = nullptr;
};

// Takes every message and due timer of the calling thread, dispatching each.
inline int pumpAll() {
  int n = 0;
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&msg);
    ++n;
  }
  return n;
}

// Scrolls a list or tree control while the label editor that `open` opens
// (and answers) is open, each way a user or a program does it: a wheel
// notch over the editor, the bar's thumb, the End key that reaches the
// control, and `showLast`, a call that shows its last row; `check`
// follows each, under the way's name.
inline void scrollEachWayWhileEditing(HWND control, const std::function<HWND()>& open,
                                      const std::function<void()>& showLast, const std::function<void()>& check) {
  struct Way {
    const char* how;
    std::function<void(HWND edit)> scroll;
  };
  const Way ways[] = {
      {"a wheel notch over the editor", [](HWND edit) { winauto::mouseWheel(edit, 5, 5, -WHEEL_DELTA); }},
      {"the bar's thumb", [control](HWND) { winauto::dragScrollThumb(control, 30); }},
      {"a key that reaches the control", [control](HWND) { SendMessageW(control, WM_KEYDOWN, VK_END, 0); }},
      {"a call that shows the last row", [&showLast](HWND) { showLast(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.how);
    const HWND edit = open();
    ASSERT_NE(nullptr, edit);
    way.scroll(edit);
    check();
  }
}

}  // namespace wintest
