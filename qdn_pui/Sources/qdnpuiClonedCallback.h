// A copy of a widget's callback for the copy of the widget.
#pragma once

#include "qdncoreCallback.h"

namespace qdn {
namespace pui {

// A heap copy of `callback` made by its own clone (nothing for none); the
// caller owns it.
inline core::Callback* __clonedCallback(core::Callback* callback) { return callback ? callback->clone() : nullptr; }

}  // namespace pui
}  // namespace qdn
