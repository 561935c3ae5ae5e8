// Modal dialogs built through the UI API's handles, end to end: the test
// product in the real test plug-in builds the dialog its configuration
// describes from a menu command in the simulated host; the test ends it the
// way a user would through the Windows layer's automation, reads what the
// product recorded, and saves pictures at UI scales 1 and 2 in both themes.

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qdnTestPluginWindows.h"
#include "qdnTestProduct.h"
#include "vhApplication.h"

namespace {

using qdntest::TestProduct;
using Events = std::vector<std::string>;

constexpr int32_t kShownDismissing = kVTPButtonShown | kVTPButtonDismisses;

class DialogEndToEndTest : public qdntest::PluginWindows {
 protected:
  DialogEndToEndTest() : PluginWindows(kVTPMenuDialog) {}

  // Loads the plug-in afresh with the dialog's configuration and starts it
  // in the host's UI scale and theme.
  void load(int32_t defaultButton, uint32_t widgets, double scale = 1.0, bool dark = true, double height = 140) {
    reload(scale, dark);
    TestProduct::setDialog("Test dialog", 300, height, defaultButton, kShownDismissing, widgets);
    start();
  }

  // Chooses "Test Dialog"; `answer` runs once the dialog is up (and again
  // each time its loop is idle, with the number of earlier calls).
  static void chooseDialog(std::function<void(HWND, int)> answer) {
    winauto::setModalHandler(answer);
    choose("Test Dialog");
    winauto::setModalHandler(nullptr);
  }

  // Chooses "Test Dialog", clicks the controls of `texts` in order once it
  // is up, and cancels it when its loop is idle again.
  static void chooseDialogClicking(const std::vector<std::string>& texts) {
    chooseDialog([&](HWND window, int call) {
      if (call == 0) {
        for (const std::string& text : texts) EXPECT_TRUE(winauto::click(control(window, text))) << text;
      } else if (call == 1) {
        EXPECT_TRUE(winauto::pressButton(window, "Cancel"));
      }
    });
  }
  // Shows the dialog of `widgets`, `height` points high, at UI scales 1
  // and 2 in both themes, saves each picture as
  // screenshots/NAME-scaleN[-light].png and cancels it with Escape; `check`
  // then looks at the dialog's client rectangle.
  void savePictures(const std::string& name, uint32_t widgets, double height,
                    const std::function<void(double scale, const RECT& client)>& check) {
    const std::filesystem::path folder = screenshots();
    for (double scale : {1.0, 2.0}) {
      for (bool dark : {true, false}) {
        const std::string picture = name + "-scale" + std::to_string(static_cast<int>(scale)) + (dark ? "" : "-light");
        SCOPED_TRACE(picture);
        load(kShownDismissing, widgets, scale, dark, height);
        const std::string file = (folder / (picture + ".png")).string();
        RECT client{};
        chooseDialog([&](HWND window, int call) {
          if (call != 0) return;
          ::GetClientRect(window, &client);
          EXPECT_TRUE(winauto::saveWindowPng(window, file));
          press(window, VK_ESCAPE);
        });
        EXPECT_TRUE(std::filesystem::exists(file));
        check(scale, client);
        // (A field that had the focus commits its value as the dialog goes.)
        Events ending;
        for (const std::string& event : TestProduct::eventsStartingWith("dialog"))
          if (event.rfind("dialog field", 0) != 0) ending.push_back(event);
        EXPECT_EQ(ending, (Events{"dialog cancel pressed", "dialog dismissButton 2"}));
        stop();
      }
    }
  }
  static void press(HWND window, int key) {
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    winauto::pressKey(key);
  }
  static HWND control(HWND dialog, const std::string& text) {
    const std::vector<HWND> found = winauto::findControls(dialog, "", text);
    return found.empty() ? nullptr : found.front();
  }
};

TEST_F(DialogEndToEndTest, EachWayOutGivesItsDismissButtonAndTheCallbacksThatRan) {
  struct Row {
    const char* name;
    int32_t defaultButton;
    std::function<void(HWND)> end;
    Events events;
  };
  const std::vector<Row> rows = {
      {"OK", kShownDismissing, [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "OK")); },
       {"dialog default pressed", "dialog dismissButton 1"}},
      {"Cancel", kShownDismissing, [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Cancel")); },
       {"dialog cancel pressed", "dialog dismissButton 2"}},
      {"Enter", kShownDismissing, [](HWND w) { press(w, VK_RETURN); },
       {"dialog default pressed", "dialog dismissButton 1"}},
      {"Escape", kShownDismissing, [](HWND w) { press(w, VK_ESCAPE); },
       {"dialog cancel pressed", "dialog dismissButton 2"}},
      {"dismiss from a button's callback", kShownDismissing,
       [](HWND w) { EXPECT_TRUE(winauto::click(control(w, "Dismiss"))); },
       {"dialog button Dismiss", "dialog dismissButton 0"}},
      {"a default button that does not dismiss, then Enter", kVTPButtonShown,
       [](HWND w) {
         EXPECT_TRUE(winauto::pressButton(w, "OK"));
         EXPECT_TRUE(::IsWindowVisible(w)) << "still open";
         press(w, VK_RETURN);
       },
       {"dialog default pressed", "dialog default pressed", "dialog dismissButton 1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    load(row.defaultButton, kVTPDialogButtons);
    std::string title;
    chooseDialog([&](HWND window, int call) {
      if (call != 0) return;
      winauto::WindowInfo info;
      if (winauto::windowInfo(window, info)) title = info.text;
      row.end(window);
    });
    EXPECT_EQ(title, "Test dialog");
    EXPECT_EQ(TestProduct::eventsStartingWith("dialog"), row.events);
    stop();
  }
}

TEST_F(DialogEndToEndTest, PicturesOfEveryKindOfButtonAndLabelAtUIScales1And2InBothThemes) {
  savePictures("dialog-gallery", kVTPDialogGallery, 180, [](double scale, const RECT& client) {
    EXPECT_EQ(client.right, static_cast<int>(300 * scale));
    EXPECT_EQ(client.bottom, static_cast<int>(240 * scale)) << "180 points and the 60-point button row";
  });
}

// --- Check boxes, boxes, dividers and radio buttons --------------------------------

TEST_F(DialogEndToEndTest, AClickOnACheckBoxTogglesItBeforeItsCallbackReadsTheState) {
  load(kShownDismissing, kVTPDialogChecks, 1.0, true, 200);
  // From mixed, unchecked and checked to checked, checked and unchecked;
  // then a click from code, which leaves the state.
  chooseDialogClicking({"Mixed", "Unchecked", "Checked", "Code click"});
  EXPECT_EQ(TestProduct::eventsStartingWith("dialog"),
            (Events{"dialog check Mixed 1", "dialog check Unchecked 1", "dialog check Checked 0",
                    "dialog check Unchecked 1", "dialog code click", "dialog cancel pressed",
                    "dialog dismissButton 2"}));
  stop();
}

TEST_F(DialogEndToEndTest, AClickOnARadioButtonTurnsItOnAndTheGroupsOtherOffBeforeItsCallback) {
  load(kShownDismissing, kVTPDialogChecks, 1.0, true, 200);
  // States read: "One at a time", then "All at once". The product let its
  // group handle go once the buttons were in it. "Choose all" turns "All
  // at once" on from code; a click on it then, while it is on, runs its
  // callback again.
  chooseDialogClicking({"All at once", "One at a time", "Choose all", "All at once"});
  EXPECT_EQ(TestProduct::eventsStartingWith("dialog"),
            (Events{"dialog radio All at once: 0 1", "dialog radio One at a time: 1 0", "dialog choose all: 0 1",
                    "dialog radio All at once: 0 1", "dialog cancel pressed", "dialog dismissButton 2"}));
  stop();
}

TEST_F(DialogEndToEndTest, PicturesOfCheckBoxesRadioButtonsABoxAndDividersAtUIScales1And2InBothThemes) {
  savePictures("dialog-checks", kVTPDialogChecks, 200, [](double, const RECT&) {});
}

// --- Text fields and text views --------------------------------------------------------

// The edit control of the dialog showing exactly `text`.
HWND edit(HWND dialog, const std::string& text) {
  for (HWND found : winauto::findControls(dialog, "Edit")) {
    winauto::WindowInfo info;
    if (winauto::windowInfo(found, info) && info.text == text) return found;
  }
  return nullptr;
}

// The events of the value callbacks of the field or view `name` (the first
// field has the focus when the dialog opens, and commits its value when it
// loses it), the standard buttons and the dialog's end.
Events fieldEvents(const std::string& name) {
  Events events;
  for (const std::string& event : TestProduct::eventsStartingWith("dialog"))
    if (event.rfind("dialog field " + name + " ", 0) == 0 || event.rfind("dialog dismissButton", 0) == 0 ||
        event.find("pressed") != std::string::npos)
      events.push_back(event);
  return events;
}

TEST_F(DialogEndToEndTest, TypingInAFieldGivesOneValueChangingWithItsKeyAndEnterPressesOK) {
  load(kShownDismissing, kVTPDialogFields, 1.0, true, 180);
  chooseDialog([](HWND window, int call) {
    if (call == 0) {
      EXPECT_TRUE(winauto::click(edit(window, "")));
      winauto::typeText("a");
    } else if (call == 1) {
      press(window, VK_RETURN);
    }
  });
  // Enter in a field of a modal dialog presses OK; the key gives no value
  // changed. The last key is empty once the callbacks are over.
  const Events events = fieldEvents("empty");
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "dialog field empty changing a a");
  EXPECT_EQ(std::count(events.begin(), events.end(), "dialog field empty changing a a"), 1);
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const std::string& e) { return e.rfind("dialog field empty changed \n", 0) == 0; }),
            0);
  EXPECT_NE(std::find(events.begin(), events.end(), "dialog default pressed"), events.end());
  EXPECT_EQ(events.back(), "dialog dismissButton 1");
  EXPECT_EQ(TestProduct::eventsStartingWith("dialog field last key kept"), Events{});
  stop();
}

TEST_F(DialogEndToEndTest, TabInAFieldGivesValueChangingThenMovesAlongTheTabOrderAndGivesValueChanged) {
  load(kShownDismissing, kVTPDialogFields, 1.0, true, 180);
  HWND focused = nullptr, second = nullptr;
  chooseDialog([&](HWND window, int call) {
    if (call == 0) {
      EXPECT_TRUE(winauto::click(edit(window, "30")));
      press(window, VK_TAB);
    } else if (call == 1) {
      focused = ::GetFocus();
      second = edit(window, "a\xC3\xA9" "cd");
      EXPECT_TRUE(winauto::pressButton(window, "Cancel"));
    }
  });
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(focused, second) << "the next field of the dialog's tab order";
  const Events events = fieldEvents("days");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "dialog field days changing \t 30");
  EXPECT_EQ(events[1], "dialog field days changed  30");
  stop();
}

TEST_F(DialogEndToEndTest, EnterInATextViewIsALineFeedDuringItsValueChanging) {
  load(kShownDismissing, kVTPDialogFields, 1.0, true, 180);
  chooseDialog([](HWND window, int call) {
    if (call == 0) {
      HWND view = edit(window, "one\r\ntwo\r\nthree");
      EXPECT_NE(view, nullptr);
      EXPECT_TRUE(winauto::click(view));
      winauto::pressKey(VK_RETURN);
    } else if (call == 1) {
      EXPECT_TRUE(winauto::pressButton(window, "Cancel"));
    }
  });
  const Events events = fieldEvents("notes");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events[0].rfind("dialog field notes changing \n ", 0), 0u) << events[0];
  EXPECT_EQ(std::count(events[0].begin(), events[0].end(), '\n'), 4) << "the key and three line breaks";
  EXPECT_EQ(events.back(), "dialog dismissButton 2");
  stop();
}

TEST_F(DialogEndToEndTest, PicturesOfTextFieldsAndTextViewsAtUIScales1And2InBothThemes) {
  savePictures("dialog-fields", kVTPDialogFields, 180, [](double, const RECT&) {});
}

}  // namespace
