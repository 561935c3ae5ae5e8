// ...tested and used by the next file of the batch.
#ifdef PAIR_SCALE
int secondScale() { return PAIR_SCALE * 2; }
#else
int secondScale() { return 2; }
#endif
