// The browsers that the plug-in's web views started. Their handlers are
// objects of the plug-in's code, which the browser may still hold (an
// environment that had not come yet, a script not finished) when the
// plug-in is unloaded: before its code goes, the browsers are closed and
// what they had pending is handed back on this thread and released while
// the code is still there.

#include <winauto.h>

#include "vhHost.h"
#include "vhLoop.h"

namespace {

const bool registered = [] {
  vhost::Host::instance().addUnloadHook([] {
    winauto::closeWebBrowsers();
    vhost::Loop::instance().pump();
  });
  return true;
}();

}  // namespace
