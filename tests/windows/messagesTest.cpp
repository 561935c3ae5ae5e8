// Message queues of the Windows layer: posting, sending, retrieving and
// dispatching, on one thread and across threads.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wintest::pumpAll();
    wintest::clearLog();
  }
  void TearDown() override { wintest::pumpAll(); }
};

TEST_F(MessagesTest, PostedMessagesComeInOrderAndPeekCanLeaveThemQueued) {
  TestWindow window;
  const HWND h = window.handle();
  for (UINT i = 0; i < 3; ++i) ASSERT_TRUE(PostMessageW(h, WM_USER + 10 + i, i, 0));
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 10u);
  for (UINT i = 0; i < 3; ++i) {
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, h);
    EXPECT_EQ(msg.message, WM_USER + 10 + i);
    EXPECT_EQ(msg.wParam, i);
  }
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, FiltersChooseByMessageRangeAndWindow) {
  TestWindow parent(nullptr, WS_POPUP);
  TestWindow child(parent.handle(), WS_CHILD);
  TestWindow other;
  PostMessageW(other.handle(), WM_USER + 1, 0, 0);
  PostMessageW(child.handle(), WM_USER + 2, 0, 0);
  PostMessageW(nullptr, WM_APP + 1, 0, 0);  // a thread message
  PostMessageW(parent.handle(), WM_USER + 3, 0, 0);

  struct Row {
    const char* name;
    HWND filter;
    UINT min, max;
    UINT expected;  // 0: nothing
  };
  const HWND threadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));
  const Row rows[] = {
      {"a window and its children", parent.handle(), 0, 0, WM_USER + 2},
      {"thread messages only", threadOnly, 0, 0, WM_APP + 1},
      {"a range", nullptr, WM_USER + 3, WM_USER + 3, WM_USER + 3},
      {"a range with nothing in it", nullptr, WM_KEYDOWN, WM_KEYUP, 0},
      {"any", nullptr, 0, 0, WM_USER + 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MSG msg{};
    const BOOL found = PeekMessageW(&msg, row.filter, row.min, row.max, PM_NOREMOVE);
    EXPECT_EQ(found != FALSE, row.expected != 0);
    if (found) {
      EXPECT_EQ(msg.message, row.expected);
    }
  }
}

TEST_F(MessagesTest, GetMessageEndsWithQuitAfterThePostedMessages) {
  TestWindow window;
  PostMessageW(window.handle(), WM_USER + 5, 0, 0);
  PostQuitMessage(3);
  MSG msg{};
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 5u);
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(0x4), 0, 0), -1);
}

TEST_F(MessagesTest, DispatchCallsTheProcedureOfALiveWindowOnly) {
  HWND gone = nullptr;
  {
    TestWindow window;
    gone = window.handle();
    MSG msg{window.handle(), WM_USER + 1, 0, 0, 0, POINT{}};
    EXPECT_EQ(DispatchMessageW(&msg), 1234);
    PostMessageW(gone, WM_USER + 7, 0, 0);
  }
  // Messages for a destroyed window leave the queue with it.
  MSG msg{};
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  msg = MSG{gone, WM_USER + 1, 0, 0, 0, POINT{}};
  EXPECT_EQ(DispatchMessageW(&msg), 0);
  EXPECT_FALSE(PostMessageW(gone, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// What the run observer is told: the code and whether a run starts.
std::vector<std::pair<const void*, bool>> gObservedRuns;
void recordRun(const void* code, bool entering) { gObservedRuns.emplace_back(code, entering); }

// A procedure that sends its window WM_USER + 1 when it gets WM_USER + 2,
// and throws at WM_USER + 3.
LRESULT CALLBACK nestingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 2) return SendMessageW(window, WM_USER + 1, 0, 0);
  if (message == WM_USER + 3) throw std::runtime_error("thrown by a window procedure");
  return wintest::recordingProc(window, message, wParam, lParam);
}

void CALLBACK observedTimerProc(HWND, UINT, UINT_PTR, DWORD) {}

// The observer of runs is told of each window or timer procedure that the
// layer calls, at its start and at its end, a run within a run too, and a
// run that ends by an exception; unset, it is told of none.
TEST_F(MessagesTest, TheRunObserverIsToldOfEachProcedureRunItsNestedRunsAndOnesThatThrow) {
  WNDCLASSEXW wc = wintest::classOf(u"WinTestNesting", &nestingProc);
  RegisterClassExW(&wc);
  const HWND window = CreateWindowExW(0, u"WinTestNesting", u"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                                      wintest::testInstance(), nullptr);
  ASSERT_NE(window, nullptr);
  const UINT_PTR timer = SetTimer(nullptr, 0, 1000, &observedTimerProc);
  ASSERT_NE(timer, 0u);
  const void* proc = reinterpret_cast<const void*>(&nestingProc);
  const void* timerProc = reinterpret_cast<const void*>(&observedTimerProc);
  gObservedRuns.clear();
  winauto::setRunObserver(&recordRun);
  EXPECT_EQ(SendMessageW(window, WM_USER + 2, 0, 0), 1234);
  EXPECT_THROW(SendMessageW(window, WM_USER + 3, 0, 0), std::runtime_error);
  MSG tick{nullptr, WM_TIMER, timer, reinterpret_cast<LPARAM>(&observedTimerProc), 0, POINT{}};
  DispatchMessageW(&tick);
  EXPECT_EQ(CallWindowProcW(&nestingProc, window, WM_USER + 1, 0, 0), 1234);
  winauto::setRunObserver(nullptr);
  SendMessageW(window, WM_USER + 1, 0, 0);
  const std::vector<std::pair<const void*, bool>> expected = {
      {proc, true},      {proc, true},       {proc, false}, {proc, false}, {proc, true},
      {proc, false},     {timerProc, true},  {timerProc, false},
      {proc, true},      {proc, false},
  };
  EXPECT_EQ(gObservedRuns, expected);
  KillTimer(nullptr, timer);
  DestroyWindow(window);
}

TEST_F(MessagesTest, TheDefaultProcedureClosesByDestroying) {
  TestWindow window;
  SendMessageW(window.handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window.handle()));
}

TEST_F(MessagesTest, TranslateTurnsCharacterKeysIntoCharacters) {
  TestWindow window;
  struct Row {
    const char* name;
    WPARAM key;
    bool shift;
    WPARAM expected;  // 0: no character
  };
  const Row rows[] = {
      {"letter", 'A', false, 'a'}, {"letter with shift", 'A', true, 'A'}, {"digit", '7', false, '7'},
      {"return", VK_RETURN, false, '\r'}, {"arrow", VK_LEFT, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    winauto::setKeyDown(VK_SHIFT, row.shift);
    MSG key{window.handle(), WM_KEYDOWN, row.key, 1, 0, POINT{}};
    EXPECT_TRUE(TranslateMessage(&key));
    MSG msg{};
    const BOOL found = PeekMessageW(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE);
    EXPECT_EQ(found != FALSE, row.expected != 0);
    if (found) {
      EXPECT_EQ(msg.wParam, row.expected);
    }
  }
  winauto::releaseAllKeys();
  MSG other{window.handle(), WM_USER, 0, 0, 0, POINT{}};
  EXPECT_FALSE(TranslateMessage(&other));
}

TEST_F(MessagesTest, AnIdleHandlerRunsBeforeGetMessageWaits) {
  TestWindow window;
  int calls = 0;
  winauto::setIdleHandler([&] {
    ++calls;
    return PostMessageW(window.handle(), WM_USER + 9, 0, 0) != FALSE;
  });
  MSG msg{};
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  winauto::setIdleHandler(nullptr);
  EXPECT_EQ(msg.message, WM_USER + 9u);
  EXPECT_EQ(calls, 1);
}

// --- Across threads ------------------------------------------------------------

class MessagesThreadTest : public MessagesTest {};

TEST_F(MessagesThreadTest, MessagesPostedByWorkersAreHandledOnTheWindowsThread) {
  TestWindow window;
  constexpr int kWorkers = 4;
  constexpr int kEach = 50;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w)
    workers.emplace_back([&, w] {
      for (int i = 0; i < kEach; ++i) PostMessageW(window.handle(), WM_USER + 20, static_cast<WPARAM>(w), i);
    });
  for (std::thread& t : workers) t.join();
  EXPECT_EQ(winauto::pendingMessages(GetCurrentThreadId()), static_cast<size_t>(kWorkers * kEach));
  EXPECT_EQ(wintest::pumpAll(), kWorkers * kEach);
  std::vector<LPARAM> last(kWorkers, -1);
  for (const wintest::Received& r : wintest::logged()) {
    if (r.message != WM_USER + 20) continue;
    EXPECT_EQ(r.threadId, GetCurrentThreadId());
    EXPECT_EQ(r.lParam, last[r.wParam] + 1);  // each worker's messages in its order
    last[r.wParam] = r.lParam;
  }
}

TEST_F(MessagesThreadTest, GetMessageWakesForAMessageFromAnotherThread) {
  TestWindow window;
  std::thread worker([&] { PostMessageW(window.handle(), WM_USER + 21, 0, 0); });
  MSG msg{};
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 21u);
  worker.join();
}

TEST_F(MessagesThreadTest, SendFromAWorkerWaitsForTheWindowsThread) {
  TestWindow window;
  std::atomic<LRESULT> result{0};
  std::thread worker([&] {
    result = SendMessageW(window.handle(), WM_USER + 1, 0, 0);
    PostMessageW(window.handle(), WM_USER + 22, 0, 0);
  });
  // GetMessage handles the sent message while it waits, then returns the
  // one the worker posted after its send came back.
  MSG msg{};
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 22u);
  worker.join();
  EXPECT_EQ(result.load(), 1234);
  for (const wintest::Received& r : wintest::logged())
    if (r.message == WM_USER + 1) {
      EXPECT_EQ(r.threadId, GetCurrentThreadId());
    }
}

TEST_F(MessagesThreadTest, ThreadMessagesNeedAThreadWithAQueue) {
  DWORD id = 0;
  std::thread([&] { id = GetCurrentThreadId(); }).join();
  EXPECT_FALSE(PostThreadMessageW(id, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  MSG msg{};
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes this thread's queue
  DWORD me = GetCurrentThreadId();
  BOOL posted = FALSE;
  std::thread([&] { posted = PostThreadMessageW(me, WM_APP + 2, 5, 0); }).join();
  EXPECT_TRUE(posted);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, WM_APP + 2u);
}

}  // namespace
