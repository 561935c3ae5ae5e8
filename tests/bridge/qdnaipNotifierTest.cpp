// Host notifiers registered by the plug-in, through the simulated host.

#include "qdnaipNotifier.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnTestPlugin.h"
#include "qdnaipBasePlugin.h"
#include "vhNotifiers.h"

namespace {

using qdn::aip::Notifier;
using qdntest::CountingCallback;

using qdntest::kRefused;
const char kSuite[] = "AI Notifier Suite";

class NotifierTest : public qdntest::TestPlugin {
 protected:
  vhost::Notifiers& hostNotifiers() { return vhost::Notifiers::instance(); }
  // Adds up the host's call counts for functions 0 to 4 of the suite at version 4. Only the
  // difference between two readings says something, since registering a notifier already counts as
  // a call.
  size_t suiteCalls() {
    size_t n = 0;
    for (int function = 0; function < 5; ++function) n += host().callCount(kSuite, 4, function);
    return n;
  }
};

TEST_F(NotifierTest, ANotifierIsRegisteredUnderItsNameForItsType) {
  const std::string name = plugin->registrationName(qdn::aip::kDocChangedNotifierName);
  Notifier notifier(name, kAIDocumentChangedNotifier, nullptr);
  ASSERT_NE(notifier.handle(), nullptr);
  // A count of exactly one also shows that the fixture left no notifier of its own at the host
  // before this test made one.
  ASSERT_EQ(hostNotifiers().notifiers().size(), 1u);
  EXPECT_EQ(hostNotifiers().notifiers()[0], notifier.handle());
  EXPECT_EQ(notifier.handle()->plugin, host().pluginRef());
  EXPECT_EQ(notifier.name(), "QDNDocChangedNotifierVorlane_Test.aip");
  EXPECT_EQ(notifier.type(), kAIDocumentChangedNotifier);
  EXPECT_TRUE(notifier.isActive());
}

TEST_F(NotifierTest, TheNameGoesToTheHostInThePlatformCodePage) {
  // The two UTF-8 bytes C3 A9 must arrive as the single code page byte E9.
  Notifier notifier("Caf\xC3\xA9", kAIDocumentOpenedNotifier, nullptr);
  EXPECT_EQ(notifier.handle()->name, "Caf\xE9");
  // Read back as the host keeps it, without conversion.
  EXPECT_EQ(notifier.name(), "Caf\xE9");
}

TEST_F(NotifierTest, ARefusedRegistrationLeavesANullHandleAndNeutralAnswers) {
  // Function 0 is the registration call, so refusing it leaves the notifier without a handle.
  host().failFunction(kSuite, 4, 0, kRefused, 1);
  CountingCallback::Counts counts;
  Notifier notifier("N", kAIDocumentOpenedNotifier, new CountingCallback(counts));
  EXPECT_EQ(notifier.handle(), nullptr);
  EXPECT_EQ(notifier.name(), "");
  EXPECT_EQ(notifier.type(), "");
  EXPECT_FALSE(notifier.isActive());
  // Firing goes straight to the callback and needs no handle, so it works even after a refused
  // registration.
  notifier.fire();
  EXPECT_EQ(counts.calls, 1);
}

TEST_F(NotifierTest, ActivationReachesTheHost) {
  Notifier notifier("N", kAIDocumentOpenedNotifier, nullptr);
  notifier.setActive(false);
  EXPECT_FALSE(notifier.isActive());
  EXPECT_FALSE(notifier.handle()->active);
  // The result is the number of notifiers reached: 0 while the only one is inactive, 1 once it is
  // active again.
  EXPECT_EQ(hostNotifiers().notify(kAIDocumentOpenedNotifier), 0);
  notifier.activate();
  EXPECT_TRUE(notifier.isActive());
  EXPECT_EQ(hostNotifiers().notify(kAIDocumentOpenedNotifier), 1);
  notifier.deactivate();
  EXPECT_FALSE(notifier.handle()->active);
}

TEST_F(NotifierTest, DeletingOneWithoutACallbackCallsNoHostFunction) {
  auto* notifier = new Notifier("N", kAIDocumentOpenedNotifier, nullptr);
  const AINotifierHandle handle = notifier->handle();
  // The count is taken after construction, so that only calls made by the destructor could change
  // it.
  const size_t before = suiteCalls();
  delete notifier;
  EXPECT_EQ(suiteCalls(), before);
  // The host keeps it, active.
  EXPECT_TRUE(hostNotifiers().isNotifier(handle));
  EXPECT_TRUE(handle->active);
}

TEST_F(NotifierTest, DeletingOneWithACallbackDeactivatesItAndDeletesTheCallback) {
  CountingCallback::Counts counts;
  auto* notifier = new Notifier("N", kAIDocumentOpenedNotifier, new CountingCallback(counts));
  const AINotifierHandle handle = notifier->handle();
  delete notifier;
  // Function 4 is the deactivating call. The callback is deleted with the notifier but not run.
  EXPECT_EQ(host().callCount(kSuite, 4, 4), 1u);
  EXPECT_FALSE(handle->active);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(counts.calls, 0);
}

TEST_F(NotifierTest, SetCallbackDeletesOnlyACallbackItReplaces) {
  CountingCallback::Counts first, second;
  auto* held = new CountingCallback(first);
  Notifier notifier("N", kAIDocumentOpenedNotifier, held);
  notifier.fire();
  EXPECT_EQ(first.calls, 1);

  // Setting the callback already held must not delete it, or the notifier would keep a dangling
  // pointer.
  notifier.setCallback(held);
  EXPECT_EQ(first.deletions, 0);
  EXPECT_EQ(notifier.callback(), held);

  notifier.setCallback(new CountingCallback(second));
  EXPECT_EQ(first.deletions, 1);
  notifier.fire();
  EXPECT_EQ(second.calls, 1);

  // Null drops the held callback, and the later fire then runs nothing: the total stays at 2, one
  // call for each callback.
  notifier.setCallback(nullptr);
  EXPECT_EQ(second.deletions, 1);
  EXPECT_EQ(notifier.callback(), nullptr);
  notifier.fire();
  EXPECT_EQ(first.calls + second.calls, 2);
}

}  // namespace
