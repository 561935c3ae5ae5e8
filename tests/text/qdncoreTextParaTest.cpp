// Paragraphs and words of a range: the paragraph handle, the word handle and
// the one word list that every producer of words runs.

#include "qdncoreTextPara.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextPara.h"
#include "qdnaipTextWord.h"
#include "qdncoreTextWord.h"

namespace {
namespace qdncoreTextParaTest {

using qdn::core::TextPara;
using qdn::core::TextRange;
using qdn::core::TextWord;

class TextParaTest : public qdntest::TextTest {
 protected:
  // Makes the whole text of the point frame "Point" `text`.
  void setPointText(const std::u16string& text) {
    vhost::Story& story = storyOf("Point");
    story.remove(0, story.size());
    story.insert(0, text);
  }
  // A paragraph handle over a new host paragraph over [start, end) of a
  // frame's story.
  std::unique_ptr<TextPara> paragraphOver(const std::string& frame, int32_t start, int32_t end) {
    qdn::aip::acquireTextEngineSuites();
    const std::shared_ptr<vhost::Story> story =
        vhost::Documents::instance().current()->findArt(frame)->textFrame()->story;
    const ATE::IParagraph host(static_cast<ATE::ParagraphRef>(engine().newParagraph(story, start, end)->ref));
    qdn::aip::TextPara* wrapper = qdn::aip::TextPara::acquire(host.GetRef());
    std::unique_ptr<TextPara> handle(qdn::core::wrapTextPara(::operator new(sizeof(TextPara)), wrapper));
    wrapper->release();
    return handle;
  }
  // The text of the one word that a word's own iterator visits, and whether
  // it visits only that one.
  std::string wordText(const TextWord& word, bool& alone) {
    std::unique_ptr<ATE::IWordsIterator> words(word.ateWordsIterator());
    if (!words || !words->IsNotDone()) return "(none)";
    qdn::aip::TextRange* item = qdn::aip::acquireRangeOf(words->Item());
    const std::string text = TextRange(item).contents("");
    item->release();
    words->Next();
    alone = words->IsDone();
    return text;
  }
  std::vector<std::string> textsOf(const std::vector<std::shared_ptr<TextWord>>& words) {
    std::vector<std::string> texts;
    for (const auto& word : words) {
      bool alone = false;
      texts.push_back(wordText(*word, alone));
      EXPECT_TRUE(alone) << texts.back();
    }
    return texts;
  }
  int wrapperCount(const TextWord& word) {
    std::unique_ptr<ATE::IWordsIterator> words(word.ateWordsIterator());
    qdn::aip::TextWord* wrapper = nullptr;
    qdn::aip::existingPluginGlobals()->textWords.get(words->GetRef(), wrapper);
    return wrapper ? wrapper->refCount() : 0;
  }
};

TEST(TextParaHandles, TheCommonOperationsComeFirstInTheirTables) {
  qdntest::expectCommonOperationsFirst(&TextPara::ateParagraph);
  qdntest::expectCommonOperationsFirst(&TextWord::ateWordsIterator);
  EXPECT_EQ(qdntest::slotOf(&TextPara::length), 7) << "the paragraph's own operations follow";
}

TEST_F(TextParaTest, ARangeGivesTheParagraphsItTouchesWithTheirLengths) {
  std::unique_ptr<TextRange> range = handleOf("Paragraphs");  // "ab\rcd\r\nef"
  std::vector<std::shared_ptr<TextPara>> paragraphs = range->paragraphs();
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_EQ(paragraphs[0]->length(), 3);
  EXPECT_EQ(paragraphs[1]->length(), 4);
  EXPECT_EQ(paragraphs[2]->length(), 2);
  EXPECT_EQ(paragraphs[1]->contents("|"), "cd|");
  std::unique_ptr<TextRange> text(paragraphs[1]->textRange());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->start(), 3);
  EXPECT_EQ(text->end(), 7);

  // A paragraph keeps its range over its paragraph as the story changes.
  storyOf("Paragraphs").insert(0, u"xy");
  EXPECT_EQ(paragraphs[1]->length(), 4);
  EXPECT_EQ(paragraphs[1]->contents(""), "cd");

  range->setRange(4, 4);
  paragraphs = range->paragraphs();
  ASSERT_EQ(paragraphs.size(), 1u) << "an empty range: the paragraph that holds it";
  EXPECT_EQ(paragraphs[0]->contents(""), "xyab");
}

// Every paragraph break becomes the caller's line ending.
TEST_F(TextParaTest, ContentsTakeTheCallersLineEnding) {
  setPointText(u"A\r\nB\r");
  std::unique_ptr<TextPara> paragraph = paragraphOver("Point", 0, 5);
  struct Row {
    const char* lineEnding;
    const char* text;
  };
  const Row rows[] = {{"\n", "A\nB\n"}, {"\r\n", "A\r\nB\r\n"}, {"", "AB"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.lineEnding)));
    EXPECT_EQ(paragraph->contents(row.lineEnding), row.text);
  }
  std::unique_ptr<TextRange> range = handleOf("Point");
  range->setRange(5, 5);
  std::vector<std::shared_ptr<TextPara>> last = range->paragraphs();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0]->length(), 0) << "the empty paragraph after the last break";
  EXPECT_EQ(last[0]->contents("\n"), "");
}

// A host that answers a count it did not keep to writes nothing past the
// buffer: the count is brought into 0 .. the length.
TEST_F(TextParaTest, ContentsKeepToTheBufferWhateverCountTheHostAnswers) {
  std::unique_ptr<TextPara> paragraph = paragraphOver("Paragraphs", 3, 7);  // "cd\r\n"
  engine().contentsCountAnswer = 4 + 5;
  EXPECT_EQ(paragraph->contents("|"), "cd|");
  engine().contentsCountAnswer = -1;
  EXPECT_EQ(paragraph->contents("|"), "");
  engine().contentsCountAnswer.reset();
}

TEST_F(TextParaTest, WordsComeInOrderEachOverAnIteratorOfItsOwn) {
  setPointText(u"Spring sale, now on!");
  std::unique_ptr<TextRange> range = handleOf("Point");
  std::vector<std::shared_ptr<TextWord>> words = range->words();
  EXPECT_EQ(textsOf(words), (std::vector<std::string>{"Spring", "sale,", "now", "on!"}));
  for (const auto& word : words) EXPECT_EQ(wrapperCount(*word), 1);

  std::vector<std::shared_ptr<TextWord>> again = range->words();
  ASSERT_EQ(again.size(), 4u);
  EXPECT_NE(*again[0], *words[0]) << "each call makes new host iterators";
  TextWord copy;
  copy = *words[0];
  EXPECT_EQ(copy, *words[0]);
  EXPECT_EQ(wrapperCount(*words[0]), 2);
  copy = copy;
  EXPECT_EQ(wrapperCount(*words[0]), 2) << "assigning a handle to itself changes nothing";

  // The last handle of a word made empty gives the wrapper and its host
  // iterator back.
  const size_t iterators = engine().liveObjects(vhost::TextEngine::Kind::WordsIterator);
  again.clear();
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::WordsIterator), iterators - 4);
  const size_t registered = qdn::aip::existingPluginGlobals()->textWords.size();
  copy = TextWord();
  *words[0] = TextWord();
  EXPECT_TRUE(words[0]->isEmpty());
  EXPECT_EQ(qdn::aip::existingPluginGlobals()->textWords.size(), registered - 1);
  EXPECT_EQ(engine().liveObjects(vhost::TextEngine::Kind::WordsIterator), iterators - 5);

  range->setRange(3, 3);
  EXPECT_TRUE(range->words().empty()) << "an empty range has no words";
}

TEST_F(TextParaTest, AParagraphGivesItsWords) {
  setPointText(u"one two\rthree");
  std::unique_ptr<TextRange> range = handleOf("Point");
  std::vector<std::shared_ptr<TextPara>> paragraphs = range->paragraphs();
  ASSERT_EQ(paragraphs.size(), 2u);
  EXPECT_EQ(textsOf(paragraphs[0]->words()), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(textsOf(paragraphs[1]->words()), (std::vector<std::string>{"three"}));
}

// A null answer at any step of the word list drops that word; the walk goes
// on and every count ends where it started.
TEST_F(TextParaTest, ANullAnswerDropsOneWord) {
  setPointText(u"a b c");
  std::unique_ptr<TextRange> range = handleOf("Point");
  struct Row {
    const char* what;
    const char* suite;
    int version;
    int function;
    size_t words;
  };
  const Row rows[] = {
      {"null outer iterator", kTextRangeSuite, kTextRangeSuiteVersion, 12, 0},
      {"null item", kWordsIteratorSuite, kWordsIteratorSuiteVersion, 10, 2},
      {"null new range set", kTextRangesSuite, kTextRangesSuiteVersion, 3, 2},
      {"null word iterator", kWordsIteratorSuite, kWordsIteratorSuiteVersion, 3, 2},
  };
  const size_t live = engine().liveObjects();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().answerNull(row.suite, row.version, row.function, 1);
    EXPECT_EQ(range->words().size(), row.words);
    host().clearFailures();
    EXPECT_EQ(engine().liveObjects(), live);
    EXPECT_TRUE(qdn::aip::existingPluginGlobals()->textWords.empty());
  }
}

// Each word is held in a new range set: a host that does not give the
// suite of range sets gives no word at all, which is raised as the missing
// suite, never taken for a text without words.
TEST_F(TextParaTest, WithoutTheSuiteOfRangeSetsTheWordsAreRaisedNeverLeftOut) {
  setPointText(u"a b c");
  host().withdrawSuite(kTextRangesSuite, kTextRangesSuiteVersion);
  std::unique_ptr<TextRange> range = handleOf("Point");
  ASSERT_EQ(ATE::sTextRanges, nullptr);
  const size_t live = engine().liveObjects();
  try {
    range->words();
    ADD_FAILURE() << "no exception";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, ATE::kSuiteMissingErr);
  }
  EXPECT_EQ(engine().liveObjects(), live);
  host().restoreSuite(kTextRangesSuite, kTextRangesSuiteVersion);
  EXPECT_EQ(range->words().size(), 3u) << "the suite is asked for again and the words come";
}

// A host error in the middle of the walk leaves the operation; the words
// collected so far are given back.
TEST_F(TextParaTest, AHostErrorInTheWalkGivesBackWhatWasCollected) {
  setPointText(u"a b c");
  std::unique_ptr<TextRange> range = handleOf("Point");
  const size_t live = engine().liveObjects();
  host().failFunction(kWordsIteratorSuite, kWordsIteratorSuiteVersion, 10, qdntest::kInjected, 1, 2);
  EXPECT_THROW(range->words(), ATE::Exception);
  host().clearFailures();
  EXPECT_EQ(engine().liveObjects(), live);
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->textWords.empty());

  std::unique_ptr<TextRange> three = handleOf("Paragraphs");
  const size_t before = engine().liveObjects();
  host().failFunction(kParagraphsIteratorSuite, kParagraphsIteratorSuiteVersion, 10, qdntest::kInjected, 1, 1);
  EXPECT_THROW(three->paragraphs(), ATE::Exception);
  host().clearFailures();
  EXPECT_EQ(engine().liveObjects(), before);
  EXPECT_TRUE(qdn::aip::existingPluginGlobals()->textParas.empty());
}

TEST_F(TextParaTest, AnEmptyHandleAnswersNeutrallyWithoutCallingTheHost) {
  qdn::aip::acquireTextEngineSuites();
  host().clearLog();
  TextPara paragraph;
  EXPECT_TRUE(paragraph.isEmpty());
  EXPECT_EQ(paragraph.ateParagraph(), nullptr);
  EXPECT_EQ(paragraph.length(), -1);
  EXPECT_EQ(paragraph.textRange(), nullptr);
  EXPECT_TRUE(paragraph.words().empty());
  EXPECT_EQ(paragraph.contents("\n"), "");
  TextWord word;
  EXPECT_TRUE(word.isEmpty());
  EXPECT_EQ(word.ateWordsIterator(), nullptr);
  EXPECT_EQ(word, TextWord());
  TextRange range;
  EXPECT_TRUE(range.paragraphs().empty());
  EXPECT_TRUE(range.words().empty());
  EXPECT_TRUE(host().calls().empty());
}

}  // namespace qdncoreTextParaTest
}  // namespace
