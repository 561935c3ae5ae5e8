// A file that takes away a header's macro...
#include "pairIncluded.h"

int firstUndefined() { return PAIR_WIDTH; }
#undef PAIR_WIDTH
