// The test product's combo boxes, in a modal dialog or a panel-kind window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Combo Boxes Dialog" and "Test Combo Boxes Panel" to "Object
// Utilities"; `record` records the product's events.
void addComboMenuItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeComboMenuItems();

}  // namespace vtp
