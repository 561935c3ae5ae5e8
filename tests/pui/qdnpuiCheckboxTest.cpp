// Check boxes, radio buttons with their groups, and boxes: their frames and
// peers at each UI scale, clicks turned into states, double clicks, the
// group's rules and membership, and the box's fixed traits.

#include "qdnpuiCheckbox.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcBox.h"
#include "WinMfcCheckbox.h"
#include "WinMfcRadioButton.h"
#include "qdnTestGeometry.h"
#include "qdnTestWidgets.h"
#include "qdnpuiBox.h"
#include "qdnpuiButton.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiWindow.h"

namespace {
namespace qdnpuiCheckboxTest {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::Box;
using qdn::pui::Checkbox;
using qdn::pui::RadioButton;
using qdn::pui::RadioButtonGroup;
using qdn::pui::Widget;
using qdntest::ContentWindow;
using qdntest::CountingCallback;
using qdntest::FunctionCallback;
using Counting = qdntest::CountingUICallback;

class CheckboxTest : public qdntest::UIToolkitTest {
 protected:
  static HWND peerOf(Widget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
};

TEST_F(CheckboxTest, FramesNativeFramesAndPeersAtUIScales1And1Point5) {
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    setUIScale(scale);
    ContentWindow content(300, 200);
    Checkbox checkbox(Point(20, 30), 150, "Check", 0);
    RadioButton radio(Point(20, 30), 150, "Radio", 0);
    Box box(Rect(10, 10, 200, 100), "Group");
    // The frame is what the client sees, and the native one is where the peer goes before scaling.
    struct Row {
      const char* name;
      Widget* widget;
      Rect frame, native;
    };
    // The heights of 20 and 22 come from the widgets, as their constructors take only a width. The
    // check box's peer sits 3 higher than its frame, the radio button's 1 to the left and 4
    // higher, and the box's grows by 1 each way.
    const std::vector<Row> rows = {
        {"check box", &checkbox, Rect(20, 30, 150, 20), Rect(20, 27, 150, 20)},
        {"radio button", &radio, Rect(20, 30, 150, 22), Rect(19, 26, 150, 22)},
        {"box", &box, Rect(10, 10, 200, 100), Rect(10, 10, 201, 101)},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_TRUE(isRect(row.widget->frame(), row.frame.origin.x, row.frame.origin.y, row.frame.size.width,
                         row.frame.size.height));
      EXPECT_TRUE(isRect(row.widget->nativeFrame(), row.native.origin.x, row.native.origin.y,
                         row.native.size.width, row.native.size.height));
      content.window()->addWidget(row.widget);
      // At 1.5 the check box's left edge of 20 lands on 30, while its top of 27 falls on 40.5; the
      // rounding is left to scaledRect, so the peer must round the same way.
      const RECT expected = qdn::pui::scaledRect(row.native, scale);
      const RECT r = rectInParent(peerOf(*row.widget));
      EXPECT_EQ(r.left, expected.left);
      EXPECT_EQ(r.top, expected.top);
      EXPECT_EQ(r.right, expected.right);
      EXPECT_EQ(r.bottom, expected.bottom);
      // With a peer in place the frame must still read as the original whole units, so rounding to
      // pixels may not creep back into it.
      EXPECT_TRUE(isRect(row.widget->frame(), row.frame.origin.x, row.frame.origin.y, row.frame.size.width,
                         row.frame.size.height))
          << "read back from the peer";
    }
    EXPECT_NE(dynamic_cast<qdn::pui::WinMfcCheckbox*>(checkbox.platformWidget()), nullptr);
    // Without image ids a radio button gets the text peer.
    EXPECT_NE(dynamic_cast<qdn::pui::WinMfcTextRadioButton*>(radio.platformWidget()), nullptr);
    EXPECT_NE(dynamic_cast<qdn::pui::WinMfcBox*>(box.platformWidget()), nullptr);
    EXPECT_TRUE(checkbox.platformWidget()->GetStyle() & BS_OWNERDRAW);
    // With this style the sibling windows beneath are painted first, which lets what lies under
    // the box show inside its frame.
    EXPECT_TRUE(::GetWindowLongPtrW(peerOf(box), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  }
}

TEST_F(CheckboxTest, ClicksTurnIntoStatesBeforeTheClickCallbackRuns) {
  ContentWindow content(300, 200);
  enum Action { kLeft, kOutside, kInside, kRight };
  struct Row {
    const char* name;
    bool radio;
    int32_t before;
    Action action;
    int32_t after;
    int calls;
  };
  // The press decides: released outside it still counts as a click, while a release inside without
  // a press does nothing. A mixed check box goes to on, not off, and a radio button that is on
  // stays on yet still runs its callback.
  const std::vector<Row> rows = {
      {"check box on, left click", false, 1, kLeft, 0, 1},
      {"check box off, left click", false, 0, kLeft, 1, 1},
      {"check box mixed, left click", false, -1, kLeft, 1, 1},
      {"check box off, press inside and release outside", false, 0, kOutside, 1, 1},
      {"check box off, right click", false, 0, kRight, 0, 0},
      {"check box off, press outside and release inside", false, 0, kInside, 0, 0},
      {"check box on, press outside and release inside", false, 1, kInside, 1, 0},
      {"radio button off, press outside and release inside", true, 0, kInside, 0, 0},
      {"radio button off, left click", true, 0, kLeft, 1, 1},
      {"radio button on, left click", true, 1, kLeft, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Declared before the widget, so it is destroyed after the widget and the callback that writes
    // to it.
    std::vector<int32_t> seen;
    std::unique_ptr<Widget> widget;
    // The two classes are read through one function, because the rows hold the widget only as a
    // Widget. The captured pointer stays valid as long as the unique_ptr below owns the widget.
    std::function<int32_t()> state;
    if (row.radio) {
      auto* radio = new RadioButton(Point(20, 30), 150, "Radio", row.before);
      radio->setClickCallback(new FunctionCallback([&seen, radio] { seen.push_back(radio->state()); }));
      state = [radio] { return radio->state(); };
      widget.reset(radio);
    } else {
      auto* checkbox = new Checkbox(Point(20, 30), 150, "Check", row.before);
      checkbox->setClickCallback(new FunctionCallback([&seen, checkbox] { seen.push_back(checkbox->state()); }));
      state = [checkbox] { return checkbox->state(); };
      widget.reset(checkbox);
    }
    // The window does not take ownership: the unique_ptr deletes the widget at the end of the row,
    // and the same window serves the next row.
    content.window()->addWidget(widget.get());
    HWND peer = peerOf(*widget);
    // What a screen reader asks the owner-drawn control: its widget's state.
    auto answer = [](int32_t s) -> LRESULT { return s == 1 ? BST_CHECKED : s == -1 ? BST_INDETERMINATE : BST_UNCHECKED; };
    EXPECT_EQ(::SendMessageW(peer, BM_GETCHECK, 0, 0), answer(row.before));
    switch (row.action) {
      case kLeft:
        ASSERT_TRUE(winauto::click(peer));
        break;
      case kOutside:
        ASSERT_TRUE(winauto::mouseDown(peer, 5, 5));
        // The widget covers (20, 30) to (170, 50) of the view, so (280, 180) is well outside it.
        ASSERT_TRUE(winauto::mouseUp(content.view(), 280, 180));
        break;
      case kInside:
        ASSERT_TRUE(winauto::mouseDown(content.view(), 280, 180));
        ASSERT_TRUE(winauto::mouseUp(peer, 5, 5));
        break;
      case kRight:
        ASSERT_TRUE(winauto::click(peer, 5, 5, true));
        break;
    }
    pump();
    EXPECT_EQ(state(), row.after);
    EXPECT_EQ(::SendMessageW(peer, BM_GETCHECK, 0, 0), answer(row.after));
    // Builds a vector of row.calls copies of row.after. With no calls it is empty, so the check
    // covers both how often the callback ran and what it read.
    EXPECT_EQ(seen, std::vector<int32_t>(row.calls, row.after)) << "the callback reads the new state";
  }
  // A push button has no check state to tell.
  qdn::pui::Button button(Point(20, 30), 100, "Push", nullptr);
  content.window()->addWidget(&button);
  EXPECT_EQ(::SendMessageW(peerOf(button), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(CheckboxTest, ADoubleClickRunsTheClickCallbackWhileTheDoubleClickSlotAnswersNull) {
  ContentWindow content(300, 200);
  // The counts live outside the block below, so the deletions can still be read after the widgets
  // are gone.
  CountingCallback::Counts checkCounts, radioCounts, replaced;
  {
    Checkbox checkbox(Point(20, 30), 150, "Check", 0);
    checkbox.setClickCallback(new Counting(replaced));
    // Setting a second callback deletes the first, so the widget owns what it is given and the
    // caller must not delete it.
    checkbox.setClickCallback(new Counting(checkCounts));
    EXPECT_EQ(replaced.deletions, 1) << "a replaced callback is deleted once";
    // This one lives on the stack, so a widget that kept and deleted it would destroy it twice.
    Counting ignored(replaced);
    checkbox.setDoubleClickCallback(&ignored);  // ignored: not kept, not deleted
    RadioButton radio(Point(20, 80), 150, "Radio", 0);
    radio.setClickCallback(new Counting(radioCounts));
    content.window()->addWidget(&checkbox);
    content.window()->addWidget(&radio);
    for (Widget* widget : std::vector<Widget*>{&checkbox, &radio}) {
      auto* clicks = dynamic_cast<qdn::pui::ClickWidget*>(widget);
      EXPECT_EQ(clicks->doubleClickCallback(), nullptr);
      // Windows sends press, release, double click, release. The callback runs at each release and
      // at the double click, which makes the three calls expected below.
      ASSERT_TRUE(winauto::doubleClick(peerOf(*widget), 5, 5));
    }
    pump();
    // Two releases and the double click: three runs each.
    EXPECT_EQ(checkCounts.calls, 3);
    EXPECT_EQ(radioCounts.calls, 3);
    EXPECT_EQ(radio.state(), 1);
  }
  EXPECT_EQ(checkCounts.deletions, 1) << "the shared callback is deleted once";
  EXPECT_EQ(radioCounts.deletions, 1);
  // One deletion is the callback replaced at the start, the other the stack object going out of
  // scope; a third would mean that the check box had deleted it too.
  EXPECT_EQ(replaced.deletions, 2);
}

// A double click whose callback runs a modal loop (its window disabled
// meanwhile): the release falls on the disabled window, and the check box
// holds no capture afterwards, so the next click goes where it is made.
TEST_F(CheckboxTest, ADoubleClickThatRunsAModalLoopLeavesTheMouseFree) {
  ContentWindow content(300, 200);
  std::vector<int32_t> seen;
  Checkbox checkbox(Point(20, 30), 150, "Check", 0);
  checkbox.setClickCallback(new FunctionCallback([&] {
    seen.push_back(checkbox.state());
    // Only the second run, the one for the double click, plays the modal loop. The first comes
    // from the first release and returns here.
    if (seen.size() != 2) return;
    HWND root = ::GetAncestor(peerOf(checkbox), GA_ROOT);
    ::EnableWindow(root, FALSE);
    // The release that ends the double click is still queued, and this pump handles it while the
    // root window is disabled, so the check box never sees it.
    pump();
    ::EnableWindow(root, TRUE);
  }));
  int buttonClicks = 0;
  qdn::pui::Button button(Point(20, 80), 80, "OK", new FunctionCallback([&buttonClicks] { ++buttonClicks; }));
  content.window()->addWidget(&checkbox);
  content.window()->addWidget(&button);
  ASSERT_TRUE(winauto::doubleClick(peerOf(checkbox), 5, 5));
  pump();
  // Had the check box kept the capture it took at the press, the click on the button below would
  // have gone to the check box instead.
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 1})) << "the first release, then the double click";
  ASSERT_TRUE(winauto::click(peerOf(button)));
  pump();
  EXPECT_EQ(buttonClicks, 1);
  // Still two runs: the click on the button did not reach the check box.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(checkbox.state(), 1);
}

// The check box and the text radio button draw no hover state: the
// pointer's moves and leaves update the widget but redraw nothing. The
// image radio button redraws for both.
TEST_F(CheckboxTest, OnlyTheImageRadioButtonRedrawsForThePointer) {
  ContentWindow content(300, 200);
  Checkbox checkbox(Point(20, 30), 150, "Check", 0);
  RadioButton text(Point(20, 60), 150, "Radio", 0);
  RadioButton image(Point(20, 100), 30, "", 0);
  image.setImageIDs(qdntest::glyphImageIDs());
  struct Row {
    const char* name;
    Widget* widget;
    bool redraws;
  };
  for (const Row& row : {Row{"check box", &checkbox, false}, Row{"text radio button", &text, false},
                         Row{"image radio button", &image, true}}) {
    SCOPED_TRACE(row.name);
    content.window()->addWidget(row.widget);
    HWND peer = peerOf(*row.widget);
    // Painting empties the update region, so that whatever GetUpdateRect finds afterwards was
    // invalidated by the message under test.
    winauto::paintWindows(content.view());
    auto* events = dynamic_cast<qdn::pui::CustomEventsWidget*>(row.widget);
    RECT pending{};
    ::SendMessageW(peer, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(events->isMouseOver());
    // GetUpdateRect answers nonzero when something waits to be painted. It only asks and does not
    // validate, hence the second painting before the leave is sent.
    EXPECT_EQ(::GetUpdateRect(peer, &pending, FALSE) != FALSE, row.redraws) << "after a move";
    winauto::paintWindows(content.view());
    ::SendMessageW(peer, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(events->isMouseOver());
    EXPECT_EQ(::GetUpdateRect(peer, &pending, FALSE) != FALSE, row.redraws) << "after the leave";
  }
}

TEST_F(CheckboxTest, StatesAreStoredAsGivenAndCopiesKeepStateTextAndCallback) {
  CountingCallback::Counts counts;
  // 7 is none of the states the widget draws, yet it is stored unchanged, not clamped or turned
  // into on.
  Checkbox checkbox(Point(20, 30), 150, "Check", 7);
  EXPECT_EQ(checkbox.state(), 7);
  checkbox.setChecked(true);
  EXPECT_EQ(checkbox.state(), 1);
  checkbox.setClickCallback(new Counting(counts));
  std::unique_ptr<Checkbox> copy(checkbox.clone());
  EXPECT_EQ(copy->state(), 1);
  EXPECT_EQ(copy->text(), "Check");
  EXPECT_TRUE(isRect(copy->frame(), 20, 30, 150, 20));
  ASSERT_NE(copy->clickCallback(), nullptr);
  // The copy has a callback object of its own. Each widget deletes the callback it holds, so a
  // shared one would be deleted twice.
  EXPECT_NE(copy->clickCallback(), checkbox.clickCallback());

  RadioButtonGroup group;
  RadioButton radio(Point(20, 30), 150, "Radio", 1);
  radio.setClickCallback(new Counting(counts));
  group.add(&radio);
  std::unique_ptr<RadioButton> radioCopy(radio.clone());
  EXPECT_EQ(radioCopy->group(), nullptr) << "a copy belongs to no group";
  EXPECT_EQ(radioCopy->state(), 1);
  EXPECT_EQ(radioCopy->text(), "Radio");
  // The copy has the same frame as the original, with the radio button's fixed height of 22.
  EXPECT_TRUE(isRect(radioCopy->frame(), 20, 30, 150, 22));
  ASSERT_NE(radioCopy->clickCallback(), nullptr);
  EXPECT_NE(radioCopy->clickCallback(), radio.clickCallback());
  EXPECT_FALSE(radioCopy->reservedFlag());

  // An image radio button has no caption and takes none.
  RadioButton image(Point(0, 0), 30, "Radio", 0);
  // Setting the images drops the caption given to the constructor, and from then on setText has no
  // effect.
  image.setImageIDs(qdntest::glyphImageIDs());
  EXPECT_EQ(image.text(), "");
  image.setText("Other");
  EXPECT_EQ(image.text(), "");
}

TEST_F(CheckboxTest, AClickInAGroupTurnsTheOtherOffBeforeTheClientCallbackRuns) {
  ContentWindow content(300, 200);
  RadioButton first(Point(20, 20), 150, "One", 1), second(Point(20, 50), 150, "Two", 0);
  RadioButtonGroup group;
  group.add(&first);
  group.add(&second);
  std::vector<int32_t> seen;
  // The list is empty until the callback runs, so finding 0 and 1 in it shows that the callback
  // ran and that the group had already turned the first button off.
  second.setClickCallback(new FunctionCallback([&] {
    seen = {first.state(), second.state()};
  }));
  content.window()->addWidget(&first);
  content.window()->addWidget(&second);
  ASSERT_TRUE(winauto::click(peerOf(second)));
  pump();
  EXPECT_EQ(seen, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(first.state(), 0);
  EXPECT_EQ(second.state(), 1);
}

TEST_F(CheckboxTest, SyncGroupKeepsTheGroupInLine) {
  struct Row {
    const char* name;
    std::vector<int32_t> before;
    int chosen;  // -1 none
    int target;
    int32_t set;
    std::vector<int32_t> after;
  };
  // Turning a button on turns the others off, and making one mixed makes all mixed. Turning off
  // the last one on hands over to a mixed button if there is one, before the chosen one: {0, 1,
  // -1} becomes {0, 0, 1}. Otherwise the chosen button goes on, unless it is the one just turned
  // off, and then all stay off.
  const std::vector<Row> rows = {
      {"first on, the second turned on", {1, 0, 0}, -1, 1, 1, {0, 1, 0}},
      {"chosen first, only the second on, turned off", {0, 1, 0}, 0, 1, 0, {1, 0, 0}},
      {"chosen the only one on, turned off", {1, 0, 0}, 0, 0, 0, {0, 0, 0}},
      {"two on, a third made mixed", {1, 1, 0}, -1, 2, -1, {-1, -1, -1}},
      {"one mixed, chosen first, the on one turned off", {0, 1, -1}, 0, 1, 0, {0, 0, 1}},
      {"another state changes nothing else", {1, 0, 0}, -1, 1, 5, {1, 5, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The group refers to the buttons by address, so they are held through pointers that stay put
    // when the vector grows. The group is declared later and so is destroyed first.
    std::vector<std::unique_ptr<RadioButton>> buttons;
    RadioButtonGroup group;
    for (int32_t state : row.before) {
      buttons.push_back(std::make_unique<RadioButton>(Point(0, 0), 100, "R", state));
      group.add(buttons.back().get());
    }
    if (row.chosen >= 0) group.setChosen(buttons[row.chosen].get());
    // The only state set directly; the other changes in the row come from the group.
    buttons[row.target]->setState(row.set);
    std::vector<int32_t> after;
    for (const auto& button : buttons) after.push_back(button->state());
    EXPECT_EQ(after, row.after);
  }
  // Without a group a button changes only itself.
  RadioButton alone(Point(0, 0), 100, "R", 0), other(Point(0, 0), 100, "R", 1);
  alone.setState(1);
  EXPECT_EQ(alone.state(), 1);
  EXPECT_EQ(other.state(), 1);
}

TEST_F(CheckboxTest, GroupMembershipIgnoresBadRequestsAndSurvivesDeletionOnEitherSide) {
  RadioButtonGroup group, another;
  RadioButton first(Point(0, 0), 100, "1", 1), second(Point(0, 0), 100, "2", 0), stranger(Point(0, 0), 100, "3", 0);
  group.add(&first);
  group.add(&second);
  group.add(&first);
  group.add(nullptr);
  another.add(&first);  // a member of another group
  // Four requests leave two members, since the repeated button and the null are ignored.
  EXPECT_EQ(group.buttons().size(), 2u);
  // A button belongs to one group at most, and the first one keeps it until it is removed.
  EXPECT_TRUE(another.buttons().empty());
  EXPECT_EQ(first.group(), &group);
  EXPECT_FALSE(group.contains(nullptr));
  EXPECT_FALSE(group.contains(&stranger));

  group.remove(&stranger);
  group.remove(nullptr);
  EXPECT_EQ(group.buttons().size(), 2u);
  group.setChosen(&first);
  group.setChosen(&stranger);
  EXPECT_EQ(group.chosen(), &first) << "a non-member is not chosen";
  // Null is accepted here and clears the choice, unlike a non-member, which leaves it as it was.
  group.setChosen(nullptr);
  EXPECT_EQ(group.chosen(), nullptr);

  // A deleted chosen button leaves its group and is no longer chosen: the
  // next turning off of a member with none on touches nothing freed.
  auto* doomed = new RadioButton(Point(0, 0), 100, "4", 0);
  group.add(doomed);
  group.setChosen(doomed);
  delete doomed;
  EXPECT_EQ(group.buttons().size(), 2u);
  EXPECT_EQ(group.chosen(), nullptr);
  // The first button was the only one on, so the group now looks for the chosen button. There is
  // none after the deletion, so both stay off.
  first.setState(0);
  EXPECT_EQ(first.state(), 0);
  EXPECT_EQ(second.state(), 0);

  // A deleted group leaves its buttons without one.
  auto* temporary = new RadioButtonGroup;
  RadioButton member(Point(0, 0), 100, "5", 0);
  temporary->add(&member);
  delete temporary;
  EXPECT_EQ(member.group(), nullptr);
  // The button outlives its group here, so a leftover pointer to it would be followed by this
  // call.
  member.setState(1);  // no group to walk
  EXPECT_EQ(member.state(), 1);
}

// A divider: a box whose flags say so (the constructors leave them clear).
class Divider : public Box {
 public:
  Divider(const Rect& frame, bool horizontal) : Box(frame, "") {
    divider_ = true;
    horizontal_ = horizontal;
  }
};

TEST_F(CheckboxTest, ABoxIsAlwaysEnabledKeepsItsTitleAndItsFlagsAndStaysBelowLaterWidgets) {
  ContentWindow content(300, 200);
  Box box(Rect(10, 10, 200, 100), "Group");
  // The request has no effect, which is why a test that needs a disabled box must disable its
  // window instead.
  box.setEnabled(false);
  EXPECT_TRUE(box.isEnabled());
  EXPECT_FALSE(box.isDivider());
  EXPECT_FALSE(box.isHorizontal());
  // Vertical is simply the opposite of horizontal, so a plain box that is no divider also answers
  // true.
  EXPECT_TRUE(box.isVertical());
  EXPECT_EQ(box.text(), "Group");
  Divider divider(Rect(10, 150, 200, 1), true);
  // Cloned through the subclass but held as a Box, so the flags must be carried over by the copy,
  // not set again by the Divider constructor.
  std::unique_ptr<Box> copy(divider.clone());
  EXPECT_TRUE(copy->isDivider());
  EXPECT_TRUE(copy->isHorizontal());
  // A divider grows by one unit each way like any box, so a height of 1 gives a peer 2 high.
  EXPECT_TRUE(isRect(copy->nativeFrame(), 10, 150, 201, 2));

  content.window()->addWidget(&box);
  box.updateFont();
  EXPECT_EQ(box.platformWidget()->SendMessage(WM_GETFONT), 0) << "a box has no font of its own";
  EXPECT_EQ(box.text(), "Group");
  // A button over the box's frame line, added after it, is drawn above it.
  qdn::pui::Button button(Point(5, 30), 80, "Over", nullptr);
  content.window()->addWidget(&button);
  // The box is already in the window, and adding it again must not lift it above the button.
  content.window()->addWidget(&box);
  HWND view = content.view();
  // The pixel is read once from the button's own picture and once from the whole view at the same
  // spot. They are equal only if the box has not painted over the button.
  const uint32_t buttonPixel = qdntest::pixelAt(peerOf(button), 8, 10);
  const RECT r = rectInParent(peerOf(button));
  EXPECT_EQ(qdntest::pixelAt(view, r.left + 8, r.top + 10), buttonPixel);
  // GW_HWNDPREV gives the window directly above in the z-order, so the stacking is checked as well
  // as the pixels.
  EXPECT_EQ(::GetWindow(peerOf(box), GW_HWNDPREV), peerOf(button)) << "the button is above the box";
}

}  // namespace qdnpuiCheckboxTest
}  // namespace
