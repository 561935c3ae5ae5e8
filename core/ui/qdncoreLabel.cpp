#include "qdncoreLabel.h"

#include "qdncoreCoreGlobals.h"
#include "qdncoreImageWidget.h"
#include "qdnpuiLabel.h"

namespace qdn {
namespace core {

namespace {

pui::Label* toolkitLabel(const Widget& handle) { return dynamic_cast<pui::Label*>(__toolkitObject(handle)); }

aip::Color toolkitColor(const Color& color) { return aip::Color(color.red, color.green, color.blue, color.alpha); }

bool isShape(int32_t style) {
  return style == LabelBackgroundRectangle || style == LabelBackgroundRoundedRectangle ||
         style == LabelBackgroundCapsule;
}

}  // namespace

Label::Label() {}

Label::Label(const Label& other) : __ImageDoubleClickWidget(other) {}

Label::Label(const Point& origin, const std::string& text, double width) {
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
  auto* copy = new Label;
  copy->__adopt(new pui::Label(*label));
  return copy;
}

Label& Label::operator=(const Label& other) {
  __assign(other);
  return *this;
}

int32_t Label::justification() const {
  pui::Label* label = toolkitLabel(*this);
  switch (label ? label->justification() : 0) {
    case pui::TextWidget::kLeft: return LabelJustificationLeft;
    case pui::TextWidget::kCenter: return LabelJustificationCenter;
    case pui::TextWidget::kRight: return LabelJustificationRight;
    default: return 0;
  }
}

void Label::setJustification(int32_t justification) {
  pui::Label* label = toolkitLabel(*this);
  if (!label) return;
  switch (justification) {
    case LabelJustificationCenter: label->setJustification(pui::TextWidget::kCenter); break;
    case LabelJustificationRight: label->setJustification(pui::TextWidget::kRight); break;
    default: label->setJustification(pui::TextWidget::kLeft); break;
  }
}

bool Label::isBold() const {
  pui::Label* label = toolkitLabel(*this);
  return label && label->isBold();
}

void Label::setBold(bool bold) {
  if (pui::Label* label = toolkitLabel(*this)) label->setBold(bold);
}

bool Label::isItalic() const {
  pui::Label* label = toolkitLabel(*this);
  return label && label->isItalic();
}

void Label::setItalic(bool italic) {
  if (pui::Label* label = toolkitLabel(*this)) label->setItalic(italic);
}

int32_t Label::backgroundStyle() const {
  pui::Label* label = toolkitLabel(*this);
  const int32_t style = label ? label->backgroundStyle() : LabelBackgroundNone;
  return isShape(style) ? style : LabelBackgroundNone;
}

void Label::setBackgroundStyle(int32_t style) {
  if (pui::Label* label = toolkitLabel(*this)) label->setBackgroundStyle(isShape(style) ? style : LabelBackgroundNone);
}

void Label::backgroundColors(Color& light, Color& dark) const {
  pui::Label* label = toolkitLabel(*this);
  if (!label) return;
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
  aip::Color lightColor(0, 0, 0, 1), darkColor(0, 0, 0, 1);
  const bool custom = label && label->textColors(lightColor, darkColor);
  light = Color(lightColor);
  dark = Color(darkColor);
  return custom;
}

void Label::setTextColors(const Color& light, const Color& dark) {
  if (pui::Label* label = toolkitLabel(*this)) label->setTextColors(toolkitColor(light), toolkitColor(dark));
}

bool Label::isDraggable() const {
  pui::Label* label = toolkitLabel(*this);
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

bool Label::isDroppable() const {
  pui::Label* label = toolkitLabel(*this);
  return label && label->isDroppable();
}

void Label::setDroppable(bool droppable) {
  if (pui::Label* label = toolkitLabel(*this)) label->setDroppable(droppable);
}

Callback* Label::dropCallback() const {
  pui::Label* label = toolkitLabel(*this);
  return label ? label->dropCallback() : nullptr;
}

void Label::setDropCallback(const Callback* callback) {
  if (pui::Label* label = toolkitLabel(*this)) label->setDropCallback(callback ? callback->clone() : nullptr);
}

std::string Label::droppedData() const {
  pui::Label* label = toolkitLabel(*this);
  return label ? label->droppedText() : std::string();
}

Point Label::dropPoint() const {
  pui::Label* label = toolkitLabel(*this);
  if (!label) return Point();
  const aip::Point point = label->dropPoint();
  return Point(point.x, point.y);
}

}  // namespace core
}  // namespace qdn
