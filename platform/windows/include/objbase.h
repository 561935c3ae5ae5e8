// COM, as the layer provides it: interfaces, streams and their functions.
#pragma once

#include "combaseapi.h"
#include "objidl.h"
#include "unknwn.h"
