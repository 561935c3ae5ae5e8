// Borderless pop-ups end to end: the test product's labels linked to host
// panels, in a panel-kind window of the simulated host, driven by the
// Windows layer's automation with the host's clock advanced. The label
// opens and closes its pop-up, a press elsewhere closes it, the mirrors
// forward what the user does to the real plug-in's widgets (buttons, check
// boxes, radio buttons, text fields; column views, trees, flat list views,
// combo boxes, colour wells, sliders, steppers, custom widgets and web
// views) and show again what the plug-in's callbacks left, and pre-shutdown
// and tool changes take the pop-ups down. Pictures of the pop-up of lists,
// trees and drawn widgets at two UI scales in both themes.

#include <AITool.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qdnTestMakerSite.h"
#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "qdnTestTreeRows.h"
#include "testborderless.h"
#include "vhApplication.h"
#include "vhLoop.h"
#include "vhMessages.h"
#include "vhPanels.h"
#include "vhToolbox.h"

namespace {

using Events = std::vector<std::string>;

constexpr uint32_t kPageMs = 60000;

// The page of the form's web view: blue from edge to edge.
void servePages(const qdntest::HttpRequest& r, qdntest::HttpConnection& c) {
  if (r.target == "/borderless/") {
    c.reply(200, "OK",
            "<!DOCTYPE html><html><head><title>Borderless</title></head>"
            "<body style=\"margin:0;background:#2a6db0;color:#ffffff;font:13px sans-serif\">"
            "<p style=\"margin:4px\">Vorlane</p></body></html>",
            "Content-Type: text/html\r\n");
  } else {
    c.reply(404, "Not Found", "", "Content-Type: text/plain\r\n");
  }
}

class BorderlessEndToEndTest : public qdntest::WithMakerSite<qdntest::ProductFormTest, servePages> {
 protected:
  BorderlessEndToEndTest() : WithMakerSite(kVTPMenuBorderless | kVTPMenuTool, "borderless") {}

  static void advance(uint64_t ms) { vhost::Loop::instance().advance(ms); }
  // Sends ("AI Tool", selector) for the product's tool.
  void sendTool(const char* selector) {
    AIToolHandle tool = nullptr;
    for (const auto& entry : vhost::Toolbox::instance().tools())
      if (entry.title == "Vorlane Test Tool") tool = entry.handle;
    ASSERT_NE(tool, nullptr);
    vhost::ToolRecord record(tool, AIRealPoint{0, 0});
    host().send(kCallerAITool, selector, &record.record().d);
  }

  static HWND mainWindow() { return vhost::Application::instance().mainWindow(); }
  // The form's label "More" in the panel-kind window.
  static HWND showPanel() {
    choose("Test Borderless Panel");
    return winauto::findControl(mainWindow(), "Button", "More");
  }
  // The shown pop-up: the top-level window holding the mirror "Check".
  static HWND popup() { return shownHolding("Button", "Check"); }
  // Chooses the item, which shows a floating dialog titled `title`: its
  // label with the text; null when either is missing.
  static HWND labelOfDialog(const std::string& item, const std::string& title, const std::string& text) {
    choose(item);
    const HWND dialog = winauto::findWindow("", title);
    return dialog ? winauto::findControl(dialog, "Button", text) : nullptr;
  }
  // The shown top-level window holding a control of the class and text.
  static HWND shownHolding(const std::string& className, const std::string& text) {
    for (HWND window : winauto::listWindows()) {
      if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(window)) continue;
      if (winauto::findControl(window, className, text)) return window;
    }
    return nullptr;
  }
  static void clickOn(HWND window) {
    winauto::click(window);
    pump();
  }

  // --- The pop-up of the panel "Borderless Widgets" ---

  // Shows the form and opens the pop-up of its label "Widgets"; with
  // `withSource`, the user opened the host panel it mirrors before.
  static HWND showWidgets(bool withSource = false) {
    choose("Test Borderless Panel");
    if (withSource) showSourcePanel();
    const HWND label = winauto::findControl(mainWindow(), "Button", "Widgets");
    if (!label) return nullptr;
    clickOn(label);
    return widgetsPopup();
  }
  // The shown pop-up holding the mirror of the column view.
  static HWND widgetsPopup() {
    for (HWND window : winauto::listWindows()) {
      if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) || !::IsWindowVisible(window)) continue;
      if (winauto::findControl(window, "SysListView32")) return window;
    }
    return nullptr;
  }
  // The content of the host panel that pop-up mirrors (the host keeps it
  // hidden; its widgets draw all the same).
  static HWND sourcePanel() {
    AIPanelRef panel = vhost::Panels::instance().named("Borderless Widgets");
    return panel ? panel->content : nullptr;
  }
  static void showSourcePanel() {
    AIPanelRef panel = vhost::Panels::instance().named("Borderless Widgets");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(vhost::Panels::instance().userShow(panel, true));
    pump();
  }
  // The widgets, in the pop-up or in that panel.
  static HWND columnsIn(HWND window) { return winauto::findControl(window, "SysListView32"); }
  static HWND hierColumnsIn(HWND window) { return qdntest::treeControlIn(window, 0); }
  static HWND treeIn(HWND window) { return treeAt(window, 300, 40); }
  static HWND listIn(HWND window) { return treeAt(window, 300, 250); }
  // The tree control over the point of the window's client area (pixels;
  // the tree and the flat list view share their left edge).
  static HWND treeAt(HWND window, int x, int y) {
    POINT p{x, y};
    ::ClientToScreen(window, &p);
    for (HWND tree : winauto::findControls(window, "SysTreeView32")) {
      RECT r{};
      ::GetWindowRect(tree, &r);
      if (::PtInRect(&r, p)) return tree;
    }
    return nullptr;
  }
  static HWND comboIn(HWND window) { return winauto::findControl(window, "ComboBox"); }
  static HWND sliderIn(HWND window) { return winauto::findControl(window, "msctls_trackbar32"); }
  static HWND browserIn(HWND window) { return winauto::findControl(window, "EdgeBrowserHost"); }
  // The one of the widgets with its text (its peer's window text).
  static HWND namedIn(HWND window, const std::string& name) {
    for (HWND w : winauto::findControls(window, "", name)) {
      winauto::WindowInfo info;
      if (winauto::windowInfo(w, info) && info.text == name) return w;
    }
    return nullptr;
  }

  static std::string cellText(HWND list, int row, int column) {
    char16_t text[64] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<LPWSTR>(text);
    item.cchTextMax = 64;
    ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return winauto::utf8(text);
  }
  // The tree's row shown at `index` from the top (0 the top one); null
  // past the last.
  static HTREEITEM rowAt(HWND tree, int index) {
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    for (int i = 0; item && i < index; ++i)
      item = reinterpret_cast<HTREEITEM>(
          ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    return item;
  }
  static RECT labelOf(HWND tree, HTREEITEM item) {
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // A click on the label of the tree's row, and what it reaches.
  static bool select(HWND tree, HTREEITEM item) {
    if (!item || !winauto::clickTreeItem(tree, item)) return false;
    pump();
    advance(1000);
    return true;
  }
  static bool select(HWND tree, const std::string& row) { return select(tree, qdntest::treeRowNamed(tree, row)); }
  // A click in the strip along the tree's left edge on the row, which
  // toggles it, and what it reaches.
  static bool toggle(HWND tree, HTREEITEM item) {
    if (!item) return false;
    const RECT r = labelOf(tree, item);
    if (!winauto::click(tree, 5, (r.top + r.bottom) / 2)) return false;
    pump();
    advance(1000);
    return true;
  }
  static bool toggle(HWND tree, const std::string& row) { return toggle(tree, qdntest::treeRowNamed(tree, row)); }
  // A click in column 1 of the hierarchical column view's shown row at
  // `index` (its columns are 100 and 60 points wide; UI scale 1).
  static void clickHierCell(HWND tree, int index) {
    const RECT r = labelOf(tree, rowAt(tree, index));
    winauto::click(tree, 130, (r.top + r.bottom) / 2);
    pump();
    advance(1000);
  }
  // The edit field of a combo box; null for another window.
  static HWND editOf(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    return ::GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
  }
  // Types the text over the whole text of the field in the pop-up.
  static void typeOver(HWND popup, HWND field, const std::string& text) {
    ::SetActiveWindow(popup);
    ::SetFocus(field);
    ::SendMessageW(field, EM_SETSEL, 0, -1);
    winauto::typeText(text);
    pump();
  }
  using Selection = std::pair<DWORD, DWORD>;
  // The start and end of the field's selection.
  static Selection selectionOf(HWND field) {
    Selection selection;
    ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&selection.first),
                   reinterpret_cast<LPARAM>(&selection.second));
    return selection;
  }
  static uint32_t rgbAt(HWND window, int x, int y) { return winauto::windowPixel(window, x, y) & 0xFFFFFF; }
};

TEST_F(BorderlessEndToEndTest, TheLabelOpensItsPopupBelowItAndAClickOrAPressElsewhereClosesIt) {
  start();
  const HWND more = showPanel();
  ASSERT_NE(more, nullptr);
  clickOn(more);
  HWND shown = popup();
  ASSERT_NE(shown, nullptr);
  RECT label{};
  RECT outer{};
  ::GetWindowRect(more, &label);
  ::GetWindowRect(shown, &outer);
  EXPECT_EQ(outer.left, label.left);
  EXPECT_EQ(outer.top, label.top + 21);
  EXPECT_EQ(outer.right - outer.left, 226);
  EXPECT_EQ(outer.bottom - outer.top, 136);
  advance(1000);
  clickOn(more);
  EXPECT_EQ(popup(), nullptr) << "a second click closes it";

  advance(1000);
  clickOn(more);
  ASSERT_NE(popup(), nullptr);
  // A press on the form's view (the label's parent) above the pop-up closes it.
  const HWND view = ::GetParent(more);
  winauto::mouseDown(view, 200, 5);
  winauto::mouseUp(view, 200, 5);
  pump();
  EXPECT_EQ(popup(), nullptr);
  stop();
}

TEST_F(BorderlessEndToEndTest, MirrorsReachThePluginsWidgetsAndShowWhatTheirCallbacksLeft) {
  start();
  const HWND more = showPanel();
  ASSERT_NE(more, nullptr);
  clickOn(more);
  const HWND shown = popup();
  ASSERT_NE(shown, nullptr);
  taken();
  clickOn(winauto::findControl(shown, "Button", "Check"));
  clickOn(winauto::findControl(shown, "Button", "Two"));
  const HWND go = winauto::findControl(shown, "Button", "Go");
  clickOn(go);
  EXPECT_FALSE(::IsWindowEnabled(go)) << "the callback disabled the source";
  EXPECT_EQ(taken(), (Events{"borderless check 1", "borderless radio Two 1", "borderless go"}));
  const HWND field = winauto::findControl(shown, "Edit");
  ASSERT_NE(field, nullptr);
  ::SetActiveWindow(shown);
  ::SetFocus(field);
  ::SendMessageW(field, EM_SETSEL, 4, 4);
  winauto::typeText("s");
  pump();
  EXPECT_EQ(taken(), (Events{"borderless text changing texts"}));
  stop();
}

TEST_F(BorderlessEndToEndTest, AToolSelectionAndPreShutdownTakeThePopupDown) {
  start();
  const HWND more = showPanel();
  ASSERT_NE(more, nullptr);
  clickOn(more);
  ASSERT_NE(popup(), nullptr);
  sendTool(kSelectorAISelectTool);
  EXPECT_EQ(popup(), nullptr);
  advance(1000);
  clickOn(more);
  ASSERT_NE(popup(), nullptr);
  sendTool(kSelectorAIDeselectTool);
  EXPECT_EQ(popup(), nullptr);
  advance(1000);
  clickOn(more);
  const HWND shown = popup();
  ASSERT_NE(shown, nullptr);
  preShutdown();
  EXPECT_FALSE(::IsWindow(shown)) << "deleted with its window";
  shutdown();
}

// --- Lists and trees ------------------------------------------------------------------

// The user selects the row, then toggles it.
TEST_F(BorderlessEndToEndTest, ExpandingANestedMirroredEntryExpandsTheSourcesEntryAtItsIdPath) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND tree = treeIn(popup);
  const HWND sourceTree = treeIn(sourcePanel());
  ASSERT_TRUE(tree && sourceTree);
  taken();
  ASSERT_TRUE(select(tree, "Apple"));
  ASSERT_TRUE(toggle(tree, "Apple"));
  EXPECT_EQ(taken(), (Events{"borderless tree changed Fruit/Apple", "borderless tree expand Fruit/Apple 1 own"}));
  ASSERT_NE(qdntest::treeRowNamed(sourceTree, "Gala"), nullptr) << "the source's entry is open";
  EXPECT_NE(qdntest::treeRowNamed(sourceTree, "Apple (open)"), nullptr);
  EXPECT_NE(qdntest::treeRowNamed(tree, "Apple (open)"), nullptr) << "the mirror shows what the callback left";
  EXPECT_NE(qdntest::treeRowNamed(tree, "Gala"), nullptr);
  ASSERT_TRUE(toggle(tree, "Apple (open)"));
  EXPECT_EQ(taken(), (Events{"borderless tree expand Fruit/Apple 0 own"}));
  EXPECT_EQ(qdntest::treeRowNamed(sourceTree, "Gala"), nullptr) << "and closed again";
  EXPECT_EQ(qdntest::treeRowNamed(tree, "Gala"), nullptr);

  // The same in the hierarchical column view, two levels in: its shown
  // rows are veg, leek, kale, spice, herb, root, and then curly below kale.
  const HWND hierColumns = hierColumnsIn(popup);
  ASSERT_NE(hierColumns, nullptr);
  ASSERT_EQ(qdntest::treeRowsFromTop(hierColumns).size(), 6u);
  ASSERT_TRUE(select(hierColumns, rowAt(hierColumns, 2)));
  ASSERT_TRUE(toggle(hierColumns, rowAt(hierColumns, 2)));
  EXPECT_EQ(taken(), (Events{"borderless hcv click veg/kale:1 own", "borderless hcv changed veg/kale",
                             "borderless hcv expand veg/kale 1"}));
  EXPECT_EQ(qdntest::treeRowsFromTop(hierColumnsIn(sourcePanel())).size(), 7u);
  EXPECT_EQ(qdntest::treeRowsFromTop(hierColumns).size(), 7u);
  stop();
}

// One click on the strip of a row not selected yet: the click selects the
// row, whose forwarding rebuilds the mirror's rows before the toggle.
TEST_F(BorderlessEndToEndTest, OneClickOnTheStripOfAnUnselectedMirroredRowOpensIt) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND tree = treeIn(popup);
  ASSERT_NE(tree, nullptr);
  taken();
  ASSERT_TRUE(toggle(tree, "Apple"));
  EXPECT_EQ(taken(), (Events{"borderless tree changed Fruit/Apple", "borderless tree expand Fruit/Apple 1 own"}));
  EXPECT_NE(qdntest::treeRowNamed(tree, "Gala"), nullptr);
  stop();
}

// The row was selected before the plug-in dropped it from its panel.
TEST_F(BorderlessEndToEndTest, ExpandingAMirroredEntryTheSourceNoLongerHoldsRunsItsCallbackWithoutAnEntry) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND tree = treeIn(popup);
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(select(tree, "Herbs"));
  taken();
  // The plug-in drops "Herbs" from its panel; the pop-up still shows it.
  choose("Test Borderless Prune");
  EXPECT_EQ(taken(), (Events{"borderless pruned"}));
  ASSERT_NE(qdntest::treeRowNamed(tree, "Herbs"), nullptr);
  ASSERT_TRUE(toggle(tree, "Herbs"));
  EXPECT_EQ(taken(), (Events{"borderless tree expand none"}));
  EXPECT_EQ(qdntest::treeRowNamed(tree, "Herbs"), nullptr) << "the mirror shows the source's rows again";
  EXPECT_EQ(qdntest::treeRowsFromTop(tree), qdntest::treeRowsFromTop(treeIn(sourcePanel())));
  stop();
}

TEST_F(BorderlessEndToEndTest, CellClicksInMirroredColumnViewsReachTheSourcesRowsOfTheSameIds) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND list = columnsIn(popup);
  ASSERT_NE(list, nullptr);
  taken();
  ASSERT_TRUE(winauto::clickListCell(list, 1, 1));
  pump();
  advance(1000);
  EXPECT_EQ(taken(), (Events{"borderless columns click b 1 own", "borderless columns changed 1"}));
  EXPECT_EQ(cellText(columnsIn(sourcePanel()), 1, 1), "clicked");
  EXPECT_EQ(cellText(list, 1, 1), "clicked") << "the mirror shows the callback's row";
  EXPECT_EQ(cellText(list, 1, 0), "Berry");

  const HWND hierColumns = hierColumnsIn(popup);
  ASSERT_NE(hierColumns, nullptr);
  clickHierCell(hierColumns, 1);
  EXPECT_EQ(taken(), (Events{"borderless hcv click veg/leek:1 own", "borderless hcv changed veg/leek"}));
  stop();
}

// After the callback changed the rows, a scrolled mirror shows them from
// the same row as before.
TEST_F(BorderlessEndToEndTest, AScrolledMirroredTreeShowsTheCallbacksRowsFromWhereItWas) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND tree = treeIn(popup);
  ASSERT_NE(tree, nullptr);
  // Two rows down, as the scroll bar's arrow scrolls: "Pear" on top.
  for (int i = 0; i < 2; ++i) ::SendMessageW(tree, WM_VSCROLL, SB_LINEDOWN, 0);
  const int scrolled = ::GetScrollPos(tree, SB_VERT);
  ASSERT_EQ(scrolled, 2);
  const std::vector<std::string> before = qdntest::treeRowsFromTop(tree);
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(select(tree, "Herbs"));
  ASSERT_EQ(::GetScrollPos(tree, SB_VERT), scrolled);
  taken();
  ASSERT_TRUE(toggle(tree, "Herbs"));
  EXPECT_EQ(taken(), (Events{"borderless tree expand Herbs 1 own"}));
  EXPECT_EQ(::GetScrollPos(tree, SB_VERT), scrolled);
  const std::vector<std::string> after = qdntest::treeRowsFromTop(tree);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), before.front());
  EXPECT_NE(std::find(after.begin(), after.end(), "Herbs (open)"), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "Basil"), after.end());
  stop();
}

// The same for a scrolled column view: the click's own row is chosen.
TEST_F(BorderlessEndToEndTest, AScrolledMirroredColumnViewShowsTheCallbacksRowsFromWhereItWas) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND list = columnsIn(popup);
  ASSERT_NE(list, nullptr);
  // Three rows down, as the scroll bar's arrow scrolls: "Date" on top.
  for (int i = 0; i < 3; ++i) ::SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0);
  ASSERT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);
  taken();
  ASSERT_TRUE(winauto::clickListCell(list, 3, 1));
  pump();
  advance(1000);
  EXPECT_EQ(taken(), (Events{"borderless columns click d 1 own", "borderless columns changed 3"}));
  EXPECT_EQ(::SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 3);
  EXPECT_EQ(cellText(list, 3, 1), "clicked");
  stop();
}

// A click on a row of the mirrored flat list chooses the source's row of
// the same id and runs its callback; the mirror then shows the rows the
// callback changed.
TEST_F(BorderlessEndToEndTest, AClickOnAMirroredListRowChoosesTheSourcesRowAndShowsTheCallbacksRows) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND list = listIn(popup);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list, treeIn(popup));
  taken();
  // The callback reads the source's chosen row.
  ASSERT_TRUE(select(list, "Rye"));
  EXPECT_EQ(taken(), (Events{"borderless list changed Rye"}));
  const HWND sourceList = listIn(sourcePanel());
  ASSERT_NE(sourceList, nullptr);
  const auto chosen = reinterpret_cast<HTREEITEM>(::SendMessageW(list, TVM_GETNEXTITEM, TVGN_CARET, 0));
  EXPECT_EQ(chosen, qdntest::treeRowNamed(list, "Rye (chosen)")) << "the mirror shows the callback's rows";
  EXPECT_EQ(qdntest::treeRowNamed(list, "Rye"), nullptr);
  EXPECT_EQ(qdntest::treeRowsFromTop(list), qdntest::treeRowsFromTop(sourceList));

  ASSERT_TRUE(select(list, "Corn"));
  EXPECT_EQ(taken(), (Events{"borderless list changed Corn"}));
  EXPECT_NE(qdntest::treeRowNamed(list, "Corn (chosen)"), nullptr);
  EXPECT_NE(qdntest::treeRowNamed(list, "Rye"), nullptr);
  stop();
}

// --- Values ------------------------------------------------------------------------------

TEST_F(BorderlessEndToEndTest, TypingInTheMirroredComboBoxSetsTheSourcesTextAtEachKeyAndChoosingARowItsIndex) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND combo = comboIn(popup);
  const HWND field = editOf(combo);
  ASSERT_NE(field, nullptr);
  taken();
  typeOver(popup, field, "xy");
  EXPECT_EQ(taken(), (Events{"borderless combo changing x", "borderless combo changing xy"}));
  EXPECT_EQ(selectionOf(field), (Selection{2, 2})) << "the caret stays where the user types";
  winauto::WindowInfo typed;
  ASSERT_TRUE(winauto::windowInfo(editOf(comboIn(sourcePanel())), typed));
  EXPECT_EQ(typed.text, "xy");

  ASSERT_TRUE(winauto::chooseComboRowAt(combo, 1));
  pump();
  const Events chosen = taken();
  ASSERT_FALSE(chosen.empty());
  EXPECT_EQ(chosen.back(), "borderless combo changed 1 Beta");
  EXPECT_EQ(::SendMessageW(comboIn(sourcePanel()), CB_GETCURSEL, 0, 0), 1);
  stop();
}

// Typing over a chosen row makes free text too: the caret stays.
TEST_F(BorderlessEndToEndTest, TypingOverAChosenRowOfTheMirroredComboBoxKeepsTheCaret) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND combo = comboIn(popup);
  ASSERT_NE(editOf(combo), nullptr);
  ASSERT_TRUE(winauto::chooseComboRowAt(combo, 2));
  pump();
  taken();
  typeOver(popup, editOf(combo), "xy");
  EXPECT_EQ(taken(), (Events{"borderless combo changing x", "borderless combo changing xy"}));
  EXPECT_EQ(selectionOf(editOf(combo)), (Selection{2, 2})) << "the caret stays where the user types";
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(::SendMessageW(comboIn(sourcePanel()), CB_GETCURSEL, 0, 0), CB_ERR) << "free text chooses no row";
  stop();
}

TEST_F(BorderlessEndToEndTest, TheMirroredSliderStepperAndColourWellWriteIntoTheirSources) {
  start();
  const HWND popup = showWidgets();
  ASSERT_NE(popup, nullptr);
  const HWND slider = sliderIn(popup);
  ASSERT_NE(slider, nullptr);
  taken();
  const LRESULT was = ::SendMessageW(slider, TBM_GETPOS, 0, 0);
  ASSERT_TRUE(winauto::dragTrackbarThumb(slider, 40));
  pump();
  const Events moved = taken();
  ASSERT_FALSE(moved.empty());
  for (const std::string& e : moved) EXPECT_EQ(e.rfind("borderless slider ", 0), 0u) << e;
  EXPECT_GT(std::stod(moved.back().substr(18)), 0.25);
  EXPECT_GT(::SendMessageW(slider, TBM_GETPOS, 0, 0), was);
  EXPECT_EQ(::SendMessageW(sliderIn(sourcePanel()), TBM_GETPOS, 0, 0), ::SendMessageW(slider, TBM_GETPOS, 0, 0))
      << "the source has the value the mirror shows";

  const HWND stepper = namedIn(popup, "stepper");
  ASSERT_NE(stepper, nullptr);
  RECT half{};
  ::GetClientRect(stepper, &half);
  winauto::click(stepper, half.right / 2, half.bottom / 4);
  pump();
  advance(1000);
  winauto::click(stepper, half.right / 2, half.bottom * 3 / 4);
  pump();
  advance(1000);
  EXPECT_EQ(taken(), (Events{"borderless stepper up", "borderless stepper down"}));

  const HWND well = namedIn(popup, "well");
  ASSERT_NE(well, nullptr);
  winauto::dropText(well, 5, 5, "RGB(255,0,0)");
  pump();
  EXPECT_EQ(taken(), (Events{"borderless well 2 RGB(255,0,0)"}));
  winauto::paintWindows(popup);
  RECT inside{};
  ::GetClientRect(well, &inside);
  EXPECT_EQ(rgbAt(well, inside.right / 2, inside.bottom / 2), 0xFF0000u);
  stop();
}

// --- Drawn widgets and pages --------------------------------------------------------------

TEST_F(BorderlessEndToEndTest, TheMirroredCustomWidgetShowsTheSourcesDrawingAndForwardsTheMirrorsPoints) {
  start();
  const HWND popup = showWidgets(true);
  ASSERT_NE(popup, nullptr);
  const HWND canvas = namedIn(popup, "canvas");
  const HWND source = namedIn(sourcePanel(), "canvas");
  ASSERT_TRUE(canvas && source);
  winauto::paintWindows(popup);
  winauto::paintWindows(sourcePanel());
  // Outside the drawing, on the rounded rectangle, on the ellipse.
  for (const POINT& at : {POINT{1, 1}, POINT{20, 30}, POINT{90, 30}, POINT{170, 50}}) {
    EXPECT_EQ(rgbAt(canvas, at.x, at.y), rgbAt(source, at.x, at.y)) << at.x << "," << at.y;
  }
  EXPECT_EQ(rgbAt(canvas, 20, 30), 0xF28C1Au);
  EXPECT_EQ(rgbAt(canvas, 90, 30), 0x193FCCu);

  taken();
  winauto::mouseMove(canvas, 30, 20);
  pump();
  winauto::mouseMove(canvas, 40, 25);
  pump();
  winauto::mouseDown(canvas, 40, 25);
  pump();
  EXPECT_EQ(taken(), (Events{"borderless custom enter 30,20 a0", "borderless custom move 40,25 a0",
                             "borderless custom down 40,25 a0"}));
  stop();
}

TEST_F(BorderlessEndToEndTest, TheMirroredWebViewShowsTheSourcesPage) {
  start();
  choose("Test Borderless Panel");
  showSourcePanel();
  const HWND sourceBrowser = browserIn(sourcePanel());
  ASSERT_NE(sourceBrowser, nullptr);
  const std::string page = site("/borderless/");
  ASSERT_TRUE(winauto::pumpMessagesUntil([&] { return winauto::webViewSource(sourceBrowser) == page; }, kPageMs));
  const HWND label = winauto::findControl(mainWindow(), "Button", "Widgets");
  ASSERT_NE(label, nullptr);
  clickOn(label);
  const HWND popup = widgetsPopup();
  ASSERT_NE(popup, nullptr);
  const HWND browser = browserIn(popup);
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(winauto::pumpMessagesUntil([&] { return winauto::webViewSource(browser) == page; }, kPageMs));
  RECT client{};
  ::GetClientRect(browser, &client);
  const int x = client.right - 5;
  const int y = client.bottom - 5;
  EXPECT_TRUE(winauto::pumpMessagesUntil(
      [&] {
        winauto::paintWindows(popup);
        return rgbAt(browser, x, y) == 0x2A6DB0u;
      },
      kPageMs))
      << "the page's blue";
  EXPECT_TRUE(winauto::pumpMessagesUntil(
      [&] {
        winauto::paintWindows(sourcePanel());
        return rgbAt(sourceBrowser, x, y) == 0x2A6DB0u;
      },
      kPageMs))
      << "the source's page, painted the same";
  stop();
}

// --- Pictures --------------------------------------------------------------------------------

// The pop-up of the column view, the trees, the web view, the combo box,
// the colour well, the slider, the stepper, the custom widget and the flat
// list view at UI scales 1 and 2 in both themes; the mirrored drawing
// matches the source's.
TEST_F(BorderlessEndToEndTest, PicturesOfThePopupOfListsTreesAndDrawnWidgets) {
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {false, true}) {
      const std::string name = std::string(dark ? "dark" : "light") + (scale == 1.0 ? "-1x" : "-2x");
      SCOPED_TRACE(name);
      reload(scale, dark);
      start();
      choose("Test Borderless Panel");
      const HWND sourceBrowser = browserIn(sourcePanel());
      ASSERT_NE(sourceBrowser, nullptr);
      const std::string page = site("/borderless/");
      ASSERT_TRUE(winauto::pumpMessagesUntil([&] { return winauto::webViewSource(sourceBrowser) == page; }, kPageMs));
      const HWND label = winauto::findControl(mainWindow(), "Button", "Widgets");
      ASSERT_NE(label, nullptr);
      clickOn(label);
      const HWND popup = widgetsPopup();
      ASSERT_NE(popup, nullptr);
      RECT outer{};
      ::GetWindowRect(popup, &outer);
      EXPECT_EQ(outer.right - outer.left, static_cast<LONG>(406 * scale));
      EXPECT_EQ(outer.bottom - outer.top, static_cast<LONG>(296 * scale));
      const HWND browser = browserIn(popup);
      ASSERT_NE(browser, nullptr);
      RECT client{};
      ::GetClientRect(browser, &client);
      EXPECT_TRUE(winauto::pumpMessagesUntil(
          [&] {
            winauto::paintWindows(popup);
            return rgbAt(browser, client.right - 5, client.bottom - 5) == 0x2A6DB0u;
          },
          kPageMs));
      const HWND canvas = namedIn(popup, "canvas");
      ASSERT_NE(canvas, nullptr);
      const int x = static_cast<int>(90 * scale);
      const int y = static_cast<int>(30 * scale);
      EXPECT_EQ(rgbAt(canvas, x, y), rgbAt(namedIn(sourcePanel(), "canvas"), x, y));
      EXPECT_TRUE(winauto::saveWindowPng(popup, (screenshots() / ("borderless-widgets-" + name + ".png")).string()));
      stop();
    }
  }
}

// The user's road through a label of a floating dialog whose pop-up mirrors
// two text fields in a tab order: opening and closing it again and again
// refills it each time, and Tab in a mirror moves to the other mirror.
TEST_F(BorderlessEndToEndTest, APopupOfFieldsInATabOrderOpensThreeTimesAndTabMovesBetweenItsMirrors) {
  start();
  const HWND label = labelOfDialog("Test Borderless Fields", "Borderless Fields", "Fields");
  ASSERT_NE(label, nullptr);
  // The shown pop-up: the top-level window holding the mirror "first".
  auto fieldsPopup = [] { return shownHolding("Edit", "first"); };
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    clickOn(label);
    ASSERT_NE(fieldsPopup(), nullptr) << "open";
    advance(1000);
    clickOn(label);
    EXPECT_EQ(fieldsPopup(), nullptr) << "closed";
    advance(1000);
    clickOn(label);
    ASSERT_NE(fieldsPopup(), nullptr) << "open again";
    if (round < 3) {
      advance(1000);
      clickOn(label);
      advance(1000);
    }
  }
  const HWND popup = fieldsPopup();
  ASSERT_NE(popup, nullptr);
  const HWND first = winauto::findControl(popup, "Edit", "first");
  const HWND second = winauto::findControl(popup, "Edit", "second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  advance(1000);  // the pop-up's own focus step
  EXPECT_TRUE(winauto::saveWindowPng(popup, (screenshots() / "borderless-fields-open.png").string()));
  ::SetActiveWindow(popup);
  ::SetFocus(first);
  winauto::pressKey(VK_TAB);
  pump();
  EXPECT_EQ(::GetFocus(), second);
  winauto::pressKey(VK_TAB);
  pump();
  EXPECT_EQ(::GetFocus(), first) << "round to the start";
  winauto::pressKey(VK_TAB);
  pump();
  EXPECT_TRUE(winauto::saveWindowPng(popup, (screenshots() / "borderless-fields-tab.png").string()));
  // A new dialog in place of this one takes the panel, the label and the
  // pop-up down together.
  choose("Test Borderless Fields");
  EXPECT_EQ(fieldsPopup(), nullptr);
  ASSERT_NE(winauto::findWindow("", "Borderless Fields"), nullptr);
  stop();
}

// The user's road: a label opens its host panel as a pop-up, the pop-up's
// "Close" button destroys that panel, and the label, clicked again, opens
// nothing. Pictures of the dialog with the pop-up open, and of the dialog
// after each click.
TEST_F(BorderlessEndToEndTest, APopupsCloseButtonDestroysItsPanelAndTheLabelThenOpensNothing) {
  start();
  const HWND options = labelOfDialog("Test Borderless Close", "Borderless Close", "Options");
  ASSERT_NE(options, nullptr);
  const HWND dialog = ::GetAncestor(options, GA_ROOT);
  // The shown pop-up: the top-level window holding the mirror "Close".
  auto closingPopup = [] { return shownHolding("Button", "Close"); };
  clickOn(options);
  const HWND shown = closingPopup();
  ASSERT_NE(shown, nullptr);
  advance(1000);  // the pop-up's own focus step
  winauto::paintWindows(dialog);
  EXPECT_TRUE(winauto::saveWindowPng(dialog, (screenshots() / "borderless-close-dialog.png").string()));
  EXPECT_TRUE(winauto::saveWindowPng(shown, (screenshots() / "borderless-close-open.png").string()));
  taken();
  clickOn(winauto::findControl(shown, "Button", "Close"));
  EXPECT_EQ(taken(), (Events{"borderless close"}));
  EXPECT_EQ(closingPopup(), nullptr) << "the pop-up closed with its panel";
  advance(1000);
  EXPECT_FALSE(::IsWindow(shown)) << "and went once the click was over";
  winauto::paintWindows(dialog);
  EXPECT_TRUE(winauto::saveWindowPng(dialog, (screenshots() / "borderless-close-closed.png").string()));
  clickOn(options);
  advance(1000);
  EXPECT_EQ(closingPopup(), nullptr) << "the label opens nothing any more";
  winauto::paintWindows(dialog);
  EXPECT_TRUE(winauto::saveWindowPng(dialog, (screenshots() / "borderless-close-again.png").string()));
  EXPECT_TRUE(taken().empty());
  stop();
}

// The user's road through a modal dialog: its label "Options" opens the
// pop-up, modal as the dialog is, and the pop-up's "Let go" lets the label
// go while the label's click is still under way. The pop-up closes with
// the click; the label has then left the dialog (its control hidden while
// the dialog's run is still on the stack, gone once it returned), and OK
// closes the dialog. Pictures of the dialog, of the open pop-up, and of the
// dialog after the pop-up closed.
TEST_F(BorderlessEndToEndTest, APopupsButtonLetsItsLabelInAModalDialogGoAndTheDialogThenCloses) {
  start();
  const std::filesystem::path folder = screenshots();
  auto save = [&](HWND window, const char* name) {
    winauto::paintWindows(window);
    EXPECT_TRUE(winauto::saveWindowPng(window, (folder / name).string())) << name;
  };
  std::vector<std::string> steps;
  HWND dialog = nullptr;
  HWND label = nullptr;
  winauto::setModalHandler([&](HWND window, int call) {
    if (!dialog) dialog = window;
    if (window == dialog) {
      if (call == 0) {
        steps.push_back("dialog");
        save(dialog, "borderless-modal-dialog.png");
        label = winauto::findControl(dialog, "Button", "Options");
        EXPECT_TRUE(winauto::click(label));
      } else if (call == 1) {
        const HWND shown = winauto::findControl(dialog, "Button", "Options");
        steps.push_back(shown && ::IsWindowVisible(shown) ? "label still there" : "label gone");
        save(dialog, "borderless-modal-after.png");
        EXPECT_TRUE(winauto::pressButton(dialog, "OK"));
      }
      return;
    }
    if (call == 0) {
      steps.push_back("pop-up");
      advance(1000);  // the pop-up's own focus step
      save(window, "borderless-modal-open.png");
      EXPECT_TRUE(winauto::click(winauto::findControl(window, "Button", "Let go")));
    } else if (call == 1) {
      advance(1000);  // whatever the click left waiting falls due inside the pop-up's run
      ::PostMessageW(window, WM_NULL, 0, 0);  // the loop looks again
    } else if (call == 2) {
      steps.push_back(::IsWindowVisible(window) ? "pop-up still up" : "pop-up down");
      ::SetActiveWindow(window);
      winauto::pressKey(VK_ESCAPE);
    }
  });
  choose("Test Borderless Modal");
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(steps, (Events{"dialog", "pop-up", "label gone"}));
  EXPECT_EQ(taken(), (Events{"borderless let go", "borderless modal result 1"}));
  EXPECT_EQ(dialog ? ::IsWindowVisible(dialog) : TRUE, FALSE) << "the dialog closed";
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(::IsWindow(label)) << "the label's control went once the dialog's run returned";
  stop();
}

// Every list-like widget of the pop-up (the column view, the tree, the
// hierarchical column view and the flat list view) holds more rows than
// fit: each shows its bar, and the user scrolls each by the wheel and by
// dragging the bar's thumb, at UI scales 1 and 2 in both themes.
TEST_F(BorderlessEndToEndTest, PicturesOfEveryListScrolledByTheWheelAndByTheBar) {
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {false, true}) {
      const std::string name = std::string(dark ? "dark" : "light") + (scale == 1.0 ? "-1x" : "-2x");
      SCOPED_TRACE(name);
      reload(scale, dark);
      start();
      const HWND popup = showWidgets();
      ASSERT_NE(popup, nullptr);
      const int at = static_cast<int>(300 * scale);
      const std::vector<std::pair<const char*, HWND>> lists = {
          {"column view", columnsIn(popup)},
          {"tree", treeAt(popup, at, static_cast<int>(40 * scale))},
          {"hierarchical column view", hierColumnsIn(popup)},
          {"flat list", treeAt(popup, at, static_cast<int>(250 * scale))}};
      for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(::GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) << "the rows overflow: a bar";
        EXPECT_EQ(::GetScrollPos(list, SB_VERT), 0);
        RECT client{};
        ::GetClientRect(list, &client);
        // One notch towards the user moves three rows (as far as there are).
        ASSERT_TRUE(winauto::mouseWheel(list, client.right / 2, client.bottom - 4, -WHEEL_DELTA));
        pump();
        EXPECT_GT(::GetScrollPos(list, SB_VERT), 0);
      }
      winauto::paintWindows(popup);
      EXPECT_TRUE(
          winauto::saveWindowPng(popup, (screenshots() / ("borderless-lists-wheel-" + name + ".png")).string()));
      for (const auto& [what, list] : lists) {
        SCOPED_TRACE(what);
        // The thumb dragged to the end shows the last rows.
        const int wheeled = ::GetScrollPos(list, SB_VERT);
        SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(::GetScrollInfo(list, SB_VERT, &info));
        ASSERT_TRUE(winauto::dragScrollThumb(list, static_cast<int>(200 * scale)));
        pump();
        const int last = info.nMax - static_cast<int>(info.nPage) + 1;
        EXPECT_EQ(::GetScrollPos(list, SB_VERT), last);
        EXPECT_GE(last, wheeled);
      }
      winauto::paintWindows(popup);
      EXPECT_TRUE(winauto::saveWindowPng(popup, (screenshots() / ("borderless-lists-bar-" + name + ".png")).string()));
      stop();
    }
  }
}

}  // namespace
