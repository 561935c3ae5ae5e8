// Text fields and text views: frames, line breaks, selection, label links,
// the keys users type (value events with the last key, Tab through tab
// orders and dialog tab stops, Enter and Escape in modal dialogs), the
// client area, the colours and borders of their peers, and dropped text.

#include "qdnpuiTextField.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcButton.h"
#include "WinMfcDragDrop.h"
#include "WinMfcTextField.h"
#include "WinMfcTextView.h"
#include "qdnTestWidgets.h"
#include "qdnaipIllustrator.h"
#include "qdnaipPluginGlobals.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiTextView.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"

namespace {
namespace qdnpuiTextFieldTest {

using qdn::aip::Color;
using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::Label;
using qdn::pui::ModalDialog;
using qdn::pui::TabOrder;
using qdn::pui::TextField;
using qdn::pui::TextView;
using qdn::pui::Widget;
using qdn::pui::Window;
using qdntest::ContentWindow;
using qdntest::FunctionCallback;

class TextFieldTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }

  qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }

  // Records the field's value events as "NAME changing KEY MODIFIERS" and
  // "NAME changed KEY MODIFIERS" (the last key and modifiers read inside
  // the callback), its blur as "NAME blurred".
  void watch(TextField& field, const std::string& name) {
    field.setValueChangingCallback(new FunctionCallback([this, &field, name] {
      events.push_back(name + " changing " + field.lastKey() + " " + std::to_string(field.lastKeyModifiers()));
    }));
    field.setValueChangedCallback(new FunctionCallback([this, &field, name] {
      events.push_back(name + " changed " + field.lastKey() + " " + std::to_string(field.lastKeyModifiers()));
    }));
    field.setBlurCallback(new FunctionCallback([this, name] { events.push_back(name + " blurred"); }));
  }
  void watch(TextView& view, const std::string& name) {
    view.setValueChangingCallback(
        new FunctionCallback([this, &view, name] { events.push_back(name + " changing " + view.lastKey()); }));
    view.setValueChangedCallback(
        new FunctionCallback([this, &view, name] { events.push_back(name + " changed " + view.lastKey()); }));
  }

  static HWND peerOf(Widget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
  static std::pair<DWORD, DWORD> selectionOf(Widget& widget) {
    DWORD a = 0, b = 0;
    ::SendMessageW(peerOf(widget), EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
  static std::u16string controlText(Widget& widget) {
    const HWND h = peerOf(widget);
    std::u16string text(static_cast<size_t>(::GetWindowTextLengthW(h)) + 1, u'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  void type(const std::string& text) {
    winauto::typeText(text);
    pump();
  }
  void press(int key, int modifier = 0) {
    if (modifier) winauto::keyDown(modifier);
    winauto::pressKey(key);
    if (modifier) winauto::keyUp(modifier);
    pump();
  }
  // Runs the dialog; `keys` runs once it is up, `after` once they were
  // taken, if the dialog is still up; then the dialog is dismissed.
  static void run(ModalDialog& dialog, std::function<void()> keys, std::function<void()> after = nullptr) {
    winauto::setModalHandler([&dialog, keys, after](HWND, int call) {
      if (call == 0) {
        keys();
      } else if (call == 1) {
        if (after) after();
        dialog.dismiss();
      }
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
  }

  // The gestures that run an edit widget's value events.
  std::vector<std::pair<const char*, std::function<void()>>> valueGestures() {
    return {
        {"Enter", [this] { press(VK_RETURN); }},
        {"a typed key", [this] { type("x"); }},
        {"Tab", [this] { press(VK_TAB); }},
        {"a paste",
         [this] {
           winauto::setClipboardText("14");
           press('V', VK_CONTROL);
         }},
    };
  }

  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

::testing::AssertionResult isRect(const Rect& r, double x, double y, double width, double height) {
  if (r.origin.x == x && r.origin.y == y && r.size.width == width && r.size.height == height)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", "
                                       << r.size.height << ")";
}

// --- Frames -----------------------------------------------------------------------------------

TEST_F(TextFieldTest, AFieldIsTwoPointsLargerThanItsFrameAndThreeHigherInADialog) {
  TextField field(Point(10, 10), 120, "");
  EXPECT_TRUE(isRect(field.frame(), 10, 10, 120, 18));
  EXPECT_TRUE(isRect(field.nativeFrame(), 10, 10, 122, 20));

  ModalDialog dialog("Fields", Size(300, 200));
  dialog.addWidget(&field);
  EXPECT_TRUE(isRect(field.nativeFrame(), 10, 10, 122, 23));
  EXPECT_TRUE(isRect(field.frame(), 10, 10, 120, 21));
  // The control is made again for each justification; it grows only once
  // (it used to gain 3 points at every one).
  field.setJustification(TextField::kCenter);
  field.setJustification(TextField::kRight);
  EXPECT_TRUE(isRect(field.nativeFrame(), 10, 10, 122, 23));
  EXPECT_NE(::GetWindowLongPtrW(peerOf(field), GWL_STYLE) & ES_RIGHT, 0);

  // Back in a panel it is as high as it was made.
  ContentWindow panel(300, 200);
  panel.window()->addWidget(&field);
  EXPECT_TRUE(isRect(field.nativeFrame(), 10, 10, 122, 20));
}

TEST_F(TextFieldTest, AViewKeepsCRLFInItsControlAndAnswersLineFeeds) {
  ContentWindow content(300, 200);
  TextView view(Rect(20, 20, 290, 120), "a\nb\r\nc\rd", true);
  EXPECT_TRUE(isRect(view.nativeFrame(), 20, 20, 292, 122));
  content.window()->addWidget(&view);
  EXPECT_EQ(controlText(view), u"a\r\nb\r\nc\r\nd");
  EXPECT_EQ(::SendMessageW(peerOf(view), EM_GETLINECOUNT, 0, 0), 4);
  EXPECT_EQ(view.text(), "a\nb\nc\nd");
  view.setText("x\ry");
  EXPECT_EQ(controlText(view), u"x\r\ny");
  std::unique_ptr<TextView> copy(view.clone());
  EXPECT_EQ(copy->text(), "x\ny");
  EXPECT_TRUE(copy->isEditable());
}

// --- Selection -----------------------------------------------------------------------------------

TEST_F(TextFieldTest, TheSelectionIsReadOnlyWithTheFocusAndSetInUTF16Positions) {
  ContentWindow content(300, 200);
  for (const char* text : {"abcdefgh", "\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC\xC3\x9F\xC3\xA9"}) {
    SCOPED_TRACE(text);
    TextField field(Point(10, 10), 120, text);
    TextField other(Point(10, 40), 120, "");
    content.window()->addWidget(&field);
    content.window()->addWidget(&other);
    other.focus();
    ::SendMessageW(peerOf(field), EM_SETSEL, 1, 4);
    int32_t start = -1, length = -1;
    EXPECT_FALSE(field.charSelection(start, length));
    EXPECT_EQ(start, -1);

    field.setCharSelection(2, 3);
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(selectionOf(field), std::make_pair(DWORD{2}, DWORD{5}));
    ASSERT_TRUE(field.charSelection(start, length));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(length, 3);
  }
  // Without a peer only the focus request is made, and nothing is read.
  TextField detached(Point(0, 0), 50, "text");
  detached.setCharSelection(0, 2);
  int32_t start = 0, length = 0;
  EXPECT_FALSE(detached.charSelection(start, length));
}

// --- Label links ------------------------------------------------------------------------------------

TEST_F(TextFieldTest, ALinkedLabelsClickSelectsItsFieldOrView) {
  struct Row {
    const char* name;
    bool view;
    bool enabled;
    bool selects;
  };
  for (const Row& row : {Row{"field", false, true, true}, Row{"view", true, true, true},
                         Row{"disabled label", false, false, false}}) {
    SCOPED_TRACE(row.name);
    ContentWindow content(300, 200);
    int clicks = 0;
    Label label(Point(10, 10), 60, "Days:");
    label.setClickCallback(new FunctionCallback([&clicks] { ++clicks; }));
    TextField field(Point(80, 10), 100, "90 days");
    TextView view(Rect(80, 40, 100, 60), "one\ntwo", true);
    TextField elsewhere(Point(80, 120), 100, "");
    for (Widget* w : std::initializer_list<Widget*>{&label, &field, &view, &elsewhere}) content.window()->addWidget(w);
    if (row.view)
      view.setLinkedLabel(&label);
    else
      field.setLinkedLabel(&label);
    label.setEnabled(row.enabled);
    elsewhere.focus();
    label.click();
    Widget& target = row.view ? static_cast<Widget&>(view) : static_cast<Widget&>(field);
    EXPECT_EQ(target.hasFocus(), row.selects);
    if (row.selects) {
      // The whole "one\r\ntwo" of the view's control: each line break is
      // two characters there (the selection used to stop short by one a
      // line break).
      const DWORD length = row.view ? 8 : 7;
      EXPECT_EQ(selectionOf(target), std::make_pair(DWORD{0}, length));
    }
    // The base click runs only for an enabled label.
    EXPECT_EQ(clicks, row.enabled ? 1 : 0);
  }
}

TEST_F(TextFieldTest, LinksAreKeptOnBothSidesAndGoWithEitherSide) {
  Label a(Point(0, 0), 50, "A");
  Label b(Point(0, 20), 50, "B");
  TextField field(Point(60, 0), 100, "");
  TextView view(Rect(60, 30, 100, 40), "", true);

  field.setLinkedLabel(&a);
  EXPECT_EQ(a.linkedTextField(), &field);
  EXPECT_EQ(field.linkedLabel(), &a);
  // Linked to B, the field leaves A without a link.
  b.setLinkedTextField(&field);
  EXPECT_EQ(a.linkedTextField(), nullptr);
  EXPECT_EQ(field.linkedLabel(), &b);
  // Null clears both sides.
  field.setLinkedLabel(nullptr);
  EXPECT_EQ(b.linkedTextField(), nullptr);
  EXPECT_EQ(field.linkedLabel(), nullptr);

  view.setLinkedLabel(&a);
  EXPECT_EQ(a.linkedTextView(), &view);
  view.setLinkedLabel(nullptr);
  EXPECT_EQ(a.linkedTextView(), nullptr);
  EXPECT_EQ(view.linkedLabel(), nullptr);

  // A field or view destroyed first leaves no link behind, nor does a
  // label (the sanitizer build reads any stale one).
  {
    TextField gone(Point(0, 0), 10, "");
    gone.setLinkedLabel(&a);
    TextView goneView(Rect(0, 0, 10, 10), "", false);
    goneView.setLinkedLabel(&b);
  }
  EXPECT_EQ(a.linkedTextField(), nullptr);
  EXPECT_EQ(b.linkedTextView(), nullptr);
  a.click();
  {
    Label goneLabel(Point(0, 0), 10, "");
    field.setLinkedLabel(&goneLabel);
  }
  EXPECT_EQ(field.linkedLabel(), nullptr);
}

// --- Keys in a panel ---------------------------------------------------------------------------------

TEST_F(TextFieldTest, TypingReportsEachEditWithItsKeyAndEnterCommitsOutsideModalDialogs) {
  for (int32_t kind : {Window::kPanel, Window::kFloatingDialog, Window::kBare}) {
    SCOPED_TRACE(kind);
    events.clear();
    ContentWindow content(300, 200, kind);
    TextField field(Point(10, 10), 120, "");
    watch(field, "f");
    content.window()->addWidget(&field);
    field.focus();
    type("a");
    EXPECT_EQ(events, (Events{"f changing a 0"}));
    EXPECT_EQ(field.lastKey(), "");
    events.clear();
    press(VK_RETURN);
    EXPECT_EQ(events, (Events{"f changing \n 0", "f changed \n 0"}));
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(field.text(), "a");
  }
}

TEST_F(TextFieldTest, CodeAndCreationChangeTheTextWithoutEvents) {
  ContentWindow content(300, 200);
  TextField field(Point(10, 10), 120, "start");
  TextView view(Rect(10, 40, 120, 60), "view", true);
  watch(field, "f");
  watch(view, "v");
  content.window()->addWidget(&field);
  content.window()->addWidget(&view);
  field.setText("from code");
  view.setText("from\ncode");
  field.setJustification(TextField::kCenter);
  EXPECT_EQ(events, Events{});
  EXPECT_EQ(field.text(), "from code");
}

TEST_F(TextFieldTest, TabMovesThroughTheTabOrderAndCommits) {
  ContentWindow content(300, 200);
  TextField f1(Point(10, 10), 100, "first");
  TextField f2(Point(10, 40), 100, "second");
  TextField f3(Point(10, 70), 100, "third");
  TabOrder order;
  for (TextField* f : {&f1, &f2, &f3}) {
    content.window()->addWidget(f);
    order.pushBack(f);
  }
  watch(f3, "f3");
  watch(f2, "f2");
  f3.focus();
  press(VK_TAB);
  EXPECT_EQ(events, (Events{"f3 changing \t 0", "f3 blurred", "f3 changed  0"}));
  EXPECT_TRUE(f1.hasFocus());
  EXPECT_EQ(selectionOf(f1), std::make_pair(DWORD{0}, DWORD{5}));
  EXPECT_EQ(controlText(f1), u"first");  // no tab typed

  events.clear();
  f3.focus();
  press(VK_TAB, VK_SHIFT);
  EXPECT_EQ(events.front(), "f3 changing \t 1");
  EXPECT_TRUE(f2.hasFocus());
  EXPECT_EQ(selectionOf(f2), std::make_pair(DWORD{0}, DWORD{6}));
}

TEST_F(TextFieldTest, WithoutATabOrderTabGoesToTheViewsDialogTabStops) {
  ContentWindow content(300, 200);
  TextField f1(Point(10, 10), 100, "");
  TextField f2(Point(10, 40), 100, "");
  TextField f3(Point(10, 70), 100, "");
  for (TextField* f : {&f1, &f2, &f3}) content.window()->addWidget(f);
  // The view's tab stops follow the controls' z-order, as a dialog's do.
  const HWND view = content.view();
  f2.focus();
  const HWND next = ::GetNextDlgTabItem(view, peerOf(f2), FALSE);
  const HWND previous = ::GetNextDlgTabItem(view, peerOf(f2), TRUE);
  ASSERT_NE(next, peerOf(f2));
  ASSERT_NE(previous, next);
  press(VK_TAB);
  EXPECT_EQ(::GetFocus(), next);
  f2.focus();
  press(VK_TAB, VK_SHIFT);
  EXPECT_EQ(::GetFocus(), previous);
}

// A combo box between two fields, its edit holding the focus: Tab and
// Shift+Tab go on from the combo box to the fields beside it, as from a
// field, and the next key types there; with a commit callback that
// disables or hides the combo box the same.
TEST_F(TextFieldTest, WithoutATabOrderTabFromAComboBoxGoesToTheStopsBesideIt) {
  const std::pair<const char*, std::function<void(Widget&)>> commits[] = {
      {"nothing", [](Widget&) {}},
      {"disables it", [](Widget& w) { w.setEnabled(false); }},
      {"hides it", [](Widget& w) { w.setVisible(false); }},
  };
  for (const auto& [name, act] : commits) {
    const std::function<void(Widget&)> commit = act;
    for (bool back : {false, true}) {
      SCOPED_TRACE(std::string(name) + (back ? ", Shift+Tab" : ", Tab"));
      ContentWindow content(300, 200);
      TextField f1(Point(10, 10), 100, "");
      qdn::pui::ComboBox combo(Rect(10, 40, 120, 22));
      TextField f3(Point(10, 70), 100, "");
      content.window()->addWidget(&f1);
      content.window()->addWidget(&combo);
      content.window()->addWidget(&f3);
      combo.setText("M\xc3\xb8ller \xf0\x9f\x98\x80");
      combo.setValueChangedCallback(new FunctionCallback([&combo, &commit] { commit(combo); }));
      const HWND view = content.view();
      const HWND expected = ::GetNextDlgTabItem(view, peerOf(combo), back ? TRUE : FALSE);
      ASSERT_NE(expected, peerOf(combo));
      combo.focus();
      pump();
      press(VK_TAB, back ? VK_SHIFT : 0);
      EXPECT_EQ(::GetFocus(), expected);
      type("z");
      TextField& reached = expected == peerOf(f1) ? f1 : f3;
      ASSERT_EQ(expected, peerOf(reached)) << "a field beside it";
      EXPECT_EQ(reached.text(), "z");
      EXPECT_EQ(combo.text(), "M\xc3\xb8ller \xf0\x9f\x98\x80");
      for (Widget* w : {static_cast<Widget*>(&f1), static_cast<Widget*>(&combo), static_cast<Widget*>(&f3)})
        content.window()->removeWidget(w);
    }
  }
}

// A Tab whose value event hid the window (the client's callback) moves the
// focus to no control there, through the tab order or the dialog's tab
// stops: a control that does not show takes no keys.
TEST_F(TextFieldTest, ATabWhoseValueEventHidesTheWindowGivesNoHiddenControlTheKeys) {
  for (bool ordered : {true, false}) {
    SCOPED_TRACE(ordered ? "a tab order" : "the view's tab stops");
    ContentWindow content(300, 200);
    TextField f1(Point(10, 10), 100, "first");
    TextField f2(Point(10, 40), 100, "second");
    TabOrder order;
    for (TextField* f : {&f1, &f2}) {
      content.window()->addWidget(f);
      if (ordered) order.pushBack(f);
    }
    f2.setValueChangingCallback(new FunctionCallback([&content] { ::ShowWindow(content.view(), SW_HIDE); }));
    f2.focus();
    press(VK_TAB);
    EXPECT_FALSE(f1.hasFocus());
    winauto::typeText("Z");
    pump();
    EXPECT_EQ("first", f1.text());
    EXPECT_EQ("second", f2.text());
  }
}

// Only a modifier held at the time counts: one pressed and let go before
// the key used to count as well.
TEST_F(TextFieldTest, AModifierLetGoBeforeTheKeyDoesNotCount) {
  ContentWindow content(300, 200);
  TextField field(Point(10, 10), 100, "");
  watch(field, "f");
  content.window()->addWidget(&field);
  field.focus();
  winauto::keyDown(VK_CONTROL);
  winauto::keyUp(VK_CONTROL);
  type("b");
  EXPECT_EQ(events, (Events{"f changing b 0"}));
}

TEST_F(TextFieldTest, EachValueEventIsDroppedWhileTheOthersCallbackRuns) {
  TextField field(Point(10, 10), 100, "");
  int changing = 0, changed = 0;
  field.setValueChangingCallback(new FunctionCallback([&] {
    ++changing;
    field.valueChanged();
  }));
  field.setValueChangedCallback(new FunctionCallback([&] {
    ++changed;
    field.valueChanging();
  }));
  field.valueChanging();
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 0);
  field.valueChanged();
  EXPECT_EQ(changing, 1);
  EXPECT_EQ(changed, 1);

  TextView view(Rect(0, 0, 10, 10), "", true);
  int viewChanging = 0, viewChanged = 0;
  view.setValueChangingCallback(new FunctionCallback([&] {
    ++viewChanging;
    view.valueChanged();
  }));
  view.setValueChangedCallback(new FunctionCallback([&] { ++viewChanged; }));
  view.valueChanging();
  EXPECT_EQ(viewChanging, 1);
  EXPECT_EQ(viewChanged, 0);
}

// Every editable kind (a field, a view, a combo box's edit) and every key
// that types nothing there (a control key, Ctrl+A, Escape outside a modal
// dialog, Backspace at the start, Delete at the end): no callback runs,
// and the key is no last key after it, so the next change (a Delete) and
// the next commit (the focus leaving) are told with their own key and
// modifiers. A paste is told with its key; it is then no last key either.
TEST_F(TextFieldTest, AKeyThatTypesNothingLeavesNoLastKeyForTheNextChangeOrCommit) {
  struct Kind {
    const char* name;
    std::function<Widget*(Window*)> make;
  };
  std::unique_ptr<Widget> made;
  // What each kind's value events heard (the last key and modifiers read
  // inside the callback); the kind's last key and modifiers now.
  std::function<std::string()> lastKey;
  std::function<int32_t()> lastModifiers;
  auto hear = [this](const std::string& what) { events.push_back(what); };
  // A field's or a combo box's value events, with the key and modifiers.
  auto hearKeys = [hear](auto* widget) {
    widget->setValueChangingCallback(new FunctionCallback([widget, hear] {
      hear("w changing " + widget->lastKey() + " " + std::to_string(widget->lastKeyModifiers()));
    }));
    widget->setValueChangedCallback(new FunctionCallback([widget, hear] {
      hear("w changed " + widget->lastKey() + " " + std::to_string(widget->lastKeyModifiers()));
    }));
  };
  const Kind kinds[] = {
      {"a text field",
       [&](Window* window) {
         auto* field = new TextField(Point(10, 10), 120, "");
         made.reset(field);
         hearKeys(field);
         lastKey = [field] { return field->lastKey(); };
         lastModifiers = [field] { return field->lastKeyModifiers(); };
         window->addWidget(field);
         return field;
       }},
      {"a text view",
       [&](Window* window) {
         auto* view = new TextView(Rect(10, 10, 200, 60), "", true);
         made.reset(view);
         view->setValueChangingCallback(
             new FunctionCallback([view, hear] { hear("w changing " + view->lastKey() + " 0"); }));
         view->setValueChangedCallback(
             new FunctionCallback([view, hear] { hear("w changed " + view->lastKey() + " 0"); }));
         lastKey = [view] { return view->lastKey(); };
         lastModifiers = [] { return 0; };
         window->addWidget(view);
         return view;
       }},
      {"a combo box's edit",
       [&](Window* window) {
         auto* combo = new qdn::pui::ComboBox(Rect(10, 10, 120, 22));
         made.reset(combo);
         hearKeys(combo);
         lastKey = [combo] { return combo->lastKey(); };
         lastModifiers = [combo] { return combo->lastKeyModifiers(); };
         window->addWidget(combo);
         return combo;
       }},
  };
  struct Key {
    const char* name;
    // Where the caret stands in "abc" before the key.
    int32_t caret;
    int key, modifier;
  };
  const Key keys[] = {
      {"Ctrl+C", 1, 'C', VK_CONTROL}, {"Ctrl+A", 1, 'A', VK_CONTROL}, {"Ctrl+B", 1, 'B', VK_CONTROL},
      {"Escape", 1, VK_ESCAPE, 0},    {"Backspace at the start", 0, VK_BACK, 0},
      {"Delete at the end", 3, VK_DELETE, 0},
  };
  // The edit's own selection: the caret at `at`, with the focus.
  auto caretAt = [](Widget* widget, int32_t at) {
    if (auto* field = dynamic_cast<TextField*>(widget)) field->setCharSelection(at, 0);
    if (auto* view = dynamic_cast<TextView*>(widget)) view->setCharSelection(at, 0);
    if (auto* combo = dynamic_cast<qdn::pui::ComboBox*>(widget)) combo->setSelection(at, 0);
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ContentWindow content(300, 200);
    TextField other(Point(10, 120), 100, "");
    content.window()->addWidget(&other);
    Widget* widget = kind.make(content.window());
    for (const Key& key : keys) {
      SCOPED_TRACE(key.name);
      widget->setText("abc");
      caretAt(widget, key.caret);
      pump();
      events.clear();
      press(key.key, key.modifier);
      EXPECT_EQ(events, Events{}) << "the key typed nothing";
      EXPECT_EQ(lastKey(), "");
      EXPECT_EQ(lastModifiers(), 0);
      caretAt(widget, 0);
      press(VK_DELETE);
      other.focus();
      pump();
      EXPECT_EQ(widget->text(), "bc");
      EXPECT_EQ(events, (Events{"w changing  0", "w changed  0"})) << "a Delete, then the focus leaving";
    }
    // A paste is told with its key, and leaves none after it.
    widget->setText("3");
    caretAt(widget, 1);
    pump();
    winauto::setClipboardText("14");
    events.clear();
    press('V', VK_CONTROL);
    EXPECT_EQ(widget->text(), "314");
    // (A view keeps no modifiers.)
    const std::string ctrl = dynamic_cast<TextView*>(widget) ? "0" : "4";
    EXPECT_EQ(events, (Events{"w changing \x16 " + ctrl}));
    EXPECT_EQ(lastKey(), "");
    EXPECT_EQ(lastModifiers(), 0);
    content.window()->removeWidget(widget);
    content.window()->removeWidget(&other);
    made.reset();
  }
}

// The edit widgets, each holding "ab", and the setters of their two value
// callbacks.
struct EditKind {
  const char* name;
  std::function<Widget*()> make;
};
std::vector<EditKind> editKinds() {
  return {
      {"a text field", [] { return new TextField(Point(10, 10), 120, "ab"); }},
      {"a text view", [] { return new TextView(Rect(10, 10, 200, 60), "ab", true); }},
      {"a combo box", [] {
         auto* combo = new qdn::pui::ComboBox(Rect(10, 10, 120, 22));
         combo->setText("ab");
         return combo;
       }},
  };
}
using ValueSetter = std::function<void(Widget*, qdn::core::Callback*)>;
std::vector<std::pair<const char*, ValueSetter>> valueSetters() {
  return {
      {"value changing",
       [](Widget* w, qdn::core::Callback* c) { dynamic_cast<qdn::pui::ValueChangingWidget*>(w)->setValueChangingCallback(c); }},
      {"value changed",
       [](Widget* w, qdn::core::Callback* c) { dynamic_cast<qdn::pui::ValueChangedWidget*>(w)->setValueChangedCallback(c); }},
  };
}

// Each edit widget's value callbacks delete the widget, as a client does
// that closes a form once a value is in: on Enter, a typed key, Tab or a
// paste (or, for the event the key does not run, the focus leaving after
// it). The callback runs once, nothing of the widget or its control is
// touched after it (under valgrind or the address sanitizer, a use of
// either is a use of freed memory), and the next key goes to the next
// focus.
TEST_F(TextFieldTest, AnEditWidgetDeletedByItsValueCallbackIsTouchedNoMore) {
  for (const EditKind& kind : editKinds()) {
    for (const auto& [callback, set] : valueSetters()) {
      for (const auto& [gesture, act] : valueGestures()) {
        SCOPED_TRACE(std::string(kind.name) + ", " + callback + ", " + gesture);
        ContentWindow content(300, 200);
        TextField next(Point(10, 120), 100, "");
        content.window()->addWidget(&next);
        Widget* widget = kind.make();
        content.window()->addWidget(widget);
        int runs = 0;
        set(widget, new FunctionCallback([&runs, &widget] {
          ++runs;
          delete widget;
          widget = nullptr;
        }));
        widget->focus();
        pump();
        act();
        // The focus leaving commits what the gesture did not.
        next.focus();
        pump();
        // A view types no tab and changes nothing on Tab.
        const bool changes = !(dynamic_cast<TextView*>(widget) && std::string(gesture) == "Tab" &&
                               std::string(callback) == "value changing");
        EXPECT_EQ(changes ? 1 : 0, runs);
        EXPECT_EQ(changes, widget == nullptr);
        type("z");
        EXPECT_EQ(next.text(), "z") << "the next key went to the next focus";
        delete widget;
        content.window()->removeWidget(&next);
      }
    }
  }
}

// Each edit widget's value callbacks act on the widget itself, as clients
// do: the text set anew (mixed text), the widget disabled, hidden or taken
// out of its window, on Enter, a typed key, Tab or a paste (or the focus
// leaving after it). The widget keeps what the callback made of it, its
// control shows the same text, and no key after reaches a widget that was
// disabled, hidden or taken out (under the address sanitizer, a control
// destroyed under its own message and touched after is a use of freed
// memory).
TEST_F(TextFieldTest, AnEditWidgetChangedByItsOwnValueCallbackKeepsTheChange) {
  const std::string mixed = "Stra\xc3\x9f" "e \xf0\x9f\x98\x80 \xe6\x9d\xb1";
  struct Act {
    const char* name;
    std::function<void(Widget*, Window*)> act;
    bool takesKeys;
  };
  const Act acts[] = {
      {"sets its text", [&mixed](Widget* w, Window*) { w->setText(mixed); }, true},
      {"disables it", [](Widget* w, Window*) { w->setEnabled(false); }, false},
      {"hides it", [](Widget* w, Window*) { w->setVisible(false); }, false},
      {"takes it out of its window", [](Widget* w, Window* window) { window->removeWidget(w); }, false},
  };
  for (const EditKind& kind : editKinds()) {
    for (const auto& [callback, set] : valueSetters()) {
      for (const Act& act : acts) {
        for (const auto& [gesture, go] : valueGestures()) {
          SCOPED_TRACE(std::string(kind.name) + ", " + callback + " " + act.name + ", " + gesture);
          ContentWindow content(300, 200);
          TextField next(Point(10, 120), 100, "");
          content.window()->addWidget(&next);
          std::unique_ptr<Widget> widget(kind.make());
          content.window()->addWidget(widget.get());
          int runs = 0;
          Window* window = content.window();
          Widget* w = widget.get();
          set(w, new FunctionCallback([&runs, &act, w, window] {
            if (runs++ == 0) act.act(w, window);
          }));
          w->focus();
          pump();
          go();
          if (!act.takesKeys && runs > 0) {
            const std::string before = w->text();
            type("z");
            EXPECT_EQ(before, w->text()) << "no key reaches it";
          }
          next.focus();
          pump();
          const bool ran = !(dynamic_cast<TextView*>(w) && std::string(gesture) == "Tab" &&
                             std::string(callback) == "value changing");
          if (!ran) {
            content.window()->removeWidget(&next);
            if (w->window()) content.window()->removeWidget(w);
            continue;
          }
          EXPECT_LE(1, runs);
          if (act.takesKeys) {
            EXPECT_EQ(mixed, w->text());
            ASSERT_NE(nullptr, w->platformWidget());
            EXPECT_EQ(winauto::utf16(mixed), controlText(*w));
          }
          if (w->window()) content.window()->removeWidget(w);
          content.window()->removeWidget(&next);
        }
      }
    }
  }
}

// --- Keys in a modal dialog ---------------------------------------------------------------------------

TEST_F(TextFieldTest, EnterAndEscapeInAModalDialogPressOkAndCancel) {
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    SCOPED_TRACE(key);
    events.clear();
    ModalDialog dialog("Fields", Size(300, 200));
    TextField field(Point(10, 10), 120, "x");
    watch(field, "f");
    dialog.addWidget(&field);
    run(dialog, [key] { winauto::pressKey(key); });
    EXPECT_EQ(dialog.result(), key == VK_RETURN ? 1 : 2);
    for (const std::string& e : events) EXPECT_EQ(e.find("changed \n"), std::string::npos) << e;
    EXPECT_EQ(field.text(), "x");
  }
}

TEST_F(TextFieldTest, AViewInAModalDialogTakesEnterAsALineBreak) {
  ModalDialog dialog("Fields", Size(300, 200));
  TextView view(Rect(10, 10, 200, 100), "ab", true);
  watch(view, "v");
  dialog.addWidget(&view);
  bool shownAfter = false;
  run(
      dialog,
      [&] {
        view.setCharSelection(2, 0);
        winauto::pressKey(VK_RETURN);
        winauto::typeText("c");
      },
      [&] { shownAfter = dialog.isShown(); });
  EXPECT_TRUE(shownAfter);
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_EQ(view.text(), "ab\nc");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "v changing \n");
  EXPECT_EQ(events[1], "v changing c");
}

// --- Text view keys ------------------------------------------------------------------------------------

TEST_F(TextFieldTest, AViewIgnoresTabAndSelectsAllOnCtrlA) {
  ContentWindow content(300, 200);
  TextView view(Rect(10, 10, 200, 100), "one\ntwo", true);
  TextField after(Point(10, 120), 100, "");
  content.window()->addWidget(&view);
  content.window()->addWidget(&after);
  view.setCharSelection(1, 0);
  press(VK_TAB);
  EXPECT_TRUE(view.hasFocus());
  EXPECT_EQ(view.text(), "one\ntwo");
  press('A', VK_CONTROL);
  EXPECT_EQ(selectionOf(view), std::make_pair(DWORD{0}, DWORD{8}));
  EXPECT_EQ(view.text(), "one\ntwo");
}

TEST_F(TextFieldTest, AReadOnlyViewIgnoresTypingButNotCode) {
  ContentWindow content(300, 200);
  TextView view(Rect(10, 10, 200, 100), "fixed", false);
  EXPECT_FALSE(view.isEditable());
  content.window()->addWidget(&view);
  EXPECT_NE(::GetWindowLongPtrW(peerOf(view), GWL_STYLE) & ES_READONLY, 0);
  view.focus();
  type("zz");
  press(VK_BACK);
  EXPECT_EQ(view.text(), "fixed");
  view.setText("changed");
  EXPECT_EQ(view.text(), "changed");
}

// --- The client area, colours and border ----------------------------------------------------------------

// The client area's left edge in the control, in pixels.
LONG clientLeft(HWND control) {
  POINT origin{0, 0};
  ::ClientToScreen(control, &origin);
  RECT outer{};
  ::GetWindowRect(control, &outer);
  return origin.x - outer.left;
}

TEST_F(TextFieldTest, TheFieldsTextStartsFurtherInForTheLargerLanguages) {
  struct Row {
    double scale;
    int language;
    LONG left;
  };
  for (const Row& row : {Row{1.0, 9, 4}, Row{1.0, 1, 3}, Row{2.0, 9, 8}, Row{2.5, 10, 10}, Row{2.5, 4, 8}}) {
    SCOPED_TRACE(std::to_string(row.scale) + " / " + std::to_string(row.language));
    setUIScale(row.scale);
    vhost::Application::instance().setUILanguage("xx_XX", row.language);
    ContentWindow content(300, 200);
    TextField field(Point(10, 10), 120, "text");
    content.window()->addWidget(&field);
    EXPECT_EQ(clientLeft(peerOf(field)), row.left);
  }
  vhost::Application::instance().setUILanguage("en_US", 4);
}

// How far the theme's fill reaches into a control from its left edge on
// its middle row, read from what WM_PRINT paints of its frame over a
// canvas of another colour.
int bandReach(HWND control) {
  RECT outer{};
  ::GetWindowRect(control, &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  HBRUSH marker = ::CreateSolidBrush(RGB(255, 0, 255));
  ::FillRect(dc, &all, marker);
  ::SendMessageW(control, WM_PRINT, reinterpret_cast<WPARAM>(dc), PRF_NONCLIENT);
  int reach = 0;
  for (int x = 2; x < width / 2; ++x) {
    if ((::GetPixel(dc, x, height / 2) & 0xFFFFFF) == RGB(255, 0, 255)) break;
    reach = x - 1;
  }
  ::SelectObject(dc, old);
  ::DeleteObject(marker);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::ReleaseDC(nullptr, screen);
  return reach;
}

TEST_F(TextFieldTest, TheMarginBandsGrowWithTheScale) {
  struct Row {
    double scale;
    bool view;
    int band;
  };
  for (const Row& row : {Row{1.0, false, 3}, Row{2.0, false, 6}, Row{2.5, false, 10}, Row{2.5, true, 8}}) {
    SCOPED_TRACE(std::to_string(row.scale) + (row.view ? " view" : " field"));
    setUIScale(row.scale);
    ContentWindow content(300, 200);
    TextField field(Point(10, 10), 120, "");
    TextView view(Rect(10, 40, 120, 60), "", true);
    Widget& widget = row.view ? static_cast<Widget&>(view) : static_cast<Widget&>(field);
    content.window()->addWidget(&widget);
    EXPECT_EQ(bandReach(peerOf(widget)), row.band);
  }
}

TEST_F(TextFieldTest, ColoursFollowTheThemeAndTheEnabledState) {
  struct Row {
    const char* name;
    bool dark;
    bool enabled;
    bool readOnlyView;
  };
  for (const Row& row : {Row{"dark, disabled", true, false, false}, Row{"light, disabled", false, false, false},
                         Row{"dark, enabled", true, true, false}, Row{"light, read-only view", false, true, true}}) {
    SCOPED_TRACE(row.name);
    vhost::Application::instance().setDarkTheme(row.dark);
    AIThemeColor red{1.0, 0.2, 0.3, 0.3};
    vhost::Application::instance().setThemeColor(true, 10, red);
    ContentWindow content(300, 200);
    TextField field(Point(10, 10), 120, "text");
    TextView view(Rect(10, 40, 120, 60), "text", false);
    Widget& widget = row.readOnlyView ? static_cast<Widget&>(view) : static_cast<Widget&>(field);
    content.window()->addWidget(&widget);
    widget.setEnabled(row.enabled);

    Color expected(1, 1, 1, 1);
    if (row.dark) expected = Color(128 / 255.0 + 0.2, 128 / 255.0 + 0.2, 128 / 255.0 + 0.2, 1);
    if (!row.enabled) expected.darken(row.dark ? 0.25 : 0.17);
    auto* peer = dynamic_cast<qdn::pui::__WinMfcEditBase*>(widget.platformWidget());
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->background().packedRGB(), expected.packedRGB());
    // What the control paints at its middle, inside the border.
    winauto::paintWindows(content.view());
    RECT r{};
    ::GetClientRect(peerOf(widget), &r);
    EXPECT_EQ(qdntest::pixelAt(peerOf(widget), r.right - 2, r.bottom - 2), qdntest::paintedRGB(expected));
    if (!row.enabled) {
      // The disabled text colour is the theme's role 50, which the host
      // gives as its disabled edit text colour.
      HDC dc = ::GetDC(peerOf(widget));
      ::SendMessageW(content.view(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(peerOf(widget)));
      AIThemeColor role50{};
      ASSERT_TRUE(vhost::Application::instance().themeColor(true, kAIThemeDisabledEditTextColor, role50));
      EXPECT_EQ(::GetTextColor(dc) & 0xFFFFFF, Color(role50.red, role50.green, role50.blue, 1).packedRGB() & 0xFFFFFF);
      ::ReleaseDC(peerOf(widget), dc);
    }
  }
}

TEST_F(TextFieldTest, TheFocusedFieldHasAnAccentRing) {
  ContentWindow content(300, 200);
  TextField field(Point(10, 10), 120, "text");
  TextField other(Point(10, 40), 120, "");
  content.window()->addWidget(&field);
  content.window()->addWidget(&other);
  field.focus();
  winauto::paintWindows(content.view());
  RECT outer{};
  ::GetWindowRect(peerOf(field), &outer);
  const int h = outer.bottom - outer.top;
  POINT origin{0, 0};
  ::ClientToScreen(peerOf(field), &origin);
  // Window (1, h / 2), in client coordinates.
  const int x = outer.left + 1 - origin.x, y = outer.top + h / 2 - origin.y;
  const auto accent = qdn::pui::__themeColor(qdn::aip::Illustrator::kPanelColors, 70);
  EXPECT_EQ(qdntest::pixelAt(peerOf(field), x, y), qdntest::paintedRGB(accent));
  other.focus();
  winauto::paintWindows(content.view());
  EXPECT_NE(qdntest::pixelAt(peerOf(field), x, y), qdntest::paintedRGB(accent));
}

// --- Drops --------------------------------------------------------------------------------------------

TEST_F(TextFieldTest, DroppedTextReachesADroppableField) {
  for (bool droppable : {true, false}) {
    SCOPED_TRACE(droppable);
    ContentWindow content(300, 200);
    TextField field(Point(10, 10), 120, "");
    field.setDroppable(droppable);
    std::string dropped;
    field.setDropCallback(new FunctionCallback([&] { dropped = field.droppedText(); }));
    content.window()->addWidget(&field);
    const DWORD effect = winauto::dropText(peerOf(field), 5, 5, "gr\xC3\xBC\xC3\x9F");
    EXPECT_EQ(effect, droppable ? static_cast<DWORD>(DROPEFFECT_COPY) : 0u);
    EXPECT_EQ(dropped, droppable ? "gr\xC3\xBC\xC3\x9F" : "");
  }
}

}  // namespace qdnpuiTextFieldTest
}  // namespace
