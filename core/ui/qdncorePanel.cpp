#include "qdncorePanel.h"

#include "qdncoreFloatingDialog.h"
#include "qdncoreFlyout.h"
#include "qdncoreModalDialog.h"
#include "qdncorePopupData.h"
#include "qdncoreWidgetData.h"
#include "qdncoreWindowData.h"
#include "qdnpuiPanel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiWindow.h"
#include "win/WinMfcView.h"

namespace qdn {
namespace core {

namespace {

// A flyout menu made through a popup menu handle belongs to that handle's
// container: the toolkit panel gives it back rather than deleting it.
void takeBackFlyoutMenu(pui::Panel* panel) {
  CoreGlobals* registry = coreGlobals();
  pui::PopupMenu* menu = panel->flyoutMenu();
  __IntWidgetContainer* container = nullptr;
  if (registry && menu && registry->widgets.get(static_cast<uint16_t>(menu->id()), container) && container &&
      container->data && container->data->widget == menu)
    panel->takeFlyoutMenu();
}

// The toolkit panel leaves the registry's map of panels with itself, at
// destroy or with the last handle of its window.
void deletePanel(void* panel) {
  auto* toolkitPanel = static_cast<pui::Panel*>(panel);
  if (CoreGlobals* registry = coreGlobals()) registry->panelWindows.erase(toolkitPanel);
  takeBackFlyoutMenu(toolkitPanel);
  delete toolkitPanel;
}

// The record goes while a callback runs: the panel leaves the screen and
// its openers now, and gives the flyout menu back to the menu's handles
// before the record lets them go.
void withdrawPanel(void* panel) {
  auto* toolkitPanel = static_cast<pui::Panel*>(panel);
  // No handle made from the toolkit panel meanwhile takes it over.
  if (CoreGlobals* registry = coreGlobals()) registry->panelWindows.erase(toolkitPanel);
  takeBackFlyoutMenu(toolkitPanel);
  toolkitPanel->withdraw();
}

// The panel's flyout handle, with the record: the menu it shared is no
// longer any panel's.
void deleteFlyout(void* extra) {
  auto* flyout = static_cast<Flyout*>(extra);
  __IntPopupData* data = flyout->__container && flyout->__container->data
                             ? static_cast<__IntPopupData*>(flyout->__container->data->extra)
                             : nullptr;
  if (data && dynamic_cast<pui::PopupMenu*>(flyout->__container->data->widget)) data->panel = nullptr;
  delete flyout;
}

uint16_t orDefault(uint16_t id, uint16_t fallback) { return id ? id : fallback; }

aip::Size toolkitSize(const Size& size) { return aip::Size(size.width, size.height); }
Size publicSize(const aip::Size& size) { return Size(size.width, size.height); }

}  // namespace

pui::Panel* __toolkitPanel(const Window& window) {
  const __IntWindowData* data = window.__container->data;
  return data && data->kind == kWindowKindPanel ? static_cast<pui::Panel*>(data->toolkitWindow) : nullptr;
}

Panel::Panel() {}

Panel::Panel(const Panel& other) : Window(other) {}

Panel::Panel(const std::string& title, const Size& size, bool widthResizable, bool heightResizable,
             const ImageIDs& icons)
    : Window(WindowTypePanel) {
  CoreGlobals* registry = coreGlobals();
  if (!registry || !__container->data) return;
  pui::PanelIconIDs ids;
  ids.light[0] = orDefault(icons.light1x, kDefaultIcon1x);
  ids.light[1] = orDefault(icons.light1_5x, kDefaultIcon1_5x);
  ids.light[2] = orDefault(icons.light2x, kDefaultIcon2x);
  ids.dark[0] = orDefault(icons.dark1x, kDefaultIcon1x);
  ids.dark[1] = orDefault(icons.dark1_5x, kDefaultIcon1_5x);
  ids.dark[2] = orDefault(icons.dark2x, kDefaultIcon2x);
  auto* panel = new pui::Panel(title, toolkitSize(size), widthResizable, heightResizable, &ids);
  __setToolkitWindow(panel, deletePanel, withdrawPanel);
  registry->panelWindows[panel] = __container->id;
}

Panel::Panel(pui::Panel* toolkitPanel) : Window(WindowTypePanel) {
  CoreGlobals* registry = coreGlobals();
  if (!registry || !toolkitPanel || !__container->data) return;
  auto found = registry->panelWindows.find(toolkitPanel);
  if (found == registry->panelWindows.end()) return;
  __IntWindowContainer* registered = nullptr;
  if (registry->windows.get(found->second, registered) && registered) {
    // Shares the registered window; this handle's own record goes.
    __container.intern(found->second);
    return;
  }
  __setToolkitWindow(toolkitPanel, deletePanel, withdrawPanel);
  found->second = __container->id;
}

Panel::~Panel() {}

pui::Panel* Panel::__panel() const { return static_cast<pui::Panel*>(__toolkitWindow(kWindowKindPanel)); }

Window* Panel::clone() const { return new Panel(*this); }

Panel& Panel::operator=(const Panel& other) {
  __assign(other);
  return *this;
}

Panel& Panel::operator=(const ModalDialog& other) {
  __assign(other);
  return *this;
}

Panel& Panel::operator=(const FloatingDialog& other) {
  __assign(other);
  return *this;
}

bool Panel::isVisible() const {
  pui::Panel* panel = __panel();
  return panel && panel->isShown();
}

void Panel::show() {
  if (pui::Panel* panel = __panel()) panel->show();
}

void Panel::hide() {
  if (pui::Panel* panel = __panel()) panel->hide();
}

void Panel::setVisible(bool visible) {
  if (pui::Panel* panel = __panel()) panel->setShown(visible);
}

bool Panel::addWidget(const Widget& widget) {
  pui::Panel* panel = __panel();
  return panel && __addAttachedWidget(widget, [panel](pui::Widget* added) { panel->addWidget(added); });
}

bool Panel::removeWidget(const Widget& widget) {
  pui::Panel* panel = __panel();
  if (!panel) return false;
  return __removeDetachedWidget(widget, [panel](pui::Widget* removed) { panel->removeWidget(removed); });
}

void Panel::update() {
  if (pui::Panel* panel = __panel()) {
    panel->update();
    panel->updateFlyoutMenu();
  }
}

void Panel::destroy() { __destroyToolkitWindow(); }

Flyout* Panel::flyout() const {
  return __panel() ? static_cast<Flyout*>(__container->data->extra) : nullptr;
}

void Panel::setFlyout(const PopupMenu& menu) {
  pui::Panel* panel = __panel();
  if (!panel) return;
  __IntWindowData* data = __container->data;
  takeBackFlyoutMenu(panel);
  if (data->extra) deleteFlyout(data->extra);
  auto* flyout = new Flyout(menu);
  data->extra = flyout;
  data->deleteExtra = &deleteFlyout;
  auto* toolkitMenu = dynamic_cast<pui::PopupMenu*>(__toolkitObject(menu));
  __IntPopupData* popup = toolkitMenu ? static_cast<__IntPopupData*>(menu.__container->data->extra) : nullptr;
  if (!popup) return;
  // A menu that another panel shows is taken from it, with that panel's
  // flyout handle: a menu is the flyout of one panel at a time.
  if (popup->panel && popup->panel != __self()) {
    Panel* other = popup->panel;
    // Its check marks come along.
    if (pui::Panel* otherPanel = __toolkitPanel(*other))
      if (otherPanel->flyoutMenu() == toolkitMenu) {
        for (const auto& entry : popup->entries)
          if (otherPanel->isFlyoutItemChecked(entry->id())) popup->pendingChecks[entry->id()] = true;
        otherPanel->takeFlyoutMenu();
      }
    if (__IntWindowData* otherData = other->__container->data) {
      void* otherFlyout = otherData->extra;
      otherData->extra = nullptr;
      if (otherFlyout) deleteFlyout(otherFlyout);
    }
  }
  panel->setFlyoutMenu(toolkitMenu);
  if (Callback* callback = toolkitMenu->valueChangedCallback()) panel->setFlyoutCallback(callback->clone());
  popup->panel = static_cast<Panel*>(__self());
  // The marks set while no panel showed the menu, each on its item: one the
  // host refuses to set is kept by the panel (it was answered as set).
  std::map<std::string, bool> pending;
  pending.swap(popup->pendingChecks);
  for (const auto& [id, checked] : pending) panel->keepFlyoutItemChecked(id, checked);
}

CWnd* Panel::platformWindow() const {
  pui::Panel* panel = __panel();
  return panel ? panel->contentView() : nullptr;
}

Rect Panel::frame() const {
  pui::Panel* panel = __panel();
  return panel ? Rect(static_cast<const geo::Rect&>(panel->frame())) : Rect();
}

void Panel::setFrame(const Rect& frame) {
  if (pui::Panel* panel = __panel()) panel->setFrame(aip::Rect(frame.syncedImpl()));
}

void Panel::setSize(const Size& size) {
  if (pui::Panel* panel = __panel()) panel->setSize(toolkitSize(size));
}

void Panel::setHeight(double height) {
  if (pui::Panel* panel = __panel()) panel->setHeight(height);
}

Size Panel::minimumSize() const {
  pui::Panel* panel = __panel();
  return panel ? publicSize(panel->minimumSize()) : frame().size;
}

void Panel::setMinimumSize(const Size& size) {
  if (pui::Panel* panel = __panel()) panel->setMinimumSize(toolkitSize(size));
}

Size Panel::maximumSize() const {
  pui::Panel* panel = __panel();
  return panel ? publicSize(panel->maximumSize()) : frame().size;
}

void Panel::setMaximumSize(const Size& size) {
  if (pui::Panel* panel = __panel()) panel->setMaximumSize(toolkitSize(size));
}

Callback* Panel::showCallback() const {
  pui::Panel* panel = __panel();
  return panel ? panel->showCallback() : nullptr;
}

void Panel::setShowCallback(const Callback* callback) {
  if (pui::Panel* panel = __panel()) panel->setShowCallback(callback ? callback->clone() : nullptr);
}

Callback* Panel::hideCallback() const {
  pui::Panel* panel = __panel();
  return panel ? panel->hideCallback() : nullptr;
}

void Panel::setHideCallback(const Callback* callback) {
  if (pui::Panel* panel = __panel()) panel->setHideCallback(callback ? callback->clone() : nullptr);
}

Callback* Panel::resizeCallback() const {
  pui::Panel* panel = __panel();
  return panel ? panel->resizeCallback() : nullptr;
}

void Panel::setResizeCallback(const Callback* callback) {
  if (pui::Panel* panel = __panel()) panel->setResizeCallback(callback ? callback->clone() : nullptr);
}

}  // namespace core
}  // namespace qdn
