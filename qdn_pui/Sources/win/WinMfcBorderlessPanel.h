// The native side of a borderless panel: a dialog from template 20 turned
// into a bare pop-up window. It paints a one-pixel frame around itself,
// runs modally like a toolkit modal dialog (without giving a text field the
// focus first), and hides its panel 0.05 s after it loses activation.
#pragma once

#include <afxwin.h>

#include <cstdint>

#include "WinMfcModalDialog.h"

namespace qdn {
namespace pui {

class BorderlessPanel;

class WinMfcBorderlessPanel : public WinMfcModalDialog {
 public:
  // How long after losing activation the panel hides.
  static constexpr double kHideDelay = 0.05;

  // `panel` is not owned (it owns this peer).
  WinMfcBorderlessPanel(BorderlessPanel* panel, CWnd* parent);
  ~WinMfcBorderlessPanel() override;

  BorderlessPanel* panel() const { return panel_; }
  // The panel lets go of its peer: a pending hide is cancelled.
  void forgetPanel();

  // Runs again after an earlier run ended.
  INT_PTR DoModal() override;
  // The MFC dialog's own handling: the run ends with IDOK or IDCANCEL.
  void OnOK() override;
  void OnCancel() override;

 protected:
  LRESULT PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void paintFrame();
  void deferredHide();

  BorderlessPanel* panel_;
  uint64_t hideTimer_ = 0;
};

}  // namespace pui
}  // namespace qdn
