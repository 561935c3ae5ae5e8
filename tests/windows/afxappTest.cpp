// The MFC application object of a module: found from the module's code,
// started before the first window, the module's resources, and the modal
// state a modal run holds.

#include <afxwin.h>
#include <winauto.h>

#include <gtest/gtest.h>

#include "winTestModules.h"
#include "winTestWindow.h"

namespace {

// Gives the test module its one application object and checks what MFC takes from it. The counter
// shows that InitInstance runs once, before the first window is made. Resource lookup starts in
// this module and can be pointed at the plug-in module; that setting outlives a test, so each test
// that changes it puts it back. The last test reads the object's modal count from inside a running
// dialog.
class TestApp : public CWinApp {
 public:
  int starts = 0;
  BOOL InitInstance() override {
    ++starts;
    return CWinApp::InitInstance();
  }
};

// Lives at namespace scope because MFC expects the module's application object to be constructed
// before any window is made.
TestApp theApp;

TEST(AfxAppTest, TheModulesApplicationObjectStartsOnceBeforeTheFirstWindow) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(theApp.starts, 1);
  CWnd another;
  ASSERT_TRUE(another.CreateEx(0, nullptr, u"w", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  EXPECT_EQ(theApp.starts, 1);
  EXPECT_EQ(AfxGetApp(), &theApp);
  EXPECT_EQ(AfxGetThread(), &theApp);
  EXPECT_EQ(AfxGetMainWnd(), nullptr);
  EXPECT_EQ(theApp.m_hInstance, wintest::testModule());
  EXPECT_EQ(AfxGetInstanceHandle(), wintest::testModule());
}

TEST(AfxAppTest, ResourcesAreFoundInTheModuleOrWhereTheModuleIsTold) {
  EXPECT_EQ(AfxGetResourceHandle(), wintest::testModule());
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7001), u"SVG "), wintest::testModule());
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(20), RT_DIALOG), nullptr) << "the test program has no template 20";
  AfxSetResourceHandle(wintest::pluginModule());
  EXPECT_EQ(AfxGetResourceHandle(), wintest::pluginModule());
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(20), RT_DIALOG), wintest::pluginModule());
  // Pointing the lookup elsewhere adds a place to search, it does not replace the module.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(7001), u"SVG "), wintest::testModule())
      << "the module's own resources are still found";
  AfxSetResourceHandle(nullptr);
  EXPECT_EQ(AfxGetResourceHandle(), wintest::testModule());
}

TEST(AfxAppTest, AModalRunHoldsTheApplicationsModalState) {
  AfxSetResourceHandle(wintest::pluginModule());
  int during = -1;
  winauto::setModalHandler([&](HWND window, int call) {
    // Answers on call 0 alone, so the dialog is ended once.
    if (call) return;
    during = theApp.GetModalStateCount();
    winauto::pressDefault(window);
  });
  CDialog dialog(20);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(during, 1);
  EXPECT_EQ(theApp.GetModalStateCount(), 0);
  winauto::setModalHandler(nullptr);
  AfxSetResourceHandle(nullptr);
}

}  // namespace
