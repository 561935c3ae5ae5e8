/*
 * Implements the check box handle over a toolkit check box, looked up by a checked cast on each
 * use. States pass through one normalising function on the way in and out, so callers see only the
 * three CheckState values.
 */
#include "qdncoreCheckbox.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiCheckbox.h"

namespace qdn {
namespace core {

namespace {

pui::Checkbox* toolkitCheckbox(const Widget& handle) { return dynamic_cast<pui::Checkbox*>(__toolkitObject(handle)); }

}  // namespace

// Keeps -1 and 1 and turns the rest into 0, so a state of 5 becomes unchecked.
int32_t __checkState(int32_t state) {
  return state == CheckStateMixed || state == CheckStateChecked ? state : CheckStateUnchecked;
}

Checkbox::Checkbox() {}

Checkbox::Checkbox(const Checkbox& other) : __ClickWidget(other) {}

Checkbox::Checkbox(const Point& origin, const std::string& text, double width, int32_t state) {
  if (coreGlobals()) __adopt(new pui::Checkbox(aip::Point(origin.x, origin.y), width, text, __checkState(state)));
}

Checkbox::~Checkbox() {}

Widget* Checkbox::clone() const { return new Checkbox(*this); }

Widget* Checkbox::duplicate() const {
  pui::Checkbox* checkbox = toolkitCheckbox(*this);
  if (!checkbox) return nullptr;
  return __duplicateAs<Checkbox>([&] { return new pui::Checkbox(*checkbox); });
}

Checkbox& Checkbox::operator=(const Checkbox& other) {
  __assign(other);
  return *this;
}

int32_t Checkbox::state() const {
  pui::Checkbox* checkbox = toolkitCheckbox(*this);
  // An empty handle also answers 0, so this result alone does not show that a check box exists.
  return checkbox ? __checkState(checkbox->state()) : CheckStateUnchecked;
}

void Checkbox::setState(int32_t state) {
  if (pui::Checkbox* checkbox = toolkitCheckbox(*this)) checkbox->setState(__checkState(state));
}

// A bool cannot express the mixed state; use setState for that.
void Checkbox::setChecked(bool checked) {
  if (pui::Checkbox* checkbox = toolkitCheckbox(*this)) checkbox->setChecked(checked);
}

}  // namespace core
}  // namespace qdn
