// The library's MFC application object and the window message the library
// registers at load.
#pragma once

#include <afxwin.h>

namespace qdn {
namespace pui {

// The application object of the plug-in library, made by its static
// initialisation and destroyed with its static objects.
class __qdnpluginWinMfcApp : public CWinApp {
  DECLARE_MESSAGE_MAP()

 public:
  __qdnpluginWinMfcApp();
  BOOL InitInstance() override;
};

// The application object, made on first use. The toolkit asks for it while
// the library loads, so that every library with widgets has it.
__qdnpluginWinMfcApp& __qdnpluginApp();

// The number of the registered message "QdnPluginComboSelEndOK": 0 until
// it is registered, at the application's start-up (the first window the
// library makes) or at its first use after a registration that failed.
extern UINT comboSelEndOKMessage;
// Registers it unless it is; its number, 0 when Windows refused it.
UINT registerComboSelEndOKMessage();

}  // namespace pui
}  // namespace qdn
