#include "qdncoreCallback.h"

namespace qdn {
namespace core {

Callback* __cloneCallback(const Callback& callback) { return callback.clone(); }

}  // namespace core
}  // namespace qdn
