// The host's text-engine suites: their names and versions, the tables of the
// suites whose functions the plug-in calls, and the plug-in's pointer to each
// suite, through which the SDK's text classes (IText.h) call it.
//
// Every object suite starts with the same three functions: 0 AddRef and
// 1 Release (their results carry no meaning: the host takes any reference,
// null included) and 2 IsNull, which answers whether the reference stands for
// no object. Every other function takes the object's reference first, then
// its arguments, then its out-parameters, and answers 0 or an error code.
// A reference handed out through an out-parameter carries one reference that
// the receiver owns.
#pragma once

#include "ATETypes.h"
#include "SPTypes.h"

// ATE_SUITE_LIST(X) calls X(Type, "name", version) for every text-engine
// suite, in the order in which the plug-in acquires them. `Type` names the
// suite's table (Type##Suite) and the plug-in's pointer (s##Type).
#define ATE_SUITE_LIST(X)                                                          \
  X(ApplicationPaint, "ATE ApplicationPaint Suite", 1)                             \
  X(ApplicationTextResources, "ATE ApplicationTextResources Suite", 2)             \
  X(ArrayApplicationPaintRef, "ATE ArrayApplicationPaintRef Suite", 1)             \
  X(ArrayArrayReal, "ATE ArrayArrayReal Suite", 1)                                 \
  X(ArrayAutoKernType, "ATE ArrayAutoKernType Suite", 1)                           \
  X(ArrayBaselineDirection, "ATE ArrayBaselineDirection Suite", 1)                 \
  X(ArrayBool, "ATE ArrayBool Suite", 1)                                           \
  X(ArrayBurasagariType, "ATE ArrayBurasagariType Suite", 1)                       \
  X(ArrayComposerEngine, "ATE ArrayComposerEngine Suite", 1)                       \
  X(ArrayDiacVPos, "ATE ArrayDiacVPos Suite", 1)                                   \
  X(ArrayDigitSet, "ATE ArrayDigitSet Suite", 1)                                   \
  X(ArrayDirOverride, "ATE ArrayDirOverride Suite", 1)                             \
  X(ArrayFigureStyle, "ATE ArrayFigureStyle Suite", 1)                             \
  X(ArrayFontBaselineOption, "ATE ArrayFontBaselineOption Suite", 1)               \
  X(ArrayFontCapsOption, "ATE ArrayFontCapsOption Suite", 1)                       \
  X(ArrayFontOpenTypePositionOption, "ATE ArrayFontOpenTypePositionOption Suite", 1) \
  X(ArrayFontRef, "ATE ArrayFontRef Suite", 1)                                     \
  X(ArrayGlyphID, "ATE ArrayGlyphID Suite", 1)                                     \
  X(ArrayInteger, "ATE ArrayInteger Suite", 1)                                     \
  X(ArrayJustificationMethod, "ATE ArrayJustificationMethod Suite", 1)             \
  X(ArrayKashidas, "ATE ArrayKashidas Suite", 1)                                   \
  X(ArrayKashidaWidth, "ATE ArrayKashidaWidth Suite", 1)                           \
  X(ArrayKinsokuRef, "ATE ArrayKinsokuRef Suite", 1)                               \
  X(ArrayLanguage, "ATE ArrayLanguage Suite", 1)                                   \
  X(ArrayLeadingType, "ATE ArrayLeadingType Suite", 1)                             \
  X(ArrayLine, "ATE ArrayLine Suite", 1)                                           \
  X(ArrayLineCapType, "ATE ArrayLineCapType Suite", 1)                             \
  X(ArrayLineJoinType, "ATE ArrayLineJoinType Suite", 1)                           \
  X(ArrayMojiKumiRef, "ATE ArrayMojiKumiRef Suite", 1)                             \
  X(ArrayMojiKumiSetRef, "ATE ArrayMojiKumiSetRef Suite", 1)                       \
  X(ArrayParagraphDirection, "ATE ArrayParagraphDirection Suite", 1)               \
  X(ArrayParagraphJustification, "ATE ArrayParagraphJustification Suite", 1)       \
  X(ArrayPreferredKinsokuOrder, "ATE ArrayPreferredKinsokuOrder Suite", 1)         \
  X(ArrayReal, "ATE ArrayReal Suite", 1)                                           \
  X(ArrayRealMatrix, "ATE ArrayRealMatrix Suite", 1)                               \
  X(ArrayRealPoint, "ATE ArrayRealPoint Suite", 1)                                 \
  X(ArrayStrikethroughPosition, "ATE ArrayStrikethroughPosition Suite", 1)         \
  X(ArrayStyleRunAlignment, "ATE ArrayStyleRunAlignment Suite", 1)                 \
  X(ArrayTabStopsRef, "ATE ArrayTabStopsRef Suite", 1)                             \
  X(ArrayUnderlinePosition, "ATE ArrayUnderlinePosition Suite", 1)                 \
  X(ArrayWariChuJustification, "ATE ArrayWariChuJustification Suite", 1)           \
  X(CharFeatures, "ATE CharFeatures Suite", 103)                                   \
  X(CharInspector, "ATE CharInspector Suite", 103)                                 \
  X(CharStyle, "ATE CharStyle Suite", 1)                                           \
  X(CharStyles, "ATE CharStyles Suite", 1)                                         \
  X(CharStylesIterator, "ATE CharStylesIterator Suite", 1)                         \
  X(CompFont, "ATE CompFont Suite", 1)                                             \
  X(CompFontClass, "ATE CompFontClass Suite", 1)                                   \
  X(CompFontClassSet, "ATE CompFontClassSet Suite", 1)                             \
  X(CompFontComponent, "ATE CompFontComponent Suite", 1)                           \
  X(CompFontSet, "ATE CompFontSet Suite", 1)                                       \
  X(DocumentTextResources, "ATE DocumentTextResources Suite", 102)                 \
  X(Find, "ATE Find Suite", 101)                                                   \
  X(Font, "ATE Font Suite", 1)                                                     \
  X(Glyph, "ATE Glyph Suite", 1)                                                   \
  X(GlyphRun, "ATE GlyphRun Suite", 2)                                             \
  X(GlyphRunsIterator, "ATE GlyphRunsIterator Suite", 1)                           \
  X(Glyphs, "ATE Glyphs Suite", 1)                                                 \
  X(GlyphsIterator, "ATE GlyphsIterator Suite", 1)                                 \
  X(Kinsoku, "ATE Kinsoku Suite", 1)                                               \
  X(KinsokuSet, "ATE KinsokuSet Suite", 1)                                         \
  X(MojiKumi, "ATE MojiKumi Suite", 2)                                             \
  X(MojiKumiSet, "ATE MojiKumiSet Suite", 1)                                       \
  X(ParaFeatures, "ATE ParaFeatures Suite", 102)                                   \
  X(ParaInspector, "ATE ParaInspector Suite", 102)                                 \
  X(ParaStyle, "ATE ParaStyle Suite", 1)                                           \
  X(ParaStyles, "ATE ParaStyles Suite", 1)                                         \
  X(ParaStylesIterator, "ATE ParaStylesIterator Suite", 1)                         \
  X(Paragraph, "ATE Paragraph Suite", 1)                                           \
  X(ParagraphsIterator, "ATE ParagraphsIterator Suite", 1)                         \
  X(Spell, "ATE Spell Suite", 102)                                                 \
  X(Stories, "ATE Stories Suite", 1)                                               \
  X(Story, "ATE Story Suite", 1)                                                   \
  X(TabStop, "ATE TabStop Suite", 1)                                               \
  X(TabStops, "ATE TabStops Suite", 1)                                             \
  X(TabStopsIterator, "ATE TabStopsIterator Suite", 1)                             \
  X(TextFrame, "ATE TextFrame Suite", 102)                                         \
  X(TextFramesIterator, "ATE TextFramesIterator Suite", 1)                         \
  X(TextLine, "ATE TextLine Suite", 2)                                             \
  X(TextLinesIterator, "ATE TextLinesIterator Suite", 1)                           \
  X(TextRange, "ATE TextRange Suite", 2)                                           \
  X(TextRanges, "ATE TextRanges Suite", 2)                                         \
  X(TextRangesIterator, "ATE TextRangesIterator Suite", 1)                         \
  X(TextResources, "ATE TextResources Suite", 1)                                   \
  X(TextRunsIterator, "ATE TextRunsIterator Suite", 1)                             \
  X(VersionInfo, "ATE VersionInfo Suite", 1)                                       \
  X(WordsIterator, "ATE WordsIterator Suite", 1)                                   \
  X(ArrayListStyleRef, "ATE ArrayListStyleRef Suite", 1)                           \
  X(ArrayListStyleSetRef, "ATE ArrayListStyleSetRef Suite", 1)                     \
  X(ListStyle, "ATE ListStyle Suite", 1)                                           \
  X(ListStyleSet, "ATE ListStyleSet Suite", 1)

namespace ATE {

// Every suite's table type; the ones the plug-in calls are defined below.
#define ATE_DECLARE_SUITE_TABLE(Type, name, version) struct Type##Suite;
ATE_SUITE_LIST(ATE_DECLARE_SUITE_TABLE)
#undef ATE_DECLARE_SUITE_TABLE

// Names and versions of the suites whose tables are defined here.
#define kTextFrameSuite "ATE TextFrame Suite"
#define kTextFrameSuiteVersion 102
#define kTextRangeSuite "ATE TextRange Suite"
#define kTextRangeSuiteVersion 2
#define kTextRunsIteratorSuite "ATE TextRunsIterator Suite"
#define kTextRunsIteratorSuiteVersion 1
#define kTextFramesIteratorSuite "ATE TextFramesIterator Suite"
#define kTextFramesIteratorSuiteVersion 1
#define kParagraphSuite "ATE Paragraph Suite"
#define kParagraphSuiteVersion 1
#define kParagraphsIteratorSuite "ATE ParagraphsIterator Suite"
#define kParagraphsIteratorSuiteVersion 1
#define kWordsIteratorSuite "ATE WordsIterator Suite"
#define kWordsIteratorSuiteVersion 1
#define kTextRangesSuite "ATE TextRanges Suite"
#define kTextRangesSuiteVersion 2
#define kTabStopSuite "ATE TabStop Suite"
#define kTabStopSuiteVersion 1
#define kTabStopsSuite "ATE TabStops Suite"
#define kTabStopsSuiteVersion 1
#define kTabStopsIteratorSuite "ATE TabStopsIterator Suite"
#define kTabStopsIteratorSuiteVersion 1
#define kCharStylesSuite "ATE CharStyles Suite"
#define kCharStylesSuiteVersion 1
#define kCharStyleSuite "ATE CharStyle Suite"
#define kCharStyleSuiteVersion 1
#define kCharStylesIteratorSuite "ATE CharStylesIterator Suite"
#define kCharStylesIteratorSuiteVersion 1
#define kParaStylesSuite "ATE ParaStyles Suite"
#define kParaStylesSuiteVersion 1
#define kParaStyleSuite "ATE ParaStyle Suite"
#define kParaStyleSuiteVersion 1
#define kParaStylesIteratorSuite "ATE ParaStylesIterator Suite"
#define kParaStylesIteratorSuiteVersion 1
#define kCharFeaturesSuite "ATE CharFeatures Suite"
#define kCharFeaturesSuiteVersion 103
#define kParaFeaturesSuite "ATE ParaFeatures Suite"
#define kParaFeaturesSuiteVersion 102
#define kApplicationPaintSuite "ATE ApplicationPaint Suite"
#define kApplicationPaintSuiteVersion 1
#define kArrayRealSuite "ATE ArrayReal Suite"
#define kArrayRealSuiteVersion 1
#define kFontSuite "ATE Font Suite"
#define kFontSuiteVersion 1
#define kStorySuite "ATE Story Suite"
#define kStorySuiteVersion 1
#define kStoriesSuite "ATE Stories Suite"
#define kStoriesSuiteVersion 1

// "ATE TextFrame Suite" 102: a text frame, the part of a story that one
// text-frame art shows.
struct TextFrameSuite {
  ATEErr (*AddRef)(TextFrameRef frame);
  ATEErr (*Release)(TextFrameRef frame);
  ATEBool8 (*IsNull)(TextFrameRef frame);
  void* reserved3;
  // Function 4: the frame's text. Without overflow: what the frame shows;
  // with it: for the last frame of its story, also the text that fits no
  // frame (for the other frames the same as without).
  ATEErr (*GetTextRange)(TextFrameRef frame, ATEBool8 includeOverflow, TextRangeRef* range);
};
SP_SUITE_FUNCTION(TextFrameSuite, AddRef, 0);
SP_SUITE_FUNCTION(TextFrameSuite, Release, 1);
SP_SUITE_FUNCTION(TextFrameSuite, IsNull, 2);
SP_SUITE_FUNCTION(TextFrameSuite, GetTextRange, 4);

// "ATE TextRange Suite" 2: a stretch [start, end) of a story's text, in
// UTF-16 units from the start of the story.
struct TextRangeSuite {
  ATEErr (*AddRef)(TextRangeRef range);
  ATEErr (*Release)(TextRangeRef range);
  ATEBool8 (*IsNull)(TextRangeRef range);
  ATEErr (*GetStart)(TextRangeRef range, int32_t* start);
  ATEErr (*SetStart)(TextRangeRef range, int32_t start);
  ATEErr (*GetEnd)(TextRangeRef range, int32_t* end);
  ATEErr (*SetEnd)(TextRangeRef range, int32_t end);
  // Function 7: the number of characters (UTF-16 units) of the range.
  ATEErr (*GetSize)(TextRangeRef range, int32_t* size);
  // Function 8: the story the range belongs to.
  ATEErr (*GetStory)(TextRangeRef range, StoryRef* story);
  // Function 9: the parts of the document's text selection inside the
  // range, as a new set.
  ATEErr (*GetTextSelection)(TextRangeRef range, TextRangesRef* selection);
  // Function 10: an iterator over the frames whose shown text the range
  // touches, first to last.
  ATEErr (*GetTextFrames)(TextRangeRef range, TextFramesIteratorRef* frames);
  // Function 11: an iterator over the paragraphs that the range touches.
  ATEErr (*GetParagraphs)(TextRangeRef range, ParagraphsIteratorRef* paragraphs);
  // Function 12: an iterator over the words of the range.
  ATEErr (*GetWords)(TextRangeRef range, WordsIteratorRef* words);
  // Function 13: an iterator over the runs of uniform attributes in the range.
  ATEErr (*GetTextRuns)(TextRangeRef range, TextRunsIteratorRef* runs);
  // Functions 14 and 15: a new character (paragraph) inspector of the range.
  ATEErr (*GetCharInspector)(TextRangeRef range, CharInspectorRef* inspector);
  ATEErr (*GetParaInspector)(TextRangeRef range, ParaInspectorRef* inspector);
  // Functions 16 and 17: the document's named character (paragraph) styles,
  // as a new list that shows them all.
  ATEErr (*GetNamedCharStyles)(TextRangeRef range, CharStylesRef* styles);
  ATEErr (*GetNamedParaStyles)(TextRangeRef range, ParaStylesRef* styles);
  // Functions 18 and 19: apply the document's named character or paragraph
  // style of that zero-terminated name; `applied` tells whether it has one.
  ATEErr (*SetNamedCharStyle)(TextRangeRef range, const ATETextChar* name, ATEBool8* applied);
  ATEErr (*SetNamedParaStyle)(TextRangeRef range, const ATETextChar* name, ATEBool8* applied);
  // Functions 20 and 21: back to "Normal".
  ATEErr (*ClearNamedCharStyle)(TextRangeRef range);
  ATEErr (*ClearNamedParaStyle)(TextRangeRef range);
  // Function 22: a new set of the effective character attributes that are
  // the same over the whole range.
  ATEErr (*GetUniqueCharFeatures)(TextRangeRef range, CharFeaturesRef* features);
  // Function 23: the same for the paragraph attributes of the paragraphs
  // that the range touches.
  ATEErr (*GetUniqueParaFeatures)(TextRangeRef range, ParaFeaturesRef* features);
  // Functions 24 and 25: whether any character or paragraph of the range
  // has local attributes.
  ATEErr (*HasLocalCharFeatures)(TextRangeRef range, ATEBool8* has);
  ATEErr (*HasLocalParaFeatures)(TextRangeRef range, ATEBool8* has);
  // Function 26: a new set of the local character attributes that are the
  // same over the whole range.
  ATEErr (*GetUniqueLocalCharFeatures)(TextRangeRef range, CharFeaturesRef* features);
  ATEErr (*GetUniqueLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef* features);
  // Function 28: the set's attributes become each character's local ones;
  // function 29 adds them to each character's local ones, replacing those
  // it assigns too.
  ATEErr (*SetLocalCharFeatures)(TextRangeRef range, CharFeaturesRef features);
  ATEErr (*ReplaceOrAddLocalCharFeatures)(TextRangeRef range, CharFeaturesRef features);
  // Function 30: clears the local character attributes of the range.
  ATEErr (*ClearLocalCharFeatures)(TextRangeRef range);
  // Functions 31 and 32: functions 28 and 29 for the paragraphs that the
  // range touches.
  ATEErr (*SetLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef features);
  ATEErr (*ReplaceOrAddLocalParaFeatures)(TextRangeRef range, ParaFeaturesRef features);
  // Function 33: clears the local paragraph attributes of its paragraphs.
  ATEErr (*ClearLocalParaFeatures)(TextRangeRef range);
  // Function 34: moves the range into another story, offsets kept (brought
  // within that story's text).
  ATEErr (*SetStory)(TextRangeRef range, StoryRef story);
  // Function 35: both offsets at once.
  ATEErr (*SetRange)(TextRangeRef range, int32_t start, int32_t end);
  // Function 36: collapses the range onto its start (0) or its end (1).
  ATEErr (*Collapse)(TextRangeRef range, int32_t direction);
  // Function 37: moves both offsets by `units`, within the story; answers
  // how far they moved.
  ATEErr (*Move)(TextRangeRef range, int32_t units, int32_t* moved);
  // Function 38: a new range over the same stretch, independent of this one.
  ATEErr (*Clone)(TextRangeRef range, TextRangeRef* clone);
  // Functions 39 and 40: insert text (length -1: up to its zero unit)
  // before or after the range, which grows over it.
  ATEErr (*InsertBefore)(TextRangeRef range, const ATETextChar* text, int32_t length);
  ATEErr (*InsertAfter)(TextRangeRef range, const ATETextChar* text, int32_t length);
  // Functions 41 and 42: insert another range's text, with its attributes.
  ATEErr (*InsertRangeBefore)(TextRangeRef range, TextRangeRef other);
  ATEErr (*InsertRangeAfter)(TextRangeRef range, TextRangeRef other);
  // Function 43: writes at most `most` units of the range's text; answers
  // how many it wrote.
  ATEErr (*GetContents)(TextRangeRef range, ATETextChar* text, int32_t most, int32_t* written);
  void* reserved44[2];
  // Function 46: selects the range in its document, added to the text
  // selection or in place of it.
  ATEErr (*Select)(TextRangeRef range, ATEBool8 addToSelection);
  void* reserved47;
  // Function 48: 0 upper, 1 lower, 2 title, 3 sentence case.
  ATEErr (*ChangeCase)(TextRangeRef range, int32_t caseChange);
  void* reserved49;
  // Function 50: fits its one-line paragraphs to their frames' width.
  ATEErr (*FitHeadlines)(TextRangeRef range);
  // Function 51: removes the range's text.
  ATEErr (*Remove)(TextRangeRef range);
};
SP_SUITE_FUNCTION(TextRangeSuite, AddRef, 0);
SP_SUITE_FUNCTION(TextRangeSuite, Release, 1);
SP_SUITE_FUNCTION(TextRangeSuite, IsNull, 2);
SP_SUITE_FUNCTION(TextRangeSuite, GetStart, 3);
SP_SUITE_FUNCTION(TextRangeSuite, SetStart, 4);
SP_SUITE_FUNCTION(TextRangeSuite, GetEnd, 5);
SP_SUITE_FUNCTION(TextRangeSuite, SetEnd, 6);
SP_SUITE_FUNCTION(TextRangeSuite, GetSize, 7);
SP_SUITE_FUNCTION(TextRangeSuite, GetStory, 8);
SP_SUITE_FUNCTION(TextRangeSuite, GetTextSelection, 9);
SP_SUITE_FUNCTION(TextRangeSuite, GetTextFrames, 10);
SP_SUITE_FUNCTION(TextRangeSuite, GetParagraphs, 11);
SP_SUITE_FUNCTION(TextRangeSuite, GetWords, 12);
SP_SUITE_FUNCTION(TextRangeSuite, GetTextRuns, 13);
SP_SUITE_FUNCTION(TextRangeSuite, GetCharInspector, 14);
SP_SUITE_FUNCTION(TextRangeSuite, GetParaInspector, 15);
SP_SUITE_FUNCTION(TextRangeSuite, GetNamedCharStyles, 16);
SP_SUITE_FUNCTION(TextRangeSuite, GetNamedParaStyles, 17);
SP_SUITE_FUNCTION(TextRangeSuite, SetNamedCharStyle, 18);
SP_SUITE_FUNCTION(TextRangeSuite, SetNamedParaStyle, 19);
SP_SUITE_FUNCTION(TextRangeSuite, ClearNamedCharStyle, 20);
SP_SUITE_FUNCTION(TextRangeSuite, ClearNamedParaStyle, 21);
SP_SUITE_FUNCTION(TextRangeSuite, GetUniqueCharFeatures, 22);
SP_SUITE_FUNCTION(TextRangeSuite, GetUniqueParaFeatures, 23);
SP_SUITE_FUNCTION(TextRangeSuite, HasLocalCharFeatures, 24);
SP_SUITE_FUNCTION(TextRangeSuite, HasLocalParaFeatures, 25);
SP_SUITE_FUNCTION(TextRangeSuite, GetUniqueLocalCharFeatures, 26);
SP_SUITE_FUNCTION(TextRangeSuite, GetUniqueLocalParaFeatures, 27);
SP_SUITE_FUNCTION(TextRangeSuite, SetLocalCharFeatures, 28);
SP_SUITE_FUNCTION(TextRangeSuite, ReplaceOrAddLocalCharFeatures, 29);
SP_SUITE_FUNCTION(TextRangeSuite, ClearLocalCharFeatures, 30);
SP_SUITE_FUNCTION(TextRangeSuite, SetLocalParaFeatures, 31);
SP_SUITE_FUNCTION(TextRangeSuite, ReplaceOrAddLocalParaFeatures, 32);
SP_SUITE_FUNCTION(TextRangeSuite, ClearLocalParaFeatures, 33);
SP_SUITE_FUNCTION(TextRangeSuite, SetStory, 34);
SP_SUITE_FUNCTION(TextRangeSuite, SetRange, 35);
SP_SUITE_FUNCTION(TextRangeSuite, Collapse, 36);
SP_SUITE_FUNCTION(TextRangeSuite, Move, 37);
SP_SUITE_FUNCTION(TextRangeSuite, Clone, 38);
SP_SUITE_FUNCTION(TextRangeSuite, InsertBefore, 39);
SP_SUITE_FUNCTION(TextRangeSuite, InsertAfter, 40);
SP_SUITE_FUNCTION(TextRangeSuite, InsertRangeBefore, 41);
SP_SUITE_FUNCTION(TextRangeSuite, InsertRangeAfter, 42);
SP_SUITE_FUNCTION(TextRangeSuite, GetContents, 43);
SP_SUITE_FUNCTION(TextRangeSuite, Select, 46);
SP_SUITE_FUNCTION(TextRangeSuite, ChangeCase, 48);
SP_SUITE_FUNCTION(TextRangeSuite, FitHeadlines, 50);
SP_SUITE_FUNCTION(TextRangeSuite, Remove, 51);

// "ATE TextFramesIterator Suite" 1: walks a list of text frames.
struct TextFramesIteratorSuite {
  ATEErr (*AddRef)(TextFramesIteratorRef frames);
  ATEErr (*Release)(TextFramesIteratorRef frames);
  ATEBool8 (*IsNull)(TextFramesIteratorRef frames);
  void* reserved3;
  // Function 4: whether the iterator stands on a frame.
  ATEErr (*IsNotDone)(TextFramesIteratorRef frames, ATEBool8* notDone);
  void* reserved5[2];
  // Function 7: moves to the next frame.
  ATEErr (*Next)(TextFramesIteratorRef frames);
  void* reserved8;
  // Function 9: the frame the iterator stands on.
  ATEErr (*Item)(TextFramesIteratorRef frames, TextFrameRef* frame);
};
SP_SUITE_FUNCTION(TextFramesIteratorSuite, AddRef, 0);
SP_SUITE_FUNCTION(TextFramesIteratorSuite, Release, 1);
SP_SUITE_FUNCTION(TextFramesIteratorSuite, IsNull, 2);
SP_SUITE_FUNCTION(TextFramesIteratorSuite, IsNotDone, 4);
SP_SUITE_FUNCTION(TextFramesIteratorSuite, Next, 7);
SP_SUITE_FUNCTION(TextFramesIteratorSuite, Item, 9);

// "ATE TextRunsIterator Suite" 1: walks the runs of a range, each a range.
struct TextRunsIteratorSuite {
  ATEErr (*AddRef)(TextRunsIteratorRef runs);
  ATEErr (*Release)(TextRunsIteratorRef runs);
  ATEBool8 (*IsNull)(TextRunsIteratorRef runs);
  void* reserved3;
  // Function 4: whether the iterator stands on a run.
  ATEErr (*IsNotDone)(TextRunsIteratorRef runs, ATEBool8* notDone);
  void* reserved5[4];
  // Function 9: moves to the next run.
  ATEErr (*Next)(TextRunsIteratorRef runs);
  // Function 10: the run the iterator stands on.
  ATEErr (*Item)(TextRunsIteratorRef runs, TextRangeRef* run);
};
SP_SUITE_FUNCTION(TextRunsIteratorSuite, AddRef, 0);
SP_SUITE_FUNCTION(TextRunsIteratorSuite, Release, 1);
SP_SUITE_FUNCTION(TextRunsIteratorSuite, IsNull, 2);
SP_SUITE_FUNCTION(TextRunsIteratorSuite, IsNotDone, 4);
SP_SUITE_FUNCTION(TextRunsIteratorSuite, Next, 9);
SP_SUITE_FUNCTION(TextRunsIteratorSuite, Item, 10);

// "ATE Paragraph Suite" 1: one paragraph of a story, its break included.
struct ParagraphSuite {
  ATEErr (*AddRef)(ParagraphRef paragraph);
  ATEErr (*Release)(ParagraphRef paragraph);
  ATEBool8 (*IsNull)(ParagraphRef paragraph);
  // Function 3: the length in UTF-16 units, its break included.
  ATEErr (*GetLength)(ParagraphRef paragraph, int32_t* length);
  // Function 4: the story the paragraph belongs to.
  ATEErr (*GetStory)(ParagraphRef paragraph, StoryRef* story);
  // Function 5: the paragraph's text as a new range.
  ATEErr (*GetTextRange)(ParagraphRef paragraph, TextRangeRef* range);
  // Function 6: the paragraph's text as a new set of one range; function 7
  // the parts of the document's text selection inside the paragraph.
  ATEErr (*GetTextRanges)(ParagraphRef paragraph, TextRangesRef* ranges);
  ATEErr (*GetTextSelection)(ParagraphRef paragraph, TextRangesRef* selection);
  // Function 8: an iterator over the paragraph's words.
  ATEErr (*GetWordsIterator)(ParagraphRef paragraph, WordsIteratorRef* words);
  void* reserved9[2];
  // Function 11: writes at most `most` units of the paragraph's text;
  // answers how many it wrote.
  ATEErr (*GetContents)(ParagraphRef paragraph, ATETextChar* text, int32_t most, int32_t* written);
};
SP_SUITE_FUNCTION(ParagraphSuite, AddRef, 0);
SP_SUITE_FUNCTION(ParagraphSuite, Release, 1);
SP_SUITE_FUNCTION(ParagraphSuite, IsNull, 2);
SP_SUITE_FUNCTION(ParagraphSuite, GetLength, 3);
SP_SUITE_FUNCTION(ParagraphSuite, GetStory, 4);
SP_SUITE_FUNCTION(ParagraphSuite, GetTextRange, 5);
SP_SUITE_FUNCTION(ParagraphSuite, GetTextRanges, 6);
SP_SUITE_FUNCTION(ParagraphSuite, GetTextSelection, 7);
SP_SUITE_FUNCTION(ParagraphSuite, GetWordsIterator, 8);
SP_SUITE_FUNCTION(ParagraphSuite, GetContents, 11);

// "ATE ParagraphsIterator Suite" 1: walks paragraphs.
struct ParagraphsIteratorSuite {
  ATEErr (*AddRef)(ParagraphsIteratorRef paragraphs);
  ATEErr (*Release)(ParagraphsIteratorRef paragraphs);
  ATEBool8 (*IsNull)(ParagraphsIteratorRef paragraphs);
  void* reserved3[2];
  // Function 5: whether the iterator stands on a paragraph.
  ATEErr (*IsNotDone)(ParagraphsIteratorRef paragraphs, ATEBool8* notDone);
  void* reserved6[3];
  // Function 9: moves to the next paragraph.
  ATEErr (*Next)(ParagraphsIteratorRef paragraphs);
  // Function 10: the paragraph the iterator stands on.
  ATEErr (*Item)(ParagraphsIteratorRef paragraphs, ParagraphRef* paragraph);
};
SP_SUITE_FUNCTION(ParagraphsIteratorSuite, AddRef, 0);
SP_SUITE_FUNCTION(ParagraphsIteratorSuite, Release, 1);
SP_SUITE_FUNCTION(ParagraphsIteratorSuite, IsNull, 2);
SP_SUITE_FUNCTION(ParagraphsIteratorSuite, IsNotDone, 5);
SP_SUITE_FUNCTION(ParagraphsIteratorSuite, Next, 9);
SP_SUITE_FUNCTION(ParagraphsIteratorSuite, Item, 10);

// "ATE WordsIterator Suite" 1: walks words, each a range: a longest stretch
// without white space or line breaks (its punctuation stays with it).
struct WordsIteratorSuite {
  ATEErr (*AddRef)(WordsIteratorRef words);
  ATEErr (*Release)(WordsIteratorRef words);
  ATEBool8 (*IsNull)(WordsIteratorRef words);
  // Function 3: a new iterator over the words of a range set's ranges, in
  // the direction given (1: forward).
  ATEErr (*Initialize)(TextRangesRef ranges, int32_t direction, WordsIteratorRef* words);
  // Function 4: whether the iterator stands on a word.
  ATEErr (*IsNotDone)(WordsIteratorRef words, ATEBool8* notDone);
  void* reserved5[4];
  // Function 9: moves to the next word.
  ATEErr (*Next)(WordsIteratorRef words);
  // Function 10: the word the iterator stands on, as a new range.
  ATEErr (*Item)(WordsIteratorRef words, TextRangeRef* word);
};
SP_SUITE_FUNCTION(WordsIteratorSuite, AddRef, 0);
SP_SUITE_FUNCTION(WordsIteratorSuite, Release, 1);
SP_SUITE_FUNCTION(WordsIteratorSuite, IsNull, 2);
SP_SUITE_FUNCTION(WordsIteratorSuite, Initialize, 3);
SP_SUITE_FUNCTION(WordsIteratorSuite, IsNotDone, 4);
SP_SUITE_FUNCTION(WordsIteratorSuite, Next, 9);
SP_SUITE_FUNCTION(WordsIteratorSuite, Item, 10);

// "ATE TextRanges Suite" 2: a set of ranges, each held with a reference of
// the set's own.
struct TextRangesSuite {
  ATEErr (*AddRef)(TextRangesRef ranges);
  ATEErr (*Release)(TextRangesRef ranges);
  ATEBool8 (*IsNull)(TextRangesRef ranges);
  // Function 3: a new, empty set.
  ATEErr (*Initialize)(TextRangesRef* ranges);
  // Function 4: the number of ranges.
  ATEErr (*GetSize)(TextRangesRef ranges, int32_t* size);
  void* reserved5[2];
  // Function 7: the parts of the document's text selection inside the
  // set's ranges, as a new set.
  ATEErr (*GetTextSelection)(TextRangesRef ranges, TextRangesRef* selection);
  // Functions 8, 9 and 10: the paragraphs, words and runs of the ranges, one
  // range after another.
  ATEErr (*GetParagraphs)(TextRangesRef ranges, ParagraphsIteratorRef* paragraphs);
  ATEErr (*GetWords)(TextRangesRef ranges, WordsIteratorRef* words);
  ATEErr (*GetTextRuns)(TextRangesRef ranges, TextRunsIteratorRef* runs);
  // Functions 11 and 12: a new character (paragraph) inspector of the ranges.
  ATEErr (*GetCharInspector)(TextRangesRef ranges, CharInspectorRef* inspector);
  ATEErr (*GetParaInspector)(TextRangesRef ranges, ParaInspectorRef* inspector);
  // Functions 13 and 14: the ranges back to "Normal".
  ATEErr (*ClearNamedCharStyle)(TextRangesRef ranges);
  ATEErr (*ClearNamedParaStyle)(TextRangesRef ranges);
  // Function 15: a new set of the effective character attributes that are
  // the same over every range.
  ATEErr (*GetUniqueCharFeatures)(TextRangesRef ranges, CharFeaturesRef* features);
  // Function 16: the same for the paragraph attributes.
  ATEErr (*GetUniqueParaFeatures)(TextRangesRef ranges, ParaFeaturesRef* features);
  // Functions 17 and 18: whether any character or paragraph of the ranges
  // has local attributes.
  ATEErr (*HasLocalCharFeatures)(TextRangesRef ranges, ATEBool8* has);
  ATEErr (*HasLocalParaFeatures)(TextRangesRef ranges, ATEBool8* has);
  // Function 19: the local character attributes that are the same over every
  // range; functions 21 and 22 set them and add to them, as the text range's
  // functions 28 and 29 do.
  ATEErr (*GetUniqueLocalCharFeatures)(TextRangesRef ranges, CharFeaturesRef* features);
  ATEErr (*GetUniqueLocalParaFeatures)(TextRangesRef ranges, ParaFeaturesRef* features);
  ATEErr (*SetLocalCharFeatures)(TextRangesRef ranges, CharFeaturesRef features);
  ATEErr (*ReplaceOrAddLocalCharFeatures)(TextRangesRef ranges, CharFeaturesRef features);
  // Function 23: clears the local character attributes of the ranges.
  ATEErr (*ClearLocalCharFeatures)(TextRangesRef ranges);
  // Functions 24 and 25: functions 21 and 22 for the paragraph attributes.
  ATEErr (*SetLocalParaFeatures)(TextRangesRef ranges, ParaFeaturesRef features);
  ATEErr (*ReplaceOrAddLocalParaFeatures)(TextRangesRef ranges, ParaFeaturesRef features);
  // Function 26: clears the local paragraph attributes of their paragraphs.
  ATEErr (*ClearLocalParaFeatures)(TextRangesRef ranges);
  // Function 27: selects the ranges, added to the text selection or in
  // place of it; function 28 takes them out of the selection.
  ATEErr (*Select)(TextRangesRef ranges, ATEBool8 addToSelection);
  ATEErr (*DeSelect)(TextRangesRef ranges);
  // Function 29: writes at most `most` units of the ranges' texts, one after
  // another; answers how many it wrote.
  ATEErr (*GetContents)(TextRangesRef ranges, ATETextChar* text, int32_t most, int32_t* written);
  void* reserved30;
  // Function 31: 0 upper, 1 lower, 2 title, 3 sentence case.
  ATEErr (*ChangeCase)(TextRangesRef ranges, int32_t caseChange);
  void* reserved32;
  // Function 33: adds a range to the set.
  ATEErr (*Add)(TextRangesRef ranges, TextRangeRef range);
  // Function 34: the range at an index (the same range object while it lives).
  ATEErr (*Item)(TextRangesRef ranges, int32_t index, TextRangeRef* range);
  // Function 35: removes every range; function 36 the one at an index.
  ATEErr (*RemoveAll)(TextRangesRef ranges);
  ATEErr (*Remove)(TextRangesRef ranges, int32_t index);
};
SP_SUITE_FUNCTION(TextRangesSuite, AddRef, 0);
SP_SUITE_FUNCTION(TextRangesSuite, Release, 1);
SP_SUITE_FUNCTION(TextRangesSuite, IsNull, 2);
SP_SUITE_FUNCTION(TextRangesSuite, Initialize, 3);
SP_SUITE_FUNCTION(TextRangesSuite, GetSize, 4);
SP_SUITE_FUNCTION(TextRangesSuite, GetTextSelection, 7);
SP_SUITE_FUNCTION(TextRangesSuite, GetParagraphs, 8);
SP_SUITE_FUNCTION(TextRangesSuite, GetWords, 9);
SP_SUITE_FUNCTION(TextRangesSuite, GetTextRuns, 10);
SP_SUITE_FUNCTION(TextRangesSuite, GetCharInspector, 11);
SP_SUITE_FUNCTION(TextRangesSuite, GetParaInspector, 12);
SP_SUITE_FUNCTION(TextRangesSuite, ClearNamedCharStyle, 13);
SP_SUITE_FUNCTION(TextRangesSuite, ClearNamedParaStyle, 14);
SP_SUITE_FUNCTION(TextRangesSuite, GetUniqueCharFeatures, 15);
SP_SUITE_FUNCTION(TextRangesSuite, GetUniqueParaFeatures, 16);
SP_SUITE_FUNCTION(TextRangesSuite, HasLocalCharFeatures, 17);
SP_SUITE_FUNCTION(TextRangesSuite, HasLocalParaFeatures, 18);
SP_SUITE_FUNCTION(TextRangesSuite, GetUniqueLocalCharFeatures, 19);
SP_SUITE_FUNCTION(TextRangesSuite, GetUniqueLocalParaFeatures, 20);
SP_SUITE_FUNCTION(TextRangesSuite, SetLocalCharFeatures, 21);
SP_SUITE_FUNCTION(TextRangesSuite, ReplaceOrAddLocalCharFeatures, 22);
SP_SUITE_FUNCTION(TextRangesSuite, ClearLocalCharFeatures, 23);
SP_SUITE_FUNCTION(TextRangesSuite, SetLocalParaFeatures, 24);
SP_SUITE_FUNCTION(TextRangesSuite, ReplaceOrAddLocalParaFeatures, 25);
SP_SUITE_FUNCTION(TextRangesSuite, ClearLocalParaFeatures, 26);
SP_SUITE_FUNCTION(TextRangesSuite, Select, 27);
SP_SUITE_FUNCTION(TextRangesSuite, DeSelect, 28);
SP_SUITE_FUNCTION(TextRangesSuite, GetContents, 29);
SP_SUITE_FUNCTION(TextRangesSuite, ChangeCase, 31);
SP_SUITE_FUNCTION(TextRangesSuite, Add, 33);
SP_SUITE_FUNCTION(TextRangesSuite, Item, 34);
SP_SUITE_FUNCTION(TextRangesSuite, RemoveAll, 35);
SP_SUITE_FUNCTION(TextRangesSuite, Remove, 36);

// "ATE TabStop Suite" 1: one stop of a tab ruler.
struct TabStopSuite {
  ATEErr (*AddRef)(TabStopRef stop);
  ATEErr (*Release)(TabStopRef stop);
  ATEBool8 (*IsNull)(TabStopRef stop);
  // Function 3: a new stop: left, at 0, no leader, decimal character ".".
  ATEErr (*Initialize)(TabStopRef* stop);
  // Functions 4 and 5: the type, 0 left, 1 centre, 2 right, 3 decimal.
  ATEErr (*GetTabType)(TabStopRef stop, int32_t* type);
  ATEErr (*SetTabType)(TabStopRef stop, int32_t type);
  // Functions 6 and 7: the position, in points.
  ATEErr (*GetPosition)(TabStopRef stop, float* position);
  ATEErr (*SetPosition)(TabStopRef stop, float position);
  // Function 8: whether the stop has a leader.
  ATEErr (*HasLeader)(TabStopRef stop, ATEBool8* has);
  // Function 9: writes at most `most` units of the leader; answers how many.
  ATEErr (*GetLeader)(TabStopRef stop, ATETextChar* leader, int32_t most, int32_t* written);
  // Function 10: the leader, up to its zero unit.
  ATEErr (*SetLeader)(TabStopRef stop, const ATETextChar* leader);
  // Functions 11 and 12: the decimal character, one unit.
  ATEErr (*GetDecimalCharacter)(TabStopRef stop, ATETextChar* character);
  ATEErr (*SetDecimalCharacter)(TabStopRef stop, ATETextChar character);
};
SP_SUITE_FUNCTION(TabStopSuite, AddRef, 0);
SP_SUITE_FUNCTION(TabStopSuite, Release, 1);
SP_SUITE_FUNCTION(TabStopSuite, IsNull, 2);
SP_SUITE_FUNCTION(TabStopSuite, Initialize, 3);
SP_SUITE_FUNCTION(TabStopSuite, GetTabType, 4);
SP_SUITE_FUNCTION(TabStopSuite, SetTabType, 5);
SP_SUITE_FUNCTION(TabStopSuite, GetPosition, 6);
SP_SUITE_FUNCTION(TabStopSuite, SetPosition, 7);
SP_SUITE_FUNCTION(TabStopSuite, HasLeader, 8);
SP_SUITE_FUNCTION(TabStopSuite, GetLeader, 9);
SP_SUITE_FUNCTION(TabStopSuite, SetLeader, 10);
SP_SUITE_FUNCTION(TabStopSuite, GetDecimalCharacter, 11);
SP_SUITE_FUNCTION(TabStopSuite, SetDecimalCharacter, 12);

// "ATE TabStops Suite" 1: a tab ruler, its stops in position order, each
// held with a reference of the list's own.
struct TabStopsSuite {
  ATEErr (*AddRef)(TabStopsRef stops);
  ATEErr (*Release)(TabStopsRef stops);
  ATEBool8 (*IsNull)(TabStopsRef stops);
  // Function 3: a new, empty list.
  ATEErr (*Initialize)(TabStopsRef* stops);
  // Function 4: the number of stops.
  ATEErr (*GetSize)(TabStopsRef stops, int32_t* size);
  void* reserved5[2];
  // Function 7: replaces the stop at the same position, or inserts the stop
  // in position order.
  ATEErr (*ReplaceOrAdd)(TabStopsRef stops, TabStopRef stop);
  // Function 8: the stop at an index (the same stop object while it lives).
  ATEErr (*Item)(TabStopsRef stops, int32_t index, TabStopRef* stop);
  // Function 9: removes the stop at an index; function 10 every stop.
  ATEErr (*Remove)(TabStopsRef stops, int32_t index);
  ATEErr (*RemoveAll)(TabStopsRef stops);
};
SP_SUITE_FUNCTION(TabStopsSuite, AddRef, 0);
SP_SUITE_FUNCTION(TabStopsSuite, Release, 1);
SP_SUITE_FUNCTION(TabStopsSuite, IsNull, 2);
SP_SUITE_FUNCTION(TabStopsSuite, Initialize, 3);
SP_SUITE_FUNCTION(TabStopsSuite, GetSize, 4);
SP_SUITE_FUNCTION(TabStopsSuite, ReplaceOrAdd, 7);
SP_SUITE_FUNCTION(TabStopsSuite, Item, 8);
SP_SUITE_FUNCTION(TabStopsSuite, Remove, 9);
SP_SUITE_FUNCTION(TabStopsSuite, RemoveAll, 10);

// "ATE TabStopsIterator Suite" 1: walks the stops of a list.
struct TabStopsIteratorSuite {
  ATEErr (*AddRef)(TabStopsIteratorRef stops);
  ATEErr (*Release)(TabStopsIteratorRef stops);
  ATEBool8 (*IsNull)(TabStopsIteratorRef stops);
  // Function 3: a new iterator over a list, in a direction (1: forward).
  ATEErr (*Initialize)(TabStopsRef list, int32_t direction, TabStopsIteratorRef* stops);
  // Function 4: whether the iterator stands on a stop.
  ATEErr (*IsNotDone)(TabStopsIteratorRef stops, ATEBool8* notDone);
  // Function 5: moves to the next stop.
  ATEErr (*Next)(TabStopsIteratorRef stops);
  // Function 6: the stop the iterator stands on.
  ATEErr (*Item)(TabStopsIteratorRef stops, TabStopRef* stop);
};
SP_SUITE_FUNCTION(TabStopsIteratorSuite, AddRef, 0);
SP_SUITE_FUNCTION(TabStopsIteratorSuite, Release, 1);
SP_SUITE_FUNCTION(TabStopsIteratorSuite, IsNull, 2);
SP_SUITE_FUNCTION(TabStopsIteratorSuite, Initialize, 3);
SP_SUITE_FUNCTION(TabStopsIteratorSuite, IsNotDone, 4);
SP_SUITE_FUNCTION(TabStopsIteratorSuite, Next, 5);
SP_SUITE_FUNCTION(TabStopsIteratorSuite, Item, 6);

// "ATE Story Suite" 1: one flow of text through a text frame or a chain of
// threaded frames. Kerning types: 0 none, 1 metric, 2 optical, 3 metric for
// Roman text only; kerning values are thousandths of the character's size.
struct StorySuite {
  ATEErr (*AddRef)(StoryRef story);
  ATEErr (*Release)(StoryRef story);
  ATEBool8 (*IsNull)(StoryRef story);
  // Function 3: the story's place among its document's stories; -1 for a
  // story in no frame.
  ATEErr (*GetIndex)(StoryRef story, int32_t* index);
  // Function 4: the number of characters (UTF-16 units).
  ATEErr (*GetSize)(StoryRef story, int32_t* size);
  // Function 5: the stories of the story's document.
  ATEErr (*GetStories)(StoryRef story, StoriesRef* stories);
  // Function 6: the whole text as a new range.
  ATEErr (*GetTextRange)(StoryRef story, TextRangeRef* range);
  // Function 7: the parts of the document's text selection inside the
  // story, as a new set.
  ATEErr (*GetTextSelection)(StoryRef story, TextRangesRef* selection);
  // Functions 8, 9 and 10: iterators over the paragraphs, words and runs.
  ATEErr (*GetParagraphs)(StoryRef story, ParagraphsIteratorRef* paragraphs);
  ATEErr (*GetWords)(StoryRef story, WordsIteratorRef* words);
  ATEErr (*GetTextRuns)(StoryRef story, TextRunsIteratorRef* runs);
  // Function 11: an iterator over the story's frames, first to last.
  ATEErr (*GetTextFrames)(StoryRef story, TextFramesIteratorRef* frames);
  // Function 12: the frame at an index; null past the last one.
  ATEErr (*GetFrame)(StoryRef story, int32_t index, TextFrameRef* frame);
  // Function 13: the automatic kerning type of a range's characters.
  ATEErr (*SetKernForSelection)(StoryRef story, TextRangeRef range, int32_t type);
  // Function 14: the manual kerning after the character at an index.
  ATEErr (*SetKernAtChar)(StoryRef story, int32_t index, int32_t value);
  // Function 15: the kerning type and manual kerning of a range's first
  // character.
  ATEErr (*GetKern)(StoryRef story, TextRangeRef range, int32_t* type, int32_t* value);
  // Function 16: the kerning type and manual kerning of the character at an
  // index.
  ATEErr (*GetKernAtChar)(StoryRef story, int32_t index, int32_t* type, int32_t* value);
  // Function 17: a new range over [start, end) of the story.
  ATEErr (*GetTextRangeOf)(StoryRef story, int32_t start, int32_t end, TextRangeRef* range);
  void* reserved18;
  // Function 19: a copy of the text and its attributes, in no frame.
  ATEErr (*Duplicate)(StoryRef story, StoryRef* duplicate);
  // Functions 20 and 21: while suspended (as often as resumed), the frames
  // keep what they showed; resuming lays the story out again.
  ATEErr (*SuspendReflow)(StoryRef story);
  ATEErr (*ResumeReflow)(StoryRef story);
};
SP_SUITE_FUNCTION(StorySuite, AddRef, 0);
SP_SUITE_FUNCTION(StorySuite, Release, 1);
SP_SUITE_FUNCTION(StorySuite, IsNull, 2);
SP_SUITE_FUNCTION(StorySuite, GetIndex, 3);
SP_SUITE_FUNCTION(StorySuite, GetSize, 4);
SP_SUITE_FUNCTION(StorySuite, GetStories, 5);
SP_SUITE_FUNCTION(StorySuite, GetTextRange, 6);
SP_SUITE_FUNCTION(StorySuite, GetTextSelection, 7);
SP_SUITE_FUNCTION(StorySuite, GetParagraphs, 8);
SP_SUITE_FUNCTION(StorySuite, GetWords, 9);
SP_SUITE_FUNCTION(StorySuite, GetTextRuns, 10);
SP_SUITE_FUNCTION(StorySuite, GetTextFrames, 11);
SP_SUITE_FUNCTION(StorySuite, GetFrame, 12);
SP_SUITE_FUNCTION(StorySuite, SetKernForSelection, 13);
SP_SUITE_FUNCTION(StorySuite, SetKernAtChar, 14);
SP_SUITE_FUNCTION(StorySuite, GetKern, 15);
SP_SUITE_FUNCTION(StorySuite, GetKernAtChar, 16);
SP_SUITE_FUNCTION(StorySuite, GetTextRangeOf, 17);
SP_SUITE_FUNCTION(StorySuite, Duplicate, 19);
SP_SUITE_FUNCTION(StorySuite, SuspendReflow, 20);
SP_SUITE_FUNCTION(StorySuite, ResumeReflow, 21);

// "ATE Stories Suite" 1: the stories of a document, in the order of their
// first frames, and its text focus.
struct StoriesSuite {
  ATEErr (*AddRef)(StoriesRef stories);
  ATEErr (*Release)(StoriesRef stories);
  ATEBool8 (*IsNull)(StoriesRef stories);
  // Function 3: the number of stories.
  ATEErr (*GetSize)(StoriesRef stories, int32_t* size);
  void* reserved4[2];
  // Functions 6 to 9: whether a story has the text focus, that story (null
  // for none), giving it to a story and taking it away.
  ATEErr (*HasFocus)(StoriesRef stories, ATEBool8* has);
  ATEErr (*GetFocus)(StoriesRef stories, StoryRef* story);
  ATEErr (*SetFocus)(StoriesRef stories, StoryRef story);
  ATEErr (*LoseFocus)(StoriesRef stories);
  // Function 10: a new set of one range per story, its whole text; function
  // 11 the document's text selection.
  ATEErr (*GetTextRanges)(StoriesRef stories, TextRangesRef* ranges);
  ATEErr (*GetTextSelection)(StoriesRef stories, TextRangesRef* selection);
  // Functions 12, 13 and 14: iterators over the paragraphs, words and runs
  // of every story, one story after another.
  ATEErr (*GetParagraphs)(StoriesRef stories, ParagraphsIteratorRef* paragraphs);
  ATEErr (*GetWords)(StoriesRef stories, WordsIteratorRef* words);
  ATEErr (*GetTextRuns)(StoriesRef stories, TextRunsIteratorRef* runs);
  void* reserved15;
  // Function 16: the story at an index.
  ATEErr (*Item)(StoriesRef stories, int32_t index, StoryRef* story);
  // Functions 17 and 18: suspend and resume the reflow of every story.
  ATEErr (*SuspendAllReflow)(StoriesRef stories);
  ATEErr (*ResumeAllReflow)(StoriesRef stories);
};
SP_SUITE_FUNCTION(StoriesSuite, AddRef, 0);
SP_SUITE_FUNCTION(StoriesSuite, Release, 1);
SP_SUITE_FUNCTION(StoriesSuite, IsNull, 2);
SP_SUITE_FUNCTION(StoriesSuite, GetSize, 3);
SP_SUITE_FUNCTION(StoriesSuite, HasFocus, 6);
SP_SUITE_FUNCTION(StoriesSuite, GetFocus, 7);
SP_SUITE_FUNCTION(StoriesSuite, SetFocus, 8);
SP_SUITE_FUNCTION(StoriesSuite, LoseFocus, 9);
SP_SUITE_FUNCTION(StoriesSuite, GetTextRanges, 10);
SP_SUITE_FUNCTION(StoriesSuite, GetTextSelection, 11);
SP_SUITE_FUNCTION(StoriesSuite, GetParagraphs, 12);
SP_SUITE_FUNCTION(StoriesSuite, GetWords, 13);
SP_SUITE_FUNCTION(StoriesSuite, GetTextRuns, 14);
SP_SUITE_FUNCTION(StoriesSuite, Item, 16);
SP_SUITE_FUNCTION(StoriesSuite, SuspendAllReflow, 17);
SP_SUITE_FUNCTION(StoriesSuite, ResumeAllReflow, 18);

// "ATE ApplicationPaint Suite" 1: a paint of text (fill or stroke), which
// "AIATE Paint Suite" turns into a host colour record and back.
struct ApplicationPaintSuite {
  ATEErr (*AddRef)(ApplicationPaintRef paint);
  ATEErr (*Release)(ApplicationPaintRef paint);
  ATEBool8 (*IsNull)(ApplicationPaintRef paint);
};
SP_SUITE_FUNCTION(ApplicationPaintSuite, AddRef, 0);
SP_SUITE_FUNCTION(ApplicationPaintSuite, Release, 1);
SP_SUITE_FUNCTION(ApplicationPaintSuite, IsNull, 2);

// "ATE ArrayReal Suite" 1: an array of single-precision reals.
struct ArrayRealSuite {
  ATEErr (*AddRef)(ArrayRealRef array);
  ATEErr (*Release)(ArrayRealRef array);
  ATEBool8 (*IsNull)(ArrayRealRef array);
  // Function 3: the number of items; function 6 the item at an index.
  ATEErr (*GetSize)(ArrayRealRef array, int32_t* size);
  void* reserved4[2];
  ATEErr (*GetItem)(ArrayRealRef array, int32_t index, float* item);
};
SP_SUITE_FUNCTION(ArrayRealSuite, AddRef, 0);
SP_SUITE_FUNCTION(ArrayRealSuite, Release, 1);
SP_SUITE_FUNCTION(ArrayRealSuite, IsNull, 2);
SP_SUITE_FUNCTION(ArrayRealSuite, GetSize, 3);
SP_SUITE_FUNCTION(ArrayRealSuite, GetItem, 6);

// "ATE Font Suite" 1: a font of the text engine; "AI Font Suite" gives the
// one of a host font key (counted) and the key of one.
struct FontSuite {
  ATEErr (*AddRef)(FontRef font);
  ATEErr (*Release)(FontRef font);
  ATEBool8 (*IsNull)(FontRef font);
};
SP_SUITE_FUNCTION(FontSuite, AddRef, 0);
SP_SUITE_FUNCTION(FontSuite, Release, 1);
SP_SUITE_FUNCTION(FontSuite, IsNull, 2);

// "ATE CharFeatures Suite" 103: a set of character attributes, each assigned
// or not. A set is a value: changing it changes no text until it is applied.
// Every attribute has a getter (whether it is assigned, and its value: the
// host's default for a plain attribute that is not assigned), a setter and a
// clearer. Reals are single precision; enumerations and languages are the
// host's values; the character rotation is in degrees.
struct CharFeaturesSuite {
  ATEErr (*AddRef)(CharFeaturesRef features);
  ATEErr (*Release)(CharFeaturesRef features);
  ATEBool8 (*IsNull)(CharFeaturesRef features);
  // Function 3: a new, empty set; function 4 an independent copy.
  ATEErr (*Initialize)(CharFeaturesRef* features);
  ATEErr (*Clone)(CharFeaturesRef features, CharFeaturesRef* clone);
  ATEErr (*GetFont)(CharFeaturesRef features, ATEBool8* isAssigned, FontRef* value);
  ATEErr (*GetFontSize)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetHorizontalScale)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetVerticalScale)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetAutoLeading)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetLeading)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetTracking)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetBaselineShift)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetCharacterRotation)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetAutoKernType)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetFontCapsOption)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetFontBaselineOption)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetFontOpenTypePositionOption)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetStrikethroughPosition)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetUnderlinePosition)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetUnderlineOffset)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetLigature)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetDiscretionaryLigatures)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetContextualLigatures)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetAlternateLigatures)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetOldStyle)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetFractions)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetOrdinals)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetSwash)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetTitling)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetConnectionForms)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetStylisticAlternates)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  void* reserved32;
  ATEErr (*GetOrnaments)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetFigureStyle)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  void* reserved35[5];
  ATEErr (*GetLanguage)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  void* reserved41[17];
  ATEErr (*GetNoBreak)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetFillColor)(CharFeaturesRef features, ATEBool8* isAssigned, ApplicationPaintRef* value);
  ATEErr (*GetStrokeColor)(CharFeaturesRef features, ATEBool8* isAssigned, ApplicationPaintRef* value);
  ATEErr (*GetFill)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetStroke)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetFillFirst)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetFillOverPrint)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetStrokeOverPrint)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetLineCap)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetLineJoin)(CharFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetLineWidth)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMiterLimit)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetLineDashOffset)(CharFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetLineDashArray)(CharFeaturesRef features, ATEBool8* isAssigned, ArrayRealRef* value);
  void* reserved72[11];
  ATEErr (*SetFont)(CharFeaturesRef features, FontRef value);
  ATEErr (*SetFontSize)(CharFeaturesRef features, float value);
  ATEErr (*SetHorizontalScale)(CharFeaturesRef features, float value);
  ATEErr (*SetVerticalScale)(CharFeaturesRef features, float value);
  ATEErr (*SetAutoLeading)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetLeading)(CharFeaturesRef features, float value);
  ATEErr (*SetTracking)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetBaselineShift)(CharFeaturesRef features, float value);
  ATEErr (*SetCharacterRotation)(CharFeaturesRef features, float value);
  ATEErr (*SetAutoKernType)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetFontCapsOption)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetFontBaselineOption)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetFontOpenTypePositionOption)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetStrikethroughPosition)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetUnderlinePosition)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetUnderlineOffset)(CharFeaturesRef features, float value);
  ATEErr (*SetLigature)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetDiscretionaryLigatures)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetContextualLigatures)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetAlternateLigatures)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetOldStyle)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetFractions)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetOrdinals)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetSwash)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetTitling)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetConnectionForms)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetStylisticAlternates)(CharFeaturesRef features, ATEBool8 value);
  void* reserved110;
  ATEErr (*SetOrnaments)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetFigureStyle)(CharFeaturesRef features, int32_t value);
  void* reserved113[5];
  ATEErr (*SetLanguage)(CharFeaturesRef features, int32_t value);
  void* reserved119[17];
  ATEErr (*SetNoBreak)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetFillColor)(CharFeaturesRef features, ApplicationPaintRef value);
  ATEErr (*SetStrokeColor)(CharFeaturesRef features, ApplicationPaintRef value);
  ATEErr (*SetFill)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetStroke)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetFillFirst)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetFillOverPrint)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetStrokeOverPrint)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetLineCap)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetLineJoin)(CharFeaturesRef features, int32_t value);
  ATEErr (*SetLineWidth)(CharFeaturesRef features, float value);
  ATEErr (*SetMiterLimit)(CharFeaturesRef features, float value);
  ATEErr (*SetLineDashOffset)(CharFeaturesRef features, float value);
  ATEErr (*SetLineDashArray)(CharFeaturesRef features, ArrayRealRef value);
  void* reserved150[11];
  ATEErr (*ClearFont)(CharFeaturesRef features);
  ATEErr (*ClearFontSize)(CharFeaturesRef features);
  ATEErr (*ClearHorizontalScale)(CharFeaturesRef features);
  ATEErr (*ClearVerticalScale)(CharFeaturesRef features);
  ATEErr (*ClearAutoLeading)(CharFeaturesRef features);
  ATEErr (*ClearLeading)(CharFeaturesRef features);
  ATEErr (*ClearTracking)(CharFeaturesRef features);
  ATEErr (*ClearBaselineShift)(CharFeaturesRef features);
  ATEErr (*ClearCharacterRotation)(CharFeaturesRef features);
  ATEErr (*ClearAutoKernType)(CharFeaturesRef features);
  ATEErr (*ClearFontCapsOption)(CharFeaturesRef features);
  ATEErr (*ClearFontBaselineOption)(CharFeaturesRef features);
  ATEErr (*ClearFontOpenTypePositionOption)(CharFeaturesRef features);
  ATEErr (*ClearStrikethroughPosition)(CharFeaturesRef features);
  ATEErr (*ClearUnderlinePosition)(CharFeaturesRef features);
  ATEErr (*ClearUnderlineOffset)(CharFeaturesRef features);
  ATEErr (*ClearLigature)(CharFeaturesRef features);
  ATEErr (*ClearDiscretionaryLigatures)(CharFeaturesRef features);
  ATEErr (*ClearContextualLigatures)(CharFeaturesRef features);
  ATEErr (*ClearAlternateLigatures)(CharFeaturesRef features);
  ATEErr (*ClearOldStyle)(CharFeaturesRef features);
  ATEErr (*ClearFractions)(CharFeaturesRef features);
  ATEErr (*ClearOrdinals)(CharFeaturesRef features);
  ATEErr (*ClearSwash)(CharFeaturesRef features);
  ATEErr (*ClearTitling)(CharFeaturesRef features);
  ATEErr (*ClearConnectionForms)(CharFeaturesRef features);
  ATEErr (*ClearStylisticAlternates)(CharFeaturesRef features);
  void* reserved188;
  ATEErr (*ClearOrnaments)(CharFeaturesRef features);
  ATEErr (*ClearFigureStyle)(CharFeaturesRef features);
  void* reserved191[5];
  ATEErr (*ClearLanguage)(CharFeaturesRef features);
  void* reserved197[14];
  ATEErr (*ClearNoBreak)(CharFeaturesRef features);
  ATEErr (*ClearFillColor)(CharFeaturesRef features);
  ATEErr (*ClearStrokeColor)(CharFeaturesRef features);
  ATEErr (*ClearFill)(CharFeaturesRef features);
  ATEErr (*ClearStroke)(CharFeaturesRef features);
  ATEErr (*ClearFillFirst)(CharFeaturesRef features);
  ATEErr (*ClearFillOverPrint)(CharFeaturesRef features);
  ATEErr (*ClearStrokeOverPrint)(CharFeaturesRef features);
  ATEErr (*ClearLineCap)(CharFeaturesRef features);
  ATEErr (*ClearLineJoin)(CharFeaturesRef features);
  ATEErr (*ClearLineWidth)(CharFeaturesRef features);
  ATEErr (*ClearMiterLimit)(CharFeaturesRef features);
  ATEErr (*ClearLineDashOffset)(CharFeaturesRef features);
  ATEErr (*ClearLineDashArray)(CharFeaturesRef features);
  void* reserved225[16];
  ATEErr (*GetFillVisible)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetStrokeVisible)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*SetFillVisible)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*SetStrokeVisible)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*ClearFillVisible)(CharFeaturesRef features);
  ATEErr (*ClearStrokeVisible)(CharFeaturesRef features);
  ATEErr (*GetFillBackgroundColor)(CharFeaturesRef features, ATEBool8* isAssigned, ApplicationPaintRef* value);
  ATEErr (*GetFillBackground)(CharFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*SetFillBackgroundColor)(CharFeaturesRef features, ApplicationPaintRef value);
  ATEErr (*SetFillBackground)(CharFeaturesRef features, ATEBool8 value);
  ATEErr (*ClearFillBackgroundColor)(CharFeaturesRef features);
  ATEErr (*ClearFillBackground)(CharFeaturesRef features);
};
SP_SUITE_FUNCTION(CharFeaturesSuite, AddRef, 0);
SP_SUITE_FUNCTION(CharFeaturesSuite, Release, 1);
SP_SUITE_FUNCTION(CharFeaturesSuite, IsNull, 2);
SP_SUITE_FUNCTION(CharFeaturesSuite, Initialize, 3);
SP_SUITE_FUNCTION(CharFeaturesSuite, Clone, 4);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFont, 5);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFont, 83);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFont, 161);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFontSize, 6);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFontSize, 84);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFontSize, 162);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetHorizontalScale, 7);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetHorizontalScale, 85);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearHorizontalScale, 163);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetVerticalScale, 8);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetVerticalScale, 86);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearVerticalScale, 164);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetAutoLeading, 9);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetAutoLeading, 87);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearAutoLeading, 165);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLeading, 10);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLeading, 88);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLeading, 166);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetTracking, 11);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetTracking, 89);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearTracking, 167);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetBaselineShift, 12);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetBaselineShift, 90);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearBaselineShift, 168);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetCharacterRotation, 13);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetCharacterRotation, 91);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearCharacterRotation, 169);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetAutoKernType, 14);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetAutoKernType, 92);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearAutoKernType, 170);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFontCapsOption, 15);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFontCapsOption, 93);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFontCapsOption, 171);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFontBaselineOption, 16);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFontBaselineOption, 94);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFontBaselineOption, 172);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFontOpenTypePositionOption, 17);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFontOpenTypePositionOption, 95);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFontOpenTypePositionOption, 173);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetStrikethroughPosition, 18);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetStrikethroughPosition, 96);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearStrikethroughPosition, 174);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetUnderlinePosition, 19);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetUnderlinePosition, 97);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearUnderlinePosition, 175);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetUnderlineOffset, 20);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetUnderlineOffset, 98);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearUnderlineOffset, 176);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLigature, 21);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLigature, 99);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLigature, 177);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetDiscretionaryLigatures, 22);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetDiscretionaryLigatures, 100);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearDiscretionaryLigatures, 178);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetContextualLigatures, 23);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetContextualLigatures, 101);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearContextualLigatures, 179);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetAlternateLigatures, 24);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetAlternateLigatures, 102);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearAlternateLigatures, 180);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetOldStyle, 25);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetOldStyle, 103);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearOldStyle, 181);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFractions, 26);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFractions, 104);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFractions, 182);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetOrdinals, 27);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetOrdinals, 105);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearOrdinals, 183);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetSwash, 28);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetSwash, 106);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearSwash, 184);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetTitling, 29);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetTitling, 107);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearTitling, 185);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetConnectionForms, 30);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetConnectionForms, 108);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearConnectionForms, 186);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetStylisticAlternates, 31);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetStylisticAlternates, 109);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearStylisticAlternates, 187);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetOrnaments, 33);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetOrnaments, 111);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearOrnaments, 189);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFigureStyle, 34);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFigureStyle, 112);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFigureStyle, 190);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetNoBreak, 58);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetNoBreak, 136);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearNoBreak, 211);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFillColor, 59);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFillColor, 137);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFillColor, 212);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFill, 61);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFill, 139);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFill, 214);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFillVisible, 241);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFillVisible, 243);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFillVisible, 245);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetStrokeColor, 60);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetStrokeColor, 138);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearStrokeColor, 213);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetStroke, 62);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetStroke, 140);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearStroke, 215);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetStrokeVisible, 242);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetStrokeVisible, 244);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearStrokeVisible, 246);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFillFirst, 63);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFillFirst, 141);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFillFirst, 216);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFillOverPrint, 64);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFillOverPrint, 142);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFillOverPrint, 217);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetStrokeOverPrint, 65);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetStrokeOverPrint, 143);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearStrokeOverPrint, 218);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFillBackgroundColor, 247);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFillBackgroundColor, 249);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFillBackgroundColor, 251);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetFillBackground, 248);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetFillBackground, 250);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearFillBackground, 252);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLineCap, 66);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLineCap, 144);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLineCap, 219);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLineJoin, 67);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLineJoin, 145);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLineJoin, 220);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLineWidth, 68);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLineWidth, 146);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLineWidth, 221);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetMiterLimit, 69);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetMiterLimit, 147);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearMiterLimit, 222);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLineDashOffset, 70);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLineDashOffset, 148);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLineDashOffset, 223);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLineDashArray, 71);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLineDashArray, 149);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLineDashArray, 224);
SP_SUITE_FUNCTION(CharFeaturesSuite, GetLanguage, 40);
SP_SUITE_FUNCTION(CharFeaturesSuite, SetLanguage, 118);
SP_SUITE_FUNCTION(CharFeaturesSuite, ClearLanguage, 196);

// "ATE ParaFeatures Suite" 102: a set of paragraph attributes, each assigned
// or not, as "ATE CharFeatures Suite" keeps character attributes. The
// spacing and scaling groups keep their values in the order desired,
// maximum, minimum, and each has one clearer for all three.
struct ParaFeaturesSuite {
  ATEErr (*AddRef)(ParaFeaturesRef features);
  ATEErr (*Release)(ParaFeaturesRef features);
  ATEBool8 (*IsNull)(ParaFeaturesRef features);
  // Function 3: a new, empty set; function 4 an independent copy.
  ATEErr (*Initialize)(ParaFeaturesRef* features);
  ATEErr (*Clone)(ParaFeaturesRef features, ParaFeaturesRef* clone);
  ATEErr (*GetJustification)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetFirstLineIndent)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetStartIndent)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetEndIndent)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetSpaceBefore)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetSpaceAfter)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetAutoHyphenate)(ParaFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetHyphenatedWordSize)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetPreHyphenSize)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetPostHyphenSize)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetConsecutiveHyphenLimit)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetHyphenationZone)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetHyphenateCapitalized)(ParaFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetHyphenationPreference)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetDesiredWordSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMaxWordSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMinWordSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetDesiredLetterSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMaxLetterSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMinLetterSpacing)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetDesiredGlyphScaling)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMaxGlyphScaling)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetMinGlyphScaling)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetSingleWordJustification)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetAutoLeadingPercentage)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  ATEErr (*GetLeadingType)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*GetTabStops)(ParaFeaturesRef features, ATEBool8* isAssigned, TabStopsRef* value);
  ATEErr (*GetDefaultTabWidth)(ParaFeaturesRef features, ATEBool8* isAssigned, float* value);
  void* reserved33[10];
  ATEErr (*GetEveryLineComposer)(ParaFeaturesRef features, ATEBool8* isAssigned, ATEBool8* value);
  ATEErr (*GetDefaultCharFeatures)(ParaFeaturesRef features, ATEBool8* isAssigned, CharFeaturesRef* value);
  void* reserved45[3];
  ATEErr (*SetJustification)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetFirstLineIndent)(ParaFeaturesRef features, float value);
  ATEErr (*SetStartIndent)(ParaFeaturesRef features, float value);
  ATEErr (*SetEndIndent)(ParaFeaturesRef features, float value);
  ATEErr (*SetSpaceBefore)(ParaFeaturesRef features, float value);
  ATEErr (*SetSpaceAfter)(ParaFeaturesRef features, float value);
  ATEErr (*SetAutoHyphenate)(ParaFeaturesRef features, ATEBool8 value);
  ATEErr (*SetHyphenatedWordSize)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetPreHyphenSize)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetPostHyphenSize)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetConsecutiveHyphenLimit)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetHyphenationZone)(ParaFeaturesRef features, float value);
  ATEErr (*SetHyphenateCapitalized)(ParaFeaturesRef features, ATEBool8 value);
  ATEErr (*SetHyphenationPreference)(ParaFeaturesRef features, float value);
  ATEErr (*SetDesiredWordSpacing)(ParaFeaturesRef features, float value);
  ATEErr (*SetMaxWordSpacing)(ParaFeaturesRef features, float value);
  ATEErr (*SetMinWordSpacing)(ParaFeaturesRef features, float value);
  ATEErr (*SetDesiredLetterSpacing)(ParaFeaturesRef features, float value);
  ATEErr (*SetMaxLetterSpacing)(ParaFeaturesRef features, float value);
  ATEErr (*SetMinLetterSpacing)(ParaFeaturesRef features, float value);
  ATEErr (*SetDesiredGlyphScaling)(ParaFeaturesRef features, float value);
  ATEErr (*SetMaxGlyphScaling)(ParaFeaturesRef features, float value);
  ATEErr (*SetMinGlyphScaling)(ParaFeaturesRef features, float value);
  ATEErr (*SetSingleWordJustification)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetAutoLeadingPercentage)(ParaFeaturesRef features, float value);
  ATEErr (*SetLeadingType)(ParaFeaturesRef features, int32_t value);
  ATEErr (*SetTabStops)(ParaFeaturesRef features, TabStopsRef value);
  ATEErr (*SetDefaultTabWidth)(ParaFeaturesRef features, float value);
  void* reserved76[10];
  ATEErr (*SetEveryLineComposer)(ParaFeaturesRef features, ATEBool8 value);
  ATEErr (*SetDefaultCharFeatures)(ParaFeaturesRef features, CharFeaturesRef value);
  void* reserved88[3];
  ATEErr (*ClearJustification)(ParaFeaturesRef features);
  ATEErr (*ClearFirstLineIndent)(ParaFeaturesRef features);
  ATEErr (*ClearStartIndent)(ParaFeaturesRef features);
  ATEErr (*ClearEndIndent)(ParaFeaturesRef features);
  ATEErr (*ClearSpaceBefore)(ParaFeaturesRef features);
  ATEErr (*ClearSpaceAfter)(ParaFeaturesRef features);
  ATEErr (*ClearAutoHyphenate)(ParaFeaturesRef features);
  ATEErr (*ClearHyphenatedWordSize)(ParaFeaturesRef features);
  ATEErr (*ClearPreHyphenSize)(ParaFeaturesRef features);
  ATEErr (*ClearPostHyphenSize)(ParaFeaturesRef features);
  ATEErr (*ClearConsecutiveHyphenLimit)(ParaFeaturesRef features);
  ATEErr (*ClearHyphenationZone)(ParaFeaturesRef features);
  ATEErr (*ClearHyphenateCapitalized)(ParaFeaturesRef features);
  ATEErr (*ClearHyphenationPreference)(ParaFeaturesRef features);
  ATEErr (*ClearWordSpacing)(ParaFeaturesRef features);
  ATEErr (*ClearLetterSpacing)(ParaFeaturesRef features);
  ATEErr (*ClearGlyphScaling)(ParaFeaturesRef features);
  ATEErr (*ClearSingleWordJustification)(ParaFeaturesRef features);
  ATEErr (*ClearAutoLeadingPercentage)(ParaFeaturesRef features);
  ATEErr (*ClearLeadingType)(ParaFeaturesRef features);
  ATEErr (*ClearTabStops)(ParaFeaturesRef features);
  void* reserved112[9];
  ATEErr (*ClearEveryLineComposer)(ParaFeaturesRef features);
  ATEErr (*ClearDefaultCharFeatures)(ParaFeaturesRef features);
  void* reserved123[8];
  ATEErr (*GetComposerEngine)(ParaFeaturesRef features, ATEBool8* isAssigned, int32_t* value);
  ATEErr (*SetComposerEngine)(ParaFeaturesRef features, int32_t value);
  ATEErr (*ClearComposerEngine)(ParaFeaturesRef features);
};
SP_SUITE_FUNCTION(ParaFeaturesSuite, AddRef, 0);
SP_SUITE_FUNCTION(ParaFeaturesSuite, Release, 1);
SP_SUITE_FUNCTION(ParaFeaturesSuite, IsNull, 2);
SP_SUITE_FUNCTION(ParaFeaturesSuite, Initialize, 3);
SP_SUITE_FUNCTION(ParaFeaturesSuite, Clone, 4);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetJustification, 5);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetJustification, 48);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetFirstLineIndent, 6);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetFirstLineIndent, 49);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetStartIndent, 7);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetStartIndent, 50);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetEndIndent, 8);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetEndIndent, 51);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetSpaceBefore, 9);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetSpaceBefore, 52);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetSpaceAfter, 10);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetSpaceAfter, 53);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetAutoHyphenate, 11);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetAutoHyphenate, 54);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetHyphenatedWordSize, 12);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetHyphenatedWordSize, 55);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetPreHyphenSize, 13);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetPreHyphenSize, 56);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetPostHyphenSize, 14);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetPostHyphenSize, 57);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetConsecutiveHyphenLimit, 15);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetConsecutiveHyphenLimit, 58);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetHyphenationZone, 16);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetHyphenationZone, 59);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetHyphenateCapitalized, 17);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetHyphenateCapitalized, 60);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetHyphenationPreference, 18);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetHyphenationPreference, 61);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetDesiredWordSpacing, 19);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetDesiredWordSpacing, 62);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetMinWordSpacing, 21);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetMinWordSpacing, 64);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetMaxWordSpacing, 20);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetMaxWordSpacing, 63);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetDesiredLetterSpacing, 22);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetDesiredLetterSpacing, 65);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetMinLetterSpacing, 24);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetMinLetterSpacing, 67);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetMaxLetterSpacing, 23);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetMaxLetterSpacing, 66);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetDesiredGlyphScaling, 25);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetDesiredGlyphScaling, 68);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetMinGlyphScaling, 27);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetMinGlyphScaling, 70);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetMaxGlyphScaling, 26);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetMaxGlyphScaling, 69);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetSingleWordJustification, 28);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetSingleWordJustification, 71);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetAutoLeadingPercentage, 29);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetAutoLeadingPercentage, 72);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetLeadingType, 30);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetLeadingType, 73);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetTabStops, 31);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetTabStops, 74);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetDefaultTabWidth, 32);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetDefaultTabWidth, 75);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetEveryLineComposer, 43);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetEveryLineComposer, 86);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetDefaultCharFeatures, 44);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetDefaultCharFeatures, 87);
SP_SUITE_FUNCTION(ParaFeaturesSuite, GetComposerEngine, 131);
SP_SUITE_FUNCTION(ParaFeaturesSuite, SetComposerEngine, 132);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearJustification, 91);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearFirstLineIndent, 92);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearStartIndent, 93);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearEndIndent, 94);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearSpaceBefore, 95);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearSpaceAfter, 96);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearAutoHyphenate, 97);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearHyphenatedWordSize, 98);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearPreHyphenSize, 99);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearPostHyphenSize, 100);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearConsecutiveHyphenLimit, 101);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearHyphenationZone, 102);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearHyphenateCapitalized, 103);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearHyphenationPreference, 104);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearWordSpacing, 105);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearLetterSpacing, 106);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearGlyphScaling, 107);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearSingleWordJustification, 108);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearAutoLeadingPercentage, 109);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearLeadingType, 110);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearTabStops, 111);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearEveryLineComposer, 121);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearDefaultCharFeatures, 122);
SP_SUITE_FUNCTION(ParaFeaturesSuite, ClearComposerEngine, 133);

// The arrays of the inspectors: each "ATE Array<Kind> Suite" 1 counts its
// items (function 3) and gives the one at an index (function 6); an item that
// is an object (a paint, a font, an inner array) comes with one reference for
// the receiver.
#define ATE_ARRAY_SUITE(Kind, T)                                      \
  struct Array##Kind##Suite {                                            \
    ATEErr (*AddRef)(Array##Kind##Ref array);                            \
    ATEErr (*Release)(Array##Kind##Ref array);                           \
    ATEBool8 (*IsNull)(Array##Kind##Ref array);                          \
    ATEErr (*GetSize)(Array##Kind##Ref array, int32_t* size);            \
    void* reserved4[2];                                                  \
    ATEErr (*GetItem)(Array##Kind##Ref array, int32_t index, T* item);    \
  };                                                                     \
  SP_SUITE_FUNCTION(Array##Kind##Suite, AddRef, 0);                      \
  SP_SUITE_FUNCTION(Array##Kind##Suite, Release, 1);                     \
  SP_SUITE_FUNCTION(Array##Kind##Suite, IsNull, 2);                      \
  SP_SUITE_FUNCTION(Array##Kind##Suite, GetSize, 3);                     \
  SP_SUITE_FUNCTION(Array##Kind##Suite, GetItem, 6);
ATE_ARRAY_SUITE(Bool, ATEBool8)
ATE_ARRAY_SUITE(Integer, int32_t)
ATE_ARRAY_SUITE(FontCapsOption, int32_t)
ATE_ARRAY_SUITE(FontBaselineOption, int32_t)
ATE_ARRAY_SUITE(FontOpenTypePositionOption, int32_t)
ATE_ARRAY_SUITE(StrikethroughPosition, int32_t)
ATE_ARRAY_SUITE(UnderlinePosition, int32_t)
ATE_ARRAY_SUITE(FigureStyle, int32_t)
ATE_ARRAY_SUITE(LineCapType, int32_t)
ATE_ARRAY_SUITE(LineJoinType, int32_t)
ATE_ARRAY_SUITE(ParagraphJustification, int32_t)
ATE_ARRAY_SUITE(LeadingType, int32_t)
ATE_ARRAY_SUITE(ComposerEngine, int32_t)
ATE_ARRAY_SUITE(ApplicationPaintRef, ApplicationPaintRef)
ATE_ARRAY_SUITE(FontRef, FontRef)
ATE_ARRAY_SUITE(ArrayReal, ArrayRealRef)
#undef ATE_ARRAY_SUITE

// "ATE CharInspector Suite" 103: the values that each character attribute
// takes over some text: per attribute a new array of its distinct effective
// values, in the order in which they first come.
struct CharInspectorSuite {
  ATEErr (*AddRef)(CharInspectorRef inspector);
  ATEErr (*Release)(CharInspectorRef inspector);
  ATEBool8 (*IsNull)(CharInspectorRef inspector);
  // Function 3: a new inspector of no text.
  ATEErr (*Initialize)(CharInspectorRef* inspector);
  ATEErr (*GetFont)(CharInspectorRef inspector, ArrayFontRefRef* values);
  ATEErr (*GetFontSize)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetHorizontalScale)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetVerticalScale)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetSyntheticBold)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetSyntheticItalic)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetAutoLeading)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetLeading)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetTracking)(CharInspectorRef inspector, ArrayIntegerRef* values);
  ATEErr (*GetBaselineShift)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetCharacterRotation)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetFontCapsOption)(CharInspectorRef inspector, ArrayFontCapsOptionRef* values);
  ATEErr (*GetFontBaselineOption)(CharInspectorRef inspector, ArrayFontBaselineOptionRef* values);
  ATEErr (*GetFontOpenTypePositionOption)(CharInspectorRef inspector, ArrayFontOpenTypePositionOptionRef* values);
  ATEErr (*GetStrikethroughPosition)(CharInspectorRef inspector, ArrayStrikethroughPositionRef* values);
  ATEErr (*GetUnderlinePosition)(CharInspectorRef inspector, ArrayUnderlinePositionRef* values);
  ATEErr (*GetUnderlineOffset)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetLigature)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetDiscretionaryLigatures)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetContextualLigatures)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetAlternateLigatures)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetOldStyle)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetFractions)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetOrdinals)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetSwash)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetTitling)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetConnectionForms)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetStylisticAlternates)(CharInspectorRef inspector, ArrayBoolRef* values);
  void* reserved32;
  ATEErr (*GetOrnaments)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetFigureStyle)(CharInspectorRef inspector, ArrayFigureStyleRef* values);
  void* reserved35[22];
  ATEErr (*GetNoBreak)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetFillColor)(CharInspectorRef inspector, ArrayApplicationPaintRefRef* values);
  ATEErr (*GetStrokeColor)(CharInspectorRef inspector, ArrayApplicationPaintRefRef* values);
  ATEErr (*GetFill)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetStroke)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetFillFirst)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetFillOverPrint)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetStrokeOverPrint)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetLineCap)(CharInspectorRef inspector, ArrayLineCapTypeRef* values);
  ATEErr (*GetLineJoin)(CharInspectorRef inspector, ArrayLineJoinTypeRef* values);
  ATEErr (*GetLineWidth)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMiterLimit)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetLineDashOffset)(CharInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetLineDashArray)(CharInspectorRef inspector, ArrayArrayRealRef* values);
  void* reserved71[11];
  ATEErr (*GetFillVisible)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetStrokeVisible)(CharInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetFillBackgroundColor)(CharInspectorRef inspector, ArrayApplicationPaintRefRef* values);
  ATEErr (*GetFillBackground)(CharInspectorRef inspector, ArrayBoolRef* values);
};
SP_SUITE_FUNCTION(CharInspectorSuite, AddRef, 0);
SP_SUITE_FUNCTION(CharInspectorSuite, Release, 1);
SP_SUITE_FUNCTION(CharInspectorSuite, IsNull, 2);
SP_SUITE_FUNCTION(CharInspectorSuite, Initialize, 3);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFont, 4);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFontSize, 5);
SP_SUITE_FUNCTION(CharInspectorSuite, GetHorizontalScale, 6);
SP_SUITE_FUNCTION(CharInspectorSuite, GetVerticalScale, 7);
SP_SUITE_FUNCTION(CharInspectorSuite, GetSyntheticBold, 8);
SP_SUITE_FUNCTION(CharInspectorSuite, GetSyntheticItalic, 9);
SP_SUITE_FUNCTION(CharInspectorSuite, GetAutoLeading, 10);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLeading, 11);
SP_SUITE_FUNCTION(CharInspectorSuite, GetTracking, 12);
SP_SUITE_FUNCTION(CharInspectorSuite, GetBaselineShift, 13);
SP_SUITE_FUNCTION(CharInspectorSuite, GetCharacterRotation, 14);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFontCapsOption, 15);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFontBaselineOption, 16);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFontOpenTypePositionOption, 17);
SP_SUITE_FUNCTION(CharInspectorSuite, GetStrikethroughPosition, 18);
SP_SUITE_FUNCTION(CharInspectorSuite, GetUnderlinePosition, 19);
SP_SUITE_FUNCTION(CharInspectorSuite, GetUnderlineOffset, 20);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLigature, 21);
SP_SUITE_FUNCTION(CharInspectorSuite, GetDiscretionaryLigatures, 22);
SP_SUITE_FUNCTION(CharInspectorSuite, GetContextualLigatures, 23);
SP_SUITE_FUNCTION(CharInspectorSuite, GetAlternateLigatures, 24);
SP_SUITE_FUNCTION(CharInspectorSuite, GetOldStyle, 25);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFractions, 26);
SP_SUITE_FUNCTION(CharInspectorSuite, GetOrdinals, 27);
SP_SUITE_FUNCTION(CharInspectorSuite, GetSwash, 28);
SP_SUITE_FUNCTION(CharInspectorSuite, GetTitling, 29);
SP_SUITE_FUNCTION(CharInspectorSuite, GetConnectionForms, 30);
SP_SUITE_FUNCTION(CharInspectorSuite, GetStylisticAlternates, 31);
SP_SUITE_FUNCTION(CharInspectorSuite, GetOrnaments, 33);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFigureStyle, 34);
SP_SUITE_FUNCTION(CharInspectorSuite, GetNoBreak, 57);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFill, 60);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFillVisible, 82);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFillColor, 58);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFillFirst, 62);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFillOverPrint, 63);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFillBackground, 85);
SP_SUITE_FUNCTION(CharInspectorSuite, GetFillBackgroundColor, 84);
SP_SUITE_FUNCTION(CharInspectorSuite, GetStroke, 61);
SP_SUITE_FUNCTION(CharInspectorSuite, GetStrokeVisible, 83);
SP_SUITE_FUNCTION(CharInspectorSuite, GetStrokeColor, 59);
SP_SUITE_FUNCTION(CharInspectorSuite, GetStrokeOverPrint, 64);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLineCap, 65);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLineJoin, 66);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLineWidth, 67);
SP_SUITE_FUNCTION(CharInspectorSuite, GetMiterLimit, 68);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLineDashOffset, 69);
SP_SUITE_FUNCTION(CharInspectorSuite, GetLineDashArray, 70);

// "ATE ParaInspector Suite" 102: the same for the paragraph attributes of
// the paragraphs that the text touches.
struct ParaInspectorSuite {
  ATEErr (*AddRef)(ParaInspectorRef inspector);
  ATEErr (*Release)(ParaInspectorRef inspector);
  ATEBool8 (*IsNull)(ParaInspectorRef inspector);
  // Function 3: a new inspector of no text.
  ATEErr (*Initialize)(ParaInspectorRef* inspector);
  ATEErr (*GetJustification)(ParaInspectorRef inspector, ArrayParagraphJustificationRef* values);
  ATEErr (*GetFirstLineIndent)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetStartIndent)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetEndIndent)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetSpaceBefore)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetSpaceAfter)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetAutoHyphenate)(ParaInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetHyphenatedWordSize)(ParaInspectorRef inspector, ArrayIntegerRef* values);
  ATEErr (*GetPreHyphenSize)(ParaInspectorRef inspector, ArrayIntegerRef* values);
  ATEErr (*GetPostHyphenSize)(ParaInspectorRef inspector, ArrayIntegerRef* values);
  ATEErr (*GetConsecutiveHyphenLimit)(ParaInspectorRef inspector, ArrayIntegerRef* values);
  ATEErr (*GetHyphenationZone)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetHyphenateCapitalized)(ParaInspectorRef inspector, ArrayBoolRef* values);
  ATEErr (*GetHyphenationPreference)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetDesiredWordSpacing)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMaxWordSpacing)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMinWordSpacing)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetDesiredLetterSpacing)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMaxLetterSpacing)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMinLetterSpacing)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetDesiredGlyphScaling)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMaxGlyphScaling)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetMinGlyphScaling)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetSingleWordJustification)(ParaInspectorRef inspector, ArrayParagraphJustificationRef* values);
  ATEErr (*GetAutoLeadingPercentage)(ParaInspectorRef inspector, ArrayRealRef* values);
  ATEErr (*GetLeadingType)(ParaInspectorRef inspector, ArrayLeadingTypeRef* values);
  void* reserved30;
  ATEErr (*GetDefaultTabWidth)(ParaInspectorRef inspector, ArrayRealRef* values);
  void* reserved32[10];
  ATEErr (*GetEveryLineComposer)(ParaInspectorRef inspector, ArrayBoolRef* values);
  void* reserved43[3];
  ATEErr (*GetComposerEngine)(ParaInspectorRef inspector, ArrayComposerEngineRef* values);
};
SP_SUITE_FUNCTION(ParaInspectorSuite, AddRef, 0);
SP_SUITE_FUNCTION(ParaInspectorSuite, Release, 1);
SP_SUITE_FUNCTION(ParaInspectorSuite, IsNull, 2);
SP_SUITE_FUNCTION(ParaInspectorSuite, Initialize, 3);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetJustification, 4);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetFirstLineIndent, 5);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetStartIndent, 6);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetEndIndent, 7);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetSpaceBefore, 8);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetSpaceAfter, 9);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetAutoHyphenate, 10);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetHyphenatedWordSize, 11);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetPreHyphenSize, 12);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetPostHyphenSize, 13);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetConsecutiveHyphenLimit, 14);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetHyphenationZone, 15);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetHyphenateCapitalized, 16);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetHyphenationPreference, 17);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetDesiredWordSpacing, 18);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetMinWordSpacing, 20);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetMaxWordSpacing, 19);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetDesiredLetterSpacing, 21);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetMinLetterSpacing, 23);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetMaxLetterSpacing, 22);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetDesiredGlyphScaling, 24);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetMinGlyphScaling, 26);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetMaxGlyphScaling, 25);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetSingleWordJustification, 27);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetAutoLeadingPercentage, 28);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetLeadingType, 29);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetDefaultTabWidth, 31);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetEveryLineComposer, 42);
SP_SUITE_FUNCTION(ParaInspectorSuite, GetComposerEngine, 46);

// The named-style suites of one kind (Kind: Char or Para), alike for both.
//   "ATE <Kind>Styles Suite" 1: a view of the document's named styles of
//   that kind, in the document's order, with a filter of its own.
//   "ATE <Kind>Style Suite" 1: one named style.
//   "ATE <Kind>StylesIterator Suite" 1: walks the styles a list shows.
#define ATE_STYLE_SUITES(Kind)                                                                   \
  struct Kind##StylesSuite {                                                                     \
    ATEErr (*AddRef)(Kind##StylesRef styles);                                                    \
    ATEErr (*Release)(Kind##StylesRef styles);                                                   \
    ATEBool8 (*IsNull)(Kind##StylesRef styles);                                                  \
    void* reserved3;                                                                             \
    /* Function 4: the number of styles the list shows. */                                      \
    ATEErr (*GetSize)(Kind##StylesRef styles, int32_t* size);                                    \
    /* Functions 5, 6 and 7: show every style, the ones nothing uses, or the */                  \
    /* ones used in a range. */                                                                  \
    ATEErr (*ShowAllStyles)(Kind##StylesRef styles);                                             \
    ATEErr (*ShowOnlyUnreferencedStyles)(Kind##StylesRef styles);                                \
    ATEErr (*ShowOnlyStylesReferencedIn)(Kind##StylesRef styles, TextRangeRef range);            \
    /* Function 8: moves a style to a position in the document's list. */                        \
    ATEErr (*MoveStyleTo)(Kind##StylesRef styles, Kind##StyleRef style, int32_t position);       \
  };                                                                                             \
  SP_SUITE_FUNCTION(Kind##StylesSuite, AddRef, 0);                                               \
  SP_SUITE_FUNCTION(Kind##StylesSuite, Release, 1);                                              \
  SP_SUITE_FUNCTION(Kind##StylesSuite, IsNull, 2);                                               \
  SP_SUITE_FUNCTION(Kind##StylesSuite, GetSize, 4);                                              \
  SP_SUITE_FUNCTION(Kind##StylesSuite, ShowAllStyles, 5);                                        \
  SP_SUITE_FUNCTION(Kind##StylesSuite, ShowOnlyUnreferencedStyles, 6);                           \
  SP_SUITE_FUNCTION(Kind##StylesSuite, ShowOnlyStylesReferencedIn, 7);                           \
  SP_SUITE_FUNCTION(Kind##StylesSuite, MoveStyleTo, 8);                                          \
  struct Kind##StyleSuite {                                                                      \
    ATEErr (*AddRef)(Kind##StyleRef style);                                                      \
    ATEErr (*Release)(Kind##StyleRef style);                                                     \
    ATEBool8 (*IsNull)(Kind##StyleRef style);                                                    \
    /* Function 3: writes at most `most` units of the name; answers how many. */                 \
    ATEErr (*GetName)(Kind##StyleRef style, ATETextChar* name, int32_t most, int32_t* written);  \
  };                                                                                             \
  SP_SUITE_FUNCTION(Kind##StyleSuite, AddRef, 0);                                                \
  SP_SUITE_FUNCTION(Kind##StyleSuite, Release, 1);                                               \
  SP_SUITE_FUNCTION(Kind##StyleSuite, IsNull, 2);                                                \
  SP_SUITE_FUNCTION(Kind##StyleSuite, GetName, 3);                                               \
  struct Kind##StylesIteratorSuite {                                                             \
    ATEErr (*AddRef)(Kind##StylesIteratorRef styles);                                            \
    ATEErr (*Release)(Kind##StylesIteratorRef styles);                                           \
    ATEBool8 (*IsNull)(Kind##StylesIteratorRef styles);                                          \
    /* Function 3: a new iterator over what a list shows (a null list: none), */                 \
    /* direction 1 forward. */                                                                   \
    ATEErr (*Initialize)(Kind##StylesRef list, int32_t direction, Kind##StylesIteratorRef* styles); \
    ATEErr (*IsNotDone)(Kind##StylesIteratorRef styles, ATEBool8* notDone); /* function 4 */     \
    ATEErr (*Next)(Kind##StylesIteratorRef styles);                         /* function 5 */     \
    ATEErr (*Item)(Kind##StylesIteratorRef styles, Kind##StyleRef* style);  /* function 6 */     \
  };                                                                                             \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, AddRef, 0);                                       \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, Release, 1);                                      \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, IsNull, 2);                                       \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, Initialize, 3);                                   \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, IsNotDone, 4);                                    \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, Next, 5);                                         \
  SP_SUITE_FUNCTION(Kind##StylesIteratorSuite, Item, 6);
ATE_STYLE_SUITES(Char)
ATE_STYLE_SUITES(Para)
#undef ATE_STYLE_SUITES

// The plug-in's pointer to every suite, null while the suite is not held.
// The plug-in defines them (ATE_DEFINE_SUITE_POINTERS) and acquires a suite
// before it makes an object of it.
#define ATE_DECLARE_SUITE_POINTER(Type, name, version) extern const Type##Suite* s##Type;
ATE_SUITE_LIST(ATE_DECLARE_SUITE_POINTER)
#undef ATE_DECLARE_SUITE_POINTER

}  // namespace ATE

// Defines the pointers declared above, in the plug-in; used once at file scope.
#define ATE_DEFINE_SUITE_POINTER(Type, name, version) const Type##Suite* s##Type = nullptr;
#define ATE_DEFINE_SUITE_POINTERS \
  namespace ATE {                 \
  ATE_SUITE_LIST(ATE_DEFINE_SUITE_POINTER)       \
  }
