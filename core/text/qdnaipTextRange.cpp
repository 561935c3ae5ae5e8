#include "qdnaipTextRange.h"

#include <algorithm>
#include <memory>

#include "qdnaipArt.h"
#include "qdnaipStrings.h"
#include "qdnaipSuites.h"
#include "qdnaipTextArt.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextRangeSet.h"
#include "qdnaipTextStyles.h"
#include "qdnaipTextWord.h"
#include "qdnutilsStrings.h"

namespace qdn {
namespace aip {

TextRange* TextRange::acquire(ATE::TextRangeRef ref) {
  return acquireTextWrapper(&PluginGlobals::textRanges, ref, &textFrameSuite());
}

void TextRange::release() { releaseWrapper(&PluginGlobals::textRanges, this); }

TextRange* acquireRangeOf(const ATE::ITextRange& range) { return acquireOf<TextRange>(range); }

TextRange* TextRange::duplicate() const {
  const ATE::ITextRange clone = sdk_.Clone();
  return acquireRangeOf(clone);
}

TextRangeSet* TextRange::textSelection() const {
  const ATE::ITextRanges selection = sdk_.GetTextSelection();
  return acquireOf<TextRangeSet>(selection);
}

utils::Vector<TextPara*>* TextRange::paragraphs() const {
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
  auto* list = new utils::Vector<TextArt*>;
  struct Guard {
    utils::Vector<TextArt*>* list;
    ~Guard() {
      if (!list) return;
      for (TextArt* frame : *list) delete frame;
      delete list;
    }
  } guard{list};
  ATE::ITextFramesIterator frames = sdk_.GetTextFrames();
  if (!frames.IsNull()) {
    while (frames.IsNotDone()) {
      const ATE::ITextFrame frame = frames.Item();
      // The iterator moves on before the frame is looked at.
      frames.Next();
      if (frame.IsNull()) continue;
      AIArtHandle art = nullptr;
      if (sAITextFrame && sAITextFrame->GetAITextFrame(frame.GetRef(), &art) == kNoErr) {
        std::unique_ptr<Art> wrapper(new Art(art));
        list->push_back(new TextArt(wrapper.get(), true));
        wrapper.release();
      }
    }
  }
  guard.list = nullptr;
  return list;
}

TextCharStyleSet* TextRange::namedCharStyles() const {
  const ATE::ICharStyles styles = sdk_.GetNamedCharStyles();
  return acquireOf<TextCharStyleSet>(styles);
}

TextParaStyleSet* TextRange::namedParaStyles() const {
  const ATE::IParaStyles styles = sdk_.GetNamedParaStyles();
  return acquireOf<TextParaStyleSet>(styles);
}

bool TextRange::setNamedCharStyle(const std::string& name) { return sdk_.SetNamedCharStyle(toWideString(name).c_str()); }

bool TextRange::setNamedParaStyle(const std::string& name) { return sdk_.SetNamedParaStyle(toWideString(name).c_str()); }

void TextRange::insertRangeBefore(TextRange* other) {
  if (other) sdk_.InsertBefore(other->ateTextRange());
}

void TextRange::insertRangeAfter(TextRange* other) {
  if (other) sdk_.InsertAfter(other->ateTextRange());
}

void TextRange::insertTextBefore(const std::string& text) { sdk_.InsertBefore(toWideString(text).c_str(), -1); }

void TextRange::insertTextAfter(const std::string& text) { sdk_.InsertAfter(toWideString(text).c_str(), -1); }

std::string TextRange::contents(const std::string& lineEnding) const {
  const int32_t most = sdk_.GetSize();
  std::u16string buffer(static_cast<size_t>(std::max(most, 0)) + 1, u'\0');
  const int32_t written = sdk_.GetContents(&buffer[0], std::max(most, 0));
  return textFromHost(buffer, most, written, lineEnding);
}

std::string textFromHost(std::u16string& buffer, int32_t most, int32_t written, const std::string& lineEnding) {
  const int32_t count = std::clamp(written, 0, std::max(most, 0));
  buffer.resize(static_cast<size_t>(std::max(most, 0)) + 1);
  buffer[static_cast<size_t>(count)] = u'\0';
  const std::string text = fromWideString(buffer);
  return utils::replaceAll(utils::replaceAll(text, "\r\n", "\r"), "\r", lineEnding);
}

}  // namespace aip
}  // namespace qdn
