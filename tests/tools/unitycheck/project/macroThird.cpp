// ...and used, untested, by the file after it.
int thirdScale() { return PAIR_SCALE * 3; }
