/*
 * Keeps radio buttons mutually exclusive and routes their clicks. Each button stores its own check
 * state, while a group holds non-owning pointers to its buttons and an optional chosen member.
 * Both setState and a click go through syncGroup, which rewrites the other members with
 * storeState. The click mixin holds a private handler that leads to onClicked, so the group is in
 * line before the client's callback, kept apart in clientClick_, runs.
 */
#include "qdnpuiRadioButton.h"

#include "WinMfcRadioButton.h"
#include "qdnpuiButton.h"

namespace qdn {
namespace pui {

namespace {

constexpr double kRadioButtonHeight = 22.0;
// The control sits one point left of and four points above the frame
// clients give.
const aip::Rect kRadioButtonAdjustment(-1, -4, 0, 0);

// The button's own click handler, held by its click mixin.
class RadioClicked : public core::Callback {
 public:
  explicit RadioClicked(RadioButton* button) : button_(button) {}
  void call() override { button_->onClicked(); }
  Callback* clone() const override { return new RadioClicked(button_); }

 private:
  RadioButton* button_;
};

}  // namespace

// --- RadioButton ---------------------------------------------------------------------------------

RadioButton::RadioButton(const aip::Point& origin, double width, const std::string& text, int32_t state)
    : Widget(kRadioButton, aip::Rect(origin.x, origin.y, width, kRadioButtonHeight) + kRadioButtonAdjustment,
             std::string()),
      CustomEventsWidget(kRadioButton) {
  setFrameAdjustment(kRadioButtonAdjustment);
  init(text, state);
}

RadioButton::RadioButton(const RadioButton& other)
    : Widget(other),
      ClickWidget(),
      FocusableWidget(),
      BlurrableWidget(),
      ImageWidget(other),
      CustomEventsWidget(kRadioButton),
      reserved_(other.reserved_) {
  // storedText is read because text() answers an empty string for an image button. group_ is still
  // null here, so setting the state reaches no other button.
  init(other.storedText(), other.state_);
  // Must follow init, which empties clientClick_.
  clientClick_.replaceWithCloneOf(other.clientClick_);
}

RadioButton::~RadioButton() {
  shareClickCallback(false);
  clientClick_.reset();
  if (group_) group_->remove(this);
}

void RadioButton::init(const std::string& text, int32_t state) {
  state_ = kCheckOff;
  RadioButton::setText(text);
  RadioButton::setState(state);
  clientClick_.reset();
  ClickWidget::setClickCallback(new RadioClicked(this));
  shareClickCallback(true);
}

RadioButton* RadioButton::clone() const { return new RadioButton(*this); }

int32_t RadioButton::state() const { return state_; }

void RadioButton::storeState(int32_t state) {
  state_ = state;
  update();
}

void RadioButton::setState(int32_t state) {
  storeState(state);
  syncGroup();
}

void RadioButton::setChecked(bool checked) { setState(checked ? kCheckOn : kCheckOff); }

RadioButtonGroup* RadioButton::group() const { return group_; }

bool RadioButton::reservedFlag() const { return reserved_; }

// Works from the state already stored in this button. On: every member, this one included, goes
// off, and the last line turns this one back on. Mixed: members that are on become mixed. Off:
// members still on or mixed are counted to decide whether another takes over. Example: A is on and
// B is set to mixed, so both are mixed; B then goes off and, if the group has a chosen button, A
// as the single mixed member goes on.
void RadioButton::syncGroup() {
  if (!group_) return;
  const int32_t s = state_;
  int on = 0, mixed = 0;
  RadioButton* lastMixed = nullptr;
  for (RadioButton* member : group_->buttons()) {
    if (!member) continue;
    if (s == kCheckMixed) {
      if (member->state_ == kCheckOn) member->storeState(kCheckMixed);
    } else if (s == kCheckOn) {
      member->storeState(kCheckOff);
    } else if (s == kCheckOff) {
      if (member->state_ == kCheckOn) ++on;
      if (member->state_ == kCheckMixed) {
        ++mixed;
        lastMixed = member;
      }
    }
  }
  if (s == kCheckOff) {
    // Without a chosen button all members may stay off. Turning off the chosen button itself can
    // switch it on here for a moment, until the last line puts it off again.
    if (RadioButton* chosen = group_->chosen()) {
      if (on == 0 && mixed == 0)
        chosen->storeState(kCheckOn);
      else if (mixed == 1)
        lastMixed->setState(kCheckOn);
    }
  }
  // Last, so that a chosen button that is itself turned off ends off.
  storeState(s);
}

std::string RadioButton::text() { return hasImage() ? std::string() : Widget::text(); }

void RadioButton::setText(const std::string& text) {
  if (hasImage()) return;
  Widget::setText(text);
}

void RadioButton::createPlatformWidget(Window* window) {
  if (!window) return;
  const bool image = hasImage();
  CButton* peer = image ? static_cast<CButton*>(new WinMfcImageRadioButton(this))
                        : static_cast<CButton*>(new WinMfcTextRadioButton(this));
  setPlatformWidget(peer);
  createOwnerDrawnControl(peer, image ? std::string() : storedText(), nativeFrame(window), scaleFactor(window),
                          window, controlId());
  if (!image) updateFont();
  Widget::createPlatformWidget(window);
}

void RadioButton::brightnessChanged() {}

core::Callback* RadioButton::clickCallback() const { return clientClick_.get(); }

void RadioButton::setClickCallback(core::Callback* callback) { clientClick_.replace(callback); }

core::Callback* RadioButton::doubleClickCallback() const { return nullptr; }

void RadioButton::setDoubleClickCallback(core::Callback*) {}

void RadioButton::onClicked() {
  // The click's new state is not set here: syncGroup spreads what state_ already holds. The
  // callback comes last, and nothing here uses the button after it.
  syncGroup();
  clientClick_.run();
}

// --- RadioButtonGroup ----------------------------------------------------------------------------

RadioButtonGroup::RadioButtonGroup() : buttons_(new utils::List<RadioButton*>) {}

// Clears the back pointers so that a button outliving the group does not call remove on it from
// its own destructor.
RadioButtonGroup::~RadioButtonGroup() {
  for (RadioButton* button : *buttons_)
    if (button) button->group_ = nullptr;
  delete buttons_;
}

void RadioButtonGroup::add(RadioButton* button) {
  // A button must leave its group before it can join another. Adding changes no states; members
  // are brought in line at the next setState or click.
  if (!button || button->group_ || buttons_->contains(button)) return;
  buttons_->push_back(button);
  button->group_ = this;
}

void RadioButtonGroup::remove(RadioButton* button) {
  if (!button || !buttons_->contains(button)) return;
  buttons_->remove(button);
  button->group_ = nullptr;
  // A removed (perhaps deleted) button must not stay the chosen one.
  if (chosen_ == button) chosen_ = nullptr;
}

bool RadioButtonGroup::contains(RadioButton* button) const { return button && buttons_->contains(button); }

const utils::List<RadioButton*>& RadioButtonGroup::buttons() const { return *buttons_; }

RadioButton* RadioButtonGroup::chosen() const { return chosen_; }

void RadioButtonGroup::setChosen(RadioButton* button) {
  if (button && !buttons_->contains(button)) return;
  chosen_ = button;
}

}  // namespace pui
}  // namespace qdn
