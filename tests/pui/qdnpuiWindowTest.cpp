// The toolkit window over its native view: widgets added and removed, each
// with one native control, boxes kept below, the view's DPI bucket.

#include "qdnpuiWindow.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <optional>
#include <string>
#include <vector>

#include "qdnTestRefusedAllocation.h"
#include "qdnTestWidgets.h"
#include "qdnpuiComboBox.h"
#include "qdnpuiEntryData.h"
#include "qdnpuiTextField.h"

namespace {

using qdn::aip::Rect;
using qdn::pui::Widget;
using qdn::pui::Window;
using qdntest::ContentWindow;
using qdntest::TestWidget;

class WindowTest : public qdntest::UIToolkitTest {
 protected:
  static std::vector<HWND> children(HWND view) { return winauto::findControls(view, ""); }
  static HWND peerOf(Widget& widget) { return widget.platformWidget()->GetSafeHwnd(); }
  // Whether `upper` comes before `lower` in the view's z-order (top first).
  static bool isAbove(HWND view, HWND upper, HWND lower) {
    for (HWND child = ::GetWindow(view, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (child == upper) return true;
      if (child == lower) return false;
    }
    return false;
  }
};

// Regression: adding a widget that is already in the window gave it a
// second native control and left the first one in the view.
TEST_F(WindowTest, AddingTheSameWidgetTwiceListsItOnceWithOneNativeControl) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);
  CWnd* peer = button.platformWidget();
  content.window()->addWidget(&button);
  EXPECT_EQ(button.peersMade(), 1);
  EXPECT_EQ(button.platformWidget(), peer);
  EXPECT_EQ(content.window()->widgets().size(), 1u);
  EXPECT_EQ(children(content.view()).size(), 1u);
  EXPECT_EQ(button.window(), content.window());
}

TEST_F(WindowTest, AWidgetAddedToAnotherWindowLeavesTheFirst) {
  ContentWindow first(300, 200), second(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  first.window()->addWidget(&button);
  second.window()->addWidget(&button);
  EXPECT_TRUE(first.window()->widgets().empty());
  EXPECT_TRUE(children(first.view()).empty());
  ASSERT_EQ(children(second.view()).size(), 1u);
  EXPECT_EQ(::GetParent(peerOf(button)), second.view());
  EXPECT_EQ(button.window(), second.window());
}

TEST_F(WindowTest, ARemovedWidgetLosesItsNativeControlAndCanBeAddedAgain) {
  ContentWindow content(300, 200);
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&button);
  button.setText("Kept");
  content.window()->removeWidget(&button);
  EXPECT_EQ(button.window(), nullptr);
  EXPECT_NE(button.platformWidget(), nullptr);  // the object stays with the widget
  EXPECT_TRUE(children(content.view()).empty());
  EXPECT_TRUE(content.window()->widgets().empty());
  EXPECT_EQ(button.text(), "Kept");

  content.window()->addWidget(&button);
  EXPECT_EQ(button.peersMade(), 2);
  ASSERT_EQ(children(content.view()).size(), 1u);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(peerOf(button), info));
  EXPECT_EQ(info.text, "Kept");
  content.window()->removeWidget(nullptr);
  content.window()->addWidget(nullptr);
}

TEST_F(WindowTest, ABoxStaysBelowTheWidgetsAddedAfterIt) {
  ContentWindow content(300, 200);
  TestWidget box(Rect(0, 0, 200, 100), "Group", Widget::kBox, Rect(0, 0, 1, 1));
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  content.window()->addWidget(&box);
  content.window()->addWidget(&button);
  EXPECT_TRUE(isAbove(content.view(), peerOf(button), peerOf(box)));
  content.window()->addWidget(&box);  // never raised
  EXPECT_TRUE(isAbove(content.view(), peerOf(button), peerOf(box)));
}

TEST_F(WindowTest, TheWindowReportsItsViewAndItsWidgetsInOrder) {
  ContentWindow content(300, 200, Window::kModalDialog);
  TestWidget first(Rect(10, 20, 80, 21), "1"), second(Rect(10, 50, 80, 21), "2");
  content.window()->addWidget(&first);
  content.window()->addWidget(&second);
  EXPECT_EQ(content.window()->kind(), Window::kModalDialog);
  EXPECT_EQ(content.window()->nativeView()->GetSafeHwnd(), content.view());
  EXPECT_EQ(content.window()->widgets().front(), &first);
  EXPECT_EQ(content.window()->widgets().back(), &second);
  RECT r{};
  ::GetWindowRect(content.view(), &r);
  const Rect frame = content.window()->frame();
  EXPECT_EQ(frame.origin.x, r.left);
  EXPECT_EQ(frame.size.width, 300);
  EXPECT_TRUE(content.window()->isShown());
  ::ShowWindow(content.view(), SW_HIDE);
  EXPECT_FALSE(content.window()->isShown());
  content.window()->updateAll();
  content.window()->brightnessChanged();
}

// Regression: a destroyed widget stayed in its window's list.
TEST_F(WindowTest, ADestroyedWidgetLeavesItsWindow) {
  ContentWindow content(300, 200);
  TestWidget kept(Rect(10, 60, 80, 21), "Kept");
  {
    TestWidget passing(Rect(10, 20, 80, 21), "OK");
    content.window()->addWidget(&passing);
    content.window()->addWidget(&kept);
    EXPECT_EQ(content.window()->widgets().size(), 2u);
  }
  ASSERT_EQ(content.window()->widgets().size(), 1u);
  EXPECT_EQ(content.window()->widgets().front(), &kept);
  EXPECT_EQ(children(content.view()).size(), 1u);
  content.window()->updateAll();
  content.window()->brightnessChanged();
}

// Regression: a widget outliving its window kept pointing at it.
TEST_F(WindowTest, AWidgetOutlivingItsWindowIsLeftDetached) {
  TestWidget button(Rect(10, 20, 80, 21), "OK");
  {
    ContentWindow content(300, 200, Window::kModalDialog);
    content.window()->addWidget(&button);
    EXPECT_EQ(button.fontSize(), 9);
  }
  EXPECT_EQ(button.window(), nullptr);
  EXPECT_EQ(button.fontSize(), 7);
  EXPECT_EQ(button.frame().size.width, 80);
  button.setText("Still here");
  EXPECT_EQ(button.text(), "Still here");
}

// A window with fields that the user typed into goes while memory runs
// out, one allocation refused at a time through its going: nothing that
// lets go raises (the process would end), and each field keeps either what
// the user typed or, when its copy was the one refused, what it held
// before; the combo box keeps the row the user chose.
TEST_F(WindowTest, AWindowWithFieldsGoesWhateverAllocationIsRefused) {
  using qdn::pui::ComboBox;
  using qdn::pui::EntryData;
  using qdn::pui::TextField;
  long points = 0;
  for (bool reached = true; reached; ++points) {
    SCOPED_TRACE("allocation " + std::to_string(points + 1));
    TextField name(qdn::aip::Point(10, 10), 120, "before");
    TextField place(qdn::aip::Point(10, 40), 120, "");
    ComboBox combo(Rect(10, 70, 120, 22));
    combo.pushEntry(new EntryData("r0", "Oslo", false, true));
    combo.pushEntry(new EntryData("r1", "Bergen", false, true));
    std::optional<qdntest::RefusedAllocation> refusing;
    {
      ContentWindow content(300, 200, Window::kModalDialog);
      for (Widget* widget : {static_cast<Widget*>(&name), static_cast<Widget*>(&place), static_cast<Widget*>(&combo)})
        content.window()->addWidget(widget);
      ::SetWindowTextW(peerOf(name), u"typed by the user");
      ::SetWindowTextW(peerOf(place), u"Tromso");
      ::SendMessageW(peerOf(combo), CB_SETCURSEL, 1, 0);
      refusing.emplace(points + 1, qdntest::RefusedAllocation::Threads::kThisOne);
    }
    reached = refusing->reached();
    refusing.reset();
    EXPECT_EQ(name.window(), nullptr);
    const std::string kept = name.text();
    EXPECT_TRUE(kept == "typed by the user" || (reached && kept == "before")) << kept;
    const std::string keptPlace = place.text();
    EXPECT_TRUE(keptPlace == "Tromso" || (reached && keptPlace.empty())) << keptPlace;
    if (!reached) EXPECT_EQ(combo.currentIndex(), 1);
  }
  EXPECT_GT(points, 1);
}

TEST_F(WindowTest, AWindowWithoutAViewGivesTheNeutralAnswers) {
  Window window(nullptr);
  EXPECT_EQ(window.kind(), Window::kBare);
  EXPECT_FALSE(window.isShown());
  EXPECT_EQ(window.frame().size.width, 0);
  EXPECT_EQ(window.dpiScale(), 1.0);
}

TEST_F(WindowTest, DpiScaleBucketsTheViewsResolution) {
  struct Row {
    int dpi;
    double scale;
  };
  for (const Row& row : {Row{96, 1.0}, Row{110, 1.0}, Row{120, 1.25}, Row{144, 1.5}, Row{192, 2.0}}) {
    SCOPED_TRACE(row.dpi);
    winauto::setScreenLogPixels(row.dpi);
    ContentWindow content(100, 100);
    EXPECT_EQ(content.window()->dpiScale(), row.scale);
  }
}

}  // namespace
