// Not public API: helpers shared by the simulated host's suite functions.
#pragma once

#include "vhArt.h"
#include "vhDocument.h"
#include "vhDocuments.h"
#include "vhHost.h"
#include "vhLayer.h"
#include "vhUnbuilt.h"

namespace vhost {

// Writes `value` to `out` (null when a test asked the function for null
// objects) and answers success.
template <class Handle>
SPErr answerHandle(Handle* out, Handle value, const char* suite, int version, int function) {
  *out = Host::instance().nullAnswerDue(suite, version, function) ? nullptr : value;
  return kSPNoError;
}

// The art of a handle while it is in an open document (in its layers or in
// the art of one of its pattern or symbol definitions); null for null,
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

// A table of `Suite` whose every slot answers kSPUnimplementedError, for a
// suite file to fill with the functions it builds: a stray call of another
// slot gets an error code, never a null pointer.
SPErr unbuiltFunction();
template <class Suite>
Suite unbuiltSuite() {
  return withUnbuiltSlots(Suite{}, &unbuiltFunction);
}

}  // namespace vhost
