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

inline Document* currentDocument() { return Documents::instance().current(); }

}  // namespace vhost
