// The test product's tree view and flat list view, in a modal dialog or a
// panel-kind window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Tree View Dialog" and "Test Tree View Panel" to "Object
// Utilities"; `record` records the product's events.
void addTreeViewItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeTreeViewItems();

}  // namespace vtp
