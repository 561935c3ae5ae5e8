// ...that the header this file includes binds to, in a batch.
static int scaled(long value) { return static_cast<int>(value) * 3; }

#include "pairHeader.h"

int secondScaled() { return pairScaled(1); }
