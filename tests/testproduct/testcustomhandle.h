// The test product's custom widgets made through the UI API's handles.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Custom Handle" to "Object Utilities"; `record` records the
// product's events.
void addCustomHandleMenuItem(std::function<void(const std::string&)> record);
// Removes it and lets its panel go.
void removeCustomHandleMenuItem();

}  // namespace vtp
