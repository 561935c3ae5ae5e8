// What plug-ins asked of the simulated host's art beyond the call itself:
// the flags of each bounds request and the matrix, line scale and options of
// each transform, for tests to read back. Host::reset forgets them.
#pragma once

#include <AIHandleTypes.h>
#include <AITypes.h>

#include <vector>

namespace vhost {

struct BoundsRequest {
  AIArtHandle art = nullptr;
  bool withMatrix = false;
  AIRealMatrix matrix{};
  ASInt32 flags = 0;
};

struct TransformRequest {
  AIArtHandle art = nullptr;
  AIRealMatrix matrix{};
  double lineScale = 1;
  ASInt32 options = 0;
};

class ArtRequests {
 public:
  static ArtRequests& instance();

  std::vector<BoundsRequest> bounds;
  std::vector<TransformRequest> transforms;
  void reset();

 private:
  ArtRequests();
};

}  // namespace vhost
