// The list view in report view and the header control: columns and rows,
// selection notifications, item rectangles and hit tests, custom drawing,
// label editing, drags, and divider tracking, in a small MFC window holding
// a list control and a free header.

#include <afxcmn.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "winTestWindow.h"

namespace {

// Comes back as idFrom in the list's notifications, which the selection test compares.
constexpr UINT kListId = 301;

// Reads the first character at once, so the caller has to rule out null, as editEnd does.
std::string utf8(const char16_t* text) {
  std::string out;
  for (; *text; ++text) out += static_cast<char>(*text);  // the tests' texts are ASCII
  return out;
}
constexpr UINT kHeaderId = 302;

// "ROW TEXT" of the end of a label edit, "ROW (none)" when it was dropped.
std::string editEnd(const NMHDR* h) {
  // The cast holds only for label edit notifications, whose structure starts with the NMHDR;
  // callers check the code first. A null pszText is how the list reports a cancelled edit.
  const auto* info = reinterpret_cast<const NMLVDISPINFOW*>(h);
  return std::to_string(info->item.iItem) + " " +
         (info->item.pszText ? utf8(info->item.pszText) : std::string("(none)"));
}

// An MFC window whose WM_NOTIFY and WM_MEASUREITEM go to the test.
class HostWnd : public CWnd {
 public:
  // Left empty, notifications are answered with 0. Handlers capture a case's locals by reference,
  // so the tests that install one per loop round clear it before those locals go out of scope.
  std::function<LRESULT(NMHDR*)> onNotify;
  // The list asks for it through WM_MEASUREITEM when it is created, so a test that wants another
  // height sets it before makeList.
  UINT rowHeight = 20;
  std::vector<UINT> codes;  // every notification code, in order

 protected:
  // Taken before CWnd dispatches the message, so the handler's result goes straight back to the
  // control as its answer: accept, refuse or drawing flags.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      auto* h = reinterpret_cast<NMHDR*>(lParam);
      // Recorded before the handler runs, so a code is kept even when the handler destroys the
      // window that sent it.
      codes.push_back(h->code);
      return onNotify ? onNotify(h) : 0;
    }
    if (message == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = rowHeight;
      return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Takes every message of the thread, typed keys translated to characters.
void pump() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // Posts the WM_CHAR of a key press to the same queue, where this loop finds it; typed text has
    // therefore reached the editor when pump returns.
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Gives each test a visible host; the test creates the list itself through makeList, with the
// styles it needs. The list is declared after the host and so is destroyed before its parent.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"Lists", WS_POPUP | WS_VISIBLE, 10, 10, 400, 300, nullptr, nullptr));
    SetActiveWindow(host.m_hWnd);
    pump();
  }
  void TearDown() override { pump(); }
  // A list of columns 50 and 80 wide and rows "a".."c" with second cells
  // "a2".."c2", rows 20 high.
  void makeList(DWORD extraStyle = 0) {
    // LVS_OWNERDRAWFIXED makes the list ask its parent for the row height. A failed assertion here
    // leaves only makeList, not the calling test.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED | extraStyle, CRect(0, 0, 300, 200),
                            &host, kListId));
    list.InsertColumn(0, u"Name", LVCFMT_LEFT, 50);
    list.InsertColumn(1, u"Value", LVCFMT_LEFT, 80);
    const char16_t* names[] = {u"a", u"b", u"c"};
    const char16_t* values[] = {u"a2", u"b2", u"c2"};
    for (int i = 0; i < 3; ++i) {
      list.InsertItem(i, names[i]);
      list.SetItemText(i, 1, values[i]);
    }
    // The header's height is measured rather than assumed, and tests count from it: row i starts
    // at top + 20 * i, so top + 25 is five pixels into row 1.
    RECT r{};
    GetClientRect(list.GetHeaderCtrl()->m_hWnd, &r);
    top = r.bottom;
  }
  // Keeps order and repeats, so a comparison checks both the sequence and the number of the wanted
  // codes while other notifications don't disturb it. A code given twice in wanted would be
  // counted twice.
  std::vector<UINT> codesOf(std::initializer_list<UINT> wanted) const {
    std::vector<UINT> out;
    for (UINT c : host.codes)
      for (UINT w : wanted)
        if (c == w) out.push_back(c);
    return out;
  }

  HostWnd host;
  CListCtrl list;
  int top = 0;  // the header's height: where rows start
};

// The bar shows only while the rows overflow, whatever the style; the
// header spans the client area beside it; the wheel and the thumb scroll.
TEST_F(ListViewTest, TheBarComesWithOverflowingRowsAndScrollsByTheWheelAndTheThumb) {
  makeList(WS_VSCROLL);
  // Reads the style afresh at each call, because the list itself sets and clears WS_VSCROLL as
  // rows come and go.
  auto barShown = [&] { return (GetWindowLongPtrW(list.m_hWnd, GWL_STYLE) & WS_VSCROLL) != 0; };
  EXPECT_FALSE(barShown()) << "three rows fit";
  for (int i = 3; i < 30; ++i) list.InsertItem(i, u"more");
  ASSERT_TRUE(barShown());
  RECT client{}, header{};
  list.GetClientRect(&client);
  GetWindowRect(list.GetHeaderCtrl()->m_hWnd, &header);
  EXPECT_EQ(header.right - header.left, client.right);
  // The division counts whole rows only. With a header 20 high, for example, (200 - 20) / 20 gives
  // 9 rows, and the last possible top row is 30 - 9 = 21.
  const int page = (client.bottom - top) / static_cast<int>(host.rowHeight);
  // A negative delta turns the wheel towards the user and scrolls down; one notch moves three
  // rows, hence the 3 below.
  ASSERT_TRUE(winauto::mouseWheel(list.m_hWnd, 40, top + 10, -WHEEL_DELTA));
  pump();
  EXPECT_EQ(GetScrollPos(list.m_hWnd, SB_VERT), 3);
  EXPECT_EQ(static_cast<int>(list.SendMessage(LVM_GETTOPINDEX)), 3);
  // 1000 is far more than the list can scroll, so it stops where the last row closes a full page.
  ASSERT_TRUE(winauto::dragScrollThumb(list.m_hWnd, 1000));
  pump();
  EXPECT_EQ(static_cast<int>(list.SendMessage(LVM_GETTOPINDEX)), 30 - page);
  list.DeleteAllItems();
  EXPECT_FALSE(barShown());
}

// An open label editor does not stay over another row when its list
// scrolls: the edit ends first, keeping its text, as a loss of the focus
// ends it; whatever is typed next edits nothing.
TEST_F(ListViewTest, ScrollingEndsAnOpenEditKeepingItsText) {
  makeList(WS_VSCROLL | LVS_EDITLABELS);
  for (int i = 3; i < 30; ++i) list.InsertItem(i, u"more");
  std::vector<std::string> ends;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code != LVN_ENDLABELEDITW) return 0;
    ends.push_back(editEnd(h));
    // TRUE accepts the text; the list then stores it as the label, which the check of GetItemText
    // relies on.
    return TRUE;
  };
  // Opens the editor on row 1 ("b") and types "X" over its text.
  auto openEdit = [&]() -> HWND {
    // Brings back the starting state, since the run before left the list scrolled and the label
    // "X". ends is cleared just before the editor opens, so it holds the end of this edit alone.
    list.SendMessage(WM_VSCROLL, SB_TOP);
    list.SetItemText(1, 0, u"b");
    ends.clear();
    CEdit* edit = list.EditLabel(1);
    // The editor opens with its whole text selected, so typing replaces "b" and the result is "X",
    // not "bX".
    winauto::typeText("X");
    pump();
    return edit ? edit->m_hWnd : nullptr;
  };
  // Row 29 is the last of 30 and lies below the first page, so making it visible has to scroll.
  wintest::scrollEachWayWhileEditing(list.m_hWnd, openEdit, [this] { list.EnsureVisible(29, FALSE); }, [&] {
    pump();
    // Proves that the rows did move; otherwise the checks below would say nothing about scrolling.
    EXPECT_GT(static_cast<int>(list.SendMessage(LVM_GETTOPINDEX)), 0);
    EXPECT_EQ(std::vector<std::string>{"1 X"}, ends);
    EXPECT_EQ(nullptr, list.GetEditControl());
    EXPECT_EQ(CString(u"X"), list.GetItemText(1, 0));
    // An editor still alive would take these keys and report a second end, so the count must stay
    // at one.
    winauto::typeText("Y");
    winauto::pressKey(VK_RETURN);
    pump();
    EXPECT_EQ(1u, ends.size()) << "nothing more is edited";
  });

  // A wheel that moves nothing (the first row is shown) leaves it open.
  const HWND edit = openEdit();
  ASSERT_NE(nullptr, edit);
  winauto::mouseWheel(edit, 5, 5, WHEEL_DELTA);
  pump();
  ASSERT_NE(nullptr, list.GetEditControl());
  // The handles are compared because an editor closed and opened again would also pass a mere
  // check for presence.
  EXPECT_EQ(edit, list.GetEditControl()->m_hWnd);
  winauto::pressKey(VK_RETURN);
  pump();
  EXPECT_EQ(std::vector<std::string>{"1 X"}, ends);
}

// What ends an open edit (a resize that scrolls the rows among them) ends
// it before anything else changes; when the parent destroys the list as
// the edit ends, what ended it stops there.
TEST_F(ListViewTest, WhatEndsAnEditStopsWhenTheParentDestroysTheListAsItEnds) {
  struct Road {
    const char* name;
    std::function<void()> run;
    std::string end;
    bool editorAfter;  // with the list kept: an editor open afterwards
  };
  // Deleting the edited row drops the text, which gives "(none)"; the other roads keep it as a
  // loss of focus does. Only EditLabel(2) leaves an editor open, the new one. At a height of 1000
  // the 30 rows need just 600 pixels below the header, so the list scrolls back to its first row
  // and thereby ends the edit.
  const Road roads[] = {
      {"another label edit", [this] { list.EditLabel(2); }, "29 X", true},
      {"the edited row deleted", [this] { list.DeleteItem(29); }, "29 (none)", false},
      {"every row deleted", [this] { list.DeleteAllItems(); }, "29 (none)", false},
      {"a click on another row", [this] { winauto::clickListCell(list.m_hWnd, 28, 0); }, "29 X",
       false},
      {"a resize that shows every row",
       [this] { list.SetWindowPos(nullptr, 0, 0, 300, 1000, SWP_NOMOVE | SWP_NOZORDER); }, "29 X",
       false},
  };
  for (const Road& road : roads) {
    for (bool destroy : {false, true}) {
      SCOPED_TRACE(std::string(road.name) + (destroy ? ", the list destroyed" : ", the list kept"));
      // Built anew for each case: by the end of a round the list is gone, destroyed either by the
      // handler or by the last step of the round.
      makeList(LVS_EDITLABELS);
      for (int i = 3; i < 30; ++i) list.InsertItem(i, u"more");
      // Shows row 29 for editing and, by scrolling away from the top, gives the resize something
      // to scroll back.
      list.EnsureVisible(29, FALSE);
      ASSERT_GT(static_cast<int>(list.SendMessage(LVM_GETTOPINDEX)), 0);
      std::vector<std::string> ends;
      host.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code != LVN_ENDLABELEDITW) return 0;
        ends.push_back(editEnd(h));
        // Destroys the window while the list is still inside the operation that ended the edit. On
        // return that operation must not go on with its own work, such as deleting a row or
        // opening the next editor.
        if (destroy) list.DestroyWindow();
        return TRUE;
      };
      ASSERT_NE(nullptr, list.EditLabel(29));
      winauto::typeText("X");
      pump();
      // Saved beforehand, because DestroyWindow clears m_hWnd and IsWindow needs the old handle.
      const HWND window = list.m_hWnd;
      road.run();
      pump();
      EXPECT_EQ(std::vector<std::string>{road.end}, ends);
      EXPECT_EQ(!destroy, ::IsWindow(window) != FALSE);
      if (!destroy) {
        EXPECT_EQ(road.editorAfter, list.GetEditControl() != nullptr);
        list.DestroyWindow();
      }
      host.onNotify = nullptr;
    }
  }
}

// A parent that destroys the list while a click changes the selection
// (before or after the change) ends the click there.
TEST_F(ListViewTest, AParentThatDestroysTheListInASelectionChangeEndsTheClick) {
  for (UINT code : {static_cast<UINT>(LVN_ITEMCHANGING), static_cast<UINT>(LVN_ITEMCHANGED)}) {
    SCOPED_TRACE(code == LVN_ITEMCHANGING ? "changing" : "changed");
    makeList();
    // Drops what the first round and the building of the list have recorded, so that only the
    // click's codes are compared.
    host.codes.clear();
    host.onNotify = [&](NMHDR* h) -> LRESULT {
      if (h->code == code) list.DestroyWindow();
      return 0;
    };
    const HWND window = list.m_hWnd;
    winauto::clickListCell(window, 1, 0);
    pump();
    EXPECT_FALSE(::IsWindow(window));
    // Destroyed in "changing", the list sends nothing more; destroyed in "changed", it has sent
    // both. NM_CLICK is among the codes asked for so that its absence is checked too.
    std::vector<UINT> heard{LVN_ITEMCHANGING};
    if (code == LVN_ITEMCHANGED) heard.push_back(LVN_ITEMCHANGED);
    EXPECT_EQ(heard, codesOf({LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}));
    host.onNotify = nullptr;
  }
}

TEST_F(ListViewTest, ColumnsAndRowsReadBack) {
  makeList();
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 0), CString(u"b"));
  EXPECT_EQ(list.GetItemText(2, 1), CString(u"c2"));
  // A column past the last one reads as empty text rather than failing.
  EXPECT_EQ(list.GetItemText(2, 5), CString(u""));
  EXPECT_EQ(list.GetColumnWidth(1), 80);
  WCHAR title[32] = {};
  LVCOLUMNW column{};
  // The mask selects what is filled in. The title is copied to the caller's buffer, whose size in
  // characters goes in cchTextMax.
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = title;
  column.cchTextMax = 32;
  ASSERT_TRUE(list.SendMessage(LVM_GETCOLUMNW, 1, reinterpret_cast<LPARAM>(&column)));
  EXPECT_EQ(std::u16string(title), u"Value");
  EXPECT_TRUE(list.SetColumnWidth(0, 70));
  EXPECT_EQ(list.GetColumnWidth(0), 70);
  EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
  list.SetItemData(1, 42);
  EXPECT_EQ(list.GetItemData(1), 42u);
  // Inserting at 0 moves whole rows down, second cells included: "a2" goes from row 0 to row 1.
  list.InsertItem(0, u"first");
  EXPECT_EQ(list.GetItemText(1, 1), CString(u"a2"));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListViewTest, ASelectionChangeReachesTheParentBeforeTheCallReturns) {
  makeList(LVS_SINGLESEL);
  std::vector<std::string> seen;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == LVN_ITEMCHANGED) {
      const auto* n = reinterpret_cast<NMLISTVIEW*>(h);
      // Written as row:old>new. LVIS_SELECTED is 2, so "1:0>2" is row 1 gaining the selection and
      // "1:2>0" losing it.
      seen.push_back(std::to_string(n->iItem) + ":" + std::to_string(n->uOldState) + ">" + std::to_string(n->uNewState));
      EXPECT_EQ(h->idFrom, kListId);
    }
    return 0;
  };
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Compared without a pump: the notification has to be sent within SetItemState, not posted for
  // later.
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0>2"}));
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // one selection only
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0>2", "1:2>0", "2:0>2"}));
  // The search starts after the given index: -1 covers the list from row 0, while 2 leaves out row
  // 2 itself and finds nothing more.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
  list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);  // no change, no notice
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ListViewTest, ItemRectanglesAndHitTests) {
  makeList();
  struct Rect {
    int index;
    UINT code;
    RECT expected;
  };
  // The bounds span both columns, 50 + 80 = 130, and the label only the first. Without an image
  // list the icon has no width, so its left and right are equal.
  const Rect rects[] = {{0, LVIR_BOUNDS, {0, top, 130, top + 20}},
                        {1, LVIR_BOUNDS, {0, top + 20, 130, top + 40}},
                        {1, LVIR_LABEL, {0, top + 20, 50, top + 40}},
                        {2, LVIR_ICON, {0, top + 40, 0, top + 60}}};
  for (const Rect& row : rects) {
    SCOPED_TRACE(testing::Message() << row.index << " " << row.code);
    RECT r{};
    ASSERT_TRUE(list.GetItemRect(row.index, &r, row.code));
    EXPECT_TRUE(EqualRect(&r, &row.expected)) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  struct Hit {
    int x, y;
    int item, subItem;
    UINT flags;
  };
  // Right and bottom edges are exclusive: x 129 and top + 59 are the last pixels of the last cell,
  // x 131 misses. At (60, top + 25) the row is 25 / 20 = 1, and 60 lies past the 50 of the first
  // column, so the cell is column 1.
  const Hit hits[] = {{10, top + 5, 0, 0, LVHT_ONITEMLABEL},   {60, top + 25, 1, 1, LVHT_ONITEMLABEL},
                      {129, top + 59, 2, 1, LVHT_ONITEMLABEL}, {131, top + 5, -1, 0, LVHT_NOWHERE},
                      {10, top + 61, -1, 0, LVHT_NOWHERE | LVHT_BELOW}, {10, top + 150, -1, 0, LVHT_NOWHERE | LVHT_BELOW}};
  for (const Hit& hit : hits) {
    SCOPED_TRACE(testing::Message() << hit.x << ", " << hit.y);
    LVHITTESTINFO info{};
    info.pt = POINT{hit.x, hit.y};
    EXPECT_EQ(list.HitTest(&info), hit.item);
    EXPECT_EQ(info.iItem, hit.item);
    EXPECT_EQ(info.flags, hit.flags);
    // The column is compared for hits only; the 0 given with the misses is a filler.
    if (hit.item >= 0) {
      EXPECT_EQ(info.iSubItem, hit.subItem);
    }
  }
}

TEST_F(ListViewTest, RowHeightsFollowTheOwnersMeasure) {
  // Set before the list is created, when the height is asked for. Row 2 then runs from 2 * 33 = 66
  // to 99 below the header.
  host.rowHeight = 33;
  makeList();
  RECT r{};
  list.GetItemRect(2, &r, LVIR_BOUNDS);
  EXPECT_EQ(r.top, top + 66);
  EXPECT_EQ(r.bottom, top + 99);
}

TEST_F(ListViewTest, CustomDrawStagesArriveInOrderAndSkipLeavesTheOwnersPaint) {
  makeList();
  std::vector<std::string> stages;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    // The header's own custom drawing comes this way too.
    if (h->code != NM_CUSTOMDRAW || h->hwndFrom != list.m_hWnd) return 0;
    // The cast relies on the sender check above, as a header's custom draw notification has a
    // smaller structure.
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(h);
    const DWORD stage = cd->nmcd.dwDrawStage;
    const std::string item = std::to_string(cd->nmcd.dwItemSpec);
    switch (stage) {
      // Later stages come only on request: these flags ask for the item stages and for the final
      // "post".
      case CDDS_PREPAINT: stages.push_back("pre"); return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT:
        stages.push_back("item " + item);
        // Fills row 1 and tells the list to skip its own drawing. The post stage is asked for in
        // the same answer, so "item post 1" still arrives for the skipped row.
        if (cd->nmcd.dwItemSpec == 1) {
          HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
          FillRect(cd->nmcd.hdc, &cd->nmcd.rc, red);
          DeleteObject(red);
          return CDRF_SKIPDEFAULT | CDRF_NOTIFYPOSTPAINT;
        }
        return CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPOSTPAINT: stages.push_back("item post " + item); return 0;
      case CDDS_POSTPAINT: stages.push_back("post"); return 0;
      default: return 0;
    }
  };
  // Makes the whole list due for painting, so that every row reports its stages.
  list.Invalidate();
  winauto::paintWindows(host.m_hWnd);
  EXPECT_EQ(stages, (std::vector<std::string>{"pre", "item 0", "item post 0", "item 1", "item post 1", "item 2",
                                              "item post 2", "post"}));
  // windowPixel has red in the high byte, unlike a COLORREF, and the mask drops the top byte. y =
  // top + 30 is the middle of row 1; x 20 and 120 test its first and second column.
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 20, top + 30) & 0xFFFFFF, 0xFF0000u);  // "b" not drawn over
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 120, top + 30) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(ListViewTest, LabelEditingBeginsIsRefusedAndEnds) {
  makeList(LVS_EDITLABELS);
  // Captured by reference, so the test changes the handler's answer between calls without
  // installing it again.
  LRESULT beginAnswer = 0;
  std::vector<std::string> ends;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == LVN_BEGINLABELEDITW) {
      EXPECT_NE(list.GetEditControl(), nullptr);  // there while asked
      return beginAnswer;
    }
    if (h->code == LVN_ENDLABELEDITW) {
      ends.push_back(editEnd(h));
      return TRUE;
    }
    return 0;
  };
  // A nonzero answer refuses the edit. The editor already exists when the question is asked, so
  // refusing also has to remove it, as the next checks show.
  beginAnswer = 1;
  EXPECT_EQ(list.EditLabel(1), nullptr);
  EXPECT_EQ(list.GetEditControl(), nullptr);
  beginAnswer = 0;

  struct Row {
    const char* how;
    int key;  // 0: focus loss
    std::string end;
    const char16_t* label;
  };
  // The order matters: "escape" expects "xy" because the "enter" row before it stored that text,
  // and the cancelled "qq" must not replace it.
  const Row rows[] = {{"enter", VK_RETURN, "1 xy", u"xy"}, {"escape", VK_ESCAPE, "1 (none)", u"xy"},
                      {"focus loss", 0, "1 zz", u"zz"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    ends.clear();
    CEdit* edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit->m_hWnd);
    winauto::typeText(row.key == 0 ? "zz" : row.key == VK_ESCAPE ? "qq" : "xy");
    pump();
    // With no key in the row, moving the focus to the list ends the edit and keeps the text as
    // Enter does.
    if (row.key) winauto::pressKey(row.key);
    else SetFocus(list.m_hWnd);
    pump();
    EXPECT_EQ(ends, std::vector<std::string>{row.end});
    EXPECT_EQ(list.GetEditControl(), nullptr);
    EXPECT_EQ(list.GetItemText(1, 0), CString(row.label));
  }
}

// Rows inserted or deleted while the label of row 1 ("b") is edited: the
// edit stays with that row, wherever it moves, so the typed text ends the
// edit of that row and lands in it; the other rows keep their texts.
TEST_F(ListViewTest, RowsInsertedOrDeletedWhileALabelIsEditedLeaveTheEditWithItsRow) {
  struct Change {
    const char* name;
    std::function<void(CListCtrl&)> run;
    std::string end;                      // what LVN_ENDLABELEDITW reports
    std::vector<std::u16string> labels;  // the rows' first cells afterwards
  };
  // The edited "b" starts as row 1. An insertion at 0 makes it row 2 and a deletion of row 0 makes
  // it row 0, and the end reports that new index; changes below it leave the 1.
  const Change changes[] = {
      {"a row inserted above", [](CListCtrl& l) { l.InsertItem(0, u"new"); }, "2 xy", {u"new", u"a", u"xy", u"c"}},
      {"a row deleted above", [](CListCtrl& l) { l.DeleteItem(0); }, "0 xy", {u"xy", u"c"}},
      {"a row inserted below", [](CListCtrl& l) { l.InsertItem(2, u"new"); }, "1 xy", {u"a", u"xy", u"new", u"c"}},
      {"a row deleted below", [](CListCtrl& l) { l.DeleteItem(2); }, "1 xy", {u"a", u"xy"}},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    makeList(LVS_EDITLABELS);
    std::vector<std::string> ends;
    host.onNotify = [&](NMHDR* h) -> LRESULT {
      if (h->code != LVN_ENDLABELEDITW) return 0;
      ends.push_back(editEnd(h));
      return TRUE;
    };
    ASSERT_NE(list.EditLabel(1), nullptr);
    change.run(list);
    // Lets any pending end arrive before checking that there was none; only then is the text
    // typed.
    pump();
    EXPECT_TRUE(ends.empty()) << "the edit goes on";
    ASSERT_NE(list.GetEditControl(), nullptr);
    winauto::typeText("xy");
    winauto::pressKey(VK_RETURN);
    pump();
    EXPECT_EQ(ends, std::vector<std::string>{change.end});
    std::vector<std::u16string> labels;
    for (int i = 0; i < list.GetItemCount(); ++i) labels.emplace_back(list.GetItemText(i, 0).GetString());
    EXPECT_EQ(labels, change.labels);
    host.onNotify = nullptr;
    // makeList creates the same member again in the next round, which needs it without a window.
    list.DestroyWindow();
  }
}

// Keeps the editor's left edge at 33 whatever it is moved to.
WNDPROC originalEditor = nullptr;
LRESULT CALLBACK pinnedEditor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // This message comes before the move is carried out, and what is changed in its structure takes
  // effect. Only x is replaced; y stays where the list put it.
  if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->x = 33;
  return CallWindowProcW(originalEditor, window, message, wParam, lParam);
}

TEST_F(ListViewTest, ASubclassOfTheEditorPlacesItItself) {
  makeList(LVS_EDITLABELS);
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == LVN_BEGINLABELEDITW) {
      // The editor exists during this notification and gets its place afterwards, so a subclass
      // installed here can still override the position.
      HWND edit = reinterpret_cast<HWND>(list.SendMessage(LVM_GETEDITCONTROL));
      originalEditor = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pinnedEditor)));
    }
    return 0;
  };
  CEdit* edit = list.EditLabel(0);
  ASSERT_NE(edit, nullptr);
  RECT r{};
  GetWindowRect(edit->m_hWnd, &r);
  // Window rectangles are in screen coordinates, so the corner is converted to the list's before
  // comparing. y is still the top of row 0, right under the header.
  POINT p{r.left, r.top};
  ScreenToClient(list.m_hWnd, &p);
  EXPECT_EQ(p.x, 33);
  EXPECT_EQ(p.y, top);
  winauto::pressKey(VK_ESCAPE);
  pump();
}

TEST_F(ListViewTest, ADragBeginsPastTheDragDistanceOnly) {
  makeList();
  int drags = 0, dragged = -1;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == LVN_BEGINDRAG) {
      ++drags;
      dragged = reinterpret_cast<NMLISTVIEW*>(h)->iItem;
    }
    return 0;
  };
  // Five pixels into row 1, the row the drag must report.
  const int y = top + 25;
  winauto::mouseDown(list.m_hWnd, 20, y);
  // Three pixels each way stay within the drag distance; the ten of the next press go past it.
  winauto::mouseMove(list.m_hWnd, 23, y + 3);
  pump();
  EXPECT_EQ(drags, 0);
  winauto::mouseUp(list.m_hWnd, 23, y + 3);
  pump();
  winauto::advanceClock(1000);  // a new press, not a double click
  winauto::mouseDown(list.m_hWnd, 20, y);
  winauto::mouseMove(list.m_hWnd, 30, y);
  // A further move in the same press must not report a second drag.
  winauto::mouseMove(list.m_hWnd, 40, y);
  pump();
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(dragged, 1);
  winauto::mouseUp(list.m_hWnd, 40, y);
  pump();
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);  // the press selected it
}

TEST_F(ListViewTest, FocusChangesAreNotified) {
  makeList();
  // Focus notifications are sent while SetFocus runs, so no pump is needed; giving the host the
  // focus takes it from the list.
  SetFocus(list.m_hWnd);
  SetFocus(host.m_hWnd);
  EXPECT_EQ(codesOf({NM_SETFOCUS, NM_KILLFOCUS}), (std::vector<UINT>{NM_SETFOCUS, NM_KILLFOCUS}));
}

// --- The free header --------------------------------------------------------------

class HeaderTest : public ListViewTest {
 protected:
  // The base comes first, since it creates the host that becomes the header's parent.
  void SetUp() override {
    ListViewTest::SetUp();
    ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_FULLDRAG, CRect(0, 0, 300, 24), &host, kHeaderId));
    for (int i = 0; i < 2; ++i) {
      HDITEMW item{};
      item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
      // Two columns of 100 put the dividers at x = 100 and x = 200, the places the mouse tests aim
      // at.
      item.cxy = 100;
      item.fmt = HDF_STRING;
      item.pszText = const_cast<LPWSTR>(i == 0 ? u"One" : u"Two");
      EXPECT_EQ(header.InsertItem(i, &item), i);
    }
  }
  int width(int index) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    header.GetItem(index, &item);
    return item.cxy;
  }
  CHeaderCtrl header;
};

TEST_F(HeaderTest, DraggingADividerResizesTheColumn) {
  std::vector<int> tracked;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    // Holds the width proposed by the move, which the drag reports before it ends.
    if (h->code == HDN_TRACKW) tracked.push_back(reinterpret_cast<NMHEADERW*>(h)->pitem->cxy);
    return 0;
  };
  // Pressed exactly on the first divider, so the new width equals the pointer's x: 100 + (140 -
  // 100) = 140. The second column moves along but keeps its width.
  winauto::mouseDown(header.m_hWnd, 100, 10);
  winauto::mouseMove(header.m_hWnd, 120, 10);
  winauto::mouseMove(header.m_hWnd, 140, 10);
  winauto::mouseUp(header.m_hWnd, 140, 10);
  pump();
  EXPECT_EQ(width(0), 140);
  EXPECT_EQ(width(1), 100);
  // The release comes with a last move to where it is.
  EXPECT_EQ(tracked, (std::vector<int>{120, 140, 140}));
  // A full drag changes the column with every move.
  EXPECT_EQ(codesOf({HDN_BEGINTRACKW, HDN_ENDTRACKW, HDN_ITEMCHANGEDW}),
            (std::vector<UINT>{HDN_BEGINTRACKW, HDN_ITEMCHANGEDW, HDN_ITEMCHANGEDW, HDN_ENDTRACKW}));
}

// A parent that destroys the header while it tells of a divider's drag
// (its start, a move, the change of the width or the end) ends the drag
// there.
TEST_F(HeaderTest, AParentThatDestroysTheHeaderDuringADragEndsTheDrag) {
  for (UINT code : {static_cast<UINT>(HDN_BEGINTRACKW), static_cast<UINT>(HDN_TRACKW),
                    static_cast<UINT>(HDN_ITEMCHANGINGW), static_cast<UINT>(HDN_ENDTRACKW)}) {
    SCOPED_TRACE(code);
    // A header of its own for each round, as the round destroys it. It sits at y 30, below the
    // fixture's header, which ends at 24.
    CHeaderCtrl dragged;
    ASSERT_TRUE(dragged.Create(WS_CHILD | WS_VISIBLE | HDS_FULLDRAG, CRect(0, 30, 300, 54), &host, kHeaderId + 1));
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    item.cxy = 100;
    dragged.InsertItem(0, &item);
    dragged.InsertItem(1, &item);
    host.codes.clear();
    host.onNotify = [&](NMHDR* h) -> LRESULT {
      // The sender is compared too, so that only the dragged header's notification triggers the
      // destruction.
      if (h->code == code && h->hwndFrom == dragged.m_hWnd) dragged.DestroyWindow();
      return 0;
    };
    const HWND window = dragged.m_hWnd;
    winauto::mouseDown(window, 100, 10);
    winauto::mouseMove(window, 120, 10);
    winauto::mouseUp(window, 120, 10);
    pump();
    EXPECT_FALSE(::IsWindow(window));
    // Heard exactly once: after its window is gone the drag repeats nothing, though a full drag
    // changes the width with every move.
    EXPECT_EQ(std::vector<UINT>{code}, codesOf({code}));
    host.onNotify = nullptr;
    // A divider's drag captures the mouse; a capture left behind would disturb the next round.
    if (::GetCapture()) ::ReleaseCapture();
  }
}

TEST_F(HeaderTest, ABeginTrackAnswerOfOneRefuses) {
  // An answer of 1 refuses the drag before it starts, so the moves change no width and nothing is
  // tracked. The press at 99 is one pixel off the divider and still counts as on it.
  host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == HDN_BEGINTRACKW ? 1 : 0; };
  winauto::mouseDown(header.m_hWnd, 99, 10);
  winauto::mouseMove(header.m_hWnd, 150, 10);
  winauto::mouseUp(header.m_hWnd, 150, 10);
  pump();
  EXPECT_EQ(width(0), 100);
  EXPECT_TRUE(codesOf({HDN_TRACKW, HDN_ITEMCHANGEDW, HDN_ENDTRACKW}).empty());
}

LRESULT CALLBACK ownCursor(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC originalHeader = nullptr;
LRESULT CALLBACK ownCursor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Returning TRUE without calling the original procedure keeps the header from setting its own
  // cursor; all other messages pass through.
  if (message == WM_SETCURSOR) {
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
  }
  return CallWindowProcW(originalHeader, window, message, wParam, lParam);
}

TEST_F(HeaderTest, TheResizeCursorOverADividerUnlessTheCursorIsTakenCareOf) {
  winauto::mouseMove(header.m_hWnd, 50, 10);
  pump();
  // System cursors are shared, so loading one again gives the same handle and handles can be
  // compared.
  EXPECT_NE(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
  winauto::mouseMove(header.m_hWnd, 101, 10);
  pump();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
  // The cursor is the resize one at this point, so the arrow seen after the next move on the
  // divider can only come from ownCursor.
  originalHeader = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(header.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownCursor)));
  winauto::mouseMove(header.m_hWnd, 100, 10);
  pump();
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(HeaderTest, ADoubleClickOnADividerIsNotified) {
  int item = -1;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == HDN_DIVIDERDBLCLICKW) item = reinterpret_cast<NMHEADERW*>(h)->iItem;
    return 0;
  };
  // x = 200 is the right edge of the second column; a divider belongs to the column on its left,
  // hence item 1.
  winauto::doubleClick(header.m_hWnd, 200, 10);
  pump();
  EXPECT_EQ(item, 1);
}

}  // namespace

namespace {

// A list with its header, three rows and the second selected, at a UI scale
// (fonts, row heights and column widths times the scale); its picture is
// kept in the test's temporary folder.
class ListPictureTest : public ListViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(ListPictureTest, AListWithAHeaderAndASelectedRow) {
  const int scale = GetParam();
  // Set before makeList, which creates the list and so fixes the row height.
  host.rowHeight = 20 * static_cast<UINT>(scale);
  makeList(LVS_SHOWSELALWAYS);
  HFONT font = CreateFontW(-12 * scale, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  list.SetColumnWidth(0, 50 * scale);
  list.SetColumnWidth(1, 80 * scale);
  // With full row selection the highlight covers the second column as well, where its pixel is
  // read below.
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetFocus();
  winauto::paintWindows(host.m_hWnd);
  RECT header{};
  GetClientRect(list.GetHeaderCtrl()->m_hWnd, &header);
  RECT row{};
  list.GetItemRect(1, &row, LVIR_BOUNDS);
  EXPECT_EQ(row.bottom - row.top, 20 * scale);
  // The selection is the highlight colour across the row; the other rows
  // are the window's white.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // A COLORREF has blue in the high byte while windowPixel has red there, so the channels are put
  // together the other way round.
  const uint32_t highlightPixel = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, row.right - 2, row.top + 1) & 0xFFFFFF, highlightPixel);
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, row.right - 2, row.bottom + 2) & 0xFFFFFF, 0xFFFFFFu);
  // A drag image of the first row's label, half over the selection.
  CClientDC screen(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 60 * scale, 20 * scale));
  {
    // The inner block ends the DC before the image list uses the bitmap. Font and bitmap are put
    // back first, since a bitmap still selected in a DC is not free for other use.
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 60 * scale, 20 * scale, RGB(255, 224, 160));
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(font));
    dc.SetBkMode(TRANSPARENT);
    dc.ExtTextOut(4 * scale, 3 * scale, 0, nullptr, u"a", 1, nullptr);
    dc.SelectObject(oldFont);
    dc.SelectObject(old);
  }
  CImageList images;
  ASSERT_TRUE(images.Create(60 * scale, 20 * scale, ILC_COLOR24, 1, 0));
  ASSERT_EQ(images.Add(&bitmap, nullptr), 0);
  ASSERT_TRUE(images.BeginDrag(0, CPoint(0, 0)));
  // With the hot spot at (0, 0) this point is the image's top left corner. The image is a row high
  // and starts halfway down row 1, so its lower half lies over row 2.
  ASSERT_TRUE(CImageList::DragEnter(&list, CPoint(90 * scale, row.top + 10 * scale)));
  const std::string path = qdntest::screenshotFile("list-view-" + std::to_string(scale) + "x.png");
  EXPECT_TRUE(winauto::saveWindowPng(host.m_hWnd, path));
  // One pixel inside the corner, left of the text that starts at 4 * scale. 0xFFE0A0 is the fill
  // RGB(255, 224, 160).
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 90 * scale + 1, row.top + 10 * scale + 1) & 0xFFFFFF, 0xFFE0A0u);
  CImageList::EndDrag();
  DeleteObject(font);
}

INSTANTIATE_TEST_SUITE_P(Scales, ListPictureTest, ::testing::Values(1, 2));

}  // namespace

namespace {

TEST_F(ListViewTest, AutomationClicksCellsEditsLabelsAndDragsDividers) {
  makeList(LVS_EDITLABELS);
  std::vector<int> clicks, doubles;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    const auto* n = reinterpret_cast<NMLISTVIEW*>(h);
    // Packs row and column into one number: 21 is row 2, column 1, and 0 is the first cell of row
    // 0.
    if (h->code == NM_CLICK) clicks.push_back(n->iItem * 10 + n->iSubItem);
    if (h->code == NM_DBLCLK) doubles.push_back(n->iItem * 10 + n->iSubItem);
    // Without TRUE here the text typed by editListLabel would not be stored.
    return h->code == LVN_ENDLABELEDITW ? TRUE : 0;
  };
  EXPECT_TRUE(winauto::clickListCell(list.m_hWnd, 2, 1));
  pump();
  EXPECT_EQ(clicks, std::vector<int>{21});
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);
  // Moves the clock on so that the next clicks are not paired with the earlier one.
  winauto::advanceClock(1000);
  EXPECT_TRUE(winauto::doubleClickListCell(list.m_hWnd, 0, 0));
  pump();
  EXPECT_EQ(doubles, std::vector<int>{0});
  // There are only three rows, so a click on row 7 reports failure.
  EXPECT_FALSE(winauto::clickListCell(list.m_hWnd, 7, 0));
  winauto::advanceClock(1000);
  EXPECT_TRUE(winauto::editListLabel(list.m_hWnd, 1, "new"));
  pump();
  EXPECT_EQ(list.GetItemText(1, 0), CString(u"new"));
  // Moves the first divider by 30, so the column grows from 50 to 80.
  EXPECT_TRUE(winauto::dragHeaderDivider(list.GetHeaderCtrl()->m_hWnd, 0, 30));
  pump();
  EXPECT_EQ(list.GetColumnWidth(0), 80);
}

TEST_F(ListViewTest, TheDragImageShowsOverTheWindowsWhileADragRuns) {
  makeList();
  CClientDC screen(nullptr);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 16));
  {
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 40, 16, RGB(255, 128, 0));
    dc.SelectObject(old);
  }
  CImageList images;
  // Room for one image and a growth of 0, which is why the second Add returns -1.
  ASSERT_TRUE(images.Create(40, 16, ILC_COLOR24, 1, 0));
  EXPECT_EQ(images.Add(&bitmap, nullptr), 0);
  EXPECT_EQ(images.Add(&bitmap, nullptr), -1);  // one image, no growth
  EXPECT_EQ(images.GetImageCount(), 1);
  // The three rows end at top + 60, so the colours read here are the image's or plain white.
  const int y = top + 80;  // below the rows: the list's white
  // The hot spot (5, 5) puts the image's left edge five pixels left of the pointer: at 160 it
  // starts at 155, so 156 is inside and 154 outside.
  ASSERT_TRUE(images.BeginDrag(0, CPoint(5, 5)));
  ASSERT_TRUE(CImageList::DragEnter(&list, CPoint(160, y)));
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 156, y - 4) & 0xFFFFFF, 0xFF8000u);
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 154, y - 4) & 0xFFFFFF, 0xFFFFFFu);  // left of the image
  // The image now starts at 195. Its old place must be white again, so moving has to restore what
  // was underneath.
  CImageList::DragMove(CPoint(200, y));
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 196, y - 4) & 0xFFFFFF, 0xFF8000u);
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 156, y - 4) & 0xFFFFFF, 0xFFFFFFu);
  CImageList::DragLeave(&list);
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 196, y - 4) & 0xFFFFFF, 0xFFFFFFu);
  // Shown once more so that EndDrag itself has an image to take away; after DragLeave there would
  // be none.
  CImageList::DragEnter(&list, CPoint(200, y));
  CImageList::EndDrag();
  EXPECT_EQ(winauto::windowPixel(list.m_hWnd, 196, y - 4) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
