// The typed facets of an art record: one per kind of art whose own suites
// the record makes sure of. Each refers back to its record, which owns it.
#pragma once

namespace qdn {
namespace core {

class __IntArtData;

// Plug-in group art; acquires the plug-in group suite.
class PluginGroupArt {
 public:
  explicit PluginGroupArt(__IntArtData* data);
  __IntArtData* data() const { return data_; }

 private:
  __IntArtData* data_;
};

// Art with an opacity mask; acquires the mask suite.
class MaskArt {
 public:
  explicit MaskArt(__IntArtData* data);
  __IntArtData* data() const { return data_; }

 private:
  __IntArtData* data_;
};

// Gradient meshes; acquires the mesh suite.
class MeshArt {
 public:
  explicit MeshArt(__IntArtData* data);
  __IntArtData* data() const { return data_; }

 private:
  __IntArtData* data_;
};

// Paths; acquires the paint style and path construction suites.
class PathArt {
 public:
  explicit PathArt(__IntArtData* data);
  __IntArtData* data() const { return data_; }

 private:
  __IntArtData* data_;
};

// Placed files; acquires the placed suite.
class PlacedArt {
 public:
  explicit PlacedArt(__IntArtData* data);
  __IntArtData* data() const { return data_; }

 private:
  __IntArtData* data_;
};

// Raster images; acquires the raster suite.
class RasterArt {
 public:
  explicit RasterArt(__IntArtData* data);
  __IntArtData* data() const { return data_; }

 private:
  __IntArtData* data_;
};

}  // namespace core
}  // namespace qdn
