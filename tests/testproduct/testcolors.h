// The test product's colour wells, sliders and steppers.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Colour Widgets Dialog" and "Test Colour Widgets Panel" to
// "Object Utilities"; `record` records the product's events.
void addColorWidgetMenuItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeColorWidgetMenuItems();

}  // namespace vtp
