// "SP Access Suite" of the simulated host: locks against unloading.

#include <SPAccess.h>

#include "vhApplication.h"
#include "vhSuiteTest.h"

namespace {

using vhtest::kInjected;

// Checks that locks on the loaded plug-in are taken and given back one by one. AcquirePlugin hands
// out a reference for each lock and ReleasePlugin takes it back, while the application's lock
// count shows whether a call had its effect, also when it was refused or made to fail.
class SPAccessTest : public vhtest::SuiteTest {
 protected:
  const SPAccessSuite* access = acquire<SPAccessSuite>(kSPAccessSuite, kSPAccessSuiteVersion);
  vhost::Application& app = vhost::Application::instance();
};

TEST_F(SPAccessTest, EachLockIsGivenBackOnceThroughItsReference) {
  SPPluginRef plugin = loadTestPlugin();
  SPAccessRef first = nullptr, second = nullptr;
  ASSERT_EQ(access->AcquirePlugin(plugin, &first), kSPNoError);
  ASSERT_EQ(access->AcquirePlugin(plugin, &second), kSPNoError);
  // Locking the same plug-in twice gives two references, so each holder can release its own lock.
  EXPECT_NE(first, second);
  EXPECT_EQ(app.pluginLocks(), 2);
  EXPECT_EQ(access->ReleasePlugin(first), kSPNoError);
  EXPECT_EQ(app.pluginLocks(), 1);
  // A reference given back already, or one never handed out, is refused.
  EXPECT_NE(access->ReleasePlugin(first), kSPNoError);
  EXPECT_NE(access->ReleasePlugin(nullptr), kSPNoError);
  EXPECT_EQ(app.pluginLocks(), 1);
  EXPECT_EQ(access->ReleasePlugin(second), kSPNoError);
  EXPECT_EQ(app.pluginLocks(), 0);
}

TEST_F(SPAccessTest, LockAndUnlockCanBeMadeToFail) {
  SPPluginRef plugin = loadTestPlugin();
  SPAccessRef ref = nullptr;
  // Function 0 is AcquirePlugin and function 1 ReleasePlugin. The final 1 limits the failure to
  // one call, which is why the next acquire succeeds.
  host.failFunction(kSPAccessSuite, kSPAccessSuiteVersion, 0, kInjected, 1);
  EXPECT_EQ(access->AcquirePlugin(plugin, &ref), kInjected);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(app.pluginLocks(), 0);

  ASSERT_EQ(access->AcquirePlugin(plugin, &ref), kSPNoError);
  host.failFunction(kSPAccessSuite, kSPAccessSuiteVersion, 1, kInjected, 1);
  EXPECT_EQ(access->ReleasePlugin(ref), kInjected);
  // A failed release keeps the lock, and the failed call is still counted.
  EXPECT_EQ(app.pluginLocks(), 1);
  EXPECT_EQ(host.callCount(kSPAccessSuite, kSPAccessSuiteVersion, 1), 1u);
}

TEST_F(SPAccessTest, OnlyTheLoadedPluginCanBeLocked) {
  SPAccessRef ref = nullptr;
  EXPECT_NE(access->AcquirePlugin(nullptr, &ref), kSPNoError);  // nothing loaded
  SPPluginRef plugin = loadTestPlugin();
  // A non-null pointer that is not the loaded plug-in is refused as well.
  EXPECT_NE(access->AcquirePlugin(reinterpret_cast<SPPluginRef>(&ref), &ref), kSPNoError);
  // Without an output the caller could never release the lock, so none may be taken.
  EXPECT_NE(access->AcquirePlugin(plugin, nullptr), kSPNoError);
  EXPECT_EQ(app.pluginLocks(), 0);
}

TEST_F(SPAccessTest, UnloadingThePluginEndsItsLocks) {
  SPAccessRef ref = nullptr;
  ASSERT_EQ(access->AcquirePlugin(loadTestPlugin(), &ref), kSPNoError);
  // The lock is still held here: it does not stop the unloading, and its count goes with the
  // plug-in.
  host.unloadPlugin();
  EXPECT_EQ(app.pluginLocks(), 0);
}

}  // namespace
