// A header that gives the function of pairDeclared.h a default argument of
// its own.
#pragma once

#include "pairDeclared.h"

int pairVolume(int width, int height, int depth = 1);
