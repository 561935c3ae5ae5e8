/*
 * Treats several host text ranges as one object, so that attributes, inspectors and text can be
 * asked for or set over all of them in one host call. Results are wrapped by the same helpers that
 * a single range uses, and item hands out one member as a TextRange. Access by index passes
 * through holds first. The text takes more work, because its buffer must be sized from the members
 * before the host fills it.
 */
#include "qdnaipTextRangeSet.h"

#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextInspectors.h"
#include "qdnaipTextParaFeatures.h"

#include <algorithm>
#include <climits>

#include "qdnaipTextPara.h"
#include "qdnaipTextRange.h"
#include "qdnaipTextWord.h"

namespace qdn {
namespace aip {

TextRangeSet* TextRangeSet::acquire(ATE::TextRangesRef ref) {
  return acquireTextWrapper(&PluginGlobals::textRangeSets, ref);
}

// Has to name the registry that acquire uses, or the wrapper would be given back to the wrong one.
void TextRangeSet::release() { releaseWrapper(&PluginGlobals::textRangeSets, this); }

TextRangeSet* TextRangeSet::textSelection() const {
  const ATE::ITextRanges selection = sdk_.GetTextSelection();
  return acquireOf<TextRangeSet>(selection);
}

utils::Vector<TextPara*>* TextRangeSet::paragraphs() const {
  ATE::IParagraphsIterator paragraphs = sdk_.GetParagraphs();
  return walkList<TextPara>(paragraphs);
}

utils::Vector<TextWord*>* TextRangeSet::words() const {
  ATE::IWordsIterator words = sdk_.GetWords();
  return wordList(words);
}

utils::Vector<TextRange*>* TextRangeSet::textRuns() const {
  ATE::ITextRunsIterator runs = sdk_.GetTextRuns();
  return walkList<TextRange>(runs);
}

std::string TextRangeSet::contents(const std::string& lineEnding) const {
  // The size counts ranges, not characters: the buffer is the sum of the
  // ranges' sizes.
  int64_t total = 0;
  const int32_t count = sdk_.GetSize();
  for (int32_t i = 0; i < count; ++i) {
    const ATE::ITextRange range = sdk_.Item(i);
    // Null ranges and negative sizes add nothing, so sizes of 5, -1 and 7 make 12 and a buffer of
    // 13 units. The sum is 64-bit because many large ranges together can pass the 32-bit limit.
    if (!range.IsNull()) total += std::max(range.GetSize(), 0);
  }
  // The host takes a 32-bit count, so a larger total is cut: 3,000,000,000 becomes 2,147,483,646,
  // which leaves one more unit countable for the closing zero.
  const int32_t most = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX - 1));
  std::u16string buffer(static_cast<size_t>(most) + 1, u'\0');
  // The host's answer goes on as it is; textFromHost brings it into range before using it as an
  // index.
  const int32_t written = sdk_.GetContents(&buffer[0], most);
  return textFromHost(buffer, most, written, lineEnding);
}

// The order matters: the sign test comes first and spares the host call. The size is asked anew
// each time, so the bound follows a removal.
bool TextRangeSet::holds(int32_t index) const { return index >= 0 && index < sdk_.GetSize(); }

TextRange* TextRangeSet::item(int32_t index) const {
  if (!holds(index)) return nullptr;
  const ATE::ITextRange range = sdk_.Item(index);
  return acquireRangeOf(range);
}

void TextRangeSet::remove(int32_t index) {
  // Later ranges move down by one after a removal, so a loop that removes several should run from
  // the highest index to the lowest.
  if (holds(index)) sdk_.Remove(index);
}

TextCharFeatures* TextRangeSet::uniqueCharFeatures() const {
  const ATE::ICharFeatures features = sdk_.GetUniqueCharFeatures();
  return acquireOf<TextCharFeatures>(features);
}

TextCharFeatures* TextRangeSet::uniqueLocalCharFeatures() const {
  const ATE::ICharFeatures features = sdk_.GetUniqueLocalCharFeatures();
  return acquireOf<TextCharFeatures>(features);
}

void TextRangeSet::setLocalCharFeatures(TextCharFeatures* features) {
  if (!features) return;
  const ATE::ICharFeatures copy = features->ateCharFeatures();
  sdk_.SetLocalCharFeatures(copy);
}

void TextRangeSet::replaceOrAddLocalCharFeatures(TextCharFeatures* features) {
  if (!features) return;
  const ATE::ICharFeatures copy = features->ateCharFeatures();
  // Only the attributes assigned in the set change; the others keep their local values in every
  // range.
  sdk_.ReplaceOrAddLocalCharFeatures(copy);
}

TextParaFeatures* TextRangeSet::uniqueParaFeatures() const {
  const ATE::IParaFeatures features = sdk_.GetUniqueParaFeatures();
  return acquireOf<TextParaFeatures>(features);
}

TextParaFeatures* TextRangeSet::uniqueLocalParaFeatures() const {
  const ATE::IParaFeatures features = sdk_.GetUniqueLocalParaFeatures();
  return acquireOf<TextParaFeatures>(features);
}

void TextRangeSet::setLocalParaFeatures(TextParaFeatures* features) {
  if (!features) return;
  const ATE::IParaFeatures copy = features->ateParaFeatures();
  sdk_.SetLocalParaFeatures(copy);
}

void TextRangeSet::replaceOrAddLocalParaFeatures(TextParaFeatures* features) {
  if (!features) return;
  const ATE::IParaFeatures copy = features->ateParaFeatures();
  sdk_.ReplaceOrAddLocalParaFeatures(copy);
}

TextCharInspector* TextRangeSet::charInspector() const {
  const ATE::ICharInspector inspector = sdk_.GetCharInspector();
  return acquireOf<TextCharInspector>(inspector);
}

TextParaInspector* TextRangeSet::paraInspector() const {
  const ATE::IParaInspector inspector = sdk_.GetParaInspector();
  return acquireOf<TextParaInspector>(inspector);
}

}  // namespace aip
}  // namespace qdn
