// "AI Matching Art Suite": finds art by type and attributes.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"

#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 7

// One criterion: art of `type` (kAnyArt: any type) whose attribute bits within
// `whichAttr` equal those of `attr`.
struct AIMatchingArtSpec {
  ASInt16 type;       // art type, or -1 for any type
  ASInt16 reserved;   // padding, unused
  ASUInt32 whichAttr; // the attribute bits to test
  ASUInt32 attr;      // the values those bits must have
};
static_assert(sizeof(AIMatchingArtSpec) == 12 && offsetof(AIMatchingArtSpec, whichAttr) == 4 &&
                  offsetof(AIMatchingArtSpec, attr) == 8,
              "the host's 12-byte matching spec");

// The suite. The matches of every function come in a host memory handle:
// (*matches)[0 .. *count - 1], in document order (layers from the top down,
// each layer's art tree depth first, an art before what it holds); art that
// meets several specs comes once. The caller frees the handle with
// "AI MdMemory Suite" function 1 (there is one also when nothing matched).
struct AIMatchingArtSuite {
  void* reserved0;
  // 1: the art of the current document that meets any of the specs.
  AIErr (*GetMatchingArt)(const AIMatchingArtSpec* specs, ASInt16 numSpecs, AIArtHandle*** matches,
                          ASInt32* numMatches);
  void* reserved2[4];
  // 6: the same among the art inside `searchArt` (the art itself is not a match).
  AIErr (*GetMatchingArtFromArt)(AIArtHandle searchArt, const AIMatchingArtSpec* specs, ASInt16 numSpecs,
                                 AIArtHandle*** matches, ASInt32* numMatches);
};
SP_SUITE_FUNCTION(AIMatchingArtSuite, GetMatchingArt, 1);
SP_SUITE_FUNCTION(AIMatchingArtSuite, GetMatchingArtFromArt, 6);
