// A using-declaration at file scope of a header's name...
#include "pairNames.h"

using pairs::ten;

int firstTen() { return ten(); }
