// The hierarchical column view end to end: the test product's view in a
// panel-kind window and in a modal dialog of the simulated host. The
// user's clicks, toggles, double clicks, edits, header drags and row drags
// reach the real test plug-in, whose callbacks record the rows and columns
// they read. Pictures of both forms at two UI scales and both themes.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "qdnutilsNumbers.h"
#include "vhApplication.h"

namespace {

using Events = std::vector<std::string>;

int whole(double v) { return static_cast<int>(qdn::utils::round(v)); }

class HierColumnViewEndToEndTest : public qdntest::ProductFormTest {
 protected:
  HierColumnViewEndToEndTest() : ProductFormTest(kVTPMenuHierColumns, "hcv") {}

  static HWND treeIn(HWND parent) { return winauto::findControl(parent, "SysTreeView32"); }
  static HWND headerIn(HWND parent) { return winauto::findControl(parent, "SysHeader32"); }
  // The label rectangle of the shown row at `index` (0 the top one).
  static RECT rowAt(HWND tree, int index) {
    auto item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    for (int i = 0; item && i < index; ++i)
      item = reinterpret_cast<HTREEITEM>(
          ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    ::SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // A point in a cell of a shown row: column 0 just right of the label's
  // start, the others in the middle of their column (widths 90, 60, 80).
  static POINT cell(HWND tree, int index, int column, double s) {
    const RECT r = rowAt(tree, index);
    const double middles[] = {0, 120, 190};
    return POINT{column == 0 ? r.left + whole(6 * s) : whole(middles[column] * s), (r.top + r.bottom) / 2};
  }
  static void clickAt(HWND window, POINT p) {
    winauto::click(window, p.x, p.y);
    pump();
    winauto::advanceClock(1000);
  }
  static void doubleClickAt(HWND window, POINT p) {
    winauto::doubleClick(window, p.x, p.y);
    pump();
    winauto::advanceClock(1000);
  }
  static bool contains(const Events& events, const std::string& event) {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  HWND showPanel() {
    choose("Test Hier Column View Panel");
    return treeIn(vhost::Application::instance().mainWindow());
  }
};

// Shown rows with "fruit" expanded: 0 fruit, 1 apple, 2 pear, 3 glyph,
// 4 vector.

TEST_F(HierColumnViewEndToEndTest, ClicksTogglesAndEditsInThePanelReachTheProduct) {
  start();
  const HWND tree = showPanel();
  ASSERT_NE(nullptr, tree);
  clickAt(tree, cell(tree, 1, 2, 1));
  EXPECT_EQ((Events{"hcv click fruit/apple:2", "hcv changed fruit/apple"}), taken());
  // The left strip toggles "apple", one level in.
  const RECT apple = rowAt(tree, 1);
  clickAt(tree, POINT{13, (apple.top + apple.bottom) / 2});
  EXPECT_EQ(Events{"hcv expand fruit/apple 1"}, taken());
  // Rows now: 0 fruit, 1 apple, 2 gala, 3 pear, 4 glyph, 5 vector.
  doubleClickAt(tree, cell(tree, 0, 1, 1));
  EXPECT_TRUE(contains(taken(), "hcv double fruit:1"));
  for (int image : {4, 5}) {
    doubleClickAt(tree, cell(tree, image, 1, 1));
    EXPECT_EQ(0, ::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0)) << "no editor on an image or SVG cell";
  }
  taken();
  // Escape, an unchanged text, then a change.
  struct Case {
    const char* typed;
    int key;
    Events events;
  };
  for (const Case& c : {Case{"", VK_ESCAPE, {}}, Case{"", VK_RETURN, {}},
                        Case{"bush", VK_RETURN, {"hcv edit fruit/apple/gala:1 bush"}}}) {
    SCOPED_TRACE(c.typed);
    doubleClickAt(tree, cell(tree, 2, 1, 1));
    const auto edit = reinterpret_cast<HWND>(::SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(nullptr, edit);
    taken();
    RECT r{};
    ::GetWindowRect(edit, &r);
    POINT origin{r.left, r.top};
    ::ScreenToClient(tree, &origin);
    EXPECT_EQ(91, origin.x) << "column 1's editor at round(s * w0 + s)";
    if (*c.typed) ::SetWindowTextW(edit, reinterpret_cast<LPCWSTR>(winauto::utf16(c.typed).c_str()));
    winauto::pressKey(c.key);
    pump();
    EXPECT_EQ(c.events, taken());
  }
  stop();
}

TEST_F(HierColumnViewEndToEndTest, HeaderDragsResizeUntilTheWidthsAreFixed) {
  start();
  const HWND tree = showPanel();
  ASSERT_NE(nullptr, tree);
  const HWND header = headerIn(vhost::Application::instance().mainWindow());
  ASSERT_NE(nullptr, header);
  winauto::dragHeaderDivider(header, 0, 20);
  pump();
  winauto::advanceClock(1000);
  const HWND fix = winauto::findControl(vhost::Application::instance().mainWindow(), "Button", "Fix");
  ASSERT_NE(nullptr, fix);
  clickAt(fix, POINT{5, 5});
  EXPECT_EQ(Events{"hcv widths 110,60,80"}, taken());
  winauto::dragHeaderDivider(header, 0, 20);
  pump();
  winauto::advanceClock(1000);
  clickAt(fix, POINT{5, 5});
  EXPECT_EQ(Events{"hcv widths 110,60,80"}, taken()) << "refused once fixed";
  stop();
}

TEST_F(HierColumnViewEndToEndTest, ARowDraggedOntoAFirstChildGoesFirstIntoItsParent) {
  start();
  const HWND tree = showPanel();
  ASSERT_NE(nullptr, tree);
  const RECT vector = rowAt(tree, 4), apple = rowAt(tree, 1);
  winauto::mouseDown(tree, vector.left + 5, vector.top + 3);
  winauto::mouseMove(tree, vector.left + 5, vector.top - 10);
  winauto::mouseMove(tree, apple.left + 5, apple.top + 2);  // within 7 pixels below the top of a first child
  winauto::mouseUp(tree, apple.left + 5, apple.top + 2);
  pump();
  const Events events = taken();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ("hcv reorder vector>fruit/", events[events.size() - 2]);
  EXPECT_EQ("hcv changed fruit/vector", events.back()) << "the row dragged is selected where it landed";
  // The product moved it: fruit's first child now.
  clickAt(tree, cell(tree, 1, 2, 1));
  EXPECT_TRUE(contains(taken(), "hcv click fruit/vector:2"));
  stop();
}

TEST_F(HierColumnViewEndToEndTest, TheModalDialogReportsCellsAndItsPictures) {
  for (double scale : {1.0, 2.0}) {
    for (bool dark : {true, false}) {
      const std::string name = "scale" + std::to_string(static_cast<int>(scale)) + (dark ? "-dark" : "-light");
      SCOPED_TRACE(name);
      reload(scale, dark);
      start();
      runModal("Test Hier Column View Dialog", [scale](HWND dialog) {
        const HWND tree = treeIn(dialog);
        ASSERT_NE(nullptr, tree);
        clickAt(tree, cell(tree, 3, 1, scale));
        const RECT apple = rowAt(tree, 1);
        clickAt(tree, POINT{whole(5 * scale), (apple.top + apple.bottom) / 2});
        doubleClickAt(tree, cell(tree, 2, 2, scale));
        winauto::paintWindows(dialog);
        EXPECT_TRUE(winauto::saveWindowPng(dialog, (screenshots() / ("hcv-dialog-" + std::string(scale > 1 ? "2" : "1") +
                                                                    "-" + (vhost::Application::instance().darkTheme() ? "dark" : "light") +
                                                                    ".png")).string()));
        winauto::pressKey(VK_ESCAPE);
      });
      const Events events = taken();
      EXPECT_TRUE(contains(events, "hcv click glyph:1"));
      EXPECT_TRUE(contains(events, "hcv expand fruit/apple 1"));
      const HWND tree = showPanel();
      ASSERT_NE(nullptr, tree);
      winauto::paintWindows(vhost::Application::instance().mainWindow());
      EXPECT_TRUE(winauto::saveWindowPng(::GetParent(tree), (screenshots() / ("hcv-panel-" + name + ".png")).string()));
      stop();
    }
  }
}

}  // namespace
