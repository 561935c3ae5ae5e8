// ...and one that calls them without those arguments: compiled alone it
// would not build.
#include "pairDeclared.h"

int secondArea() { return pairArea(3) + pairVolume(1, 2); }
