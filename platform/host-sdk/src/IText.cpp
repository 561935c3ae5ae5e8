/*
 * Gives the host's text engine, a set of C function tables, the shape of C++ objects: ranges,
 * stories, paragraphs, styles, feature sets, inspectors and iterators. A method typically takes a
 * function from its class's suite(), passes GetRef() as the object and hands the result code to
 * check, which turns a failure into Exception. Many getters go through answer, or through assigned
 * for attributes that may be unset, and wrap a returned reference in the matching class. Text is
 * reached from the top down: IStories gives an IStory, which gives ranges, paragraphs, words, runs
 * and frames.
 */
#include "IText.h"

namespace ATE {

// The text is the same for any error code, so a handler that needs to tell failures apart must
// look at the code given to the constructor. Returning a literal allocates nothing, which keeps
// the noexcept promise.
const char* Exception::what() const noexcept { return "text engine error"; }

// The one place where an engine result becomes a C++ exception. It stands outside the unnamed
// namespace, unlike answer and assigned below, so it has external linkage. Void methods call it
// directly, since they have no out-parameter to collect.
void check(ATEErr result) {
  if (result != kNoError) throw Exception(result);
}

namespace {

// What `function` answers through its last out-parameter, after the
// arguments given; Exception for a non-zero result.
template <class Out, class F, class... Args>
Out answer(F function, Args... args) {
  // The braces set a number to 0 and a reference to null, so the result is defined even if the
  // host succeeds without writing it. Out has to be named by the caller, because it is not deduced
  // from the arguments. For example, answer<int32_t>(GetContents, ref, text, most) calls
  // GetContents(ref, text, most, &out) and returns out.
  Out out{};
  check(function(args..., &out));
  return out;
}

// What `function` answers through its last out-parameter and, through the
// one before, whether the attribute is assigned (written to `isAssigned`
// when given); Exception for a non-zero result.
template <class Out, class F, class Ref>
Out assigned(F function, Ref ref, bool* isAssigned) {
  // The order of the out-parameters is fixed: first the flag, then the value. A host function that
  // takes them the other way round does not fit this helper.
  ATEBool8 flag = 0;
  Out out{};
  check(function(ref, &flag, &out));
  // Reached after check has passed, so a failing call leaves the caller's flag as it was. The
  // value is returned even when the flag is 0; a caller that passes null for isAssigned cannot
  // tell an unset attribute from one that is really 0.
  if (isAssigned) *isAssigned = flag != 0;
  return out;
}

}  // namespace

// --- ITextRange ---------------------------------------------------------------

int32_t ITextRange::GetStart() const {
  // The start value of 0 is returned if the host reports success without writing. The range
  // methods that spell out a local, a check and a return work in the same way as the answer
  // helper.
  int32_t start = 0;
  check(suite().GetStart(GetRef(), &start));
  return start;
}

// The position goes to the host as given. It is not compared with the current end here, so a
// position that the host refuses comes back as Exception rather than being clamped.
void ITextRange::SetStart(int32_t start) { check(suite().SetStart(GetRef(), start)); }

int32_t ITextRange::GetEnd() const {
  int32_t end = 0;
  check(suite().GetEnd(GetRef(), &end));
  return end;
}

void ITextRange::SetEnd(int32_t end) { check(suite().SetEnd(GetRef(), end)); }

// Asks the host for the size instead of subtracting GetStart from GetEnd, which takes one call
// instead of two and leaves the definition of the size to the host.
int32_t ITextRange::GetSize() const {
  int32_t size = 0;
  check(suite().GetSize(GetRef(), &size));
  return size;
}

ITextFramesIterator ITextRange::GetTextFrames() const {
  // The reference starts as null and is wrapped after check, so a failed call raises before an
  // iterator object exists.
  TextFramesIteratorRef frames = nullptr;
  check(suite().GetTextFrames(GetRef(), &frames));
  return ITextFramesIterator(frames);
}

// There are two ways for this to go wrong. A non-zero result raises Exception, while a call that
// succeeds without applying the style returns false. Callers must test the answer as well as catch
// the exception. The name is passed without a length.
bool ITextRange::SetNamedCharStyle(const ATETextChar* name) {
  ATEBool8 applied = 0;
  check(suite().SetNamedCharStyle(GetRef(), name, &applied));
  return applied != 0;
}

// Reports in the same two ways as SetNamedCharStyle: Exception for an error and false when the
// host says that the style was not applied.
bool ITextRange::SetNamedParaStyle(const ATETextChar* name) {
  ATEBool8 applied = 0;
  check(suite().SetNamedParaStyle(GetRef(), name, &applied));
  return applied != 0;
}

// Removing a named style has no applied flag, in contrast to setting one, so returning without an
// exception is the whole success report.
void ITextRange::ClearNamedCharStyle() { check(suite().ClearNamedCharStyle(GetRef())); }
void ITextRange::ClearNamedParaStyle() { check(suite().ClearNamedParaStyle(GetRef())); }

// The flag is collected in an ATEBool8, the type that the host function writes, and turned into
// bool afterwards. Passing the address of a bool would tie the call to the two types having the
// same layout.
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

// These act on the local character features, while ClearNamedCharStyle calls a different host
// function for the style. A caller that wants both gone has to make both calls.
void ITextRange::ClearLocalCharFeatures() { check(suite().ClearLocalCharFeatures(GetRef())); }
void ITextRange::ClearLocalParaFeatures() { check(suite().ClearLocalParaFeatures(GetRef())); }
// The direction is handed on as a plain number with no check of its range here; a value that the
// host refuses raises Exception.
void ITextRange::Collapse(int32_t direction) { check(suite().Collapse(GetRef(), direction)); }

// Returns the number of units that the host reports, not the number asked for. A caller that
// depends on the full distance should compare the two: asking for 5 and getting 3 is a normal
// return, not an exception.
int32_t ITextRange::Move(int32_t units) {
  int32_t moved = 0;
  check(suite().Move(GetRef(), units, &moved));
  return moved;
}

// The length travels with the pointer and the text is not scanned for an end here, so the caller
// must make sure that length units can be read at text.
void ITextRange::InsertBefore(const ATETextChar* text, int32_t length) {
  check(suite().InsertBefore(GetRef(), text, length));
}
void ITextRange::InsertAfter(const ATETextChar* text, int32_t length) {
  check(suite().InsertAfter(GetRef(), text, length));
}
// The table needs a different name, InsertRangeBefore, because members of a C struct cannot be
// overloaded as C++ methods can. The other range is passed by its reference and is const on this
// side.
void ITextRange::InsertBefore(const ITextRange& other) { check(suite().InsertRangeBefore(GetRef(), other.GetRef())); }
void ITextRange::InsertAfter(const ITextRange& other) { check(suite().InsertRangeAfter(GetRef(), other.GetRef())); }

// The caller owns the buffer, and most tells the host how much room it has. The returned count is
// what the host says it wrote, so use that count, and not most, when reading the buffer.
int32_t ITextRange::GetContents(ATETextChar* text, int32_t most) const {
  int32_t written = 0;
  check(suite().GetContents(GetRef(), text, most, &written));
  return written;
}

// The bool becomes an explicit 1 or 0 for the host's flag parameter. With false the host is told
// not to add to the existing selection.
void ITextRange::Select(bool addToSelection) { check(suite().Select(GetRef(), addToSelection ? 1 : 0)); }
// The kind of case change is an uninterpreted number here. A new kind that the host understands
// needs no change in this wrapper.
void ITextRange::ChangeCase(int32_t caseChange) { check(suite().ChangeCase(GetRef(), caseChange)); }
void ITextRange::FitHeadlines() { check(suite().FitHeadlines(GetRef())); }
// Takes no index and calls the range's own host function. ITextRanges::Remove below is a different
// operation that takes the index of an entry in a list.
void ITextRange::Remove() { check(suite().Remove(GetRef())); }

// The common form for getters that give an object: answer fetches the raw reference and the
// wrapper class is built around it. The template argument must be the reference type that the host
// function writes, here TextRangesRef.
ITextRanges ITextRange::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IParagraphsIterator ITextRange::GetParagraphs() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

// Gives an iterator, not a list, so the words are read by stepping through it with IsNotDone, Item
// and Next.
IWordsIterator ITextRange::GetWords() const { return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef())); }

// The result is a style collection. To walk it, build an ICharStylesIterator from it; the
// collection itself offers the size and the filters that are defined further down.
ICharStyles ITextRange::GetNamedCharStyles() const {
  return ICharStyles(answer<CharStylesRef>(suite().GetNamedCharStyles, GetRef()));
}

IParaStyles ITextRange::GetNamedParaStyles() const {
  return IParaStyles(answer<ParaStylesRef>(suite().GetNamedParaStyles, GetRef()));
}

ITextRunsIterator ITextRange::GetTextRuns() const {
  // Same steps as answer<TextRunsIteratorRef> would take, written out by hand.
  TextRunsIteratorRef runs = nullptr;
  check(suite().GetTextRuns(GetRef(), &runs));
  return ITextRunsIterator(runs);
}

// Sets both ends in one host call. Calling SetStart and then SetEnd would pass through a range
// made of the new start and the old end; moving 0 to 5 over to 8 to 12, for instance, would
// briefly ask for 8 to 5.
void ITextRange::SetRange(int32_t start, int32_t end) { check(suite().SetRange(GetRef(), start, end)); }

ITextRange ITextRange::Clone() const {
  // The host makes the new range and returns its reference, which the returned object wraps. Use
  // it when the ends must be moved while the original range keeps its own.
  TextRangeRef clone = nullptr;
  check(suite().Clone(GetRef(), &clone));
  return ITextRange(clone);
}

// --- ITextRunsIterator ----------------------------------------------------------

bool ITextRunsIterator::IsNotDone() const {
  // The loop over an iterator is: test IsNotDone, read Item, call Next. The test comes first
  // because an iterator may have nothing to give at all, and then Item has no element to return.
  ATEBool8 notDone = 0;
  check(suite().IsNotDone(GetRef(), &notDone));
  return notDone != 0;
}

// Moves the iterator and returns nothing. The state is kept behind the host reference, so the C++
// object itself is not changed by this call.
void ITextRunsIterator::Next() { check(suite().Next(GetRef())); }

// Reading the element does not call Next. A loop that leaves Next out would keep asking for the
// same position and not end.
ITextRange ITextRunsIterator::Item() const {
  TextRangeRef run = nullptr;
  check(suite().Item(GetRef(), &run));
  return ITextRange(run);
}

// --- ITextFramesIterator --------------------------------------------------------

bool ITextFramesIterator::IsNotDone() const {
  // Frames follow the same protocol as runs. The out type is ATEBool8 again, compared with 0 so
  // that any non-zero answer counts as true.
  ATEBool8 notDone = 0;
  check(suite().IsNotDone(GetRef(), &notDone));
  return notDone != 0;
}

void ITextFramesIterator::Next() { check(suite().Next(GetRef())); }

// Gives a frame, not a range. Use GetTextRange on the frame to get from there to its text.
ITextFrame ITextFramesIterator::Item() const {
  TextFrameRef frame = nullptr;
  check(suite().Item(GetRef(), &frame));
  return ITextFrame(frame);
}

// --- ITextFrame -------------------------------------------------------------------

ITextRange ITextFrame::GetTextRange(bool includeOverflow) const {
  // The flag decides whether text that overflows the frame is part of the range. Pass true when
  // the whole text is wanted and false when the result should match what the frame shows.
  TextRangeRef range = nullptr;
  check(suite().GetTextRange(GetRef(), includeOverflow, &range));
  return ITextRange(range);
}

// --- IParagraph -------------------------------------------------------------------

int32_t IParagraph::GetLength() const { return answer<int32_t>(suite().GetLength, GetRef()); }

// Gives one range for the paragraph; GetTextRanges below gives a collection and asks a different
// host function.
ITextRange IParagraph::GetTextRange() const { return ITextRange(answer<TextRangeRef>(suite().GetTextRange, GetRef())); }

ITextRanges IParagraph::GetTextRanges() const { return ITextRanges(answer<TextRangesRef>(suite().GetTextRanges, GetRef())); }

// The selection comes back as an ITextRanges, because a selection may consist of more than one
// piece. Check its GetSize before asking for Item(0).
ITextRanges IParagraph::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IWordsIterator IParagraph::GetWordsIterator() const {
  return IWordsIterator(answer<WordsIteratorRef>(suite().GetWordsIterator, GetRef()));
}

// The helper puts its own out-parameter after the arguments listed here, so they must stay in the
// order object, buffer, room. The value returned is the count written by the host.
int32_t IParagraph::GetContents(ATETextChar* text, int32_t most) const {
  return answer<int32_t>(suite().GetContents, GetRef(), text, most);
}

// --- IParagraphsIterator -----------------------------------------------------------

bool IParagraphsIterator::IsNotDone() const { return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0; }

// Step forward after Item has been used. Calling it without testing IsNotDone leaves the reaction
// to the host, whose error would arrive as Exception.
void IParagraphsIterator::Next() { check(suite().Next(GetRef())); }

// The element is an IParagraph, which has its own methods for length, contents and story, unlike
// the word and run iterators, whose elements are plain ranges.
IParagraph IParagraphsIterator::Item() const { return IParagraph(answer<ParagraphRef>(suite().Item, GetRef())); }

// --- ITextRanges --------------------------------------------------------------------

ITextRanges::ITextRanges() : RefObject(sTextRanges ? answer<TextRangesRef>(sTextRanges->Initialize) : nullptr) {}

// The number of ranges in the collection, not the length of their text. It is the upper bound for
// the index given to Item and Remove.
int32_t ITextRanges::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }

ITextRanges ITextRanges::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

// Starts from all ranges of the collection at once, so a caller does not have to loop over Item
// and ask each range for its paragraphs.
IParagraphsIterator ITextRanges::GetParagraphs() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

IWordsIterator ITextRanges::GetWords() const { return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef())); }

ITextRunsIterator ITextRanges::GetTextRuns() const {
  return ITextRunsIterator(answer<TextRunsIteratorRef>(suite().GetTextRuns, GetRef()));
}

// The methods from here on mirror those of ITextRange, but pass the reference of the collection.
// One host call stands for the whole collection, so no loop over the ranges is needed and there is
// one result code for all of them.
void ITextRanges::ClearNamedCharStyle() { check(suite().ClearNamedCharStyle(GetRef())); }
void ITextRanges::ClearNamedParaStyle() { check(suite().ClearNamedParaStyle(GetRef())); }
// A single yes or no for the collection. To find out which range has the local features, ask the
// ranges from Item one at a time.
bool ITextRanges::HasLocalCharFeatures() const { return answer<ATEBool8>(suite().HasLocalCharFeatures, GetRef()) != 0; }
bool ITextRanges::HasLocalParaFeatures() const { return answer<ATEBool8>(suite().HasLocalParaFeatures, GetRef()) != 0; }
void ITextRanges::ClearLocalCharFeatures() { check(suite().ClearLocalCharFeatures(GetRef())); }
void ITextRanges::ClearLocalParaFeatures() { check(suite().ClearLocalParaFeatures(GetRef())); }
// Converts the flag to 1 or 0 as ITextRange::Select does.
void ITextRanges::Select(bool addToSelection) { check(suite().Select(GetRef(), addToSelection ? 1 : 0)); }
void ITextRanges::DeSelect() { check(suite().DeSelect(GetRef())); }

// Fills the caller's buffer of most units and returns the count written, as the method of the same
// name does for one range.
int32_t ITextRanges::GetContents(ATETextChar* text, int32_t most) const {
  return answer<int32_t>(suite().GetContents, GetRef(), text, most);
}

void ITextRanges::ChangeCase(int32_t caseChange) { check(suite().ChangeCase(GetRef(), caseChange)); }
// The collection is changed behind its reference; the range is taken as const and contributes its
// own reference. A collection built with the default constructor is filled in this way, one range
// per call.
void ITextRanges::Add(const ITextRange& range) { check(suite().Add(GetRef(), range.GetRef())); }
// The index is not checked against GetSize here. An index that the host refuses raises Exception,
// so a loop should run while index < GetSize().
ITextRange ITextRanges::Item(int32_t index) const { return ITextRange(answer<TextRangeRef>(suite().Item, GetRef(), index)); }
void ITextRanges::RemoveAll() { check(suite().RemoveAll(GetRef())); }
// Takes the index of an entry. After the call ask GetSize again instead of keeping an earlier
// count, or the loop bound will be out of date.
void ITextRanges::Remove(int32_t index) { check(suite().Remove(GetRef(), index)); }

// --- IWordsIterator -----------------------------------------------------------------

IWordsIterator::IWordsIterator(const ITextRanges& ranges, int32_t direction)
    : RefObject(answer<WordsIteratorRef>(suite().Initialize, ranges.GetRef(), direction)) {}

// The iterator was built by the host either from GetWords or from the constructor above, which
// takes a collection and a direction. Both kinds are used through the same three methods.
bool IWordsIterator::IsNotDone() const { return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0; }

void IWordsIterator::Next() { check(suite().Next(GetRef())); }

// There is no separate class for a word: the element is an ITextRange, so the range methods, such
// as GetContents or SetLocalCharFeatures, can be used on it directly.
ITextRange IWordsIterator::Item() const { return ITextRange(answer<TextRangeRef>(suite().Item, GetRef())); }

// --- ITabStop ----------------------------------------------------------------------

ITabStop::ITabStop() : RefObject(sTabStop ? answer<TabStopRef>(sTabStop->Initialize) : nullptr) {}

// The type is a plain number that is passed through in both directions without being interpreted.
int32_t ITabStop::GetTabType() const { return answer<int32_t>(suite().GetTabType, GetRef()); }
void ITabStop::SetTabType(int32_t type) { check(suite().SetTabType(GetRef(), type)); }
// Positions are float on both sides of the call, so no conversion or rounding happens in this
// wrapper.
float ITabStop::GetPosition() const { return answer<float>(suite().GetPosition, GetRef()); }
void ITabStop::SetPosition(float position) { check(suite().SetPosition(GetRef(), position)); }
// Tells whether there is a leader at all, without needing a buffer. Ask this first when an empty
// leader and no leader have to be told apart.
bool ITabStop::HasLeader() const { return answer<ATEBool8>(suite().HasLeader, GetRef()) != 0; }

// The buffer belongs to the caller and most is its room; the host's count is the result.
int32_t ITabStop::GetLeader(ATETextChar* leader, int32_t most) const {
  return answer<int32_t>(suite().GetLeader, GetRef(), leader, most);
}

// No length is passed, in contrast to GetLeader and to the InsertBefore overload for text. The end
// has to be recognisable from the text itself, so a buffer filled by length alone does not fit
// here.
void ITabStop::SetLeader(const ATETextChar* leader) { check(suite().SetLeader(GetRef(), leader)); }
// A single ATETextChar is returned. A character that needs more than one such unit cannot be
// expressed through this pair of methods.
ATETextChar ITabStop::GetDecimalCharacter() const { return answer<ATETextChar>(suite().GetDecimalCharacter, GetRef()); }
void ITabStop::SetDecimalCharacter(ATETextChar c) { check(suite().SetDecimalCharacter(GetRef(), c)); }

// --- ITabStops ---------------------------------------------------------------------

ITabStops::ITabStops() : RefObject(sTabStops ? answer<TabStopsRef>(sTabStops->Initialize) : nullptr) {}

int32_t ITabStops::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// One call serves both cases: whether the stop replaces an entry or becomes a new one is decided
// by the host. GetSize may therefore be the same as before the call.
void ITabStops::ReplaceOrAdd(const ITabStop& stop) { check(suite().ReplaceOrAdd(GetRef(), stop.GetRef())); }
// Gives the stop as an ITabStop around the host's reference. The index goes through unchecked, so
// keep it below GetSize.
ITabStop ITabStops::Item(int32_t index) const { return ITabStop(answer<TabStopRef>(suite().Item, GetRef(), index)); }
void ITabStops::Remove(int32_t index) { check(suite().Remove(GetRef(), index)); }
// Empties the list in one host call, which avoids having to adjust indexes as a loop over Remove
// would.
void ITabStops::RemoveAll() { check(suite().RemoveAll(GetRef())); }

// --- ITabStopsIterator -------------------------------------------------------------

ITabStopsIterator::ITabStopsIterator(const ITabStops& stops, int32_t direction)
    : RefObject(answer<TabStopsIteratorRef>(suite().Initialize, stops.GetRef(), direction)) {}

// The direction was fixed when the iterator was built; the loop is written in the same way for
// either direction. The list is handed over at that point through stops.GetRef().
bool ITabStopsIterator::IsNotDone() const { return answer<ATEBool8>(suite().IsNotDone, GetRef()) != 0; }
void ITabStopsIterator::Next() { check(suite().Next(GetRef())); }
// Gives an ITabStop, the same class as ITabStops::Item, so code that handles one stop works with
// either way of reading the list.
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
// Writes out the style, style collection and style iterator methods for both kinds from one text.
// The ## operator pastes the argument into the names: Char gives ICharStyle, ICharStyles,
// ICharStylesIterator and the types CharStyleRef and CharStylesIteratorRef, and Para gives the
// same set with Para. A change in the macro affects both kinds, so a function that exists for one
// kind alone cannot be added there. The Show functions change what the host collection lists, and
// they come before building an iterator that should follow the filter.
ATE_STYLE_DEFINITIONS(Char)
ATE_STYLE_DEFINITIONS(Para)
#undef ATE_STYLE_DEFINITIONS

// --- IStory -----------------------------------------------------------------------

int32_t IStory::GetIndex() const { return answer<int32_t>(suite().GetIndex, GetRef()); }
// The size as the host counts it for this story. It is asked for on each call and not cached, so
// it follows edits to the text.
int32_t IStory::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// Leads back from a story to the collection, through which focus and the other stories are
// reached.
IStories IStory::GetStories() const { return IStories(answer<StoriesRef>(suite().GetStories, GetRef())); }
// The range is taken from the story itself. The overload with start and end further down asks for
// a part of it.
ITextRange IStory::GetTextRange() const { return ITextRange(answer<TextRangeRef>(suite().GetTextRange, GetRef())); }

ITextRanges IStory::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

IParagraphsIterator IStory::GetParagraphs() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

// Walks the words of the story without first fetching its range.
IWordsIterator IStory::GetWords() const { return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef())); }

ITextRunsIterator IStory::GetTextRuns() const {
  return ITextRunsIterator(answer<TextRunsIteratorRef>(suite().GetTextRuns, GetRef()));
}

// Frames are offered in two ways: as an iterator here and by number through GetFrame below. The
// iterator suits a full pass because it needs no count.
ITextFramesIterator IStory::GetTextFrames() const {
  return ITextFramesIterator(answer<TextFramesIteratorRef>(suite().GetTextFrames, GetRef()));
}

// The number is not checked here. An index that the host refuses arrives as Exception, not as an
// empty frame.
ITextFrame IStory::GetFrame(int32_t index) const {
  return ITextFrame(answer<TextFrameRef>(suite().GetFrame, GetRef(), index));
}

// Takes a range and a kerning type but no amount. SetKernAtChar below is the reverse: it takes one
// position and an amount but no type. The two references must stay in this order, the story first
// and the range second.
void IStory::SetKernForSelection(const ITextRange& range, int32_t type) {
  check(suite().SetKernForSelection(GetRef(), range.GetRef(), type));
}

void IStory::SetKernAtChar(int32_t index, int32_t value) { check(suite().SetKernAtChar(GetRef(), index, value)); }

// Two results come back, so the answer helper, which supplies one out-parameter, does not fit.
// Both go through locals first.
void IStory::GetKern(const ITextRange& range, int32_t* type, int32_t* value) const {
  int32_t t = 0, v = 0;
  check(suite().GetKern(GetRef(), range.GetRef(), &t, &v));
  // Either pointer may be null when the caller does not need that result. Because the copies
  // follow the check, a failed call changes neither of the caller's variables.
  if (type) *type = t;
  if (value) *value = v;
}

// The type is the return value and the amount goes through the pointer, which may be null. This
// differs from GetKern, where both go through pointers, so take care when replacing one with the
// other.
int32_t IStory::GetKernAtChar(int32_t index, int32_t* value) const {
  int32_t type = 0, v = 0;
  check(suite().GetKernAtChar(GetRef(), index, &type, &v));
  if (value) *value = v;
  return type;
}

// The host function is called GetTextRangeOf because the table already has a GetTextRange for the
// whole story and C members cannot share a name. The ends are passed on without being ordered or
// clamped.
ITextRange IStory::GetTextRange(int32_t start, int32_t end) const {
  return ITextRange(answer<TextRangeRef>(suite().GetTextRangeOf, GetRef(), start, end));
}

// The copy is made by the host and arrives as the reference of another story, so edits through the
// result are addressed to that story.
IStory IStory::Duplicate() const { return IStory(answer<StoryRef>(suite().Duplicate, GetRef())); }
// Must be paired with ResumeReflow by the caller. Nothing in this class resumes by itself: if an
// edit between the two calls throws, the resume is skipped unless the caller catches the exception
// or uses a guard object. Suspending is useful around a series of edits that would otherwise each
// lead to a new layout.
void IStory::SuspendReflow() { check(suite().SuspendReflow(GetRef())); }
void IStory::ResumeReflow() { check(suite().ResumeReflow(GetRef())); }

// --- IStories ---------------------------------------------------------------------

int32_t IStories::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// Ask this before GetFocus, which has no flag of its own to say that no story has the focus.
bool IStories::HasFocus() const { return answer<ATEBool8>(suite().HasFocus, GetRef()) != 0; }
// If the host succeeds without giving a story, answer still holds null and the IStory is built
// around that null reference.
IStory IStories::GetFocus() const { return IStory(answer<StoryRef>(suite().GetFocus, GetRef())); }
// The focus belongs to the collection, so the story is an argument here and not the object that is
// called.
void IStories::SetFocus(const IStory& story) { check(suite().SetFocus(GetRef(), story.GetRef())); }
void IStories::LoseFocus() { check(suite().LoseFocus(GetRef())); }

// Gathers ranges at the level of the whole collection. The result is an ITextRanges and can take
// one formatting call for all of them.
ITextRanges IStories::GetTextRanges() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextRanges, GetRef()));
}

ITextRanges IStories::GetTextSelection() const {
  return ITextRanges(answer<TextRangesRef>(suite().GetTextSelection, GetRef()));
}

// The method name ends in Iterator but the table entry is GetParagraphs. The same holds for the
// words and runs methods that follow, so search for the shorter name when looking for the host
// function.
IParagraphsIterator IStories::GetParagraphsIterator() const {
  return IParagraphsIterator(answer<ParagraphsIteratorRef>(suite().GetParagraphs, GetRef()));
}

IWordsIterator IStories::GetWordsIterator() const {
  return IWordsIterator(answer<WordsIteratorRef>(suite().GetWords, GetRef()));
}

// Walks runs across the stories of the collection; the element type is the same ITextRange that a
// run iterator of a single story gives.
ITextRunsIterator IStories::GetTextRunsIterator() const {
  return ITextRunsIterator(answer<TextRunsIteratorRef>(suite().GetTextRuns, GetRef()));
}

// Reaches a story by its place in the collection. IStory::GetIndex is the host's answer to the
// opposite question.
IStory IStories::Item(int32_t index) const { return IStory(answer<StoryRef>(suite().Item, GetRef(), index)); }
// The counterpart of IStory::SuspendReflow for the collection. It needs its own ResumeAllReflow
// afterwards, on the error path too, since no destructor here takes care of that.
void IStories::SuspendAllReflow() { check(suite().SuspendAllReflow(GetRef())); }
void IStories::ResumeAllReflow() { check(suite().ResumeAllReflow(GetRef())); }

// --- Story of a range or a paragraph ------------------------------------------------

IStory ITextRange::GetStory() const { return IStory(answer<StoryRef>(suite().GetStory, GetRef())); }
// Replaces the story that the range belongs to by passing both references. The start and end are
// not changed by this wrapper, so check them if the new story may be shorter than the old one.
void ITextRange::SetStory(const IStory& story) { check(suite().SetStory(GetRef(), story.GetRef())); }
// Gives the way up from a paragraph, for example to suspend reflow for its story before an edit.
IStory IParagraph::GetStory() const { return IStory(answer<StoryRef>(suite().GetStory, GetRef())); }

// --- Character features of ranges ---------------------------------------------------

ICharFeatures ITextRange::GetUniqueCharFeatures() const {
  // One feature set stands for the whole range. Its getters report through isAssigned whether an
  // attribute has a value, which matters when the text in the range is mixed. Use GetCharInspector
  // when the differing values themselves are needed.
  return ICharFeatures(answer<CharFeaturesRef>(suite().GetUniqueCharFeatures, GetRef()));
}
// Asks for local features alone, through a separate host function. An attribute that comes from a
// named style is a reason for this result to differ from that of GetUniqueCharFeatures.
ICharFeatures ITextRange::GetUniqueLocalCharFeatures() const {
  return ICharFeatures(answer<CharFeaturesRef>(suite().GetUniqueLocalCharFeatures, GetRef()));
}
// Hands over the complete feature set by reference, and no attribute is filtered out here. How it
// is combined with what the range already has depends on which host function is called, so this
// and ReplaceOrAddLocalCharFeatures are not interchangeable.
void ITextRange::SetLocalCharFeatures(const ICharFeatures& features) {
  check(suite().SetLocalCharFeatures(GetRef(), features.GetRef()));
}
// The usual choice for changing a few attributes: build an empty ICharFeatures, set those
// attributes, and pass it. What was not set stays unassigned in the set, which is different from
// being 0 or false.
void ITextRange::ReplaceOrAddLocalCharFeatures(const ICharFeatures& features) {
  check(suite().ReplaceOrAddLocalCharFeatures(GetRef(), features.GetRef()));
}
// The collection's version covers all of its ranges with one set, so an attribute that differs
// between two ranges has no single value to report.
ICharFeatures ITextRanges::GetUniqueCharFeatures() const {
  return ICharFeatures(answer<CharFeaturesRef>(suite().GetUniqueCharFeatures, GetRef()));
}
ICharFeatures ITextRanges::GetUniqueLocalCharFeatures() const {
  return ICharFeatures(answer<CharFeaturesRef>(suite().GetUniqueLocalCharFeatures, GetRef()));
}
// Applies one set to the whole collection with a single host call and a single result code. On
// Exception the caller is not told which of the ranges was concerned.
void ITextRanges::SetLocalCharFeatures(const ICharFeatures& features) {
  check(suite().SetLocalCharFeatures(GetRef(), features.GetRef()));
}
void ITextRanges::ReplaceOrAddLocalCharFeatures(const ICharFeatures& features) {
  check(suite().ReplaceOrAddLocalCharFeatures(GetRef(), features.GetRef()));
}

// --- IArrayReal ----------------------------------------------------------------------

int32_t IArrayReal::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// The table entry is called GetItem although the method is Item. The index is passed on unchecked;
// for an array whose GetSize is 3 the usable indexes are 0, 1 and 2.
float IArrayReal::Item(int32_t index) const { return answer<float>(suite().GetItem, GetRef(), index); }

// --- ICharFeatures ---------------------------------------------------------------

ICharFeatures::ICharFeatures() : RefObject(sCharFeatures ? answer<CharFeaturesRef>(sCharFeatures->Initialize) : nullptr) {}

// Makes a second feature set through the host. Use it to try out changes on a copy, since the
// setters below are sent to the host object behind the reference.
ICharFeatures ICharFeatures::Clone() const { return ICharFeatures(answer<CharFeaturesRef>(suite().Clone, GetRef())); }

// The attributes below come as three methods. The getter reports the value and, if asked, whether
// it is assigned; the setter gives it a value; the Clear method calls a host function of its own.
// When the font is unassigned the IFont may wrap a null reference, so look at isAssigned before
// using it.
IFont ICharFeatures::GetFont(bool* isAssigned) const { return IFont(assigned<FontRef>(suite().GetFont, GetRef(), isAssigned)); }
// Attributes that are objects are passed by their reference. The wrapper does not test it, so a
// value that holds no reference reaches the host as null.
void ICharFeatures::SetFont(const IFont& value) { check(suite().SetFont(GetRef(), value.GetRef())); }
// Clearing is not the same as setting an empty or zero value: a set attribute counts as assigned
// even when its value is 0, and the getter's flag shows the difference.
void ICharFeatures::ClearFont() { check(suite().ClearFont(GetRef())); }
// An unassigned size typically reads as 0 because of the start value in assigned. Pass isAssigned
// to tell that from a real number before calculating with it.
float ICharFeatures::GetFontSize(bool* isAssigned) const { return assigned<float>(suite().GetFontSize, GetRef(), isAssigned); }
void ICharFeatures::SetFontSize(float value) { check(suite().SetFontSize(GetRef(), value)); }
void ICharFeatures::ClearFontSize() { check(suite().ClearFontSize(GetRef())); }
// The two scales are separate attributes with separate host calls. Scaling evenly means setting
// both.
float ICharFeatures::GetHorizontalScale(bool* isAssigned) const { return assigned<float>(suite().GetHorizontalScale, GetRef(), isAssigned); }
void ICharFeatures::SetHorizontalScale(float value) { check(suite().SetHorizontalScale(GetRef(), value)); }
void ICharFeatures::ClearHorizontalScale() { check(suite().ClearHorizontalScale(GetRef())); }
float ICharFeatures::GetVerticalScale(bool* isAssigned) const { return assigned<float>(suite().GetVerticalScale, GetRef(), isAssigned); }
void ICharFeatures::SetVerticalScale(float value) { check(suite().SetVerticalScale(GetRef(), value)); }
void ICharFeatures::ClearVerticalScale() { check(suite().ClearVerticalScale(GetRef())); }
// The template argument is ATEBool8, not bool, because it must match what the host writes through
// the pointer. A false result has two meanings, switched off or not assigned, and isAssigned
// separates them.
bool ICharFeatures::GetAutoLeading(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetAutoLeading, GetRef(), isAssigned) != 0; }
// The value is sent as exactly 1 or 0.
void ICharFeatures::SetAutoLeading(bool value) { check(suite().SetAutoLeading(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearAutoLeading() { check(suite().ClearAutoLeading(GetRef())); }
// Leading and automatic leading are two attributes. SetLeading does not touch the automatic flag,
// so a caller who wants a fixed leading to count should also set the flag to false.
float ICharFeatures::GetLeading(bool* isAssigned) const { return assigned<float>(suite().GetLeading, GetRef(), isAssigned); }
void ICharFeatures::SetLeading(float value) { check(suite().SetLeading(GetRef(), value)); }
void ICharFeatures::ClearLeading() { check(suite().ClearLeading(GetRef())); }
// Tracking is a whole number, unlike the float attributes around it, so a fractional amount has to
// be rounded by the caller before SetTracking.
int32_t ICharFeatures::GetTracking(bool* isAssigned) const { return assigned<int32_t>(suite().GetTracking, GetRef(), isAssigned); }
void ICharFeatures::SetTracking(int32_t value) { check(suite().SetTracking(GetRef(), value)); }
void ICharFeatures::ClearTracking() { check(suite().ClearTracking(GetRef())); }
// A signed quantity in a float. Zero is a meaningful value here, which makes isAssigned the one
// way to recognise an unset shift.
float ICharFeatures::GetBaselineShift(bool* isAssigned) const { return assigned<float>(suite().GetBaselineShift, GetRef(), isAssigned); }
void ICharFeatures::SetBaselineShift(float value) { check(suite().SetBaselineShift(GetRef(), value)); }
void ICharFeatures::ClearBaselineShift() { check(suite().ClearBaselineShift(GetRef())); }
float ICharFeatures::GetCharacterRotation(bool* isAssigned) const { return assigned<float>(suite().GetCharacterRotation, GetRef(), isAssigned); }
void ICharFeatures::SetCharacterRotation(float value) { check(suite().SetCharacterRotation(GetRef(), value)); }
void ICharFeatures::ClearCharacterRotation() { check(suite().ClearCharacterRotation(GetRef())); }
// The options from here to the underline position are enumerations that travel as int32_t. The
// wrapper does not check the range, so a number that the host does not know shows up as Exception
// at best.
int32_t ICharFeatures::GetAutoKernType(bool* isAssigned) const { return assigned<int32_t>(suite().GetAutoKernType, GetRef(), isAssigned); }
void ICharFeatures::SetAutoKernType(int32_t value) { check(suite().SetAutoKernType(GetRef(), value)); }
void ICharFeatures::ClearAutoKernType() { check(suite().ClearAutoKernType(GetRef())); }
int32_t ICharFeatures::GetFontCapsOption(bool* isAssigned) const { return assigned<int32_t>(suite().GetFontCapsOption, GetRef(), isAssigned); }
void ICharFeatures::SetFontCapsOption(int32_t value) { check(suite().SetFontCapsOption(GetRef(), value)); }
void ICharFeatures::ClearFontCapsOption() { check(suite().ClearFontCapsOption(GetRef())); }
// Kept apart from the OpenType position option below, although both concern the position of
// characters. Each has its own host functions and its own assigned flag.
int32_t ICharFeatures::GetFontBaselineOption(bool* isAssigned) const { return assigned<int32_t>(suite().GetFontBaselineOption, GetRef(), isAssigned); }
void ICharFeatures::SetFontBaselineOption(int32_t value) { check(suite().SetFontBaselineOption(GetRef(), value)); }
void ICharFeatures::ClearFontBaselineOption() { check(suite().ClearFontBaselineOption(GetRef())); }
int32_t ICharFeatures::GetFontOpenTypePositionOption(bool* isAssigned) const { return assigned<int32_t>(suite().GetFontOpenTypePositionOption, GetRef(), isAssigned); }
void ICharFeatures::SetFontOpenTypePositionOption(int32_t value) { check(suite().SetFontOpenTypePositionOption(GetRef(), value)); }
void ICharFeatures::ClearFontOpenTypePositionOption() { check(suite().ClearFontOpenTypePositionOption(GetRef())); }
// A position code rather than a yes or no, so turning strikethrough off is done by setting a
// value. Clearing it removes the assignment instead.
int32_t ICharFeatures::GetStrikethroughPosition(bool* isAssigned) const { return assigned<int32_t>(suite().GetStrikethroughPosition, GetRef(), isAssigned); }
void ICharFeatures::SetStrikethroughPosition(int32_t value) { check(suite().SetStrikethroughPosition(GetRef(), value)); }
void ICharFeatures::ClearStrikethroughPosition() { check(suite().ClearStrikethroughPosition(GetRef())); }
int32_t ICharFeatures::GetUnderlinePosition(bool* isAssigned) const { return assigned<int32_t>(suite().GetUnderlinePosition, GetRef(), isAssigned); }
void ICharFeatures::SetUnderlinePosition(int32_t value) { check(suite().SetUnderlinePosition(GetRef(), value)); }
void ICharFeatures::ClearUnderlinePosition() { check(suite().ClearUnderlinePosition(GetRef())); }
// The offset is independent of the underline position: setting it alone does not switch an
// underline on here.
float ICharFeatures::GetUnderlineOffset(bool* isAssigned) const { return assigned<float>(suite().GetUnderlineOffset, GetRef(), isAssigned); }
void ICharFeatures::SetUnderlineOffset(float value) { check(suite().SetUnderlineOffset(GetRef(), value)); }
void ICharFeatures::ClearUnderlineOffset() { check(suite().ClearUnderlineOffset(GetRef())); }
// The four ligature attributes are independent flags. Switching off one of them leaves the other
// three as they are, so turning off all ligatures takes four setter calls on the set.
bool ICharFeatures::GetLigature(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetLigature, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetLigature(bool value) { check(suite().SetLigature(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearLigature() { check(suite().ClearLigature(GetRef())); }
bool ICharFeatures::GetDiscretionaryLigatures(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetDiscretionaryLigatures, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetDiscretionaryLigatures(bool value) { check(suite().SetDiscretionaryLigatures(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearDiscretionaryLigatures() { check(suite().ClearDiscretionaryLigatures(GetRef())); }
bool ICharFeatures::GetContextualLigatures(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetContextualLigatures, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetContextualLigatures(bool value) { check(suite().SetContextualLigatures(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearContextualLigatures() { check(suite().ClearContextualLigatures(GetRef())); }
bool ICharFeatures::GetAlternateLigatures(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetAlternateLigatures, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetAlternateLigatures(bool value) { check(suite().SetAlternateLigatures(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearAlternateLigatures() { check(suite().ClearAlternateLigatures(GetRef())); }
// The flags from here to the ornaments all follow the ligature pattern: ATEBool8 on the host side,
// bool on this side, and a separate assigned flag. When adding another, keep the comparison with 0
// in the getter and the 1 or 0 in the setter.
bool ICharFeatures::GetOldStyle(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetOldStyle, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetOldStyle(bool value) { check(suite().SetOldStyle(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearOldStyle() { check(suite().ClearOldStyle(GetRef())); }
bool ICharFeatures::GetFractions(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetFractions, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetFractions(bool value) { check(suite().SetFractions(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearFractions() { check(suite().ClearFractions(GetRef())); }
bool ICharFeatures::GetOrdinals(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetOrdinals, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetOrdinals(bool value) { check(suite().SetOrdinals(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearOrdinals() { check(suite().ClearOrdinals(GetRef())); }
// Copying a flag from one set to another needs the assigned flag as well. Otherwise an unset flag
// would be written as false and then override what the text had.
bool ICharFeatures::GetSwash(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetSwash, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetSwash(bool value) { check(suite().SetSwash(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearSwash() { check(suite().ClearSwash(GetRef())); }
bool ICharFeatures::GetTitling(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetTitling, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetTitling(bool value) { check(suite().SetTitling(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearTitling() { check(suite().ClearTitling(GetRef())); }
bool ICharFeatures::GetConnectionForms(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetConnectionForms, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetConnectionForms(bool value) { check(suite().SetConnectionForms(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearConnectionForms() { check(suite().ClearConnectionForms(GetRef())); }
// Treated as one switch here; the interface gives no way to choose between several sets of
// alternates.
bool ICharFeatures::GetStylisticAlternates(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetStylisticAlternates, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetStylisticAlternates(bool value) { check(suite().SetStylisticAlternates(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearStylisticAlternates() { check(suite().ClearStylisticAlternates(GetRef())); }
bool ICharFeatures::GetOrnaments(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetOrnaments, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetOrnaments(bool value) { check(suite().SetOrnaments(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearOrnaments() { check(suite().ClearOrnaments(GetRef())); }
// An enumeration in the middle of the switches, so its out type is int32_t and there is no
// comparison with 0.
int32_t ICharFeatures::GetFigureStyle(bool* isAssigned) const { return assigned<int32_t>(suite().GetFigureStyle, GetRef(), isAssigned); }
void ICharFeatures::SetFigureStyle(int32_t value) { check(suite().SetFigureStyle(GetRef(), value)); }
void ICharFeatures::ClearFigureStyle() { check(suite().ClearFigureStyle(GetRef())); }
// Back to a plain switch; the value is a property of the characters and is applied with the rest
// of the feature set.
bool ICharFeatures::GetNoBreak(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetNoBreak, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetNoBreak(bool value) { check(suite().SetNoBreak(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearNoBreak() { check(suite().ClearNoBreak(GetRef())); }
// Gives the paint as an object around an ApplicationPaintRef. Look at isAssigned first, because an
// unset fill colour can leave the wrapper with a null reference.
IApplicationPaint ICharFeatures::GetFillColor(bool* isAssigned) const { return IApplicationPaint(assigned<ApplicationPaintRef>(suite().GetFillColor, GetRef(), isAssigned)); }
// Stores the paint alone. Whether a fill is drawn is held by the separate attributes GetFill and
// GetFillVisible, so setting a colour does not switch them on here.
void ICharFeatures::SetFillColor(const IApplicationPaint& value) { check(suite().SetFillColor(GetRef(), value.GetRef())); }
void ICharFeatures::ClearFillColor() { check(suite().ClearFillColor(GetRef())); }
// Reads the fill switch. It has its own host entry next to that for visibility, and the two can
// differ, so do not use one in place of the other.
bool ICharFeatures::GetFill(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetFill, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetFill(bool value) { check(suite().SetFill(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearFill() { check(suite().ClearFill(GetRef())); }
bool ICharFeatures::GetFillVisible(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetFillVisible, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetFillVisible(bool value) { check(suite().SetFillVisible(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearFillVisible() { check(suite().ClearFillVisible(GetRef())); }
// The stroke has the same group of attributes as the fill: a paint, a switch and a visibility
// flag. Code that handles one group can be written the same way for the other.
IApplicationPaint ICharFeatures::GetStrokeColor(bool* isAssigned) const { return IApplicationPaint(assigned<ApplicationPaintRef>(suite().GetStrokeColor, GetRef(), isAssigned)); }
void ICharFeatures::SetStrokeColor(const IApplicationPaint& value) { check(suite().SetStrokeColor(GetRef(), value.GetRef())); }
void ICharFeatures::ClearStrokeColor() { check(suite().ClearStrokeColor(GetRef())); }
// Setting a stroke colour or line width does not change this flag here; a caller that wants an
// outline sets it too.
bool ICharFeatures::GetStroke(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetStroke, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetStroke(bool value) { check(suite().SetStroke(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearStroke() { check(suite().ClearStroke(GetRef())); }
bool ICharFeatures::GetStrokeVisible(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetStrokeVisible, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetStrokeVisible(bool value) { check(suite().SetStrokeVisible(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearStrokeVisible() { check(suite().ClearStrokeVisible(GetRef())); }
// Concerns the order of the two paints, so it has an effect worth checking when both a fill and a
// stroke are present.
bool ICharFeatures::GetFillFirst(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetFillFirst, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetFillFirst(bool value) { check(suite().SetFillFirst(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearFillFirst() { check(suite().ClearFillFirst(GetRef())); }
// Fill and stroke have separate overprint flags. Setting one leaves the other untouched, so a
// change for both takes two calls.
bool ICharFeatures::GetFillOverPrint(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetFillOverPrint, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetFillOverPrint(bool value) { check(suite().SetFillOverPrint(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearFillOverPrint() { check(suite().ClearFillOverPrint(GetRef())); }
bool ICharFeatures::GetStrokeOverPrint(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetStrokeOverPrint, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetStrokeOverPrint(bool value) { check(suite().SetStrokeOverPrint(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearStrokeOverPrint() { check(suite().ClearStrokeOverPrint(GetRef())); }
// The background has its own paint and, below, its own switch. As with the fill, the colour and
// the switch are set separately.
IApplicationPaint ICharFeatures::GetFillBackgroundColor(bool* isAssigned) const { return IApplicationPaint(assigned<ApplicationPaintRef>(suite().GetFillBackgroundColor, GetRef(), isAssigned)); }
void ICharFeatures::SetFillBackgroundColor(const IApplicationPaint& value) { check(suite().SetFillBackgroundColor(GetRef(), value.GetRef())); }
void ICharFeatures::ClearFillBackgroundColor() { check(suite().ClearFillBackgroundColor(GetRef())); }
bool ICharFeatures::GetFillBackground(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetFillBackground, GetRef(), isAssigned) != 0; }
void ICharFeatures::SetFillBackground(bool value) { check(suite().SetFillBackground(GetRef(), value ? 1 : 0)); }
void ICharFeatures::ClearFillBackground() { check(suite().ClearFillBackground(GetRef())); }
// Cap and join are enumerations passed as numbers. They describe the outline, together with the
// width, miter limit and dash attributes below.
int32_t ICharFeatures::GetLineCap(bool* isAssigned) const { return assigned<int32_t>(suite().GetLineCap, GetRef(), isAssigned); }
void ICharFeatures::SetLineCap(int32_t value) { check(suite().SetLineCap(GetRef(), value)); }
void ICharFeatures::ClearLineCap() { check(suite().ClearLineCap(GetRef())); }
int32_t ICharFeatures::GetLineJoin(bool* isAssigned) const { return assigned<int32_t>(suite().GetLineJoin, GetRef(), isAssigned); }
void ICharFeatures::SetLineJoin(int32_t value) { check(suite().SetLineJoin(GetRef(), value)); }
void ICharFeatures::ClearLineJoin() { check(suite().ClearLineJoin(GetRef())); }
// A width of 0 is a value that can be assigned, so an unset width has to be recognised by the flag
// and not by comparing with 0.
float ICharFeatures::GetLineWidth(bool* isAssigned) const { return assigned<float>(suite().GetLineWidth, GetRef(), isAssigned); }
void ICharFeatures::SetLineWidth(float value) { check(suite().SetLineWidth(GetRef(), value)); }
void ICharFeatures::ClearLineWidth() { check(suite().ClearLineWidth(GetRef())); }
float ICharFeatures::GetMiterLimit(bool* isAssigned) const { return assigned<float>(suite().GetMiterLimit, GetRef(), isAssigned); }
void ICharFeatures::SetMiterLimit(float value) { check(suite().SetMiterLimit(GetRef(), value)); }
void ICharFeatures::ClearMiterLimit() { check(suite().ClearMiterLimit(GetRef())); }
// The offset and the dash array are two attributes. When a dash pattern is copied between sets,
// both have to be transferred.
float ICharFeatures::GetLineDashOffset(bool* isAssigned) const { return assigned<float>(suite().GetLineDashOffset, GetRef(), isAssigned); }
void ICharFeatures::SetLineDashOffset(float value) { check(suite().SetLineDashOffset(GetRef(), value)); }
void ICharFeatures::ClearLineDashOffset() { check(suite().ClearLineDashOffset(GetRef())); }
// Gives an IArrayReal that is read with GetSize and Item. If the attribute is unassigned the
// reference may be null, so test the flag before asking for the size.
IArrayReal ICharFeatures::GetLineDashArray(bool* isAssigned) const { return IArrayReal(assigned<ArrayRealRef>(suite().GetLineDashArray, GetRef(), isAssigned)); }
// Takes the reference of an existing array. IArrayReal has just the two reading methods in this
// code, so an array usually comes from another feature set or an inspector.
void ICharFeatures::SetLineDashArray(const IArrayReal& value) { check(suite().SetLineDashArray(GetRef(), value.GetRef())); }
void ICharFeatures::ClearLineDashArray() { check(suite().ClearLineDashArray(GetRef())); }
// The language is a code passed through as a number. It is the last attribute of the set, and
// clearing it works as for the others.
int32_t ICharFeatures::GetLanguage(bool* isAssigned) const { return assigned<int32_t>(suite().GetLanguage, GetRef(), isAssigned); }
void ICharFeatures::SetLanguage(int32_t value) { check(suite().SetLanguage(GetRef(), value)); }
void ICharFeatures::ClearLanguage() { check(suite().ClearLanguage(GetRef())); }

// --- Paragraph features of ranges ---------------------------------------------------

IParaFeatures ITextRange::GetUniqueParaFeatures() const {
  return IParaFeatures(answer<ParaFeaturesRef>(suite().GetUniqueParaFeatures, GetRef()));
}
// The local version leaves it to a separate host function to look at the range's own paragraph
// features, apart from those of a named style.
IParaFeatures ITextRange::GetUniqueLocalParaFeatures() const {
  return IParaFeatures(answer<ParaFeaturesRef>(suite().GetUniqueLocalParaFeatures, GetRef()));
}
// Character and paragraph features are separate sets with separate host functions. Formatting a
// range fully takes a call with an ICharFeatures and another with an IParaFeatures.
void ITextRange::SetLocalParaFeatures(const IParaFeatures& features) {
  check(suite().SetLocalParaFeatures(GetRef(), features.GetRef()));
}
// Suits a partly filled set, as its character counterpart does: set the attributes that should
// change on a new IParaFeatures and leave the rest unassigned.
void ITextRange::ReplaceOrAddLocalParaFeatures(const IParaFeatures& features) {
  check(suite().ReplaceOrAddLocalParaFeatures(GetRef(), features.GetRef()));
}
IParaFeatures ITextRanges::GetUniqueParaFeatures() const {
  return IParaFeatures(answer<ParaFeaturesRef>(suite().GetUniqueParaFeatures, GetRef()));
}
// The result is a single set for the collection, so read the assigned flags before treating its
// values as common to all ranges.
IParaFeatures ITextRanges::GetUniqueLocalParaFeatures() const {
  return IParaFeatures(answer<ParaFeaturesRef>(suite().GetUniqueLocalParaFeatures, GetRef()));
}
void ITextRanges::SetLocalParaFeatures(const IParaFeatures& features) {
  check(suite().SetLocalParaFeatures(GetRef(), features.GetRef()));
}
// Calls the host once with the collection's reference, so the set is not applied range by range
// from this side.
void ITextRanges::ReplaceOrAddLocalParaFeatures(const IParaFeatures& features) {
  check(suite().ReplaceOrAddLocalParaFeatures(GetRef(), features.GetRef()));
}

// --- IParaFeatures ---------------------------------------------------------------

IParaFeatures::IParaFeatures() : RefObject(sParaFeatures ? answer<ParaFeaturesRef>(sParaFeatures->Initialize) : nullptr) {}

// Like the copy of a character set, this asks the host for a new object, so later setter calls on
// the copy are addressed to that object.
IParaFeatures IParaFeatures::Clone() const { return IParaFeatures(answer<ParaFeaturesRef>(suite().Clone, GetRef())); }

// Getters and setters come in pairs here, while the Clear methods of this class are gathered after
// them. The justification is an enumeration sent as a number.
int32_t IParaFeatures::GetJustification(bool* isAssigned) const { return assigned<int32_t>(suite().GetJustification, GetRef(), isAssigned); }
void IParaFeatures::SetJustification(int32_t value) { check(suite().SetJustification(GetRef(), value)); }
// The three indents are separate float attributes, and no sum is formed here. Whether the first
// line's indent counts from the start indent is not settled by this wrapper, so do not combine
// them on the basis of these methods.
float IParaFeatures::GetFirstLineIndent(bool* isAssigned) const { return assigned<float>(suite().GetFirstLineIndent, GetRef(), isAssigned); }
void IParaFeatures::SetFirstLineIndent(float value) { check(suite().SetFirstLineIndent(GetRef(), value)); }
float IParaFeatures::GetStartIndent(bool* isAssigned) const { return assigned<float>(suite().GetStartIndent, GetRef(), isAssigned); }
void IParaFeatures::SetStartIndent(float value) { check(suite().SetStartIndent(GetRef(), value)); }
float IParaFeatures::GetEndIndent(bool* isAssigned) const { return assigned<float>(suite().GetEndIndent, GetRef(), isAssigned); }
void IParaFeatures::SetEndIndent(float value) { check(suite().SetEndIndent(GetRef(), value)); }
// Space before and after are independent, so the distance between two paragraphs cannot be read
// from one set alone.
float IParaFeatures::GetSpaceBefore(bool* isAssigned) const { return assigned<float>(suite().GetSpaceBefore, GetRef(), isAssigned); }
void IParaFeatures::SetSpaceBefore(float value) { check(suite().SetSpaceBefore(GetRef(), value)); }
float IParaFeatures::GetSpaceAfter(bool* isAssigned) const { return assigned<float>(suite().GetSpaceAfter, GetRef(), isAssigned); }
void IParaFeatures::SetSpaceAfter(float value) { check(suite().SetSpaceAfter(GetRef(), value)); }
// The main switch for hyphenation. The limits below are stored separately and keep their values
// when it is turned off, because the setter calls nothing else.
bool IParaFeatures::GetAutoHyphenate(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetAutoHyphenate, GetRef(), isAssigned) != 0; }
void IParaFeatures::SetAutoHyphenate(bool value) { check(suite().SetAutoHyphenate(GetRef(), value ? 1 : 0)); }
// The sizes for a word, for the part before the hyphen and for the part after it are three whole
// numbers. They are not checked against each other here: a word size of 5 with parts of 3 and 4
// would be passed on as it is.
int32_t IParaFeatures::GetHyphenatedWordSize(bool* isAssigned) const { return assigned<int32_t>(suite().GetHyphenatedWordSize, GetRef(), isAssigned); }
void IParaFeatures::SetHyphenatedWordSize(int32_t value) { check(suite().SetHyphenatedWordSize(GetRef(), value)); }
int32_t IParaFeatures::GetPreHyphenSize(bool* isAssigned) const { return assigned<int32_t>(suite().GetPreHyphenSize, GetRef(), isAssigned); }
void IParaFeatures::SetPreHyphenSize(int32_t value) { check(suite().SetPreHyphenSize(GetRef(), value)); }
int32_t IParaFeatures::GetPostHyphenSize(bool* isAssigned) const { return assigned<int32_t>(suite().GetPostHyphenSize, GetRef(), isAssigned); }
void IParaFeatures::SetPostHyphenSize(int32_t value) { check(suite().SetPostHyphenSize(GetRef(), value)); }
// A count, and therefore an int32_t, while the hyphenation zone that follows is a float. The
// template argument has to change with the host function's type.
int32_t IParaFeatures::GetConsecutiveHyphenLimit(bool* isAssigned) const { return assigned<int32_t>(suite().GetConsecutiveHyphenLimit, GetRef(), isAssigned); }
void IParaFeatures::SetConsecutiveHyphenLimit(int32_t value) { check(suite().SetConsecutiveHyphenLimit(GetRef(), value)); }
float IParaFeatures::GetHyphenationZone(bool* isAssigned) const { return assigned<float>(suite().GetHyphenationZone, GetRef(), isAssigned); }
void IParaFeatures::SetHyphenationZone(float value) { check(suite().SetHyphenationZone(GetRef(), value)); }
// A flag among the numbers: it needs the ATEBool8 out type and the comparison with 0.
bool IParaFeatures::GetHyphenateCapitalized(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetHyphenateCapitalized, GetRef(), isAssigned) != 0; }
void IParaFeatures::SetHyphenateCapitalized(bool value) { check(suite().SetHyphenateCapitalized(GetRef(), value ? 1 : 0)); }
float IParaFeatures::GetHyphenationPreference(bool* isAssigned) const { return assigned<float>(suite().GetHyphenationPreference, GetRef(), isAssigned); }
void IParaFeatures::SetHyphenationPreference(float value) { check(suite().SetHyphenationPreference(GetRef(), value)); }
// Word spacing consists of a desired, a minimum and a maximum value, each with its own host call.
// Their order is not enforced here. A caller that moves all three passes through mixed states, so
// set them on a separate feature set before applying it to text.
float IParaFeatures::GetDesiredWordSpacing(bool* isAssigned) const { return assigned<float>(suite().GetDesiredWordSpacing, GetRef(), isAssigned); }
void IParaFeatures::SetDesiredWordSpacing(float value) { check(suite().SetDesiredWordSpacing(GetRef(), value)); }
float IParaFeatures::GetMinWordSpacing(bool* isAssigned) const { return assigned<float>(suite().GetMinWordSpacing, GetRef(), isAssigned); }
void IParaFeatures::SetMinWordSpacing(float value) { check(suite().SetMinWordSpacing(GetRef(), value)); }
float IParaFeatures::GetMaxWordSpacing(bool* isAssigned) const { return assigned<float>(suite().GetMaxWordSpacing, GetRef(), isAssigned); }
void IParaFeatures::SetMaxWordSpacing(float value) { check(suite().SetMaxWordSpacing(GetRef(), value)); }
// Letter spacing has the same three parts as word spacing, and it too is stored value by value
// without a comparison.
float IParaFeatures::GetDesiredLetterSpacing(bool* isAssigned) const { return assigned<float>(suite().GetDesiredLetterSpacing, GetRef(), isAssigned); }
void IParaFeatures::SetDesiredLetterSpacing(float value) { check(suite().SetDesiredLetterSpacing(GetRef(), value)); }
float IParaFeatures::GetMinLetterSpacing(bool* isAssigned) const { return assigned<float>(suite().GetMinLetterSpacing, GetRef(), isAssigned); }
void IParaFeatures::SetMinLetterSpacing(float value) { check(suite().SetMinLetterSpacing(GetRef(), value)); }
float IParaFeatures::GetMaxLetterSpacing(bool* isAssigned) const { return assigned<float>(suite().GetMaxLetterSpacing, GetRef(), isAssigned); }
void IParaFeatures::SetMaxLetterSpacing(float value) { check(suite().SetMaxLetterSpacing(GetRef(), value)); }
// The third group of three. The names differ from those of the horizontal scale in ICharFeatures,
// which is a character attribute and is not changed from here.
float IParaFeatures::GetDesiredGlyphScaling(bool* isAssigned) const { return assigned<float>(suite().GetDesiredGlyphScaling, GetRef(), isAssigned); }
void IParaFeatures::SetDesiredGlyphScaling(float value) { check(suite().SetDesiredGlyphScaling(GetRef(), value)); }
float IParaFeatures::GetMinGlyphScaling(bool* isAssigned) const { return assigned<float>(suite().GetMinGlyphScaling, GetRef(), isAssigned); }
void IParaFeatures::SetMinGlyphScaling(float value) { check(suite().SetMinGlyphScaling(GetRef(), value)); }
float IParaFeatures::GetMaxGlyphScaling(bool* isAssigned) const { return assigned<float>(suite().GetMaxGlyphScaling, GetRef(), isAssigned); }
void IParaFeatures::SetMaxGlyphScaling(float value) { check(suite().SetMaxGlyphScaling(GetRef(), value)); }
// Uses the same plain number type as the justification. The inspector further down returns both in
// the same array class.
int32_t IParaFeatures::GetSingleWordJustification(bool* isAssigned) const { return assigned<int32_t>(suite().GetSingleWordJustification, GetRef(), isAssigned); }
void IParaFeatures::SetSingleWordJustification(int32_t value) { check(suite().SetSingleWordJustification(GetRef(), value)); }
// A paragraph attribute, while the switch for automatic leading is a character attribute in
// ICharFeatures. Changing the percentage therefore does not turn automatic leading on.
float IParaFeatures::GetAutoLeadingPercentage(bool* isAssigned) const { return assigned<float>(suite().GetAutoLeadingPercentage, GetRef(), isAssigned); }
void IParaFeatures::SetAutoLeadingPercentage(float value) { check(suite().SetAutoLeadingPercentage(GetRef(), value)); }
int32_t IParaFeatures::GetLeadingType(bool* isAssigned) const { return assigned<int32_t>(suite().GetLeadingType, GetRef(), isAssigned); }
void IParaFeatures::SetLeadingType(int32_t value) { check(suite().SetLeadingType(GetRef(), value)); }
// Wraps the list in an ITabStops. As with other object attributes, the reference may be null when
// the list is unassigned, so check the flag before calling GetSize.
ITabStops IParaFeatures::GetTabStops(bool* isAssigned) const { return ITabStops(assigned<TabStopsRef>(suite().GetTabStops, GetRef(), isAssigned)); }
// To give a paragraph new stops, fill an ITabStops with ReplaceOrAdd and pass it here; then apply
// the feature set to a range.
void IParaFeatures::SetTabStops(const ITabStops& value) { check(suite().SetTabStops(GetRef(), value.GetRef())); }
float IParaFeatures::GetDefaultTabWidth(bool* isAssigned) const { return assigned<float>(suite().GetDefaultTabWidth, GetRef(), isAssigned); }
void IParaFeatures::SetDefaultTabWidth(float value) { check(suite().SetDefaultTabWidth(GetRef(), value)); }
// A switch for the composer, stored apart from the engine number below. Setting one does not
// adjust the other.
bool IParaFeatures::GetEveryLineComposer(bool* isAssigned) const { return assigned<ATEBool8>(suite().GetEveryLineComposer, GetRef(), isAssigned) != 0; }
void IParaFeatures::SetEveryLineComposer(bool value) { check(suite().SetEveryLineComposer(GetRef(), value ? 1 : 0)); }
// A character feature set nested in a paragraph set. It has its own assigned flags inside, so an
// assigned result here can still hold attributes that are unassigned.
ICharFeatures IParaFeatures::GetDefaultCharFeatures(bool* isAssigned) const { return ICharFeatures(assigned<CharFeaturesRef>(suite().GetDefaultCharFeatures, GetRef(), isAssigned)); }
void IParaFeatures::SetDefaultCharFeatures(const ICharFeatures& value) { check(suite().SetDefaultCharFeatures(GetRef(), value.GetRef())); }
int32_t IParaFeatures::GetComposerEngine(bool* isAssigned) const { return assigned<int32_t>(suite().GetComposerEngine, GetRef(), isAssigned); }
void IParaFeatures::SetComposerEngine(int32_t value) { check(suite().SetComposerEngine(GetRef(), value)); }
// The Clear methods from here on take no value and return nothing; they leave other attributes of
// the set alone. Clear an attribute before ReplaceOrAddLocalParaFeatures if it should not be part
// of the change.
void IParaFeatures::ClearJustification() { check(suite().ClearJustification(GetRef())); }
void IParaFeatures::ClearFirstLineIndent() { check(suite().ClearFirstLineIndent(GetRef())); }
void IParaFeatures::ClearStartIndent() { check(suite().ClearStartIndent(GetRef())); }
void IParaFeatures::ClearEndIndent() { check(suite().ClearEndIndent(GetRef())); }
void IParaFeatures::ClearSpaceBefore() { check(suite().ClearSpaceBefore(GetRef())); }
void IParaFeatures::ClearSpaceAfter() { check(suite().ClearSpaceAfter(GetRef())); }
// Clears the switch alone. The hyphenation limits have Clear methods of their own below, so
// removing all hyphenation settings takes a call for each.
void IParaFeatures::ClearAutoHyphenate() { check(suite().ClearAutoHyphenate(GetRef())); }
void IParaFeatures::ClearHyphenatedWordSize() { check(suite().ClearHyphenatedWordSize(GetRef())); }
void IParaFeatures::ClearPreHyphenSize() { check(suite().ClearPreHyphenSize(GetRef())); }
void IParaFeatures::ClearPostHyphenSize() { check(suite().ClearPostHyphenSize(GetRef())); }
void IParaFeatures::ClearConsecutiveHyphenLimit() { check(suite().ClearConsecutiveHyphenLimit(GetRef())); }
void IParaFeatures::ClearHyphenationZone() { check(suite().ClearHyphenationZone(GetRef())); }
void IParaFeatures::ClearHyphenateCapitalized() { check(suite().ClearHyphenateCapitalized(GetRef())); }
void IParaFeatures::ClearHyphenationPreference() { check(suite().ClearHyphenationPreference(GetRef())); }
// One host call for word spacing as a whole: there is no parameter to pick the desired, minimum or
// maximum value. To keep two of the three, read them first and set them again afterwards.
void IParaFeatures::ClearWordSpacing() { check(suite().ClearWordSpacing(GetRef())); }
// Works on letter spacing as a group, as does the next method for glyph scaling. The setters, in
// contrast, work on one value.
void IParaFeatures::ClearLetterSpacing() { check(suite().ClearLetterSpacing(GetRef())); }
void IParaFeatures::ClearGlyphScaling() { check(suite().ClearGlyphScaling(GetRef())); }
void IParaFeatures::ClearSingleWordJustification() { check(suite().ClearSingleWordJustification(GetRef())); }
void IParaFeatures::ClearAutoLeadingPercentage() { check(suite().ClearAutoLeadingPercentage(GetRef())); }
void IParaFeatures::ClearLeadingType() { check(suite().ClearLeadingType(GetRef())); }
// Clearing the attribute differs from assigning an empty ITabStops, which would count as an
// assigned list without stops.
void IParaFeatures::ClearTabStops() { check(suite().ClearTabStops(GetRef())); }
void IParaFeatures::ClearEveryLineComposer() { check(suite().ClearEveryLineComposer(GetRef())); }
void IParaFeatures::ClearDefaultCharFeatures() { check(suite().ClearDefaultCharFeatures(GetRef())); }
void IParaFeatures::ClearComposerEngine() { check(suite().ClearComposerEngine(GetRef())); }

// --- Inspectors and their arrays --------------------------------------------------------

ICharInspector ITextRange::GetCharInspector() const {
  // An inspector answers with arrays where a feature set answers with one value, so it can report
  // that a range contains, for instance, sizes 10 and 12. Use it to read mixed text and a feature
  // set to change it.
  return ICharInspector(answer<CharInspectorRef>(suite().GetCharInspector, GetRef()));
}
IParaInspector ITextRange::GetParaInspector() const {
  return IParaInspector(answer<ParaInspectorRef>(suite().GetParaInspector, GetRef()));
}
// Covers all ranges of the collection in one inspector, so values from different ranges arrive in
// the same arrays.
ICharInspector ITextRanges::GetCharInspector() const {
  return ICharInspector(answer<CharInspectorRef>(suite().GetCharInspector, GetRef()));
}
IParaInspector ITextRanges::GetParaInspector() const {
  return IParaInspector(answer<ParaInspectorRef>(suite().GetParaInspector, GetRef()));
}

// The array classes below share two methods, GetSize and Item, and differ in the element type.
// Read them with an index from 0 up to, but not including, GetSize.
int32_t IArrayBool::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// The element is fetched as ATEBool8, the host's type, and compared with 0. The other whole number
// arrays need no such step.
bool IArrayBool::Item(int32_t index) const { return answer<ATEBool8>(suite().GetItem, GetRef(), index) != 0; }
int32_t IArrayInteger::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayInteger::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
// The arrays of options have the same body as IArrayInteger but are classes of their own, because
// suite() has to lead to the table that belongs to the array's reference type. Merging them would
// send a reference to the wrong table.
int32_t IArrayFontCapsOption::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayFontCapsOption::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayFontBaselineOption::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayFontBaselineOption::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayFontOpenTypePositionOption::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayFontOpenTypePositionOption::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayStrikethroughPosition::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayStrikethroughPosition::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayUnderlinePosition::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayUnderlinePosition::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayFigureStyle::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayFigureStyle::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayLineCapType::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayLineCapType::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayLineJoinType::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayLineJoinType::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayParagraphJustification::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayParagraphJustification::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayLeadingType::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayLeadingType::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayComposerEngine::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
int32_t IArrayComposerEngine::Item(int32_t index) const { return answer<int32_t>(suite().GetItem, GetRef(), index); }
int32_t IArrayApplicationPaintRef::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// Elements that are references are wrapped before they are returned, so the caller gets an
// IApplicationPaint and not the raw ApplicationPaintRef.
IApplicationPaint IArrayApplicationPaintRef::Item(int32_t index) const { return IApplicationPaint(answer<ApplicationPaintRef>(suite().GetItem, GetRef(), index)); }
int32_t IArrayFontRef::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// Same scheme for fonts: the template argument names the raw reference and the return type names
// its wrapper. The two must be changed together.
IFont IArrayFontRef::Item(int32_t index) const { return IFont(answer<FontRef>(suite().GetItem, GetRef(), index)); }
int32_t IArrayArrayReal::GetSize() const { return answer<int32_t>(suite().GetSize, GetRef()); }
// Each element is an array itself, so reading a number takes two steps: Item(1).Item(0) is the
// first number of the second array. The inner arrays can differ in length, so ask each for its own
// GetSize.
IArrayReal IArrayArrayReal::Item(int32_t index) const { return IArrayReal(answer<ArrayRealRef>(suite().GetItem, GetRef(), index)); }
// Tests the table pointer before using it, so the object can be built without the suite and then
// holds a null reference instead of raising. An error from Initialize still raises Exception.
// Inspectors of actual text come from GetCharInspector on a range or a collection.
ICharInspector::ICharInspector()
    : RefObject(sCharInspector ? answer<CharInspectorRef>(sCharInspector->Initialize) : nullptr) {}

// The doubled ending of ArrayFontRefRef is intended: it is the reference to an array whose
// elements are FontRef. The getters of this class have no isAssigned parameter; look at the size
// of the array instead.
IArrayFontRef ICharInspector::GetFont() const { return IArrayFontRef(answer<ArrayFontRefRef>(suite().GetFont, GetRef())); }
// The array does not say which characters a value belongs to. To connect sizes with positions,
// walk the text runs and inspect them one by one.
IArrayReal ICharInspector::GetFontSize() const { return IArrayReal(answer<ArrayRealRef>(suite().GetFontSize, GetRef())); }
IArrayReal ICharInspector::GetHorizontalScale() const { return IArrayReal(answer<ArrayRealRef>(suite().GetHorizontalScale, GetRef())); }
IArrayReal ICharInspector::GetVerticalScale() const { return IArrayReal(answer<ArrayRealRef>(suite().GetVerticalScale, GetRef())); }
// The two synthetic styles can be read here, but the ICharFeatures methods above have no setter
// for them.
IArrayBool ICharInspector::GetSyntheticBold() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetSyntheticBold, GetRef())); }
IArrayBool ICharInspector::GetSyntheticItalic() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetSyntheticItalic, GetRef())); }
// Read this together with GetLeading, since the flag and the number are separate attributes and
// arrive in separate arrays.
IArrayBool ICharInspector::GetAutoLeading() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetAutoLeading, GetRef())); }
IArrayReal ICharInspector::GetLeading() const { return IArrayReal(answer<ArrayRealRef>(suite().GetLeading, GetRef())); }
// Whole numbers use IArrayInteger, in line with the int32_t of ICharFeatures::GetTracking.
IArrayInteger ICharInspector::GetTracking() const { return IArrayInteger(answer<ArrayIntegerRef>(suite().GetTracking, GetRef())); }
IArrayReal ICharInspector::GetBaselineShift() const { return IArrayReal(answer<ArrayRealRef>(suite().GetBaselineShift, GetRef())); }
IArrayReal ICharInspector::GetCharacterRotation() const { return IArrayReal(answer<ArrayRealRef>(suite().GetCharacterRotation, GetRef())); }
// Three types in this line have to agree: the returned class, the reference named for answer and
// the array that the host function gives. A mismatch in the reference type is caught when the
// function pointer is called with &out, because the pointer types differ.
IArrayFontCapsOption ICharInspector::GetFontCapsOption() const { return IArrayFontCapsOption(answer<ArrayFontCapsOptionRef>(suite().GetFontCapsOption, GetRef())); }
IArrayFontBaselineOption ICharInspector::GetFontBaselineOption() const { return IArrayFontBaselineOption(answer<ArrayFontBaselineOptionRef>(suite().GetFontBaselineOption, GetRef())); }
IArrayFontOpenTypePositionOption ICharInspector::GetFontOpenTypePositionOption() const { return IArrayFontOpenTypePositionOption(answer<ArrayFontOpenTypePositionOptionRef>(suite().GetFontOpenTypePositionOption, GetRef())); }
IArrayStrikethroughPosition ICharInspector::GetStrikethroughPosition() const { return IArrayStrikethroughPosition(answer<ArrayStrikethroughPositionRef>(suite().GetStrikethroughPosition, GetRef())); }
IArrayUnderlinePosition ICharInspector::GetUnderlinePosition() const { return IArrayUnderlinePosition(answer<ArrayUnderlinePositionRef>(suite().GetUnderlinePosition, GetRef())); }
IArrayReal ICharInspector::GetUnderlineOffset() const { return IArrayReal(answer<ArrayRealRef>(suite().GetUnderlineOffset, GetRef())); }
// The switches from here to the ornaments come as arrays of flags. An array that holds both true
// and false means that the text is mixed, which a single bool could not express.
IArrayBool ICharInspector::GetLigature() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetLigature, GetRef())); }
IArrayBool ICharInspector::GetDiscretionaryLigatures() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetDiscretionaryLigatures, GetRef())); }
IArrayBool ICharInspector::GetContextualLigatures() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetContextualLigatures, GetRef())); }
IArrayBool ICharInspector::GetAlternateLigatures() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetAlternateLigatures, GetRef())); }
IArrayBool ICharInspector::GetOldStyle() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetOldStyle, GetRef())); }
IArrayBool ICharInspector::GetFractions() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetFractions, GetRef())); }
IArrayBool ICharInspector::GetOrdinals() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetOrdinals, GetRef())); }
IArrayBool ICharInspector::GetSwash() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetSwash, GetRef())); }
IArrayBool ICharInspector::GetTitling() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetTitling, GetRef())); }
IArrayBool ICharInspector::GetConnectionForms() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetConnectionForms, GetRef())); }
IArrayBool ICharInspector::GetStylisticAlternates() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetStylisticAlternates, GetRef())); }
IArrayBool ICharInspector::GetOrnaments() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetOrnaments, GetRef())); }
IArrayFigureStyle ICharInspector::GetFigureStyle() const { return IArrayFigureStyle(answer<ArrayFigureStyleRef>(suite().GetFigureStyle, GetRef())); }
IArrayBool ICharInspector::GetNoBreak() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetNoBreak, GetRef())); }
IArrayBool ICharInspector::GetFill() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetFill, GetRef())); }
IArrayBool ICharInspector::GetFillVisible() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetFillVisible, GetRef())); }
// As with the font array, the doubled ending names a reference to an array of references. Item
// then gives each paint as an IApplicationPaint.
IArrayApplicationPaintRef ICharInspector::GetFillColor() const { return IArrayApplicationPaintRef(answer<ArrayApplicationPaintRefRef>(suite().GetFillColor, GetRef())); }
IArrayBool ICharInspector::GetFillFirst() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetFillFirst, GetRef())); }
IArrayBool ICharInspector::GetFillOverPrint() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetFillOverPrint, GetRef())); }
IArrayBool ICharInspector::GetFillBackground() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetFillBackground, GetRef())); }
IArrayApplicationPaintRef ICharInspector::GetFillBackgroundColor() const { return IArrayApplicationPaintRef(answer<ArrayApplicationPaintRefRef>(suite().GetFillBackgroundColor, GetRef())); }
// The stroke attributes are read one array at a time. Nothing here promises that index 0 of this
// array and index 0 of the colour array describe the same text.
IArrayBool ICharInspector::GetStroke() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetStroke, GetRef())); }
IArrayBool ICharInspector::GetStrokeVisible() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetStrokeVisible, GetRef())); }
IArrayApplicationPaintRef ICharInspector::GetStrokeColor() const { return IArrayApplicationPaintRef(answer<ArrayApplicationPaintRefRef>(suite().GetStrokeColor, GetRef())); }
IArrayBool ICharInspector::GetStrokeOverPrint() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetStrokeOverPrint, GetRef())); }
IArrayLineCapType ICharInspector::GetLineCap() const { return IArrayLineCapType(answer<ArrayLineCapTypeRef>(suite().GetLineCap, GetRef())); }
IArrayLineJoinType ICharInspector::GetLineJoin() const { return IArrayLineJoinType(answer<ArrayLineJoinTypeRef>(suite().GetLineJoin, GetRef())); }
IArrayReal ICharInspector::GetLineWidth() const { return IArrayReal(answer<ArrayRealRef>(suite().GetLineWidth, GetRef())); }
IArrayReal ICharInspector::GetMiterLimit() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMiterLimit, GetRef())); }
IArrayReal ICharInspector::GetLineDashOffset() const { return IArrayReal(answer<ArrayRealRef>(suite().GetLineDashOffset, GetRef())); }
// The dash array of a piece of text is an array already, so several of them need the nested
// IArrayArrayReal. GetLineDashOffset above has one number per element and uses the plain
// IArrayReal.
IArrayArrayReal ICharInspector::GetLineDashArray() const { return IArrayArrayReal(answer<ArrayArrayRealRef>(suite().GetLineDashArray, GetRef())); }
// Follows the character inspector's constructor: without the suite the object is built around
// null, and with it the host supplies a new inspector.
IParaInspector::IParaInspector()
    : RefObject(sParaInspector ? answer<ParaInspectorRef>(sParaInspector->Initialize) : nullptr) {}

// Has an array class of its own, although the elements are read as int32_t like those of the other
// option arrays.
IArrayParagraphJustification IParaInspector::GetJustification() const { return IArrayParagraphJustification(answer<ArrayParagraphJustificationRef>(suite().GetJustification, GetRef())); }
// Each of the measurements below comes from a separate host call, so reading several of them is
// not a single snapshot if the text is edited in between.
IArrayReal IParaInspector::GetFirstLineIndent() const { return IArrayReal(answer<ArrayRealRef>(suite().GetFirstLineIndent, GetRef())); }
IArrayReal IParaInspector::GetStartIndent() const { return IArrayReal(answer<ArrayRealRef>(suite().GetStartIndent, GetRef())); }
IArrayReal IParaInspector::GetEndIndent() const { return IArrayReal(answer<ArrayRealRef>(suite().GetEndIndent, GetRef())); }
IArrayReal IParaInspector::GetSpaceBefore() const { return IArrayReal(answer<ArrayRealRef>(suite().GetSpaceBefore, GetRef())); }
IArrayReal IParaInspector::GetSpaceAfter() const { return IArrayReal(answer<ArrayRealRef>(suite().GetSpaceAfter, GetRef())); }
IArrayBool IParaInspector::GetAutoHyphenate() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetAutoHyphenate, GetRef())); }
// The three hyphenation sizes and the limit are whole numbers and so use IArrayInteger; the zone
// after them is a float and uses IArrayReal.
IArrayInteger IParaInspector::GetHyphenatedWordSize() const { return IArrayInteger(answer<ArrayIntegerRef>(suite().GetHyphenatedWordSize, GetRef())); }
IArrayInteger IParaInspector::GetPreHyphenSize() const { return IArrayInteger(answer<ArrayIntegerRef>(suite().GetPreHyphenSize, GetRef())); }
IArrayInteger IParaInspector::GetPostHyphenSize() const { return IArrayInteger(answer<ArrayIntegerRef>(suite().GetPostHyphenSize, GetRef())); }
IArrayInteger IParaInspector::GetConsecutiveHyphenLimit() const { return IArrayInteger(answer<ArrayIntegerRef>(suite().GetConsecutiveHyphenLimit, GetRef())); }
IArrayReal IParaInspector::GetHyphenationZone() const { return IArrayReal(answer<ArrayRealRef>(suite().GetHyphenationZone, GetRef())); }
IArrayBool IParaInspector::GetHyphenateCapitalized() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetHyphenateCapitalized, GetRef())); }
IArrayReal IParaInspector::GetHyphenationPreference() const { return IArrayReal(answer<ArrayRealRef>(suite().GetHyphenationPreference, GetRef())); }
// The desired, minimum and maximum values are three separate arrays, matching the separate getters
// of IParaFeatures, whereas clearing there works on the group.
IArrayReal IParaInspector::GetDesiredWordSpacing() const { return IArrayReal(answer<ArrayRealRef>(suite().GetDesiredWordSpacing, GetRef())); }
IArrayReal IParaInspector::GetMinWordSpacing() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMinWordSpacing, GetRef())); }
IArrayReal IParaInspector::GetMaxWordSpacing() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMaxWordSpacing, GetRef())); }
IArrayReal IParaInspector::GetDesiredLetterSpacing() const { return IArrayReal(answer<ArrayRealRef>(suite().GetDesiredLetterSpacing, GetRef())); }
IArrayReal IParaInspector::GetMinLetterSpacing() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMinLetterSpacing, GetRef())); }
IArrayReal IParaInspector::GetMaxLetterSpacing() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMaxLetterSpacing, GetRef())); }
IArrayReal IParaInspector::GetDesiredGlyphScaling() const { return IArrayReal(answer<ArrayRealRef>(suite().GetDesiredGlyphScaling, GetRef())); }
IArrayReal IParaInspector::GetMinGlyphScaling() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMinGlyphScaling, GetRef())); }
IArrayReal IParaInspector::GetMaxGlyphScaling() const { return IArrayReal(answer<ArrayRealRef>(suite().GetMaxGlyphScaling, GetRef())); }
// Shares IArrayParagraphJustification with GetJustification, so one routine can interpret the
// numbers of both.
IArrayParagraphJustification IParaInspector::GetSingleWordJustification() const { return IArrayParagraphJustification(answer<ArrayParagraphJustificationRef>(suite().GetSingleWordJustification, GetRef())); }
IArrayReal IParaInspector::GetAutoLeadingPercentage() const { return IArrayReal(answer<ArrayRealRef>(suite().GetAutoLeadingPercentage, GetRef())); }
// The leading type is a number with its own array class; the percentage before it is a float. Take
// the element type from the array class when adding code that reads them.
IArrayLeadingType IParaInspector::GetLeadingType() const { return IArrayLeadingType(answer<ArrayLeadingTypeRef>(suite().GetLeadingType, GetRef())); }
IArrayReal IParaInspector::GetDefaultTabWidth() const { return IArrayReal(answer<ArrayRealRef>(suite().GetDefaultTabWidth, GetRef())); }
// An array with both values means that the paragraphs do not agree on the composer switch. Test
// for that before showing or copying a single setting.
IArrayBool IParaInspector::GetEveryLineComposer() const { return IArrayBool(answer<ArrayBoolRef>(suite().GetEveryLineComposer, GetRef())); }
// The engine is given as numbers, separately from the switch above, so both have to be read to
// describe how the paragraphs are composed.
IArrayComposerEngine IParaInspector::GetComposerEngine() const { return IArrayComposerEngine(answer<ArrayComposerEngineRef>(suite().GetComposerEngine, GetRef())); }

}  // namespace ATE
