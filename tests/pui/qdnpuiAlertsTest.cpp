// The standard alerts: the layout of icon, message and buttons, the
// localised button texts, the answers of each way out, the callbacks they
// take over, and what they do while the user interface is not available.

#include "qdnpuiAlerts.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WinMfcModalDialog.h"
#include "qdnTestGeometry.h"
#include "qdnTestWidgets.h"
#include "qdnaipLocalizer.h"
#include "qdnpuiButton.h"
#include "qdnpuiLabel.h"
#include "qdnpuiModalDialog.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWindow.h"

namespace {

using qdn::pui::Button;
using qdn::pui::Label;
using qdn::pui::ModalDialog;
using qdn::pui::Widget;
using qdntest::CountingCallback;
using Counting = qdntest::CountingUICallback;
namespace alerts = qdn::pui::alerts;

// What the running alert looked like.
struct Seen {
  // Entry k here and entry k of buttonFrames are the same button, because record() fills both in
  // one pass over a sorted list.
  std::vector<std::string> buttons;  // texts, left to right
  std::string message;
  std::vector<qdn::aip::Rect> buttonFrames;  // left to right
  qdn::aip::Rect messageFrame;
  qdn::aip::Rect iconFrame;
  // Stays false both when no label carries an image and when record() never ran, so a true value
  // also proves that the handler was reached.
  bool iconHasImage = false;
  std::string title;
  HWND owner = nullptr;
};

// An alert blocks its caller and is gone when the call returns, so a test cannot look at it
// afterwards. The fixture therefore installs a modal handler first: on the alert's first turn it
// copies what is shown into `seen`, then ends the run by the given answer, and the test compares
// `seen` once the call has returned.
class AlertsTest : public qdntest::UIToolkitTest {
 protected:
  void TearDown() override {
    // The installed handler holds `this` or a test's locals by reference, so it has to go before
    // the fixture does.
    winauto::setModalHandler(nullptr);
    UIToolkitTest::TearDown();
  }

  // Answers the next alert with `answer` after recording what it shows.
  void answerWith(std::function<void(HWND)> answer) {
    // record() appends to the button lists; without this reset, a test that answers several alerts
    // in a loop would find the earlier ones' buttons too.
    seen = Seen();
    // `answer` is captured by copy because the handler runs later, after this function has
    // returned.
    winauto::setModalHandler([this, answer](HWND window, int call) {
      // The handler is called again on later turns of the same run. Acting on turn 0 alone keeps
      // the buttons from being listed twice and the answer from being given twice.
      if (call != 0) return;
      // Recorded before answering, since the answer may end the run and with it the widgets that
      // are read.
      record(window);
      answer(window);
    });
  }

  void record(HWND window) {
    // Takes the last listed modal dialog to be the running alert. The list must not be empty:
    // back() on an empty vector is undefined.
    ModalDialog* dialog = qdn::pui::uiGlobals()->modalDialogs.back();
    seen.title = dialog->title();
    winauto::WindowInfo info;
    if (winauto::windowInfo(window, info)) seen.owner = info.owner;
    std::vector<Button*> buttons;
    for (Widget* widget : dialog->contentWindow()->widgets()) {
      if (auto* button = dynamic_cast<Button*>(widget)) buttons.push_back(button);
      if (auto* label = dynamic_cast<Label*>(widget)) {
        // Icon and message are both labels; having an image is what tells them apart.
        if (label->hasImage()) {
          seen.iconFrame = label->frame();
          seen.iconHasImage = true;
        } else {
          seen.message = label->text();
          seen.messageFrame = label->frame();
        }
      }
    }
    // The window's widget list promises no left-to-right order, so the buttons are sorted by x. In
    // a question the cancel button at 306 then comes before the default one at 396.
    std::sort(buttons.begin(), buttons.end(),
              [](Button* a, Button* b) { return a->frame().origin.x < b->frame().origin.x; });
    for (Button* button : buttons) {
      seen.buttons.push_back(button->text());
      seen.buttonFrames.push_back(button->frame());
    }
  }

  static void pressEscape(HWND window) {
    // pressKey() names no window, so the alert is made the active one first for the key to reach
    // it.
    if (::GetActiveWindow() != window) ::SetActiveWindow(window);
    winauto::pressKey(VK_ESCAPE);
  }

  Seen seen;
};

TEST_F(AlertsTest, AnAlertShowsTheIconTheMessageAndTheLocalisedOKButtonAtTheBottomRight) {
  answerWith([](HWND window) { EXPECT_TRUE(winauto::pressButton(window, "OK")); });
  alerts::alert("The search found 3 text frames.");
  EXPECT_EQ(seen.title, "Adobe Illustrator");
  EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(seen.message, "The search found 3 text frames.");
  EXPECT_TRUE(seen.iconHasImage);
  // The expected height is measured with the label's own width and size, so the test does not
  // depend on the metrics of the installed font.
  const double h = qdn::pui::TextWidget::measureTextHeight(seen.message, 408, 12);
  EXPECT_TRUE(isRect(seen.messageFrame, 68, 14, 408, h));
  ASSERT_EQ(seen.buttonFrames.size(), 1u);
  // The content is 496 wide and h + 45 high, plus the 60 of the button row.
  const double frame = ::GetSystemMetrics(SM_CXDLGFRAME);
  // A standard button is 80 wide, so 396 puts its right edge at 476, 20 short of the content's
  // 496.
  EXPECT_EQ(seen.buttonFrames[0].origin.x, 396);
  // This comes to h + 65 - frame: a message 15 high with a dialog frame of 3 puts the button at
  // 77.
  EXPECT_EQ(seen.buttonFrames[0].origin.y, h + 45 + 60 - 40 - frame);
  EXPECT_EQ(seen.iconFrame.origin.y, 16);
  EXPECT_TRUE(qdn::pui::uiGlobals()->modalDialogs.empty()) << "the alert is taken apart before it returns";
}

TEST_F(AlertsTest, LineEndsOfTheMessageBecomeLineFeeds) {
  answerWith([](HWND window) { winauto::pressDefault(window); });
  alerts::alert("one\r\ntwo\rthree");
  // The pair "\r\n" gives one line feed, not two, and a lone "\r" gives one as well.
  EXPECT_EQ(seen.message, "one\ntwo\nthree");
}

// Without a text for the OK key the alert would have no button at all and
// could be ended only from the keyboard: it falls back to the English text.
TEST_F(AlertsTest, AnAlertAlwaysHasAButtonEvenWhenTheLocalizerHasNoOKText) {
  qdn::aip::Localizer* localizer = qdn::aip::Localizer::instance();
  ASSERT_NE(localizer, nullptr);
  // Both the entry for the host's language and the default locale's are removed. The assertion
  // below proves that a lookup now finds nothing, so the "OK" seen later can only be the fallback.
  localizer->removeString(qdn::aip::kOKBtnTextKey, qdn::aip::localeForLanguage(qdn::aip::hostUILanguage()));
  localizer->removeString(qdn::aip::kOKBtnTextKey, qdn::aip::Localizer::kDefaultLocale);
  ASSERT_EQ(localizer->text(qdn::aip::kOKBtnTextKey), "");
  answerWith([](HWND window) { EXPECT_TRUE(winauto::pressButton(window, "OK")); });
  alerts::alert("No text for OK");
  EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
}

TEST_F(AlertsTest, AQuestionAnswersByTheWayItEndedAndRunsTheButtonsCallbacks) {
  struct Row {
    const char* name;
    std::function<void(HWND)> answer;
    // 3 is the default button's answer and 2 the cancel button's; Enter and Escape give the same
    // numbers as the buttons they stand for.
    int result;
    int defaultCalls, cancelCalls;
  };
  const std::vector<Row> rows = {
      {"Yes", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Yes")); }, 3, 1, 0},
      {"No", [](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "No")); }, 2, 0, 1},
      {"Enter", [](HWND w) { winauto::pressDefault(w); }, 3, 1, 0},
      {"Escape", [](HWND w) { pressEscape(w); }, 2, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Fresh counts for each row, declared outside the callbacks so that they can still be read
    // after those are deleted.
    CountingCallback::Counts yes, no;
    answerWith(row.answer);
    EXPECT_EQ(alerts::question("Replace the file?", "Yes", new Counting(yes), "No", new Counting(no)), row.result);
    // The default button is passed first but stands rightmost, so the order on screen is the
    // reverse of the arguments.
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(yes.calls, row.defaultCalls);
    EXPECT_EQ(no.calls, row.cancelCalls);
    // Each given callback, and the dialog's clone of it, is deleted.
    EXPECT_EQ(yes.deletions, 2);
    EXPECT_EQ(no.deletions, 2);
  }
}

TEST_F(AlertsTest, TheOtherButtonEndsTheAlertWithAnswer1AndItsCallbackStaysTheCallers) {
  CountingCallback::Counts other;
  // On the stack, so it must not be deleted by showAlert(). The count of 0 below also shows that
  // no clone of it was made and deleted, unlike with the other two callbacks.
  Counting callback(other);
  answerWith([](HWND w) { EXPECT_TRUE(winauto::pressButton(w, "Later")); });
  EXPECT_EQ(alerts::showAlert("Save?", "Save", nullptr, "Cancel", nullptr, "Later", &callback), 1);
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"Later", "Cancel", "Save"}));
  EXPECT_EQ(other.calls, 1);
  EXPECT_EQ(other.deletions, 0);
  ASSERT_EQ(seen.buttonFrames.size(), 3u);
  // 90 points left of the cancel button, on its line.
  EXPECT_EQ(seen.buttonFrames[0].origin.x, seen.buttonFrames[1].origin.x - 90);
  EXPECT_EQ(seen.buttonFrames[0].origin.y, seen.buttonFrames[1].origin.y);
}

TEST_F(AlertsTest, ButtonsWidenToTheirTextKeepingTheirRightEdges) {
  const std::string longText = "Replace all of them now";
  answerWith([](HWND w) { winauto::pressDefault(w); });
  alerts::question("One line.", longText, "Keep");
  ASSERT_EQ(seen.buttonFrames.size(), 2u);
  // A caption is one line: measured for the button's own height.
  const double wanted = Button::measureTextWidth(longText, 21, 12);
  ASSERT_GT(wanted, 80) << "the text must be wider than a standard button";
  const double growth = wanted - 80;
  const qdn::aip::Rect& defaultFrame = seen.buttonFrames[1];
  const qdn::aip::Rect& cancelFrame = seen.buttonFrames[0];
  EXPECT_EQ(defaultFrame.size.width, wanted);
  // If the text wants 130, the growth is 50: the button starts at 346 and still ends at 476.
  EXPECT_EQ(defaultFrame.origin.x, 396 - growth);
  EXPECT_EQ(defaultFrame.origin.x + defaultFrame.size.width, 476) << "the right edge stays";
  const double cancelGrowth = std::max(0.0, Button::measureTextWidth("Keep", 21, 12) - 80);
  // The cancel button is pushed left by the default button's growth and then widens to the left by
  // its own. With a growth of 50 and a "Keep" that fits in 80, it starts at 256 and ends at 336,
  // 10 clear of the default button.
  EXPECT_EQ(cancelFrame.origin.x, 306 - growth - cancelGrowth);
}

// However tall the message, each button is as wide as its text on one line,
// and the buttons stay clear of each other.
TEST_F(AlertsTest, ButtonTextsKeepTheirSingleLineWidthWhateverTheMessagesHeight) {
  const std::string defaultText = "Select every frame", cancelText = "Don't Show Again", otherText = "Later";
  struct Row {
    const char* name;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"one line", "Overflowing frames were found."},
      {"three lines", "Overflowing frames were found.\nThey are in two documents.\nSelect them now?"},
      {"six lines", "One.\nTwo.\nThree.\nFour.\nFive.\nSix."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CountingCallback::Counts counts;
    Counting other(counts);
    answerWith([](HWND w) { winauto::pressDefault(w); });
    EXPECT_EQ(alerts::showAlert(row.message, defaultText, nullptr, cancelText, nullptr, otherText, &other), 3);
    ASSERT_EQ(seen.buttons, (std::vector<std::string>{otherText, cancelText, defaultText}));
    for (size_t k = 0; k < 3; ++k) {
      SCOPED_TRACE(seen.buttons[k]);
      // Single-line width plus 20: no height budget to share out.
      EXPECT_GE(seen.buttonFrames[k].size.width, Button::measureTextWidth(seen.buttons[k], 0, 12));
    }
    auto right = [](const qdn::aip::Rect& r) { return r.origin.x + r.size.width; };
    EXPECT_LE(right(seen.buttonFrames[1]), seen.buttonFrames[2].origin.x) << "cancel clear of default";
    EXPECT_LE(right(seen.buttonFrames[0]), seen.buttonFrames[1].origin.x) << "other clear of cancel";
    EXPECT_EQ(right(seen.buttonFrames[2]), 476) << "the default button keeps its right edge";
  }
}

TEST_F(AlertsTest, AnAlertFromARunningDialogBelongsToThatDialog) {
  ModalDialog outer("Outer", qdn::aip::Size(300, 200));
  // Read before show(), because the handler tells the outer dialog from the alert by this handle.
  HWND outerWindow = outer.peer()->GetSafeHwnd();
  HWND alertOwner = nullptr;
  int answer = 0;
  // One handler serves two nested runs. The outer dialog's turn 0 opens the alert, which calls
  // this handler again with its own window and its own turn 0; only after "No" ends the alert does
  // question() return and the outer dialog get its default press.
  winauto::setModalHandler([&](HWND window, int call) {
    if (call != 0) return;
    if (window == outerWindow) {
      answer = alerts::question("Inner?", "Yes", "No");
      winauto::pressDefault(window);
    } else {
      winauto::WindowInfo info;
      if (winauto::windowInfo(window, info)) alertOwner = info.owner;
      winauto::pressButton(window, "No");
    }
  });
  outer.show();
  EXPECT_EQ(alertOwner, outerWindow);
  EXPECT_EQ(answer, 2);
}

TEST_F(AlertsTest, WithoutTheUserInterfaceNothingIsShownAndTheAlertsDeleteTheCallbacksTheyOwn) {
  qdn::pui::uiGlobals()->uiAvailable = false;
  bool shown = false;
  // Should a window show after all, it is ended at once, so the test fails on `shown` instead of
  // waiting forever.
  winauto::setModalHandler([&](HWND window, int) {
    shown = true;
    winauto::pressDefault(window);
  });
  CountingCallback::Counts yes, no, kept;
  alerts::alert("Nothing");
  // A question has no third button, so 1 cannot be a button's answer here: it means that nothing
  // was shown.
  EXPECT_EQ(alerts::question("Q", "Yes", new Counting(yes), "No", new Counting(no)), 1);
  // One deletion, not the two of a question that was shown: no dialog was built, so there was no
  // clone.
  EXPECT_EQ(yes.deletions, 1);
  EXPECT_EQ(no.deletions, 1);
  EXPECT_EQ(yes.calls + no.calls, 0);
  // showAlert owns its default and cancel callbacks shown or not; the other
  // one stays the caller's.
  CountingCallback::Counts first, second;
  Counting other(kept);
  // Here 1 is also the answer of the "Later" button; only the callback count of 0 below tells the
  // two cases apart.
  EXPECT_EQ(alerts::showAlert("S", "OK", new Counting(first), "No", new Counting(second), "Later", &other), 1);
  EXPECT_EQ(first.deletions, 1);
  EXPECT_EQ(second.deletions, 1);
  EXPECT_EQ(kept.deletions, 0);
  EXPECT_EQ(first.calls + second.calls + kept.calls, 0);
  EXPECT_FALSE(shown);
  qdn::pui::uiGlobals()->uiAvailable = true;
}

TEST_F(AlertsTest, AnAlertWithoutButtonsEndsWithEnterOrEscape) {
  for (const auto& [key, result] : {std::pair<int, int>{VK_RETURN, 3}, std::pair<int, int>{VK_ESCAPE, 2}}) {
    SCOPED_TRACE(key);
    // The init-capture is needed because a structured binding cannot be captured by its plain name
    // before C++20.
    answerWith([key = key](HWND w) {
      if (::GetActiveWindow() != w) ::SetActiveWindow(w);
      winauto::pressKey(key);
    });
    // An empty text makes no button, yet Enter still answers as the default button would and
    // Escape as the cancel button would.
    EXPECT_EQ(alerts::showAlert("Keys only", "", nullptr, "", nullptr, "", nullptr), result);
    EXPECT_TRUE(seen.buttons.empty());
  }
}

}  // namespace
