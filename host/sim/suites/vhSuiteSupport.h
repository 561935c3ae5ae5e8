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

inline Document* currentDocument() { return Documents::instance().current(); }

}  // namespace vhost
