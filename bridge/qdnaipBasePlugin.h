// The base plug-in layer: the lowest of the plug-in's three layers, one
// object per process. It owns what every plug-in needs from the host whatever
// its user interface: the host's plug-in reference and the plug-in's name,
// the lock against unloading, the suites acquired at construction, the
// host-application object, the localizer with its built-in texts, the hidden
// timer window, the named log streams, resource loading and the four phases.
//
// The layers above (the user-interface layer and the intermediate plug-in)
// derive from it and override the phases, the phase queries and the message
// handlers. The message handlers (menuGo, menuUpdate and the ten tool
// handlers) take no arguments: they read the message being delivered from
// the event dispatcher, and the subscriptions made at start-up call them
// through the virtual table, so that the most derived layer's override runs.
#pragma once

#include <SPAccess.h>
#include <SPTypes.h>
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "qdnutilsContainers.h"

namespace qdn {
namespace aip {

// Registration names of the notifiers the layers register for themselves;
// each is followed by registrationSuffix() when it is registered.
extern const std::string kAppStartedNotifierName;       // "QDNAppStartedNotifier"
extern const std::string kAppShutdownNotifierName;      // "QDNAppShutdownNotifier"
extern const std::string kDocChangedNotifierName;       // "QDNDocChangedNotifier"
extern const std::string kCurrentLayerNotifierName;     // "QDNCurrentLayerNotifier"
extern const std::string kUIThemeChangedNotifierName;   // "QDNUIThemeChangedNotifier"
// The notifiers the layers keep of a type a client may register a notifier
// of too (the registration name's constant and the type): each stands beside
// a client's, and both hear every notification of the type.
struct OwnNotifier {
  const std::string& name;
  const char* type;
};
extern const OwnNotifier kOwnNotifiers[3];
// Keys of a preferences file: its root dictionary and the save counter in it.
extern const std::string kPrefsKey;                     // "Prefs"
extern const std::string kSaveCountKey;                 // "SaveCount"

// The log channel of the phases and of resource loading.
extern const std::string kStartupLogChannel;            // "StartupLog"

// Result codes of the phases.
constexpr int32_t kPhaseOK = 0;
constexpr int32_t kLockFailed = 1000;
constexpr int32_t kSetNameFailed = 1001;
// The host refused one of the framework's own notifiers; the start-up
// made everything else.
constexpr int32_t kNotifierFailed = 1002;
constexpr int32_t kUnlockFailed = 4000;

// Resource types: four characters, the first in the most significant byte.
constexpr int32_t kPNGResourceType = 0x504E4749;     // "PNGI"
constexpr int32_t kSVGResourceType = 0x53564720;     // "SVG "
constexpr int32_t kSVGAltResourceType = 0x5356475F;  // "SVG_"

class BaseTool;
class EventDispatcher;

class BasePlugin {
 public:
  // The object a layer above may hand over as the plug-in's preferences; the
  // base layer deletes it at shutdown.
  class PreferencesObject {
   public:
    virtual ~PreferencesObject() {}
  };

  // Builds the layer, in this order: the registry, the fourteen base suites
  // (each only when not yet held; a refusal is not examined), the reference
  // and the name, the host-application object, one read of the UI scale
  // factor, the localizer, the hidden timer window, the built-in texts. The
  // first base plug-in made becomes the process-wide instance.
  BasePlugin(SPPluginRef pluginRef, const std::string& name);
  BasePlugin(const BasePlugin&) = delete;
  BasePlugin& operator=(const BasePlugin&) = delete;
  // Deletes the registry (without giving back suites still held) and clears
  // the process-wide instance; writes its two lines to "StartupLog". The log
  // streams are not deleted.
  virtual ~BasePlugin();

  // The process-wide plug-in object; null before it is made and after it is
  // destroyed.
  static BasePlugin* instance();

  // --- Identity ---------------------------------------------------------------
  // The Windows module handle of the plug-in's library file; null when it
  // cannot be found.
  virtual HMODULE moduleHandle() const;
  // The host's reference of this plug-in.
  virtual SPPluginRef pluginRef() const;
  // The full path of the plug-in's file (UTF-8). A failed host call raises
  // ai::Error.
  virtual std::string filePath() const;
  // The file-name part of filePath(). A failed host call raises ai::Error.
  virtual std::string fileName() const;
  // Whether the plug-in's file exists. A failed host call raises ai::Error.
  virtual bool fileExists() const;
  // A copy of the plug-in's name.
  virtual std::string name() const;
  // Passes the name to the host and keeps it. Once the start-up has begun,
  // a refusal is raised as ai::Error and the old name stays; before it, the
  // name is kept whatever the host answers, as the start-up gives it to the
  // host again and answers that refusal (kSetNameFailed).
  virtual void setName(const std::string& name);
  // The host's option flags of this plug-in; 0 when the host cannot give
  // them.
  virtual int32_t options() const;
  virtual void setOptions(int32_t options);

  // --- Event dispatcher ----------------------------------------------------------
  // The plug-in's decoder of host messages, made on first use; the shutdown
  // phase deletes it.
  virtual EventDispatcher* eventDispatcher();

  // The preferences object a layer above handed over; null when none.
  virtual PreferencesObject* preferencesObject() const;

  // --- Phases -------------------------------------------------------------------
  // Each answers its result code (kPhaseOK, kLockFailed, kSetNameFailed,
  // kNotifierFailed, kUnlockFailed). A phase sets its running flag when it
  // begins, and on every way out clears it and sets its done flag.
  virtual int32_t startup();
  virtual int32_t postStartup();
  virtual int32_t preShutdown();
  virtual int32_t shutdown();

  virtual bool isStartingUp() const;
  virtual bool isStartedUp() const;
  virtual bool isPostStartingUp() const;
  virtual bool isPostStartedUp() const;
  virtual bool isPreShuttingDown() const;
  virtual bool isPreShutDown() const;
  virtual bool isShuttingDown() const;
  virtual bool isShutDown() const;

  // --- Lock against unloading ---------------------------------------------------
  // Counted: only the lock that takes the count to 1 asks the host, and only
  // the unlock that takes it to 0 gives the host's lock back (and forgets
  // it, whatever the host answers). False only when that host call failed;
  // the count moves all the same.
  virtual bool lock();
  virtual bool unlock();

  // --- Message handlers -----------------------------------------------------------
  // ("AI Menu", "AI Go") and ("SP Interface", "About"): runs the action of
  // the registered menu item of the current message's menu item.
  virtual void menuGo();
  // ("AI Menu", "AI Update"); nothing in this layer.
  virtual void menuUpdate();

  // --- Tools ------------------------------------------------------------------------------
  // The tool made current by the last select message; null when none.
  virtual BaseTool* currentTool() const;
  // Has the host undo the document changes of the current tool's last step.
  virtual void undoToolChanges();

  // --- Resources -------------------------------------------------------------------
  // The resource of `type` named `name`: false at once, outputs untouched, for
  // type 0 or an empty name; otherwise loadResourceData with id 0.
  virtual bool loadResourceNamed(int32_t type, const std::string& name, char** buffer, int32_t* size);
  // The resource of `type` and `id`: false at once, outputs untouched, for
  // type 0 or id 0; otherwise loadResourceData without a name.
  virtual bool loadResource(int32_t type, int16_t id, char** buffer, int32_t* size);

  // --- Log streams ---------------------------------------------------------------------
  // The stream registered under `channel`; null when there is none.
  virtual std::ostream* logStream(const std::string& channel) const;
  // Registers `stream` under `channel`; a channel keeps its first stream.
  // The stream stays the caller's. A null stream takes back the one
  // registered under `channel`, if any.
  virtual void addLogStream(const std::string& channel, std::ostream* stream);
  // Takes back every registered stream: nothing is written to one after.
  // The entry point calls it once the client's last hook has run, since
  // the client may let its streams go there.
  void dropLogStreams() noexcept;

  // --- Tool messages ------------------------------------------------------------------
  // The ten "AI Tool" selectors, forwarded to the current tool: select
  // makes the registered tool of the message's tool current (none when it
  // is not registered), deselect clears it; mouse down, drag, up and cursor
  // tracking snap the cursor first, and every drag of a gesture but the
  // first, and the mouse up, undo the step before. toolReselected does
  // nothing in this layer.
  virtual void toolSelected();
  virtual void toolDeselected();
  virtual void toolReselected();
  virtual void toolMouseUp();
  virtual void toolMouseDown();
  virtual void toolMouseDrag();
  virtual void toolTrackCursor();
  virtual void toolIncreaseDiameter();
  virtual void toolDecreaseDiameter();
  virtual void toolEditOptions();

  // Reads the resource of `type` by `id` or, when the id is 0, by `name`,
  // through the host into a new buffer (delete[]) with a NUL after the
  // data; `*size` is the number of data bytes. False, with a null buffer,
  // when the resource is missing, cannot be read, or fills the largest
  // buffer (10 MiB). A missing "SVG " resource is looked for as "SVG_".
  // Failures write one line to "StartupLog".
  static bool loadResourceData(int32_t type, int16_t id, const std::string& name, char** buffer, int32_t* size);

  // `constant` followed by the plug-in file's name with every " " made "_":
  // the name under which the plug-in registers a notifier of its own.
  std::string registrationName(const std::string& constant) const;

  // The four parts of the host's cursor snapping that tool messages use, in
  // the order of their control letters "AF" (art features), "L" (lines),
  // "PM" (page margins) and "G" (grid); all on after construction.
  bool snapOptionAF() const { return snapArtFeatures_; }
  void setSnapOptionAF(bool on) { snapArtFeatures_ = on; }
  bool snapOptionL() const { return snapLines_; }
  void setSnapOptionL(bool on) { snapLines_ = on; }
  bool snapOptionPM() const { return snapPageMargins_; }
  void setSnapOptionPM(bool on) { snapPageMargins_ = on; }
  bool snapOptionG() const { return snapGrid_; }
  void setSnapOptionG(bool on) { snapGrid_ = on; }

 protected:
  // Snaps the tool message's cursor through the host in the first view and
  // gives the result to the current tool, in artboard coordinates. False,
  // with the tool's point left as it was, when the point cannot be had: no
  // view, a point that is no number, or a view lookup or snap the host
  // refused, which is told.
  bool snapCursor();

  // Hands over the plug-in's preferences object; the one held before is
  // deleted.
  void setPreferencesObject(PreferencesObject* preferences);

  // Writes `line` to the "StartupLog" stream, when one is registered, and
  // flushes it. A line given as text needs no memory of its own: the
  // clean-up roads log so.
  void log(const std::string& line) const;
  void log(const char* line) const;

 private:
  // The constructor's work: the suites every plug-in uses, the host
  // application's and the localizer's singletons, the timer window.
  void start(SPPluginRef pluginRef, const std::string& name);
  // Gives back what start took: the singletons, the timer window and every
  // suite on the registry's list.
  void giveBackStart();
  // The destructor's work, also that of a start that failed.
  void releaseParts();

  // Phase flags, one running and one done flag per phase.
  enum Phase { kStartingUp, kStartedUp, kPostStartingUp, kPostStartedUp,
               kPreShuttingDown, kPreShutDown, kShuttingDown, kShutDown, kPhaseFlagCount };
  // Sets the done flag of the phase whose running flag is `running`, clears
  // that one, and answers `result`.
  int32_t endPhase(Phase running, int32_t result);

  PreferencesObject* preferences_ = nullptr;
  // Which parts of the host's cursor snapping tool messages use, in the
  // order "AF", "L", "PM", "G".
  bool snapArtFeatures_ = true;
  bool snapLines_ = true;
  bool snapPageMargins_ = true;
  bool snapGrid_ = true;
  // Channel name to stream; made by the first addLogStream, deleted with
  // the plug-in.
  utils::Map<std::string, std::ostream*>* logStreams_ = nullptr;
  SPPluginRef pluginRef_ = nullptr;
  std::string name_;
  bool phases_[kPhaseFlagCount] = {};
  EventDispatcher* eventDispatcher_ = nullptr;
  BaseTool* currentTool_ = nullptr;
  int32_t lockCount_ = 0;
  SPAccessRef accessRef_ = nullptr;
  // Mouse drags since the last mouse up.
  int64_t dragCount_ = 0;
  // Whether a mouse-down reached the current tool and its mouse-up has not
  // come yet: drags and the mouse-up belong to that gesture only.
  bool gestureOpen_ = false;
};

// Writes "General plugin error: CODE\n" to the debugger output.
void reportPluginError(int32_t code);

// Tells, as reportPluginError does, that an exception ended a piece of the
// plug-in's work (a host message's handling, or work Windows entered on its
// own: qdnplatFailures.h): the host's error code for a host error, '!MEM'
// when memory ran out, 'EXCP' otherwise. Called from a handler of the
// exception; nothing it meets in turn goes further.
void reportCurrentException() noexcept;

}  // namespace aip
}  // namespace qdn
