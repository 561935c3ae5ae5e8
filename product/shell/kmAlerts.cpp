/*
 * Shows a UTF-8 message in a modal MFC dialog whose text and button are created in OnInitDialog,
 * once the window exists, and returns when the dialog closes.
 */
#include "kmAlerts.h"

#include <afxwin.h>

#include "qdnutilsStrings.h"

namespace km {

namespace {

// A plain message box over the framework's dialog template: the message and
// an OK button that is the default one.
class PlainAlert : public CDialog {
 public:
  explicit PlainAlert(const std::string& message) : CDialog(kTemplateId), message_(message) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText(reinterpret_cast<LPCWSTR>(u"Adobe Illustrator"));
    // Sized before the client area is read, because both controls are placed from its right and
    // bottom edges.
    MoveWindow(0, 0, kWidth, kHeight);
    RECT client{};
    GetClientRect(&client);
    const std::u16string text = qdn::utils::utf8ToWide(message_);
    label_.Create(reinterpret_cast<LPCWSTR>(text.c_str()), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  RECT{16, 14, client.right - 16, client.bottom - 50}, this);
    // 80 by 24 pixels, starting 12 below the text (50 - 38); the id IDOK reaches CDialog's own
    // OnOK, which ends the modal loop, so no message map is needed.
    ok_.Create(reinterpret_cast<LPCWSTR>(u"OK"), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
               RECT{client.right - 96, client.bottom - 38, client.right - 16, client.bottom - 14}, this, IDOK);
    SetDefID(IDOK);
    CenterWindow();
    return TRUE;
  }

 private:
  static constexpr UINT kTemplateId = 20;
  static constexpr int kWidth = 496;
  static constexpr int kHeight = 160;

  std::string message_;
  CStatic label_;
  CButton ok_;
};

}  // namespace

void showAlert(const std::string& message) {
  PlainAlert alert(message);
  alert.DoModal();
}

}  // namespace km
