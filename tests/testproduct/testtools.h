// The test product's tool: "Vorlane Test Tool" in the host's toolbox.
#pragma once

#include <functional>
#include <string>

namespace vtp {

// Adds the tool, with every one of its callbacks and of the plug-in's pre
// and post tool callbacks recording its event; `record` records the
// product's events (see vtpControlSuite.h, kVTPMenuTool).
void addTestTool(std::function<void(const std::string&)> record);
// Destroys the tool.
void removeTestTool();

}  // namespace vtp
