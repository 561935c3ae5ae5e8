// The host quitting inside a modal dialog that a client callback shows (a
// menu command's): through the shutdown notification and the message, or
// by the message alone. The user then ends the dialog by each of its
// buttons: the run ends, and no client code runs once the plug-in has
// shut down. Also a widget being edited as the host quits, and a running
// dialog shown again from its own run.

#include <gtest/gtest.h>
#include <AINotifier.h>
#include <afxwin.h>
#include <windows.h>
#include <winauto.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnTestTreeRows.h"
#include "qdnTestUINames.h"
#include "qdncoreAlerts.h"
#include "qdncoreButton.h"
#include "qdncoreColumnEntry.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreFloatingDialog.h"
#include "qdncoreListEntry.h"
#include "qdncoreMenuItem.h"
#include "qdncoreModalDialog.h"
#include "qdncorePlugin.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"
#include "qdncoreSlider.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "vhLifeCycle.h"
#include "vhMenus.h"
#include "vhDialogs.h"
#include "vhNotifiers.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {
namespace qdncoreModalQuitTest {

using namespace qdntest::uinames;
using qdntest::ActionCallback;

// How the user ends the dialog once the host quit.
struct Ending {
  const char* name;
  std::function<void(HWND)> end;
};

const std::vector<Ending>& endings() {
  static const std::vector<Ending> all = {
      {"Enter", [](HWND) { winauto::pressKey(VK_RETURN); }},
      {"Escape", [](HWND) { winauto::pressKey(VK_ESCAPE); }},
      {"CloseBox", [](HWND dialog) { ::PostMessageW(dialog, WM_CLOSE, 0, 0); }},
      {"ClientsButton",
       [](HWND dialog) {
         if (!winauto::pressButton(dialog, "Mine")) ::PostMessageW(dialog, WM_CLOSE, 0, 0);
       }},
  };
  return all;
}

// The host's messages go to this program's entry point.
class QuittingPlugin : public qdntest::CorePlugin {
 protected:
  void SetUp() override {
    CorePlugin::SetUp();
    host().setEntryOverride(&PluginMain);
  }
  void TearDown() override {
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }
};

// Rows: the ending, and whether the shutdown notification came first.
class ModalQuit : public QuittingPlugin, public testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(ModalQuit, AButtonRunAfterTheHostQuitRunsNoClientCode) {
  const Ending& ending = endings()[std::get<0>(GetParam())];
  const bool notified = std::get<1>(GetParam());
  std::vector<std::string> ran;
  bool quitted = false;
  const ActionCallback ok([&] { ran.push_back("OK"); });
  const ActionCallback cancel([&] { ran.push_back("Cancel"); });
  const ActionCallback mine([&] { ran.push_back("Mine"); });
  auto dialog = std::make_unique<qdn::core::ModalDialog>("Quitting", qdn::core::Size(240, 120),
                                                         qdn::core::ModalDialog::ButtonOptions(true, &ok, true),
                                                         qdn::core::ModalDialog::ButtonOptions(true, &cancel, true));
  auto button = std::make_unique<qdn::core::Button>(qdn::core::Point(20, 20), "Mine", 80);
  button->setClickCallback(&mine);
  dialog->addWidget(*button);
  int showings = 0;
  const ActionCallback show([&] {
    ++showings;
    dialog->show();
  });
  auto item = std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, "Quitting...", show);
  // The client lets go of its handles in its shutdown callback, as the
  // product does when the host quits.
  plugin().setShutdownCallback(ActionCallback([&] {
    item.reset();
    button.reset();
    dialog.reset();
  }));
  winauto::setModalHandler([&](HWND window, int call) {
    if (call == 0) {
      quitted = true;
      if (notified) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
      host().shutdown();
    }
    if (!::IsWindow(window)) return;
    // Past the first answer the run is closed, so that a button that fails
    // to end it cannot hold the test.
    if (call == 0)
      ending.end(window);
    else
      ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  EXPECT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Quitting...", chosen, problem)) << problem;
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(showings, 1);
  EXPECT_TRUE(quitted);
  EXPECT_FALSE(dialog) << "the shutdown callback ran";
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(ran, std::vector<std::string>{}) << "no client code ran once the host quit";
  // The host's shutdown message deleted the plug-in object.
  releasePlugin();
}

std::string rowName(const testing::TestParamInfo<std::tuple<size_t, bool>>& info) {
  return std::string(endings()[std::get<0>(info.param)].name) + (std::get<1>(info.param) ? "Notified" : "ByMessage");
}

INSTANTIATE_TEST_SUITE_P(EveryEnding, ModalQuit,
                         testing::Combine(testing::Range<size_t>(0, 4), testing::Bool()), rowName);

// A client that keeps its dialog past the shutdown (it lets it go only once
// the showing returns): the host quitting inside it ends the run and hides
// the window at once, so that what the user then does there (a press, Tab,
// a repaint) reaches nothing, runs no client code and tells no failure.
// Rows: whether the shutdown notification came first.
class ModalQuitKept : public QuittingPlugin, public testing::WithParamInterface<bool> {};

TEST_P(ModalQuitKept, TheRunEndsAndItsWindowHidesAsThePluginShutsDown) {
  const bool notified = GetParam();
  std::vector<std::string> ran;
  const ActionCallback ok([&] { ran.push_back("OK"); });
  const ActionCallback cancel([&] { ran.push_back("Cancel"); });
  const ActionCallback mine([&] { ran.push_back("Mine"); });
  auto dialog = std::make_unique<qdn::core::ModalDialog>(
      "Quitting", qdn::core::Size(240, 120), qdn::core::ModalDialog::ButtonOptions(true, &ok, true),
      qdn::core::ModalDialog::ButtonOptions(true, &cancel, true));
  auto button = std::make_unique<qdn::core::Button>(qdn::core::Point(20, 20), "Mine", 80);
  button->setClickCallback(&mine);
  dialog->addWidget(*button);
  const ActionCallback show([&] {
    dialog->show();
    button.reset();
    dialog.reset();
  });
  auto item =
      std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, "Quitting...", show);
  plugin().setShutdownCallback(ActionCallback([&] { item.reset(); }));
  bool quitted = false;
  size_t quitAt = 0;
  bool shownAfterTheQuit = true;
  bool pressed = true;
  winauto::setModalHandler([&](HWND window, int call) {
    if (call > 0) {
      // A run the quit left going: closed, so that it cannot hold the test.
      ::PostMessageW(window, WM_CLOSE, 0, 0);
      return;
    }
    quitted = true;
    quitAt = winauto::debugOutput().size();
    if (notified) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
    host().shutdown();
    shownAfterTheQuit = ::IsWindowVisible(window) != FALSE;
    pressed = winauto::pressButton(window, "Mine");
    winauto::pressKey(VK_TAB);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  });
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  EXPECT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Quitting...", chosen, problem)) << problem;
  winauto::setModalHandler(nullptr);
  EXPECT_TRUE(quitted) << "the host quit inside the dialog";
  EXPECT_FALSE(shownAfterTheQuit);
  EXPECT_FALSE(pressed) << "no button is there to press";
  EXPECT_TRUE(winauto::modalWindows().empty());
  EXPECT_EQ(vhost::toldFailures(quitAt, "quit"), std::vector<std::string>{});
  EXPECT_EQ(ran, std::vector<std::string>{}) << "no client code ran once the host quit";
  EXPECT_FALSE(dialog) << "the client let it go once the showing returned";
  // The host's shutdown message deleted the plug-in object.
  releasePlugin();
}

INSTANTIATE_TEST_SUITE_P(BothQuits, ModalQuitKept, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Notified" : "ByMessage");
                         });

// --- A dialog shown again from its own run ------------------------------------------------

// A client callback of a running dialog that shows the same dialog again (a
// second answer of the same request): the showing returns at once, and the
// run the user sees goes on, its window up, and ends as the user ends it.
// (It used to run the dialog again inside its own run; once that inner run
// ended, the outer one went on with its window hidden.)
TEST_F(QuittingPlugin, ADialogShownAgainFromItsOwnRunIsNotRunInsideItself) {
  std::unique_ptr<qdn::core::ModalDialog> dialog;
  int showingsReturned = 0;
  const ActionCallback again([&] {
    dialog->show();
    ++showingsReturned;
  });
  dialog = std::make_unique<qdn::core::ModalDialog>("Again", qdn::core::Size(240, 120),
                                                    qdn::core::ModalDialog::ButtonOptions(true, nullptr, true),
                                                    qdn::core::ModalDialog::ButtonOptions());
  qdn::core::Button button(qdn::core::Point(20, 20), "Again", 80);
  button.setClickCallback(&again);
  dialog->addWidget(button);
  int runs = 0;
  bool upAfterTheShowing = false;
  winauto::setModalHandler([&](HWND window, int call) {
    if (call == 0) ++runs;
    if (call == 0 && runs == 1) {
      winauto::pressButton(window, "Again");
      upAfterTheShowing = ::IsWindowVisible(window) != FALSE;
      winauto::pressKey(VK_RETURN);
      return;
    }
    ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  dialog->show();
  winauto::setModalHandler(nullptr);
  EXPECT_EQ(runs, 1) << "one run of the dialog";
  EXPECT_EQ(showingsReturned, 1);
  EXPECT_TRUE(upAfterTheShowing);
  EXPECT_EQ(dialog->dismissButton(), 1) << "the run the user saw ended on Enter";
  EXPECT_TRUE(winauto::modalWindows().empty());
  dialog.reset();
}

// --- A widget being edited as the host quits ---------------------------------------------

std::string titleOf(HWND window) {
  winauto::WindowInfo info;
  winauto::windowInfo(window, info);
  return info.text;
}

HWND controlOf(const qdn::core::Widget& widget) {
  CWnd* peer = widget.platformWidget();
  return peer ? peer->GetSafeHwnd() : nullptr;
}

// A widget kind the user edits: made with the client's callback set on
// the events that tell of the edit, then focused and changed as the user
// does (the change not yet committed where the kind commits on leaving).
struct EditedKind {
  const char* name;
  std::function<qdn::core::Widget*(const qdn::core::Callback&)> make;
  std::function<void(HWND control)> edit;
};

void clickAndType(HWND control) {
  winauto::click(control);
  pumpInput();
  winauto::typeText("x");
  pumpInput();
}

const std::vector<EditedKind>& editedKinds() {
  using qdn::core::Point;
  using qdn::core::Rect;
  static const std::vector<EditedKind> all = {
      {"text field",
       [](const qdn::core::Callback& told) {
         auto* field = new qdn::core::TextField(Point(10, 10), "Text", 120);
         field->setValueChangedCallback(&told);
         return field;
       },
       clickAndType},
      {"text view",
       [](const qdn::core::Callback& told) {
         auto* view = new qdn::core::TextView(Rect(10, 10, 160, 60), "Text", true);
         view->setValueChangedCallback(&told);
         return view;
       },
       clickAndType},
      {"combo box",
       [](const qdn::core::Callback& told) {
         auto* combo = new qdn::core::ComboBox(Rect(10, 10, 120, 22), {qdn::core::PopupEntry("a", "Alpha")});
         combo->setValueChangedCallback(&told);
         return combo;
       },
       clickAndType},
      {"slider",
       [](const qdn::core::Callback&) { return new qdn::core::Slider(Rect(10, 10, 120, 20), 0.5); },
       [](HWND control) {
         winauto::click(control);
         pumpInput();
         winauto::pressKey(VK_END);
         pumpInput();
       }},
      {"custom widget",
       [](const qdn::core::Callback&) { return new qdn::core::CustomWidget(Rect(10, 10, 100, 60)); },
       [](HWND control) {
         winauto::click(control);
         pumpInput();
       }},
      {"column view with an edit open",
       [](const qdn::core::Callback& told) {
         auto* view = new qdn::core::ColumnView(Rect(10, 10, 240, 120), {"Name", "Note"}, true, {80, 120});
         view->setEntries({qdn::core::ColumnEntry("a", {qdn::core::ColumnEntry::Cell("Apple"),
                                                         qdn::core::ColumnEntry::Cell("note")},
                                                  {}, true, {false, true})});
         view->setCellEditCallback(&told);
         return view;
       },
       [](HWND control) {
         const POINT p = qdntest::listCellCentre(control, 0, 1);
         winauto::doubleClick(control, p.x, p.y);
         pumpInput();
         winauto::typeText("more");
         pumpInput();
       }},
  };
  return all;
}

// Rows: the kind, whether its window is a floating dialog (else a modal
// dialog shown by a menu command), whether the shutdown notification came
// first. The client keeps its window and widget past its shutdown callback,
// which deletes the settings its callbacks store into; they record, check
// with an alert and store. The host quits with the widget focused and
// changed: once the shutdown callback returned, none of them runs (they
// used to, as the toolkit's shutdown took the focus from the widget: the
// alert showed during the quit and the store ended the process).
class EditingQuit : public QuittingPlugin,
                    public testing::WithParamInterface<std::tuple<size_t, bool, bool>> {};

TEST_P(EditingQuit, NoClientCallbackRunsOnceItsShutdownCallbackReturned) {
  const EditedKind& kind = editedKinds()[std::get<0>(GetParam())];
  const bool floating = std::get<1>(GetParam());
  const bool notified = std::get<2>(GetParam());
  std::vector<std::string> ran;
  std::vector<std::string> alerts;
  bool quitting = false;
  bool shutdownCallbackReturned = false;
  auto settings = std::make_unique<std::vector<std::string>>();
  auto told = [&](const char* what) {
    return ActionCallback([&, what] {
      ran.push_back(std::string(what) + (shutdownCallbackReturned ? " after the shutdown callback" : ""));
      if (!quitting) return;
      qdn::core::alerts::message(std::string("Check the ") + what);
      settings->push_back(what);
    });
  };
  const ActionCallback changed = told("changed");
  const ActionCallback blurred = told("blurred");
  std::unique_ptr<qdn::core::Widget> widget(kind.make(changed));
  widget->setBlurCallback(blurred);
  std::unique_ptr<qdn::core::ModalDialog> modal;
  std::unique_ptr<qdn::core::FloatingDialog> floatingDialog;
  if (floating) {
    floatingDialog = std::make_unique<qdn::core::FloatingDialog>("Form", qdn::core::Size(300, 200));
    floatingDialog->addWidget(*widget);
  } else {
    modal = std::make_unique<qdn::core::ModalDialog>("Form", qdn::core::Size(300, 200));
    modal->addWidget(*widget);
  }
  std::unique_ptr<qdn::core::MenuItem> item;
  plugin().setShutdownCallback(ActionCallback([&] {
    item.reset();
    settings.reset();
    shutdownCallbackReturned = true;
  }));
  const auto editAndQuit = [&] {
    kind.edit(controlOf(*widget));
    quitting = true;
    if (notified) vhost::Notifiers::instance().notify(kAIApplicationShutdownNotifier);
    host().shutdown();
  };
  bool quitted = false;
  winauto::setModalHandler([&](HWND window, int call) {
    if (call == 0 && !quitted && titleOf(window) == "Form") {
      quitted = true;
      editAndQuit();
      return;
    }
    if (call == 0 && titleOf(window) != "Form") alerts.push_back(vhost::dialogMessage(window));
    // Past its first answer a run is closed, so that none holds the test.
    if (::IsWindow(window)) ::PostMessageW(window, WM_CLOSE, 0, 0);
  });
  // A menu command shows the window; the client lets go of it once the
  // showing returns (the host quit meanwhile).
  item = std::make_unique<qdn::core::MenuItem>(qdn::core::BuiltinMenuGroupObjectUtilities, "Form...",
                                               ActionCallback([&] {
                                                 if (floating) {
                                                   floatingDialog->show();
                                                   quitted = true;
                                                   editAndQuit();
                                                 } else {
                                                   modal->show();
                                                 }
                                                 pumpInput();
                                                 widget.reset();
                                                 modal.reset();
                                                 floatingDialog.reset();
                                               }));
  AIMenuItemHandle chosen = nullptr;
  std::string problem;
  EXPECT_TRUE(vhost::Menus::instance().choose("Object Utilities", "Form...", chosen, problem)) << problem;
  pumpInput();
  winauto::setModalHandler(nullptr);
  EXPECT_TRUE(quitted);
  EXPECT_TRUE(shutdownCallbackReturned);
  for (const std::string& line : ran)
    EXPECT_EQ(line.find("after the shutdown callback"), std::string::npos) << line;
  EXPECT_EQ(alerts, std::vector<std::string>{}) << "no alert during the quit";
  EXPECT_TRUE(winauto::modalWindows().empty());
  releasePlugin();
}

std::string editingRowName(const testing::TestParamInfo<std::tuple<size_t, bool, bool>>& info) {
  std::string name = editedKinds()[std::get<0>(info.param)].name;
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (c == ' ') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out + (std::get<1>(info.param) ? "Floating" : "Modal") + (std::get<2>(info.param) ? "Notified" : "ByMessage");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EditingQuit,
                         testing::Combine(testing::Range<size_t>(0, 6), testing::Bool(), testing::Bool()),
                         editingRowName);

}  // namespace qdncoreModalQuitTest
}  // namespace
