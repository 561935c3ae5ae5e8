/*
 * Keeps one record for the whole process, never destroyed, and empties it through a hook on the
 * host's reset.
 */
#include "vhArtRequests.h"

#include "vhHost.h"

namespace vhost {

ArtRequests& ArtRequests::instance() {
  static ArtRequests* requests = new ArtRequests;
  return *requests;
}

ArtRequests::ArtRequests() { Host::instance().addResetHook([this] { reset(); }); }

void ArtRequests::reset() {
  bounds.clear();
  transforms.clear();
}

}  // namespace vhost
