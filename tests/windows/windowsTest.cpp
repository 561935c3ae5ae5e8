// Window classes and windows of the Windows layer.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "vhRefusedAllocations.h"
#include "winTestModules.h"
#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// Drives window classes and windows through the Win32 calls and compares the outcome with the
// messages the procedures got and with what winauto reports of the same windows. The fixture
// empties the shared message log before each test, so expectations on message order see that
// test's messages alone. A TestWindow registers the class WinTestRecorder on first use, so a test
// that names this class without making such a window has to register it first. Tests that have
// allocations refused lift the refusal before they end, since whatever runs next needs memory.
class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { wintest::clearLog(); }
};

// Writes nothing to the shared log, unlike recordingProc; it serves the tests that look only at
// the class and create no window of it.
LRESULT CALLBACK plainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(WindowsTest, ClassRegistrationRefusesBadAndDuplicateClasses) {
  const WNDCLASSEXW good = wintest::classOf(u"WinTestRegistration", &plainProc);
  const ATOM atom = RegisterClassExW(&good);
  ASSERT_NE(atom, 0);

  struct Row {
    const char* name;
    WNDCLASSEXW wc;
    DWORD error;
  };
  std::vector<Row> rows;
  // Each row starts as a copy of the class registered above and spoils at most one field. The
  // wrong-size row therefore still carries a name that is taken, and its ERROR_INVALID_PARAMETER
  // shows that the size is checked before the name is looked up.
  rows.push_back({"wrong size", good, ERROR_INVALID_PARAMETER});
  rows.back().wc.cbSize = sizeof(WNDCLASSW);
  rows.push_back({"no name", good, ERROR_INVALID_PARAMETER});
  rows.back().wc.lpszClassName = nullptr;
  rows.push_back({"empty name", good, ERROR_INVALID_PARAMETER});
  rows.back().wc.lpszClassName = u"";
  rows.push_back({"same name", good, ERROR_CLASS_ALREADY_EXISTS});
  rows.push_back({"same name in other case", good, ERROR_CLASS_ALREADY_EXISTS});
  rows.back().wc.lpszClassName = u"wintestREGISTRATION";
  for (Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so that a code left by the row before cannot pass for this one's.
    SetLastError(0);
    EXPECT_EQ(RegisterClassExW(&row.wc), 0);
    EXPECT_EQ(GetLastError(), row.error);
  }

  // Another module may use the same name for a class of its own.
  WNDCLASSEXW other = good;
  other.hInstance = reinterpret_cast<HINSTANCE>(0x5000);
  EXPECT_NE(RegisterClassExW(&other), 0);
  // Goes by name and instance together: the class of the same name under good.hInstance has to
  // survive this, as the lookup below shows.
  EXPECT_TRUE(UnregisterClassW(u"WinTestRegistration", other.hInstance));

  WNDCLASSEXW info{};
  // The answer is compared with the atom from registration, which is stricter than a check for
  // nonzero.
  ASSERT_EQ(GetClassInfoExW(good.hInstance, u"WinTestRegistration", &info), atom);
  EXPECT_EQ(info.lpfnWndProc, &plainProc);
  EXPECT_TRUE(UnregisterClassW(u"WinTestRegistration", good.hInstance));
  EXPECT_FALSE(UnregisterClassW(u"WinTestRegistration", good.hInstance));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST_F(WindowsTest, AMessageOnlyWindowIsHiddenFromTheDesktopButFoundAmongMessageWindows) {
  TestWindow window(HWND_MESSAGE, WS_VISIBLE, u"hidden helper");
  const HWND h = window.handle();
  ASSERT_TRUE(IsWindow(h));
  EXPECT_EQ(GetParent(h), nullptr);
  // WS_VISIBLE was asked for at creation, so it is the HWND_MESSAGE parent that keeps the window
  // hidden.
  EXPECT_FALSE(IsWindowVisible(h));
  // Same class and title in both searches: the plain one covers top-level windows and misses it,
  // and only naming HWND_MESSAGE as the parent reaches it.
  EXPECT_EQ(FindWindowW(u"WinTestRecorder", u"hidden helper"), nullptr);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, u"WinTestRecorder", u"hidden helper"), h);
  // Creation gives WM_NCCREATE (where the default procedure takes the
  // title) and then WM_CREATE.
  EXPECT_EQ(wintest::loggedOf({WM_NCCREATE, WM_CREATE}),
            (std::vector<std::pair<HWND, UINT>>{{h, WM_NCCREATE}, {h, WM_CREATE}}));
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(h, info));
  EXPECT_TRUE(info.messageOnly);
  EXPECT_EQ(info.className, "WinTestRecorder");
  EXPECT_EQ(info.text, "hidden helper");
  EXPECT_EQ(info.threadId, GetCurrentThreadId());
  EXPECT_EQ(info.procedure, &wintest::recordingProc);
  EXPECT_EQ(winauto::findWindow("wintestrecorder", "hidden helper"), h);
}

TEST_F(WindowsTest, CreationFailsWithTheReasonAsLastError) {
  // No TestWindow is made here. Without this call the last two rows could fail for an unknown
  // class when the test runs alone, and never reach the parent checks.
  wintest::registerRecordingClass(u"WinTestRecorder");
  struct Row {
    const char* name;
    const char16_t* className;
    DWORD style;
    HWND parent;
    DWORD error;
  };
  const Row rows[] = {
      {"unknown class", u"NoSuchClass", 0, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {"child without parent", u"WinTestRecorder", WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
      {"parent that does not exist", u"WinTestRecorder", WS_CHILD, reinterpret_cast<HWND>(0x4), ERROR_INVALID_WINDOW_HANDLE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, row.className, u"", row.style, 0, 0, 1, 1, row.parent, nullptr,
                              wintest::testInstance(), nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), row.error);
  }
}

// Records each message before deciding, so a refused creation message is in the log as well.
LRESULT CALLBACK refusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  wintest::recordingProc(window, message, wParam, lParam);
  // The creation data says which creation message refuses.
  if (message == WM_NCCREATE || message == WM_CREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // The two messages refuse with different answers: WM_NCCREATE with FALSE, WM_CREATE with -1,
    // where 0 would let creation go on. With creation data 2, WM_NCCREATE falls through to the
    // default procedure, which accepts it, and so WM_CREATE is reached.
    if (message == WM_NCCREATE && cs->lpCreateParams == reinterpret_cast<void*>(1)) return FALSE;
    if (message == WM_CREATE && cs->lpCreateParams == reinterpret_cast<void*>(2)) return -1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(WindowsTest, AProcedureThatRefusesCreationLeavesNoWindow) {
  const WNDCLASSEXW wc = wintest::classOf(u"WinTestRefusing", &refusingProc);
  ASSERT_NE(RegisterClassExW(&wc), 0);
  // A baseline count, not an expected zero, so windows that exist for other reasons do not disturb
  // the comparison.
  const size_t before = winauto::listWindows().size();
  for (uintptr_t refusal : {1u, 2u}) {
    SCOPED_TRACE(refusal == 1 ? "WM_NCCREATE answers FALSE" : "WM_CREATE answers -1");
    EXPECT_EQ(CreateWindowExW(0, u"WinTestRefusing", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                              reinterpret_cast<void*>(refusal)),
              nullptr);
    EXPECT_EQ(winauto::listWindows().size(), before);
  }
  // The class has no windows left, so it can go.
  EXPECT_TRUE(UnregisterClassW(u"WinTestRefusing", wc.hInstance));
}

// Finding a class by its name needs no memory: its unregistration (at
// quit, as memory runs out) fails as Windows fails, never by throwing.
TEST_F(WindowsTest, AClassIsFoundAndUnregisteredWithEveryAllocationRefused) {
  const WNDCLASSEXW wc = wintest::classOf(u"WinTestNoMemory", &plainProc);
  const ATOM atom = RegisterClassExW(&wc);
  ASSERT_NE(atom, 0);
  // Ties the refusal to a scope: the destructor lifts it at the end of the block, before the
  // remaining expectations run.
  struct RefusingAll {
    RefusingAll() { vhost::setAllocationRefusal([](size_t, bool) { return true; }); }
    ~RefusingAll() { vhost::setAllocationRefusal(nullptr); }
  };
  // Declared outside the block so that the answer can be checked once allocations work again.
  BOOL gone = FALSE;
  WNDCLASSEXW info{};
  {
    const RefusingAll refusing;
    // The name is spelled in lower case here and in upper case below, so matching without regard
    // to case has to manage without memory too.
    EXPECT_EQ(GetClassInfoExW(wc.hInstance, u"wintestnomemory", &info), atom);
    gone = UnregisterClassW(u"WINTESTNOMEMORY", wc.hInstance);
  }
  EXPECT_TRUE(gone);
  EXPECT_EQ(GetClassInfoExW(wc.hInstance, u"WinTestNoMemory", &info), 0);
}

TEST_F(WindowsTest, DestroyingAWindowDestroysOwnedWindowsThenChildrenAndItsTimers) {
  TestWindow top(nullptr, WS_OVERLAPPEDWINDOW);
  const HWND parent = top.handle();
  // The handle passed as parent plays two roles: with WS_CHILD it is the parent, with WS_POPUP the
  // owner. GetParent answers it for both, while GW_OWNER and GW_CHILD tell them apart.
  TestWindow child(parent, WS_CHILD);
  TestWindow owned(parent, WS_POPUP);
  ASSERT_EQ(GetParent(child.handle()), parent);
  ASSERT_EQ(GetParent(owned.handle()), parent);
  EXPECT_EQ(GetWindow(owned.handle(), GW_OWNER), parent);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), child.handle());
  EXPECT_TRUE(IsChild(parent, child.handle()));
  ASSERT_NE(SetTimer(parent, 7, 100, nullptr), 0u);
  // The class keeps its windows: it cannot be unregistered under them.
  EXPECT_FALSE(UnregisterClassW(u"WinTestRecorder", wintest::testInstance()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));

  wintest::clearLog();
  ASSERT_TRUE(DestroyWindow(parent));
  // The owned window is gone completely before the parent hears anything. The parent then gets
  // WM_DESTROY ahead of its child, so its children still exist at that point, and WM_NCDESTROY
  // last, when the child has finished.
  EXPECT_EQ(wintest::loggedOf({WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::pair<HWND, UINT>>{{owned.handle(), WM_DESTROY},
                                                {owned.handle(), WM_NCDESTROY},
                                                {parent, WM_DESTROY},
                                                {child.handle(), WM_DESTROY},
                                                {child.handle(), WM_NCDESTROY},
                                                {parent, WM_NCDESTROY}}));
  // The three TestWindow objects still hold these handles; their destructors ask IsWindow first
  // and so do not destroy them a second time.
  for (HWND h : {parent, child.handle(), owned.handle()}) EXPECT_FALSE(IsWindow(h));
  // Timer 7 was set on the parent and not killed by the test, so its absence here is the work of
  // the destruction.
  for (const winauto::TimerInfo& t : winauto::listTimers()) EXPECT_NE(t.window, parent);
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowsTest, OnlyTheWindowsThreadMayDestroyIt) {
  TestWindow window;
  BOOL result = TRUE;
  DWORD error = 0;
  std::thread([&] {
    result = DestroyWindow(window.handle());
    // The last error belongs to the calling thread, so it has to be read inside the thread; the
    // join then makes both variables ready to be checked.
    error = GetLastError();
  }).join();
  EXPECT_FALSE(result);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(IsWindow(window.handle()));
}

TEST_F(WindowsTest, PropertiesAreKeptByNameIgnoringCase) {
  TestWindow window;
  const HWND h = window.handle();
  // Only the addresses of a and b matter: they serve as two distinct values to store and compare.
  int a = 0;
  int b = 0;
  EXPECT_EQ(GetPropW(h, u"QDN_PUI_WIDGET_ID"), nullptr);
  EXPECT_TRUE(SetPropW(h, u"QDN_PUI_WIDGET_ID", &a));
  EXPECT_TRUE(SetPropW(h, MAKEINTATOM(0xC123), &b));
  EXPECT_EQ(GetPropW(h, u"qdn_pui_widget_id"), &a);
  EXPECT_EQ(GetPropW(h, MAKEINTATOM(0xC123)), &b);
  EXPECT_TRUE(SetPropW(h, u"QDN_PUI_WIDGET_ID", &b));
  EXPECT_EQ(GetPropW(h, u"QDN_PUI_WIDGET_ID"), &b);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(h, info));
  // Three sets, two entries: the text name was set twice and holds &b, and the atom 0xC123 is a
  // property of its own.
  EXPECT_EQ(info.properties.size(), 2u);
  EXPECT_EQ(RemovePropW(h, u"QDN_PUI_WIDGET_ID"), &b);
  EXPECT_EQ(RemovePropW(h, u"QDN_PUI_WIDGET_ID"), nullptr);
  EXPECT_EQ(GetPropW(h, u"QDN_PUI_WIDGET_ID"), nullptr);
  EXPECT_FALSE(SetPropW(reinterpret_cast<HWND>(0x4), u"x", &a));
}

TEST_F(WindowsTest, AnsiPropertyNamesNameTheSameProperties) {
  TestWindow window;
  const HWND h = window.handle();
  int a = 0;
  EXPECT_TRUE(SetPropA(h, "QDN_PUI_WINDOW_ID", &a));
  // Set through the ANSI call and found through the wide one in lower case, so neither the kind of
  // text nor its case makes a second property.
  EXPECT_EQ(GetPropW(h, u"qdn_pui_window_id"), &a);
  EXPECT_EQ(GetPropA(h, "Qdn_Pui_Window_Id"), &a);
  EXPECT_EQ(RemovePropA(h, "QDN_PUI_WINDOW_ID"), &a);
  EXPECT_EQ(GetPropA(h, "QDN_PUI_WINDOW_ID"), nullptr);
  EXPECT_FALSE(SetPropA(h, nullptr, &a));
  EXPECT_EQ(GetPropA(h, nullptr), nullptr);
}

// Every call that looks up or keeps something by a name, a copy of which it
// needs memory for, fails as Windows fails it when there is none: it
// answers its failure (ERROR_NOT_ENOUGH_MEMORY as the last error), or what
// it answers with memory when it needed none; it never raises, and what it
// would have changed stays as it was.
TEST_F(WindowsTest, ACallByNameWithoutMemoryFailsAsWindowsFailsIt) {
  TestWindow window;
  const HWND h = window.handle();
  int kept = 0, other = 0;
  ASSERT_TRUE(SetPropW(h, u"WinTestKeptProperty", &kept));
  winauto::setRegistryValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Kelmore\\Memory", "Value", "kept value");
  HKEY open = nullptr;
  // Opened while memory is available, so the RegQueryValueExW row tests the value lookup alone and
  // not the opening of the key.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Kelmore\\Memory", 0, KEY_READ, &open), ERROR_SUCCESS);
  // Filled only by the RegOpenKeyExW row; the end of the loop closes it.
  HKEY opened = nullptr;
  const HMODULE module = wintest::testModule();
  struct Row {
    const char* name;
    std::function<intptr_t()> call;
    // The answer of a call that failed; with `status`, the call answers
    // its error code itself.
    intptr_t failure;
    bool status;
  };
  const std::vector<Row> rows = {
      {"SetPropW", [&] { return intptr_t{SetPropW(h, u"WinTestKeptProperty", &other)}; }, FALSE, false},
      {"SetPropA", [&] { return intptr_t{SetPropA(h, "WinTestKeptProperty", &other)}; }, FALSE, false},
      {"GetPropW", [&] { return reinterpret_cast<intptr_t>(GetPropW(h, u"WinTestKeptProperty")); }, 0, false},
      {"GetPropW of an atom", [&] { return reinterpret_cast<intptr_t>(GetPropW(h, MAKEINTATOM(0xC123))); }, 0, false},
      {"GetPropA", [&] { return reinterpret_cast<intptr_t>(GetPropA(h, "WinTestKeptProperty")); }, 0, false},
      {"RemovePropW", [&] { return reinterpret_cast<intptr_t>(RemovePropW(h, u"WinTestKeptProperty")); }, 0, false},
      {"RemovePropA", [&] { return reinterpret_cast<intptr_t>(RemovePropA(h, "WinTestKeptProperty")); }, 0, false},
      {"RegisterWindowMessageW", [] { return intptr_t{RegisterWindowMessageW(u"WinTestMessageOfNoMemory")}; }, 0,
       false},
      {"RegisterWindowMessageA", [] { return intptr_t{RegisterWindowMessageA("WinTestMessageOfNoMemoryA")}; }, 0,
       false},
      {"RegisterClipboardFormatW", [] { return intptr_t{RegisterClipboardFormatW(u"WinTestFormatOfNoMemory")}; }, 0,
       false},
      {"FindWindowW", [] { return reinterpret_cast<intptr_t>(FindWindowW(u"WinTestRecorder", nullptr)); }, 0, false},
      {"FindWindowExW",
       [] { return reinterpret_cast<intptr_t>(FindWindowExW(HWND_MESSAGE, nullptr, u"WinTestRecorder", nullptr)); },
       0, false},
      {"RegOpenKeyExW",
       [&] { return intptr_t{RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Kelmore\\Memory", 0, KEY_READ, &opened)}; },
       ERROR_NOT_ENOUGH_MEMORY, true},
      {"RegQueryValueExW",
       [&] {
         DWORD size = 0;
         return intptr_t{RegQueryValueExW(open, u"Value", nullptr, nullptr, nullptr, &size)};
       },
       ERROR_NOT_ENOUGH_MEMORY, true},
      {"FindResourceW of a named type",
       [module] { return reinterpret_cast<intptr_t>(FindResourceW(module, MAKEINTRESOURCEW(7001), u"SVG ")); },
       0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Stays -1 if the call raises, which none of the rows has as its failure answer.
    intptr_t answer = -1;
    DWORD error = 0;
    bool raised = false;
    vhost::setAllocationRefusal([](size_t, bool) { return true; });
    SetLastError(0);
    // An exception must not leave the loop here, or the refusal would stay in force for everything
    // after it.
    try {
      answer = row.call();
    } catch (...) {
      raised = true;
    }
    // Read before the refusal is lifted, so that no later call can replace the code.
    error = GetLastError();
    vhost::setAllocationRefusal(nullptr);
    EXPECT_FALSE(raised) << "the call raised";
    EXPECT_EQ(GetPropW(h, u"WinTestKeptProperty"), &kept) << "a failed call changes nothing";
    // The same call with memory gives the answer to compare with. Equal answers mean that the call
    // needed no memory: the atom 0xC123 was not set on this window, so GetPropW answers null both
    // times. SetPropW answers TRUE here, so a FALSE under refusal is checked as a failure.
    const intptr_t withMemory = row.call();
    if (answer != withMemory) {
      EXPECT_EQ(answer, row.failure);
      // A status row carries its error code in the answer, which the line above has already
      // compared, so the last error is not consulted.
      if (!row.status) EXPECT_EQ(error, DWORD{ERROR_NOT_ENOUGH_MEMORY});
    }
    // The repeated call had memory and may have stored &other or removed the property; the next
    // row expects &kept again.
    SetPropW(h, u"WinTestKeptProperty", &kept);
    if (opened) RegCloseKey(opened);
    // Reset so that the following rows do not close the same key again.
    opened = nullptr;
  }
  RegCloseKey(open);
  winauto::clearRegistry();
}

LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 2) return 99;
  // The window's first extra slot holds the procedure to pass messages on to, so it must be filled
  // before a message other than WM_USER + 2 arrives.
  auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, 0));
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

TEST_F(WindowsTest, LongValuesHoldTheProcedureUserDataAndExtraBytes) {
  TestWindow window;
  const HWND h = window.handle();
  const LONG_PTR previous = SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclassProc));
  EXPECT_EQ(previous, reinterpret_cast<LONG_PTR>(&wintest::recordingProc));
  // Has to follow the subclassing directly: until the slot is filled, subclassProc would pass
  // messages on to a null procedure. The 0 answered is the slot's earlier content, as extra bytes
  // start out zeroed.
  EXPECT_EQ(SetWindowLongPtrW(h, 0, previous), 0);
  EXPECT_EQ(SendMessageW(h, WM_USER + 2, 0, 0), 99);
  EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 1234);  // passed on to the old procedure

  EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 42);
  EXPECT_EQ(SetWindowLongPtrW(h, sizeof(LONG_PTR), 7), 0);
  EXPECT_EQ(GetWindowLongPtrW(h, sizeof(LONG_PTR)), 7);
  // A 0 from the next call could also be a stored value, so only the last error tells a bad index.
  // The class has two slots, at offsets 0 and sizeof(LONG_PTR); twice that size is just past the
  // end.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongPtrW(h, 2 * sizeof(LONG_PTR)), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(WindowsTest, TextGoesThroughTheTextMessagesAndIsCutToTheBuffer) {
  TestWindow window;
  const HWND h = window.handle();
  EXPECT_TRUE(SetWindowTextW(h, u"Vorlane\u2026"));
  // Lengths count UTF-16 units: seven letters and one for the ellipsis, which takes three bytes in
  // the UTF-8 title searched for below.
  EXPECT_EQ(GetWindowTextLengthW(h), 8);
  char16_t buffer[5] = {u'x', u'x', u'x', u'x', u'x'};
  // The size includes the terminator, so five units hold four letters, and the answer counts only
  // the letters.
  EXPECT_EQ(GetWindowTextW(h, buffer, 5), 4);
  EXPECT_EQ(std::u16string(buffer), u"Vorl");
  char16_t whole[32];
  EXPECT_EQ(GetWindowTextW(h, whole, 32), 8);
  EXPECT_EQ(std::u16string(whole), u"Vorlane\u2026");
  EXPECT_EQ(wintest::loggedOf({WM_SETTEXT}).size(), 1u);
  EXPECT_EQ(winauto::findWindows("WinTestRecorder", "Vorlane\xE2\x80\xA6"), std::vector<HWND>{h});
}

TEST_F(WindowsTest, VisibilityEnablingAndRectangles) {
  TestWindow top(nullptr, WS_POPUP);
  TestWindow child(top.handle(), WS_CHILD | WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(child.handle()));  // its parent is hidden
  // ShowWindow answers whether the window was visible before, so FALSE here is not a failure;
  // hiding it below answers TRUE for the same reason.
  EXPECT_FALSE(ShowWindow(top.handle(), SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child.handle()));
  EXPECT_TRUE(ShowWindow(top.handle(), SW_HIDE));

  EXPECT_FALSE(EnableWindow(child.handle(), FALSE));  // was enabled
  EXPECT_FALSE(IsWindowEnabled(child.handle()));
  EXPECT_TRUE(EnableWindow(child.handle(), TRUE));  // was disabled
  EXPECT_EQ(wintest::loggedOf({WM_ENABLE}).size(), 2u);

  wintest::clearLog();
  ASSERT_TRUE(MoveWindow(top.handle(), 100, 50, 400, 300, FALSE));
  EXPECT_EQ(wintest::loggedOf({WM_MOVE, WM_SIZE}),
            (std::vector<std::pair<HWND, UINT>>{{top.handle(), WM_MOVE}, {top.handle(), WM_SIZE}}));
  RECT r{};
  ASSERT_TRUE(GetWindowRect(child.handle(), &r));
  EXPECT_EQ(r.left, 110);  // 10, 20 inside the parent at 100, 50
  EXPECT_EQ(r.top, 70);
  // The child keeps its width of 300 as the parent moves: 110 + 300 = 410.
  EXPECT_EQ(r.right, 410);
  // A plain WS_POPUP window has no frame, so its client area is the full 400 by 300.
  ASSERT_TRUE(GetClientRect(top.handle(), &r));
  EXPECT_EQ(r.right, 400);
  EXPECT_EQ(r.bottom, 300);
  wintest::clearLog();
  // SWP_NOMOVE makes the 0, 0 position ignored, and the size is the one the window already has.
  ASSERT_TRUE(SetWindowPos(top.handle(), nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER));
  EXPECT_TRUE(wintest::loggedOf({WM_MOVE, WM_SIZE}).empty());  // nothing changed
}

TEST_F(WindowsTest, ListingGivesEveryWindowInCreationOrder) {
  // One message-only window and one top-level window, so the list has to cover both kinds.
  TestWindow first;
  TestWindow second(nullptr, WS_POPUP, u"second");
  const std::vector<HWND> all = winauto::listWindows();
  const auto a = std::find(all.begin(), all.end(), first.handle());
  const auto b = std::find(all.begin(), all.end(), second.handle());
  // Both have to be found before their positions are compared, since an end iterator would make
  // the order below meaningless.
  ASSERT_NE(a, all.end());
  ASSERT_NE(b, all.end());
  EXPECT_LT(a, b);
  EXPECT_EQ(winauto::findWindows("WinTestRecorder", "second"), std::vector<HWND>{second.handle()});
  EXPECT_EQ(winauto::findWindow("NoSuchClass"), nullptr);
}

}  // namespace
