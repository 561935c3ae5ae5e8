// The style parsers of "AI Art Style Parser Suite", for tests to count:
// every parser a plug-in makes must be given back.
#pragma once

#include <cstddef>

namespace vhost {

// Parsers made and not given back.
size_t liveStyleParsers();

}  // namespace vhost
