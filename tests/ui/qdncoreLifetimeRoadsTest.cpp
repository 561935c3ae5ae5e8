// The lifetime roads of the UI API, fired as the user fires them: every
// widget kind, in every kind of window, by every event through which it
// runs a client callback, with every step a client may take inside that
// callback. The rows are generated from four lists (windows, kinds, events,
// steps); a new one of any is one line of its list, and a kind without an
// event has no row; the focus events of a kind come from its toolkit
// class, and its blur is also run by its removal. The events go through the controls (clicks, double
// clicks, keys, typing, focus changes, edits ended by Enter, drags, drops,
// the pointer coming, moving and going), so the code of a control that goes
// on after the callback runs with them; a drag that runs its own loop (a
// text drag of a custom widget) ends with a release that comes only after
// that loop has run the timers due. Each row: the callback ran once (the
// sanitizers watch the rest of the event), a window or control taken away
// (with the controls beside it, a header) left the screen at once and was
// deleted once the event was over, a widget that got a new control answers
// its next event and holds the keyboard focus it had, and no pop-up stays
// up without the form it came from, the focus is in no control that does not
// show, and no more of the form's controls wait hidden than before the
// event. A modal
// dialog's rows run inside its modal run, shown from a menu command as the
// product shows its dialogs. Each window and
// event is a test of its own, so that the table runs in several processes.

#include <gtest/gtest.h>
#include <winauto.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "WinMfcColumnView.h"
#include "WinMfcFloatingDialog.h"
#include "WinMfcHierarchicalView.h"
#include "WinMfcHierColumnView.h"
#include "WinMfcModalDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestTreeRows.h"
#include "qdnTestUINames.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreCallback.h"
#include "qdncoreCheckbox.h"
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
#include "qdncorePanel.h"
#include "qdncorePopupMenu.h"
#include "qdncoreRadioButton.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreTreeColumnEntry.h"
#include "qdncoreTreeEntry.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiSlider.h"
#include "qdnpuiStepper.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidgetEvents.h"
#include "vhLoop.h"

namespace {
namespace qdncoreLifetimeRoadsTest {

using namespace qdntest::uinames;

// --- The form -------------------------------------------------------------------

// The kinds of window a form may be: each makes one, destroys it, and
// gives its native window (what the user sees of it).
struct WindowKind {
  const char* name;
  std::function<qdn::core::Window*()> make;
  std::function<void(qdn::core::Window&)> destroy;
  std::function<CWnd*(const qdn::core::Window&)> native;
  // Shown by a modal run: the row runs inside it.
  bool modal = false;
};

const std::vector<WindowKind>& windowKinds() {
  using qdn::core::FloatingDialog;
  using qdn::core::ModalDialog;
  using qdn::core::Panel;
  static const std::vector<WindowKind> list = {
      {"floating dialog", [] { return new FloatingDialog("Form", Size(300, 200)); },
       [](qdn::core::Window& w) { dynamic_cast<FloatingDialog&>(w).destroy(); },
       [](const qdn::core::Window& w) -> CWnd* { return dynamic_cast<const FloatingDialog&>(w).platformWindow(); }},
      {"host panel", [] { return new Panel("Form", Size(300, 200), false, false, qdn::core::ImageIDs()); },
       [](qdn::core::Window& w) { dynamic_cast<Panel&>(w).destroy(); },
       [](const qdn::core::Window& w) { return dynamic_cast<const Panel&>(w).platformWindow(); }},
      {"modal dialog", [] { return new ModalDialog("Form", Size(300, 200)); },
       [](qdn::core::Window& w) { dynamic_cast<ModalDialog&>(w).destroy(); },
       [](const qdn::core::Window& w) -> CWnd* { return dynamic_cast<const ModalDialog&>(w).platformWindow(); },
       true},
  };
  return list;
}

// A client's form: a window with the widget and a second button, a
// floating dialog beside it, and a host panel that a label may pop up.
struct Form {
  explicit Form(const WindowKind& kind) : kind(kind), window(kind.make()) {}
  // A toolkit view that the widget's handle wraps (a kind without a public
  // constructor); it outlives the handle and the window.
  std::unique_ptr<qdn::pui::Widget> toolkit;
  const WindowKind& kind;
  std::unique_ptr<qdn::core::Window> window;
  std::unique_ptr<qdn::core::FloatingDialog> other =
      std::make_unique<qdn::core::FloatingDialog>("Other", Size(300, 200));
  std::unique_ptr<Widget> widget;
  qdn::core::Button elsewhere{Point(10, 160), "Elsewhere", 80};
  qdn::core::Panel popup{"Popup", Size(120, 60), false, false, qdn::core::ImageIDs()};
  qdn::core::Label popped{Point(10, 10), "Popped", 80};
  // What the widget showed of the user's input as the callback began (the
  // control had just taken it), and after the step.
  std::string userGave;
  std::string keptAfterStep;
  // What the widget showed before its old control was worked, and after.
  std::string heardBefore;
  std::string heardAfter;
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

// The tree's rows in columns: Apple (open, with Gala), Berry (its note
// editable), Cherry.
std::vector<qdn::core::TreeColumnEntry> treeColumnRows(const std::string& suffix = "") {
  using qdn::core::TreeColumnEntry;
  auto row = [&suffix](const std::string& id, const std::string& text, bool expanded, bool noteEditable) {
    return TreeColumnEntry(id, {TreeColumnEntry::Cell(text + suffix), TreeColumnEntry::Cell("note")}, {}, true,
                           expanded, {false, noteEditable});
  };
  TreeColumnEntry apple = row("a", "Apple", true, false);
  apple.pushChild(row("g", "Gala", false, false));
  return {apple, row("b", "Berry", false, true), row("c", "Cherry", false, false)};
}

std::vector<qdn::core::PopupEntry> choiceRows(const std::string& suffix = "") {
  return {qdn::core::PopupEntry("a", "Alpha" + suffix), qdn::core::PopupEntry("b", "Beta" + suffix),
          qdn::core::PopupEntry("c", "Gamma" + suffix)};
}

// Which of the focus events the kind's toolkit class has.
struct Reach {
  bool focus;
  bool blur;
};

template <class Toolkit>
constexpr Reach reachOf() {
  return Reach{std::is_base_of<qdn::pui::FocusableWidget, Toolkit>::value,
               std::is_base_of<qdn::pui::BlurrableWidget, Toolkit>::value};
}

struct Controls;

struct Kind {
  const char* name;
  // Its focus and blur rows come from its toolkit class.
  Reach reach;
  std::function<Widget*(Form&)> make;
  // Gives a list or tree other entries; null for kinds without entries.
  std::function<void(Widget&)> replaceEntries;
  // A plain setter that makes the control again; null where none does.
  std::function<void(Widget&)> remake = nullptr;
  // The controls that come and go with the widget's own (a header beside
  // it); null for none.
  std::function<std::vector<HWND>(Widget&)> companions = nullptr;
  // Whether the peer (the widget's toolkit control object) runs a drag of
  // rows; null for a kind without one.
  std::function<bool(CWnd*)> dragging = nullptr;
  // What the user does to take the focus from the control inside it (a
  // double click that starts an edit, whose editor takes it); null: a click
  // on another control of the window.
  std::function<void(const Controls&)> leaveInside = nullptr;
  // What the user clicks to give it the focus (a row of a view); null: its
  // middle. A kind whose control takes no focus from the user (a label's)
  // has no focus rows.
  std::function<void(const Controls&)> giveFocus = nullptr;
  bool takesFocus = true;
};

template <class Peer>
bool peerDragging(CWnd* peer) {
  auto* rows = dynamic_cast<Peer*>(peer);
  return rows && rows->isDragging();
}

// An edit control takes its alignment when it is made.
void justifyRight(Widget& widget) {
  dynamic_cast<qdn::core::__EditWidget&>(widget).setJustification(qdn::core::LabelJustificationRight);
}

// A double click on an editable row or cell: the view starts the edit and
// gives its editor the focus.
void startRowEdit(const Controls& controls);
void startCellEdit(const Controls& controls);
void startTreeCellEdit(const Controls& controls);
void clickRowToFocus(const Controls& controls);
void clickCellToFocus(const Controls& controls);
void clickTreeCellToFocus(const Controls& controls);
void openAndCloseToFocus(const Controls& controls);

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> list = [] {
    std::vector<Kind> all = {
      {"button", reachOf<qdn::pui::Button>(), [](Form&) { return new qdn::core::Button(Point(10, 10), "Go", 80); }, nullptr},
      {"check box", reachOf<qdn::pui::Checkbox>(),
       [](Form&) { return new qdn::core::Checkbox(Point(10, 10), "Go", 80, qdn::core::CheckStateUnchecked); }, nullptr},
      {"radio button", reachOf<qdn::pui::RadioButton>(),
       [](Form&) { return new qdn::core::RadioButton(Point(10, 10), "Go", 80, qdn::core::CheckStateUnchecked); }, nullptr},
      {"label", reachOf<qdn::pui::Label>(),
       [](Form&) {
         auto* label = new qdn::core::Label(Point(10, 10), "Go", 80);
         label->setDroppable(true);
         return label;
       },
       nullptr},
      {"label with a pop-up", reachOf<qdn::pui::Label>(),
       [](Form& form) {
         auto* label = new qdn::core::Label(Point(10, 10), "Go", 80);
         form.popup.addWidget(form.popped);
         label->setPopupPanel(form.popup);
         return label;
       },
       nullptr},
      {"text field", reachOf<qdn::pui::TextField>(),
       [](Form&) {
         auto* field = new qdn::core::TextField(Point(10, 10), "Text", 120);
         field->setDroppable(true);
         return field;
       },
       nullptr, justifyRight},
      {"text view", reachOf<qdn::pui::TextView>(), [](Form&) { return new qdn::core::TextView(Rect(10, 10, 160, 60), "Text", true); }, nullptr,
       justifyRight},
      {"combo box", reachOf<qdn::pui::ComboBox>(), [](Form&) { return new qdn::core::ComboBox(Rect(10, 10, 120, 22), choiceRows()); },
       [](Widget& widget) { static_cast<qdn::core::ComboBox&>(widget).setEntries(choiceRows(" again")); }},
      {"popup menu", reachOf<qdn::pui::PopupMenu>(), [](Form&) { return new qdn::core::PopupMenu(Rect(10, 10, 120, 22), choiceRows()); },
       [](Widget& widget) { static_cast<qdn::core::PopupMenu&>(widget).setEntries(choiceRows(" again")); }},
      {"custom widget", reachOf<qdn::pui::CustomWidget>(),
       [](Form&) {
         auto* widget = new qdn::core::CustomWidget(Rect(10, 10, 100, 60));
         widget->setDroppable(true);
         return widget;
       },
       nullptr},
      {"draggable custom widget", reachOf<qdn::pui::CustomWidget>(),
       [](Form&) {
         auto* widget = new qdn::core::CustomWidget(Rect(10, 10, 100, 60));
         widget->setDraggable(true);
         widget->setDragData("Swatch");
         return widget;
       },
       nullptr},
      {"stepper", reachOf<qdn::pui::Stepper>(), [](Form&) { return new qdn::core::Stepper(Rect(10, 10, 12, 20)); }, nullptr},
      {"slider", reachOf<qdn::pui::Slider>(), [](Form&) { return new qdn::core::Slider(Rect(10, 10, 120, 20), 0.5); }, nullptr},
      {"colour well", reachOf<qdn::pui::ColorWell>(), [](Form&) { return new qdn::core::ColorWell(Rect(10, 10, 30, 20)); }, nullptr},
      {"list view", reachOf<qdn::pui::HierarchicalView>(),
       [](Form&) {
         auto* view = new qdn::core::ListView(Rect(10, 10, 160, 120));
         view->setEntries(listRows());
         view->setReorderable(true);
         return view;
       },
       [](Widget& widget) { static_cast<qdn::core::ListView&>(widget).setEntries(listRows(" again")); }, nullptr,
       nullptr, peerDragging<qdn::pui::WinMfcHierarchicalView>, startRowEdit},
      {"tree view", reachOf<qdn::pui::HierarchicalView>(),
       [](Form&) {
         auto* view = new qdn::core::HierarchicalView(Rect(10, 10, 160, 120));
         view->setEntries(treeRows());
         view->setReorderable(true);
         return view;
       },
       [](Widget& widget) { static_cast<qdn::core::HierarchicalView&>(widget).setEntries(treeRows(" again")); },
       nullptr, nullptr, peerDragging<qdn::pui::WinMfcHierarchicalView>, startRowEdit},
      {"column view", reachOf<qdn::pui::ColumnView>(),
       [](Form&) {
         auto* view = new qdn::core::ColumnView(Rect(10, 10, 240, 120), {"Name", "Note"}, true, {80, 120});
         view->setEntries(columnRows());
         view->setReorderable(true);
         return view;
       },
       [](Widget& widget) { static_cast<qdn::core::ColumnView&>(widget).setEntries(columnRows(" again")); },
       nullptr, nullptr, peerDragging<qdn::pui::WinMfcColumnView>, startCellEdit},
      {"tree column view", reachOf<qdn::pui::HierColumnView>(),
       [](Form& form) -> Widget* {
         auto* toolkit = new qdn::pui::HierColumnView(qdn::aip::Rect(10, 10, 240, 120), 2, true);
         form.toolkit.reset(toolkit);
         toolkit->columnTitles()->at(0) = "Name";
         toolkit->columnTitles()->at(1) = "Note";
         auto* view = qdn::core::__wrapAs<qdn::core::HierarchicalColumnView>(toolkit);
         view->setColumnWidths({80, 120});
         view->setEntries(treeColumnRows());
         view->setReorderable(true);
         return view;
       },
       [](Widget& widget) {
         static_cast<qdn::core::HierarchicalColumnView&>(widget).setEntries(treeColumnRows(" again"));
       },
       nullptr,
       [](Widget& widget) {
         auto* peer = static_cast<qdn::pui::WinMfcHierColumnView*>(widget.platformWidget());
         return std::vector<HWND>{peer->header()->GetSafeHwnd()};
       },
       peerDragging<qdn::pui::WinMfcHierColumnView>, startTreeCellEdit},
    };
    for (Kind& kind : all) {
      const std::string name = kind.name;
      if (name == "label" || name == "label with a pop-up") kind.takesFocus = false;
      if (name == "list view" || name == "tree view") kind.giveFocus = clickRowToFocus;
      if (name == "column view") kind.giveFocus = clickCellToFocus;
      if (name == "tree column view") kind.giveFocus = clickTreeCellToFocus;
      if (name == "popup menu") kind.giveFocus = openAndCloseToFocus;
    }
    return all;
  }();
  return list;
}

const Kind& kindNamed(const std::string& name) {
  for (const Kind& kind : kinds())
    if (name == kind.name) return kind;
  throw std::logic_error("no kind " + name);
}

// --- Events ---------------------------------------------------------------------------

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
  // The other window of the form, which no step takes away.
  HWND other;
  // Takes the widget out of the window it is in.
  std::function<void()> remove;
  // Gives the widget's control the focus.
  std::function<void(const Controls&)> giveFocus;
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
  // What fires the event once more, when that is more than `fire` (null).
  std::function<void(const Controls&)> again = nullptr;
  // The event runs its callback at each of its steps (the thumb's moves
  // in a drag), not once.
  bool repeats = false;
  // In a modal dialog the event ends the run (Enter presses its OK): the
  // dialog is gone before a next event.
  bool endsModalRun = false;
  // The widget's removal from its window runs the callback: the widget had
  // the focus as the removal began.
  bool inRemoval = false;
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

void typeOne(const Controls& controls) {
  focusByClick(controls);
  winauto::typeText("x");
}

void dropOn(const Controls& controls) { winauto::dropText(controls.peer, 5, 5, "Gray(50%)"); }

void pointerIn(const Controls& controls) { winauto::mouseMove(controls.peer, 10, 10); }

// A move to where the pointer was last seen counts for nothing: the
// pointer comes back elsewhere.
void enterAgain(const Controls& controls) {
  winauto::mouseMove(controls.elsewhere, 5, 5);
  pumpInput();
  winauto::mouseMove(controls.peer, 14, 16);
}

void leaveAgain(const Controls& controls) {
  winauto::mouseMove(controls.peer, 14, 16);
  pumpInput();
  winauto::mouseMove(controls.elsewhere, 5, 5);
}

void pointerMoves(const Controls& controls) {
  winauto::mouseMove(controls.peer, 10, 10);
  pumpInput();
  winauto::mouseMove(controls.peer, 20, 12);
}

void pointerLeaves(const Controls& controls) {
  winauto::mouseMove(controls.peer, 10, 10);
  pumpInput();
  winauto::mouseMove(controls.elsewhere, 5, 5);
}

void pressMoveRelease(const Controls& controls) {
  winauto::mouseDown(controls.peer, 10, 10);
  winauto::mouseMove(controls.peer, 20, 12);
  winauto::mouseUp(controls.peer, 20, 12);
}

// The pointer goes away first, so that the next event starts as the first
// did: a control made again under the pointer has it inside, and each move
// over it is one.
void movesFromElsewhere(const Controls& controls) {
  winauto::mouseMove(controls.elsewhere, 5, 5);
  pumpInput();
  pointerMoves(controls);
}

void pressMoveReleaseFromElsewhere(const Controls& controls) {
  winauto::mouseMove(controls.elsewhere, 5, 5);
  pumpInput();
  pressMoveRelease(controls);
}

// A text drag runs a loop of its own: the release comes once that loop has
// had nothing to do and the clock has moved past the timers set by then
// (what the toolkit lets go is deleted by a timer).
void dragText(const Controls& controls) {
  int idle = 0;
  bool released = false;
  winauto::setIdleHandler([&] {
    if (released) return false;
    if (idle++ == 0) {
      winauto::advanceClock(50);
      return true;
    }
    released = true;
    winauto::mouseUp(controls.other, 5, 5);
    return true;
  });
  winauto::mouseDown(controls.peer, 10, 10);
  winauto::mouseMove(controls.peer, 20, 12);
  pumpInput();
  winauto::setIdleHandler(nullptr);
  // A callback that took the widget's window off the screen took the
  // pointer the press held with it: the press ended there, before any drag.
  if (::IsWindowVisible(controls.elsewhere))
    EXPECT_EQ(idle, 2) << "the drag ran its loop";
  else
    EXPECT_EQ(idle, 0) << "no drag after the press ended";
  if (!released) winauto::mouseUp(controls.other, 5, 5);
}

void pressUpArrow(const Controls& controls) { winauto::click(controls.peer, 5, 3); }

void dragThumb(const Controls& controls) { winauto::dragTrackbarThumb(controls.peer, 20); }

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

// Types `text` into the editor a double click opened, and ends the edit
// with Enter, or with a click on `clickedAfter` (the focus leaves it).
void typeInEditor(const std::string& text, HWND clickedAfter = nullptr) {
  pumpInput();
  winauto::typeText(text);
  if (clickedAfter) winauto::click(clickedAfter);
  else winauto::pressKey(VK_RETURN);
}

void doubleClickRowNamed(HWND tree, const std::string& text) {
  EXPECT_NE(qdntest::treeRowNamed(tree, text), nullptr) << "a row " << text << " to double click";
  const RECT row = qdntest::treeLabelOf(tree, text);
  winauto::doubleClick(tree, row.left + 5, (row.top + row.bottom) / 2);
}

// Apple's row is not editable: a double click is one.
void doubleClickTreeRow(const Controls& controls) { doubleClickRowNamed(controls.peer, "Apple"); }

// Berry's is: a double click opens its editor, and Enter ends the edit with
// the text typed.
void renameTreeRow(HWND tree, const std::string& from, const std::string& to, HWND clickedAfter = nullptr) {
  doubleClickRowNamed(tree, from);
  typeInEditor(to, clickedAfter);
}

void editTreeRow(const Controls& controls) { renameTreeRow(controls.peer, "Berry", "Blueberry"); }

// The view keeps its entries when it gets a new control: the row edited
// first is Blueberry now, and the next edit names it back.
void editTreeRowAgain(const Controls& controls) { renameTreeRow(controls.peer, "Blueberry", "Berry"); }

void editTreeRowLeaving(const Controls& controls) {
  renameTreeRow(controls.peer, "Berry", "Blueberry", controls.elsewhere);
}

void editTreeRowLeavingAgain(const Controls& controls) {
  renameTreeRow(controls.peer, "Blueberry", "Berry", controls.elsewhere);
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

// Cherry's row dragged to the top of Apple's: to the front.
void dragCell(const Controls& controls) {
  const POINT from = qdntest::listCellCentre(controls.peer, 2, 0);
  RECT first{};
  first.left = LVIR_BOUNDS;
  ::SendMessageW(controls.peer, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  winauto::mouseDown(controls.peer, from.x, from.y);
  winauto::mouseMove(controls.peer, from.x, from.y - 12);
  winauto::mouseMove(controls.peer, from.x, first.top + 2);
  winauto::mouseUp(controls.peer, from.x, first.top + 2);
}

// A double click on the cell at `p` opens its editor, and Enter ends the
// edit with `text`. An edit that leaves the text as it was reports nothing:
// the next edit types another text.
void editCellAt(HWND control, POINT p, const std::string& text, HWND clickedAfter = nullptr) {
  winauto::doubleClick(control, p.x, p.y);
  typeInEditor(text, clickedAfter);
}

// Berry's note is editable.
void editCell(const Controls& controls) {
  editCellAt(controls.peer, qdntest::listCellCentre(controls.peer, 1, 1), "changed");
}

void editCellAgain(const Controls& controls) {
  editCellAt(controls.peer, qdntest::listCellCentre(controls.peer, 1, 1), "changed again");
}

void editCellLeaving(const Controls& controls) {
  editCellAt(controls.peer, qdntest::listCellCentre(controls.peer, 1, 1), "changed", controls.elsewhere);
}

void editCellLeavingAgain(const Controls& controls) {
  editCellAt(controls.peer, qdntest::listCellCentre(controls.peer, 1, 1), "changed again", controls.elsewhere);
}

// The height of a tree's rows (they share one), pixels.
int treeRowHeight(HWND tree) {
  RECT r{};
  const auto top = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
  std::memcpy(&r, &top, sizeof top);
  ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  return r.bottom - r.top;
}

// The middle of a cell of a tree in columns, by the row's place among the
// rows shown and the column's under the header, in the tree's client pixels.
POINT treeCellCentre(HWND tree, int row, int column) {
  auto* peer = static_cast<qdn::pui::WinMfcHierColumnView*>(CWnd::FromHandle(tree));
  RECT item{};
  ::SendMessageW(peer->header()->GetSafeHwnd(), HDM_GETITEMRECT, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
  const int height = treeRowHeight(tree);
  return POINT{(item.left + item.right) / 2, row * height + height / 2};
}

// Rows shown: Apple, Gala, Berry, Cherry.
void clickTreeCell(const Controls& controls) {
  const POINT p = treeCellCentre(controls.peer, 2, 0);
  winauto::click(controls.peer, p.x, p.y);
}

void doubleClickTreeCell(const Controls& controls) {
  const POINT p = treeCellCentre(controls.peer, 0, 0);
  winauto::doubleClick(controls.peer, p.x, p.y);
}

// The toggle strip left of Apple's cells.
void toggleTreeColumnRow(const Controls& controls) {
  winauto::click(controls.peer, 5, treeCellCentre(controls.peer, 0, 0).y);
}

void editTreeCell(const Controls& controls) {
  editCellAt(controls.peer, treeCellCentre(controls.peer, 2, 1), "changed");
}

void editTreeCellAgain(const Controls& controls) {
  editCellAt(controls.peer, treeCellCentre(controls.peer, 2, 1), "changed again");
}

void editTreeCellLeaving(const Controls& controls) {
  editCellAt(controls.peer, treeCellCentre(controls.peer, 2, 1), "changed", controls.elsewhere);
}

void editTreeCellLeavingAgain(const Controls& controls) {
  editCellAt(controls.peer, treeCellCentre(controls.peer, 2, 1), "changed again", controls.elsewhere);
}

void startRowEdit(const Controls& controls) { doubleClickRowNamed(controls.peer, "Berry"); }

void startCellEdit(const Controls& controls) {
  const POINT p = qdntest::listCellCentre(controls.peer, 1, 1);
  winauto::doubleClick(controls.peer, p.x, p.y);
}

void startTreeCellEdit(const Controls& controls) {
  const POINT p = treeCellCentre(controls.peer, 2, 1);
  winauto::doubleClick(controls.peer, p.x, p.y);
}

void clickRowToFocus(const Controls& controls) {
  clickTreeRow(controls);
  pumpInput();
}

void clickCellToFocus(const Controls& controls) {
  clickCell(controls);
  pumpInput();
}

// A click opens a popup menu's list, a second closes it.
void openAndCloseToFocus(const Controls& controls) {
  focusByClick(controls);
  focusByClick(controls);
}

void clickTreeCellToFocus(const Controls& controls) {
  clickTreeCell(controls);
  pumpInput();
}

// The widget has the focus, and a client's callback (a timer's, a menu's)
// takes it out of its window.
void removeFocused(const Controls& controls) {
  controls.giveFocus(controls);
  FunctionCallback removal([&controls] { controls.remove(); });
  qdn::core::__runCounted(&removal);
}

// Cherry dragged to the top of Apple's row.
void dragTreeColumnRow(const Controls& controls) {
  const POINT from = treeCellCentre(controls.peer, 3, 0);
  const POINT to = treeCellCentre(controls.peer, 0, 0);
  const int height = treeRowHeight(controls.peer);
  winauto::mouseDown(controls.peer, from.x, from.y);
  winauto::mouseMove(controls.peer, from.x, from.y - 12);
  winauto::mouseMove(controls.peer, to.x, to.y - height / 2 + 2);
  winauto::mouseUp(controls.peer, to.x, to.y - height / 2 + 2);
}

// A view or combo box made again keeps the row the user chose: the next
// choice is another row.
void chooseThirdRow(const Controls& controls) { winauto::chooseComboRowAt(controls.peer, 2); }

void clickCherryRow(const Controls& controls) {
  const RECT row = qdntest::treeLabelOf(controls.peer, "Cherry");
  winauto::click(controls.peer, row.left + 5, (row.top + row.bottom) / 2);
}

void clickCherryCell(const Controls& controls) {
  const POINT p = qdntest::listCellCentre(controls.peer, 2, 0);
  winauto::click(controls.peer, p.x, p.y);
}

// Rows shown: Apple, Gala, Berry, Cherry.
void clickCherryTreeCell(const Controls& controls) {
  const POINT p = treeCellCentre(controls.peer, 3, 0);
  winauto::click(controls.peer, p.x, p.y);
}

// The keyboard focus comes to the control (the user tabbed to it) and the
// key goes to it: a view's selection moves, or its selected row opens or
// closes.
void focusAndPress(HWND control, int key) {
  ::SetFocus(control);
  pumpInput();
  winauto::pressKey(key);
}

void pressDown(const Controls& controls) { focusAndPress(controls.peer, VK_DOWN); }

// The slider's thumb moved by the user from 0.5: to the end by End, a page
// toward a click on the track right of it (0.7).
void pressEnd(const Controls& controls) { focusAndPress(controls.peer, VK_END); }

void clickTrack(const Controls& controls) {
  RECT r{};
  ::GetClientRect(controls.peer, &r);
  winauto::click(controls.peer, r.right - 3, (r.top + r.bottom) / 2);
}

// Apple's row, open at first, closed by Left once it is selected, and
// opened again by Right (the view keeps its rows' state in a new control).
void closeTreeRowByKey(const Controls& controls) {
  const RECT apple = qdntest::treeLabelOf(controls.peer, "Apple");
  winauto::click(controls.peer, apple.left + 5, (apple.top + apple.bottom) / 2);
  pumpInput();
  focusAndPress(controls.peer, VK_LEFT);
}

void openTreeRowByKey(const Controls& controls) { focusAndPress(controls.peer, VK_RIGHT); }

// The same in columns: Apple is the first row.
void closeTreeColumnRowByKey(const Controls& controls) {
  const POINT apple = treeCellCentre(controls.peer, 0, 0);
  winauto::click(controls.peer, apple.x, apple.y);
  pumpInput();
  focusAndPress(controls.peer, VK_LEFT);
}

// A row dragged onto itself, onto its child (Apple onto Gala), or out of
// the view (released over the other control of the window).
void dragTreeRowOntoItself(const Controls& controls) { qdntest::dragTreeRow(controls.peer, "Cherry", "Cherry", 2); }
void dragTreeRowOntoItsChild(const Controls& controls) { qdntest::dragTreeRow(controls.peer, "Apple", "Gala", 2); }
void dragTreeRowOutside(const Controls& controls) {
  const RECT cherry = qdntest::treeLabelOf(controls.peer, "Cherry");
  RECT client{};
  ::GetClientRect(controls.peer, &client);
  winauto::mouseDown(controls.peer, cherry.left + 5, cherry.top + 3);
  winauto::mouseMove(controls.peer, cherry.left + 5, cherry.top - 12);
  winauto::mouseMove(controls.peer, client.right + 40, client.bottom + 40);
  winauto::mouseUp(controls.peer, client.right + 40, client.bottom + 40);
}

// A list's row dragged onto itself and out of the view.
void dragCellOntoItself(const Controls& controls) {
  const POINT from = qdntest::listCellCentre(controls.peer, 2, 0);
  winauto::mouseDown(controls.peer, from.x, from.y);
  winauto::mouseMove(controls.peer, from.x, from.y - 12);
  winauto::mouseMove(controls.peer, from.x, from.y + 2);
  winauto::mouseUp(controls.peer, from.x, from.y + 2);
}

void dragCellOutside(const Controls& controls) {
  const POINT from = qdntest::listCellCentre(controls.peer, 2, 0);
  RECT client{};
  ::GetClientRect(controls.peer, &client);
  winauto::mouseDown(controls.peer, from.x, from.y);
  winauto::mouseMove(controls.peer, from.x, from.y - 12);
  winauto::mouseMove(controls.peer, client.right + 40, client.bottom + 40);
  winauto::mouseUp(controls.peer, client.right + 40, client.bottom + 40);
}

const std::vector<Event>& events() {
  using qdn::core::__ClickWidget;
  using qdn::core::__EditWidget;
  using qdn::core::__ImageDoubleClickWidget;
  static const std::vector<Event> list = [] {
    std::vector<Event> all = {
      {"button", "click", setter(&__ClickWidget::setClickCallback), click},
      {"button", "double click", setter(&__ImageDoubleClickWidget::setDoubleClickCallback), doubleClick},
      {"check box", "click", setter(&__ClickWidget::setClickCallback), click},
      {"radio button", "click", setter(&__ClickWidget::setClickCallback), click},
      {"label", "click", setter(&__ClickWidget::setClickCallback), click},
      {"label", "double click", setter(&__ImageDoubleClickWidget::setDoubleClickCallback), doubleClick},
      {"label", "drop", setter(&qdn::core::Label::setDropCallback), dropOn},
      {"label with a pop-up", "click", setter(&__ClickWidget::setClickCallback), click},
      {"text field", "edit ended by Enter", setter(&qdn::core::TextField::setValueChangedCallback), typeAndEnter,
       true, nullptr, false, true},
      {"text field", "typing", setter(&__EditWidget::setValueChangingCallback), typeOne},
      {"text field", "drop", setter(&qdn::core::TextField::setDropCallback), dropOn},
      {"text view", "typing", setter(&__EditWidget::setValueChangingCallback), typeOne},
      {"combo box", "choice", setter(&qdn::core::ComboBox::setValueChangedCallback), chooseSecondRow, true,
       chooseThirdRow},
      {"combo box", "typing", setter(&qdn::core::ComboBox::setValueChangingCallback), typeOne},
      {"popup menu", "choice", setter(&qdn::core::PopupMenu::setValueChangedCallback), chooseSecondRow, true,
       chooseThirdRow},
      {"custom widget", "mouse down", setter(&qdn::core::CustomWidget::setMouseDownCallback), pressAndRelease},
      {"custom widget", "mouse up", setter(&qdn::core::CustomWidget::setMouseUpCallback), pressAndRelease},
      {"custom widget", "mouse enter", setter(&qdn::core::CustomWidget::setMouseEnterCallback), pointerIn,
       true, enterAgain},
      {"custom widget", "mouse move", setter(&qdn::core::CustomWidget::setMouseMoveCallback), pointerMoves, true,
       movesFromElsewhere},
      {"custom widget", "mouse leave", setter(&qdn::core::CustomWidget::setMouseLeaveCallback), pointerLeaves, true,
       leaveAgain},
      {"custom widget", "mouse drag", setter(&qdn::core::CustomWidget::setMouseDragCallback), pressMoveRelease, true,
       pressMoveReleaseFromElsewhere},
      {"custom widget", "drop", setter(&qdn::core::CustomWidget::setDropCallback), dropOn},
      {"draggable custom widget", "drag", setter(&qdn::core::CustomWidget::setMouseDragCallback), dragText},
      {"stepper", "press", setter(&qdn::core::Stepper::setUpCallback), pressUpArrow},
      {"slider", "thumb drag", setter(&qdn::core::Slider::setValueChangingCallback), dragThumb, true, nullptr, true},
      {"slider", "End", setter(&qdn::core::Slider::setValueChangingCallback), pressEnd},
      {"slider", "click on the track", setter(&qdn::core::Slider::setValueChangingCallback), clickTrack},
      {"colour well", "click", setter(&qdn::core::ColorWell::setValueChangedCallback), click},
      {"colour well", "colour dropped", setter(&qdn::core::ColorWell::setValueChangedCallback), dropOn},
      {"list view", "click", setter(&qdn::core::ListView::setValueChangedCallback), clickTreeRow, true,
       clickCherryRow},
      {"list view", "double click", setter(&qdn::core::ListView::setDoubleClickCallback), doubleClickTreeRow},
      {"list view", "edit ended by Enter", setter(&qdn::core::ListView::setEntryEditedCallback), editTreeRow, true,
       editTreeRowAgain},
      {"list view", "edit ended by a click elsewhere", setter(&qdn::core::ListView::setEntryEditedCallback),
       editTreeRowLeaving, true, editTreeRowLeavingAgain},
      {"list view", "drag", setter(&qdn::core::ListView::setReorderCallback), dragTreeRow},
      {"list view", "drag over", setter(&qdn::core::ListView::setPotentialReorderCallback), dragTreeRow, true,
       nullptr, true},
      {"tree view", "click", setter(&qdn::core::HierarchicalView::setValueChangedCallback), clickTreeRow, true,
       clickCherryRow},
      {"tree view", "double click", setter(&qdn::core::HierarchicalView::setDoubleClickCallback), doubleClickTreeRow},
      {"tree view", "toggle", setter(&qdn::core::HierarchicalView::setExpansionCallback), toggleTreeRow},
      {"tree view", "edit ended by Enter", setter(&qdn::core::HierarchicalView::setEntryEditedCallback),
       editTreeRow, true, editTreeRowAgain},
      {"tree view", "edit ended by a click elsewhere", setter(&qdn::core::HierarchicalView::setEntryEditedCallback),
       editTreeRowLeaving, true, editTreeRowLeavingAgain},
      {"tree view", "drag", setter(&qdn::core::HierarchicalView::setReorderCallback), dragTreeRow},
      {"tree view", "drag over", setter(&qdn::core::HierarchicalView::setPotentialReorderCallback), dragTreeRow,
       true, nullptr, true},
      {"column view", "click", setter(&qdn::core::ColumnView::setClickCallback), clickCell},
      {"column view", "double click", setter(&qdn::core::ColumnView::setDoubleClickCallback), doubleClickCell},
      {"column view", "edit ended by Enter", setter(&qdn::core::ColumnView::setCellEditCallback), editCell, true,
       editCellAgain},
      {"column view", "drag", setter(&qdn::core::ColumnView::setReorderCallback), dragCell},
      {"column view", "drag over", setter(&qdn::core::ColumnView::setPotentialReorderCallback), dragCell, true,
       nullptr, true},
      {"column view", "edit ended by a click elsewhere", setter(&qdn::core::ColumnView::setCellEditCallback),
       editCellLeaving, true, editCellLeavingAgain},
      {"tree column view", "click", setter(&qdn::core::HierarchicalColumnView::setClickCallback), clickTreeCell},
      {"tree column view", "double click", setter(&qdn::core::HierarchicalColumnView::setDoubleClickCallback),
       doubleClickTreeCell},
      {"tree column view", "toggle", setter(&qdn::core::HierarchicalColumnView::setExpansionCallback),
       toggleTreeColumnRow},
      {"tree column view", "edit ended by Enter", setter(&qdn::core::HierarchicalColumnView::setCellEditCallback),
       editTreeCell, true, editTreeCellAgain},
      {"tree column view", "edit ended by a click elsewhere",
       setter(&qdn::core::HierarchicalColumnView::setCellEditCallback), editTreeCellLeaving, true,
       editTreeCellLeavingAgain},
      {"tree column view", "drag", setter(&qdn::core::HierarchicalColumnView::setReorderCallback),
       dragTreeColumnRow},
      {"tree column view", "drag over", setter(&qdn::core::HierarchicalColumnView::setPotentialReorderCallback),
       dragTreeColumnRow, true, nullptr, true},
      // The selection moved by the keys, a row opened and closed by them,
      // and rows dropped where no reorder can be made.
      {"list view", "selection moved by a key", setter(&qdn::core::ListView::setValueChangedCallback), pressDown},
      {"list view", "drag onto itself", setter(&qdn::core::ListView::setReorderCallback), dragTreeRowOntoItself},
      {"list view", "drag out of the view", setter(&qdn::core::ListView::setPotentialReorderCallback),
       dragTreeRowOutside, true, dragTreeRow, true},
      {"tree view", "selection moved by a key", setter(&qdn::core::HierarchicalView::setValueChangedCallback),
       pressDown},
      {"tree view", "row closed and opened by the keys", setter(&qdn::core::HierarchicalView::setExpansionCallback),
       closeTreeRowByKey, true, openTreeRowByKey},
      {"tree view", "drag onto itself", setter(&qdn::core::HierarchicalView::setReorderCallback),
       dragTreeRowOntoItself},
      {"tree view", "drag onto its child", setter(&qdn::core::HierarchicalView::setPotentialReorderCallback),
       dragTreeRowOntoItsChild, true, dragTreeRow, true},
      {"tree view", "drag out of the view", setter(&qdn::core::HierarchicalView::setPotentialReorderCallback),
       dragTreeRowOutside, true, dragTreeRow, true},
      {"column view", "selection by a click", setter(&qdn::core::ColumnView::setValueChangedCallback), clickCell,
       true, clickCherryCell},
      {"column view", "selection moved by a key", setter(&qdn::core::ColumnView::setValueChangedCallback),
       pressDown},
      {"column view", "drag onto itself", setter(&qdn::core::ColumnView::setPotentialReorderCallback),
       dragCellOntoItself, true, nullptr, true},
      {"column view", "drag out of the view", setter(&qdn::core::ColumnView::setPotentialReorderCallback),
       dragCellOutside, true, dragCell, true},
      {"tree column view", "selection by a click",
       setter(&qdn::core::HierarchicalColumnView::setValueChangedCallback), clickTreeCell, true,
       clickCherryTreeCell},
      {"tree column view", "selection moved by a key",
       setter(&qdn::core::HierarchicalColumnView::setValueChangedCallback), pressDown},
      {"tree column view", "row closed and opened by the keys",
       setter(&qdn::core::HierarchicalColumnView::setExpansionCallback), closeTreeColumnRowByKey, true,
       openTreeRowByKey},
    };
    // The focus events of every kind that has them: a click gives the
    // focus; a click elsewhere, or the editor the control opens, takes it;
    // and so does the widget's removal from its window.
    for (const Kind& kind : kinds()) {
      if (!kind.takesFocus) continue;
      const auto give = kind.giveFocus ? kind.giveFocus : focusByClick;
      if (kind.reach.focus) {
        const auto again = [give](const Controls& controls) {
          winauto::click(controls.elsewhere);
          pumpInput();
          give(controls);
        };
        all.push_back(Event{kind.name, "focus", setFocusCallback, give, false, again});
      }
      if (!kind.reach.blur) continue;
      const auto leave = [give](const Controls& controls) {
        give(controls);
        winauto::click(controls.elsewhere);
      };
      all.push_back(Event{kind.name, "blur", setBlurCallback, kind.leaveInside ? kind.leaveInside : leave, false});
      Event removal{kind.name, "blur in its removal", setBlurCallback, removeFocused, false};
      removal.inRemoval = true;
      all.push_back(removal);
    }
    return all;
  }();
  return list;
}

// --- Steps ------------------------------------------------------------------------------

// What a widget shows of the value the user gave it: its text, its value,
// its check, its selection.
std::string userValue(const Widget& widget) {
  std::string out = "text " + widget.text();
  if (const auto* view = dynamic_cast<const qdn::core::ListView*>(&widget)) out += ", row " + view->selectedID();
  if (const auto* view = dynamic_cast<const qdn::core::HierarchicalView*>(&widget))
    for (const std::string& id : view->selectedIDPath()) out += ", row " + id;
  if (const auto* view = dynamic_cast<const qdn::core::ColumnView*>(&widget)) out += ", row " + view->selectedID();
  if (const auto* view = dynamic_cast<const qdn::core::HierarchicalColumnView*>(&widget))
    for (const std::string& id : view->selectedIDPath()) out += ", row " + id;
  if (const auto* combo = dynamic_cast<const qdn::core::ComboBox*>(&widget)) out += ", choice " + combo->currentID();
  if (const auto* menu = dynamic_cast<const qdn::core::PopupMenu*>(&widget)) out += ", choice " + menu->currentID();
  if (const auto* slider = dynamic_cast<const qdn::core::Slider*>(&widget))
    out += ", value " + std::to_string(slider->value());
  if (const auto* box = dynamic_cast<const qdn::core::Checkbox*>(&widget))
    out += ", check " + std::to_string(box->state());
  if (const auto* radio = dynamic_cast<const qdn::core::RadioButton*>(&widget))
    out += ", check " + std::to_string(radio->state());
  if (const auto* well = dynamic_cast<const qdn::core::ColorWell*>(&widget))
    out += ", colour " + std::to_string(well->color().colorType());
  return out;
}

// What a widget shows of what the user did to it: the value the user gave
// it and the pointer's last point.
std::string heard(const Widget& widget) {
  std::string out = userValue(widget);
  const qdn::pui::Widget* toolkit = qdn::core::__toolkitObject(widget);
  if (const auto* events = dynamic_cast<const qdn::pui::CustomEventsWidget*>(toolkit))
    out += ", pointer " + std::to_string(events->currentPoint().x) + " " + std::to_string(events->currentPoint().y);
  return out;
}

// The user's input that was queued for the widget's old control reaches it
// while a message of its own runs: the pointer's move and a click at its
// top left, Down, and a typed x. A withdrawn control tells its widget none
// of it.
std::string workOldControl(HWND old, const Widget& widget) {
  qdn::pui::__UIGlobals* ui = qdn::pui::uiGlobals();
  using Named = qdn::pui::Widget* qdn::pui::__UIGlobals::*;
  const Named named[] = {&qdn::pui::__UIGlobals::clickWidget, &qdn::pui::__UIGlobals::doubleClickWidget,
                         &qdn::pui::__UIGlobals::valueChangedWidget, &qdn::pui::__UIGlobals::valueChangingWidget};
  qdn::pui::Widget* kept[4] = {};
  for (size_t k = 0; k < 4; ++k) {
    kept[k] = ui->*named[k];
    ui->*named[k] = nullptr;
  }
  ::SendMessageW(old, WM_MOUSEMOVE, 0, MAKELPARAM(7, 9));
  ::SendMessageW(old, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 3));
  ::SendMessageW(old, WM_LBUTTONUP, 0, MAKELPARAM(5, 3));
  ::SendMessageW(old, WM_KEYDOWN, VK_DOWN, 0);
  ::SendMessageW(old, WM_KEYUP, VK_DOWN, 0);
  ::SendMessageW(old, WM_CHAR, 'x', 0);
  std::string told;
  const qdn::pui::Widget* toolkit = qdn::core::__toolkitObject(widget);
  const char* names[] = {"click", "double click", "value changed", "value changing"};
  for (size_t k = 0; k < 4; ++k) {
    if (toolkit && ui->*named[k] == toolkit) told += std::string(", told ") + names[k];
    ui->*named[k] = kept[k];
  }
  return told;
}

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
  // The widget has a new control in a window after the step.
  bool remade = false;
  // The step works the old control while its message runs: the event runs
  // in a message of the widget's control.
  bool worksOldControl = false;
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
       Gone::Control, false, false, false, true},
      {"removes the widget, adds it again and the user's input reaches the old control",
       [](Form& f, const Event&, const Kind&, const Callback&) {
         const HWND old = peerOf(*f.widget);
         f.window->removeWidget(*f.widget);
         f.window->addWidget(*f.widget);
         f.heardBefore = heard(*f.widget);
         const std::string told = workOldControl(old, *f.widget);
         f.heardAfter = heard(*f.widget) + told;
       },
       Gone::Control, false, false, false, true, true},
      {"moves the widget into another window",
       [](Form& f, const Event&, const Kind&, const Callback&) {
         f.window->removeWidget(*f.widget);
         f.other->addWidget(*f.widget);
       },
       Gone::Control, false, false, false, true},
      {"replaces the entries",
       [](Form& f, const Event&, const Kind& k, const Callback&) { k.replaceEntries(*f.widget); }, Gone::Nothing,
       true},
      {"makes its control again through a setter",
       [](Form& f, const Event&, const Kind& k, const Callback&) { k.remake(*f.widget); }, Gone::Control, false,
       false, true, true},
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

// How many controls inside `windows` are hidden themselves (a control
// taken away waits hidden until it goes; one in a window hidden whole is
// not counted).
size_t hiddenControls(const std::vector<HWND>& windows) {
  size_t hidden = 0;
  for (HWND control : winauto::listWindows()) {
    if (::GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) continue;
    for (HWND window : windows)
      if (::IsWindow(window) && ::IsChild(window, control)) {
        ++hidden;
        break;
      }
  }
  return hidden;
}

// One test per window and event; the steps are its rows.
struct Road {
  const WindowKind* window;
  const Event* event;
};

std::vector<Road> roads() {
  std::vector<Road> list;
  for (const WindowKind& window : windowKinds())
    for (const Event& event : events()) list.push_back(Road{&window, &event});
  return list;
}

std::string roadName(const testing::TestParamInfo<Road>& info) {
  std::string name = std::string(info.param.window->name) + " " + info.param.event->kind + " " + info.param.event->name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class LifetimeRoads : public qdntest::CorePlugin, public testing::WithParamInterface<Road> {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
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
    // The widget's companion controls, while it is in its first control.
    const std::vector<HWND> companions = kind.companions ? kind.companions(*form->widget) : std::vector<HWND>();
    int calls = 0;
    int replacementCalls = 0;
    bool shownAfterStep = true;
    bool companionShownAfterStep = false;
    bool draggingAfterStep = false;
    bool hadFocus = false;
    bool heldFocus = false;
    const FunctionCallback replacement([&] { ++replacementCalls; });
    const FunctionCallback callback([&] {
      // The form's own end (a focus that goes with it) is no event of the row.
      if (!form) return;
      // Once more: the widget answers its next event (the step is not
      // taken again).
      if (calls++ > 0) return;
      hadFocus = form->widget && (event.inRemoval || focusIn(peerOf(*form->widget)));
      // The peer object outlives the callback that lets it go.
      CWnd* peer = form->widget ? form->widget->platformWidget() : nullptr;
      if (form->widget) form->userGave = userValue(*form->widget);
      step.take(*form, event, kind, replacement);
      if (form && form->widget) form->keptAfterStep = userValue(*form->widget);
      draggingAfterStep = kind.dragging && peer && !::IsWindow(peer->GetSafeHwnd()) && kind.dragging(peer);
      heldFocus = form->widget && focusIn(peerOf(*form->widget));
      // The callback goes on with what it captured.
      shownAfterStep = ::IsWindowVisible(window) != FALSE;
      for (HWND companion : companions) companionShownAfterStep |= ::IsWindowVisible(companion) != FALSE;
    });
    event.set(*form->widget, &callback);
    // The other window aside: the user's pointer finds the form.
    form->other->show();
    const HWND other = form->other->platformWindow()->GetSafeHwnd();
    ::SetWindowPos(other, nullptr, 700, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::function<void()> remove = [&form] {
      if (qdn::core::Window* in = form->widget->window()) in->removeWidget(*form->widget);
    };
    const Controls controls{peerOf(*form->widget), form->elsewhere.platformWidget()->GetSafeHwnd(), other, remove,
                            kind.giveFocus ? kind.giveFocus : focusByClick};
    ASSERT_NE(controls.peer, nullptr);
    std::set<HWND> shownBefore = shownWindows();
    bool used = false;
    // What the user does while the form shows.
    auto use = [&] {
      used = true;
      shownBefore = shownWindows();
      const size_t hiddenBefore = hiddenControls({window, other});
      event.fire(controls);
      pumpInput();
      vhost::Loop::instance().pump();
      // The next key reaches a control that shows, never one taken away or
      // hidden with its window.
      if (const HWND focus = ::GetFocus()) EXPECT_TRUE(::IsWindowVisible(focus)) << "the focus is in a hidden window";
      // A control taken away went as its own messages returned: no more
      // controls of the form wait hidden than before the event, also while
      // a modal run goes on.
      EXPECT_LE(hiddenControls({window, other}), hiddenBefore) << "hidden controls kept after the event";
      if (event.repeats) {
        EXPECT_GE(calls, 1);
      } else {
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(replacementCalls, 0);
      }
      if (step.gone == Gone::Window) {
        EXPECT_FALSE(shownAfterStep) << "the window left the screen at once";
      }
      if (step.worksOldControl) EXPECT_EQ(form->heardAfter, form->heardBefore) << "the old control told its widget";
      // A widget whose control went (removed, made again, its window
      // destroyed) reads and shows what the user gave its old control.
      if (step.gone != Gone::Nothing && form && form->widget)
        EXPECT_EQ(form->keptAfterStep, form->userGave) << "the widget kept the user's input";
      if (step.gone != Gone::Nothing) {
        EXPECT_FALSE(companionShownAfterStep) << "the controls beside the control left the screen with it";
        EXPECT_FALSE(draggingAfterStep) << "a drag of rows ended with the control";
      }
      if (!step.remade || !form->widget) return;
      const HWND now = peerOf(*form->widget);
      ASSERT_NE(now, nullptr);
      EXPECT_NE(now, controls.peer) << "a new control";
      // The focus follows a widget made again into the window the user
      // is in; one moved into another window leaves it.
      if (!event.inRemoval || heldFocus) EXPECT_EQ(heldFocus, hadFocus) << "the widget holds the focus it had";
      if (hadFocus) EXPECT_NE(::GetFocus(), nullptr) << "the focus went nowhere";
      if (windowKind.modal && event.endsModalRun) {
        EXPECT_FALSE(::IsWindowVisible(window)) << "the event ended the run";
        return;
      }
      // The user's next action, a while later.
      vhost::Loop::instance().advance(1000);
      const int before = calls;
      const Controls next{now, controls.elsewhere, other, remove, controls.giveFocus};
      (event.again ? event.again : event.fire)(next);
      pumpInput();
      vhost::Loop::instance().pump();
      if (event.repeats)
        EXPECT_GT(calls, before) << "the new control answers the next event";
      else
        EXPECT_EQ(calls, 2) << "the new control answers the next event";
    };
    if (windowKind.modal) {
      // The row runs inside the dialog's modal run, which ends after it.
      winauto::setModalHandler([&](HWND running, int call) {
        // A run above the dialog's (a label's pop-up): the user closes it.
        if (running != window) {
          if (call > 3) {
            ADD_FAILURE() << "the pop-up's run did not end";
            CWnd::FromHandle(running)->EndModalLoop(IDCANCEL);
            return;
          }
          winauto::pressKey(VK_ESCAPE);
          ::PostMessageW(other, WM_NULL, 0, 0);
          return;
        }
        if (call == 0) use();
        if (call > 3) {
          ADD_FAILURE() << "the modal run did not end with its dialog";
          CWnd::FromHandle(running)->EndModalLoop(IDCANCEL);
          return;
        }
        if (form && form->window)
          dynamic_cast<qdn::core::ModalDialog&>(*form->window).dismiss();
        else if (call > 0)
          winauto::pressKey(VK_ESCAPE);  // a dialog whose handle went: the user presses Escape
        // The loop looks at its dialog again once it has something to do.
        ::PostMessageW(other, WM_NULL, 0, 0);
      });
      // As the product shows its dialogs: from a menu command.
      FunctionCallback command([&form] { form->window->show(); });
      qdn::core::__runCounted(&command);
      winauto::setModalHandler(nullptr);
      // A dialog let go from the focus that its first field takes as the
      // run begins ends the run before it shows: the user never meets it.
      if (!used) {
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(step.gone, Gone::Window) << "the run ended before the user could act";
        EXPECT_FALSE(shownAfterStep) << "the window left the screen at once";
      }
    } else {
      form->window->show();
      use();
    }
    vhost::Loop::instance().advance(1000);
    if (step.gone == Gone::Window) {
      EXPECT_FALSE(::IsWindow(window)) << "the window went once the event was over";
    }
    if (step.gone != Gone::Nothing) {
      EXPECT_FALSE(::IsWindow(controls.peer)) << "the control went";
      // One left without a control reads it still once its old control
      // (and window) went (the user's gesture goes on only in a control
      // made again).
      if (used && !step.remade && form->widget)
        EXPECT_EQ(userValue(*form->widget), form->userGave) << "the widget kept the user's input to the end";
      for (HWND companion : companions) EXPECT_FALSE(::IsWindow(companion)) << "the controls beside it went";
    }
    std::set<HWND> left = shownWindows();
    left.erase(other);
    for (HWND before : shownBefore) left.erase(before);
    // The label's pop-up may stay up while the window the label is in
    // does (the form, or the window it moved into).
    const HWND labelPeer = form->widget ? peerOf(*form->widget) : nullptr;
    if (::IsWindowVisible(window) || (labelPeer && ::IsWindowVisible(::GetAncestor(labelPeer, GA_ROOT))))
      for (HWND up : std::set<HWND>(left))
        if (winauto::findControl(up, "Button", "Popped")) left.erase(up);
    EXPECT_TRUE(left.empty()) << "left up:" << described(left);
    form.reset();
    vhost::Loop::instance().advance(1000);
  }
};

TEST_P(LifetimeRoads, EveryStepInsideTheCallbackAsTheUserFiresIt) {
  const WindowKind& windowKind = *GetParam().window;
  const Event& event = *GetParam().event;
  const Kind& kind = kindNamed(event.kind);
  for (const Step& step : steps()) {
    // A widget out of its window has no control for a setter to make again.
    if ((step.needsEntries && !kind.replaceEntries) || (step.needsClearable && !event.clearable) ||
        (step.needsRemake && (!kind.remake || event.inRemoval)) || (step.worksOldControl && event.inRemoval))
      continue;
    SCOPED_TRACE(std::string("a ") + kind.name + "'s " + event.name + " in a " + windowKind.name + " " + step.name);
    fire(windowKind, event, kind, step);
  }
}

INSTANTIATE_TEST_SUITE_P(Every, LifetimeRoads, testing::ValuesIn(roads()), roadName);

}  // namespace qdncoreLifetimeRoadsTest
}  // namespace
