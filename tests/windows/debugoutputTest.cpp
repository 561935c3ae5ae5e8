// The debugger output of the Windows layer, kept for the tests.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

namespace {

TEST(DebugOutputTest, BothFormsAreKeptInOrderAsUtf8) {
  winauto::clearDebugOutput();
  OutputDebugStringA("first\n");
  OutputDebugStringW(u"zweite \u00dcbung");
  OutputDebugStringA(nullptr);
  OutputDebugStringW(nullptr);
  OutputDebugStringA("");
  EXPECT_EQ(winauto::debugOutput(), (std::vector<std::string>{"first\n", "zweite \xC3\x9C" "bung", ""}));
  winauto::clearDebugOutput();
  EXPECT_TRUE(winauto::debugOutput().empty());
}

}  // namespace
