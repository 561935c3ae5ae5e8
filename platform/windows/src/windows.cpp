// Window classes and windows: creation and destruction, the window tree,
// procedures, texts, properties, styles and rectangles.

#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <cstring>

#include "winstate.h"
#include "wintext.h"

using qdnwin::State;
using qdnwin::WindowClass;
using qdnwin::WindowState;

namespace {

// The class a window of `instance` gets for `name`: a class of that
// instance first, then a global class. Lock held.
std::shared_ptr<WindowClass> findClass(State& s, LPCWSTR name, HINSTANCE instance) {
  // IS_INTRESOURCE holds for a null pointer too, so without this test null would be searched for
  // as atom 0.
  if (!name) return nullptr;
  std::shared_ptr<WindowClass> global;
  for (const auto& c : s.classes) {
    const bool match = IS_INTRESOURCE(name)
                           ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                           : qdnwin::sameFolded(c->name, name);
    if (!match) continue;
    if (c->instance == instance) return c;
    // A global class is only remembered, because a class of the caller's own instance may still
    // follow in the list and must win. Among several global matches the first registered is kept.
    if ((c->style & CS_GLOBALCLASS) && !global) global = c;
  }
  return global;
}

// Both public registration calls end here. The caller's structure is checked before the lock is
// taken, and the class enters the list only once it is completely filled in.
ATOM registerClass(const WNDCLASSEXW& wc) {
  if (qdnwin::injectedFailure("RegisterClassExW")) return 0;
  // A class must be registered under a text name, not an atom. Negative extra sizes are refused
  // because CreateWindowExW casts windowExtra to size_t, where a negative number would become a
  // huge allocation.
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpszClassName[0] || wc.cbClsExtra < 0 ||
      wc.cbWndExtra < 0) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const auto& c : s.classes) {
    if (!qdnwin::sameFolded(c->name, wc.lpszClassName)) continue;
    // The same name may exist once for each instance. Classes of different instances clash only
    // when both are global, since findClass could not tell those apart for a third instance.
    if (c->instance == wc.hInstance || ((c->style & CS_GLOBALCLASS) && (wc.style & CS_GLOBALCLASS))) {
      qdnwin::setLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  c->atom = s.nextAtom++;
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->classExtra = wc.cbClsExtra;
  c->windowExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->smallIcon = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  c->menuName = wc.lpszMenuName;
  s.classes.push_back(c);
  return c->atom;
}

// The window's state when it exists; otherwise sets the last error.
WindowState* existing(State& s, HWND window) {
  // The lock must already be held, and the pointer is good only while it stays held, because
  // destroyTree erases the state under the same lock.
  WindowState* w = s.window(window);
  if (!w) qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// The windows in the list that `window` belongs to (the parent's children,
// the top-level or the message-only windows), in order. Lock held.
std::vector<HWND> siblingsOf(State& s, const WindowState& w) {
  // A child's siblings are its parent's children vector, whose order is the z-order with the front
  // on top. The caller gets a copy, so restack can edit it freely.
  if (w.isChild()) {
    if (WindowState* p = s.window(w.parent)) return p->children;
    return {};
  }
  // No list of top-level windows is kept, so one is gathered from the map on each call.
  // Message-only windows form a group of their own, and the desktop belongs to neither group.
  std::vector<const WindowState*> list;
  for (const auto& [h, other] : s.windows)
    if (!other->isChild() && other->messageOnly == w.messageOnly && h != s.desktop) list.push_back(other.get());
  // Top-level windows in z-order, the top-most first.
  std::sort(list.begin(), list.end(), [](const WindowState* a, const WindowState* b) { return a->zOrder > b->zOrder; });
  std::vector<HWND> out;
  for (const WindowState* o : list) out.push_back(o->handle);
  return out;
}

void destroyTree(HWND window);

}  // namespace

namespace qdnwin {

// Unlike findClass, this takes the first class registered under the name, whichever instance it
// belongs to and whether or not it is global.
HINSTANCE classInstance(LPCWSTR className) {
  if (!className) return nullptr;
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const auto& c : s.classes) {
    const bool match = IS_INTRESOURCE(className)
                           ? c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))
                           : qdnwin::sameFolded(c->name, className);
    if (match) return c->instance;
  }
  return nullptr;
}

// The procedure is fetched under the lock but called after its release. Procedures call back into
// functions that lock the same mutex, which is not recursive, so holding it here would deadlock. A
// window that no longer exists answers 0, which callers cannot tell from a procedure's own 0.
LRESULT sendLocal(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    if (!w) return 0;
    proc = w->proc;
  }
  return callProc(proc, window, message, wParam, lParam);
}

}  // namespace qdnwin

// --- Classes ---------------------------------------------------------------

QDNWIN_REFUSABLE ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
  QDNWIN_CAN_FAIL("RegisterClassExW", 0, ERROR_NOT_ENOUGH_MEMORY);
  // cbSize tells which layout the caller was built with, so a structure of another size is refused
  // before its fields are read.
  if (!windowClass || windowClass->cbSize != sizeof(WNDCLASSEXW)) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return registerClass(*windowClass);
}

ATOM RegisterClassW(const WNDCLASSW* windowClass) {
  if (!windowClass) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // WNDCLASSW has no small icon. The zeroed structure leaves hIconSm null, and every other field
  // is carried over.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = windowClass->style;
  wc.lpfnWndProc = windowClass->lpfnWndProc;
  wc.cbClsExtra = windowClass->cbClsExtra;
  wc.cbWndExtra = windowClass->cbWndExtra;
  wc.hInstance = windowClass->hInstance;
  wc.hIcon = windowClass->hIcon;
  wc.hCursor = windowClass->hCursor;
  wc.hbrBackground = windowClass->hbrBackground;
  wc.lpszMenuName = windowClass->lpszMenuName;
  wc.lpszClassName = windowClass->lpszClassName;
  return registerClass(wc);
}

QDNWIN_REFUSABLE BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance) {
  QDNWIN_CAN_FAIL("UnregisterClassW", FALSE, ERROR_CLASS_HAS_WINDOWS);
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::shared_ptr<WindowClass> c = findClass(s, className, instance);
  // findClass may answer with another instance's global class. The second test keeps an instance
  // from removing a class that it did not register.
  if (!c || c->instance != instance) {
    qdnwin::setLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // CreateWindowExW raises this count and destroyTree lowers it, so the class stays listed while
  // any window uses it.
  if (c->windows > 0) {
    qdnwin::setLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // The lock has been held since findClass took the pointer from this list, so the search is sure
  // to find it.
  s.classes.erase(std::find(s.classes.begin(), s.classes.end(), c));
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW windowClass) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::shared_ptr<WindowClass> c = findClass(s, className, instance);
  if (!c || !windowClass) {
    qdnwin::setLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  windowClass->style = c->style;
  windowClass->lpfnWndProc = c->proc;
  windowClass->cbClsExtra = c->classExtra;
  windowClass->cbWndExtra = c->windowExtra;
  windowClass->hInstance = c->instance;
  windowClass->hIcon = c->icon;
  windowClass->hCursor = c->cursor;
  windowClass->hbrBackground = c->background;
  windowClass->lpszMenuName = c->menuName;
  // The caller gets its own name pointer back, not one into the class, whose text could go away
  // once the class is unregistered.
  windowClass->lpszClassName = className;
  windowClass->hIconSm = c->smallIcon;
  return c->atom;
}

QDNWIN_REFUSABLE int GetClassNameW(HWND window, LPWSTR className, int maxCount) {
  QDNWIN_CANNOT_FAIL("GetClassNameW");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  if (!w || !className || maxCount <= 0) return 0;
  const std::u16string& name = w->windowClass->name;
  // One place is kept for the terminator. With maxCount 5, the name "Button" is copied as "Butt"
  // and the answer is 4; with maxCount 1 the result is an empty string.
  const size_t n = std::min(name.size(), static_cast<size_t>(maxCount - 1));
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), className);
  className[n] = 0;
  return static_cast<int>(n);
}

// --- Creation and destruction ----------------------------------------------

QDNWIN_REFUSABLE HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  QDNWIN_CAN_FAIL("CreateWindowExW", nullptr, ERROR_NOT_ENOUGH_MEMORY);
  if (qdnwin::injectedFailure("CreateWindowExW")) return nullptr;
  // Creation has three steps: the window is entered in the tables under the lock, its creation
  // messages are sent without the lock, and it is shown under the lock again. After the first step
  // other code can already find the handle.
  State& s = State::get();
  HWND handle = nullptr;
  std::u16string classText;
  // Memory that runs out while the window is entered leaves nothing
  // entered.
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    std::shared_ptr<WindowClass> c = findClass(s, className, instance);
    if (!c) {
      qdnwin::setLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    // HWND_MESSAGE is a marker and not a window, so it must be recognised before the parent is
    // looked up.
    const bool messageOnly = parent == HWND_MESSAGE;
    if (!messageOnly && parent && !s.window(parent)) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // This test also holds for HWND_MESSAGE, which is not null: a message-only window may ask for
    // WS_CHILD and has the bit removed below.
    if ((style & WS_CHILD) && !parent) {
      qdnwin::setLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    auto w = std::make_unique<WindowState>();
    w->serial = s.nextWindowSerial++;
    // Serials count upward, giving handles that are multiples of 4 and lie above the 16-bit range:
    // serial 1 becomes 0x10004 and serial 2 becomes 0x10008. Later windows get new values, so an
    // old handle does not come to mean a new window.
    handle = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10000 + 4 * w->serial));
    w->handle = handle;
    w->windowClass = c;
    w->proc = c->proc;
    w->style = style;
    w->exStyle = exStyle;
    w->messageOnly = messageOnly;
    // A message-only window has neither parent nor visibility here, so both bits are cleared.
    // Otherwise WS_CHILD makes the given window the parent; without it, that window's top-level
    // ancestor becomes the owner.
    if (messageOnly) w->style &= ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
    else if (style & WS_CHILD) w->parent = parent;
    else if (parent) w->owner = qdnwin::topLevelOf(s, parent);
    // A default x settles y as well, and a default width settles the height. The replaced values
    // are also the ones that the CREATESTRUCT reports below.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // Until recalcClient runs after WM_NCCREATE, the client area is taken to be the whole window
    // without a frame.
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    w->zOrder = s.nextZOrder++;
    w->instance = instance;
    w->menu = menu;
    // The extra bytes start at zero, so a procedure can read its slot as null before it has stored
    // anything there.
    w->extra.assign(static_cast<size_t>(c->windowExtra), 0);
    // The creating thread owns the window: DestroyWindow refuses other threads, and the window's
    // posted messages are looked for in this thread's queue.
    w->threadId = qdnwin::currentThreadId();
    classText = c->name;
    // This must be read before the state is moved into the map, since w is empty afterwards.
    const bool child = w->isChild();
    s.windows.emplace(handle, std::move(w));
    if (child) {
      try {
        s.window(parent)->children.push_back(handle);
      } catch (...) {
        // If the parent's list cannot grow, the map entry is taken back so that no child exists
        // that its parent does not know. The class count is raised only after this point and needs
        // no undoing.
        s.windows.erase(handle);
        throw;
      }
    }
    ++c->windows;
  }

  // The structure shows the caller's request, not the adjusted state. The style still has the bits
  // removed for a message-only window, and a negative width is passed on as given.
  CREATESTRUCTW cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cy = height;
  cs.cx = width;
  cs.y = y;
  cs.x = x;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  // A text name points to the local copy taken under the lock, so it stays valid during the
  // messages even if the class changes. An atom is passed on as it came.
  cs.lpszClass = IS_INTRESOURCE(className) ? className : classText.c_str();
  cs.dwExStyle = exStyle;
  // A window whose creation messages throw (memory ran out) goes before the
  // exception leaves.
  try {
    // The hook runs before the first message, so whatever it does to the window is in place by
    // WM_NCCREATE.
    if (qdnwin::creationHook) qdnwin::creationHook(handle);
    // Zero from WM_NCCREATE refuses the window. It also results when the window has vanished by
    // then, in which case destroyTree finds nothing and returns.
    if (!qdnwin::sendLocal(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
      destroyTree(handle);
      return nullptr;
    }
    // The client rectangle is worked out between the two messages, so that a WM_CREATE handler
    // laying out children sees the real client size.
    qdnwin::recalcClient(handle);
    // Only -1 refuses the window at this stage; any other answer, including 0, lets it live.
    if (qdnwin::sendLocal(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
      destroyTree(handle);
      return nullptr;
    }
  } catch (...) {
    destroyTree(handle);
    throw;
  }
  {
    // A window made visible is painted (frame, background, client area).
    std::lock_guard<std::mutex> lock(s.mutex);
    // The window is looked up again because its procedure has run in the meantime and may have
    // destroyed it or changed its visibility.
    if (WindowState* w = s.window(handle); w && w->visible() && !w->messageOnly) {
      qdnwin::invalidateTree(s, *w, true);
      // A new z number puts the window above top-level windows that were made while its own
      // creation messages ran.
      if (!w->isChild()) w->zOrder = s.nextZOrder++;
    }
  }
  return handle;
}

namespace {

// The first window owned by `window` (`children`: the first child of it)
// whose destruction has not begun; null.
HWND nextToDestroy(State& s, HWND window, bool children) {
  // The lock is taken anew for each search, since the messages sent between two searches may add
  // or remove windows. Skipping those marked as destroying makes the callers' loops advance,
  // because destroyTree marks a window before anything else.
  std::lock_guard<std::mutex> lock(s.mutex);
  if (children) {
    if (WindowState* w = s.window(window))
      for (HWND h : w->children)
        if (WindowState* child = s.window(h); child && !child->destroying) return h;
    return nullptr;
  }
  for (const auto& [h, other] : s.windows)
    if (other->owner == window && !other->destroying) return h;
  return nullptr;
}

// Destroys a window, its owned windows and its children: WM_DESTROY to the
// window before its children, WM_NCDESTROY after them. It takes the owned
// windows and the children one at a time rather than into lists, so that
// the destruction makes no allocation of its own, which could fail half way.
void destroyTree(HWND window) {
  State& s = State::get();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(window);
    // A procedure may call DestroyWindow again from its own WM_DESTROY. The mark makes that inner
    // call return at once, so each message is sent a single time.
    if (!w || w->destroying) return;
    w->destroying = true;
  }
  while (HWND h = nextToDestroy(s, window, false)) destroyTree(h);
  // Called while the window and its children are still in the tables, before any destruction
  // message goes to this window.
  qdnwin::windowGoing(window);
  qdnwin::sendLocal(window, WM_DESTROY, 0, 0);
  while (HWND h = nextToDestroy(s, window, true)) destroyTree(h);
  // By now the children have been taken out of the tables, while the window itself can still be
  // found, so its procedure can release its own data last.
  qdnwin::sendLocal(window, WM_NCDESTROY, 0, 0);
  if (qdnwin::destructionHook) qdnwin::destructionHook(window);

  // From here the lock is held to the end, and the window's timers, surface, posted messages and
  // tree entries go together. No other thread can see it half removed.
  std::lock_guard<std::mutex> lock(s.mutex);
  // The earlier pointer cannot be kept across the messages, because the lock was free while
  // procedures ran.
  WindowState* w = s.window(window);
  if (!w) return;
  s.killTimersOf(window);
  qdnwin::dropSurface(*w);
  // The window's thread has its queue (it made the window there): found,
  // not made.
  if (const auto queue = s.queues.find(w->threadId); queue != s.queues.end()) {
    qdnwin::ThreadQueue& q = queue->second;
    // Posted messages for this window are dropped so that the thread's loop does not later fetch
    // one for a handle that is gone. Messages for other windows keep their order.
    q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), [&](const MSG& m) { return m.hwnd == window; }),
                   q.posted.end());
  }
  if (WindowState* p = w->isChild() ? s.window(w->parent) : nullptr)
    p->children.erase(std::remove(p->children.begin(), p->children.end(), window), p->children.end());
  // Matches the increment in CreateWindowExW and must come before the erase below, which frees the
  // state that w points to.
  --w->windowClass->windows;
  s.windows.erase(window);
}

}  // namespace

QDNWIN_REFUSABLE BOOL DestroyWindow(HWND window) {
  QDNWIN_CAN_FAIL("DestroyWindow", FALSE, ERROR_ACCESS_DENIED);
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    // This block only checks. It ends before destroyTree is called, which locks the mutex itself
    // and sends messages.
    WindowState* w = existing(s, window);
    if (!w) return FALSE;
    // Only the window's own thread may destroy it.
    if (w->threadId != qdnwin::currentThreadId()) {
      qdnwin::setLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  destroyTree(window);
  return TRUE;
}

// --- The tree ----------------------------------------------------------------

QDNWIN_REFUSABLE BOOL IsWindow(HWND window) {
  QDNWIN_CANNOT_FAIL("IsWindow");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.window(window) != nullptr;
}

DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  if (!w) return 0;
  // All windows in these tables belong to this process, so the process id needs no lookup.
  if (processId) *processId = GetCurrentProcessId();
  return w->threadId;
}

QDNWIN_REFUSABLE HWND GetParent(HWND window) {
  QDNWIN_CANNOT_FAIL("GetParent");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  if (!w) return nullptr;
  // A top-level window answers with its owner. Null is thus a normal result for an unowned window,
  // and only the last error marks an invalid handle.
  return w->isChild() ? w->parent : w->owner;
}

QDNWIN_REFUSABLE BOOL IsChild(HWND parent, HWND window) {
  QDNWIN_CANNOT_FAIL("IsChild");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Climbs from the window through its parents, so a grandchild counts as well. Owner links are
  // not followed, and the window itself is not counted.
  for (WindowState* w = s.window(window); w && w->isChild(); w = s.window(w->parent))
    if (w->parent == parent) return TRUE;
  return FALSE;
}

HWND GetWindow(HWND window, UINT relation) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  if (!w) return nullptr;
  // Owner and first child are read directly from the state; only the sibling relations need the
  // ordered list built below.
  if (relation == GW_OWNER) return w->owner;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  const std::vector<HWND> list = siblingsOf(s, *w);
  const auto at = std::find(list.begin(), list.end(), window);
  if (list.empty() || at == list.end()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    // The list runs from top to bottom, so the next window is the one below and the previous one
    // the one above. Both ends answer null without setting an error.
    case GW_HWNDNEXT: return at + 1 == list.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == list.begin() ? nullptr : *(at - 1);
    default: qdnwin::setLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  // Without memory for the list of candidates, none is found.
  return qdnwin::failsWithoutMemory(HWND{}, [&]() -> HWND {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<HWND> candidates;
    // A real parent restricts the search to its direct children. Null searches the ordinary
    // top-level windows and HWND_MESSAGE the message-only ones.
    if (parent && parent != HWND_MESSAGE) {
      WindowState* p = existing(s, parent);
      if (!p) return nullptr;
      candidates = p->children;
    } else {
      std::vector<const WindowState*> list;
      for (const auto& [h, w] : s.windows)
        if (!w->isChild() && w->messageOnly == (parent == HWND_MESSAGE) && h != s.desktop) list.push_back(w.get());
      // Top-level candidates are ordered by creation, oldest first, not by z-order as in
      // GetWindow. Raising a window therefore does not change which one is found.
      std::sort(list.begin(), list.end(),
                [](const WindowState* a, const WindowState* b) { return a->serial < b->serial; });
      for (const WindowState* w : list) candidates.push_back(w->handle);
    }
    auto it = candidates.begin();
    if (childAfter) {
      // The search resumes just behind childAfter, so passing each result back in walks through
      // all the matches. A handle that is not among the candidates leaves nothing to search.
      it = std::find(candidates.begin(), candidates.end(), childAfter);
      if (it != candidates.end()) ++it;
    }
    for (; it != candidates.end(); ++it) {
      WindowState* w = s.window(*it);
      // A null class name or title matches every window. Class names are compared without regard
      // to case.
      if (className && !(IS_INTRESOURCE(className)
                             ? w->windowClass->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(className))
                             : qdnwin::sameFolded(w->windowClass->name, className)))
        continue;
      // The title must match exactly. It is compared with the stored text, so no message is sent
      // while the lock is held.
      if (windowName && w->text != windowName) continue;
      return *it;
    }
    return nullptr;
  });
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  return FindWindowExW(nullptr, nullptr, className, windowName);
}

// --- Procedures and long values ----------------------------------------------

namespace {

// The long value at `index`: one of the GWL/GWLP values or the window's
// extra bytes; false for an index outside them. Lock held.
bool readLong(const WindowState& w, int index, LONG_PTR& value) {
  // The named indexes are negative and the extra bytes start at 0, so the two ranges cannot
  // collide.
  switch (index) {
    case GWLP_WNDPROC: value = reinterpret_cast<LONG_PTR>(w.proc); return true;
    case GWLP_HINSTANCE: value = reinterpret_cast<LONG_PTR>(w.instance); return true;
    case GWLP_HWNDPARENT: value = reinterpret_cast<LONG_PTR>(w.isChild() ? w.parent : w.owner); return true;
    case GWLP_ID: value = reinterpret_cast<LONG_PTR>(w.menu); return true;
    // The cast to LONG extends the sign: a style with its top bit set, such as WS_POPUP, reads as
    // a negative value with the lower bits unchanged.
    case GWL_STYLE: value = static_cast<LONG>(w.style); return true;
    case GWL_EXSTYLE: value = static_cast<LONG>(w.exStyle); return true;
    case GWLP_USERDATA: value = w.userData; return true;
    default: break;
  }
  // The sign is tested before the cast, which would turn a negative index into a huge one. With 16
  // extra bytes and an 8-byte LONG_PTR, index 8 still fits (8 + 8 = 16), while 9 does not.
  if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w.extra.size()) return false;
  // Copied bytewise because the index may be any offset, not only one aligned for a LONG_PTR.
  std::memcpy(&value, w.extra.data() + index, sizeof value);
  return true;
}

}  // namespace

QDNWIN_REFUSABLE LONG_PTR GetWindowLongPtrW(HWND window, int index) {
  QDNWIN_CANNOT_FAIL("GetWindowLongPtrW");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  LONG_PTR value = 0;
  // A failed read leaves the value at 0, which is also a legitimate content, so the last error is
  // what tells the two apart.
  if (w && !readLong(*w, index, value)) qdnwin::setLastError(ERROR_INVALID_INDEX);
  return value;
}

QDNWIN_REFUSABLE LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  QDNWIN_CANNOT_FAIL("SetWindowLongPtrW");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  LONG_PTR old = 0;
  if (!w) return 0;
  // Reading the old value also checks the index. The copy into the extra bytes below relies on
  // this and tests no bounds of its own.
  if (!readLong(*w, index, old)) {
    qdnwin::setLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  switch (index) {
    // sendLocal reads this field for each message, so the new procedure receives the next one. The
    // old procedure is returned so that a subclass can pass messages on to it.
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
      // Sets a top-level window's owner; a child keeps its parent.
      if (!w->isChild()) w->owner = reinterpret_cast<HWND>(value);
      break;
    case GWLP_ID: w->menu = reinterpret_cast<HMENU>(value); break;
    // Only the stored bits change here: no message is sent and nothing is repainted. A caller that
    // alters the frame follows with SetWindowPos and SWP_FRAMECHANGED, which recalculates the
    // client area.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default: std::memcpy(w->extra.data() + index, &value, sizeof value); break;
  }
  return old;
}

// --- Texts -----------------------------------------------------------------

QDNWIN_REFUSABLE BOOL SetWindowTextW(HWND window, LPCWSTR text) {
  QDNWIN_CAN_FAIL("SetWindowTextW", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  if (!IsWindow(window)) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The text is set by message, so a control or subclass can handle it in its own way, and its
  // answer decides the result. The lock is not held during the call.
  return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

QDNWIN_REFUSABLE int GetWindowTextW(HWND window, LPWSTR text, int maxCount) {
  QDNWIN_CANNOT_FAIL("GetWindowTextW");
  if (!text || maxCount <= 0) return 0;
  // The buffer is ended first, so that it reads as an empty string when the window is invalid or
  // its procedure writes nothing.
  text[0] = 0;
  if (!IsWindow(window)) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The procedure supplies the text and the count. maxCount includes the terminator, as WM_GETTEXT
  // expects.
  return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(text)));
}

QDNWIN_REFUSABLE int GetWindowTextLengthW(HWND window) {
  QDNWIN_CANNOT_FAIL("GetWindowTextLengthW");
  if (!IsWindow(window)) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // Asks the procedure instead of measuring the stored text, so a control that keeps its text
  // elsewhere can answer for itself.
  return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

// --- Properties --------------------------------------------------------------

// Each property call that finds no memory for its name fails as Windows
// fails it: SetProp answers FALSE, GetProp and RemoveProp null (the
// property stays where it was).

QDNWIN_REFUSABLE BOOL SetPropW(HWND window, LPCWSTR name, HANDLE data) {
  QDNWIN_CAN_FAIL("SetPropW", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  return qdnwin::failsWithoutMemory(FALSE, [&] {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = existing(s, window);
    if (!w || !name) return FALSE;
    const std::u16string text = qdnwin::nameText(name);
    // The key is the case-folded name, so "Data" and "DATA" are one property and a second call
    // replaces the first. The spelling last used is kept beside the handle for windowInfo to list.
    w->properties[qdnwin::foldCase(text)] = WindowState::Property{text, data};
    return TRUE;
  });
}

namespace {

// The data of a property, null when the window has none of that name; with
// `remove` the property goes.
HANDLE findProp(HWND window, LPCWSTR name, bool remove) {
  return qdnwin::failsWithoutMemory(HANDLE{}, [&]() -> HANDLE {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Uses the plain lookup and not existing(), so asking a window that is gone gives null without
    // touching the last error.
    WindowState* w = s.window(window);
    if (!w || !name) return nullptr;
    auto it = w->properties.find(qdnwin::foldCase(qdnwin::nameText(name)));
    if (it == w->properties.end()) return nullptr;
    // The handle is copied out before the erase, which destroys the entry it lives in. What the
    // handle refers to is left to the caller.
    HANDLE data = it->second.data;
    if (remove) w->properties.erase(it);
    return data;
  });
}

}  // namespace

HANDLE GetPropW(HWND window, LPCWSTR name) { return findProp(window, name, false); }

HANDLE RemovePropW(HWND window, LPCWSTR name) { return findProp(window, name, true); }

namespace {

// A property name given in the ANSI code page (an atom stays one).
std::u16string wideName(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return std::u16string();
  // With a length of -1 the count includes the terminator, so "abc" gives 4. The string is made
  // that long for the second call and then cut back to 3.
  const int n = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  // At least one character is reserved, so that after a failed conversion the resize below ends at
  // 0 and does not wrap around.
  std::u16string text(static_cast<size_t>(n > 0 ? n : 1), u'\0');
  MultiByteToWideChar(CP_ACP, 0, name, -1, text.data(), n);
  text.resize(text.size() - 1);
  return text;
}

// The result may point into wide, so the caller must keep that string alive until the wide call
// returns. An atom skips the text and passes through as a pointer value.
LPCWSTR nameArgument(LPCSTR name, const std::u16string& wide) {
  return IS_INTRESOURCE(name) ? reinterpret_cast<LPCWSTR>(name) : wide.c_str();
}

}  // namespace

QDNWIN_REFUSABLE BOOL SetPropA(HWND window, LPCSTR name, HANDLE data) {
  QDNWIN_CAN_FAIL("SetPropA", FALSE, ERROR_NOT_ENOUGH_MEMORY);
  // Null must be stopped here, since nameArgument would take it for an atom.
  if (!name) return FALSE;
  return qdnwin::failsWithoutMemory(FALSE, [&] {
    const std::u16string wide = wideName(name);
    return SetPropW(window, nameArgument(name, wide), data);
  });
}

HANDLE GetPropA(HWND window, LPCSTR name) {
  if (!name) return nullptr;
  return qdnwin::failsWithoutMemory(HANDLE{}, [&] {
    // The converted name is a local of the lambda, so it outlives the call that uses it. Memory
    // running out during the conversion is turned into a null answer by the wrapper.
    const std::u16string wide = wideName(name);
    return GetPropW(window, nameArgument(name, wide));
  });
}

HANDLE RemovePropA(HWND window, LPCSTR name) {
  if (!name) return nullptr;
  return qdnwin::failsWithoutMemory(HANDLE{}, [&] {
    const std::u16string wide = wideName(name);
    return RemovePropW(window, nameArgument(name, wide));
  });
}

// --- Visibility, enabling and rectangles -------------------------------------

namespace {

// Sets or clears a style bit; when that changes it, sends `notice` with
// `noticeArg`. Answers whether the bit was set before (FALSE, too, for a
// window that does not exist).
BOOL switchStyle(HWND window, DWORD bit, bool set, UINT notice, WPARAM noticeArg) {
  bool was = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = existing(s, window);
    if (!w) return FALSE;
    // The old state is kept for the answer and for the test that follows: an unchanged bit returns
    // early, so repeated calls send no second notice.
    was = (w->style & bit) != 0;
    // A message-only window is never shown.
    if (was == set || (bit == WS_VISIBLE && w->messageOnly)) return was ? TRUE : FALSE;
    if (set) w->style |= bit;
    else w->style &= ~bit;
  }
  // Sent once the bit has changed and the lock is free, so a handler that asks for the state sees
  // the new one.
  qdnwin::sendLocal(window, notice, noticeArg, 0);
  return was ? TRUE : FALSE;
}

}  // namespace

QDNWIN_REFUSABLE BOOL ShowWindow(HWND window, int command) {
  QDNWIN_CANNOT_FAIL("ShowWindow");
  // Minimising is treated as hiding; every other command shows the window.
  const bool show = command != SW_HIDE && command != SW_MINIMIZE;
  const BOOL was = switchStyle(window, WS_VISIBLE, show, WM_SHOWWINDOW, show ? TRUE : FALSE);
  bool topLevel = false;
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Looked up afresh because the WM_SHOWWINDOW handler may have destroyed the window.
    WindowState* w = s.window(window);
    if (!w || w->messageOnly) return was;
    topLevel = !w->isChild();
    // Only a window that was hidden needs a full repaint; showing a visible one leaves its content
    // alone.
    if (show && !was) qdnwin::invalidateTree(s, *w, true);
  }
  if (!show) {
    if (was) qdnwin::windowHidden(window);
    return was;
  }
  // Showing a top-level window activates it, except for the commands that
  // say otherwise.
  const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
  // Activation does not depend on the earlier state: showing an already visible top-level window
  // still activates it, while windowShown is reported only for a real change.
  if (topLevel && activate) qdnwin::activateFor(window, WA_ACTIVE);
  if (topLevel && !was) qdnwin::windowShown(window);
  return was;
}

QDNWIN_REFUSABLE BOOL IsWindowVisible(HWND window) {
  QDNWIN_CANNOT_FAIL("IsWindowVisible");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  return w && qdnwin::reallyVisible(s, *w) ? TRUE : FALSE;
}

QDNWIN_REFUSABLE BOOL EnableWindow(HWND window, BOOL enable) {
  QDNWIN_CANNOT_FAIL("EnableWindow");
  // Answers whether the window was disabled.
  const BOOL was = switchStyle(window, WS_DISABLED, !enable, WM_ENABLE, enable ? TRUE : FALSE);
  // The style bit is WS_DISABLED, so the sense is reversed: was is TRUE for a window that was
  // already disabled, and this follow-up runs only when the call really disabled it.
  if (!enable && !was) qdnwin::windowDisabled(window);
  return was;
}

QDNWIN_REFUSABLE BOOL IsWindowEnabled(HWND window) {
  QDNWIN_CANNOT_FAIL("IsWindowEnabled");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  return w && w->enabled() ? TRUE : FALSE;
}

QDNWIN_REFUSABLE BOOL GetWindowRect(HWND window, LPRECT rect) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("GetWindowRect");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  if (!w || !rect) return FALSE;
  // The corner comes from windowOrigin and not from the stored rectangle, which for a child is not
  // in screen coordinates. Only the width and height are taken from the state.
  const POINT o = qdnwin::windowOrigin(s, *w);
  *rect = RECT{o.x, o.y, o.x + w->width(), o.y + w->height()};
  return TRUE;
}

QDNWIN_REFUSABLE BOOL GetClientRect(HWND window, LPRECT rect) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("GetClientRect");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = existing(s, window);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->clientWidth(), w->clientHeight()};
  return TRUE;
}

namespace {

// Moves a window in its siblings' z-order: HWND_TOP (and HWND_TOPMOST) to
// the top, HWND_BOTTOM to the bottom, another window's handle just below
// that window. Lock held.
void restack(State& s, WindowState& w, HWND after) {
  std::vector<HWND> order = siblingsOf(s, w);
  // The window is taken out first, so that a position found below refers to the order without it.
  order.erase(std::remove(order.begin(), order.end(), w.handle), order.end());
  // The end of the list is the bottom, and it stays the choice for HWND_BOTTOM.
  auto at = order.end();
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) at = order.begin();
  else if (after != HWND_BOTTOM) {
    at = std::find(order.begin(), order.end(), after);
    // A handle that is not a sibling leaves the order as it was, since nothing has been written
    // back yet.
    if (at == order.end()) return;
    ++at;
  }
  order.insert(at, w.handle);
  if (w.isChild()) {
    // For children the vector itself is the z-order, so storing it completes the move without any
    // numbering.
    if (WindowState* p = s.window(w.parent)) p->children = order;
    return;
  }
  // Renumbered from the top down.
  uint64_t z = s.nextZOrder + order.size();
  s.nextZOrder = z + 1;
  for (HWND h : order)
    if (WindowState* o = s.window(h)) o->zOrder = z--;
}

}  // namespace

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  if (!IsWindow(window)) return FALSE;
  // The window (its procedure, or a subclass of it) may change the move
  // before it is made.
  if (!(flags & SWP_NOSENDCHANGING)) {
    WINDOWPOS pos{window, insertAfter, x, y, width, height, flags};
    // Sent without the lock. The handler edits pos in place, and all its fields except the window
    // handle are read back, so it can also change the flags that steer the steps below.
    qdnwin::sendLocal(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    insertAfter = pos.hwndInsertAfter;
    x = pos.x;
    y = pos.y;
    width = pos.cx;
    height = pos.cy;
    flags = pos.flags;
  }
  bool moved = false;
  bool sized = false;
  bool topLevel = false;
  RECT r{};
  {
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = existing(s, window);
    // The window is checked again because the handler may have destroyed it. The desktop is
    // refused and cannot be moved.
    if (!w || window == s.desktop) return FALSE;
    r = w->rect;
    if (!(flags & SWP_NOMOVE)) {
      // Both flags compare with the old rectangle, so asking for the present place sends no
      // WM_MOVE. A window at (10,10), 100 by 50, given (20,10) and 100 by 80, is both moved and
      // sized and ends as {20,10,120,90}.
      moved = x != r.left || y != r.top;
      r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
    }
    if (!(flags & SWP_NOSIZE)) {
      sized = width != r.right - r.left || height != r.bottom - r.top;
      // The size is applied from the corner that may just have moved, which is why the move is
      // handled first. Negative sizes become 0.
      r.right = r.left + std::max(width, 0);
      r.bottom = r.top + std::max(height, 0);
    }
    w->rect = r;
    topLevel = !w->isChild() && !w->messageOnly;
    if (!(flags & SWP_NOZORDER)) restack(s, *w, insertAfter);
  }
  if (sized || (flags & SWP_FRAMECHANGED)) {
    // The client area must match the new rectangle before the tree is invalidated. recalcClient
    // runs outside the lock, so the window is looked up once more afterwards.
    qdnwin::recalcClient(window);
    State& s = State::get();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (WindowState* w = s.window(window)) qdnwin::invalidateTree(s, *w, true);
  }
  // Shown without activating, so that SWP_NOACTIVATE is respected; the test below alone decides on
  // activation.
  if (flags & SWP_SHOWWINDOW) ShowWindow(window, SW_SHOWNA);
  if (flags & SWP_HIDEWINDOW) ShowWindow(window, SW_HIDE);
  if (topLevel && !(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && IsWindowVisible(window))
    qdnwin::activateFor(window, WA_ACTIVE);
  // The notices come last, when rectangle, client area, z-order and visibility are settled, so a
  // handler reads the final state. WM_MOVE goes before WM_SIZE.
  if (moved) qdnwin::sendLocal(window, WM_MOVE, 0, MAKELPARAM(r.left, r.top));
  if (sized) qdnwin::sendLocal(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(r.right - r.left, r.bottom - r.top));
  return TRUE;
}

QDNWIN_REFUSABLE BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // Windows fails it only for a window (or a block) that does not exist.
  QDNWIN_CANNOT_FAIL("MoveWindow");
  // SWP_NOZORDER makes the null insertAfter meaningless; without the flag it would equal HWND_TOP
  // and raise the window.
  const BOOL done = SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (done && repaint) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  return done;
}

// --- Automation ----------------------------------------------------------------

namespace winauto {

// Lists children and message-only windows as well as top-level ones, in the order of their
// creation, which keeps the result steady when windows are raised.
std::vector<HWND> listWindows() {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<const WindowState*> list;
  for (const auto& [h, w] : s.windows)
    if (h != s.desktop) list.push_back(w.get());
  std::sort(list.begin(), list.end(), [](const WindowState* a, const WindowState* b) { return a->serial < b->serial; });
  std::vector<HWND> out;
  for (const WindowState* w : list) out.push_back(w->handle);
  return out;
}

bool windowInfo(HWND window, WindowInfo& info) {
  // The MFC map has a lock of its own, taken before the windows' one.
  std::string mfcClass = qdnwin::mfcClassName(window);
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) return false;
  // Clears whatever the caller's structure held, so the property list starts empty when it is
  // reused. The MFC name has to be stored after this.
  info = WindowInfo{};
  info.mfcClass = std::move(mfcClass);
  info.handle = w->handle;
  info.className = qdnwin::toUtf8(w->windowClass->name);
  info.text = qdnwin::toUtf8(w->text);
  info.style = w->style;
  info.exStyle = w->exStyle;
  info.parent = w->isChild() ? w->parent : nullptr;
  info.owner = w->owner;
  info.messageOnly = w->messageOnly;
  info.visible = w->visible();
  info.enabled = w->enabled();
  info.rect = w->rect;
  info.threadId = w->threadId;
  info.instance = w->instance;
  info.procedure = w->proc;
  // The map's key is the folded name, so the entry's own spelling is listed instead.
  for (const auto& [key, p] : w->properties) info.properties.push_back(qdnwin::toUtf8(p.name));
  return true;
}

std::vector<HWND> findWindows(const std::string& className, const std::string& text) {
  std::vector<HWND> out;
  // Works on a snapshot of handles, and windowInfo takes the lock again for each one. A window
  // destroyed in between is simply skipped.
  for (HWND h : listWindows()) {
    WindowInfo info;
    if (!windowInfo(h, info)) continue;
    // An empty argument matches everything. The class is compared without regard to case, as in
    // FindWindowExW, and the text exactly.
    if (!className.empty() && qdnwin::foldCase(qdnwin::toUtf16(info.className)) != qdnwin::foldCase(qdnwin::toUtf16(className)))
      continue;
    if (!text.empty() && info.text != text) continue;
    out.push_back(h);
  }
  return out;
}

HWND findWindow(const std::string& className, const std::string& text) {
  const std::vector<HWND> found = findWindows(className, text);
  // The list is in creation order, so the oldest matching window is the one returned.
  return found.empty() ? nullptr : found.front();
}

std::vector<std::string> listClasses() {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<std::string> out;
  // Names appear in the order of registration, and one name can appear more than once when several
  // instances registered it.
  for (const auto& c : s.classes) out.push_back(qdnwin::toUtf8(c->name));
  return out;
}

}  // namespace winauto
