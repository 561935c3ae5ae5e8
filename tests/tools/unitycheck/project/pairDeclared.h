// A header that declares a function without default arguments.
#pragma once

int pairArea(int width, int height);
int pairVolume(int width, int height, int depth);
