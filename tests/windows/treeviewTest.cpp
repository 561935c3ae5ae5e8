// The tree view: insertion and order, expansion and selection notifications
// for calls, clicks and keys, hit tests and label rectangles over depths,
// label editing, drags, custom drawing and its picture, and the automation
// that works it, in a small MFC window holding a tree control.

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
namespace treeviewTest {

// Drives a tree control by calls, by injected mouse and keys, and by the automation helpers, and
// checks both its state and what its parent is told. TreeHost records each notification code and
// passes the notification on to the handler a test has set, whose answer can refuse or change what
// the tree does. Most tests begin with makeTree, which builds the same five items and measures the
// row height used for positions. Input takes full effect only after pump(), and double-click
// timing follows the clock that the tests advance.
constexpr UINT kTreeId = 401;

// Parent that records notifications and lets a test answer them. Without a handler it answers 0,
// which lets the tree go on as usual; codes grows until a test clears it.
class TreeHost : public CWnd {
 public:
  std::function<LRESULT(NMHDR*)> onNotify;
  std::vector<UINT> codes;
  // The tree asks for this with WM_NOTIFYFORMAT as it is created, so a test must change it before
  // makeTree.
  LRESULT format = NFR_UNICODE;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) {
      auto* h = reinterpret_cast<NMHDR*>(lParam);
      codes.push_back(h->code);
      return onNotify ? onNotify(h) : 0;
    }
    if (message == WM_NOTIFYFORMAT) return format;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Empties the queue without waiting. Timers that have become due on the moved clock are delivered
// here too.
void pump() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Has no TVS_EDITLABELS, so label editing stays off unless a test adds it. The scroll bar bit is
// removed by tests that watch the bar come and go.
constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                         TVS_SHOWSELALWAYS | TVS_NOTOOLTIPS | TVS_NOHSCROLL;

class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"Trees", WS_POPUP | WS_VISIBLE, 10, 10, 300, 240, nullptr, nullptr));
    SetActiveWindow(host.m_hWnd);
    pump();
  }
  void TearDown() override { pump(); }
  // Root "A" (children "A1", "A2"; "A1" holds "A1a"), root "B".
  void makeTree(DWORD style = kStyle) {
    ASSERT_TRUE(tree.Create(style, CRect(0, 0, 200, 200), &host, kTreeId));
    // Without a parent an item becomes a root, and without a position it goes last, so the order
    // of these calls is the order in the tree.
    a = tree.InsertItem(u"A");
    b = tree.InsertItem(u"B");
    a1 = tree.InsertItem(u"A1", a);
    a2 = tree.InsertItem(u"A2", a);
    a1a = tree.InsertItem(u"A1a", a1);
    RECT r{};
    // FALSE asks for the whole row and not the label, which gives the row height that the later
    // positions are multiplied from.
    tree.GetItemRect(a, &r, FALSE);
    row = r.bottom - r.top;
  }
  // Picks the wanted codes in the order they arrived, so a comparison also checks the sequence. A
  // code that must not come can be listed too: it shows up in the result if it was sent.
  std::vector<UINT> codesOf(std::initializer_list<UINT> wanted) const {
    std::vector<UINT> out;
    for (UINT c : host.codes)
      for (UINT w : wanted)
        if (c == w) out.push_back(c);
    return out;
  }
  void setLabel(HTREEITEM item, const char16_t* text) {
    TVITEMW change{};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    // The structure wants a writable pointer, but setting an item only reads the text.
    change.pszText = const_cast<LPWSTR>(text);
    tree.SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
  }
  std::u16string labelOf(HTREEITEM item) const {
    const CString text = tree.GetItemText(item);
    return std::u16string(reinterpret_cast<const char16_t*>(text.GetString()));
  }
  // After "A" and "B", 38 roots "Row a", "Row b" ... that overflow the tree;
  // all roots in order.
  std::vector<HTREEITEM> addRows() {
    // The two existing roots take places 0 and 1, so row i of the loop lands at i + 2: rows[3] is
    // "Row b".
    std::vector<HTREEITEM> rows{a, b};
    // The letters start over after 26, so "Row a" to "Row l" occur twice. The last row has i = 37,
    // and 37 % 26 = 11 gives "Row l".
    for (int i = 0; i < 38; ++i)
      rows.push_back(tree.InsertItem((u"Row " + std::u16string(1, char16_t(u'a' + i % 26))).c_str()));
    return rows;
  }
  // Follows siblings only, so children are not listed. Each character is narrowed to a char, which
  // suits the plain ASCII labels used here.
  std::vector<std::string> names(HTREEITEM first) {
    std::vector<std::string> out;
    for (HTREEITEM i = first; i; i = tree.GetNextSiblingItem(i)) {
      const CString t = tree.GetItemText(i);
      std::string s;
      for (int k = 0; k < t.GetLength(); ++k) s += static_cast<char>(t[k]);
      out.push_back(s);
    }
    return out;
  }

  // Declared before tree and so destroyed after it; the control never outlives its parent.
  TreeHost host;
  CTreeCtrl tree;
  HTREEITEM a = nullptr, b = nullptr, a1 = nullptr, a2 = nullptr, a1a = nullptr;
  // Height of a row in pixels, 0 until makeTree has measured it.
  int row = 0;
};

TEST_F(TreeViewTest, InsertionOrderAndDeletion) {
  makeTree();
  EXPECT_EQ(names(tree.GetRootItem()), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(names(tree.GetChildItem(a)), (std::vector<std::string>{"A1", "A2"}));
  tree.InsertItem(u"A0", a, TVI_FIRST);
  // The last argument names the sibling to insert after, so "A1+" lands between "A1" and "A2".
  tree.InsertItem(u"A1+", a, a1);
  EXPECT_EQ(names(tree.GetChildItem(a)), (std::vector<std::string>{"A0", "A1", "A1+", "A2"}));
  EXPECT_EQ(tree.GetParentItem(a1a), a1);
  EXPECT_EQ(tree.GetParentItem(a), nullptr);
  // Both steps must meet at "A1+", which checks the links in either direction.
  EXPECT_EQ(tree.GetNextItem(a2, TVGN_PREVIOUS), tree.GetNextItem(a1, TVGN_NEXT));
  EXPECT_EQ(tree.GetCount(), 7u);
  // Collapsed: the next visible item after "A" is "B".
  EXPECT_EQ(tree.GetNextItem(a, TVGN_NEXTVISIBLE), b);
  EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), a);
  EXPECT_TRUE(tree.DeleteItem(a1));
  // Deleting "A1" takes its child "A1a" with it: 7 - 2 = 5.
  EXPECT_EQ(tree.GetCount(), 5u);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeViewTest, ExpansionNotifications) {
  makeTree();
  std::vector<std::string> seen;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == TVN_ITEMEXPANDINGW || h->code == TVN_ITEMEXPANDEDW) {
      const auto* n = reinterpret_cast<NMTREEVIEWW*>(h);
      seen.push_back(std::string(h->code == TVN_ITEMEXPANDINGW ? "expanding " : "expanded ") +
                     (n->action == TVE_EXPAND ? "open" : "close"));
    }
    return 0;
  };
  struct Row {
    const char* how;
    std::function<void()> act;
    std::vector<std::string> sent;
    bool open;
  };
  // Filled by the button row below and used again by the double-click row, so these two must run
  // in this order.
  RECT label{};
  // Each row starts from the state the one before it left. TVM_EXPAND notifies only the first time
  // an item is expanded, while the mouse and the keys notify each time. The keys act on the
  // selected item, which is "A" after the double click on it.
  const Row rows[] = {
      {"TVM_EXPAND the first time", [&] { tree.Expand(a, TVE_EXPAND); }, {"expanding open", "expanded open"}, true},
      {"TVM_EXPAND collapse after that", [&] { tree.Expand(a, TVE_COLLAPSE); }, {}, false},
      {"TVM_EXPAND the second time", [&] { tree.Expand(a, TVE_EXPAND); }, {}, true},
      {"a click on the button",
       [&] {
         tree.GetItemRect(a, &label, TRUE);
         winauto::click(tree.m_hWnd, label.left - 10, (label.top + label.bottom) / 2);
       },
       {"expanding close", "expanded close"},
       false},
      {"a double click on the label",
       [&] {
         // Moves past the double-click time, so that the click on the button does not count as
         // part of this double click.
         winauto::advanceClock(1000);
         winauto::doubleClick(tree.m_hWnd, label.left + 5, (label.top + label.bottom) / 2);
       },
       {"expanding open", "expanded open"},
       true},
      {"Left", [&] { winauto::pressKey(VK_LEFT); }, {"expanding close", "expanded close"}, false},
      {"Right", [&] { winauto::pressKey(VK_RIGHT); }, {"expanding open", "expanded open"}, true},
      {"minus", [&] { winauto::pressKey(VK_SUBTRACT); }, {"expanding close", "expanded close"}, false},
      {"plus", [&] { winauto::pressKey(VK_ADD); }, {"expanding open", "expanded open"}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.how);
    seen.clear();
    r.act();
    pump();
    EXPECT_EQ(seen, r.sent);
    // The state is checked besides the messages, since a silent TVM_EXPAND must still open or
    // close the item.
    EXPECT_EQ((tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, r.open);
  }
}

TEST_F(TreeViewTest, SelectionNotificationsCarryTheirAction) {
  makeTree();
  std::vector<std::string> seen;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == TVN_SELCHANGINGW || h->code == TVN_SELCHANGEDW || h->code == TVN_SELCHANGINGA ||
        h->code == TVN_SELCHANGEDA) {
      const auto* n = reinterpret_cast<NMTREEVIEWW*>(h);
      const bool wide = h->code == TVN_SELCHANGINGW || h->code == TVN_SELCHANGEDW;
      const bool changing = h->code == TVN_SELCHANGINGW || h->code == TVN_SELCHANGINGA;
      // The action tells the cause: 0 for a call, 1 for the mouse and 2 for a key.
      seen.push_back(std::string(changing ? "changing " : "changed ") + (wide ? "W " : "A ") +
                     std::to_string(n->action) + (n->itemNew.hItem == b ? " B" : n->itemNew.hItem == a ? " A" : " other"));
    }
    return 0;
  };
  tree.SelectItem(b);
  EXPECT_EQ(seen, (std::vector<std::string>{"changing W 0 B", "changed W 0 B"}));
  seen.clear();
  tree.SetFocus();
  // "A" is collapsed, so the row above "B" is "A" itself and not one of its children.
  winauto::pressKey(VK_UP);
  pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"changing W 2 A", "changed W 2 A"}));
  seen.clear();
  RECT label{};
  tree.GetItemRect(b, &label, TRUE);
  winauto::click(tree.m_hWnd, label.left + 3, label.top + 3);
  pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"changing W 1 B", "changed W 1 B"}));
  // A refusal keeps the selection.
  host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == TVN_SELCHANGINGW ? TRUE : 0; };
  // The handler answers TRUE to the changing notice, which refuses the change; the call reports it
  // and "B" stays selected.
  EXPECT_FALSE(tree.SelectItem(a));
  EXPECT_EQ(tree.GetSelectedItem(), b);
}

TEST_F(TreeViewTest, AParentAskingForAnsiGetsTheAnsiForms) {
  // Set before makeTree, because the tree asks for the format when it is created.
  host.format = NFR_ANSI;
  makeTree();
  tree.SelectItem(a);
  tree.Expand(a, TVE_EXPAND);
  // TVN_SELCHANGEDW is among the wanted codes but not among the expected ones, so a wide form sent
  // in addition would fail the test.
  EXPECT_EQ(codesOf({TVN_SELCHANGINGA, TVN_SELCHANGEDA, TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA, TVN_SELCHANGEDW}),
            (std::vector<UINT>{TVN_SELCHANGINGA, TVN_SELCHANGEDA, TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDEDA}));
}

TEST_F(TreeViewTest, HitTestsAndLabelRectanglesOverDepths) {
  makeTree();
  tree.Expand(a, TVE_EXPAND);
  tree.Expand(a1, TVE_EXPAND);
  // Rows: A (0), A1 (1), A1a (2), A2 (3), B (4); lines at the root add an
  // indent to every depth.
  struct Row {
    HTREEITEM* item;
    int depth, index;
  };
  const Row rows[] = {{&a, 0, 0}, {&a1, 1, 1}, {&a1a, 2, 2}, {&a2, 1, 3}, {&b, 0, 4}};
  const int indent = static_cast<int>(tree.SendMessage(TVM_GETINDENT));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    RECT label{}, whole{};
    ASSERT_TRUE(tree.GetItemRect(*r.item, &label, TRUE));
    ASSERT_TRUE(tree.GetItemRect(*r.item, &whole, FALSE));
    // With an indent of 19 a root's label starts at 19 + 2 = 21 and the label at depth 2 at 3 * 19
    // + 2 = 59. The extra indent is the room for the root's lines and button.
    EXPECT_EQ(label.left, (r.depth + 1) * indent + 2);
    EXPECT_EQ(label.top, r.index * row);
    EXPECT_EQ(whole.left, 0);
    struct Hit {
      int x;
      UINT flags;
    };
    // Only "A" and "A1" have children, so the same spot is plain indent on the other rows.
    const bool button = *r.item == a || *r.item == a1;
    // For a root with an indent of 19 the points are 23, just past the label's right end, 21 - 9 -
    // 2 = 10 in the middle of the button, and 21 - 19 - 4 = -2.
    const Hit hits[] = {{label.left + 2, TVHT_ONITEMLABEL},
                        {label.right + 2, TVHT_ONITEMRIGHT},
                        {label.left - indent / 2 - 2, button ? UINT(TVHT_ONITEMBUTTON) : UINT(TVHT_ONITEMINDENT)},
                        {label.left - indent - 4, TVHT_ONITEMINDENT}};
    for (const Hit& h : hits) {
      // The last point falls left of the window for roots, as they have no further level of indent
      // to hit.
      if (h.x < 0) continue;
      TVHITTESTINFO info{};
      info.pt = POINT{h.x, label.top + 2};
      EXPECT_EQ(tree.HitTest(&info), *r.item) << h.x;
      EXPECT_EQ(info.flags, h.flags) << h.x;
    }
  }
  TVHITTESTINFO below{};
  // Five rows are shown, numbered 0 to 4, so this point lies just below the last one.
  below.pt = POINT{30, 5 * row + 3};
  EXPECT_EQ(tree.HitTest(&below), nullptr);
  EXPECT_EQ(below.flags, UINT(TVHT_NOWHERE));
  // A collapsed item's children have no rectangle.
  tree.Expand(a1, TVE_COLLAPSE);
  RECT hidden{};
  EXPECT_FALSE(tree.GetItemRect(a1a, &hidden, TRUE));
}

TEST_F(TreeViewTest, ADragBeginsAfterALongEnoughMoveOnly) {
  makeTree();
  int drags = 0;
  HTREEITEM dragged = nullptr;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    if (h->code == TVN_BEGINDRAGW) {
      ++drags;
      dragged = reinterpret_cast<NMTREEVIEWW*>(h)->itemNew.hItem;
    }
    return 0;
  };
  RECT label{};
  tree.GetItemRect(b, &label, TRUE);
  const int x = label.left + 3, y = label.top + 3;
  winauto::mouseDown(tree.m_hWnd, x, y);
  // Four pixels are not yet a drag, while the 10 by 6 further down are.
  winauto::mouseMove(tree.m_hWnd, x + 4, y);
  winauto::mouseUp(tree.m_hWnd, x + 4, y);
  pump();
  EXPECT_EQ(drags, 0);
  // Without the pause the next press would be the second half of a double click.
  winauto::advanceClock(1000);
  winauto::mouseDown(tree.m_hWnd, x, y);
  winauto::mouseMove(tree.m_hWnd, x + 10, y + 6);
  winauto::mouseUp(tree.m_hWnd, x + 10, y + 6);
  pump();
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(dragged, b);
}

// The label edits the parent hears of: "begin LABEL", then "end LABEL" or
// "end (none)" for a dropped edit.
struct EditLog {
  std::vector<std::string> events;
  // 0 allows the edit; any other value refuses it before an editor opens.
  LRESULT beginAnswer = 0;
  // TRUE takes the new text over; FALSE keeps the old label although the edit has ended.
  LRESULT endAnswer = TRUE;

  // The handler keeps a pointer to this log but uses it for label-edit codes only. Other
  // notifications are answered with 0 before the log is touched.
  std::function<LRESULT(NMHDR*)> handler() {
    return [this](NMHDR* h) -> LRESULT {
      if (h->code != TVN_BEGINLABELEDITW && h->code != TVN_ENDLABELEDITW) return 0;
      const auto* info = reinterpret_cast<NMTVDISPINFOW*>(h);
      // A null text means that the edit was dropped, which must be told apart from a text that was
      // emptied.
      const std::string text = info->item.pszText ? winauto::utf8(info->item.pszText) : "(none)";
      events.push_back((h->code == TVN_BEGINLABELEDITW ? "begin " : "end ") + text);
      return h->code == TVN_BEGINLABELEDITW ? beginAnswer : endAnswer;
    };
  }
};

// Null when no edit is open, which is how the tests see that an edit has ended.
HWND editorOf(CTreeCtrl& tree) { return reinterpret_cast<HWND>(tree.SendMessage(TVM_GETEDITCONTROL)); }

TEST_F(TreeViewTest, ALabelEditIsAskedForAndEndsByEnterEscapeOrFocusLoss) {
  makeTree(kStyle | TVS_EDITLABELS);
  tree.Expand(a, TVE_EXPAND);
  EditLog log;
  host.onNotify = log.handler();
  struct Case {
    const char* name;
    std::function<void()> end;
    LRESULT endAnswer;
    std::vector<std::string> events;
    std::string label;
  };
  // Each case types "x" behind "A1" and then ends the edit its own way. The refused Enter still
  // reports "A1x" to the parent, but the label stays "A1". Escape reports no text at all, and loss
  // of the focus counts as acceptance.
  const Case cases[] = {
      {"enter", [] { winauto::pressKey(VK_RETURN); }, TRUE, {"begin A1", "end A1x"}, "A1x"},
      {"enter refused", [] { winauto::pressKey(VK_RETURN); }, FALSE, {"begin A1", "end A1x"}, "A1"},
      {"escape", [] { winauto::pressKey(VK_ESCAPE); }, TRUE, {"begin A1", "end (none)"}, "A1"},
      {"focus loss", [this] { ::SetFocus(host.m_hWnd); }, TRUE, {"begin A1", "end A1x"}, "A1x"},
      {"ended by call", [this] { tree.SendMessage(TVM_ENDEDITLABELNOW, FALSE); }, TRUE, {"begin A1", "end A1x"}, "A1x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left "A1x" here, and the expected texts all start from "A1".
    setLabel(a1, u"A1");
    log.events.clear();
    log.endAnswer = c.endAnswer;
    const auto edit = reinterpret_cast<HWND>(tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(a1)));
    ASSERT_NE(nullptr, edit);
    // The message's result and the tree's own answer must name the same window, and it has to hold
    // the focus for the typing to reach it.
    EXPECT_EQ(edit, editorOf(tree));
    EXPECT_EQ(edit, ::GetFocus());
    RECT label{}, placed{};
    tree.GetItemRect(a1, &label, TRUE);
    ::GetWindowRect(edit, &placed);
    // The window's corner is in screen coordinates and the label's in the tree's, so it is
    // converted before the two are compared.
    POINT origin{placed.left, placed.top};
    ::ScreenToClient(tree.m_hWnd, &origin);
    EXPECT_EQ(label.left, origin.x);
    EXPECT_EQ(label.top, origin.y);
    // The editor opens with its text selected, so typing at once would replace it; End puts the
    // caret behind "A1" first.
    winauto::pressKey(VK_END);
    winauto::typeText("x");
    pump();
    c.end();
    pump();
    EXPECT_EQ(c.events, log.events);
    EXPECT_EQ(nullptr, editorOf(tree));
    EXPECT_EQ(winauto::utf16(c.label), labelOf(a1));
  }
}

TEST_F(TreeViewTest, AnEditTheParentRefusesOrAPlainTreeOpensNoEditor) {
  makeTree(kStyle | TVS_EDITLABELS);
  EditLog log;
  // Any value but 0 from the parent refuses the edit.
  log.beginAnswer = 1;
  host.onNotify = log.handler();
  // A refused edit returns a null editor, though the parent was asked.
  EXPECT_EQ(0, tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(b)));
  EXPECT_EQ(nullptr, editorOf(tree));
  EXPECT_EQ(std::vector<std::string>{"begin B"}, log.events);
  // F2 on the selected item asks the parent too.
  log.events.clear();
  tree.SelectItem(a);
  ::SetFocus(tree.m_hWnd);
  winauto::pressKey(VK_F2);
  pump();
  EXPECT_EQ(std::vector<std::string>{"begin A"}, log.events);

  TreeHost other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, u"Plain", WS_POPUP | WS_VISIBLE, 10, 10, 200, 200, nullptr, nullptr));
  CTreeCtrl plain;
  // This tree lacks TVS_EDITLABELS, so not even the question is sent to its parent.
  ASSERT_TRUE(plain.Create(kStyle, CRect(0, 0, 150, 150), &other, kTreeId));
  const HTREEITEM only = plain.InsertItem(u"Only");
  EXPECT_EQ(0, plain.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(only)));
  EXPECT_EQ(other.codes.end(),
            std::find(other.codes.begin(), other.codes.end(), static_cast<UINT>(TVN_BEGINLABELEDITW)));
}

TEST_F(TreeViewTest, AClickOnTheSelectedLabelEditsItUnlessADoubleClickFollows) {
  makeTree(kStyle | TVS_EDITLABELS);
  EditLog log;
  host.onNotify = log.handler();
  ASSERT_TRUE(winauto::clickTreeItem(tree.m_hWnd, b));  // selects and focuses
  pump();
  // Gives a wrongly started edit time to appear, and keeps the next click from joining this one as
  // a double click.
  winauto::advanceClock(1000);
  pump();
  EXPECT_TRUE(log.events.empty()) << "the first click only selects";
  ASSERT_TRUE(winauto::clickTreeItem(tree.m_hWnd, b));
  pump();
  EXPECT_TRUE(log.events.empty()) << "not before the double-click time has passed";
  // The edit waits for the double-click time, as the click might be the first half of a double
  // click. One millisecond beyond it is enough.
  winauto::advanceClock(::GetDoubleClickTime() + 1);
  pump();
  EXPECT_EQ(std::vector<std::string>{"begin B"}, log.events);
  ASSERT_NE(nullptr, editorOf(tree));
  // Closes the editor, so that the second part starts with "B" selected and no edit open.
  winauto::pressKey(VK_ESCAPE);
  pump();

  log.events.clear();
  winauto::advanceClock(1000);
  ASSERT_TRUE(winauto::doubleClickTreeItem(tree.m_hWnd, b));
  pump();
  // An edit still waiting from the first half of the double click would open now, so the empty log
  // shows that it was cancelled.
  winauto::advanceClock(1000);
  pump();
  EXPECT_TRUE(log.events.empty());
}

TEST_F(TreeViewTest, DeletingTheEditedItemDropsTheEdit) {
  makeTree(kStyle | TVS_EDITLABELS);
  EditLog log;
  host.onNotify = log.handler();
  ASSERT_NE(0, tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(b)));
  tree.DeleteItem(b);
  pump();
  // The parent still hears the end of the edit, but with no text, since there is no item left to
  // take it.
  EXPECT_EQ((std::vector<std::string>{"begin B", "end (none)"}), log.events);
  EXPECT_EQ(nullptr, editorOf(tree));
}

TEST_F(TreeViewTest, TheAutomationExpandsByTheButtonAndTypesAnEdit) {
  makeTree(kStyle | TVS_EDITLABELS);
  EditLog log;
  host.onNotify = log.handler();
  // "B" has no children and therefore no button to click.
  EXPECT_FALSE(winauto::clickTreeButton(tree.m_hWnd, b)) << "B shows no button";
  ASSERT_TRUE(winauto::clickTreeButton(tree.m_hWnd, a));
  pump();
  EXPECT_TRUE(tree.GetItemState(a, TVIS_EXPANDED) & TVIS_EXPANDED);
  // Separates the click on the button from the clicks that the label edit may make.
  winauto::advanceClock(1000);
  ASSERT_TRUE(winauto::editTreeLabel(tree.m_hWnd, a2, "Second"));
  pump();
  EXPECT_EQ((std::vector<std::string>{"begin A2", "end Second"}), log.events);
  EXPECT_EQ(u"Second", labelOf(a2));
  // "A1" was never expanded, so "A1a" has no row that could be clicked.
  EXPECT_FALSE(winauto::clickTreeItem(tree.m_hWnd, a1a)) << "inside a collapsed item";
}

TEST_F(TreeViewTest, CustomDrawStagesPerVisibleItemAndSkip) {
  makeTree();
  tree.Expand(a, TVE_EXPAND);
  std::vector<std::string> stages;
  host.onNotify = [&](NMHDR* h) -> LRESULT {
    // The other notifications reach this handler too; 0 lets them take their normal course.
    if (h->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(h);
    const auto item = reinterpret_cast<HTREEITEM>(cd->nmcd.dwItemSpec);
    switch (cd->nmcd.dwDrawStage) {
      case CDDS_PREPAINT: stages.push_back("pre"); return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT: {
        const CString t = tree.GetItemText(item);
        // Writes the level and at most two characters of the label, which is enough to tell these
        // four rows apart.
        stages.push_back("item " + std::to_string(cd->iLevel) + " " + std::string(1, static_cast<char>(t[0])) +
                         (t.GetLength() > 1 ? std::string(1, static_cast<char>(t[1])) : ""));
        if (item == b) {
          HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
          FillRect(cd->nmcd.hdc, &cd->nmcd.rc, red);
          DeleteObject(red);
          // The handler has painted the row itself, and without this answer the tree would draw
          // its own row over the red.
          return CDRF_SKIPDEFAULT;
        }
        return 0;
      }
      case CDDS_POSTPAINT: stages.push_back("post"); return 0;
      default: return 0;
    }
  };
  tree.Invalidate();
  winauto::paintWindows(host.m_hWnd);
  // "A1a" is missing because "A1" is collapsed: stages come for visible rows only, from top to
  // bottom.
  EXPECT_EQ(stages, (std::vector<std::string>{"pre", "item 0 A", "item 1 A1", "item 1 A2", "item 0 B", "post"}));
  RECT whole{};
  tree.GetItemRect(b, &whole, FALSE);
  // The pixel has red in the high byte, unlike a COLORREF, so red reads 0xFF0000.
  EXPECT_EQ(winauto::windowPixel(tree.m_hWnd, 60, whole.top + 2) & 0xFFFFFF, 0xFF0000u);
}

// A tree made without WS_VSCROLL, as the toolkit makes its trees: the bar
// comes when the rows overflow and goes when they fit again; the wheel,
// the thumb and the keys scroll it.
TEST_F(TreeViewTest, OverflowingRowsBringTheBarWhichTheWheelTheThumbAndTheKeysScroll) {
  makeTree(kStyle & ~static_cast<DWORD>(WS_VSCROLL));
  // Reads the live window style, as the tree itself adds and removes the bit.
  auto barShown = [&] { return (GetWindowLongPtrW(tree.m_hWnd, GWL_STYLE) & WS_VSCROLL) != 0; };
  EXPECT_FALSE(barShown()) << "two rows fit";
  RECT before{};
  tree.GetClientRect(&before);
  const std::vector<HTREEITEM> rows = addRows();
  ASSERT_TRUE(barShown());
  RECT client{};
  tree.GetClientRect(&client);
  // Proves that the bar takes its room from the client area and does not cover the rows.
  EXPECT_EQ(client.right, before.right - GetSystemMetrics(SM_CXVSCROLL)) << "the bar narrows the client area";
  const int page = static_cast<int>(tree.SendMessage(TVM_GETVISIBLECOUNT));
  ASSERT_LT(page, 40);

  // Two notches towards the user: three rows each.
  ASSERT_TRUE(winauto::mouseWheel(tree.m_hWnd, 50, 20, -2 * WHEEL_DELTA));
  pump();
  // Two notches of three rows give row 6; one notch back below gives 6 - 3 = 3.
  EXPECT_EQ(GetScrollPos(tree.m_hWnd, SB_VERT), 6);
  EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), rows[6]);
  ASSERT_TRUE(winauto::mouseWheel(tree.m_hWnd, 50, 20, WHEEL_DELTA));
  pump();
  EXPECT_EQ(GetScrollPos(tree.m_hWnd, SB_VERT), 3);

  // The thumb follows the pointer; far past the end it stops at the last page.
  ASSERT_TRUE(winauto::dragScrollThumb(tree.m_hWnd, 30));
  pump();
  const int dragged = GetScrollPos(tree.m_hWnd, SB_VERT);
  EXPECT_GT(dragged, 3);
  // The scroll position is also the index of the first row shown, because all 40 rows are roots
  // and "A" is collapsed.
  EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), rows[static_cast<size_t>(dragged)]);
  EXPECT_EQ(GetCapture(), nullptr) << "the release ends the drag";
  ASSERT_TRUE(winauto::dragScrollThumb(tree.m_hWnd, 1000));
  pump();
  // The last page starts at 40 - page, so that the end of the list fills the window without a gap
  // below it.
  EXPECT_EQ(GetScrollPos(tree.m_hWnd, SB_VERT), 40 - page);
  ASSERT_TRUE(winauto::dragScrollThumb(tree.m_hWnd, -1000));
  pump();
  EXPECT_EQ(GetScrollPos(tree.m_hWnd, SB_VERT), 0);

  // A row reached by the keys comes into view.
  tree.SetFocus();
  tree.SelectItem(a);
  winauto::pressKey(VK_END);
  pump();
  EXPECT_EQ(tree.GetSelectedItem(), rows.back());
  RECT last{};
  ASSERT_TRUE(tree.GetItemRect(rows.back(), &last, FALSE));
  EXPECT_GE(last.top, 0);
  // Uses the client area measured with the bar shown, which is still the case here.
  EXPECT_LE(last.bottom, client.bottom);
  winauto::pressKey(VK_HOME);
  pump();
  EXPECT_EQ(GetScrollPos(tree.m_hWnd, SB_VERT), 0);

  // Fewer rows than fit: no bar, and the wheel goes to the parent.
  tree.DeleteAllItems();
  tree.InsertItem(u"Only");
  // With one row left the bar must go without any resize, and the client area gets its old width
  // back.
  EXPECT_FALSE(barShown());
  tree.GetClientRect(&client);
  EXPECT_EQ(client.right, before.right);
  // Without a bar there is no thumb to take hold of, so the helper reports failure.
  EXPECT_FALSE(winauto::dragScrollThumb(tree.m_hWnd, 10));
}

// An open label editor does not stay over another row when its tree
// scrolls: the edit ends first, keeping its text, as a loss of the focus
// ends it; whatever is typed next edits nothing.
TEST_F(TreeViewTest, ScrollingEndsAnOpenEditKeepingItsText) {
  // Edit labels on, scroll bar off: the bar appears by itself once addRows overflows the tree.
  makeTree((kStyle | TVS_EDITLABELS) & ~static_cast<DWORD>(WS_VSCROLL));
  const std::vector<HTREEITEM> rows = addRows();
  const HTREEITEM rowB = rows[3];
  EditLog log;
  host.onNotify = log.handler();
  // Opens the editor on "Row b" and types "X" over its text.
  auto openEdit = [&] {
    // An earlier scroll may have left the tree further down and the label changed to "X". Going to
    // the top and setting the label again gives each round the same start.
    tree.SendMessage(WM_VSCROLL, SB_TOP);
    setLabel(rowB, u"Row b");
    log.events.clear();
    const auto edit = reinterpret_cast<HWND>(tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(rowB)));
    // The editor opens with its text selected, so "X" replaces "Row b" as a whole.
    winauto::typeText("X");
    pump();
    return edit;
  };
  // Gets the way to open an edit, a scroll made by a call, and the check to run after a scroll.
  // rows and log are captured by reference, so they stay in this scope until it returns.
  wintest::scrollEachWayWhileEditing(
      tree.m_hWnd, openEdit, [&] { tree.SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(rows.back())); },
      [&] {
        pump();
        EXPECT_GT(GetScrollPos(tree.m_hWnd, SB_VERT), 0);
        EXPECT_EQ((std::vector<std::string>{"begin Row b", "end X"}), log.events);
        EXPECT_EQ(nullptr, editorOf(tree));
        EXPECT_EQ(u"X", labelOf(rowB));
        // If an editor were still open or held the focus, these keys would change a label and add
        // events beyond the two.
        winauto::typeText("Y");
        winauto::pressKey(VK_RETURN);
        pump();
        EXPECT_EQ(2u, log.events.size()) << "nothing more is edited";
      });

  // A wheel that moves nothing (the first row is shown) leaves it open.
  const HWND edit = openEdit();
  ASSERT_NE(nullptr, edit);
  // The tree is at the top already and the wheel turns upwards, so no row moves and the edit has
  // no reason to end.
  winauto::mouseWheel(edit, 5, 5, WHEEL_DELTA);
  pump();
  EXPECT_EQ(edit, editorOf(tree));
  winauto::pressKey(VK_RETURN);
  pump();
  EXPECT_EQ((std::vector<std::string>{"begin Row b", "end X"}), log.events);
}

// A selection made by a call while a label is edited ends the edit first,
// keeping its text as a loss of the focus does, whether or not the newly
// selected row has to be scrolled into view. When the parent destroys the
// tree as the edit ends, the call stops there and selects nothing.
TEST_F(TreeViewTest, SelectingByACallEndsAnOpenEditFirst) {
  struct Case {
    const char* name;
    bool last;     // selects the last row, out of view, else "B", in view
    bool destroy;  // the parent destroys the tree as the edit ends
  };
  // Crosses both questions. A row out of view makes the selection scroll, which could end the edit
  // by another path, so each target is tried with and without the tree being destroyed.
  for (const Case& c : {Case{"a row in view", false, false}, Case{"a row out of view", true, false},
                        Case{"a row in view, the tree destroyed", false, true},
                        Case{"a row out of view, the tree destroyed", true, true}}) {
    SCOPED_TRACE(c.name);
    // The same tree object gets a new window in each round, so the old window must be gone by
    // then. The destroying cases do this themselves; the others do it at the end.
    makeTree((kStyle | TVS_EDITLABELS) & ~static_cast<DWORD>(WS_VSCROLL));
    const std::vector<HTREEITEM> rows = addRows();
    const HTREEITEM target = c.last ? rows.back() : b;
    EditLog log;
    const auto logEdits = log.handler();
    host.onNotify = [&](NMHDR* h) -> LRESULT {
      const LRESULT answer = logEdits(h);
      // Destroys the window in the middle of the tree's own call, after the event has been logged.
      // The tree must not go on with the selection once this returns.
      if (c.destroy && h->code == TVN_ENDLABELEDITW) tree.DestroyWindow();
      return answer;
    };
    host.codes.clear();
    ASSERT_NE(0, tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(rows[3])));
    winauto::typeText("X");
    pump();
    // Kept in a local variable, because tree.m_hWnd no longer names the window once it is
    // destroyed and IsWindow still has to be asked about it.
    const HWND window = tree.m_hWnd;
    const LRESULT selected = ::SendMessageW(window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(target));
    pump();
    EXPECT_EQ((std::vector<std::string>{"begin Row b", "end X"}), log.events);
    if (c.destroy) {
      EXPECT_FALSE(selected);
      EXPECT_FALSE(::IsWindow(window));
      // Only the end of the edit was sent. A selection notice after it would mean that the call
      // went on in a destroyed tree.
      EXPECT_EQ(codesOf({TVN_ENDLABELEDITW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}),
                std::vector<UINT>{TVN_ENDLABELEDITW});
    } else {
      EXPECT_TRUE(selected);
      EXPECT_EQ(target, tree.GetSelectedItem());
      EXPECT_EQ(nullptr, editorOf(tree));
      EXPECT_EQ(u"X", labelOf(rows[3]));
      // The order matters: the edit ends before the parent is asked about the new selection.
      EXPECT_EQ(codesOf({TVN_ENDLABELEDITW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}),
                (std::vector<UINT>{TVN_ENDLABELEDITW, TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
      tree.DestroyWindow();
    }
    // The handler refers to the log and to other locals of this round, so it must go before they
    // do.
    host.onNotify = nullptr;
  }
}

// A resize that moves the rows (a taller tree shows them all, from the top)
// ends an open edit first, keeping its text, rather than leave the editor
// over another row; a resize that moves no row leaves it open. When the
// parent destroys the tree as the edit ends, the resize stops there.
TEST_F(TreeViewTest, AResizeThatScrollsTheRowsEndsAnOpenEdit) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "the tree destroyed" : "the tree kept");
    makeTree((kStyle | TVS_EDITLABELS) & ~static_cast<DWORD>(WS_VSCROLL));
    const std::vector<HTREEITEM> rows = addRows();
    // Scrolls to the last page, so that the row being edited is shown and a taller tree later has
    // to move it.
    tree.SendMessage(WM_VSCROLL, SB_BOTTOM);
    ASSERT_GT(::GetScrollPos(tree.m_hWnd, SB_VERT), 0);
    EditLog log;
    const auto logEdits = log.handler();
    host.onNotify = [&](NMHDR* h) -> LRESULT {
      const LRESULT answer = logEdits(h);
      if (destroy && h->code == TVN_ENDLABELEDITW) tree.DestroyWindow();
      return answer;
    };
    const HTREEITEM last = rows.back();
    const auto edit = reinterpret_cast<HWND>(tree.SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(last)));
    ASSERT_NE(nullptr, edit);
    winauto::typeText("X");
    pump();
    const HWND window = tree.m_hWnd;
    ::SetWindowPos(window, nullptr, 0, 0, 240, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    // The height stays 200, so the same rows fit and the editor still lies over its own row.
    EXPECT_EQ(edit, editorOf(tree)) << "a wider tree moves no row";
    ::SetWindowPos(window, nullptr, 0, 0, 240, 60 * row, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    // The new height of 60 rows holds all 40, so the position falls to 0 and the rows move under
    // the editor. "Row l" is the last row's label.
    EXPECT_EQ((std::vector<std::string>{"begin Row l", "end X"}), log.events);
    if (destroy) {
      EXPECT_FALSE(::IsWindow(window));
    } else {
      EXPECT_EQ(0, ::GetScrollPos(window, SB_VERT));
      EXPECT_EQ(nullptr, editorOf(tree));
      EXPECT_EQ(u"X", labelOf(last));
      tree.DestroyWindow();
    }
    // The handler captures this round's log, which ends with the loop body.
    host.onNotify = nullptr;
  }
}

// The indentation and the expand buttons follow the screen's resolution
// times the host's UI scale (to the nearest quarter) that hold when the
// tree is made, whatever its font.
TEST_F(TreeViewTest, TheIndentFollowsTheResolutionTimesTheUIScaleNotTheFont) {
  struct Row {
    int dpi;
    double uiScale;
    double setScale;  // what the layer keeps
    int indent;
  };
  // The indent is 19 times dpi / 96 times the scale, rounded: 19 * 1.5 = 28.5 gives 29. At 120 dpi
  // and 1.1 the factor is 1.25 * 1.1 = 1.375, taken as 1.5, hence 29 again. Scales of 4.5, 0.25
  // and 0 are not accepted and leave 1.0.
  const Row rows[] = {{96, 1.0, 1.0, 19},  {96, 0.5, 0.5, 10},   {96, 1.5, 1.5, 29}, {96, 1.75, 1.75, 33},
                      {96, 4.0, 4.0, 76},  {144, 1.0, 1.0, 29},  {120, 1.1, 1.1, 29}, {96, 4.5, 1.0, 19},
                      {96, 0.25, 1.0, 19}, {96, 0.0, 1.0, 19}};
  // Three times the height of the font in the picture test, so an indent that followed the font
  // would clearly differ.
  HFONT large = CreateFontW(-36, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.dpi << " dpi, UI scale " << row.uiScale);
    winauto::setScreenLogPixels(row.dpi);
    winauto::setUIScale(row.uiScale);
    // The round before left the scale at 2.0, so reading 1.0 after a refused value shows that it
    // falls back to 1.0 and does not keep the old scale.
    EXPECT_EQ(row.setScale, winauto::uiScale());
    makeTree();
    tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
    EXPECT_EQ(row.indent, static_cast<int>(tree.SendMessage(TVM_GETINDENT)));
    // Made at this scale, the tree keeps it.
    winauto::setUIScale(2.0);
    EXPECT_EQ(row.indent, static_cast<int>(tree.SendMessage(TVM_GETINDENT)));
    // The scale is taken when the tree is made, so each row needs a new window.
    tree.DestroyWindow();
  }
  // Resolution and scale belong to the whole process; later tests expect 96 and 1.0.
  winauto::setScreenLogPixels(96);
  winauto::setUIScale(1.0);
  DeleteObject(large);
}

// Runs the fixture once per UI scale. The parameter is a whole number and also names the picture
// file.
class TreePictureTest : public TreeViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(TreePictureTest, ThreeLevelsWithLinesButtonsASelectionAndAScrollBar) {
  const int scale = GetParam();
  // Needed only while the tree is made, since the tree keeps the scale it was made at. It goes
  // back to 1 right after, so nothing else is affected.
  winauto::setUIScale(scale);
  makeTree();
  winauto::setUIScale(1);
  // The tree does not scale its font, so the height is multiplied here to match the indent.
  HFONT font = CreateFontW(-12 * scale, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  tree.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  for (int i = 0; i < 12; ++i) tree.InsertItem((u"More " + std::u16string(1, static_cast<char16_t>(u'a' + i))).c_str());
  tree.Expand(a, TVE_EXPAND);
  tree.Expand(a1, TVE_EXPAND);
  tree.SelectItem(a1a);
  tree.SetFocus();
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(tree.m_hWnd, SB_VERT, &si);
  // The range counts from 0. The rows are "A", "A1", "A1a", "A2" and "B" plus twelve more: 17
  // rows, so the last is 16.
  EXPECT_EQ(si.nMax, 16);  // 17 rows shown
  EXPECT_LT(static_cast<int>(si.nPage), 17);
  // Setting the position by this call must move the rows too: row 1, which is "A1", becomes the
  // first one shown. It is put back to 0 before the picture is taken.
  SetScrollPos(tree.m_hWnd, SB_VERT, 1, TRUE);
  EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_FIRSTVISIBLE), a1);
  SetScrollPos(tree.m_hWnd, SB_VERT, 0, TRUE);
  winauto::paintWindows(host.m_hWnd);
  const std::string path = qdntest::screenshotFile("tree-view-" + std::to_string(scale) + "x.png");
  EXPECT_TRUE(winauto::saveWindowPng(host.m_hWnd, path));
  RECT label{};
  tree.GetItemRect(a1a, &label, TRUE);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The point is near the label's top right corner, away from the text, where the selection's
  // background shows. A COLORREF keeps red in its low byte while the pixel has it in the high one,
  // so the highlight is put together anew.
  EXPECT_EQ(winauto::windowPixel(tree.m_hWnd, label.right - 2, label.top + 1) & 0xFFFFFF,
            (uint32_t(GetRValue(highlight)) << 16) | (uint32_t(GetGValue(highlight)) << 8) | GetBValue(highlight));
  DeleteObject(font);
}

// Scales 1 and 2 write "tree-view-1x.png" and "tree-view-2x.png", so the two runs do not overwrite
// each other.
INSTANTIATE_TEST_SUITE_P(Scales, TreePictureTest, ::testing::Values(1, 2));

}  // namespace treeviewTest
}  // namespace
