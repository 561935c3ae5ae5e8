// The glyphs that the native controls draw under the peers' rows and texts
// (the tree's expand boxes and indentation, the combo boxes' drop buttons)
// follow the host's UI scale, the same in a panel as in a dialog, whose
// fonts differ; pictures of both kinds of window in both themes.

#include <commctrl.h>
#include <gtest/gtest.h>
#include <winauto.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// Saved in the build's tests/pictures folder.
TEST_F(WinMfcGlyphScaleTest, PicturesOfPanelsAndDialogsAtOneAndAHalfAndThree) {
  std::filesystem::create_directories("pictures");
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
        EXPECT_TRUE(winauto::saveWindowPng(form.content.view(), "pictures/glyphs-" + name + ".png"));
      }
    }
  }
}

}  // namespace
