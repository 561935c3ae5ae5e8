// The panel handle in the test's own process over the simulated host's
// panels: default icons, handles made from one toolkit panel, destroy, the
// callbacks the host's notifications run, widgets, sizes, assignment from a
// dialog, and labels linked to a panel.

#include "qdncorePanel.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcFloatingDialog.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestWidgets.h"
#include "qdncoreButton.h"
#include "qdncoreComboBox.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreLabel.h"
#include "qdncoreModalDialog.h"
#include "qdncorePopupMenu.h"
#include "qdncoreWrap.h"
#include "qdnpuiLabel.h"
#include "WinMfcModalDialog.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiPanel.h"
#include "qdnplatTimer.h"
#include "vhApplication.h"
#include "vhHost.h"
#include "vhLoop.h"
#include "vhPanels.h"

namespace {

using qdn::core::ImageIDs;
using qdn::core::Panel;
using qdn::core::Size;
using qdntest::FunctionCallback;
using vhost::Panels;

// The kinds of window a label with a pop-up stands in.
enum class WindowKind { ModalDialog, FloatingDialog, Panel };
const std::pair<WindowKind, const char*> kWindowKinds[] = {{WindowKind::ModalDialog, "modal dialog"},
                                                           {WindowKind::FloatingDialog, "floating dialog"},
                                                           {WindowKind::Panel, "panel"}};

class PanelHandles : public qdntest::CorePlugin {
 protected:
  static std::unique_ptr<qdn::core::Window> makeWindow(WindowKind kind) {
    switch (kind) {
      case WindowKind::ModalDialog: return std::make_unique<qdn::core::ModalDialog>("Dialog", Size(200, 100));
      case WindowKind::FloatingDialog: return std::make_unique<qdn::core::FloatingDialog>("Dialog", Size(200, 100));
      case WindowKind::Panel: return std::make_unique<Panel>("Form", Size(200, 100), true, true, ImageIDs());
    }
    return nullptr;
  }
  static void destroyWindow(qdn::core::Window& window) {
    if (auto* modal = dynamic_cast<qdn::core::ModalDialog*>(&window))
      modal->destroy();
    else if (auto* floating = dynamic_cast<qdn::core::FloatingDialog*>(&window))
      floating->destroy();
    else if (auto* panel = dynamic_cast<Panel*>(&window))
      panel->destroy();
  }
  // Shows the window, which may go before this returns. A modal dialog
  // runs until the modal handler set before ends its run (the handler
  // clicks the label); another window is shown, the label clicked and the
  // loop run. "dialog" is a step once the window shows.
  static void showAndClickLabel(qdn::core::Window* window, WindowKind kind, const qdn::core::Label& label,
                                std::vector<std::string>& steps) {
    if (kind == WindowKind::ModalDialog) {
      window->show();
      winauto::setModalHandler(nullptr);
      return;
    }
    window->show();
    if (::IsWindowVisible(::GetAncestor(label.platformWidget()->GetSafeHwnd(), GA_ROOT))) steps.push_back("dialog");
    winauto::click(label.platformWidget()->GetSafeHwnd());
    vhost::Loop::instance().pump();
  }
  // A visible button with the text (a pop-up's mirror is one); null when
  // none.
  static HWND visibleMirror(const char* text) {
    HWND mirror = nullptr;
    for (HWND button : winauto::findWindows("Button", text))
      if (::IsWindowVisible(button)) mirror = button;
    return mirror;
  }
  static Panel make(const std::string& title, const ImageIDs& icons = ImageIDs()) {
    return Panel(title, Size(300, 200), true, true, icons);
  }
  static AIPanelRef hostOf(const Panel& panel) {
    qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
    return toolkit ? toolkit->hostPanel() : nullptr;
  }
  // Opens the label's pop-up and clicks the shown mirror of the button
  // `text` in it; answers the pop-up's window, null when no such mirror
  // showed.
  static HWND clickMirrorOfPopup(const qdn::core::Label& label, const std::string& text) {
    winauto::click(label.platformWidget()->GetSafeHwnd());
    vhost::Loop::instance().pump();
    HWND mirror = nullptr;
    for (HWND button : winauto::findWindows("Button", text))
      if (::IsWindowVisible(button)) mirror = button;
    if (!mirror) return nullptr;
    const HWND shown = ::GetAncestor(mirror, GA_ROOT);
    winauto::click(mirror);
    vhost::Loop::instance().pump();
    return shown;
  }
};

TEST_F(PanelHandles, IconsLeftZeroAreTheResourceIcons) {
  Panel plain = make("Plain");
  ASSERT_NE(hostOf(plain), nullptr);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), hostOf(plain)->lightIcons);
  EXPECT_EQ((std::vector<ASUInt32>{2501, 2503, 2502}), hostOf(plain)->darkIcons);
  Panel own = make("Own", ImageIDs(10, 11, 12, 20, 0, 22));
  EXPECT_EQ((std::vector<ASUInt32>{10, 12, 11}), hostOf(own)->lightIcons);
  EXPECT_EQ((std::vector<ASUInt32>{20, 22, 2502}), hostOf(own)->darkIcons) << "a zero id in one set only";
  EXPECT_EQ(plain.windowType(), qdn::core::WindowTypePanel);
}

TEST_F(PanelHandles, HandlesOfOneToolkitPanelShareItsWindow) {
  Panel panel = make("Shared");
  qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
  ASSERT_NE(toolkit, nullptr);
  Panel first(toolkit);
  Panel second(toolkit);
  EXPECT_TRUE(first == panel);
  EXPECT_TRUE(second == first);
  EXPECT_EQ(qdn::core::__toolkitPanel(second), toolkit);
  EXPECT_EQ(first.tabOrder(), panel.tabOrder()) << "one record";

  // A toolkit panel that no window made gives a handle without a panel.
  qdn::pui::PanelIconIDs ids;
  qdn::pui::Panel loose("Loose", qdn::aip::Size(100, 100), false, false, &ids);
  Panel none(&loose);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_FALSE(none == panel);
}

TEST_F(PanelHandles, ADestroyedPanelIsEmptyAndShowsNothing) {
  Panel panel = make("Gone");
  Panel other = panel;
  qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
  panel.destroy();
  EXPECT_TRUE(panel.isEmpty());
  EXPECT_TRUE(other.isEmpty());
  EXPECT_EQ(qdn::core::coreGlobals()->panelWindows.count(toolkit), 0u);
  EXPECT_TRUE(Panels::instance().all().empty());
  vhost::Host::instance().clearLog();
  panel.show();
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(vhost::Host::instance().callCount(kAIPanelSuite, kAIPanelSuiteVersion, 3), 0u);
  EXPECT_EQ(panel.frame(), qdn::core::Rect());
  EXPECT_EQ(panel.platformWindow(), nullptr);
}

TEST_F(PanelHandles, TheHostsShowHideAndResizeRunTheCallbacks) {
  Panel panel = make("Watched");
  std::vector<std::string> events;
  const FunctionCallback shown([&] { events.push_back("shown"); });
  const FunctionCallback hidden([&] { events.push_back("hidden"); });
  const FunctionCallback resized([&] { events.push_back("resized"); });
  panel.setShowCallback(&shown);
  panel.setHideCallback(&hidden);
  panel.setResizeCallback(&resized);
  ASSERT_NE(panel.showCallback(), nullptr);
  AIPanelRef host = hostOf(panel);
  ASSERT_TRUE(Panels::instance().userShow(host, true));
  EXPECT_TRUE(panel.isVisible());
  ASSERT_TRUE(Panels::instance().userResize(host, AIPanelSize{400, 260}));
  EXPECT_EQ(panel.frame().size, Size(400, 260));
  ASSERT_TRUE(Panels::instance().userShow(host, false));
  EXPECT_EQ((std::vector<std::string>{"shown", "resized", "hidden"}), events);
  panel.setShowCallback(nullptr);
  EXPECT_EQ(panel.showCallback(), nullptr);
  panel.setVisible(true);
  EXPECT_TRUE(panel.isVisible());
  panel.hide();
  EXPECT_FALSE(panel.isVisible());
}

// The host's show and hide of a panel are each answered inside one host
// application context, closed again before the host's call returns, with
// or without a callback for them; a callback runs inside that context.
TEST_F(PanelHandles, EveryShowAndHideByTheHostIsAnsweredInsideOneHostContext) {
  vhost::Application& app = vhost::Application::instance();
  for (bool withCallbacks : {false, true}) {
    SCOPED_TRACE(withCallbacks ? "with callbacks" : "without callbacks");
    Panel panel = make("Watched");
    std::vector<int> openInCallbacks;
    const FunctionCallback record([&] { openInCallbacks.push_back(app.openContexts()); });
    if (withCallbacks) {
      panel.setShowCallback(&record);
      panel.setHideCallback(&record);
    }
    const int open = app.openContexts();
    for (bool shown : {true, false}) {
      SCOPED_TRACE(shown ? "shown" : "hidden");
      const int pushed = app.contextsPushed();
      ASSERT_TRUE(Panels::instance().userShow(hostOf(panel), shown));
      EXPECT_EQ(app.contextsPushed() - pushed, 1);
      EXPECT_EQ(app.openContexts(), open);
    }
    const std::vector<int> expected = withCallbacks ? std::vector<int>{open + 1, open + 1} : std::vector<int>();
    EXPECT_EQ(openInCallbacks, expected);
    EXPECT_TRUE(app.contextFaults().empty());
  }
}

TEST_F(PanelHandles, WidgetsSizesAndLimits) {
  Panel panel = make("Content");
  qdn::core::Button button(qdn::core::Point(10, 10), "Go", 60);
  EXPECT_TRUE(panel.addWidget(button));
  EXPECT_FALSE(panel.addWidget(button)) << "once";
  ASSERT_NE(button.platformWidget(), nullptr);
  EXPECT_EQ(::GetParent(button.platformWidget()->GetSafeHwnd()), panel.platformWindow()->GetSafeHwnd());
  panel.update();
  EXPECT_TRUE(panel.removeWidget(button));
  EXPECT_EQ(panel.minimumSize(), Size(300, 200));
  EXPECT_EQ(panel.maximumSize(), Size(6000, 3000));
  panel.setMinimumSize(Size(200, 100));
  EXPECT_EQ(panel.minimumSize(), Size(200, 100));
  panel.setSize(Size(320, 240));
  EXPECT_EQ(panel.frame().size, Size(320, 240)) << "hidden: the size asked for";
  panel.setHeight(250);
  EXPECT_EQ(panel.frame().size, Size(320, 250));
}

TEST_F(PanelHandles, AssignedADialogThePanelHandleAnswersNothingOfAPanel) {
  Panel panel = make("Panel");
  qdn::core::ModalDialog dialog("Dialog", Size(200, 100));
  Panel assigned = panel;
  assigned = dialog;
  EXPECT_EQ(assigned.windowType(), qdn::core::WindowTypeModalDialog);
  EXPECT_EQ(qdn::core::__toolkitPanel(assigned), nullptr);
  EXPECT_FALSE(assigned.isVisible());
  EXPECT_FALSE(panel.isEmpty()) << "the panel itself stays";
}

// A panel's handle answers its toolkit panel's scale, whichever way the
// handle was made.
TEST_F(PanelHandles, APanelsUIScaleIsItsToolkitPanelsScale) {
  for (const auto& [dpi, scale] : {std::pair<int, double>{96, 1.0}, {144, 1.5}, {192, 2.0}}) {
    SCOPED_TRACE(dpi);
    winauto::setScreenLogPixels(dpi);
    Panel panel = make("Scaled");
    qdn::pui::Panel* toolkit = qdn::core::__toolkitPanel(panel);
    ASSERT_NE(toolkit, nullptr);
    EXPECT_EQ(toolkit->scaleFactor(), scale);
    EXPECT_EQ(panel.uiScale(), scale);
    alignas(Panel) unsigned char storage[sizeof(Panel)];
    Panel* wrapped = qdn::core::wrapPanel(storage, toolkit);
    ASSERT_EQ(static_cast<void*>(wrapped), static_cast<void*>(storage));
    EXPECT_TRUE(*wrapped == panel);
    EXPECT_EQ(wrapped->uiScale(), scale);
    wrapped->~Panel();
  }
  winauto::setScreenLogPixels(96);
  EXPECT_EQ(Panel().uiScale(), 1.0);
}

// The dialogs' handles take on another window class's record as a panel's
// handle does; assigning an empty handle empties them.
TEST_F(PanelHandles, DialogHandlesShareTheRecordOfAnotherWindowClass) {
  Panel panel = make("Panel");
  qdn::core::ModalDialog modal("Modal", Size(200, 100));
  qdn::core::FloatingDialog floating("Floating", Size(200, 100));
  struct Row {
    const char* name;
    std::function<qdn::core::Window&()> assign;
    const qdn::core::Window& source;
    qdn::core::WindowType type;
  };
  qdn::core::ModalDialog modalTarget("Target", Size(100, 100));
  qdn::core::FloatingDialog floatingTarget("Target", Size(100, 100));
  const Row rows[] = {
      {"modal from panel", [&]() -> qdn::core::Window& { return modalTarget = panel; }, panel,
       qdn::core::WindowTypePanel},
      {"modal from floating", [&]() -> qdn::core::Window& { return modalTarget = floating; }, floating,
       qdn::core::WindowTypeFloatingDialog},
      {"floating from panel", [&]() -> qdn::core::Window& { return floatingTarget = panel; }, panel,
       qdn::core::WindowTypePanel},
      {"floating from modal", [&]() -> qdn::core::Window& { return floatingTarget = modal; }, modal,
       qdn::core::WindowTypeModalDialog},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    qdn::core::Window& assigned = row.assign();
    EXPECT_TRUE(assigned == row.source);
    EXPECT_EQ(assigned.windowType(), row.type);
    EXPECT_EQ(assigned.tabOrder(), row.source.tabOrder()) << "one record";
  }
  EXPECT_EQ(modalTarget.platformWindow(), nullptr) << "a panel's record has no modal dialog";
  modalTarget = Panel();
  EXPECT_TRUE(modalTarget.isEmpty());
  EXPECT_FALSE(panel.isEmpty()) << "the panel itself stays";
}

TEST_F(PanelHandles, ALabelLinksAPanelButNotADialog) {
  Panel panel = make("Popup");
  qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
  EXPECT_EQ(label.popupPanel(), nullptr);
  label.setPopupPanel(panel);
  std::unique_ptr<Panel> linked(label.popupPanel());
  ASSERT_NE(linked, nullptr);
  EXPECT_TRUE(*linked == panel);
  label.unlinkPopupPanel();
  EXPECT_EQ(label.popupPanel(), nullptr);

  Panel dialog;
  dialog = qdn::core::ModalDialog("Dialog", Size(200, 100));
  label.setPopupPanel(dialog);
  EXPECT_EQ(label.popupPanel(), nullptr) << "a dialog's handle links nothing";
}

// The user's road: a label in a floating dialog opens its panel as a
// pop-up, and the pop-up's mirror of the panel's button runs the button's
// callback, which destroys the panel. The pop-up closes and goes once the
// click is over, and the label opens nothing any more.
TEST_F(PanelHandles, APopupsButtonThatDestroysItsPanelClosesThePopupAndTheLabelOpensNothingMore) {
  Panel popup = make("Popup");
  qdn::core::Button close(qdn::core::Point(10, 10), "Close", 80);
  int closes = 0;
  const qdntest::ActionCallback destroy([&] {
    ++closes;
    popup.destroy();
  });
  close.setClickCallback(&destroy);
  ASSERT_TRUE(popup.addWidget(close));
  qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
  qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
  label.setPopupPanel(popup);
  ASSERT_TRUE(dialog.addWidget(label));
  dialog.show();
  const HWND opener = label.platformWidget()->GetSafeHwnd();
  auto shownMirror = [] {
    for (HWND button : winauto::findWindows("Button", "Close"))
      if (::IsWindowVisible(button)) return button;
    return HWND{};
  };
  winauto::click(opener);
  vhost::Loop::instance().pump();
  const HWND mirror = shownMirror();
  ASSERT_NE(mirror, nullptr);
  const HWND shown = ::GetAncestor(mirror, GA_ROOT);
  winauto::click(mirror);
  vhost::Loop::instance().pump();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(popup.isEmpty());
  EXPECT_FALSE(::IsWindowVisible(shown)) << "the pop-up closed with its panel";
  vhost::Loop::instance().advance(1000);
  EXPECT_FALSE(::IsWindow(shown)) << "and went once the click was over";
  EXPECT_EQ(label.popupPanel(), nullptr);
  winauto::click(opener);
  vhost::Loop::instance().pump();
  EXPECT_EQ(shownMirror(), nullptr);
}

// A label in a modal dialog opens its panel as a modal pop-up inside its
// own click. While the pop-up runs, the label's last handle goes: from the
// callback of the pop-up's button, or from a timer. The pop-up leaves the
// screen with its label, which stays until its click is over and goes
// then; the dialog's run goes on until the user ends it.
TEST_F(PanelHandles, ALabelLetGoWhileItsModalPopupRunsGoesOnceItsClickIsOver) {
  enum class By { PopupButton, Timer };
  for (By by : {By::PopupButton, By::Timer}) {
    SCOPED_TRACE(by == By::PopupButton ? "the pop-up's button" : "a timer");
    Panel popup = make("Popup");
    qdn::core::Button letGo(qdn::core::Point(10, 10), "Let go", 80);
    qdn::core::ModalDialog dialog("Dialog", Size(200, 100));
    auto label = std::make_unique<qdn::core::Label>(qdn::core::Point(10, 10), "More", 80);
    label->setPopupPanel(popup);
    ASSERT_TRUE(dialog.addWidget(*label));
    const size_t widgetsBefore = qdn::core::coreGlobals()->widgets.size();
    int lets = 0;
    auto release = [&] {
      ++lets;
      dialog.removeWidget(*label);
      label.reset();
    };
    const FunctionCallback onLetGo(release);
    letGo.setClickCallback(&onLetGo);
    ASSERT_TRUE(popup.addWidget(letGo));
    const HWND dialogWindow = dialog.platformWindow()->GetSafeHwnd();
    std::vector<std::string> steps;
    winauto::setModalHandler([&](HWND window, int call) {
      if (window == dialogWindow) {
        if (call == 0) {
          steps.push_back("dialog");
          winauto::click(label->platformWidget()->GetSafeHwnd());
        } else if (call == 1) {
          steps.push_back("dialog again");
          winauto::pressKey(VK_ESCAPE);
        }
        return;
      }
      if (call == 0) {
        steps.push_back("pop-up");
        if (by == By::PopupButton) {
          HWND mirror = nullptr;
          for (HWND button : winauto::findWindows("Button", "Let go"))
            if (::IsWindowVisible(button)) mirror = button;
          EXPECT_TRUE(winauto::click(mirror));
        } else {
          qdn::plat::scheduleCallback(new qdntest::PlatformFunction(release), 0.0);
          ::PostMessageW(window, WM_NULL, 0, 0);  // the loop looks again
        }
      } else if (call == 1) {
        vhost::Loop::instance().advance(100);  // whatever is due runs inside the pop-up's loop
        ::PostMessageW(window, WM_NULL, 0, 0);  // the loop looks again
      } else if (call == 2) {
        steps.push_back("pop-up still up");
        qdn::pui::BorderlessPanel::hideAll();
      }
    });
    dialog.show();
    winauto::setModalHandler(nullptr);
    EXPECT_EQ(steps, (std::vector<std::string>{"dialog", "pop-up", "dialog again"}));
    EXPECT_EQ(lets, 1);
    EXPECT_EQ(label, nullptr);
    vhost::Loop::instance().advance(1000);
    EXPECT_EQ(qdn::core::coreGlobals()->widgets.size(), widgetsBefore - 1) << "the label went";
  }
}

// A label in a modal dialog, a floating dialog or a panel opens its panel as
// a pop-up (a modal one over a modal dialog). While the pop-up shows, the
// window is destroyed, its last handle goes or (a modal dialog) it is
// dismissed, from the callback of the pop-up's button or from a timer, also
// while a pop-up opened from a label in the pop-up shows; the label's
// handle stays. The pop-ups close with the window (a modal one's run is
// above the dialog's, which cannot end before it), a modal dialog's run
// ends, and a window that went goes after it.
TEST_F(PanelHandles, AWindowThatGoesWhileItsLabelsPopupShowsClosesThePopup) {
  enum class Way { LetGo, Destroy, Dismiss };
  const std::pair<Way, const char*> ways[] = {
      {Way::LetGo, "let go"}, {Way::Destroy, "destroyed"}, {Way::Dismiss, "dismissed"}};
  enum class By { PopupButton, Timer, TimerOverANestedPopup };
  const std::pair<By, const char*> bys[] = {{By::PopupButton, " by the pop-up's button"},
                                            {By::Timer, " by a timer"},
                                            {By::TimerOverANestedPopup, " by a timer over a nested pop-up"}};
  for (const auto& [kind, kindName] : kWindowKinds) {
    for (const auto& [way, wayName] : ways) {
      if (way == Way::Dismiss && kind != WindowKind::ModalDialog) continue;  // only a modal dialog is dismissed
      for (const auto& [by, byName] : bys) {
        SCOPED_TRACE(std::string(kindName) + ", " + wayName + byName);
        const size_t windowsBefore = qdn::core::coreGlobals()->windows.size();
        Panel popup = make("Popup");
        qdn::core::Button end(qdn::core::Point(10, 10), "End", 80);
        qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
        label.setPopupPanel(popup);
        std::unique_ptr<qdn::core::Window> window = makeWindow(kind);
        ASSERT_TRUE(window->addWidget(label));
        int ends = 0;
        auto endWindow = [&, way = way] {
          ++ends;
          if (way == Way::LetGo)
            window.reset();
          else if (way == Way::Destroy)
            destroyWindow(*window);
          else
            dynamic_cast<qdn::core::ModalDialog&>(*window).dismiss();
        };
        const FunctionCallback onEnd(endWindow);
        end.setClickCallback(&onEnd);
        ASSERT_TRUE(popup.addWidget(end));
        Panel inner = make("Inner");
        qdn::core::Button innerButton(qdn::core::Point(10, 10), "Inner", 80);
        ASSERT_TRUE(inner.addWidget(innerButton));
        qdn::core::Label deeper(qdn::core::Point(10, 40), "Deeper", 80);
        deeper.setPopupPanel(inner);
        ASSERT_TRUE(popup.addWidget(deeper));
        const HWND top = ::GetAncestor(label.platformWidget()->GetSafeHwnd(), GA_ROOT);
        HWND popupWindow = nullptr;
        std::vector<std::string> steps;
        // What the user and the timer do while the label's pop-up shows.
        auto whilePopupShows = [&, by = by](HWND shown) {
          popupWindow = shown;
          steps.push_back("pop-up");
          if (by == By::PopupButton) {
            EXPECT_TRUE(winauto::click(visibleMirror("End")));
            return;
          }
          if (by == By::TimerOverANestedPopup) {
            HWND mirror = nullptr;
            for (HWND candidate : winauto::findWindows("Button", "Deeper"))
              if (::IsWindowVisible(candidate) && ::GetAncestor(candidate, GA_ROOT) == shown) mirror = candidate;
            EXPECT_TRUE(winauto::click(mirror));
          }
          qdn::plat::scheduleCallback(new qdntest::PlatformFunction(endWindow), 0.0);
        };
        if (kind == WindowKind::ModalDialog) {
          winauto::setModalHandler([&, by = by](HWND running, int call) {
            if (running == top) {
              if (call == 0) {
                steps.push_back("dialog");
                winauto::click(label.platformWidget()->GetSafeHwnd());
              } else {
                steps.push_back("dialog still up");
                qdn::pui::BorderlessPanel::hideAll();
                ::SetActiveWindow(running);
                winauto::pressKey(VK_ESCAPE);
              }
              return;
            }
            if (call == 0) {
              whilePopupShows(running);
            } else if (call == 1) {
              if (by == By::TimerOverANestedPopup) {
                EXPECT_NE(visibleMirror("Inner"), nullptr) << "the nested pop-up shows";
              }
              vhost::Loop::instance().advance(100);  // whatever is due runs inside the pop-up's loop
            } else {
              steps.push_back("pop-up still up");
              qdn::pui::BorderlessPanel::hideAll();
            }
            ::PostMessageW(running, WM_NULL, 0, 0);  // the loop looks again
          });
        }
        showAndClickLabel(window.get(), kind, label, steps);
        if (kind != WindowKind::ModalDialog) {
          const HWND mirror = visibleMirror("End");
          if (mirror) whilePopupShows(::GetAncestor(mirror, GA_ROOT));
          vhost::Loop::instance().pump();
          if (by == By::TimerOverANestedPopup) {
            EXPECT_NE(visibleMirror("Inner"), nullptr) << "the nested pop-up shows";
          }
          vhost::Loop::instance().advance(100);  // the timer runs
          EXPECT_FALSE(::IsWindowVisible(top)) << "the window left the screen";
        }
        vhost::Loop::instance().advance(1000);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(steps, (std::vector<std::string>{"dialog", "pop-up"}));
        EXPECT_FALSE(popupWindow && ::IsWindowVisible(popupWindow)) << "the pop-up closed with its window";
        EXPECT_EQ(visibleMirror("Inner"), nullptr) << "and the pop-up opened from it";
        if (way == Way::Dismiss) {
          EXPECT_TRUE(::IsWindow(top)) << "a dismissed dialog stays";
          EXPECT_EQ(dynamic_cast<qdn::core::ModalDialog&>(*window).dismissButton(), 0);
        } else {
          EXPECT_FALSE(::IsWindow(top)) << "the window went after the callbacks";
        }
        window.reset();
        EXPECT_EQ(qdn::core::coreGlobals()->windows.size(), windowsBefore + 2) << "the panels alone are left";
      }
    }
  }
}

// A label in a modal dialog, a floating dialog or a panel whose own click
// callback destroys the window or lets its last handle go: the click goes
// on to the label's pop-up, which opens nothing over the window that went;
// a modal dialog's run ends, and the window goes after the click.
TEST_F(PanelHandles, ALabelWhoseClickEndsItsWindowOpensNoPopup) {
  enum class Way { LetGo, Destroy };
  for (const auto& [kind, kindName] : kWindowKinds) {
    for (Way way : {Way::LetGo, Way::Destroy}) {
      SCOPED_TRACE(std::string(kindName) + (way == Way::LetGo ? ", let go" : ", destroyed"));
      Panel popup = make("Popup");
      qdn::core::Button inPopup(qdn::core::Point(10, 10), "In popup", 80);
      ASSERT_TRUE(popup.addWidget(inPopup));
      qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
      label.setPopupPanel(popup);
      std::unique_ptr<qdn::core::Window> window = makeWindow(kind);
      ASSERT_TRUE(window->addWidget(label));
      int ends = 0;
      const FunctionCallback onClick([&, way] {
        ++ends;
        if (way == Way::LetGo)
          window.reset();
        else
          destroyWindow(*window);
      });
      label.setClickCallback(&onClick);
      const HWND top = ::GetAncestor(label.platformWidget()->GetSafeHwnd(), GA_ROOT);
      std::vector<std::string> steps;
      if (kind == WindowKind::ModalDialog) {
        winauto::setModalHandler([&](HWND running, int call) {
          if (running != top) {
            steps.push_back("pop-up");
            qdn::pui::BorderlessPanel::hideAll();
          } else if (call == 0) {
            steps.push_back("dialog");
            winauto::click(label.platformWidget()->GetSafeHwnd());
          } else {
            steps.push_back("dialog still up");
            ::SetActiveWindow(running);
            winauto::pressKey(VK_ESCAPE);
          }
        });
      }
      showAndClickLabel(window.get(), kind, label, steps);
      if (visibleMirror("In popup")) steps.push_back("pop-up");
      vhost::Loop::instance().advance(1000);
      EXPECT_EQ(ends, 1);
      EXPECT_EQ(steps, (std::vector<std::string>{"dialog"}));
      EXPECT_EQ(visibleMirror("In popup"), nullptr);
      EXPECT_FALSE(::IsWindow(top)) << "the window went after the click";
    }
  }
}

// A label in a floating or a modal dialog, linked to the panel "First",
// linked again to the panel "Second": while the pop-up of "First" shows,
// after a click in that pop-up, or from the callback of that click. The
// user's next click on the label opens "Second", as it does for a label
// linked to "Second" from the start; in a floating dialog a click after
// that closes it.
// A label's pop-up whose window, view or mirror Windows would not make: on
// its first call only, the label's click makes it again and the pop-up
// shows whole; on every call of that click, nothing shows, the failure is
// told, and the next click shows it whole.
TEST_F(PanelHandles, APopupThatWindowsWouldNotMakeShowsWholeOrIsToldAndShowsNextTime) {
  using Mode = winauto::RefusalMode;
  for (const char* function : {"CDialog::CreateFromTemplate", "CWnd::CreateEx", "CButton::Create"}) {
    for (const Mode mode : {Mode::FirstCall, Mode::EveryCall}) {
      SCOPED_TRACE(std::string(function) + (mode == Mode::FirstCall ? " on its first call" : " on every call"));
      Panel source = make("Source");
      qdn::core::Button inSource(qdn::core::Point(10, 10), "In source", 80);
      ASSERT_TRUE(source.addWidget(inSource));
      qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
      label.setPopupPanel(source);
      qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
      ASSERT_TRUE(dialog.addWidget(label));
      dialog.show();
      const HWND opener = label.platformWidget()->GetSafeHwnd();
      winauto::clearDebugOutput();
      ASSERT_TRUE(winauto::refuseCall(function, mode));
      winauto::click(opener);
      vhost::Loop::instance().pump();
      winauto::clearRefusals();
      if (mode == Mode::EveryCall) {
        EXPECT_EQ(visibleMirror("In source"), nullptr) << "nothing showed in part";
        EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{"General plugin error: 1163412304\n"});
        winauto::clearDebugOutput();
        vhost::Loop::instance().advance(500);  // the user's next click comes later
        winauto::click(opener);
        vhost::Loop::instance().pump();
      }
      EXPECT_NE(visibleMirror("In source"), nullptr) << "the pop-up shows whole";
      EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{});
      qdn::pui::BorderlessPanel::hideAll();
      vhost::Loop::instance().advance(1000);
    }
  }
}

TEST_F(PanelHandles, ALabelLinkedAgainOpensThePanelLinkedNowAtTheNextClick) {
  enum class When { FromTheStart, WhileShown, AfterAClickInIt, FromThatClick };
  const std::pair<When, const char*> whens[] = {{When::FromTheStart, "linked to the second from the start"},
                                                {When::WhileShown, "while the pop-up shows"},
                                                {When::AfterAClickInIt, "after a click in the pop-up"},
                                                {When::FromThatClick, "from the click in the pop-up"}};
  // A visible mirror of a button with the text (in a pop-up, a top-level
  // window of its own); null when none.
  auto shownMirror = [](const char* text) {
    for (HWND button : winauto::findWindows("Button", text))
      if (::IsWindowVisible(button)) return button;
    return HWND{};
  };
  auto shownPanel = [&] {
    return shownMirror("In second") ? "second" : shownMirror("In first") ? "first" : "none";
  };
  auto later = [] { vhost::Loop::instance().advance(500); };  // the user's next action comes later
  auto pump = [] { vhost::Loop::instance().pump(); };
  for (bool modal : {false, true}) {
    for (const auto& [when, whenName] : whens) {
      SCOPED_TRACE(std::string(modal ? "modal dialog, " : "floating dialog, ") + whenName);
      Panel first = make("First");
      Panel second = make("Second");
      qdn::core::Button inFirst(qdn::core::Point(10, 10), "In first", 80);
      qdn::core::Button inSecond(qdn::core::Point(10, 10), "In second", 80);
      ASSERT_TRUE(first.addWidget(inFirst));
      ASSERT_TRUE(second.addWidget(inSecond));
      qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
      label.setPopupPanel(when == When::FromTheStart ? second : first);
      int clicks = 0;
      const FunctionCallback onFirst([&, when = when] {
        ++clicks;
        if (when == When::FromThatClick) label.setPopupPanel(second);
      });
      inFirst.setClickCallback(&onFirst);
      std::vector<std::string> seen;
      // What the user does in the first pop-up, up to the relink.
      auto inThePopup = [&, when = when] {
        if (when == When::FromTheStart) return;
        if (when != When::WhileShown) {
          later();
          winauto::click(shownMirror("In first"));
          pump();
        }
        if (when != When::FromThatClick) label.setPopupPanel(second);
      };
      if (!modal) {
        qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
        ASSERT_TRUE(dialog.addWidget(label));
        dialog.show();
        const HWND opener = label.platformWidget()->GetSafeHwnd();
        auto clickLabel = [&] {
          later();
          winauto::click(opener);
          pump();
          seen.push_back(shownPanel());
        };
        if (when != When::FromTheStart) {
          clickLabel();
          inThePopup();
        }
        clickLabel();
        clickLabel();
      } else {
        qdn::core::ModalDialog dialog("Dialog", Size(200, 100));
        ASSERT_TRUE(dialog.addWidget(label));
        const HWND dialogWindow = dialog.platformWindow()->GetSafeHwnd();
        int opened = 0;
        winauto::setModalHandler([&, when = when](HWND window, int call) {
          if (window == dialogWindow) {
            const int wanted = when == When::FromTheStart ? 1 : 2;
            if (opened < wanted && call == opened) {
              later();
              winauto::click(label.platformWidget()->GetSafeHwnd());
            } else if (call >= opened) {
              if (::GetActiveWindow() != dialogWindow) ::SetActiveWindow(dialogWindow);
              winauto::pressKey(VK_ESCAPE);
            }
            return;
          }
          // A pop-up's loop: what shows, then the user's doing in it; a
          // run left going ends as a click outside would end it.
          if (call == 0) {
            ++opened;
            seen.push_back(shownPanel());
            if (opened == 1) inThePopup();
            ::PostMessageW(window, WM_NULL, 0, 0);  // the loop looks again
          } else if (call == 1) {
            qdn::pui::BorderlessPanel::hideAll();
          }
        });
        dialog.show();
        winauto::setModalHandler(nullptr);
      }
      EXPECT_EQ(clicks, when == When::AfterAClickInIt || when == When::FromThatClick ? 1 : 0);
      std::vector<std::string> expected = modal ? std::vector<std::string>{"second"}
                                                 : std::vector<std::string>{"second", "none"};
      if (when != When::FromTheStart) expected.insert(expected.begin(), "first");
      EXPECT_EQ(seen, expected);
      vhost::Loop::instance().advance(1000);
    }
  }
}

// A panel's own callback lets the panel go, by its last handle or by
// destroy(): the user closes, opens or resizes it, or code hides or shows
// it. The panel leaves the screen at once while the callback goes on with
// what it captured; the host's panel goes once the callback has returned.
TEST_F(PanelHandles, APanelsOwnCallbackThatLetsThePanelGo) {
  enum class Event { UserCloses, CodeHides, UserOpens, CodeShows, UserResizes };
  enum class Drop { LastHandle, Destroy };
  struct Row {
    const char* name;
    Event event;
    Drop drop;
  };
  const Row rows[] = {
      {"the hide callback of a panel the user closes lets go of it", Event::UserCloses, Drop::LastHandle},
      {"the hide callback of a panel the user closes destroys it", Event::UserCloses, Drop::Destroy},
      {"the hide callback of hide() lets go of the panel", Event::CodeHides, Drop::LastHandle},
      {"the hide callback of hide() destroys the panel", Event::CodeHides, Drop::Destroy},
      {"the show callback of a panel the user opens lets go of it", Event::UserOpens, Drop::LastHandle},
      {"the show callback of a panel the user opens destroys it", Event::UserOpens, Drop::Destroy},
      {"the show callback of show() lets go of the panel", Event::CodeShows, Drop::LastHandle},
      {"the show callback of show() destroys the panel", Event::CodeShows, Drop::Destroy},
      {"the resize callback destroys the panel", Event::UserResizes, Drop::Destroy},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto panel = std::make_unique<Panel>(make("Watched"));
    const AIPanelRef host = hostOf(*panel);
    ASSERT_NE(host, nullptr);
    const bool hides = row.event == Event::UserCloses || row.event == Event::CodeHides;
    if (hides || row.event == Event::UserResizes) panel->show();
    // What code holds to hide or show the panel: a handle it lets go of in
    // the callback.
    Panel* caller = panel.get();
    int calls = 0;
    bool shownAfter = true;
    const FunctionCallback letGo([&] {
      if (row.drop == Drop::Destroy)
        panel->destroy();
      else
        panel.reset();
      // The callback goes on with what it captured.
      ++calls;
      shownAfter = Panels::instance().isShown(host);
    });
    switch (row.event) {
      case Event::UserCloses:
      case Event::CodeHides: panel->setHideCallback(&letGo); break;
      case Event::UserOpens:
      case Event::CodeShows: panel->setShowCallback(&letGo); break;
      case Event::UserResizes: panel->setResizeCallback(&letGo); break;
    }
    switch (row.event) {
      case Event::UserCloses: Panels::instance().userShow(host, false); break;
      case Event::CodeHides: caller->hide(); break;
      case Event::UserOpens: Panels::instance().userShow(host, true); break;
      case Event::CodeShows: caller->show(); break;
      case Event::UserResizes: Panels::instance().userResize(host, AIPanelSize{400, 260}); break;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shownAfter) << "the panel left the screen at once";
    if (row.drop == Drop::Destroy) {
      EXPECT_TRUE(panel->isEmpty());
    }
    vhost::Loop::instance().advance(1000);
    EXPECT_EQ(Panels::instance().find(host), nullptr) << "the host's panel went once the callback returned";
    panel.reset();
  }
}

// The same road with the panel's last handle let go by the pop-up's own
// button: the pop-up closes with the click and the host panel leaves the
// screen at once; the panel goes once the click is over, inside a host
// application context (its deletion calls the host), and gives its flyout
// menu back to the menu's handles, which go with its record.
TEST_F(PanelHandles, APopupsButtonThatLetsGoOfItsPanelClosesBothAtOnce) {
  auto popup = std::make_unique<Panel>(make("Popup"));
  {
    qdn::core::PopupMenu menu(qdn::core::Rect(0, 0, 100, 20),
                              {qdn::core::PopupEntry("a", "Alpha"), qdn::core::PopupEntry("b", "Beta")});
    popup->setFlyout(menu);
  }
  qdn::core::Button close(qdn::core::Point(10, 10), "Close", 80);
  int closes = 0;
  const qdntest::ActionCallback letGo([&] {
    popup.reset();
    ++closes;
  });
  close.setClickCallback(&letGo);
  ASSERT_TRUE(popup->addWidget(close));
  const AIPanelRef host = hostOf(*popup);
  ASSERT_NE(host, nullptr);
  popup->show();
  // What the host's frame window hears when the host destroys the panel.
  static int contextsAtDestroy = -1;
  static WNDPROC frameProcedure = nullptr;
  contextsAtDestroy = -1;
  frameProcedure = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
      host->frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_DESTROY) contextsAtDestroy = vhost::Application::instance().openContexts();
        return ::CallWindowProcW(frameProcedure, window, message, w, l);
      })));
  qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
  qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
  label.setPopupPanel(*popup);
  ASSERT_TRUE(dialog.addWidget(label));
  dialog.show();
  const HWND opener = label.platformWidget()->GetSafeHwnd();
  const HWND shown = clickMirrorOfPopup(label, "Close");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(::IsWindowVisible(shown)) << "the pop-up closed with the click";
  ASSERT_NE(Panels::instance().find(host), nullptr) << "the panel goes after the click";
  EXPECT_FALSE(Panels::instance().isShown(host)) << "but leaves the screen with it";
  vhost::Loop::instance().advance(1000);
  EXPECT_FALSE(::IsWindow(shown));
  EXPECT_EQ(Panels::instance().find(host), nullptr);
  EXPECT_GE(contextsAtDestroy, 1) << "the host destroyed the panel inside an application context";
  EXPECT_EQ(Panels::instance().liveMenus(), 0u);
  winauto::click(opener);
  vhost::Loop::instance().pump();
  for (HWND button : winauto::findWindows("Button", "Close")) EXPECT_FALSE(::IsWindowVisible(button));
}

// The pop-up's own button lets go of the form that holds the label which
// opened it (a floating dialog and the label): the form and the pop-up
// leave the screen with the click and go once it is over; the panel stays.
TEST_F(PanelHandles, APopupsButtonThatLetsGoOfItsLabelsFormClosesThePopupWithTheForm) {
  Panel popup = make("Popup");
  qdn::core::Button close(qdn::core::Point(10, 10), "Close", 80);
  ASSERT_TRUE(popup.addWidget(close));
  struct Form {
    qdn::core::FloatingDialog dialog{"Dialog", Size(200, 100)};
    qdn::core::Label label{qdn::core::Point(10, 10), "More", 80};
  };
  auto form = std::make_unique<Form>();
  int closes = 0;
  const qdntest::ActionCallback letGo([&] {
    form.reset();
    ++closes;
  });
  close.setClickCallback(&letGo);
  form->label.setPopupPanel(popup);
  ASSERT_TRUE(form->dialog.addWidget(form->label));
  form->dialog.show();
  const HWND dialog = form->dialog.platformWindow()->GetSafeHwnd();
  const HWND shown = clickMirrorOfPopup(form->label, "Close");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(::IsWindowVisible(dialog)) << "the form left the screen with the click";
  EXPECT_FALSE(::IsWindowVisible(shown)) << "and the pop-up its label opened";
  vhost::Loop::instance().advance(1000);
  EXPECT_FALSE(::IsWindow(dialog));
  EXPECT_FALSE(::IsWindow(shown));
  EXPECT_FALSE(popup.isEmpty());
}

// A popup menu or combo box of a panel, mirrored in the label's pop-up:
// the row chosen in the mirror runs the list's callback, which lets its
// last handle go (after taking it out of the panel, or with the panel).
// Nothing reads the rows its entries took with them, and the pop-up shows
// what is left.
TEST_F(PanelHandles, AListInAPopupWhoseLastHandleGoesInItsCallbackLeavesNoRowBehind) {
  enum class Kind { Menu, Combo };
  enum class Drop { ListOnly, PanelAndList };
  struct Row {
    const char* name;
    Kind kind;
    Drop drop;
  };
  for (const Row& row : {Row{"a popup menu that leaves its panel", Kind::Menu, Drop::ListOnly},
                         Row{"a popup menu with its panel", Kind::Menu, Drop::PanelAndList},
                         Row{"a combo box that leaves its panel", Kind::Combo, Drop::ListOnly},
                         Row{"a combo box with its panel", Kind::Combo, Drop::PanelAndList}}) {
    SCOPED_TRACE(row.name);
    auto popup = std::make_unique<Panel>(make("Lists"));
    const std::vector<qdn::core::PopupEntry> entries{qdn::core::PopupEntry("a", "Alpha"),
                                                     qdn::core::PopupEntry("b", "Beta")};
    const qdn::core::Rect frame(10, 10, 120, 22);
    std::unique_ptr<qdn::core::Widget> list;
    if (row.kind == Kind::Menu)
      list = std::make_unique<qdn::core::PopupMenu>(frame, entries);
    else
      list = std::make_unique<qdn::core::ComboBox>(frame, entries);
    int calls = 0;
    const qdntest::ActionCallback letGo([&] {
      if (row.drop == Drop::ListOnly) {
        popup->removeWidget(*list);
      } else {
        popup.reset();
      }
      list.reset();
      ++calls;
    });
    if (row.kind == Kind::Menu)
      static_cast<qdn::core::PopupMenu&>(*list).setValueChangedCallback(&letGo);
    else
      static_cast<qdn::core::ComboBox&>(*list).setValueChangedCallback(&letGo);
    ASSERT_TRUE(popup->addWidget(*list));
    qdn::core::FloatingDialog dialog("Dialog", Size(200, 100));
    qdn::core::Label label(qdn::core::Point(10, 10), "More", 80);
    label.setPopupPanel(*popup);
    ASSERT_TRUE(dialog.addWidget(label));
    dialog.show();
    winauto::click(label.platformWidget()->GetSafeHwnd());
    vhost::Loop::instance().pump();
    HWND mirror = nullptr;
    for (HWND combo : winauto::findWindows("ComboBox"))
      if (::IsWindowVisible(combo)) mirror = combo;
    ASSERT_NE(mirror, nullptr);
    const HWND shown = ::GetAncestor(mirror, GA_ROOT);
    ASSERT_TRUE(winauto::chooseComboRowAt(mirror, 1));
    vhost::Loop::instance().pump();
    EXPECT_EQ(calls, 1);
    if (row.drop == Drop::ListOnly) {
      ASSERT_TRUE(::IsWindow(mirror));
      EXPECT_EQ(::SendMessageW(mirror, CB_GETCOUNT, 0, 0), 0) << "the mirror shows the rows that are left";
    } else {
      EXPECT_FALSE(::IsWindowVisible(shown)) << "the pop-up closed with its panel";
    }
    vhost::Loop::instance().advance(1000);
    if (row.drop == Drop::PanelAndList) {
      EXPECT_FALSE(::IsWindow(shown));
    }
  }
}

TEST_F(PanelHandles, ALinkedLabelIsDrawnUnderlined) {
  Panel holder = make("Holder");
  Panel popup = make("Popup");
  qdn::core::Label plain(qdn::core::Point(10, 10), "Plain", 80);
  qdn::core::Label linked(qdn::core::Point(10, 40), "Plain", 80);
  linked.setPopupPanel(popup);
  ASSERT_TRUE(holder.addWidget(plain));
  ASSERT_TRUE(holder.addWidget(linked));
  holder.show();
  auto ink = [](const qdn::core::Label& label) {
    const HWND window = label.platformWidget()->GetSafeHwnd();
    winauto::paintWindows(window);
    RECT r{};
    ::GetClientRect(window, &r);
    // The text's colour below the text: a line only under a linked label.
    const uint32_t background = qdntest::pixelAt(window, r.right - 1, r.bottom - 1);
    const qdntest::WindowPicture picture(window);
    int inked = 0;
    for (int y = r.bottom / 2; y < r.bottom; ++y)
      for (int x = 0; x < 20; ++x)
        if (picture.at(x, y) != background) ++inked;
    return inked;
  };
  EXPECT_GT(ink(linked), ink(plain));

}

}  // namespace
