// The keyboard's state, set by the host and the tests (winauto::setKeyDown).

#include <windows.h>
#include <winauto.h>

#include <mutex>

#include "winstate.h"

namespace {

struct Key {
  bool down = false;
  bool pressedSinceQuery = false;  // the low bit of GetAsyncKeyState
  bool toggled = false;            // the low bit of GetKeyState
};

// Guards gKeys. isDown takes no lock itself, so its callers must hold this one, and they must not
// lock it twice.
std::mutex gKeysMutex;
Key gKeys[256];

// The two keys behind a key that does not tell left from right.
bool sidesOf(int key, int& left, int& right) {
  switch (key) {
    case VK_SHIFT: left = VK_LSHIFT; right = VK_RSHIFT; return true;
    case VK_CONTROL: left = VK_LCONTROL; right = VK_RCONTROL; return true;
    case VK_MENU: left = VK_LMENU; right = VK_RMENU; return true;
    default: return false;
  }
}

// Returns 0, which is no key here, when the key has no general form; setKeyDown tests for that.
int generalOf(int key) {
  switch (key) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return 0;
  }
}

// With only VK_RSHIFT set down, VK_SHIFT reads as down too, since either side counts as well as
// the general key's own record.
bool isDown(int key) {
  int left = 0;
  int right = 0;
  if (sidesOf(key, left, right)) return gKeys[key].down || gKeys[left].down || gKeys[right].down;
  return gKeys[key].down;
}

}  // namespace

QDNWIN_REFUSABLE SHORT GetAsyncKeyState(int key) {
  QDNWIN_CANNOT_FAIL("GetAsyncKeyState");
  if (key < 0 || key > 255) return 0;
  std::lock_guard<std::mutex> lock(gKeysMutex);
  // Read and cleared under one lock, so one press is reported to one query only.
  const bool pressed = gKeys[key].pressedSinceQuery;
  gKeys[key].pressedSinceQuery = false;
  return static_cast<SHORT>((isDown(key) ? 0x8000 : 0) | (pressed ? 1 : 0));
}

QDNWIN_REFUSABLE SHORT GetKeyState(int key) {
  QDNWIN_CANNOT_FAIL("GetKeyState");
  if (key < 0 || key > 255) return 0;
  std::lock_guard<std::mutex> lock(gKeysMutex);
  return static_cast<SHORT>((isDown(key) ? 0x8000 : 0) | (gKeys[key].toggled ? 1 : 0));
}

namespace winauto {

void setKeyDown(int key, bool down) {
  if (key < 0 || key > 255) return;
  std::lock_guard<std::mutex> lock(gKeysMutex);
  Key& k = gKeys[key];
  // Only a change from up to down is a press: a second "down" without an "up" leaves `toggled` as
  // it was.
  if (down && !k.down) {
    k.pressedSinceQuery = true;
    k.toggled = !k.toggled;
    // The general key gets only this bit, because isDown works out its `down` from the two sides.
    if (int general = generalOf(key)) gKeys[general].pressedSinceQuery = true;
  }
  k.down = down;
}

void releaseAllKeys() {
  std::lock_guard<std::mutex> lock(gKeysMutex);
  for (Key& k : gKeys) k = Key{};
}

}  // namespace winauto
