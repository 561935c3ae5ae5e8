// The test product's popup menus, in a modal dialog or a panel-kind
// window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Popup Menus Dialog" and "Test Popup Menus Panel" to "Object
// Utilities"; `record` records the product's events.
void addPopupMenuItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removePopupMenuItems();

}  // namespace vtp
