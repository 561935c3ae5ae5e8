// The public handle of a single-line text field: its text in a style and
// justification, a linked label (whose click selects the field's text),
// the selection, the key that ended the last edit with its modifier keys,
// value-changing callbacks (each edit) and value-changed ones (Enter
// outside modal dialogs, Tab, losing the focus), and dropped text. The
// shared operations are those of __EditWidget. An empty handle answers 0,
// false, null, empty text or the origin and does nothing.
#pragma once

#include <string>

#include "qdncoreEditWidget.h"

namespace qdn {
namespace core {

class TextField : public __EditWidget {
 public:
  // An empty text field.
  TextField();
  // Shares the other field's container.
  TextField(const TextField& other);
  // A field at `origin`, `width` points wide, holding `text`, left-justified;
  // empty without the registry.
  TextField(const Point& origin, const std::string& text, double width);
  ~TextField() override;

  Widget* clone() const override;
  // A copy with its own control id: the same frame, text and callbacks; no
  // label, plain and left-justified.
  Widget* duplicate() const override;
  virtual TextField& operator=(const TextField& other);
  using Widget::operator=;

  // The modifier keys held with lastKey: 1 Shift, 2 Alt, 4 Ctrl (8 passed
  // on as the toolkit gives it); 0 outside the value callbacks.
  virtual int32_t lastKeyModifiers() const;
  virtual bool isDroppable() const;
  virtual void setDroppable(bool droppable);
  virtual Callback* dropCallback() const;
  // Hands the field a clone of `callback` (null: none).
  virtual void setDropCallback(const Callback* callback);
  // The text and point of the drop being handled, while the drop callback
  // runs; empty and the origin otherwise.
  virtual std::string droppedData() const;
  virtual Point dropPoint() const;
};

}  // namespace core
}  // namespace qdn
