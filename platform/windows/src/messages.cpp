// Message queues: sending, posting, retrieving and dispatching messages,
// and the default window procedure.

#include <windows.h>
#include <winauto.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "winstate.h"

using qdnwin::SentMessage;
using qdnwin::State;
using qdnwin::ThreadQueue;
using qdnwin::WindowState;

namespace {

// Carries window messages between threads through one shared State, whose mutex guards the queues
// and is released while window procedures run. Posting stores a MSG in the target thread's queue;
// sending runs the procedure directly for a window of the same thread, and otherwise queues a
// pointer and blocks until the owner has handled it. Retrieval goes through peekOne, which also
// lets a thread answer what others sent to it. A message loop calls GetMessageW, TranslateMessage
// and then DispatchMessageW, which finds the window's procedure. Blocking waits watch the queue's
// generation number, so a wake-up counts only if that number has changed.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// Handles the first message that another thread sent to the calling
// thread, if any; `lock` is released while the procedure runs. True when
// one was handled.
bool handleOneSent(State& s, std::unique_lock<std::mutex>& lock) {
  // The caller must hold `lock`. The message is popped before the lock is released, so a procedure
  // that itself retrieves or sends messages does not handle the same one again.
  ThreadQueue& q = s.queue(qdnwin::currentThreadId());
  if (q.sent.empty()) return false;
  SentMessage* sm = q.sent.front();
  q.sent.pop_front();
  lock.unlock();
  const LRESULT result = qdnwin::sendLocal(sm->window, sm->message, sm->wParam, sm->lParam);
  lock.lock();
  // The SentMessage lives on the sender's stack. The lock is held from setting `done` until after
  // `sm->sender` is read, so the sender cannot return and end the object's life in between.
  sm->result = result;
  sm->done = true;
  s.wake(sm->sender);
  return true;
}

// BadFilter is kept apart from Nothing because GetMessageW answers -1 for it, where it would
// otherwise go on waiting.
enum class Peek { Found, Nothing, BadFilter };

// The calling thread's next message: messages sent from other threads are
// handled first, then posted messages, WM_QUIT and due timers are looked at
// in that order.
Peek peekOne(MSG* out, HWND filter, UINT filterMin, UINT filterMax, UINT flags) {
  State& s = State::get();
  const DWORD me = qdnwin::currentThreadId();
  const bool remove = (flags & PM_REMOVE) != 0;
  std::unique_lock<std::mutex> lock(s.mutex);
  // Runs until no sent message is left. The lock is dropped for each one, so whatever depends on
  // windows or the queue has to be looked up after this loop; a handled message may have destroyed
  // the filter window.
  while (handleOneSent(s, lock)) {
  }
  if (filter && filter != kThreadMessagesOnly && !s.window(filter)) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return Peek::BadFilter;
  }
  ThreadQueue& q = s.queue(me);
  // Takes the oldest posted message that passes both filters; those skipped keep their place and
  // order. Erasing invalidates the iterator, which is harmless only because the function returns
  // at once.
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    if (!qdnwin::inMessageFilter(it->message, filterMin, filterMax) || !qdnwin::passesWindowFilter(s, it->hwnd, filter)) continue;
    *out = *it;
    if (remove) q.posted.erase(it);
    return Peek::Found;
  }
  if (qdnwin::takeInput(s, me, filter, filterMin, filterMax, remove, *out)) {
    const UINT m = out->message;
    const bool press = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                       m == WM_RBUTTONDBLCLK;
    // A press in an inactive top-level window activates it first, unless
    // the window answers WM_MOUSEACTIVATE that it is not to be activated
    // (a drop-down list).
    if (remove && press && qdnwin::topLevelOf(s, out->hwnd) != s.active) {
      // The lock must go before SendMessageW, which takes the same non-recursive mutex. Both
      // handles are read first, while the window state is still guarded. A mere peek without
      // PM_REMOVE never gets here, so looking at a press activates nothing.
      const HWND target = out->hwnd;
      const HWND top = qdnwin::topLevelOf(s, target);
      lock.unlock();
      const LRESULT how =
          SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELONG(HTCLIENT, static_cast<WORD>(m)));
      if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT) qdnwin::activateFor(target, WA_CLICKACTIVE);
    }
    return Peek::Found;
  }
  // WM_QUIT is reported whatever the filters are, but only when no matching posted message or
  // input was found. Without PM_REMOVE the flag stays set and the next call reports it again.
  if (q.quit) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, static_cast<DWORD>(s.clock.tickMs), POINT{}};
    if (remove) q.quit = false;
    return Peek::Found;
  }
  // Painting that is due comes before the timers; WM_PAINT stays until the
  // window is painted.
  if (qdnwin::inMessageFilter(WM_PAINT, filterMin, filterMax)) {
    // `remove` plays no part here: WM_PAINT is made up from the window's state and is not stored
    // in a queue.
    if (HWND h = qdnwin::paintDue(s, me, filter)) {
      *out = MSG{h, WM_PAINT, 0, 0, static_cast<DWORD>(s.clock.tickMs), s.cursor};
      return Peek::Found;
    }
  }
  return qdnwin::takeDueTimer(s, me, filter, filterMin, filterMax, remove, *out) ? Peek::Found : Peek::Nothing;
}

}  // namespace

namespace qdnwin {

// A range of 0 to 0 means no filter. Otherwise both ends are included: with 0x0200 to 0x0209,
// 0x0200 and 0x0209 pass and 0x020A does not.
bool inMessageFilter(UINT message, UINT filterMin, UINT filterMax) {
  if (filterMin == 0 && filterMax == 0) return true;
  return message >= filterMin && message <= filterMax;
}

// Climbs from the message's window through its parents, so a filter on a window also lets through
// messages for its children at any depth. The climb stops at the first window that is not a child.
// It reads window state without locking, so the caller holds the mutex, as peekOne does.
bool passesWindowFilter(State& s, HWND window, HWND filter) {
  if (!filter) return true;
  if (filter == kThreadMessagesOnly) return window == nullptr;
  for (WindowState* w = s.window(window); w; w = w->isChild() ? s.window(w->parent) : nullptr)
    if (w->handle == filter) return true;
  return false;
}

}  // namespace qdnwin

QDNWIN_REFUSABLE LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QDNWIN_CANNOT_FAIL("DefWindowProcW");
  State& s = State::get();
  // Cases that touch a WindowState lock the mutex themselves. WM_CLOSE and the default case call
  // on without it.
  switch (message) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // A window name can be a resource number in place of a pointer; reading that as text would
      // access an invalid address.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (WindowState* w = s.window(window)) w->text = cs->lpszName;
      }
      // TRUE lets the creation go on; FALSE in answer to WM_NCCREATE would cancel it.
      return TRUE;
    }
    case WM_SETTEXT: {
      std::lock_guard<std::mutex> lock(s.mutex);
      WindowState* w = s.window(window);
      if (!w) return FALSE;
      const auto* text = reinterpret_cast<LPCWSTR>(lParam);
      w->text = text ? text : u"";
      // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both have to be set. A
      // window with only WS_BORDER shows no title and needs no new frame.
      if ((w->style & WS_CAPTION) == WS_CAPTION) w->framePending = true;
      return TRUE;
    }
    case WM_GETTEXT: {
      std::lock_guard<std::mutex> lock(s.mutex);
      WindowState* w = s.window(window);
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!w || !buffer || wParam == 0) return 0;
      // wParam counts the terminator too. With wParam 5 and the text "Window", n is min(6, 4) = 4:
      // "Wind" is copied, the zero goes to buffer[4] and 4 is returned. The test for wParam 0
      // above keeps the subtraction from wrapping round to a huge size.
      const size_t n = std::min(w->text.size(), static_cast<size_t>(wParam - 1));
      std::copy(w->text.begin(), w->text.begin() + static_cast<std::ptrdiff_t>(n), buffer);
      buffer[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      std::lock_guard<std::mutex> lock(s.mutex);
      WindowState* w = s.window(window);
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    // A window that wants to stay open has to handle WM_CLOSE itself and not pass it on to here.
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return qdnwin::defaultProc(window, message, wParam, lParam);
  }
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Runs the procedure it is given, not the one the window has now, which is how a subclass hands
  // a message to the procedure it replaced.
  return qdnwin::callProc(procedure, window, message, wParam, lParam);
}

QDNWIN_REFUSABLE LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  QDNWIN_CANNOT_FAIL("SendMessageW");
  State& s = State::get();
  const DWORD me = qdnwin::currentThreadId();
  std::unique_lock<std::mutex> lock(s.mutex);
  WindowState* w = s.window(window);
  if (!w) {
    qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The desktop window belongs to no thread: the caller's thread runs its
  // procedure.
  if (w->threadId == me || w->threadId == 0) {
    // The procedure is copied while the lock is held, as `w` may no longer be valid once it is
    // released. The procedure runs unlocked because it may call back into functions that lock the
    // mutex.
    const WNDPROC proc = w->proc;
    lock.unlock();
    return qdnwin::callProc(proc, window, message, wParam, lParam);
  }
  // Another thread's window: queue the message for that thread and wait,
  // handling what is sent to this thread meanwhile (two threads sending to
  // each other do not wait for ever).
  SentMessage sm;
  sm.window = window;
  sm.message = message;
  sm.wParam = wParam;
  sm.lParam = lParam;
  sm.sender = me;
  const DWORD target = w->threadId;
  // The queue holds a pointer to this local object, so the function must not return before `done`
  // is set.
  s.queue(target).sent.push_back(&sm);
  s.wake(target);
  ThreadQueue& mine = s.queue(me);
  while (!sm.done) {
    if (handleOneSent(s, lock)) continue;
    // Read under the lock right after no sent message was found, and the lock is held until the
    // wait begins, so a message arriving in between cannot be missed. After each wake-up the loop
    // looks for sent messages again before it sleeps.
    const uint64_t generation = mine.generation;
    mine.wake.wait(lock, [&] { return sm.done || mine.generation != generation; });
  }
  return sm.result;
}

QDNWIN_REFUSABLE BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The automation can have this call refused; it then answers FALSE with this error code.
  QDNWIN_CAN_FAIL("PostMessageW", FALSE, ERROR_NOT_ENOUGH_QUOTA);
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Without a window the message goes to the calling thread's own queue, as a thread message.
  DWORD target = qdnwin::currentThreadId();
  if (window) {
    WindowState* w = s.window(window);
    if (!w) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    target = w->threadId;
  }
  // The time comes from the layer's clock, and the position is left at zero.
  s.queue(target).posted.push_back(MSG{window, message, wParam, lParam, static_cast<DWORD>(s.clock.tickMs), POINT{}});
  s.wake(target);
  return TRUE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only a thread that has a queue (it used messages or owns windows) can
  // receive thread messages.
  if (!s.queues.count(threadId)) {
    qdnwin::setLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  // The null window marks a thread message. DispatchMessageW drops such messages, so the receiving
  // loop has to act on them itself.
  s.queue(threadId).posted.push_back(MSG{nullptr, message, wParam, lParam, static_cast<DWORD>(s.clock.tickMs), POINT{}});
  s.wake(threadId);
  return TRUE;
}

QDNWIN_REFUSABLE void PostQuitMessage(int exitCode) {
  QDNWIN_CANNOT_FAIL("PostQuitMessage");
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  ThreadQueue& q = s.queue(qdnwin::currentThreadId());
  // A flag and not a posted message: messages already posted are still retrieved before an
  // unfiltered loop ends. A second call before WM_QUIT is taken only replaces the exit code.
  q.quit = true;
  q.quitCode = exitCode;
  s.wake(qdnwin::currentThreadId());
}

QDNWIN_REFUSABLE BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  QDNWIN_CANNOT_FAIL("PeekMessageW");
  if (!message) return FALSE;
  // A bad filter and an empty queue both answer FALSE; for the bad filter peekOne has set the last
  // error.
  return peekOne(message, window, filterMin, filterMax, removeFlags) == Peek::Found ? TRUE : FALSE;
}

BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  State& s = State::get();
  const DWORD me = qdnwin::currentThreadId();
  for (;;) {
    uint64_t generation = 0;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      // Taken before peekOne looks, so nothing is lost between looking and waiting. If this reads
      // 7 and another thread's post changes the generation after peekOne found nothing, the wait
      // below sees a number other than 7 and ends at once.
      generation = s.queue(me).generation;
    }
    switch (peekOne(message, window, filterMin, filterMax, PM_REMOVE)) {
      // WM_QUIT is the one message that answers FALSE, which ends the usual loop. The -1 for a bad
      // filter is not zero, so a loop that tests only for truth would carry on.
      case Peek::Found: return message->message == WM_QUIT ? FALSE : TRUE;
      case Peek::BadFilter: return -1;
      case Peek::Nothing: break;
    }
    // Nothing to do. While the browser still owes the thread a reply or a
    // page, wait for it (in real time: the browser does not run on the
    // layer's clock) before the host may move its clock on.
    if (qdnwin::web::awaiting(me)) {
      std::unique_lock<std::mutex> lock(s.mutex);
      ThreadQueue& q = s.queue(me);
      // The 20 ms limit makes the loop ask `awaiting` again even if nothing wakes the queue.
      q.wake.wait_for(lock, std::chrono::milliseconds(20), [&] { return q.generation != generation; });
      continue;
    }
    // The host may move its clock on (vorlane-host jumps to the next
    // timer); otherwise wait for another thread or the clock.
    std::function<bool()> idle;
    {
      std::lock_guard<std::mutex> lock(s.mutex);
      // The handler is copied under the lock and called without it, so it can call into the layer,
      // or be replaced meanwhile, without a deadlock. When it answers true the queue is looked at
      // again.
      idle = s.idleHandler;
    }
    if (idle && idle()) continue;
    std::unique_lock<std::mutex> lock(s.mutex);
    ThreadQueue& q = s.queue(me);
    q.wake.wait(lock, [&] { return q.generation != generation; });
  }
}

QDNWIN_REFUSABLE BOOL TranslateMessage(const MSG* message) {
  QDNWIN_CANNOT_FAIL("TranslateMessage");
  if (!message) return FALSE;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN && message->message != WM_KEYUP &&
      message->message != WM_SYSKEYUP)
    return FALSE;
  // Releasing a key counts as translated but posts no character.
  if (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) return TRUE;
  const WPARAM key = message->wParam;
  // GetKeyState gives a negative value while a key is down; its lowest bit is the toggle state,
  // used for Caps Lock.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  WPARAM ch = 0;
  // Ctrl with a letter gives a control character: for C, 67 - 65 + 1 = 3. With Alt held too, it is
  // treated as a plain letter. Shift and Caps Lock cancel each other, so with both, B becomes 66 -
  // 65 + 97 = 98, 'b'. VK_PACKET carries its character in bits 32 to 47 of lParam. Where no case
  // applies, `ch` stays 0 and nothing is posted.
  if (key >= 'A' && key <= 'Z' && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) ch = key - 'A' + 1;
  else if (key >= 'A' && key <= 'Z') ch = (shift != caps) ? key : key - 'A' + 'a';
  else if (key >= '0' && key <= '9' && !shift) ch = key;
  else if (key == VK_SPACE || key == VK_RETURN || key == VK_BACK || key == VK_TAB || key == VK_ESCAPE) ch = key;
  else if (key == VK_PACKET) ch = static_cast<WPARAM>((static_cast<uint64_t>(message->lParam) >> 32) & 0xFFFF);
  if (ch) {
    // As peekOne looks at posted messages before input, an unfiltered loop gets the character
    // before the next key press.
    PostMessageW(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch, message->lParam);
  }
  return TRUE;
}

QDNWIN_REFUSABLE LRESULT DispatchMessageW(const MSG* message) {
  QDNWIN_CANNOT_FAIL("DispatchMessageW");
  if (!message) return 0;
  State& s = State::get();
  if (message->message == WM_TIMER && message->lParam) {
    // A timer procedure is called only while its timer is still set: a
    // timer killed after its WM_TIMER was taken does not run.
    auto proc = reinterpret_cast<TIMERPROC>(message->lParam);
    {
      // The lock ends with this block, before the procedure runs, since a timer procedure may well
      // set or kill timers.
      std::lock_guard<std::mutex> lock(s.mutex);
      if (!qdnwin::timerIsSet(s, message->hwnd, message->wParam, proc, qdnwin::currentThreadId())) return 0;
    }
    const qdnwin::ObservedRun run(reinterpret_cast<const void*>(proc));
    proc(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  if (!message->hwnd) return 0;
  WNDPROC proc = nullptr;
  DWORD savedPos = 0;
  LONG savedTime = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    WindowState* w = s.window(message->hwnd);
    if (!w) {
      qdnwin::setLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    proc = w->proc;
    // Saved and put back afterwards because dispatching can nest: a procedure that runs its own
    // message loop gets its own message's position and time back when the inner dispatch returns.
    savedPos = s.messagePos;
    savedTime = s.messageTime;
    // x goes in the low word and y in the high word: (10, 20) gives 20 * 65536 + 10 = 1310730.
    // Negative coordinates keep their sign if each half is read back as a signed 16-bit number.
    s.messagePos = static_cast<DWORD>(MAKELONG(static_cast<WORD>(message->pt.x), static_cast<WORD>(message->pt.y)));
    s.messageTime = static_cast<LONG>(message->time);
  }
  const LRESULT result = message->message == WM_PAINT
                             ? qdnwin::dispatchPaint(message->hwnd, proc)
                             : qdnwin::callProc(proc, message->hwnd, message->message, message->wParam, message->lParam);
  // The window is not touched again from here on, as its procedure may have destroyed it.
  std::lock_guard<std::mutex> lock(s.mutex);
  s.messagePos = savedPos;
  s.messageTime = savedTime;
  return result;
}

DWORD GetMessagePos(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.messagePos;
}

LONG GetMessageTime(void) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.messageTime;
}

BOOL InSendMessage(void) { return FALSE; }

BOOL WaitMessage(void) {
  MSG msg{};
  // The message found stays queued for the next retrieval. Messages sent by other threads are
  // nevertheless handled during this peek.
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
  State& s = State::get();
  std::unique_lock<std::mutex> lock(s.mutex);
  ThreadQueue& q = s.queue(qdnwin::currentThreadId());
  const uint64_t generation = q.generation;
  q.wake.wait(lock, [&] { return q.generation != generation; });
  return TRUE;
}

DWORD GetQueueStatus(UINT flags) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  const DWORD me = qdnwin::currentThreadId();
  ThreadQueue& q = s.queue(me);
  DWORD status = 0;
  if (!q.posted.empty()) status |= QS_POSTMESSAGE;
  if (!q.sent.empty()) status |= QS_SENDMESSAGE;
  for (const qdnwin::InputEvent& e : q.input)
    status |= (e.message >= WM_MOUSEFIRST && e.message <= WM_MOUSELAST) ? QS_MOUSEBUTTON : QS_KEY;
  if (qdnwin::paintDue(s, me, nullptr)) status |= QS_PAINT;
  // Only the kinds asked for are reported, the same in both halves. A posted message and due
  // painting give 0x08 | 0x20 = 0x28, so the result is 0x00280028.
  status &= flags;
  return (status << 16) | status;
}

namespace {

// Guards the registered names and the next number; they are independent of State and its mutex.
std::mutex gRegisteredMutex;

}  // namespace

QDNWIN_REFUSABLE UINT RegisterWindowMessageW(LPCWSTR name) {
  QDNWIN_CAN_FAIL("RegisterWindowMessageW", 0, ERROR_NOT_ENOUGH_MEMORY);
  if (!name || !name[0]) {
    qdnwin::setLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // One number per name (case ignored) for the life of the process, from
  // 0xC000 up, as window class atoms.
  return qdnwin::failsWithoutMemory(UINT{0}, [&] {
    static auto* names = new std::map<std::u16string, UINT>;
    static UINT next = 0xC000;
    std::lock_guard<std::mutex> lock(gRegisteredMutex);
    // emplace leaves an existing entry alone and returns it. If "Foo" comes first it gets 0xC000,
    // "FOO" then gets 0xC000 as well, and "Bar" gets 0xC001. The counter moves only after a name
    // was added, so a failed insertion uses up no number.
    auto [it, added] = names->emplace(qdnwin::foldCase(name), next);
    if (added) ++next;
    return it->second;
  });
}

UINT RegisterWindowMessageA(LPCSTR name) {
  // Passed on so that the wide version sets the error for a missing name.
  if (!name) return RegisterWindowMessageW(nullptr);
  return qdnwin::failsWithoutMemory(UINT{0}, [&] {
    const std::string text(name);
    // Each char is widened by itself, so an ASCII name gets the same number from both versions.
    return RegisterWindowMessageW(std::u16string(text.begin(), text.end()).c_str());
  });
}

namespace winauto {

size_t pendingMessages(DWORD threadId) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // find adds no entry, so asking about a thread without a queue changes nothing and gives 0.
  auto it = s.queues.find(threadId);
  if (it == s.queues.end()) return 0;
  // Two posted messages, one sent and a pending quit make 4. Due timers and painting are not
  // counted.
  return it->second.posted.size() + it->second.sent.size() + it->second.input.size() + (it->second.quit ? 1 : 0);
}

void setIdleHandler(std::function<bool()> handler) {
  State& s = State::get();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Takes effect when GetMessageW next finds nothing to do; a thread that is already waiting is
  // not woken.
  s.idleHandler = std::move(handler);
}

}  // namespace winauto
