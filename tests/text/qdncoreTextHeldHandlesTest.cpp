// Text handles that client code keeps while their text changes under them:
// the document is closed, the host deletes the frame, another document
// becomes current, or the text is edited through another range. Ranges,
// stories, paragraphs and the word a word's own iterator visits follow the
// host's text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdncoreTextArt.h"
#include "qdncoreTextPara.h"
#include "qdncoreTextStory.h"
#include "qdncoreTextWord.h"
#include "vhArt.h"

namespace {
namespace qdncoreTextHeldHandlesTest {

using qdn::core::TextPara;
using qdn::core::TextRange;
using qdn::core::TextStory;
using qdn::core::TextWord;

// The document that becomes current instead.
const char* const kOther = R"({ "name": "Other", "layers": [ { "name": "L", "art": [
    { "type": "text", "kind": "point", "name": "Elsewhere", "text": "elsewhere" } ] } ] })";

std::string offsetsOf(const TextRange& range) {
  std::ostringstream out;
  out << range.start() << "-" << range.end() << " size " << range.size() << " \"" << range.contents("|") << "\"";
  return out.str();
}

// The range that a word's own iterator visits: what a client reads the
// word through.
std::unique_ptr<TextRange> rangeOfWord(const TextWord& word) {
  std::unique_ptr<ATE::IWordsIterator> words(word.ateWordsIterator());
  if (!words || !words->IsNotDone()) return nullptr;
  qdn::aip::TextRange* item = qdn::aip::acquireRangeOf(words->Item());
  auto range = std::make_unique<TextRange>(item);
  item->release();
  return range;
}

template <class H>
std::string equalityOf(const H& a, const H& b) {
  std::ostringstream out;
  out << "a==b " << (a == b) << " a==a " << (a == a) << " a!=b " << (a != b);
  return out.str();
}

const std::string kSame = "a==b 1 a==a 1 a!=b 0";

class TextHeldHandlesTest : public qdntest::TextTest {
 public:  // the rows' changes reach them
  // Two handles each of the whole range of the frame, its story, its
  // paragraph at `paragraph` and its word at `word`.
  struct Handles {
    std::unique_ptr<TextRange> range, range2;
    std::unique_ptr<TextStory> story, story2;
    std::shared_ptr<TextPara> paragraph;
    TextPara paragraph2;
    std::shared_ptr<TextWord> word;
    TextWord word2;
    std::shared_ptr<qdn::core::TextArt> frame;  // owns its own art record
  };
  Handles hold(const std::string& frame, size_t paragraph, size_t word) {
    Handles h;
    h.range = handleOf(frame);
    h.range2 = std::make_unique<TextRange>(*h.range);
    h.story.reset(h.range->story());
    h.story2.reset(h.range->story());
    h.paragraph = h.range->paragraphs().at(paragraph);
    h.paragraph2 = *h.paragraph;
    h.word = h.range->words().at(word);
    h.word2 = *h.word;
    h.frame = h.range->textFrames().at(0);
    return h;
  }
  static std::string answersOf(const TextRange& range) {
    std::unique_ptr<TextStory> story(range.story());
    return offsetsOf(range) + " frames " + std::to_string(range.textFrames().size()) + " story " +
           (story ? "some" : "null");
  }
  static std::string answersOf(const TextStory& story) {
    return "size " + std::to_string(story.size()) + " frames " + std::to_string(story.textFrames().size());
  }
  static std::string answersOf(const TextPara& paragraph) {
    std::unique_ptr<TextRange> range(paragraph.textRange());
    return "length " + std::to_string(paragraph.length()) + " range " + (range ? offsetsOf(*range) : "null");
  }
  static std::string answersOf(const qdn::core::TextArt& frame) {
    std::unique_ptr<ATE::ITextFrame> host(frame.ateTextFrame());
    return std::string("frame ") + (!host ? "null" : host->IsNull() ? "IsNull" : "live");
  }
  static std::string answersOf(const TextWord& word) {
    std::unique_ptr<TextRange> range = rangeOfWord(word);
    return range ? offsetsOf(*range) : "none";
  }
  // Another range over [start, end) of the frame's story.
  std::unique_ptr<TextRange> another(const Handles& h, int32_t start, int32_t end) {
    return std::unique_ptr<TextRange>(h.story->textRange(start, end));
  }
  void openOther() { openText(kOther); }
  // Closes every document and opens the fixture's own again.
  void reopen() {
    vhost::Documents::instance().closeAll();
    openText(qdntest::kTextFrames);
  }
  static void openText(const char* json) {
    std::string problem;
    auto document = vhost::readDocumentText(json, "text.json", problem);
    ASSERT_TRUE(document) << problem;
    vhost::Documents::instance().open(std::move(document));
  }
};

enum class Kind { Frame, Range, Story, Paragraph, Word };

std::string nameOf(Kind kind) {
  switch (kind) {
    case Kind::Frame: return "text frame";
    case Kind::Range: return "text range";
    case Kind::Story: return "story";
    case Kind::Paragraph: return "paragraph";
    case Kind::Word: return "word";
  }
  return "?";
}

struct Row {
  const char* change;
  std::function<void(TextHeldHandlesTest&, TextHeldHandlesTest::Handles&)> apply;
  Kind kind;
  std::string answers;
};

// The frame "Paragraphs" holds "ab\rcd\r\nef": its second paragraph is "cd\r\n"
// at 3-7, its second word "cd" at 3-5.
TEST_F(TextHeldHandlesTest, AHandleKeptAcrossAChangeAnswersAsItsTextNowIs) {
  auto closed = [](TextHeldHandlesTest&, Handles&) {
    EXPECT_TRUE(vhost::Documents::instance().close(vhost::Documents::instance().current()));
  };
  auto deletedByHost = [](TextHeldHandlesTest&, Handles&) {
    vhost::Documents::instance().current()->findArt("Paragraphs")->detach();
  };
  auto switched = [](TextHeldHandlesTest& test, Handles&) { test.openOther(); };
  auto insertBefore = [](TextHeldHandlesTest& test, Handles& h) { test.another(h, 0, 0)->insertTextBefore("XY"); };
  auto insertInside = [](TextHeldHandlesTest& test, Handles& h) { test.another(h, 4, 4)->insertTextBefore("Z"); };
  auto deleteAcross = [](TextHeldHandlesTest& test, Handles& h) { test.another(h, 2, 5)->remove(); };

  const std::string whole = "0-9 size 9 \"ab|cd|ef\"";
  const Row rows[] = {
      // The text outlives its document and its frame: only the frames go.
      {"document closed", closed, Kind::Frame, "frame IsNull"},
      {"document closed", closed, Kind::Range, whole + " frames 0 story some"},
      {"document closed", closed, Kind::Story, "size 9 frames 0"},
      {"document closed", closed, Kind::Paragraph, "length 4 range 3-7 size 4 \"cd|\""},
      {"document closed", closed, Kind::Word, "3-5 size 2 \"cd\""},
      {"deleted by the host", deletedByHost, Kind::Frame, "frame IsNull"},
      {"deleted by the host", deletedByHost, Kind::Range, whole + " frames 0 story some"},
      {"deleted by the host", deletedByHost, Kind::Story, "size 9 frames 0"},
      {"deleted by the host", deletedByHost, Kind::Paragraph, "length 4 range 3-7 size 4 \"cd|\""},
      {"deleted by the host", deletedByHost, Kind::Word, "3-5 size 2 \"cd\""},
      {"another document current", switched, Kind::Frame, "frame live"},
      {"another document current", switched, Kind::Range, whole + " frames 1 story some"},
      {"another document current", switched, Kind::Story, "size 9 frames 1"},
      {"another document current", switched, Kind::Paragraph, "length 4 range 3-7 size 4 \"cd|\""},
      {"another document current", switched, Kind::Word, "3-5 size 2 \"cd\""},
      // A paragraph and a word follow the edits.
      {"insert before", insertBefore, Kind::Paragraph, "length 4 range 5-9 size 4 \"cd|\""},
      {"insert before", insertBefore, Kind::Word, "5-7 size 2 \"cd\""},
      {"insert inside", insertInside, Kind::Paragraph, "length 5 range 3-8 size 5 \"cZd|\""},
      {"insert inside", insertInside, Kind::Word, "3-6 size 3 \"cZd\""},
      {"delete across", deleteAcross, Kind::Paragraph, "length 2 range 2-4 size 2 \"|\""},
      {"delete across", deleteAcross, Kind::Word, "2-2 size 0 \"\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(nameOf(row.kind) + ", " + row.change);
    reopen();
    Handles h = hold("Paragraphs", 1, 1);
    row.apply(*this, h);
    switch (row.kind) {
      case Kind::Frame:  // frames are not counted, and have no equality
        EXPECT_EQ(answersOf(*h.frame), row.answers);
        break;
      case Kind::Range:
        EXPECT_EQ(equalityOf(*h.range, *h.range2), kSame);
        EXPECT_EQ(answersOf(*h.range), row.answers);
        break;
      case Kind::Story:
        EXPECT_EQ(equalityOf(*h.story, *h.story2), kSame);
        EXPECT_EQ(answersOf(*h.story), row.answers);
        break;
      case Kind::Paragraph:
        EXPECT_EQ(equalityOf(*h.paragraph, h.paragraph2), kSame);
        EXPECT_EQ(answersOf(*h.paragraph), row.answers);
        break;
      case Kind::Word:
        EXPECT_EQ(equalityOf(*h.word, h.word2), kSame);
        EXPECT_EQ(answersOf(*h.word), row.answers);
        break;
    }
  }
}


// The contents of a host range, line breaks as "|".
std::string contentsOf(const ATE::ITextRange& range) {
  qdn::aip::TextRange* item = qdn::aip::acquireRangeOf(range);
  const std::string contents = TextRange(item).contents("|");
  item->release();
  return contents;
}

// What a walk over `items` reads, item by item, when it removes the text of
// item `removed` once it has read it.
template <class Iterator, class RangeOf>
std::vector<std::string> walkRemoving(Iterator items, size_t removed, RangeOf rangeOf) {
  std::vector<std::string> read;
  for (size_t i = 0; items.IsNotDone(); items.Next(), ++i) {
    ATE::ITextRange item = rangeOf(items.Item());
    read.push_back(contentsOf(item));
    if (i == removed) item.Remove();
  }
  return read;
}

// An iterator's items follow the edits of their story made during the
// walk: the items after the removed one still read their own text.
TEST_F(TextHeldHandlesTest, AWalkThatRemovesAnItemReadsTheLaterItemsAsTheirOwnText) {
  struct Row {
    const char* iterator;
    std::u16string text;
    std::function<std::vector<std::string>(const ATE::ITextRange&)> walk;
    std::vector<std::string> read;
    std::string after;  // the story's text after the walk
  };
  const Row rows[] = {
      {"words", u"one two three four",
       [](const ATE::ITextRange& all) {
         return walkRemoving(all.GetWords(), 1, [](const ATE::ITextRange& word) { return word; });
       },
       {"one", "two", "three", "four"},
       "one  three four"},
      {"paragraphs", u"one\rtwo\rthree\rfour",
       [](const ATE::ITextRange& all) {
         return walkRemoving(all.GetParagraphs(), 1, [](const ATE::IParagraph& p) { return p.GetTextRange(); });
       },
       {"one|", "two|", "three|", "four"},
       "one|three|four"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.iterator);
    vhost::Story& text = storyOf("Point");
    text.remove(0, text.size());
    text.insert(0, row.text);
    std::unique_ptr<TextRange> frame = handleOf("Point");
    std::unique_ptr<TextStory> story(frame->story());
    std::unique_ptr<TextRange> all(story->textRange());
    std::unique_ptr<ATE::ITextRange> host(all->ateTextRange());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(row.walk(*host), row.read);
    EXPECT_EQ(all->contents("|"), row.after);
  }
}

// The word "all" of "Any length of text at all" is at 22-25. Its iterator
// outlives the text: what it gives then lies within the story, and what
// is done through that stays there.
TEST_F(TextHeldHandlesTest, AWordsRangeStaysWithinItsStoryOnceItsTextIsGone) {
  std::unique_ptr<TextRange> range = handleOf("Point");
  std::unique_ptr<TextStory> story(range->story());
  std::shared_ptr<TextWord> word = range->words().back();
  EXPECT_EQ(answersOf(*word), "22-25 size 3 \"all\"");

  std::unique_ptr<TextRange>(story->textRange())->remove();
  EXPECT_EQ(story->size(), 0);
  std::unique_ptr<TextRange> stale = rangeOfWord(*word);
  ASSERT_NE(stale, nullptr);
  EXPECT_EQ(offsetsOf(*stale), "0-0 size 0 \"\"");

  stale->insertTextBefore("new");
  EXPECT_EQ(offsetsOf(*std::unique_ptr<TextRange>(story->textRange())), "0-3 size 3 \"new\"");
  EXPECT_LE(stale->end(), story->size());
  const int32_t size = stale->size();
  stale->remove();
  EXPECT_EQ(story->size(), 3 - size);
  EXPECT_EQ(stale->size(), 0);
}

}  // namespace qdncoreTextHeldHandlesTest
}  // namespace
