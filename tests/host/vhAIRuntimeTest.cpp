// "AI Runtime Suite" of the simulated host.

#include <AIRuntime.h>

#include "vhApplication.h"
#include "vhObjects.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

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
  host.failFunction(kAIRuntimeSuite, kAIRuntimeSuiteVersion, 11, kInjected, 1);
  EXPECT_EQ(runtime->GetAppMajorVersion(), 0);
}

TEST_F(AIRuntimeTest, TheUserAndOrganisationFillAHostString) {
  app.setUserName("Ana Lúcia");
  app.setUserOrganization("Kelmore");
  AIUnicodeStringRef name = objects.newString();
  AIUnicodeStringRef organization = objects.newString("old");
  ASSERT_EQ(runtime->GetUserName(name), kNoErr);
  ASSERT_EQ(runtime->GetUserOrganization(organization), kNoErr);
  EXPECT_EQ(name->text, "Ana Lúcia");
  EXPECT_EQ(organization->text, "Kelmore");
  EXPECT_NE(runtime->GetUserName(nullptr), kNoErr);
  host.failFunction(kAIRuntimeSuite, kAIRuntimeSuiteVersion, 16, kInjected, 1);
  AIUnicodeStringRef empty = objects.newString();
  EXPECT_EQ(runtime->GetUserOrganization(empty), kInjected);
  EXPECT_EQ(empty->text, "");
}

}  // namespace
