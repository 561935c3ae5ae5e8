// The first file of its pair includes a header...
#include "pairIncluded.h"

int firstWidth() { return PAIR_WIDTH + pairWidth(); }
