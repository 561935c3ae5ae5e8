#include "qdnpuiPanel.h"

#include <SPBlocks.h>

#include <algorithm>
#include <map>
#include <new>

#include "WinMfcUIScale.h"
#include "WinMfcView.h"
#include "qdnaipBasePlugin.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipScheduledCallback.h"
#include "qdnaipStrings.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnplatTimer.h"
#include "qdnpuiBorderlessPanel.h"
#include "qdnpuiCustomWidget.h"
#include "qdnpuiDialogFrame.h"
#include "qdnpuiLabel.h"
#include "qdnpuiPopupMenu.h"
#include "qdnpuiUIGlobals.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnpuiWindow.h"
#include "qdnutilsNumbers.h"

namespace qdn {
namespace pui {

namespace {

// An entry's id; the empty text for a missing entry.
std::string entryID(const BaseEntryData* entry) { return entry ? entry->id() : std::string(); }

// The panel suites, acquired by the first panel and released with every
// other suite at shutdown.
const AIPanelSuite* sAIPanel = nullptr;
const AIPanelFlyoutMenuSuite* sAIPanelFlyoutMenu = nullptr;

const AIPanelSuite* panelSuite() { return aip::suite(sAIPanel, kAIPanelSuite, kAIPanelSuiteVersion); }
const AIPanelFlyoutMenuSuite* flyoutSuite() {
  return aip::suite(sAIPanelFlyoutMenu, kAIPanelFlyoutMenuSuite, kAIPanelFlyoutMenuSuiteVersion);
}

constexpr double kRecheckDelay = 0.02;
constexpr double kSizeTolerance = 0.01;
// The host's frame around the content, in pixels at UI scale 1: a border
// of one pixel on each side and the title tab with its border.
constexpr double kFrameWidth = 2.0;
constexpr double kFrameHeight = 30.0;

int panelPixels(double value) { return static_cast<int>(utils::round(value)); }

bool sameSize(const aip::Size& a, const aip::Size& b) {
  return utils::approxEqual(a.width, b.width, kSizeTolerance) &&
         utils::approxEqual(a.height, b.height, kSizeTolerance);
}

AIPanelSize hostSize(const aip::Size& size) { return AIPanelSize{size.width, size.height}; }

// An icon list in the order 1x, 2x, 1.5x, 3x, cut at the first zero among
// 2x, 1.5x and 3x (in that order), in a block of the host's; empty when the
// host gives no block.
AIPanelIconIDList iconList(const uint16_t ids[5]) {
  const uint16_t ordered[4] = {ids[0], ids[2], ids[1], ids[3]};
  size_t count = 4;
  for (size_t k = 1; k < 4; ++k) {
    if (ordered[k] == 0) {
      count = k;
      break;
    }
  }
  AIPanelIconIDList list{0, nullptr};
  const SPBlocksSuite* blocks = aip::suite(aip::sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion);
  void* block = nullptr;
  if (!blocks) return list;
  aip::raiseRefused(blocks->AllocateBlock(count * sizeof(ASUInt32), &block));
  if (!block) return list;
  list.ids = static_cast<ASUInt32*>(block);
  list.count = count;
  for (size_t k = 0; k < count; ++k) list.ids[k] = ordered[k];
  return list;
}

void freeIconList(const AIPanelIconIDList& list) {
  if (!list.ids) return;
  if (const SPBlocksSuite* blocks = aip::suite(aip::sSPBlocks, kSPBlocksSuite, kSPBlocksSuiteVersion))
    aip::neutralAnswer(blocks->FreeBlock(list.ids), aip::NeutralPlace::kHostObjectGivenBack);
}

}  // namespace

// --- Construction and destruction ----------------------------------------------------------------

Panel::Panel(const std::string& title, const aip::Size& size, bool widthResizable, bool heightResizable,
             const PanelIconIDs* icons) {
  __UIGlobals* ui = __liveUIGlobals();
  // A panel whose making fails part way (memory ran out) leaves nothing
  // behind: not the host's panel, nor the view in it.
  try {
    build(ui, title, size, widthResizable, heightResizable, icons);
  } catch (...) {
    // Refusal: raised on.
    if (ui) ui->panels.remove(this);
    releaseWindows();
    throw;
  }
}

void Panel::build(__UIGlobals* ui, const std::string& title, const aip::Size& size, bool widthResizable,
                  bool heightResizable, const PanelIconIDs* icons) {
  if (icons) {
    widthResizable_ = widthResizable;
    heightResizable_ = heightResizable;
    storedSize_ = size;
    const AIPanelSuite* panels = panelSuite();
    flyoutSuite();
    aip::suite(aip::sAIUnicodeString, kAIUnicodeStringSuite, kAIUnicodeStringSuiteVersion);
    const aip::BasePlugin* plugin = aip::BasePlugin::instance();
    const ai::UnicodeString name = aip::toUnicodeString(title);
    AIErr refused = kNoErr;
    if (panels)
      aip::keptAnswer(panels->Create(plugin ? plugin->pluginRef() : nullptr, name, name, 1, hostSize(size),
                                     (widthResizable || heightResizable) ? 1 : 0, nullptr, this, &hostPanel_),
                      &refused);
    if (refused != kNoErr) hostPanel_ = nullptr;
    if (hostPanel_) {
      setIcons(*icons);
      aip::neutralAnswer(panels->SetMinimumSize(hostPanel_, hostSize(size)), aip::NeutralPlace::kPanelPresentation);
      const aip::Size maximum(widthResizable ? kMaximumWidth : size.width,
                              heightResizable ? kMaximumHeight : size.height);
      aip::neutralAnswer(panels->SetMaximumSize(hostPanel_, hostSize(maximum)), aip::NeutralPlace::kPanelPresentation);
      // A panel whose handlers the host refused would be shown, sized and
      // picked from without the panel or its client hearing of it: its
      // making fails with the refusal, and the host's panel goes.
      aip::raiseRefused(panels->SetVisibilityChangedProc(hostPanel_, &Panel::onVisibilityChanged));
      aip::raiseRefused(panels->SetSizeChangedProc(hostPanel_, &Panel::onSizeChanged));
      aip::raiseRefused(panels->SetFlyoutMenuProc(hostPanel_, &Panel::onFlyoutItem));
      aip::raiseRefused(panels->SetFlyoutMenuPreVisibilityProc(hostPanel_, &Panel::onFlyoutPreVisibility));
    }
  }

  lastNativeSize_ = aip::Size(0, 0);
  makeContent();

  geo::Point position(200.0, 200.0);
  if (ui) {
    ui->nextPanelPosition = ui->nextPanelPosition.offset(30.0, 30.0);
    position = ui->nextPanelPosition;
  }
  if (const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr)
    aip::neutralAnswer(panels->Move(hostPanel_, AIPoint{panelPixels(position.x), panelPixels(position.y)}),
                       aip::NeutralPlace::kPanelPresentation);
  if (ui) ui->panels.push_back(this);
}

// A view that Windows would not make leaves the panel without its content:
// its showing makes it again (makeWhole).
void Panel::makeContent() {
  const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr;
  AIPanelPlatformWindow hostWindow = nullptr;
  AIPanelSize current{0, 0};
  bool sized = false;
  if (panels) {
    if (!aip::neutralAnswer(panels->GetPlatformWindow(hostPanel_, &hostWindow), aip::NeutralPlace::kPanelPresentation))
      hostWindow = nullptr;
    sized = aip::neutralAnswer(panels->GetSize(hostPanel_, &current), aip::NeutralPlace::kPanelPresentation);
  }
  CWnd* parent = hostWindow ? CWnd::FromHandle(static_cast<HWND>(hostWindow)) : nullptr;
  view_ = new WinMfcView;
  if (parent) {
    // The host's size is in points; the view's rectangle in the pixels of
    // the host's window. A size the host would not tell is that of the
    // host's window the view fills: a view of no size would show the panel
    // empty.
    const double s = windowUIScale(parent);
    CRect frame(0, 0, panelPixels(current.width * s), panelPixels(current.height * s));
    if (!sized) parent->GetClientRect(&frame);
    view_->CreateEx(WS_EX_COMPOSITED, nullptr, reinterpret_cast<LPCWSTR>(u""),
                    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, frame, parent, 0);
  }
  if (view_->GetSafeHwnd()) ::SetPropA(view_->GetSafeHwnd(), kWindowIdProperty, static_cast<HANDLE>(this));
  window_ = new Window(view_);
  view_->setWindow(window_);
  window_->setKind(Window::kPanel);
}

Panel::~Panel() {
  if (window_) window_->closePopups();
  cancelRecheck();
  leaveOpeners();
  if (__UIGlobals* ui = __liveUIGlobals()) ui->panels.remove(this);
  destroyHostFlyoutMenu();
  delete flyoutMenu_;
  flyoutMenu_ = nullptr;
  // One of them may be running (the panel was let go in it): it goes once
  // the callbacks have returned.
  for (__OwnedCallback* callback :
       {&flyoutCallback_, &flyoutPreVisibilityCallback_, &showCallback_, &hideCallback_, &resizeCallback_})
    callback->reset();
  releaseWindows();
}

void Panel::releaseWindows() {
  // The host panel takes the widgets' controls with it.
  if (window_) window_->keepUserInput();
  releaseHostPanel();
  delete window_;
  window_ = nullptr;
  delete view_;
  view_ = nullptr;
}

// Cleared first: the host's notifications of its going find no panel. A
// host that refuses to destroy its panel keeps it in its window: that is
// told, not raised, for this runs from the destructor (and a telling that
// finds no memory goes no further either).
void Panel::releaseHostPanel() {
  AIPanelRef hostPanel = hostPanel_;
  hostPanel_ = nullptr;
  if (!hostPanel) return;
  AIErr refused = kNoErr;
  const AIPanelSuite* panels = panelSuite();
  if (!panels || aip::keptAnswer(panels->Destroy(hostPanel), &refused)) return;
  try {
    aip::reportPluginError(refused);
  } catch (const std::bad_alloc&) {
  }
}

void Panel::leaveOpeners() {
  // The widgets that open this panel as a pop-up are unlinked (their pop-up
  // goes with the link).
  // Taken, not copied: this runs from the destructor, which must not fail.
  std::vector<Widget*> openers;
  openers.swap(openers_);
  for (Widget* opener : openers) {
    if (auto* label = dynamic_cast<Label*>(opener))
      label->setPopupPanel(nullptr);
    else if (auto* custom = dynamic_cast<CustomWidget*>(opener))
      custom->setPopupPanel(nullptr);
  }
  openers_.clear();
  // A pop-up mirroring this panel would forward into its deleted widgets.
  BorderlessPanel::forgetSource(this);
}

void Panel::withdraw() {
  if (withdrawn_) return;
  // Set first: the host's notification of the hide below runs no callback.
  withdrawn_ = true;
  cancelRecheck();
  leaveOpeners();
  if (window_) window_->closePopups();
  hide();
}

void Panel::moveOpener(Widget* opener, Panel* from, Panel* to) {
  if (!opener || from == to) return;
  if (from) from->openers_.erase(std::remove(from->openers_.begin(), from->openers_.end(), opener), from->openers_.end());
  if (to) to->openers_.push_back(opener);
}

void Panel::setIcons(const PanelIconIDs& icons) {
  const AIPanelSuite* panels = panelSuite();
  if (!panels || !hostPanel_) return;
  const AIPanelIconIDList light = iconList(icons.light);
  const AIPanelIconIDList dark = iconList(icons.dark);
  aip::neutralAnswer(panels->SetIconResourceIDs(hostPanel_, light, dark), aip::NeutralPlace::kPanelPresentation);
  freeIconList(light);
  freeIconList(dark);
}

// --- Showing -------------------------------------------------------------------------------------

// A showing the host refuses is raised with the host's code, as a panel
// that cannot be made is: the next showing asks again.
void Panel::show() {
  makeWhole();
  const AIPanelSuite* panels = panelSuite();
  if (!panels) throw ai::Error(kSPSuiteNotFoundError);
  aip::raiseRefused(panels->Show(hostPanel_, 1));
}

void Panel::makeWhole() {
  auto whole = [this] { return hostPanel_ && window_ && __contentWhole(window_, window_->widgets()); };
  if (whole()) return;
  if (hostPanel_) {
    // The widgets outlive the window that goes, and are given their
    // controls in the new one, where their stored frames, texts and states
    // put them.
    std::vector<Widget*> widgets;
    if (window_) {
      widgets.assign(window_->widgets().begin(), window_->widgets().end());
      window_->closePopups();
    }
    delete window_;
    window_ = nullptr;
    delete view_;
    view_ = nullptr;
    makeContent();
    for (Widget* widget : widgets) window_->addWidget(widget);
    const aip::Rect native = nativeFrame();
    fitContentView(aip::Size(native.size.width, native.size.height));
  }
  if (!whole()) throw __WindowNotMade();
}

// The host may keep a panel that is asked once to hide on screen while it
// finishes a docking change; a second request hides it for certain.
void Panel::hide() {
  if (const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr) {
    aip::neutralAnswer(panels->Show(hostPanel_, 0), aip::NeutralPlace::kPanelPresentation);
    aip::neutralAnswer(panels->Show(hostPanel_, 0), aip::NeutralPlace::kPanelPresentation);
  }
  // Also for a withdrawn panel, which hears nothing more of the host.
  if (view_) __windowLeavesSight(view_->GetSafeHwnd());
}

bool Panel::isShown() {
  const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr;
  AIBoolean shown = 0;
  return panels && aip::neutralAnswer(panels->IsShown(hostPanel_, &shown), aip::NeutralPlace::kPanelPresentation) &&
         shown != 0;
}

void Panel::setShown(bool shown) {
  if (shown)
    show();
  else
    hide();
}

void Panel::toggle() {
  if (isShown())
    hide();
  else
    show();
}

const utils::List<Widget*>* Panel::widgets() const { return window_ ? &window_->widgets() : nullptr; }

// --- Widgets -------------------------------------------------------------------------------------

void Panel::addWidget(Widget* widget) {
  if (!widget || !window_ || window_->widgets().contains(widget)) return;
  window_->addWidget(widget);
}

void Panel::removeWidget(Widget* widget) {
  if (!widget || !window_ || !window_->widgets().contains(widget)) return;
  window_->removeWidget(widget);
}

void Panel::update() {
  if (window_) window_->updateAll();
}

double Panel::scaleFactor() const { return window_ ? window_->dpiScale() : 1.0; }

// --- Frames and sizes ----------------------------------------------------------------------------

aip::Rect Panel::nativeFrame() {
  const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr;
  AIPanelPlatformWindow hostWindow = nullptr;
  if (!panels ||
      !aip::neutralAnswer(panels->GetPlatformWindow(hostPanel_, &hostWindow), aip::NeutralPlace::kPanelPresentation) ||
      !hostWindow)
    return aip::Rect(0, 0, storedSize_.width, storedSize_.height);
  const HWND content = static_cast<HWND>(hostWindow);
  const HWND frameWindow = ::GetParent(content);
  if (!::IsWindow(content) || !frameWindow || !::IsWindow(frameWindow))
    return aip::Rect(0, 0, storedSize_.width, storedSize_.height);
  RECT outer{};
  ::GetWindowRect(frameWindow, &outer);
  const double s = windowUIScale(view_ && view_->GetSafeHwnd() ? view_ : CWnd::FromHandle(content));
  double width = outer.right - outer.left;
  double height = outer.bottom - outer.top;
  if (isShown()) {
    width -= panelPixels(kFrameWidth * s);
    height -= panelPixels(kFrameHeight * s);
  } else {
    width = storedSize_.width * s;
    height = storedSize_.height * s;
  }
  return aip::Rect(outer.left, outer.top, width, height);
}

aip::Rect Panel::frame() {
  aip::Rect r = nativeFrame();
  if (isShown()) {
    const double s = windowUIScale(view_ && view_->GetSafeHwnd() ? view_ : nullptr);
    r.size = geo::Size(r.size.width / s, r.size.height / s);
  } else {
    r.size = geo::Size(storedSize_.width, storedSize_.height);
  }
  return r;
}

// A size the host refuses is raised, with the stored size as it was: a
// hidden panel's frame would answer it as the panel's.
void Panel::requestSize(const aip::Size& size, const aip::Rect* origin) {
  const aip::Size kept = storedSize_;
  const aip::Size keptNative = lastNativeSize_;
  storedSize_ = size;
  const aip::Rect native = nativeFrame();
  lastNativeSize_ = aip::Size(native.size.width, native.size.height);
  const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr;
  AIErr refused = kNoErr;
  if (panels && !aip::keptAnswer(panels->SetSize(hostPanel_, hostSize(size)), &refused)) {
    storedSize_ = kept;
    lastNativeSize_ = keptNative;
    aip::raiseRefused(refused);
  }
  if (origin && panels)
    aip::neutralAnswer(panels->Move(hostPanel_, AIPoint{panelPixels(origin->origin.x), panelPixels(origin->origin.y)}),
                       aip::NeutralPlace::kPanelPresentation);
  const double s = windowUIScale(view_ && view_->GetSafeHwnd() ? view_ : nullptr);
  if (!sameSize(lastNativeSize_, aip::Size(size.width * s, size.height * s))) scheduleRecheck();
}

void Panel::setSize(const aip::Size& size) { requestSize(size, nullptr); }

void Panel::setFrame(const aip::Rect& rect) { requestSize(aip::Size(rect.size.width, rect.size.height), &rect); }

void Panel::setHeight(double height) { setSize(aip::Size(frame().size.width, height)); }

aip::Size Panel::minimumSize() {
  const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr;
  AIPanelSize size{};
  if (panels && aip::neutralAnswer(panels->GetMinimumSize(hostPanel_, &size), aip::NeutralPlace::kPanelPresentation))
    return aip::Size(size.width, size.height);
  const aip::Rect r = frame();
  return aip::Size(r.size.width, r.size.height);
}

aip::Size Panel::maximumSize() {
  const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr;
  AIPanelSize size{};
  if (panels && aip::neutralAnswer(panels->GetMaximumSize(hostPanel_, &size), aip::NeutralPlace::kPanelPresentation))
    return aip::Size(size.width, size.height);
  const aip::Rect r = frame();
  return aip::Size(r.size.width, r.size.height);
}

void Panel::setMinimumSize(const aip::Size& size) {
  if (!hostPanel_ || !(widthResizable_ || heightResizable_)) return;
  if (const AIPanelSuite* panels = panelSuite())
    aip::neutralAnswer(panels->SetMinimumSize(hostPanel_, hostSize(size)), aip::NeutralPlace::kPanelPresentation);
}

void Panel::setMaximumSize(const aip::Size& size) {
  if (!hostPanel_ || !(widthResizable_ || heightResizable_)) return;
  if (const AIPanelSuite* panels = panelSuite())
    aip::neutralAnswer(panels->SetMaximumSize(hostPanel_, hostSize(size)), aip::NeutralPlace::kPanelPresentation);
}

void Panel::fitContentView(const aip::Size& size) {
  if (view_ && view_->GetSafeHwnd())
    view_->MoveWindow(0, 0, panelPixels(size.width), panelPixels(size.height), TRUE);
}

// The re-check holds the panel without owning it: the destructor cancels a
// pending one. A host that never applies the request (one that clamps it
// to the size the panel has, say) would keep it looking forever, so it
// gives up after kRecheckLimit looks.
void Panel::scheduleRecheck() {
  cancelRecheck();
  rechecks_ = 0;
  recheckTimer_ = aip::scheduleCallback(new utils::__Callback<Panel>(this, &Panel::recheckSize), kRecheckDelay);
}

void Panel::cancelRecheck() {
  if (recheckTimer_) plat::cancelScheduledCallback(recheckTimer_);
  recheckTimer_ = 0;
}

void Panel::recheckSize() {
  recheckTimer_ = 0;
  if (!window_) return;
  const aip::Rect native = nativeFrame();
  const aip::Size current(native.size.width, native.size.height);
  if (sameSize(current, lastNativeSize_)) {
    if (++rechecks_ >= kRecheckLimit) return;
    recheckTimer_ =
        aip::scheduleCallback(new utils::__Callback<Panel>(this, &Panel::recheckSize), kRecheckDelay);
    return;
  }
  lastNativeSize_ = current;
  fitContentView(current);
}

// --- Callbacks -----------------------------------------------------------------------------------

void Panel::setShowCallback(core::Callback* callback) { showCallback_.replace(callback); }
void Panel::setHideCallback(core::Callback* callback) { hideCallback_.replace(callback); }
void Panel::setResizeCallback(core::Callback* callback) { resizeCallback_.replace(callback); }

// Without a flyout menu the callback is not kept; it is the panel's all the
// same, and is let go of.
void Panel::setFlyoutCallback(core::Callback* callback) {
  if (flyoutMenu_)
    flyoutCallback_.replace(callback);
  else if (callback != flyoutCallback_.get())
    __OwnedCallback::letGo(callback);
}

void Panel::setFlyoutPreVisibilityCallback(core::Callback* callback) {
  if (flyoutMenu_)
    flyoutPreVisibilityCallback_.replace(callback);
  else if (callback != flyoutPreVisibilityCallback_.get())
    __OwnedCallback::letGo(callback);
}

// --- Flyout menu ---------------------------------------------------------------------------------

void Panel::appendFlyoutItems() {
  const AIPanelFlyoutMenuSuite* flyouts = flyoutSuite();
  if (!flyouts || !hostFlyoutMenu_ || !flyoutMenu_) return;
  EntryVector* entries = flyoutMenu_->entries();
  ASUInt32 number = 0;
  items_.clear();
  // An item the host refuses to append is only not shown: the panel knows
  // it is not there (no mark is read of it, no number shifts), and the next
  // rebuild appends it again.
  for (BaseEntryData* entry : *entries) {
    ++number;
    items_.push_back(FlyoutItem{entry ? entry->id() : std::string(), false});
    if (!entry) continue;
    if (entry->value() == kSeparatorValue) {
      items_.back().held = aip::neutralAnswer(flyouts->AppendSeparator(hostFlyoutMenu_, number),
                                              aip::NeutralPlace::kPanelPresentation);
    } else {
      items_.back().held =
          aip::neutralAnswer(flyouts->AppendItem(hostFlyoutMenu_, number, aip::toUnicodeString(entry->value())),
                             aip::NeutralPlace::kPanelPresentation);
      if (items_.back().held)
        aip::neutralAnswer(flyouts->SetItemEnabled(hostFlyoutMenu_, number, entry->isEnabled() ? 1 : 0),
                           aip::NeutralPlace::kPanelPresentation);
    }
  }
}

void Panel::destroyHostFlyoutMenu() {
  if (!hostFlyoutMenu_) return;
  if (const AIPanelFlyoutMenuSuite* flyouts = flyoutSuite())
    aip::neutralAnswer(flyouts->Destroy(hostFlyoutMenu_), aip::NeutralPlace::kHostObjectGivenBack);
  hostFlyoutMenu_ = nullptr;
}

// A host menu that a later call replaces is destroyed: the host would keep
// it for as long as it runs.
void Panel::setFlyoutMenu(PopupMenu* popup) {
  if (popup != flyoutMenu_) {
    delete flyoutMenu_;
    flyoutMenu_ = nullptr;
  }
  if (popup) {
    wantedMarks_.clear();
    destroyHostFlyoutMenu();
    const AIPanelFlyoutMenuSuite* flyouts = flyoutSuite();
    AIErr refused = kNoErr;
    if (flyouts) aip::keptAnswer(flyouts->Create(&hostFlyoutMenu_), &refused);
    if (refused != kNoErr) hostFlyoutMenu_ = nullptr;
    flyoutMenu_ = popup;
    appendFlyoutItems();
  }
  if (const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr)
    aip::neutralAnswer(panels->SetFlyoutMenu(hostPanel_, hostFlyoutMenu_), aip::NeutralPlace::kPanelPresentation);
  flyoutMenu_ = popup;
}

PopupMenu* Panel::takeFlyoutMenu() {
  PopupMenu* popup = flyoutMenu_;
  flyoutMenu_ = nullptr;
  if (const AIPanelSuite* panels = hostPanel_ ? panelSuite() : nullptr)
    aip::neutralAnswer(panels->SetFlyoutMenu(hostPanel_, nullptr), aip::NeutralPlace::kPanelPresentation);
  destroyHostFlyoutMenu();
  items_.clear();
  wantedMarks_.clear();
  return popup;
}

// The marks are read before anything changes and set again once the items
// stand: a host that refuses to read a mark or to count its items leaves
// the menu as it was, and the refusal is raised. One that refuses to remove
// an item leaves the items before it, which the panel then knows as its
// items (a pick of one still finds its entry), keeps the marks of those it
// removed, and the refusal is raised. A mark the host refuses to set again is kept
// (keepFlyoutItemChecked). Never a mark read as none, nor an item shown
// twice. Only the items the host holds are read and removed.
void Panel::updateFlyoutMenu() {
  if (!flyoutMenu_) return;
  flyoutMenu_->Widget::update();
  // The host's items still stand in the order of the entries they were
  // built from, which the client may have changed since: each mark is read
  // by the id its item was built from.
  std::map<std::string, bool> marks;
  const AIPanelFlyoutMenuSuite* flyouts = flyoutSuite();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].held) continue;
    ai_int32 mark = 0;
    if (flyouts && hostFlyoutMenu_)
      aip::raiseRefused(flyouts->GetItemMark(hostFlyoutMenu_, static_cast<ASUInt32>(i + 1), &mark));
    marks.emplace(items_[i].id, mark == kAIPanelFlyoutMenuItemMarkCheck);
  }
  for (const auto& [id, checked] : wantedMarks_) marks[id] = checked;
  if (flyouts && hostFlyoutMenu_) {
    // The host's count is asked before anything is removed: a host that
    // refuses it leaves the menu as it was. The items removed are those the
    // panel knows the host holds, by their numbers.
    ai_int32 count = 0;
    aip::raiseRefused(flyouts->GetItemCount(hostFlyoutMenu_, &count));
    AIErr refusedRemoval = kNoErr;
    size_t left = items_.size();
    while (left >= 1 && (!items_[left - 1].held ||
                         aip::keptAnswer(flyouts->RemoveItem(hostFlyoutMenu_, static_cast<ASUInt32>(left)),
                                         &refusedRemoval)))
      --left;
    if (refusedRemoval != kNoErr) {
      for (size_t i = left; i < items_.size(); ++i) {
        const auto mark = marks.find(items_[i].id);
        if (mark != marks.end()) wantedMarks_[mark->first] = mark->second;
      }
      items_.resize(left);
      aip::raiseRefused(refusedRemoval);
    }
  }
  appendFlyoutItems();
  wantedMarks_.clear();
  for (const auto& [id, checked] : marks) keepFlyoutItemChecked(id, checked);
}

void Panel::keepFlyoutItemChecked(const std::string& id, bool checked) {
  const int32_t index = flyoutMenu_ ? flyoutMenu_->indexOfID(id) : -1;
  AIErr refused = kNoErr;
  if (index >= 0 && !markItemAt(index, checked, &refused) && (refused != kNoErr || itemMissing(index)))
    wantedMarks_[id] = checked;
  else
    wantedMarks_.erase(id);
}

bool Panel::isFlyoutItemChecked(const std::string& id) {
  if (!flyoutMenu_) return false;
  const int32_t index = flyoutMenu_->indexOfID(id);
  return index >= 0 && isFlyoutItemCheckedAt(index);
}

int32_t Panel::itemPositionOf(int32_t index) const {
  if (!flyoutMenu_ || index < 0) return -1;
  const EntryVector& entries = *flyoutMenu_->entries();
  if (static_cast<size_t>(index) >= entries.size()) return -1;
  // The entry's id, and which of the entries of that id it is.
  const std::string id = entryID(entries[static_cast<size_t>(index)]);
  int32_t nth = 0;
  for (int32_t i = 0; i < index; ++i)
    if (entryID(entries[static_cast<size_t>(i)]) == id) ++nth;
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i].id == id && nth-- == 0) return static_cast<int32_t>(i);
  return -1;
}

ASUInt32 Panel::hostItemOf(int32_t index) const {
  const int32_t position = itemPositionOf(index);
  return position >= 0 && items_[static_cast<size_t>(position)].held ? static_cast<ASUInt32>(position + 1) : 0;
}

bool Panel::itemMissing(int32_t index) const {
  const int32_t position = itemPositionOf(index);
  return position >= 0 && !items_[static_cast<size_t>(position)].held;
}

int32_t Panel::entryOfItem(ASUInt32 item) const {
  if (!flyoutMenu_ || item == 0 || item > items_.size()) return -1;
  const EntryVector& entries = *flyoutMenu_->entries();
  const std::string& id = items_[item - 1].id;
  int32_t nth = 0;
  for (size_t i = 0; i + 1 < item; ++i)
    if (items_[i].id == id) ++nth;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entryID(entries[i]) == id && nth-- == 0) return static_cast<int32_t>(i);
  return -1;
}

// A mark the panel keeps answers; one the host refuses to read is raised:
// never read as none.
bool Panel::isFlyoutItemCheckedAt(int32_t index) {
  if (!flyoutMenu_ || index < 0 || static_cast<size_t>(index) >= flyoutMenu_->entries()->size()) return false;
  const auto wanted = wantedMarks_.find(entryID(flyoutMenu_->entries()->at(static_cast<size_t>(index))));
  if (wanted != wantedMarks_.end()) return wanted->second;
  const ASUInt32 item = hostFlyoutMenu_ ? hostItemOf(index) : 0;
  const AIPanelFlyoutMenuSuite* flyouts = item ? flyoutSuite() : nullptr;
  if (!flyouts) return false;
  ai_int32 mark = 0;
  aip::raiseRefused(flyouts->GetItemMark(hostFlyoutMenu_, item, &mark));
  return mark == kAIPanelFlyoutMenuItemMarkCheck;
}

bool Panel::setFlyoutItemChecked(const std::string& id, bool checked) {
  if (!flyoutMenu_) return false;
  const int32_t index = flyoutMenu_->indexOfID(id);
  return index >= 0 && setFlyoutItemCheckedAt(index, checked);
}

// A mark the host refuses to set answers false; the mark the panel kept for
// the item, if any, stands. A mark on an item the host refused to append is
// kept, and set as the next rebuild appends it.
bool Panel::setFlyoutItemCheckedAt(int32_t index, bool checked) {
  if (itemMissing(index)) {
    wantedMarks_[entryID(flyoutMenu_->entries()->at(static_cast<size_t>(index)))] = checked;
    return true;
  }
  AIErr refused = kNoErr;
  if (!markItemAt(index, checked, &refused) || refused != kNoErr) return false;
  wantedMarks_.erase(entryID(flyoutMenu_->entries()->at(static_cast<size_t>(index))));
  return true;
}

bool Panel::markItemAt(int32_t index, bool checked, AIErr* refused) {
  const ASUInt32 item = hostFlyoutMenu_ ? hostItemOf(index) : 0;
  const AIPanelFlyoutMenuSuite* flyouts = item ? flyoutSuite() : nullptr;
  if (!flyouts) return false;
  // The host counts its items by position: those before it that it holds.
  ai_int32 position = 0;
  for (ASUInt32 before = 1; before < item; ++before)
    if (items_[before - 1].held) ++position;
  ai_int32 hostOwned = 1;
  if (!aip::keptAnswer(flyouts->GetItemHostOwned(hostFlyoutMenu_, position, &hostOwned), refused) ||
      hostOwned != 0)
    return false;
  return aip::keptAnswer(flyouts->SetItemMark(hostFlyoutMenu_, item,
                                              checked ? kAIPanelFlyoutMenuItemMarkCheck
                                                      : kAIPanelFlyoutMenuItemMarkNone),
                         refused);
}

// --- Host handlers -------------------------------------------------------------------------------

Panel* Panel::panelOf(AIPanelRef panel) {
  const AIPanelSuite* panels = panelSuite();
  AIPanelUserData data = nullptr;
  if (!panels) return nullptr;
  if (!aip::neutralAnswer(panels->GetUserData(panel, &data), aip::NeutralPlace::kPanelHandlerLookup)) {
    // The panel the host named, among those this plug-in made.
    __UIGlobals* ui = __liveUIGlobals();
    if (!ui) return nullptr;
    for (Panel* made : ui->panels)
      if (made && !made->withdrawn_ && made->hostPanel_ == panel) return made;
    return nullptr;
  }
  auto* found = static_cast<Panel*>(data);
  return found && !found->withdrawn_ && found->hostPanel_ == panel ? found : nullptr;
}

void Panel::onFlyoutItem(AIPanelRef hostPanel, ASUInt32 item) {
  Panel* panel = panelOf(hostPanel);
  if (!panel || item == 0 || !panel->flyoutMenu_) return;
  // The entry the item was built from, wherever the entries have moved
  // since; an item whose entry is gone, or is disabled (the host may show it
  // enabled where it refused to disable it), picks nothing.
  const int32_t index = panel->entryOfItem(item);
  if (index < 0) return;
  const BaseEntryData* entry = panel->flyoutMenu_->entries()->at(static_cast<size_t>(index));
  if (!entry || !entry->isEnabled()) return;
  panel->flyoutMenu_->setCurrentIndex(index);
  panel->flyoutCallback_.run();
}

void Panel::onFlyoutPreVisibility(AIPanelRef hostPanel) {
  Panel* panel = panelOf(hostPanel);
  if (!panel || !panel->flyoutMenu_) return;
  // The marks the host refused to set are set as the user is about to see
  // them.
  const std::map<std::string, bool> wanted = panel->wantedMarks_;
  for (const auto& [id, checked] : wanted) panel->keepFlyoutItemChecked(id, checked);
  panel->flyoutPreVisibilityCallback_.run();
}

void Panel::onVisibilityChanged(AIPanelRef hostPanel, AIBoolean shown) {
  Panel* panel = panelOf(hostPanel);
  if (!panel) return;
  // The host hid the panel's frame: the tooltip of a control in it goes.
  if (!shown && panel->view_) __windowLeavesSight(panel->view_->GetSafeHwnd());
  // Every change is answered inside one host application context, with or
  // without a callback for it. The callback runs counted: a panel let go in
  // its own callback goes once it has returned.
  const __OwnedCallback& callback = shown ? panel->showCallback_ : panel->hideCallback_;
  if (callback) {
    callback.run();
  } else if (aip::Illustrator* app = aip::Illustrator::instance()) {
    const aip::AppContextScope context(app);
  }
}

void Panel::onSizeChanged(AIPanelRef hostPanel) {
  Panel* panel = panelOf(hostPanel);
  if (!panel) return;
  if (panel->window_) {
    const aip::Rect native = panel->nativeFrame();
    panel->fitContentView(aip::Size(native.size.width, native.size.height));
  }
  if (panel->isShown()) {
    const aip::Rect r = panel->frame();
    panel->storedSize_ = aip::Size(r.size.width, r.size.height);
  }
  panel->resizeCallback_.run();
}

// --- Re-theming ----------------------------------------------------------------------------------

void Panel::adjustBrightnessAll() {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  for (Panel* panel : ui->panels)
    if (panel && panel->window_) __rethemeWindow(panel->window_);
}

void Panel::releaseAllHostPanels() {
  __UIGlobals* ui = __liveUIGlobals();
  if (!ui) return;
  for (Panel* panel : ui->panels) {
    if (!panel) continue;
    panel->cancelRecheck();
    panel->destroyHostFlyoutMenu();
    panel->releaseHostPanel();
  }
}

}  // namespace pui
}  // namespace qdn
