// Expanding art: the host replaces the art, so the wrapper finds the new art
// by the UID the old one carried.

#include "qdnaipArt.h"
#include "qdnaipSuite.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipUID.h"

namespace qdn {
namespace aip {

bool Art::expand(ASInt32 flags, ASInt32 steps) {
  const AIExpandSuite* expander = suite(sAIExpand, kAIExpandSuite, kAIExpandSuiteVersion);
  if (!valid_ || !expander) return false;
  UID* uid = uidForArt(artHandle());
  bool expanded = expander->Expand(artHandle(), flags, steps) == kNoErr;
  const AIArtHandle now = expanded && uid ? uid->artHandle() : nullptr;
  if (uid) uid->release();
  if (!now) return false;
  art_ = now;
  textArt_.reset();
  return true;
}

}  // namespace aip
}  // namespace qdn
