// The trackbar: its range and position, the thumb's length and rectangle,
// the scroll notifications of drags, channel clicks and keys, and the
// stages of custom draw with the parent's answers honoured, in a small MFC
// window holding one trackbar.

#include <afxcmn.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {
namespace trackbarTest {

// Works one trackbar inside a small host window and checks what its parent hears. Calls, mouse and
// keys change the control; HostWnd::WindowProc notes each scroll code and custom-draw stage, and
// the tests compare these lists with the expected ones. The fixture empties both lists after
// creation, and a test empties them again between steps, because they only grow.
constexpr UINT kTrackbarId = 401;

// An MFC window that records the trackbar's scroll codes and answers its
// custom-draw stages.
class HostWnd : public CWnd {
 public:
  std::vector<std::pair<int, int>> scrolls;  // (code, position of the control)
  std::vector<std::pair<DWORD, DWORD_PTR>> stages;  // (stage, item)
  std::function<LRESULT(NMCUSTOMDRAW*)> onCustomDraw;

 protected:
  // Keeps scroll and custom-draw messages from the base class. For a scroll it asks the control
  // for its position during the message, so each code is paired with the value that held when it
  // was sent.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_HSCROLL) {
      scrolls.emplace_back(LOWORD(wParam), static_cast<int>(::SendMessageW(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0)));
      return 0;
    }
    if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
      auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(lParam);
      stages.emplace_back(draw->dwDrawStage, draw->dwItemSpec);
      // The handler's answer decides which stages follow. Without a handler the control draws
      // itself as usual.
      return onCustomDraw ? onCustomDraw(draw) : CDRF_DODEFAULT;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Runs until the queue is empty and does not wait. Injected input has its full effect only after
// this.
void pump() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

class TrackbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"Bars", WS_POPUP | WS_VISIBLE, 10, 10, 300, 100, nullptr, nullptr));
    SetActiveWindow(host.m_hWnd);
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS | TBS_FIXEDLENGTH | TBS_TRANSPARENTBKGND,
                           CRect(0, 0, 200, 30), &host, kTrackbarId));
    // Creating and showing the windows can already cause messages, so these are handled first and
    // their records dropped below.
    pump();
    host.scrolls.clear();
    host.stages.clear();
  }
  void TearDown() override { pump(); }
  std::vector<int> codes() const {
    std::vector<int> out;
    for (const auto& s : host.scrolls) out.push_back(s.first);
    return out;
  }

  // Declared before bar and therefore destroyed after it, so the control goes while its parent
  // still exists.
  HostWnd host;
  CSliderCtrl bar;
};

TEST_F(TrackbarTest, TheRangeStartsAtZeroToAHundredAndThePositionStaysInIt) {
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(bar.m_hWnd, info));
  EXPECT_EQ(info.className, "msctls_trackbar32");
  EXPECT_EQ(bar.GetRangeMin(), 0);
  EXPECT_EQ(bar.GetRangeMax(), 100);
  EXPECT_EQ(bar.GetPos(), 0);
  struct Row {
    int set;
    int read;
  } rows[] = {{33, 33}, {150, 100}, {-5, 0}};
  for (const Row& row : rows) {
    bar.SendMessage(TBM_SETPOS, TRUE, row.set);
    EXPECT_EQ(bar.GetPos(), row.read) << row.set;
  }
  // The last row left the position at 0, which lies below the new range, so it is raised to 10.
  bar.SetRange(10, 20, TRUE);
  EXPECT_EQ(bar.GetPos(), 10) << "a range change keeps the position inside";
  EXPECT_TRUE(host.scrolls.empty()) << "the program's own changes are not reported";
}

TEST_F(TrackbarTest, AFixedLengthStyleTakesTheThumbLengthAndTheThumbFollowsThePosition) {
  bar.SetThumbLength(28);
  EXPECT_EQ(bar.GetThumbLength(), 28);
  RECT atStart{}, atEnd{};
  bar.GetThumbRect(&atStart);
  bar.SetPos(100);
  bar.GetThumbRect(&atEnd);
  // At position 0 the thumb touches the left edge, and at 100 the right edge of the 200 pixels.
  // Its length is measured across the bar, hence by height.
  EXPECT_EQ(atStart.left, 0);
  EXPECT_EQ(atEnd.right, 200);
  EXPECT_EQ(atStart.bottom - atStart.top, 28);

  CSliderCtrl free;
  ASSERT_TRUE(free.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 200, 70), &host, kTrackbarId + 1));
  const int before = free.GetThumbLength();
  free.SetThumbLength(28);
  EXPECT_EQ(free.GetThumbLength(), before) << "without TBS_FIXEDLENGTH the length is the control's";
}

TEST_F(TrackbarTest, DraggingTheThumbTracksAndEndsTheTrack) {
  ASSERT_TRUE(winauto::dragTrackbarThumb(bar.m_hWnd, 100));
  pump();
  const std::vector<int> c = codes();
  // The least is two track codes and the closing one, so the index size - 2 used below is valid.
  ASSERT_GE(c.size(), 3u);
  for (size_t i = 0; i + 1 < c.size(); ++i) EXPECT_EQ(c[i], TB_THUMBTRACK) << i;
  EXPECT_EQ(c.back(), TB_ENDTRACK);
  EXPECT_GT(bar.GetPos(), 40);
  EXPECT_EQ(host.scrolls[c.size() - 2].second, bar.GetPos()) << "the last track reports the end position";
  EXPECT_EQ(::GetFocus(), bar.m_hWnd) << "a press gives the trackbar the focus";
}

TEST_F(TrackbarTest, ClicksInTheChannelAndKeysMoveThePositionWithTheirCodes) {
  bar.SetPos(50);
  struct Row {
    std::function<void()> act;
    std::vector<int> codes;
    int pos;
  } rows[] = {
      {[&] { winauto::click(bar.m_hWnd, 190, 15); }, {TB_PAGEDOWN, TB_ENDTRACK}, 70},
      {[&] { winauto::click(bar.m_hWnd, 5, 15); }, {TB_PAGEUP, TB_ENDTRACK}, 50},
      {[] { winauto::pressKey(VK_RIGHT); }, {TB_LINEDOWN, TB_ENDTRACK}, 51},
      {[] { winauto::pressKey(VK_LEFT); }, {TB_LINEUP, TB_ENDTRACK}, 50},
      {[] { winauto::pressKey(VK_NEXT); }, {TB_PAGEDOWN, TB_ENDTRACK}, 70},
      {[] { winauto::pressKey(VK_PRIOR); }, {TB_PAGEUP, TB_ENDTRACK}, 50},
      {[] { winauto::pressKey(VK_END); }, {TB_BOTTOM, TB_ENDTRACK}, 100},
      {[] { winauto::pressKey(VK_HOME); }, {TB_TOP, TB_ENDTRACK}, 0},
  };
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    SCOPED_TRACE(i);
    // The list would otherwise still hold the codes of the earlier rows.
    host.scrolls.clear();
    rows[i].act();
    pump();
    EXPECT_EQ(codes(), rows[i].codes);
    EXPECT_EQ(bar.GetPos(), rows[i].pos);
  }
}

TEST_F(TrackbarTest, CustomDrawStagesAreSentAndTheirAnswersHonoured) {
  // An opaque trackbar, so that what it leaves out shows.
  bar.DestroyWindow();
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | TBS_NOTICKS, CRect(0, 0, 200, 30), &host, kTrackbarId));
  pump();
  host.stages.clear();
  // Asking for the items and the post-paint, and skipping the thumb.
  host.onCustomDraw = [](NMCUSTOMDRAW* d) -> LRESULT {
    // Without these two flags neither the item stages nor the closing post-paint would be sent.
    if (d->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    if (d->dwDrawStage == CDDS_ITEMPREPAINT && d->dwItemSpec == TBCD_THUMB) return CDRF_SKIPDEFAULT;
    // Only the channel asks for its own post-paint, so it is the only item with CDDS_ITEMPOSTPAINT
    // in the expected list.
    if (d->dwDrawStage == CDDS_ITEMPREPAINT && d->dwItemSpec == TBCD_CHANNEL) return CDRF_NOTIFYPOSTPAINT;
    return CDRF_DODEFAULT;
  };
  bar.Invalidate(FALSE);
  winauto::paintWindows(host.m_hWnd);
  // The ticks have their stage even though TBS_NOTICKS is set. The thumb, answered with a skip,
  // gets no second stage.
  const std::vector<std::pair<DWORD, DWORD_PTR>> expected = {
      {CDDS_PREPAINT, 0},
      {CDDS_ITEMPREPAINT, TBCD_TICS},
      {CDDS_ITEMPREPAINT, TBCD_CHANNEL},
      {CDDS_ITEMPOSTPAINT, TBCD_CHANNEL},
      {CDDS_ITEMPREPAINT, TBCD_THUMB},
      {CDDS_POSTPAINT, 0}};
  EXPECT_EQ(host.stages, expected);
  RECT thumb{};
  bar.GetThumbRect(&thumb);
  // The pixel lies 2 to the right of the thumb's left edge and halfway down, where a drawn thumb
  // would show. The mask drops the top byte before the colours are compared.
  EXPECT_NE(winauto::windowPixel(bar.m_hWnd, thumb.left + 2, (thumb.top + thumb.bottom) / 2) & 0xFFFFFF, 0x0078D7u)
      << "the skipped thumb is not drawn";

  // Skipping everything at the first stage: no more stages, and no drawing.
  host.stages.clear();
  host.onCustomDraw = [](NMCUSTOMDRAW*) -> LRESULT { return CDRF_SKIPDEFAULT; };
  bar.Invalidate(FALSE);
  winauto::paintWindows(host.m_hWnd);
  EXPECT_EQ(host.stages, (std::vector<std::pair<DWORD, DWORD_PTR>>{{CDDS_PREPAINT, 0}}));

  // A drag redraws at once through the same stages, without WM_PAINT.
  host.stages.clear();
  // An empty handler makes WindowProc answer CDRF_DODEFAULT, so drawing is no longer skipped.
  host.onCustomDraw = nullptr;
  ASSERT_TRUE(winauto::dragTrackbarThumb(bar.m_hWnd, 50));
  pump();
  ASSERT_FALSE(host.stages.empty());
  EXPECT_EQ(host.stages.front().first, static_cast<DWORD>(CDDS_PREPAINT));
}

}  // namespace trackbarTest
}  // namespace
