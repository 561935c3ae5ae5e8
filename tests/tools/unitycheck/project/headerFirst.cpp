// A file-local function...
static int scaled(int value) { return value * 2; }

int firstScaled() { return scaled(1); }
