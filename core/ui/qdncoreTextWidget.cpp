/*
 * Serves text style and drop operations through free functions that take a plain `Widget`, so
 * different handle classes can share them. Each call casts the toolkit object to the interface it
 * needs, text or droppable; without that interface a getter answers a neutral value and a setter
 * does nothing. A handle class can therefore forward here without checking first.
 */
#include "qdncoreTextWidget.h"

#include "qdncoreLabel.h"
#include "qdnpuiTextWidget.h"
#include "qdnpuiWidgetEvents.h"

namespace qdn {
namespace core {

namespace {

pui::TextWidget* textWidget(const Widget& handle) { return dynamic_cast<pui::TextWidget*>(__toolkitObject(handle)); }

pui::DroppableWidget* droppable(const Widget& handle) {
  // The drop interface is looked up apart from the text one, so neither has to imply the other.
  return dynamic_cast<pui::DroppableWidget*>(__toolkitObject(handle));
}

}  // namespace

// --- Text style ------------------------------------------------------------------------

int32_t __justification(const Widget& handle) {
  pui::TextWidget* widget = textWidget(handle);
  // Without a text widget the switch runs on 0, which reaches `default` only as long as no toolkit
  // constant is 0.
  switch (widget ? widget->justification() : 0) {
    case pui::TextWidget::kLeft: return LabelJustificationLeft;
    case pui::TextWidget::kCenter: return LabelJustificationCenter;
    case pui::TextWidget::kRight: return LabelJustificationRight;
    default: return 0;
  }
}

void __setJustification(const Widget& handle, int32_t justification) {
  pui::TextWidget* widget = textWidget(handle);
  if (!widget) return;
  switch (justification) {
    case LabelJustificationCenter: widget->setJustification(pui::TextWidget::kCenter); break;
    case LabelJustificationRight: widget->setJustification(pui::TextWidget::kRight); break;
    // Left is the fallback: a value that is neither center nor right sets left instead of being
    // ignored.
    default: widget->setJustification(pui::TextWidget::kLeft); break;
  }
}

bool __isBold(const Widget& handle) {
  pui::TextWidget* widget = textWidget(handle);
  return widget && widget->isBold();
}

void __setBold(const Widget& handle, bool bold) {
  if (pui::TextWidget* widget = textWidget(handle)) widget->setBold(bold);
}

bool __isItalic(const Widget& handle) {
  pui::TextWidget* widget = textWidget(handle);
  return widget && widget->isItalic();
}

void __setItalic(const Widget& handle, bool italic) {
  if (pui::TextWidget* widget = textWidget(handle)) widget->setItalic(italic);
}

// --- Drops -----------------------------------------------------------------------------

bool __isDroppable(const Widget& handle) {
  pui::DroppableWidget* widget = droppable(handle);
  return widget && widget->isDroppable();
}

void __setDroppable(const Widget& handle, bool isDroppable) {
  if (pui::DroppableWidget* widget = droppable(handle)) widget->setDroppable(isDroppable);
}

Callback* __dropCallback(const Widget& handle) {
  pui::DroppableWidget* widget = droppable(handle);
  return widget ? widget->dropCallback() : nullptr;
}

void __setDropCallback(const Widget& handle, const Callback* callback) {
  if (pui::DroppableWidget* widget = droppable(handle)) widget->setDropCallback(callback ? callback->clone() : nullptr);
}

std::string __droppedData(const Widget& handle) {
  pui::DroppableWidget* widget = droppable(handle);
  // The text is returned by value, so the caller's string stays valid after the drop is over.
  return widget ? widget->droppedText() : std::string();
}

Point __dropPoint(const Widget& handle) {
  pui::DroppableWidget* widget = droppable(handle);
  if (!widget) return Point();
  const aip::Point point = widget->dropPoint();
  return Point(point.x, point.y);
}

}  // namespace core
}  // namespace qdn
