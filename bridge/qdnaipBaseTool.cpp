#include "qdnaipBaseTool.h"

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

BaseTool::BaseTool(AIToolHandle tool) : tool_(tool) {
  PluginGlobals* globals = tool ? pluginGlobals() : nullptr;
  if (!globals) return;
  BaseTool* registered = nullptr;
  if (globals->tools.get(tool, registered) && registered) return;
  globals->tools.erase(tool);
  globals->tools.add(tool, this);
}

BaseTool::~BaseTool() {
  PluginGlobals* globals = existingPluginGlobals();
  BaseTool* registered = nullptr;
  if (globals && globals->tools.get(tool_, registered) && registered == this) globals->tools.erase(tool_);
}

AIToolHandle BaseTool::toolHandle() const { return tool_; }

void BaseTool::deselected() {}
void BaseTool::mouseDown() {}
void BaseTool::mouseDrag() {}
void BaseTool::mouseUp() {}
void BaseTool::trackCursor() {}
void BaseTool::increaseDiameter() {}
void BaseTool::decreaseDiameter() {}
void BaseTool::editOptions() {}

void BaseTool::setCursorPoint(const ArtboardPoint& point) { cursor_ = point; }

const ArtboardPoint& BaseTool::cursorPoint() const { return cursor_; }

}  // namespace aip
}  // namespace qdn
