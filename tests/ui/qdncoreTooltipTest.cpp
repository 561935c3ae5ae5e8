// Tooltips of widgets that leave the screen: the user rests the pointer on
// a button with a tooltip, and within the second a click on it (or a
// timer's callback) takes the button out, hides or destroys its window, or
// ends its modal dialog; or the tooltip is up already when that happens. A
// tooltip shows only for a widget that shows under the pointer: none shows
// later at the old place, and one that is up goes with its control. A
// button made again under the pointer keeps its tooltip.

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WinMfcTooltip.h"
#include "qdnTestCorePlugin.h"
#include "qdnTestPublicWidgets.h"
#include "qdnTestWidgets.h"
#include "qdncoreBox.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreColorWell.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreHierarchicalColumnView.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreImageClickWidget.h"
#include "qdncoreLabel.h"
#include "qdncoreListView.h"
#include "qdncoreModalDialog.h"
#include "qdncorePanel.h"
#include "qdncorePopupMenu.h"
#include "qdncoreRadioButton.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreWebView.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWidget.h"
#include "vhLoop.h"

namespace {
namespace qdncoreTooltipTest {

using qdn::core::Button;
using qdn::core::Point;
using qdn::core::Size;
using qdntest::FunctionCallback;
using qdntest::peerOf;

bool tooltipShown() {
  const HWND tip = qdn::pui::tooltipWindow ? qdn::pui::tooltipWindow->GetSafeHwnd() : nullptr;
  return tip && ::IsWindowVisible(tip);
}

// The input waiting is taken, then the clock moves on by `ms`.
void advance(uint64_t ms) {
  vhost::Loop::instance().pump();
  vhost::Loop::instance().advance(ms);
}

// The window the button is in.
enum class Kind { Floating, Panel, Modal };

// What takes the button from the screen.
enum class Step { Remove, RemoveAndAddAgain, HideWindow, DestroyWindow };

// When: inside the button's click within the second, in a timer's callback
// within the second, or in a timer's callback once the tooltip is up.
enum class When { Click, TimerBefore, TimerAfter };

struct Row {
  const char* name;
  Kind kind;
  Step step;
  When when;
  // The tooltip shows a second after the pointer last moved on the button.
  bool shows;
};

// A window with the button "Go" (its tooltip "Starts the job") and another
// button.
struct Form {
  explicit Form(Kind kind) : kind(kind) {
    if (kind == Kind::Floating) window = std::make_unique<qdn::core::FloatingDialog>("Form", Size(300, 200));
    if (kind == Kind::Panel)
      window = std::make_unique<qdn::core::Panel>("Form", Size(300, 200), false, false, qdn::core::ImageIDs());
    if (kind == Kind::Modal) window = std::make_unique<qdn::core::ModalDialog>("Form", Size(300, 200));
    button.setTooltip("Starts the job");
  }
  void take(Step step) {
    switch (step) {
      case Step::Remove:
        window->removeWidget(button);
        break;
      case Step::RemoveAndAddAgain:
        window->removeWidget(button);
        window->addWidget(button);
        break;
      case Step::HideWindow:
        if (kind == Kind::Floating) dynamic_cast<qdn::core::FloatingDialog&>(*window).hide();
        if (kind == Kind::Panel) dynamic_cast<qdn::core::Panel&>(*window).hide();
        if (kind == Kind::Modal) dynamic_cast<qdn::core::ModalDialog&>(*window).dismiss();
        break;
      case Step::DestroyWindow:
        if (kind == Kind::Floating) dynamic_cast<qdn::core::FloatingDialog&>(*window).destroy();
        if (kind == Kind::Panel) dynamic_cast<qdn::core::Panel&>(*window).destroy();
        if (kind == Kind::Modal) dynamic_cast<qdn::core::ModalDialog&>(*window).destroy();
        break;
    }
  }
  Kind kind;
  std::unique_ptr<qdn::core::Window> window;
  Button button{Point(20, 20), "Go", 80};
  Button other{Point(20, 120), "Other", 80};
};

class TooltipsOfWidgetsThatGo : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }

  // One row: the pointer rests on the button, the step is taken when the
  // row says, and the tooltip is looked at once the second is over.
  void run(const Row& row) {
    Form form(row.kind);
    bool taken = false;
    FunctionCallback step([&] {
      if (taken) return;
      taken = true;
      form.take(row.step);
    });
    if (row.when == When::Click) form.button.setClickCallback(&step);
    ASSERT_TRUE(form.window->addWidget(form.button));
    ASSERT_TRUE(form.window->addWidget(form.other));
    bool shownAfter = false;
    bool shownBeforeStep = false;
    auto use = [&] {
      const HWND button = peerOf(form.button);
      ASSERT_NE(button, nullptr);
      ASSERT_TRUE(winauto::mouseMove(button, 10, 8));
      advance(500);
      switch (row.when) {
        case When::Click:
          winauto::click(button, 10, 8);
          advance(0);
          break;
        case When::TimerBefore:
          qdn::core::__runCounted(&step);
          break;
        case When::TimerAfter:
          advance(600);
          shownBeforeStep = tooltipShown();
          qdn::core::__runCounted(&step);
          break;
      }
      EXPECT_TRUE(taken) << "the step was taken";
      if (row.when == When::TimerAfter) {
        shownAfter = tooltipShown();
        return;
      }
      advance(1100);
      shownAfter = tooltipShown();
    };
    if (row.kind == Kind::Modal) {
      winauto::setModalHandler([&](HWND running, int call) {
        if (call == 0) use();
        if (form.window->isVisible()) dynamic_cast<qdn::core::ModalDialog&>(*form.window).dismiss();
        ::PostMessageW(running, WM_NULL, 0, 0);
      });
      FunctionCallback command([&form] { form.window->show(); });
      qdn::core::__runCounted(&command);
      winauto::setModalHandler(nullptr);
      // The rest of the second, once the run has ended.
      advance(1100);
      shownAfter = shownAfter || tooltipShown();
    } else {
      form.window->show();
      if (row.kind == Kind::Panel) advance(100);
      use();
    }
    if (row.when == When::TimerAfter) EXPECT_TRUE(shownBeforeStep) << "the tooltip was up";
    EXPECT_EQ(shownAfter, row.shows) << (row.shows ? "the tooltip shows" : "no tooltip stays up");
    if (qdn::pui::tooltipWindow && qdn::pui::tooltipWindow->GetSafeHwnd())
      qdn::pui::tooltipWindow->ShowWindow(SW_HIDE);
    advance(1000);
  }
};

TEST_F(TooltipsOfWidgetsThatGo, ShowOnlyForAWidgetThatShowsUnderThePointer) {
  const Row rows[] = {
      {"click removes the button", Kind::Floating, Step::Remove, When::Click, false},
      {"click removes the button and adds it again", Kind::Floating, Step::RemoveAndAddAgain, When::Click, true},
      {"click hides the floating dialog", Kind::Floating, Step::HideWindow, When::Click, false},
      {"click destroys the floating dialog", Kind::Floating, Step::DestroyWindow, When::Click, false},
      {"click removes the button from a panel", Kind::Panel, Step::Remove, When::Click, false},
      {"click hides the panel", Kind::Panel, Step::HideWindow, When::Click, false},
      {"click dismisses the modal dialog", Kind::Modal, Step::HideWindow, When::Click, false},
      {"click removes the button from the modal dialog", Kind::Modal, Step::Remove, When::Click, false},
      {"a timer removes the button", Kind::Floating, Step::Remove, When::TimerBefore, false},
      {"a timer removes the button and adds it again", Kind::Floating, Step::RemoveAndAddAgain, When::TimerBefore,
       true},
      {"a timer hides the floating dialog", Kind::Floating, Step::HideWindow, When::TimerBefore, false},
      {"a timer removes the button with its tooltip up", Kind::Floating, Step::Remove, When::TimerAfter, false},
      {"a timer hides the floating dialog with the tooltip up", Kind::Floating, Step::HideWindow, When::TimerAfter,
       false},
      {"a timer destroys the floating dialog with the tooltip up", Kind::Floating, Step::DestroyWindow,
       When::TimerAfter, false},
      {"a timer hides the panel with the tooltip up", Kind::Panel, Step::HideWindow, When::TimerAfter, false},
      {"a timer destroys the panel with the tooltip up", Kind::Panel, Step::DestroyWindow, When::TimerAfter, false},
      {"a timer removes the button of a panel with the tooltip up", Kind::Panel, Step::Remove, When::TimerAfter,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    run(row);
  }
}

// --- Emptied tooltips, and a pointer that comes back ----------------------------------------

class TooltipTexts : public qdntest::CorePlugin {};

// Every widget kind that shows a tooltip when the pointer rests on it: a
// text emptied while the pointer rests (by the program, or by the widget's
// own click callback) shows no window a second later, and one emptied while
// its window shows takes the window away. A pointer that leaves and comes
// back at the very point it left gets the hover and the tooltip again.
TEST_F(TooltipTexts, AnEmptiedTooltipShowsNothingAndAPointerBackWhereItLeftGetsItsTooltip) {
  using qdn::core::WidgetType;
  std::vector<WidgetType> withTooltips;
  for (int32_t code = qdn::core::WidgetTypeNone; code <= qdn::core::WidgetTypeWebView; ++code) {
    const auto type = static_cast<WidgetType>(code);
    std::unique_ptr<qdn::core::Widget> widget = qdntest::makePublicWidget(type);
    if (!widget) continue;
    SCOPED_TRACE(testing::Message() << "widget type " << code);
    qdn::core::FloatingDialog dialog("Form", Size(400, 300));
    widget->setTooltip("Explains it");
    ASSERT_TRUE(dialog.addWidget(*widget));
    dialog.show();
    advance(0);
    const HWND control = peerOf(*widget);
    ASSERT_NE(control, nullptr);
    // The pointer rests at the middle of the control, or `dx` pixels right
    // of it.
    RECT client{};
    ::GetClientRect(control, &client);
    const int middleX = (client.right - client.left) / 2;
    const int middleY = (client.bottom - client.top) / 2;
    const auto rest = [&](int dx) {
      ASSERT_TRUE(winauto::mouseMove(control, middleX + dx, middleY));
      advance(0);
    };
    const auto leave = [&] {
      ASSERT_TRUE(winauto::mouseMove(control, 340, 260));
      advance(1100);
    };
    auto* events = dynamic_cast<qdn::pui::CustomEventsWidget*>(qdn::core::__toolkitObject(*widget));
    int enters = 0;
    FunctionCallback entered([&] { ++enters; });
    auto* custom = dynamic_cast<qdn::core::CustomWidget*>(widget.get());
    if (custom) custom->setMouseEnterCallback(&entered);
    rest(0);
    advance(1100);
    if (!tooltipShown()) {
      leave();
      continue;  // no tooltip of its own
    }
    withTooltips.push_back(type);
    leave();
    EXPECT_FALSE(tooltipShown());
    if (events) EXPECT_FALSE(events->isMouseOver());

    // Back at the very point it left.
    const int entersBefore = enters;
    rest(0);
    if (events) EXPECT_TRUE(events->isMouseOver()) << "the hover";
    if (custom) EXPECT_EQ(enters, entersBefore + 1) << "the custom widget's mouse-enter";
    advance(1100);
    EXPECT_TRUE(tooltipShown()) << "the tooltip of a pointer back where it left";

    // Emptied by the program while it shows, and while the pointer rests.
    widget->setTooltip("");
    EXPECT_FALSE(tooltipShown()) << "emptied while it shows";
    widget->setTooltip("Explains it");
    leave();
    rest(2);
    advance(500);
    widget->setTooltip("");
    advance(1100);
    EXPECT_FALSE(tooltipShown()) << "emptied by the program";

    // Emptied by the widget's own click.
    if (auto* clickable = dynamic_cast<qdn::core::__ClickWidget*>(widget.get())) {
      FunctionCallback empty([&] { widget->setTooltip(""); });
      clickable->setClickCallback(&empty);
      widget->setTooltip("Explains it");
      leave();
      rest(0);
      advance(500);
      winauto::click(control, middleX, middleY);
      advance(1100);
      EXPECT_EQ(widget->tooltip(), "") << "the click emptied it";
      EXPECT_FALSE(tooltipShown()) << "emptied by the click";
      clickable->setClickCallback(nullptr);
    }
    leave();
    if (custom) custom->setMouseEnterCallback(nullptr);
  }
  for (WidgetType kind : {qdn::core::WidgetTypeButton, qdn::core::WidgetTypeLabel})
    EXPECT_NE(std::find(withTooltips.begin(), withTooltips.end(), kind), withTooltips.end()) << kind;
}

// A tooltip whose text the program changes while it shows takes the window
// a showing of the new text gets: a long text wraps into a taller window,
// a short one shrinks it again, and the window stays where it was.
TEST_F(TooltipTexts, ATooltipChangedWhileItShowsGetsAWindowThatFitsTheNewText) {
  const std::string shortText = "Go";
  std::string longText;
  while (longText.size() < 120) longText += "Starts the job ";
  qdn::core::FloatingDialog dialog("Form", Size(400, 300));
  Button button(Point(20, 20), "Go", 80);
  ASSERT_TRUE(dialog.addWidget(button));
  dialog.show();
  advance(0);
  const HWND control = peerOf(button);
  ASSERT_NE(control, nullptr);
  const auto windowRect = [] {
    RECT rect{};
    ::GetWindowRect(qdn::pui::tooltipWindow->GetSafeHwnd(), &rect);
    return rect;
  };
  // The window a fresh showing of `text` gets.
  const auto shownFor = [&](const std::string& text) {
    button.setTooltip(text);
    EXPECT_TRUE(winauto::mouseMove(control, 340, 260));
    advance(1100);
    EXPECT_TRUE(winauto::mouseMove(control, 10, 8));
    advance(1100);
    EXPECT_TRUE(tooltipShown()) << text;
    return windowRect();
  };
  const RECT longWindow = shownFor(longText);
  const RECT shortWindow = shownFor(shortText);
  ASSERT_GT(longWindow.bottom - longWindow.top, shortWindow.bottom - shortWindow.top) << "the long text wraps";

  const std::pair<const std::string*, RECT> changes[] = {{&longText, longWindow}, {&shortText, shortWindow}};
  for (const auto& [text, fresh] : changes) {
    SCOPED_TRACE(text->size());
    const RECT before = windowRect();
    button.setTooltip(*text);
    EXPECT_TRUE(tooltipShown());
    const RECT now = windowRect();
    EXPECT_EQ(now.right - now.left, fresh.right - fresh.left) << "the width";
    EXPECT_EQ(now.bottom - now.top, fresh.bottom - fresh.top) << "the height";
    EXPECT_EQ(now.top, before.top) << "where it stood";
  }
  EXPECT_TRUE(winauto::mouseMove(control, 340, 260));
  advance(1100);
}

}  // namespace qdncoreTooltipTest
}  // namespace
