#include "WinMfcView.h"

#include "qdnaipIllustrator.h"

namespace qdn {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcView, CWnd)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void WinMfcView::setWindow(Window* window) { window_ = window; }

BOOL WinMfcView::OnEraseBkgnd(CDC* dc) {
  if (!dc) return TRUE;
  RECT box{};
  dc->GetClipBox(&box);
  aip::Color background;
  if (aip::Illustrator* app = aip::Illustrator::instance())
    background = app->uiThemeColor(aip::Illustrator::kPanelColors, 10);
  HBRUSH brush = ::CreateSolidBrush(background.packedRGB());
  ::FillRect(dc->GetSafeHdc(), &box, brush);
  ::DeleteObject(brush);
  return TRUE;
}

}  // namespace pui
}  // namespace qdn
