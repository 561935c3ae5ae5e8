// A file-local function of one name...
static int idOf(int value) { return value + 1; }

int firstId() { return idOf(1); }
