/*
 * Makes the one CWinApp object on the first call and has its start-up register the combo message,
 * whose number stays in a global so that later calls need not ask Windows again.
 */
#include "WinMfcApp.h"

namespace qdn {
namespace pui {

UINT comboSelEndOKMessage = 0;

UINT registerComboSelEndOKMessage() {
  if (!comboSelEndOKMessage)
    comboSelEndOKMessage = ::RegisterWindowMessageW(reinterpret_cast<LPCWSTR>(u"QdnPluginComboSelEndOK"));
  return comboSelEndOKMessage;
}

BEGIN_MESSAGE_MAP(__qdnpluginWinMfcApp, CWinApp)
END_MESSAGE_MAP()

__qdnpluginWinMfcApp::__qdnpluginWinMfcApp() = default;

BOOL __qdnpluginWinMfcApp::InitInstance() {
  CWinApp::InitInstance();
  registerComboSelEndOKMessage();
  return TRUE;
}

__qdnpluginWinMfcApp& __qdnpluginApp() {
  static __qdnpluginWinMfcApp app;
  return app;
}

}  // namespace pui
}  // namespace qdn
