/*
 * Builds one sample widget for a given kind, with fixed texts and geometry, so that tests can run
 * through the kinds in a loop. A single switch picks the constructor, and the caller owns the
 * widget it gets. The kinds with no constructor call here come back as null, so a loop over the
 * whole enumeration must check for null before it uses the result.
 */
#include "qdnTestPublicWidgets.h"

#include <string>
#include <vector>

#include "qdncoreBox.h"
#include "qdncoreButton.h"
#include "qdncoreCheckbox.h"
#include "qdncoreColorWell.h"
#include "qdncoreColumnView.h"
#include "qdncoreComboBox.h"
#include "qdncoreCustomWidget.h"
#include "qdncoreHierarchicalView.h"
#include "qdncoreLabel.h"
#include "qdncoreListView.h"
#include "qdncorePopupMenu.h"
#include "qdncoreRadioButton.h"
#include "qdncoreSlider.h"
#include "qdncoreStepper.h"
#include "qdncoreTextField.h"
#include "qdncoreTextView.h"
#include "qdncoreWebView.h"

namespace qdntest {

std::unique_ptr<qdn::core::Widget> makePublicWidget(qdn::core::WidgetType type) {
  using namespace qdn::core;
  // Shared by the kinds built from a rectangle of this size; those that need a lower or narrower
  // one spell out their own, such as 16 by 22 for the stepper.
  const Rect frame(20, 20, 120, 60);
  // For the kinds built from a point, a text and a number instead of a rectangle.
  const Point origin(20, 20);
  switch (type) {
    case WidgetTypeNone:
    case WidgetTypeDivider:
    case WidgetTypeHierarchicalColumnView:
      return nullptr;
    case WidgetTypeBox:
      return std::make_unique<Box>(frame, "Box");
    case WidgetTypeButton:
      return std::make_unique<Button>(origin, "Go", 80);
    case WidgetTypeCheckbox:
      return std::make_unique<Checkbox>(origin, "Check", 80, 0);
    case WidgetTypeColumnView:
      return std::make_unique<ColumnView>(frame, std::vector<std::string>{"Name"}, true, std::vector<double>{100});
    case WidgetTypeComboBox:
      return std::make_unique<ComboBox>(Rect(20, 20, 120, 22));
    case WidgetTypeColorWell:
      return std::make_unique<ColorWell>(Rect(20, 20, 60, 30));
    case WidgetTypeCustomWidget:
      return std::make_unique<CustomWidget>(frame);
    case WidgetTypeHierarchicalView:
      return std::make_unique<HierarchicalView>(frame);
    case WidgetTypeLabel:
      return std::make_unique<Label>(origin, "Carried", 80);
    case WidgetTypeListView:
      return std::make_unique<ListView>(frame);
    case WidgetTypePopupMenu:
      return std::make_unique<PopupMenu>(Rect(20, 20, 120, 22));
    case WidgetTypeRadioButton:
      return std::make_unique<RadioButton>(origin, "Radio", 80, 0);
    case WidgetTypeSlider:
      return std::make_unique<Slider>(Rect(20, 20, 120, 22));
    case WidgetTypeStepper:
      return std::make_unique<Stepper>(Rect(20, 20, 16, 22));
    case WidgetTypeTextField:
      return std::make_unique<TextField>(origin, "Text", 80);
    case WidgetTypeTextView:
      return std::make_unique<TextView>(frame, "Text", true);
    case WidgetTypeWebView:
      return std::make_unique<WebView>(frame);
  }
  // Reached only for a value that matches no case. With no default label, compilers can warn when
  // a new kind is left out of the switch.
  return nullptr;
}

}  // namespace qdntest
