/*
 * Adds construction, modifier keys and dropped text to the shared edit handle. The modifier keys
 * are read through a cast to the toolkit field, while the drop operations pass the whole handle to
 * shared helpers that do their own cast.
 */
#include "qdncoreTextField.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreTextWidget.h"
#include "qdnpuiTextField.h"

namespace qdn {
namespace core {

namespace {

pui::TextField* toolkitField(const Widget& handle) { return dynamic_cast<pui::TextField*>(__toolkitObject(handle)); }

}  // namespace

TextField::TextField() {}

TextField::TextField(const TextField& other) : __EditWidget(other) {}

TextField::TextField(const Point& origin, const std::string& text, double width) {
  if (coreGlobals()) __adopt(new pui::TextField(aip::Point(origin.x, origin.y), width, text));
}

TextField::~TextField() {}

Widget* TextField::clone() const { return new TextField(*this); }

Widget* TextField::duplicate() const {
  pui::TextField* field = toolkitField(*this);
  if (!field) return nullptr;
  // No callback is cleared here, so what the duplicate keeps is settled by the toolkit field's
  // copy constructor.
  return __duplicateAs<TextField>([&] { return new pui::TextField(*field); });
}

TextField& TextField::operator=(const TextField& other) {
  __assign(other);
  return *this;
}

int32_t TextField::lastKeyModifiers() const {
  pui::TextField* field = toolkitField(*this);
  // The mask keeps the low four bits and drops the rest: a toolkit value of 19 (16 + 2 + 1) comes
  // back as 3, Shift and Alt.
  return field ? field->lastKeyModifiers() & (1 | 2 | 4 | 8) : 0;
}

bool TextField::isDroppable() const { return __isDroppable(*this); }

void TextField::setDroppable(bool droppable) { __setDroppable(*this, droppable); }

Callback* TextField::dropCallback() const { return __dropCallback(*this); }

void TextField::setDropCallback(const Callback* callback) { __setDropCallback(*this, callback); }

std::string TextField::droppedData() const { return __droppedData(*this); }

Point TextField::dropPoint() const { return __dropPoint(*this); }

}  // namespace core
}  // namespace qdn
