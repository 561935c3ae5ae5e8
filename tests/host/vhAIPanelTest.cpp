// "AI Panel Suite" and "AI Panel Flyout Menu Suite" of the simulated host:
// the frame window around a panel's content, size requests on the host's
// clock with the test switches, stale handles, unbuilt functions, and
// flyout menus destroyed while a panel shows them.

#include <AIPanel.h>
#include <winauto.h>

#include "vhLoop.h"
#include "vhPanels.h"
#include "vhSuiteTest.h"
#include "vhUnicodeStrings.h"

namespace {

using vhost::Panels;

// The tests act through the two suites and look at the result in the windows, in the panel's own
// fields and in vhost::Panels, where they also set test switches and play the user.
class AIPanelTest : public vhtest::SuiteTest {
 protected:
  const AIPanelSuite* panels = acquire<AIPanelSuite>(kAIPanelSuite, kAIPanelSuiteVersion);
  const AIPanelFlyoutMenuSuite* flyouts =
      acquire<AIPanelFlyoutMenuSuite>(kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion);

  // The address of marker goes in as the panel's user data, so a test can check that the same
  // pointer comes back. Its value does not matter.
  AIPanelRef make(const AIPanelSize& size, bool resizable = true) {
    ai::UnicodeString title(std::string("Test Panel"), kAIUTF8CharacterEncoding);
    AIPanelRef panel = nullptr;
    EXPECT_EQ(panels->Create(nullptr, title, title, 1, size, resizable, nullptr, &marker, &panel), kNoErr);
    return panel;
  }
  static SIZE sizeOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }
  int marker = 0;
};

TEST_F(AIPanelTest, TheFrameHoldsTheContentBelowATitleTab) {
  AIPanelRef panel = make(AIPanelSize{200, 100});
  ASSERT_NE(panel, nullptr);
  AIPanelPlatformWindow content = nullptr;
  ASSERT_EQ(panels->GetPlatformWindow(panel, &content), kNoErr);
  // The suite hands out only the content window. The frame is its parent, and this is the window
  // that is moved and that disappears with the panel.
  const HWND frame = ::GetParent(static_cast<HWND>(content));
  EXPECT_EQ(frame, panel->frame);
  EXPECT_EQ(sizeOf(static_cast<HWND>(content)).cx, 200);
  // For content of 200 x 100 the frame measures 202 x 130: 2 more across, and 30 more down, which
  // includes the title tab.
  EXPECT_EQ(sizeOf(frame).cx, 202);
  EXPECT_EQ(sizeOf(frame).cy, 130);
  AIPanelUserData data = nullptr;
  ASSERT_EQ(panels->GetUserData(panel, &data), kNoErr);
  EXPECT_EQ(data, &marker);
  // The flag starts at 1, so the 0 shows that the host wrote it.
  AIBoolean shown = 1;
  ASSERT_EQ(panels->IsShown(panel, &shown), kNoErr);
  EXPECT_EQ(shown, 0) << "made hidden";
  ASSERT_EQ(panels->Move(panel, AIPoint{40, 50}), kNoErr);
  RECT r{};
  ::GetWindowRect(frame, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  // Destroying the panel must also destroy its frame window. The panel reference is stale from
  // here on, and the suite has to refuse it, also for a second Destroy.
  ASSERT_EQ(panels->Destroy(panel), kNoErr);
  EXPECT_FALSE(::IsWindow(frame));
  EXPECT_NE(panels->Show(panel, 1), kNoErr) << "a destroyed panel";
  EXPECT_NE(panels->Destroy(panel), kNoErr);
}

TEST_F(AIPanelTest, SizeRequestsAreAppliedOnALaterTickAsTheSwitchSays) {
  struct Row {
    const char* name;
    Panels::SizeRequests mode;
    double width;
  };
  // Each row asks for a width of 900 on a panel that is 200 wide and limited to 500. The request
  // is taken as it is, cut to 500, or dropped so that 200 stays.
  const Row rows[] = {
      {"applied", Panels::SizeRequests::kApply, 900},
      {"clamped", Panels::SizeRequests::kClamp, 500},
      {"ignored", Panels::SizeRequests::kIgnore, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Panels::instance().setSizeRequests(row.mode);
    AIPanelRef panel = make(AIPanelSize{200, 100});
    // The limit is set before the request because the clamped row needs it. The applied row shows
    // that in that mode the host goes past it.
    ASSERT_EQ(panels->SetMaximumSize(panel, AIPanelSize{500, 500}), kNoErr);
    ASSERT_EQ(panels->SetSize(panel, AIPanelSize{900, 300}), kNoErr);
    AIPanelSize size{};
    ASSERT_EQ(panels->GetSize(panel, &size), kNoErr);
    EXPECT_EQ(size.width, 200) << "not before the host's next tick";
    // Size requests wait for the host's clock, so nothing changes until the test moves it on.
    // Reading the size right after SetSize still gives the old 200.
    vhost::Loop::instance().advance(20);
    ASSERT_EQ(panels->GetSize(panel, &size), kNoErr);
    EXPECT_EQ(size.width, row.width);
    EXPECT_EQ(sizeOf(panel->content).cx, static_cast<LONG>(row.width));
    panels->Destroy(panel);
  }
}

TEST_F(AIPanelTest, UnbuiltFunctionsAnswerAnError) {
  using Unbuilt = SPErr (*)();
  // The suite is read as a plain array of function pointers, which lets the test call an entry by
  // its position without knowing its parameters.
  const auto* slots = reinterpret_cast<const Unbuilt*>(panels);
  EXPECT_EQ(slots[6](), kSPUnimplementedError);
  EXPECT_EQ(slots[40](), kSPUnimplementedError);
  const auto* menuSlots = reinterpret_cast<const Unbuilt*>(flyouts);
  EXPECT_EQ(menuSlots[5](), kSPUnimplementedError);
}

TEST_F(AIPanelTest, ADestroyedFlyoutMenuLeavesThePanelWithoutOne) {
  AIPanelRef panel = make(AIPanelSize{200, 100});
  AIPanelFlyoutMenuRef menu = nullptr;
  ASSERT_EQ(flyouts->Create(&menu), kNoErr);
  ASSERT_EQ(flyouts->AppendItem(menu, 1, ai::UnicodeString(std::string("One"), kAIUTF8CharacterEncoding)), kNoErr);
  EXPECT_NE(flyouts->AppendItem(menu, 1, ai::UnicodeString(std::string("Again"), kAIUTF8CharacterEncoding)), kNoErr) << "the number is taken";
  // A separator takes a number and counts as an item. The count of 2 below is therefore "One" and
  // the separator, and the refused item was not added.
  ASSERT_EQ(flyouts->AppendSeparator(menu, 2), kNoErr);
  ai_int32 count = 0;
  ASSERT_EQ(flyouts->GetItemCount(menu, &count), kNoErr);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(panels->SetFlyoutMenu(panel, menu), kNoErr);
  EXPECT_EQ(Panels::instance().liveMenus(), 1u);
  // The menu is destroyed while the panel still refers to it. The host has to clear the panel's
  // flyout field, or the panel would keep a pointer to a menu that is gone.
  ASSERT_EQ(flyouts->Destroy(menu), kNoErr);
  EXPECT_EQ(panel->flyout, nullptr);
  EXPECT_EQ(Panels::instance().liveMenus(), 0u);
  EXPECT_NE(flyouts->GetItemCount(menu, &count), kNoErr);
  EXPECT_FALSE(Panels::instance().userOpenFlyout(panel));
}

}  // namespace
