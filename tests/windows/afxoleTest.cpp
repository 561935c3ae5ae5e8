// OLE drag and drop: drop targets registered for windows, data sources
// carrying Unicode text, and the drag loop driven by the mouse and Escape.

#include <afxole.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "winTestWindow.h"

namespace {

// Reads up to the terminator or the end of the block, whichever comes first, so a block without a
// terminator is not overrun. A null handle gives an empty string. The block stays the caller's to
// free.
std::u16string textOfBlock(HGLOBAL block) {
  std::u16string text;
  if (!block) return text;
  const auto* chars = static_cast<const char16_t*>(GlobalLock(block));
  for (SIZE_T i = 0; chars && i < GlobalSize(block) / 2 && chars[i]; ++i) text += chars[i];
  GlobalUnlock(block);
  return text;
}

// Makes a movable block, which has to be locked to get a pointer to its bytes. The size includes
// the terminator: "one" takes (3 + 1) * 2 = 8 bytes. The caller owns the block until it hands it
// to a data source.
HGLOBAL blockOf(const char16_t* text) {
  const size_t bytes = (std::char_traits<char16_t>::length(text) + 1) * 2;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text, bytes);
  GlobalUnlock(block);
  return block;
}

// A target that takes Unicode text when `accepts` is set, and records.
class TextTarget : public COleDropTarget {
 public:
  bool accepts = true;
  // Names of the callbacks in the order they came; the tests compare the sequence, so each
  // override adds its entry before it does anything else.
  std::vector<std::string> calls;
  std::u16string dropped;
  CPoint dropPoint;

  DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    calls.push_back("enter");
    return answer(data);
  }
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override {
    calls.push_back("over");
    return answer(data);
  }
  // Comes only after the target has answered with an effect other than none. The window passed in
  // must be the one the target was registered for.
  BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) override {
    calls.push_back("drop");
    EXPECT_EQ(window->m_hWnd, m_hWnd);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
    dropped = textOfBlock(block);
    // GetGlobalData gave this target its own copy, so it is freed here without touching the
    // source's block.
    GlobalFree(block);
    dropPoint = point;
    return TRUE;
  }
  void OnDragLeave(CWnd*) override { calls.push_back("leave"); }

 private:
  // Shared by enter and over, so both give the same answer for the same data. The target needs
  // both the switch and Unicode text in the data.
  DROPEFFECT answer(COleDataObject* data) const {
    return accepts && data->IsDataAvailable(CF_UNICODETEXT) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
};

// A window that starts a text drag when the left button goes down on it.
class DragSourceWnd : public CWnd {
 public:
  // Starts at a value unlike either effect the tests expect, so a drag that never ran fails both
  // checks.
  DROPEFFECT result = 12345;
  int ups = 0;

 protected:
  // DoDragDrop runs its own loop until the drag is dropped or cancelled, so this handler does not
  // return, and `result` is not set, before then.
  afx_msg void OnLButtonDown(UINT, CPoint) {
    auto* source = new COleDataSource;
    // The data source takes over the block, so it is not freed here.
    source->CacheGlobalData(CF_UNICODETEXT, blockOf(u"Headline"));
    COleDropSource dropSource;
    result = source->DoDragDrop(DROPEFFECT_COPY, nullptr, &dropSource);
    delete source;
  }
  // Counts the releases that arrive as ordinary messages, to show whether the drag loop kept the
  // release to itself.
  afx_msg void OnLButtonUp(UINT, CPoint) { ++ups; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DragSourceWnd, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

class AfxOleTest : public ::testing::Test {
 protected:
  // The order matters: OLE must be initialised before a target can be registered, the parent must
  // exist before its children, and `field` needs a window before `target` is attached to it. The
  // two children do not overlap, so a point belongs to one of them at most.
  void SetUp() override {
    ASSERT_TRUE(AfxOleInit());
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"Top", WS_POPUP | WS_VISIBLE, 300, 300, 400, 200, nullptr, nullptr));
    top.SetActiveWindow();
    ASSERT_TRUE(source.Create(nullptr, nullptr, WS_VISIBLE, CRect(10, 10, 110, 60), &top, 1));
    ASSERT_TRUE(field.Create(nullptr, nullptr, WS_VISIBLE, CRect(200, 10, 300, 60), &top, 2));
    ASSERT_TRUE(target.Register(&field));
  }
  // Lets go of keys first, so that input from one test does not carry over into the next, then
  // runs what the destruction left in the queue.
  void TearDown() override {
    winauto::releaseAllKeys();
    top.DestroyWindow();
    wintest::pumpAll();
  }

  CWnd top;
  DragSourceWnd source;
  CWnd field;
  TextTarget target;
};

TEST_F(AfxOleTest, ATextDropReachesTheRegisteredTarget) {
  EXPECT_EQ(winauto::dropText(field.m_hWnd, 12, 34, "Spring sale"), DWORD(DROPEFFECT_COPY));
  // Even a drop at a single point passes through enter and over first.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "drop"}));
  EXPECT_EQ(target.dropped, u"Spring sale");
  EXPECT_EQ(target.dropPoint, CPoint(12, 34)) << "in the window's client coordinates";
}

TEST_F(AfxOleTest, ARefusedDragLeavesWithoutADrop) {
  target.accepts = false;
  EXPECT_EQ(winauto::dropText(field.m_hWnd, 5, 5, "x"), DWORD(DROPEFFECT_NONE));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "over", "leave"}));
  EXPECT_TRUE(target.dropped.empty());
  EXPECT_EQ(winauto::dropText(source.m_hWnd, 5, 5, "x"), DWORD(DROPEFFECT_NONE)) << "no target there";
}

TEST_F(AfxOleTest, ADragFromAPressEndsWithTheReleaseOverTheTarget) {
  winauto::mouseDown(source.m_hWnd, 20, 20);
  // The move and the release are made before pumpAll, so they are already waiting when the press
  // starts the drag loop inside OnLButtonDown.
  winauto::mouseMove(field.m_hWnd, 30, 15);
  winauto::mouseUp(field.m_hWnd, 31, 16);
  wintest::pumpAll();
  EXPECT_EQ(source.result, DWORD(DROPEFFECT_COPY));
  EXPECT_EQ(target.dropped, u"Headline");
  // The point of the release, not that of the last move at (30, 15).
  EXPECT_EQ(target.dropPoint, CPoint(31, 16));
  EXPECT_EQ(source.ups, 0) << "the drag consumed the release";
  // Only the ends of the sequence are checked; how many "over" calls lie between them is left
  // open.
  EXPECT_EQ(target.calls.front(), "enter");
  EXPECT_EQ(target.calls.back(), "drop");
}

TEST_F(AfxOleTest, EscapeCancelsADrag) {
  winauto::mouseDown(source.m_hWnd, 20, 20);
  winauto::mouseMove(field.m_hWnd, 30, 15);
  winauto::pressKey(VK_ESCAPE);
  wintest::pumpAll();
  EXPECT_EQ(source.result, DWORD(DROPEFFECT_NONE));
  // The one move enters the field and Escape follows it, so the target is told to leave without a
  // drop.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_TRUE(target.dropped.empty());
}

TEST_F(AfxOleTest, ATargetIsRegisteredOncePerWindowAndGoesWithIt) {
  TextTarget second;
  EXPECT_FALSE(second.Register(&field)) << "the window has a target";
  EXPECT_FALSE(second.Register(nullptr));
  EXPECT_TRUE(second.Register(&source));
  second.Revoke();
  EXPECT_EQ(second.m_hWnd, nullptr);
  // Destroying the window also ends the registration and clears the target's handle, which is what
  // lets it be registered again below.
  field.DestroyWindow();
  EXPECT_EQ(target.m_hWnd, nullptr);
  CWnd again;
  ASSERT_TRUE(again.Create(nullptr, nullptr, WS_VISIBLE, CRect(200, 10, 300, 60), &top, 3));
  EXPECT_TRUE(target.Register(&again)) << "a target whose window went can be registered again";
}

TEST_F(AfxOleTest, ADataSourceOwnsTheBlocksItCaches) {
  HGLOBAL first = blockOf(u"one");
  HGLOBAL second = blockOf(u"two");
  {
    COleDataSource data;
    data.CacheGlobalData(CF_UNICODETEXT, first);
    // Caching the same format again replaces the earlier block instead of adding a second one.
    data.CacheGlobalData(CF_UNICODETEXT, second);
    EXPECT_EQ(GlobalSize(first), SIZE_T(0)) << "the replaced block was freed";
    COleDataObject view(&data);
    EXPECT_TRUE(view.IsDataAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(view.IsDataAvailable(CF_TEXT));
    EXPECT_EQ(view.GetGlobalData(CF_TEXT), nullptr);
    HGLOBAL copy = view.GetGlobalData(CF_UNICODETEXT);
    EXPECT_NE(copy, second) << "the reader gets a copy of its own";
    EXPECT_EQ(textOfBlock(copy), u"two");
    GlobalFree(copy);
  }
  // The data source freed its remaining block when the scope ended; a freed handle has size 0.
  EXPECT_EQ(GlobalSize(second), SIZE_T(0));
  COleDataObject empty;
  EXPECT_FALSE(empty.IsDataAvailable(CF_UNICODETEXT));
}

}  // namespace
