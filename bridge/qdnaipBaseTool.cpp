/*
 * Keeps the state of one toolbox tool between tool messages, and asks the host's tool suite for
 * its number and options each time they are wanted. The event methods take no arguments: they read
 * the cursor location, so setCursorPoint has to run before mouseDown, mouseDrag or mouseUp, or the
 * previous point is recorded again. Those three build up the point lists that the indexed hit
 * tests later read. An override that replaces one of them without calling it here leaves the lists
 * and flags as they were.
 */
#include "qdnaipBaseTool.h"

#include <AITool.h>

#include "qdnaipBasePlugin.h"
#include "qdnaipHitData.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

namespace {

const AIToolSuite* toolSuite() { return suite(sAITool, kAIToolSuite, kAIToolSuiteVersion); }

HitData* hitTestAt(const std::vector<ArtboardPoint>& points, size_t index, uint32_t request, double tolerance) {
  return index < points.size() ? new HitData(nullptr, points[index], request, tolerance, true) : nullptr;
}

}  // namespace

BaseTool::BaseTool(AIToolHandle tool) : tool_(tool) { registerObject(&PluginGlobals::tools, tool, this); }

// By now the derived part is gone, so a virtual call that withdrawing makes on this object runs
// the version of this class.
BaseTool::~BaseTool() { withdraw(); }

// A current tool that goes is deselected by the base layer alone, as at
// shutdown: no client callback runs and no pop-up is touched.
void BaseTool::withdraw() {
  unregisterObject(&PluginGlobals::tools, tool_, this);
  BasePlugin* plugin = BasePlugin::instance();
  if (plugin && plugin->currentTool() == this) plugin->BasePlugin::toolDeselected();
}

AIToolHandle BaseTool::addHostTool(const std::string& title, int32_t options, int16_t iconID,
                                   int16_t alternateIconID) {
  const AIToolSuite* tools = toolSuite();
  const BasePlugin* plugin = BasePlugin::instance();
  AIToolHandle tool = nullptr;
  if (!tools || !plugin) return nullptr;
  // The host's error code lands here, and the handle is passed on only when it stayed kNoErr.
  AIErr refused = kNoErr;
  keptAnswer(tools->AddTool(plugin->pluginRef(), title.c_str(), options, iconID, alternateIconID, &tool), &refused);
  return refused == kNoErr ? tool : nullptr;
}

AIToolHandle BaseTool::toolHandle() const { return tool_; }

int32_t BaseTool::toolNumber() const {
  const AIToolSuite* tools = toolSuite();
  ai_int32 number = -1;
  if (!tools) return -1;
  // A number the host refuses is raised: never read as a tool without one.
  raiseRefused(tools->GetToolNumberFromHandle(tool_, &number));
  return number;
}

int32_t BaseTool::toolOptions() const {
  const AIToolSuite* tools = toolSuite();
  ai_int32 options = 0;
  if (!tools) return 0;
  // Options read as none would be written back without the tool's own.
  raiseRefused(tools->GetToolOptions(tool_, &options));
  return options;
}

std::string BaseTool::firstText() const { return firstText_; }
void BaseTool::setFirstText(const std::string& text) { firstText_ = text; }
std::string BaseTool::secondText() const { return secondText_; }
void BaseTool::setSecondText(const std::string& text) { secondText_ = text; }
std::pair<int16_t, int16_t> BaseTool::iconIDs() const { return iconIDs_; }
void BaseTool::setIconIDs(const std::pair<int16_t, int16_t>& ids) { iconIDs_ = ids; }
std::pair<int16_t, int16_t> BaseTool::kind20IconIDs() const { return kind20IconIDs_; }
void BaseTool::setKind20IconIDs(const std::pair<int16_t, int16_t>& ids) { kind20IconIDs_ = ids; }

// Both lists are returned by reference and change with the gesture: a caller that needs the points
// past the next mouse event must copy them.
const std::vector<ArtboardPoint>& BaseTool::firstPointList() const { return firstPoints_; }
const std::vector<ArtboardPoint>& BaseTool::secondPointList() const { return secondPoints_; }

HitData* BaseTool::hitTestFirstList(size_t index, uint32_t request, double tolerance) const {
  return hitTestAt(firstPoints_, index, request, tolerance);
}

HitData* BaseTool::hitTestSecondList(size_t index, uint32_t request, double tolerance) const {
  return hitTestAt(secondPoints_, index, request, tolerance);
}

// There is no check that the location is known: after reset() the test runs at a default-made
// point, and flag4() tells the two cases apart.
HitData* BaseTool::hitTestTool(uint32_t request, double tolerance) const {
  return new HitData(nullptr, cursor_, request, tolerance, true);
}

void BaseTool::reset() {
  cursor_ = ArtboardPoint();
  located_ = false;
}

ArtboardPoint BaseTool::cursorLocation() const { return cursor_; }

// Goes through the virtual setCursorPoint, so a tool that overrides that one sees these changes
// too.
void BaseTool::setCursorLocation(const ArtboardPoint& point) { setCursorPoint(point); }

bool BaseTool::flag1() const { return mouseIsDown_; }
bool BaseTool::flag2() const { return dragged_; }
bool BaseTool::flag3() const { return selected_; }
bool BaseTool::flag4() const { return located_; }
bool BaseTool::flag5() const { return tracked_; }

void BaseTool::selected() { selected_ = true; }

// The point lists and the dragged and tracked flags outlive deselection; the next mouse down
// renews them.
void BaseTool::deselected() {
  selected_ = false;
  mouseIsDown_ = false;
  reset();
}

void BaseTool::mouseDown() {
  // Must come before the assign, which would overwrite the finished gesture. After a down at A, a
  // drag to B and an up at C, a new down at D leaves A, B, C in the second list and D alone in the
  // first.
  secondPoints_ = std::move(firstPoints_);
  firstPoints_.assign(1, cursor_);
  mouseIsDown_ = true;
  dragged_ = false;
  tracked_ = false;
}

void BaseTool::mouseDrag() {
  firstPoints_.push_back(cursor_);
  dragged_ = true;
}

// The dragged flag stays set, so a click can still be told from a drag after the release. A click
// without a drag leaves two points, the down and the up.
void BaseTool::mouseUp() {
  firstPoints_.push_back(cursor_);
  mouseIsDown_ = false;
}

void BaseTool::trackCursor() { tracked_ = true; }
void BaseTool::increaseDiameter() {}
void BaseTool::decreaseDiameter() {}
void BaseTool::editOptions() {}

void BaseTool::setCursorPoint(const ArtboardPoint& point) {
  cursor_ = point;
  located_ = true;
}

const ArtboardPoint& BaseTool::cursorPoint() const { return cursor_; }

}  // namespace aip
}  // namespace qdn
