// GDI objects: stock objects, selection into contexts, deletion rules and
// the records GetObject gives back.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "winTestCanvas.h"

namespace {

using wintest::GdiLeakCheck;
using wintest::TestCanvas;

// Follows GDI handles through their life: which object a context holds, when DeleteObject refuses,
// what a saved state keeps and what GetObjectW copies out. Tests that select their own pen or
// bitmap put the previous object back before deleting it, because an object that is still selected
// or saved is not deleted. Where a drawing context is needed, it comes from a TestCanvas or a
// memory context that the test deletes itself.
class GdiObjectsTest : public GdiLeakCheck {};

TEST_F(GdiObjectsTest, StockObjectsAreSharedAndNeverDeleted) {
  struct Row {
    int index;
    DWORD type;
  };
  const Row rows[] = {{WHITE_BRUSH, OBJ_BRUSH}, {NULL_BRUSH, OBJ_BRUSH}, {BLACK_PEN, OBJ_PEN},
                      {NULL_PEN, OBJ_PEN},      {SYSTEM_FONT, OBJ_FONT}, {DEFAULT_GUI_FONT, OBJ_FONT}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.index);
    HGDIOBJ stock = GetStockObject(row.index);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(GetStockObject(row.index), stock);
    EXPECT_EQ(GetObjectType(stock), row.type);
    EXPECT_TRUE(DeleteObject(stock));
    EXPECT_EQ(GetObjectType(stock), row.type) << "a stock object outlives DeleteObject";
  }
  // Indexes with no stock object behind them answer null, a negative one included, so the returned
  // handle alone tells whether the index was known.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(18), nullptr);
}

TEST_F(GdiObjectsTest, NullBrushIsHollow) {
  LOGBRUSH log{};
  ASSERT_EQ(GetObjectW(GetStockObject(NULL_BRUSH), sizeof log, &log), int(sizeof log));
  EXPECT_EQ(log.lbStyle, UINT(BS_NULL));
}

TEST_F(GdiObjectsTest, SelectAnswersThePreviousObjectAndASelectedObjectStays) {
  TestCanvas canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(canvas.dc, pen);
  EXPECT_EQ(old, GetStockObject(BLACK_PEN)) << "a context starts with the black pen";
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), pen);
  EXPECT_FALSE(DeleteObject(pen)) << "an object selected into a context is not deleted";
  // Selecting the old pen back hands out the test's own pen and releases it from the context;
  // without this step the next deletion would be refused like the one above.
  EXPECT_EQ(SelectObject(canvas.dc, old), pen);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(pen)) << "a deleted handle is no object";
  EXPECT_EQ(GetObjectType(pen), 0u);
}

TEST_F(GdiObjectsTest, BadHandlesGiveNeutralAnswers) {
  int dummy = 0;
  // The address of a local int poses as a handle that no creation function returned, so each call
  // has to recognise it as foreign instead of reading an object through it.
  auto* bogus = reinterpret_cast<HGDIOBJ>(&dummy);
  TestCanvas canvas(4, 4);
  EXPECT_EQ(SelectObject(canvas.dc, bogus), nullptr);
  EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(&dummy), GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(SelectObject(canvas.dc, nullptr), nullptr);
  EXPECT_FALSE(DeleteObject(bogus));
  EXPECT_FALSE(DeleteObject(nullptr));
  EXPECT_EQ(GetObjectW(bogus, 0, nullptr), 0);
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  EXPECT_EQ(CreatePenIndirect(nullptr), nullptr);
}

TEST_F(GdiObjectsTest, ABitmapIsSelectedIntoOneContextAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(a, 8, 8);
  HGDIOBJ oldA = SelectObject(a, bitmap);
  ASSERT_NE(oldA, nullptr);
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  // Once its first bitmap is back in context a, the bitmap is free, and the selection into b that
  // was just refused succeeds.
  SelectObject(a, oldA);
  HGDIOBJ oldB = SelectObject(b, bitmap);
  EXPECT_EQ(oldB, oldA) << "both contexts start with the same 1x1 bitmap";
  SelectObject(b, oldB);
  DeleteObject(bitmap);
  DeleteDC(a);
  DeleteDC(b);
}

TEST_F(GdiObjectsTest, GetObjectGivesThePenBrushFontAndBitmapRecords) {
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(10, 20, 30));
  LOGPEN lp{};
  EXPECT_EQ(GetObjectW(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, RGB(10, 20, 30));

  HBRUSH brush = CreateSolidBrush(RGB(40, 50, 60));
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectW(brush, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(40, 50, 60));

  HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, TRUE, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  LOGFONTW lf{};
  // A size of 0 with a null buffer asks how large the record is; nothing is copied.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), int(sizeof lf));
  EXPECT_EQ(GetObjectW(font, sizeof lf, &lf), int(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -12);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"Tahoma");
  EXPECT_EQ(GetObjectW(font, sizeof lf - 1, &lf), 0) << "a buffer too small gets nothing";

  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 7, 5);
  BITMAP bm{};
  EXPECT_EQ(GetObjectW(bitmap, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 7);
  EXPECT_EQ(bm.bmHeight, 5);
  EXPECT_EQ(bm.bmBitsPixel, 32);

  // None of the four was ever selected, so each can be deleted at once. The casts give the list a
  // single element type to loop over.
  for (HGDIOBJ o : {HGDIOBJ(pen), HGDIOBJ(brush), HGDIOBJ(font), HGDIOBJ(bitmap)}) EXPECT_TRUE(DeleteObject(o));
  DeleteDC(dc);
}

TEST_F(GdiObjectsTest, SavedStatesKeepTheirObjectsAndAttributes) {
  TestCanvas canvas(4, 4);
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(canvas.dc, red);
  SetTextColor(canvas.dc, RGB(1, 1, 1));
  // The saved state holds the red pen, text colour (1, 1, 1) and the opaque background mode the
  // context started with. The changes that follow must all be undone by the restore.
  const int level = SaveDC(canvas.dc);
  EXPECT_EQ(level, 1);
  SelectObject(canvas.dc, old);
  SetTextColor(canvas.dc, RGB(2, 2, 2));
  SetBkMode(canvas.dc, TRANSPARENT);
  EXPECT_FALSE(DeleteObject(red)) << "the saved state still holds the pen";
  // -1 counts back from the present, so it takes the newest saved state, here level 1, and uses it
  // up.
  EXPECT_TRUE(RestoreDC(canvas.dc, -1));
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_PEN), red);
  EXPECT_EQ(GetTextColor(canvas.dc), RGB(1, 1, 1));
  EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
  EXPECT_FALSE(RestoreDC(canvas.dc, -1)) << "no saved state is left";
  // The restore made the red pen current again, so it has to be selected out a second time before
  // it can be deleted.
  SelectObject(canvas.dc, old);
  EXPECT_TRUE(DeleteObject(red));
}

TEST_F(GdiObjectsTest, RestoringAnEarlierLevelDropsTheLaterOnes) {
  TestCanvas canvas(4, 4);
  SetBkColor(canvas.dc, RGB(1, 0, 0));
  EXPECT_EQ(SaveDC(canvas.dc), 1);
  SetBkColor(canvas.dc, RGB(2, 0, 0));
  EXPECT_EQ(SaveDC(canvas.dc), 2);
  SetBkColor(canvas.dc, RGB(3, 0, 0));
  // A positive number names a level. Level 1 holds (1, 0, 0) and level 2 holds (2, 0, 0); going
  // straight to 1 discards both, so asking for 1 again fails.
  EXPECT_TRUE(RestoreDC(canvas.dc, 1));
  EXPECT_EQ(GetBkColor(canvas.dc), RGB(1, 0, 0));
  EXPECT_FALSE(RestoreDC(canvas.dc, 1));
  EXPECT_FALSE(RestoreDC(canvas.dc, 0));
}

TEST_F(GdiObjectsTest, RegionsClipAsTheirBox) {
  TestCanvas canvas(10, 10);
  // The corners are given in reverse, (8, 8) to (2, 2), and the region puts them in order: left 2,
  // bottom 8.
  HRGN region = CreateRectRgn(8, 8, 2, 2);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 8);
  EXPECT_EQ(SelectClipRgn(canvas.dc, region), SIMPLEREGION);
  canvas.clear(RGB(0, 0, 0));
  EXPECT_EQ(canvas.at(1, 1), CLR_INVALID) << "pixels outside the clip cannot be read";
  // A null region lifts the clip, which makes (1, 1) readable again. Right and bottom edges are
  // excluded, so the black fill reached pixels 2 to 7 and left (8, 8) white.
  EXPECT_EQ(SelectClipRgn(canvas.dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(canvas.at(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(canvas.at(2, 2), RGB(0, 0, 0));
  EXPECT_EQ(canvas.at(7, 7), RGB(0, 0, 0));
  EXPECT_EQ(canvas.at(8, 8), RGB(255, 255, 255));
  EXPECT_TRUE(DeleteObject(region));
}

}  // namespace
