// The public handle of a check box: a caption beside a box that is checked,
// unchecked or mixed, with a click callback. A click by the user toggles
// the state (checked becomes unchecked, unchecked and mixed become checked)
// before the callback runs; `click` from code runs the callback and leaves
// the state alone. An empty handle answers 0 or null and does nothing.
#pragma once

#include <string>

#include "qdncoreImageClickWidget.h"

namespace qdn {
namespace core {

// Check states (Checkbox::state, RadioButton::state).
enum CheckState : int32_t {
  CheckStateMixed = -1,
  CheckStateUnchecked = 0,
  CheckStateChecked = 1,
};

class Checkbox : public __ClickWidget {
 public:
  // An empty check box.
  Checkbox();
  // Shares the other check box's container.
  Checkbox(const Checkbox& other);
  // A check box at `origin`, `width` points wide and 20 high, in `state`
  // (any value other than mixed or checked makes it unchecked); empty
  // without the registry.
  Checkbox(const Point& origin, const std::string& text, double width, int32_t state);
  ~Checkbox() override;

  Widget* clone() const override;
  // A copy with its own control id: the same text, frame, state and a clone
  // of the click callback.
  Widget* duplicate() const override;
  virtual Checkbox& operator=(const Checkbox& other);
  using Widget::operator=;

  // CheckState; 0 when empty.
  virtual int32_t state() const;
  // Any value other than mixed or checked unchecks the box. Redraws it.
  virtual void setState(int32_t state);
  virtual void setChecked(bool checked);
  // (click, clickCallback, setClickCallback: __ClickWidget.)
};

// A check state as the handles keep it: mixed and checked stay, anything
// else is unchecked.
int32_t __checkState(int32_t state);

}  // namespace core
}  // namespace qdn
