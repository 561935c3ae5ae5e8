// The lifetime roads of the UI API, fired as the user fires them: every
// widget kind, in every kind of window, by every event through which it
// runs a client callback, with every step a client may take inside that
// callback. The rows are generated from four lists (windows, kinds, events,
// steps); a new one of any is one line of its list, and a kind without an
// event has no row. The events go through the controls (clicks, double
// clicks, keys, focus changes, edits ended by Enter, drags), so the code of
// a control that goes on after the callback runs with them. Each row: the
// callback ran once (the sanitizers watch the rest of the event), a window
// or control taken away left the screen at once and was deleted once the
// event was over, and no pop-up stays up without the form it came from.

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestTreeRows.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreColumnEntry.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreLabel.h"
#include "qdncoreListEntry.h"
#include "qdncoreListView.h"
#include "qdncorePanel.h"
#include "qdncorePopupMenu.h"
#include "qdncoreRadioButton.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreTreeEntry.h"
#include "vhLoop.h"

namespace {
namespace qdncoreLifetimeRoadsTest {

using qdn::core::Callback;
using qdn::core::Point;
using qdn::core::Rect;
using qdn::core::Size;
using qdn::core::Widget;
using qdntest::FunctionCallback;

// --- The form -------------------------------------------------------------------

// The kinds of window a form may be: each makes one, destroys it, and
// gives its native window (what the user sees of it).
struct WindowKind {
  const char* name;
  std::function<qdn::core::Window*()> make;
  std::function<void(qdn::core::Window&)> destroy;
  std::function<CWnd*(const qdn::core::Window&)> native;
};

const std::vector<WindowKind>& windowKinds() {
  using qdn::core::FloatingDialog;
  using qdn::core::Panel;
  static const std::vector<WindowKind> list = {
      {"floating dialog", [] { return new FloatingDialog("Form", Size(300, 200)); },
       [](qdn::core::Window& w) { dynamic_cast<FloatingDialog&>(w).destroy(); },
       [](const qdn::core::Window& w) -> CWnd* { return dynamic_cast<const FloatingDialog&>(w).platformWindow(); }},
      {"host panel", [] { return new Panel("Form", Size(300, 200), false, false, qdn::core::ImageIDs()); },
       [](qdn::core::Window& w) { dynamic_cast<Panel&>(w).destroy(); },
       [](const qdn::core::Window& w) { return dynamic_cast<const Panel&>(w).platformWindow(); }},
  };
  return list;
}

// A client's form: a window with the widget and a second button, a
// floating dialog beside it, and a host panel that a label may pop up.
struct Form {
  explicit Form(const WindowKind& kind) : kind(kind), window(kind.make()) {}
  const WindowKind& kind;
  std::unique_ptr<qdn::core::Window> window;
  std::unique_ptr<qdn::core::FloatingDialog> other =
      std::make_unique<qdn::core::FloatingDialog>("Other", Size(300, 200));
  std::unique_ptr<Widget> widget;
  qdn::core::Button elsewhere{Point(10, 160), "Elsewhere", 80};
  qdn::core::Panel popup{"Popup", Size(120, 60), false, false, qdn::core::ImageIDs()};
  qdn::core::Label popped{Point(10, 10), "Popped", 80};
};

// --- Kinds ------------------------------------------------------------------------

std::vector<qdn::core::ListEntry> listRows(const std::string& suffix = "") {
  return {qdn::core::ListEntry("a", "Apple" + suffix), qdn::core::ListEntry("b", "Berry" + suffix, nullptr, true, true),
          qdn::core::ListEntry("c", "Cherry" + suffix)};
}

// The list's rows as a tree: Apple (open, with Gala), Berry, Cherry.
std::vector<qdn::core::TreeEntry> treeRows(const std::string& suffix = "") {
  using qdn::core::TreeEntry;
  TreeEntry apple("a", TreeEntry::Cell("Apple" + suffix), nullptr, true, true, false);
  apple.pushChild(TreeEntry("g", TreeEntry::Cell("Gala" + suffix), nullptr, true, false, false));
  return {apple, TreeEntry("b", TreeEntry::Cell("Berry" + suffix), nullptr, true, false, true),
          TreeEntry("c", TreeEntry::Cell("Cherry" + suffix), nullptr, true, false, false)};
}

qdn::core::ColumnEntry columnRow(const std::string& id, const std::string& text) {
  return qdn::core::ColumnEntry(id, {qdn::core::ColumnEntry::Cell(text), qdn::core::ColumnEntry::Cell("note")}, {}, true, {false, true});
}

std::vector<qdn::core::ColumnEntry> columnRows(const std::string& suffix = "") {
  return {columnRow("a", "Apple" + suffix), columnRow("b", "Berry" + suffix), columnRow("c", "Cherry" + suffix)};
}

std::vector<qdn::core::PopupEntry> choiceRows(const std::string& suffix = "") {
  return {qdn::core::PopupEntry("a", "Alpha" + suffix), qdn::core::PopupEntry("b", "Beta" + suffix),
          qdn::core::PopupEntry("c", "Gamma" + suffix)};
}

struct Kind {
  const char* name;
  std::function<Widget*(Form&)> make;
  // Gives a list or tree other entries; null for kinds without entries.
  std::function<void(Widget&)> replaceEntries;
  // A plain setter that makes the control again; null where none does.
  std::function<void(Widget&)> remake = nullptr;
};

// An edit control takes its alignment when it is made.
void justifyRight(Widget& widget) {
  dynamic_cast<qdn::core::__EditWidget&>(widget).setJustification(qdn::core::LabelJustificationRight);
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = {
      {"button", [](Form&) { return new qdn::core::Button(Point(10, 10), "Go", 80); }, nullptr},
      {"check box",
       [](Form&) { return new qdn::core::Checkbox(Point(10, 10), "Go", 80, qdn::core::CheckStateUnchecked); }, nullptr},
      {"radio button",
       [](Form&) { return new qdn::core::RadioButton(Point(10, 10), "Go", 80, qdn::core::CheckStateUnchecked); }, nullptr},
      {"label", [](Form&) { return new qdn::core::Label(Point(10, 10), "Go", 80); }, nullptr},
      {"label with a pop-up",
       [](Form& form) {
         auto* label = new qdn::core::Label(Point(10, 10), "Go", 80);
         form.popup.addWidget(form.popped);
         label->setPopupPanel(form.popup);
         return label;
       },
       nullptr},
      {"text field", [](Form&) { return new qdn::core::TextField(Point(10, 10), "Text", 120); }, nullptr, justifyRight},
      {"text view", [](Form&) { return new qdn::core::TextView(Rect(10, 10, 160, 60), "Text", true); }, nullptr,
       justifyRight},
      {"combo box", [](Form&) { return new qdn::core::ComboBox(Rect(10, 10, 120, 22), choiceRows()); },
       [](Widget& widget) { static_cast<qdn::core::ComboBox&>(widget).setEntries(choiceRows(" again")); }},
      {"popup menu", [](Form&) { return new qdn::core::PopupMenu(Rect(10, 10, 120, 22), choiceRows()); },
       [](Widget& widget) { static_cast<qdn::core::PopupMenu&>(widget).setEntries(choiceRows(" again")); }},
      {"custom widget", [](Form&) { return new qdn::core::CustomWidget(Rect(10, 10, 100, 60)); }, nullptr},
      {"list view",
       [](Form&) {
         auto* view = new qdn::core::ListView(Rect(10, 10, 160, 120));
         view->setEntries(listRows());
         view->setReorderable(true);
         return view;
       },
       [](Widget& widget) { static_cast<qdn::core::ListView&>(widget).setEntries(listRows(" again")); }},
      {"tree view",
       [](Form&) {
         auto* view = new qdn::core::HierarchicalView(Rect(10, 10, 160, 120));
         view->setEntries(treeRows());
         view->setReorderable(true);
         return view;
       },
       [](Widget& widget) { static_cast<qdn::core::HierarchicalView&>(widget).setEntries(treeRows(" again")); }},
      {"column view",
       [](Form&) {
         auto* view = new qdn::core::ColumnView(Rect(10, 10, 240, 120), {"Name", "Note"}, true, {80, 120});
         view->setEntries(columnRows());
         return view;
       },
       [](Widget& widget) { static_cast<qdn::core::ColumnView&>(widget).setEntries(columnRows(" again")); }},
  };
  return list;
}

const Kind& kindNamed(const std::string& name) {
  for (const Kind& kind : kinds())
    if (name == kind.name) return kind;
  throw std::logic_error("no kind " + name);
}

// --- Events ---------------------------------------------------------------------------

// Runs what the controls posted.
void pumpInput() {
  MSG msg{};
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

POINT centre(HWND window) {
  RECT r{};
  ::GetClientRect(window, &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// What fires an event: the widget's control, and a control of the same
// window that takes the focus away.
struct Controls {
  HWND peer;
  HWND elsewhere;
};

struct Event {
  const char* kind;
  const char* name;
  // Sets (or, with null, clears) the event's callback.
  std::function<void(Widget&, const Callback*)> set;
  // What the user does to the control.
  std::function<void(const Controls&)> fire;
  // False for a callback that a client can only replace.
  bool clearable = true;
};

template <class Handle>
std::function<void(Widget&, const Callback*)> setter(void (Handle::*set)(const Callback*)) {
  return [set](Widget& widget, const Callback* callback) { (dynamic_cast<Handle&>(widget).*set)(callback); };
}

void setFocusCallback(Widget& widget, const Callback* callback) {
  if (callback) widget.setFocusCallback(*callback);
}

void setBlurCallback(Widget& widget, const Callback* callback) {
  if (callback) widget.setBlurCallback(*callback);
}

void click(const Controls& controls) { winauto::click(controls.peer); }

void doubleClick(const Controls& controls) {
  const POINT p = centre(controls.peer);
  winauto::doubleClick(controls.peer, p.x, p.y);
}

void focusByClick(const Controls& controls) {
  winauto::click(controls.peer);
  pumpInput();
}

void blurByClickElsewhere(const Controls& controls) {
  focusByClick(controls);
  winauto::click(controls.elsewhere);
}

void typeAndEnter(const Controls& controls) {
  focusByClick(controls);
  winauto::typeText("more");
  winauto::pressKey(VK_RETURN);
}

void chooseSecondRow(const Controls& controls) { winauto::chooseComboRowAt(controls.peer, 1); }

void pressAndRelease(const Controls& controls) {
  winauto::mouseDown(controls.peer, 10, 10);
  winauto::mouseUp(controls.peer, 10, 10);
}

void clickTreeRow(const Controls& controls) {
  const RECT row = qdntest::treeLabelOf(controls.peer, "Berry");
  winauto::click(controls.peer, row.left + 5, (row.top + row.bottom) / 2);
}

void doubleClickRowNamed(HWND tree, const std::string& text) {
  const RECT row = qdntest::treeLabelOf(tree, text);
  winauto::doubleClick(tree, row.left + 5, (row.top + row.bottom) / 2);
}

// Apple's row is not editable: a double click is one.
void doubleClickTreeRow(const Controls& controls) { doubleClickRowNamed(controls.peer, "Apple"); }

// Berry's is: a double click opens its editor.
void editTreeRow(const Controls& controls) {
  doubleClickRowNamed(controls.peer, "Berry");
  pumpInput();
  winauto::typeText("Blueberry");
  winauto::pressKey(VK_RETURN);
}

// The toggle strip left of Apple's row.
void toggleTreeRow(const Controls& controls) {
  const RECT row = qdntest::treeLabelOf(controls.peer, "Apple");
  winauto::click(controls.peer, 5, (row.top + row.bottom) / 2);
}

void dragTreeRow(const Controls& controls) { qdntest::dragTreeRow(controls.peer, "Cherry", "Apple", 2); }

void clickCell(const Controls& controls) {
  const POINT p = qdntest::listCellCentre(controls.peer, 1, 0);
  winauto::click(controls.peer, p.x, p.y);
}

void doubleClickCell(const Controls& controls) {
  const POINT p = qdntest::listCellCentre(controls.peer, 1, 0);
  winauto::doubleClick(controls.peer, p.x, p.y);
}

void editCell(const Controls& controls) {
  const POINT p = qdntest::listCellCentre(controls.peer, 1, 1);
  winauto::doubleClick(controls.peer, p.x, p.y);
  pumpInput();
  winauto::typeText("changed");
  winauto::pressKey(VK_RETURN);
}

const std::vector<Event>& events() {
  using qdn::core::__ClickWidget;
  using qdn::core::__ImageDoubleClickWidget;
  static const std::vector<Event> list = {
      {"button", "click", setter(&__ClickWidget::setClickCallback), click},
      {"button", "double click", setter(&__ImageDoubleClickWidget::setDoubleClickCallback), doubleClick},
      {"button", "focus", setFocusCallback, focusByClick, false},
      {"button", "blur", setBlurCallback, blurByClickElsewhere, false},
      {"check box", "click", setter(&__ClickWidget::setClickCallback), click},
      {"radio button", "click", setter(&__ClickWidget::setClickCallback), click},
      {"label", "click", setter(&__ClickWidget::setClickCallback), click},
      {"label", "double click", setter(&__ImageDoubleClickWidget::setDoubleClickCallback), doubleClick},
      {"label with a pop-up", "click", setter(&__ClickWidget::setClickCallback), click},
      {"text field", "focus", setFocusCallback, focusByClick, false},
      {"text field", "blur", setBlurCallback, blurByClickElsewhere, false},
      {"text field", "edit ended by Enter", setter(&qdn::core::TextField::setValueChangedCallback), typeAndEnter},
      {"text view", "focus", setFocusCallback, focusByClick, false},
      {"text view", "blur", setBlurCallback, blurByClickElsewhere, false},
      {"combo box", "choice", setter(&qdn::core::ComboBox::setValueChangedCallback), chooseSecondRow},
      {"popup menu", "choice", setter(&qdn::core::PopupMenu::setValueChangedCallback), chooseSecondRow},
      {"custom widget", "mouse down", setter(&qdn::core::CustomWidget::setMouseDownCallback), pressAndRelease},
      {"custom widget", "mouse up", setter(&qdn::core::CustomWidget::setMouseUpCallback), pressAndRelease},
      {"list view", "click", setter(&qdn::core::ListView::setValueChangedCallback), clickTreeRow},
      {"list view", "double click", setter(&qdn::core::ListView::setDoubleClickCallback), doubleClickTreeRow},
      {"list view", "edit ended by Enter", setter(&qdn::core::ListView::setEntryEditedCallback), editTreeRow},
      {"list view", "drag", setter(&qdn::core::ListView::setReorderCallback), dragTreeRow},
      {"tree view", "click", setter(&qdn::core::HierarchicalView::setValueChangedCallback), clickTreeRow},
      {"tree view", "double click", setter(&qdn::core::HierarchicalView::setDoubleClickCallback), doubleClickTreeRow},
      {"tree view", "toggle", setter(&qdn::core::HierarchicalView::setExpansionCallback), toggleTreeRow},
      {"tree view", "edit ended by Enter", setter(&qdn::core::HierarchicalView::setEntryEditedCallback), editTreeRow},
      {"tree view", "drag", setter(&qdn::core::HierarchicalView::setReorderCallback), dragTreeRow},
      {"column view", "click", setter(&qdn::core::ColumnView::setClickCallback), clickCell},
      {"column view", "double click", setter(&qdn::core::ColumnView::setDoubleClickCallback), doubleClickCell},
      {"column view", "edit ended by Enter", setter(&qdn::core::ColumnView::setCellEditCallback), editCell},
  };
  return list;
}

// --- Steps ------------------------------------------------------------------------------

// What leaves the screen at once and is deleted once the event is over:
// nothing, the widget's control (the widget made a new one, or went), or
// the window.
enum class Gone { Nothing, Control, Window };

struct Step {
  const char* name;
  // Runs inside the callback.
  std::function<void(Form&, const Event&, const Kind&, const Callback& replacement)> take;
  Gone gone = Gone::Nothing;
  bool needsEntries = false;
  bool needsClearable = false;
  bool needsRemake = false;
};

const std::vector<Step>& steps() {
  static const std::vector<Step> list = {
      {"clears its own callback", [](Form& f, const Event& e, const Kind&, const Callback&) { e.set(*f.widget, nullptr); },
       Gone::Nothing, false, true},
      {"replaces its own callback",
       [](Form& f, const Event& e, const Kind&, const Callback& replacement) { e.set(*f.widget, &replacement); }},
      {"removes the widget", [](Form& f, const Event&, const Kind&, const Callback&) { f.window->removeWidget(*f.widget); },
       Gone::Control},
      {"removes the widget and adds it again",
       [](Form& f, const Event&, const Kind&, const Callback&) {
         f.window->removeWidget(*f.widget);
         f.window->addWidget(*f.widget);
       },
       Gone::Control},
      {"moves the widget into another window",
       [](Form& f, const Event&, const Kind&, const Callback&) {
         f.window->removeWidget(*f.widget);
         f.other->addWidget(*f.widget);
       },
       Gone::Control},
      {"replaces the entries",
       [](Form& f, const Event&, const Kind& k, const Callback&) { k.replaceEntries(*f.widget); }, Gone::Nothing,
       true},
      {"makes its control again through a setter",
       [](Form& f, const Event&, const Kind& k, const Callback&) { k.remake(*f.widget); }, Gone::Control, false,
       false, true},
      {"lets go of the widget's handle, its window keeps it",
       [](Form& f, const Event&, const Kind&, const Callback&) { f.widget.reset(); }},
      {"removes the widget and lets go of its last handle",
       [](Form& f, const Event&, const Kind&, const Callback&) {
         f.window->removeWidget(*f.widget);
         f.widget.reset();
       },
       Gone::Control},
      {"destroys its window", [](Form& f, const Event&, const Kind&, const Callback&) { f.kind.destroy(*f.window); },
       Gone::Window},
      {"lets go of the window's last handle",
       [](Form& f, const Event&, const Kind&, const Callback&) { f.window.reset(); }, Gone::Window},
  };
  return list;
}

// --- The table ----------------------------------------------------------------------------

// The class and text of each window.
std::string described(const std::set<HWND>& windows) {
  std::string out;
  for (HWND window : windows) {
    winauto::WindowInfo info;
    if (winauto::windowInfo(window, info)) out += " " + info.className + " \"" + info.text + "\"";
  }
  return out;
}

// The visible top-level windows.
std::set<HWND> shownWindows() {
  std::set<HWND> shown;
  for (HWND window : winauto::listWindows())
    if (::IsWindowVisible(window) && !(::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) shown.insert(window);
  return shown;
}

class LifetimeRoads : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::releaseAllKeys();
    CorePlugin::TearDown();
  }
  // One row: the form shown, the event fired through the control, the
  // step taken inside the callback.
  void fire(const WindowKind& windowKind, const Event& event, const Kind& kind, const Step& step) {
    auto form = std::make_unique<Form>(windowKind);
    form->widget.reset(kind.make(*form));
    ASSERT_TRUE(form->window->addWidget(*form->widget));
    ASSERT_TRUE(form->window->addWidget(form->elsewhere));
    const HWND window = windowKind.native(*form->window)->GetSafeHwnd();
    int calls = 0;
    int replacementCalls = 0;
    bool shownAfterStep = true;
    const FunctionCallback replacement([&] { ++replacementCalls; });
    const FunctionCallback callback([&] {
      // The form's own end (a focus that goes with it) is no event of the row.
      if (!form) return;
      step.take(*form, event, kind, replacement);
      // The callback goes on with what it captured.
      ++calls;
      shownAfterStep = ::IsWindowVisible(window) != FALSE;
    });
    event.set(*form->widget, &callback);
    // The other window aside: the user's pointer finds the form.
    form->other->show();
    const HWND other = form->other->platformWindow()->GetSafeHwnd();
    ::SetWindowPos(other, nullptr, 700, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    form->window->show();
    const Controls controls{form->widget->platformWidget()->GetSafeHwnd(),
                            form->elsewhere.platformWidget()->GetSafeHwnd()};
    ASSERT_NE(controls.peer, nullptr);
    const std::set<HWND> shownBefore = shownWindows();
    event.fire(controls);
    pumpInput();
    vhost::Loop::instance().pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(replacementCalls, 0);
    if (step.gone == Gone::Window) {
      EXPECT_FALSE(shownAfterStep) << "the window left the screen at once";
    }
    vhost::Loop::instance().advance(1000);
    if (step.gone == Gone::Window) {
      EXPECT_FALSE(::IsWindow(window)) << "the window went once the event was over";
    }
    if (step.gone != Gone::Nothing) {
      EXPECT_FALSE(::IsWindow(controls.peer)) << "the control went";
    }
    std::set<HWND> left = shownWindows();
    left.erase(other);
    for (HWND before : shownBefore) left.erase(before);
    // The label's pop-up may stay up while the form it opened from does.
    if (::IsWindowVisible(window))
      for (HWND up : std::set<HWND>(left))
        if (winauto::findControl(up, "Button", "Popped")) left.erase(up);
    EXPECT_TRUE(left.empty()) << "left up:" << described(left);
    form.reset();
    vhost::Loop::instance().advance(1000);
  }
};

TEST_F(LifetimeRoads, EveryStepInsideEveryCallbackOfEveryKindAsTheUserFiresIt) {
  for (const WindowKind& windowKind : windowKinds()) {
    for (const Event& event : events()) {
      const Kind& kind = kindNamed(event.kind);
      for (const Step& step : steps()) {
        if ((step.needsEntries && !kind.replaceEntries) || (step.needsClearable && !event.clearable) ||
            (step.needsRemake && !kind.remake))
          continue;
        SCOPED_TRACE(std::string("a ") + kind.name + "'s " + event.name + " in a " + windowKind.name + " " +
                     step.name);
        fire(windowKind, event, kind, step);
      }
    }
  }
}

}  // namespace qdncoreLifetimeRoadsTest
}  // namespace
