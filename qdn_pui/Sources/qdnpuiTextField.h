// The toolkit's single-line text field: an edit control that reports each
// edit (value changing) and each commit (value changed: Enter outside modal
// dialogs, Tab, losing the focus), the key behind the notification in
// progress, takes dropped text and can be linked to a label whose click
// selects the field's text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "qdnpuiTextWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class Label;

// The selection of an edit widget's control, in the control's UTF-16
// positions: false, outputs untouched, unless the widget has a live peer
// with the keyboard focus.
bool __editCharSelection(Widget* widget, int32_t& start, int32_t& length);
// Focuses the widget, then selects [start, start + length) in its control
// and scrolls the caret into view.
void __editSetCharSelection(Widget* widget, int32_t start, int32_t length);
// The rectangle of a frame in points as pixels at `scale`, rounded.
RECT __pixelRect(const aip::Rect& points, double scale);
// Runs one of the two value events of `widget`, an edit widget, with
// `active` (its flag) raised, unless the other one's flag (`blocking`) is
// raised; answers whether it ran and the widget still stands. A callback
// may delete the widget: its flag, and everything else of it, is then left
// alone.
bool __runEditEvent(Widget* widget, bool& active, bool blocking, const std::function<void()>& notify);

class TextField : public TextWidget,
                  public DroppableWidget,
                  public FocusableWidget,
                  public BlurrableWidget,
                  public ValueChangedWidget,
                  public ValueChangingWidget {
 public:
  // At `origin`, `width` points wide; the control is 20 points high and 2
  // wider (the frame is 18 high).
  TextField(const aip::Point& origin, double width, const std::string& text);
  // The source's frame, text and callbacks (value changing, value changed,
  // drag over, drop); no label, no last key, the text style's defaults.
  TextField(const TextField& other);
  // Unlinks its label.
  ~TextField() override;

  TextField* clone() const override;

  // The key behind the value notification in progress: "\t" for Tab, "\n"
  // for Enter, the typed character otherwise; empty outside the callbacks.
  virtual std::string lastKey() const;
  // 1 Shift, 2 Alt, 4 Ctrl, held with that key.
  virtual int32_t lastKeyModifiers() const;
  virtual Label* linkedLabel() const;
  // Links the field to the label (the label's own link operation); null
  // unlinks it from its label.
  virtual void setLinkedLabel(Label* label);
  virtual bool charSelection(int32_t& start, int32_t& length);
  virtual void setCharSelection(int32_t start, int32_t length);

  void createPlatformWidget(Window* window) override;
  void brightnessChanged() override;

  // Each is dropped while the other one's callback runs; both clear the
  // last key and its modifiers after the callback.
  void valueChanging() override;
  void valueChanged() override;

  // The text the field keeps, without asking its control.
  const std::string& keptText() const { return storedText(); }

  // Written by the peer just before it reports a value event.
  void setLastKey(const std::string& key) { lastKey_ = key; }
  void setLastKeyModifiers(int32_t modifiers) { lastKeyModifiers_ = modifiers; }

 private:
  // The label keeps the back-link in step with its own link.
  friend class Label;

  Label* linkedLabel_ = nullptr;
  std::string lastKey_;
  int32_t lastKeyModifiers_ = 0;
  bool changingActive_ = false;
  bool changedActive_ = false;
  // The extra height the control has in a modal or floating dialog (3
  // points there, else 0), kept so that making the control again does not
  // add it twice.
  double dialogGrowth_ = 0.0;
};

}  // namespace pui
}  // namespace qdn
