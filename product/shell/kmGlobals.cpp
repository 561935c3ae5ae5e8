#include "kmGlobals.h"

namespace km {

const char* const kProductName = "Vorlane";
const char* const kPreferencesFolder = "Vorlane 23";

}  // namespace km

kmGlobals gGlobals;
