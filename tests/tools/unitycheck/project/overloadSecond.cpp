// ...and one of the same name with another parameter type: in a batch after
// overloadFirst.cpp, idOf(1) takes the other file's idOf(int).
static int idOf(long value) { return static_cast<int>(value) + 2; }

int secondId() { return idOf(1); }
