// The user-interface plug-in layer: construction, destruction, the passing
// of the phases to the base layer, and the re-theming of the open toolkit
// windows when the host's UI brightness changes.

#include "qdnpuiBasePlugin.h"

#include <gtest/gtest.h>

#include <AINotifier.h>
#include <winauto.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "WinMfcBorderlessPanel.h"
#include "qdnTestPlugin.h"
#include "qdnTestSupport.h"
#include "qdnTestWidgets.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipNotifier.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiFloatingDialog.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"
#include "vhApplication.h"
#include "vhMessages.h"
#include "vhNotifiers.h"

namespace {

using qdn::pui::BasePlugin;

// The base fixture builds the plug-in through makePlugin(), so overriding it puts the
// user-interface layer under test. Tests then drive its phases directly through ui() and read the
// order of events from the log, which holds the lines of both layers because they write to the
// same stream.
class PuiBasePluginTest : public qdntest::TestPlugin {
 protected:
  qdn::aip::BasePlugin* makePlugin(SPPluginRef pluginRef) override { return new BasePlugin(pluginRef, "Vorlane Test"); }

  // The cast is unchecked and holds because makePlugin() above creates this very type.
  BasePlugin* ui() { return static_cast<BasePlugin*>(plugin); }

  // The "StartupLog" lines written from now on.
  void recordLog() { plugin->addLogStream("StartupLog", &log_); }
  // Can be read after deletePlugin() too, because the text belongs to the fixture and not to the
  // plug-in.
  std::string logText() const { return log_.str(); }

 private:
  // The plug-in is given this stream's address and logs through it even while it is being
  // destroyed, so the stream has to outlive it.
  std::ostringstream log_;
};

TEST_F(PuiBasePluginTest, ConstructionMakesTheToolkitStateWithItsStartingValues) {
  EXPECT_EQ(BasePlugin::instance(), ui());
  qdn::aip::PluginGlobals* registry = qdn::aip::existingPluginGlobals();
  ASSERT_NE(registry, nullptr);
  // Read through the registry, where the base layer keeps a pointer to this layer's state, so the
  // test also proves that the state was hooked in there.
  const qdn::pui::__UIGlobals* state = registry->uiGlobals;
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->coreGlobals, nullptr);  // the intermediate plug-in's to make
  EXPECT_TRUE(state->floatingDialogs.empty());
  EXPECT_TRUE(state->modalDialogs.empty());
  EXPECT_TRUE(state->borderlessPanels.empty());
  EXPECT_TRUE(state->controlBars.empty());
  EXPECT_TRUE(state->panels.empty());
  for (const qdn::pui::Widget* widget :
       {state->clickWidget, state->doubleClickWidget, state->valueChangedWidget, state->valueChangingWidget,
        state->focusedWidget, state->blurredWidget, state->currentCellClickWidget, state->currentCellEditWidget,
        state->currentExpandWidget, state->currentMouseEnterWidget, state->currentMouseMoveWidget,
        state->currentMouseLeaveWidget, state->currentMouseDownWidget, state->currentMouseDragWidget,
        state->currentMouseUpWidget, state->currentDrawWidget})
    EXPECT_EQ(widget, nullptr);
  for (uint8_t flag : {state->suppressValueChanging, state->suppressValueChanged, state->suppressTreeExpand,
                       state->suppressTreeColumnExpand, state->suppressSelectionChange})
    EXPECT_EQ(flag, 0);
  EXPECT_TRUE(state->uiAvailable);
  // Unlike the suppress flags above, these start at 1, so ownership is on until something turns it
  // off.
  for (uint8_t flag :
       {state->entriesOwned, state->columnEntriesOwned, state->treeEntriesOwned, state->treeColumnEntriesOwned})
    EXPECT_EQ(flag, 1);
  EXPECT_EQ(state->nextPanelPosition.x, 200.0);
  EXPECT_EQ(state->nextPanelPosition.y, 200.0);
  EXPECT_FALSE(state->modalRunning);
  EXPECT_FALSE(state->fontSizeOverride);
  EXPECT_FALSE(state->largeFont);
  EXPECT_EQ(state->svgHostWindow, nullptr);
  EXPECT_EQ(state->svgHelper, nullptr);
  EXPECT_EQ(state->svgViewSize.width, 1000.0);
  EXPECT_EQ(state->svgViewSize.height, 1000.0);
}

TEST_F(PuiBasePluginTest, DestructionDeletesTheToolkitStateAndClearsTheInstance) {
  // Logging has to start before the deletion, as only lines written after the stream was added are
  // caught.
  recordLog();
  deletePlugin();
  EXPECT_EQ(BasePlugin::instance(), nullptr);
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);  // the base layer's destruction ends the registry
  const std::string text = logText();
  // Compared from here to the very end of the log, so an added, lost or moved line fails the test.
  // "Cleaning up globals" comes twice because each layer logs it once.
  const size_t start = text.find("Beginning UI plugin destruction\n");
  ASSERT_NE(start, std::string::npos);
  // The base layer's destruction follows.
  EXPECT_EQ(text.substr(start),
            "Beginning UI plugin destruction\n"
            "Cleaning up remaining control bars\n"
            "Cleaning up remaining modal dialogs\n"
            "Cleaning up remaining borderless panels\n"
            "Cleaning up remaining panels\n"
            "Cleaning up globals\n"
            "Setting UI plugin instance to NULL\n"
            "Ending UI plugin destruction\n"
            "Cleaning up globals\n"
            "Setting base plugin instance to NULL\n");
}

TEST_F(PuiBasePluginTest, EachPhaseRunsTheBaseLayersFirstAndLogsAroundIt) {
  recordLog();
  // The four phases run in the host's order, and the log is searched only after the last one, so
  // one text covers them all.
  EXPECT_EQ(ui()->startup(), 0);
  EXPECT_EQ(ui()->postStartup(), 0);
  EXPECT_EQ(ui()->preShutdown(), 0);
  EXPECT_EQ(ui()->shutdown(), 0);
  const std::string text = logText();
  // `base` must follow `before` with nothing between them, while `after` may come anywhere later,
  // which leaves room for the lines the base layer logs during its phase.
  struct Row {
    const char* before;
    const char* base;
    const char* after;
  };
  for (const Row& row :
       {Row{"Beginning UI plugin startup\nPassing startup event to base plugin\n", "Beginning base plugin startup\n",
            "Ending base plugin startup\n"},
        Row{"Beginning UI plugin post-startup\nPassing post-startup event to base plugin\n",
            "Beginning base plugin post-startup\n", "Ending base plugin post-startup\nEnding UI plugin post-startup\n"},
        Row{"Beginning UI plugin pre-shutdown\nPassing pre-shutdown event to base plugin\n",
            "Beginning base plugin pre-shutdown\n", "Ending base plugin pre-shutdown\nHiding all borderless panels\nCleaning up borderless panels\n"
            "Cleaning up key monitors\nEnding UI plugin pre-shutdown\n"},
        Row{"Beginning UI plugin shutdown\nPassing shutdown event to base plugin\n", "Beginning base plugin shutdown\n",
            "Ending base plugin shutdown\nCleaning up Windows tooltip\n"}}) {
    SCOPED_TRACE(row.base);
    const size_t before = text.find(row.before);
    ASSERT_NE(before, std::string::npos);
    // Checks the exact place: the start-up row's `before` is 28 + 37 = 65 characters long, so the
    // base layer's line must begin 65 characters after the match.
    EXPECT_EQ(text.compare(before + std::string(row.before).size(), std::string(row.base).size(), row.base), 0);
    // The search starts at this phase's own beginning, so a matching line from an earlier phase
    // does not count.
    EXPECT_NE(text.find(row.after, before), std::string::npos);
  }
  EXPECT_TRUE(ui()->isShutDown());
}

TEST_F(PuiBasePluginTest, AFailingBaseStartupIsLoggedAndItsCodeAnswered) {
  recordLog();
  // Function 0 of this suite is the one the plug-in locks itself with, as the logged line shows. A
  // refused lock is answered with 1000, and the user-interface layer passes that code on.
  host().failFunction("SP Access Suite", 3, 0, qdntest::kRefused);
  EXPECT_EQ(ui()->startup(), 1000);
  EXPECT_NE(logText().find("Locking plugin failed\nBase plugin startup failed\n"), std::string::npos);
}

TEST_F(PuiBasePluginTest, AFailingBaseShutdownIsLoggedAndItsCodeAnswered) {
  recordLog();
  ASSERT_EQ(ui()->startup(), 0);
  // Set only after a successful start-up, so that just the shutdown is hit. Function 1 is the
  // unlocking one, and its refusal is answered with 4000.
  host().failFunction("SP Access Suite", 3, 1, qdntest::kRefused);
  EXPECT_EQ(ui()->shutdown(), 4000);
  EXPECT_NE(logText().find("Unlocking plugin failed\nBase plugin shutdown failed\n"), std::string::npos);
}

// --- The UI-brightness notifier ---------------------------------------------------

// The host's notifiers of the UI-brightness type.
std::vector<AINotifierHandle> brightnessNotifiers() {
  // Asks the host's own list and not the plug-in's, so it shows what was really registered. The
  // result is empty when nothing of the type is there.
  std::vector<AINotifierHandle> found;
  for (AINotifierHandle notifier : vhost::Notifiers::instance().notifiers())
    if (notifier->type == kAIUIBrightnessChangedNotifier) found.push_back(notifier);
  return found;
}

TEST_F(PuiBasePluginTest, StartupRegistersTheBrightnessNotifierUnderTheFileName) {
  recordLog();
  ASSERT_EQ(ui()->startup(), 0);
  // The file name "Vorlane Test.aip" has a blank, which becomes "_".
  const std::vector<AINotifierHandle> notifiers = brightnessNotifiers();
  ASSERT_EQ(notifiers.size(), 1u);
  EXPECT_EQ(notifiers[0]->name, "QDNUIThemeChangedNotifierVorlane_Test.aip");
  EXPECT_EQ(notifiers[0]->plugin, host().pluginRef());
  qdn::aip::Notifier* registered = plugin->eventDispatcher()->notifierForType(kAIUIBrightnessChangedNotifier);
  ASSERT_NE(registered, nullptr);
  // The dispatcher and the host must hold the same handle; otherwise a notification from the host
  // would not find the plug-in's notifier.
  EXPECT_EQ(registered->handle(), notifiers[0]);
  // The two lines are adjacent: the subscription is made only once the base layer has finished its
  // start-up.
  EXPECT_NE(logText().find("Ending base plugin startup\nSubscribing to UI brightness change notifier\n"),
            std::string::npos);
}

TEST_F(PuiBasePluginTest, AFailedBaseStartupRegistersNoBrightnessNotifier) {
  // A refused lock ends the start-up before the subscription. A refused notifier of the base layer
  // does not, as PuiBrightnessAfterARefusalTest shows.
  host().failFunction("SP Access Suite", 3, 0, qdntest::kRefused);
  EXPECT_EQ(ui()->startup(), 1000);
  EXPECT_TRUE(brightnessNotifiers().empty());
}

TEST_F(PuiBasePluginTest, DestructionWithAModalDialogLeftWarnsOnceAndStillDeletesTheState) {
  recordLog();
  qdn::pui::__UIGlobals* state = qdn::pui::uiGlobals();
  ASSERT_NE(state, nullptr);
  // Listed after the shutdown (which ends the listed dialogs' runs): the
  // list only holds the dialog's address, and destruction never follows it.
  EXPECT_EQ(ui()->shutdown(), 0);
  // Only the address of this int is used, as a list entry. Code that followed the pointer would
  // read an int as a dialog, so nothing on the destruction path may do so.
  int stray = 0;
  state->modalDialogs.push_back(reinterpret_cast<qdn::pui::ModalDialog*>(&stray));
  // Emptied so that the comparison below sees what the deletion alone wrote, and a warning given
  // twice would fail it.
  winauto::clearDebugOutput();
  deletePlugin();
  const std::string warning =
      "WARNING: Vorlane Test - Not all ModalDialog instances have been destructed; this can cause crashing on quit "
      "under certain circumstances!\n";
  EXPECT_EQ(winauto::debugOutput(), std::vector<std::string>{warning});
  const std::string text = logText();
  const size_t start = text.find("Beginning UI plugin destruction\n");
  ASSERT_NE(start, std::string::npos);
  // The same warning goes to the debugger and to the log, where it stands just before the line
  // about modal dialogs. The excerpt stops before the instance is cleared, leaving that part to
  // the plain destruction test.
  EXPECT_EQ(text.substr(start, text.find("Setting UI plugin instance to NULL\n") - start),
            "Beginning UI plugin destruction\n"
            "Cleaning up remaining control bars\n" +
                warning +
                "Cleaning up remaining modal dialogs\n"
                "Cleaning up remaining borderless panels\n"
                "Cleaning up remaining panels\n"
                "Cleaning up globals\n");
  EXPECT_EQ(qdn::aip::existingPluginGlobals(), nullptr);
}

// A test widget that counts the brightness changes it hears of, and
// writes its name into `order` when one is given.
class ThemedWidget : public qdntest::TestWidget {
 public:
  // Without an `order` list the widget only counts. With one, several widgets share it, so it
  // shows in which order they were reached.
  explicit ThemedWidget(std::vector<std::string>* order = nullptr, std::string name = "")
      : TestWidget(qdn::aip::Rect(10, 10, 80, 24), "Themed"), order_(order), name_(std::move(name)) {}
  void brightnessChanged() override {
    ++changes;
    if (order_) order_->push_back(name_);
    // The base class still gets the call, so the widget takes part in the theme change like an
    // ordinary one and does not only count it.
    TestWidget::brightnessChanged();
  }
  int changes = 0;

 private:
  // Not owned: the list must outlive the widget, so tests declare it first.
  std::vector<std::string>* order_;
  std::string name_;
};

// Runs the start-up before each test, because that is what registers the notifier
// notifyBrightness() sends to. Delivery is a direct call, so a test can check its widgets as soon
// as that returns; only painting needs a pump() more.
class PuiBrightnessTest : public qdntest::UIToolkitTest {
 protected:
  void SetUp() override {
    // Has to come first: it makes the `plugin` that the next two lines use.
    UIToolkitTest::SetUp();
    plugin->addLogStream("StartupLog", &log_);
    // A fatal failure in SetUp() keeps the test body from running, so no test goes on without the
    // notifier.
    ASSERT_EQ(plugin->startup(), 0);
  }

  // Sends the host's UI-brightness notification to the plug-in's notifier.
  void notifyBrightness() {
    qdn::aip::EventDispatcher* dispatcher = plugin->eventDispatcher();
    qdn::aip::Notifier* notifier = dispatcher->notifierForType(kAIUIBrightnessChangedNotifier);
    // Inside a helper this leaves only the helper, not the test; the test then fails but runs on
    // without a notification having been sent.
    ASSERT_NE(notifier, nullptr);
    AINotifierMessage record = vhost::notifierRecord(notifier->handle(), kAIUIBrightnessChangedNotifier);
    // Goes in by the plug-in's message entry with the notification's caller and selector, so the
    // dispatcher's lookup of the notifier is tested along with its callback.
    dispatcher->handleMessage(kCallerAINotify, kSelectorAINotify, &record);
  }
  std::string logText() const { return log_.str(); }

 private:
  std::ostringstream log_;
};

TEST_F(PuiBrightnessTest, ModalThenFloatingDialogsAreReThemedFromTheirLists) {
  std::vector<std::string> order;
  qdn::pui::FloatingDialog floating("Floating", qdn::aip::Size(200, 100));
  qdn::pui::ModalDialog modal("Modal", qdn::aip::Size(200, 100));
  // All three write to one list, so a widget reached in the wrong order, or the panel's being
  // reached at all, shows up in a single comparison.
  ThemedWidget inFloating(&order, "floating"), inModal(&order, "modal"), inPanel(&order, "panel");
  floating.addWidget(&inFloating);
  modal.addWidget(&inModal);
  // A content window that no container lists is not reached.
  qdntest::ContentWindow panel(200, 100, qdn::pui::Window::kPanel);
  panel.window()->addWidget(&inPanel);
  pump();
  notifyBrightness();
  // The floating dialog was made first but is re-themed second: the order is that of the kinds of
  // window, not of creation.
  EXPECT_EQ(order, (std::vector<std::string>{"modal", "floating"}));
  const std::string text = logText();
  // Each kind has its log line even when nothing of it is open, as with the control bars and
  // panels here.
  const size_t start = text.find("Adjusting brightness of all control bars\n");
  ASSERT_NE(start, std::string::npos);
  EXPECT_EQ(text.substr(start),
            "Adjusting brightness of all control bars\n"
            "Adjusting brightness of all modal dialogs\n"
            "Adjusting brightness of all floating dialogs\n"
            "Adjusting brightness of all panels\n"
            "Adjusting brightness of all borderless panels\n");
  panel.window()->removeWidget(&inPanel);
  // The widgets are destroyed before the dialogs, which were declared earlier, so they are taken
  // out first and no dialog is left holding a dead widget.
  floating.removeWidget(&inFloating);
  modal.removeWidget(&inModal);
}

// A notifier of the base layer that the host refuses (its first, the
// application-started one) costs nothing else: the start-up answers the
// failure once, and this layer's brightness notifier stands all the same,
// its callback running once for a change of the host's theme.
class PuiBrightnessAfterARefusalTest : public PuiBrightnessTest {
 protected:
  // Calls the toolkit fixture's SetUp() and skips its direct parent's, which would assert that the
  // start-up answers 0.
  void SetUp() override {
    UIToolkitTest::SetUp();
    // The final 1 limits the refusal to one call; the brightness notifier, asked for later through
    // the same suite, has to get through.
    host().failFunction(kAINotifierSuite, kAINotifierSuiteVersion, 0, qdntest::kRefused, 1);
    startupCode = plugin->startup();
  }
  // Kept for the test body to check, since SetUp() cannot return it.
  int32_t startupCode = 0;
};

TEST_F(PuiBrightnessAfterARefusalTest, TheBrightnessNotifierStandsAndItsCallbackRunsOnce) {
  EXPECT_EQ(startupCode, qdn::aip::kNotifierFailed);
  EXPECT_EQ(brightnessNotifiers().size(), 1u);
  ThemedWidget widget;
  qdn::pui::FloatingDialog dialog("Floating", qdn::aip::Size(200, 100));
  dialog.addWidget(&widget);
  notifyBrightness();
  // Exactly one change: a notifier registered twice, or a callback run twice, would give 2.
  EXPECT_EQ(widget.changes, 1);
  dialog.removeWidget(&widget);
}

TEST_F(PuiBrightnessTest, ADeletedDialogIsNoLongerReThemed) {
  // Declared outside the block so that it outlives the dialog, which is destroyed with the widget
  // still in it; the count can then be read afterwards.
  ThemedWidget widget;
  {
    qdn::pui::FloatingDialog dialog("Floating", qdn::aip::Size(200, 100));
    dialog.addWidget(&widget);
    notifyBrightness();
    EXPECT_EQ(widget.changes, 1);
  }
  // The dialog takes itself off the list when destroyed. A leftover entry would have the next
  // notification follow a dangling pointer.
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->uiGlobals->floatingDialogs.empty());
  notifyBrightness();
  EXPECT_EQ(widget.changes, 1);
}

TEST_F(PuiBrightnessTest, AThemeChangeReThemesTheWindowInTheNewColours) {
  // The host's own theme switch reaches the in-process layer only through
  // its notifier; the window's view and widgets repaint in the new theme
  // (see retheme-dark.png and retheme-light.png in the test's folder).
  vhost::Application::instance().setDarkTheme(true);
  qdn::pui::FloatingDialog dialog("Floating", qdn::aip::Size(200, 100));
  dialog.show();
  ThemedWidget widget;
  dialog.addWidget(&widget);
  HWND view = dialog.window()->nativeView()->GetSafeHwnd();
  pump();
  EXPECT_TRUE(winauto::saveWindowPng(view, qdntest::screenshotFile("retheme-dark.png")));
  // The widget covers x 10 to 90 and y 10 to 34, so the point (150, 80) lies on the bare
  // background of the 200 by 100 view.
  const uint32_t dark = winauto::windowPixel(view, 150, 80);
  vhost::Application::instance().setDarkTheme(false);
  notifyBrightness();
  // Repainting waits for the message loop; without this the pixel read below could still have the
  // old colour.
  pump();
  EXPECT_EQ(widget.changes, 1);
  EXPECT_TRUE(winauto::saveWindowPng(view, qdntest::screenshotFile("retheme-light.png")));
  // The view's background, away from the widget, takes the light theme's
  // colour: the old colour does not stay around the widget.
  const uint32_t light = winauto::windowPixel(view, 150, 80);
  EXPECT_NE(light, dark);
  // Compares one 8-bit channel. The inequality above would also pass for a darker colour, and this
  // one asks for a lighter one.
  EXPECT_GT(light & 0xFF, dark & 0xFF);
  dialog.removeWidget(&widget);
}

// A borderless panel shown while the theme changes: its widgets repaint in
// the new theme (a label's background takes the light theme's colour), and
// so does its frame.
TEST_F(PuiBrightnessTest, AShownBorderlessPanelRepaintsItsWidgetsInTheNewTheme) {
  vhost::Application::instance().setDarkTheme(true);
  qdn::pui::BorderlessPanel panel(false, qdn::aip::Point(10, 10), qdn::aip::Size(200, 100));
  qdn::pui::Label label(qdn::aip::Point(10, 10), 150, "Shown");
  panel.window()->addWidget(&label);
  panel.show(nullptr);
  pump();
  // The label and the panel are separate native windows, so the background and the frame are each
  // read from their own window, in its own coordinates.
  const HWND control = label.platformWidget()->GetSafeHwnd();
  const HWND window = panel.platformWindow()->GetSafeHwnd();
  // x 140 is 10 short of the right edge of the 150-wide label, so the point is meant to hit
  // background and not text.
  const uint32_t dark = winauto::windowPixel(control, 140, 7);
  // The corner pixel belongs to the frame, which the panel draws itself and which no widget
  // covers.
  const uint32_t darkFrame = winauto::windowPixel(window, 0, 0);
  vhost::Application::instance().setDarkTheme(false);
  notifyBrightness();
  pump();
  const uint32_t light = winauto::windowPixel(control, 140, 7);
  EXPECT_NE(light, dark);
  EXPECT_GT(light & 0xFF, dark & 0xFF) << "the label's background in the light theme";
  EXPECT_NE(winauto::windowPixel(window, 0, 0), darkFrame) << "the frame";
  panel.hide();
  // The label was declared after the panel and is destroyed before it, so it has to leave the
  // panel first.
  panel.window()->removeWidget(&label);
  // The application object is one shared instance, so the theme is put back to the dark one the
  // test began with.
  vhost::Application::instance().setDarkTheme(true);
}

}  // namespace
