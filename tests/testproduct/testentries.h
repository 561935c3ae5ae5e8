// The test product's popup menu, combo box and panel flyout made through
// the UI API's handles.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Entry Handles" to "Object Utilities"; `record` records the
// product's events.
void addEntryHandleMenuItem(std::function<void(const std::string&)> record);
// Removes it and lets its panel go.
void removeEntryHandleMenuItem();

}  // namespace vtp
