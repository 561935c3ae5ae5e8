// The test product's tree view and list view made through the UI API's
// handles, in a modal dialog or a panel-kind window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Tree Handles Dialog" and "Test Tree Handles Panel" to "Object
// Utilities"; `record` records the product's events.
void addTreeHandleItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeTreeHandleItems();

}  // namespace vtp
