// The test product's form that lays itself out again from its own button.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test More Options" to "Object Utilities"; `record` records the
// product's events.
void addMoreOptionsItem(std::function<void(const std::string&)> record);
// Removes it and lets its dialog go.
void removeMoreOptionsItem();

}  // namespace vtp
