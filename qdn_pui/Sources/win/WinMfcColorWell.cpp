#include "WinMfcColorWell.h"

#include <cmath>
#include <string>
#include <vector>

#include "WinMfcDragDrop.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnaipIllustrator.h"
#include "qdnpuiColorWell.h"
#include "qdnpuiWindow.h"

namespace qdn {
namespace pui {

namespace {

// How far (points, times the UI scale) the pointer moves on both axes
// before a press becomes a drag.
constexpr double kDragDistance = 2.0;

// The listed borderless panels ignore the deactivations that come while it
// lives, when it holds them.
class PanelsHeldOpen {
 public:
  explicit PanelsHeldOpen(bool hold) {
    if (hold) held_ = BorderlessPanel::holdAllOpen();
  }
  ~PanelsHeldOpen() { BorderlessPanel::endHold(held_); }
  PanelsHeldOpen(const PanelsHeldOpen&) = delete;
  PanelsHeldOpen& operator=(const PanelsHeldOpen&) = delete;

 private:
  std::vector<BorderlessPanel*> held_;
};

}  // namespace

BEGIN_MESSAGE_MAP(WinMfcColorWell, __WinMfcPeerBase)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// The well draws no hover state: moves and leaves do not redraw it.
WinMfcColorWell::WinMfcColorWell(ColorWell* well) : __WinMfcPeerBase(well, false), well_(well) {}

WinMfcColorWell::~WinMfcColorWell() {
  // The target would otherwise outlive its window and its well.
  delete dropTarget_;
}

BOOL WinMfcColorWell::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const BOOL created = CButton::Create(caption, style, rect, parent, id);
  delete dropTarget_;
  dropTarget_ = new WinMfcDragDropTarget;
  dropTarget_->registerFor(well_);
  return created;
}

LRESULT WinMfcColorWell::PeerWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (drag_.takes(message)) return 0;
  return __WinMfcPeerBase::PeerWindowProc(message, wParam, lParam);
}

void WinMfcColorWell::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!attached() || !draw) return;
  HDC dc = draw->hDC;
  const RECT item = draw->rcItem;
  const bool enabled = well_->isEnabled();
  aip::Color frame(0, 0, 0, 1);
  if (!enabled)
    frame = aip::Color(128 / 255.0, 128 / 255.0, 128 / 255.0, 1);
  else if (well_->hasFocus())
    frame = __themeColor(__themeSurface(well_), kAccentRole);
  __fillRect(dc, item, frame);
  RECT inner = item;
  ::InflateRect(&inner, -1, -1);
  const aip::ArtColor color = well_->color();
  if (color.colorType() == aip::ArtColorTypeNone && color.record().kind == kAINoneColorKind) {
    __fillRect(dc, inner, aip::Color(1, 1, 1, 1));
    HPEN pen = ::CreatePen(PS_SOLID, 1, enabled ? RGB(255, 0, 17) : RGB(255, 127, 142));
    HGDIOBJ old = ::SelectObject(dc, pen);
    // Three one-pixel diagonals side by side, from the top right corner to
    // the bottom left one.
    ::MoveToEx(dc, inner.right - 1, inner.top, nullptr);
    ::LineTo(dc, inner.left - 1, inner.bottom);
    ::MoveToEx(dc, inner.right - 2, inner.top, nullptr);
    ::LineTo(dc, inner.left - 1, inner.bottom - 1);
    ::MoveToEx(dc, inner.right - 1, inner.top + 1, nullptr);
    ::LineTo(dc, inner.left, inner.bottom);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    return;
  }
  aip::Color fill(color.packedRGB());
  if (!enabled) fill.lighten(0.25);
  __fillRect(dc, inner, fill);
}

void WinMfcColorWell::movedOn() {
  if (!attached() || !well_->isMouseDown() || !well_->isDraggable()) return;
  aip::Point down, current;
  aip::Rect frame;
  well_->mouseInfo(down, current, frame);
  const double distance = kDragDistance * well_->scaleFactor(well_->window());
  if (std::fabs(current.x - down.x) < distance || std::fabs(current.y - down.y) < distance) return;
  std::string text;
  if (!colorDragText(well_->color(), text)) return;
  handPressToDrag();
  drag_.run(text);
  // The drag took the release, or left it to be dropped: end the press the
  // well saw, without the picker a release on the well would open.
  well_->mouseUp(mouseModifiers(0));
}

void WinMfcColorWell::OnLButtonUp(UINT flags, CPoint point) {
  // Only the release of a press made on the well opens the picker.
  if (!attached() || !__releaseEndsPressOn(m_hWnd)) {
    CButton::OnLButtonUp(flags, point);
    __WinMfcPressHold::released(m_hWnd);
    return;
  }
  well_->mouseUp(mouseModifiers(flags));
  CButton::OnLButtonUp(flags, point);
  // A control that took a press over from the well's earlier control holds
  // the pointer without tracking the press itself.
  __WinMfcPressHold::released(m_hWnd);
  // The picker takes the activation: a well in a borderless panel keeps the
  // panels from hiding for it, while it runs.
  Window* window = well_->window();
  const PanelsHeldOpen held(window && window->kind() == Window::kBorderlessPanel);
  if (aip::Illustrator* app = aip::Illustrator::instance()) {
    aip::AppContextScope context(app);
    well_->chooseColor();
  } else {
    well_->chooseColor();
  }
  InvalidateRgn(nullptr, FALSE);
}

}  // namespace pui
}  // namespace qdn
