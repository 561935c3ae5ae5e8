// ...whose macro a later file uses without including it.
int thirdHeight() { return PAIR_WIDTH * 2; }
