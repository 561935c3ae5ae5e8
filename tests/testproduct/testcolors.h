// The test product's colour wells, sliders and steppers.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Colour Widgets Dialog" and "Test Colour Widgets Panel" to
// "Object Utilities"; `record` records the product's events.
void addColorWidgetMenuItems(std::function<void(const std::string&)> record);
// Adds "Test Colour Handles", the same kinds through the UI API's handles.
void addColorHandleMenuItem(std::function<void(const std::string&)> record);
// Removes them all and closes the panel-kind form.
void removeColorWidgetMenuItems();

}  // namespace vtp
