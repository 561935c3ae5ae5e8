// A file that gives a header's function a default argument, and includes a
// header that gives another one...
#include "pairDeclared.h"
#include "pairDefaults.h"

int pairArea(int width, int height = 2);

int pairArea(int width, int height) { return width * height; }
int pairVolume(int width, int height, int depth) { return width * height * depth; }
