// The base of every toolkit widget. A widget keeps its state (frame in
// points, text, enabled and visible flags, tooltip, tab order) by itself
// while it has no native peer; once it is attached to a window it makes its
// peer, a Windows control, and from then on reads and writes that state
// through the peer. Each widget class makes its own peer; the base does what
// they share: control ids, points to pixels by the window's UI scale, the
// per-class frame adjustment, the font, the window property that leads from
// a peer back to its widget, and tooltips.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <string>

#include "qdnaipGeometry.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class TabOrder;
class Window;
class WinMfcTooltip;

// The window property of every widget peer: the address of its widget.
extern const char* const kWidgetIdProperty;  // "QDN_PUI_WIDGET_ID"

// Control ids: slot i taken means id 2*i is in use. Slot 0 is never handed
// out.
constexpr int kControlIdSlots = 16383;
extern uint8_t controlIdTable[kControlIdSlots];

// The one tooltip window of the process: made by the first peer creation,
// deleted by the user-interface plug-in layer at shutdown.
extern WinMfcTooltip* tooltipWindow;

class Widget {
 public:
  // The type codes of the widget classes.
  enum Type : int32_t {
    kBox = 10,
    kButton = 20,
    kCheckbox = 30,
    kColumnView = 40,
    kComboBox = 50,
    kColorWell = 60,
    kCustomWidget = 70,
    kHierColumnView = 75,
    kHierarchicalView = 80,
    kLabel = 90,
    kListView = 100,
    kPopupMenu = 110,
    kRadioButton = 120,
    kSlider = 130,
    kStepper = 140,
    kTextField = 150,
    kTextView = 160,
    kWebView = 180
  };

  // Set on the stack around a step that runs client code which may delete
  // the widget (a callback told as an open edit ends): the widget's
  // destructor marks each watch on it gone, and the step touches the
  // widget no more once its watch is.
  class Watch {
   public:
    explicit Watch(Widget* widget) noexcept : widget_(widget), next_(widget->watches_) { widget->watches_ = this; }
    ~Watch() {
      if (!gone_) widget_->watches_ = next_;
    }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    bool gone() const { return gone_; }

   private:
    friend class Widget;
    Widget* widget_;
    Watch* next_;
    bool gone_ = false;
  };

  // Runs `step`, which may run client code that deletes the widget;
  // answers whether the widget still stands. Once it does not, the caller
  // touches nothing of it.
  template <class Step>
  bool standsThrough(Step&& step) {
    const Watch watch(this);
    step();
    return !watch.gone();
  }

  // One scheduled tooltip.
  struct _TooltipDataWin {
    bool fired = false;       // the scheduled show ran (or never will)
    bool cancelled = false;   // a later move or a leave superseded it
    aip::Point position;      // screen pixels
    Widget* widget = nullptr;  // cleared when the widget goes first
  };

  // `nativeFrame` is the frame already widened by the class's adjustment;
  // the class sets the adjustment after. The first widget acquires "AI
  // Context Suite".
  Widget(int32_t type, const aip::Rect& nativeFrame, const std::string& text);
  Widget& operator=(const Widget&) = delete;
  // Drops the pending tooltips (one not yet shown is left to its timer),
  // takes itself off the tooltip window, deletes the peer, frees the
  // control id and leaves its tab order and its window.
  virtual ~Widget();

  // A copy made by the class's copy constructor.
  virtual Widget* clone() const = 0;
  virtual int32_t type() const;
  // The peer; null until the widget was attached.
  virtual CWnd* platformWidget() const;
  // The window the widget is attached to; null when detached.
  virtual Window* window() const;
  // The control id (allocated on first use).
  virtual int16_t id();

  // The frame in points: with a window and a peer, the peer's rectangle in
  // its parent divided by the UI scale (each part rounded), else the stored
  // one; the class's adjustment taken off either way.
  virtual aip::Rect frame();
  // Stores frame + adjustment; with a window and a peer, moves the peer
  // there in pixels.
  virtual void setFrame(const aip::Rect& frame);
  virtual void setOrigin(const aip::Point& origin);
  virtual void offset(double dx, double dy);
  // The peer's window text when asked on the thread that made the peer
  // (stored as well), else the stored text. The host's refusal to convert
  // the control's text (or the text kept from a control that went while it
  // refused) is raised: the text the user typed stays where it was, and is
  // read the next time.
  virtual std::string text();
  // The text as the widget's control shows it, for drawing its caption or
  // placing a selection in it: text(), or where the host will not convert
  // the control's text, the text the widget last held (only shown).
  std::string shownText();
  // Stores it; with a peer in a window, sets the peer's text with the
  // toolkit's change notifications suppressed. A text the control would
  // not take (Windows refused it, or the host the conversion) leaves the
  // widget in part: see isWhole.
  virtual void setText(const std::string& text);
  virtual bool isEnabled();
  virtual void setEnabled(bool enabled);
  virtual bool isVisible();
  virtual void setVisible(bool visible);
  virtual void setPosition(const aip::Point& position);
  virtual void setSize(const aip::Size& size);
  virtual void setWidth(double width);
  virtual void setHeight(double height);
  virtual bool hasFocus();
  // Gives the peer the keyboard focus; nothing without one.
  virtual void focus();
  // Gives the keyboard focus to the host's main window.
  virtual void blur();
  // Invalidates the peer (no erase); nothing without one.
  virtual void update();
  virtual TabOrder* tabOrder() const;
  virtual std::string tooltip() const;
  // Stores the text; tooltips are shown from the peers' mouse moves. An
  // empty text shows none: the widget's tooltip that shows goes, and one
  // waiting for its second shows nothing.
  virtual void setTooltip(const std::string& tooltip);
  // The control id, allocated on first use: 2 times the first free slot;
  // 0 (nothing stored) when every slot is taken.
  virtual int16_t controlId();
  // The peer's rectangle in its parent in points (not rounded, adjustment
  // kept) when `window` (or, when null, the widget's own window) and a peer
  // exist; else the stored native frame.
  virtual aip::Rect nativeFrame(Window* window = nullptr);
  // Gives the peer a new Tahoma font of fontSize() for the window's UI
  // scale; nothing without a window and a peer.
  virtual void updateFont();
  // Records the window and makes the peer; nothing for null.
  virtual void attach(Window* window);
  // Called when the widget leaves its window.
  virtual void detach();
  // Called when the host's UI brightness changed: redraws.
  virtual void brightnessChanged();
  // Points: 9 (10 for the larger languages) in modal and floating dialogs,
  // 7 (8) elsewhere, unless the toolkit state overrides the choice.
  virtual int32_t fontSize();
  // Each class makes its peer, calls updateFont and then this base part:
  // the shared tooltip window, the creating thread, the widget property on
  // the peer and the stored state applied to it.
  virtual void createPlatformWidget(Window* window);
  // 1.0 for null, else the UI scale of the widget's own window's view.
  virtual double scaleFactor(Window* window);

  // Whether the widget stands whole in `window`: it is in that window,
  // its control's window exists, and the control holds the text last given
  // to it. A control or text that Windows would not make leaves it in part;
  // the showing of its window makes it again.
  bool isWhole(const Window* window) const;

  // Set by TabOrder only.
  void setTabOrder(TabOrder* tabOrder);

  // Whether the widget's blur waits: its focus is passing from a control
  // it lets go of to the one it makes next. The blur runs only when the
  // new control does not get the focus after all. Asked by the blur event.
  bool holdsBlur();

  // The widget's control while it shows on the screen (it and every window
  // it lies in are visible); null otherwise.
  CWnd* shownControl() const;
  // Gives the keyboard focus to the control the widget has now, only while
  // it shows: what a peer does after a client callback, which may have
  // taken the widget out, made its control again or hidden its window (a
  // hidden control would take the keys the user types next).
  void focusShownControl();

  // The tooltip machinery, driven by the peers' mouse moves and leaves. A
  // tooltip shows only for a widget that shows under the pointer when its
  // time comes, and hides when its control's window, or a window the
  // control lies in, hides or goes (__windowLeavesSight).
  static void scheduleTooltip(Widget* widget);
  static void cancelTooltip(Widget* widget);
  static void showTooltip(_TooltipDataWin* record);
  // Whether the widget's control shows and the pointer rests on it.
  bool showsUnderPointer() const;

 protected:
  // A copy of the other's type, text, frame and adjustment, with no id, no
  // window and no peer.
  Widget(const Widget& other);

  // Takes `peer` as the widget's peer. A peer object it had from an earlier
  // attachment is withdrawn at once (hidden, out of the tab order and the
  // focus, telling the widget nothing more); its window goes once its own
  // messages have returned, the object once the running callbacks and
  // messages have (its control may be handling the event). What the user
  // gave the earlier control passes to the next (keepUserInput).
  void setPlatformWidget(CWnd* peer);
  // Keeps what the user gave `control` (one of the widget's controls, on
  // its way out: withdrawn, replaced, or going with its window), so that
  // the widget reads it and its next control shows it: here an edit's
  // text, caret and selection (editOf); a class whose control holds a value
  // of its own (a slider's position, a list's chosen row) keeps that too,
  // read on the thread that made the control.
  virtual void keepUserInput(CWnd* control);
  // The edit control in which the user types into `control` (one of the
  // widget's controls): the control itself when it is an edit; null for a
  // control without one. A class whose control holds an edit of its own
  // (an editable combo box) gives that.
  virtual CWnd* editOf(CWnd* control) const;
  // Gives the control the caret and selection the widget's earlier edit
  // control had; nothing when there was none.
  void restoreKeptSelection();
  // The class's frame adjustment, added to every frame it is given.
  void setFrameAdjustment(const aip::Rect& adjustment);
  const aip::Rect& frameAdjustment() const { return frameAdjustment_; }
  // The stored state, as the classes' own operations use it.
  const aip::Rect& storedNativeFrame() const { return nativeFrame_; }
  const std::string& storedText() const { return text_; }
  // Stores the text without giving it to the peer.
  void setStoredText(const std::string& text) {
    text_ = text;
    typedKept_ = false;
  }
  // The text to give the widget's next control: what the user typed into
  // the last one, kept as that control held it where the host would not
  // convert it as the control went; else the stored text, converted.
  std::u16string controlTextToGive() const;
  // Gives `control` the text `wide` and records whether the widget's
  // control holds it: a refused text that the control already showed
  // takes nothing from it. Answers whether the control holds the text.
  bool giveControlText(CWnd* control, const std::u16string& wide);
  // Records that the control could not be given its text (the host would
  // not convert it).
  void markTextMissing() { textMissing_ = true; }
  // Stores the native frame without moving the peer.
  void setStoredNativeFrame(const aip::Rect& frame) { nativeFrame_ = frame; }
  bool storedEnabled() const { return enabled_; }
  bool storedVisible() const { return visible_; }
  CFont& font() { return font_; }
  // True on the thread that made the peer.
  bool onCreatingThread() const;
  // The peer while the widget is in a window and the peer's window exists
  // (a widget removed from its window keeps the peer object, with no
  // window or a hidden one waiting to go); null otherwise.
  CWnd* livePeer() const;

 private:
  // Clears the window reference when the widget is removed or the window
  // goes.
  friend class Window;

  // Frees the records that are null or fired and marks the rest cancelled.
  void dropPendingTooltips();
  // Called before the peer's window goes while the widget lives on: when
  // it (or a control inside it) has the keyboard focus, the widget's next
  // control takes it, so that the keys typed next do not go nowhere.
  void keepFocusFrom(CWnd* peer);
  // Gives the new peer the focus kept by keepFocusFrom, when nothing took
  // it since and the peer shows; a blur held meanwhile runs when it does
  // not get it.
  void restoreKeptFocus();
  // The control's part of leaving the window, once the window has let go
  // of the widget: the control withdraws (a blur of its focus runs then,
  // with the removal whole) and its window goes now, or once its own
  // messages on the stack have returned.
  void withdrawFromWindow();
  // Hides the widget's control and takes it out of the tab order and the
  // focus; from then on it tells the widget nothing, and its window goes
  // now, or as the last message of its own on the stack returns. The peer
  // object stays with the widget.
  void letControlGo();
  // Stores the text of `control` (the peer's or an earlier one's) as the
  // widget's, on the thread that made it; the host's refusal to convert it
  // is raised, with the widget's text as it was.
  void storeTextOf(CWnd* control);
  // The window text of `control`.
  static std::u16string controlText(CWnd* control);
  // Keeps the text of `edit` unconverted as what the user typed (the host
  // would not convert it as the control went).
  void keepTypedText(CWnd* edit) noexcept;
  // Gives the control `wide` as the program's text (no change reported).
  void giveTextQuietly(const std::u16string& wide);

  CWnd* peer_ = nullptr;
  int16_t controlId_ = 0;
  int32_t type_;
  Window* window_ = nullptr;
  aip::Rect nativeFrame_;
  std::string text_;
  // What the user typed into a control that went while the host would not
  // convert it, as the control held it (when `typedKept_`): the widget's
  // text, converted when it is read, and given to its next control.
  std::u16string typedText_;
  bool typedKept_ = false;
  // The control lacks the text last given to it: the stored text is the
  // widget's, and its window is in part until the control is made again.
  bool textMissing_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::string tooltip_;
  aip::Rect frameAdjustment_;
  TabOrder* tabOrder_ = nullptr;
  DWORD creatingThread_ = 0;
  // The top-level window that was active when the widget's control went
  // with the focus; null when the focus was elsewhere.
  HWND focusKeptIn_ = nullptr;
  // Raised while the focus passes from the old control to the new; the
  // blur that came meanwhile waits for restoreKeptFocus.
  bool handingFocusOver_ = false;
  bool blurHeld_ = false;
  // The caret and selection of the last edit control let go of.
  bool selectionKept_ = false;
  DWORD keptSelectionStart_ = 0;
  DWORD keptSelectionEnd_ = 0;
  CFont font_;
  utils::List<_TooltipDataWin*>* pendingTooltips_;
  // The watches on the stack, latest first.
  Watch* watches_ = nullptr;
};

// Runs a view's cell callback (when it has one) with the row and column
// in the view's fields and the view in the toolkit state's `source`; the
// fields are cleared after it, unless the callback deleted the view.
template <class Callback, class Row>
void __reportCell(Widget* view, const Callback& callback, Row*& rowField, int32_t& columnField, Widget*& source,
                  Row* row, int32_t column) {
  rowField = row;
  columnField = column;
  if (callback && !view->standsThrough([&] {
        source = view;
        callback.run();
      }))
    return;
  rowField = nullptr;
  columnField = -1;
}

// Whether the toolkit state overrides the font size, and (in `large`)
// whether it chooses the larger size; false without the plug-in registry or
// the toolkit state.
bool largeFontOverride(bool& large);

// The host's main window ("AI Context Suite", acquired when not held yet);
// null when the host does not give one.
HWND hostMainWindow();

// The mouse position in screen pixels.
aip::Point cursorScreenPosition();

}  // namespace pui
}  // namespace qdn
