// ...which the next file, including the same header, tests.
#include "pairIncluded.h"

#ifdef PAIR_WIDTH
int secondUndefined() { return PAIR_WIDTH; }
#else
int secondUndefined() { return 0; }
#endif
