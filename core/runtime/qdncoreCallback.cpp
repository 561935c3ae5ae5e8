#include "qdncoreCallback.h"

namespace qdn {
namespace core {

Callback* __cloneCallback(const Callback& callback) { return callback.clone(); }

void __replaceCallback(Callback*& stored, const Callback& callback) {
  Callback* clone = __cloneCallback(callback);
  delete stored;
  stored = clone;
}

}  // namespace core
}  // namespace qdn
