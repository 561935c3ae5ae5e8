// The toolkit's radio button (a caption or an image set, in one of the
// check states) and the group that keeps its radio buttons mutually
// exclusive. A click turns the button on, the group turns the others off,
// and then the client's click callback runs.
#pragma once

#include <cstdint>
#include <string>

#include "WinMfcImageWidget.h"
#include "qdnpuiCheckbox.h"
#include "qdnpuiWidget.h"
#include "qdnpuiWidgetEvents.h"
#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {

class RadioButtonGroup;

class RadioButton : public Widget,
                    public ClickWidget,
                    public FocusableWidget,
                    public BlurrableWidget,
                    public ImageWidget,
                    public CustomEventsWidget {
 public:
  // A radio button at `origin`, `width` points wide and 22 high (its
  // control sits one point left and four points higher), in `state`.
  RadioButton(const aip::Point& origin, double width, const std::string& text, int32_t state);
  // The copy has the source's frame, text, images, state, reserved flag and
  // a clone of its client click callback; it belongs to no group.
  RadioButton(const RadioButton& other);
  // Leaves its group first.
  ~RadioButton() override;

  RadioButton* clone() const override;

  virtual int32_t state() const;
  // Stores the state, redraws, then brings the group in line (syncGroup).
  virtual void setState(int32_t state);
  virtual void setChecked(bool checked);
  virtual RadioButtonGroup* group() const;
  // Copied with the button; nothing in the toolkit sets it.
  virtual bool reservedFlag() const;

  // Empty for an image radio button.
  std::string text() override;
  // Ignored for an image radio button.
  void setText(const std::string& text) override;
  // Makes the image or the text peer (owner-drawn button controls); nothing
  // without a window.
  void createPlatformWidget(Window* window) override;
  // The peer draws from the theme on every paint.
  void brightnessChanged() override;

  // The client's click callback (the click mixin holds the button's own).
  core::Callback* clickCallback() const override;
  void setClickCallback(core::Callback* callback) override;
  // Always null: a double click runs the button's click handling.
  core::Callback* doubleClickCallback() const override;
  // Does nothing.
  void setDoubleClickCallback(core::Callback* callback) override;

  // The button's own click handling: the group is brought in line, then the
  // client's click callback runs.
  void onClicked();

 private:
  friend class RadioButtonGroup;

  // State 0, the text and the state, no client callback, and the button's
  // own click handler in both click slots.
  void init(const std::string& text, int32_t state);
  // Brings the group's other members in line with this button's state.
  void syncGroup();
  // Stores the state and redraws, without looking at the group.
  void storeState(int32_t state);

  RadioButtonGroup* group_ = nullptr;
  bool reserved_ = false;
  int32_t state_ = kCheckOff;
  __OwnedCallback clientClick_;
};

class RadioButtonGroup {
 public:
  RadioButtonGroup();
  RadioButtonGroup(const RadioButtonGroup&) = delete;
  RadioButtonGroup& operator=(const RadioButtonGroup&) = delete;
  // Leaves its buttons without a group; the buttons are not deleted.
  virtual ~RadioButtonGroup();

  // Ignored for null, a button of any group and one already listed.
  virtual void add(RadioButton* button);
  // Ignored for null and a non-member; a removed chosen button is no longer
  // the chosen one.
  virtual void remove(RadioButton* button);
  virtual bool contains(RadioButton* button) const;
  virtual const utils::List<RadioButton*>& buttons() const;
  // The button turned on when every member went off.
  virtual RadioButton* chosen() const;
  // Null or a member; any other button is ignored. Changes no state.
  virtual void setChosen(RadioButton* button);

 private:
  utils::List<RadioButton*>* buttons_;
  RadioButton* chosen_ = nullptr;
};

}  // namespace pui
}  // namespace qdn
