// Not public API: the intermediate plug-in, the lowest layer that belongs to
// the core, and the private data of the plug-in handle that owns it.
#pragma once

#include <SPTypes.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdnaipArtboardPoint.h"
#include "qdncoreCallback.h"
#include "qdncoreTool.h"
#include "qdnpuiBasePlugin.h"

namespace qdn {
namespace core {

class MenuItem;
class ModalDialog;
class Plugin;
class __IntDispatcherContainer;
struct __IntPhaseLines;

// The tool messages whose handling the client can surround with a pre and a
// post callback, in the order of the callback fields.
enum __ToolEvent {
  __ToolSelect,
  __ToolReselect,
  __ToolDeselect,
  __ToolTrackCursor,
  __ToolMouseDown,
  __ToolMouseDrag,
  __ToolMouseUp,
  __ToolDecreaseDiameter,
  __ToolIncreaseDiameter,
  __ToolEditOptions,
  __ToolEventCount
};

// One object of this class is all three plug-in layers: it derives from the
// user-interface layer, which derives from the host bridge's base layer. It
// keeps what the core holds for the client: the client's callbacks, the
// core's phase flags, the menu items, the current tool and the last
// mouse-down point. The plug-in handle reads and writes the fields directly.
class __IntPluginSubclass : public pui::BasePlugin {
 public:
  // Builds the lower layers, makes this object the instance of each of them,
  // and makes the core registry when the toolkit state exists.
  __IntPluginSubclass(SPPluginRef pluginRef, const std::string& name);
  // Deletes every callback and held handle, then the lower layers go.
  ~__IntPluginSubclass() override;

  // The phases: each passes the phase to the user-interface layer (which
  // passes it to the base layer first) and answers its failure code
  // unchanged, or 0.
  int32_t startup() override;
  int32_t postStartup() override;
  int32_t preShutdown() override;
  int32_t shutdown() override;

  // A phase is running when the core or the base layer runs it, and has
  // finished when both have finished it.
  bool isStartingUp() const override;
  bool isStartedUp() const override;
  bool isPostStartingUp() const override;
  bool isPostStartedUp() const override;
  bool isPreShuttingDown() const override;
  bool isPreShutDown() const override;
  bool isShuttingDown() const override;
  bool isShutDown() const override;

  // A menu command delivered to the plug-in: the base layer's handling, then
  // the client's menu-go callback.
  void menuGo() override;
  // The host is about to show the menus: the base layer's handling, then the
  // client's menu-update callback.
  void menuUpdate() override;
  // The host's UI brightness changed: the user-interface layer re-themes
  // the open windows, then the client's brightness callback runs.
  void adjustBrightness() override;

  // The ten tool messages (qdncoreToolHandlers.cpp): each runs the client's
  // pre callback, the lower layers' handling and the post callback; select,
  // reselect and deselect run the tool's own callback before the post one
  // and keep `tool` current; a drag that stays within 2 / zoom of the
  // mouse-down point (in both coordinates) is dropped, as is any drag while
  // no document or view is there. A tool's callback may select another
  // tool, its select and deselect callbacks too: the other tool's select
  // runs inside it and that tool stays current; a select that comes back
  // to a tool whose select callback runs (two tools handing over to each
  // other) makes it current without running that callback again.
  void handleToolSelect();
  void handleToolReselect();
  void handleToolDeselect();
  void handleTrackCursor();
  void handleMouseDown();
  void handleMouseDrag();
  void handleMouseUp();
  void handleDecreaseDiameter();
  void handleIncreaseDiameter();
  void handleEditOptions();
  void toolSelected() override { handleToolSelect(); }
  void toolReselected() override { handleToolReselect(); }
  void toolDeselected() override { handleToolDeselect(); }
  void toolTrackCursor() override { handleTrackCursor(); }
  void toolMouseDown() override { handleMouseDown(); }
  void toolMouseDrag() override { handleMouseDrag(); }
  void toolMouseUp() override { handleMouseUp(); }
  void toolDecreaseDiameter() override { handleDecreaseDiameter(); }
  void toolIncreaseDiameter() override { handleIncreaseDiameter(); }
  void toolEditOptions() override { handleEditOptions(); }

  // Writes `line` (with its line feed) to the "StartupLog" stream when one
  // is registered. The lines of the phases are texts written without a
  // copy: the shutdown's steps run whether or not memory is left for one.
  void startupLog(const std::string& line) const { log(line); }
  void startupLog(const char* line) const { log(line); }

  // The core's notifier handlers. A document that opens gets its native
  // window recorded in the core registry's document-window map; a document
  // about to close has it forgotten; a change of the installed fonts
  // rebuilds the registry's font list from the fonts' "name" tables (the
  // start-up phase builds it first).
  void onDocumentOpened();
  void onDocumentAboutToClose();
  void onFontListChanged();

  // The index of the pre or post callback of a tool message in
  // toolCallbacks.
  static int toolCallbackIndex(__ToolEvent event, bool post) { return 2 * event + (post ? 1 : 0); }

  // --- Fields, each owned and null or false until set ----------------------
  __OwnedCallback startupCallback;
  __OwnedCallback postStartupCallback;
  __OwnedCallback shutdownCallback;
  __OwnedCallback brightnessCallback;
  // The dialogs the framework holds for the client; destroyed by the
  // pre-shutdown phase.
  ModalDialog* aboutDialog = nullptr;
  ModalDialog* preferencesDialog = nullptr;
  // The menu items the framework holds for the client; removed from the
  // host's menus by the shutdown phase.
  MenuItem* aboutMenuItem = nullptr;
  MenuItem* preferencesMenuItem = nullptr;
  // The core's phase flags.
  bool startingUp = false;
  bool startedUp = false;
  bool postStartingUp = false;
  bool postStartedUp = false;
  bool shuttingDown = false;
  bool shutDown = false;
  // The selected tool; empty when none is.
  Tool tool;
  // How many selects have made a tool current: a deselect whose tool's
  // callback selected another tool leaves that one current.
  uint64_t toolSelections = 0;
  // The bridge tools whose own select callback runs, innermost last; only
  // compared, never followed.
  std::vector<const aip::BaseTool*> selectCallbacksRunning;
  // The cursor point of the last mouse-down tool message.
  aip::ArtboardPoint lastMouseDownPoint;
  // Whether that mouse-down's gesture is under way: its mouse-up has not
  // come yet.
  bool mouseIsDown = false;
  __OwnedCallback preShutdownCallback;
  __OwnedCallback menuGoCallback;
  __OwnedCallback menuUpdateCallback;
  __OwnedCallback toolCallbacks[2 * __ToolEventCount];
  bool preShuttingDown = false;
  bool preShutDown = false;
  // Whether a start-up registered the core's notifiers and custom-art group.
  bool coreSubscribed = false;

 private:
  // Around the lower layers' phase: its beginning and passing lines, then
  // its failure line (for a code other than 0) or its ending line; endPhase
  // answers the code.
  void beginPhase(const __IntPhaseLines& lines) const;
  // Runs the client's pre (or post) callback of a tool message when set.
  void runToolCallback(__ToolEvent event, bool post) const;
  // Runs the own select callback of `tool` unless it is running already.
  void runOwnSelect();
  // The pre callback, `lower`, the post callback.
  template <class Lower>
  void surround(__ToolEvent event, Lower lower);
  int32_t endPhase(const __IntPhaseLines& lines, int32_t code) const;
};

// The private data of the plug-in handle.
class __IntPluginData {
 public:
  __IntPluginData() = default;
  __IntPluginData(const __IntPluginData&) = delete;
  __IntPluginData& operator=(const __IntPluginData&) = delete;
  // Deletes the intermediate plug-in. The dispatcher's holder is the shutdown
  // phase's to delete.
  virtual ~__IntPluginData();

  // Null when the plug-in was built without a host reference.
  __IntPluginSubclass* plugin = nullptr;
  // Null before construction made it and after the shutdown phase.
  __IntDispatcherContainer* dispatcher = nullptr;
};

// Sets the plug-in that Plugin::instance answers; the entry point's.
void __setPluginInstance(Plugin* plugin);

}  // namespace core
}  // namespace qdn
