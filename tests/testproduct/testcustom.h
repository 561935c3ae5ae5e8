// The test product's custom widgets, in a modal dialog or a panel-kind
// window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Custom Widgets Dialog" and "Test Custom Widgets Panel" to
// "Object Utilities"; `record` records the product's events.
void addCustomWidgetItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeCustomWidgetItems();

}  // namespace vtp
