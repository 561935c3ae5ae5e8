// A file that configures a header with a macro of its own (undefined again
// at its end)...
#define PAIR_WIDE
#include "pairConfigured.h"
#undef PAIR_WIDE

int firstSpan() { return pairSpan(); }
