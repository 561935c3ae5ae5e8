/*
 * Plays the host's side of panels with real windows: a popup frame with a title tab, and inside it
 * a child window for the content. Suite calls and the simulated user's actions work on the same
 * list of owned panels, and a panel's handle is simply its address, checked against that list.
 * Sizes are stored unscaled and turned into pixels only when a panel is laid out. A size the
 * plug-in asks for waits for a timer, while the user's takes effect at once; both end in the
 * layout and the plug-in's size handler.
 */
#include "vhPanels.h"

#include <winauto.h>

#include <algorithm>
#include <cmath>

#include "vhApplication.h"
#include "vhHost.h"
#include "vhLoop.h"

namespace vhost {

namespace {

constexpr char16_t kFrameClass[] = u"VorlaneHostPanel";
constexpr char16_t kContentClass[] = u"VorlaneHostPanelContent";
// The frame around the content, in pixels at UI scale 1.
constexpr double kTabHeight = 30.0;
// The tab height includes one border: at scale 1 the tab takes 29 pixels above the content and the
// border 1 below it.
constexpr double kBorder = 1.0;

// Halves round away from zero, so a border of 1 at scale 1.5 becomes 2 pixels.
int pixels(double value) { return static_cast<int>(std::lround(value)); }

// Components run from 0 to 1, so 0.5 becomes 128. A colour the application cannot give is drawn as
// mid-gray.
COLORREF themeRGB(int color) {
  AIThemeColor c{};
  if (!Application::instance().themeColor(true, color, c)) return RGB(128, 128, 128);
  return RGB(pixels(c.red * 255), pixels(c.green * 255), pixels(c.blue * 255));
}

// The frame window: the panel's background, a darker title tab with the
// title, and a one-pixel border.
LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The default procedure also keeps the window's text, which the painting below reads back as the
  // title.
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  const double s = Panels::scale();
  const bool dark = Application::instance().darkTheme();
  HBRUSH background = CreateSolidBrush(themeRGB(kAIThemeBackgroundColor));
  FillRect(dc, &client, background);
  DeleteObject(background);
  RECT tab{client.left, client.top, client.right, client.top + pixels((kTabHeight - kBorder) * s)};
  HBRUSH tabBrush = CreateSolidBrush(themeRGB(dark ? 4 : 3));
  FillRect(dc, &tab, tabBrush);
  DeleteObject(tabBrush);
  HBRUSH borderBrush = CreateSolidBrush(themeRGB(3));
  // FrameRect draws a line one pixel wide whatever the scale. It comes after both fills, which
  // would cover it.
  FrameRect(dc, &client, borderBrush);
  DeleteObject(borderBrush);
  // Room for 255 characters and the ending null; a longer title is drawn cut off.
  char16_t title[256] = {};
  const int length = GetWindowTextW(window, reinterpret_cast<LPWSTR>(title), 256);
  // A negative height sets the size of the characters themselves, without the internal leading: 11
  // pixels at scale 1, 14 at 1.25.
  HFONT font = CreateFontW(-pixels(11 * s), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, reinterpret_cast<LPCWSTR>(u"Tahoma"));
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, dark ? RGB(230, 230, 230) : RGB(30, 30, 30));
  RECT text = tab;
  text.left += pixels(8 * s);
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(title), length, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  // The font must be out of the device context before it is deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  EndPaint(window, &paint);
  return 0;
}

// Runs its body once per process, since a class name cannot be registered twice.
void registerClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW frame{};
  frame.cbSize = sizeof frame;
  frame.lpfnWndProc = frameProc;
  frame.lpszClassName = reinterpret_cast<LPCWSTR>(kFrameClass);
  RegisterClassExW(&frame);
  registerHostWindowClass(kContentClass);
}

}  // namespace

Panels& Panels::instance() {
  static Panels* panels = [] {
    auto* made = new Panels;
    // The hooks keep this pointer for good, which holds because the object is never deleted.
    Host::instance().addResetHook([made] { made->reset(); });
    // The handlers live in the plug-in's code: nothing may call them once
    // it is gone.
    Host::instance().addUnloadHook([made] { made->reset(); });
    return made;
  }();
  return *panels;
}

// Rounds to the nearest quarter: 1.3 gives 1.25. A factor that rounds to 0, such as 0.1, gives 1.
// It is read afresh on each call, so a panel takes a new scale at its next layout.
double Panels::scale() {
  double factor = 1.0;
  Application::instance().uiScale(factor);
  const double s = std::round(factor * 4.0) / 4.0;
  return s > 0 ? s : 1.0;
}

// At scale 1 a panel of 200 by 100 gets a frame of 202 by 130, with the content at (1, 29), which
// leaves one pixel on the right and at the bottom. The frame keeps its position.
void Panels::layOut(AIPanelRef panel) {
  const double s = scale();
  const int width = pixels(panel->size.width * s);
  const int height = pixels(panel->size.height * s);
  SetWindowPos(panel->frame, nullptr, 0, 0, width + pixels(2 * kBorder * s), height + pixels(kTabHeight * s),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(panel->content, nullptr, pixels(kBorder * s), pixels((kTabHeight - kBorder) * s), width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Suite side -----------------------------------------------------------------------------------

AIPanelRef Panels::create(SPPluginRef plugin, const std::string& id, const std::string& title, ai_int32 stateCount,
                          const AIPanelSize& minimum, bool resizable, AIPanelFlyoutMenuRef flyout,
                          AIPanelUserData userData) {
  registerClasses();
  auto panel = std::make_unique<_t_AIPanelOpaque>();
  panel->plugin = plugin;
  panel->id = id;
  panel->title = title;
  panel->stateCount = stateCount;
  panel->resizable = resizable;
  // An unknown menu becomes null, so the panel never holds a menu that is not in the list.
  panel->flyout = findMenu(flyout);
  panel->userData = userData;
  panel->size = minimum;
  panel->minimum = minimum;
  // With equal limits a fixed panel is clamped back to its minimum, and userResize refuses it.
  panel->maximum = resizable ? AIPanelSize{10000, 10000} : minimum;
  const std::u16string wideTitle = winauto::utf16(title);
  // Memory that runs out from here on takes the windows back.
  try {
    // Created hidden, as WS_VISIBLE is absent, and owned by the main window. The size of 10 by 10
    // lasts only until layOut.
    panel->frame = CreateWindowExW(WS_EX_TOOLWINDOW, reinterpret_cast<LPCWSTR>(kFrameClass),
                                   reinterpret_cast<LPCWSTR>(wideTitle.c_str()), WS_POPUP | WS_CLIPCHILDREN, 0, 0, 10,
                                   10, Application::instance().mainWindow(), nullptr, nullptr, nullptr);
    panel->content =
        CreateWindowExW(0, reinterpret_cast<LPCWSTR>(kContentClass), reinterpret_cast<LPCWSTR>(u""),
                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10, panel->frame, nullptr, nullptr, nullptr);
    layOut(panel.get());
    panels_.push_back(std::move(panel));
  } catch (...) {
    // If push_back fails to grow the list, the panel has not been moved yet, so its frame can
    // still be reached here. The content window goes with its frame.
    if (panel && panel->frame) DestroyWindow(panel->frame);
    throw;
  }
  return panels_.back().get();
}

bool Panels::destroy(AIPanelRef panel) {
  auto it = std::find_if(panels_.begin(), panels_.end(), [panel](const auto& p) { return p.get() == panel; });
  if (it == panels_.end()) return false;
  // The timer's callback holds this panel's address, so it is stopped before the panel is freed.
  if (panel->sizeTimer) Loop::instance().killTimer(panel->sizeTimer);
  // The frame may already be gone, as Windows destroys owned windows along with their owner.
  if (IsWindow(panel->frame)) DestroyWindow(panel->frame);
  panels_.erase(it);
  return true;
}

// Compares addresses only and never reads through the handle, so one already destroyed can be
// asked about.
AIPanelRef Panels::find(AIPanelRef panel) const {
  for (const auto& p : panels_)
    if (p.get() == panel) return panel;
  return nullptr;
}

// The handler hears of real changes only, and after the window has changed, so isShown already
// gives it the new answer.
void Panels::show(AIPanelRef panel, bool shown) {
  if (isShown(panel) == shown) return;
  ShowWindow(panel->frame, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (shown) {
    InvalidateRect(panel->frame, nullptr, TRUE);
    UpdateWindow(panel->frame);
  }
  if (panel->visibilityProc) panel->visibilityProc(panel, shown ? 1 : 0);
}

bool Panels::isShown(AIPanelRef panel) const { return IsWindowVisible(panel->frame) != FALSE; }

// The position is taken as screen pixels; the UI scale does not touch it.
void Panels::move(AIPanelRef panel, const AIPoint& position) {
  SetWindowPos(panel->frame, nullptr, position.h, position.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Requests made before the timer fires merge into the last one: 200 by 100 followed by 300 by 150
// is applied once, as 300 by 150. Until then the panel's size stays as it was.
void Panels::requestSize(AIPanelRef panel, const AIPanelSize& size) {
  panel->sizePending = true;
  panel->pendingSize = size;
  if (panel->sizeTimer) return;
  panel->sizeTimer = Loop::instance().setTimer(
      sizeDelayMs_,
      [this, panel] {
        if (!find(panel)) return;
        // Cleared before apply, so that a size handler which asks for another size starts a new
        // timer.
        panel->sizeTimer = 0;
        apply(panel);
      },
      false);
}

void Panels::apply(AIPanelRef panel) {
  if (!panel->sizePending) return;
  // The request is used up even when it is then ignored.
  panel->sizePending = false;
  AIPanelSize size = panel->pendingSize;
  switch (sizeRequests_) {
    case SizeRequests::kIgnore:
      return;
    case SizeRequests::kClamp:
      // std::clamp needs its upper bound not below the lower one. With a minimum of 200 and a
      // maximum of 100, the width becomes 200.
      size.width = std::clamp(size.width, panel->minimum.width, std::max(panel->minimum.width, panel->maximum.width));
      size.height =
          std::clamp(size.height, panel->minimum.height, std::max(panel->minimum.height, panel->maximum.height));
      break;
    case SizeRequests::kApply:
      break;
  }
  // Compared before the old size is overwritten. The layout runs either way, but the handler is
  // called only for a change.
  const bool changed = size.width != panel->size.width || size.height != panel->size.height;
  panel->size = size;
  layOut(panel);
  // A size the host applies is told as the user's is.
  if (changed && panel->sizeProc) panel->sizeProc(panel);
}

AIPanelFlyoutMenuRef Panels::createMenu() {
  menus_.push_back(std::make_unique<_t_AIPanelFlyoutMenuOpaque>());
  return menus_.back().get();
}

bool Panels::destroyMenu(AIPanelFlyoutMenuRef menu) {
  auto it = std::find_if(menus_.begin(), menus_.end(), [menu](const auto& m) { return m.get() == menu; });
  if (it == menus_.end()) return false;
  // Several panels may share a menu, so each one lets go of it before it is freed.
  for (const auto& panel : panels_)
    if (panel->flyout == menu) panel->flyout = nullptr;
  menus_.erase(it);
  return true;
}

AIPanelFlyoutMenuRef Panels::findMenu(AIPanelFlyoutMenuRef menu) const {
  for (const auto& m : menus_)
    if (m.get() == menu) return menu;
  return nullptr;
}

// --- What tests read ------------------------------------------------------------------------------

std::vector<AIPanelRef> Panels::all() const {
  std::vector<AIPanelRef> out;
  for (const auto& p : panels_) out.push_back(p.get());
  return out;
}

// When titles repeat, the panel created first is the answer.
AIPanelRef Panels::named(const std::string& title) const {
  for (const auto& p : panels_)
    if (p->title == title) return p.get();
  return nullptr;
}

// --- The user -------------------------------------------------------------------------------------

bool Panels::userShow(AIPanelRef panel, bool shown) {
  if (!find(panel)) return false;
  show(panel, shown);
  return true;
}

// A direction whose limits leave no room keeps its size. With limits of 100 to 300 wide and 50 to
// 50 high, asking for 400 by 80 gives 300 wide and the old height. Unlike apply, this calls the
// size handler even if nothing changed.
bool Panels::userResize(AIPanelRef panel, const AIPanelSize& size) {
  if (!find(panel) || !panel->resizable) return false;
  AIPanelSize kept = panel->size;
  if (panel->minimum.width < panel->maximum.width)
    kept.width = std::clamp(size.width, panel->minimum.width, panel->maximum.width);
  if (panel->minimum.height < panel->maximum.height)
    kept.height = std::clamp(size.height, panel->minimum.height, panel->maximum.height);
  panel->size = kept;
  layOut(panel);
  if (panel->sizeProc) panel->sizeProc(panel);
  return true;
}

bool Panels::userOpenFlyout(AIPanelRef panel) {
  if (!find(panel) || !panel->flyout) return false;
  // Gives the plug-in its chance to bring the menu up to date before an item is chosen.
  if (panel->preVisibilityProc) panel->preVisibilityProc(panel);
  return true;
}

bool Panels::userChooseFlyoutItem(AIPanelRef panel, const std::string& text) {
  // The menu is checked again because the handler just called may have destroyed it.
  if (!userOpenFlyout(panel) || !panel->flyout) return false;
  for (const VHFlyoutItem& item : panel->flyout->items) {
    // A disabled item is passed over, so a later enabled one with the same text can still match.
    if (item.separator || !item.enabled || item.text != text) continue;
    if (panel->flyoutProc) panel->flyoutProc(panel, item.number);
    // Leaves the loop right after the handler, which may have changed the items being walked.
    return true;
  }
  return false;
}

// Timers and windows go first, since their handles are lost once the list is cleared. No
// visibility handler is called for panels that were showing.
void Panels::reset() {
  for (const auto& panel : panels_) {
    if (panel->sizeTimer) Loop::instance().killTimer(panel->sizeTimer);
    if (IsWindow(panel->frame)) DestroyWindow(panel->frame);
  }
  panels_.clear();
  menus_.clear();
  // The way size requests are treated is reset too, so a choice to ignore or clamp them does not
  // carry over to later panels.
  sizeRequests_ = SizeRequests::kApply;
  sizeDelayMs_ = 10;
  hostOwnedAnswer_ = 0;
}

}  // namespace vhost
