// Alerts of the UI API, shown modally in the test's own process and
// answered through the Windows layer's automation.

#include "qdncoreAlerts.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <set>
#include <string>
#include <vector>

#include "qdnTestCorePlugin.h"
#include "qdnpuiUIGlobals.h"
#include "vhDialogs.h"

namespace {

// Fixture whose handler adds up what the alerts of a test showed. Nothing clears the two records
// between alerts, so a test with several compares their total.
class Alerts : public qdntest::CorePlugin {
 protected:
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it goes before the fixture does.
    winauto::setModalHandler(nullptr);
    CorePlugin::TearDown();
  }

  // Answers every alert by pressing `button` (empty: Enter; "Escape":
  // Escape), recording its message and the texts of its controls.
  void answerWith(const std::string& button) {
    winauto::setModalHandler([this, button](HWND dialog, int call) {
      // Later calls return at once, so an alert is recorded and answered on call 0 alone.
      if (call != 0) return;
      shown.push_back(vhost::dialogMessage(dialog));
      for (HWND control : winauto::findControls(dialog, "")) {
        winauto::WindowInfo info;
        if (winauto::windowInfo(control, info) && ::IsWindowVisible(control) && !info.text.empty())
          texts.insert(info.text);
      }
      if (button.empty())
        winauto::pressDefault(dialog);
      else if (button == "Escape") {
        // pressKey names no window, so the dialog is made the active one first to get the key.
        if (::GetActiveWindow() != dialog) ::SetActiveWindow(dialog);
        winauto::pressKey(VK_ESCAPE);
      }
      else
        winauto::pressButton(dialog, button);
    });
  }

  std::vector<std::string> shown;
  std::set<std::string> texts;
};

TEST_F(Alerts, AMessageShowsItsLinesWithTheLocalisedOKButton) {
  answerWith("OK");
  qdn::core::alerts::message("one\r\ntwo\rthree");
  EXPECT_EQ(shown, std::vector<std::string>{"one\ntwo\nthree"});
  EXPECT_EQ(texts, (std::set<std::string>{"one\ntwo\nthree", "OK"}));
}

TEST_F(Alerts, AQuestionAnswersWhichButtonEndedIt) {
  const struct {
    const char* press;
    // The empty text presses Enter and gives 3 as Yes does; Escape gives 2 as No does.
    int32_t result;
  } rows[] = {{"Yes", 3}, {"", 3}, {"No", 2}, {"Escape", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.press);
    answerWith(row.press);
    EXPECT_EQ(qdn::core::alerts::question("Replace it?", "Yes", "No"), row.result);
  }
  // The list keeps all four repeats, while the set folds the equal texts of the four dialogs into
  // three.
  EXPECT_EQ(shown, std::vector<std::string>(4, "Replace it?"));
  EXPECT_EQ(texts, (std::set<std::string>{"Replace it?", "Yes", "No"}));
}

TEST_F(Alerts, WithoutAUserInterfaceNothingIsShown) {
  answerWith("");
  qdn::pui::uiGlobals()->uiAvailable = false;
  qdn::core::alerts::message("unseen");
  // 1 is neither button's answer, which is 3 or 2, so a caller can tell that nobody was asked.
  EXPECT_EQ(qdn::core::alerts::question("unseen", "Yes", "No"), 1);
  qdn::pui::uiGlobals()->uiAvailable = true;
  EXPECT_TRUE(shown.empty());
}

}  // namespace
