/*
 * Turns calls on a public tool handle into calls on the framework's bridge tool, reached through
 * the record that the handles of one host tool share. add() links the two both ways: the record
 * owns the bridge tool, and the bridge tool points back to the record, so whichever goes first
 * must clear the other's pointer. Events travel the opposite way: the overridden mouse, cursor,
 * diameter and options methods end in run(), which calls the client's stored callback. The
 * accessors test bridgeTool() first, so an empty handle gets a neutral answer instead of a null
 * dereference.
 */
#include "qdncoreTool.h"

#include <AITool.h>

#include <memory>
#include <new>

#include "qdnaipHitData.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdncoreEnumConverters.h"
#include "qdncoreHitData.h"
#include "qdncoreModalDialog.h"
#include "qdncoreToolData.h"

namespace qdn {
namespace core {

// --- The framework's tool -------------------------------------------------------------

__IntToolSubclass::__IntToolSubclass(AIToolHandle tool, int32_t iconKind) : BaseTool(tool), iconKind(iconKind) {}

__IntToolSubclass::~__IntToolSubclass() {
  // The base layer deletes the tools it knows at shutdown; the record then
  // holds no tool rather than a deleted one.
  if (record && record->tool == this) record->tool = nullptr;
  for (__OwnedCallback& callback : callbacks) callback.reset();
  // The dialogs need the full ModalDialog type included above, because the tool data header only
  // declares it. A dialog that was not set is still null, which delete ignores.
  delete firstDialog;
  delete secondDialog;
}

// The run is counted with the tool: a tool deleted meanwhile goes as it
// returns. Nothing of the tool is touched after the callback.
void __IntToolSubclass::run(Event event) const {
  if (!callbacks[event]) return;
  // The key has to be the aip::BaseTool pointer, since isRunning() and __deleteBridgeTool() look
  // for the run under that same type. The guard must also be made before the callback starts, or a
  // destroy() from inside it would find no run to wait for.
  const __CallbackRun own(static_cast<const aip::BaseTool*>(this));
  callbacks[event].run();
}

void __IntToolSubclass::mouseDown() {
  // The base layer goes first, so that whatever it records for this event is in place when the
  // client's callback reads the tool.
  BaseTool::mouseDown();
  // This stays the last statement: the callback may destroy the tool, and `this` may be gone once
  // run() returns.
  run(MouseDown);
}

void __IntToolSubclass::mouseDrag() {
  BaseTool::mouseDrag();
  run(MouseDrag);
}

void __IntToolSubclass::mouseUp() {
  BaseTool::mouseUp();
  run(MouseUp);
}

void __IntToolSubclass::trackCursor() {
  BaseTool::trackCursor();
  run(TrackCursor);
}

// Unlike the mouse and cursor events, these three do not call the base class; the client's
// callback is all that happens.
void __IntToolSubclass::increaseDiameter() { run(IncreaseDiameter); }
void __IntToolSubclass::decreaseDiameter() { run(DecreaseDiameter); }
void __IntToolSubclass::editOptions() { run(EditOptions); }

__IntToolData::~__IntToolData() {
  // Cleared before the deletion, which may be put off until a running callback returns. The bridge
  // tool's destructor would otherwise write into a record that no longer exists.
  if (tool) tool->record = nullptr;
  __deleteBridgeTool(tool);
}

namespace {

const AIToolSuite* toolSuite() { return aip::suite(aip::sAITool, kAIToolSuite, kAIToolSuiteVersion); }

// The public result of a bridge hit test, which it deletes; null for none.
HitData* publicHit(aip::HitData* hit) {
  if (!hit) return nullptr;
  // Owned before the copy is made, so the bridge result is deleted even if building the public one
  // throws.
  std::unique_ptr<aip::HitData> held(hit);
  return new HitData(*held);
}

uint32_t hostRequest(int32_t request) { return static_cast<uint32_t>(__hitRequestToHost(request)); }

std::vector<ArtboardPoint> publicPoints(const std::vector<aip::ArtboardPoint>& points) {
  std::vector<ArtboardPoint> out;
  out.reserve(points.size());
  for (const aip::ArtboardPoint& p : points) out.emplace_back(p);
  return out;
}

}  // namespace

// --- The handle ---------------------------------------------------------------------------

Tool::Tool() = default;

Tool::Tool(AIToolHandle handle) {
  auto* map = __IntToolData::registry();
  __IntToolData* found = nullptr;
  // The lookup comes before intern() because intern() also makes new records, as add() relies on.
  // Without it, a host tool that the plug-in did not add would get a record of its own.
  if (handle && map && map->get(handle, found) && found) data_.intern(handle);
}

Tool::Tool(const Tool& other) = default;

Tool::~Tool() {}

Tool Tool::add(const std::string& title, int32_t options, int32_t iconKind, int16_t iconID,
               int16_t alternateIconID) {
  Tool tool;
  if (!coreGlobals()) return tool;
  const AIToolHandle handle =
      aip::BaseTool::addHostTool(title, options & kAIToolOptionsMask, iconID, alternateIconID);
  if (!handle || !tool.data_.intern(handle)) return tool;
  auto* bridge = new __IntToolSubclass(handle, iconKind);
  // The bridge tool is filled in directly, not through the handle's setters: bridgeTool() answers
  // null until the record's `tool` is set below, so those setters would do nothing.
  bridge->record = tool.data_.get();
  bridge->setFirstText(title);
  // The same test as in iconPair() and setIconPair(). With kind 20 and ids 5 and 6, the kind-20
  // pair becomes {5, 6} and iconID() later reads 5 from it.
  if (iconKind == kIconKind20)
    bridge->setKind20IconIDs({iconID, alternateIconID});
  else
    bridge->setIconIDs({iconID, alternateIconID});
  tool.data_->tool = bridge;
  return tool;
}

// The bridge tool leaves the host bridge at once. It is deleted at once too,
// unless one of its own callbacks runs (and is the one destroying it): it
// then goes as that callback's run returns.
void Tool::destroy() {
  if (!coreGlobals()) return;
  data_.unregister();
  if (__IntToolSubclass* bridge = data_->tool) {
    bridge->withdraw();
    // The record may be gone by the time a postponed deletion runs, so the bridge tool must forget
    // it now.
    bridge->record = nullptr;
    __deleteBridgeTool(bridge);
  }
  // The record is shared, so clearing this one pointer empties the other handles of the tool as
  // well.
  data_->tool = nullptr;
}

Tool& Tool::operator=(const Tool& other) {
  data_ = other.data_;
  return *this;
}

// Compares host handles, not records. If just one side is empty the answer is false from either
// side: `theirs` is null in the first return, or non-null in the second.
bool Tool::operator==(const Tool& other) const {
  const __IntToolSubclass* mine = bridgeTool();
  const __IntToolSubclass* theirs = other.bridgeTool();
  if (mine) return theirs && mine->toolHandle() == theirs->toolHandle();
  return !theirs;
}

bool Tool::operator!=(const Tool& other) const { return !(*this == other); }

// Covers both forms of empty: a handle without a record, and a record whose tool was destroyed or
// deleted by the base layer.
__IntToolSubclass* Tool::bridgeTool() const { return data_.get() ? data_->tool : nullptr; }

AIToolHandle Tool::handle() const { return bridgeTool() ? bridgeTool()->toolHandle() : nullptr; }

int32_t Tool::number() const { return bridgeTool() ? bridgeTool()->toolNumber() : -2; }

bool Tool::isEmpty() const { return !bridgeTool(); }

// The host's refusal to tell the selected tool, to select this one or to
// take its options is raised: a client that hands over to another tool, or
// asks before it does, is never told "not selected" or "done" in its place.
bool Tool::isSelected() const {
  const AIToolSuite* tools = toolSuite();
  const AIToolHandle mine = handle();
  // Without the test of `mine`, an empty handle would equal a `selected` left null and count as
  // selected.
  if (!mine || !tools) return false;
  AIToolHandle selected = nullptr;
  aip::raiseRefused(tools->GetSelectedTool(&selected));
  return selected == mine;
}

void Tool::select() {
  const AIToolSuite* tools = toolSuite();
  if (const AIToolHandle mine = handle(); mine && tools) aip::raiseRefused(tools->SetSelectedTool(mine));
}

// Bits above the ninth are dropped here and in setOptions(): 0x203 becomes 0x003.
int32_t Tool::options() const { return bridgeTool() ? bridgeTool()->toolOptions() & kAIToolOptionsMask : 0; }

void Tool::setOptions(int32_t options) {
  const AIToolSuite* tools = toolSuite();
  if (bridgeTool() && tools) aip::raiseRefused(tools->SetToolOptions(handle(), options & kAIToolOptionsMask));
}

std::string Tool::firstText() const { return bridgeTool() ? bridgeTool()->firstText() : std::string(); }

void Tool::setFirstText(const std::string& text) {
  if (bridgeTool()) bridgeTool()->setFirstText(text);
}

std::string Tool::secondText() const { return bridgeTool() ? bridgeTool()->secondText() : std::string(); }

void Tool::setSecondText(const std::string& text) {
  if (bridgeTool()) bridgeTool()->setSecondText(text);
}

int32_t Tool::iconKind() const { return bridgeTool() ? bridgeTool()->iconKind : 0; }

namespace {

std::pair<int16_t, int16_t> iconPair(const __IntToolSubclass& tool) {
  return tool.iconKind == Tool::kIconKind20 ? tool.kind20IconIDs() : tool.iconIDs();
}

void setIconPair(__IntToolSubclass& tool, const std::pair<int16_t, int16_t>& ids) {
  if (tool.iconKind == Tool::kIconKind20)
    tool.setKind20IconIDs(ids);
  else
    tool.setIconIDs(ids);
}

}  // namespace

int16_t Tool::iconID() const { return bridgeTool() ? iconPair(*bridgeTool()).first : 0; }

void Tool::setIconID(int16_t id) {
  // The pair is written as a whole, so the other id is read back first: {5, 6} with a new id of 9
  // becomes {9, 6}.
  if (bridgeTool()) setIconPair(*bridgeTool(), {id, alternateIconID()});
}

int16_t Tool::alternateIconID() const { return bridgeTool() ? iconPair(*bridgeTool()).second : 0; }

void Tool::setAlternateIconID(int16_t id) {
  if (bridgeTool()) setIconPair(*bridgeTool(), {iconID(), id});
}

ArtboardPoint Tool::cursorLocation() const {
  return bridgeTool() ? ArtboardPoint(bridgeTool()->cursorLocation()) : ArtboardPoint();
}

void Tool::setCursorLocation(const ArtboardPoint& point) {
  if (bridgeTool()) bridgeTool()->setCursorLocation(point.syncedImpl());
}

std::vector<ArtboardPoint> Tool::firstPoints() const {
  return bridgeTool() ? publicPoints(bridgeTool()->firstPointList()) : std::vector<ArtboardPoint>();
}

std::vector<ArtboardPoint> Tool::secondPoints() const {
  return bridgeTool() ? publicPoints(bridgeTool()->secondPointList()) : std::vector<ArtboardPoint>();
}

HitData* Tool::hitTestFirst(int32_t index, int32_t request, double tolerance) const {
  // The order matters: the bridge tool must exist before its list is asked for. With three points,
  // 0 to 2 are tested, while -1 and 3 give null.
  if (!bridgeTool() || index < 0 || static_cast<size_t>(index) >= bridgeTool()->firstPointList().size())
    return nullptr;
  return publicHit(bridgeTool()->hitTestFirstList(static_cast<size_t>(index), hostRequest(request), tolerance));
}

HitData* Tool::hitTestSecond(int32_t index, int32_t request, double tolerance) const {
  // The bound comes from the second list, whose length may differ from the first's.
  if (!bridgeTool() || index < 0 || static_cast<size_t>(index) >= bridgeTool()->secondPointList().size())
    return nullptr;
  return publicHit(bridgeTool()->hitTestSecondList(static_cast<size_t>(index), hostRequest(request), tolerance));
}

HitData* Tool::hitTest(int32_t request, double tolerance) const {
  return bridgeTool() ? publicHit(bridgeTool()->hitTestTool(hostRequest(request), tolerance)) : nullptr;
}

// --- Callbacks ------------------------------------------------------------------------------

namespace {

// The pointer belongs to the tool's slot, so don't keep it across a later set of the same event.
Callback* storedCallback(const __IntToolSubclass* tool, __IntToolSubclass::Event event) {
  return tool ? tool->callbacks[event].get() : nullptr;
}

void storeCallback(__IntToolSubclass* tool, __IntToolSubclass::Event event, const Callback& callback) {
  if (tool) tool->callbacks[event].replaceWithCloneOf(callback);
}

}  // namespace

// Inside the macro, `Event` is the parameter and not the enum type: the third argument must name
// an enumerator of __IntToolSubclass.
#define QDN_TOOL_CALLBACK(Getter, Setter, Event)                                                         \
  Callback* Tool::Getter() const { return storedCallback(bridgeTool(), __IntToolSubclass::Event); }      \
  void Tool::Setter(const Callback& callback) { storeCallback(bridgeTool(), __IntToolSubclass::Event, callback); }

// Defines selectCallback() and setSelectCallback() on callbacks[Select]. Nothing checks that the
// three arguments belong together; a wrong event compiles and shares another event's slot.
QDN_TOOL_CALLBACK(selectCallback, setSelectCallback, Select)
QDN_TOOL_CALLBACK(reselectCallback, setReselectCallback, Reselect)
QDN_TOOL_CALLBACK(deselectCallback, setDeselectCallback, Deselect)
QDN_TOOL_CALLBACK(trackCursorCallback, setTrackCursorCallback, TrackCursor)
QDN_TOOL_CALLBACK(mouseDownCallback, setMouseDownCallback, MouseDown)
QDN_TOOL_CALLBACK(mouseDragCallback, setMouseDragCallback, MouseDrag)
QDN_TOOL_CALLBACK(mouseUpCallback, setMouseUpCallback, MouseUp)
QDN_TOOL_CALLBACK(decreaseDiameterCallback, setDecreaseDiameterCallback, DecreaseDiameter)
QDN_TOOL_CALLBACK(increaseDiameterCallback, setIncreaseDiameterCallback, IncreaseDiameter)
QDN_TOOL_CALLBACK(editOptionsCallback, setEditOptionsCallback, EditOptions)

#undef QDN_TOOL_CALLBACK

void Tool::bridgeReset() {
  if (bridgeTool()) bridgeTool()->reset();
}

bool Tool::flag1() const { return bridgeTool() && bridgeTool()->flag1(); }
bool Tool::flag2() const { return bridgeTool() && bridgeTool()->flag2(); }
bool Tool::flag3() const { return bridgeTool() && bridgeTool()->flag3(); }
bool Tool::flag4() const { return bridgeTool() && bridgeTool()->flag4(); }
bool Tool::flag5() const { return bridgeTool() && bridgeTool()->flag5(); }

// --- Dialogs and the flag ---------------------------------------------------------------------


ModalDialog* Tool::firstDialog() const { return bridgeTool() ? bridgeTool()->firstDialog : nullptr; }

void Tool::setFirstDialog(const ModalDialog& dialog) {
  // The stored handle object is replaced, so a pointer got earlier from firstDialog() is dead
  // afterwards.
  if (bridgeTool()) __replaceHandle(bridgeTool()->firstDialog, dialog);
}

ModalDialog* Tool::secondDialog() const { return bridgeTool() ? bridgeTool()->secondDialog : nullptr; }

void Tool::setSecondDialog(const ModalDialog& dialog) {
  if (bridgeTool()) __replaceHandle(bridgeTool()->secondDialog, dialog);
}

// Any non-zero byte reads as true: after setFlag(2) the tool holds 2, but the handle answers only
// true.
bool Tool::flag() const { return bridgeTool() && bridgeTool()->flag != 0; }

void Tool::setFlag(uint8_t flag) {
  if (bridgeTool()) bridgeTool()->flag = flag;
}

}  // namespace core
}  // namespace qdn
