// Text field and text view handles and the labels linked to them, in the
// test's own process beside the simulated host: selections in UTF-8 byte
// offsets and in the edit control's positions, justification, links,
// read-only views, drops through the Windows layer's automation, inside a
// running modal dialog.

#include "qdncoreTextField.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IAIUnicodeString.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestPublicWidgets.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncoreTextView.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"

namespace {
namespace qdncoreTextFieldTest {

using namespace qdntest::uinames;
using qdn::core::Label;
using qdn::core::ModalDialog;
using qdn::core::TextField;
using qdn::core::TextView;

class TextFields : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }
  // Shows a dialog holding the widgets and runs `act` once it is up
  // (`call` counts the loop's idle turns); the dialog ends when `act`
  // answers true.
  static void whileShown(const std::vector<const Widget*>& widgets, std::function<bool(int call)> act) {
    ModalDialog dialog("Fields", Size(300, 200));
    for (const Widget* widget : widgets) ASSERT_TRUE(dialog.addWidget(*widget));
    winauto::setModalHandler([&](HWND, int call) {
      if (act(call) || call > 5) dialog.dismiss();
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }
};

// --- Selections ------------------------------------------------------------------------

struct SelectionRow {
  const char* name;
  std::string text;
  bool view;
  // Set in the control's positions, read as bytes (false: nothing).
  int32_t charStart, charLength;
  bool selected;
  int32_t byteStart, byteLength;
};

// A text view or a text field of the row's text.
std::unique_ptr<qdn::core::__EditWidget> makeEdit(const SelectionRow& row) {
  if (row.view) return std::make_unique<TextView>(Rect(10, 10, 200, 80), row.text, true);
  return std::make_unique<TextField>(Point(10, 10), row.text, 200);
}

TEST_F(TextFields, TheControlsSelectionReadsAsByteOffsets) {
  const std::string emoji = "a\xF0\x9F\x98\x80" "b";  // "a😀b"
  const std::vector<SelectionRow> rows = {
      {"the two-byte character", "a\xC3\xA9" "cd", false, 1, 1, true, 1, 2},
      {"the whole text", "a\xC3\xA9" "cd", false, 0, 4, true, 0, 5},
      {"a caret", "a\xC3\xA9" "cd", false, 2, 0, false, 0, 0},
      {"the emoji, two positions", emoji, false, 1, 2, true, 1, 4},
      {"after the emoji", emoji, false, 3, 1, true, 5, 1},
      {"the whole text with the emoji", emoji, false, 0, 4, true, 0, 6},
      {"half the emoji", emoji, false, 1, 1, false, 0, 0},
      {"the second line of a view", "one\ntwo\nthree", true, 5, 3, true, 4, 3},
      {"a whole view", "one\ntwo\nthree", true, 0, 15, true, 0, 13},
      {"a view's line break", "one\ntwo\nthree", true, 3, 2, true, 3, 1},
  };
  for (const SelectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<qdn::core::__EditWidget> edit = makeEdit(row);
    bool selected = false;
    int32_t start = -1, length = -1;
    whileShown({edit.get()}, [&](int) {
      edit->setCharSelection(row.charStart, row.charLength);
      selected = edit->selection(start, length);
      return true;
    });
    EXPECT_EQ(selected, row.selected);
    if (row.selected) {
      EXPECT_EQ(start, row.byteStart);
      EXPECT_EQ(length, row.byteLength);
    }
  }
}

TEST_F(TextFields, ByteOffsetsSelectTheControlsPositions) {
  const std::string emoji = "a\xF0\x9F\x98\x80" "b";
  const std::vector<SelectionRow> rows = {
      // Bytes in, the control's positions out.
      {"the two-byte character", "a\xC3\xA9" "cd", false, 1, 1, true, 1, 2},
      {"a caret before the c", "a\xC3\xA9" "cd", false, 2, 0, true, 3, 0},
      {"inside the two-byte character: its bytes count apart", "a\xC3\xA9" "cd", false, 2, 1, true, 2, 1},
      {"beyond the text: a caret at the start", "a\xC3\xA9" "cd", false, 0, 0, true, 0, 99},
      {"after the emoji", emoji, false, 3, 1, true, 5, 1},
      {"the emoji", emoji, false, 1, 2, true, 1, 4},
      {"the third line of a view", "one\ntwo\nthree", true, 10, 5, true, 8, 5},
  };
  for (const SelectionRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<qdn::core::__EditWidget> edit = makeEdit(row);
    bool read = false;
    int32_t start = -1, length = -1;
    whileShown({edit.get()}, [&](int) {
      edit->setSelection(row.byteStart, row.byteLength);
      read = edit->charSelection(start, length);
      return true;
    });
    EXPECT_TRUE(read);
    EXPECT_EQ(start, row.charStart);
    EXPECT_EQ(length, row.charLength);
  }
}

TEST_F(TextFields, WithoutTheFocusThereIsNoSelection) {
  TextField field(Point(10, 10), "text", 100), other(Point(10, 40), "other", 100);
  TextView view(Rect(10, 70, 100, 40), "view", true);
  int32_t start = -1, length = -1;
  bool fieldSelected = true, viewSelected = true;
  whileShown({&field, &other, &view}, [&](int) {
    field.setCharSelection(0, 4);
    other.focus();
    fieldSelected = field.selection(start, length) || field.charSelection(start, length);
    viewSelected = view.selection(start, length);
    return true;
  });
  EXPECT_FALSE(fieldSelected);
  EXPECT_FALSE(viewSelected);
  EXPECT_EQ(start, -1) << "the outs are left alone";
  EXPECT_FALSE(TextField().selection(start, length));
}

// --- Style, state and copies -------------------------------------------------------------

TEST_F(TextFields, JustificationCodesMapToTheToolkitsAndBack) {
  TextField field(Point(10, 10), "text", 100);
  TextView view(Rect(10, 40, 100, 40), "view", true);
  for (qdn::core::__EditWidget* edit : std::initializer_list<qdn::core::__EditWidget*>{&field, &view}) {
    EXPECT_EQ(edit->justification(), 10) << "made left-justified";
    for (const auto& [set, got] : {std::pair<int32_t, int32_t>{20, 20}, {30, 30}, {25, 10}, {10, 10}, {0, 10}}) {
      SCOPED_TRACE(set);
      edit->setJustification(set);
      EXPECT_EQ(edit->justification(), got);
    }
    edit->setBold(true);
    edit->setItalic(true);
    EXPECT_TRUE(edit->isBold());
    EXPECT_TRUE(edit->isItalic());
  }
  EXPECT_EQ(TextField().justification(), 0);
  EXPECT_EQ(field.type(), qdn::core::WidgetTypeTextField);
  EXPECT_EQ(view.type(), qdn::core::WidgetTypeTextView);
}

TEST_F(TextFields, EmptyHandlesAnswerTheirNeutralValues) {
  TextField field;
  TextView view;
  EXPECT_FALSE(view.isEditable());
  EXPECT_EQ(field.lastKey(), "");
  EXPECT_EQ(field.lastKeyModifiers(), 0);
  EXPECT_EQ(field.linkedLabel(), nullptr);
  EXPECT_EQ(field.valueChangingCallback(), nullptr);
  EXPECT_EQ(view.valueChangedCallback(), nullptr);
  EXPECT_FALSE(field.isDroppable());
  EXPECT_EQ(field.droppedData(), "");
  EXPECT_EQ(field.dropPoint(), Point());
  EXPECT_EQ(field.duplicate(), nullptr);
  EXPECT_EQ(Label().linkedTextField(), nullptr);
  field.setSelection(0, 1);
  field.valueChanging();
}

TEST_F(TextFields, ADuplicateHasItsOwnIdTheTextFrameAndClonesOfTheValueCallbacks) {
  qdntest::CountingCallback::Counts counts;
  TextField field(Point(10, 10), "copied", 100);
  const qdntest::CountingUICallback callback(counts);
  field.setValueChangingCallback(&callback);
  field.setValueChangedCallback(&callback);
  const Label label(Point(0, 0), "Label:", 50);
  field.setLinkedLabel(label);
  field.setBold(true);
  const std::unique_ptr<TextField> copy(static_cast<TextField*>(field.duplicate()));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(*copy, field);
  EXPECT_EQ(copy->text(), "copied");
  EXPECT_EQ(copy->frame(), field.frame());
  EXPECT_EQ(copy->linkedLabel(), nullptr);
  EXPECT_FALSE(copy->isBold());
  ASSERT_NE(copy->valueChangingCallback(), nullptr);
  EXPECT_NE(copy->valueChangingCallback(), field.valueChangingCallback());
  copy->valueChanging();
  copy->valueChanged();
  EXPECT_EQ(counts.calls, 2);
  EXPECT_EQ(field.lastKey(), "") << "outside the callbacks";

  const TextView view(Rect(10, 10, 100, 40), "one\ntwo", false);
  const std::unique_ptr<TextView> viewCopy(static_cast<TextView*>(view.duplicate()));
  EXPECT_FALSE(viewCopy->isEditable());
  EXPECT_EQ(viewCopy->text(), "one\ntwo");
}

TEST_F(TextFields, AViewThatIsNotEditableRefusesTypingButTakesSetText) {
  TextView view(Rect(10, 10, 200, 60), "fixed", false);
  EXPECT_FALSE(view.isEditable());
  EXPECT_TRUE(TextView(Rect(0, 0, 10, 10), "", true).isEditable());
  std::string typed;
  whileShown({&view}, [&](int call) {
    if (call == 0) {
      view.focus();
      winauto::typeText("xy");
      return false;
    }
    typed = view.text();
    return true;
  });
  EXPECT_EQ(typed, "fixed");
  view.setText("changed\nby code");
  EXPECT_EQ(view.text(), "changed\nby code");
}

// --- Links -------------------------------------------------------------------------------

TEST_F(TextFields, ALabelLinksOneFieldOrViewAndAFieldOneLabel) {
  TextField field(Point(10, 10), "field", 100);
  TextView view(Rect(10, 40, 100, 40), "view", true);
  Label first(Point(0, 0), "First", 50), second(Point(0, 20), "Second", 50);
  first.setLinkedTextField(field);
  std::unique_ptr<TextField> linked(first.linkedTextField());
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(*linked, field);
  std::unique_ptr<Label> back(field.linkedLabel());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, first);

  // A field linked to a second label leaves the first.
  second.setLinkedTextField(field);
  EXPECT_EQ(first.linkedTextField(), nullptr);
  back.reset(field.linkedLabel());
  EXPECT_EQ(*back, second);

  // A view linked to the label takes the field's place.
  second.setLinkedTextView(view);
  EXPECT_EQ(second.linkedTextField(), nullptr);
  EXPECT_EQ(field.linkedLabel(), nullptr);
  std::unique_ptr<TextView> linkedView(second.linkedTextView());
  ASSERT_NE(linkedView, nullptr);
  EXPECT_EQ(*linkedView, view);
  second.unlinkTextView();
  EXPECT_EQ(second.linkedTextView(), nullptr);
  EXPECT_EQ(view.linkedLabel(), nullptr);

  // From the field's side.
  field.setLinkedLabel(first);
  linked.reset(first.linkedTextField());
  ASSERT_NE(linked, nullptr);
  EXPECT_EQ(*linked, field);
  field.unlinkLabel();
  EXPECT_EQ(first.linkedTextField(), nullptr);
  first.setLinkedTextField(TextField());
  EXPECT_EQ(first.linkedTextField(), nullptr);
}

TEST_F(TextFields, AClickOnALinkedLabelSelectsTheFieldsWholeText) {
  TextField field(Point(80, 10), "a\xC3\xA9" "cd", 100);
  Label label(Point(10, 12), "Days:", 60);
  label.setLinkedTextField(field);
  bool selected = false;
  int32_t start = -1, length = -1;
  whileShown({&label, &field}, [&](int call) {
    if (call == 0) {
      winauto::click(peerOf(label));
      return false;
    }
    selected = field.selection(start, length);
    return true;
  });
  EXPECT_TRUE(selected);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 5);
}

TEST_F(TextFields, WrappingGivesTextFieldsAndTextViews) {
  const TextField field(Point(0, 0), "f", 50);
  const TextView view(Rect(0, 0, 50, 50), "v", true);
  const std::unique_ptr<TextField> wrappedField(qdn::core::__wrapAs<TextField>(qdn::core::__toolkitObject(field)));
  const std::unique_ptr<TextView> wrappedView(qdn::core::__wrapAs<TextView>(qdn::core::__toolkitObject(view)));
  ASSERT_NE(wrappedField, nullptr);
  ASSERT_NE(wrappedView, nullptr);
  EXPECT_EQ(*wrappedField, field);
  EXPECT_EQ(*wrappedView, view);
  EXPECT_EQ(qdn::core::__wrapAs<TextView>(qdn::core::__toolkitObject(field)), nullptr);
}

// --- Drops -------------------------------------------------------------------------------

TEST_F(TextFields, ADroppedTextReachesTheDropCallbackOfADroppableField) {
  TextField field(Point(10, 10), "", 150);
  std::string dropped;
  Point point;
  int drops = 0;
  const FunctionCallback onDrop([&] {
    ++drops;
    dropped = field.droppedData();
    point = field.dropPoint();
  });
  field.setDroppable(true);
  field.setDropCallback(&onDrop);
  EXPECT_TRUE(field.isDroppable());
  DWORD effect = 0;
  whileShown({&field}, [&](int) {
    effect = winauto::dropText(peerOf(field), 6, 4, "dropped text");
    return true;
  });
  EXPECT_NE(effect, 0u);
  EXPECT_EQ(drops, 1);
  EXPECT_EQ(dropped, "dropped text");
  EXPECT_GT(point.x, 0);
  EXPECT_EQ(field.droppedData(), "") << "outside the callback";
}

// --- What the user typed, where the host will not convert it ------------------------------

namespace refusedConversion {

// The host's conversion of a control's text (UTF-16 to the host's string)
// refused the next `times` calls.
void refuseConversion(int times) {
  vhost::Host::instance().failFunction("AI Unicode String Suite", kAIUnicodeStringSuiteVersion, 1,
                                       qdntest::kRefused, times);
}

// Every public kind whose control the user types into (typing changes its
// text), made as client code makes one.
std::vector<qdn::core::WidgetType> typedKinds() {
  std::vector<qdn::core::WidgetType> kinds;
  for (int32_t code = qdn::core::WidgetTypeNone; code <= qdn::core::WidgetTypeWebView; ++code) {
    const auto type = static_cast<qdn::core::WidgetType>(code);
    std::unique_ptr<Widget> widget = qdntest::makePublicWidget(type);
    if (!widget) continue;
    qdn::core::FloatingDialog dialog("Kinds", Size(300, 200));
    if (!dialog.addWidget(*widget)) continue;
    dialog.show();
    pump();
    winauto::click(peerOf(*widget), 5, 5);
    pump();
    const std::string before = widget->text();
    winauto::typeText("q");
    pump();
    if (widget->text() != before) kinds.push_back(type);
  }
  return kinds;
}

// `widget` emptied and shown in a floating dialog (answered), the user's
// "typed" in its control.
std::unique_ptr<qdn::core::FloatingDialog> shownWithTyped(Widget& widget) {
  widget.setText("");
  auto dialog = std::make_unique<qdn::core::FloatingDialog>("Fields", Size(300, 200));
  EXPECT_TRUE(dialog->addWidget(widget));
  dialog->show();
  pump();
  winauto::click(peerOf(widget), 5, 5);
  pump();
  winauto::typeText("typed");
  pump();
  return dialog;
}

}  // namespace refusedConversion

// Every kind the user types into, the user's "typed" in front of its text;
// its window goes (let go, destroyed, a modal dialog ended) while the host
// will not convert the control's text: the widget still holds what the user
// typed, and the program reads it. A read while the window stands that the
// host refuses raises the refusal (no earlier text passed off as the
// user's), and the next read answers the typed text. Captions drawn while
// the host refuses tell nothing.
TEST_F(TextFields, WhatTheUserTypedIsKeptWhereTheHostWillNotConvertIt) {
  using refusedConversion::refuseConversion;
  const std::vector<qdn::core::WidgetType> kinds = refusedConversion::typedKinds();
  ASSERT_GE(kinds.size(), 3u) << "a text field, a text view and a combo box";
  enum class Way { LetGo, Destroyed, ModalDialogEnded };
  const std::pair<Way, const char*> ways[] = {
      {Way::LetGo, "its window let go"},
      {Way::Destroyed, "its window destroyed"},
      {Way::ModalDialogEnded, "its modal dialog ended"}};
  for (qdn::core::WidgetType kind : kinds) {
    for (const auto& [way, wayName] : ways) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << wayName);
      std::unique_ptr<Widget> widget = qdntest::makePublicWidget(kind);
      widget->setText("Text");
      const auto type = [&] {
        winauto::click(peerOf(*widget), 5, 5);
        pump();
        winauto::pressKey(VK_HOME);
        winauto::typeText("typed ");
        pump();
      };
      if (way == Way::ModalDialogEnded) {
        ModalDialog dialog("Fields", Size(300, 200));
        ASSERT_TRUE(dialog.addWidget(*widget));
        winauto::setModalHandler([&](HWND, int call) {
          if (call == 0) type();
          refuseConversion(1);
          dialog.dismiss();
        });
        dialog.show();
        winauto::setModalHandler(nullptr);
      } else {
        auto dialog = std::make_unique<qdn::core::FloatingDialog>("Fields", Size(300, 200));
        ASSERT_TRUE(dialog->addWidget(*widget));
        dialog->show();
        pump();
        type();
        refuseConversion(1);
        if (way == Way::Destroyed) dialog->destroy();
        dialog.reset();
        pump();
      }
      host().clearFailures();
      EXPECT_EQ(widget->text(), "typed Text") << "what the user typed";
    }

    SCOPED_TRACE(testing::Message() << "kind " << kind << ", read while its window stands");
    std::unique_ptr<Widget> widget = qdntest::makePublicWidget(kind);
    const auto dialog = refusedConversion::shownWithTyped(*widget);
    refuseConversion(1);
    EXPECT_THROW(widget->text(), ai::Error) << "the refusal raised";
    EXPECT_EQ(widget->text(), "typed") << "the next read";
  }

  // Captions drawn while the host refuses every conversion.
  qdn::core::FloatingDialog dialog("Captions", Size(300, 200));
  std::vector<std::unique_ptr<Widget>> captioned;
  for (auto type : {qdn::core::WidgetTypeButton, qdn::core::WidgetTypeCheckbox, qdn::core::WidgetTypeLabel,
                    qdn::core::WidgetTypeRadioButton}) {
    captioned.push_back(qdntest::makePublicWidget(type));
    ASSERT_TRUE(dialog.addWidget(*captioned.back()));
  }
  dialog.show();
  pump();
  winauto::clearDebugOutput();
  refuseConversion(-1);
  for (const auto& widget : captioned) {
    ::InvalidateRect(peerOf(*widget), nullptr, TRUE);
    ::UpdateWindow(peerOf(*widget));
  }
  pump();
  host().clearFailures();
  EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{}) << "nothing told while drawing";
}

// Every kind the user types into, its window up and the user's text in
// it: a duplicate the host refuses (it will not convert the control's text)
// raises the refusal and leaves nothing made behind (fifty of them, which
// the sanitizer build's leak check sees), and the next one copies what the
// user typed.
TEST_F(TextFields, ARefusedDuplicateLeavesNothingMadeBehind) {
  using refusedConversion::refuseConversion;
  const std::vector<qdn::core::WidgetType> kinds = refusedConversion::typedKinds();
  ASSERT_GE(kinds.size(), 3u) << "a text field, a text view and a combo box";
  for (qdn::core::WidgetType kind : kinds) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    std::unique_ptr<Widget> widget = qdntest::makePublicWidget(kind);
    const auto dialog = refusedConversion::shownWithTyped(*widget);
    for (int i = 0; i < 50; ++i) {
      refuseConversion(1);
      EXPECT_THROW(delete widget->duplicate(), ai::Error) << "refusal " << i;
    }
    host().clearFailures();
    const std::unique_ptr<Widget> copy(widget->duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "typed");
  }
}

// A click on a label gives its linked field or view the keys with the
// whole text selected, even where the host will not convert the control's
// text: no alert, and what the user types next replaces the text.
TEST_F(TextFields, ALabelsClickFocusesItsFieldOrViewWhileTheHostRefusesConversions) {
  using refusedConversion::refuseConversion;
  for (bool view : {false, true}) {
    SCOPED_TRACE(view ? "a text view" : "a text field");
    Label label(Point(10, 10), "Name:", 60);
    TextField field(Point(80, 10), "one", 150);
    TextView textView(Rect(80, 40, 150, 60), "one\ntwo", true);
    Widget& linked = view ? static_cast<Widget&>(textView) : field;
    if (view)
      label.setLinkedTextView(textView);
    else
      label.setLinkedTextField(field);
    qdn::core::FloatingDialog dialog("Fields", Size(300, 200));
    for (const Widget* widget : {static_cast<const Widget*>(&label), static_cast<const Widget*>(&field),
                                 static_cast<const Widget*>(&textView)})
      ASSERT_TRUE(dialog.addWidget(*widget));
    dialog.show();
    pump();
    winauto::clearDebugOutput();
    refuseConversion(-1);
    winauto::click(peerOf(label), 5, 5);
    pump();
    host().clearFailures();
    EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{}) << "no alert";
    EXPECT_TRUE(linked.hasFocus());
    winauto::typeText("Z");
    pump();
    EXPECT_EQ(linked.text(), "Z") << "the whole text was selected";
  }
}

}  // namespace qdncoreTextFieldTest
}  // namespace
