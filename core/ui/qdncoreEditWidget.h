// The operations that the handles of text fields and text views share:
// text style and justification, a linked label, the selection, the key
// behind the value event in progress and the value-changing and
// value-changed callbacks. Not a class of its own for client code: every
// handle of it is a TextField or a TextView.
//
// Positions in the text are UTF-8 byte offsets (selection) or the edit
// control's positions (charSelection), which count UTF-16 units: a
// character outside the Basic Multilingual Plane takes two, and a view's
// line break (CR LF in the control) two as well. A byte offset inside a
// multi-byte character splits it: its bytes count as one position each.
//
// An empty handle answers 0, false, null or empty text and does nothing.
#pragma once

#include <cstdint>
#include <string>

#include "qdncoreWidget.h"

namespace qdn {
namespace core {

class Label;

class __EditWidget : public Widget {
 public:
  // 10 left, 20 centre, 30 right.
  virtual int32_t justification() const;
  // Centre (20) and right (30) are kept; any other value makes the text
  // left-justified.
  virtual void setJustification(int32_t justification);
  virtual bool isBold() const;
  virtual void setBold(bool bold);
  virtual bool isItalic() const;
  virtual void setItalic(bool italic);
  // A new handle of the label linked to the widget, the caller's; null when
  // none.
  virtual Label* linkedLabel() const;
  // The label's link to the widget, in place of the label's other link and
  // of the widget's link to another label; nothing for an empty label.
  virtual void setLinkedLabel(const Label& label);
  virtual void unlinkLabel();
  // The selection as byte offsets into the text; false (outs untouched)
  // without the keyboard focus or when nothing is selected.
  virtual bool selection(int32_t& start, int32_t& length) const;
  // Focuses the widget and selects the bytes [start, start + length); a
  // length of 0 puts the caret there, and an offset beyond the text is
  // left out.
  virtual void setSelection(int32_t start, int32_t length);
  // The selection in the control's positions; false (outs untouched)
  // without the keyboard focus.
  virtual bool charSelection(int32_t& start, int32_t& length) const;
  // Focuses the widget and selects the control's positions [start, start +
  // length).
  virtual void setCharSelection(int32_t start, int32_t length);
  // The key behind the value event whose callback runs: "\t" for Tab,
  // "\n" for Enter, the character typed otherwise; empty outside the
  // callbacks.
  virtual std::string lastKey() const;
  // Runs the value-changing callback (when the widget is enabled).
  virtual void valueChanging();
  // The stored callback, the widget's; null when none.
  virtual Callback* valueChangingCallback() const;
  // Hands the widget a clone of `callback` (null: none).
  virtual void setValueChangingCallback(const Callback* callback);
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback* callback);

 protected:
  __EditWidget() = default;
  __EditWidget(const __EditWidget& other) = default;
};

// The control's selection (start, length) as byte offsets into `text`
// (UTF-8); false when either end is no position between characters, or
// when the selection is empty. `viewLineBreaks`: a line feed takes two
// positions (a text view's CR LF).
bool __byteSelection(const std::string& text, bool viewLineBreaks, int32_t start, int32_t length, int32_t& byteStart,
                     int32_t& byteLength);
// The byte offsets (start, length) into `text` as the control's positions;
// false when neither end lies within the text. An end outside it, or a
// length of 0, gives a caret (length 0) at the other end.
bool __charSelection(const std::string& text, bool viewLineBreaks, int32_t byteStart, int32_t byteLength,
                     int32_t& start, int32_t& length);

}  // namespace core
}  // namespace qdn
