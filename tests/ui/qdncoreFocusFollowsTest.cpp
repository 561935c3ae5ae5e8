// The keyboard focus follows a control made again. A widget whose own
// event takes it out of its window and adds it again, moves it into another
// window, or makes its control again through a setter gets a new native
// control: when the old one had the focus, the new one has it after the
// event, so that the keys the user types next reach the widget and not
// nowhere. And a stepper whose press hides its window leaves the focus
// alone: a hidden control takes no keys.

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreColorWell.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "vhLoop.h"

namespace {
namespace qdncoreFocusFollowsTest {

using qdn::core::Callback;
using qdn::core::FloatingDialog;
using qdn::core::Point;
using qdn::core::Rect;
using qdn::core::Size;
using qdn::core::Widget;
using qdntest::FunctionCallback;
using qdntest::focusIn;
using qdntest::peerOf;

void pumpInput() {
  vhost::Loop::instance().pump();
}

// A kind of widget, the event of its own that runs a client callback, and
// what the user does for it; `typed` is true where the user's keys go into
// the widget's text.
struct Kind {
  const char* name;
  std::function<Widget*()> make;
  std::function<void(Widget&, const Callback&)> set;
  std::function<void(HWND)> fire;
  bool typed = false;
  bool remakes = false;  // a setter makes its control again
  // The press gives the focus before the callback runs; a stepper takes
  // it after its callback.
  bool focusFirst = true;
};

void typeInto(HWND peer) {
  winauto::click(peer);
  pumpInput();
  winauto::typeText("x");
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {"text field", [] { return new qdn::core::TextField(Point(10, 10), "", 120); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::TextField&>(w).setValueChangingCallback(&c); },
       typeInto, true, true},
      {"text view", [] { return new qdn::core::TextView(Rect(10, 10, 160, 60), "", true); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::TextView&>(w).setValueChangingCallback(&c); },
       typeInto, true, true},
      {"combo box",
       [] {
         return new qdn::core::ComboBox(Rect(10, 10, 120, 22),
                                        {qdn::core::PopupEntry("a", "Alpha"), qdn::core::PopupEntry("b", "Beta")});
       },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::ComboBox&>(w).setValueChangingCallback(&c); },
       typeInto, true},
      {"check box",
       [] { return new qdn::core::Checkbox(Point(10, 10), "Go", 80, qdn::core::CheckStateUnchecked); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::Checkbox&>(w).setClickCallback(&c); },
       [](HWND peer) { winauto::click(peer); }},
      {"custom widget", [] { return new qdn::core::CustomWidget(Rect(10, 10, 100, 60)); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::CustomWidget&>(w).setMouseDownCallback(&c); },
       [](HWND peer) { winauto::click(peer, 10, 10); }},
      {"stepper", [] { return new qdn::core::Stepper(Rect(10, 10, 12, 20)); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::Stepper&>(w).setUpCallback(&c); },
       [](HWND peer) { winauto::click(peer, 5, 3); }, false, false, false},
      {"slider", [] { return new qdn::core::Slider(Rect(10, 10, 120, 20), 0.5); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::Slider&>(w).setValueChangingCallback(&c); },
       [](HWND peer) { winauto::dragTrackbarThumb(peer, 20); }},
      {"colour well", [] { return new qdn::core::ColorWell(Rect(10, 10, 30, 20)); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::ColorWell&>(w).setValueChangedCallback(&c); },
       [](HWND peer) { winauto::click(peer); }},
  };
  return list;
}

struct Form {
  FloatingDialog window{"Form", Size(300, 200)};
  FloatingDialog other{"Other", Size(300, 200)};
  qdn::core::Button elsewhere{Point(10, 160), "Elsewhere", 80};
};

// What the callback does with its widget.
struct Step {
  const char* name;
  std::function<void(Form&, Widget&)> take;
  bool needsRemake = false;
};

const std::vector<Step>& steps() {
  static const std::vector<Step> list = {
      {"removes it and adds it again",
       [](Form& f, Widget& w) {
         f.window.removeWidget(w);
         f.window.addWidget(w);
       }},
      {"moves it into another window",
       [](Form& f, Widget& w) {
         f.window.removeWidget(w);
         f.other.addWidget(w);
       }},
      {"makes its control again through a setter",
       [](Form&, Widget& w) {
         dynamic_cast<qdn::core::__EditWidget&>(w).setJustification(qdn::core::LabelJustificationRight);
       },
       true},
  };
  return list;
}

class FocusFollows : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::releaseAllKeys();
    CorePlugin::TearDown();
  }
};

TEST_F(FocusFollows, AControlMadeAgainByItsOwnEventKeepsTheFocusItHad) {
  for (const Kind& kind : kinds()) {
    for (const Step& step : steps()) {
      if (step.needsRemake && !kind.remakes) continue;
      SCOPED_TRACE(std::string("a ") + kind.name + "'s event " + step.name);
      Form form;
      std::unique_ptr<Widget> widget(kind.make());
      ASSERT_TRUE(form.window.addWidget(*widget));
      ASSERT_TRUE(form.window.addWidget(form.elsewhere));
      form.other.show();
      ::SetWindowPos(form.other.platformWindow()->GetSafeHwnd(), nullptr, 700, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      form.window.show();
      int calls = 0;
      bool hadFocus = false;
      const FunctionCallback callback([&] {
        if (++calls > 1) return;
        hadFocus = focusIn(peerOf(*widget));
        step.take(form, *widget);
      });
      kind.set(*widget, callback);
      const HWND before = peerOf(*widget);
      kind.fire(before);
      pumpInput();
      vhost::Loop::instance().advance(1000);
      ASSERT_GE(calls, 1);
      EXPECT_EQ(hadFocus, kind.focusFirst) << "the control had the focus when its callback ran";
      const HWND after = peerOf(*widget);
      ASSERT_NE(after, before) << "a new control";
      EXPECT_TRUE(focusIn(after)) << "the new control has the focus";
      EXPECT_TRUE(widget->hasFocus());
      if (kind.typed) {
        // The next key goes where the caret was, after the first (a combo
        // box made again shows its entry's text, not what was typed).
        const std::string first = widget->text();
        const bool edit = kind.name != std::string("combo box");
        if (edit) EXPECT_EQ(first, "x");
        winauto::typeText("y");
        pumpInput();
        if (edit)
          EXPECT_EQ(widget->text(), "xy") << "the next key reached the widget after the first";
        else
          EXPECT_NE(widget->text().find('y'), std::string::npos) << "the next key reached the widget: " << widget->text();
      }
      widget.reset();
      vhost::Loop::instance().advance(1000);
    }
  }
}

// Fields A, B and C; B adds itself again as the user types in it. The keys
// typed after that still go into B, and none into A or C.
TEST_F(FocusFollows, TheNextKeyReachesAFieldThatAddedItselfAgainWhileTheUserTyped) {
  Form form;
  qdn::core::TextField a(Point(10, 10), "", 120), b(Point(10, 40), "", 120), c(Point(10, 70), "", 120);
  for (qdn::core::TextField* field : {&a, &b, &c}) ASSERT_TRUE(form.window.addWidget(*field));
  int changes = 0;
  const FunctionCallback again([&] {
    if (++changes > 1) return;
    form.window.removeWidget(b);
    form.window.addWidget(b);
  });
  b.setValueChangingCallback(&again);
  form.window.show();
  winauto::click(peerOf(b));
  pumpInput();
  winauto::typeText("x");
  pumpInput();
  ASSERT_EQ(changes, 1);
  winauto::typeText("yz");
  pumpInput();
  EXPECT_EQ(changes, 3) << "B reported the keys typed after it was made again";
  EXPECT_EQ(a.text(), "");
  EXPECT_EQ(c.text(), "");
  EXPECT_EQ(b.text(), "xyz");
  EXPECT_TRUE(b.hasFocus());
}

// A field that makes its control again at every key the user types (a new
// justification, or out of its window and in again), with and without
// reading its text first: the user's text, caret and Tab go on as in a
// field that stayed, and the blur runs once, when the user leaves it, not
// while the field is made again.
TEST_F(FocusFollows, AFieldMadeAgainByEachKeyKeepsTheTextTheCaretTheTabAndTheBlur) {
  struct Remake {
    const char* name;
    std::function<void(Form&, qdn::core::TextField&, int call)> take;
    // Each removal of the focused field blurs it (the client took it
    // away), once the removal is whole.
    bool blursAtEachRemoval = false;
  };
  const std::vector<Remake> remakes = {
      {"a new justification",
       [](Form&, qdn::core::TextField& field, int call) {
         field.setJustification(call % 2 ? qdn::core::LabelJustificationRight : qdn::core::LabelJustificationLeft);
       }},
      {"out of its window and in again",
       [](Form& form, qdn::core::TextField& field, int) {
         form.window.removeWidget(field);
         form.window.addWidget(field);
       },
       true},
  };
  for (const Remake& remake : remakes) {
    for (const bool reads : {false, true}) {
      SCOPED_TRACE(std::string(remake.name) + (reads ? ", the text read first" : ""));
      int changes = 0;
      int blurs = 0;
      Form form;
      qdn::core::TextField field(Point(10, 10), "", 120);
      qdn::core::TextField next(Point(10, 40), "", 120);
      ASSERT_TRUE(form.window.addWidget(field));
      ASSERT_TRUE(form.window.addWidget(next));
      form.window.show();
      const FunctionCallback each([&] {
        if (reads) field.text();
        remake.take(form, field, ++changes);
      });
      const FunctionCallback blur([&] { ++blurs; });
      field.setValueChangingCallback(&each);
      field.setBlurCallback(blur);
      winauto::click(peerOf(field));
      pumpInput();
      winauto::typeText("abc");
      pumpInput();
      EXPECT_EQ(changes, 3);
      EXPECT_EQ(field.text(), "abc");
      int32_t start = -1;
      int32_t length = -1;
      EXPECT_TRUE(field.charSelection(start, length));
      EXPECT_EQ(start, 3) << "the caret after the text typed";
      EXPECT_EQ(length, 0);
      EXPECT_EQ(blurs, remake.blursAtEachRemoval ? 3 : 0) << "no blur while the field was made again";
      // Tab reports a change of its own, which makes the control again.
      const int typingBlurs = blurs;
      winauto::pressKey(VK_TAB);
      pumpInput();
      EXPECT_EQ(changes, 4);
      EXPECT_TRUE(next.hasFocus()) << "Tab moved on from the field";
      EXPECT_FALSE(field.hasFocus());
      EXPECT_EQ(blurs - typingBlurs, remake.blursAtEachRemoval ? 2 : 1) << "the blur ran as the user left the field";
      EXPECT_EQ(field.text(), "abc");
      vhost::Loop::instance().advance(1000);
    }
  }
}

// A stepper whose up callback hides its floating dialog, or destroys it:
// the focus does not go into the hidden dialog, which does not become the
// active window again.
TEST_F(FocusFollows, AStepperWhosePressHidesItsWindowLeavesTheFocusOutOfIt) {
  for (bool destroys : {false, true}) {
    SCOPED_TRACE(destroys ? "destroys its dialog" : "hides its dialog");
    Form form;
    qdn::core::Stepper stepper(Rect(10, 10, 12, 20));
    ASSERT_TRUE(form.window.addWidget(stepper));
    ASSERT_TRUE(form.window.addWidget(form.elsewhere));
    form.other.show();
    form.window.show();
    const HWND dialog = form.window.platformWindow()->GetSafeHwnd();
    int calls = 0;
    const FunctionCallback hide([&] {
      ++calls;
      if (destroys)
        form.window.destroy();
      else
        form.window.hide();
    });
    stepper.setUpCallback(&hide);
    winauto::click(peerOf(stepper), 5, 3);
    pumpInput();
    vhost::Loop::instance().advance(1000);
    EXPECT_EQ(calls, 1);
    const HWND focus = ::GetFocus();
    EXPECT_FALSE(focus && ::IsWindow(dialog) && (focus == dialog || ::IsChild(dialog, focus)))
        << "the focus went into the hidden dialog";
    EXPECT_FALSE(stepper.hasFocus());
    if (::IsWindow(dialog)) {
      EXPECT_FALSE(::IsWindowVisible(dialog));
      EXPECT_NE(::GetActiveWindow(), dialog);
    }
  }
}

}  // namespace qdncoreFocusFollowsTest
}  // namespace
