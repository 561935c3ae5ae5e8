// Text measuring and the text widgets' font: widths that grow with the text
// and the size, the spread over several lines, wrapped heights, and bold and
// italic fonts given to the peer.

#include "qdnpuiTextWidget.h"

#include <gtest/gtest.h>

#include "qdnTestWidgets.h"
#include "qdnaipStrings.h"
#include "qdnplatTimer.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"

namespace {

using qdn::aip::Point;
using qdn::pui::Button;
using qdn::pui::Label;
using qdn::pui::TextWidget;
using qdntest::ContentWindow;

// Checks text measurement in two ways. The static measuring functions are called directly and
// their results compared with one another, so no pixel width of a particular font is assumed. For
// bold, italic and scaled text, a label is put in a window and the font its peer reports through
// WM_GETFONT is examined instead. The measuring functions depend on the timer window, which one
// test destroys and creates again.
class TextWidgetTest : public qdntest::UIToolkitTest {
 protected:
  // The width in pixels of `text` in the font the peer was given.
  static int widthInPeerFont(Label& label, const std::string& text) {
    CWnd* peer = label.platformWidget();
    HDC dc = ::GetDC(peer->GetSafeHwnd());
    // A DC from GetDC does not carry the control's font, so it is selected here; the previous one
    // goes back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(peer->SendMessage(WM_GETFONT)));
    const std::u16string wide = qdn::aip::toWideString(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<int>(wide.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(peer->GetSafeHwnd(), dc);
    return size.cx;
  }
};

TEST_F(TextWidgetTest, WidthsGrowWithTheTextAndTheFontSize) {
  // Without this window every measurement is 0, so the comparisons below would mean nothing.
  ASSERT_NE(qdn::plat::timerWindow, nullptr);
  const double ok = TextWidget::measureTextWidth("OK", 10, 9);
  const double longer = TextWidget::measureTextWidth("OK, find them", 10, 9);
  const double larger = TextWidget::measureTextWidth("OK, find them", 10, 14);
  EXPECT_GT(ok, 0);
  EXPECT_GT(longer, ok);
  EXPECT_GT(larger, longer);
  EXPECT_EQ(TextWidget::measureTextWidth("", 10, 9), 0);
}

TEST_F(TextWidgetTest, ATallSpaceSpreadsTheTextOverLines) {
  const std::string text = "Every text frame with overflowing text";
  const double line = TextWidget::measureTextHeight("X", 1000, 9);
  // The rows below multiply this height; at 0 they would all ask for the same space.
  ASSERT_GT(line, 0);
  const int single = static_cast<int>(TextWidget::measureTextWidth(text, line, 9));
  struct Row {
    double lines;  // available height in lines
    int divisor;   // whole part of lines / 1.25, or 1 below 2.5 lines
  };
  // 2.4 / 1.25 = 1.92 gives 1 and 2.5 / 1.25 = 2 gives 2, so these two rows sit on either side of
  // the first split.
  for (const Row& row : {Row{1, 1}, Row{2.4, 1}, Row{2.5, 2}, Row{5, 4}, Row{10, 8}}) {
    SCOPED_TRACE(row.lines);
    EXPECT_EQ(TextWidget::measureTextWidth(text, row.lines * line, 9), single / row.divisor);
    // The 20 is added after the division: a single width of 200 over 5 lines gives 200 / 4 + 20 =
    // 70.
    EXPECT_EQ(Button::measureTextWidth(text, row.lines * line, 9), single / row.divisor + 20);
  }
}

TEST_F(TextWidgetTest, NarrowerWidthsWrapIntoTallerText) {
  const std::string text = "Every text frame with overflowing text";
  const double one = TextWidget::measureTextHeight(text, 2000, 9);
  const double wrapped = TextWidget::measureTextHeight(text, 60, 9);
  EXPECT_GT(one, 0);
  EXPECT_GE(wrapped, 3 * one);
  EXPECT_GT(TextWidget::measureTextHeight(text, 2000, 14), one);
}

TEST_F(TextWidgetTest, WithoutTheTimerWindowNothingIsMeasured) {
  qdn::plat::destroyTimerWindow();
  EXPECT_EQ(TextWidget::measureTextWidth("OK", 10, 9), 0);
  EXPECT_EQ(TextWidget::measureTextHeight("OK", 100, 9), 0);
  // The checks above are EXPECTs, so the window is restored even when one fails.
  qdn::plat::createTimerWindow();
}

TEST_F(TextWidgetTest, BoldTextIsWiderThanRegularTextInThePeersFont) {
  ContentWindow content(300, 100);
  Label label(Point(10, 10), 200, "Overflowing frames");
  content.window()->addWidget(&label);
  const int regular = widthInPeerFont(label, label.text());
  label.setBold(true);
  EXPECT_TRUE(label.isBold());
  const int bold = widthInPeerFont(label, label.text());
  EXPECT_GT(bold, regular);
  label.setBold(false);
  EXPECT_EQ(widthInPeerFont(label, label.text()), regular);

  label.setItalic(true);
  EXPECT_TRUE(label.isItalic());
  // Slanting need not change a width, so the flag is read from the font itself.
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HGDIOBJ>(label.platformWidget()->SendMessage(WM_GETFONT)), sizeof font, &font);
  EXPECT_TRUE(font.lfItalic);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
}

TEST_F(TextWidgetTest, TheFontGrowsWithTheUIScale) {
  int widths[2] = {};
  for (int k = 0; k < 2; ++k) {
    setUIScale(k + 1.0);
    ContentWindow content(300, 100);
    Label label(Point(10, 10), 200, "Overflowing frames");
    content.window()->addWidget(&label);
    widths[k] = widthInPeerFont(label, label.text());
  }
  // Scale 2 need not give exactly double the width; 100 pixels at scale 1 must become more than
  // 150.
  EXPECT_GT(widths[1], widths[0] * 3 / 2);
}

}  // namespace
