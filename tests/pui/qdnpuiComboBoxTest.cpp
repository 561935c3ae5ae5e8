// The combo box and its drop-down peer: rows, the text of the edit, the
// selection before and after the control is made, the edit selection and
// the focus, the drop-down, copies, the guarded value events and the
// modal dialog's pre-selection.

#include "qdnpuiComboBox.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <memory>
#include <string>
#include <vector>

#include "WinMfcComboBox.h"
#include "qdnTestWidgets.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiTextField.h"
#include "qdnpuiWindow.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::pui::ComboBox;
using qdn::pui::EntryData;
using qdn::pui::Window;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

// A combo box whose selection can wait by id, as the UI API leaves it.
class IdComboBox : public ComboBox {
 public:
  // Widget is a virtual base, so the most derived class has to construct it here; the Widget
  // initialiser inside ComboBox's own constructor is skipped for this type.
  explicit IdComboBox(const Rect& frame) : Widget(kComboBox, frame, std::string()), ComboBox(frame) {}
  // Clears the index along with setting the id, so that only the id is left to decide the row when
  // the control is made.
  void pendID(const std::string& id) {
    pendingID_ = id;
    pendingIndex_ = -1;
  }
};

class ComboBoxTest : public qdntest::UIToolkitTest {
 protected:
  // The modal handler goes first because it can hold references to a test's locals. The combo
  // boxes are then destroyed before the window they were added to, and the base class tears down
  // last.
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    combos.clear();
    content.reset();
    UIToolkitTest::TearDown();
  }

  // A combo box with rows of the values (ids "r0", "r1", ...), attached to
  // a panel-kind window unless `attached` is false.
  IdComboBox& make(const std::vector<std::string>& values, bool attached = true) {
    // The vector holds pointers, so the reference returned here stays valid when later calls make
    // the vector grow.
    combos.push_back(std::make_unique<IdComboBox>(Rect(10, 10, 120, 22)));
    IdComboBox& combo = *combos.back();
    for (size_t i = 0; i < values.size(); ++i)
      combo.pushEntry(new EntryData("r" + std::to_string(i), values[i], false, true));
    // The rows are already in place when the control is made. With `attached` false the caller can
    // set further state first and then call attach() itself.
    if (attached) attach(combo);
    return combo;
  }
  void attach(ComboBox& combo) {
    // The window is made on first use and shared by the later combo boxes of the same test. It
    // receives a raw pointer; `combos` keeps the ownership.
    if (!content) content = std::make_unique<ContentWindow>(300, 200, Window::kPanel);
    content->window()->addWidget(&combo);
    pump();
  }
  static HWND peerOf(ComboBox& combo) { return combo.platformWidget()->GetSafeHwnd(); }
  // Finds the edit child window inside the native combo box. GetComboBoxInfo fails unless cbSize
  // is filled in, and a failure comes back as a null handle.
  static HWND editOf(ComboBox& combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return ::GetComboBoxInfo(peerOf(combo), &info) ? info.hwndItem : nullptr;
  }
  static std::string editText(ComboBox& combo) {
    winauto::WindowInfo info;
    return winauto::windowInfo(editOf(combo), info) ? info.text : "<none>";
  }
  // Asks the control itself rather than the widget. CB_GETCURSEL gives CB_ERR, which is -1, when
  // no row is selected, so the tables use -1 for "none".
  static int nativeSelection(ComboBox& combo) {
    return static_cast<int>(::SendMessageW(peerOf(combo), CB_GETCURSEL, 0, 0));
  }

  std::unique_ptr<ContentWindow> content;
  std::vector<std::unique_ptr<IdComboBox>> combos;
};

TEST_F(ComboBoxTest, TheControlIsAnOwnerDrawnDropDownWithAnEditAndItsFieldObject) {
  ComboBox& combo = make({"One", "-", "Two"});
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(peerOf(combo), info));
  // The low two bits hold the combo box kind as a number, not as flags: CBS_DROPDOWN is 2 and
  // CBS_DROPDOWNLIST is 3. Testing with `& CBS_DROPDOWN` alone would also accept the list kind,
  // which has no edit.
  EXPECT_EQ(info.style & 3, static_cast<DWORD>(CBS_DROPDOWN));
  EXPECT_TRUE(info.style & CBS_OWNERDRAWFIXED);
  EXPECT_TRUE(info.style & CBS_AUTOHSCROLL);
  // Without this style an owner-drawn control keeps no row strings of its own, so the text of a
  // row has to come from the widget's entries.
  EXPECT_FALSE(info.style & CBS_HASSTRINGS);
  HWND edit = editOf(combo);
  ASSERT_NE(edit, nullptr);
  auto* peer = static_cast<qdn::pui::WinMfcComboBox*>(combo.platformWidget());
  ASSERT_NE(peer->field(), nullptr);
  // The field object wraps the edit that the combo box made, not a second window.
  EXPECT_EQ(peer->field()->GetSafeHwnd(), edit);
  // "-" is an ordinary row: three rows, all enabled.
  EXPECT_EQ(::SendMessageW(peerOf(combo), CB_GETCOUNT, 0, 0), 3);
  EXPECT_TRUE(combo.entries()->at(1)->isEnabled());
  EXPECT_EQ(combo.type(), qdn::pui::Widget::kComboBox);
}

TEST_F(ComboBoxTest, SetTextSelectsTheRowOfThatValueOrNoneAndShowsTheText) {
  ComboBox& combo = make({"Oslo", "Bergen", "-"});
  struct Row {
    const char* text;
    int selected;
  };
  // The cases run in order on one combo box, so each starts from the state the last one left.
  // "Trondheim" after "Bergen" shows that an old selection is cleared, and "bergen" shows that the
  // match is case-sensitive.
  for (const Row& row : {Row{"Bergen", 1}, Row{"Trondheim", -1}, Row{"-", 2}, Row{"bergen", -1}, Row{"", -1}}) {
    SCOPED_TRACE(row.text);
    combo.setText(row.text);
    EXPECT_EQ(nativeSelection(combo), row.selected);
    EXPECT_EQ(editText(combo), row.text);
    EXPECT_EQ(combo.text(), row.text);
  }
  // setCurrentValue: a row's value and a free text alike.
  EXPECT_TRUE(combo.setCurrentValue("Oslo"));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_TRUE(combo.setCurrentValue("Stavanger"));
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(combo.currentValue(), "Stavanger");
}

// A text given before the control exists is no longer lost: the edit shows
// it once the control is made.
TEST_F(ComboBoxTest, AttachingShowsThePendingRowOrText) {
  struct Row {
    const char* name;
    std::function<void(IdComboBox&)> before;
    std::string shown;
    int selected;
  };
  // Each `before` runs while there is no control yet. With nothing pending the box stays empty
  // with no row selected, rather than falling back to the first row.
  const Row rows[] = {
      {"pending index", [](IdComboBox& c) { c.setCurrentIndex(2); }, "Tromso", 2},
      {"nothing pending", [](IdComboBox&) {}, "", -1},
      {"pending id", [](IdComboBox& c) { c.pendID("r1"); }, "Bergen", 1},
      {"row value", [](IdComboBox& c) { c.setCurrentValue("Bergen"); }, "Bergen", 1},
      {"free text", [](IdComboBox& c) { c.setText("Trondheim"); }, "Trondheim", -1},
      {"free value", [](IdComboBox& c) { c.setCurrentValue("Alta"); }, "Alta", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    IdComboBox& combo = make({"Oslo", "Bergen", "Tromso"}, false);
    row.before(combo);
    attach(combo);
    EXPECT_EQ(editText(combo), row.shown);
    EXPECT_EQ(nativeSelection(combo), row.selected);
    EXPECT_EQ(combo.text(), row.shown);
  }
}

TEST_F(ComboBoxTest, TheEditSelectionNeedsTheFocusAndSetSelectionTakesIt) {
  ComboBox& combo = make({"Oslo"});
  auto other = std::make_unique<qdn::pui::TextField>(Point(10, 60), 100, "other");
  content->window()->addWidget(other.get());
  combo.setText("Kristiansand");
  // The -1 values are markers: a selection() call that returns false must leave them as they were.
  int32_t start = -1, length = -1;
  // Without a control, and while another widget has the focus.
  ComboBox detached(Rect(0, 0, 50, 20));
  EXPECT_FALSE(detached.selection(start, length));
  detached.setSelection(0, 1);
  other->focus();
  pump();
  EXPECT_FALSE(combo.hasFocus());
  EXPECT_FALSE(combo.selection(start, length));
  EXPECT_EQ(start, -1);

  // The arguments are a start and a length: 2 and 3 select "ist" in "Kristiansand".
  combo.setSelection(2, 3);
  pump();
  EXPECT_TRUE(combo.hasFocus());
  // The Windows focus sits on the edit child, not on the combo box window, while the widget still
  // counts as focused.
  EXPECT_EQ(::GetFocus(), editOf(combo));
  ASSERT_TRUE(combo.selection(start, length));
  EXPECT_EQ(start, 2);
  EXPECT_EQ(length, 3);
  // Reading the text leaves the selection alone.
  EXPECT_EQ(combo.text(), "Kristiansand");
  ASSERT_TRUE(combo.selection(start, length));
  EXPECT_EQ(start, 2);
  DWORD first = 0, last = 0;
  ::SendMessageW(editOf(combo), EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  // EM_GETSEL reports an exclusive end rather than a length, so start 2 with length 3 reads back
  // as 2 and 5.
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(last, 5u);
  // The field is local to this test, while the window lives on until TearDown, so it has to leave
  // the window before it is destroyed.
  content->window()->removeWidget(other.get());
}

TEST_F(ComboBoxTest, TheDropDownOpensAndClosesOnlyWithAControl) {
  ComboBox detached(Rect(0, 0, 50, 20));
  detached.showDropdown(true);
  EXPECT_FALSE(detached.isDropdownShown());
  ComboBox& combo = make({"Oslo", "Bergen"});
  EXPECT_FALSE(combo.isDropdownShown());
  combo.showDropdown(true);
  EXPECT_TRUE(combo.isDropdownShown());
  combo.showDropdown(false);
  EXPECT_FALSE(combo.isDropdownShown());
}

TEST_F(ComboBoxTest, ACopyClonesRowsAndBothValueCallbacksWithThePlainTextStyle) {
  ComboBox& source = make({"Oslo", "Bergen"});
  source.setBold(true);
  source.setItalic(true);
  source.setJustification(qdn::pui::TextWidget::kRight);
  source.setText("Bergen");
  int changed = 0, changing = 0, focused = 0;
  source.setValueChangedCallback(new FunctionCallback([&] { ++changed; }));
  source.setValueChangingCallback(new FunctionCallback([&] { ++changing; }));
  source.setFocusCallback(new FunctionCallback([&] { ++focused; }));
  std::unique_ptr<ComboBox> copy(source.clone());
  ASSERT_EQ(copy->entries()->size(), 2u);
  // The rows are cloned, not shared: the copy has entry objects of its own with equal values.
  EXPECT_NE(copy->entries()->at(0), source.entries()->at(0));
  EXPECT_EQ(copy->entries()->at(1)->value(), "Bergen");
  EXPECT_EQ(copy->currentIndex(), 1);
  EXPECT_EQ(copy->text(), "Bergen");
  EXPECT_FALSE(copy->isBold());
  EXPECT_FALSE(copy->isItalic());
  EXPECT_EQ(copy->justification(), qdn::pui::TextWidget::kLeft);
  ASSERT_NE(copy->valueChangedCallback(), nullptr);
  ASSERT_NE(copy->valueChangingCallback(), nullptr);
  EXPECT_EQ(copy->focusCallback(), nullptr);
  // The copied callbacks still refer to this test's counters, so one call of each on the copy
  // brings each counter to 1.
  copy->valueChanged();
  copy->valueChanging();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(copy->lastKey(), "");
}

// Each callback raises the other event. The nested call is dropped in both directions, so two
// outer calls leave exactly two records.
TEST_F(ComboBoxTest, AValueChangedRaisedWhileValueChangingRunsIsDropped) {
  ComboBox& combo = make({"Oslo"});
  std::vector<std::string> seen;
  combo.setValueChangingCallback(new FunctionCallback([&] {
    seen.push_back("changing " + combo.lastKey());
    combo.valueChanged();
  }));
  combo.setValueChangedCallback(new FunctionCallback([&] {
    seen.push_back("changed " + combo.lastKey());
    combo.valueChanging();
  }));
  combo.setLastKey("x");
  combo.setLastKeyModifiers(4);
  combo.valueChanging();
  // The key and its modifiers last only for the event: the callback saw "x", and both are reset
  // once valueChanging() returns.
  EXPECT_EQ(combo.lastKey(), "");
  EXPECT_EQ(combo.lastKeyModifiers(), 0);
  combo.setLastKey("y");
  combo.valueChanged();
  EXPECT_EQ(seen, (std::vector<std::string>{"changing x", "changed y"}));
}

TEST_F(ComboBoxTest, ChoosingARowPutsItsTextInTheEditThenReportsTheChange) {
  ComboBox& combo = make({"Oslo", "Bergen", "-"});
  // A disabled row can still be chosen through the native list, and the choice is reported like
  // the others.
  combo.entries()->at(1)->setEnabled(false);
  std::vector<std::string> seen;
  combo.setValueChangingCallback(new FunctionCallback([&] { seen.push_back("changing " + combo.text()); }));
  combo.setValueChangedCallback(new FunctionCallback([&] { seen.push_back("changed " + combo.text()); }));
  for (int row : {1, 2, 0}) {
    ASSERT_TRUE(winauto::chooseComboRowAt(peerOf(combo), row));
    pump();
  }
  // The callbacks read the new text, so the edit is updated before the event. No "changing" entry
  // appears, as choosing a row raises only the changed event.
  EXPECT_EQ(seen, (std::vector<std::string>{"changed Bergen", "changed -", "changed Oslo"}));
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_FALSE(combo.isDropdownShown());
}

TEST_F(ComboBoxTest, TypingReportsEachEditAndEnterCommitsWithoutALineFeed) {
  ComboBox& combo = make({"Oslo"});
  std::vector<std::string> seen;
  combo.setValueChangingCallback(new FunctionCallback([&] {
    seen.push_back("changing " + combo.lastKey() + " " + std::to_string(combo.lastKeyModifiers()));
  }));
  combo.setValueChangedCallback(new FunctionCallback([&] {
    seen.push_back("changed " + combo.lastKey() + " " + std::to_string(combo.lastKeyModifiers()));
  }));
  combo.focus();
  pump();
  winauto::typeText("ab");
  pump();
  winauto::keyDown(VK_CONTROL);
  winauto::pressKey(VK_RETURN);
  winauto::keyUp(VK_CONTROL);
  pump();
  // Each typed character raises one changing event. Enter raises changing and then changed, both
  // with "\n" as the key and 4 as the modifiers for the held Ctrl, yet the text stays "ab".
  EXPECT_EQ(seen, (std::vector<std::string>{"changing a 0", "changing b 0", "changing \n 4", "changed \n 4"}));
  EXPECT_EQ(combo.text(), "ab");
  EXPECT_EQ(combo.lastKey(), "");
  EXPECT_EQ(combo.lastKeyModifiers(), 0);

  // A modifier pressed and let go before the key is not held with it (the
  // system still reports it as pressed since the last query).
  seen.clear();
  winauto::keyDown(VK_SHIFT);
  winauto::keyUp(VK_SHIFT);
  pump();
  winauto::typeText("c");
  pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"changing c 0"}));
}

TEST_F(ComboBoxTest, AModalDialogFocusesItsFirstEnabledEditableWidgetAndSelectsItsText) {
  struct Row {
    const char* name;
    bool withField;
    bool withCombo;
  };
  for (const Row& row : {Row{"disabled field, then combo box", true, true}, Row{"disabled field alone", true, false},
                         Row{"neither", false, false}}) {
    SCOPED_TRACE(row.name);
    qdn::pui::ModalDialog dialog("Pre-selection", qdn::aip::Size(260, 120));
    qdn::pui::TextField field(Point(10, 10), 100, "locked");
    // The field is added ahead of the combo box but is disabled, so the search for a widget to
    // focus has to pass over it.
    field.setEnabled(false);
    ComboBox combo(Rect(10, 40, 120, 22));
    combo.pushEntry(new EntryData("r0", "Oslo", false, true));
    combo.setText("Hammerfest");
    if (row.withField) dialog.addWidget(&field);
    if (row.withCombo) dialog.addWidget(&combo);
    HWND focused = nullptr;
    DWORD selected = 0;
    // Runs while the dialog is up, which is the only time its focus can be observed. It acts on
    // call 0 alone, records the state and sends IDCANCEL so that show() returns.
    winauto::setModalHandler([&](HWND window, int call) {
      if (call != 0) return;
      focused = ::GetFocus();
      if (row.withCombo) selected = static_cast<DWORD>(::SendMessageW(peerOf(combo), CB_GETEDITSEL, 0, 0));
      ::SendMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
    if (row.withCombo) {
      EXPECT_EQ(focused, editOf(combo));
      // CB_GETEDITSEL packs the start into the low word and the end into the high word.
      // "Hammerfest" has 10 characters, so 0 and 10 mean that the whole text is selected.
      EXPECT_EQ(selected, static_cast<DWORD>(MAKELONG(0, 10)));
    } else {
      // The dialog keeps the focus the window manager gave it.
      winauto::WindowInfo info;
      ASSERT_TRUE(winauto::windowInfo(focused, info));
      EXPECT_NE(info.className, "Edit");
    }
    // The widgets are declared after the dialog and so are destroyed before it; they are taken out
    // first so that it holds no pointer to them.
    if (row.withField) dialog.removeWidget(&field);
    if (row.withCombo) dialog.removeWidget(&combo);
  }
}

}  // namespace
