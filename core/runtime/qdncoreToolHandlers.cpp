// The intermediate plug-in's handlers of the ten tool messages: the
// client's plug-in-wide pre and post callbacks around the lower layers'
// handling, the plug-in's current tool, the tool's own select, reselect and
// deselect callbacks, and the filter of drags near the mouse-down point.

#include <cmath>

#include "qdnaipBaseTool.h"
#include "qdnaipDocument.h"
#include "qdnaipDocumentView.h"
#include "qdnaipEventDispatcher.h"
#include "qdnaipHostAnswer.h"
#include "qdnaipIllustrator.h"
#include "qdnaipToolMessageData.h"
#include "qdncoreIntPluginSubclass.h"
#include "qdncoreToolData.h"

namespace qdn {
namespace core {

namespace {

// A drag nearer than this many view units to the mouse-down point, in both
// coordinates, is no drag yet.
constexpr double kDragThreshold = 2;

// The tool's own callback of `event`, for a tool the framework made.
void runOwnCallback(const Tool& tool, __IntToolSubclass::Event event) {
  if (const __IntToolSubclass* own = tool.bridgeTool()) own->run(event);
}

// Runs the steps of a tool message in order while the plug-in is up: a
// callback that shut it down (through its handle or the host's message)
// ends the message there, and nothing of the plug-in runs after its
// shutdown. The plug-in object itself outlives the message.
template <class... Steps>
void whileUp(const __IntPluginSubclass& plugin, Steps... steps) {
  (void)((!plugin.shuttingDown && !plugin.shutDown ? (steps(), true) : false) && ...);
}

// The client's pre callback, the steps and the client's post callback, as
// whileUp runs them; a step that raises ends the steps, but the post
// callback still runs after the pre callback (a client pairs them: a busy
// flag, an undo group) before the error goes on.
template <class Pre, class Post, class... Steps>
void paired(const __IntPluginSubclass& plugin, Pre pre, Post post, Steps... steps) {
  const auto up = [&plugin] { return !plugin.shuttingDown && !plugin.shutDown; };
  if (!up()) return;
  pre();
  try {
    whileUp(plugin, steps...);
  } catch (...) {
    if (up()) post();
    throw;
  }
  if (up()) post();
}

}  // namespace

void __IntPluginSubclass::runToolCallback(__ToolEvent event, bool post) const {
  toolCallbacks[toolCallbackIndex(event, post)].run();
}

template <class Lower>
void __IntPluginSubclass::surround(__ToolEvent event, Lower lower) {
  paired(*this, [&] { runToolCallback(event, false); }, [&] { runToolCallback(event, true); }, lower);
}

void __IntPluginSubclass::handleToolSelect() {
  paired(
      *this, [&] { runToolCallback(__ToolSelect, false); }, [&] { runToolCallback(__ToolSelect, true); },
      [&] { pui::BasePlugin::toolSelected(); },
      [&] {
        // A tool the base layer does not know leaves the current one as it is.
        if (const aip::BaseTool* current = currentTool()) {
          tool = Tool(current->toolHandle());
          runOwnCallback(tool, __IntToolSubclass::Select);
        }
      });
}

void __IntPluginSubclass::handleToolReselect() {
  paired(
      *this, [&] { runToolCallback(__ToolReselect, false); }, [&] { runToolCallback(__ToolReselect, true); },
      [&] { pui::BasePlugin::toolReselected(); }, [&] { runOwnCallback(tool, __IntToolSubclass::Reselect); });
}

void __IntPluginSubclass::handleToolDeselect() {
  paired(
      *this, [&] { runToolCallback(__ToolDeselect, false); }, [&] { runToolCallback(__ToolDeselect, true); },
      [&] { pui::BasePlugin::toolDeselected(); }, [&] { runOwnCallback(tool, __IntToolSubclass::Deselect); },
      [&] { tool = Tool(); });
}

// A point that is no number is no place the user pressed: its mouse-down
// starts no gesture, and drags and the mouse-up outside a gesture are no
// part of the one before.
void __IntPluginSubclass::handleMouseDown() {
  const aip::ToolMessageData message(*eventDispatcher()->toolMessage());
  const aip::ArtboardPoint point(message.cursor.h, -message.cursor.v);
  mouseIsDown = std::isfinite(point.x) && std::isfinite(point.y);
  if (!mouseIsDown) return;
  lastMouseDownPoint = point;
  surround(__ToolMouseDown, [this] { pui::BasePlugin::toolMouseDown(); });
}

// A document, view or zoom the host would not give is no threshold: the
// drag is not filtered rather than dropped.
void __IntPluginSubclass::handleMouseDrag() {
  const aip::ToolMessageData message(*eventDispatcher()->toolMessage());
  const aip::ArtboardPoint point(message.cursor.h, -message.cursor.v);
  if (!mouseIsDown || !std::isfinite(point.x) || !std::isfinite(point.y)) return;
  aip::Illustrator* app = aip::Illustrator::instance();
  AIErr refused = kNoErr;
  aip::Document* document = app ? app->currentDocument(&refused) : nullptr;
  // The view is the document's cached one, which the next request for the
  // current view deletes: its zoom is read here and the view is not kept
  // across the client's callbacks.
  const aip::DocumentView* view = document ? document->currentView(&refused) : nullptr;
  if (!view && refused == kNoErr) return;
  const double zoom = view ? view->hostZoom(&refused) : 0;
  view = nullptr;
  const bool measured = refused == kNoErr && std::isfinite(zoom) && zoom > 0;
  if (measured && point.equalWithin(lastMouseDownPoint, kDragThreshold / zoom)) return;
  surround(__ToolMouseDrag, [this] { pui::BasePlugin::toolMouseDrag(); });
}

void __IntPluginSubclass::handleMouseUp() {
  if (!mouseIsDown) return;
  mouseIsDown = false;
  surround(__ToolMouseUp, [this] { pui::BasePlugin::toolMouseUp(); });
}

void __IntPluginSubclass::handleTrackCursor() {
  surround(__ToolTrackCursor, [this] { pui::BasePlugin::toolTrackCursor(); });
}

void __IntPluginSubclass::handleDecreaseDiameter() {
  surround(__ToolDecreaseDiameter, [this] { pui::BasePlugin::toolDecreaseDiameter(); });
}

void __IntPluginSubclass::handleIncreaseDiameter() {
  surround(__ToolIncreaseDiameter, [this] { pui::BasePlugin::toolIncreaseDiameter(); });
}

void __IntPluginSubclass::handleEditOptions() {
  surround(__ToolEditOptions, [this] { pui::BasePlugin::toolEditOptions(); });
}

}  // namespace core
}  // namespace qdn
