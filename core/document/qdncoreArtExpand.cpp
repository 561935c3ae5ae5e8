// Expanding art through the public handle.

#include "qdnaipArt.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreEnumConverters.h"

namespace qdn {
namespace core {

// The record follows the art: after a successful expand it is kept in the
// art map under the new art's host handle (the old key would linger and a
// handle made from the new art would get a second record), or, when the new
// art already has a record, this handle shares that one.
bool Art::expand(uint32_t options, int32_t steps) {
  aip::Art* art = wrapper();
  if (!art) return false;
  const AIArtHandle before = art->artHandle();
  if (!art->expand(__expandOptionsToHost(options), steps)) return false;
  const AIArtHandle now = art->artHandle();
  CoreGlobals* globals = coreGlobals();
  if (!globals || now == before) return true;
  if (globals->art.find(before) == data_) globals->art.erase(before);
  __IntArtData* existing = globals->art.find(now);
  if (existing && existing != data_) {
    data_->art = nullptr;  // no longer registered anywhere
    const Art shared(now);
    *this = shared;
    return true;
  }
  data_->art = now;
  globals->art.set(now, data_);
  return true;
}

}  // namespace core
}  // namespace qdn
