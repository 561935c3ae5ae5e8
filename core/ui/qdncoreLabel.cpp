/*
 * Implements the label handle as a thin layer over a toolkit label. The accessors of the label's
 * own properties look that label up through toolkitLabel and, when it is null, answer a neutral
 * value or do nothing. Text style and drop handling go to helpers that take the handle itself.
 * Colours are converted and background styles checked on the way through, while linked fields,
 * views and panels come back as new handles.
 */
#include "qdncoreLabel.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreImageWidget.h"
#include "qdncorePanel.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreTextWidget.h"
#include "qdncoreWidgetData.h"
#include "qdnpuiLabel.h"
#include "qdnpuiTextField.h"
#include "qdnpuiTextView.h"

namespace qdn {
namespace core {

namespace {

// Null when the handle has no toolkit object or one of another class, since dynamic_cast answers
// null for both; the callers need only this one test.
pui::Label* toolkitLabel(const Widget& handle) { return dynamic_cast<pui::Label*>(__toolkitObject(handle)); }

aip::Color toolkitColor(const Color& color) { return aip::Color(color.red, color.green, color.blue, color.alpha); }

// LabelBackgroundNone fails this test too, but both callers turn a failure into it, so 0 and an
// unknown 15 end alike.
bool isShape(int32_t style) {
  return style == LabelBackgroundRectangle || style == LabelBackgroundRoundedRectangle ||
         style == LabelBackgroundCapsule;
}

}  // namespace

Label::Label() {}

Label::Label(const Label& other) : __ImageDoubleClickWidget(other) {}

Label::Label(const Point& origin, const std::string& text, double width) {
  // Without the registry no toolkit label is made and nothing is adopted, so the handle stays
  // empty.
  if (coreGlobals()) __adopt(new pui::Label(aip::Point(origin.x, origin.y), width, text));
}

Label::Label(const Rect& frame, const ImageWithRolloverIDs& ids) {
  if (coreGlobals()) __adopt(new pui::Label(frame.syncedImpl(), __toolkitImageIDs(ids, false)));
}

Label::~Label() {}

Widget* Label::clone() const { return new Label(*this); }

Widget* Label::duplicate() const {
  pui::Label* label = toolkitLabel(*this);
  if (!label) return nullptr;
  // The new toolkit label is copy-constructed from this one, whereas clone only makes another
  // handle of the same label.
  return __duplicateAs<Label>([&] { return new pui::Label(*label); });
}

Label& Label::operator=(const Label& other) {
  __assign(other);
  return *this;
}

int32_t Label::justification() const { return __justification(*this); }

void Label::setJustification(int32_t justification) { __setJustification(*this, justification); }

bool Label::isBold() const { return __isBold(*this); }

void Label::setBold(bool bold) { __setBold(*this, bold); }

bool Label::isItalic() const { return __isItalic(*this); }

void Label::setItalic(bool italic) { __setItalic(*this, italic); }

int32_t Label::backgroundStyle() const {
  pui::Label* label = toolkitLabel(*this);
  const int32_t style = label ? label->backgroundStyle() : LabelBackgroundNone;
  // Checked on reading as well as on writing, so a toolkit value outside the enum doesn't reach
  // the caller.
  return isShape(style) ? style : LabelBackgroundNone;
}

void Label::setBackgroundStyle(int32_t style) {
  if (pui::Label* label = toolkitLabel(*this)) label->setBackgroundStyle(isShape(style) ? style : LabelBackgroundNone);
}

void Label::backgroundColors(Color& light, Color& dark) const {
  pui::Label* label = toolkitLabel(*this);
  if (!label) return;
  // The toolkit fills its own colour type, so the values pass through temporaries; the return
  // above leaves the caller's colours alone for an empty handle.
  aip::Color lightColor, darkColor;
  label->backgroundColors(lightColor, darkColor);
  light = Color(lightColor);
  dark = Color(darkColor);
}

void Label::setBackgroundColors(const Color& light, const Color& dark) {
  if (pui::Label* label = toolkitLabel(*this)) label->setBackgroundColors(toolkitColor(light), toolkitColor(dark));
}

bool Label::textColors(Color& light, Color& dark) const {
  pui::Label* label = toolkitLabel(*this);
  // Preset to opaque black so that the outs have a defined value when label is null and the
  // toolkit call is skipped.
  aip::Color lightColor(0, 0, 0, 1), darkColor(0, 0, 0, 1);
  const bool custom = label && label->textColors(lightColor, darkColor);
  light = Color(lightColor);
  dark = Color(darkColor);
  return custom;
}

void Label::setTextColors(const Color& light, const Color& dark) {
  if (pui::Label* label = toolkitLabel(*this)) label->setTextColors(toolkitColor(light), toolkitColor(dark));
}

TextField* Label::linkedTextField() const {
  pui::Label* label = toolkitLabel(*this);
  pui::TextField* field = label ? label->linkedTextField() : nullptr;
  return field ? __wrapAs<TextField>(field) : nullptr;
}

void Label::setLinkedTextField(const TextField& field) {
  pui::Label* label = toolkitLabel(*this);
  auto* toolkit = dynamic_cast<pui::TextField*>(__toolkitObject(field));
  // Both sides must exist: an empty field handle leaves the present link as it is rather than
  // dropping it.
  if (label && toolkit) label->setLinkedTextField(toolkit);
}

void Label::unlinkTextField() {
  // Null drops the link; setLinkedTextField can't pass it, which is why unlinking has its own
  // method.
  if (pui::Label* label = toolkitLabel(*this)) label->setLinkedTextField(nullptr);
}

TextView* Label::linkedTextView() const {
  pui::Label* label = toolkitLabel(*this);
  pui::TextView* view = label ? label->linkedTextView() : nullptr;
  return view ? __wrapAs<TextView>(view) : nullptr;
}

void Label::setLinkedTextView(const TextView& view) {
  pui::Label* label = toolkitLabel(*this);
  auto* toolkit = dynamic_cast<pui::TextView*>(__toolkitObject(view));
  if (label && toolkit) label->setLinkedTextView(toolkit);
}

void Label::unlinkTextView() {
  if (pui::Label* label = toolkitLabel(*this)) label->setLinkedTextView(nullptr);
}

Panel* Label::popupPanel() const {
  pui::Label* label = toolkitLabel(*this);
  pui::Panel* panel = label ? label->popupPanel() : nullptr;
  // The panel handle is built straight from the toolkit panel, where the field and view getters go
  // through __wrapAs.
  return panel ? new Panel(panel) : nullptr;
}

void Label::setPopupPanel(const Panel& panel) {
  pui::Label* label = toolkitLabel(*this);
  pui::Panel* toolkit = __toolkitPanel(panel);
  // A null toolkit panel changes nothing here; only unlinkPopupPanel passes null on.
  if (label && toolkit) label->setPopupPanel(toolkit);
}

void Label::unlinkPopupPanel() {
  if (pui::Label* label = toolkitLabel(*this)) label->setPopupPanel(nullptr);
}

bool Label::isDraggable() const {
  pui::Label* label = toolkitLabel(*this);
  // The null test comes first, so an empty handle answers false without a toolkit call.
  return label && label->isDraggable();
}

void Label::setDraggable(bool draggable) {
  if (pui::Label* label = toolkitLabel(*this)) label->setDraggable(draggable);
}

std::string Label::dragData() const {
  pui::Label* label = toolkitLabel(*this);
  return label ? label->dragData() : std::string();
}

void Label::setDragData(const std::string& data) {
  if (pui::Label* label = toolkitLabel(*this)) label->setDragData(data);
}

bool Label::isDroppable() const { return __isDroppable(*this); }

void Label::setDroppable(bool droppable) { __setDroppable(*this, droppable); }

Callback* Label::dropCallback() const { return __dropCallback(*this); }

void Label::setDropCallback(const Callback* callback) { __setDropCallback(*this, callback); }

std::string Label::droppedData() const { return __droppedData(*this); }

Point Label::dropPoint() const { return __dropPoint(*this); }

}  // namespace core
}  // namespace qdn
