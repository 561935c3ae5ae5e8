// Value records of the host's interface: points, rectangles, matrices and
// the handles of host objects.
#pragma once

#include "SPTypes.h"

typedef int32_t ai_int32;

// A point and a rectangle in whole units (the window system's layout).
struct AIPoint {
  int32_t h;
  int32_t v;
};
struct AIRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// A point, a size and a rectangle in the host's real coordinates (y up).
struct AIRealPoint {
  AIReal h;
  AIReal v;
};
typedef AIRealPoint AIRealSize;
struct AIRealRect {
  AIReal left;
  AIReal top;
  AIReal right;
  AIReal bottom;
};

// An affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct AIRealMatrix {
  AIReal a, b, c, d, tx, ty;
};

static_assert(sizeof(AIPoint) == 8 && sizeof(AIRect) == 16, "integer records");
static_assert(sizeof(AIRealPoint) == 16 && sizeof(AIRealRect) == 32 && sizeof(AIRealMatrix) == 48,
              "real records");

// A host yes/no answer: non-zero is true.
typedef ASBoolean AIBoolean;

// Handles of the host's document objects. Opaque: the plug-in compares and
// passes them, never looks inside. A handle of an object the host deleted is
// refused by every suite function.
typedef struct _AIDocument* AIDocumentHandle;          // one open document
typedef struct _AILayer* AILayerHandle;                // one layer of a document
typedef struct _AIArt* AIArtHandle;                    // one art object of a document
typedef struct _AIDictionary* AIDictionaryRef;         // a host dictionary (reference counted)
typedef struct _AIDocumentView* AIDocumentViewHandle;  // one view of a document
typedef struct _AIArtboardList* AIArtboardListRef;     // a document's list of artboards
