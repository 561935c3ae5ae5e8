/*
 * Keeps the added tools in one list, where a tool's index is its number, and tracks the selected
 * one by handle. Selecting changes the state first and sends messages after. The hooks set in the
 * constructor empty list and selection together.
 */
#include "vhToolbox.h"

#include "vhHost.h"
#include "vhMessages.h"

namespace vhost {

Toolbox& Toolbox::instance() {
  static Toolbox* toolbox = new Toolbox;
  return *toolbox;
}

Toolbox::Toolbox() {
  Host& host = Host::instance();
  host.addResetHook([this] { reset(); });
  host.addUnloadHook([this] { reset(); });
}

void Toolbox::reset() {
  tools_.clear();
  selected_ = nullptr;
}

AIToolHandle Toolbox::add(const std::string& title, int32_t options, int16_t iconID, int16_t alternateIconID) {
  Tool tool;
  tool.handle = newTool(title);
  tool.title = title;
  tool.options = options & kAIToolOptionsMask;
  tool.iconID = iconID;
  tool.alternateIconID = alternateIconID;
  tools_.push_back(tool);
  return tool.handle;
}

// The pointer leads into the vector, so a later add or reset can leave it dangling.
Toolbox::Tool* Toolbox::find(AIToolHandle handle) {
  for (Tool& tool : tools_)
    if (handle && tool.handle == handle) return &tool;
  return nullptr;
}

int32_t Toolbox::number(AIToolHandle handle) const {
  for (size_t i = 0; i < tools_.size(); ++i)
    if (handle && tools_[i].handle == handle) return static_cast<int32_t>(i);
  return -1;
}

bool Toolbox::select(AIToolHandle handle) {
  if (!find(handle)) return false;
  const AIToolHandle before = selected_;
  // Set before the deselect goes out, so a select made during that message shows in the check
  // below; reselecting the current tool sends it both messages.
  selected_ = handle;
  if (before) sendToolMessage(before, kSelectorAIDeselectTool);
  if (selected_ == handle) sendToolMessage(handle, kSelectorAISelectTool);
  return true;
}

int32_t Toolbox::sendToolMessage(AIToolHandle handle, const char* selector) {
  ToolRecord record(handle, AIRealPoint{0, 0});
  return Host::instance().send(kCallerAITool, selector, &record.record().d);
}

}  // namespace vhost
