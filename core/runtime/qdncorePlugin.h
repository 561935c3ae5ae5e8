// The public handle of the plug-in: what client code (the product) gets from
// the entry point when the host starts the plug-in. It owns the plug-in's
// layers and its dispatcher, runs the core's part of the four phases and
// keeps the client's callbacks.
#pragma once

#include <SPTypes.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "qdncoreCallback.h"

namespace qdn {
namespace core {

class MenuItem;
class ModalDialog;
class Tool;
class __IntDispatcherContainer;
class __IntPluginData;

// Kinds of the host's current undo context.
enum UndoContextKind : int32_t {
  // Its changes are one step of the Edit menu's undo.
  UndoContextKindStandard = 10,
  // Its changes cannot be undone by themselves.
  UndoContextKindSilent = 20,
  // Its changes join the previous step.
  UndoContextKindAppend = 30,
};

class Plugin {
 public:
  // Builds the plug-in's layers and its dispatcher for the host's reference
  // of this plug-in and its name. With a null reference nothing is built:
  // every operation then answers null, 0, false or empty text, and setters
  // do nothing.
  Plugin(SPPluginRef pluginRef, const std::string& name);
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  // Deletes the layers.
  virtual ~Plugin();

  // The plug-in of the process: made by the entry point at the host's first
  // start-up message, null before that and again after shut-down.
  static Plugin* instance();

  // --- Identity --------------------------------------------------------------
  // The host's reference of this plug-in.
  virtual SPPluginRef pluginRef() const;
  // The full path of the plug-in's file (UTF-8); empty when the host cannot
  // give it.
  virtual std::string filePath() const;
  // The file-name part of filePath().
  virtual std::string fileName() const;
  // The plug-in's name (UTF-8).
  virtual std::string name() const;
  // Keeps the name and gives it to the host.
  virtual void setName(const std::string& name);
  // The framework's two plug-in option bits (0 to 3), kept in the host's
  // option flags of the plug-in above its lowest bit; setOptions uses only
  // the two lowest bits of `options`.
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);

  // The holder of the plug-in's dispatcher; null after the shutdown phase.
  virtual __IntDispatcherContainer* dispatcher() const;
  // The selected tool (an empty handle while none is); owned by the plug-in.
  virtual Tool* tool() const;

  // --- Undo ------------------------------------------------------------------------
  // Takes back the document changes of the current tool step.
  virtual void undo();
  // Sets the kind of the host's current undo context; false for any other
  // value than the three kinds (the host is not asked) and when the host
  // refuses.
  virtual bool setUndoContextKind(UndoContextKind kind);
  // The texts of the Edit menu's undo and redo items for the current step.
  virtual void setUndoText(const std::string& undoText, const std::string& redoText);

  // --- Resources -----------------------------------------------------------------
  // The bytes of the plug-in's resource of four-character `type` and `name`
  // (or `id`): true with `data` replaced by them; false, with `data` as it
  // was, when the resource cannot be read.
  virtual bool resourceDataNamed(int32_t type, const std::string& name, std::vector<char>& data) const;
  virtual bool resourceData(int32_t type, int16_t id, std::vector<char>& data) const;

  // --- Cursor snapping -------------------------------------------------------------
  // The parts of the host's cursor snapping that tool messages use: art
  // features, lines, page margins and the grid; all on at first. False (and
  // nothing set) without the plug-in's layers.
  virtual bool snapOptionAF() const;
  virtual void setSnapOptionAF(bool on);
  virtual bool snapOptionL() const;
  virtual void setSnapOptionL(bool on);
  virtual bool snapOptionPM() const;
  virtual void setSnapOptionPM(bool on);
  virtual bool snapOptionG() const;
  virtual void setSnapOptionG(bool on);

  // --- Phases ------------------------------------------------------------------
  // Whether a phase is running or has finished.
  virtual bool isStartingUp() const;
  virtual bool isStartedUp() const;
  virtual bool isPostStartingUp() const;
  virtual bool isPostStartedUp() const;
  virtual bool isPreShuttingDown() const;
  virtual bool isPreShutDown() const;
  virtual bool isShuttingDown() const;
  virtual bool isShutDown() const;

  // --- Debug output -----------------------------------------------------------------
  // The stream registered under `channel`; null when none is. The phases
  // write their progress to "StartupLog".
  virtual std::ostream* logStream(const std::string& channel) const;
  // Registers `stream` (which stays the caller's) under `channel`; a channel
  // keeps the first stream registered. A null stream takes back the one
  // registered under `channel`. Nothing is written to a registered stream
  // after the product's tear-down hook (vorl::destroyPlugin) has returned.
  virtual void setLogStream(const std::string& channel, std::ostream* stream);

  // --- Client callbacks ----------------------------------------------------------
  // A getter answers the stored callback, which stays the plug-in's, or null.
  // A setter stores a clone of the given one and lets go of the stored one
  // (it goes once the running callbacks have returned: it may be the one
  // running); the caller keeps its own.

  // Runs at the end of the start-up phase.
  virtual Callback* startupCallback() const;
  virtual void setStartupCallback(const Callback& callback);
  // Runs at the end of the post-startup phase (the host has started).
  virtual Callback* postStartupCallback() const;
  virtual void setPostStartupCallback(const Callback& callback);
  // Runs first in the pre-shutdown phase (the host is quitting).
  virtual Callback* preShutdownCallback() const;
  virtual void setPreShutdownCallback(const Callback& callback);
  // Runs first in the shutdown phase.
  virtual Callback* shutdownCallback() const;
  virtual void setShutdownCallback(const Callback& callback);
  // Runs after the plug-in's own handling of a menu command delivered to it.
  virtual Callback* menuGoCallback() const;
  virtual void setMenuGoCallback(const Callback& callback);
  // Runs when the host asks the plug-in to update its menu items.
  virtual Callback* menuUpdateCallback() const;
  virtual void setMenuUpdateCallback(const Callback& callback);
  // Runs after the toolkit has re-themed its windows for a change of the
  // host's UI brightness.
  virtual Callback* brightnessChangedCallback() const;
  virtual void setBrightnessChangedCallback(const Callback& callback);

  // Before (pre) and after (post) the plug-in handles a tool message.
  virtual Callback* preToolSelectCallback() const;
  virtual void setPreToolSelectCallback(const Callback& callback);
  virtual Callback* postToolSelectCallback() const;
  virtual void setPostToolSelectCallback(const Callback& callback);
  virtual Callback* preToolDeselectCallback() const;
  virtual void setPreToolDeselectCallback(const Callback& callback);
  virtual Callback* postToolDeselectCallback() const;
  virtual void setPostToolDeselectCallback(const Callback& callback);
  virtual Callback* preToolReselectCallback() const;
  virtual void setPreToolReselectCallback(const Callback& callback);
  virtual Callback* postToolReselectCallback() const;
  virtual void setPostToolReselectCallback(const Callback& callback);
  virtual Callback* preToolTrackCursorCallback() const;
  virtual void setPreToolTrackCursorCallback(const Callback& callback);
  virtual Callback* postToolTrackCursorCallback() const;
  virtual void setPostToolTrackCursorCallback(const Callback& callback);
  virtual Callback* preToolMouseDownCallback() const;
  virtual void setPreToolMouseDownCallback(const Callback& callback);
  virtual Callback* postToolMouseDownCallback() const;
  virtual void setPostToolMouseDownCallback(const Callback& callback);
  virtual Callback* preToolMouseDragCallback() const;
  virtual void setPreToolMouseDragCallback(const Callback& callback);
  virtual Callback* postToolMouseDragCallback() const;
  virtual void setPostToolMouseDragCallback(const Callback& callback);
  virtual Callback* preToolMouseUpCallback() const;
  virtual void setPreToolMouseUpCallback(const Callback& callback);
  virtual Callback* postToolMouseUpCallback() const;
  virtual void setPostToolMouseUpCallback(const Callback& callback);
  virtual Callback* preToolDecreaseDiameterCallback() const;
  virtual void setPreToolDecreaseDiameterCallback(const Callback& callback);
  virtual Callback* postToolDecreaseDiameterCallback() const;
  virtual void setPostToolDecreaseDiameterCallback(const Callback& callback);
  virtual Callback* preToolIncreaseDiameterCallback() const;
  virtual void setPreToolIncreaseDiameterCallback(const Callback& callback);
  virtual Callback* postToolIncreaseDiameterCallback() const;
  virtual void setPostToolIncreaseDiameterCallback(const Callback& callback);
  virtual Callback* preToolEditOptionsCallback() const;
  virtual void setPreToolEditOptionsCallback(const Callback& callback);
  virtual Callback* postToolEditOptionsCallback() const;
  virtual void setPostToolEditOptionsCallback(const Callback& callback);

  // --- Dialogs and items held for the client ---------------------------------------
  // The getters answer the held handle (the plug-in's) or null; the setters
  // delete the held handle and hold a copy of the given one, which refers to
  // the same dialog or item. The pre-shutdown phase destroys both dialogs
  // (their handles stay held); the shutdown phase removes both items from
  // the host's menus.
  virtual ModalDialog* aboutDialog() const;
  virtual void setAboutDialog(const ModalDialog& dialog);
  virtual ModalDialog* preferencesDialog() const;
  virtual void setPreferencesDialog(const ModalDialog& dialog);
  virtual MenuItem* aboutMenuItem() const;
  virtual void setAboutMenuItem(const MenuItem& item);
  virtual MenuItem* preferencesMenuItem() const;
  virtual void setPreferencesMenuItem(const MenuItem& item);

  // --- The core's part of the phases, run by the entry point ----------------------
  // Each passes the phase down the layers and calls the client's callback:
  // after the layers at start-up and post-startup, before them at
  // pre-shutdown and shutdown. Without layers each answers 0 and does
  // nothing.
  // 0, or the base layer's start-up failure 1000 (locking), or 1010 to 1090
  // for its failures 1001 to 1009.
  int32_t startup();
  // 0.
  int32_t postStartup();
  // 0.
  int32_t preShutdown();
  // 0, or 4000 when unlocking the plug-in failed. Deletes the dispatcher.
  int32_t shutdown();

 private:
  __IntPluginData* __data;
};

}  // namespace core
}  // namespace qdn
