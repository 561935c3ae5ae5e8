#include "qdncoreRadioButton.h"

#include <cstdint>
#include <set>
#include <typeinfo>

#include "qdncoreCoreGlobals.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiRadioButton.h"

namespace qdn {
namespace core {

class __IntRadioGroupData {
 public:
  __IntRadioGroupData() : toolkit(new pui::RadioButtonGroup) {}
  __IntRadioGroupData(const __IntRadioGroupData&) = delete;
  __IntRadioGroupData& operator=(const __IntRadioGroupData&) = delete;
  // The toolkit group leaves its buttons without a group.
  virtual ~__IntRadioGroupData() { delete toolkit; }

  pui::RadioButtonGroup* toolkit;  // owned
  // The members' control ids.
  std::set<uint16_t> members;
  // The control id of the button chosen through setSelectedButton; 0 when
  // none. An id, not a handle: the members hold the group, so a handle here
  // would keep a member and with it the group alive for ever.
  uint16_t selected = 0;
};

// The record that the handles of one group share, registered by its id.
class __IntRadioGroupContainer : public __IdSharedRecord<__IntRadioGroupContainer> {
 public:
  static constexpr __WithoutRegistry kWithoutRegistry = __WithoutRegistry::KeepRegistered;
  static auto* registry() { return __coreMap(&CoreGlobals::radioGroups); }
  ~__IntRadioGroupContainer() override { delete data; }

  __IntRadioGroupData* data = nullptr;  // owned; null for an empty group
};

namespace {

pui::RadioButton* toolkitRadioButton(const Widget& handle) {
  return dynamic_cast<pui::RadioButton*>(__toolkitObject(handle));
}

uint16_t controlIdOf(pui::RadioButton* button) { return static_cast<uint16_t>(button->id()); }

// A new handle of the radio button registered under `id`; null when none
// is.
std::shared_ptr<RadioButton> registeredRadioButton(uint16_t id) {
  CoreGlobals* registry = coreGlobals();
  __IntWidgetContainer* container = nullptr;
  if (!id || !registry || !registry->widgets.get(id, container) || !container || !container->data) return nullptr;
  return std::shared_ptr<RadioButton>(__wrapAs<RadioButton>(container->data->widget));
}

// A radio button's control id is given back when its toolkit widget goes,
// and a later widget may take it: no group may name it any more.
void forgetControlId(uint16_t id) {
  CoreGlobals* registry = coreGlobals();
  if (!registry) return;
  for (const auto& entry : registry->radioGroups) {
    __IntRadioGroupData* data = entry.second ? entry.second->data : nullptr;
    if (!data) continue;
    data->members.erase(id);
    if (data->selected == id) data->selected = 0;
  }
}

}  // namespace

// --- RadioButton -----------------------------------------------------------------------

RadioButton::RadioButton() {}

RadioButton::RadioButton(const RadioButton& other) : __ImageClickWidget(other) {}

RadioButton::RadioButton(const Point& origin, const std::string& text, double width, int32_t state) {
  if (coreGlobals())
    __adopt(new pui::RadioButton(aip::Point(origin.x, origin.y), width, text, __checkState(state)));
}

RadioButton::~RadioButton() { __releaseGroup(); }

// Only the last handle acts (the container goes with it); its group handle
// is deleted, which may take the group with it.
void RadioButton::__releaseGroup() {
  if (!__container || __container->count > 1 || !__container->data) return;
  __IntWidgetData* data = __container->data;
  if (data->owns && data->widget) forgetControlId(static_cast<uint16_t>(data->widget->id()));
  auto* group = static_cast<RadioButtonGroup*>(data->extra);
  data->extra = nullptr;
  delete group;
}

Widget* RadioButton::clone() const { return new RadioButton(*this); }

Widget* RadioButton::duplicate() const {
  pui::RadioButton* button = toolkitRadioButton(*this);
  if (!button) return nullptr;
  return __duplicateAs<RadioButton>([&] { return new pui::RadioButton(*button); });
}

RadioButton& RadioButton::operator=(const RadioButton& other) {
  // The assignment lets this handle's container go only in these cases.
  if (&other != this && coreGlobals() && other.__container && other.__container != __container) __releaseGroup();
  __assign(other);
  return *this;
}

Widget& RadioButton::operator=(const Widget& other) {
  if (typeid(*this) == typeid(other)) RadioButton::operator=(static_cast<const RadioButton&>(other));
  return *this;
}

int32_t RadioButton::state() const {
  pui::RadioButton* button = toolkitRadioButton(*this);
  return button ? __checkState(button->state()) : CheckStateUnchecked;
}

void RadioButton::setState(int32_t state) {
  if (pui::RadioButton* button = toolkitRadioButton(*this)) button->setState(__checkState(state));
}

void RadioButton::setChecked(bool checked) {
  if (pui::RadioButton* button = toolkitRadioButton(*this)) button->setChecked(checked);
}

bool RadioButton::extraFlag() const {
  pui::RadioButton* button = toolkitRadioButton(*this);
  return button && button->reservedFlag();
}

RadioButtonGroup* RadioButton::group() const {
  return __container && __container->data ? static_cast<RadioButtonGroup*>(__container->data->extra) : nullptr;
}

// --- RadioButtonGroup ------------------------------------------------------------------

RadioButtonGroup::RadioButtonGroup() {
  if (__container.intern(__container->id)) __container->data = new __IntRadioGroupData;
}

RadioButtonGroup::RadioButtonGroup(const RadioButtonGroup& other) = default;

RadioButtonGroup::~RadioButtonGroup() {}

RadioButtonGroup& RadioButtonGroup::operator=(const RadioButtonGroup& other) {
  __container = other.__container;
  return *this;
}

// The toolkit group refuses a button of another group; such a button keeps
// its own group handle and is not recorded here.
void RadioButtonGroup::addRadioButton(const RadioButton& button) {
  __IntRadioGroupData* data = __container->data;
  pui::RadioButton* toolkit = toolkitRadioButton(button);
  if (!data || !toolkit || hasRadioButton(button)) return;
  data->toolkit->add(toolkit);
  if (!data->toolkit->contains(toolkit)) return;
  data->members.insert(controlIdOf(toolkit));
  __IntWidgetData* buttonData = button.__container->data;
  auto* previous = static_cast<RadioButtonGroup*>(buttonData->extra);
  buttonData->extra = new RadioButtonGroup(*this);
  delete previous;
}

void RadioButtonGroup::removeRadioButton(const RadioButton& button) {
  __IntRadioGroupData* data = __container->data;
  pui::RadioButton* toolkit = toolkitRadioButton(button);
  if (!data || !toolkit || !hasRadioButton(button)) return;
  data->toolkit->remove(toolkit);
  data->members.erase(controlIdOf(toolkit));
  // Last: the handle let go may be this one (button.group()), and with it
  // the group.
  __IntWidgetData* buttonData = button.__container->data;
  auto* stored = static_cast<RadioButtonGroup*>(buttonData->extra);
  buttonData->extra = nullptr;
  delete stored;
}

bool RadioButtonGroup::hasRadioButton(const RadioButton& button) const {
  const __IntRadioGroupData* data = __container->data;
  pui::RadioButton* toolkit = toolkitRadioButton(button);
  return data && toolkit && data->toolkit->contains(toolkit);
}

RadioButtonVector RadioButtonGroup::radioButtons() const {
  RadioButtonVector buttons;
  const __IntRadioGroupData* data = __container->data;
  if (!data) return buttons;
  for (uint16_t id : data->members)
    if (std::shared_ptr<RadioButton> button = registeredRadioButton(id)) buttons.push_back(button);
  return buttons;
}

std::shared_ptr<RadioButton> RadioButtonGroup::selectedButton() const {
  const __IntRadioGroupData* data = __container->data;
  return data ? registeredRadioButton(data->selected) : nullptr;
}

void RadioButtonGroup::setSelectedButton(const RadioButton& button) {
  __IntRadioGroupData* data = __container->data;
  pui::RadioButton* toolkit = toolkitRadioButton(button);
  if (!data || !toolkit) return;
  data->selected = controlIdOf(toolkit);
  data->toolkit->setChosen(toolkit);
}

void RadioButtonGroup::clearSelection() {
  __IntRadioGroupData* data = __container->data;
  if (!data) return;
  data->selected = 0;
  data->toolkit->setChosen(nullptr);
}

}  // namespace core
}  // namespace qdn
