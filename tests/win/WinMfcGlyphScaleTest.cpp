// The glyphs that the native controls draw under the peers' rows and texts
// (the tree's expand boxes and indentation, the combo boxes' drop buttons)
// follow the host's UI scale, the same in a panel as in a dialog, whose
// fonts differ; pictures of both kinds of window in both themes.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiHierarchicalView.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"
#include "vhApplication.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::BaseTreeEntryData;
using qdn::pui::ComboBox;
using qdn::pui::EntryData;
using qdn::pui::HierarchicalView;
using qdn::pui::PopupMenu;
using qdn::pui::TreeEntryVector;
using qdn::pui::Window;
using qdntest::ContentWindow;

using Entry = qdn::pui::TreeEntryData<void*>;

int whole(double v) { return static_cast<int>(qdn::utils::round(v)); }

Entry* node(const std::string& id, bool expanded, std::vector<BaseTreeEntryData*> children = {}) {
  auto* e = new Entry(id, id, false, true, expanded);
  for (BaseTreeEntryData* c : children) e->children()->push_back(c);
  return e;
}

// A tree, an editable combo box and a drop-down list in a window of one
// kind.
class Form {
 public:
  Form(int32_t kind, bool selectRow) : content(260, 130, kind), tree(Rect(10, 10, 140, 110)), combo(Rect(160, 10, 90, 22)),
                                       menu(Rect(160, 44, 90, 22)) {
    TreeEntryVector roots;
    roots.push_back(node("Fruit", true, {node("Apple", false, {node("Gala", false)}), node("Pear", false)}));
    roots.push_back(node("Closed", false, {node("Hidden", false)}));
    roots.push_back(node("Notes", false));
    tree.setEntries(roots, true);
    if (selectRow) tree.setCurrentIDPath({"Fruit", "Pear"});
    for (const char* row : {"Oslo", "Bergen"}) {
      combo.pushEntry(new EntryData(row, row, false, true));
      menu.pushEntry(new EntryData(row, row, false, true));
    }
    combo.setCurrentIndex(0);
    menu.setCurrentIndex(1);
    for (qdn::pui::Widget* w : std::vector<qdn::pui::Widget*>{&tree, &combo, &menu}) content.window()->addWidget(w);
  }

  HWND treeControl() { return tree.platformWidget()->GetSafeHwnd(); }
  static int buttonWidth(qdn::pui::Widget& widget) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (!::GetComboBoxInfo(widget.platformWidget()->GetSafeHwnd(), &info)) return -1;
    return info.rcButton.right - info.rcButton.left;
  }
  // The outer width of the expand box of the first root, from its grey
  // frame across the box's middle line; -1 when there is none.
  int expandBoxWidth() {
    const HWND t = treeControl();
    RECT row{};
    *reinterpret_cast<HTREEITEM*>(&row) = reinterpret_cast<HTREEITEM>(::SendMessageW(t, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (!::SendMessageW(t, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&row))) return -1;
    const int indent = static_cast<int>(::SendMessageW(t, TVM_GETINDENT, 0, 0));
    const int y = (row.top + row.bottom) / 2;
    int first = -1, last = -1;
    for (int x = 0; x < indent; ++x)
      if (qdntest::pixelAt(t, x, y) == 0x919191u) {
        if (first < 0) first = x;
        last = x;
      }
    return first < 0 ? -1 : last - first + 1;
  }
  // The tree's rows as shown, first to last.
  std::vector<HTREEITEM> shownRows() {
    std::vector<HTREEITEM> rows;
    const HWND t = treeControl();
    for (auto i = reinterpret_cast<HTREEITEM>(::SendMessageW(t, TVM_GETNEXTITEM, TVGN_ROOT, 0)); i;
         i = reinterpret_cast<HTREEITEM>(::SendMessageW(t, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(i))))
      rows.push_back(i);
    return rows;
  }
  // A row's rectangle (`label`: its label's) in the tree's client area.
  RECT rowRect(HTREEITEM item, bool label) {
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    ::SendMessageW(treeControl(), TVM_GETITEMRECT, label, reinterpret_cast<LPARAM>(&r));
    return r;
  }

  ContentWindow content;
  HierarchicalView tree;
  ComboBox combo;
  PopupMenu menu;
};

class WinMfcGlyphScaleTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    vhost::Application::instance().setDarkTheme(true);
    UIToolkitTest::TearDown();
  }
};

TEST_F(WinMfcGlyphScaleTest, TreeIndentExpandBoxesAndDropButtonsFollowTheUIScaleInPanelsAndDialogs) {
  for (double scale : {0.5, 1.0, 1.5, 1.75, 2.5, 3.0, 4.0}) {
    setUIScale(scale);
    for (int32_t kind : {Window::kPanel, Window::kModalDialog}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << (kind == Window::kPanel ? ", panel" : ", dialog"));
      Form form(kind, false);
      pump();
      EXPECT_EQ(whole(19 * scale), ::SendMessageW(form.treeControl(), TVM_GETINDENT, 0, 0));
      winauto::paintWindows(form.content.view());
      const int stroke = std::max(1, whole(scale));
      EXPECT_EQ(2 * whole(4 * scale) + stroke, form.expandBoxWidth());
      EXPECT_EQ(whole(17 * scale), Form::buttonWidth(form.combo));
      EXPECT_EQ(whole(17 * scale), Form::buttonWidth(form.menu));
    }
  }
}

constexpr uint32_t kBorder = 0xA0A0A0, kBoxFrame = 0x919191, kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr uint32_t kUnfocusedSelection = 0xD8D8D8, kDropFace = 0xF0F0F0, kDropArrow = 0x404040;

// What a picture of a Form at UI scale s shows, at places derived from s
// (round(x s) pixels for x points): the tree's frame at (10, 10, 140, 110)
// points; on each row (its rectangle as the tree reports it) the expand
// box of a row with children centred in the row's indent cell (levels
// round(19 s) pixels apart): a grey frame 2 round(4 s) + round(s) pixels
// wide around white, a black minus round(2 s) pixels either side of the
// middle, the plus's upright too when the row is closed; the row's text in
// its label; the selected row (the view has no focus) filled in grey up to
// round(132) s; and each drop-down field's button round(17 s) pixels wide
// at its right end, inside its border, with the arrow in its middle, next
// to the field's text.
void checkPicture(Form& form, double s) {
  qdntest::WindowPicture picture(form.content.view());
  const int left = whole(10 * s), top = whole(10 * s), right = whole(150 * s), bottom = whole(120 * s);
  const int middle = (top + bottom) / 2;
  EXPECT_EQ(kBorder, picture.at(left, middle));
  EXPECT_NE(kBorder, picture.at(left - 1, middle));
  EXPECT_EQ(kBorder, picture.at(right - 1, middle));
  EXPECT_NE(kBorder, picture.at(right, middle));
  EXPECT_EQ(kBorder, picture.at((left + right) / 2, top));
  EXPECT_EQ(kBorder, picture.at((left + right) / 2, bottom - 1));
  const uint32_t back = picture.at(right - 3, bottom - 3);  // below the last row

  // The tree's client area starts inside its one-pixel border.
  const auto at = [&](int x, int y) { return picture.at(left + 1 + x, top + 1 + y); };
  const int indent = whole(19 * s), half = whole(4 * s), stroke = std::max(1, whole(s)), arm = whole(2 * s);
  struct Row {
    const char* text;
    int level;
    enum { kNone, kMinus, kPlus } box;
    bool selected;
  };
  const Row rows[] = {{"Fruit", 0, Row::kMinus, false},
                      {"Apple", 1, Row::kPlus, false},
                      {"Pear", 1, Row::kNone, true},
                      {"Closed", 0, Row::kPlus, false},
                      {"Notes", 0, Row::kNone, false}};
  const std::vector<HTREEITEM> items = form.shownRows();
  ASSERT_EQ(std::size(rows), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.text);
    const RECT box = form.rowRect(items[i], false), label = form.rowRect(items[i], true);
    const int cx = (row.level * indent + (row.level + 1) * indent) / 2, cy = (box.top + box.bottom) / 2;
    EXPECT_EQ((row.level + 1) * indent + 2, label.left) << "the label follows the indent";
    if (row.box == Row::kNone) {
      EXPECT_NE(kBoxFrame, at(cx - half, cy));
      EXPECT_NE(kBoxFrame, at(cx + half + stroke - 1, cy));
    } else {
      for (const POINT frame : {POINT{cx - half, cy}, POINT{cx + half + stroke - 1, cy}, POINT{cx, cy - half},
                                POINT{cx, cy + half + stroke - 1}})
        EXPECT_EQ(kBoxFrame, at(frame.x, frame.y)) << frame.x << "," << frame.y;
      EXPECT_NE(kBoxFrame, at(cx - half - 1, cy)) << "no wider";
      EXPECT_NE(kBoxFrame, at(cx + half + stroke, cy)) << "no wider";
      EXPECT_EQ(kWhite, at(cx - half + stroke, cy - half + stroke));
      EXPECT_EQ(kBlack, at(cx - arm, cy));
      EXPECT_EQ(kBlack, at(cx + arm + stroke - 1, cy));
      EXPECT_EQ(kWhite, at(cx - arm - 1, cy)) << "the minus is no longer";
      EXPECT_EQ(row.box == Row::kPlus ? kBlack : kWhite, at(cx, cy - arm));
      EXPECT_EQ(row.box == Row::kPlus ? kBlack : kWhite, at(cx, cy + arm + stroke - 1));
    }
    const uint32_t fill = row.selected ? kUnfocusedSelection : back;
    bool inked = false;
    for (int y = label.top + 1; y < label.bottom - 1 && !inked; ++y)
      for (int x = label.left + whole(2 * s); x < label.left + whole(20 * s) && !inked; ++x) inked = at(x, y) != fill;
    EXPECT_TRUE(inked) << "the row's text";
    const int fillEnd = static_cast<int>(qdn::utils::round(140 - 8) * s);
    EXPECT_EQ(fill, at(fillEnd - 1, cy));
    EXPECT_EQ(back, at(fillEnd, cy));
  }

  for (qdn::pui::Widget* drop : std::vector<qdn::pui::Widget*>{&form.combo, &form.menu}) {
    const Rect frame = drop->frame();
    const int x0 = whole(frame.origin.x * s), y0 = whole(frame.origin.y * s);
    const int x1 = whole((frame.origin.x + frame.size.width) * s), y1 = whole((frame.origin.y + frame.size.height) * s);
    const int y = (y0 + y1) / 2;
    SCOPED_TRACE(testing::Message() << "drop-down at " << x0 << "," << y0);
    EXPECT_NE(kWhite, picture.at(x1 - 1, y)) << "the border";
    EXPECT_NE(picture.at(x1 - 1, y), picture.at(x1, y)) << "ends at the frame";
    const int buttonLeft = x1 - 1 - whole(17 * s);
    EXPECT_EQ(kDropFace, picture.at(buttonLeft, y));
    EXPECT_EQ(kDropFace, picture.at(x1 - 2, y));
    EXPECT_EQ(kWhite, picture.at(buttonLeft - 1, y)) << "the field beside the button";
    EXPECT_EQ(kDropArrow, picture.at(buttonLeft + whole(17 * s) / 2, y)) << "the arrow in the button's middle";
    EXPECT_TRUE(picture.inked(RECT{x0 + 2, y0 + 2, buttonLeft - 2, y1 - 2}, kWhite)) << "the field's text";
  }
}

// Saved among the tests' pictures (qdntest::screenshots()), and checked.
TEST_F(WinMfcGlyphScaleTest, PicturesOfPanelsAndDialogsAtOneAndAHalfAndThree) {
  for (double scale : {1.5, 3.0}) {
    setUIScale(scale);
    for (bool dark : {true, false}) {
      vhost::Application::instance().setDarkTheme(dark);
      for (int32_t kind : {Window::kPanel, Window::kModalDialog}) {
        const std::string name = std::string(kind == Window::kPanel ? "panel" : "dialog") + "-scale" +
                                 (scale == 1.5 ? "1.5" : "3") + (dark ? "-dark" : "-light");
        SCOPED_TRACE(name);
        Form form(kind, true);
        pump();
        winauto::paintWindows(form.content.view());
        EXPECT_TRUE(winauto::saveWindowPng(form.content.view(), qdntest::screenshotFile("glyphs-" + name + ".png")));
        checkPicture(form, scale);
      }
    }
  }
}

}  // namespace
