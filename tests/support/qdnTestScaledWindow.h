// Not a test: an active top-level window for tests of what depends on the
// active window's UI scale (cursors). The scale is the screen's pixels per
// inch, set back to 96 when the window goes; the count of live cursors must
// then be what it was when the window was made.
#pragma once

#include <windows.h>

#include <cstddef>

namespace qdntest {

class ScaledWindow {
 public:
  ScaledWindow();
  // Destroys the window, clears the current cursor and the scale, and fails
  // the test when cursors were left behind.
  ~ScaledWindow();
  ScaledWindow(const ScaledWindow&) = delete;
  ScaledWindow& operator=(const ScaledWindow&) = delete;

  // Makes the window (the first time) and activates it at `scale`.
  void activateAt(double scale);
  // Destroys the window: no window is active then.
  void close();

 private:
  HWND window_ = nullptr;
  size_t cursorsBefore_ = 0;
};

}  // namespace qdntest
