// The base plug-in layer's menu and tool handlers: the host's menu and tool
// messages forwarded to the host bridge's object of the message's menu item
// or tool, with the host's cursor snapping and the undoing of a drag's
// previous step on the way.

#include <AICursorSnap.h>
#include <AIMenu.h>
#include <AITool.h>
#include <AIUndo.h>

#include <cmath>
#include <string>

#include "qdnaipBasePlugin.h"
#include "qdnaipBaseTool.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnswer.h"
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

namespace {

// The host's undo of the tool's previous step, and its answer.
AIErr undoPreviousStep() {
  const AIUndoSuite* undo = suite(sAIUndo, kAIUndoSuite, kAIUndoSuiteVersion);
  AIErr answer = kNoErr;
  keptAnswer(undo ? undo->UndoChanges() : kSPSuiteNotFoundError, &answer);
  return answer;
}

}  // namespace

// A refused undo leaves the step in the document: raised.
void BasePlugin::undoToolChanges() { raiseRefused(undoPreviousStep()); }

void BasePlugin::toolSelected() {
  PluginGlobals* globals = existingPluginGlobals();
  if (!globals) return;
  currentTool_ = nullptr;
  gestureOpen_ = false;
  BaseTool* tool = nullptr;
  if (globals->tools.get(eventDispatcher()->toolMessage()->tool, tool)) currentTool_ = tool;
  if (currentTool_) currentTool_->selected();
}

void BasePlugin::toolDeselected() {
  if (currentTool_) currentTool_->deselected();
  currentTool_ = nullptr;
  gestureOpen_ = false;
}

void BasePlugin::toolReselected() {}

// A mouse-down starts a gesture of its own, whatever came before it; one
// whose point cannot be had starts none.
void BasePlugin::toolMouseDown() {
  if (!currentTool_) return;
  gestureOpen_ = false;
  dragCount_ = 0;
  if (!snapCursor()) return;
  gestureOpen_ = true;
  currentTool_->mouseDown();
}

// Each drag redoes the whole gesture from the mouse-down point: the step of
// the drag before is undone first. A drag outside a gesture, one whose
// point cannot be had and one whose undo the host refused are dropped
// before the tool sees them, so that no step is undone twice or drawn over
// the one before.
void BasePlugin::toolMouseDrag() {
  if (!currentTool_ || !gestureOpen_ || !snapCursor()) return;
  if (dragCount_ > 0) {
    if (const AIErr refused = undoPreviousStep()) {
      reportPluginError(refused);
      return;
    }
  }
  currentTool_->mouseDrag();
  ++dragCount_;
}

// The mouse-up ends the gesture however it goes: a second one undoes
// nothing. Dropped as a drag is, it leaves the last step as it was.
void BasePlugin::toolMouseUp() {
  if (!currentTool_ || !gestureOpen_) return;
  gestureOpen_ = false;
  dragCount_ = 0;
  if (!snapCursor()) return;
  if (const AIErr refused = undoPreviousStep()) {
    reportPluginError(refused);
    return;
  }
  currentTool_->mouseUp();
}

void BasePlugin::toolTrackCursor() {
  if (currentTool_ && snapCursor()) currentTool_->trackCursor();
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
// The host's refusal of the view, the document or its scale drops the
// event and is told, as the snap's own refusal is: nothing is raised out of
// a tool message between the client's callbacks around it.
bool BasePlugin::snapCursor() {
  const AIDocumentViewSuite* views = suite(sAIDocumentView, kAIDocumentViewSuite, kAIDocumentViewSuiteVersion);
  const AICursorSnapSuite* snapping = suite(sAICursorSnap, kAICursorSnapSuite, kAICursorSnapSuiteVersion);
  AIDocumentViewHandle view = nullptr;
  AIErr refused = kNoErr;
  if (keptAnswer(views ? views->GetNthDocumentView(0, &view) : kSPSuiteNotFoundError, &refused))
    keptAnswer(snapping ? kNoErr : kSPSuiteNotFoundError, &refused);
  double scale = 1.0;
  if (refused == kNoErr && view) scale = documentScaleFactor(&refused);
  if (refused != kNoErr) {
    reportPluginError(refused);
    return false;
  }
  if (!view) return false;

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
  if (!keptAnswer(snapping->TrackPoint(view, &message->cursor, message->event, control.c_str(), &result), &refused)) {
    reportPluginError(refused);
    return false;
  }
  const ArtboardPoint point = artboardPointFromHost(result, scale);
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  if (currentTool_) currentTool_->setCursorPoint(point);
  return true;
}

}  // namespace aip
}  // namespace qdn
