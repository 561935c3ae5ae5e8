// The standard controls: buttons of every kind and their notifications,
// edit fields (typing, selection, the clipboard, notifications) and static
// text, driven through the automation API.

#include <commctrl.h>
#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestPicture.h"
#include "vhRefusedAllocations.h"
#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// The notifications (WM_COMMAND) the parent got: (control id, code).
std::vector<std::pair<int, int>> notifications() {
  // The order of arrival is kept, so tests can compare whole sequences. What counts is the log
  // since it was last cleared, and the receiving window is not looked at.
  std::vector<std::pair<int, int>> out;
  for (const wintest::Received& r : wintest::logged())
    if (r.message == WM_COMMAND) out.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
  return out;
}

// Reads the text through the automation API, as an outside observer would, rather than by asking
// the window with a message.
std::string textOf(HWND window) {
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  return info.text;
}

// Gives each test a visible parent window of its own and an empty log, so the notifications a test
// finds come from its own actions.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Activation causes messages itself, so it comes before the queue is drained and the log
    // cleared.
    SetActiveWindow(parent.handle());
    wintest::pumpAll();
    wintest::clearLog();
  }
  void TearDown() override { wintest::pumpAll(); }

  // Creates a visible child control and then drops the messages its creation caused. Tests can
  // therefore make several controls first and still compare exact notification lists afterwards.
  HWND make(const char16_t* className, const char16_t* text, DWORD style, int id, int x, int y, int w = 80, int h = 24) {
    // For a child window the menu argument carries the control id, which comes back in the low
    // word of WM_COMMAND's wParam.
    HWND h0 = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent.handle(),
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    wintest::pumpAll();
    wintest::clearLog();
    return h0;
  }

  TestWindow parent{nullptr, WS_POPUP | WS_VISIBLE, u"parent"};
};

// Without the memory for a text, setting it fails as Windows fails it: the
// message answers FALSE, the window keeps the text it had, and nothing is
// raised into the caller; with the memory back the text is set.
TEST_F(ControlsTest, ATextSetWithoutTheMemoryForItIsRefusedAndTheWindowKeepsItsText) {
  // Holds a way to make the window instead of the window itself, so each control is created only
  // when its turn in the loop comes.
  struct Kind {
    const char* name;
    std::function<HWND()> make;
  };
  TestWindow plain(parent.handle(), WS_CHILD, u"kept");
  const std::vector<Kind> kinds = {
      {"a window of the program's class", [&] { return plain.handle(); }},
      {"an edit field", [this] { return make(u"Edit", u"kept", ES_AUTOHSCROLL, 21, 10, 10); }},
      {"a static text", [this] { return make(u"Static", u"kept", 0, 22, 10, 40); }},
      {"a push button", [this] { return make(u"Button", u"kept", BS_PUSHBUTTON, 23, 10, 70); }},
  };
  // Only the text's own allocation is refused: it alone is that large.
  const std::u16string large(1 << 16, u'x');
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // Made before the refusal starts, so that only setting the text can run into it.
    const HWND window = kind.make();
    ASSERT_NE(window, nullptr);
    // Starts as TRUE, so the FALSE expected below has to come from the message.
    LRESULT answer = TRUE;
    bool raised = false;
    // The text has 65536 units of two bytes, so a copy needs at least 131072 bytes, well over the
    // limit of 65536. Smaller requests still succeed.
    vhost::setAllocationRefusal([](size_t size, bool) { return size >= (1u << 16); });
    try {
      answer = SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(large.c_str()));
    } catch (...) {
      raised = true;
    }
    // The refusal is a global setting, so it has to end before the short text is set and before
    // the next kind is made.
    vhost::setAllocationRefusal(nullptr);
    EXPECT_FALSE(raised);
    EXPECT_EQ(answer, FALSE);
    EXPECT_EQ(textOf(window), "kept");
    EXPECT_EQ(SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"set")), TRUE);
    EXPECT_EQ(textOf(window), "set");
  }
}

TEST_F(ControlsTest, AClickedButtonTellsItsParent) {
  // BS_NOTIFY makes the button report focus changes as well. Without it the list below would hold
  // the click alone.
  HWND button = make(u"Button", u"Go", BS_PUSHBUTTON | BS_NOTIFY, 11, 10, 10);
  winauto::click(button);
  wintest::pumpAll();
  // The press takes the focus and the release makes the click, hence this order.
  EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{11, BN_SETFOCUS}, {11, BN_CLICKED}}));
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(GetCapture(), nullptr) << "the release gives the capture back";
}

TEST_F(ControlsTest, APressReleasedOutsideIsNoClick) {
  // Without BS_NOTIFY the focus gained by the press is not reported, so an empty list below really
  // means that there was no click.
  HWND button = make(u"Button", u"Go", BS_PUSHBUTTON, 11, 10, 10);
  winauto::mouseDown(button, 5, 5);
  wintest::pumpAll();
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
  // While it has the capture the button also gets a release that happens over another window,
  // which is how it learns that the press has ended.
  EXPECT_EQ(GetCapture(), button);
  winauto::mouseUp(parent.handle(), 200, 150);
  wintest::pumpAll();
  EXPECT_TRUE(notifications().empty());
  EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

TEST_F(ControlsTest, CheckBoxesAndRadioButtonsKeepTheirState) {
  HWND box = make(u"Button", u"Box", BS_AUTOCHECKBOX, 21, 10, 10, 120, 20);
  // Neither radio button starts a new group, so the two exclude each other.
  HWND one = make(u"Button", u"One", BS_AUTORADIOBUTTON, 22, 10, 40, 120, 20);
  HWND two = make(u"Button", u"Two", BS_AUTORADIOBUTTON, 23, 10, 70, 120, 20);
  winauto::click(box);
  winauto::click(one);
  wintest::pumpAll();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_CHECKED);
  // An automatic check box toggles, so the second click clears it. The radio button is cleared by
  // the click on its neighbour instead.
  winauto::click(box);
  winauto::click(two);
  wintest::pumpAll();
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(one, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "one radio button of a group is on";
  EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
  // Asks by control id through the parent, which need not be a dialog.
  EXPECT_EQ(IsDlgButtonChecked(parent.handle(), 23), UINT(BST_CHECKED));
}

TEST_F(ControlsTest, AnOwnerDrawnButtonAsksItsParentToDraw) {
  HWND button = make(u"Button", u"", BS_OWNERDRAW, 31, 10, 10, 60, 30);
  // The request to draw has to reach the parent for a disabled button too.
  EnableWindow(button, FALSE);
  winauto::paintWindows(parent.handle());
  const auto log = wintest::logged();
  // The log may hold other messages around the painting, so the first drawing request is searched
  // for rather than expected at a fixed place.
  const auto draw = std::find_if(log.begin(), log.end(), [](const wintest::Received& r) { return r.message == WM_DRAWITEM; });
  ASSERT_NE(draw, log.end());
  EXPECT_EQ(draw->window, parent.handle());
  // WM_DRAWITEM carries the control id in wParam.
  EXPECT_EQ(draw->wParam, WPARAM(31));
  // Not a push button to the dialog manager: Enter on it runs the dialog's
  // default command.
  EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_BUTTON));
}

TEST_F(ControlsTest, ATypedFieldReportsEveryChange) {
  HWND edit = make(u"Edit", u"", ES_AUTOHSCROLL, 41, 10, 10, 150, 22);
  SetFocus(edit);
  winauto::typeText("Vor");
  winauto::pressKey(VK_BACK);
  winauto::typeText("x");
  // Characters come into being only when TranslateMessage turns key presses into WM_CHAR, so the
  // typed keys are pumped with it.
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  EXPECT_EQ(textOf(edit), "Vox");
  int changes = 0;
  // Each match adds one. The five changes are the three letters of "Vor", the backspace and the
  // "x".
  for (const auto& n : notifications()) changes += n == std::make_pair(41, int(EN_CHANGE));
  EXPECT_EQ(changes, 5);
  // Starts at 9, so that the 3 below must have been written by the message. The caret then stands
  // behind "Vox".
  DWORD start = 9, end = 9;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 3u);
}

TEST_F(ControlsTest, SettingTheTextIsAChangeToo) {
  HWND edit = make(u"Edit", u"", 0, 42, 10, 10, 150, 22);
  SetWindowTextW(edit, u"program");
  EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{42, EN_UPDATE}, {42, EN_CHANGE}}));
  // Only the user's editing marks a field as modified. Text set by the program is notified but
  // leaves the mark clear.
  EXPECT_EQ(SendMessageW(edit, EM_GETMODIFY, 0, 0), 0);
}

TEST_F(ControlsTest, SelectionsAreClippedAndReplaced) {
  HWND edit = make(u"Edit", u"Spring sale", 0, 43, 10, 10, 150, 22);
  struct Row {
    int start, end;
    DWORD wantStart, wantEnd;
  };
  // The text has 11 characters. An end of -1 selects to the end, 99 is clipped to 11, and a start
  // of -1 drops the selection and leaves the caret at its end. That last row relies on the one
  // before it, whose selection ended at 11.
  const Row rows[] = {{0, -1, 0, 11}, {7, 4, 7, 4}, {3, 99, 3, 11}, {-1, 0, 11, 11}};
  for (const Row& row : rows) {
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(row.start), row.end);
    DWORD a = 0, b = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    // EM_GETSEL answers the ends in order.
    EXPECT_EQ(std::min(a, b), std::min(row.wantStart, row.wantEnd)) << row.start << "," << row.end;
    EXPECT_EQ(std::max(a, b), std::max(row.wantStart, row.wantEnd)) << row.start << "," << row.end;
  }
  SendMessageW(edit, EM_SETSEL, 0, 6);
  // The selection covers "Spring", so only that word is exchanged and " sale" stays.
  SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(u"Summer"));
  EXPECT_EQ(textOf(edit), "Summer sale");
}

TEST_F(ControlsTest, ReadOnlyFieldsAndLimitsRefuseTyping) {
  HWND field = make(u"Edit", u"fixed", ES_READONLY, 44, 10, 10, 150, 22);
  HWND limited = make(u"Edit", u"", 0, 45, 10, 40, 150, 22);
  // With a limit of three, "abc" goes in and the "d" is refused.
  SendMessageW(limited, EM_LIMITTEXT, 3, 0);
  // Both fields get the same typing, and each must have the focus before the keys are made and
  // pumped.
  for (HWND h : {field, limited}) {
    SetFocus(h);
    winauto::typeText("abcd");
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  EXPECT_EQ(textOf(field), "fixed");
  EXPECT_EQ(textOf(limited), "abc");
  // Being read-only does not change what the field asks of a dialog: it still wants characters and
  // arrows.
  EXPECT_EQ(SendMessageW(field, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS));
}

TEST_F(ControlsTest, FieldsCutAndPasteThroughTheClipboard) {
  HWND edit = make(u"Edit", u"one two", 0, 46, 10, 10, 150, 22);
  // Selects "two". Cutting it leaves "one " with its trailing space.
  SendMessageW(edit, EM_SETSEL, 4, 7);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(winauto::clipboardText(), "two");
  EXPECT_EQ(textOf(edit), "one ");
  // Puts the caret at the front, so the pasted word lands before what was left.
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(textOf(edit), "twoone ");
}

TEST_F(ControlsTest, StaticTextNotifiesOnlyWhenAskedTo) {
  HWND plain = make(u"Static", u"plain", SS_LEFT, 51, 10, 10);
  HWND notifying = make(u"Static", u"link", SS_LEFT | SS_NOTIFY, 52, 10, 40);
  // The message is sent straight to the control, so this shows only how the control answers a
  // release, not where the mouse is.
  SendMessageW(plain, WM_LBUTTONUP, 0, 0);
  SendMessageW(notifying, WM_LBUTTONUP, 0, 0);
  // One comparison covers both controls: the entry for 52 must be there, and one for 51 must not.
  EXPECT_EQ(notifications(), (std::vector<std::pair<int, int>>{{52, STN_CLICKED}}));
  EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, 0, 0), LRESULT(DLGC_STATIC));
}


// --- Multi-line fields, subclassed fields and the scroll bar -----------------------------------

// Takes every message of the thread, translating keys as a loop does.
void pumpKeys() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Returns the higher end of the selection, which is the caret's place when nothing is selected, as
// after the plain key presses in these tests.
DWORD caretOf(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return end;
}

// The modifier is already up again when the messages are delivered, so its effect depends on the
// key state following the order of the messages and not the state at that moment.
void press(int key, int modifier = 0) {
  if (modifier) winauto::keyDown(modifier);
  winauto::pressKey(key);
  if (modifier) winauto::keyUp(modifier);
  pumpKeys();
}

std::u16string wideTextOf(HWND window) {
  // The extra unit is room for the terminator that GetWindowTextW writes. The returned length
  // leaves it out, so the resize cuts it off, and an empty window gives an empty string.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

TEST_F(ControlsTest, AMultiLineFieldTakesLineBreaksAndMovesByLine) {
  HWND edit = make(u"Edit", u"", ES_MULTILINE | ES_WANTRETURN, 51, 10, 10, 200, 120);
  SetFocus(edit);
  winauto::typeText("abc\ndef\nghi");
  pumpKeys();
  // Each typed line break is stored as two units, so the lines start at 0, 5 and 10 and the text
  // ends at 13.
  EXPECT_EQ(wideTextOf(edit), u"abc\r\ndef\r\nghi");
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
  EXPECT_EQ(caretOf(edit), 13u);
  // The caret keeps its column: 3 on the second line, which starts at 5, is position 8.
  press(VK_UP);
  EXPECT_EQ(caretOf(edit), 8u);  // the end of "def"
  press(VK_HOME);
  EXPECT_EQ(caretOf(edit), 5u);
  press(VK_LEFT);
  // From 5 the caret passes over both units of the break and lands at 3, never between them.
  EXPECT_EQ(caretOf(edit), 3u) << "a line break is one step";
  press(VK_DOWN);
  EXPECT_EQ(caretOf(edit), 8u);
  // The field shows more than these three lines, so a page up or down stops at the first or last
  // line, with the column kept.
  press(VK_PRIOR);
  EXPECT_EQ(caretOf(edit), 3u);
  press(VK_NEXT);
  EXPECT_EQ(caretOf(edit), 13u);
  press(VK_BACK);
  press(VK_BACK);
  press(VK_BACK);
  // The first three presses remove "ghi", and this one removes both units of the break.
  press(VK_BACK);
  EXPECT_EQ(wideTextOf(edit), u"abc\r\ndef") << "a line break goes in one";
  // A selection over lines is replaced as one.
  SendMessageW(edit, EM_SETSEL, 1, 6);
  // The selection from 1 to 6 is "bc", the two units of the break and "d". The typed letter takes
  // the place of them all, which joins the two lines.
  winauto::typeText("X");
  pumpKeys();
  EXPECT_EQ(wideTextOf(edit), u"aXef");
}

TEST_F(ControlsTest, FieldsAskTheDialogManagerForTheKeysTheyTake) {
  HWND single = make(u"Edit", u"", 0, 52, 10, 10);
  HWND wants = make(u"Edit", u"", ES_MULTILINE | ES_WANTRETURN, 53, 10, 40);
  HWND plain = make(u"Edit", u"", ES_MULTILINE, 54, 10, 70);
  // A dialog manager passes the key message along with its question, so a field can answer for
  // that key alone.
  MSG enter{plain, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  MSG tab{plain, WM_KEYDOWN, VK_TAB, 0, 0, {}};
  const LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  EXPECT_EQ(SendMessageW(single, WM_GETDLGCODE, 0, 0), base);
  // ES_WANTRETURN makes the difference for Enter: this field claims the key, while the plain one
  // below leaves it to the dialog's default button.
  EXPECT_EQ(SendMessageW(wants, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base | DLGC_WANTALLKEYS);
  EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)), base);
  // Tab, by contrast, is claimed even without ES_WANTRETURN.
  EXPECT_EQ(SendMessageW(plain, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), base | DLGC_WANTALLKEYS);
}

TEST_F(ControlsTest, AReadOnlyMultiLineFieldIgnoresTypingAndEnter) {
  HWND edit = make(u"Edit", u"one\r\ntwo", ES_MULTILINE | ES_WANTRETURN | ES_READONLY, 55, 10, 10, 200, 80);
  SetFocus(edit);
  // The "\n" is typed as Enter, which the ES_WANTRETURN style would otherwise turn into a line
  // break.
  winauto::typeText("x\n");
  press(VK_BACK);
  press(VK_DELETE);
  EXPECT_EQ(wideTextOf(edit), u"one\r\ntwo");
  // Read-only holds back the user, not the program.
  SetWindowTextW(edit, u"three");
  EXPECT_EQ(wideTextOf(edit), u"three");
}

// The leftmost and rightmost columns of text ink (darker than mid-grey) in
// the client rows [top, bottom).
std::pair<int, int> inkSpan(HWND window, int top, int bottom) {
  RECT r{};
  GetClientRect(window, &r);
  // One picture serves all pixels, so the window is not read again for each of them.
  const qdntest::WindowPicture picture(window);
  // Without any ink these start values come back unchanged, so callers recognise empty rows by a
  // second value of -1.
  int first = r.right, last = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < r.right; ++x) {
      const uint32_t p = picture.at(x, y);
      // All three colour channels must be dark. Pure blue text, for instance, has one channel at
      // 255 and does not count.
      if (((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  return {first, last};
}

TEST_F(ControlsTest, AMultiLineFieldAlignsEachLine) {
  HWND left = make(u"Edit", u"ii\r\nWWWWWWWW", ES_MULTILINE, 56, 10, 10, 200, 60);
  HWND centre = make(u"Edit", u"ii\r\nWWWWWWWW", ES_MULTILINE | ES_CENTER, 57, 10, 80, 200, 60);
  HWND right = make(u"Edit", u"ii\r\nWWWWWWWW", ES_MULTILINE | ES_RIGHT, 58, 10, 150, 200, 60);
  winauto::paintWindows(parent.handle());
  TEXTMETRICW tm{};
  HDC dc = GetDC(left);
  // The line height is measured in the default GUI font, and the rows examined below are right
  // only if the fields draw in that font too.
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsW(dc, &tm);
  ReleaseDC(left, dc);
  const int h = tm.tmHeight;
  for (HWND edit : {left, centre, right}) {
    // The text starts one pixel below the top, so the first line covers the rows from 1 to 1 + h
    // and the second the h rows after it.
    const auto shortLine = inkSpan(edit, 1, 1 + h), longLine = inkSpan(edit, 1 + h, 1 + 2 * h);
    // Makes sure that there is ink at all, since the start values of an empty line would make the
    // comparisons below meaningless.
    ASSERT_GE(shortLine.second, 0);
    ASSERT_GE(longLine.second, 0);
    if (edit == left) {
      EXPECT_NEAR(shortLine.first, longLine.first, 2);
    } else {
      // Two narrow letters take far less room than eight wide ones, so when centred or set to the
      // right they must begin clearly further in.
      EXPECT_GT(shortLine.first, longLine.first + 10);
    }
    if (edit == centre) {
      // The sum of both edges is twice the middle, so a tolerance of 4 lets the middles differ by
      // two pixels.
      EXPECT_NEAR(shortLine.first + shortLine.second, longLine.first + longLine.second, 4);
    }
    if (edit == right) {
      EXPECT_NEAR(shortLine.second, longLine.second, 2);
    }
  }
}

TEST_F(ControlsTest, AScrolledFieldKeepsTheCaretInViewAndItsScrollBarInStep) {
  std::u16string text;
  // Makes "line a" to "line t", with a break before each line but the first. That is twenty lines,
  // so the last one has the number 19.
  for (int i = 0; i < 20; ++i) text += (i ? u"\r\nline " : u"line ") + std::u16string(1, static_cast<char16_t>(u'a' + i));
  HWND edit = make(u"Edit", text.c_str(), ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 59, 10, 10, 150, 60);
  RECT client{};
  GetClientRect(edit, &client);
  EXPECT_EQ(client.right, 150 - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes its room";
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 19);
  // The number of lines that fit depends on the font, so it is taken from the scroll bar and the
  // expectations below are computed from it.
  const int page = static_cast<int>(info.nPage);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 20);

  SetFocus(edit);
  // Setting the selection moves the caret but need not scroll to it, so EM_SCROLLCARET follows.
  SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(text.size()), static_cast<LPARAM>(text.size()));
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20 - page);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 20 - page);
  press(VK_PRIOR);
  press(VK_PRIOR);
  // Only an upper bound is checked, since the view may scroll further than the two pages need.
  EXPECT_LE(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20 - 2 * page);
  // Brings the caret to position 0 and the view to the top, the starting point for the scrolling
  // below.
  press(VK_HOME, VK_CONTROL);
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);

  // The wheel, the bar's arrows and its track scroll; the caret stays.
  winauto::mouseWheel(edit, 20, 20, -WHEEL_DELTA);
  pumpKeys();
  // One notch of the wheel moves three lines.
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  // The bar lies just right of the client area, so this is its middle, measured in client
  // coordinates.
  const int bar = client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
  // Three pixels from the bottom is the lower arrow, which moves one line down. The same distance
  // from the top is the upper arrow, which takes that line back.
  winauto::click(edit, bar, client.bottom - 3);
  pumpKeys();
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 4);
  winauto::click(edit, bar, 3);
  pumpKeys();
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  // Twenty pixels from the bottom is above the arrow and below the thumb, so the click lands on
  // the track and moves a whole page.
  winauto::click(edit, bar, client.bottom - 20);
  pumpKeys();
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3 + page);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 3 + page);
  // The caret is still where Ctrl+Home put it, although the view has moved away from it.
  EXPECT_EQ(caretOf(edit), 0u);
  SendMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 20 - page);
}

// A field whose subclass makes a margin in WM_NCCALCSIZE, paints it and
// picks the colours, as the toolkit's edit peers do.
WNDPROC editProcedure = nullptr;
// Window procedures take no extra argument, so the brush is shared here. It must exist before the
// subclass paints and last until the field is gone.
HBRUSH marginBrush = nullptr;

LRESULT CALLBACK marginProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Whichever form of the message arrives, lParam points to a rectangle first, so the cast below
  // holds for both.
  if (message == WM_NCCALCSIZE && lParam) {
    RECT* r = reinterpret_cast<RECT*>(lParam);
    r->left += 6;
    r->top += 5;
    r->right -= 6;
    r->bottom -= 5;
  }
  // The field's own procedure runs after the rectangle is reduced, so it lays out inside the
  // margin, and before the margin is painted, so it cannot paint over it.
  const LRESULT result = CallWindowProcW(editProcedure, window, message, wParam, lParam);
  if (message == WM_PAINT || message == WM_PRINT) {
    // WM_PRINT brings its device context along. For WM_PAINT one for the whole window is fetched,
    // as the margin lies outside the client area.
    HDC dc = message == WM_PRINT ? reinterpret_cast<HDC>(wParam) : GetWindowDC(window);
    RECT outer{};
    GetWindowRect(window, &outer);
    // Only the top strip is painted. The rectangle is in window coordinates, so the screen
    // position is subtracted from the right edge.
    RECT top{0, 0, outer.right - outer.left, 5};
    FillRect(dc, &top, marginBrush);
    // Only the context fetched here is given back. The one that came with WM_PRINT belongs to the
    // sender.
    if (message == WM_PAINT) ReleaseDC(window, dc);
  }
  return result;
}

LRESULT CALLBACK coloursProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CTLCOLOREDIT) {
    SetTextColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 255));
    // The field uses the brush after this procedure has returned, so it is made once and kept.
    static HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    return reinterpret_cast<LRESULT>(yellow);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(ControlsTest, ASubclassedFieldLaysItsTextOutInTheClientAreaLeftAndPrints) {
  WNDCLASSEXW wc = wintest::classOf(u"WinTestColours", &coloursProc);
  RegisterClassExW(&wc);
  // The colour message goes to the field's parent, so the field needs a host whose procedure
  // answers it.
  HWND host = CreateWindowExW(0, u"WinTestColours", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr,
                              wintest::testInstance(), nullptr);
  marginBrush = CreateSolidBrush(RGB(0, 128, 0));
  HWND edit = CreateWindowExW(0, u"Edit", u"WWWW", WS_CHILD | WS_VISIBLE, 10, 10, 120, 30, host, nullptr, nullptr,
                              nullptr);
  // Installs the subclass and keeps the former procedure, to which marginProc passes every message
  // on.
  editProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&marginProc)));
  // The field was laid out before it was subclassed. SWP_FRAMECHANGED has its client area
  // calculated again without moving or resizing it, and only then does the margin take effect.
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  RECT client{};
  GetClientRect(edit, &client);
  // The margin takes 6 pixels from each side and 5 from the top and bottom: 120 - 12 = 108 and 30
  // - 10 = 20.
  EXPECT_EQ(client.right, 108);
  EXPECT_EQ(client.bottom, 20);
  InvalidateRect(edit, nullptr, TRUE);
  winauto::paintWindows(host);
  // The parent's brush and text colour inside, the subclass's margin above.
  EXPECT_EQ(winauto::windowPixel(edit, client.right - 2, client.bottom - 2) & 0xFFFFFF, 0xFFFF00u);
  // A negative row in client coordinates lies above the client area, here within the margin's five
  // rows.
  EXPECT_EQ(winauto::windowPixel(edit, 3, -3) & 0xFFFFFF, 0x008000u);
  const auto ink = inkSpan(edit, 0, client.bottom);
  EXPECT_EQ(ink.second, -1) << "blue text is no dark ink here";
  const qdntest::WindowPicture picture(edit);
  bool blue = false;
  // Looks for a single pixel of the exact text colour, since smoothed edges of the letters may
  // have others.
  for (int x = 0; x < client.right && !blue; ++x)
    for (int y = 0; y < client.bottom && !blue; ++y) blue = picture.at(x, y) == 0x0000FFu;
  EXPECT_TRUE(blue);

  // WM_PRINT paints the client area at its place in the window.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made to match the screen, because a new memory context holds a monochrome bitmap and would
  // give another one. Its size is that of the whole window, margin included.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 30);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(edit, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_NONCLIENT);
  // The client area starts at (6, 5) in the window, so its pixel (106, 18) is found at (112, 23).
  EXPECT_EQ(GetPixel(dc, 6 + client.right - 2, 5 + client.bottom - 2) & 0xFFFFFF, RGB(255, 255, 0));
  EXPECT_EQ(GetPixel(dc, 3, 2) & 0xFFFFFF, RGB(0, 128, 0));
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  // Destroying the host takes the field with it. Only after that is the margin brush no longer
  // needed.
  DestroyWindow(host);
  DeleteObject(marginBrush);
}

TEST_F(ControlsTest, CtrlWithALetterTypesItsControlCharacter) {
  HWND edit = make(u"Edit", u"abc", ES_MULTILINE, 60, 10, 10);
  SetFocus(edit);
  wintest::clearLog();
  // With the focus on the parent, the character ends up in the log, which is where the test looks
  // for it.
  SetFocus(parent.handle());
  press('A', VK_CONTROL);
  std::vector<WPARAM> chars;
  for (const wintest::Received& r : wintest::logged())
    if (r.message == WM_CHAR) chars.push_back(r.wParam);
  // Ctrl with a letter gives the letter's place in the alphabet, so "A" arrives as 1.
  EXPECT_EQ(chars, std::vector<WPARAM>{1});
}

}  // namespace

// --- Combo boxes -------------------------------------------------------------------

namespace {

// A parent that, given the notification `gDestroyOn`, destroys
// `gDestroyTarget`, or without one the control that sent it, passing every
// message on to the recording procedure.
UINT gDestroyOn = 0;
// Needed where the sender is not the control to destroy, as when a field that loses the focus
// reports it.
HWND gDestroyTarget = nullptr;
// Destroys first and records afterwards, so the notification that caused the destruction is still
// found in the log.
LRESULT CALLBACK destroyingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == gDestroyOn)
    DestroyWindow(gDestroyTarget ? gDestroyTarget : reinterpret_cast<HWND>(lParam));
  return wintest::recordingProc(window, message, wParam, lParam);
}

// A parent that destroys a control while the control's own code tells it
// of something (a press that takes the focus, a double click, typing past
// the limit), or while the field the control takes the focus from tells
// it of the loss, ends that code there.
TEST_F(ControlsTest, AParentThatDestroysAControlInItsNotificationEndsTheControlsCodeThere) {
  // One way to make a control notify its parent: what to create, the code at which the parent
  // destroys it, and the action that brings that code about.
  struct Road {
    const char* name;
    const char16_t* className;
    DWORD style;
    UINT code;
    std::function<void(HWND)> act;
    bool byTheFieldItTakesTheFocusFrom = false;
  };
  const Road roads[] = {
      {"a press that takes the focus", u"Button", BS_PUSHBUTTON | BS_NOTIFY, BN_SETFOCUS,
       [](HWND c) { winauto::mouseDown(c, 5, 5); }},
      {"a double click", u"Button", BS_OWNERDRAW, BN_DOUBLECLICKED, [](HWND c) { winauto::doubleClick(c, 5, 5); }},
      {"a press in a field", u"Edit", 0, EN_SETFOCUS, [](HWND c) { winauto::mouseDown(c, 5, 5); }},
      {"a press on a trackbar", TRACKBAR_CLASSW, 0, EN_KILLFOCUS, [](HWND c) { winauto::mouseDown(c, 5, 5); }, true},
      {"typing past the limit", u"Edit", 0, EN_MAXTEXT,
       [](HWND c) {
         // With a limit of two, "ab" goes in and the "c" makes the field report EN_MAXTEXT.
         SendMessageW(c, EM_LIMITTEXT, 2, 0);
         SetFocus(c);
         winauto::typeText("abc");
       }},
  };
  // The former procedure is kept and put back at the end, since the fixture's window outlives the
  // loop.
  const auto recording = SetWindowLongPtrW(parent.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&destroyingParent));
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // Starts each round with the focus away from the new control, so that taking it is a real
    // change.
    SetFocus(parent.handle());
    HWND field = nullptr;
    if (road.byTheFieldItTakesTheFocusFrom) {
      field = make(u"Edit", u"", 0, 52, 10, 60);
      SetFocus(field);
    }
    HWND control = make(road.className, u"", road.style, 51, 10, 10);
    // Set only once the control exists and the field has the focus, so that the preparations
    // cannot set off the destruction.
    gDestroyOn = road.code;
    // When a field reports the loss of focus, it is the sender, but the control taking the focus
    // is the one to go.
    gDestroyTarget = field ? control : nullptr;
    road.act(control);
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // The actions may leave a key or the mouse button down, and the next round must not start with
    // either.
    winauto::releaseAllKeys();
    winauto::mouseUp(parent.handle(), 200, 150);
    wintest::pumpAll();
    EXPECT_FALSE(IsWindow(control));
    const auto heard = notifications();
    // Exactly one notification is expected, from the field (52) or from the control itself (51). A
    // second would mean that the control's code went on after its destruction.
    EXPECT_EQ(1, std::count(heard.begin(), heard.end(), std::pair<int, int>(field ? 52 : 51, static_cast<int>(road.code))));
    // Both are reset before the field goes, so that nothing it reports then destroys a window.
    gDestroyOn = 0;
    gDestroyTarget = nullptr;
    if (field) DestroyWindow(field);
  }
  SetWindowLongPtrW(parent.handle(), GWLP_WNDPROC, recording);
}

class ComboBoxTest : public ControlsTest {
 protected:
  // Adds the rows in the given order, so their indices follow the list as long as the style does
  // not ask for sorting. The log is cleared again after the rows are in.
  HWND makeCombo(std::initializer_list<const char16_t*> rows, DWORD style = CBS_DROPDOWNLIST | CBS_HASSTRINGS) {
    HWND combo = make(u"ComboBox", nullptr, style | WS_VSCROLL, 21, 10, 10, 120, 22);
    for (const char16_t* row : rows) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    wintest::clearLog();
    return combo;
  }
  // Delivers the queued key presses, translated into characters.
  static void deliverKeys() {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Leaves out the control ids, so that a test with one combo box can compare just the order of
  // its codes.
  static std::vector<int> codes() {
    std::vector<int> out;
    for (const auto& n : notifications()) out.push_back(n.second);
    return out;
  }
};

TEST_F(ComboBoxTest, RowsAreAddedFoundAndSelected) {
  HWND combo = makeCombo({u"Banana", u"Ban", u"cherry"});
  EXPECT_EQ(3, SendMessageW(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(CB_ERR, SendMessageW(combo, CB_GETCURSEL, 0, 0));
  // Prefix and exact searches ignore case.
  EXPECT_EQ(0, SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"ban")));
  EXPECT_EQ("Banana", textOf(combo));
  // The prefix search above stops at "Banana", row 0. The exact one passes it by and finds "Ban"
  // at row 1.
  EXPECT_EQ(1, SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"BAN")));
  EXPECT_EQ(CB_ERR, SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"x")));
  EXPECT_EQ(2, SendMessageW(combo, CB_SETCURSEL, 2, 0));
  EXPECT_EQ("cherry", textOf(combo));
  // The length counts the characters of "cherry" without a terminator.
  EXPECT_EQ(6, SendMessageW(combo, CB_GETLBTEXTLEN, 2, 0));
  // Setting the text selects the row of that text.
  SetWindowTextW(combo, u"ban");
  // The text "ban" must match a whole row, ignoring case, so row 1 is chosen and not "Banana".
  EXPECT_EQ(1, SendMessageW(combo, CB_GETCURSEL, 0, 0));
  EXPECT_TRUE(notifications().empty()) << "program changes are not notified";
  // Takes the rows away, and with them the selection and the text shown.
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(0, SendMessageW(combo, CB_GETCOUNT, 0, 0));
  EXPECT_EQ(CB_ERR, SendMessageW(combo, CB_GETCURSEL, 0, 0));
  EXPECT_EQ("", textOf(combo));
}

TEST_F(ComboBoxTest, TheUserChoosesWithTheMouseAndTheKeys) {
  HWND combo = makeCombo({u"One", u"Two", u"Three"});
  winauto::click(combo);
  wintest::pumpAll();
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  // The open list is a window of its own, so the clicks and messages below go to it and not to the
  // combo box.
  const HWND list = winauto::comboList(combo);
  ASSERT_NE(nullptr, list);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(list, info));
  EXPECT_EQ("ComboLBox", info.className);
  EXPECT_TRUE(info.visible);
  const int h = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  // Two pixels into the second row gives index 1. The high word is 0 because the point is inside
  // the list.
  EXPECT_EQ(MAKELONG(1, 0), SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, h + 2)));
  // Ten row heights down is below a list of three rows, which the high word reports as 1.
  EXPECT_EQ(1, HIWORD(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 10 * h))));
  winauto::click(list, 5, h + 2);
  wintest::pumpAll();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ("Two", textOf(combo));
  // The choice is announced as final before the change itself, and the closing of the list comes
  // last.
  EXPECT_EQ((std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}), codes());

  wintest::clearLog();
  // The combo box still has the focus from the click. With the list closed, the key changes the
  // choice at once, without opening or closing anything.
  winauto::pressKey(VK_DOWN);
  wintest::pumpAll();
  EXPECT_EQ("Three", textOf(combo));
  EXPECT_EQ((std::vector<int>{CBN_SELENDOK, CBN_SELCHANGE}), codes());

  // A typed letter goes to the next row beginning with it.
  wintest::clearLog();
  SendMessageW(combo, WM_CHAR, u'o', 0);
  // The search starts behind the chosen row "Three", the last one, and goes on from the top.
  EXPECT_EQ("One", textOf(combo));
  EXPECT_EQ(-1, SendMessageW(combo, WM_CHARTOITEM, MAKELONG(u'x', 0), 0)) << "no row begins with it";

  // Escape in the open list chooses nothing.
  wintest::clearLog();
  winauto::pressKey(VK_F4);
  // Moves the highlight to "Two", but the choice stays at "One" until it is confirmed.
  winauto::pressKey(VK_DOWN);
  winauto::pressKey(VK_ESCAPE);
  wintest::pumpAll();
  EXPECT_EQ("One", textOf(combo));
  EXPECT_EQ((std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}), codes());
  // Enter chooses the highlighted row.
  wintest::clearLog();
  winauto::pressKey(VK_F4);
  winauto::pressKey(VK_DOWN);
  winauto::pressKey(VK_RETURN);
  wintest::pumpAll();
  // The same keys as before, but Enter instead of Escape makes the highlighted row the choice.
  EXPECT_EQ("Two", textOf(combo));
}

TEST_F(ComboBoxTest, ALongListScrollsAndAPressOutsideClosesIt) {
  HWND combo = makeCombo({u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k", u"l"});
  ASSERT_TRUE(winauto::chooseComboRow(combo, "l"));
  const HWND list = winauto::comboList(combo);
  // The chosen row is number 11. With 4 at the top, eight rows are in view and the last is just
  // visible.
  EXPECT_EQ(4, SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  wintest::pumpAll();
  EXPECT_EQ("l", textOf(combo));
  EXPECT_FALSE(winauto::chooseComboRow(combo, "L")) << "the automation's rows are matched exactly";

  // Opening also sends a notification, so the log is cleared after it and holds only what the
  // press outside causes.
  winauto::dropDownCombo(combo);
  wintest::clearLog();
  winauto::click(parent.handle(), 300, 300);
  wintest::pumpAll();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ((std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}), codes());
}

// Answers each owner-drawn combo box's WM_MEASUREITEM with 20 (the field
// 18) and records its WM_DRAWITEM items.
std::vector<std::pair<int, UINT>>& drawnItems() {
  // Shared by the tests that use ownerProc and kept between them, so a test that looks at it
  // clears it first.
  static std::vector<std::pair<int, UINT>> items;
  return items;
}

LRESULT CALLBACK ownerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // The field asks with an item number of -1, which is unsigned in the structure and has to be
    // cast before the comparison.
    m->itemHeight = static_cast<int>(m->itemID) < 0 ? 18 : 20;
    return TRUE;
  }
  if (message == WM_DRAWITEM) {
    auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    drawnItems().emplace_back(static_cast<int>(d->itemID), d->itemState);
    return TRUE;
  }
  if (message == WM_CTLCOLORLISTBOX) return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
  // Unlike the recording procedure, this one logs nothing, so tests using it look at drawnItems
  // and not at the notifications.
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(ComboBoxTest, AnOwnerDrawnComboBoxAsksItsParent) {
  // Swapped before the combo box is made, because the heights are asked for while it is being
  // created.
  const auto old = SetWindowLongPtrW(parent.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ownerProc));
  HWND combo = makeCombo({u"x", u"y"}, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
  EXPECT_EQ(20, SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
  // The index -1 asks for the height of the field instead of a row.
  EXPECT_EQ(18, SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  // Selecting may already have drawn the field, so only drawing from here on is counted.
  drawnItems().clear();
  winauto::dropDownCombo(combo);
  winauto::paintWindows(winauto::comboList(combo));
  // The state is compared as a whole: the chosen row has the selected bit alone, and the other row
  // has none.
  EXPECT_NE(drawnItems().end(), std::find(drawnItems().begin(), drawnItems().end(), std::make_pair(1, UINT{ODS_SELECTED})));
  EXPECT_NE(drawnItems().end(), std::find(drawnItems().begin(), drawnItems().end(), std::make_pair(0, UINT{0})));
  // Closes the list while the owner's procedure is still there to answer for it.
  winauto::dropDownCombo(combo, false);
  SetWindowLongPtrW(parent.handle(), GWLP_WNDPROC, old);
}

TEST_F(ComboBoxTest, ADropDownComboBoxHasAnEditTheUserTypesInto) {
  HWND combo = makeCombo({u"One", u"Two"}, CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS);
  COMBOBOXINFO info{};
  EXPECT_FALSE(GetComboBoxInfo(combo, &info)) << "the record's size is not set";
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  EXPECT_FALSE(GetComboBoxInfo(parent.handle(), &info));
  // For this style the item window is the edit inside the combo box, which holds the text and the
  // focus.
  HWND edit = info.hwndItem;
  winauto::WindowInfo editInfo;
  ASSERT_TRUE(winauto::windowInfo(edit, editInfo));
  EXPECT_EQ(editInfo.className, "Edit");
  EXPECT_TRUE(editInfo.style & ES_AUTOHSCROLL);
  EXPECT_EQ(info.hwndCombo, combo);
  EXPECT_EQ(info.hwndList, winauto::comboList(combo));
  // The text area ends where the button begins, so the two do not overlap.
  EXPECT_LE(info.rcItem.right, info.rcButton.left);

  // The program's text goes into the edit, quietly, and selects nothing.
  SetWindowTextW(combo, u"Free");
  EXPECT_EQ(textOf(edit), "Free");
  EXPECT_EQ(textOf(combo), "Free");
  EXPECT_EQ(CB_ERR, SendMessageW(combo, CB_GETCURSEL, 0, 0));
  EXPECT_TRUE(codes().empty());

  // The focus goes to the edit; typing reports each change.
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), edit);
  // Puts the caret behind "Free" and drops any selection the focus made, so the typing adds to the
  // text.
  SendMessageW(edit, EM_SETSEL, 4, 4);
  winauto::typeText("ab");
  deliverKeys();
  EXPECT_EQ(textOf(combo), "Freeab");
  // Each of the two letters reports an update and then a change.
  EXPECT_EQ(codes(), (std::vector<int>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE}));

  // The edit selection in 16-bit positions.
  EXPECT_TRUE(SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(1, 3)));
  DWORD start = 0, end = 0;
  // The answer packs the start into the low word and the end into the high word. The same two
  // values are also written through the pointers.
  EXPECT_EQ(MAKELONG(1, 3), SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start),
                                         reinterpret_cast<LPARAM>(&end)));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 3u);

  // A chosen row's text goes into the edit without an edit notification.
  wintest::clearLog();
  ASSERT_TRUE(winauto::chooseComboRow(combo, "Two"));
  wintest::pumpAll();
  EXPECT_EQ(textOf(edit), "Two");
  EXPECT_EQ(codes(), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP}));

  wintest::clearLog();
  SetFocus(parent.handle());
  // Changing the focus sends its messages directly, so the queue need not be pumped before the
  // check.
  EXPECT_EQ(codes(), (std::vector<int>{CBN_KILLFOCUS}));
  HWND list = makeCombo({u"x"});
  EXPECT_EQ(CB_ERR, SendMessageW(list, CB_GETEDITSEL, 0, 0)) << "a drop-down list has no edit";
  EXPECT_EQ(CB_ERR, SendMessageW(list, CB_SETEDITSEL, 0, 0));
}

// Typing in the edit: with the list closed no row stays chosen; with it
// open the first row the text begins is chosen and highlighted, none when
// no row begins with it. The edit keeps what was typed. A text the program
// sets on the edit leaves the chosen row alone.
TEST_F(ComboBoxTest, TypingInTheEditOfADropDownComboBoxChoosesTheRowItBeginsOnlyWhileTheListIsOpen) {
  HWND combo = makeCombo({u"One", u"Two", u"Three"}, CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  const HWND edit = info.hwndItem;
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  // The text goes to the edit directly and not to the combo box, whose own text setting would
  // choose a row.
  SetWindowTextW(edit, u"Two");
  EXPECT_EQ(1, SendMessageW(combo, CB_GETCURSEL, 0, 0)) << "the program's text";
  SetFocus(combo);
  // Selects everything, so the typed "T" replaces "Two" instead of following it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  winauto::typeText("T");
  deliverKeys();
  EXPECT_EQ(textOf(edit), "T");
  EXPECT_EQ(CB_ERR, SendMessageW(combo, CB_GETCURSEL, 0, 0)) << "typed with the list closed";

  winauto::dropDownCombo(combo);
  const HWND list = winauto::comboList(combo);
  // Each step goes on from the text the one before it left: letters are typed first, then
  // characters are taken back.
  struct Step {
    const char* typed;
    int backspaces;
    const char* text;
    int row;
  };
  // Starting from "T", the "w" gives "Tw", which begins "Two". "Twx" begins no row. Two backspaces
  // return to "T", where "Two" is the first match. "Th" leads to "Three", and the empty text
  // matches nothing.
  const Step steps[] = {
      {"w", 0, "Tw", 1}, {"x", 0, "Twx", CB_ERR}, {"", 2, "T", 1}, {"h", 0, "Th", 2}, {"", 2, "", CB_ERR}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    winauto::typeText(step.typed);
    for (int i = 0; i < step.backspaces; ++i) winauto::pressKey(VK_BACK);
    deliverKeys();
    EXPECT_EQ(textOf(edit), step.text);
    EXPECT_EQ(step.row, SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // The combo box and its list are asked separately, and both must name the same row.
    EXPECT_EQ(step.row, SendMessageW(list, LB_GETCURSEL, 0, 0)) << "the highlighted row";
  }
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  winauto::dropDownCombo(combo, false);
}

TEST_F(ComboBoxTest, AnOwnerDrawnComboBoxWithoutStringsKeepsItemDataOnly) {
  const auto old = SetWindowLongPtrW(parent.handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ownerProc));
  HWND combo = make(u"ComboBox", nullptr, CBS_DROPDOWN | CBS_OWNERDRAWFIXED | WS_VSCROLL, 21, 10, 10, 120, 22);
  // Without CBS_HASSTRINGS the value is stored as the row's data and not read as a pointer to
  // text, so a plain number will do.
  EXPECT_EQ(0, SendMessageW(combo, CB_ADDSTRING, 0, 0x1234));
  EXPECT_EQ(1, SendMessageW(combo, CB_ADDSTRING, 0, 0x5678));
  ULONG_PTR data = 0;
  // For such rows the text request copies the stored value and answers with its size in bytes.
  EXPECT_EQ(static_cast<LRESULT>(sizeof data), SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(&data)));
  EXPECT_EQ(data, 0x5678u);
  SetWindowTextW(combo, u"typed");
  EXPECT_FALSE(winauto::chooseComboRow(combo, "typed")) << "no row has a text";
  // Since the rows have no text to look for, one is chosen by its index.
  ASSERT_TRUE(winauto::chooseComboRowAt(combo, 1));
  wintest::pumpAll();
  EXPECT_EQ(1, SendMessageW(combo, CB_GETCURSEL, 0, 0));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  // The combo box has no text for the chosen row, so the edit keeps what was there before.
  EXPECT_EQ(textOf(info.hwndItem), "typed") << "the owner puts a row's text into the edit";
  EXPECT_EQ(textOf(combo), "typed");
  SetWindowLongPtrW(parent.handle(), GWLP_WNDPROC, old);
}

}  // namespace
