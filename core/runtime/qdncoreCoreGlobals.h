// The core registry: the core layer's process-wide state, reached from the
// host bridge's registry through the toolkit's state.
#pragma once

#include <AIHandleTypes.h>
#include <AITimer.h>
#include <AITypes.h>
#include <SPTypes.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qdncoreBuiltinMenuGroups.h"
#include "qdncoreHandleMap.h"
#include "qdncoreMessageTypes.h"
#include "qdncoreNotifierTypes.h"
#include "qdnutilsContainers.h"

// The font record of the window system's font functions.
struct tagLOGFONTW;

namespace qdn {
namespace json {
class Node;
}  // namespace json

namespace pui {
class Panel;
}  // namespace pui

namespace core {

// The shared records behind the public handles, one kind per registry map;
// each is defined with the handle that uses it.
class __IntPrefsData;
class __IntPrefData;
class __IntWidgetGroupContainer;
class __IntRadioGroupContainer;
class __IntTabOrderContainer;
class __IntCursorContainer;
class __IntWidgetContainer;
class __IntWindowContainer;
class __IntListEntryContainer;
class __IntColumnEntryContainer;
class __IntTreeEntryContainer;
class __IntTreeColumnEntryContainer;
class __IntMenuItemContainer;
class __IntTimerData;
class __Int3PPluginData;
class __IntDocData;
class __IntLayerData;
class __IntNotifierContainer;
class __IntAnnotatorData;
class __IntArtData;
class __IntArtboardData;
class __IntArtStyleData;
class __IntDocViewData;
class __IntGradientData;
class __IntPatternData;
class __IntToolData;
class __IntMenuGroupContainer;

class __IntDispatcherData;
class NotifyMessage;

// Where an artboard record's artboard is: the document it belongs to (null
// when no document was open) and its index in that document's list. Indexes
// of different documents are different artboards.
struct __ArtboardKey {
  AIDocumentHandle document = nullptr;
  int32_t index = -2;

  bool operator<(const __ArtboardKey& other) const {
    return std::less<AIDocumentHandle>()(document, other.document) ||
           (document == other.document && index < other.index);
  }
  bool operator==(const __ArtboardKey& other) const { return document == other.document && index == other.index; }
};

// One running dispatch of a known message type, innermost last on the stack.
// A notification's entry also holds the notify messages made for the client
// notifiers of its type, one per notifier in order (entries may be null),
// so that a notification of another type dispatched while their callbacks
// run has messages of its own and leaves these alone. The messages are
// owned by the dispatch that pushed the entry, which deletes them before it
// pops it.
struct DispatchEntry {
  MessageType messageType;
  NotifierType notifierType;  // NotifierTypeNone except for notifications
  std::vector<NotifyMessage*> preparedNotifyMessages;
};

// The registry. There is one per plug-in object; it is made by the
// intermediate plug-in's construction (createCoreGlobals) and deleted only
// when the library is unloaded.
// The record maps hold raw pointers: a record is owned by the handles that
// share it, and the last of them erases its entry and deletes it. Nothing
// here deletes a record.
class CoreGlobals {
 public:
  CoreGlobals() = default;
  // Deletes the font list's records, which the registry owns.
  ~CoreGlobals();
  CoreGlobals(const CoreGlobals&) = delete;
  CoreGlobals& operator=(const CoreGlobals&) = delete;

  // Key (a host handle or a framework id) to the shared record of its handles.
  utils::Map<json::Node*, __IntPrefsData*> preferenceFiles;  // by root node
  utils::Map<json::Node*, __IntPrefData*> preferences;
  utils::Map<uint32_t, __IntWidgetGroupContainer*> widgetGroups;
  utils::Map<uint32_t, __IntRadioGroupContainer*> radioGroups;
  utils::Map<uint32_t, __IntTabOrderContainer*> tabOrders;
  utils::Map<uint32_t, __IntCursorContainer*> cursors;
  utils::Map<uint32_t, __IntWidgetContainer*> widgets;
  utils::Map<uint32_t, __IntWindowContainer*> windows;
  utils::Map<uint32_t, __IntListEntryContainer*> listEntries;
  utils::Map<uint32_t, __IntColumnEntryContainer*> columnEntries;
  utils::Map<uint32_t, __IntTreeEntryContainer*> treeEntries;
  utils::Map<uint32_t, __IntTreeColumnEntryContainer*> treeColumnEntries;
  utils::Map<AIMenuItemHandle, __IntMenuItemContainer*> menuItems;
  utils::Map<AITimerHandle, __IntTimerData*> timers;
  utils::Map<SPPluginRef, __Int3PPluginData*> plugins;  // other plug-ins; stays empty
  utils::Map<AIDocumentHandle, __IntDocData*> documents;  // stays empty
  utils::Map<AILayerHandle, __IntLayerData*> layers;
  utils::Map<uint32_t, __IntNotifierContainer*> notifiers;
  utils::Map<AIAnnotatorHandle, __IntAnnotatorData*> annotators;
  HandleMap<AIArtHandle, __IntArtData*> art;  // looked up once per art handle made
  utils::Map<__ArtboardKey, __IntArtboardData*> artboards;  // by document and index
  utils::Map<AIArtStyleHandle, __IntArtStyleData*> artStyles;
  utils::Map<AIDocumentViewHandle, __IntDocViewData*> documentViews;
  utils::Map<void*, __IntGradientData*> gradients;
  utils::Map<void*, __IntPatternData*> patterns;  // patterns and symbols
  utils::Map<AIToolHandle, __IntToolData*> tools;
  utils::Map<AIMenuGroup, __IntMenuGroupContainer*> menuGroups;

  // True while an HTTP request object is being made for a worker thread.
  bool asyncGetRequest = false;
  bool asyncPostRequest = false;
  // Toolkit panel to the id of its window container.
  std::map<pui::Panel*, uint32_t> panelWindows;
  // True while the dispatcher dispatches a known message type.
  bool dispatching = false;
  // The artboard watcher's count of its timer's calls.
  int32_t artboardTicks = 0;
  // The dispatcher; set when the first notifier is registered. Not owned.
  __IntDispatcherData* dispatcher = nullptr;
  // Host group name to built-in group; stays empty (the names come from
  // builtinMenuGroupName).
  bool builtinMenuGroupNamesFilled = false;
  utils::Map<std::string, BuiltinMenuGroup> builtinMenuGroupNames;
  // (caller, selector) to message type; filled by the first findMessageType.
  bool messageTypesFilled = false;
  utils::Map<std::pair<std::string, std::string>, MessageType> messageTypes;
  // UTF-8 full font name to the font's record; the records are owned here
  // and deleted by whoever replaces or removes them.
  std::map<std::string, tagLOGFONTW*> fontList;
  // The plug-in's group of custom art; null until registered.
  AIPluginGroupHandle customArtGroup = nullptr;
  // The dispatches that are running, innermost last, each with the notify
  // messages prepared for it.
  std::vector<DispatchEntry> dispatchStack;
  // Host notifier name to notifier type; filled by the first notifierTypeFor.
  bool notifierTypesFilled = false;
  utils::Map<std::string, NotifierType> notifierTypes;
  // Host document to its window.
  std::map<AIDocumentHandle, HWND> documentWindows;
};

// The registry, or null while any link of the way to it is missing: the host
// bridge's registry, its toolkit state, the toolkit state's registry pointer.
// Never makes anything; every user treats null as "no registry" and answers
// its neutral value.
CoreGlobals* coreGlobals();

// The registry's map `member` (a shared record's `registry()`), or null
// without the registry.
template <class Map>
Map* __coreMap(Map CoreGlobals::*member) {
  CoreGlobals* globals = coreGlobals();
  return globals ? &(globals->*member) : nullptr;
}

// Makes an empty registry and stores it in the toolkit state, when the host
// bridge's registry and its toolkit state exist; answers it, or null (and
// makes nothing) when either is missing. Used once by each construction of the
// intermediate plug-in. The registry is not deleted while the library is
// loaded: a process-wide list keeps it and deletes it when the library is
// unloaded.
CoreGlobals* createCoreGlobals();

}  // namespace core
}  // namespace qdn
