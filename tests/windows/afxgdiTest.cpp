// The MFC value classes and GDI wrappers.

#include <afxgdi.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "winTestCanvas.h"

namespace {

using wintest::GdiLeakCheck;
using wintest::TestCanvas;

TEST(CRectTest, Geometry) {
  CRect r(10, 20, 110, 70);
  EXPECT_EQ(r.Width(), 100);
  EXPECT_EQ(r.Height(), 50);
  // Midpoint of each axis: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
  EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
  EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
  // TopLeft() gives a reference into the rectangle, so the assignment changes left and top only.
  // Right and bottom stay put, and the width grows from 100 to 110.
  r.TopLeft() = CPoint(0, 0);
  EXPECT_EQ(r, CRect(0, 0, 110, 70));
  EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
  // The right and bottom edges lie outside the rectangle: x = 109 would still be in, x = 110 is
  // not.
  EXPECT_FALSE(r.PtInRect(CPoint(110, 0)));

  struct Row {
    const char* name;
    CRect result;
    CRect expected;
  };
  CRect a(0, 0, 10, 10), b(5, 5, 20, 20), apart(30, 30, 40, 40);
  CRect reversed(10, 10, 0, 0);
  reversed.NormalizeRect();
  CRect inflated = a;
  inflated.InflateRect(2, 3);
  CRect deflated = a;
  // The four amounts are for left, top, right and bottom in that order: 0 + 1, 0 + 2, 10 - 3 and
  // 10 - 4 give (1, 2, 7, 6).
  deflated.DeflateRect(1, 2, 3, 4);
  CRect moved = a;
  moved.MoveToXY(7, 8);
  const Row rows[] = {{"intersect", a & b, CRect(5, 5, 10, 10)},
                      {"no intersection", a & apart, CRect(0, 0, 0, 0)},
                      {"union", a | b, CRect(0, 0, 20, 20)},
                      {"union with empty", a | CRect(), a},
                      {"offset", a + CPoint(3, 4), CRect(3, 4, 13, 14)},
                      {"normalized", reversed, CRect(0, 0, 10, 10)},
                      {"inflated", inflated, CRect(-2, -3, 12, 13)},
                      {"deflated", deflated, CRect(1, 2, 7, 6)},
                      {"moved", moved, CRect(7, 8, 17, 18)}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.result, row.expected);
  }
  CRect none;
  // Without an overlap the call answers FALSE and zeroes all four edges, which is why the result
  // is null as well as empty.
  EXPECT_FALSE(none.IntersectRect(&a, &apart));
  EXPECT_TRUE(none.IsRectEmpty());
  EXPECT_TRUE(none.IsRectNull());
}

TEST(CPointTest, Arithmetic) {
  CPoint p(3, 4);
  p += CSize(1, 1);
  EXPECT_EQ(p, CPoint(4, 5));
  EXPECT_EQ(p - CPoint(1, 2), CSize(3, 3));
  EXPECT_EQ(-p, CPoint(-4, -5));
  EXPECT_EQ(CSize(2, 3) + CSize(1, 1), CSize(3, 4));
}

class AfxGdiTest : public GdiLeakCheck {};

TEST_F(AfxGdiTest, AWrapperDeletesItsObject) {
  {
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    CFont font;
    EXPECT_TRUE(font.CreatePointFont(90, u"Tahoma"));
    LOGFONTW log{};
    font.GetLogFont(&log);
    // A point is 1/72 inch, so 9 * 96 / 72 = 12. The minus sign asks for the character height
    // instead of the cell height.
    EXPECT_EQ(log.lfHeight, -12) << "9 points at 96 pixels per inch";
    EXPECT_EQ(pen.GetObjectType(), UINT(OBJ_PEN));
    EXPECT_EQ(CGdiObject::FromHandle(pen.GetSafeHandle()), &pen) << "the attached wrapper";
  }
  CBrush kept(RGB(1, 1, 1));
  // Detach() takes the handle out of the wrapper, whose destructor then has nothing to delete. The
  // test has to delete the object itself.
  HGDIOBJ handle = kept.Detach();
  EXPECT_EQ(kept.GetSafeHandle(), nullptr);
  EXPECT_TRUE(DeleteObject(handle));
}

TEST_F(AfxGdiTest, SelectObjectAnswersTheWrapperOfThePreviousObject) {
  TestCanvas canvas(10, 10);
  CDC* dc = CDC::FromHandle(canvas.dc);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(CDC::FromHandle(canvas.dc), dc) << "one temporary wrapper per handle";
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  CFont* old = dc->SelectObject(&font);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GetSafeHandle(), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(dc->GetCurrentFont(), &font);
  // The font goes back out of the context before its wrapper deletes it: `font` is declared after
  // `canvas` and so ends first.
  EXPECT_EQ(dc->SelectObject(old), &font);
  CGdiObject* previous = dc->SelectStockObject(NULL_BRUSH);
  EXPECT_EQ(previous->GetSafeHandle(), GetStockObject(WHITE_BRUSH));
  dc->SelectObject(previous);
}

TEST_F(AfxGdiTest, FillSolidRectLeavesTheColourAsBackground) {
  TestCanvas canvas(10, 10);
  CDC* dc = CDC::FromHandle(canvas.dc);
  // Arguments are x, y, width and height, so the fill covers pixels 1 to 4 on both axes: (4, 4) is
  // painted and (5, 5) is not.
  dc->FillSolidRect(1, 1, 4, 4, RGB(9, 8, 7));
  EXPECT_EQ(canvas.at(4, 4), RGB(9, 8, 7));
  EXPECT_EQ(canvas.at(5, 5), RGB(255, 255, 255));
  EXPECT_EQ(dc->GetBkColor(), RGB(9, 8, 7));
}

TEST_F(AfxGdiTest, AMemoryDcCopiesItsDrawingWhenItGoes) {
  TestCanvas canvas(30, 30);
  CDC* dc = CDC::FromHandle(canvas.dc);
  {
    // The copy to the canvas is made by the destructor, so the end of this scope is the step under
    // test.
    CMemDC buffer(*dc, CRect(10, 10, 20, 20));
    ASSERT_TRUE(buffer.IsMemDC());
    CDC& mem = buffer.GetDC();
    CBrush red(RGB(255, 0, 0));
    // Larger than the buffered rectangle on purpose: only the 10 by 10 pixels from (10, 10) to
    // (19, 19) may reach the canvas, which makes the 100 counted below.
    CRect all(0, 0, 30, 30);
    mem.FillRect(&all, &red);
    EXPECT_EQ(canvas.at(15, 15), RGB(255, 255, 255)) << "nothing shows before the copy";
  }
  EXPECT_EQ(canvas.at(10, 10), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(19, 19), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(20, 20), RGB(255, 255, 255));
  EXPECT_EQ(canvas.count(RGB(255, 0, 0)), 100);
}

TEST_F(AfxGdiTest, ADcWrapperOwnsTheContextItCreates) {
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&mem, 4, 4));
  CBitmap* old = mem.SelectObject(&bitmap);
  mem.SetPixel(1, 1, RGB(1, 2, 3));
  EXPECT_EQ(mem.GetPixel(1, 1), RGB(1, 2, 3));
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 4);
  // `bitmap` is destroyed before `mem`, so the context must get its first bitmap back while both
  // still exist.
  mem.SelectObject(old);
}

}  // namespace
