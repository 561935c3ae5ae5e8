// The test product's form of text fields and text views.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vtp {

// Adds "Test Fields Dialog" and "Test Fields Panel" to "Object Utilities";
// `record` records the product's events.
void addFieldsMenuItems(std::function<void(const std::string&)> record);
// Removes them and closes the panel-kind form.
void removeFieldsMenuItems();

}  // namespace vtp
