/*
 * Builds an art record's typed facets, each keeping a plain pointer to its record and requesting
 * its host suites through the shared aip pointers.
 */
#include "qdncoreArtFacets.h"

#include "qdnaipSuite.h"
#include "qdnaipSuites.h"

namespace qdn {
namespace core {

using aip::suite;

// Only stores the record's address: __IntArtData::facet fills its slot after this constructor
// returns.
PluginGroupArt::PluginGroupArt(__IntArtData* data) : data_(data) {
  suite(aip::sAIPluginGroup, kAIPluginGroupSuite, kAIPluginGroupSuiteVersion);
}

MaskArt::MaskArt(__IntArtData* data) : data_(data) { suite(aip::sAIMask, kAIMaskSuite, kAIMaskSuiteVersion); }

MeshArt::MeshArt(__IntArtData* data) : data_(data) { suite(aip::sAIMesh, kAIMeshSuite, kAIMeshSuiteVersion); }

PathArt::PathArt(__IntArtData* data) : data_(data) {
  // Both results are dropped, so a facet exists even where suite answers null.
  suite(aip::sAIPaintStyle, kAIPaintStyleSuite, kAIPaintStyleSuiteVersion);
  suite(aip::sAIPathConstruction, kAIPathConstructionSuite, kAIPathConstructionSuiteVersion);
}

PlacedArt::PlacedArt(__IntArtData* data) : data_(data) {
  suite(aip::sAIPlaced, kAIPlacedSuite, kAIPlacedSuiteVersion);
}

RasterArt::RasterArt(__IntArtData* data) : data_(data) {
  suite(aip::sAIRaster, kAIRasterSuite, kAIRasterSuiteVersion);
}

}  // namespace core
}  // namespace qdn
