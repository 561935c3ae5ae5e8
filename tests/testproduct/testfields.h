// The test product's form of text fields and text views, and its
// floating dialog in the deferred-alert window's layout.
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

// Adds "Test Deferred Alerts" to "Object Utilities".
void addFloatingMenuItem(std::function<void(const std::string&)> record);
// Removes it and deletes its dialog.
void removeFloatingMenuItem();

}  // namespace vtp
