// The product's process-wide state: the shell's globals and the product's
// two search options.
#pragma once

#include "kmBaseGlobals.h"

class kmGlobals : public kmBaseGlobals {
 public:
  // True: "One at a time" (the search stops at the first overflowing text
  // frame); false: "All at once".
  bool serialReport = true;
  // True: the search passes over locked or hidden text frames.
  bool skipLockedHidden = false;
};

// The one instance, made when the library is loaded.
extern kmGlobals gGlobals;
