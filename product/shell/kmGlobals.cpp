/*
 * Defines the product's name strings and its one global state object.
 */
#include "kmGlobals.h"

namespace km {

const char* const kProductName = "Vorlane";
const char* const kPreferencesFolder = "Vorlane 23";
const char* const kVersionText = "25.1.1";

}  // namespace km

kmGlobals gGlobals;
