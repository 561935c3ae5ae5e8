// The button peers' drawing: the frame rings of each style with and without
// the focus, the disabled text button, the disabled image button on a
// dialog's surface, and a picture of every kind of button and label at UI
// scales 1 and 2.

#include "WinMfcButton.h"

#include <gtest/gtest.h>

#include "qdnpuiPanel.h"
#include <winauto.h>

#include <filesystem>
#include <string>

#include "WinMfcTheme.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"
#include "vhApplication.h"

namespace qdn {
namespace pui {
// Compares pixels read back from the native button peers with colours looked up in the theme, then
// saves pictures of buttons and labels in the light and dark themes at two UI scales. Each test
// builds a ContentWindow first, then its widgets, and adds them to the window by address. The
// native window is reached through platformWidget(). Expected colours come from theme calls and
// pass through paintedRGB, so the pixel tests fix which theme colour goes where and not a
// particular shade.
class Panel;
}  // namespace pui
}  // namespace qdn

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::Button;
using qdn::pui::ImageIDSet;
using qdn::pui::Label;
using qdn::pui::SVGIDSet;
using qdntest::ContentWindow;

class WinMfcButtonTest : public qdntest::UIToolkitTest {
 protected:
  // Both numbers go unchanged to uiThemeColor. The dialog test passes 20 as the surface to match
  // its kModalDialog window.
  static Color theme(int32_t surface, int32_t role) {
    return qdn::aip::Illustrator::instance()->uiThemeColor(surface, role);
  }
};

TEST_F(WinMfcButtonTest, TheRingsShowTheStyleAndTheFocus) {
  ContentWindow content(300, 100);
  Button normal(Point(10, 10), 80, "Cancel", nullptr);
  Button preferred(Point(110, 10), 80, "OK", nullptr);
  preferred.setStyle(Button::kDefault);
  content.window()->addWidget(&normal);
  content.window()->addWidget(&preferred);
  qdn::pui::__ControlColors colors;
  qdn::pui::themeControlColors(qdn::pui::kPanelSurface, qdn::pui::kControlNormal, colors);
  const Color accent = theme(10, 70);
  // One state of one button, with the colours its outer ring (ring1) and inner ring (ring2) must
  // have.
  struct Row {
    Button* button;
    bool focus;
    Color ring1, ring2;
  };
  // Unfocused, the plain button has base outside and frame inside, while the kDefault one has
  // frame in both rings. The focus changes only the inner ring of the plain button to the accent,
  // but both rings of the kDefault one.
  for (const Row& row : {Row{&normal, false, colors.base, colors.frame}, Row{&normal, true, colors.base, accent},
                         Row{&preferred, false, colors.frame, colors.frame},
                         Row{&preferred, true, accent, accent}}) {
    SCOPED_TRACE(testing::Message() << row.button->text() << (row.focus ? ", focused" : ""));
    if (row.focus) row.button->focus(); else row.button->blur();
    HWND peer = row.button->platformWidget()->GetSafeHwnd();
    ::InvalidateRect(peer, nullptr, FALSE);
    // The probes walk inwards from the left edge: column 0 is the outer ring, column 1 the inner
    // ring, column 2 the border. Row 10 keeps them away from the top corner.
    EXPECT_EQ(qdntest::pixelAt(peer, 0, 10), qdntest::paintedRGB(row.ring1));
    EXPECT_EQ(qdntest::pixelAt(peer, 1, 10), qdntest::paintedRGB(row.ring2));
    // Border and fill are the same in all four rows, because style and focus may change only the
    // rings.
    EXPECT_EQ(qdntest::pixelAt(peer, 2, 10), qdntest::paintedRGB(colors.stateBorder));
    EXPECT_EQ(qdntest::pixelAt(peer, 3, 3), qdntest::paintedRGB(colors.stateFill));
  }
}

TEST_F(WinMfcButtonTest, DisabledButtonsUseTheDisabledColours) {
  // The window's kind decides the surface: a modal dialog makes the text button take its colours
  // from kDialogSurface, which is what the expected set below is looked up with.
  ContentWindow content(300, 100, qdn::pui::Window::kModalDialog);
  Button text(Point(10, 10), 80, "Find", nullptr);
  Button image(Point(110, 10), 30, "", nullptr);
  image.setImageIDs(qdntest::glyphImageIDs());
  content.window()->addWidget(&text);
  content.window()->addWidget(&image);
  text.setEnabled(false);
  image.setEnabled(false);
  qdn::pui::__ControlColors colors;
  qdn::pui::themeControlColors(qdn::pui::kDialogSurface, qdn::pui::kControlDisabled, colors);
  HWND textPeer = text.platformWidget()->GetSafeHwnd();
  EXPECT_EQ(qdntest::pixelAt(textPeer, 2, 10), qdntest::paintedRGB(colors.stateBorder));
  EXPECT_EQ(qdntest::pixelAt(textPeer, 3, 3), qdntest::paintedRGB(colors.stateFill));
  // The image button on a dialog: a frame of the dialog's frame colour
  // around its background, no rings.
  HWND imagePeer = image.platformWidget()->GetSafeHwnd();
  EXPECT_EQ(qdntest::pixelAt(imagePeer, 0, 0), qdntest::paintedRGB(theme(20, 80)));
  EXPECT_EQ(qdntest::pixelAt(imagePeer, 1, 1), qdntest::paintedRGB(theme(20, 10)));
  // Columns 1 and 2 both hold the background, where a text button would have its inner ring and
  // its border.
  EXPECT_EQ(qdntest::pixelAt(imagePeer, 2, 2), qdntest::paintedRGB(theme(20, 10)));
}

// A window holding every kind of button and label, saved at UI scales 1 and
// 2 (among the tests' pictures, qdntest::screenshots()).
TEST_F(WinMfcButtonTest, PicturesOfEveryKindOfButtonAndLabel) {
  // A panel for the label to open: the label only shows that it opens one.
  qdn::pui::Panel opened("Opened", qdn::aip::Size(100, 60), false, false, nullptr);
  // Four passes, one for each pair of scale and theme. Both are set before the window and widgets
  // are built, and each pass builds all of them anew.
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {false, true}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << (dark ? ", dark" : ""));
      setUIScale(scale);
      vhost::Application::instance().setDarkTheme(dark);
      ContentWindow content(420, 200);
      Button normal(Point(10, 10), 80, "Cancel", nullptr);
      normal.setStyle(Button::kCancel);
      Button preferred(Point(100, 10), 80, "OK", nullptr);
      preferred.setStyle(Button::kDefault);
      Button disabled(Point(190, 10), 80, "Disabled", nullptr);
      disabled.setEnabled(false);
      Button image(Point(280, 8), 30, "", nullptr);
      image.setImageIDs(qdntest::glyphImageIDs());
      Button svg(Point(320, 8), 30, "", nullptr);
      SVGIDSet svgIDs;
      // Fills the slots with consecutive resource ids: 3100 for slot 0, 3101 for slot 1, and so on
      // up to kCount.
      for (int i = 0; i < SVGIDSet::kCount; ++i) svgIDs.ids[i] = static_cast<uint16_t>(3100 + i);
      svg.setSVGIDs(svgIDs);
      Button faded(Point(360, 8), 30, "", nullptr);
      faded.setImageIDs(qdntest::glyphImageIDs());
      faded.setEnabled(false);

      Label left(Point(10, 45), 120, "Left, regular");
      Label centre(Point(140, 45), 120, "Centred, bold");
      centre.setJustification(Label::kCenter);
      centre.setBold(true);
      Label right(Point(270, 45), 120, "Right, italic");
      right.setJustification(Label::kRight);
      right.setItalic(true);
      Label rectangle(Point(10, 70), 120, "Rectangle");
      rectangle.setBackgroundStyle(Label::kRectangle);
      rectangle.setBackgroundColors(Color(0.85, 0.90, 1.0, 1), Color(0.15, 0.25, 0.45, 1));
      Label rounded(Point(140, 70), 120, "Rounded rectangle");
      rounded.setBackgroundStyle(Label::kRoundedRectangle);
      rounded.setBackgroundColors(Color(1.0, 0.90, 0.70, 1), Color(0.45, 0.30, 0.10, 1));
      rounded.setJustification(Label::kCenter);
      Label capsule(Point(270, 70), 120, "Capsule");
      capsule.setBackgroundStyle(Label::kCapsule);
      capsule.setBackgroundColors(Color(0.80, 0.95, 0.80, 1), Color(0.15, 0.40, 0.20, 1));
      capsule.setJustification(Label::kCenter);
      Label coloured(Point(10, 95), 120, "Red text");
      coloured.setTextColors(Color(0.8, 0.1, 0.1, 1), Color(1.0, 0.5, 0.5, 1));
      Label greyed(Point(140, 95), 120, "Disabled label");
      greyed.setEnabled(false);
      Label popup(Point(270, 95), 120, "Opens a panel");
      // The panel is declared outside the loops, so it outlives every label that is given its
      // address.
      popup.setPopupPanel(&opened);
      Label wrapped(Point(10, 120), 180, "A longer text that does not fit on one line wraps at its words");
      // The sentence is too long for a width of 180, so the height is set to leave room for the
      // wrapped lines.
      wrapped.setHeight(30);
      Label glyph(Rect(270, 120, 30, 30), qdntest::glyphImageIDs());
      ImageIDSet hoverIDs = qdntest::glyphImageIDs();
      hoverIDs.rolloverBackground = true;
      Label hovered(Rect(310, 120, 30, 30), hoverIDs);
      Label greyedGlyph(Rect(350, 120, 30, 30), qdntest::glyphImageIDs());
      greyedGlyph.setEnabled(false);

      qdn::pui::Widget* all[] = {&normal,   &preferred, &disabled, &image,  &svg,     &faded,
                                 &left,     &centre,    &right,    &rectangle, &rounded, &capsule,
                                 &coloured, &greyed,    &popup,    &wrapped, &glyph,   &hovered,
                                 &greyedGlyph};
      // The window gets plain addresses of locals, so a widget added to this list must live as
      // long as the pass does.
      for (qdn::pui::Widget* widget : all) content.window()->addWidget(widget);
      preferred.focus();
      // The pointer visits the rollover label and then the image button, with a pump after each
      // move so that the two are handled one after the other. It rests on the image button when
      // the picture is taken.
      ASSERT_TRUE(winauto::mouseMove(hovered.platformWidget()->GetSafeHwnd(), 4, 4));
      pump();
      ASSERT_TRUE(winauto::mouseMove(image.platformWidget()->GetSafeHwnd(), 4, 4));
      pump();
      // The cast drops the decimals that to_string would give a double, so the dark pass at scale
      // 2 is saved as buttons-and-labels-dark-2x.png.
      const std::string file = qdntest::screenshotFile(std::string("buttons-and-labels-") + (dark ? "dark-" : "light-") +
                                                       std::to_string(static_cast<int>(scale)) + "x.png");
      ASSERT_TRUE(winauto::saveWindowPng(content.view(), file));
      RECT r{};
      ::GetClientRect(content.view(), &r);
      // A client rectangle starts at 0, so its right edge is the width in pixels: 420 at scale 1
      // and 840 at scale 2.
      EXPECT_EQ(r.right, static_cast<LONG>(420 * scale));
    }
  }
}

}  // namespace
