#include "IText.h"

namespace ATE {

const char* Exception::what() const noexcept { return "text engine error"; }

void check(ATEErr result) {
  if (result != kNoError) throw Exception(result);
}

namespace {

// What `function` answers through its last out-parameter, after the
// arguments given; Exception for a non-zero result.
template <class Out, class F, class... Args>
Out answer(F function, Args... args) {
  Out out{};
  check(function(args..., &out));
  return out;
}

}  // namespace

// --- ITextRange ---------------------------------------------------------------

int32_t ITextRange::GetStart() const {
  int32_t start = 0;
  check(suite().GetStart(GetRef(), &start));
  return start;
}

void ITextRange::SetStart(int32_t start) { check(suite().SetStart(GetRef(), start)); }

int32_t ITextRange::GetEnd() const {
  int32_t end = 0;
  check(suite().GetEnd(GetRef(), &end));
  return end;
}

void ITextRange::SetEnd(int32_t end) { check(suite().SetEnd(GetRef(), end)); }

int32_t ITextRange::GetSize() const {
  int32_t size = 0;
  check(suite().GetSize(GetRef(), &size));
  return size;
}

ITextFramesIterator ITextRange::GetTextFrames() const {
  TextFramesIteratorRef frames = nullptr;
  check(suite().GetTextFrames(GetRef(), &frames));
  return ITextFramesIterator(frames);
}

bool ITextRange::SetNamedCharStyle(const ATETextChar* name) {
  ATEBool8 applied = 0;
  check(suite().SetNamedCharStyle(GetRef(), name, &applied));
  return applied != 0;
}

bool ITextRange::SetNamedParaStyle(const ATETextChar* name) {
  ATEBool8 applied = 0;
  check(suite().SetNamedParaStyle(GetRef(), name, &applied));
  return applied != 0;
}

void ITextRange::ClearNamedCharStyle() { check(suite().ClearNamedCharStyle(GetRef())); }
void ITextRange::ClearNamedParaStyle() { check(suite().ClearNamedParaStyle(GetRef())); }

bool ITextRange::HasLocalCharFeatures() const {
  ATEBool8 has = 0;
  check(suite().HasLocalCharFeatures(GetRef(), &has));
  return has != 0;
}

bool ITextRange::HasLocalParaFeatures() const {
  ATEBool8 has = 0;
  check(suite().HasLocalParaFeatures(GetRef(), &has));
  return has != 0;
}

void ITextRange::ClearLocalCharFeatures() { check(suite().ClearLocalCharFeatures(GetRef())); }
void ITextRange::ClearLocalParaFeatures() { check(suite().ClearLocalParaFeatures(GetRef())); }
void ITextRange::Collapse(int32_t direction) { check(suite().Collapse(GetRef(), direction)); }

int32_t ITextRange::Move(int32_t units) {
  int32_t moved = 0;
  check(suite().Move(GetRef(), units, &moved));
  return moved;
}

void ITextRange::InsertBefore(const ATETextChar* text, int32_t length) {
  check(suite().InsertBefore(GetRef(), text, length));
}
void ITextRange::InsertAfter(const ATETextChar* text, int32_t length) {
  check(suite().InsertAfter(GetRef(), text, length));
}
void ITextRange::InsertBefore(const ITextRange& other) { check(suite().InsertRangeBefore(GetRef(), other.GetRef())); }
void ITextRange::InsertAfter(const ITextRange& other) { check(suite().InsertRangeAfter(GetRef(), other.GetRef())); }

int32_t ITextRange::GetContents(ATETextChar* text, int32_t most) const {
  int32_t written = 0;
  check(suite().GetContents(GetRef(), text, most, &written));
  return written;
}

void ITextRange::Select(bool addToSelection) { check(suite().Select(GetRef(), addToSelection ? 1 : 0)); }
void ITextRange::ChangeCase(int32_t caseChange) { check(suite().ChangeCase(GetRef(), caseChange)); }
void ITextRange::FitHeadlines() { check(suite().FitHeadlines(GetRef())); }
void ITextRange::Remove() { check(suite().Remove(GetRef())); }

ITextRanges ITextRange::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IParagraphsIterator ITextRange::GetParagraphs() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

IWordsIterator ITextRange::GetWords() const { return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef())); }

ICharStyles ITextRange::GetNamedCharStyles() const {
  return ICharStyles(answer<CharStylesRef>(suite().GetNamedCharStyles, GetRef()));
}

IParaStyles ITextRange::GetNamedParaStyles() const {
  return IParaStyles(answer<ParaStylesRef>(suite().GetNamedParaStyles, GetRef()));
}

ITextRunsIterator ITextRange::GetTextRuns() const {
  TextRunsIteratorRef runs = nullptr;
  check(suite().GetTextRuns(GetRef(), &runs));
  return ITextRunsIterator(runs);
}

void ITextRange::SetRange(int32_t start, int32_t end) { check(suite().SetRange(GetRef(), start, end)); }

ITextRange ITextRange::Clone() const {
  TextRangeRef clone = nullptr;
  check(suite().Clone(GetRef(), &clone));
  return ITextRange(clone);
}

// --- ITextRunsIterator ----------------------------------------------------------

bool ITextRunsIterator::IsNotDone() const {
  ATEBool8 notDone = 0;
  check(suite().IsNotDone(GetRef(), &notDone));
  return notDone != 0;
}

void ITextRunsIterator::Next() { check(suite().Next(GetRef())); }

ITextRange ITextRunsIterator::Item() const {
  TextRangeRef run = nullptr;
  check(suite().Item(GetRef(), &run));
  return ITextRange(run);
}

// --- ITextFramesIterator --------------------------------------------------------

bool ITextFramesIterator::IsNotDone() const {
  ATEBool8 notDone = 0;
  check(suite().IsNotDone(GetRef(), &notDone));
  return notDone != 0;
}

void ITextFramesIterator::Next() { check(suite().Next(GetRef())); }

ITextFrame ITextFramesIterator::Item() const {
  TextFrameRef frame = nullptr;
  check(suite().Item(GetRef(), &frame));
  return ITextFrame(frame);
}

// --- ITextFrame -------------------------------------------------------------------

ITextRange ITextFrame::GetTextRange(bool includeOverflow) const {
  TextRangeRef range = nullptr;
  check(suite().GetTextRange(GetRef(), includeOverflow, &range));
  return ITextRange(range);
}

// --- IParagraph -------------------------------------------------------------------

int32_t IParagraph::GetLength() const { return answer<int32_t>(suite().GetLength, GetRef()); }

ITextRange IParagraph::GetTextRange() const { return ITextRange(answer<TextRangeRef>(suite().GetTextRange, GetRef())); }

ITextRanges IParagraph::GetTextRanges() const { return ITextRanges(answer<TextRangesRef>(suite().GetTextRanges, GetRef())); }

ITextRanges IParagraph::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IWordsIterator IParagraph::GetWordsIterator() const {
  return IWordsIterator(answer<WordsIteratorRef>(suite().GetWordsIterator, GetRef()));
}

int32_t IParagraph::GetContents(ATETextChar* text, int32_t most) const {
  return answer<int32_t>(suite().GetContents, GetRef(), text, most);
}

// --- IParagraphsIterator -----------------------------------------------------------

bool IParagraphsIterator::IsNotDone() const { return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0; }

void IParagraphsIterator::Next() { check(suite().Next(GetRef())); }

IParagraph IParagraphsIterator::Item() const { return IParagraph(answer<ParagraphRef>(suite().Item, GetRef())); }

// --- ITextRanges --------------------------------------------------------------------

ITextRanges::ITextRanges() : RefObject(sTextRanges ? answer<TextRangesRef>(sTextRanges->Initialize) : nullptr) {}

int32_t ITextRanges::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }

ITextRanges ITextRanges::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IParagraphsIterator ITextRanges::GetParagraphs() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

IWordsIterator ITextRanges::GetWords() const { return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef())); }

ITextRunsIterator ITextRanges::GetTextRuns() const {
  return ITextRunsIterator(answer<TextRunsIteratorRef>(suite().GetTextRuns, GetRef()));
}

void ITextRanges::ClearNamedCharStyle() { check(suite().ClearNamedCharStyle(GetRef())); }
void ITextRanges::ClearNamedParaStyle() { check(suite().ClearNamedParaStyle(GetRef())); }
bool ITextRanges::HasLocalCharFeatures() const { return answer<ATEBool8>(suite().HasLocalCharFeatures, GetRef()) != 0; }
bool ITextRanges::HasLocalParaFeatures() const { return answer<ATEBool8>(suite().HasLocalParaFeatures, GetRef()) != 0; }
void ITextRanges::ClearLocalCharFeatures() { check(suite().ClearLocalCharFeatures(GetRef())); }
void ITextRanges::ClearLocalParaFeatures() { check(suite().ClearLocalParaFeatures(GetRef())); }
void ITextRanges::Select(bool addToSelection) { check(suite().Select(GetRef(), addToSelection ? 1 : 0)); }
void ITextRanges::DeSelect() { check(suite().DeSelect(GetRef())); }

int32_t ITextRanges::GetContents(ATETextChar* text, int32_t most) const {
  return answer<int32_t>(suite().GetContents, GetRef(), text, most);
}

void ITextRanges::ChangeCase(int32_t caseChange) { check(suite().ChangeCase(GetRef(), caseChange)); }
void ITextRanges::Add(const ITextRange& range) { check(suite().Add(GetRef(), range.GetRef())); }
ITextRange ITextRanges::Item(int32_t index) const { return ITextRange(answer<TextRangeRef>(suite().Item, GetRef(), index)); }
void ITextRanges::RemoveAll() { check(suite().RemoveAll(GetRef())); }
void ITextRanges::Remove(int32_t index) { check(suite().Remove(GetRef(), index)); }

// --- IWordsIterator -----------------------------------------------------------------

IWordsIterator::IWordsIterator(const ITextRanges& ranges, int32_t direction)
    : RefObject(answer<WordsIteratorRef>(suite().Initialize, ranges.GetRef(), direction)) {}

bool IWordsIterator::IsNotDone() const { return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0; }

void IWordsIterator::Next() { check(suite().Next(GetRef())); }

ITextRange IWordsIterator::Item() const { return ITextRange(answer<TextRangeRef>(suite().Item, GetRef())); }

// --- ITabStop ----------------------------------------------------------------------

ITabStop::ITabStop() : RefObject(sTabStop ? answer<TabStopRef>(sTabStop->Initialize) : nullptr) {}

int32_t ITabStop::GetTabType() const { return answer<int32_t>(suite().GetTabType, GetRef()); }
void ITabStop::SetTabType(int32_t type) { check(suite().SetTabType(GetRef(), type)); }
float ITabStop::GetPosition() const { return answer<float>(suite().GetPosition, GetRef()); }
void ITabStop::SetPosition(float position) { check(suite().SetPosition(GetRef(), position)); }
bool ITabStop::HasLeader() const { return answer<ATEBool8>(suite().HasLeader, GetRef()) != 0; }

int32_t ITabStop::GetLeader(ATETextChar* leader, int32_t most) const {
  return answer<int32_t>(suite().GetLeader, GetRef(), leader, most);
}

void ITabStop::SetLeader(const ATETextChar* leader) { check(suite().SetLeader(GetRef(), leader)); }
ATETextChar ITabStop::GetDecimalCharacter() const { return answer<ATETextChar>(suite().GetDecimalCharacter, GetRef()); }
void ITabStop::SetDecimalCharacter(ATETextChar c) { check(suite().SetDecimalCharacter(GetRef(), c)); }

// --- ITabStops ---------------------------------------------------------------------

ITabStops::ITabStops() : RefObject(sTabStops ? answer<TabStopsRef>(sTabStops->Initialize) : nullptr) {}

int32_t ITabStops::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
void ITabStops::ReplaceOrAdd(const ITabStop& stop) { check(suite().ReplaceOrAdd(GetRef(), stop.GetRef())); }
ITabStop ITabStops::Item(int32_t index) const { return ITabStop(answer<TabStopRef>(suite().Item, GetRef(), index)); }
void ITabStops::Remove(int32_t index) { check(suite().Remove(GetRef(), index)); }
void ITabStops::RemoveAll() { check(suite().RemoveAll(GetRef())); }

// --- ITabStopsIterator -------------------------------------------------------------

ITabStopsIterator::ITabStopsIterator(const ITabStops& stops, int32_t direction)
    : RefObject(answer<TabStopsIteratorRef>(suite().Initialize, stops.GetRef(), direction)) {}

bool ITabStopsIterator::IsNotDone() const { return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0; }
void ITabStopsIterator::Next() { check(suite().Next(GetRef())); }
ITabStop ITabStopsIterator::Item() const { return ITabStop(answer<TabStopRef>(suite().Item, GetRef())); }

// --- Named styles ------------------------------------------------------------------

#define ATE_STYLE_DEFINITIONS(Kind)                                                                   \
  int32_t I##Kind##Style::GetName(ATETextChar* name, int32_t most) const {                          \
    return answer<int32_t>(suite().GetName, GetRef(), name, most);                                   \
  }                                                                                                  \
  int32_t I##Kind##Styles::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }   \
  void I##Kind##Styles::ShowAllStyles() { check(suite().ShowAllStyles(GetRef())); }                 \
  void I##Kind##Styles::ShowOnlyUnreferencedStyles() { check(suite().ShowOnlyUnreferencedStyles(GetRef())); } \
  void I##Kind##Styles::ShowOnlyStylesReferencedIn(const ITextRange& range) {                       \
    check(suite().ShowOnlyStylesReferencedIn(GetRef(), range.GetRef()));                             \
  }                                                                                                  \
  void I##Kind##Styles::MoveStyleTo(const I##Kind##Style& style, int32_t position) {                \
    check(suite().MoveStyleTo(GetRef(), style.GetRef(), position));                                  \
  }                                                                                                  \
  I##Kind##StylesIterator::I##Kind##StylesIterator(const I##Kind##Styles& styles, int32_t direction) \
      : RefObject(answer<Kind##StylesIteratorRef>(suite().Initialize, styles.GetRef(), direction)) {} \
  bool I##Kind##StylesIterator::IsNotDone() const {                                                  \
    return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0;                                       \
  }                                                                                                  \
  void I##Kind##StylesIterator::Next() { check(suite().Next(GetRef())); }                           \
  I##Kind##Style I##Kind##StylesIterator::Item() const {                                             \
    return I##Kind##Style(answer<Kind##StyleRef>(suite().Item, GetRef()));                           \
  }
ATE_STYLE_DEFINITIONS(Char)
ATE_STYLE_DEFINITIONS(Para)
#undef ATE_STYLE_DEFINITIONS

// --- IStory -----------------------------------------------------------------------

int32_t IStory::GetIndex() const { return answer<int32_t>(suite().GetIndex, GetRef()); }
int32_t IStory::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
IStories IStory::GetStories() const { return IStories(answer<StoriesRef>(suite().GetStories, GetRef())); }
ITextRange IStory::GetTextRange() const { return ITextRange(answer<TextRangeRef>(suite().GetTextRange, GetRef())); }

ITextRanges IStory::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IParagraphsIterator IStory::GetParagraphs() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

IWordsIterator IStory::GetWords() const { return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef())); }

ITextRunsIterator IStory::GetTextRuns() const {
  return ITextRunsIterator(answer<TextRunsIteratorRef>(suite().GetTextRuns, GetRef()));
}

ITextFramesIterator IStory::GetTextFrames() const {
  return ITextFramesIterator(answer<TextFramesIteratorRef>(suite().GetTextFrames, GetRef()));
}

ITextFrame IStory::GetFrame(int32_t index) const {
  return ITextFrame(answer<TextFrameRef>(suite().GetFrame, GetRef(), index));
}

void IStory::SetKernForSelection(const ITextRange& range, int32_t type) {
  check(suite().SetKernForSelection(GetRef(), range.GetRef(), type));
}

void IStory::SetKernAtChar(int32_t index, int32_t value) { check(suite().SetKernAtChar(GetRef(), index, value)); }

void IStory::GetKern(const ITextRange& range, int32_t* type, int32_t* value) const {
  int32_t t = 0, v = 0;
  check(suite().GetKern(GetRef(), range.GetRef(), &t, &v));
  if (type) *type = t;
  if (value) *value = v;
}

int32_t IStory::GetKernAtChar(int32_t index, int32_t* value) const {
  int32_t type = 0, v = 0;
  check(suite().GetKernAtChar(GetRef(), index, &type, &v));
  if (value) *value = v;
  return type;
}

ITextRange IStory::GetTextRange(int32_t start, int32_t end) const {
  return ITextRange(answer<TextRangeRef>(suite().GetTextRangeOf, GetRef(), start, end));
}

IStory IStory::Duplicate() const { return IStory(answer<StoryRef>(suite().Duplicate, GetRef())); }
void IStory::SuspendReflow() { check(suite().SuspendReflow(GetRef())); }
void IStory::ResumeReflow() { check(suite().ResumeReflow(GetRef())); }

// --- IStories ---------------------------------------------------------------------

int32_t IStories::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
bool IStories::HasFocus() const { return answer<ATEBool8>(suite().HasFocus, GetRef()) != 0; }
IStory IStories::GetFocus() const { return IStory(answer<StoryRef>(suite().GetFocus, GetRef())); }
void IStories::SetFocus(const IStory& story) { check(suite().SetFocus(GetRef(), story.GetRef())); }
void IStories::LoseFocus() { check(suite().LoseFocus(GetRef())); }

ITextRanges IStories::GetTextRanges() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextRanges, GetRef()));
}

ITextRanges IStories::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IParagraphsIterator IStories::GetParagraphsIterator() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

IWordsIterator IStories::GetWordsIterator() const {
  return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef()));
}

ITextRunsIterator IStories::GetTextRunsIterator() const {
  return ITextRunsIterator(answer<TextRunsIteratorRef>(suite().GetTextRuns, GetRef()));
}

IStory IStories::Item(int32_t index) const { return IStory(answer<StoryRef>(suite().Item, GetRef(), index)); }
void IStories::SuspendAllReflow() { check(suite().SuspendAllReflow(GetRef())); }
void IStories::ResumeAllReflow() { check(suite().ResumeAllReflow(GetRef())); }

// --- Story of a range or a paragraph ------------------------------------------------

IStory ITextRange::GetStory() const { return IStory(answer<StoryRef>(suite().GetStory, GetRef())); }
void ITextRange::SetStory(const IStory& story) { check(suite().SetStory(GetRef(), story.GetRef())); }
IStory IParagraph::GetStory() const { return IStory(answer<StoryRef>(suite().GetStory, GetRef())); }

}  // namespace ATE
