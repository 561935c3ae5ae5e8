/*
 * Adds construction, copying and the editable test to what the shared edit handle offers. `clone`
 * gives another handle on the same toolkit view, `duplicate` a view of its own.
 */
#include "qdncoreTextView.h"

#include "qdncoreCoreGlobals.h"
#include "qdnpuiTextView.h"

namespace qdn {
namespace core {

namespace {

pui::TextView* toolkitTextView(const Widget& handle) { return dynamic_cast<pui::TextView*>(__toolkitObject(handle)); }

}  // namespace

TextView::TextView() {}

TextView::TextView(const TextView& other) : __EditWidget(other) {}

TextView::TextView(const Rect& frame, const std::string& text, bool editable) {
  if (coreGlobals()) __adopt(new pui::TextView(frame.syncedImpl(), text, editable));
}

TextView::~TextView() {}

Widget* TextView::clone() const { return new TextView(*this); }

Widget* TextView::duplicate() const {
  pui::TextView* view = toolkitTextView(*this);
  if (!view) return nullptr;
  return __duplicateAs<TextView>([&] { return new pui::TextView(*view); });
}

TextView& TextView::operator=(const TextView& other) {
  __assign(other);
  return *this;
}

bool TextView::isEditable() const {
  pui::TextView* view = toolkitTextView(*this);
  // False means either a read-only view or no view at all, so a caller that must tell them apart
  // cannot do it with this answer alone.
  return view && view->isEditable();
}

}  // namespace core
}  // namespace qdn
