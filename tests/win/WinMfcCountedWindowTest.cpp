// Where Windows enters a toolkit window's handling: a failure of a message
// that Windows' own loop dispatched ends there and is told as the entry
// point tells one; one sent while the plug-in's code runs below goes on to
// that code.

#include "WinMfcCountedWindow.h"

#include <gtest/gtest.h>
#include <winauto.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "qdnaipBasePlugin.h"
#include "qdnplatFailures.h"
#include "vhLoop.h"

namespace {
namespace WinMfcCountedWindowTest {

constexpr UINT kFailing = WM_APP + 7;

// A window whose handling of kFailing fails, and of WM_CREATE when asked.
class FailingWindow : public qdn::pui::__WinMfcCountedWindow<CWnd> {
 public:
  bool failCreation = false;
  int handled = 0;

 protected:
  LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kFailing || (message == WM_CREATE && failCreation)) throw std::runtime_error("handler failure");
    if (message == WM_APP) ++handled;
    return __WinMfcCountedWindow<CWnd>::PeerWindowProc(message, wParam, lParam);
  }
};

class CountedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = qdn::plat::setFailureTeller(&qdn::aip::reportCurrentException);
    winauto::clearDebugOutput();
  }
  void TearDown() override {
    window.DestroyWindow();
    qdn::plat::setFailureTeller(previous_);
    winauto::clearDebugOutput();
  }
  bool make() {
    return window.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
  }

  FailingWindow window;
  vhost::Loop& loop = vhost::Loop::instance();

 private:
  qdn::plat::FailureTeller previous_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(CountedWindowTest, AFailureOfAMessageFromWindowsLoopIsToldThereAndTheLoopGoesOn) {
  ASSERT_TRUE(make());
  ::PostMessageW(window.GetSafeHwnd(), kFailing, 0, 0);
  ::PostMessageW(window.GetSafeHwnd(), WM_APP, 0, 0);
  EXPECT_NO_THROW(loop.pump());
  EXPECT_EQ(winauto::debugOutput(), Lines{"General plugin error: 1163412304\n"});
  EXPECT_EQ(window.handled, 1);
}

TEST_F(CountedWindowTest, AFailureOfAMessageSentFromThePluginsCodeGoesOnToIt) {
  ASSERT_TRUE(make());
  {
    const qdn::plat::__EnteredPluginCode entered;
    EXPECT_THROW(::SendMessageW(window.GetSafeHwnd(), kFailing, 0, 0), std::runtime_error);
  }
  EXPECT_TRUE(winauto::debugOutput().empty());
}

TEST_F(CountedWindowTest, AWindowWhoseCreationFailsFromWindowsIsNotMade) {
  window.failCreation = true;
  EXPECT_FALSE(make());
  EXPECT_EQ(window.GetSafeHwnd(), nullptr);
  EXPECT_EQ(winauto::debugOutput(), Lines{"General plugin error: 1163412304\n"});
}

}  // namespace WinMfcCountedWindowTest
}  // namespace
