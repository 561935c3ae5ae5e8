// The base plug-in layer's menu and tool handlers: the host's menu and tool
// messages forwarded to the host bridge's object of the message's menu item
// or tool, with the host's cursor snapping and the undoing of a drag's
// previous step on the way.

#include <AICursorSnap.h>
#include <AIMenu.h>
#include <AITool.h>
#include <AIUndo.h>

#include <string>

#include "qdnaipBasePlugin.h"
#include "qdnaipBaseTool.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostGeometry.h"
#include "qdnaipMenuItem.h"
#include "qdnaipPluginGlobals.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace aip {

// --- Menus ----------------------------------------------------------------------------------

void BasePlugin::menuGo() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return;
  const Message* message = eventDispatcher()->currentMessage();
  // Only a menu message carries a menu item; the "About" message has none.
  if (message->caller != kCallerAIMenu || !message->data) return;
  MenuItem* item = nullptr;
  if (globals->menuItems.get(static_cast<const AIMenuMessage*>(message->data)->menuItem, item) && item)
    item->action();
}

void BasePlugin::menuUpdate() {}

// --- Tools ----------------------------------------------------------------------------------

BaseTool* BasePlugin::currentTool() const { return currentTool_; }

void BasePlugin::undoToolChanges() {
  if (const AIUndoSuite* undo = suite(sAIUndo, kAIUndoSuite, kAIUndoSuiteVersion)) undo->UndoChanges();
}

void BasePlugin::toolSelected() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return;
  currentTool_ = nullptr;
  BaseTool* tool = nullptr;
  if (globals->tools.get(eventDispatcher()->toolMessage()->tool, tool)) currentTool_ = tool;
  if (currentTool_) currentTool_->selected();
}

void BasePlugin::toolDeselected() {
  if (currentTool_) currentTool_->deselected();
  currentTool_ = nullptr;
}

void BasePlugin::toolReselected() {}

void BasePlugin::toolMouseDown() {
  if (!currentTool_) return;
  snapCursor();
  currentTool_->mouseDown();
}

// Each drag redoes the whole gesture from the mouse-down point: the step of
// the drag before is undone first.
void BasePlugin::toolMouseDrag() {
  if (!currentTool_) return;
  if (dragCount_ > 0) undoToolChanges();
  snapCursor();
  currentTool_->mouseDrag();
  ++dragCount_;
}

void BasePlugin::toolMouseUp() {
  if (!currentTool_) return;
  undoToolChanges();
  snapCursor();
  currentTool_->mouseUp();
  dragCount_ = 0;
}

void BasePlugin::toolTrackCursor() {
  if (!currentTool_) return;
  snapCursor();
  currentTool_->trackCursor();
}

void BasePlugin::toolIncreaseDiameter() {
  if (currentTool_) currentTool_->increaseDiameter();
}

void BasePlugin::toolDecreaseDiameter() {
  if (currentTool_) currentTool_->decreaseDiameter();
}

void BasePlugin::toolEditOptions() {
  if (currentTool_) currentTool_->editOptions();
}

// The control text names the kinds of snapping to try: art features ("AF"),
// the grid ("G"), lines ("L") and page margins ("PM"), then the options
// " v i o". Without the host's smart snapping only the grid is tried.
void BasePlugin::snapCursor() {
  const AIDocumentViewSuite* views = suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  const AICursorSnapSuite* snapping = suite(sAICursorSnap, kAICursorSnapSuite, kAICursorSnapSuiteVersion);
  AIDocumentViewHandle view = nullptr;
  if (!views || views->GetNthDocumentView(0, &view) != kNoErr || !view || !snapping) return;
  const double scale = documentScaleFactor();

  const bool snap = snapping->SnappingOn(view) != 0;
  std::string control;
  if (snap && snapArtFeatures_) control += "AF";
  if (snapGrid_) control += "G";
  if (snap) {
    if (snapLines_) control += "L";
    if (snapPageMargins_) control += "PM";
    control += " v i o";
  }

  const AIToolMessage* message = eventDispatcher()->toolMessage();
  AIRealPoint result{0, 0};
  snapping->TrackPoint(view, &message->cursor, message->event, control.c_str(), &result);
  if (currentTool_) currentTool_->setCursorPoint(artboardPointFromHost(result, scale));
}

}  // namespace aip
}  // namespace qdn
