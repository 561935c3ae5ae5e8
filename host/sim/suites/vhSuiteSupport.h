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
