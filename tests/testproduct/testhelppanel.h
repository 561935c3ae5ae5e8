// The test product's help panel layout: a toolkit host panel laid out as
// the product's help panel.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Help Panel", "Test Help Dialog", "Test Handles Panel" and
// "Test Passing Panel" to "Object Utilities"; `record` records the
// product's events.
void addHelpPanelItem(std::function<void(const std::string&)> record);
// Removes them and deletes the panel.
void removeHelpPanelItem();

}  // namespace vtp
