// A header only the first file of its pair includes.
#pragma once

#define PAIR_WIDTH 4
inline int pairWidth() { return 5; }
