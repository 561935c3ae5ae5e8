// The public handles of a radio button and of a group of radio buttons.
// A radio button has a caption or images, a check state and a click
// callback; a click by the user turns it on (the rest of its group goes
// off) before the callback runs, and `click` from code runs the callback
// only. A group keeps at most one of its buttons on; each member button
// holds a handle of its group, so a group lives while any of its buttons
// or any handle of it does. An empty handle answers 0, false, null or all
// ids 0, and does nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qdncoreCheckbox.h"
#include "qdncoreImageClickWidget.h"
#include "qdncoreSharedRecord.h"

namespace qdn {
namespace core {

class RadioButtonGroup;
class __IntRadioGroupContainer;

class RadioButton : public __ImageClickWidget {
 public:
  // An empty radio button.
  RadioButton();
  // Shares the other radio button's container.
  RadioButton(const RadioButton& other);
  // A radio button at `origin`, `width` points wide and 22 high, in
  // `state` (any value other than mixed or on makes it off); empty without
  // the registry.
  RadioButton(const Point& origin, const std::string& text, double width, int32_t state);
  // The last handle of the button also lets its group handle go.
  ~RadioButton() override;

  Widget* clone() const override;
  // A copy with its own control id, in no group: the same text, frame,
  // images, state, extra flag and a clone of the click callback.
  Widget* duplicate() const override;
  virtual RadioButton& operator=(const RadioButton& other);
  // Assigns as the radio button's own assignment when `other` is a radio
  // button; otherwise nothing.
  Widget& operator=(const Widget& other) override;

  // CheckState; 0 when empty.
  virtual int32_t state() const;
  // Any value other than mixed or on turns the button off. Turning it on
  // turns the other members of its group off.
  virtual void setState(int32_t state);
  virtual void setChecked(bool checked);
  // A flag that copies of the button keep; nothing in the framework sets
  // it.
  virtual bool extraFlag() const;
  // The group the button was added to through a group handle; the handle is
  // the button's (the caller does not delete it). Null when none.
  virtual RadioButtonGroup* group() const;
  // (The click, image and rollover operations: __ImageClickWidget. A radio
  // button with images has no text.)

 private:
  // What the last handle of the button does before the container goes.
  void __releaseGroup();
};

typedef std::vector<std::shared_ptr<RadioButton>> RadioButtonVector;

class RadioButtonGroup {
 public:
  // A new group, live when the registry exists; each group made takes the
  // next id of one process-wide count.
  RadioButtonGroup();
  // Shares the other group's record.
  RadioButtonGroup(const RadioButtonGroup& other);
  // The last handle of the group (member buttons hold one each) unregisters
  // and deletes it, with the toolkit group; the buttons stay.
  virtual ~RadioButtonGroup();
  // Shares the other group's record; nothing on itself or without the
  // registry.
  virtual RadioButtonGroup& operator=(const RadioButtonGroup& other);

  // Makes the button a member, which then holds a handle of this group.
  // Nothing for an empty group or button, a member, or a button of another
  // group (which stays in its own).
  virtual void addRadioButton(const RadioButton& button);
  // The member leaves the group and lets its group handle go; nothing for
  // a button that is not a member.
  virtual void removeRadioButton(const RadioButton& button);
  virtual bool hasRadioButton(const RadioButton& button) const;
  // The members, ordered by control id; a member that has gone is left out.
  virtual RadioButtonVector radioButtons() const;
  // The button last chosen through setSelectedButton (clicks do not change
  // it; the buttons' states tell what is on), shared with the caller; null
  // when none was chosen, after clearSelection, or once that button has
  // gone.
  virtual std::shared_ptr<RadioButton> selectedButton() const;
  // Remembers the button and makes it the toolkit group's chosen one (the
  // one turned on when every member goes off); nothing for an empty
  // button.
  virtual void setSelectedButton(const RadioButton& button);
  virtual void clearSelection();

 private:
  __SharedRecordRef<__IntRadioGroupContainer> __container;
};

}  // namespace core
}  // namespace qdn
