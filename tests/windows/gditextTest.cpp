// Fonts and text: the substitution of Windows faces, font heights, and text
// measured where it is drawn.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include <string>

#include "winTestCanvas.h"

namespace {
namespace gditextTest {

using wintest::GdiLeakCheck;
using wintest::TestCanvas;

// Fonts are created through GDI, selected into memory canvases, and compared in two ways: what the
// measuring calls report, and where the drawn pixels lie. Most expectations are relative to the
// font's own metrics, since the installed family decides the exact widths. A canvas that is drawn
// on more than once is cleared in between where the ink of one call must not count for the next.
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Turns points into pixels at 96 dpi, so 9 points give MulDiv(9, 96, 72) = 12 and a height of -12;
// the minus sign asks for the character height without internal leading. The caller owns the font:
// it goes to a FontCanvas or is deleted by hand.
HFONT tahoma(int points, const char16_t* face = u"Tahoma", int weight = FW_NORMAL, bool italic = false) {
  return CreateFontW(-MulDiv(points, 96, 72), 0, 0, 0, weight, italic, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// A font selected into a canvas for the test's life.
class FontCanvas : public TestCanvas {
 public:
  // Takes over the font and keeps the object it displaces, which the destructor needs. Transparent
  // mode leaves the ground white, so the ink bounds are those of the glyphs.
  FontCanvas(int width, int height, HFONT font) : TestCanvas(width, height), font_(font) {
    old_ = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
  }
  // The old object goes back first, because a font must not be deleted while it is selected into a
  // device context. The base class is destroyed after this body, so dc is still usable here.
  ~FontCanvas() {
    SelectObject(dc, old_);
    DeleteObject(font_);
  }
  // DT_CALCRECT only adjusts the rectangle and draws nothing. The rectangle is passed by value, so
  // the caller's copy stays as it was; the 7 x 7 default is no plausible text size, which makes an
  // unadjusted result show up.
  RECT measure(const std::u16string& text, UINT format, RECT r = RECT{0, 0, 7, 7}) {
    DrawTextW(dc, text.c_str(), -1, &r, format | DT_CALCRECT);
    return r;
  }

 private:
  HFONT font_;
  HGDIOBJ old_;
};

class GdiTextTest : public GdiLeakCheck {};

TEST_F(GdiTextTest, WindowsFacesDrawWithAnInstalledSansFamily) {
  const std::string sans = winauto::fontSubstitute("Tahoma");
  EXPECT_TRUE(sans == "Liberation Sans" || sans == "DejaVu Sans") << sans;
  EXPECT_EQ(winauto::fontSubstitute("MS Shell Dlg"), sans);
  EXPECT_EQ(winauto::fontSubstitute("No Such Face"), sans) << "an unknown face gets the sans face";
  // Neither a style word in the face name nor its letter case may change the family.
  for (const char16_t* face : {u"Tahoma", u"Tahoma Bold", u"TAHOMA"}) {
    HFONT f = tahoma(9, face);
    EXPECT_EQ(winauto::fontFamily(f), sans);
    DeleteObject(f);
  }
  winauto::setFontSubstitute("Tahoma", "DejaVu Sans Mono");
  HFONT mono = tahoma(9);
  EXPECT_EQ(winauto::fontFamily(mono), "DejaVu Sans Mono");
  DeleteObject(mono);
  // Puts back the family found at the start, so the changed substitute does not reach later tests
  // that create Tahoma fonts.
  winauto::setFontSubstitute("Tahoma", sans);
  EXPECT_EQ(winauto::fontSubstitute("tahoma"), sans);
  EXPECT_EQ(winauto::fontFamily(nullptr), "");
}

TEST_F(GdiTextTest, ANegativeHeightIsTheCharacterHeightAPositiveOneTheCell) {
  {
    FontCanvas canvas(4, 4, CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma"));
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    // The character height is the cell height less the internal leading, and must be exactly the
    // 12 that was asked for.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  }
  // A positive height covers the whole cell, internal leading included, so it is compared with
  // tmHeight itself; one pixel is allowed for rounding.
  FontCanvas canvas(4, 4, CreateFontW(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma"));
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  EXPECT_NEAR(tm.tmHeight, 20, 1);
}

TEST_F(GdiTextTest, TheMeasuredRectangleHoldsTheDrawnText) {
  struct Row {
    const char* name;
    int points;
    int weight;
    bool italic;
    std::u16string text;
  };
  const Row rows[] = {{"short", 9, FW_NORMAL, false, u"OK"},
                      {"sentence", 9, FW_NORMAL, false, u"This document contains text frames"},
                      {"bold", 9, FW_BOLD, false, u"Cancel"},
                      {"large", 20, FW_NORMAL, false, u"Vorlane"},
                      {"italic", 12, FW_NORMAL, true, u"Overflow"},
                      {"accents", 9, FW_NORMAL, false, u"Überlauf à côté"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FontCanvas canvas(400, 60, tahoma(row.points, u"Tahoma", row.weight, row.italic));
    // Starting at (10, 10) shows that measuring keeps the top-left corner and moves only the right
    // and bottom edges.
    const RECT m = canvas.measure(row.text, DT_SINGLELINE | DT_NOPREFIX, RECT{10, 10, 17, 17});
    EXPECT_EQ(m.left, 10);
    EXPECT_EQ(m.top, 10);
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    EXPECT_EQ(m.bottom - m.top, tm.tmHeight);
    SIZE extent{};
    GetTextExtentPoint32W(canvas.dc, row.text.c_str(), int(row.text.size()), &extent);
    EXPECT_EQ(extent.cx, m.right - m.left) << "both measures agree";
    EXPECT_EQ(extent.cy, tm.tmHeight);

    // Drawn into the measured rectangle itself with DT_NOCLIP: with clipping on, ink could not
    // leave the rectangle and the checks below would prove nothing.
    RECT draw = m;
    DrawTextW(canvas.dc, row.text.c_str(), -1, &draw, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    const RECT ink = canvas.inkBounds();
    // The ink lies inside the measured cell (an italic slant may lean one
    // pixel out), and fills its width but for the side bearings.
    const int slack = row.italic ? 2 : 0;
    EXPECT_GE(ink.left, m.left - slack);
    EXPECT_LE(ink.right, m.right + slack);
    EXPECT_GE(ink.top, m.top);
    EXPECT_LE(ink.bottom, m.bottom);
    EXPECT_LE((m.right - m.left) - (ink.right - ink.left), 4);
  }
}

TEST_F(GdiTextTest, BoldAndLargerTextMeasureWider) {
  const std::u16string text = u"The quick brown fox jumps over the lazy dog";
  // Gives width and height of the text in one font. A 4 x 4 canvas is enough, as nothing is drawn.
  auto width = [&](int points, const char16_t* face, int weight) {
    FontCanvas canvas(4, 4, tahoma(points, face, weight));
    const RECT r = canvas.measure(text, DT_SINGLELINE | DT_NOPREFIX);
    return std::make_pair(r.right - r.left, r.bottom - r.top);
  };
  const auto regular = width(9, u"Tahoma", FW_NORMAL);
  const auto boldFace = width(9, u"Tahoma Bold", FW_NORMAL);
  const auto boldWeight = width(9, u"Tahoma", FW_BOLD);
  const auto larger = width(12, u"Tahoma", FW_NORMAL);
  EXPECT_GT(boldFace.first, regular.first);
  EXPECT_EQ(boldFace.first, boldWeight.first) << "\"Tahoma Bold\" is Tahoma at bold weight";
  // 12 points are 16 pixels and 9 points are 12, a ratio of 4/3; asking only for more than 5/4
  // leaves room for glyph widths rounded to whole pixels.
  EXPECT_GT(larger.first, regular.first * 5 / 4);
  EXPECT_GT(larger.second, regular.second);
}

TEST_F(GdiTextTest, WordBreakWrapsAtTheWidthAndGrowsDownward) {
  FontCanvas canvas(300, 200, tahoma(9));
  TEXTMETRICW tm{};
  GetTextMetricsW(canvas.dc, &tm);
  const std::u16string text = u"This document contains text frames with overflow text!";
  const RECT one = canvas.measure(text, DT_WORDBREAK | DT_NOPREFIX, RECT{0, 0, 1000, 7});
  EXPECT_EQ(one.bottom, tm.tmHeight) << "fits on one line";
  // The same text in 120 pixels must wrap to three lines or more, and the height must be a whole
  // number of line heights.
  const RECT m = canvas.measure(text, DT_WORDBREAK | DT_NOPREFIX, RECT{0, 0, 120, 7});
  EXPECT_LE(m.right, 120);
  EXPECT_GT(m.right, 60);
  EXPECT_GE(m.bottom, 3 * tm.tmHeight);
  EXPECT_EQ(m.bottom % tm.tmHeight, 0);

  // Again 130 - 10 = 120 wide, so the lines break as measured. The rectangle is only 7 high, and
  // DT_NOCLIP lets the lines below it appear.
  RECT draw{10, 10, 130, 17};
  const int height = DrawTextW(canvas.dc, text.c_str(), -1, &draw, DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
  // The return value is the text's height; it equals m.bottom because that measurement started at
  // 0.
  EXPECT_EQ(height, m.bottom);
  const RECT ink = canvas.inkBounds();
  EXPECT_LE(ink.right, 10 + m.right);
  EXPECT_LE(ink.bottom, 10 + m.bottom);
  EXPECT_GT(ink.bottom, 10 + m.bottom - tm.tmHeight) << "the last line is drawn";

  // A single word has no place to break, so it stays on one line and pushes the right edge out.
  const RECT word = canvas.measure(u"Unbreakableword", DT_WORDBREAK | DT_NOPREFIX, RECT{0, 0, 10, 7});
  EXPECT_GT(word.right, 10) << "a word wider than the rectangle widens it";
  EXPECT_EQ(word.bottom, tm.tmHeight);

  // A CR LF pair and a lone LF each end one line, which makes three; DT_SINGLELINE below ignores
  // line ends altogether.
  const RECT lines = canvas.measure(u"one\r\ntwo\nthree", DT_NOPREFIX);
  EXPECT_EQ(lines.bottom, 3 * tm.tmHeight);
  const RECT single = canvas.measure(u"one\r\ntwo", DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(single.bottom, tm.tmHeight);
}

TEST_F(GdiTextTest, AlignmentPlacesTheLineInTheRectangle) {
  struct Row {
    const char* name;
    UINT format;
  };
  const Row rows[] = {{"left", DT_LEFT}, {"centre", DT_CENTER}, {"right", DT_RIGHT}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FontCanvas canvas(200, 40, tahoma(9));
    const RECT m = canvas.measure(u"Label", DT_SINGLELINE | DT_NOPREFIX | row.format);
    EXPECT_EQ(m.left, 0) << "measuring keeps the left edge";
    const int w = m.right - m.left;
    RECT r{0, 0, 200, 40};
    const int result = DrawTextW(canvas.dc, u"Label", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | row.format);
    const RECT ink = canvas.inkBounds();
    // With a text 30 wide, centring starts it at (200 - 30) / 2 = 85 and right alignment at 170.
    // The ink may differ by 2 pixels because of the side bearings.
    const int left = row.format == DT_CENTER ? (200 - w) / 2 : row.format == DT_RIGHT ? 200 - w : 0;
    EXPECT_NEAR(ink.left, left, 2);
    EXPECT_NEAR(ink.right, left + w, 2);
    TEXTMETRICW tm{};
    GetTextMetricsW(canvas.dc, &tm);
    const int top = (40 - tm.tmHeight) / 2;
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + tm.tmHeight);
    EXPECT_EQ(result, top + tm.tmHeight) << "the offset to the text's bottom";
  }
}

TEST_F(GdiTextTest, APrefixCharacterUnderlinesTheNextOne) {
  FontCanvas canvas(100, 30, tahoma(12));
  const RECT plain = canvas.measure(u"File", DT_SINGLELINE | DT_NOPREFIX);
  // The prefix takes no room of its own; DT_NOPREFIX makes it an ordinary character, and a doubled
  // one stands for a single literal ampersand.
  EXPECT_EQ(canvas.measure(u"&File", DT_SINGLELINE).right, plain.right);
  EXPECT_GT(canvas.measure(u"&File", DT_SINGLELINE | DT_NOPREFIX).right, plain.right);
  EXPECT_EQ(canvas.measure(u"A&&B", DT_SINGLELINE).right, canvas.measure(u"A&B", DT_SINGLELINE | DT_NOPREFIX).right);

  RECT r{0, 0, 100, 30};
  DrawTextW(canvas.dc, u"File", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  const RECT bare = canvas.inkBounds();
  canvas.clear(kWhite);
  DrawTextW(canvas.dc, u"&File", -1, &r, DT_SINGLELINE);
  const RECT underlined = canvas.inkBounds();
  EXPECT_GT(underlined.bottom, bare.bottom) << "the underline runs below the letters";
  canvas.clear(kWhite);
  // DT_HIDEPREFIX still swallows the ampersand but leaves out the underline, so the ink ends where
  // the plain word's does.
  DrawTextW(canvas.dc, u"&File", -1, &r, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(canvas.inkBounds().bottom, bare.bottom);
}

TEST_F(GdiTextTest, OpaqueModeFillsTheTextCell) {
  FontCanvas canvas(100, 30, tahoma(9));
  SetBkColor(canvas.dc, RGB(0, 255, 0));
  SetBkMode(canvas.dc, OPAQUE);
  RECT r{5, 5, 100, 30};
  DrawTextW(canvas.dc, u"Title", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  const RECT m = canvas.measure(u"Title", DT_SINGLELINE | DT_NOPREFIX, RECT{5, 5, 6, 6});
  // The green ground counts as ink against the white canvas, so these bounds are those of the
  // filled cell and not of the letters.
  const RECT green = canvas.inkBounds();
  EXPECT_EQ(green.left, m.left);
  EXPECT_EQ(green.top, m.top);
  EXPECT_EQ(green.right, m.right);
  EXPECT_EQ(green.bottom, m.bottom);
  EXPECT_GT(canvas.count(RGB(0, 255, 0)), (m.right - m.left) * (m.bottom - m.top) / 2);
}

TEST_F(GdiTextTest, ClippingAndEllipsisKeepTextInsideTheRectangle) {
  FontCanvas canvas(200, 30, tahoma(9));
  const std::u16string text = u"A caption far too long for its button";
  RECT r{10, 5, 60, 25};
  DrawTextW(canvas.dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_LE(canvas.inkBounds().right, 60) << "cut by the rectangle";
  canvas.clear(kWhite);
  // DT_NOCLIP is set here so that only the shortening can keep the text left of 60; the lower
  // limit of 45 shows that it still uses most of the width.
  DrawTextW(canvas.dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP);
  EXPECT_LE(canvas.inkBounds().right, 60) << "shortened with an ellipsis";
  EXPECT_GT(canvas.inkBounds().right, 45);
}

TEST_F(GdiTextTest, ExtTextOutFillsTheRectangleAndDrawsOneLine) {
  FontCanvas canvas(100, 30, tahoma(9));
  SetBkColor(canvas.dc, RGB(0, 0, 255));
  const RECT item{0, 0, 100, 20};
  // Without text the call only fills. Right and bottom edges are exclusive, so (99, 19) is the
  // last pixel painted and row 20 stays white.
  EXPECT_TRUE(ExtTextOutW(canvas.dc, 0, 0, ETO_OPAQUE, &item, nullptr, 0, nullptr));
  EXPECT_EQ(canvas.at(99, 19), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(99, 20), kWhite);

  const RECT all{0, 0, 100, 30};
  // The count of 3 ends the text before the line break. The whole canvas turns blue, hence blue is
  // passed as the ground when the ink is looked for.
  EXPECT_TRUE(ExtTextOutW(canvas.dc, 2, 2, ETO_OPAQUE, &all, u"Row\nwith a line end", 3, nullptr));
  SIZE s{};
  GetTextExtentPoint32W(canvas.dc, u"Row", 3, &s);
  const RECT ink = canvas.inkBounds(RGB(0, 0, 255));
  EXPECT_GE(ink.left, 2);
  EXPECT_LE(ink.right, 2 + s.cx);
  EXPECT_LE(ink.bottom, 2 + s.cy);
  EXPECT_FALSE(ExtTextOutW(canvas.dc, 0, 0, 0, nullptr, nullptr, 3, nullptr));
}

TEST_F(GdiTextTest, BadCallsAnswerZero) {
  FontCanvas canvas(10, 10, tahoma(9));
  RECT r{0, 0, 5, 5};
  EXPECT_EQ(DrawTextW(nullptr, u"x", -1, &r, 0), 0);
  EXPECT_EQ(DrawTextW(canvas.dc, u"x", -1, nullptr, 0), 0);
  EXPECT_EQ(DrawTextW(canvas.dc, nullptr, 3, &r, 0), 0);
  // Empty text measures as nothing: the result is 0 and the rectangle shrinks from 5 x 5 to its
  // corner.
  EXPECT_EQ(DrawTextW(canvas.dc, u"", -1, &r, DT_CALCRECT), 0);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 0);
  SIZE s{};
  EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, u"x", -1, &s));
  DRAWTEXTPARAMS params{};
  EXPECT_EQ(DrawTextExW(canvas.dc, const_cast<LPWSTR>(u"x"), -1, &r, 0, &params), 0) << "cbSize must be set";
}

TEST_F(GdiTextTest, DrawTextExKeepsItsMargins) {
  FontCanvas canvas(100, 30, tahoma(9));
  // Not const, because DrawTextExW takes a writable string.
  std::u16string text = u"Margins";
  const RECT plain = canvas.measure(text, DT_SINGLELINE | DT_NOPREFIX);
  // After the size come the tab length, a left margin of 4, a right margin of 6 and the drawn
  // length, which the call fills in. The margins widen the measured rectangle by 4 + 6 = 10.
  DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 0, 4, 6, 0};
  RECT r{0, 0, 7, 7};
  DrawTextExW(canvas.dc, text.data(), -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT, &params);
  EXPECT_EQ(r.right, plain.right + 10);
  EXPECT_EQ(params.uiLengthDrawn, 7u);
}

TEST_F(GdiTextTest, TheFaceNameIsTheOneAskedFor) {
  FontCanvas canvas(4, 4, tahoma(9, u"Tahoma Bold"));
  WCHAR face[LF_FACESIZE] = {};
  // The count is 6 + 1 + 4 = 11, without the terminator. The name is the requested one, not that
  // of the family drawn in its place.
  EXPECT_EQ(GetTextFaceW(canvas.dc, LF_FACESIZE, face), 11);
  EXPECT_EQ(std::u16string(face), u"Tahoma Bold");
}

}  // namespace gditextTest
}  // namespace
