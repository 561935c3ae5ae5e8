// The test product's hierarchical column view, in a modal dialog or a
// panel-kind window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Hier Column View Dialog" and "Test Hier Column View Panel" to
// "Object Utilities"; `record` records the product's events.
void addHierColumnViewItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeHierColumnViewItems();

}  // namespace vtp
