// The toolkit's label: text and image labels, what an image label refuses,
// colours, copies, links to text fields and views, and clicks.

#include "qdnpuiLabel.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>
#include <string>

#include "WinMfcLabel.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnTestWidgets.h"

namespace {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::ImageIDSet;
using qdn::pui::Label;
using qdn::pui::SVGIDSet;
using qdn::pui::TextField;
using qdn::pui::TextView;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

// Puts real labels next to the native controls they create. A test builds its labels on the stack
// and adds them to a ContentWindow where it needs a native peer, then compares what the label
// reports with what the peer or the linked control shows. The field and view members belong to the
// fixture and outlive the tests' local labels, so the back link from linkedLabel() can still be
// read after a label is gone. Simulated clicks and keys are followed by pump() before the counters
// that the callbacks raise by reference are read.
class LabelTest : public qdntest::UIToolkitTest {
 protected:
  // What labels link to.
  TextField fieldA{Point(0, 40), 100, "a"};
  TextField fieldB{Point(0, 60), 100, "b"};
  TextView viewA{Rect(0, 80, 100, 40), "v", true};
  TextField* const kFieldA = &fieldA;
  TextField* const kFieldB = &fieldB;
  TextView* const kViewA = &viewA;
};

TEST_F(LabelTest, AnImageLabelKeepsItsRectangleAndRefusesTextSettings) {
  Label label(Rect(16, 16, 30, 30), qdntest::glyphImageIDs());
  EXPECT_TRUE(label.hasImage());
  // The rectangle given to the constructor is the native one. frame() starts one unit further
  // left, so 16 is reported as 15.
  EXPECT_EQ(label.nativeFrame().origin.x, 16);
  EXPECT_EQ(label.frame().origin.x, 15);
  // The setter is called with 3 and the getter still gives 0, so the call is ignored without an
  // error.
  label.setJustification(3);
  EXPECT_EQ(label.justification(), 0);
  label.setBold(true);
  label.setItalic(true);
  EXPECT_FALSE(label.isBold());
  EXPECT_FALSE(label.isItalic());
  label.setText("Hello");
  EXPECT_EQ(label.text(), "");

  ContentWindow content(100, 100);
  content.window()->addWidget(&label);
  // The peer exists only once the label is in a window, and its class shows which kind of control
  // the label chose.
  EXPECT_NE(dynamic_cast<qdn::pui::WinMfcImageLabel*>(label.platformWidget()), nullptr);
  // The image label leaves mouse tracking as it was.
  EXPECT_FALSE(label.isMouseTracking());
}

TEST_F(LabelTest, ATextLabelNeverBecomesAnImageLabel) {
  Label label(Point(0, 0), 100, "Name");
  EXPECT_EQ(label.justification(), Label::kLeft);
  ImageIDSet ids = qdntest::glyphImageIDs();
  // The flag serves as a marker. It is set through the image IDs and must then show through
  // svgIDs() as well.
  ids.rolloverBackground = true;
  label.setImageIDs(ids);
  EXPECT_FALSE(label.hasImage());
  EXPECT_TRUE(label.imageIDs().rolloverBackground);
  EXPECT_TRUE(label.svgIDs().rolloverBackground);
  SVGIDSet svg;
  svg.ids[0] = 3100;
  // The new SVG set has the flag unset, and that must also clear it in imageIDs(): the two sets
  // answer for the flag together.
  label.setSVGIDs(svg);
  EXPECT_FALSE(label.hasImage());
  EXPECT_FALSE(label.imageIDs().rolloverBackground);

  ContentWindow content(200, 100);
  content.window()->addWidget(&label);
  EXPECT_NE(dynamic_cast<qdn::pui::WinMfcTextLabel*>(label.platformWidget()), nullptr);
  EXPECT_TRUE(label.isMouseTracking());
  EXPECT_EQ(label.text(), "Name");
  label.setText("Other");
  // A text label's peer is a window of class "Button". Finding it by its new caption proves that
  // setText reached the native control after it was made.
  EXPECT_EQ(winauto::findControl(content.view(), "Button", "Other"), label.platformWidget()->GetSafeHwnd());
}

TEST_F(LabelTest, TextColoursAreReadOnlyOnceSet) {
  Label label(Point(0, 0), 100, "Name");
  Color light(0.1, 0.2, 0.3, 1), dark(0.7, 0.8, 0.9, 1);
  // The outputs start at 1 so that a write by the refused call would show. With no colours set,
  // textColors returns false and leaves them alone.
  Color outLight(1, 1, 1, 1), outDark(1, 1, 1, 1);
  EXPECT_FALSE(label.textColors(outLight, outDark));
  EXPECT_EQ(outLight.r, 1);
  label.setTextColors(light, dark);
  ASSERT_TRUE(label.textColors(outLight, outDark));
  // Green is read from the light colour and blue from the dark one, 0.2 and 0.9, so swapped
  // colours or channels would not match.
  EXPECT_EQ(outLight.g, 0.2);
  EXPECT_EQ(outDark.b, 0.9);

  label.setBackgroundStyle(Label::kCapsule);
  label.setBackgroundColors(light, dark);
  Color backLight, backDark;
  label.backgroundColors(backLight, backDark);
  EXPECT_EQ(label.backgroundStyle(), Label::kCapsule);
  EXPECT_EQ(backLight.r, 0.1);
  EXPECT_EQ(backDark.r, 0.7);
}

TEST_F(LabelTest, ACopyKeepsLooksAndCallbacksButNotStyleOrLinks) {
  int clicks = 0, drops = 0;
  Label source(Point(10, 20), 100, "Name");
  source.setBackgroundStyle(Label::kRectangle);
  source.setTextColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1));
  source.setBold(true);
  source.setJustification(Label::kRight);
  source.setClickCallback(new FunctionCallback([&clicks] { ++clicks; }));
  source.setDropCallback(new FunctionCallback([&drops] { ++drops; }));
  // The link is made before the copy, so that cloning has a link it could wrongly take over.
  source.setLinkedTextField(kFieldA);

  std::unique_ptr<Label> copy(source.clone());
  EXPECT_EQ(copy->text(), "Name");
  // The source was placed at x 10, and the copy's native frame starts at 11, the same one-unit
  // offset an image label has.
  EXPECT_EQ(copy->nativeFrame().origin.x, 11);
  EXPECT_EQ(copy->backgroundStyle(), Label::kRectangle);
  Color light, dark;
  ASSERT_TRUE(copy->textColors(light, dark));
  EXPECT_EQ(light.r, 1);
  EXPECT_FALSE(copy->isBold());
  EXPECT_EQ(copy->justification(), Label::kLeft);
  EXPECT_EQ(copy->linkedTextField(), nullptr);
  // A field has a single linkedLabel(). Had the copy taken the link along, this would no longer be
  // the source.
  EXPECT_EQ(kFieldA->linkedLabel(), &source);
  ASSERT_NE(copy->clickCallback(), nullptr);
  // Both lambdas hold the test's counters by reference, so calling through the copy raises the
  // same counts as the source would.
  copy->clickCallback()->call();
  copy->dropCallback()->call();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(drops, 1);
}

TEST_F(LabelTest, AFieldOrViewBelongsToOneLabelAndALabelHasOneLink) {
  Label first(Point(0, 0), 100, "First");
  Label second(Point(0, 20), 100, "Second");
  first.setLinkedTextField(kFieldA);
  EXPECT_EQ(first.linkedTextField(), kFieldA);
  // Taking a field that is already linked must update three places: the old label's link, the new
  // label's link and the field's back link.
  second.setLinkedTextField(kFieldA);
  EXPECT_EQ(first.linkedTextField(), nullptr);
  EXPECT_EQ(second.linkedTextField(), kFieldA);
  EXPECT_EQ(kFieldA->linkedLabel(), &second);

  // A new link replaces the label's other one.
  second.setLinkedTextView(kViewA);
  EXPECT_EQ(second.linkedTextField(), nullptr);
  EXPECT_EQ(second.linkedTextView(), kViewA);
  EXPECT_EQ(kFieldA->linkedLabel(), nullptr);
  second.setLinkedTextField(kFieldB);
  EXPECT_EQ(second.linkedTextView(), nullptr);
  EXPECT_EQ(kViewA->linkedLabel(), nullptr);
  // Even a null popup panel counts as a new link and drops the text field from both ends.
  second.setPopupPanel(nullptr);
  EXPECT_EQ(second.linkedTextField(), nullptr);
  EXPECT_EQ(kFieldB->linkedLabel(), nullptr);

  {
    // The label dies at the end of this block while the field lives on, so its destructor must
    // clear the field's back link or leave a dangling pointer.
    Label gone(Point(0, 0), 10, "");
    gone.setLinkedTextField(kFieldB);
  }
  EXPECT_EQ(kFieldB->linkedLabel(), nullptr);
}

TEST_F(LabelTest, AClickOnALabelRunsItsCallbackWhileEnabled) {
  ContentWindow content(200, 100);
  int clicks = 0, doubleClicks = 0;
  Label label(Point(10, 10), 100, "Name");
  label.setClickCallback(new FunctionCallback([&clicks] { ++clicks; }));
  label.setDoubleClickCallback(new FunctionCallback([&doubleClicks] { ++doubleClicks; }));
  content.window()->addWidget(&label);
  HWND peer = label.platformWidget()->GetSafeHwnd();
  ASSERT_TRUE(winauto::click(peer));
  pump();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(label.lastMouseAction(), qdn::pui::CustomEventsWidget::kClick);
  ASSERT_TRUE(winauto::doubleClick(peer, 5, 5));
  pump();
  EXPECT_EQ(doubleClicks, 1);
  // The release that follows is sent straight to the window procedure, which Windows does even for
  // a disabled window, so the label itself has to ignore it. The count stays at 1 from the click
  // plus 2 from the double click.
  label.setEnabled(false);
  ::SendMessageW(peer, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // Both releases of the double click clicked; a disabled label does not.
  EXPECT_EQ(clicks, 3);
}

// A click gives the linked field or view the keys with its whole text
// selected, after the label's callback; a callback that hid it leaves it
// without them, so that what the user types next changes nothing there.
TEST_F(LabelTest, AClickGivesTheLinkedFieldTheKeysOnlyWhileItShows) {
  for (bool view : {false, true}) {
    for (bool hide : {false, true}) {
      SCOPED_TRACE(std::string(view ? "a text view" : "a text field") + (hide ? ", hidden by the click" : ""));
      ContentWindow content(200, 150);
      Label label(Point(10, 10), 100, "Name");
      TextField field(Point(10, 40), 100, "abc");
      TextView textView(Rect(10, 70, 100, 40), "abc", true);
      // The cast gives both arms the common type Widget&. The two control classes would not
      // convert to each other.
      qdn::pui::Widget& linked = view ? static_cast<qdn::pui::Widget&>(textView) : field;
      if (view) label.setLinkedTextView(&textView);
      else label.setLinkedTextField(&field);
      // Both controls raise this one counter, so in the hidden case a change in the unlinked
      // control would be noticed too.
      int changing = 0;
      field.setValueChangingCallback(new FunctionCallback([&changing] { ++changing; }));
      textView.setValueChangingCallback(new FunctionCallback([&changing] { ++changing; }));
      label.setClickCallback(new FunctionCallback([&linked, hide] {
        if (hide) linked.setVisible(false);
      }));
      for (qdn::pui::Widget* w : {static_cast<qdn::pui::Widget*>(&label), static_cast<qdn::pui::Widget*>(&field),
                                  static_cast<qdn::pui::Widget*>(&textView)})
        content.window()->addWidget(w);
      ASSERT_TRUE(winauto::click(label.platformWidget()->GetSafeHwnd()));
      pump();
      EXPECT_EQ(!hide, linked.hasFocus());
      winauto::typeText("Z");
      pump();
      // "Z" alone means that the whole of "abc" was selected and replaced. A mere caret would have
      // left the old letters beside it.
      EXPECT_EQ(hide ? "abc" : "Z", view ? textView.text() : field.text());
      EXPECT_EQ(!hide, changing > 0);
      // The window was declared first and is destroyed last, so the widgets are taken out here
      // while both sides still exist.
      for (qdn::pui::Widget* w : {static_cast<qdn::pui::Widget*>(&label), static_cast<qdn::pui::Widget*>(&field),
                                  static_cast<qdn::pui::Widget*>(&textView)})
        content.window()->removeWidget(w);
    }
  }
}

}  // namespace
