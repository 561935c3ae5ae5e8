// A pop-up window without caption or frame that shows working copies
// (mirrors) of a host panel's widgets next to the widget that opened it. The
// host panel keeps the widgets, their values and their callbacks; what the
// user does to a mirror is written into its source widget, whose own event
// runs the client's callback, and then every mirror is refreshed from its
// source. Labels linked to a panel open one below themselves; the panel
// closes when it loses activation, when the user presses elsewhere in a
// dialog, or when its opener is clicked again.
#pragma once

#include <vector>

#include <afxwin.h>

#include <cstdint>

#include "qdnaipGeometry.h"
#include "qdncoreRetired.h"
#include "qdnpuiRunWatch.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class CustomWidget;
class Panel;
class __UIGlobals;
class RadioButtonGroup;
class TabOrder;
class Widget;
class WinMfcBorderlessPanel;
class Window;

class BorderlessPanel {
 public:
  // An empty panel of `size` points at `origin` (screen pixels), listed in
  // the toolkit state; a modal one runs as a modal dialog when shown.
  // Without the toolkit state there is neither a native window nor a
  // toolkit window, and nothing is listed.
  BorderlessPanel(bool isModal, const aip::Point& origin, const aip::Size& size);
  BorderlessPanel(const BorderlessPanel&) = delete;
  BorderlessPanel& operator=(const BorderlessPanel&) = delete;
  // Empties the panel, unlists it, cancels its pending focus step and
  // destroys its windows. A panel deleted during its modal run or one of
  // its mirrors' events (by a source's callback, or a timer's) ends the
  // run; its windows and mirrors, which the run and the event are still
  // using, go once they have returned.
  virtual ~BorderlessPanel();

  // Empties the panel; with a source, fills it with mirrors of the source's
  // widgets (of the kinds that have mirrors) moved by (3, 3) points.
  void setSourcePanel(Panel* source);
  Panel* sourcePanel() const { return sourcePanel_; }
  // Copies every source's state into its mirror and rebuilds the mirrors'
  // tab orders and radio groups; with `resize`, the panel becomes the
  // source panel's size plus 6 points each way and keeps its place.
  void syncFromSource(bool resize);

  // Shows the panel; the mirror of `sourceWidget` gets the focus 0.1 s
  // later (a text field's whole text selected). A modal panel returns when
  // its run ends. A panel that does not stand whole (its window, its view,
  // every mirror's control with its text) is made again first, its mirrors
  // with it; when it still does not, nothing shows and __WindowNotMade is
  // thrown, and the next showing tries again.
  void show(Widget* sourceWidget);
  // Hides the panel (ends a modal run with 0).
  void hide();
  bool isShown() const;
  // Top-left of the window in screen pixels; the stored origin without a
  // native window.
  aip::Point origin() const;
  void setOrigin(const aip::Point& origin);
  void setSize(const aip::Size& size);
  aip::Size size() const { return size_; }

  double lastHideTime() const { return lastHideTime_; }
  void setLastHideTime(double time) { lastHideTime_ = time; }
  // The panel that hides together with this one.
  BorderlessPanel* childPanel() const { return childPanel_; }
  void setChildPanel(BorderlessPanel* panel) { childPanel_ = panel; }
  bool isModal() const { return isModal_; }

  Window* window() const { return window_; }
  WinMfcBorderlessPanel* platformWindow() const { return peer_; }
  // The mirror of a source widget; null when it has none.
  Widget* mirrorOf(Widget* source) const;
  // The source of a mirror; null when it is none of this panel's.
  Widget* sourceOf(Widget* mirror) const;

  // Hides every listed panel.
  static void hideAll();
  // Hides the panels opened from `window` (a dialog's top-level window),
  // and those opened from them in turn: a modal one's run is above the
  // dialog's, which cannot end before it.
  static void hideOpenedFrom(HWND window);

  // --- What the openers (labels, custom widgets) share ---
  // How long after a panel hid on losing activation a click on its opener
  // leaves it hidden.
  static constexpr double kReopenGuard = 0.2;
  // Whether the panel is listed in the toolkit state (the plug-in deletes
  // the listed ones at pre-shutdown; an opener finds its panel gone then).
  static bool isListed(const BorderlessPanel* panel);
  // The opener's click: hides its shown panel, or leaves it hidden within
  // the guard after it hid; else sizes it to the source panel plus 6 points
  // (made on the first opening, modal in a modal dialog), places it at the
  // opener's top-left on the screen plus `offset` pixels, fills it and
  // shows it for `focus`. An opener inside a borderless panel keeps that
  // panel open and closes together with it; with `hideOthers`, an opener
  // elsewhere first hides the shown panels.
  static void toggleFrom(Widget* opener, Panel* source, BorderlessPanel*& popup, const aip::Point& offset,
                         bool hideOthers, Widget* focus);
  // The opener's panel is emptied and deleted (when still listed); hidden
  // first with `hideFirst`. The pointer is cleared. While a callback runs
  // (one of its mirrors' events may be below it on the stack) or while the
  // panel's modal run goes on, the panel only hides and empties, and is
  // deleted once that is over.
  static void release(BorderlessPanel*& popup, bool hideFirst);
  // The last running callback has returned: what the panels kept while it
  // ran goes soon after, once its event has returned too.
  static void callbacksEnded();
  // Deletes what the listed panels kept (mirrors, their tab orders and
  // radio groups), the panels released meanwhile and the widgets and
  // windows kept by __deleteAfterCallbacks; nothing while a callback runs,
  // and a panel in its modal run stays until the run ends.
  static void deleteRetired();
  // A colour well in a borderless panel runs the host's picker, which takes
  // the activation: the listed panels do not hide for it. Answers the
  // panels it marked, whose marks `endHold` takes back as the picker
  // returns (a panel the picker did not deactivate would ignore the user's
  // next switch to another window).
  static std::vector<BorderlessPanel*> holdAllOpen();
  static void endHold(const std::vector<BorderlessPanel*>& held);
  // A press in a container view or box of `window`: every panel hides,
  // unless the window is a borderless panel's own.
  static void pressedIn(Window* window);
  // Redraws every listed panel for the host's new theme.
  static void adjustBrightnessAll();
  // Empties every listed panel that mirrors `source` (its host panel is
  // going away).
  static void forgetSource(Panel* source);
  // A widget that goes stops being the source of its mirrors in every
  // listed panel: the mirror stays, its entry holds no source, and nothing
  // forwards to or copies from the deleted widget.
  static void forgetSourceWidget(Widget* source);
  // The seconds since 1970 on the Windows layer's system time, with the
  // fraction of the current second.
  static double now();

  // When set, the next loss of activation does not hide the panel; it only
  // clears the flag.
  bool ignoreNextDeactivation = false;

  // Forwarding of the mirrors' events to their sources.
  void forwardButtonClick();
  void forwardCheckboxClick();
  void forwardRadioButtonClick();
  void forwardLabelClick();
  void forwardColorWellChange();
  void forwardPopupMenuChange();
  void forwardSliderChanging();
  void forwardStepperUp();
  void forwardStepperDown();
  void forwardComboBoxChange();
  void forwardComboBoxChanging();
  void forwardTextFieldChange();
  void forwardTextFieldChanging();
  void forwardTextViewChange();
  void forwardTextViewChanging();
  void forwardColumnViewChange();
  void forwardColumnCellClick();
  void forwardHierColumnViewChange();
  void forwardHierColumnCellClick();
  void forwardHierColumnExpand();
  void forwardHierarchicalViewChange();
  void forwardHierarchicalExpand();
  void forwardCustomMouseEnter();
  void forwardCustomMouseMove();
  void forwardCustomMouseLeave();
  void forwardCustomMouseDown();
  void forwardCustomMouseDrag();
  void forwardCustomMouseUp();
  // The mirror is being painted: the source draws, and its pixels are
  // copied into the mirror.
  void forwardCustomDraw();

 private:
  // Runs `visit` once on each listed panel, also when `visit` changes the
  // list (a hide's callback may delete or add panels, or walk the list
  // itself). Makes no allocation: it runs from destructors and clean-ups,
  // which must not fail.
  template <class Visit>
  static void forEachListed(Visit visit);
  // Whether `panel` was opened from `window`, or from a listed panel that
  // was, in turn.
  static bool openedFrom(const BorderlessPanel* panel, HWND window);
  void clearGroups();
  // The panel's window and its content view with the toolkit window.
  void makeWindows(__UIGlobals* ui);
  // The showing's making whole (see show).
  void makeWhole();
  // Deletes what goes from the panel, or keeps it until deleteRetired when
  // a callback runs.
  template <class T>
  void discard(T* object);
  // The panel is taken away while it may be in use: it hides, empties and
  // waits for deleteRetired.
  void retire();
  // A shown pop-up that goes while it is the active window makes the
  // window of its opener the active one.
  void handBackActivation();
  // Whether the mirror still stands for the source after the source's
  // event ran: neither the panel, its mirror nor the source went meanwhile.
  bool stillMirrors(Widget* mirror, Widget* source) const;
  void installForwarding(Widget* mirror);
  void fitToSource();
  void applySize(const aip::Size& size);
  void focusStep();
  void cancelFocusStep();
  // The (mirror, source) pair of the current widget of an event when it
  // is one of this panel's mirrors of `type` and its source has that type;
  // none while the mirrors are being refreshed.
  bool forwarded(Widget* current, int32_t type, Widget*& mirror, Widget*& source) const;
  void forwardText(Widget* current, int32_t type, bool changing);
  void forwardStepper(bool up);
  void forwardComboBox(bool changing);
  // A tree view's selection change or expansion (the two kinds of tree
  // view share them, and the flat list view, a hierarchical view of type
  // kListView, with its own type code).
  template <class View>
  void forwardTreeChange(int32_t type);
  template <class View>
  void forwardTreeExpand(int32_t type);
  // A custom widget's mouse event recorded in `current`: the mirror's mouse
  // state goes to the source, whose `handling` runs its callback.
  void forwardCustom(Widget* __UIGlobals::*current, bool (CustomWidget::*handling)());

  // The windows and what the mirrors left kept, taken from a panel
  // deleted while in use.
  struct Parts;
  // Set on the stack by the modal run and by the forwarding of a mirror's
  // event, which runs client code that may delete the panel.
  using Watch = __RunWatch<Parts>;

  Window* window_ = nullptr;
  WinMfcBorderlessPanel* peer_ = nullptr;
  Panel* sourcePanel_ = nullptr;
  bool isModal_ = false;
  aip::Point origin_;
  aip::Size size_;
  Widget* focusWidget_ = nullptr;
  utils::Map<Widget*, Widget*> widgetMap_;
  utils::Vector<TabOrder*> tabOrders_;
  utils::Vector<RadioButtonGroup*> radioGroups_;
  double lastHideTime_ = 0.0;
  BorderlessPanel* childPanel_ = nullptr;
  // The top-level window of the opener that showed the panel last.
  HWND openerWindow_ = nullptr;
  // Which of the walks over the listed panels (one bit per walk running,
  // the outermost first) have visited this one: see forEachListed.
  uint32_t walksVisited_ = 0;
  CFont font_;
  uint64_t focusTimer_ = 0;
  // Set while syncFromSource copies the sources into the mirrors.
  bool syncing_ = false;
  // Set while show runs the panel's modal loop.
  bool modalRun_ = false;
  // Released by its opener while in use: deleted by deleteRetired.
  bool released_ = false;
  // What went from the panel while a callback ran.
  core::__RetiredObjects retired_;
  Watch* watch_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
