#include "qdnaipBaseTool.h"

#include "qdnaipPluginGlobals.h"

namespace qdn {
namespace aip {

BaseTool::BaseTool(AIToolHandle tool) : tool_(tool) { registerObject(&PluginGlobals::tools, tool, this); }

BaseTool::~BaseTool() { unregisterObject(&PluginGlobals::tools, tool_, this); }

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
