// The SDK's classes over the text-engine suites (ATESuites.h): each object
// holds one reference to a host object and calls its suite through the
// plug-in's suite pointer.
//
// Every class follows one pattern:
//   built from a reference      adopts it (no host call)
//   built empty                 holds no reference
//   copied                      AddRef (function 0) on the reference
//   assigned                    Release (function 1) on the old reference,
//                               then AddRef on the new one
//   destroyed                   Release, also of a null reference
//   any other operation         one suite call; a non-zero result raises
//                               ATE::Exception with the host's code
// AddRef and Release answer nothing the caller could act on; their results
// are dropped, and they are skipped while the suite is not held (a suite
// given back to the host can take no call).
#pragma once

#include <exception>

#include "ATESuites.h"

namespace ATE {

// A text-engine call that failed, with the host's result code.
class Exception : public std::exception {
 public:
  explicit Exception(ATEErr error) noexcept : error(error) {}
  const char* what() const noexcept override;

  ATEErr error;
};

// The suite of each kind of reference.
inline const TextFrameSuite* suiteOf(TextFrameRef) { return sTextFrame; }
inline const TextRangeSuite* suiteOf(TextRangeRef) { return sTextRange; }
inline const TextRunsIteratorSuite* suiteOf(TextRunsIteratorRef) { return sTextRunsIterator; }
inline const TextFramesIteratorSuite* suiteOf(TextFramesIteratorRef) { return sTextFramesIterator; }
inline const ParagraphSuite* suiteOf(ParagraphRef) { return sParagraph; }
inline const ParagraphsIteratorSuite* suiteOf(ParagraphsIteratorRef) { return sParagraphsIterator; }
inline const WordsIteratorSuite* suiteOf(WordsIteratorRef) { return sWordsIterator; }
inline const TextRangesSuite* suiteOf(TextRangesRef) { return sTextRanges; }
inline const TabStopSuite* suiteOf(TabStopRef) { return sTabStop; }
inline const TabStopsSuite* suiteOf(TabStopsRef) { return sTabStops; }
inline const TabStopsIteratorSuite* suiteOf(TabStopsIteratorRef) { return sTabStopsIterator; }
inline const CharStylesSuite* suiteOf(CharStylesRef) { return sCharStyles; }
inline const CharStyleSuite* suiteOf(CharStyleRef) { return sCharStyle; }
inline const CharStylesIteratorSuite* suiteOf(CharStylesIteratorRef) { return sCharStylesIterator; }
inline const ParaStylesSuite* suiteOf(ParaStylesRef) { return sParaStyles; }
inline const ParaStyleSuite* suiteOf(ParaStyleRef) { return sParaStyle; }
inline const ParaStylesIteratorSuite* suiteOf(ParaStylesIteratorRef) { return sParaStylesIterator; }
inline const StorySuite* suiteOf(StoryRef) { return sStory; }
inline const CharFeaturesSuite* suiteOf(CharFeaturesRef) { return sCharFeatures; }
inline const ParaFeaturesSuite* suiteOf(ParaFeaturesRef) { return sParaFeatures; }
inline const ApplicationPaintSuite* suiteOf(ApplicationPaintRef) { return sApplicationPaint; }
inline const ArrayRealSuite* suiteOf(ArrayRealRef) { return sArrayReal; }
inline const FontSuite* suiteOf(FontRef) { return sFont; }
inline const ArrayBoolSuite* suiteOf(ArrayBoolRef) { return sArrayBool; }
inline const ArrayIntegerSuite* suiteOf(ArrayIntegerRef) { return sArrayInteger; }
inline const ArrayFontCapsOptionSuite* suiteOf(ArrayFontCapsOptionRef) { return sArrayFontCapsOption; }
inline const ArrayFontBaselineOptionSuite* suiteOf(ArrayFontBaselineOptionRef) { return sArrayFontBaselineOption; }
inline const ArrayFontOpenTypePositionOptionSuite* suiteOf(ArrayFontOpenTypePositionOptionRef) { return sArrayFontOpenTypePositionOption; }
inline const ArrayStrikethroughPositionSuite* suiteOf(ArrayStrikethroughPositionRef) { return sArrayStrikethroughPosition; }
inline const ArrayUnderlinePositionSuite* suiteOf(ArrayUnderlinePositionRef) { return sArrayUnderlinePosition; }
inline const ArrayFigureStyleSuite* suiteOf(ArrayFigureStyleRef) { return sArrayFigureStyle; }
inline const ArrayLineCapTypeSuite* suiteOf(ArrayLineCapTypeRef) { return sArrayLineCapType; }
inline const ArrayLineJoinTypeSuite* suiteOf(ArrayLineJoinTypeRef) { return sArrayLineJoinType; }
inline const ArrayParagraphJustificationSuite* suiteOf(ArrayParagraphJustificationRef) { return sArrayParagraphJustification; }
inline const ArrayLeadingTypeSuite* suiteOf(ArrayLeadingTypeRef) { return sArrayLeadingType; }
inline const ArrayComposerEngineSuite* suiteOf(ArrayComposerEngineRef) { return sArrayComposerEngine; }
inline const ArrayApplicationPaintRefSuite* suiteOf(ArrayApplicationPaintRefRef) { return sArrayApplicationPaintRef; }
inline const ArrayFontRefSuite* suiteOf(ArrayFontRefRef) { return sArrayFontRef; }
inline const ArrayArrayRealSuite* suiteOf(ArrayArrayRealRef) { return sArrayArrayReal; }
inline const CharInspectorSuite* suiteOf(CharInspectorRef) { return sCharInspector; }
inline const ParaInspectorSuite* suiteOf(ParaInspectorRef) { return sParaInspector; }
inline const StoriesSuite* suiteOf(StoriesRef) { return sStories; }

// Raises Exception for a non-zero result.
void check(ATEErr result);

// The reference and its counting, shared by every class.
template <class Ref>
class RefObject {
 public:
  RefObject() noexcept = default;
  explicit RefObject(Ref ref) noexcept : ref_(ref) {}
  RefObject(const RefObject& other) noexcept : ref_(other.ref_) { addRef(ref_); }
  RefObject& operator=(const RefObject& other) noexcept {
    if (this != &other) {
      release(ref_);
      ref_ = other.ref_;
      addRef(ref_);
    }
    return *this;
  }
  ~RefObject() { release(ref_); }

  // The reference, still owned by this object.
  Ref GetRef() const noexcept { return ref_; }
  // Whether the object stands for nothing (function 2); true without the suite.
  bool IsNull() const {
    const auto* s = suiteOf(ref_);
    return s ? s->IsNull(ref_) != 0 : ref_ == nullptr;
  }

 protected:
  // The suite, or Exception when the plug-in does not hold it.
  static const auto& suite() {
    const auto* s = suiteOf(Ref());
    if (!s) throw Exception(kSuiteMissingErr);
    return *s;
  }

 private:
  static void addRef(Ref ref) noexcept {
    if (const auto* s = suiteOf(ref)) s->AddRef(ref);
  }
  static void release(Ref ref) noexcept {
    if (const auto* s = suiteOf(ref)) s->Release(ref);
  }

  Ref ref_ = nullptr;
};

class ITextRunsIterator;
class ITextFramesIterator;
class ITextFrame;
class IParagraphsIterator;
class IWordsIterator;
class ITextRanges;
class ICharStyles;
class IParaStyles;
class IStory;
class IStories;
class ICharFeatures;
class IParaFeatures;
class ICharInspector;
class IParaInspector;

// A stretch of a story's text ("ATE TextRange Suite").
class ITextRange : public RefObject<TextRangeRef> {
 public:
  using RefObject::RefObject;

  int32_t GetStart() const;                        // function 3
  void SetStart(int32_t start);                    // function 4
  int32_t GetEnd() const;                          // function 5
  void SetEnd(int32_t end);                        // function 6
  int32_t GetSize() const;                         // function 7
  IStory GetStory() const;                         // function 8
  ITextRanges GetTextSelection() const;            // function 9
  ITextFramesIterator GetTextFrames() const;       // function 10
  IParagraphsIterator GetParagraphs() const;       // function 11
  IWordsIterator GetWords() const;                 // function 12
  ITextRunsIterator GetTextRuns() const;           // function 13
  ICharInspector GetCharInspector() const;         // function 14
  IParaInspector GetParaInspector() const;         // function 15
  ICharStyles GetNamedCharStyles() const;          // function 16
  IParaStyles GetNamedParaStyles() const;          // function 17
  bool SetNamedCharStyle(const ATETextChar* name); // function 18
  bool SetNamedParaStyle(const ATETextChar* name); // function 19
  void ClearNamedCharStyle();                      // function 20
  void ClearNamedParaStyle();                      // function 21
  ICharFeatures GetUniqueCharFeatures() const;     // function 22
  IParaFeatures GetUniqueParaFeatures() const;     // function 23
  bool HasLocalCharFeatures() const;               // function 24
  bool HasLocalParaFeatures() const;               // function 25
  ICharFeatures GetUniqueLocalCharFeatures() const;  // function 26
  IParaFeatures GetUniqueLocalParaFeatures() const;  // function 27
  void SetLocalCharFeatures(const ICharFeatures& features);           // function 28
  void ReplaceOrAddLocalCharFeatures(const ICharFeatures& features);  // function 29
  void ClearLocalCharFeatures();                   // function 30
  void SetLocalParaFeatures(const IParaFeatures& features);           // function 31
  void ReplaceOrAddLocalParaFeatures(const IParaFeatures& features);  // function 32
  void ClearLocalParaFeatures();                   // function 33
  void SetStory(const IStory& story);              // function 34
  void SetRange(int32_t start, int32_t end);       // function 35
  void Collapse(int32_t direction);                // function 36
  int32_t Move(int32_t units);                     // function 37
  ITextRange Clone() const;                        // function 38
  void InsertBefore(const ATETextChar* text, int32_t length = -1);  // function 39
  void InsertAfter(const ATETextChar* text, int32_t length = -1);   // function 40
  void InsertBefore(const ITextRange& other);      // function 41
  void InsertAfter(const ITextRange& other);       // function 42
  // Function 43: at most `most` units of the text into `text`; answers the
  // count the host gives.
  int32_t GetContents(ATETextChar* text, int32_t most) const;
  void Select(bool addToSelection = false);        // function 46
  void ChangeCase(int32_t caseChange);             // function 48
  void FitHeadlines();                             // function 50
  void Remove();                                   // function 51
};

// The runs of uniform attributes of a range ("ATE TextRunsIterator Suite").
class ITextRunsIterator : public RefObject<TextRunsIteratorRef> {
 public:
  using RefObject::RefObject;

  bool IsNotDone() const;  // function 4
  bool IsDone() const { return !IsNotDone(); }
  void Next();             // function 9
  ITextRange Item() const; // function 10
};

// The frames of a range ("ATE TextFramesIterator Suite").
class ITextFramesIterator : public RefObject<TextFramesIteratorRef> {
 public:
  using RefObject::RefObject;

  bool IsNotDone() const;   // function 4
  bool IsDone() const { return !IsNotDone(); }
  void Next();              // function 7
  ITextFrame Item() const;  // function 9
};

// The part of a story that one text-frame art shows ("ATE TextFrame Suite").
class ITextFrame : public RefObject<TextFrameRef> {
 public:
  using RefObject::RefObject;

  // Function 4: the frame's text, with the overflow of its story when
  // `includeOverflow` is true and the frame is the story's last.
  ITextRange GetTextRange(bool includeOverflow = true) const;
};

// One paragraph of a story ("ATE Paragraph Suite").
class IParagraph : public RefObject<ParagraphRef> {
 public:
  using RefObject::RefObject;

  int32_t GetLength() const;                // function 3
  IStory GetStory() const;                  // function 4
  ITextRange GetTextRange() const;          // function 5
  ITextRanges GetTextRanges() const;        // function 6
  ITextRanges GetTextSelection() const;     // function 7
  IWordsIterator GetWordsIterator() const;  // function 8
  // Function 11: at most `most` units of the text into `text`; answers the
  // count the host gives.
  int32_t GetContents(ATETextChar* text, int32_t most) const;
};

// Paragraphs, one after another ("ATE ParagraphsIterator Suite").
class IParagraphsIterator : public RefObject<ParagraphsIteratorRef> {
 public:
  using RefObject::RefObject;

  bool IsNotDone() const;   // function 5
  bool IsDone() const { return !IsNotDone(); }
  void Next();              // function 9
  IParagraph Item() const;  // function 10
};

// A set of ranges ("ATE TextRanges Suite"). Built empty, it asks the host
// for a new, empty set (function 3); it holds nothing while the suite is
// not held.
class ITextRanges : public RefObject<TextRangesRef> {
 public:
  ITextRanges();
  explicit ITextRanges(TextRangesRef ref) noexcept : RefObject(ref) {}

  int32_t GetSize() const;                  // function 4
  ITextRanges GetTextSelection() const;     // function 7
  IParagraphsIterator GetParagraphs() const;  // function 8
  IWordsIterator GetWords() const;          // function 9
  ITextRunsIterator GetTextRuns() const;    // function 10
  ICharInspector GetCharInspector() const;  // function 11
  IParaInspector GetParaInspector() const;  // function 12
  void ClearNamedCharStyle();               // function 13
  void ClearNamedParaStyle();               // function 14
  ICharFeatures GetUniqueCharFeatures() const;  // function 15
  IParaFeatures GetUniqueParaFeatures() const;  // function 16
  bool HasLocalCharFeatures() const;        // function 17
  bool HasLocalParaFeatures() const;        // function 18
  ICharFeatures GetUniqueLocalCharFeatures() const;  // function 19
  IParaFeatures GetUniqueLocalParaFeatures() const;  // function 20
  void SetLocalCharFeatures(const ICharFeatures& features);           // function 21
  void ReplaceOrAddLocalCharFeatures(const ICharFeatures& features);  // function 22
  void ClearLocalCharFeatures();            // function 23
  void SetLocalParaFeatures(const IParaFeatures& features);           // function 24
  void ReplaceOrAddLocalParaFeatures(const IParaFeatures& features);  // function 25
  void ClearLocalParaFeatures();            // function 26
  void Select(bool addToSelection = false); // function 27
  void DeSelect();                          // function 28
  // Function 29: at most `most` units of the ranges' texts into `text`;
  // answers the count the host gives.
  int32_t GetContents(ATETextChar* text, int32_t most) const;
  void ChangeCase(int32_t caseChange);      // function 31
  void Add(const ITextRange& range);        // function 33
  ITextRange Item(int32_t index) const;     // function 34
  void RemoveAll();                         // function 35
  void Remove(int32_t index);               // function 36
};

// Words, one after another ("ATE WordsIterator Suite").
class IWordsIterator : public RefObject<WordsIteratorRef> {
 public:
  using RefObject::RefObject;
  // Function 3: a new iterator over the words of the set's ranges.
  IWordsIterator(const ITextRanges& ranges, int32_t direction);

  bool IsNotDone() const;   // function 4
  bool IsDone() const { return !IsNotDone(); }
  void Next();              // function 9
  ITextRange Item() const;  // function 10
};

// One stop of a tab ruler ("ATE TabStop Suite"). Built empty, it asks the
// host for a new stop (function 3); it holds nothing while the suite is not
// held.
class ITabStop : public RefObject<TabStopRef> {
 public:
  ITabStop();
  explicit ITabStop(TabStopRef ref) noexcept : RefObject(ref) {}

  int32_t GetTabType() const;                 // function 4
  void SetTabType(int32_t type);              // function 5
  float GetPosition() const;                  // function 6
  void SetPosition(float position);           // function 7
  bool HasLeader() const;                     // function 8
  // Function 9: at most `most` units of the leader into `leader`; answers
  // the count the host gives.
  int32_t GetLeader(ATETextChar* leader, int32_t most) const;
  void SetLeader(const ATETextChar* leader);  // function 10
  ATETextChar GetDecimalCharacter() const;    // function 11
  void SetDecimalCharacter(ATETextChar c);    // function 12
};

// A tab ruler ("ATE TabStops Suite"). Built empty, it asks the host for a
// new, empty list (function 3).
class ITabStops : public RefObject<TabStopsRef> {
 public:
  ITabStops();
  explicit ITabStops(TabStopsRef ref) noexcept : RefObject(ref) {}

  int32_t GetSize() const;                    // function 4
  void ReplaceOrAdd(const ITabStop& stop);    // function 7
  ITabStop Item(int32_t index) const;         // function 8
  void Remove(int32_t index);                 // function 9
  void RemoveAll();                           // function 10
};

// The stops of a ruler, one after another ("ATE TabStopsIterator Suite").
class ITabStopsIterator : public RefObject<TabStopsIteratorRef> {
 public:
  using RefObject::RefObject;
  // Function 3: a new iterator over the list.
  ITabStopsIterator(const ITabStops& stops, int32_t direction);

  bool IsNotDone() const;  // function 4
  bool IsDone() const { return !IsNotDone(); }
  void Next();             // function 5
  ITabStop Item() const;   // function 6
};

// The named styles of one kind ("ATE CharStyles Suite" and its twin): the
// list, one style and the list's iterator.
#define ATE_STYLE_CLASSES(Kind)                                                   \
  class I##Kind##Style : public RefObject<Kind##StyleRef> {                       \
   public:                                                                        \
    using RefObject::RefObject;                                                   \
    /* Function 3: at most `most` units of the name; answers the count. */        \
    int32_t GetName(ATETextChar* name, int32_t most) const;                       \
  };                                                                              \
  class I##Kind##Styles : public RefObject<Kind##StylesRef> {                     \
   public:                                                                        \
    using RefObject::RefObject;                                                   \
    int32_t GetSize() const;                                        /* 4 */       \
    void ShowAllStyles();                                           /* 5 */       \
    void ShowOnlyUnreferencedStyles();                              /* 6 */       \
    void ShowOnlyStylesReferencedIn(const ITextRange& range);       /* 7 */       \
    void MoveStyleTo(const I##Kind##Style& style, int32_t position); /* 8 */      \
  };                                                                              \
  class I##Kind##StylesIterator : public RefObject<Kind##StylesIteratorRef> {     \
   public:                                                                        \
    using RefObject::RefObject;                                                   \
    /* Function 3: a new iterator over what the list shows. */                    \
    I##Kind##StylesIterator(const I##Kind##Styles& styles, int32_t direction);    \
    bool IsNotDone() const;                                         /* 4 */       \
    bool IsDone() const { return !IsNotDone(); }                                  \
    void Next();                                                    /* 5 */       \
    I##Kind##Style Item() const;                                    /* 6 */       \
  };
ATE_STYLE_CLASSES(Char)
ATE_STYLE_CLASSES(Para)
#undef ATE_STYLE_CLASSES

// One flow of text ("ATE Story Suite").
class IStory : public RefObject<StoryRef> {
 public:
  using RefObject::RefObject;

  int32_t GetIndex() const;                               // function 3
  int32_t GetSize() const;                                // function 4
  IStories GetStories() const;                            // function 5
  ITextRange GetTextRange() const;                        // function 6
  ITextRanges GetTextSelection() const;                   // function 7
  IParagraphsIterator GetParagraphs() const;              // function 8
  IWordsIterator GetWords() const;                        // function 9
  ITextRunsIterator GetTextRuns() const;                  // function 10
  ITextFramesIterator GetTextFrames() const;              // function 11
  ITextFrame GetFrame(int32_t index) const;               // function 12
  void SetKernForSelection(const ITextRange& range, int32_t type);  // function 13
  void SetKernAtChar(int32_t index, int32_t value);       // function 14
  // Function 15: the kerning type and value of the range's first character.
  void GetKern(const ITextRange& range, int32_t* type, int32_t* value) const;
  // Function 16: the kerning type of the character, and its value through
  // `value`.
  int32_t GetKernAtChar(int32_t index, int32_t* value) const;
  ITextRange GetTextRange(int32_t start, int32_t end) const;  // function 17
  IStory Duplicate() const;                               // function 19
  void SuspendReflow();                                   // function 20
  void ResumeReflow();                                    // function 21
};

// The stories of a document ("ATE Stories Suite").
class IStories : public RefObject<StoriesRef> {
 public:
  using RefObject::RefObject;

  int32_t GetSize() const;                     // function 3
  bool HasFocus() const;                       // function 6
  IStory GetFocus() const;                     // function 7
  void SetFocus(const IStory& story);          // function 8
  void LoseFocus();                            // function 9
  ITextRanges GetTextRanges() const;           // function 10
  ITextRanges GetTextSelection() const;        // function 11
  IParagraphsIterator GetParagraphsIterator() const;  // function 12
  IWordsIterator GetWordsIterator() const;     // function 13
  ITextRunsIterator GetTextRunsIterator() const;  // function 14
  IStory Item(int32_t index) const;            // function 16
  void SuspendAllReflow();                     // function 17
  void ResumeAllReflow();                      // function 18
};

// A paint of text ("ATE ApplicationPaint Suite").
class IApplicationPaint : public RefObject<ApplicationPaintRef> {
 public:
  using RefObject::RefObject;
};

// An array of reals ("ATE ArrayReal Suite").
class IArrayReal : public RefObject<ArrayRealRef> {
 public:
  using RefObject::RefObject;

  int32_t GetSize() const;              // function 3
  float Item(int32_t index) const;      // function 6
};

// A font of the text engine ("ATE Font Suite").
class IFont : public RefObject<FontRef> {
 public:
  using RefObject::RefObject;
};

// A set of character attributes ("ATE CharFeatures Suite"). Built empty, it
// asks the host for a new, empty set (function 3). A getter answers the value
// and, through `isAssigned`, whether the attribute is assigned.
class ICharFeatures : public RefObject<CharFeaturesRef> {
 public:
  ICharFeatures();
  explicit ICharFeatures(CharFeaturesRef ref) noexcept : RefObject(ref) {}

  ICharFeatures Clone() const;  // function 4
  IFont GetFont(bool* isAssigned) const;  // 5 / 83 / 161
  void SetFont(const IFont& value);
  void ClearFont();
  float GetFontSize(bool* isAssigned) const;  // 6 / 84 / 162
  void SetFontSize(float value);
  void ClearFontSize();
  float GetHorizontalScale(bool* isAssigned) const;  // 7 / 85 / 163
  void SetHorizontalScale(float value);
  void ClearHorizontalScale();
  float GetVerticalScale(bool* isAssigned) const;  // 8 / 86 / 164
  void SetVerticalScale(float value);
  void ClearVerticalScale();
  bool GetAutoLeading(bool* isAssigned) const;  // 9 / 87 / 165
  void SetAutoLeading(bool value);
  void ClearAutoLeading();
  float GetLeading(bool* isAssigned) const;  // 10 / 88 / 166
  void SetLeading(float value);
  void ClearLeading();
  int32_t GetTracking(bool* isAssigned) const;  // 11 / 89 / 167
  void SetTracking(int32_t value);
  void ClearTracking();
  float GetBaselineShift(bool* isAssigned) const;  // 12 / 90 / 168
  void SetBaselineShift(float value);
  void ClearBaselineShift();
  float GetCharacterRotation(bool* isAssigned) const;  // 13 / 91 / 169
  void SetCharacterRotation(float value);
  void ClearCharacterRotation();
  int32_t GetAutoKernType(bool* isAssigned) const;  // 14 / 92 / 170
  void SetAutoKernType(int32_t value);
  void ClearAutoKernType();
  int32_t GetFontCapsOption(bool* isAssigned) const;  // 15 / 93 / 171
  void SetFontCapsOption(int32_t value);
  void ClearFontCapsOption();
  int32_t GetFontBaselineOption(bool* isAssigned) const;  // 16 / 94 / 172
  void SetFontBaselineOption(int32_t value);
  void ClearFontBaselineOption();
  int32_t GetFontOpenTypePositionOption(bool* isAssigned) const;  // 17 / 95 / 173
  void SetFontOpenTypePositionOption(int32_t value);
  void ClearFontOpenTypePositionOption();
  int32_t GetStrikethroughPosition(bool* isAssigned) const;  // 18 / 96 / 174
  void SetStrikethroughPosition(int32_t value);
  void ClearStrikethroughPosition();
  int32_t GetUnderlinePosition(bool* isAssigned) const;  // 19 / 97 / 175
  void SetUnderlinePosition(int32_t value);
  void ClearUnderlinePosition();
  float GetUnderlineOffset(bool* isAssigned) const;  // 20 / 98 / 176
  void SetUnderlineOffset(float value);
  void ClearUnderlineOffset();
  bool GetLigature(bool* isAssigned) const;  // 21 / 99 / 177
  void SetLigature(bool value);
  void ClearLigature();
  bool GetDiscretionaryLigatures(bool* isAssigned) const;  // 22 / 100 / 178
  void SetDiscretionaryLigatures(bool value);
  void ClearDiscretionaryLigatures();
  bool GetContextualLigatures(bool* isAssigned) const;  // 23 / 101 / 179
  void SetContextualLigatures(bool value);
  void ClearContextualLigatures();
  bool GetAlternateLigatures(bool* isAssigned) const;  // 24 / 102 / 180
  void SetAlternateLigatures(bool value);
  void ClearAlternateLigatures();
  bool GetOldStyle(bool* isAssigned) const;  // 25 / 103 / 181
  void SetOldStyle(bool value);
  void ClearOldStyle();
  bool GetFractions(bool* isAssigned) const;  // 26 / 104 / 182
  void SetFractions(bool value);
  void ClearFractions();
  bool GetOrdinals(bool* isAssigned) const;  // 27 / 105 / 183
  void SetOrdinals(bool value);
  void ClearOrdinals();
  bool GetSwash(bool* isAssigned) const;  // 28 / 106 / 184
  void SetSwash(bool value);
  void ClearSwash();
  bool GetTitling(bool* isAssigned) const;  // 29 / 107 / 185
  void SetTitling(bool value);
  void ClearTitling();
  bool GetConnectionForms(bool* isAssigned) const;  // 30 / 108 / 186
  void SetConnectionForms(bool value);
  void ClearConnectionForms();
  bool GetStylisticAlternates(bool* isAssigned) const;  // 31 / 109 / 187
  void SetStylisticAlternates(bool value);
  void ClearStylisticAlternates();
  bool GetOrnaments(bool* isAssigned) const;  // 33 / 111 / 189
  void SetOrnaments(bool value);
  void ClearOrnaments();
  int32_t GetFigureStyle(bool* isAssigned) const;  // 34 / 112 / 190
  void SetFigureStyle(int32_t value);
  void ClearFigureStyle();
  bool GetNoBreak(bool* isAssigned) const;  // 58 / 136 / 211
  void SetNoBreak(bool value);
  void ClearNoBreak();
  IApplicationPaint GetFillColor(bool* isAssigned) const;  // 59 / 137 / 212
  void SetFillColor(const IApplicationPaint& value);
  void ClearFillColor();
  bool GetFill(bool* isAssigned) const;  // 61 / 139 / 214
  void SetFill(bool value);
  void ClearFill();
  bool GetFillVisible(bool* isAssigned) const;  // 241 / 243 / 245
  void SetFillVisible(bool value);
  void ClearFillVisible();
  IApplicationPaint GetStrokeColor(bool* isAssigned) const;  // 60 / 138 / 213
  void SetStrokeColor(const IApplicationPaint& value);
  void ClearStrokeColor();
  bool GetStroke(bool* isAssigned) const;  // 62 / 140 / 215
  void SetStroke(bool value);
  void ClearStroke();
  bool GetStrokeVisible(bool* isAssigned) const;  // 242 / 244 / 246
  void SetStrokeVisible(bool value);
  void ClearStrokeVisible();
  bool GetFillFirst(bool* isAssigned) const;  // 63 / 141 / 216
  void SetFillFirst(bool value);
  void ClearFillFirst();
  bool GetFillOverPrint(bool* isAssigned) const;  // 64 / 142 / 217
  void SetFillOverPrint(bool value);
  void ClearFillOverPrint();
  bool GetStrokeOverPrint(bool* isAssigned) const;  // 65 / 143 / 218
  void SetStrokeOverPrint(bool value);
  void ClearStrokeOverPrint();
  IApplicationPaint GetFillBackgroundColor(bool* isAssigned) const;  // 247 / 249 / 251
  void SetFillBackgroundColor(const IApplicationPaint& value);
  void ClearFillBackgroundColor();
  bool GetFillBackground(bool* isAssigned) const;  // 248 / 250 / 252
  void SetFillBackground(bool value);
  void ClearFillBackground();
  int32_t GetLineCap(bool* isAssigned) const;  // 66 / 144 / 219
  void SetLineCap(int32_t value);
  void ClearLineCap();
  int32_t GetLineJoin(bool* isAssigned) const;  // 67 / 145 / 220
  void SetLineJoin(int32_t value);
  void ClearLineJoin();
  float GetLineWidth(bool* isAssigned) const;  // 68 / 146 / 221
  void SetLineWidth(float value);
  void ClearLineWidth();
  float GetMiterLimit(bool* isAssigned) const;  // 69 / 147 / 222
  void SetMiterLimit(float value);
  void ClearMiterLimit();
  float GetLineDashOffset(bool* isAssigned) const;  // 70 / 148 / 223
  void SetLineDashOffset(float value);
  void ClearLineDashOffset();
  IArrayReal GetLineDashArray(bool* isAssigned) const;  // 71 / 149 / 224
  void SetLineDashArray(const IArrayReal& value);
  void ClearLineDashArray();
  int32_t GetLanguage(bool* isAssigned) const;  // 40 / 118 / 196
  void SetLanguage(int32_t value);
  void ClearLanguage();
};


// A set of paragraph attributes ("ATE ParaFeatures Suite"). Built empty, it
// asks the host for a new, empty set (function 3).
class IParaFeatures : public RefObject<ParaFeaturesRef> {
 public:
  IParaFeatures();
  explicit IParaFeatures(ParaFeaturesRef ref) noexcept : RefObject(ref) {}

  IParaFeatures Clone() const;  // function 4
  int32_t GetJustification(bool* isAssigned) const;  // 5 / 48
  void SetJustification(int32_t value);
  float GetFirstLineIndent(bool* isAssigned) const;  // 6 / 49
  void SetFirstLineIndent(float value);
  float GetStartIndent(bool* isAssigned) const;  // 7 / 50
  void SetStartIndent(float value);
  float GetEndIndent(bool* isAssigned) const;  // 8 / 51
  void SetEndIndent(float value);
  float GetSpaceBefore(bool* isAssigned) const;  // 9 / 52
  void SetSpaceBefore(float value);
  float GetSpaceAfter(bool* isAssigned) const;  // 10 / 53
  void SetSpaceAfter(float value);
  bool GetAutoHyphenate(bool* isAssigned) const;  // 11 / 54
  void SetAutoHyphenate(bool value);
  int32_t GetHyphenatedWordSize(bool* isAssigned) const;  // 12 / 55
  void SetHyphenatedWordSize(int32_t value);
  int32_t GetPreHyphenSize(bool* isAssigned) const;  // 13 / 56
  void SetPreHyphenSize(int32_t value);
  int32_t GetPostHyphenSize(bool* isAssigned) const;  // 14 / 57
  void SetPostHyphenSize(int32_t value);
  int32_t GetConsecutiveHyphenLimit(bool* isAssigned) const;  // 15 / 58
  void SetConsecutiveHyphenLimit(int32_t value);
  float GetHyphenationZone(bool* isAssigned) const;  // 16 / 59
  void SetHyphenationZone(float value);
  bool GetHyphenateCapitalized(bool* isAssigned) const;  // 17 / 60
  void SetHyphenateCapitalized(bool value);
  float GetHyphenationPreference(bool* isAssigned) const;  // 18 / 61
  void SetHyphenationPreference(float value);
  float GetDesiredWordSpacing(bool* isAssigned) const;  // 19 / 62
  void SetDesiredWordSpacing(float value);
  float GetMinWordSpacing(bool* isAssigned) const;  // 21 / 64
  void SetMinWordSpacing(float value);
  float GetMaxWordSpacing(bool* isAssigned) const;  // 20 / 63
  void SetMaxWordSpacing(float value);
  float GetDesiredLetterSpacing(bool* isAssigned) const;  // 22 / 65
  void SetDesiredLetterSpacing(float value);
  float GetMinLetterSpacing(bool* isAssigned) const;  // 24 / 67
  void SetMinLetterSpacing(float value);
  float GetMaxLetterSpacing(bool* isAssigned) const;  // 23 / 66
  void SetMaxLetterSpacing(float value);
  float GetDesiredGlyphScaling(bool* isAssigned) const;  // 25 / 68
  void SetDesiredGlyphScaling(float value);
  float GetMinGlyphScaling(bool* isAssigned) const;  // 27 / 70
  void SetMinGlyphScaling(float value);
  float GetMaxGlyphScaling(bool* isAssigned) const;  // 26 / 69
  void SetMaxGlyphScaling(float value);
  int32_t GetSingleWordJustification(bool* isAssigned) const;  // 28 / 71
  void SetSingleWordJustification(int32_t value);
  float GetAutoLeadingPercentage(bool* isAssigned) const;  // 29 / 72
  void SetAutoLeadingPercentage(float value);
  int32_t GetLeadingType(bool* isAssigned) const;  // 30 / 73
  void SetLeadingType(int32_t value);
  ITabStops GetTabStops(bool* isAssigned) const;  // 31 / 74
  void SetTabStops(const ITabStops& value);
  float GetDefaultTabWidth(bool* isAssigned) const;  // 32 / 75
  void SetDefaultTabWidth(float value);
  bool GetEveryLineComposer(bool* isAssigned) const;  // 43 / 86
  void SetEveryLineComposer(bool value);
  ICharFeatures GetDefaultCharFeatures(bool* isAssigned) const;  // 44 / 87
  void SetDefaultCharFeatures(const ICharFeatures& value);
  int32_t GetComposerEngine(bool* isAssigned) const;  // 131 / 132
  void SetComposerEngine(int32_t value);
  void ClearJustification();  // 91
  void ClearFirstLineIndent();  // 92
  void ClearStartIndent();  // 93
  void ClearEndIndent();  // 94
  void ClearSpaceBefore();  // 95
  void ClearSpaceAfter();  // 96
  void ClearAutoHyphenate();  // 97
  void ClearHyphenatedWordSize();  // 98
  void ClearPreHyphenSize();  // 99
  void ClearPostHyphenSize();  // 100
  void ClearConsecutiveHyphenLimit();  // 101
  void ClearHyphenationZone();  // 102
  void ClearHyphenateCapitalized();  // 103
  void ClearHyphenationPreference();  // 104
  void ClearWordSpacing();  // 105
  void ClearLetterSpacing();  // 106
  void ClearGlyphScaling();  // 107
  void ClearSingleWordJustification();  // 108
  void ClearAutoLeadingPercentage();  // 109
  void ClearLeadingType();  // 110
  void ClearTabStops();  // 111
  void ClearEveryLineComposer();  // 121
  void ClearDefaultCharFeatures();  // 122
  void ClearComposerEngine();  // 133
};


// The inspectors' arrays (ATE_ARRAY_SUITE, ATESuites.h).
#define ATE_ARRAY_CLASS(Kind, T)                          \
  class IArray##Kind : public RefObject<Array##Kind##Ref> {  \
   public:                                                   \
    using RefObject::RefObject;                              \
    int32_t GetSize() const;       /* function 3 */          \
    T Item(int32_t index) const;    /* function 6 */         \
  };
ATE_ARRAY_CLASS(Bool, bool)
ATE_ARRAY_CLASS(Integer, int32_t)
ATE_ARRAY_CLASS(FontCapsOption, int32_t)
ATE_ARRAY_CLASS(FontBaselineOption, int32_t)
ATE_ARRAY_CLASS(FontOpenTypePositionOption, int32_t)
ATE_ARRAY_CLASS(StrikethroughPosition, int32_t)
ATE_ARRAY_CLASS(UnderlinePosition, int32_t)
ATE_ARRAY_CLASS(FigureStyle, int32_t)
ATE_ARRAY_CLASS(LineCapType, int32_t)
ATE_ARRAY_CLASS(LineJoinType, int32_t)
ATE_ARRAY_CLASS(ParagraphJustification, int32_t)
ATE_ARRAY_CLASS(LeadingType, int32_t)
ATE_ARRAY_CLASS(ComposerEngine, int32_t)
ATE_ARRAY_CLASS(ApplicationPaintRef, IApplicationPaint)
ATE_ARRAY_CLASS(FontRef, IFont)
#undef ATE_ARRAY_CLASS
class IArrayArrayReal : public RefObject<ArrayArrayRealRef> {
 public:
  using RefObject::RefObject;
  int32_t GetSize() const;         // function 3
  IArrayReal Item(int32_t index) const;  // function 6
};

// A character inspector ("ATE CharInspector Suite").
class ICharInspector : public RefObject<CharInspectorRef> {
 public:
  // A new inspector of no text (function 3).
  ICharInspector();
  explicit ICharInspector(CharInspectorRef ref) noexcept : RefObject(ref) {}
  IArrayFontRef GetFont() const;  // function 4
  IArrayReal GetFontSize() const;  // function 5
  IArrayReal GetHorizontalScale() const;  // function 6
  IArrayReal GetVerticalScale() const;  // function 7
  IArrayBool GetSyntheticBold() const;  // function 8
  IArrayBool GetSyntheticItalic() const;  // function 9
  IArrayBool GetAutoLeading() const;  // function 10
  IArrayReal GetLeading() const;  // function 11
  IArrayInteger GetTracking() const;  // function 12
  IArrayReal GetBaselineShift() const;  // function 13
  IArrayReal GetCharacterRotation() const;  // function 14
  IArrayFontCapsOption GetFontCapsOption() const;  // function 15
  IArrayFontBaselineOption GetFontBaselineOption() const;  // function 16
  IArrayFontOpenTypePositionOption GetFontOpenTypePositionOption() const;  // function 17
  IArrayStrikethroughPosition GetStrikethroughPosition() const;  // function 18
  IArrayUnderlinePosition GetUnderlinePosition() const;  // function 19
  IArrayReal GetUnderlineOffset() const;  // function 20
  IArrayBool GetLigature() const;  // function 21
  IArrayBool GetDiscretionaryLigatures() const;  // function 22
  IArrayBool GetContextualLigatures() const;  // function 23
  IArrayBool GetAlternateLigatures() const;  // function 24
  IArrayBool GetOldStyle() const;  // function 25
  IArrayBool GetFractions() const;  // function 26
  IArrayBool GetOrdinals() const;  // function 27
  IArrayBool GetSwash() const;  // function 28
  IArrayBool GetTitling() const;  // function 29
  IArrayBool GetConnectionForms() const;  // function 30
  IArrayBool GetStylisticAlternates() const;  // function 31
  IArrayBool GetOrnaments() const;  // function 33
  IArrayFigureStyle GetFigureStyle() const;  // function 34
  IArrayBool GetNoBreak() const;  // function 57
  IArrayBool GetFill() const;  // function 60
  IArrayBool GetFillVisible() const;  // function 82
  IArrayApplicationPaintRef GetFillColor() const;  // function 58
  IArrayBool GetFillFirst() const;  // function 62
  IArrayBool GetFillOverPrint() const;  // function 63
  IArrayBool GetFillBackground() const;  // function 85
  IArrayApplicationPaintRef GetFillBackgroundColor() const;  // function 84
  IArrayBool GetStroke() const;  // function 61
  IArrayBool GetStrokeVisible() const;  // function 83
  IArrayApplicationPaintRef GetStrokeColor() const;  // function 59
  IArrayBool GetStrokeOverPrint() const;  // function 64
  IArrayLineCapType GetLineCap() const;  // function 65
  IArrayLineJoinType GetLineJoin() const;  // function 66
  IArrayReal GetLineWidth() const;  // function 67
  IArrayReal GetMiterLimit() const;  // function 68
  IArrayReal GetLineDashOffset() const;  // function 69
  IArrayArrayReal GetLineDashArray() const;  // function 70
};

// A paragraph inspector ("ATE ParaInspector Suite").
class IParaInspector : public RefObject<ParaInspectorRef> {
 public:
  // A new inspector of no text (function 3).
  IParaInspector();
  explicit IParaInspector(ParaInspectorRef ref) noexcept : RefObject(ref) {}
  IArrayParagraphJustification GetJustification() const;  // function 4
  IArrayReal GetFirstLineIndent() const;  // function 5
  IArrayReal GetStartIndent() const;  // function 6
  IArrayReal GetEndIndent() const;  // function 7
  IArrayReal GetSpaceBefore() const;  // function 8
  IArrayReal GetSpaceAfter() const;  // function 9
  IArrayBool GetAutoHyphenate() const;  // function 10
  IArrayInteger GetHyphenatedWordSize() const;  // function 11
  IArrayInteger GetPreHyphenSize() const;  // function 12
  IArrayInteger GetPostHyphenSize() const;  // function 13
  IArrayInteger GetConsecutiveHyphenLimit() const;  // function 14
  IArrayReal GetHyphenationZone() const;  // function 15
  IArrayBool GetHyphenateCapitalized() const;  // function 16
  IArrayReal GetHyphenationPreference() const;  // function 17
  IArrayReal GetDesiredWordSpacing() const;  // function 18
  IArrayReal GetMinWordSpacing() const;  // function 20
  IArrayReal GetMaxWordSpacing() const;  // function 19
  IArrayReal GetDesiredLetterSpacing() const;  // function 21
  IArrayReal GetMinLetterSpacing() const;  // function 23
  IArrayReal GetMaxLetterSpacing() const;  // function 22
  IArrayReal GetDesiredGlyphScaling() const;  // function 24
  IArrayReal GetMinGlyphScaling() const;  // function 26
  IArrayReal GetMaxGlyphScaling() const;  // function 25
  IArrayParagraphJustification GetSingleWordJustification() const;  // function 27
  IArrayReal GetAutoLeadingPercentage() const;  // function 28
  IArrayLeadingType GetLeadingType() const;  // function 29
  IArrayReal GetDefaultTabWidth() const;  // function 31
  IArrayBool GetEveryLineComposer() const;  // function 42
  IArrayComposerEngine GetComposerEngine() const;  // function 46
};

}  // namespace ATE
