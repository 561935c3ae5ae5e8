// A header that includes another: what it includes is seen by its includers.
#pragma once

#include "pairIncluded.h"
