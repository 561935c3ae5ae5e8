/*
 * Reads and edits one stretch of host text, turning what the host hands back into the plug-in's
 * shared wrappers. A getter takes the SDK object into a local, which keeps it alive while a helper
 * such as acquireOf or walkList wraps it. Setters that are given a wrapper go the other way and
 * pass the SDK object it holds to the host. Plain text leaves through units, which fetches raw
 * UTF-16, and textFromHost, which turns it into UTF-8; it comes in through toWideString.
 */
#include "qdnaipTextRange.h"

#include <algorithm>
#include <memory>

#include "qdnaipArt.h"
#include "qdnaipStrings.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipTextCharFeatures.h"
#include "qdnaipTextInspectors.h"
#include "qdnaipTextParaFeatures.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextStory.h"
#include "qdnaipTextStyles.h"
#include "qdnaipTextWord.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

TextRange* TextRange::acquire(ATE::TextRangeRef ref) {
  return acquireTextWrapper(&PluginGlobals::textRanges, ref, &textFrameSuite());
}

// Names the same PluginGlobals member as acquire; the two must stay a pair, since the wrapper is
// shared through it.
void TextRange::release() { releaseWrapper(&PluginGlobals::textRanges, this); }

TextRange* acquireRangeOf(const ATE::ITextRange& range) { return acquireOf<TextRange>(range); }

TextRange* TextRange::duplicate() const {
  const ATE::ITextRange clone = sdk_.Clone();
  return acquireRangeOf(clone);
}

TextStory* TextRange::story() const {
  const ATE::IStory story = sdk_.GetStory();
  return acquireOf<TextStory>(story);
}

void TextRange::setStory(TextStory* story) {
  if (!story) return;
  const ATE::IStory copy = story->ateStory();
  sdk_.SetStory(copy);
}

TextRangeSet* TextRange::textSelection() const {
  const ATE::ITextRanges selection = sdk_.GetTextSelection();
  return acquireOf<TextRangeSet>(selection);
}

utils::Vector<TextPara*>* TextRange::paragraphs() const {
  // A named, non-const local: an ATE iterator keeps its position in itself, so walking the list
  // changes it.
  ATE::IParagraphsIterator paragraphs = sdk_.GetParagraphs();
  return walkList<TextPara>(paragraphs);
}

utils::Vector<TextWord*>* TextRange::words() const {
  ATE::IWordsIterator words = sdk_.GetWords();
  return wordList(words);
}

utils::Vector<TextRange*>* TextRange::textRuns() const {
  ATE::ITextRunsIterator runs = sdk_.GetTextRuns();
  return walkList<TextRange>(runs);
}

utils::Vector<TextArt*>* TextRange::textFrames() const {
  ATE::ITextFramesIterator frames = sdk_.GetTextFrames();
  return textArtList(frames);
}

TextCharStyleSet* TextRange::namedCharStyles() const {
  const ATE::ICharStyles styles = sdk_.GetNamedCharStyles();
  return acquireOf<TextCharStyleSet>(styles);
}

TextParaStyleSet* TextRange::namedParaStyles() const {
  const ATE::IParaStyles styles = sdk_.GetNamedParaStyles();
  return acquireOf<TextParaStyleSet>(styles);
}

TextCharInspector* TextRange::charInspector() const {
  const ATE::ICharInspector inspector = sdk_.GetCharInspector();
  return acquireOf<TextCharInspector>(inspector);
}

TextParaInspector* TextRange::paraInspector() const {
  const ATE::IParaInspector inspector = sdk_.GetParaInspector();
  return acquireOf<TextParaInspector>(inspector);
}

TextCharFeatures* TextRange::uniqueCharFeatures() const {
  const ATE::ICharFeatures features = sdk_.GetUniqueCharFeatures();
  return acquireOf<TextCharFeatures>(features);
}

TextCharFeatures* TextRange::uniqueLocalCharFeatures() const {
  const ATE::ICharFeatures features = sdk_.GetUniqueLocalCharFeatures();
  return acquireOf<TextCharFeatures>(features);
}

void TextRange::setLocalCharFeatures(TextCharFeatures* features) {
  if (!features) return;
  const ATE::ICharFeatures copy = features->ateCharFeatures();
  sdk_.SetLocalCharFeatures(copy);
}

void TextRange::replaceOrAddLocalCharFeatures(TextCharFeatures* features) {
  if (!features) return;
  const ATE::ICharFeatures copy = features->ateCharFeatures();
  // Merges rather than replaces: attributes the set leaves unassigned stay as the characters have
  // them, while setLocalCharFeatures swaps the whole local set.
  sdk_.ReplaceOrAddLocalCharFeatures(copy);
}

TextParaFeatures* TextRange::uniqueParaFeatures() const {
  const ATE::IParaFeatures features = sdk_.GetUniqueParaFeatures();
  return acquireOf<TextParaFeatures>(features);
}

TextParaFeatures* TextRange::uniqueLocalParaFeatures() const {
  const ATE::IParaFeatures features = sdk_.GetUniqueLocalParaFeatures();
  return acquireOf<TextParaFeatures>(features);
}

void TextRange::setLocalParaFeatures(TextParaFeatures* features) {
  if (!features) return;
  const ATE::IParaFeatures copy = features->ateParaFeatures();
  sdk_.SetLocalParaFeatures(copy);
}

void TextRange::replaceOrAddLocalParaFeatures(TextParaFeatures* features) {
  if (!features) return;
  const ATE::IParaFeatures copy = features->ateParaFeatures();
  sdk_.ReplaceOrAddLocalParaFeatures(copy);
}

bool TextRange::setNamedCharStyle(const std::string& name) { return sdk_.SetNamedCharStyle(toWideString(name).c_str()); }

bool TextRange::setNamedParaStyle(const std::string& name) { return sdk_.SetNamedParaStyle(toWideString(name).c_str()); }

void TextRange::insertRangeBefore(TextRange* other) {
  if (other) sdk_.InsertBefore(other->ateTextRange());
}

void TextRange::insertRangeAfter(TextRange* other) {
  if (other) sdk_.InsertAfter(other->ateTextRange());
}

// A count of -1 makes the host read up to the terminating zero, so a zero inside the text would
// end the insertion there.
void TextRange::insertTextBefore(const std::string& text) { sdk_.InsertBefore(toWideString(text).c_str(), -1); }

void TextRange::insertTextAfter(const std::string& text) { sdk_.InsertAfter(toWideString(text).c_str(), -1); }

std::string TextRange::contents(const std::string& lineEnding) const {
  std::u16string buffer = units();
  // units has already cut the text to what the host wrote, so one number serves as capacity and as
  // length.
  const int32_t count = static_cast<int32_t>(buffer.size());
  return textFromHost(buffer, count, count, lineEnding);
}

std::u16string TextRange::units() const {
  const int32_t most = std::max(sdk_.GetSize(), 0);
  // The extra unit leaves room for a closing zero, while the host is told of only `most` units.
  std::u16string buffer(static_cast<size_t>(most) + 1, u'\0');
  const int32_t written = sdk_.GetContents(&buffer[0], most);
  // Keeps the length within the buffer whatever the host answers: for a size of 5, an answer of 7
  // leaves 5 units and -1 leaves none.
  buffer.resize(static_cast<size_t>(std::clamp(written, 0, most)));
  return buffer;
}

std::pair<int32_t, int32_t> unitsOfCharacter(const std::u16string& units, int32_t index) {
  const auto size = static_cast<int32_t>(units.size());
  // A high surrogate counts as a pair only with a low one right after it; a lone half, or one at
  // the very end, is a character of one unit.
  const auto pairAt = [&](int32_t at) {
    return at + 1 < size && units[static_cast<size_t>(at)] >= 0xD800 && units[static_cast<size_t>(at)] <= 0xDBFF &&
           units[static_cast<size_t>(at) + 1] >= 0xDC00 && units[static_cast<size_t>(at) + 1] <= 0xDFFF;
  };
  int32_t at = 0;
  // For the units D83D DE00 0061, index 1 steps over the pair and gives {2, 3}. Index 3 runs past
  // the end through 2, 3 and 4 and gives {4, 5}, so a caller must check the result against the
  // size before reading. An index of 0 or below gives the first character.
  for (int32_t character = 0; character < index; ++character) at += at < size && pairAt(at) ? 2 : 1;
  return {at, at + (pairAt(at) ? 2 : 1)};
}

std::string textFromHost(std::u16string& buffer, int32_t most, int32_t written, const std::string& lineEnding) {
  const int32_t count = std::clamp(written, 0, std::max(most, 0));
  // Gives back the slot that units trims off, so the zero has a place even when the count equals
  // `most`: with 5 and an answer of 9, it goes to the last of 6 units.
  buffer.resize(static_cast<size_t>(std::max(most, 0)) + 1);
  buffer[static_cast<size_t>(count)] = u'\0';
  const std::string text = fromWideString(buffer);
  // The two-unit break has to go first. With "\r\n" as the line ending, "a\r\nb" becomes "a\rb"
  // and then "a\r\nb"; replacing each "\r" straight away would give "a\r\n\nb".
  return utils::replaceAll(utils::replaceAll(text, "\r\n", "\r"), "\r", lineEnding);
}

}  // namespace aip
}  // namespace qdn
