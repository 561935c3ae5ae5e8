// The widgets of the public API as client code makes them, one of each
// kind, for tables that take every kind.
#pragma once

#include <memory>

#include "qdncoreWidget.h"

namespace qdntest {

// A widget of the public kind `type` at (20, 20) in points in a frame of
// 120 by 60 (a field or a menu 22 high), made as client code makes one;
// null for a kind that client code only wraps (and for none).
std::unique_ptr<qdn::core::Widget> makePublicWidget(qdn::core::WidgetType type);

}  // namespace qdntest
