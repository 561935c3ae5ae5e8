// The process-wide registry of the host bridge: suite use counts, the suites
// held from the host, one map per kind of host handle to the single shared
// wrapper kept for it, and the way to the state of the layers above.
#pragma once

#include <AIHandleTypes.h>
#include <ATETypes.h>

#include <cstdint>
#include <string>
#include <utility>

#include "qdnutilsContainers.h"

namespace qdn {
namespace pui {
class __UIGlobals;
}  // namespace pui

namespace aip {

class Suite;
class BaseTool;
class MenuItem;
class Font;
class IllustratorArray;
class IllustratorDictionary;
class IllustratorEntry;
class UID;
class TextCharFeatures;
class TextCharInspector;
class TextCharStyle;
class TextCharStyleSet;
class TextGlyphRun;
class TextLine;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextParaStyle;
class TextParaStyleSet;
class TextRange;
class TextRangeSet;
class TextStory;
class TextStorySet;
class TextTabStop;
class TextTabStopSet;
class TextWord;

// The registry. Made empty by pluginGlobals(); owned by the base plug-in
// layer, whose destructor deletes it. The maps hold raw pointers: the
// wrappers and the toolkit state are owned elsewhere and outlive nothing
// here. Deleting the registry clears the registry pointer, so a later
// pluginGlobals() makes a fresh one.
class PluginGlobals {
 public:
  PluginGlobals() = default;
  PluginGlobals(const PluginGlobals&) = delete;
  PluginGlobals& operator=(const PluginGlobals&) = delete;
  ~PluginGlobals();

  // The toolkit's state, set by the user-interface plug-in layer.
  qdn::pui::__UIGlobals* uiGlobals = nullptr;
  // (suite name, version) to the acquisitions not yet released.
  utils::Map<std::pair<std::string, int32_t>, int32_t> suiteUseCounts;

  // Host handle to its shared wrapper.
  utils::Map<AIToolHandle, BaseTool*> tools;
  utils::Map<AIMenuItemHandle, MenuItem*> menuItems;
  utils::Map<AIFontKey, Font*> fonts;
  utils::Map<AIArrayRef, IllustratorArray*> arrays;
  utils::Map<AIDictionaryRef, IllustratorDictionary*> dictionaries;
  utils::Map<AIEntryRef, IllustratorEntry*> entries;
  utils::Map<AIUIDRef, UID*> uids;

  // Text-engine reference to its shared wrapper.
  utils::Map<ATE::CharFeaturesRef, TextCharFeatures*> textCharFeatures;
  utils::Map<ATE::CharInspectorRef, TextCharInspector*> textCharInspectors;
  utils::Map<ATE::CharStyleRef, TextCharStyle*> textCharStyles;
  utils::Map<ATE::CharStylesRef, TextCharStyleSet*> textCharStyleSets;
  utils::Map<ATE::GlyphRunRef, TextGlyphRun*> textGlyphRuns;
  utils::Map<ATE::TextLineRef, TextLine*> textLines;
  utils::Map<ATE::ParagraphRef, TextPara*> textParas;
  utils::Map<ATE::ParaFeaturesRef, TextParaFeatures*> textParaFeatures;
  utils::Map<ATE::ParaInspectorRef, TextParaInspector*> textParaInspectors;
  utils::Map<ATE::ParaStyleRef, TextParaStyle*> textParaStyles;
  utils::Map<ATE::ParaStylesRef, TextParaStyleSet*> textParaStyleSets;
  utils::Map<ATE::TextRangeRef, TextRange*> textRanges;
  utils::Map<ATE::TextRangesRef, TextRangeSet*> textRangeSets;
  utils::Map<ATE::StoryRef, TextStory*> textStories;
  utils::Map<ATE::StoriesRef, TextStorySet*> textStorySets;
  utils::Map<ATE::TabStopRef, TextTabStop*> textTabStops;
  utils::Map<ATE::TabStopsRef, TextTabStopSet*> textTabStopSets;
  utils::Map<ATE::WordsIteratorRef, TextWord*> textWords;

  // Suites acquired from the host and not yet released, in the order of
  // their first acquisition; releaseAllSuites deletes them.
  utils::List<Suite*> suites;

  // The document pinned around UID operations and the pin's nesting count.
  AIDocumentHandle pinnedDocument = nullptr;
  int32_t pinCount = 0;

  // Character to escape text of host UID names, built on first use; owned.
  utils::Map<std::string, std::string>* nameEscapes = nullptr;
};

// The registry, made when there is none yet. Callers still test the answer.
PluginGlobals* pluginGlobals();
// The registry when it exists; null otherwise. Never makes one.
PluginGlobals* existingPluginGlobals();

// Whether the host references of a document's objects (its containers,
// entries, iterators and identifiers) that the plug-in holds go back now:
// while a document is pinned or current, and also when the host refuses to
// say which one is current (that tells nothing closed: the references stay
// the plug-in's to give back). Not when the host answers that none is: it
// took them with its documents. Asked through the document suite as held,
// so it never acquires; false when it is not held.
bool documentReferencesGoBack() noexcept;

// ---------------------------------------------------------------------------
// Shared wrappers of host handles.
//
// A wrapper class W derives from SharedHostWrapper<H> and has a constructor
// W(H). There is at most one wrapper per handle, registered in a map of the
// registry under that handle while its count is above 0; every holder of a
// pointer owns one reference.
//
// W also has `static void giveBackHost(H handle) noexcept`, which gives back
// the host reference that a new wrapper takes over from its maker (nothing
// for kinds whose wrapper takes none over), and its destructor gives its own
// back through it. So the host's reference is owned from the moment the
// maker receives it: by the maker until internWrapper is called, then by
// internWrapper until the wrapper is whole and registered, then by the
// wrapper.
//
//   Font* fontForKey(AIFontKey key) { return internWrapper(&PluginGlobals::fonts, key); }
//   void releaseFont(Font* font) { releaseWrapper(&PluginGlobals::fonts, font); }

// The count and the handle every shared wrapper keeps.
template <class H>
class SharedHostWrapper {
 public:
  explicit SharedHostWrapper(H handle) : handle_(handle) {}
  SharedHostWrapper(const SharedHostWrapper&) = delete;
  SharedHostWrapper& operator=(const SharedHostWrapper&) = delete;

  H handle() const { return handle_; }
  int32_t refCount() const { return refCount_; }

 private:
  template <class W, class K>
  friend W* internWrapper(utils::Map<K, W*>* map, K handle);
  template <class W>
  friend void retainWrapper(W* wrapper);
  template <class W, class K>
  friend void releaseWrapper(utils::Map<K, W*>* map, W* wrapper);

  int32_t refCount_ = 0;
  H handle_;
};

// The wrapper of `handle` in `map` with one reference more, made (with a
// count of 1) when the map has none. Null for a null handle or map.
template <class W, class H>
W* internWrapper(utils::Map<H, W*>* map, H handle) {
  if (!handle || !map) return nullptr;
  W* wrapper = nullptr;
  if (map->get(handle, wrapper) && wrapper) {
    ++wrapper->refCount_;
    return wrapper;
  }
  // A null entry would keep add() from storing the new wrapper.
  map->erase(handle);
  try {
    wrapper = new W(handle);
  } catch (...) {
    // Refusal: raised on.
    W::giveBackHost(handle);  // no wrapper took the host's reference over
    throw;
  }
  try {
    map->add(handle, wrapper);
  } catch (...) {
    // Refusal: raised on.
    delete wrapper;  // the map could not hold it; the wrapper gives the reference back
    throw;
  }
  ++wrapper->refCount_;
  return wrapper;
}

// The same over one map of the registry (made when there is none yet).
template <class W, class H>
W* internWrapper(utils::Map<H, W*> PluginGlobals::*map, H handle) {
  PluginGlobals* globals = handle ? pluginGlobals() : nullptr;
  return internWrapper(globals ? &(globals->*map) : nullptr, handle);
}

// One reference more; a null wrapper is ignored.
template <class W>
void retainWrapper(W* wrapper) {
  if (wrapper) ++wrapper->refCount_;
}

// One reference less. The last one removes the wrapper from `map` (when the
// map is there and holds this wrapper under its handle) and deletes it. A
// null wrapper is ignored.
template <class W, class H>
void releaseWrapper(utils::Map<H, W*>* map, W* wrapper) {
  if (!wrapper || --wrapper->refCount_ > 0) return;
  W* stored = nullptr;
  if (wrapper->handle() && map && map->get(wrapper->handle(), stored) && stored == wrapper)
    map->erase(wrapper->handle());
  delete wrapper;
}

// The same over one map of the registry, when the registry exists.
template <class W, class H>
void releaseWrapper(utils::Map<H, W*> PluginGlobals::*map, W* wrapper) {
  PluginGlobals* globals = existingPluginGlobals();
  releaseWrapper(globals ? &(globals->*map) : nullptr, wrapper);
}

// ---------------------------------------------------------------------------
// Objects of host handles that register themselves (tools, menu items): one
// per handle, not counted, registered by their constructor and taken out by
// their destructor.

// Registers `object` under `handle` in the registry's `map` (made when there
// is none yet), unless the handle is null or the map holds another object
// for it.
template <class W, class H>
void registerObject(utils::Map<H, W*> PluginGlobals::*map, H handle, W* object) {
  PluginGlobals* globals = handle ? pluginGlobals() : nullptr;
  if (!globals) return;
  W* registered = nullptr;
  if ((globals->*map).get(handle, registered) && registered) return;
  (globals->*map).erase(handle);
  (globals->*map).add(handle, object);
}

// Takes `object` out of the registry's `map` when it is the one registered
// under `handle`.
template <class W, class H>
void unregisterObject(utils::Map<H, W*> PluginGlobals::*map, H handle, W* object) {
  PluginGlobals* globals = existingPluginGlobals();
  W* registered = nullptr;
  if (globals && (globals->*map).get(handle, registered) && registered == object) (globals->*map).erase(handle);
}

}  // namespace aip
}  // namespace qdn
