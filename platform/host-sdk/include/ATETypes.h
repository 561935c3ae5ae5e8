// Opaque references of the host's text-engine objects.
#pragma once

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

}  // namespace ATE
