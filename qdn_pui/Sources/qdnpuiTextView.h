// The toolkit's multi-line text view: an edit control, editable or
// read-only, whose text keeps CR LF line breaks inside the control and LF
// ones outside. It reports edits and commits like a text field (without
// Tab, Enter or Escape handling of its own) and can be linked to a label.
#pragma once

#include <cstdint>
#include <string>

#include "qdnpuiTextWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace pui {

class Label;

class TextView : public TextWidget,
                 public FocusableWidget,
                 public BlurrableWidget,
                 public ValueChangedWidget,
                 public ValueChangingWidget {
 public:
  // Over `frame` (the control is 2 points wider and higher).
  TextView(const aip::Rect& frame, const std::string& text, bool editable);
  // The source's frame, editable flag, text and value callbacks; no label,
  // no last key, the text style's defaults.
  TextView(const TextView& other);
  // Unlinks its label.
  ~TextView() override;

  TextView* clone() const override;

  virtual bool isEditable() const;
  // The character last typed while its value notification runs ("\n" for
  // Enter); empty outside the callbacks.
  virtual std::string lastKey() const;
  virtual Label* linkedLabel() const;
  virtual void setLinkedLabel(Label* label);
  virtual bool charSelection(int32_t& start, int32_t& length);
  virtual void setCharSelection(int32_t start, int32_t length);

  // The text with LF line breaks.
  std::string text() override;
  // Any mix of CR LF, CR and LF line breaks becomes CR LF in the control.
  void setText(const std::string& text) override;
  void createPlatformWidget(Window* window) override;
  void brightnessChanged() override;

  void valueChanging() override;
  void valueChanged() override;

  // Written by the peer just before the control reports the change.
  void setLastKey(const std::string& key) { lastKey_ = key; }
  // The height of the control in points as the client gave it (the peer
  // lays the text out within it).
  double storedHeight() const { return storedNativeFrame().size.height; }

 private:
  friend class Label;

  Label* linkedLabel_ = nullptr;
  bool editable_;
  std::string lastKey_;
  bool changingActive_ = false;
  bool changedActive_ = false;
};

}  // namespace pui
}  // namespace qdn
