// "AI Runtime Suite" of the simulated host.

#include <AIRuntime.h>

#include "vhApplication.h"
#include "vhObjects.h"
#include "vhSuiteTest.h"
#include "vhUnicodeStrings.h"

namespace {

using vhtest::kInjected;

// Sets the version, user name and organisation on the simulated application, then reads them back
// through the acquired runtime suite. The application is a shared singleton, so a value set in one
// step stays in force for the later steps of the same test.
class AIRuntimeTest : public vhtest::SuiteTest {
 protected:
  const AIRuntimeSuite* runtime = acquire<AIRuntimeSuite>(kAIRuntimeSuite, kAIRuntimeSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
  vhost::Objects& objects = vhost::Objects::instance();
};

TEST_F(AIRuntimeTest, VersionNumbersAreTheHostsSetting) {
  EXPECT_EQ(runtime->GetAppMajorVersion(), 30);
  EXPECT_EQ(runtime->GetAppMinorVersion(), 0);
  EXPECT_EQ(runtime->GetAppRevisionVersion(), 0);
  app.setHostVersion(25, 1, 3);
  EXPECT_EQ(runtime->GetAppMajorVersion(), 25);
  EXPECT_EQ(runtime->GetAppMinorVersion(), 1);
  EXPECT_EQ(runtime->GetAppRevisionVersion(), 3);
  // The third argument picks the function by its place in the suite and the last one limits the
  // failure to a single call. This getter returns the number itself and has no room for an error
  // code, so the failure shows as 0.
  host.failFunction(kAIRuntimeSuite, kAIRuntimeSuiteVersion, 11, kInjected, 1);
  EXPECT_EQ(runtime->GetAppMajorVersion(), 0);
}

TEST_F(AIRuntimeTest, TheUserAndOrganisationFillAHostString) {
  app.setUserName("Ana Lúcia");
  app.setUserOrganization("Kelmore");
  ai::UnicodeString name;
  // Starts with other text, so the check below shows that the call replaces the content and does
  // not append to it.
  ai::UnicodeString organization("old", kAIUTF8CharacterEncoding);
  ASSERT_EQ(runtime->GetUserName(name), kNoErr);
  ASSERT_EQ(runtime->GetUserOrganization(organization), kNoErr);
  EXPECT_EQ(vhost::stringText(name), "Ana Lúcia");
  EXPECT_EQ(vhost::stringText(organization), "Kelmore");
  // Place 16 is the organisation getter.
  host.failFunction(kAIRuntimeSuite, kAIRuntimeSuiteVersion, 16, kInjected, 1);
  ai::UnicodeString kept("kept", kAIUTF8CharacterEncoding);
  EXPECT_EQ(runtime->GetUserOrganization(kept), kInjected);
  EXPECT_EQ(vhost::stringText(kept), "kept");
}

}  // namespace
