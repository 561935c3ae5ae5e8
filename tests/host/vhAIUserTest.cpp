// "AI User Suite" of the simulated host: its progress window and the log of
// what was done with it.

#include <AIUser.h>

#include <string>
#include <vector>

#include "vhProgress.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;
using Lines = std::vector<std::string>;

// Drives the progress window through the user suite and compares its state, its log and what a
// listener hears. The calls return no error, so the shared progress object is the only place where
// their effect can be seen.
class AIUserTest : public vhtest::SuiteTest {
 protected:
  const AIUserSuite* user = acquire<AIUserSuite>(kAIUserSuite, kAIUserSuiteVersion);
  vhost::Progress& progress = vhost::Progress::instance();
};

TEST_F(AIUserTest, TheProgressWindowShowsWhileItsBarMovesAndLogsEachCall) {
  Lines heard;
  progress.setListener([&heard](const std::string& line) { heard.push_back(line); });
  // Setting the text alone does not open the window; the first update does.
  user->SetProgressText(ai::UnicodeString("Searching…", kAIUTF8CharacterEncoding));
  EXPECT_FALSE(progress.isOpen());
  user->UpdateProgress(0, 3);
  user->UpdateProgress(2, 3);
  EXPECT_TRUE(progress.isOpen());
  EXPECT_EQ(progress.text(), "Searching…");
  EXPECT_EQ(progress.current(), 2);
  EXPECT_EQ(progress.maximum(), 3);
  user->CloseProgress();
  // Closing twice is harmless, but the log tells the second close apart.
  user->CloseProgress();
  EXPECT_FALSE(progress.isOpen());
  const Lines expected = {"text: Searching…", "update: 0/3", "update: 2/3", "close", "close (not shown)"};
  EXPECT_EQ(progress.log(), expected);
  EXPECT_EQ(heard, expected);
}

TEST_F(AIUserTest, AFailingCallChangesNothingAndTheLogCanBeTurnedOff) {
  // Place 1 is UpdateProgress; the failing call neither opens the window nor writes a log line.
  host.failFunction(kAIUserSuite, kAIUserSuiteVersion, 1, kInjected, 1);
  user->UpdateProgress(1, 2);
  EXPECT_FALSE(progress.isOpen());
  EXPECT_EQ(progress.log(), Lines{});

  // Switching logging off silences the log, while the window goes on working.
  progress.setLogging(false);
  user->UpdateProgress(1, 2);
  user->CloseProgress();
  EXPECT_EQ(progress.log(), Lines{});
  EXPECT_FALSE(progress.isOpen());
}

}  // namespace
