// The library's application object and its registered window message.

#include "WinMfcApp.h"

#include <gtest/gtest.h>

namespace {

// Checks that the library's own application object is what AfxGetApp returns, and that its
// InitInstance leaves comboSelEndOKMessage registered.
TEST(WinMfcAppTest, TheLibraryHasItsApplicationObjectFromLoad) {
  CWinApp* app = AfxGetApp();
  ASSERT_NE(app, nullptr);
  EXPECT_NE(dynamic_cast<qdn::pui::__qdnpluginWinMfcApp*>(app), nullptr);
  EXPECT_EQ(app, &qdn::pui::__qdnpluginApp());
  EXPECT_TRUE(app->InitInstance());
}

TEST(WinMfcAppTest, TheComboMessageIsRegisteredAtStartUp) {
  EXPECT_TRUE(qdn::pui::__qdnpluginApp().InitInstance());
  // Registered message numbers start at 0xC000, and a failed registration gives 0, which this line
  // catches.
  EXPECT_GE(qdn::pui::comboSelEndOKMessage, 0xC000u);
  EXPECT_EQ(qdn::pui::comboSelEndOKMessage,
            ::RegisterWindowMessageW(reinterpret_cast<LPCWSTR>(u"QdnPluginComboSelEndOK")));
}

}  // namespace
