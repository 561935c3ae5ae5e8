// The product's process-wide state: the shell's globals and the product's
// two search options, and the product's names.
#pragma once

#include "kmBaseGlobals.h"

namespace km {

// The product's name, as every text of the shell shows it.
extern const char* const kProductName;
// The product's folder inside the maker's folder of the user's local
// application data.
extern const char* const kPreferencesFolder;
// The product's version, as the About box and the update dialog show it.
extern const char* const kVersionText;

}  // namespace km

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
