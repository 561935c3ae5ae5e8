// A macro defined and left defined...
#define PAIR_SCALE 3

int firstScale() { return PAIR_SCALE; }
