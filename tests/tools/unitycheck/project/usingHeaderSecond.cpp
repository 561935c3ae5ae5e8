// ...which the next file, including the same header, calls unqualified:
// compiled alone it would not build.
#include "pairNames.h"

int secondTen() { return ten(); }
