// The test product's borderless pop-up: a label linked to a host panel.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Borderless Dialog" and "Test Borderless Panel" to "Object
// Utilities"; `record` records the product's events.
void addBorderlessItems(std::function<void(const std::string&)> record);
void removeBorderlessItems();

}  // namespace vtp
