// The controls act on what the user did, through the UI API in the test's
// own process beside the simulated host: a release is a click only on the
// control its press was made on; a popup menu's and a combo box's choice
// stays on its row through the row edits, before and after the control
// shows; a value the program sets after the user's input is the value, in
// every kind of window; a text field's duplicate holds what the user typed.

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreBox.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreColorWell.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreLabel.h"
#include "qdncoreListView.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncorePopupMenu.h"
#include "qdncoreRadioButton.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreWebView.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiEntriesWidget.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidgetEvents.h"
#include "vhColorPicker.h"
#include "vhLoop.h"

namespace {
namespace qdncoreUserActsTest {

using namespace qdntest::uinames;
using qdn::core::ComboBox;
using qdn::core::PopupEntry;
using qdn::core::PopupMenu;
using Heard = std::vector<std::string>;

POINT middle(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return POINT{r.right / 2, r.bottom / 2};
}

class UserActs : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    winauto::releaseAllKeys();
    CorePlugin::TearDown();
  }
  static Panel makePanel() { return Panel("Form", Size(300, 200), false, false, qdn::core::ImageIDs()); }
};

// --- A release after a press elsewhere -------------------------------------------------------

// A widget of every public kind the toolkit has, at (10, 10) in a window
// of 300 by 200 points; `toolkit` keeps a toolkit object that a kind without
// a public constructor wraps.
Widget* makeKind(qdn::core::WidgetType type, std::unique_ptr<qdn::pui::Widget>& toolkit) {
  using namespace qdn::core;
  const Rect frame(10, 10, 120, 40);
  switch (type) {
    case WidgetTypeBox: return new Box(frame, "Box");
    case WidgetTypeButton: return new Button(Point(10, 10), "Go", 80);
    case WidgetTypeCheckbox: return new Checkbox(Point(10, 10), "Check", 80, CheckStateUnchecked);
    case WidgetTypeColumnView: return new ColumnView(frame, {"Name"}, true, {100});
    case WidgetTypeComboBox: return new ComboBox(Rect(10, 10, 120, 22), {PopupEntry("a", "Alpha")});
    case WidgetTypeColorWell: return new ColorWell(Rect(10, 10, 40, 20));
    case WidgetTypeCustomWidget: return new CustomWidget(frame);
    case WidgetTypeDivider: return new Divider();
    case WidgetTypeHierarchicalColumnView: {
      auto* view = new qdn::pui::HierColumnView(qdn::aip::Rect(10, 10, 120, 40), 1, true);
      toolkit.reset(view);
      return __wrapAs<HierarchicalColumnView>(view);
    }
    case WidgetTypeHierarchicalView: return new HierarchicalView(frame);
    case WidgetTypeLabel: return new Label(Point(10, 10), "Label", 80);
    case WidgetTypeListView: return new ListView(frame);
    case WidgetTypePopupMenu: return new PopupMenu(Rect(10, 10, 120, 22), {PopupEntry("a", "Alpha")});
    case WidgetTypeRadioButton: return new RadioButton(Point(10, 10), "Radio", 80, CheckStateUnchecked);
    case WidgetTypeSlider: return new Slider(Rect(10, 10, 120, 20), 0.5);
    case WidgetTypeStepper: return new Stepper(Rect(10, 10, 12, 20));
    case WidgetTypeTextField: return new TextField(Point(10, 10), "Text", 80);
    case WidgetTypeTextView: return new TextView(frame, "Text", true);
    case WidgetTypeWebView: return new WebView(frame);
    default: return nullptr;
  }
}

// What the toolkit did with a release over the widget: a click (its click
// source), a mouse-up (the custom widget's callback), a new check state,
// the host's colour picker run.
struct Listener {
  Widget& widget;
  qdn::pui::Widget* toolkit;
  Heard heard;
  FunctionCallback up{[this] { heard.push_back("mouse-up"); }};
  int state = 0;

  Listener(Widget& widget) : widget(widget), toolkit(qdn::core::__toolkitObject(widget)) {
    if (auto* custom = dynamic_cast<qdn::core::CustomWidget*>(&widget)) custom->setMouseUpCallback(&up);
    reset();
  }
  int stateNow() const {
    if (auto* box = dynamic_cast<qdn::pui::Checkbox*>(toolkit)) return box->state();
    if (auto* radio = dynamic_cast<qdn::pui::RadioButton*>(toolkit)) return radio->state();
    return 0;
  }
  // Each step begins with the check off.
  void reset() {
    if (auto* box = dynamic_cast<qdn::pui::Checkbox*>(toolkit)) box->setState(0);
    if (auto* radio = dynamic_cast<qdn::pui::RadioButton*>(toolkit)) radio->setState(0);
    heard.clear();
    state = stateNow();
    vhost::ColorPicker::instance().reset();
    qdn::pui::uiGlobals()->clickWidget = nullptr;
  }
  Heard taken() {
    Heard all = heard;
    if (qdn::pui::currentClickWidget() == toolkit) all.push_back("click");
    if (stateNow() != state) all.push_back("state " + std::to_string(stateNow()));
    for (int i = 0; i < vhost::ColorPicker::instance().runs(); ++i) all.push_back("picker");
    reset();
    return all;
  }
};

// Every kind whose control reports a release to its widget (a click, a
// mouse-up): the kinds come from the public widget types the toolkit's type
// codes have, and each of them whose toolkit class takes clicks or mouse
// events, with a control that is no drop-down list, is a row. A release
// over the control after a press made elsewhere (on the window's empty
// place, on a draggable label or custom widget whose drag the user
// cancelled with Escape) is no click: nothing changes, no callback, no
// picker. A press on the control released outside it does what a click
// does where the control holds the mouse from its press (the push button,
// the check box, the radio button, the label, the colour well, the
// slider), and nothing where it does not.
TEST_F(UserActs, AReleaseClicksOnlyTheControlItsPressWasMadeOn) {
  std::vector<qdn::core::WidgetType> kinds;
  for (int32_t code = 0; code <= 255; ++code) {
    const qdn::core::WidgetType type = qdn::core::publicWidgetType(code);
    if (type != qdn::core::WidgetTypeNone && std::find(kinds.begin(), kinds.end(), type) == kinds.end())
      kinds.push_back(type);
  }
  ASSERT_GE(kinds.size(), 10u);
  int rows = 0;
  for (qdn::core::WidgetType type : kinds) {
    SCOPED_TRACE(type);
    std::unique_ptr<qdn::pui::Widget> toolkitKept;
    std::unique_ptr<Widget> widget(makeKind(type, toolkitKept));
    ASSERT_NE(widget, nullptr) << "a kind the table cannot make";
    qdn::pui::Widget* toolkit = qdn::core::__toolkitObject(*widget);
    const bool reports = dynamic_cast<qdn::pui::ClickWidget*>(toolkit) ||
                         dynamic_cast<qdn::pui::CustomEventsWidget*>(toolkit);
    // A drop-down list's control reports no release to its widget.
    if (!reports || dynamic_cast<qdn::pui::EntriesWidget*>(toolkit)) continue;
    ++rows;
    Panel panel = makePanel();
    ASSERT_TRUE(panel.addWidget(*widget));
    qdn::core::Label source(Point(150, 120), "Carried", 80);
    source.setDraggable(true);
    qdn::core::CustomWidget drawn(Rect(150, 150, 60, 30));
    drawn.setDraggable(true);
    ASSERT_TRUE(panel.addWidget(source));
    ASSERT_TRUE(panel.addWidget(drawn));
    panel.show();
    pump();
    const HWND h = peerOf(*widget);
    const HWND view = ::GetParent(h);
    const POINT at = middle(h);
    Listener listener(*widget);
    const auto cancelledDragFrom = [&](HWND from) {
      vhost::Loop::instance().advance(1000);
      ASSERT_TRUE(winauto::mouseDown(from, 5, 5));
      ASSERT_TRUE(winauto::mouseMove(from, 25, 12));
      winauto::pressKey(VK_ESCAPE);
      ASSERT_TRUE(winauto::mouseUp(h, at.x, at.y));
      pump();
    };

    // A click, to see what the kind does with one.
    vhost::Loop::instance().advance(1000);
    ASSERT_TRUE(winauto::click(h, at.x, at.y));
    pump();
    const Heard clicked = listener.taken();

    vhost::Loop::instance().advance(1000);
    ASSERT_TRUE(winauto::mouseDown(view, 280, 190));
    ASSERT_TRUE(winauto::mouseUp(h, at.x, at.y));
    pump();
    EXPECT_EQ(listener.taken(), Heard{}) << "pressed on the window's empty place";

    cancelledDragFrom(peerOf(source));
    EXPECT_EQ(listener.taken(), Heard{}) << "pressed on a label whose drag was cancelled";
    cancelledDragFrom(peerOf(drawn));
    EXPECT_EQ(listener.taken(), Heard{}) << "pressed on a custom widget whose drag was cancelled";

    vhost::Loop::instance().advance(1000);
    ASSERT_TRUE(winauto::mouseDown(h, at.x, at.y));
    pump();
    const bool holdsTheMouse = ::GetCapture() == h;
    listener.taken();  // what the press did alone
    // Beside it, level with the press: no drag of a draggable control.
    RECT r{};
    ::GetClientRect(h, &r);
    ASSERT_TRUE(winauto::mouseUp(h, r.right + 3, at.y));
    pump();
    EXPECT_EQ(listener.taken(), holdsTheMouse ? clicked : Heard{}) << "pressed on it, released outside";

    // The next click on it is one.
    vhost::Loop::instance().advance(1000);
    ASSERT_TRUE(winauto::click(h, at.x, at.y));
    pump();
    EXPECT_EQ(listener.taken(), clicked) << "a click after them";
    panel.hide();
    pump();
  }
  EXPECT_GE(rows, 7) << "button, check box, radio button, label, colour well, slider, custom widget, stepper";
}

// --- A choice stays on its row -------------------------------------------------------------------

// What the choice test does to a popup menu or a combo box.
struct Choice {
  std::function<std::string()> id;
  std::function<std::string()> value;
  std::function<bool(const std::string&)> choose;
  std::function<bool(const std::string&, const PopupEntry&)> insert;
  std::function<bool(const std::string&)> remove;
  // Sets the rows again with a new one first.
  std::function<void(const PopupEntry&)> putFirst;
  std::function<const qdn::core::PopupEntryVector*()> rows;
  std::function<HWND()> control;
  // The value of the row the control shows chosen; "" for none.
  std::string shown() const {
    const auto row = static_cast<int>(::SendMessageW(control(), CB_GETCURSEL, 0, 0));
    const qdn::core::PopupEntryVector* all = rows();
    return row < 0 || static_cast<size_t>(row) >= all->size() ? std::string() : all->at(static_cast<size_t>(row))->value();
  }
};

template <class List>
Choice choiceOf(List* list) {
  return {[list] { return list->currentID(); }, [list] { return list->currentValue(); },
          [list](const std::string& id) { return list->setCurrentID(id); },
          [list](const std::string& after, const PopupEntry& e) { return list->insertEntry(after, e); },
          [list](const std::string& id) {
            PopupEntry out("", "");
            return list->removeEntry(id, out);
          },
          [list](const PopupEntry& first) {
            std::vector<PopupEntry> all = {first};
            for (const auto& row : *list->entries()) all.push_back(*row);
            list->setEntries(all);
          },
          [list] { return list->entries(); }, [list] { return peerOf(*list); }};
}

// A popup menu and a combo box: the program's choice and the user's stay
// on their row when rows go in before them, come out, move or are set
// again, while the control is not shown yet and once it shows, and after
// it was taken out of its window and added again.
TEST_F(UserActs, AChoiceStaysOnItsRowThroughEveryRowEdit) {
  struct Kind {
    const char* name;
    std::function<std::unique_ptr<Widget>()> make;
  };
  const auto abcd = [] {
    return std::vector<PopupEntry>{PopupEntry("a", "Alpha"), PopupEntry("b", "Beta"), PopupEntry("c", "Gamma"),
                                   PopupEntry("d", "Delta")};
  };
  const Kind kinds[] = {
      {"popup menu", [&] { return std::unique_ptr<Widget>(new PopupMenu(Rect(10, 10, 120, 22), abcd())); }},
      {"combo box", [&] { return std::unique_ptr<Widget>(new ComboBox(Rect(10, 10, 120, 22), abcd())); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    for (const bool shown : {false, true}) {
      SCOPED_TRACE(shown ? "shown" : "not shown yet");
      std::unique_ptr<Widget> widget = kind.make();
      auto* menu = dynamic_cast<PopupMenu*>(widget.get());
      const Choice c = menu ? choiceOf(menu) : choiceOf(dynamic_cast<ComboBox*>(widget.get()));
      Panel panel = makePanel();
      if (shown) {
        ASSERT_TRUE(panel.addWidget(*widget));
        panel.show();
        pump();
      }
      ASSERT_TRUE(c.choose("c"));
      ASSERT_TRUE(c.insert("a", PopupEntry("x", "Extra")));
      EXPECT_EQ(c.id(), "c") << "a row put in before the chosen one";
      ASSERT_TRUE(c.remove("a"));
      EXPECT_EQ(c.id(), "c") << "a row taken out before it";
      if (!shown) {
        ASSERT_TRUE(panel.addWidget(*widget));
        panel.show();
        pump();
      }
      EXPECT_EQ(c.id(), "c");
      EXPECT_EQ(c.shown(), "Gamma") << "the control shows it";
      ASSERT_TRUE(c.insert("x", PopupEntry("y", "Why")));
      EXPECT_EQ(c.id(), "c") << "shown, a row put in before it";
      EXPECT_EQ(c.shown(), "Gamma");
      ASSERT_TRUE(c.remove("c"));
      EXPECT_EQ(c.id(), "") << "the chosen row itself went: nothing is chosen";

      // The user's choice, the control taken out of its window, a row put
      // first, the control added back.
      const qdn::core::PopupEntryVector* now = c.rows();
      const auto delta = std::find_if(now->begin(), now->end(), [](const auto& e) { return e->id() == "d"; });
      ASSERT_NE(delta, now->end());
      ASSERT_TRUE(winauto::chooseComboRowAt(peerOf(*widget), static_cast<int>(delta - now->begin())));
      pump();
      ::SendMessageW(peerOf(*widget), CB_SHOWDROPDOWN, FALSE, 0);
      pump();
      ASSERT_EQ(c.id(), "d");
      panel.removeWidget(*widget);
      c.putFirst(PopupEntry("f", "First"));
      EXPECT_EQ(c.id(), "d") << "out of its window";
      ASSERT_TRUE(panel.addWidget(*widget));
      pump();
      EXPECT_EQ(c.id(), "d") << "added back";
      EXPECT_EQ(c.shown(), "Delta") << "the control shows the user's choice";
      EXPECT_EQ(c.value(), "Delta");
      panel.hide();
      pump();
    }
  }
}

// Rows of one id (which setEntries takes): the row chosen answers its own
// entry and data, whether the program or the user chose it.
TEST_F(UserActs, TheChosenRowOfOneIdAnswersItsOwnEntryAndData) {
  int first = 1, second = 2;
  const std::vector<PopupEntry> rows = {PopupEntry("same", "First", &first), PopupEntry("same", "Second", &second)};
  PopupMenu menu(Rect(10, 10, 120, 22), {});
  menu.setEntries(rows);
  ComboBox combo(Rect(10, 40, 120, 22), {});
  combo.setEntries(rows);
  Panel panel = makePanel();
  ASSERT_TRUE(panel.addWidget(menu));
  ASSERT_TRUE(panel.addWidget(combo));
  panel.show();
  pump();
  struct Row {
    const char* name;
    std::function<void()> chooseSecond;
    std::function<PopupEntry*()> entry;
    std::function<bool(void*&)> data;
  };
  const Row table[] = {
      {"a popup menu, the program's choice", [&] { menu.setCurrentIndex(1); }, [&] { return menu.currentEntry(); },
       [&](void*& d) { return menu.currentUserData(d); }},
      {"a popup menu, the user's choice", [&] { winauto::chooseComboRowAt(peerOf(menu), 1); },
       [&] { return menu.currentEntry(); }, [&](void*& d) { return menu.currentUserData(d); }},
      {"a combo box, the program's choice", [&] { combo.setCurrentIndex(1); }, [&] { return combo.currentEntry(); },
       [&](void*& d) { return combo.currentUserData(d); }},
      {"a combo box, the user's choice", [&] { winauto::chooseComboRowAt(peerOf(combo), 1); },
       [&] { return combo.currentEntry(); }, [&](void*& d) { return combo.currentUserData(d); }},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    menu.setCurrentIndex(0);
    combo.setCurrentIndex(0);
    row.chooseSecond();
    pump();
    ::SendMessageW(peerOf(menu), CB_SHOWDROPDOWN, FALSE, 0);
    ::SendMessageW(peerOf(combo), CB_SHOWDROPDOWN, FALSE, 0);
    pump();
    std::unique_ptr<PopupEntry> entry(row.entry());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value(), "Second");
    void* data = nullptr;
    EXPECT_TRUE(row.data(data));
    EXPECT_EQ(data, &second);
  }
}

// --- The program's value after the user's ---------------------------------------------------

// The kinds of window a control may be in; a modal dialog's rows run inside
// its modal run.
struct WindowKind {
  const char* name;
  std::function<qdn::core::Window*()> make;
  bool modal;
};

const WindowKind kWindows[] = {
    {"floating dialog", [] { return new qdn::core::FloatingDialog("Form", Size(300, 200)); }, false},
    {"host panel", [] { return new Panel("Form", Size(300, 200), false, false, qdn::core::ImageIDs()); }, false},
    {"modal dialog", [] { return new qdn::core::ModalDialog("Form", Size(300, 200)); }, true},
};


// A slider, a text field and a text view whose own callback, as the user
// gives them a value, takes them out of their window, has the program set
// a value (or not) and adds them again, in each kind of window: the last
// value given is the value, the program's when it set one after the
// user's input, else the user's.
TEST_F(UserActs, AValueTheProgramSetAfterTheUsersWins) {
  using qdn::core::Callback;
  struct Kind {
    const char* name;
    std::function<Widget*()> make;
    std::function<void(Widget&, const Callback*)> listen;
    std::function<void(HWND)> userGives;
    std::function<void(Widget&)> programSets;
    std::function<std::string(Widget&)> value;
    const char* users;
    const char* programs;
  };
  using qdn::core::Slider;
  using qdn::core::TextField;
  using qdn::core::TextView;
  const auto typed = [](HWND control) {
    ::SetFocus(control);
    winauto::typeText("127");
  };
  const Kind kinds[] = {
      {"slider", [] { return new Slider(Rect(10, 10, 120, 20), 0.5); },
       [](Widget& w, const Callback* c) { static_cast<Slider&>(w).setValueChangingCallback(c); },
       [](HWND control) {
         ::SetFocus(control);
         winauto::pressKey(VK_END);
       },
       [](Widget& w) { static_cast<Slider&>(w).setValue(0.2); },
       [](Widget& w) {
         char text[16];
         std::snprintf(text, sizeof text, "%.2f", static_cast<Slider&>(w).value());
         return std::string(text);
       },
       "1.00", "0.20"},
      {"text field", [] { return new TextField(Point(10, 10), "", 120); },
       [](Widget& w, const Callback* c) { static_cast<TextField&>(w).setValueChangingCallback(c); }, typed,
       [](Widget& w) { w.setText("00"); }, [](Widget& w) { return w.text(); }, "127", "00"},
      {"text view", [] { return new TextView(Rect(10, 10, 160, 60), "", true); },
       [](Widget& w, const Callback* c) { static_cast<TextView&>(w).setValueChangingCallback(c); }, typed,
       [](Widget& w) { w.setText("00"); }, [](Widget& w) { return w.text(); }, "127", "00"},
  };
  for (const WindowKind& windowKind : kWindows) {
    for (const Kind& kind : kinds) {
      for (const bool programSets : {true, false}) {
        SCOPED_TRACE(std::string(kind.name) + " in a " + windowKind.name +
                     (programSets ? ", the program sets a value" : ", the program sets none"));
        std::unique_ptr<qdn::core::Window> window(windowKind.make());
        std::unique_ptr<Widget> widget(kind.make());
        ASSERT_TRUE(window->addWidget(*widget));
        std::string atEnd;
        qdntest::showAndUse(*window, windowKind.modal, [&] {
          pump();
          int calls = 0;
          const FunctionCallback callback([&] {
            // The user's last key: the value is whole.
            if (kind.value(*widget) != kind.users || calls++ > 0) return;
            window->removeWidget(*widget);
            if (programSets) kind.programSets(*widget);
            window->addWidget(*widget);
          });
          kind.listen(*widget, &callback);
          kind.userGives(peerOf(*widget));
          pump();
          EXPECT_EQ(calls, 1);
          kind.listen(*widget, nullptr);
          atEnd = kind.value(*widget);
        });
        EXPECT_EQ(atEnd, programSets ? kind.programs : kind.users);
        EXPECT_EQ(kind.value(*widget), programSets ? kind.programs : kind.users) << "after the window closed";
      }
    }
  }
}

// --- A text field's duplicate ----------------------------------------------------------------------

// A duplicate of a text field holds what the user typed into it, as a text
// view's and a combo box's do, and the program's text when it set one last.
TEST_F(UserActs, ATextFieldsDuplicateHoldsWhatTheUserTyped) {
  qdn::core::TextField field(Point(10, 10), "set", 120);
  qdn::core::TextView view(Rect(10, 40, 160, 60), "set", true);
  ComboBox combo(Rect(10, 110, 120, 22), {PopupEntry("a", "Alpha")});
  combo.setCurrentValue("set");
  Panel panel = makePanel();
  for (Widget* widget : std::vector<Widget*>{&field, &view, &combo}) ASSERT_TRUE(panel.addWidget(*widget));
  panel.show();
  pump();
  for (Widget* widget : std::vector<Widget*>{&field, &view, &combo}) {
    SCOPED_TRACE(widget->type());
    HWND edit = peerOf(*widget);
    if (HWND inside = ::GetWindow(edit, GW_CHILD)) edit = inside;
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    winauto::typeText("typed");
    pump();
    std::unique_ptr<Widget> copy(widget->duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), "typed");
    widget->setText("program");
    copy.reset(widget->duplicate());
    EXPECT_EQ(copy->text(), "program") << "the program's text, set after the user's";
  }
}

}  // namespace qdncoreUserActsTest
}  // namespace
