// "AI URL Suite" of the simulated host: addresses are recorded, not opened.

#include <AIURL.h>

#include "vhApplication.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks that opening an address only adds it to the application's record and tells a listener,
// and that refusals are reported as false. Settings, record and listener sit in the shared
// application object, so the suite's answers follow whatever was last set there.
class AIURLTest : public vhtest::SuiteTest {
 protected:
  const AIURLSuite* urls = acquire<AIURLSuite>(kAIURLSuite, kAIURLSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
};

TEST_F(AIURLTest, OpenedAddressesAreRecordedInOrderAndReported) {
  std::vector<std::string> heard;
  // The listener captures a local vector by reference, so it may run only while that vector is in
  // scope.
  app.setURLListener([&heard](const std::string& url) { heard.push_back(url); });
  EXPECT_TRUE(urls->IsURLSuiteUsable());
  EXPECT_TRUE(urls->OpenURL("https://example.com/software/plugins/win/VORL23-30x64.zip"));
  EXPECT_TRUE(urls->OpenURL("https://example.com/help"));
  const std::vector<std::string> expected = {"https://example.com/software/plugins/win/VORL23-30x64.zip",
                                             "https://example.com/help"};
  EXPECT_EQ(app.openedURLs(), expected);
  EXPECT_EQ(heard, expected);
}

TEST_F(AIURLTest, AnUnusableOrFailingHostOpensNothing) {
  struct Row { bool usable; bool opens; size_t recorded; };
  // An unusable suite refuses before recording, hence 0. A usable one whose opening fails has
  // already recorded the attempt, hence 1, but the listener is not told in either case.
  for (const Row& row : {Row{false, true, 0}, Row{true, false, 1}}) {
    SCOPED_TRACE(row.usable);
    // Clears what the row before set up, so the counts belong to this row alone.
    app.reset();
    app.setURLOpening(row.usable, row.opens);
    std::vector<std::string> heard;
    app.setURLListener([&heard](const std::string& url) { heard.push_back(url); });
    EXPECT_EQ(bool(urls->IsURLSuiteUsable()), row.usable);
    EXPECT_FALSE(urls->OpenURL("https://example.com/"));
    EXPECT_EQ(app.openedURLs().size(), row.recorded);
    EXPECT_TRUE(heard.empty());
  }
}

TEST_F(AIURLTest, InjectedFailuresAnswerFalse) {
  host.failFunction(kAIURLSuite, kAIURLSuiteVersion, 0, kInjected, 1);
  EXPECT_FALSE(urls->IsURLSuiteUsable());
  host.failFunction(kAIURLSuite, kAIURLSuiteVersion, 1, kInjected, 1);
  EXPECT_FALSE(urls->OpenURL("https://example.com/"));
  // The injected failure was used up by the call before; this one is refused because the address
  // is null.
  EXPECT_FALSE(urls->OpenURL(nullptr));
  EXPECT_TRUE(app.openedURLs().empty());
}

}  // namespace
