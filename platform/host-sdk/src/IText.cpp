#include "IText.h"

namespace ATE {

const char* Exception::what() const noexcept { return "text engine error"; }

void check(ATEErr result) {
  if (result != kNoError) throw Exception(result);
}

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

// --- ITextFrame -------------------------------------------------------------------

ITextRange ITextFrame::GetTextRange(bool includeOverflow) const {
  TextRangeRef range = nullptr;
  check(suite().GetTextRange(GetRef(), includeOverflow, &range));
  return ITextRange(range);
}

}  // namespace ATE
