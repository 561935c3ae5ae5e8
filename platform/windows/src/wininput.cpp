// Input: mouse and keyboard events wait in the input queue of a thread and
// become window messages when the thread takes them: mouse messages go to
// the window that has the capture or else to the window under the pointer
// (nothing reaches a disabled window), key messages to the focus. The
// automation API queues the events; modal loops ask it for answers.

#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "winstate.h"
#include "wintext.h"

using qdnwin::InputEvent;
using qdnwin::State;
using qdnwin::WindowState;

namespace {

bool isMouse(UINT message) {
  return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}

// Lock held: whether a top-level window and its tree take mouse input.
bool takesMouse(State& s, HWND target) {
  WindowState* t = s.window(qdnwin::topLevelOf(s, target));
  return t && t->enabled() && target != s.desktop;
}

// Lock held: posts WM_MOUSELEAVE to the windows tracking a leave that the
// pointer is not over (client area) any more.
void postLeaves(State& s, HWND target, POINT screen) {
  for (auto& [h, w] : s.windows) {
    if (!w->trackLeave) continue;
    const POINT c = qdnwin::clientOrigin(s, *w);
    const POINT p{screen.x - c.x, screen.y - c.y};
    const bool inside = h == target && p.x >= 0 && p.y >= 0 && p.x < w->clientWidth() && p.y < w->clientHeight();
    if (inside) continue;
    w->trackLeave = false;
    s.queue(w->threadId).posted.push_back(MSG{h, WM_MOUSELEAVE, 0, 0, static_cast<DWORD>(s.clock.tickMs), screen});
    s.wake(w->threadId);
  }
}

// The thread whose queue gets key input: the focus window's, else the
// active window's, else the caller's.
DWORD keyThread() {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (HWND h : {s.focus, s.active})
    if (WindowState* w = s.window(h)) return w->threadId;
  return qdnwin::currentThreadId();
}

void queueInput(DWORD thread, const InputEvent& e) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.queue(thread).input.push_back(e);
  s.wake(thread);
}

// Queues a mouse event at a client point of `window`; false when the
// window does not exist.
bool queueMouse(HWND window, int x, int y, UINT message, WPARAM wheelDelta = 0) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) return false;
  const POINT c = qdnwin::clientOrigin(s, *w);
  InputEvent e;
  e.message = message;
  e.screen = POINT{c.x + x, c.y + y};
  e.key = wheelDelta;
  s.queue(w->threadId).input.push_back(e);
  s.wake(w->threadId);
  return true;
}

void queueKey(UINT message, WPARAM key, LPARAM extra) {
  InputEvent e;
  e.message = message;
  e.key = key;
  e.extra = extra;
  queueInput(keyThread(), e);
}

}  // namespace

namespace qdnwin {

bool takeInput(State& s, DWORD threadId, HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG& out) {
  ThreadQueue& q = s.queue(threadId);
  while (!q.input.empty()) {
    const InputEvent e = q.input.front();
    if (isMouse(e.message)) {
      const HWND target = s.capture ? s.capture : windowFromPoint(s, e.screen);
      WindowState* t = s.window(target);
      if (!t || (!s.capture && !takesMouse(s, target))) {
        // Nobody takes it (a disabled window, the desktop): it is dropped.
        if (remove) s.cursor = e.screen;
        q.input.pop_front();
        continue;
      }
      UINT message = e.message;
      const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
      if (down) {
        const State::Click& last = s.lastClick;
        // Within the double-click time (500 ms) and box (4 pixels); the
        // layer's lock is held, so the values are not asked for.
        const int slop = 2;
        if (last.window == target && last.message == message && s.clock.tickMs - last.timeMs <= 500 &&
            std::abs(last.screen.x - e.screen.x) <= slop && std::abs(last.screen.y - e.screen.y) <= slop &&
            (t->windowClass->style & CS_DBLCLKS))
          message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
      }
      if (!qdnwin::inMessageFilter(message, filterMin, filterMax) || !passesWindowFilter(s, target, filter)) return false;
      const POINT c = clientOrigin(s, *t);
      WPARAM keys = 0;
      const bool left = e.message == WM_LBUTTONDOWN ? true : e.message == WM_LBUTTONUP ? false : GetKeyState(VK_LBUTTON) < 0;
      const bool right = e.message == WM_RBUTTONDOWN ? true : e.message == WM_RBUTTONUP ? false : GetKeyState(VK_RBUTTON) < 0;
      if (left) keys |= MK_LBUTTON;
      if (right) keys |= MK_RBUTTON;
      if (GetKeyState(VK_SHIFT) < 0) keys |= MK_SHIFT;
      if (GetKeyState(VK_CONTROL) < 0) keys |= MK_CONTROL;
      out = MSG{target, message, keys,
                MAKELPARAM(static_cast<WORD>(e.screen.x - c.x), static_cast<WORD>(e.screen.y - c.y)),
                static_cast<DWORD>(s.clock.tickMs), e.screen};
      // On a window's vertical scroll bar, the left button and moves are
      // its non-client messages, in screen coordinates.
      if (e.message == WM_MOUSEWHEEL) {
        // The delta in the high word, the pointer in screen coordinates.
        out.wParam = static_cast<WPARAM>(MAKELONG(static_cast<WORD>(keys), static_cast<WORD>(e.key)));
        out.lParam = MAKELPARAM(static_cast<WORD>(e.screen.x), static_cast<WORD>(e.screen.y));
      }
      // A dragged thumb takes the moves and the release wherever they are.
      const bool thumb = s.capture == target && draggingScrollThumb(s, target) &&
                         (e.message == WM_LBUTTONUP || e.message == WM_MOUSEMOVE);
      if (thumb) {
        out.message = e.message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
        out.wParam = HTVSCROLL;
        out.lParam = MAKELPARAM(static_cast<WORD>(e.screen.x), static_cast<WORD>(e.screen.y));
      } else if (!s.capture && (t->style & WS_VSCROLL) &&
                 (e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONUP || e.message == WM_MOUSEMOVE)) {
        const int x = e.screen.x - c.x, y = e.screen.y - c.y;
        if (x >= t->clientWidth() && x < t->clientWidth() + qdnwin::kScrollBarWidth && y >= 0 &&
            y < t->clientHeight()) {
          out.message = e.message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE);
          out.wParam = HTVSCROLL;
          out.lParam = MAKELPARAM(static_cast<WORD>(e.screen.x), static_cast<WORD>(e.screen.y));
        }
      }
      if (remove) {
        q.input.pop_front();
        s.cursor = e.screen;
        postLeaves(s, target, e.screen);
        if (down) {
          if (message != e.message) s.lastClick = State::Click{};
          else s.lastClick = State::Click{target, message, s.clock.tickMs, e.screen};
        }
        if (e.message == WM_LBUTTONDOWN || e.message == WM_LBUTTONUP) winauto::setKeyDown(VK_LBUTTON, left);
        if (e.message == WM_RBUTTONDOWN || e.message == WM_RBUTTONUP) winauto::setKeyDown(VK_RBUTTON, right);
      }
      return true;
    }
    // Keys: to the given window, else the focus, else the active window.
    HWND target = e.target ? e.target : s.focus ? s.focus : s.active;
    WindowState* t = s.window(target);
    if (!t) {
      q.input.pop_front();
      continue;
    }
    UINT message = e.message;
    const bool alt = GetKeyState(VK_MENU) < 0 || (e.key == VK_MENU && message == WM_KEYDOWN);
    if (alt && GetKeyState(VK_CONTROL) >= 0) {
      if (message == WM_KEYDOWN) message = WM_SYSKEYDOWN;
      else if (message == WM_KEYUP) message = WM_SYSKEYUP;
      else if (message == WM_CHAR) message = WM_SYSCHAR;
    }
    if (!qdnwin::inMessageFilter(message, filterMin, filterMax) || !passesWindowFilter(s, target, filter)) return false;
    out = MSG{target, message, e.key, e.extra, static_cast<DWORD>(s.clock.tickMs), s.cursor};
    if (remove) {
      q.input.pop_front();
      if (e.key != VK_PACKET && (e.message == WM_KEYDOWN || e.message == WM_KEYUP))
        winauto::setKeyDown(static_cast<int>(e.key), e.message == WM_KEYDOWN);
    }
    return true;
  }
  return false;
}

}  // namespace qdnwin

// --- Automation: input -----------------------------------------------------------

namespace winauto {

bool mouseMove(HWND window, int x, int y) {
  return queueMouse(window, x, y, WM_MOUSEMOVE);
}

bool mouseDown(HWND window, int x, int y, bool right) {
  return queueMouse(window, x, y, WM_MOUSEMOVE) && queueMouse(window, x, y, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
}

bool mouseUp(HWND window, int x, int y, bool right) {
  return queueMouse(window, x, y, WM_MOUSEMOVE) && queueMouse(window, x, y, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

bool mouseWheel(HWND window, int x, int y, int delta) {
  return queueMouse(window, x, y, WM_MOUSEMOVE) &&
         queueMouse(window, x, y, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(static_cast<short>(delta))));
}

bool click(HWND window, int x, int y, bool right) {
  return mouseDown(window, x, y, right) && queueMouse(window, x, y, right ? WM_RBUTTONUP : WM_LBUTTONUP);
}

bool click(HWND window) {
  RECT r{};
  if (!GetClientRect(window, &r)) return false;
  return click(window, r.right / 2, r.bottom / 2, false);
}

bool doubleClick(HWND window, int x, int y) {
  return click(window, x, y, false) && queueMouse(window, x, y, WM_LBUTTONDOWN) &&
         queueMouse(window, x, y, WM_LBUTTONUP);
}

void keyDown(int key) {
  queueKey(WM_KEYDOWN, static_cast<WPARAM>(key), 1);
}

void keyUp(int key) {
  queueKey(WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001u));
}

void pressKey(int key) {
  keyDown(key);
  keyUp(key);
}

void typeText(const std::string& text) {
  for (char16_t c : qdnwin::toUtf16(text)) {
    if (c == u'\t') pressKey(VK_TAB);
    else if (c == u'\n' || c == u'\r') pressKey(VK_RETURN);
    else {
      // A key of its own per character; TranslateMessage makes it WM_CHAR.
      const LPARAM extra = static_cast<LPARAM>((static_cast<uint64_t>(c) << 32) | 1u);
      queueKey(WM_KEYDOWN, VK_PACKET, extra);
      queueKey(WM_KEYUP, VK_PACKET, extra | static_cast<LPARAM>(0xC0000000u));
    }
  }
}

POINT cursorPosition() {
  POINT p{};
  GetCursorPos(&p);
  return p;
}

// --- Automation: finding windows ---------------------------------------------------

namespace {

// The text as a user reads it: "&" marks are dropped ("&&" is one "&").
std::string readable(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    out += text[i];
  }
  return out;
}

bool windowMatches(HWND window, const std::string& className, const std::string& text) {
  WindowInfo info;
  if (!windowInfo(window, info)) return false;
  if (!className.empty() &&
      qdnwin::foldCase(qdnwin::toUtf16(info.className)) != qdnwin::foldCase(qdnwin::toUtf16(className)))
    return false;
  return text.empty() || info.text == text || readable(info.text) == text;
}

}  // namespace

std::vector<HWND> findControls(HWND parent, const std::string& className, const std::string& text) {
  std::vector<HWND> out;
  std::vector<HWND> pending;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) pending.push_back(c);
  // Breadth first: the nearest controls first, each level in z-order.
  for (size_t i = 0; i < pending.size(); ++i) {
    if (windowMatches(pending[i], className, text)) out.push_back(pending[i]);
    for (HWND c = GetWindow(pending[i], GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) pending.push_back(c);
  }
  return out;
}

HWND findControl(HWND parent, const std::string& className, const std::string& text) {
  const std::vector<HWND> found = findControls(parent, className, text);
  return found.empty() ? nullptr : found.front();
}

bool pressButton(HWND dialog, const std::string& text) {
  HWND button = findControl(dialog, "Button", text);
  if (!button || !IsWindowVisible(button)) return false;
  return click(button);
}

bool pressCloseBox(HWND window) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  if (!IsWindow(window) || (style & WS_CAPTION) != WS_CAPTION || !(style & WS_SYSMENU)) return false;
  return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

void pressDefault(HWND dialog) {
  if (GetActiveWindow() != GetAncestor(dialog, GA_ROOT)) SetActiveWindow(dialog);
  pressKey(VK_RETURN);
}

// --- Automation: modal loops ---------------------------------------------------------

namespace {

std::mutex gModalMutex;
ModalHandler gModalHandler;
std::vector<HWND> gModalWindows;
ShowHandler gShowHandler;

}  // namespace

void setModalHandler(ModalHandler handler) {
  std::lock_guard<std::mutex> lock(gModalMutex);
  gModalHandler = std::move(handler);
}

void setShowHandler(ShowHandler handler) {
  std::lock_guard<std::mutex> lock(gModalMutex);
  gShowHandler = std::move(handler);
}

ModalHandler modalAnswer(const std::string& buttonText) {
  return [buttonText](HWND window, int call) {
    if (call == 0 && !buttonText.empty() && pressButton(window, buttonText)) return;
    if (call <= 1) pressDefault(window);
    else if (call == 2) {
      if (GetActiveWindow() != GetAncestor(window, GA_ROOT)) SetActiveWindow(window);
      pressKey(VK_ESCAPE);
    }
  };
}

std::vector<HWND> modalWindows() {
  std::lock_guard<std::mutex> lock(gModalMutex);
  return gModalWindows;
}

}  // namespace winauto

namespace qdnwin {

void modalStarted(HWND window) {
  std::lock_guard<std::mutex> lock(winauto::gModalMutex);
  winauto::gModalWindows.push_back(window);
}

void modalEnded(HWND window) {
  std::lock_guard<std::mutex> lock(winauto::gModalMutex);
  auto& list = winauto::gModalWindows;
  auto it = std::find(list.rbegin(), list.rend(), window);
  if (it != list.rend()) list.erase(std::next(it).base());
}

bool modalIdle(HWND window, int call) {
  winauto::ModalHandler handler;
  {
    std::lock_guard<std::mutex> lock(winauto::gModalMutex);
    handler = winauto::gModalHandler;
  }
  if (!handler) return false;
  handler(window, call);
  return true;
}

void windowShown(HWND window) {
  winauto::ShowHandler handler;
  {
    std::lock_guard<std::mutex> lock(winauto::gModalMutex);
    const auto& modal = winauto::gModalWindows;
    if (std::find(modal.begin(), modal.end(), window) != modal.end()) return;
    handler = winauto::gShowHandler;
  }
  if (handler) handler(window);
}

}  // namespace qdnwin
