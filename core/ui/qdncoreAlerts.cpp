#include "qdncoreAlerts.h"

#include <afxwin.h>

#include "qdnaipLocalizer.h"
#include "qdnpuiUIGlobals.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace core {
namespace alerts {

namespace {

bool uiAvailable() {
  const pui::__UIGlobals* globals = pui::uiGlobals();
  return globals && globals->uiAvailable;
}

std::string localized(const std::string& key) {
  aip::Localizer* localizer = aip::Localizer::instance();
  return localizer ? localizer->text(key) : std::string();
}

// The message with CR LF and lone CR turned into LF.
std::string normalized(const std::string& message) {
  std::string text;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '\r') {
      text += '\n';
      if (i + 1 < message.size() && message[i + 1] == '\n') ++i;
    } else {
      text += message[i];
    }
  }
  return text;
}

// A plain modal box over the framework's dialog template, titled as the
// host's own alerts: the message, and a default and a cancel button when
// their texts are not empty. Enter ends it as the default button, Escape as
// the cancel button.
class PlainAlert : public CDialog {
 public:
  PlainAlert(const std::string& message, const std::string& defaultText, const std::string& cancelText)
      : CDialog(kTemplateId), message_(normalized(message)), defaultText_(defaultText), cancelText_(cancelText) {}

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetWindowText(reinterpret_cast<LPCWSTR>(u"Adobe Illustrator"));
    MoveWindow(0, 0, kWidth, kHeight);
    RECT client{};
    GetClientRect(&client);
    const std::u16string text = utils::utf8ToWide(message_);
    label_.Create(reinterpret_cast<LPCWSTR>(text.c_str()), WS_CHILD | WS_VISIBLE | SS_LEFT,
                  RECT{16, 14, client.right - 16, client.bottom - 50}, this);
    LONG right = client.right - 16;
    if (!defaultText_.empty()) {
      const std::u16string caption = utils::utf8ToWide(defaultText_);
      defaultButton_.Create(reinterpret_cast<LPCWSTR>(caption.c_str()),
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                            RECT{right - 80, client.bottom - 38, right, client.bottom - 14}, this, IDOK);
      right -= 90;
    }
    if (!cancelText_.empty()) {
      const std::u16string caption = utils::utf8ToWide(cancelText_);
      cancelButton_.Create(reinterpret_cast<LPCWSTR>(caption.c_str()), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                           RECT{right - 80, client.bottom - 38, right, client.bottom - 14}, this, IDCANCEL);
    }
    SetDefID(IDOK);
    CenterWindow();
    return TRUE;
  }

 private:
  static constexpr UINT kTemplateId = 20;
  static constexpr int kWidth = 496;
  static constexpr int kHeight = 160;

  std::string message_;
  std::string defaultText_;
  std::string cancelText_;
  CStatic label_;
  CButton defaultButton_;
  CButton cancelButton_;
};

// 3 for the default button (or Enter), 2 for the cancel button (or
// Escape), 1 for any other end.
int32_t showAlert(const std::string& message, const std::string& defaultText, const std::string& cancelText) {
  PlainAlert alert(message, defaultText, cancelText);
  switch (alert.DoModal()) {
    case IDOK: return 3;
    case IDCANCEL: return 2;
    default: return 1;
  }
}

}  // namespace

void message(const std::string& message) {
  if (!uiAvailable()) return;
  showAlert(message, localized(aip::kOKBtnTextKey), "");
}

int32_t question(const std::string& message, const std::string& defaultText, const std::string& cancelText) {
  if (!uiAvailable()) return 1;
  const int32_t result = showAlert(message, defaultText, cancelText);
  return result >= 1 && result <= 3 ? result : 0;
}

}  // namespace alerts
}  // namespace core
}  // namespace qdn
