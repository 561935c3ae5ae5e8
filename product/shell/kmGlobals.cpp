#include "kmGlobals.h"

kmGlobals gGlobals;
