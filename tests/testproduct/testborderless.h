// The test product's borderless pop-ups: labels linked to host panels.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// The page the form's web view shows.
constexpr char kWidgetsPage[] = "https://www.kelmore.example/borderless/";

// Adds "Test Borderless Dialog", "Test Borderless Panel", "Test Borderless
// Prune", "Test Borderless Fields" and "Test Borderless Close" to "Object
// Utilities"; `record` records the product's events.
void addBorderlessItems(std::function<void(const std::string&)> record);
void removeBorderlessItems();

}  // namespace vtp
