// Opaque handles and references of host objects. The host owns what they
// point to; the plug-in only passes them back to the suites.
#pragma once

typedef struct _t_AIDocument* AIDocumentHandle;
typedef struct _t_AITool* AIToolHandle;
typedef struct _t_AIMenuItem* AIMenuItemHandle;
typedef struct __AIFontKey* AIFontKey;
typedef struct _t_AIArray* AIArrayRef;
typedef struct _t_AIDictionary* AIDictionaryRef;
typedef struct _t_AIEntry* AIEntryRef;
typedef struct _t_AIUID* AIUIDRef;
typedef struct _t_AILayer* AILayerHandle;
typedef struct _t_AIArt* AIArtHandle;
typedef struct _t_AIDocumentView* AIDocumentViewHandle;
typedef struct _t_AIArtboardList* AIArtboardListRef;
typedef struct _t_AIMenuGroup* AIMenuGroup;
typedef struct _t_AIAnnotator* AIAnnotatorHandle;
typedef struct _t_AIArtStyle* AIArtStyleHandle;
typedef struct _t_AIPluginGroup* AIPluginGroupHandle;
typedef struct _t_AICustomColor* AICustomColorHandle;
typedef struct _t_AIGradient* AIGradientHandle;
// Patterns and symbols share one kind of handle.
typedef struct _t_AIPattern* AIPatternHandle;
