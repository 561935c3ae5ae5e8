// The keyboard focus follows a control made again. A widget whose own
// event takes it out of its window and adds it again, moves it into another
// window, or makes its control again through a setter gets a new native
// control: when the old one had the focus, the new one has it after the
// event, so that the keys the user types next reach the widget and not
// nowhere. A view whose selection's callback lays the form out again has
// the focus in the control that shows, with the row selected there. And a
// stepper whose press hides its window leaves the focus alone: a hidden
// control takes no keys, nor does a control taken away tell its widget of
// anything: its window goes as its own messages return.

#include <gtest/gtest.h>
#include <winauto.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestTreeRows.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreCallback.h"
#include "qdncoreColorWell.h"
#include "qdncoreColumnEntry.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreLabel.h"
#include "qdncoreListEntry.h"
#include "qdncoreListView.h"
#include "qdncoreModalDialog.h"
#include "qdncorePopupMenu.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreTreeColumnEntry.h"
#include "qdncoreTreeEntry.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiHierColumnView.h"
#include "vhLoop.h"

namespace {
namespace qdncoreFocusFollowsTest {

using namespace qdntest::uinames;
using qdn::core::FloatingDialog;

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
  pump();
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
      pump();
      vhost::Loop::instance().advance(1000);
      ASSERT_GE(calls, 1);
      EXPECT_EQ(hadFocus, kind.focusFirst) << "the control had the focus when its callback ran";
      const HWND after = peerOf(*widget);
      ASSERT_NE(after, before) << "a new control";
      EXPECT_TRUE(focusIn(after)) << "the new control has the focus";
      EXPECT_TRUE(widget->hasFocus());
      if (kind.typed) {
        // The new control shows what was typed, and the next key goes
        // where the caret was, after the first.
        EXPECT_EQ(widget->text(), "x");
        winauto::typeText("y");
        pump();
        EXPECT_EQ(widget->text(), "xy") << "the next key reached the widget after the first";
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
  pump();
  winauto::typeText("x");
  pump();
  ASSERT_EQ(changes, 1);
  winauto::typeText("yz");
  pump();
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
      pump();
      winauto::typeText("abc");
      pump();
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
      pump();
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
    pump();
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


// --- Views whose selection lays the form out again ---------------------------------------------

// The row a tree control shows selected, by its place among the rows (the
// rows are flat); -1 for none.
int treeSelectedRow(HWND tree) {
  const auto caret = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  int row = 0;
  for (auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
       item = reinterpret_cast<HTREEITEM>(
           ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))), ++row)
    if (caret && item == caret) return row;
  return -1;
}

int listSelectedRow(HWND list) {
  return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void clickTreeRowNamed(HWND tree, const std::string& text) {
  const RECT row = qdntest::treeLabelOf(tree, text);
  winauto::click(tree, row.left + 5, (row.top + row.bottom) / 2);
}

// Each view kind whose value-changed event the user's click and keys run,
// with the rows Apple, Berry and Cherry in this order: how its callback is
// set, how the user clicks Berry, and which row its control shows selected.
struct ViewKind {
  const char* name;
  // A kind without a public constructor wraps a toolkit view kept in
  // `toolkit`, which outlives the handle and the window.
  std::function<Widget*(std::unique_ptr<qdn::pui::Widget>& toolkit)> make;
  std::function<void(Widget&, const Callback&)> setValueChanged;
  std::function<void(HWND)> clickBerry;
  std::function<int(HWND)> selectedRow;
};

template <class Handle>
std::function<void(Widget&, const Callback&)> valueChangedSetter() {
  return [](Widget& w, const Callback& c) { dynamic_cast<Handle&>(w).setValueChangedCallback(&c); };
}

const std::vector<ViewKind>& viewKinds() {
  using qdn::core::ColumnEntry;
  using qdn::core::TreeColumnEntry;
  using qdn::core::TreeEntry;
  static const std::vector<ViewKind> list = {
      {"list view",
       [](std::unique_ptr<qdn::pui::Widget>&) {
         auto* view = new qdn::core::ListView(Rect(10, 10, 160, 120));
         view->setEntries({qdn::core::ListEntry("a", "Apple"), qdn::core::ListEntry("b", "Berry"),
                           qdn::core::ListEntry("c", "Cherry")});
         return view;
       },
       valueChangedSetter<qdn::core::ListView>(), [](HWND tree) { clickTreeRowNamed(tree, "Berry"); },
       treeSelectedRow},
      {"tree view",
       [](std::unique_ptr<qdn::pui::Widget>&) {
         auto* view = new qdn::core::HierarchicalView(Rect(10, 10, 160, 120));
         std::vector<TreeEntry> rows;
         for (const char* text : {"Apple", "Berry", "Cherry"})
           rows.push_back(TreeEntry(text, TreeEntry::Cell(text), nullptr, true, false, false));
         view->setEntries(rows);
         return view;
       },
       valueChangedSetter<qdn::core::HierarchicalView>(), [](HWND tree) { clickTreeRowNamed(tree, "Berry"); },
       treeSelectedRow},
      {"column view",
       [](std::unique_ptr<qdn::pui::Widget>&) {
         auto* view = new qdn::core::ColumnView(Rect(10, 10, 240, 120), {"Name", "Note"}, true, {80, 120});
         std::vector<ColumnEntry> rows;
         for (const char* text : {"Apple", "Berry", "Cherry"})
           rows.push_back(ColumnEntry(text, {ColumnEntry::Cell(text), ColumnEntry::Cell("note")}, {}, true, {false, false}));
         view->setEntries(rows);
         return view;
       },
       valueChangedSetter<qdn::core::ColumnView>(),
       [](HWND list) {
         const POINT p = qdntest::listCellCentre(list, 1, 0);
         winauto::click(list, p.x, p.y);
       },
       listSelectedRow},
      {"tree column view",
       [](std::unique_ptr<qdn::pui::Widget>& toolkit) {
         auto* columns = new qdn::pui::HierColumnView(qdn::aip::Rect(10, 10, 240, 120), 2, true);
         toolkit.reset(columns);
         columns->columnTitles()->at(0) = "Name";
         columns->columnTitles()->at(1) = "Note";
         auto* view = qdn::core::__wrapAs<qdn::core::HierarchicalColumnView>(columns);
         view->setColumnWidths({80, 120});
         std::vector<TreeColumnEntry> rows;
         for (const char* text : {"Apple", "Berry", "Cherry"})
           rows.push_back(TreeColumnEntry(text, {TreeColumnEntry::Cell(text), TreeColumnEntry::Cell("note")}, {},
                                          true, false, {false, false}));
         view->setEntries(rows);
         return view;
       },
       valueChangedSetter<qdn::core::HierarchicalColumnView>(),
       [](HWND tree) {
         // The second row's first cell, right of the toggle strip.
         RECT row{};
         auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
         std::memcpy(&row, &item, sizeof item);
         ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&row));
         winauto::click(tree, 40, (row.top + row.bottom) / 2);
       },
       treeSelectedRow},
  };
  return list;
}

// A click on Berry whose value-changed callback lays the form out again
// (the view out of its window and in again), then Down: the view that
// shows has the focus, with Berry selected, and Down selects Cherry there,
// running the callback once more. At the top level (a floating dialog),
// and in a modal dialog shown from a menu command, as the product shows
// its dialogs.
// A form: a modal dialog, or a floating dialog.
std::unique_ptr<qdn::core::Window> makeForm(bool modal) {
  if (modal) return std::make_unique<qdn::core::ModalDialog>("Form", Size(300, 200));
  return std::make_unique<FloatingDialog>("Form", Size(300, 200));
}


TEST_F(FocusFollows, AViewWhoseSelectionLaysTheFormOutAgainTakesTheNextKeyInTheControlThatShows) {
  for (const ViewKind& kind : viewKinds()) {
    for (const bool modal : {false, true}) {
      SCOPED_TRACE(std::string("a ") + kind.name + (modal ? " in a modal dialog from a command" : " at the top level"));
      std::unique_ptr<qdn::core::Window> window = makeForm(modal);
      std::unique_ptr<qdn::pui::Widget> toolkit;
      std::unique_ptr<Widget> view(kind.make(toolkit));
      qdn::core::Button elsewhere(Point(10, 160), "Elsewhere", 80);
      ASSERT_TRUE(window->addWidget(*view));
      ASSERT_TRUE(window->addWidget(elsewhere));
      int calls = 0;
      const FunctionCallback layOut([&] {
        if (++calls > 1) return;
        window->removeWidget(*view);
        window->addWidget(*view);
      });
      kind.setValueChanged(*view, layOut);
      bool used = false;
      const auto use = [&] {
        used = true;
        const HWND first = peerOf(*view);
        kind.clickBerry(first);
        pump();
        ASSERT_EQ(calls, 1) << "the click selected Berry";
        const HWND shown = peerOf(*view);
        ASSERT_NE(shown, first) << "the callback made the control again";
        EXPECT_TRUE(::IsWindowVisible(shown));
        EXPECT_TRUE(focusIn(shown)) << "the focus is in the control that shows";
        EXPECT_EQ(kind.selectedRow(shown), 1) << "Berry shows selected";
        winauto::pressKey(VK_DOWN);
        pump();
        EXPECT_EQ(calls, 2) << "Down ran the callback once";
        EXPECT_EQ(peerOf(*view), shown);
        EXPECT_EQ(kind.selectedRow(shown), 2) << "Down selected Cherry in the control that shows";
        EXPECT_FALSE(::IsWindow(first)) << "the control taken away went";
      };
      qdntest::showAndUse(*window, modal, use);
      EXPECT_TRUE(used);
      view.reset();
      window.reset();
      vhost::Loop::instance().advance(1000);
    }
  }
}

// The height of a control's rows, in pixels: a list's first row, or a
// combo box's list rows and its field.
std::string rowHeights(HWND control) {
  winauto::WindowInfo info;
  if (!winauto::windowInfo(control, info)) return "no control";
  if (info.className == "SysListView32") {
    RECT row{};
    row.left = LVIR_BOUNDS;
    ::SendMessageW(control, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    return "rows " + std::to_string(row.bottom - row.top);
  }
  return "rows " + std::to_string(::SendMessageW(control, CB_GETITEMHEIGHT, 0, 0)) + ", field " +
         std::to_string(::SendMessageW(control, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
}

// A control made again by its own event, under the control id of the one
// taken away (which stands until the event returns), asks its window for
// the height of its rows as a fresh control does, and takes the answer
// itself: its rows are as high as a fresh control's.
TEST_F(FocusFollows, AControlMadeAgainInItsOwnEventHasTheRowsOfAFreshOne) {
  struct Road {
    const char* name;
    std::function<Widget*(std::unique_ptr<qdn::pui::Widget>&)> make;
    std::function<void(Widget&, const Callback&)> setValueChanged;
    std::function<void(HWND)> fire;
  };
  const auto choices = [](std::unique_ptr<qdn::pui::Widget>&) -> std::vector<qdn::core::PopupEntry> {
    return {qdn::core::PopupEntry("a", "Alpha"), qdn::core::PopupEntry("b", "Beta"),
            qdn::core::PopupEntry("c", "Gamma")};
  };
  const auto chooseSecond = [](HWND combo) { winauto::chooseComboRowAt(combo, 1); };
  std::vector<Road> roads = {
      {"combo box",
       [choices](std::unique_ptr<qdn::pui::Widget>& t) {
         return new qdn::core::ComboBox(Rect(10, 10, 120, 22), choices(t));
       },
       valueChangedSetter<qdn::core::ComboBox>(), chooseSecond},
      {"popup menu",
       [choices](std::unique_ptr<qdn::pui::Widget>& t) {
         return new qdn::core::PopupMenu(Rect(10, 10, 120, 22), choices(t));
       },
       valueChangedSetter<qdn::core::PopupMenu>(), chooseSecond},
  };
  for (const ViewKind& kind : viewKinds())
    if (std::string(kind.name) == "column view")
      roads.push_back(Road{kind.name, kind.make, kind.setValueChanged, kind.clickBerry});
  for (const Road& road : roads) {
    for (const bool modal : {false, true}) {
      SCOPED_TRACE(std::string("a ") + road.name + (modal ? " in a modal dialog from a command" : " in a floating dialog"));
      std::unique_ptr<qdn::core::Window> window = makeForm(modal);
      std::unique_ptr<qdn::pui::Widget> toolkit;
      std::unique_ptr<Widget> widget(road.make(toolkit));
      ASSERT_TRUE(window->addWidget(*widget));
      int calls = 0;
      std::string remade;
      const FunctionCallback layOut([&] {
        if (++calls > 1) return;
        const HWND old = peerOf(*widget);
        window->removeWidget(*widget);
        window->addWidget(*widget);
        EXPECT_TRUE(::IsWindow(old)) << "the control taken away stands while its event runs";
        remade = rowHeights(peerOf(*widget));
      });
      road.setValueChanged(*widget, layOut);
      bool used = false;
      const auto use = [&] {
        used = true;
        const HWND first = peerOf(*widget);
        const std::string fresh = rowHeights(first);
        road.fire(first);
        pump();
        ASSERT_EQ(calls, 1);
        ASSERT_NE(peerOf(*widget), first) << "the callback made the control again";
        EXPECT_EQ(remade, fresh) << "the control made again measured as a fresh one";
        EXPECT_EQ(rowHeights(peerOf(*widget)), fresh);
      };
      qdntest::showAndUse(*window, modal, use);
      EXPECT_TRUE(used);
      widget.reset();
      window.reset();
      vhost::Loop::instance().advance(1000);
    }
  }
}

// A modal dialog, shown from a menu command, whose first field lays its
// ten fields out again at each key the user types into it: the controls
// taken away go as their own keys return, so the dialog holds no more
// windows after 200 keys than before, and the field has every key.
TEST_F(FocusFollows, AModalDialogLaidOutAgainAtEachKeyHoldsAFewHiddenWindowsNotThousands) {
  constexpr int kKeys = 200;
  qdn::core::ModalDialog dialog("Form", Size(300, 400));
  std::vector<std::unique_ptr<qdn::core::TextField>> fields;
  for (int i = 0; i < 10; ++i) {
    fields.push_back(std::make_unique<qdn::core::TextField>(Point(10, 10 + 30 * i), "", 120));
    ASSERT_TRUE(dialog.addWidget(*fields.back()));
  }
  int changes = 0;
  const FunctionCallback layOut([&] {
    ++changes;
    for (auto& field : fields) dialog.removeWidget(*field);
    for (auto& field : fields) dialog.addWidget(*field);
  });
  fields.front()->setValueChangingCallback(&layOut);
  size_t before = 0;
  size_t after = 0;
  winauto::setModalHandler([&](HWND, int call) {
    if (call == 0) {
      winauto::click(peerOf(*fields.front()));
      pump();
      before = winauto::listWindows().size();
      winauto::typeText(std::string(kKeys, 'x'));
      return;
    }
    after = winauto::listWindows().size();
    dialog.dismiss();
  });
  FunctionCallback command([&] { dialog.show(); });
  qdn::core::__runCounted(&command);
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(changes, kKeys);
  EXPECT_EQ(fields.front()->text(), std::string(kKeys, 'x'));
  RecordProperty("windowsBefore", static_cast<int>(before));
  RecordProperty("windowsAfter", static_cast<int>(after));
  EXPECT_LE(after, before) << "windows while the dialog shows: " << before << " before the keys, " << after
                           << " after";
}

// A control taken out of its window by its own event (the widget added
// again, with a new control), in a modal dialog shown from a menu command:
// a key sent to it while it stands, or queued
// for it meanwhile (for it, or for the edit inside a combo box), tells its
// widget nothing: the typing or
// value-changed callback runs once, for the user's own key or click. The
// control leaves the screen at once and goes as its event returns, while
// the dialog still shows.
TEST_F(FocusFollows, AControlTakenAwayTellsItsWidgetNothingOfTheKeysSentToIt) {
  struct Road {
    const char* name;
    std::function<Widget*(std::unique_ptr<qdn::pui::Widget>&)> make;
    std::function<void(Widget&, const Callback&)> set;
    std::function<void(HWND)> fire;
    // The message sent to the control taken away, and the window inside
    // it that takes it (null: the control itself).
    UINT message;
    WPARAM key;
    bool toItsEdit = false;
  };
  std::vector<Road> roads = {
      {"text field", [](std::unique_ptr<qdn::pui::Widget>&) { return new qdn::core::TextField(Point(10, 10), "", 120); },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::TextField&>(w).setValueChangingCallback(&c); },
       typeInto, WM_CHAR, 'z'},
      {"combo box",
       [](std::unique_ptr<qdn::pui::Widget>&) {
         return new qdn::core::ComboBox(Rect(10, 10, 120, 22),
                                        {qdn::core::PopupEntry("a", "Alpha"), qdn::core::PopupEntry("b", "Beta")});
       },
       [](Widget& w, const Callback& c) { dynamic_cast<qdn::core::ComboBox&>(w).setValueChangingCallback(&c); },
       typeInto, WM_CHAR, 'z', true},
  };
  for (const ViewKind& kind : viewKinds())
    roads.push_back(Road{kind.name, kind.make, kind.setValueChanged, kind.clickBerry, WM_KEYDOWN, VK_DOWN});
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    qdn::core::ModalDialog dialog("Form", Size(300, 200));
    std::unique_ptr<qdn::pui::Widget> toolkit;
    std::unique_ptr<Widget> widget(road.make(toolkit));
    ASSERT_TRUE(dialog.addWidget(*widget));
    int calls = 0;
    bool shownAfter = true;
    const FunctionCallback takeAway([&] {
      if (++calls > 1) return;
      // The widget goes on in a control of its own: only the old control's
      // mark keeps the keys from it.
      const HWND control = peerOf(*widget);
      dialog.removeWidget(*widget);
      dialog.addWidget(*widget);
      shownAfter = ::IsWindowVisible(control) != FALSE;
      const HWND target = road.toItsEdit ? ::GetWindow(control, GW_CHILD) : control;
      ASSERT_NE(target, nullptr);
      // The key reaches the control while it stands (sent, as by a window
      // that forwards keys), and once more from the queue.
      ::SendMessageW(target, road.message, road.key, 0);
      ::PostMessageW(target, road.message, road.key, 0);
    });
    road.set(*widget, takeAway);
    bool used = false;
    winauto::setModalHandler([&](HWND, int call) {
      if (call == 0) {
        used = true;
        const HWND control = peerOf(*widget);
        road.fire(control);
        pump();
        EXPECT_EQ(calls, 1) << "the key queued for the control taken away reached its widget";
        EXPECT_FALSE(shownAfter) << "the control left the screen at once";
        EXPECT_FALSE(::IsWindow(control)) << "the control went as its event returned";
      }
      dialog.dismiss();
    });
    FunctionCallback command([&] { dialog.show(); });
    qdn::core::__runCounted(&command);
    winauto::setModalHandler(nullptr);
    EXPECT_TRUE(used);
    // The toolkit view a handle wraps goes before the dialog: out of it.
    dialog.removeWidget(*widget);
    widget.reset();
    vhost::Loop::instance().advance(1000);
  }
}

}  // namespace qdncoreFocusFollowsTest
}  // namespace
