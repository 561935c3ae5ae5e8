// Borderless panels in the simulated host: their window and frame, a
// label's pop-up (placement, a second click, the guard after losing
// activation, nesting), presses that close them, the mirrors of a host
// panel's widgets and what they forward, and the plug-in's handling of the
// open panels.

#include "qdnpuiBorderlessPanel.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "WinMfcBorderlessPanel.h"
#include "WinMfcView.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnaipPluginGlobals.h"
#include "qdnplatTimer.h"
#include "qdnpuiBasePlugin.h"
#include "qdnpuiBox.h"
#include "qdnpuiButton.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiColumnView.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiHierColumnView.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiRadioButton.h"
#include "qdnpuiSlider.h"
#include "qdnpuiTabOrder.h"
#include "qdnpuiStepper.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"
#include "qdnpuiTreeEntryData.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"
#include "vhColorPicker.h"
#include "vhHost.h"
#include "vhRefusedAllocations.h"

namespace {

using qdn::aip::Point;
using qdn::aip::Rect;
using qdn::aip::Size;
using qdn::pui::BorderlessPanel;
using qdn::pui::Button;
using qdn::pui::Checkbox;
using qdn::pui::FloatingDialog;
using qdn::pui::Label;
using qdn::pui::Panel;
using qdn::pui::RadioButton;
using qdn::pui::TextField;
using qdn::pui::Widget;
using qdntest::FunctionCallback;

// A null window gives a null handle, so a chain such as peerOf(mirrorOf(...)) fails in an
// expectation on the handle and not in the helper itself, as long as the widget exists.
HWND handleOf(CWnd* window) { return window ? window->GetSafeHwnd() : nullptr; }

// The tree item of a view's entry at an id path; null without one.
template <class View>
HTREEITEM treeItemOf(View& view, const std::vector<std::string>& path) {
  // Items are matched by their lParam, which must hold the address of the view's own entry. The
  // path is therefore looked up in the same view whose control is searched: a mirror's path gives
  // the mirror's copy, which no item of the source's control carries.
  HWND tree = view.platformWidget()->GetSafeHwnd();
  const void* entry = view.entryWithIDPath(path);
  // The walk calls itself for the children, which a lambda held in an auto variable could not do
  // by name; hence the std::function. It goes depth first: an item is compared, then its children
  // are searched, then its next sibling.
  std::function<HTREEITEM(HTREEITEM)> walk = [&](HTREEITEM first) -> HTREEITEM {
    // Siblings are taken in a loop and only children by recursion, so a long list costs no stack.
    // A null first item ends the loop at once, which is how an item without children and an empty
    // tree are handled.
    for (HTREEITEM i = first; i;
         i = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(i)))) {
      TVITEMW item{};
      // TVIF_PARAM asks the control to fill lParam, which the comparison below needs. The
      // structure is made anew for each item, so nothing of the previous one is left in it.
      item.mask = TVIF_HANDLE | TVIF_PARAM;
      item.hItem = i;
      ::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      // The item's state plays no part: the items under a closed row are found as well, if the
      // control holds them. Finding an item therefore does not show that its row is visible.
      if (reinterpret_cast<const void*>(item.lParam) == entry) return i;
      const auto child =
          reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(i)));
      if (HTREEITEM found = walk(child)) return found;
    }
    return nullptr;
  };
  return walk(reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
}

// A click in the strip along the left edge of a tree view, on the row of
// the entry at an id path, which selects the row and toggles it.
template <class View>
bool toggleTreeRow(View& view, const std::vector<std::string>& path) {
  // The click needs a row that is visible, with its ancestors open. A test that goes deeper
  // toggles one level at a time: first {"p"}, then {"p", "r"}.
  HWND tree = view.platformWidget()->GetSafeHwnd();
  RECT r{};
  // The message that asks for the item's rectangle takes the item handle in the first bytes of the
  // rectangle it fills, so the handle is written into r before the call. A path that names no item
  // stops here and returns false, with nothing clicked.
  HTREEITEM item = treeItemOf(view, path);
  if (!item) return false;
  *reinterpret_cast<HTREEITEM*>(&r) = item;
  ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  // Only the row's height comes from the rectangle; x is fixed at 8 because the rectangle, asked
  // for with TRUE, covers just the text, which starts further right. A row from y 18 to 36 is
  // clicked at 27. The click is still to be handled when this returns, so callers pump afterwards.
  return winauto::click(tree, 8, (r.top + r.bottom) / 2);
}

// Whether the tree item of the entry at an id path is open.
template <class View>
bool treeRowOpen(View& view, const std::vector<std::string>& path) {
  // Reads the control's own state and not the entry's isExpanded(), so a test can tell that an
  // opened entry is also shown open. TVIS_EXPANDED is asked for through the state mask.
  TVITEMW item{};
  item.mask = TVIF_HANDLE | TVIF_STATE;
  item.stateMask = TVIS_EXPANDED;
  item.hItem = treeItemOf(view, path);
  // The tests run in this order: without an item no message is sent, and the state is looked at
  // only after the control has filled it. A missing row thus counts as not open.
  return item.hItem &&
         ::SendMessageW(view.platformWidget()->GetSafeHwnd(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)) &&
         (item.state & TVIS_EXPANDED) != 0;
}

// Gives the recorded events a readable form: the ids from the top entry down, joined by slashes,
// so the path a, a2, x becomes "a/a2/x". Null becomes "none", the text expected where a callback
// runs without an entry. idPath() follows the links to the parents, so a copy with a missing link
// shows up as a shorter text.
template <class Entry>
std::string pathText(Entry* entry) {
  if (!entry) return "none";
  std::string out;
  for (const std::string& id : entry->idPath()) out += (out.empty() ? "" : "/") + id;
  return out;
}

// Screen coordinates of the whole window, frame included. Both sides of a placement check use it,
// so that a label and its pop-up, which have different parents, can be compared directly.
RECT screenRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

// Common ground of these tests. The fixture owns one host panel to be mirrored, one floating
// dialog whose label opens it, and the widgets put into either. Tests drive the controls by
// simulated input, let the messages run with pump(), move time on with advance(), and then read
// the list of borderless panels in the toolkit state. Panels made by a test itself are local
// objects or are deleted by what is tested.
class BorderlessPanelTest : public qdntest::UIToolkitTest {
 protected:
  // Widgets go first, while the panels that list them still exist, then the host panel, then the
  // dialog. Scale and theme belong to the one application object, which outlives the test, so they
  // are put back here; otherwise a test that changed them would alter the sizes and colours the
  // next one expects.
  void TearDown() override {
    widgets_.clear();
    source_.reset();
    dialog_.reset();
    vhost::Application::instance().setUIScale(1.0);
    vhost::Application::instance().setDarkTheme(false);
    UIToolkitTest::TearDown();
  }

  // The toolkit state is read afresh at each call, so a test sees the current list of borderless
  // panels. A panel stands in that list from its construction until it goes, whether or not it
  // shows.
  static qdn::pui::__UIGlobals* ui() { return qdn::aip::existingPluginGlobals()->uiGlobals; }

  // A host panel of 200 x 120 points to be mirrored.
  Panel& source() {
    // Made at the first use, and again at the first use after source_ was reset. Tests that loop
    // over cases rely on this: they reset source_ and the next addToSource() starts with an empty
    // panel. A test that needs another size assigns source_ before its first call.
    if (!source_) {
      qdn::pui::PanelIconIDs icons;
      icons.light[0] = 2501;
      icons.dark[0] = 2601;
      source_ = std::make_unique<Panel>("Source", Size(200, 120), false, false, &icons);
    }
    return *source_;
  }
  // Takes over the widget, which must come from new, and returns the plain pointer for the test's
  // use. Widgets are kept in the order they were added, and some cases erase the first ones by
  // position, so that order matters. The pointer is good until the widget is erased or widgets_ is
  // cleared.
  template <class W>
  W* addToSource(W* widget) {
    widgets_.emplace_back(widget);
    source().addWidget(widget);
    return widget;
  }
  // A shown floating dialog with a label linked to the source panel.
  Label& dialogLabel() {
    // Builds a new dialog and label at each call, replacing dialog_ and label_; the label itself
    // lives in widgets_. The host panel may still be empty when the link is made: the pop-up takes
    // its widgets when it opens, so tests may add them between this call and the click.
    dialog_ = std::make_unique<FloatingDialog>("Dialog", Size(300, 200));
    label_ = new Label(Point(20, 30), 80, "More");
    widgets_.emplace_back(label_);
    dialog_->addWidget(label_);
    label_->setPopupPanel(&source());
    dialog_->show();
    return *label_;
  }
  // The native view is a child of the dialog's window, and activation and placement are matters of
  // that outer window. Tests pass this handle to SetActiveWindow to take the activation away from
  // a pop-up.
  HWND dialogHandle() const { return ::GetParent(handleOf(dialog_->window()->nativeView())); }
  // The dialog's label's pop-up, and the pop-up of a label inside it that
  // opens `inner`, both opened by the user's clicks; null where one did not
  // open. `nested` is the source panel's label that opens `inner`.
  struct NestedPopups {
    // What the caller checks before going on: outer may be set although it does not show, and
    // popup is set only when exactly two panels are listed after the second click. nested is the
    // label in the host panel, not the mirror that was clicked.
    Label* nested = nullptr;
    BorderlessPanel* outer = nullptr;
    BorderlessPanel* popup = nullptr;
  };
  // The order is that of a user: a click on the dialog's label, activation of the pop-up that
  // opened, then a click on the mirror of the nested label. The inner panel is passed in because
  // the label only links to it; the caller keeps it.
  NestedPopups openNestedPopups(Panel& inner) {
    NestedPopups opened;
    Label& label = dialogLabel();
    // Added before the first click, since the outer pop-up is filled as it opens; the nested label
    // must be there by then to get a mirror.
    opened.nested = addToSource(new Label(Point(10, 10), 60, "Nested"));
    opened.nested->setPopupPanel(&inner);
    clickLabel(label);
    opened.outer = popupOf(label);
    // Without a shown outer pop-up there is no window to activate and no mirror to click, so the
    // record is returned with popup still null and the caller's ASSERT reports it.
    if (!opened.outer || !opened.outer->isShown()) return opened;
    ::SetActiveWindow(handleOf(opened.outer->platformWindow()));
    // The user sees the mirror in the pop-up and not the label in the host panel, so the mirror
    // takes the click. It must carry over the link to the inner panel for the second pop-up to
    // open.
    auto* mirror = dynamic_cast<Label*>(opened.outer->mirrorOf(opened.nested));
    if (!mirror) return opened;
    clickLabel(*mirror);
    // Panels are listed in the order they were made: the label's pop-up at the front, the nested
    // one at the back. Any other number than two means the second click opened nothing or
    // something unexpected, and popup stays null.
    if (ui()->borderlessPanels.size() == 2) opened.popup = ui()->borderlessPanels.back();
    return opened;
  }
  // A panel for a nested pop-up.
  static qdn::pui::PanelIconIDs innerIcons() {
    // The light icon alone is set: a dark one is not needed for the inner panel. The caller holds
    // the result in a variable because the Panel constructor takes its address.
    qdn::pui::PanelIconIDs icons;
    icons.light[0] = 2501;
    return icons;
  }
  static HWND peerOf(Widget* widget) { return handleOf(widget->platformWidget()); }
  // The label is not looked at: the answer is the first panel in the list. It is the label's
  // pop-up only while no other borderless panel was made before it, so tests that also build
  // panels of their own take the pop-up from elsewhere.
  static BorderlessPanel* popupOf(Label&) {
    return ui()->borderlessPanels.empty() ? nullptr : ui()->borderlessPanels.front();
  }
  // The content view inside the frame. Presses meant for the panel's own area go here, since the
  // view covers the outer window except for the frame.
  static HWND viewOf(BorderlessPanel& panel) { return handleOf(panel.window()->nativeView()); }
  // A click on the label's control.
  void clickLabel(Label& label) { clickOn(peerOf(&label)); }
  // The user's click, taken from the queue.
  void clickOn(HWND window) {
    // The click only puts messages into the queue; the pump lets the control handle them and the
    // callbacks run. Expectations may follow directly after this call, while a test that uses
    // winauto::click itself has to pump first or run inside a modal loop.
    winauto::click(window);
    pump();
  }

  std::unique_ptr<Panel> source_;
  std::unique_ptr<FloatingDialog> dialog_;
  Label* label_ = nullptr;
  // Declared last, so that the widgets would also be destroyed before the dialog and the host
  // panel if the members went by themselves, the same order TearDown uses.
  std::vector<std::unique_ptr<Widget>> widgets_;
};

// --- Window and frame ----------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, APanelIsABarePopupWithItsViewInsideAOnePixelFrame) {
  // Scale 2 tells points from pixels: 100 x 60 points must become 200 x 120 pixels, while the
  // frame stays one pixel wide. The view is then 200 - 2 = 198 by 120 - 2 = 118, at (1, 1). At
  // scale 1 a frame measured in points would pass as well.
  setUIScale(2.0);
  BorderlessPanel panel(false, Point(0, 0), Size(100, 60));
  HWND window = handleOf(panel.platformWindow());
  ASSERT_NE(window, nullptr);
  // The visible bit is masked out, as the check is about the kind of window. Equality with
  // WS_POPUP also rules out a caption, a system border and the child style, which a test for the
  // single bit would let through.
  EXPECT_EQ(static_cast<LONG>(::GetWindowLongPtrW(window, GWL_STYLE)) & ~WS_VISIBLE, static_cast<LONG>(WS_POPUP));
  const RECT outer = screenRect(window);
  EXPECT_EQ(outer.right - outer.left, 200);
  EXPECT_EQ(outer.bottom - outer.top, 120);
  const RECT view = rectInParent(viewOf(panel));
  EXPECT_EQ(view.left, 1);
  EXPECT_EQ(view.top, 1);
  EXPECT_EQ(view.right - view.left, 198);
  EXPECT_EQ(view.bottom - view.top, 118);
  EXPECT_EQ(panel.window()->kind(), qdn::pui::Window::kBorderlessPanel);
  EXPECT_FALSE(panel.isShown());
  // The panel was never shown, yet it is listed: listing belongs to construction. Handling of open
  // panels therefore also meets hidden ones.
  EXPECT_EQ(ui()->borderlessPanels.size(), 1u);
}

// Position and size are changed one after the other on a hidden panel, and both must survive: the
// later resize may not bring back the old origin.
TEST_F(BorderlessPanelTest, GeometryMovesAndResizesTheWindowAroundTheView) {
  BorderlessPanel panel(false, Point(0, 0), Size(100, 60));
  panel.setOrigin(Point(40, 50));
  panel.setSize(Size(80, 30));
  const RECT outer = screenRect(handleOf(panel.platformWindow()));
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 50);
  EXPECT_EQ(outer.right - outer.left, 80);
  EXPECT_EQ(outer.bottom - outer.top, 30);
  // The view follows the resize. It starts at 1 and ends one pixel short of the window's 80, so
  // its right edge is 79.
  EXPECT_EQ(rectInParent(viewOf(panel)).right, 79);
  EXPECT_EQ(panel.origin().x, 40);
}

TEST_F(BorderlessPanelTest, TheFrameIsBlackInTheDarkThemeAndGreyInTheLightOne) {
  // The theme is set before the panel is built and shown, so each round checks a window that had
  // the theme from the start, not one that was repainted after a change.
  for (bool dark : {true, false}) {
    SCOPED_TRACE(dark);
    vhost::Application::instance().setDarkTheme(dark);
    BorderlessPanel panel(false, Point(10, 10), Size(50, 40));
    panel.show(nullptr);
    HWND window = handleOf(panel.platformWindow());
    // The pixels are read from what the window has drawn, so it is painted first; the picture and
    // the three samples below then come from the same drawing.
    winauto::paintWindows(window);
    const std::string picture = std::string("borderless-") + (dark ? "dark" : "light") + ".png";
    EXPECT_TRUE(winauto::saveWindowPng(window, qdntest::screenshotFile(picture)));
    // Grey 0.25 packs to 63 in each channel.
    const uint32_t frame = dark ? 0xFF000000u : 0xFF3F3F3Fu;
    EXPECT_EQ(winauto::windowPixel(window, 0, 0), frame);
    // The last pixel of a 50 x 40 window: together with (0, 0) it shows that the frame reaches
    // both opposite corners. The sample at (1, 1) must differ, which shows that the frame is just
    // one pixel wide.
    EXPECT_EQ(winauto::windowPixel(window, 49, 39), frame);
    EXPECT_NE(winauto::windowPixel(window, 1, 1), frame);
  }
}

// --- The label's pop-up -----------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, AClickOnALinkedLabelOpensThePopupBelowItAndASecondClickClosesIt) {
  Label& label = dialogLabel();
  addToSource(new Button(Point(10, 10), 80, "Go", nullptr));
  clickLabel(label);
  BorderlessPanel* popup = popupOf(label);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isShown());
  EXPECT_FALSE(popup->isModal());
  // Measured from the label's control on screen and not from its frame in the dialog, because the
  // pop-up is a window of its own, placed in screen coordinates. It starts at the label's left
  // edge.
  const RECT labelRect = screenRect(peerOf(&label));
  const RECT outer = screenRect(handleOf(popup->platformWindow()));
  EXPECT_EQ(outer.left, labelRect.left);
  EXPECT_EQ(outer.top, labelRect.top + 21);  // 1.5 times the label's 14 points
  EXPECT_EQ(outer.right - outer.left, 206);  // the source's 200 x 120 points and 6
  EXPECT_EQ(outer.bottom - outer.top, 126);
  ASSERT_EQ(popup->window()->widgets().size(), 1u);
  // A pop-up opened from a dialog has no link to another borderless panel; the nested pop-up's
  // test covers the case where it has.
  EXPECT_EQ(popup->childPanel(), nullptr);
  // The second click comes while the pop-up shows. It hides the panel but keeps the object, so the
  // pointer taken after the first click is still good for the last check.
  clickLabel(label);
  EXPECT_FALSE(popup->isShown());
  EXPECT_EQ(popupOf(label), popup) << "kept for the next opening";
}

// Two delays are at work. The hide waits 0.05 s after the activation is lost, and for 0.2 s after
// the hide a click on the label opens nothing. Without the second one, the click on the label that
// took the activation away, and so closed the pop-up, would open it again at once.
TEST_F(BorderlessPanelTest, ThePopupHidesAfterLosingActivationAndAClickWithinTheGuardLeavesItClosed) {
  Label& label = dialogLabel();
  clickLabel(label);
  BorderlessPanel* popup = popupOf(label);
  ASSERT_TRUE(popup && popup->isShown());
  ::SetActiveWindow(handleOf(popup->platformWindow()));
  ::SetActiveWindow(dialogHandle());
  // The pop-up was made active and then lost the activation to the dialog in the two calls above;
  // a window that was not active has nothing to lose. After 40 ms it must still show, and after 40
  // + 20 = 60 ms the 50 ms are over.
  advance(40);
  EXPECT_TRUE(popup->isShown()) << "the hide waits 0.05 s";
  advance(20);
  EXPECT_FALSE(popup->isShown());
  const double hidden = popup->lastHideTime();
  EXPECT_NEAR(hidden, BorderlessPanel::now(), 0.05);
  // Counted from the hide: the first click comes after about 150 ms, inside the 200 ms, and the
  // second after about 150 + 60 = 210 ms, outside them. The refused click must not start the time
  // anew, or the second one would be refused too.
  advance(150);
  clickLabel(label);
  EXPECT_FALSE(popup->isShown()) << "within 0.2 s";
  advance(60);
  clickLabel(label);
  EXPECT_TRUE(popup->isShown()) << "0.2 s or later";
}

// The flag is good for one loss of activation: it is used up by it, so the next one closes the
// panel as usual. Code that opens a window from a panel sets it to keep the panel open behind that
// window.
TEST_F(BorderlessPanelTest, AShownPanelWithTheIgnoreFlagOnlyClearsItOnLosingActivation) {
  BorderlessPanel panel(false, Point(0, 0), Size(50, 50));
  panel.show(nullptr);
  ::SetActiveWindow(handleOf(panel.platformWindow()));
  panel.ignoreNextDeactivation = true;
  ::SetActiveWindow(vhost::Application::instance().mainWindow());
  // Twice the time the deferred hide would need, so a hide that was scheduled in spite of the flag
  // would have happened by now. A last hide time of 0 means that the panel has not been hidden
  // yet.
  advance(100);
  EXPECT_TRUE(panel.isShown());
  EXPECT_FALSE(panel.ignoreNextDeactivation);
  EXPECT_EQ(panel.lastHideTime(), 0.0);
}

// Two panels show at once, so the test also tells that a press closes all listed panels and not
// merely the one nearest to it. The last two rows are the dialog's side of the same rule.
TEST_F(BorderlessPanelTest, PressesInADialogOrItsBoxCloseThePanelsButPressesInAPanelDoNot) {
  dialogLabel();
  auto* box = new qdn::pui::Box(Rect(150, 100, 100, 60), "Group");
  widgets_.emplace_back(box);
  dialog_->addWidget(box);
  BorderlessPanel first(false, Point(0, 0), Size(60, 60));
  BorderlessPanel second(false, Point(100, 0), Size(60, 60));
  // Box is used on both sides: the same class must close the panels when it sits in a dialog and
  // leave them alone when it sits in a borderless panel, so its behaviour depends on the window
  // that holds it.
  auto* inner = new qdn::pui::Box(Rect(5, 5, 40, 40), "");
  widgets_.emplace_back(inner);
  first.window()->addWidget(inner);
  struct Row {
    const char* where;
    // A function and not a handle, so that the window is asked for when the press is made, after
    // the panels have been shown in that round.
    std::function<HWND()> window;
    bool hides;
  };
  HWND dialogView = handleOf(dialog_->window()->nativeView());
  for (const Row& row : {Row{"a panel's own area", [&] { return viewOf(first); }, false},
                         Row{"a box in a panel", [&] { return peerOf(inner); }, false},
                         Row{"the dialog's empty area", [&] { return dialogView; }, true},
                         Row{"a box in the dialog", [&] { return peerOf(box); }, true}}) {
    SCOPED_TRACE(row.where);
    // Both are shown again at the start of each round, because a row that hides them would leave
    // nothing for the next one to test.
    first.show(nullptr);
    second.show(nullptr);
    winauto::mouseDown(row.window(), 2, 2);
    winauto::mouseUp(row.window(), 2, 2);
    pump();
    EXPECT_EQ(first.isShown(), !row.hides);
    EXPECT_EQ(second.isShown(), !row.hides);
  }
  // The box belongs to widgets_ and outlives this local panel, so it is taken out before the panel
  // goes.
  first.window()->removeWidget(inner);
}

// A pop-up opened from a pop-up takes the activation from it, which would normally close the outer
// one and leave the inner one standing alone. The link between the two prevents that: the outer
// stays while the nested one has the activation, and both go when it leaves the pair.
TEST_F(BorderlessPanelTest, ANestedPopupKeepsItsParentOpenAndBothCloseTogether) {
  const qdn::pui::PanelIconIDs icons = innerIcons();
  Panel inner("Inner", Size(80, 40), false, false, &icons);
  const NestedPopups opened = openNestedPopups(inner);
  BorderlessPanel* const outer = opened.outer;
  BorderlessPanel* const popup = opened.popup;
  ASSERT_TRUE(outer && popup);
  Label* const nested = opened.nested;
  EXPECT_TRUE(popup->isShown());
  // The link is read on the nested pop-up and names the outer one, the reverse of what the
  // method's name suggests.
  EXPECT_EQ(popup->childPanel(), outer);
  ::SetActiveWindow(handleOf(popup->platformWindow()));
  advance(100);
  EXPECT_TRUE(outer->isShown()) << "the outer one lost activation to the nested one";
  ::SetActiveWindow(dialogHandle());
  // The activation goes to a window outside the pair. After the deferred hide both must be closed,
  // and equal hide times show that they went in one step: two separate hides would have read the
  // clock twice.
  advance(100);
  EXPECT_FALSE(popup->isShown());
  EXPECT_FALSE(outer->isShown());
  // The link is dropped with the hide, so a later opening from somewhere else does not find the
  // old pop-up at its other end.
  EXPECT_EQ(popup->childPanel(), nullptr);
  EXPECT_GT(popup->lastHideTime(), 0.0);
  EXPECT_EQ(popup->lastHideTime(), outer->lastHideTime());
  source().removeWidget(nested);
}

// Hiding a window's pop-ups and forgetting a source run from destructors (a
// panel's, the plug-in's), where a failure cannot be told: with every
// allocation refused they still hide the pop-ups opened from the window,
// and those opened from them in turn.
TEST_F(BorderlessPanelTest, HidingAWindowsPopupsAndForgettingTheirSourceNeedNoMemory) {
  const qdn::pui::PanelIconIDs icons = innerIcons();
  Panel inner("Inner", Size(80, 40), false, false, &icons);
  const NestedPopups opened = openNestedPopups(inner);
  BorderlessPanel* const outer = opened.outer;
  BorderlessPanel* const popup = opened.popup;
  ASSERT_TRUE(outer && popup && popup->isShown());
  Label* const nested = opened.nested;
  // Refuses allocations for as long as an object of this type lives. The scopes around it are
  // narrow on purpose: the expectations after them allocate, so the refusal must be lifted before
  // they run, even if the scope is left early.
  struct RefusingAll {
    RefusingAll() {
      // True means refused. The size and the flag are ignored, so the size of a request does not
      // matter; only what the simulated host does for itself is let through, as it is not what is
      // being tested.
      vhost::setAllocationRefusal([](size_t, bool) { return !vhost::HostWork::running(); });
    }
    ~RefusingAll() { vhost::setAllocationRefusal(nullptr); }
  };
  {
    const RefusingAll refusing;
    // Only the outer pop-up was opened from the dialog. The nested one was opened from the outer,
    // so it has to be found by following the chain, and that without building a list of the panels
    // to hide, which would need memory.
    BorderlessPanel::hideOpenedFrom(dialogHandle());
  }
  EXPECT_FALSE(outer->isShown());
  EXPECT_FALSE(popup->isShown());
  // Both are hidden by now and are shown again directly, without the labels, so that hideAll has
  // something to hide.
  for (BorderlessPanel* panel : {outer, popup}) panel->show(nullptr);
  {
    const RefusingAll refusing;
    BorderlessPanel::hideAll();
  }
  EXPECT_FALSE(outer->isShown());
  EXPECT_FALSE(popup->isShown());
  // Forgetting the source empties the outer pop-up: the mirror that opened
  // the nested one goes, and the nested pop-up with it.
  {
    const RefusingAll refusing;
    // More happens here than in the two hides before: the outer pop-up gives up its mirrors, and
    // the nested label's mirror takes its own pop-up with it. That chain of deletions must also do
    // without new memory.
    BorderlessPanel::forgetSource(&source());
  }
  EXPECT_EQ(outer->sourcePanel(), nullptr);
  // Asked by address, since the nested pop-up has been deleted. From here on the pointer may be
  // compared but not followed, whereas outer still exists and may be read.
  EXPECT_FALSE(BorderlessPanel::isListed(popup));
  source().removeWidget(nested);
}

// The pop-up belongs to the label's link. Setting the panel it already has changes nothing,
// setting another or none deletes the pop-up, and so does the end of the label.
TEST_F(BorderlessPanelTest, ALabelTakesDownItsPopupWhenItsPanelChangesOrItGoes) {
  Label& label = dialogLabel();
  clickLabel(label);
  ASSERT_EQ(ui()->borderlessPanels.size(), 1u);
  label.setPopupPanel(&source());
  EXPECT_EQ(ui()->borderlessPanels.size(), 1u) << "the same panel keeps it";
  label.setPopupPanel(nullptr);
  EXPECT_TRUE(ui()->borderlessPanels.empty());
  label.setPopupPanel(&source());
  advance(1000);  // not a double click
  ::SetActiveWindow(dialogHandle());  // the popup's owner came to the front when it went
  int clicks = 0;
  // A label can have a callback and a pop-up at the same time: one click must run the callback
  // once and also open the panel.
  label.setClickCallback(new FunctionCallback([&] { ++clicks; }));
  clickLabel(label);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(ui()->borderlessPanels.size(), 1u);
  // The label is taken out of the dialog and then deleted with the rest of widgets_, its pop-up
  // still listed. The empty list shows that the label's end removed it.
  dialog_->removeWidget(&label);
  widgets_.clear();
  EXPECT_TRUE(ui()->borderlessPanels.empty());
}

TEST_F(BorderlessPanelTest, ACustomWidgetOpensItsPopupAtAnOffsetAndAPressInAPanelClosesThem) {
  dialogLabel();
  auto* custom = new qdn::pui::CustomWidget(Rect(150, 20, 60, 40));
  widgets_.emplace_back(custom);
  dialog_->addWidget(custom);
  custom->setPopupPanel(&source());
  // Opened by code and not by a click, as a custom widget decides for itself where its pop-up is
  // to appear. The point is an offset from the widget's top left corner.
  custom->showPopup(Point(5, 5), nullptr);
  ASSERT_EQ(ui()->borderlessPanels.size(), 1u);
  BorderlessPanel* popup = ui()->borderlessPanels.front();
  EXPECT_TRUE(popup->isShown());
  const RECT place = screenRect(peerOf(custom));
  const RECT outer = screenRect(handleOf(popup->platformWindow()));
  EXPECT_EQ(outer.left, place.left + 5);
  // Across, the offset is used as it is: 5. Down, 8 more are added, so the pop-up starts at 5 + 8
  // = 13 below the widget's top.
  EXPECT_EQ(outer.top, place.top + 13);
  // The call works as a switch: with the pop-up showing it closes it. hidePopup(), two lines on,
  // closes it without that choice.
  custom->showPopup(Point(5, 5), nullptr);
  EXPECT_FALSE(popup->isShown()) << "a second call closes it";
  custom->showPopup(Point(5, 5), nullptr);
  custom->hidePopup();
  EXPECT_FALSE(popup->isShown());

  // A custom widget inside a borderless panel: a press closes every panel.
  BorderlessPanel other(false, Point(300, 0), Size(80, 60));
  // Put into the panel directly and not mirrored from a host panel, to show that the rule for a
  // press holds for a custom widget as such.
  auto* inner = new qdn::pui::CustomWidget(Rect(5, 5, 40, 30));
  widgets_.emplace_back(inner);
  other.window()->addWidget(inner);
  other.show(nullptr);
  // The pop-up was hidden by hidePopup() with no time moved on in between, and it opens all the
  // same. With this one and the other panel showing, the press below has two to close.
  custom->showPopup(Point(5, 5), nullptr);
  ASSERT_TRUE(popup->isShown());
  winauto::mouseDown(peerOf(inner), 2, 2);
  winauto::mouseUp(peerOf(inner), 2, 2);
  pump();
  EXPECT_FALSE(popup->isShown());
  EXPECT_FALSE(other.isShown());
  other.window()->removeWidget(inner);
  // Unlinking deletes the custom widget's pop-up, which leaves the local panel, still in scope, as
  // the one listed.
  custom->setPopupPanel(nullptr);
  EXPECT_TRUE(ui()->borderlessPanels.size() == 1u) << "only the other panel is left";
}

// The picker a colour well opens takes the activation: every listed panel
// ignores the deactivation while it runs, and the next switch to another
// window after it closes the panels again, whether the user clicked the
// well (the picker ran) or dragged its colour out (none ran).
TEST_F(BorderlessPanelTest, AColourWellsPickerHoldsEveryPanelOpenOnlyWhileItRuns) {
  struct Road {
    const char* name;
    // The steps are given the well's window and do the whole gesture. Both start with the same
    // press, and only what follows decides whether a picker runs, so flags set at the press would
    // have to be taken back in the second case.
    std::function<void(HWND well)> take;
    int runs;
  };
  const Road roads[] = {
      {"a click opens the picker",
       [](HWND well) {
         // Press and release at the same point: a click, which runs the picker before the pump
         // after it returns.
         winauto::mouseDown(well, 2, 2);
         winauto::mouseUp(well, 2, 2);
       },
       1},
      {"a drag of the colour opens none",
       [](HWND well) {
         // The pointer moves away with the button down and is released at (40, 40), outside the 30
         // x 20 well, so the press ends as a drag and not as a click.
         winauto::mouseDown(well, 2, 2);
         winauto::mouseMove(well, 12, 12);
         winauto::mouseMove(well, 40, 40);
         winauto::mouseUp(well, 40, 40);
       },
       0},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    // New panels for each way, so no flag or hide time is carried over. The well sits in the first
    // one; the second has no part in the click and must be held open too.
    BorderlessPanel first(false, Point(0, 0), Size(80, 60));
    BorderlessPanel second(false, Point(100, 0), Size(80, 60));
    auto* well = new qdn::pui::ColorWell(Rect(5, 5, 30, 20));
    widgets_.emplace_back(well);
    first.window()->addWidget(well);
    second.show(nullptr);
    first.show(nullptr);
    ::SetActiveWindow(handleOf(first.platformWindow()));
    pump();
    vhost::ColorPicker& picker = vhost::ColorPicker::instance();
    // There is one picker for the whole application, and its count of runs is cleared so that each
    // way is counted by itself: 1, then 0.
    picker.reset();
    std::vector<bool> heldWhileShown;
    // The flags are set only during the picker's run and are clear again by the time the click
    // returns, so they are copied while it shows and compared afterwards.
    picker.setWhileShown(
        [&] { heldWhileShown = {first.ignoreNextDeactivation, second.ignoreNextDeactivation}; });
    road.take(peerOf(well));
    pump();
    EXPECT_EQ(picker.runs(), road.runs);
    // Without a run nothing was copied and the vector is empty, so the comparison is made only
    // where a picker is expected.
    if (road.runs) EXPECT_EQ(heldWhileShown, std::vector<bool>({true, true}));
    // The important half for both ways: a flag left set would swallow the next loss of activation,
    // and the panel would stay open after the user went to another window.
    EXPECT_FALSE(first.ignoreNextDeactivation);
    EXPECT_FALSE(second.ignoreNextDeactivation);
    ::SetActiveWindow(vhost::Application::instance().mainWindow());
    advance(100);
    EXPECT_FALSE(first.isShown()) << "the user's switch to another window closes the panel";
    picker.reset();
    first.window()->removeWidget(well);
  }
}

// Covers the two kinds whose events carry something to the source: the stepper which half was
// pressed, the combo box the chosen row.
TEST_F(BorderlessPanelTest, MirroredSteppersAndComboBoxesReachTheirSources) {
  auto* stepper = addToSource(new qdn::pui::Stepper(Rect(10, 10, 20, 30)));
  std::vector<std::string> events;
  stepper->setUpCallback(new FunctionCallback([&] {
    // During a forwarded event the toolkit must name the source as the clicked widget, since the
    // callback was written for the source and does not know of the mirror.
    events.push_back(std::string("up") + (qdn::pui::currentClickWidget() == stepper ? " source" : " other"));
  }));
  auto* combo = addToSource(new qdn::pui::ComboBox(Rect(40, 10, 120, 22)));
  combo->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
  combo->pushEntry(new qdn::pui::EntryData("b", "Beta", false, true));
  combo->setCurrentValue("Alpha");
  combo->setValueChangedCallback(
      new FunctionCallback([&] { events.push_back("combo " + std::to_string(combo->currentIndex())); }));
  // The host panel's 200 x 120 and 6 each way: the size a label would give its pop-up.
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  // The argument is the source widget; the panel finds the mirror that is to get the focus.
  panel.show(combo);
  Widget* stepperMirror = panel.mirrorOf(stepper);
  Widget* comboMirror = panel.mirrorOf(combo);
  ASSERT_TRUE(stepperMirror && comboMirror);
  EXPECT_EQ(comboMirror->text(), "Alpha");
  // y = 5 lies in the upper half of the 30 high stepper, so the up callback runs.
  winauto::click(peerOf(stepperMirror), 10, 5);
  pump();
  // The rows count from 0, so row 1 is "Beta". The source's index and value must already be set
  // when its callback runs: the recorded text is "combo 1", read from the source.
  ASSERT_TRUE(winauto::chooseComboRowAt(peerOf(comboMirror), 1));
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"up source", "combo 1"}));
  EXPECT_EQ(combo->currentValue(), "Beta");
}

// --- Modal panels ----------------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, AModalPanelEndsItsRunWithOkOrCancelAndRunsAgainOnTheNextShow) {
  BorderlessPanel panel(true, Point(0, 0), Size(80, 60));
  std::vector<HWND> runs;
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    // A modal run does not return until it is over, so what happens during it is done by this
    // handler. It is called with the number of the call within the run, and acts on call 0. The
    // key is captured by value, as each round has its own.
    winauto::setModalHandler([&runs, key](HWND window, int call) {
      if (call == 0) {
        runs.push_back(window);
        winauto::pressKey(key);
      }
    });
    const INT_PTR result = panel.platformWindow()->DoModal();
    EXPECT_EQ(result, key == VK_RETURN ? IDOK : IDCANCEL);
  }
  winauto::setModalHandler([&runs](HWND window, int call) {
    if (call == 0) {
      runs.push_back(window);
      BorderlessPanel::hideAll();
    }
  });
  // The run's result is not seen through show(), so this run is checked by its having returned and
  // by the panel no longer showing.
  panel.show(nullptr);  // returns once hideAll ended the run
  winauto::setModalHandler(nullptr);
  // Three entries with the same handle: every run took place, and the window was not made anew
  // between them.
  EXPECT_EQ(runs, std::vector<HWND>(3, handleOf(panel.platformWindow())));
  EXPECT_FALSE(panel.isShown());
}

// One modal loop inside another. The dialog's run clicks the label, the pop-up's run starts within
// it, hideAll() ends that one only, and the dialog's loop must go on afterwards.
TEST_F(BorderlessPanelTest, ALabelInAModalDialogOpensAModalPopupThatHideAllEnds) {
  auto* label = new Label(Point(20, 30), 80, "More");
  widgets_.emplace_back(label);
  label->setPopupPanel(&source());
  qdn::pui::ModalDialog dialog("Dialog", Size(300, 200));
  dialog.addWidget(label);
  std::vector<std::string> steps;
  winauto::setModalHandler([&](HWND window, int call) {
    // The same handler serves both loops and tells them apart by the window. Its calls are counted
    // for each run, so call 1 of the dialog comes after the pop-up's run has returned.
    if (window == handleOf(dialog.peer())) {
      if (call == 0) {
        steps.push_back("dialog");
        winauto::click(peerOf(label));
      } else if (call == 1) {
        steps.push_back("dialog again");
        winauto::pressKey(VK_ESCAPE);
      }
    } else if (call == 0) {
      BorderlessPanel* popup = ui()->borderlessPanels.empty() ? nullptr : ui()->borderlessPanels.front();
      // In a modal dialog the pop-up has to be modal too, or the disabled windows around it would
      // keep it from taking input. Three facts are folded into one step name: it is listed, it is
      // modal, and it is the window whose loop is running.
      steps.push_back(popup && popup->isModal() && handleOf(popup->platformWindow()) == window ? "modal popup"
                                                                                               : "other");
      BorderlessPanel::hideAll();
    }
  });
  dialog.show();
  winauto::setModalHandler(nullptr);
  // The last step is the proof: the dialog's loop was reached again, so hideAll() ended the
  // pop-up's run and left the dialog's alone.
  EXPECT_EQ(steps, (std::vector<std::string>{"dialog", "modal popup", "dialog again"}));
  // The dialog is a local object and goes at the end of the test, the label later with widgets_,
  // so the two are parted first.
  dialog.removeWidget(label);
}

// A panel deleted while it runs modally, or while one of its mirrors'
// events forwards to its source, by the source's callback (a button's or a
// checkbox's click, a text field's edit ended by Enter or Escape) or by a
// timer's: the run ends, show returns, and the panel's windows and mirrors
// go once the run and the event have returned (the sanitizer build and
// valgrind see no read or write of what was freed).
TEST_F(BorderlessPanelTest, APanelDeletedWhileItRunsOrForwardsEndsItsRunAndGoesAfterIt) {
  auto* button = addToSource(new Button(Point(10, 10), 80, "Go", nullptr));
  auto* check = addToSource(new Checkbox(Point(10, 40), 80, "Check", qdn::pui::kCheckOff));
  auto* field = addToSource(new TextField(Point(10, 70), 100, "ab"));
  // Who deletes the panel. Enter and Escape are separate because they end a text field's edit in
  // different ways, although both run the same value callback.
  enum class By { Button, Checkbox, Enter, Escape, Timer };
  struct Row {
    const char* name;
    By by;
    bool modal;
  };
  const Row rows[] = {
      {"a modal panel, its button's callback", By::Button, true},
      {"a modal panel, its checkbox's callback", By::Checkbox, true},
      {"a modal panel, its text field's edit ended by Enter", By::Enter, true},
      {"a modal panel, its text field's edit ended by Escape", By::Escape, true},
      {"a modal panel, a timer", By::Timer, true},
      {"a panel, its button's callback", By::Button, false},
      {"a panel, its checkbox's callback", By::Checkbox, false},
  };
  const HWND main = vhost::Application::instance().mainWindow();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // On the heap, because the callback under test deletes it. The row decides whether show()
    // below runs a modal loop or returns at once.
    BorderlessPanel* panel = new BorderlessPanel(row.modal, Point(0, 0), Size(210, 130));
    int deletions = 0;
    // The pointer is cleared with the deletion, so the code further down can tell whether the
    // panel is still there without touching it. The count shows that the deletion ran exactly
    // once.
    const auto deleteIt = [&] {
      ++deletions;
      delete panel;
      panel = nullptr;
    };
    // Null for the widgets that are not the row's own. This also removes the callback the previous
    // row left there, whose lambda refers to variables of a round that is over.
    const auto deleting = [&](By by) { return row.by == by ? new FunctionCallback(deleteIt) : nullptr; };
    button->setClickCallback(deleting(By::Button));
    check->setClickCallback(deleting(By::Checkbox));
    field->setValueChangedCallback(row.by == By::Enter || row.by == By::Escape ? new FunctionCallback(deleteIt)
                                                                                : nullptr);
    // An earlier row's edit may have changed the source's text, so it is set back; typing "Z" is
    // then a real change in each of the edit rows.
    field->setText("ab");
    panel->setSourcePanel(&source());
    // Taken before the deletion, since the panel cannot be asked afterwards. The handle is enough
    // to see later whether the window still exists.
    const HWND window = handleOf(panel->platformWindow());
    const auto act = [&] {
      switch (row.by) {
        case By::Button:
          winauto::click(peerOf(panel->mirrorOf(button)));
          break;
        case By::Checkbox:
          winauto::click(peerOf(panel->mirrorOf(check)));
          break;
        case By::Enter:
        case By::Escape:
          // The mirror needs the focus for the keys to reach it. The typed letter comes first, so
          // that there is an edit for Enter or Escape to end.
          panel->mirrorOf(field)->focus();
          winauto::typeText("Z");
          winauto::pressKey(row.by == By::Enter ? VK_RETURN : VK_ESCAPE);
          break;
        case By::Timer:
          // A delay of 0 makes the callback due at once, but it still runs from the timer and not
          // from this call. Here the deletion comes from outside any of the mirrors' events.
          qdn::plat::scheduleCallback(new qdntest::PlatformFunction(deleteIt), 0.0);
          advance(100);
          break;
      }
    };
    if (row.modal) {
      int calls = 0;
      // Call 0 does the deed; a later call means that the loop is still running. The number of
      // calls is kept to show how soon the run ended.
      winauto::setModalHandler([&](HWND running, int call) {
        calls = call + 1;
        if (call == 0) {
          act();
          ::PostMessageW(running, WM_NULL, 0, 0);  // the loop looks again
        } else if (panel) {
          // Keeps a failing case from hanging: if the panel was not deleted, nothing else would
          // end this run.
          panel->hide();  // not deleted: the run is ended all the same
        }
      });
      panel->show(nullptr);
      winauto::setModalHandler(nullptr);
      // One call for the deed and at most one more before the loop saw that it was to end.
      EXPECT_LE(calls, 2) << "the run ended with the deletion";
    } else {
      panel->show(nullptr);
      act();
      pump();
    }
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(panel, nullptr);
    // The windows and mirrors go after the event and the run are over, so they are given messages
    // and time before the checks.
    pump();
    advance(100);
    EXPECT_FALSE(::IsWindow(window)) << "its window went";
    // A modal run disables the host's window; the early end must enable it again, or the user
    // would be left with a host that takes no input.
    EXPECT_TRUE(::IsWindowEnabled(main));
    EXPECT_TRUE(ui()->borderlessPanels.empty());
    // Only reached with a panel if the deletion failed: it is then removed here so that the next
    // row starts with an empty list.
    if (panel) BorderlessPanel::release(panel, true);
  }
  // The callbacks left by the last row refer to locals of the loop, which are gone. They are taken
  // off before the widgets are used or deleted.
  button->setClickCallback(nullptr);
  check->setClickCallback(nullptr);
  field->setValueChangedCallback(nullptr);
}

// --- Mirrors ---------------------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, MirrorsForwardToTheirSourcesAndShowWhatTheCallbacksLeft) {
  auto* check = addToSource(new Checkbox(Point(10, 10), 80, "Check", qdn::pui::kCheckOff));
  auto* button = addToSource(new Button(Point(10, 40), 80, "Go", nullptr));
  int checks = 0;
  check->setClickCallback(new FunctionCallback([&] { ++checks; }));
  // The button disables itself in its own callback. The mirror's event is still running then, and
  // afterwards the mirror has to be disabled as well.
  button->setClickCallback(new FunctionCallback([button] { button->setEnabled(false); }));
  // Smaller than the host panel needs, so that the size after the forwarded events, 206 x 126,
  // shows that the panel was resized. The origin is set apart from (0, 0) so that a lost position
  // would be noticed.
  BorderlessPanel panel(false, Point(0, 0), Size(150, 100));
  panel.setOrigin(Point(30, 40));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  auto* checkMirror = dynamic_cast<Checkbox*>(panel.mirrorOf(check));
  Widget* buttonMirror = panel.mirrorOf(button);
  ASSERT_TRUE(checkMirror && buttonMirror);
  // The panel adds 6 points to the source's size, half of it on each side, so a mirror sits 3
  // points further in than its source: 10 + 3 = 13.
  EXPECT_EQ(checkMirror->frame().origin.x, check->frame().origin.x + 3);
  clickOn(peerOf(checkMirror));
  // First the source, then its callback's count, then the mirror: all three must agree, so the
  // click was not merely a change of the mirror's own box.
  EXPECT_EQ(check->state(), qdn::pui::kCheckOn);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(checkMirror->state(), qdn::pui::kCheckOn);
  clickOn(peerOf(buttonMirror));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_FALSE(buttonMirror->isEnabled());
  // After a forwarded event the panel is the source's size and 6, in place.
  const RECT outer = screenRect(handleOf(panel.platformWindow()));
  EXPECT_EQ(outer.left, 30);
  EXPECT_EQ(outer.top, 40);
  EXPECT_EQ(outer.right - outer.left, 206);
  EXPECT_EQ(outer.bottom - outer.top, 126);
}

// A custom widget has no state to copy; its look and behaviour are in callbacks that know only the
// source. The mirror therefore runs the source's drawing into its own window and passes on the
// mouse with the source's view of the positions.
TEST_F(BorderlessPanelTest, AMirroredCustomWidgetShowsTheSourcesDrawingAndForwardsItsMouseEvents) {
  auto* custom = addToSource(new qdn::pui::CustomWidget(Rect(20, 20, 60, 40)));
  std::vector<std::string> events;
  int draws = 0;
  custom->setDrawCallback(new FunctionCallback([&] {
    ++draws;
    // Checked within the drawing, because the value holds only while it runs. The callback draws
    // through the source, so the toolkit must name the source although the mirror is being
    // painted.
    EXPECT_EQ(ui()->currentDrawWidget, custom);
    custom->setDrawColor(qdn::aip::Color(1, 0, 0, 1));
    custom->drawRect(Rect(0, 0, 60, 40), true);
    custom->setDrawColor(qdn::aip::Color(0, 0, 1, 1));
    custom->drawRect(Rect(30, 10, 20, 20), true);
  }));
  // Each event is written as name, press position, current position and last action, for example
  // "down 10,12 10,12 0". All are read from the source, which shows that the mirror's values were
  // lent to it for the length of the callback.
  auto record = [&](const char* name) {
    return new FunctionCallback([&events, custom, name] {
      Point down;
      Point current;
      Rect frame;
      custom->mouseInfo(down, current, frame);
      events.push_back(std::string(name) + " " + std::to_string(static_cast<int>(down.x)) + "," +
                       std::to_string(static_cast<int>(down.y)) + " " + std::to_string(static_cast<int>(current.x)) +
                       "," + std::to_string(static_cast<int>(current.y)) + " " +
                       std::to_string(custom->lastMouseAction()));
    });
  };
  custom->setMouseEnterCallback(record("enter"));
  custom->setMouseMoveCallback(record("move"));
  custom->setMouseDownCallback(record("down"));
  custom->setMouseDragCallback(record("drag"));
  custom->setMouseUpCallback(record("up"));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  auto* mirror = dynamic_cast<qdn::pui::CustomWidget*>(panel.mirrorOf(custom));
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->nativeFrame().origin.x, custom->nativeFrame().origin.x + 3);
  winauto::paintWindows(viewOf(panel));
  EXPECT_GT(draws, 0) << "painting the mirror runs the source's drawing";
  HWND mirrorPeer = peerOf(mirror);
  // The points are chosen by the drawing: (5, 5) and (55, 35) lie in the red ground, (40, 20) in
  // the blue square that runs from 30 to 50 across and from 10 to 30 down. The mask leaves out
  // alpha, as only the colours are compared.
  for (const auto& at : std::vector<std::pair<int, int>>{{5, 5}, {40, 20}, {55, 35}})
    EXPECT_EQ(winauto::windowPixel(mirrorPeer, at.first, at.second) & 0xFFFFFF,
              winauto::windowPixel(peerOf(custom), at.first, at.second) & 0xFFFFFF)
        << at.first << "," << at.second;
  EXPECT_EQ(winauto::windowPixel(mirrorPeer, 5, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(winauto::windowPixel(mirrorPeer, 40, 20) & 0xFFFFFF, 0x0000FFu);

  // The first move over the widget is reported as "enter" and not as "move". The press at another
  // place then brings a "move" to (10, 12) before its "down".
  winauto::mouseMove(mirrorPeer, 8, 9);
  pump();
  winauto::mouseDown(mirrorPeer, 10, 12);
  pump();
  // The press closed the panel (a custom widget's press in a borderless
  // panel does), and the pointer the press held with it: the press ends
  // there, as no click, and the user's drag and release over what the
  // panel showed are not the widget's.
  EXPECT_FALSE(panel.isShown());
  // Goes on with the gesture after the panel has closed. No "drag" and no second "up" may be
  // recorded: the list ends with an "up" at the press position (10, 12), not at (30, 20).
  winauto::mouseMove(mirrorPeer, 30, 20);
  pump();
  winauto::mouseUp(mirrorPeer, 30, 20);
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"enter 0,0 8,9 0", "move 0,0 10,12 0", "down 10,12 10,12 0",
                                              "up 10,12 10,12 0"}));
  // The source itself must not be left believing that the button is down, or its next use would
  // start in the middle of a press.
  EXPECT_FALSE(custom->isMouseDown());
  EXPECT_EQ(mirror->lastMouseAction(), qdn::pui::CustomEventsWidget::kNoAction) << "the source's state shows again";
}

// First compares the mirror with its source, then sends a click through it, and last a click on a
// row the source has lost.
TEST_F(BorderlessPanelTest, AMirroredColumnViewKeepsTheSourcesRowsWidthsAndSelectionAndForwardsCellClicks) {
  using qdn::pui::ColumnEntryData;
  using qdn::pui::ColumnView;
  using qdn::pui::EntryImageIDs;
  auto* view = addToSource(new ColumnView(2, true, Rect(10, 10, 180, 100)));
  // The columns' texts are the name and "x"; the vectors for images and flags have one element for
  // each of the 2 columns.
  auto row = [](const char* id, const char* name) {
    return new ColumnEntryData(id, {name, "x"}, std::vector<EntryImageIDs>(2), {false, false}, true);
  };
  view->pushEntry(row("a", "Apple"));
  view->pushEntry(row("b", "Berry"));
  view->pushEntry(row("c", "Cherry"));
  view->setColumnWidths({70, 90});
  view->setFixedColumnWidths(true);
  view->setCurrentIndex(2);
  std::vector<std::string> events;
  // Everything is read from the source view while its callback runs: the clicked entry must be the
  // source's own and not the mirror's copy, since callers may keep or change it.
  view->setClickCallback(new FunctionCallback([&] {
    qdn::pui::BaseColumnEntryData* clicked = view->clickedEntry();
    events.push_back("click " + (clicked ? clicked->id() : std::string("none")) + " " +
                     std::to_string(view->clickedColumn()) +
                     (ui()->currentCellClickWidget == view ? " source" : " other"));
    // The callback renames the rows; the mirror shows them afterwards.
    view->entryWithID("a")->setValues({"Apricot", "y"});
    view->update();
  }));
  view->setValueChangedCallback(
      new FunctionCallback([&] { events.push_back("change " + std::to_string(view->currentIndex())); }));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  auto* mirror = dynamic_cast<ColumnView*>(panel.mirrorOf(view));
  ASSERT_NE(mirror, nullptr);
  ASSERT_EQ(mirror->entries()->size(), 3u);
  // Different objects with equal contents. Shared rows would be deleted twice or be changed
  // through the mirror.
  EXPECT_NE(mirror->entries()->at(0), view->entries()->at(0)) << "rows are copies";
  EXPECT_EQ(mirror->entries()->at(1)->values(), (std::vector<std::string>{"Berry", "x"}));
  EXPECT_EQ(mirror->columnWidths(), (std::vector<double>{70, 90}));
  EXPECT_TRUE(mirror->hasFixedColumnWidths());
  EXPECT_EQ(mirror->currentIndex(), 2);

  // Row 0, column 1. The click callback comes before the change of selection, so at "click a 1
  // source" the old row 2 is still selected, and "change 0" follows.
  ASSERT_TRUE(winauto::clickListCell(peerOf(mirror), 0, 1));
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"click a 1 source", "change 0"}));
  // The clicked entry and column hold only for the callback and are reset to null and -1, so later
  // code cannot mistake an old click for a new one.
  EXPECT_EQ(view->clickedEntry(), nullptr);
  EXPECT_EQ(view->clickedColumn(), -1);
  EXPECT_EQ(view->currentIndex(), 0);
  EXPECT_EQ(mirror->entries()->at(0)->values(), (std::vector<std::string>{"Apricot", "y"}));

  // A clicked row the source no longer holds reaches the callback as none.
  events.clear();
  // The row is taken out of the source and deleted by the test, to which removeEntry() hands it.
  // The source is not updated, so the mirror still has three rows, the last one a copy of "c".
  delete view->removeEntry("c");
  // Reported directly and not by a click. The copy's id is no longer found in the source, and the
  // callback still runs, with no entry but with column 0.
  mirror->reportCellClick(mirror->entries()->at(2), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"click none 0 source"}));
}

// A click on a scrolled mirror whose callback moves the rows: the mirror
// stays scrolled and the release chooses the pressed row, now one row up.
TEST_F(BorderlessPanelTest, AClickOnAScrolledMirroredColumnViewChoosesThePressedRowAfterTheCallbackMovedIt) {
  using qdn::pui::ColumnView;
  // Eight rows in a height of 60 do not fit, so there is something to scroll.
  auto* view = addToSource(new ColumnView(2, true, Rect(10, 10, 180, 60)));
  for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"})
    view->pushEntry(new qdn::pui::ColumnEntryData(id, {id, "x"}, std::vector<qdn::pui::EntryImageIDs>(2),
                                                  {false, false}, true));
  view->setColumnWidths({70, 90});
  std::vector<std::string> events;
  view->setClickCallback(new FunctionCallback([&] {
    events.push_back("click " + view->clickedEntry()->id());
    // The first row goes to the end: every other row moves up by one.
    view->pushEntry(view->removeEntry("a"));
    view->update();
  }));
  view->setValueChangedCallback(
      new FunctionCallback([&] { events.push_back("change " + std::to_string(view->currentIndex())); }));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 86));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  auto* mirror = dynamic_cast<ColumnView*>(panel.mirrorOf(view));
  ASSERT_NE(mirror, nullptr);
  const HWND list = peerOf(mirror);
  // Three lines down, so row 3 is the first one visible. The next check makes sure of it, since an
  // unscrolled list would make the last two checks meaningless.
  for (int i = 0; i < 3; ++i) ::SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);

  // Row 4 is "e" at the press. The callback runs between press and release and moves it to 3,
  // where "f" would now be found at 4. A selection by the old index would report "change 4".
  ASSERT_TRUE(winauto::clickListCell(list, 4, 1));
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"click e", "change 3"}));
  EXPECT_EQ(view->currentIndex(), 3);
  EXPECT_EQ(mirror->currentIndex(), 3);
  EXPECT_EQ(mirror->entries()->at(3)->id(), "e");
  EXPECT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3) << "the mirror stays where it was scrolled to";
  EXPECT_EQ(::GetScrollPos(list, SB_VERT), 3);
}

TEST_F(BorderlessPanelTest, AMirroredTreeKeepsTheSourcesRowsSelectionAndScrollAndForwardsExpansionsByIdPath) {
  using qdn::pui::BaseTreeEntryData;
  using qdn::pui::HierarchicalView;
  using Entry = qdn::pui::TreeEntryData<void*>;
  auto* view = addToSource(new HierarchicalView(Rect(10, 10, 180, 60)));
  // "a" is built open, so the rows of a1 and a2 are visible in the mirror and a2 can be clicked.
  // a2 has a child and is closed, which gives the click something to open.
  auto* a = new Entry("a", "A", false, true, true);
  a->children()->push_back(new Entry("a1", "A1", false, true, false));
  auto* a2 = new Entry("a2", "A2", false, true, false);
  a2->children()->push_back(new Entry("x", "X", false, true, false));
  a->children()->push_back(a2);
  qdn::pui::TreeEntryVector rows;
  rows.push_back(a);
  for (const char* id : {"b", "c", "d", "e", "f", "g", "h"}) rows.push_back(new Entry(id, id, false, true, false));
  view->setEntriesAndUpdate(rows, true);
  // Index paths count from the top: {0, 0} is the first child of the first row, a1.
  view->setCurrentIndexPath({0, 0});
  std::vector<std::string> events;
  // The callback both records the expansion and changes another row. It must see the entry already
  // open, and its change must reach the mirror in the refresh that follows the event.
  view->setExpandCallback(new FunctionCallback([&] {
    BaseTreeEntryData* entry = view->expandedEntry();
    events.push_back("expand " + pathText(entry) + (entry && entry->isExpanded() ? " open" : "") +
                     (ui()->currentExpandWidget == view ? " source" : " other"));
    view->entryWithIDPath({"a", "a1"})->setValue("Renamed");
    view->update();
  }));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  auto* mirror = dynamic_cast<HierarchicalView*>(panel.mirrorOf(view));
  ASSERT_NE(mirror, nullptr);
  // Taken from the third level, since a copy of the top rows alone would have none there. The
  // object differs from the source's, and its path reads the same.
  BaseTreeEntryData* copied = mirror->entryWithIDPath({"a", "a2", "x"});
  ASSERT_NE(copied, nullptr) << "rows are copied deeply";
  EXPECT_NE(copied, view->entryWithIDPath({"a", "a2", "x"}));
  EXPECT_EQ(pathText(copied), "a/a2/x") << "the copies are linked to their parents";
  EXPECT_EQ(mirror->currentIndexPath(), (qdn::pui::IndexPath{0, 0}));
  HWND tree = peerOf(mirror);
  // One click does two things: it selects a2 and opens it. The index path {0, 1} further down is
  // that selection, the second child of the first row.
  ASSERT_TRUE(toggleTreeRow(*mirror, {"a", "a2"}));
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"expand a/a2 open source"}));
  EXPECT_TRUE(view->entryWithIDPath({"a", "a2"})->isExpanded());
  EXPECT_EQ(view->expandedEntry(), nullptr) << "reset after the callback";
  EXPECT_EQ(view->currentIndexPath(), (qdn::pui::IndexPath{0, 1})) << "the selection reached the source";
  EXPECT_EQ(mirror->entryWithIDPath({"a", "a1"})->value(), "Renamed") << "the mirror shows the callback's rows";

  // An entry the source no longer holds: the callback runs without one;
  // the mirror keeps its scroll position through the refresh.
  ::SetScrollPos(tree, SB_VERT, 2, TRUE);
  // The position is read back and not taken as 2, because the control may limit it to its range;
  // what is checked later is that the refresh does not change it.
  const int scrolled = ::GetScrollPos(tree, SB_VERT);
  events.clear();
  // Removed from the source alone, so the mirror still has its copy of "b" to report. The path
  // leads nowhere in the source, and the callback gets null, written as "none".
  delete view->removeEntry({"b"});
  mirror->reportExpansion(mirror->entryWithIDPath({"b"}), true);
  EXPECT_EQ(events, (std::vector<std::string>{"expand none source"}));
  EXPECT_EQ(::GetScrollPos(tree, SB_VERT), scrolled);
}

// The column form of the mirrored tree: cell clicks as in a column view and expansions as in a
// tree, with the entry found by its path in both.
TEST_F(BorderlessPanelTest, AMirroredHierColumnViewForwardsCellClicksAndExpansionsByIdPath) {
  using qdn::pui::BaseTreeColumnEntryData;
  using qdn::pui::EntryImageIDs;
  using qdn::pui::HierColumnView;
  using Row = qdn::pui::TreeColumnEntryData;
  // Builds a closed row with its id as first column text. The rows below form p with the children
  // q and r, s under r, and t beside p.
  auto row = [](const char* id) {
    return new Row(id, {id, "v"}, std::vector<EntryImageIDs>{}, {false, false}, true, false);
  };
  auto* view = addToSource(new HierColumnView(Rect(10, 10, 180, 100), 2, true));
  Row* top = row("p");
  top->children()->push_back(row("q"));
  Row* r = row("r");
  r->children()->push_back(row("s"));
  top->children()->push_back(r);
  qdn::pui::TreeColumnEntryVector rows;
  rows.push_back(top);
  rows.push_back(row("t"));
  view->setEntriesAndUpdate(rows, true);
  view->setColumnWidths({100, 60});
  view->setFixedColumnWidths(true);
  // {1} is t, so the first toggle, on p, also moves the selection. No value callback is set here,
  // so only the expansion is recorded.
  view->setCurrentIndexPath({1});
  std::vector<std::string> events;
  view->setClickCallback(new FunctionCallback([&] {
    events.push_back("click " + pathText(view->clickedEntry()) + " " + std::to_string(view->clickedColumn()) +
                     (ui()->currentCellClickWidget == view ? " source" : " other"));
  }));
  view->setExpandCallback(new FunctionCallback([&] {
    BaseTreeColumnEntryData* entry = view->expandedEntry();
    events.push_back("expand " + pathText(entry) + (entry && entry->isExpanded() ? " open" : ""));
  }));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  auto* mirror = dynamic_cast<HierColumnView*>(panel.mirrorOf(view));
  ASSERT_NE(mirror, nullptr);
  ASSERT_NE(mirror->entryWithIDPath({"p", "r", "s"}), nullptr);
  EXPECT_EQ(pathText(mirror->entryWithIDPath({"p", "r", "s"})), "p/r/s");
  EXPECT_EQ(mirror->columnWidths(), (std::vector<double>{100, 60}));
  EXPECT_TRUE(mirror->hasFixedColumnWidths());
  EXPECT_EQ(mirror->currentIndexPath(), (qdn::pui::IndexPath{1}));

  ASSERT_TRUE(toggleTreeRow(*mirror, {"p"}));
  pump();
  EXPECT_EQ(events, (std::vector<std::string>{"expand p open"}));
  // Looked up after the first toggle was handled, because the refresh that follows an event may
  // have made the mirror's rows and items anew. r's row can be clicked only now that p is open.
  ASSERT_NE(treeItemOf(*mirror, {"p", "r"}), nullptr);
  ASSERT_TRUE(toggleTreeRow(*mirror, {"p", "r"}));
  pump();
  EXPECT_TRUE(view->entryWithIDPath({"p", "r"})->isExpanded());
  // The expected path p/r/s goes down three levels, which shows that the source's entry is found
  // by the whole path and not by the id among the top rows.
  mirror->reportCellClick(mirror->entryWithIDPath({"p", "r", "s"}), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"expand p open", "expand p/r open", "click p/r/s 1 source"}));
  EXPECT_EQ(view->clickedEntry(), nullptr);
  EXPECT_EQ(view->clickedColumn(), -1);
}

// Forwarding the selection of a row the mirror had not selected refreshes
// the mirror's rows before the toggle of the same click is carried out: the
// toggle must still reach the source's entry of that row and show in the
// mirror.
TEST_F(BorderlessPanelTest, AToggleOnAnUnselectedRowOfAMirroredTreeReachesTheSourceEntry) {
  using qdn::pui::HierarchicalView;
  using qdn::pui::HierColumnView;
  using Entry = qdn::pui::TreeEntryData<void*>;
  using Row = qdn::pui::TreeColumnEntryData;
  // Both kinds of tree view side by side in one host panel, so that the same steps can be run on
  // each without building another panel.
  auto* tree = addToSource(new HierarchicalView(Rect(10, 10, 90, 100)));
  auto* columns = addToSource(new HierColumnView(Rect(105, 10, 90, 100), 1, true));
  {
    qdn::pui::TreeEntryVector rows;
    for (const char* id : {"p", "t"}) rows.push_back(new Entry(id, id, false, true, false));
    // Only "p" gets a child; without one it could not be opened. "t" is the row selected at first.
    rows.front()->children()->push_back(new Entry("q", "q", false, true, false));
    tree->setEntriesAndUpdate(rows, true);
  }
  {
    auto row = [](const char* id) {
      return new Row(id, {id}, std::vector<qdn::pui::EntryImageIDs>{}, {false}, true, false);
    };
    qdn::pui::TreeColumnEntryVector rows;
    for (const char* id : {"p", "t"}) rows.push_back(row(id));
    rows.front()->children()->push_back(row("q"));
    columns->setEntriesAndUpdate(rows, true);
  }
  std::vector<std::string> events;
  // Written for any view type with these methods, so both views get the same setup. The start
  // selection {1} is t: the row to be clicked, p, must not be selected, or the click would bring
  // no change of selection and no refresh before the toggle.
  auto record = [&events](auto* view) {
    view->setCurrentIndexPath({1});
    view->setValueChangedCallback(new FunctionCallback([&events, view] {
      std::string path;
      for (const std::string& id : view->currentIDPath()) path += id;
      events.push_back("select " + path);
    }));
    view->setExpandCallback(new FunctionCallback([&events, view] {
      auto* entry = view->expandedEntry();
      events.push_back("expand " + pathText(entry) + (entry && entry->isExpanded() ? " open" : ""));
    }));
  };
  record(tree);
  record(columns);
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  panel.show(nullptr);
  // The view's class is taken from the argument, as the mirror must be of the same one. An ASSERT
  // in here leaves only this lambda, so the second view is checked even if the first fails.
  auto check = [&](auto* view) {
    using View = std::remove_pointer_t<decltype(view)>;
    events.clear();
    auto* mirror = dynamic_cast<View*>(panel.mirrorOf(view));
    ASSERT_NE(mirror, nullptr);
    ASSERT_TRUE(toggleTreeRow(*mirror, {"p"}));
    pump();
    // The order matters: the selection is forwarded first and its refresh replaces the rows, and
    // then the expansion still has to arrive with "p" open. A toggle that held on to the old copy
    // would be lost or reach freed memory.
    EXPECT_EQ(events, (std::vector<std::string>{"select p", "expand p open"}));
    EXPECT_TRUE(view->entryWithIDPath({"p"})->isExpanded());
    // The entry and the control's item are checked apart: the copy may say open while the row is
    // drawn closed. The entry is looked up anew, since the copies from before the click may be
    // gone.
    EXPECT_TRUE(mirror->entryWithIDPath({"p"})->isExpanded());
    EXPECT_TRUE(treeRowOpen(*mirror, {"p"})) << "the mirror shows the row open";
    EXPECT_EQ(mirror->currentIndexPath(), (qdn::pui::IndexPath{0}));
  };
  {
    SCOPED_TRACE("hierarchical view");
    check(tree);
  }
  {
    SCOPED_TRACE("hierarchical column view");
    check(columns);
  }
}

// A hierarchical view and the flat list view (the same class under the list
// type) are mirrored alike: rows copied, the selection, the mirror's scroll
// position kept; a selection made in the mirror and an expansion reach the
// source's entry of the same id path.
TEST_F(BorderlessPanelTest, MirroredTreesAndListsForwardTheirSelectionAndExpansionsAndKeepTheirScroll) {
  using qdn::pui::BaseTreeEntryData;
  using qdn::pui::HierarchicalView;
  using Entry = qdn::pui::TreeEntryData<void*>;
  // The type code is the one difference between the two cases; the mirror must take it over, since
  // it decides how the view looks.
  struct Case {
    const char* name;
    int32_t type;
  };
  const Case cases[] = {{"hierarchical view", Widget::kHierarchicalView}, {"list view", Widget::kListView}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* view = addToSource(new HierarchicalView(Rect(10, 10, 180, 60), c.type));
    qdn::pui::TreeEntryVector rows;
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"}) rows.push_back(new Entry(id, id, false, true, false));
    view->setEntriesAndUpdate(rows, true);
    view->setCurrentIndexPath({1});
    std::vector<std::string> events;
    // Runs on the selection made in the mirror. It changes a row that is not the clicked one and
    // updates the view, so the refresh of the mirror has something to show besides the selection.
    view->setValueChangedCallback(new FunctionCallback([&] {
      const qdn::pui::IndexPath at = view->currentIndexPath();
      events.push_back("select " + (at.empty() ? std::string("none") : std::to_string(at.front())) +
                       (qdn::pui::currentValueChangedWidget() == view ? " source" : " other"));
      view->entryWithIDPath({"h"})->setValue("Renamed");
      view->update();
    }));
    view->setExpandCallback(new FunctionCallback([&] {
      BaseTreeEntryData* entry = view->expandedEntry();
      events.push_back("expand " + pathText(entry) + (entry && entry->isExpanded() ? " open" : "") +
                       (ui()->currentExpandWidget == view ? " source" : " other"));
    }));
    BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
    panel.setSourcePanel(&source());
    panel.show(nullptr);
    auto* mirror = dynamic_cast<HierarchicalView*>(panel.mirrorOf(view));
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->type(), c.type);
    ASSERT_EQ(mirror->entries()->size(), 8u);
    EXPECT_NE(mirror->entryWithIDPath({"c"}), view->entryWithIDPath({"c"})) << "the rows are copies";
    EXPECT_EQ(mirror->currentIndexPath(), (qdn::pui::IndexPath{1}));

    HWND list = peerOf(mirror);
    ::SetScrollPos(list, SB_VERT, 2, TRUE);
    const int scrolled = ::GetScrollPos(list, SB_VERT);
    // With a position of 0 the later comparisons would also pass for a mirror that jumped back to
    // the top.
    ASSERT_GT(scrolled, 0);
    // "d" has index 3, so the event reads "select 3" and all three index paths become {3}. The
    // click is on the item itself and toggles nothing.
    ASSERT_TRUE(winauto::clickTreeItem(list, treeItemOf(*mirror, {"d"})));
    pump();
    EXPECT_EQ(events, (std::vector<std::string>{"select 3 source"}));
    EXPECT_EQ(view->currentIndexPath(), (qdn::pui::IndexPath{3}));
    EXPECT_EQ(mirror->currentIndexPath(), (qdn::pui::IndexPath{3}));
    EXPECT_EQ(mirror->entryWithIDPath({"h"})->value(), "Renamed") << "the mirror shows the callback's rows";
    EXPECT_EQ(::GetScrollPos(list, SB_VERT), scrolled);

    events.clear();
    // Sent directly, because these rows have no children and a click could not open them. The
    // source's entry is marked as expanded all the same.
    mirror->reportExpansion(mirror->entryWithIDPath({"e"}), true);
    EXPECT_EQ(events, (std::vector<std::string>{"expand e open source"}));
    EXPECT_TRUE(view->entryWithIDPath({"e"})->isExpanded());
    EXPECT_EQ(view->expandedEntry(), nullptr) << "reset after the callback";
    EXPECT_EQ(::GetScrollPos(list, SB_VERT), scrolled);

    // The panel is emptied and the view taken out of the host panel, so the second case starts
    // with its own view alone. The first view stays in widgets_ until the end of the test.
    panel.setSourcePanel(nullptr);
    source().removeWidget(view);
  }
}

// Four kinds that write a value into the source while the user works, each driven by its natural
// input: keys, a drag, a press and a drop.
TEST_F(BorderlessPanelTest, MirroredCombosSlidersSteppersAndColourWellsWriteIntoTheirSources) {
  auto* combo = addToSource(new qdn::pui::ComboBox(Rect(10, 10, 120, 22)));
  combo->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
  std::vector<std::string> typed;
  combo->setValueChangingCallback(new FunctionCallback([&] { typed.push_back(combo->currentValue()); }));
  auto* slider = addToSource(new qdn::pui::Slider(Rect(10, 40, 160, 22), 0.0));
  std::vector<double> values;
  slider->setValueChangingCallback(new FunctionCallback([&] { values.push_back(slider->value()); }));
  auto* stepper = addToSource(new qdn::pui::Stepper(Rect(150, 6, 20, 30)));
  int downs = 0;
  stepper->setDownCallback(new FunctionCallback([&] { ++downs; }));
  auto* well = addToSource(new qdn::pui::ColorWell(Rect(10, 70, 40, 22)));
  int colours = 0;
  well->setValueChangedCallback(new FunctionCallback([&] { ++colours; }));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  panel.show(combo);
  // Lets the focus step that follows the showing run first. Later it would select the text of the
  // combo box in the middle of the typing.
  advance(100);
  auto* comboMirror = dynamic_cast<qdn::pui::ComboBox*>(panel.mirrorOf(combo));
  auto* sliderMirror = dynamic_cast<qdn::pui::Slider*>(panel.mirrorOf(slider));
  Widget* stepperMirror = panel.mirrorOf(stepper);
  Widget* wellMirror = panel.mirrorOf(well);
  ASSERT_TRUE(comboMirror && sliderMirror && stepperMirror && wellMirror);

  // Free text typed in the mirror reaches the source at each key; the
  // caret stays at the end of what was typed.
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  // The typing goes to the edit control inside the combo box, and only this call gives its handle.
  // Its whole text is selected, so what is typed replaces whatever is there.
  ASSERT_TRUE(::GetComboBoxInfo(peerOf(comboMirror), &info));
  ::SetActiveWindow(::GetAncestor(info.hwndItem, GA_ROOT));
  ::SetFocus(info.hwndItem);
  ::SendMessageW(info.hwndItem, EM_SETSEL, 0, -1);
  winauto::typeText("xy");
  pump();
  // One event for each key: "x", then "xy". The refresh after the first must leave the caret
  // behind the x; at the start the second key would give "yx".
  EXPECT_EQ(typed, (std::vector<std::string>{"x", "xy"}));
  EXPECT_EQ(combo->currentValue(), "xy");
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(info.hwndItem, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);

  // Where the thumb ends depends on the control, so no exact value is expected, only that it moved
  // from 0 and that mirror and source agree.
  ASSERT_TRUE(winauto::dragTrackbarThumb(peerOf(sliderMirror), 60));
  pump();
  ASSERT_FALSE(values.empty());
  EXPECT_GT(slider->value(), 0.0);
  EXPECT_EQ(sliderMirror->value(), slider->value());

  // y = 25 of a height of 30 is in the lower half, the down side.
  winauto::click(peerOf(stepperMirror), 10, 25);
  pump();
  EXPECT_EQ(downs, 1) << "the lower half runs the source's down callback";

  // The dropped text is read as a colour. One change is reported, and the source's colour type
  // tells that the value arrived there.
  winauto::dropText(peerOf(wellMirror), 5, 5, "RGB(255,0,0)");
  pump();
  EXPECT_EQ(colours, 1);
  EXPECT_EQ(well->color().colorType(), qdn::aip::ArtColorTypeRGB);
}

TEST_F(BorderlessPanelTest, MirroredRadioButtonsFormOneGroupAndTypingReachesTheSourceField) {
  auto* one = addToSource(new RadioButton(Point(10, 10), 80, "One", qdn::pui::kCheckOn));
  auto* two = addToSource(new RadioButton(Point(10, 40), 80, "Two", qdn::pui::kCheckOff));
  qdn::pui::RadioButtonGroup group;
  // The group belongs to the sources. The mirrors need one of their own: if they joined this one,
  // choosing a mirror would switch off its source.
  group.add(one);
  group.add(two);
  auto* field = addToSource(new TextField(Point(10, 70), 100, "ab"));
  std::vector<std::string> changing;
  field->setValueChangingCallback(new FunctionCallback([&] { changing.push_back(field->text()); }));
  BorderlessPanel panel(false, Point(0, 0), Size(150, 100));
  panel.setSourcePanel(&source());
  panel.show(field);
  auto* twoMirror = dynamic_cast<RadioButton*>(panel.mirrorOf(two));
  auto* oneMirror = dynamic_cast<RadioButton*>(panel.mirrorOf(one));
  ASSERT_TRUE(oneMirror && twoMirror);
  ASSERT_NE(twoMirror->group(), nullptr);
  EXPECT_EQ(twoMirror->group(), oneMirror->group());
  EXPECT_NE(twoMirror->group(), &group);
  // The click turns on the second source, which turns off the first through the source's group,
  // and the refresh brings both states to the mirrors.
  clickOn(peerOf(twoMirror));
  EXPECT_EQ(two->state(), qdn::pui::kCheckOn);
  EXPECT_EQ(one->state(), qdn::pui::kCheckOff);
  EXPECT_EQ(oneMirror->state(), qdn::pui::kCheckOff);

  auto* fieldMirror = dynamic_cast<TextField*>(panel.mirrorOf(field));
  ASSERT_NE(fieldMirror, nullptr);
  advance(100);  // the focus step selects the mirror's whole text
  int32_t start = -1;
  int32_t length = -1;
  ASSERT_TRUE(fieldMirror->charSelection(start, length));
  EXPECT_EQ(start, 0);
  EXPECT_EQ(length, 2);
  // The selection of the whole text is replaced by a caret behind "ab"; otherwise the first key
  // would overwrite the text and the result would be "cd".
  fieldMirror->setCharSelection(2, 0);
  winauto::typeText("cd");
  pump();
  EXPECT_EQ(field->text(), "abcd");
  // The source got the text after each key. The caret at 4 afterwards shows that the refreshes
  // between the keys did not move it.
  EXPECT_EQ(changing, (std::vector<std::string>{"abc", "abcd"}));
  ASSERT_TRUE(fieldMirror->charSelection(start, length));
  EXPECT_EQ(start, 4) << "the caret stays where the user types";
  source().removeWidget(one);
  source().removeWidget(two);
}

// The focus step that follows a showing gives the keys to a mirror only
// while the panel shows: a panel hidden before the step, by code at once or
// by the user's click elsewhere, leaves the source field as it was.
TEST_F(BorderlessPanelTest, APanelHiddenBeforeItsFocusStepGivesItsMirrorsNoKeys) {
  dialogLabel();
  auto* field = addToSource(new TextField(Point(10, 70), 100, "abc"));
  int changing = 0;
  field->setValueChangingCallback(new FunctionCallback([&changing] { ++changing; }));
  // What happens between the showing and the focus step, and whether the panel still shows
  // afterwards. The first row is the counterpart: the step must give the focus there, or the other
  // two would prove nothing.
  struct Row {
    const char* name;
    std::function<void(BorderlessPanel&)> after;
    bool shown;
  };
  const HWND dialogView = handleOf(dialog_->window()->nativeView());
  const Row rows[] = {
      {"left shown", [](BorderlessPanel&) {}, true},
      {"hidden at once", [](BorderlessPanel& panel) { panel.hide(); }, false},
      {"hidden by the user's click in the dialog",
       [&](BorderlessPanel&) {
         // A point of the dialog's empty area.
         RECT client{};
         ::GetClientRect(dialogView, &client);
         // Ten pixels in from the lower right corner, clear of the label at the upper left. The
         // press must hit the dialog's own area, as that is what closes the panels.
         const POINT p{client.right - 10, client.bottom - 10};
         POINT screen = p;
         ::ClientToScreen(dialogView, &screen);
         // (The host's window, activated as an earlier row's panel hid,
         // lies over the dialog.)
         ::SetWindowPos(dialogHandle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         // Makes sure that the dialog is what the user would hit at this point. If another window
         // covered it, the click would not stand for one in the dialog.
         ASSERT_EQ(dialogView, ::WindowFromPoint(screen));
         winauto::mouseDown(dialogView, p.x, p.y);
         winauto::mouseUp(dialogView, p.x, p.y);
         pump();
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    field->setText("abc");
    changing = 0;
    // Away from the dialog, whose press must reach it.
    BorderlessPanel panel(false, Point(700, 500), Size(150, 100));
    panel.setSourcePanel(&source());
    panel.show(field);
    row.after(panel);
    EXPECT_EQ(row.shown, panel.isShown());
    advance(100);  // the focus step falls due
    Widget* mirror = panel.mirrorOf(field);
    // The mirror exists in all rows, hidden or not, so a missing focus is due to the step and not
    // to a missing mirror.
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(row.shown, mirror->hasFocus());
    winauto::typeText("Z");
    pump();
    // The focus step selects the whole text, so "Z" replaces "abc" where the panel shows. In the
    // other rows the key goes elsewhere and the source keeps its text.
    EXPECT_EQ(field->text(), row.shown ? "Z" : "abc");
    EXPECT_EQ(changing > 0, row.shown);
    panel.hide();
    panel.setSourcePanel(nullptr);
  }
}

// Typing in a mirror runs the source's callback; one that hides the panel
// leaves the mirror without the keys, which the caret's return would
// otherwise give back to it: what the user types next changes nothing.
TEST_F(BorderlessPanelTest, ASourceCallbackThatHidesThePanelWhileTheUserTypesLeavesTheMirrorNoKeys) {
  auto* field = addToSource(new TextField(Point(10, 10), 100, ""));
  auto* combo = addToSource(new qdn::pui::ComboBox(Rect(10, 40, 120, 22)));
  combo->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  int changing = 0;
  // Hides the panel from inside the forwarded edit. After the callback the mirror is refreshed and
  // its caret put back, and putting back a caret must not bring the focus with it.
  auto hide = [&] {
    ++changing;
    panel.hide();
  };
  field->setValueChangingCallback(new FunctionCallback(hide));
  combo->setValueChangingCallback(new FunctionCallback(hide));
  panel.setSourcePanel(&source());
  // The two kinds have different classes, so both are cast to Widget for the list. The same panel
  // is shown again for the second, after the first round's callback hid it.
  for (Widget* source : {static_cast<Widget*>(field), static_cast<Widget*>(combo)}) {
    SCOPED_TRACE(source == field ? "a text field" : "a combo box");
    changing = 0;
    panel.show(source);
    advance(100);
    Widget* mirror = panel.mirrorOf(source);
    ASSERT_NE(mirror, nullptr);
    ASSERT_TRUE(mirror->hasFocus());
    winauto::typeText("x");
    pump();
    EXPECT_EQ(changing, 1);
    EXPECT_FALSE(panel.isShown());
    EXPECT_FALSE(mirror->hasFocus());
    // The panel is hidden, so this key must find no mirror. One recorded change and the text "x"
    // show that neither mirror nor source got it.
    winauto::typeText("y");
    pump();
    EXPECT_EQ(changing, 1) << "the next key reaches no hidden mirror";
    EXPECT_EQ(source->text(), "x");
  }
  panel.setSourcePanel(nullptr);
}

// An edit in the panel tells its source's callbacks the user's key with the
// modifiers held with it, as the source's own edit would: a paste (Ctrl+V)
// in each mirrored kind that keeps a last key. (A text view keeps no
// modifiers.)
TEST_F(BorderlessPanelTest, AMirroredEditTellsItsSourceTheKeyAndItsModifiers) {
  std::vector<std::string> heard;
  auto hear = [&heard](const std::string& key, int32_t modifiers) {
    heard.push_back(key + " " + std::to_string(modifiers));
  };
  auto* field = addToSource(new TextField(Point(10, 10), 100, ""));
  // The key is read from the source inside its callback. The mirror received it, so it must have
  // been handed over before the callback ran.
  field->setValueChangingCallback(new FunctionCallback([&] { hear(field->lastKey(), field->lastKeyModifiers()); }));
  auto* combo = addToSource(new qdn::pui::ComboBox(Rect(10, 40, 120, 22)));
  combo->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
  combo->setValueChangingCallback(new FunctionCallback([&] { hear(combo->lastKey(), combo->lastKeyModifiers()); }));
  auto* view = addToSource(new qdn::pui::TextView(Rect(10, 70, 120, 40), "", true));
  view->setValueChangingCallback(new FunctionCallback([&] { hear(view->lastKey(), 0); }));
  BorderlessPanel panel(false, Point(0, 0), Size(206, 126));
  panel.setSourcePanel(&source());
  struct Kind {
    const char* name;
    Widget* source;
  };
  const Kind kinds[] = {{"a text field", field}, {"a combo box", combo}, {"a text view", view}};
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    heard.clear();
    panel.show(kind.source);
    advance(100);
    Widget* mirror = panel.mirrorOf(kind.source);
    ASSERT_NE(mirror, nullptr);
    ASSERT_TRUE(mirror->hasFocus());
    // A text the fields do not hold yet, so that the paste is a change. The fields are empty at
    // the start, and the result is just "14".
    winauto::setClipboardText("14");
    // Control is held around the V and let go after it, as the modifiers are those of the moment
    // of the key.
    winauto::keyDown(VK_CONTROL);
    winauto::pressKey('V');
    winauto::keyUp(VK_CONTROL);
    pump();
    EXPECT_EQ(kind.source->text(), "14");
    // The key arrives as the control character of Ctrl+V: V is 86, and 86 - 64 = 22, which is
    // 0x16. A list with one element also shows that the paste is told once, not once for each
    // pasted character.
    EXPECT_EQ(heard, std::vector<std::string>{"\x16 " + std::string(kind.source == view ? "0" : "4")});
    // Hidden before the next kind, so that the next show() starts with a panel that is closed and
    // schedules its own focus step.
    panel.hide();
    pump();
  }
  panel.setSourcePanel(nullptr);
}

// A second fill replaces the first: one source gives one mirror, not two on top of each other.
// Pointers to mirrors taken before a fill are therefore not to be used after it, and the test asks
// for the mirror only after the second.
TEST_F(BorderlessPanelTest, FillingTwiceMakesNewMirrorsAndShowingNullFocusesNothing) {
  auto* check = addToSource(new Checkbox(Point(10, 10), 80, "Check", qdn::pui::kCheckOff));
  BorderlessPanel panel(false, Point(0, 0), Size(50, 50));
  panel.setSourcePanel(&source());
  panel.setSourcePanel(&source());
  Widget* second = panel.mirrorOf(check);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(panel.window()->widgets().size(), 1u);
  // sourceOf() is the way back from mirrorOf(); the two must agree, since events go one way and
  // refreshes the other.
  EXPECT_EQ(panel.sourceOf(second), check);
  panel.show(nullptr);
  advance(100);
  EXPECT_FALSE(second->hasFocus());
  panel.setSourcePanel(nullptr);
  EXPECT_TRUE(panel.window()->widgets().empty());
}

// The focus step comes a while after the showing: a panel hidden meanwhile
// gives its mirror no focus (the keys typed next would go to a control
// that does not show).
TEST_F(BorderlessPanelTest, APanelHiddenBeforeItsFocusStepFocusesNothing) {
  auto* check = addToSource(new Checkbox(Point(10, 10), 80, "Check", qdn::pui::kCheckOff));
  BorderlessPanel panel(false, Point(0, 0), Size(50, 50));
  panel.setSourcePanel(&source());
  Widget* mirror = panel.mirrorOf(check);
  ASSERT_NE(mirror, nullptr);
  panel.show(check);
  // Half of the wait other tests allow for the focus step, so the panel has been showing for a
  // time but the step is still to come.
  advance(50);
  panel.hide();
  advance(100);
  EXPECT_FALSE(mirror->hasFocus());
  // There may be no focus at all, which is fine. If there is one, its window must be visible, or
  // keys would go where the user cannot see them.
  if (const HWND focus = ::GetFocus()) EXPECT_TRUE(::IsWindowVisible(focus)) << "the focus is in a hidden window";
  panel.setSourcePanel(nullptr);
}

// --- Pictures ----------------------------------------------------------------------------------------

// A dialog and its label's pop-up with the mirrors of a button, a check box,
// two grouped radio buttons, a label, a popup menu and a text field, at UI
// scales 1 and 2 in both themes; a popup menu's rows there are 14 points.
TEST_F(BorderlessPanelTest, APopupOfEveryBasicKindAtTwoScalesInBothThemes) {
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (dark ? " dark" : " light"));
      // The same order as in TearDown. Everything is then built again under the new scale and
      // theme, so no control keeps fonts or sizes from the round before.
      widgets_.clear();
      source_.reset();
      dialog_.reset();
      setUIScale(scale);
      vhost::Application::instance().setDarkTheme(dark);
      addToSource(new Button(Point(10, 10), 80, "Go", nullptr));
      addToSource(new Checkbox(Point(10, 40), 80, "Check", qdn::pui::kCheckOn));
      auto* one = addToSource(new RadioButton(Point(100, 10), 80, "One", qdn::pui::kCheckOn));
      auto* two = addToSource(new RadioButton(Point(100, 35), 80, "Two", qdn::pui::kCheckOff));
      // Local to the round. The mirrors get their own group when the pop-up opens.
      qdn::pui::RadioButtonGroup group;
      group.add(one);
      group.add(two);
      addToSource(new Label(Point(10, 65), 80, "Caption"));
      auto* menu = addToSource(new qdn::pui::PopupMenu(Rect(100, 62, 90, 22)));
      menu->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
      menu->pushEntry(new qdn::pui::EntryData("b", "Beta", false, true));
      menu->setCurrentEntry("a");
      addToSource(new TextField(Point(10, 92), 180, "Some text"));
      Label& label = dialogLabel();
      clickLabel(label);
      BorderlessPanel* popup = popupOf(label);
      ASSERT_TRUE(popup && popup->isShown());
      HWND window = handleOf(popup->platformWindow());
      const RECT outer = screenRect(window);
      // 206 points: at scale 2 that is 412 pixels. The 6 added points grow with the scale, unlike
      // the frame's single pixel.
      EXPECT_EQ(outer.right - outer.left, static_cast<LONG>(206 * scale));
      Widget* menuMirror = popup->mirrorOf(menu);
      ASSERT_NE(menuMirror, nullptr);
      // The row height is asked from the control, as it does not follow from the widget's frame:
      // 14 pixels at scale 1 and 28 at scale 2.
      EXPECT_EQ(::SendMessageW(peerOf(menuMirror), CB_GETITEMHEIGHT, 0, 0), static_cast<LRESULT>(14 * scale));
      const std::string name = std::string(dark ? "dark" : "light") + (scale == 1.0 ? "-1x" : "-2x");
      // Painted before it is saved, so that the picture holds the final state of the mirrors.
      winauto::paintWindows(window);
      EXPECT_TRUE(winauto::saveWindowPng(window, qdntest::screenshotFile("borderless-popup-" + name + ".png")));
      EXPECT_TRUE(
          winauto::saveWindowPng(dialogHandle(), qdntest::screenshotFile("borderless-dialog-" + name + ".png")));
      source().removeWidget(one);
      source().removeWidget(two);
    }
  }
}

TEST_F(BorderlessPanelTest, APopupOfListsTreesAndDrawnWidgetsAtTwoScalesInBothThemes) {
  using qdn::pui::EntryImageIDs;
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {false, true}) {
      SCOPED_TRACE(std::to_string(scale) + (dark ? " dark" : " light"));
      widgets_.clear();
      source_.reset();
      dialog_.reset();
      setUIScale(scale);
      vhost::Application::instance().setDarkTheme(dark);
      qdn::pui::PanelIconIDs icons;
      icons.light[0] = 2501;
      icons.dark[0] = 2601;
      // Assigned before the first addToSource(), which then finds it and makes no 200 x 120 panel.
      // The lists and the drawing need the larger area; the pop-up becomes 360 + 6 = 366 points
      // wide.
      source_ = std::make_unique<Panel>("Source", Size(360, 200), false, false, &icons);
      auto* columns = addToSource(new qdn::pui::ColumnView(2, true, Rect(10, 10, 170, 80)));
      for (const char* name : {"Apple", "Berry", "Cherry"})
        columns->pushEntry(
            new qdn::pui::ColumnEntryData(name, {name, "1"}, std::vector<EntryImageIDs>(2), {false, false}, true));
      columns->setColumnWidths({110, 50});
      columns->setCurrentIndex(1);
      auto* tree = addToSource(new qdn::pui::HierarchicalView(Rect(190, 10, 160, 80)));
      // The top row is open so that its child shows in the picture and can be the selected row {0,
      // 0}.
      auto* top = new qdn::pui::TreeEntryData<void*>("t", "Top", false, true, true);
      top->children()->push_back(new qdn::pui::TreeEntryData<void*>("c", "Child", false, true, false));
      qdn::pui::TreeEntryVector rows;
      rows.push_back(top);
      rows.push_back(new qdn::pui::TreeEntryData<void*>("o", "Other", false, true, false));
      tree->setEntriesAndUpdate(rows, true);
      tree->setCurrentIndexPath({0, 0});
      auto* combo = addToSource(new qdn::pui::ComboBox(Rect(10, 100, 120, 22)));
      combo->pushEntry(new qdn::pui::EntryData("a", "Alpha", false, true));
      combo->setCurrentValue("Alpha");
      auto* well = addToSource(new qdn::pui::ColorWell(Rect(140, 100, 40, 22)));
      well->setColor(qdn::aip::ArtColor::fromRGB(0.2, 0.6, 0.9));
      addToSource(new qdn::pui::Slider(Rect(190, 100, 160, 22), 0.4));
      auto* list = addToSource(new qdn::pui::HierarchicalView(Rect(190, 130, 160, 62), Widget::kListView));
      qdn::pui::TreeEntryVector items;
      for (const char* name : {"One", "Two", "Three"})
        items.push_back(new qdn::pui::TreeEntryData<void*>(name, name, false, true, false));
      list->setEntriesAndUpdate(items, true);
      list->setCurrentIndexPath({1});
      auto* custom = addToSource(new qdn::pui::CustomWidget(Rect(10, 132, 170, 60)));
      // Draws in points of the widget, without regard to the scale; the same callback serves the
      // source and the mirror at both scales.
      custom->setDrawCallback(new FunctionCallback([custom] {
        custom->setDrawColor(qdn::aip::Color(0.9, 0.5, 0.1, 1));
        custom->drawRoundedRect(Rect(4, 4, 162, 52), 8, true);
        custom->setDrawColor(qdn::aip::Color(0.1, 0.2, 0.7, 1));
        custom->drawEllipse(Rect(60, 12, 50, 36), true);
      }));
      Label& label = dialogLabel();
      clickLabel(label);
      BorderlessPanel* popup = popupOf(label);
      ASSERT_TRUE(popup && popup->isShown());
      HWND window = handleOf(popup->platformWindow());
      const RECT outer = screenRect(window);
      EXPECT_EQ(outer.right - outer.left, static_cast<LONG>(366 * scale));
      winauto::paintWindows(window);
      // The mirrored drawing sits where the source's does, 3 points in.
      Widget* customMirror = popup->mirrorOf(custom);
      ASSERT_NE(customMirror, nullptr);
      // The widget's middle, (85, 30) of 170 x 60, which is also the centre of the ellipse: 60 +
      // 50 / 2 = 85 and 12 + 36 / 2 = 30. The position is multiplied by the scale, since pixels
      // are read. Both windows have to show the same colour there.
      EXPECT_EQ(winauto::windowPixel(peerOf(customMirror), static_cast<int>(85 * scale), static_cast<int>(30 * scale)) &
                    0xFFFFFF,
                winauto::windowPixel(peerOf(custom), static_cast<int>(85 * scale), static_cast<int>(30 * scale)) &
                    0xFFFFFF);
      const std::string name = std::string(dark ? "dark" : "light") + (scale == 1.0 ? "-1x" : "-2x");
      EXPECT_TRUE(winauto::saveWindowPng(window, qdntest::screenshotFile("borderless-lists-" + name + ".png")));
    }
  }
}

// --- Lifetimes -------------------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, APanelDeletedWithPendingStepsIsNotReachedByThem) {
  auto* field = addToSource(new TextField(Point(10, 10), 100, "text"));
  auto* panel = new BorderlessPanel(false, Point(0, 0), Size(50, 50));
  panel->setSourcePanel(&source());
  panel->show(field);
  ::SetActiveWindow(handleOf(panel->platformWindow()));
  ::SetActiveWindow(vhost::Application::instance().mainWindow());
  delete panel;  // its focus step and its deferred hide are still pending
  // Longer than either delay, so both steps have had their turn before the list is looked at.
  advance(200);
  EXPECT_TRUE(ui()->borderlessPanels.empty());
}

// A mirror whose source widget went first is still the panel's own: it goes
// when the panel empties, and with it the callbacks it copied from the source
// (a slider's mirror keeps a clone of the source's click callback).
TEST_F(BorderlessPanelTest, AMirrorWhoseSourceWentFirstGoesWhenThePanelEmpties) {
  qdntest::CountingCallback::Counts counts;
  auto* slider = new qdn::pui::Slider(Rect(10, 10, 100, 22), 0.5);
  slider->setClickCallback(new qdntest::CountingUICallback(counts));
  source().addWidget(slider);
  BorderlessPanel panel(false, Point(0, 0), Size(50, 50));
  panel.setSourcePanel(&source());
  ASSERT_NE(panel.mirrorOf(slider), nullptr);
  // The source goes while the panel still mirrors it. At that moment one callback is deleted, the
  // slider's own; the clone in the mirror must still be there.
  source().removeWidget(slider);
  delete slider;
  EXPECT_EQ(counts.deletions, 1);
  // The mirror no longer has a source to be found by, yet it has to be deleted. The second
  // deletion is the clone's and shows that it was.
  panel.setSourcePanel(nullptr);
  EXPECT_EQ(counts.deletions, 2);
}

TEST_F(BorderlessPanelTest, AHostPanelGoingAwayEmptiesThePanelsThatMirrorIt) {
  addToSource(new Checkbox(Point(10, 10), 80, "Check", qdn::pui::kCheckOff));
  BorderlessPanel panel(false, Point(0, 0), Size(50, 50));
  panel.setSourcePanel(&source());
  ASSERT_EQ(panel.window()->widgets().size(), 1u);
  // The host panel goes while the borderless panel still names it. Both the name and the mirrors
  // must go with it, or the next refresh would read a deleted panel. The check box itself still
  // lives in widgets_.
  source_.reset();
  EXPECT_EQ(panel.sourcePanel(), nullptr);
  EXPECT_TRUE(panel.window()->widgets().empty());
}

// A type code without a mirror, and a widget whose class is not the one of
// its type code: neither leaves a clone in the panel.
TEST_F(BorderlessPanelTest, AWidgetWithoutAMirrorLeavesNoCloneBehind) {
  // 170 stands for a code no mirror is made for. With the list view's code the panel does try to
  // make one, and finds that the widget is not of the class the code promises.
  for (int32_t type : {170, static_cast<int32_t>(Widget::kListView)}) {
    SCOPED_TRACE(type);
    auto* test = addToSource(new qdntest::TestWidget(Rect(10, 10, 40, 20), "Other", type));
    BorderlessPanel panel(false, Point(0, 0), Size(50, 50));
    panel.setSourcePanel(&source());
    EXPECT_EQ(panel.mirrorOf(test), nullptr);
    EXPECT_TRUE(panel.window()->widgets().empty());
    // Taken out so that the next round's panel does not meet the first widget too, and would not
    // stay empty for the wrong reason.
    source().removeWidget(test);
  }
}

// --- The plug-in -----------------------------------------------------------------------------------

TEST_F(BorderlessPanelTest, PreShutdownHidesThenDeletesEveryPanelAndAToolChangeHidesThem) {
  // The local has the name of the fixture's member and hides it, hence this->. The cast gives
  // access to the plug-in's handlers, which are called directly as the host would.
  auto* plugin = static_cast<qdn::pui::BasePlugin*>(this->plugin);
  std::vector<BorderlessPanel*> panels;
  for (int k = 0; k < 3; ++k) {
    // Made with new and not deleted here: the shutdown deletes the panels that are still listed.
    // They are set 60 apart so that they do not overlap.
    panels.push_back(new BorderlessPanel(false, Point(k * 60, 0), Size(50, 50)));
    panels.back()->show(nullptr);
  }
  // Selecting and deselecting a tool are tested apart, with the panels shown again between them.
  // Both only hide, so the pointers remain good.
  plugin->toolSelected();
  for (BorderlessPanel* panel : panels) EXPECT_FALSE(panel->isShown());
  for (BorderlessPanel* panel : panels) panel->show(nullptr);
  plugin->toolDeselected();
  for (BorderlessPanel* panel : panels) EXPECT_FALSE(panel->isShown());
  // The panels are shown or hidden, but all still exist until this call. It deletes them, so the
  // pointers in the vector must not be followed afterwards; the list in the toolkit state is
  // checked instead.
  EXPECT_EQ(plugin->preShutdown(), 0);
  EXPECT_TRUE(ui()->borderlessPanels.empty());
}

// --- Widgets and panels that go first -----------------------------------------------------------

// What a label, its pop-up and the mirrors keep of widgets, tab orders and
// panels that went before them: each case ends by using what is left.
TEST_F(BorderlessPanelTest, NothingLeftBehindPointsAtAWidgetOrPanelThatWent) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  // A label in a floating dialog linked to the source panel, which holds two
  // text fields in a tab order.
  qdn::pui::TabOrder* order = nullptr;
  TextField* first = nullptr;
  TextField* second = nullptr;
  // Fills the variables above, which the cases use, and makes a new order each time. The order
  // lists the source fields, not their mirrors. In widgets_ the two fields come first and the
  // label third, which the cases that erase by position rely on.
  auto build = [&] {
    first = addToSource(new TextField(Point(10, 10), 120, "one"));
    second = addToSource(new TextField(Point(10, 40), 120, "two"));
    order = new qdn::pui::TabOrder;
    order->pushBack(first);
    order->pushBack(second);
    return &dialogLabel();
  };
  // Opens the label's pop-up, closing it first when it is shown.
  auto reopen = [&](Label& label) {
    // A click on a label with a shown pop-up closes it, so one that shows is closed first and the
    // second click opens it.
    BorderlessPanel* popup = popupOf(label);
    if (popup && popup->isShown()) clickLabel(label);
    // Clears the time of the last hide, so the 0.2 s in which a click opens nothing do not apply
    // and no waiting is needed. The pop-up is then read again after the click, as it may be a new
    // one.
    if ((popup = popupOf(label))) popup->setLastHideTime(0);
    clickLabel(label);
    popup = popupOf(label);
    EXPECT_TRUE(popup && popup->isShown());
    return popup;
  };
  const Case cases[] = {
      {"reopen x3 with a tab order, then empty and destroy the panel",
       [&] {
         Label& label = *build();
         BorderlessPanel* popup = nullptr;
         // Each opening fills the pop-up again and makes its tab order anew; three rounds show
         // that the earlier mirrors and orders went without leaving anything behind. Two widgets
         // at the end, not six.
         for (int round = 0; round < 3; ++round) popup = reopen(label);
         ASSERT_NE(popup, nullptr);
         ASSERT_EQ(popup->window()->widgets().size(), 2u);
         EXPECT_NE(popup->window()->widgets().front()->tabOrder(), nullptr);
         // Emptied first and then unlinked, so the pop-up is deleted when its mirrors and their
         // order are already gone.
         popup->setSourcePanel(nullptr);
         label.setPopupPanel(nullptr);
         EXPECT_EQ(popupOf(label), nullptr);
       }},
      {"Tab in a mirror after its source left the order",
       [&] {
         Label& label = *build();
         BorderlessPanel* popup = reopen(label);
         ASSERT_NE(popup, nullptr);
         // The source leaves its order while the pop-up is open, so the mirror is still in the
         // pop-up's order until the refresh. Afterwards the mirror must name none, and Tab in it
         // has nothing to follow.
         order->remove(first);
         EXPECT_EQ(first->tabOrder(), nullptr);
         popup->syncFromSource(true);
         Widget* mirror = nullptr;
         // Found by its text, after the refresh.
         for (Widget* shown : popup->window()->widgets())
           if (shown->text() == "one") mirror = shown;
         ASSERT_NE(mirror, nullptr);
         EXPECT_EQ(mirror->tabOrder(), nullptr);
         ::SetFocus(peerOf(mirror));
         winauto::pressKey(VK_TAB);
         pump();
       }},
      {"a widget pushed into a second order, then deleted",
       [&] {
         build();
         // A widget can be put into a second order while the first still lists it. It is then
         // deleted, and both orders must have dropped it: the first has one widget left and the
         // second none.
         qdn::pui::TabOrder other;
         other.pushBack(first);
         widgets_.erase(widgets_.begin());  // the first field goes
         EXPECT_EQ(order->widgets().size(), 1u);
         // Going on from the second field uses both lists: one in which it is alone, and one that
         // does not hold it at all.
         order->focusNext(second);
         other.focusNext(second);
       }},
      // Tab in a mirrored field alone in its order commits the field, which
      // refreshes the pop-up and so makes its orders again, the running one
      // too; the field is selected again all the same.
      {"Tab in a mirror alone in its order: its partner left the source's order, the pop-up reopened x3",
       [&] {
         Label& label = *build();
         order->remove(first);
         for (int round = 0; round < 3; ++round) {
           BorderlessPanel* popup = reopen(label);
           ASSERT_NE(popup, nullptr);
           // Asked for after each opening, as the mirror of the round before is no longer the one
           // shown.
           Widget* mirror = popup->mirrorOf(second);
           ASSERT_NE(mirror, nullptr);
           ASSERT_NE(mirror->tabOrder(), nullptr);
           ::SetFocus(peerOf(mirror));
           winauto::pressKey(VK_TAB);
           pump();
           EXPECT_EQ(::GetFocus(), peerOf(mirror)) << "selected again";
           EXPECT_NE(mirror->tabOrder(), nullptr);
         }
       }},
      {"Tab in a mirror alone in its order: its partner was in a second order that went",
       [&] {
         Label& label = *build();
         auto* other = new qdn::pui::TabOrder;
         other->pushBack(first);  // the first field now names the second order
         delete other;            // which leaves it naming none
         BorderlessPanel* popup = reopen(label);
         ASSERT_NE(popup, nullptr);
         Widget* mirror = popup->mirrorOf(second);
         ASSERT_NE(mirror, nullptr);
         // The first field names no order after the second one went, although the first order
         // still lists it. Its mirror follows what the field names, which leaves the second
         // field's mirror alone.
         EXPECT_EQ(popup->mirrorOf(first)->tabOrder(), nullptr);
         ::SetFocus(peerOf(mirror));
         winauto::pressKey(VK_TAB);
         pump();
         EXPECT_EQ(::GetFocus(), peerOf(mirror)) << "selected again";
       }},
      {"click after the panel went",
       [&] {
         Label& label = *build();
         reopen(label);
         auto* custom = new qdn::pui::CustomWidget(Rect(120, 30, 40, 20));
         widgets_.emplace_back(custom);
         dialog_->addWidget(custom);
         custom->setPopupPanel(&source());
         custom->showPopup(Point(0, 0), nullptr);
         // The two fields stand at the front of widgets_ and are deleted before the panel that
         // holds them; label and custom widget stay behind with their links.
         widgets_.erase(widgets_.begin(), widgets_.begin() + 2);  // the fields
         source_.reset();
         // The end of the host panel clears the links of the label and of the custom widget and
         // takes both pop-ups. The clicks that follow find no link and open nothing.
         EXPECT_EQ(label.popupPanel(), nullptr);
         EXPECT_EQ(custom->popupPanel(), nullptr);
         EXPECT_TRUE(ui()->borderlessPanels.empty());
         clickLabel(label);
         custom->showPopup(Point(0, 0), nullptr);
         EXPECT_TRUE(ui()->borderlessPanels.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    // The order goes before the fields it lists, then everything else.
    delete order;
    order = nullptr;
    widgets_.clear();
    source_.reset();
    dialog_.reset();
  }
}

// A source's callback that takes the pop-up away while its mirror's event
// runs: the host panel goes (which unlinks the label), the label is unlinked
// or linked to another panel, or the pop-up is emptied. Each row fires the
// mirror's event through its control, then uses what is left: the pop-up
// has hidden, goes once the event is over, and the label opens what it
// links to now.
TEST_F(BorderlessPanelTest, ASourceCallbackThatTakesThePopupAwayDuringItsMirrorsEventTouchesNothingFreed) {
  enum Action { kDestroyPanel, kUnlink, kRelink, kEmpty };
  const std::pair<Action, const char*> actions[] = {
      {kDestroyPanel, "destroy the panel"}, {kUnlink, "unlink"}, {kRelink, "relink"}, {kEmpty, "empty the pop-up"}};
  enum Kind { kButton, kCheckbox, kField, kCustom };
  const std::pair<Kind, const char*> kinds[] = {
      {kButton, "button click"}, {kCheckbox, "check box click"}, {kField, "text field change"},
      {kCustom, "custom widget mouse-down"}};
  std::unique_ptr<Panel> other;
  for (const auto& [action, actionName] : actions) {
    for (const auto& [kind, kindName] : kinds) {
      SCOPED_TRACE(std::string(kindName) + " / " + actionName);
      // A new second panel for each combination, with one label in it, so that a relinked pop-up
      // can be told from the old one and also holds exactly one widget. It is declared outside the
      // loops but made and reset within each round.
      other = std::make_unique<Panel>("Other", Size(120, 60), false, false, nullptr);
      auto* otherLabel = new Label(Point(10, 10), 80, "Elsewhere");
      widgets_.emplace_back(otherLabel);
      other->addWidget(otherLabel);
      Label& label = dialogLabel();
      int runs = 0;
      // A structured binding cannot be captured by a plain & in C++17, so the action is copied by
      // name. The source or the label may change during the call, but the copy and the locals stay
      // good.
      auto* callback = new FunctionCallback([&, action = action] {
        ++runs;
        switch (action) {
          // Ends the host panel while a mirror of one of its widgets is in its event. The widget
          // itself lives on in widgets_, so it is the panel's links and not the source that
          // disappear.
          case kDestroyPanel: source_.reset(); break;
          case kUnlink: label.setPopupPanel(nullptr); break;
          case kRelink: label.setPopupPanel(other.get()); break;
          case kEmpty: popupOf(label)->setSourcePanel(nullptr); break;
        }
      });
      Widget* widget = nullptr;
      switch (kind) {
        case kButton:
          widget = addToSource(new Button(Point(10, 10), 80, "Close", nullptr));
          // The callback is handed to one widget, the one made for this round.
          dynamic_cast<Button*>(widget)->setClickCallback(callback);
          break;
        case kCheckbox:
          widget = addToSource(new Checkbox(Point(10, 10), 80, "Check", qdn::pui::kCheckOff));
          dynamic_cast<Checkbox*>(widget)->setClickCallback(callback);
          break;
        case kField:
          widget = addToSource(new TextField(Point(10, 10), 100, "text"));
          dynamic_cast<TextField*>(widget)->setValueChangedCallback(callback);
          break;
        case kCustom:
          widget = addToSource(new qdn::pui::CustomWidget(Rect(10, 10, 60, 40)));
          dynamic_cast<qdn::pui::CustomWidget*>(widget)->setMouseDownCallback(callback);
          break;
      }
      clickLabel(label);
      BorderlessPanel* popup = popupOf(label);
      ASSERT_TRUE(popup && popup->isShown());
      // The handle is taken before the event, because the mirror may be gone after it. It is used
      // only to send the input.
      HWND mirror = peerOf(popup->mirrorOf(widget));
      ASSERT_NE(mirror, nullptr);
      switch (kind) {
        case kButton:
        case kCheckbox: clickOn(mirror); break;
        case kField:
          ::SetFocus(mirror);
          ::SetFocus(dialogHandle());  // the field commits its value as it loses the focus
          pump();
          break;
        case kCustom:
          winauto::mouseDown(mirror, 5, 5);
          pump();
          break;
      }
      EXPECT_EQ(runs, 1);
      if (action == kEmpty) {
        // An emptied pop-up keeps its place with the label: it still exists, without mirrors and
        // without a source, and can be filled again at the next opening.
        EXPECT_TRUE(popup->window()->widgets().empty());
        EXPECT_EQ(popup->sourcePanel(), nullptr);
      } else {
        // The pop-up is still there to be asked: it hides in the callback, but its deletion waits
        // until time moves on below. From that point the pointer is not used again for these
        // actions.
        EXPECT_FALSE(popup->isShown()) << "the pop-up that was taken away hides at once";
      }
      advance(10);  // what the event took away goes once it is over
      EXPECT_EQ(ui()->borderlessPanels.size(), action == kEmpty ? 1u : 0u);

      // The label opens what it links to now.
      advance(1000);
      // Only an emptied pop-up can still be listed, and it may still show, depending on the kind
      // of event. It is closed first, as otherwise the click below would close it instead of
      // opening it.
      if (BorderlessPanel* left = popupOf(label))
        if (left->isShown()) clickLabel(label);
      ::SetActiveWindow(dialogHandle());  // the pop-up's owner came to the front when it went
      clickLabel(label);
      BorderlessPanel* reopened = popupOf(label);
      if (action == kDestroyPanel || action == kUnlink) {
        EXPECT_EQ(reopened, nullptr);
      } else {
        ASSERT_TRUE(reopened && reopened->isShown());
        // Relinked, the label opens the other panel; emptied, it still links to the host panel and
        // fills the pop-up from it again. Both hold one widget, so one mirror is expected in
        // either case.
        EXPECT_EQ(reopened->sourcePanel(), action == kRelink ? other.get() : source_.get());
        EXPECT_EQ(reopened->window()->widgets().size(), 1u);
      }
      // Everything is taken down in each round, so that a pointer left behind by one combination
      // is met here and not in a later one. The list must then be empty.
      dialog_.reset();
      widgets_.clear();
      source_.reset();
      other.reset();
      EXPECT_TRUE(ui()->borderlessPanels.empty());
    }
  }
}

// A flat list that goes after the toolkit state leaves its rows to whoever
// holds them, as the tree widgets do.
TEST_F(BorderlessPanelTest, FlatListsGoingAfterShutdownLeaveTheirRowsAlone) {
  auto* entry = new qdn::pui::EntryData("a", "Alpha", false, true);
  auto* row = new qdn::pui::ColumnEntryData("r", {"Row"}, std::vector<qdn::pui::EntryImageIDs>{}, {false}, true);
  auto* menu = new qdn::pui::PopupMenu(Rect(0, 0, 100, 20));
  auto* list = new qdn::pui::ColumnView(1, false, Rect(0, 0, 100, 60));
  menu->pushEntry(entry);
  list->pushEntry(row);
  // The pointer to the toolkit state is taken away and later put back, which gives the widgets'
  // destructors the situation after a shutdown without running one. It has to be restored before
  // the test ends, as ui() and TearDown need it.
  qdn::aip::PluginGlobals* globals = qdn::aip::existingPluginGlobals();
  qdn::pui::__UIGlobals* state = globals->uiGlobals;
  globals->uiGlobals = nullptr;
  // With the toolkit state present a widget deletes its rows. Without it the destructor must leave
  // them, as another holder may still use or delete them.
  delete menu;
  delete list;
  globals->uiGlobals = state;
  // The rows are still the holder's: read, then deleted by it.
  EXPECT_EQ(entry->value(), "Alpha");
  EXPECT_EQ(row->id(), "r");
  delete entry;
  delete row;
}

}  // namespace
