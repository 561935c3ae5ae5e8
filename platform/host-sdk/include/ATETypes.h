// Opaque references of the host's text-engine objects, and the base types of
// the text-engine suites.
#pragma once

#include <cstdint>

namespace ATE {

typedef struct _CharFeatures* CharFeaturesRef;
typedef struct _ApplicationPaint* ApplicationPaintRef;
typedef struct _ArrayReal* ArrayRealRef;
typedef struct _ArrayBool* ArrayBoolRef;
typedef struct _ArrayInteger* ArrayIntegerRef;
typedef struct _ArrayFontCapsOption* ArrayFontCapsOptionRef;
typedef struct _ArrayFontBaselineOption* ArrayFontBaselineOptionRef;
typedef struct _ArrayFontOpenTypePositionOption* ArrayFontOpenTypePositionOptionRef;
typedef struct _ArrayStrikethroughPosition* ArrayStrikethroughPositionRef;
typedef struct _ArrayUnderlinePosition* ArrayUnderlinePositionRef;
typedef struct _ArrayFigureStyle* ArrayFigureStyleRef;
typedef struct _ArrayLineCapType* ArrayLineCapTypeRef;
typedef struct _ArrayLineJoinType* ArrayLineJoinTypeRef;
typedef struct _ArrayParagraphJustification* ArrayParagraphJustificationRef;
typedef struct _ArrayLeadingType* ArrayLeadingTypeRef;
typedef struct _ArrayComposerEngine* ArrayComposerEngineRef;
typedef struct _ArrayApplicationPaintRef* ArrayApplicationPaintRefRef;
typedef struct _ArrayFontRef* ArrayFontRefRef;
typedef struct _ArrayArrayReal* ArrayArrayRealRef;
typedef struct _Font* FontRef;
typedef struct _CharInspector* CharInspectorRef;
typedef struct _CharStyle* CharStyleRef;
typedef struct _CharStyles* CharStylesRef;
typedef struct _GlyphRun* GlyphRunRef;
typedef struct _TextLine* TextLineRef;
typedef struct _Paragraph* ParagraphRef;
typedef struct _ParaFeatures* ParaFeaturesRef;
typedef struct _ParaInspector* ParaInspectorRef;
typedef struct _ParaStyle* ParaStyleRef;
typedef struct _ParaStyles* ParaStylesRef;
typedef struct _TextRange* TextRangeRef;
typedef struct _TextRanges* TextRangesRef;
typedef struct _Story* StoryRef;
typedef struct _Stories* StoriesRef;
typedef struct _TabStop* TabStopRef;
typedef struct _TabStops* TabStopsRef;
typedef struct _WordsIterator* WordsIteratorRef;
typedef struct _TextFrame* TextFrameRef;
typedef struct _TextFramesIterator* TextFramesIteratorRef;
typedef struct _TextRunsIterator* TextRunsIteratorRef;
typedef struct _ParagraphsIterator* ParagraphsIteratorRef;
typedef struct _TabStopsIterator* TabStopsIteratorRef;
typedef struct _CharStylesIterator* CharStylesIteratorRef;
typedef struct _ParaStylesIterator* ParaStylesIteratorRef;

// A UTF-16 code unit of the text engine's text.
typedef char16_t ATETextChar;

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
