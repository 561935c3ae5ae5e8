// The one pop-up window of the process that shows a widget's tooltip text.
// The toolkit schedules, places, shows and hides it (Widget); this window
// only paints the text. It never takes the activation.
#pragma once

#include <afxwin.h>

#include "WinMfcCountedWindow.h"

namespace qdn {
namespace pui {

class Widget;

class WinMfcTooltip : public __WinMfcCountedWindow<CDialog> {
  DECLARE_MESSAGE_MAP()

 public:
  // The dialog template every dialog peer starts from.
  static constexpr UINT kTemplateId = 20;

  explicit WinMfcTooltip(CWnd* parent);

  // The widget whose tooltip text is painted; not owned.
  void setWidget(Widget* widget);
  Widget* widget() const { return widget_; }

 protected:
  // Paints the whole window: the background, a frame and the text.
  afx_msg BOOL OnEraseBkgnd(CDC* dc);

 private:
  Widget* widget_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
