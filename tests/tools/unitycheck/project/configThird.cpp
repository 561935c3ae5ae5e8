// ...and one whose own macro comes too late to configure the header.
#define PAIR_WIDE
#include "pairConfigured.h"
#undef PAIR_WIDE

int thirdSpan() { return pairSpan(); }
