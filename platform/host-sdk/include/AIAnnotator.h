// "AI Annotator Suite", "AI Annotator Drawer Suite" and the message the host
// sends to a plug-in's annotators: ("AI Annotation", "AI Draw") to draw an
// annotation over a document view, ("AI Annotation", "AI Invalidate") to
// have the annotator invalidate what it drew; both with the record below.
#pragma once

#include "AIHandleTypes.h"
#include "AITypes.h"
#include "SPMessageData.h"

#define kAIAnnotatorSuite "AI Annotator Suite"
#define kAIAnnotatorSuiteVersion 6
#define kAIAnnotatorDrawerSuite "AI Annotator Drawer Suite"
#define kAIAnnotatorDrawerSuiteVersion 9

#define kCallerAIAnnotation "AI Annotation"
#define kSelectorAIDrawAnnotation "AI Draw"
#define kSelectorAIInvalAnnotation "AI Invalidate"

typedef struct _t_AIAnnotatorDrawer* AIAnnotatorDrawer;

// Values of the record's `request`.
constexpr ai_int32 kAIInvalidateRequest = 0;
constexpr ai_int32 kAIDrawRequest = 1;

// The record of ("AI Annotation", selector).
struct AIAnnotatorMessage {
  SPMessageData d;
  AIAnnotatorHandle annotator;    // 32: the annotator asked
  AIDocumentViewHandle view;      // 40: the view to draw over
  ai_int32 request;               // 48: kAIInvalidateRequest or a drawing request
  void* context;                  // 56: the host's drawing context
  ai_int32 drawFlags;             // 64
  int64_t drawTime;               // 72
  ai_int32 drawPass;              // 80
  AIRealRect* invalidationRects;  // 88: the parts of the view to draw
  ai_int32 invalidationCount;     // 96: their number
  AIAnnotatorDrawer drawer;       // 104: what to draw with
};
static_assert(offsetof(AIAnnotatorMessage, annotator) == 32, "annotator at 32");
static_assert(offsetof(AIAnnotatorMessage, view) == 40, "view at 40");
static_assert(offsetof(AIAnnotatorMessage, request) == 48, "request at 48");
static_assert(offsetof(AIAnnotatorMessage, context) == 56, "context at 56");
static_assert(offsetof(AIAnnotatorMessage, drawFlags) == 64 && offsetof(AIAnnotatorMessage, drawTime) == 72 &&
                  offsetof(AIAnnotatorMessage, drawPass) == 80,
              "drawing values at 64, 72 and 80");
static_assert(offsetof(AIAnnotatorMessage, invalidationRects) == 88 &&
                  offsetof(AIAnnotatorMessage, invalidationCount) == 96,
              "invalidation rectangles at 88, their number at 96");
static_assert(offsetof(AIAnnotatorMessage, drawer) == 104, "drawer at 104");
static_assert(sizeof(AIAnnotatorMessage) == 112, "the annotation record is 112 bytes");
static_assert(sizeof(AIRealRect) == 32, "an invalidation rectangle is 32 bytes");

// Option bits of an annotator (AIAnnotatorSuite functions 3 and 4).
constexpr ai_int32 kAIAnnotatorOptionMask = 0x7;

struct AIAnnotatorSuite {
  // 0: adds an active annotator named `name` for `plugin`; the host sends
  // it the annotation messages.
  AIErr (*AddAnnotator)(SPPluginRef plugin, const char* name, AIAnnotatorHandle* annotator);
  // 1, 2: whether the host sends the annotator its messages.
  AIErr (*SetAnnotatorActive)(AIAnnotatorHandle annotator, ASBoolean active);
  AIErr (*GetAnnotatorActive)(AIAnnotatorHandle annotator, ASBoolean* active);
  // 3, 4: the annotator's option bits (kAIAnnotatorOptionMask; others are
  // refused).
  AIErr (*SetAnnotatorOptions)(AIAnnotatorHandle annotator, ai_int32 options);
  AIErr (*GetAnnotatorOptions)(AIAnnotatorHandle annotator, ai_int32* options);
  void* reserved5[2];
  // 7: asks the host to redraw `rect` (window pixels) of `view`, so that its
  // annotators draw there again.
  AIErr (*InvalAnnotationRect)(AIDocumentViewHandle view, const AIRect* rect);
  void* reserved8[8];
};
SP_SUITE_FUNCTION(AIAnnotatorSuite, AddAnnotator, 0);
SP_SUITE_FUNCTION(AIAnnotatorSuite, SetAnnotatorActive, 1);
SP_SUITE_FUNCTION(AIAnnotatorSuite, GetAnnotatorActive, 2);
SP_SUITE_FUNCTION(AIAnnotatorSuite, SetAnnotatorOptions, 3);
SP_SUITE_FUNCTION(AIAnnotatorSuite, GetAnnotatorOptions, 4);
SP_SUITE_FUNCTION(AIAnnotatorSuite, InvalAnnotationRect, 7);

struct AIAnnotatorDrawerSuite {
  // 0: the colour of what the drawer draws next.
  AIErr (*SetColor)(AIAnnotatorDrawer drawer, const AIRGBColor* color);
  void* reserved1;
  // 2: the width of the lines the drawer draws next, in pixels.
  AIErr (*SetLineWidth)(AIAnnotatorDrawer drawer, AIReal width);
  void* reserved3[13];
  // 16: the size of the text the drawer draws next, in points.
  AIErr (*SetFontSize)(AIAnnotatorDrawer drawer, AIReal size);
  void* reserved17[2];
  // 19: the font of the text the drawer draws next.
  AIErr (*SetFontByFontKey)(AIAnnotatorDrawer drawer, AIFontKey font);
  void* reserved20[17];
  // 37: the opacity of what the drawer draws next, 0 to 1.
  AIErr (*SetOpacity)(AIAnnotatorDrawer drawer, AIReal opacity);
  void* reserved38[10];
};
SP_SUITE_FUNCTION(AIAnnotatorDrawerSuite, SetColor, 0);
SP_SUITE_FUNCTION(AIAnnotatorDrawerSuite, SetLineWidth, 2);
SP_SUITE_FUNCTION(AIAnnotatorDrawerSuite, SetFontSize, 16);
SP_SUITE_FUNCTION(AIAnnotatorDrawerSuite, SetFontByFontKey, 19);
SP_SUITE_FUNCTION(AIAnnotatorDrawerSuite, SetOpacity, 37);
