// File-local functions...
static int idOf(int value) { return value + 1; }
static int codeOf(int value) { return value + 3; }

// Compiled alone, this adds 2 and 4 and returns 6.
int firstDependent() { return idOf(1) + codeOf(1); }
