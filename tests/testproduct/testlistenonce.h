// The test product's "Test Listen Once" item (vtpControlSuite.h,
// kVTPMenuListenOnce).
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds "Test Listen Once" to "Object Utilities": each choice registers a
// notifier of "artboard added" with the dispatcher and records "listen once
// listening"; the notifier's callback records "listen once heard TYPE" (the
// notifier type), removes its notifier (the type's only one) and records
// "listen once stopped TYPE". `record` records the product's events.
void addListenOnceItem(std::function<void(const std::string&)> record);
// Removes the item, and the notifier when it still listens.
void removeListenOnceItem();

}  // namespace vtp
