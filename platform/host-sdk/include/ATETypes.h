// Opaque references of the host's text-engine objects, and the base types of
// the text-engine suites.
#pragma once

#include <cstdint>

namespace ATE {

typedef struct _t_CharFeatures* CharFeaturesRef;
typedef struct _t_CharInspector* CharInspectorRef;
typedef struct _t_CharStyle* CharStyleRef;
typedef struct _t_CharStyles* CharStylesRef;
typedef struct _t_GlyphRun* GlyphRunRef;
typedef struct _t_TextLine* TextLineRef;
typedef struct _t_Paragraph* ParagraphRef;
typedef struct _t_ParaFeatures* ParaFeaturesRef;
typedef struct _t_ParaInspector* ParaInspectorRef;
typedef struct _t_ParaStyle* ParaStyleRef;
typedef struct _t_ParaStyles* ParaStylesRef;
typedef struct _t_TextRange* TextRangeRef;
typedef struct _t_TextRanges* TextRangesRef;
typedef struct _t_Story* StoryRef;
typedef struct _t_Stories* StoriesRef;
typedef struct _t_TabStop* TabStopRef;
typedef struct _t_TabStops* TabStopsRef;
typedef struct _t_WordsIterator* WordsIteratorRef;
typedef struct _t_TextFrame* TextFrameRef;
typedef struct _t_TextFramesIterator* TextFramesIteratorRef;
typedef struct _t_TextRunsIterator* TextRunsIteratorRef;

// The result of every text-engine suite function: 0 for success.
typedef int32_t ATEErr;
// The answer of the functions that answer yes or no (IsNull and the like).
typedef unsigned char ATEBool8;

constexpr ATEErr kNoError = 0;
// A reference that is null, unknown to the host or of an object that is gone,
// or an argument the function cannot take.
constexpr ATEErr kBadParameterErr = 2;
// The host has no implementation of the function called.
constexpr ATEErr kNotImplementedErr = 4;
// The plug-in does not hold the suite that the operation calls.
constexpr ATEErr kSuiteMissingErr = 10;

}  // namespace ATE
