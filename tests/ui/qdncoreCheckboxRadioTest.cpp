// Check box, box, divider and radio button handles and radio button groups,
// in the test's own process beside the simulated host: states, types,
// duplicates, wrapping, group membership and how long groups and their
// buttons live. Clicks by the user are in the end-to-end dialog tests.

#include "qdncoreCheckbox.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreBox.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreModalDialog.h"
#include "qdncoreRadioButton.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiBox.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiRadioButton.h"

namespace {

using qdn::core::Box;
using qdn::core::Checkbox;
using qdn::core::Divider;
using qdn::core::ModalDialog;
using qdn::core::Point;
using qdn::core::RadioButton;
using qdn::core::RadioButtonGroup;
using qdn::core::Rect;
using qdn::core::Size;
using qdntest::CountingUICallback;
using qdntest::FunctionCallback;

// A toolkit box made as a divider, as the toolkit's own users make one.
class ToolkitDivider : public qdn::pui::Box {
 public:
  explicit ToolkitDivider(bool horizontal) : Box(qdn::aip::Rect(10, 10, 200, 2), "") {
    // The inherited flags are set here because the Box constructor used above takes only a frame
    // and a title.
    divider_ = true;
    horizontal_ = horizontal;
  }
};

// Fixture with helpers that look behind the handles: the ids of the group records in the core
// globals, the control id of a widget, and the texts of listed buttons, which let a test compare
// whole lists at once.
class CheckWidgets : public qdntest::CorePlugin {
 protected:
  static std::vector<uint32_t> groupIds() {
    std::vector<uint32_t> ids;
    // The ids come in the container's own order; the test for consecutive ids needs the lower one
    // first.
    for (const auto& entry : qdn::core::coreGlobals()->radioGroups) ids.push_back(entry.first);
    return ids;
  }
  static uint16_t controlId(const qdn::core::Widget& handle) {
    return static_cast<uint16_t>(qdn::core::__toolkitObject(handle)->id());
  }
  static std::vector<std::string> texts(const qdn::core::RadioButtonVector& buttons) {
    std::vector<std::string> found;
    for (const auto& button : buttons) found.push_back(button->text());
    return found;
  }
};

// --- Check boxes -----------------------------------------------------------------------

TEST_F(CheckWidgets, CheckStatesKeepMixedAndCheckedAndMakeAnythingElseUnchecked) {
  // Each pair is the state given and the state kept: -1, 0 and 1 pass through, while 5 and -2
  // become 0.
  for (const auto& [given, kept] : {std::pair<int32_t, int32_t>{-1, -1}, {0, 0}, {1, 1}, {5, 0}, {-2, 0}}) {
    SCOPED_TRACE(given);
    const Checkbox made(Point(10, 10), "Made", 100, given);
    EXPECT_EQ(made.state(), kept);
    // Starting checked shows that an unknown state is stored as 0 and not just ignored: after
    // setState(5) the state must be 0, not still 1.
    Checkbox set(Point(10, 10), "Set", 100, 1);
    set.setState(given);
    EXPECT_EQ(set.state(), kept);
    EXPECT_EQ(dynamic_cast<qdn::pui::Checkbox*>(qdn::core::__toolkitObject(set))->state(), kept) << "stored so";
    const RadioButton radio(Point(10, 10), "Radio", 100, given);
    EXPECT_EQ(radio.state(), kept);
  }
  Checkbox checkbox(Point(10, 10), "Checked", 100, 0);
  checkbox.setChecked(true);
  EXPECT_EQ(checkbox.state(), 1);
  checkbox.setChecked(false);
  EXPECT_EQ(checkbox.state(), 0);
  EXPECT_EQ(checkbox.type(), qdn::core::WidgetTypeCheckbox);
  EXPECT_EQ(checkbox.frame(), Rect(10, 10, 100, 20));
}

TEST_F(CheckWidgets, ClickFromCodeRunsTheCallbackAndLeavesTheState) {
  for (int32_t state : {-1, 0, 1}) {
    SCOPED_TRACE(state);
    Checkbox checkbox(Point(10, 10), "Click", 100, state);
    // 99 is no state a check box keeps, so it would give away a callback that never ran.
    int32_t read = 99;
    const FunctionCallback callback([&] { read = checkbox.state(); });
    checkbox.setClickCallback(&callback);
    // click runs the callback without toggling, so the state is the same inside the callback and
    // after it.
    checkbox.click();
    EXPECT_EQ(read, state);
    EXPECT_EQ(checkbox.state(), state);
  }
}

TEST_F(CheckWidgets, ADuplicatedCheckBoxHasItsOwnIdTextFrameStateAndACloneOfTheCallback) {
  qdntest::CountingCallback::Counts counts;
  Checkbox checkbox(Point(20, 30), "Original", 120, -1);
  const CountingUICallback callback(counts);
  checkbox.setClickCallback(&callback);
  // The result is a new handle owned by the caller; the static_cast relies on a check box
  // duplicating to a check box.
  std::unique_ptr<Checkbox> copy(static_cast<Checkbox*>(checkbox.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(*copy, checkbox);
  EXPECT_EQ(copy->text(), "Original");
  EXPECT_EQ(copy->frame(), checkbox.frame());
  EXPECT_EQ(copy->state(), -1);
  ASSERT_NE(copy->clickCallback(), nullptr);
  EXPECT_NE(copy->clickCallback(), checkbox.clickCallback());
  // The clone reports to the same counts object as the callback it came from, so clicking the copy
  // raises the one shared count to 1.
  copy->click();
  EXPECT_EQ(counts.calls, 1);
  EXPECT_EQ(Checkbox().duplicate(), nullptr);
}

TEST_F(CheckWidgets, EmptyHandlesAnswerTheirNeutralValues) {
  Checkbox checkbox;
  RadioButton radio;
  checkbox.setState(1);
  checkbox.click();
  radio.setState(1);
  EXPECT_EQ(checkbox.state(), 0);
  EXPECT_EQ(checkbox.clickCallback(), nullptr);
  EXPECT_EQ(radio.state(), 0);
  EXPECT_FALSE(radio.extraFlag());
  EXPECT_EQ(radio.group(), nullptr);
  EXPECT_EQ(radio.imageIDs().light1x, 0);
  EXPECT_EQ(Divider().orientation(), 0);
  EXPECT_EQ(Box().text(), "");
  EXPECT_FALSE(Box().isEnabled());
  RadioButtonGroup group;
  // An empty handle has no widget to add, so the group ignores it and stays empty.
  group.addRadioButton(radio);
  EXPECT_FALSE(group.hasRadioButton(radio));
  EXPECT_TRUE(group.radioButtons().empty());
}

// --- Boxes and dividers ----------------------------------------------------------------

TEST_F(CheckWidgets, BoxesAndDividersAnswerTheirTypeAlsoWhenEmpty) {
  EXPECT_EQ(Box().type(), qdn::core::WidgetTypeBox);
  EXPECT_EQ(Divider().type(), qdn::core::WidgetTypeDivider);
  EXPECT_EQ(Checkbox().type(), qdn::core::WidgetTypeNone) << "a class that keeps the base type";
  EXPECT_EQ(qdntest::TestHandle().type(), qdn::core::WidgetTypeNone);
  const Box box(Rect(10, 10, 200, 60), "Reporting method:");
  EXPECT_EQ(box.type(), qdn::core::WidgetTypeBox);
  // The toolkit object lives on the stack and the handle only borrows it. Declared first, it is
  // destroyed last, so the handle never refers to a widget that is gone.
  ToolkitDivider toolkit(true);
  const std::unique_ptr<Divider> divider(qdn::core::__wrapAs<Divider>(&toolkit));
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(divider->type(), qdn::core::WidgetTypeDivider);
}

TEST_F(CheckWidgets, ABoxsTextIsItsTitleAndItStaysEnabledAndDrawnSo) {
  Box box(Rect(10, 10, 200, 60), "Reporting method:");
  EXPECT_EQ(box.text(), "Reporting method:");
  box.setText("Options");
  EXPECT_EQ(box.text(), "Options");
  const FunctionCallback focus([] {});
  box.setFocusCallback(focus);
  // A box takes no focus callback: the one just given is dropped and the getter answers null.
  EXPECT_EQ(box.focusCallback(), nullptr);
  ModalDialog dialog("Boxes", Size(300, 100));
  ASSERT_TRUE(dialog.addWidget(box));
  // The window check needs a live peer, so it runs inside the modal loop; dismissing at the end of
  // the handler lets show return.
  winauto::setModalHandler([&](HWND, int) {
    // Disabling a box has no effect, neither on the handle's answer nor on the window.
    box.setEnabled(false);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_TRUE(::IsWindowEnabled(box.platformWidget()->GetSafeHwnd())) << "its title keeps the enabled colour";
    dialog.dismiss();
  });
  dialog.show();
  winauto::setModalHandler(nullptr);
}

TEST_F(CheckWidgets, DividersTellTheirOrientationAndDuplicatesKeepIt) {
  for (const auto& [horizontal, orientation] : {std::pair<bool, int32_t>{true, 10}, {false, 20}}) {
    SCOPED_TRACE(orientation);
    ToolkitDivider toolkit(horizontal);
    const std::unique_ptr<Divider> divider(qdn::core::__wrapAs<Divider>(&toolkit));
    ASSERT_NE(divider, nullptr);
    EXPECT_EQ(divider->orientation(), orientation);
    // The copy has a toolkit widget of its own, so the divider flag and the direction must both be
    // carried to it; the checks below read one through the toolkit and the other through the
    // handle.
    const std::unique_ptr<Divider> copy(static_cast<Divider*>(divider->duplicate()));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(*copy, *divider);
    EXPECT_EQ(copy->orientation(), orientation);
    EXPECT_TRUE(dynamic_cast<qdn::pui::Box*>(qdn::core::__toolkitObject(*copy))->isDivider());
    EXPECT_EQ(copy->frame(), divider->frame());
  }
  const Box box(Rect(10, 10, 200, 60), "Title");
  const std::unique_ptr<Box> boxCopy(static_cast<Box*>(box.duplicate()));
  EXPECT_EQ(boxCopy->text(), "Title");
  EXPECT_FALSE(dynamic_cast<qdn::pui::Box*>(qdn::core::__toolkitObject(*boxCopy))->isDivider());
}

TEST_F(CheckWidgets, WrappingGivesTheHandleClassOfTheToolkitWidget) {
  const Checkbox checkbox(Point(0, 0), "Check", 100, 0);
  const RadioButton radio(Point(0, 0), "Radio", 100, 0);
  const Box box(Rect(0, 0, 100, 50), "Box");
  // A toolkit divider is also a toolkit Box by class, so its C++ type alone cannot tell the two
  // apart; wrapping has to look at the divider flag to refuse the wrong handle class in both
  // directions.
  ToolkitDivider divider(false);
  qdn::pui::Widget* checkboxWidget = qdn::core::__toolkitObject(checkbox);
  const std::unique_ptr<Checkbox> wrappedCheckbox(qdn::core::__wrapAs<Checkbox>(checkboxWidget));
  ASSERT_NE(wrappedCheckbox, nullptr);
  EXPECT_EQ(*wrappedCheckbox, checkbox);
  // Sharing the container, and not only the widget, means that what is kept with one handle is
  // seen through the other.
  EXPECT_EQ(wrappedCheckbox->__container, checkbox.__container) << "the registered container";
  const std::unique_ptr<RadioButton> wrappedRadio(qdn::core::__wrapAs<RadioButton>(qdn::core::__toolkitObject(radio)));
  ASSERT_NE(wrappedRadio, nullptr);
  EXPECT_EQ(*wrappedRadio, radio);
  const std::unique_ptr<Box> wrappedBox(qdn::core::__wrapAs<Box>(qdn::core::__toolkitObject(box)));
  ASSERT_NE(wrappedBox, nullptr);
  EXPECT_EQ(*wrappedBox, box);
  EXPECT_EQ(qdn::core::__wrapAs<Box>(&divider), nullptr) << "a divider is no Box";
  EXPECT_EQ(qdn::core::__wrapAs<Divider>(qdn::core::__toolkitObject(box)), nullptr) << "a box is no Divider";
  EXPECT_EQ(qdn::core::__wrapAs<RadioButton>(checkboxWidget), nullptr);
}

// --- Radio buttons ---------------------------------------------------------------------

TEST_F(CheckWidgets, TurningAMemberOnFromCodeTurnsTheOthersOff) {
  RadioButton one(Point(0, 0), "One", 100, 1), two(Point(0, 20), "Two", 100, 0), three(Point(0, 40), "Three", 100, 0);
  RadioButtonGroup group;
  for (RadioButton* button : {&one, &two, &three}) group.addRadioButton(*button);
  // One starts on, so turning Two on must switch One off through the group; then Three does the
  // same to Two.
  two.setState(1);
  EXPECT_EQ(one.state(), 0);
  EXPECT_EQ(two.state(), 1);
  EXPECT_EQ(three.state(), 0);
  three.setChecked(true);
  EXPECT_EQ(two.state(), 0);
  EXPECT_EQ(three.state(), 1);
}

TEST_F(CheckWidgets, ARadioButtonTakesImagesAndItsDuplicateKeepsThemButNoGroup) {
  RadioButton radio(Point(0, 0), "Image", 30, 1);
  RadioButtonGroup group;
  group.addRadioButton(radio);
  // The ids are light, light rollover, dark and dark rollover at 1x, so the fourth, 3015, is
  // darkRollover1x and the first, 3000, light1x.
  radio.setImageIDs(qdn::core::ImageWithRolloverIDs(3000, 3010, 3005, 3015));
  radio.setRolloverBackground(true);
  EXPECT_EQ(radio.imageIDs().darkRollover1x, 3015);
  EXPECT_TRUE(radio.hasRolloverBackground());
  EXPECT_EQ(radio.text(), "") << "an image radio button has no text";
  EXPECT_FALSE(radio.extraFlag());
  const std::unique_ptr<RadioButton> copy(static_cast<RadioButton*>(radio.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(*copy, radio);
  EXPECT_EQ(copy->imageIDs().light1x, 3000);
  // Copy and original are both on at once, which can stand because the copy is in no group that
  // would turn one of them off.
  EXPECT_EQ(copy->state(), 1);
  EXPECT_EQ(copy->group(), nullptr);
  EXPECT_FALSE(group.hasRadioButton(*copy));
}

// --- Groups ----------------------------------------------------------------------------

TEST_F(CheckWidgets, AButtonAddedTwiceIsOneMemberAndKnowsItsGroup) {
  RadioButton button(Point(0, 0), "One", 100, 0);
  EXPECT_EQ(button.group(), nullptr);
  RadioButtonGroup group;
  group.addRadioButton(button);
  // Adding a member again changes nothing; the list below still has one entry.
  group.addRadioButton(button);
  EXPECT_TRUE(group.hasRadioButton(button));
  EXPECT_EQ(texts(group.radioButtons()), std::vector<std::string>{"One"});
  ASSERT_NE(button.group(), nullptr);
  EXPECT_TRUE(button.group()->hasRadioButton(button));
  // A copied handle shares the button's data, so both answer the very same group pointer.
  const RadioButton shared(button);
  EXPECT_EQ(shared.group(), button.group()) << "kept with the button, not the handle";
}

// A group that the toolkit refused a button must not list it, nor become
// the button's group.
TEST_F(CheckWidgets, AButtonOfAnotherGroupStaysInItsOwn) {
  RadioButton button(Point(0, 0), "Taken", 100, 0);
  RadioButtonGroup first, second;
  first.addRadioButton(button);
  // The pointer is kept to show that the refused add below leaves the button's group object as it
  // is and does not make a new one.
  RadioButtonGroup* own = button.group();
  second.addRadioButton(button);
  EXPECT_FALSE(second.hasRadioButton(button));
  EXPECT_TRUE(second.radioButtons().empty());
  EXPECT_EQ(button.group(), own);
  EXPECT_TRUE(button.group()->hasRadioButton(button));
  EXPECT_EQ(texts(first.radioButtons()), std::vector<std::string>{"Taken"});
}

TEST_F(CheckWidgets, ARemovedButtonHasNoGroupAndIsNoLongerListed) {
  RadioButton one(Point(0, 0), "One", 100, 1), two(Point(0, 20), "Two", 100, 0);
  RadioButtonGroup group;
  group.addRadioButton(one);
  group.addRadioButton(two);
  // Removal works in both directions: the button forgets its group and the group drops the button.
  // One stays on, and Two can then be turned on without touching it.
  group.removeRadioButton(one);
  EXPECT_EQ(one.group(), nullptr);
  EXPECT_FALSE(group.hasRadioButton(one));
  EXPECT_EQ(texts(group.radioButtons()), std::vector<std::string>{"Two"});
  two.setState(1);
  EXPECT_EQ(one.state(), 1) << "no longer turned off by the group";
  group.removeRadioButton(one);  // not a member: nothing
  EXPECT_EQ(texts(group.radioButtons()), std::vector<std::string>{"Two"});
  // Through the button's own group handle, which goes with the removal.
  two.group()->removeRadioButton(two);
  // The removal above was called on the group handle that the button itself keeps, so that handle
  // disappears during its own member call, and the call must not use it afterwards.
  EXPECT_EQ(two.group(), nullptr);
  EXPECT_TRUE(group.radioButtons().empty());
}

TEST_F(CheckWidgets, MembersAreListedByControlIdNotByTheOrderOfAdding) {
  RadioButton a(Point(0, 0), "A", 100, 0), b(Point(0, 20), "B", 100, 0), c(Point(0, 40), "C", 100, 0);
  RadioButtonGroup group;
  // Adding C, A, B makes the order of adding differ from the order of making, so a list kept in
  // the order of adding would not pass unnoticed.
  for (RadioButton* button : {&c, &a, &b}) group.addRadioButton(*button);
  std::vector<std::pair<uint16_t, std::string>> expected;
  for (RadioButton* button : {&a, &b, &c}) expected.emplace_back(controlId(*button), button->text());
  // Pairs sort by their first part, so the control id decides the order and the text only travels
  // along.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> inIdOrder;
  for (const auto& entry : expected) inIdOrder.push_back(entry.second);
  EXPECT_EQ(texts(group.radioButtons()), inIdOrder);
  const qdn::core::RadioButtonVector listed = group.radioButtons();
  EXPECT_EQ(*listed.front(), *listed.front()->group()->radioButtons().front()) << "handles of the same widgets";
}

TEST_F(CheckWidgets, GroupsMadeOneAfterTheOtherHaveConsecutiveIdsAndCopiesShareMembers) {
  RadioButtonGroup first;
  RadioButtonGroup second;
  const std::vector<uint32_t> ids = groupIds();
  // Exactly two records also means that no group of an earlier test is still registered.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[1], ids[0] + 1);
  RadioButton button(Point(0, 0), "Shared", 100, 0);
  first.addRadioButton(button);
  // Assignment lets go of the second group's own record and joins the first's, so one record
  // remains for two handles and both list the same button.
  second = first;
  EXPECT_TRUE(second.hasRadioButton(button));
  EXPECT_EQ(texts(second.radioButtons()), std::vector<std::string>{"Shared"});
  EXPECT_EQ(groupIds().size(), 1u) << "the second group's record went with its last handle";
  // Assigning a group to itself must not release its record before taking it again, or the member
  // would be lost.
  second = second;
  EXPECT_TRUE(second.hasRadioButton(button));
}

TEST_F(CheckWidgets, TheSelectedButtonIsASnapshotOfWhatCodeChose) {
  RadioButton one(Point(0, 0), "One", 100, 1), two(Point(0, 20), "Two", 100, 0);
  RadioButtonGroup group;
  group.addRadioButton(one);
  group.addRadioButton(two);
  // One is on already, yet nothing is selected: the selection comes from setSelectedButton and not
  // from the buttons' states.
  EXPECT_EQ(group.selectedButton(), nullptr);
  group.setSelectedButton(one);
  ASSERT_NE(group.selectedButton(), nullptr);
  EXPECT_EQ(*group.selectedButton(), one);
  two.setState(1);
  EXPECT_EQ(*group.selectedButton(), one) << "changes of state leave it";
  // Traced through: One is chosen, turning Two on switches One off, and turning Two off again
  // brings One back to 1 because it is the toolkit group's chosen button.
  two.setState(0);
  EXPECT_EQ(one.state(), 1) << "the toolkit group's chosen button comes back on";
  group.clearSelection();
  EXPECT_EQ(group.selectedButton(), nullptr);
  EXPECT_EQ(RadioButtonGroup().selectedButton(), nullptr);
}

// The buttons hold their group; the group must not hold its selected button
// in turn, or neither would ever be freed.
TEST_F(CheckWidgets, AGroupAndItsButtonsGoWithTheirLastHandles) {
  // The counts are declared outside the block so that they outlive the callbacks that report their
  // deletion to them.
  qdntest::CountingCallback::Counts counts;
  {
    // Made first, the dialog is destroyed last, after the button and group handles, so the widgets
    // it holds must go with it.
    ModalDialog dialog("Group", Size(200, 100));
    const CountingUICallback callback(counts);
    RadioButton one(Point(10, 10), "One", 100, 1), two(Point(10, 30), "Two", 100, 0);
    one.setClickCallback(&callback);
    RadioButtonGroup group;
    group.addRadioButton(one);
    group.addRadioButton(two);
    group.setSelectedButton(one);
    dialog.addWidget(one);
    dialog.addWidget(two);
    EXPECT_EQ(counts.deletions, 0);
  }
  EXPECT_EQ(counts.deletions, 2) << "the caller's callback and the button's clone";
  // Both registries must be empty: a group and a button that kept each other alive would leave
  // their records here.
  EXPECT_TRUE(groupIds().empty());
  EXPECT_TRUE(qdn::core::coreGlobals()->widgets.empty());
}

TEST_F(CheckWidgets, AGoneButtonIsNeitherListedNorSelectedAlsoWhenItsIdIsTakenAgain) {
  RadioButtonGroup group;
  uint16_t goneId = 0;
  {
    RadioButton gone(Point(0, 0), "Gone", 100, 0);
    group.addRadioButton(gone);
    group.setSelectedButton(gone);
    // The id is noted while the button exists, since its widget cannot be asked once the block
    // ends.
    goneId = controlId(gone);
  }
  EXPECT_TRUE(group.radioButtons().empty());
  EXPECT_EQ(group.selectedButton(), nullptr);
  const RadioButton next(Point(0, 0), "Next", 100, 0);
  // The checks below mean something only if the new button really has the old id, hence the
  // ASSERT. A group that knew its members by control id alone would now take Next for Gone and
  // list it.
  ASSERT_EQ(controlId(next), goneId) << "the id is given out again";
  EXPECT_TRUE(group.radioButtons().empty());
  EXPECT_EQ(group.selectedButton(), nullptr);
}

}  // namespace
