// "AI Mesh Suite": gradient meshes. Acquired by the framework; its functions
// are declared as the system comes to call them.
#pragma once

#include "AITypes.h"

#define kAIMeshSuite "AI Mesh Suite"
#define kAIMeshSuiteVersion 6

struct AIMeshSuite {
  void* reserved[64];
};
