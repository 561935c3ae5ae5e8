// Not public API: helpers shared by the simulated host's suite functions.
#pragma once

#include "vhArt.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLayer.h"

namespace vhost {

// Writes `value` to `out` (null when a test asked the function for null
// objects) and answers success.
template <class Handle>
SPErr answerHandle(Handle* out, Handle value, const char* suite, int version, int function) {
  *out = Host::instance().nullAnswerDue(suite, version, function) ? nullptr : value;
  return kSPNoError;
}

// The art of a handle while it is in an open document; null for null,
// deleted or never given handles.
inline Art* liveArt(AIArtHandle handle) {
  Art* art = Art::find(handle);
  return art && !art->isDocumentRoot() && art->document() ? art : nullptr;
}

// The layer of a handle while it is in an open document.
inline Layer* liveLayer(AILayerHandle handle) {
  Layer* layer = Layer::find(handle);
  return layer && layer->document() ? layer : nullptr;
}

// Answers a suite function that is not built yet: an error code instead of a
// null pointer that would crash the host on a stray call.
inline SPErr notBuilt() { return kSPUnimplementedError; }

// Points every slot of `suite` that holds no function at notBuilt.
template <class Suite>
void answerUnbuilt(Suite& suite) {
  static_assert(sizeof(Suite) % sizeof(void*) == 0, "a suite is a table of function pointers");
  auto* slots = reinterpret_cast<SPErr (**)()>(&suite);
  for (size_t i = 0; i < sizeof(Suite) / sizeof(void*); ++i)
    if (!slots[i]) slots[i] = &notBuilt;
}

// The open document whose definitions, as `list` gives them from a
// document, hold `object`; null when none does (or for null).
template <class T, class List>
Document* ownerOf(const T* object, List list) {
  if (!object) return nullptr;
  for (Document* document : Documents::instance().all())
    for (const auto& held : list(*document))
      if (held.get() == object) return document;
  return nullptr;
}

// A definition of an open document by its handle, and that document.
template <class T, class Handle, class List>
T* liveDefinition(Handle handle, List list, Document** owner) {
  T* object = T::find(handle);
  Document* document = ownerOf(object, list);
  if (!document) return nullptr;
  if (owner) *owner = document;
  return object;
}

inline Document* currentDocument() { return Documents::instance().current(); }

}  // namespace vhost
