// Window properties named by ANSI text: the same properties as the wide
// names'.

#include <windows.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "winTestWindow.h"

namespace {

using wintest::TestWindow;

// Checks that the ANSI property calls and the wide ones work on one set of properties per window,
// with text names matched without regard to case and an atom usable as a name, and that a null
// name or null window is refused.
TEST(WindowPropsATest, AnsiAndWideNamesReachTheSameProperty) {
  TestWindow window;
  const HWND h = window.handle();
  int a = 0, b = 0;
  EXPECT_EQ(GetPropA(h, "QDN_PUI_WINDOW_ID"), nullptr);
  EXPECT_TRUE(SetPropA(h, "QDN_PUI_WINDOW_ID", &a));
  EXPECT_EQ(GetPropW(h, u"QDN_PUI_WINDOW_ID"), &a);
  EXPECT_EQ(GetPropA(h, "qdn_pui_window_id"), &a);
  EXPECT_TRUE(SetPropW(h, u"QDN_PUI_WINDOW_ID", &b));
  EXPECT_EQ(GetPropA(h, "QDN_PUI_WINDOW_ID"), &b);
  EXPECT_TRUE(SetPropA(h, reinterpret_cast<LPCSTR>(MAKEINTATOM(0xC124)), &a));
  EXPECT_EQ(GetPropW(h, MAKEINTATOM(0xC124)), &a);
  winauto::WindowInfo info;
  ASSERT_TRUE(winauto::windowInfo(h, info));
  // Three successful sets leave two entries: the second replaced &a with &b under the same text
  // name, and the atom added the other.
  ASSERT_EQ(info.properties.size(), 2u);
  EXPECT_EQ(RemovePropA(h, "QDN_PUI_WINDOW_ID"), &b);
  EXPECT_EQ(GetPropA(h, "QDN_PUI_WINDOW_ID"), nullptr);
}

TEST(WindowPropsATest, ANullNameOrWindowIsRefused) {
  TestWindow window;
  int a = 0;
  EXPECT_FALSE(SetPropA(window.handle(), nullptr, &a));
  EXPECT_EQ(GetPropA(window.handle(), nullptr), nullptr);
  EXPECT_EQ(RemovePropA(window.handle(), nullptr), nullptr);
  EXPECT_FALSE(SetPropA(nullptr, "x", &a));
}

}  // namespace
