// The test product's column view, in a modal dialog or a panel-kind
// window.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Column View Dialog" and "Test Column View Panel" to "Object
// Utilities"; `record` records the product's events.
void addColumnViewItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeColumnViewItems();

}  // namespace vtp
