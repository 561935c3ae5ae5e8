// The names the tests of the public user-interface API use throughout, for
// a test's own namespace to take whole (`using namespace qdntest::uinames;`):
// the geometry, the widget and panel handles and the callback base, and the
// helpers that find a widget's control and run what the user did.
#pragma once

#include "qdnTestWidgets.h"
#include "qdncoreCallback.h"
#include "qdncorePanel.h"
#include "qdncorePoint.h"
#include "qdncoreRect.h"
#include "qdncoreSize.h"
#include "qdncoreWidget.h"

namespace qdntest {
namespace uinames {

using qdn::core::Callback;
using qdn::core::Panel;
using qdn::core::Point;
using qdn::core::Rect;
using qdn::core::Size;
using qdn::core::Widget;
using qdntest::focusIn;
using qdntest::FunctionCallback;
using qdntest::peerOf;
using qdntest::pump;
using qdntest::pumpInput;

}  // namespace uinames
}  // namespace qdntest
