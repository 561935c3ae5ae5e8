#include "WinMfcApp.h"

namespace qdn {
namespace pui {

UINT comboSelEndOKMessage = ::RegisterWindowMessageW(reinterpret_cast<LPCWSTR>(u"QdnPluginComboSelEndOK"));

BEGIN_MESSAGE_MAP(__qdnpluginWinMfcApp, CWinApp)
END_MESSAGE_MAP()

__qdnpluginWinMfcApp::__qdnpluginWinMfcApp() = default;

BOOL __qdnpluginWinMfcApp::InitInstance() {
  CWinApp::InitInstance();
  return TRUE;
}

__qdnpluginWinMfcApp& __qdnpluginApp() {
  static __qdnpluginWinMfcApp app;
  return app;
}

}  // namespace pui
}  // namespace qdn
