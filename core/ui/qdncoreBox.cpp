#include "qdncoreBox.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiBox.h"

namespace qdn {
namespace core {

namespace {

pui::Box* toolkitBox(const Widget& handle) { return dynamic_cast<pui::Box*>(__toolkitObject(handle)); }

}  // namespace

// The title, the enabled state and the focus callbacks need nothing of
// their own here: the toolkit box keeps its title as its text, answers
// enabled always and ignores setEnabled, and the base handle gives boxes no
// focus or blur callbacks.

// --- Box -------------------------------------------------------------------------------

Box::Box() {}

Box::Box(const Box& other) : Widget(other) {}

Box::Box(const Rect& frame, const std::string& title) {
  if (coreGlobals()) __adopt(new pui::Box(frame.syncedImpl(), title));
}

Box::~Box() {}

Widget* Box::clone() const { return new Box(*this); }

Widget* Box::duplicate() const {
  pui::Box* box = toolkitBox(*this);
  if (!box) return nullptr;
  return __duplicateAs<Box>([&] { return new pui::Box(*box); });
}

int32_t Box::type() const { return WidgetTypeBox; }

Box& Box::operator=(const Box& other) {
  __assign(other);
  return *this;
}

// --- Divider ---------------------------------------------------------------------------

Divider::Divider() {}

Divider::Divider(const Divider& other) : Widget(other) {}

Divider::~Divider() {}

Widget* Divider::clone() const { return new Divider(*this); }

// The toolkit box's copy keeps its divider flags.
Widget* Divider::duplicate() const {
  pui::Box* box = toolkitBox(*this);
  if (!box) return nullptr;
  return __duplicateAs<Divider>([&] { return new pui::Box(*box); });
}

int32_t Divider::type() const { return WidgetTypeDivider; }

Divider& Divider::operator=(const Divider& other) {
  __assign(other);
  return *this;
}

int32_t Divider::orientation() const {
  pui::Box* box = toolkitBox(*this);
  if (!box) return 0;
  return box->isVertical() ? DividerOrientationVertical : DividerOrientationHorizontal;
}

}  // namespace core
}  // namespace qdn
