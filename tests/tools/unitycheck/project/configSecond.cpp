// ...and one that includes the header plain, which gets it configured.
#include "pairConfigured.h"

int secondSpan() { return pairSpan(); }
