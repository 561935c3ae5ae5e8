// The label peers' drawing: background shapes, the rollover highlight,
// custom text colours, the underline of a label that opens a panel, text
// that fits or wraps, and the drop target every label peer registers.

#include "WinMfcLabel.h"

#include <gtest/gtest.h>

#include "qdnpuiPanel.h"
#include <winauto.h>

#include <cstdlib>
#include <vector>

#include "WinMfcDragDrop.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiLabel.h"

namespace qdn {
namespace pui {
class Panel;
}  // namespace pui
}  // namespace qdn

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::pui::ImageIDSet;
using qdn::pui::Label;
using qdntest::ContentWindow;

class WinMfcLabelTest : public qdntest::UIToolkitTest {
 protected:
  void SetUp() override {
    UIToolkitTest::SetUp();
    content = std::make_unique<ContentWindow>(300, 200);
  }
  void TearDown() override {
    content.reset();
    UIToolkitTest::TearDown();
  }
  HWND add(Label& label) {
    content->window()->addWidget(&label);
    return label.platformWidget()->GetSafeHwnd();
  }
  static Color theme(int32_t role) { return qdn::aip::Illustrator::instance()->uiThemeColor(10, role); }
  static bool isDark() { return qdn::aip::Illustrator::instance()->isDarkTheme(); }
  // The rows of the label's picture that hold a pixel near the colour (text
  // is drawn smoothed).
  static std::vector<int> rowsWith(HWND peer, uint32_t rgb) {
    RECT r{};
    ::GetClientRect(peer, &r);
    HBITMAP picture = winauto::captureWindow(peer);
    std::vector<int> rows;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x)
        if (near(winauto::pixel(picture, x, y), rgb)) {
          rows.push_back(y);
          break;
        }
    ::DeleteObject(picture);
    return rows;
  }
  static bool near(uint32_t pixel, uint32_t rgb) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 60)
        return false;
    return true;
  }

  std::unique_ptr<ContentWindow> content;
};

TEST_F(WinMfcLabelTest, BackgroundShapesAreFilledInTheThemesColour) {
  const Color light(0.2, 0.6, 0.4, 1), dark(0.6, 0.2, 0.4, 1);
  Label rectangle(Point(10, 10), 100, "");
  rectangle.setBackgroundStyle(Label::kRectangle);
  rectangle.setBackgroundColors(light, dark);
  Label capsule(Point(10, 40), 100, "");
  capsule.setBackgroundStyle(Label::kCapsule);
  capsule.setBackgroundColors(light, dark);
  HWND rectanglePeer = add(rectangle);
  HWND capsulePeer = add(capsule);
  const Color& fill = isDark() ? dark : light;
  EXPECT_EQ(qdntest::pixelAt(rectanglePeer, 0, 0), qdntest::paintedRGB(fill));
  EXPECT_EQ(qdntest::pixelAt(rectanglePeer, 99, 13), qdntest::paintedRGB(fill));
  // The capsule's ends are round: its corners show the background.
  EXPECT_EQ(qdntest::pixelAt(capsulePeer, 0, 0), qdntest::paintedRGB(theme(10)));
  EXPECT_EQ(qdntest::pixelAt(capsulePeer, 50, 6), qdntest::paintedRGB(fill));
  // Its bottom row is left out (but for the smoothed edge).
  EXPECT_NE(qdntest::pixelAt(capsulePeer, 50, 13), qdntest::paintedRGB(fill));
}

TEST_F(WinMfcLabelTest, AHighlightedLabelWithoutBackgroundIsFramed) {
  Label label(Point(10, 10), 100, "Hover");
  ImageIDSet flag;
  flag.rolloverBackground = true;
  label.setImageIDs(flag);
  HWND peer = add(label);
  EXPECT_EQ(qdntest::pixelAt(peer, 0, 0), qdntest::paintedRGB(theme(10)));
  ASSERT_TRUE(winauto::mouseMove(peer, 50, 5));
  pump();
  ASSERT_TRUE(label.isMouseOver());
  ::InvalidateRect(peer, nullptr, FALSE);
  EXPECT_EQ(qdntest::pixelAt(peer, 0, 0), qdntest::paintedRGB(theme(80)));
  Color lighter = theme(10);
  lighter.lighten(isDark() ? 0.3 : 0.2);
  EXPECT_EQ(qdntest::pixelAt(peer, 1, 1), qdntest::paintedRGB(lighter));
}

TEST_F(WinMfcLabelTest, CustomTextColoursWinOverTheDisabledColour) {
  Label label(Point(10, 10), 100, "WWWWWWWW");
  label.setTextColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
  label.setEnabled(false);
  HWND peer = add(label);
  EXPECT_FALSE(rowsWith(peer, isDark() ? 0x00FF00 : 0xFF0000).empty());
}

TEST_F(WinMfcLabelTest, ALabelThatOpensAPanelIsUnderlinedAlongItsText) {
  // A panel for the label to open: the label only shows that it opens one.
  qdn::pui::Panel opened("Opened", qdn::aip::Size(100, 60), false, false, nullptr);
  Label label(Point(10, 10), 200, "Options");
  label.setTextColors(Color(0, 0, 1, 1), Color(0, 0, 1, 1));
  HWND peer = add(label);
  const size_t plain = rowsWith(peer, 0x0000FF).size();
  label.setPopupPanel(&opened);
  ::InvalidateRect(peer, nullptr, FALSE);
  const std::vector<int> rows = rowsWith(peer, 0x0000FF);
  EXPECT_GT(rows.size(), plain);
  // The line runs along one row from the text's left end.
  ASSERT_FALSE(rows.empty());
  const qdntest::WindowPicture picture(peer);
  int run = 0;
  for (int x = 0; x < 200; ++x)
    if (picture.at(x, rows.back()) == 0x0000FF) ++run;
  EXPECT_GT(run, 30);
  EXPECT_EQ(qdntest::pixelAt(peer, 0, rows.back()), 0x0000FFu);
}

// The underline lies under the text inside the control, whichever font
// the window gives and at either scale: a dialog's text is as tall as a
// default label, and the line then takes the control's last row.
TEST_F(WinMfcLabelTest, APopupLabelsUnderlineStaysInsideTheControlInEveryWindowAndScale) {
  struct Row {
    int32_t kind;
    double scale;
  };
  const Row rows[] = {{qdn::pui::Window::kPanel, 1},
                      {qdn::pui::Window::kPanel, 2},
                      {qdn::pui::Window::kModalDialog, 1},
                      {qdn::pui::Window::kModalDialog, 2},
                      {qdn::pui::Window::kFloatingDialog, 2}};
  // A panel for the label to open: the label only shows that it opens one.
  qdn::pui::Panel opened("Opened", qdn::aip::Size(100, 60), false, false, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind << " scale " << row.scale);
    content.reset();
    setUIScale(row.scale);
    content = std::make_unique<ContentWindow>(300, 200, row.kind);
    Label label(Point(10, 10), 200, "Options");
    label.setTextColors(Color(0, 0, 1, 1), Color(0, 0, 1, 1));
    label.setPopupPanel(&opened);
    HWND peer = add(label);
    RECT client{};
    ::GetClientRect(peer, &client);
    const std::vector<int> inked = rowsWith(peer, 0x0000FF);
    ASSERT_FALSE(inked.empty());
    // The line: the lowest row, a solid run from the text's left end,
    // below every row of the text itself.
    const int line = inked.back();
    EXPECT_LT(line, client.bottom);
    const qdntest::WindowPicture picture(peer);
    int run = 0;
    for (int x = 0; x < client.right; ++x)
      if (picture.at(x, line) == 0x0000FF) ++run;
    EXPECT_GT(run, 30 * row.scale);
    EXPECT_EQ(qdntest::pixelAt(peer, 0, line), 0x0000FFu);
    EXPECT_GE(inked.size(), 4u) << "the text's rows above the line";
  }
}

TEST_F(WinMfcLabelTest, TextThatFitsIsCentredAndLongerTextWrapsFromTheTop) {
  Label fits(Point(10, 10), 200, "Short");
  fits.setHeight(40);
  fits.setTextColors(Color(0, 0, 1, 1), Color(0, 0, 1, 1));
  Label wraps(Point(10, 60), 60, "A text much longer than its label");
  wraps.setHeight(40);
  wraps.setTextColors(Color(0, 0, 1, 1), Color(0, 0, 1, 1));
  const std::vector<int> fitRows = rowsWith(add(fits), 0x0000FF);
  const std::vector<int> wrapRows = rowsWith(add(wraps), 0x0000FF);
  ASSERT_FALSE(fitRows.empty());
  ASSERT_FALSE(wrapRows.empty());
  EXPECT_GT(fitRows.front(), 8);
  EXPECT_LT(fitRows.back(), 32);
  EXPECT_LE(wrapRows.front(), 4);
  EXPECT_GT(wrapRows.back(), 20);
}

TEST_F(WinMfcLabelTest, EveryLabelPeerHasADropTargetForItsLabel) {
  Label label(Point(10, 10), 100, "Name");
  add(label);
  auto* peer = dynamic_cast<qdn::pui::__WinMfcLabelBase*>(label.platformWidget());
  ASSERT_NE(peer, nullptr);
  ASSERT_NE(peer->dropTarget(), nullptr);
  EXPECT_EQ(peer->dropTarget()->widget(), &label);
  EXPECT_EQ(peer->dropTarget()->m_hWnd, peer->GetSafeHwnd());
}

}  // namespace
