// Lists of a document's named character and paragraph styles.

#include "qdncoreTextStyles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qdnTextFixture.h"
#include "qdnaipTextStyles.h"

namespace {
namespace qdncoreTextStylesTest {

using qdn::core::TextCharStyle;
using qdn::core::TextCharStyleSet;
using qdn::core::TextParaStyleSet;
using qdn::core::TextRange;

// "Normal" and three named styles of each kind; "Unused" and "Spare" are
// used by nothing.
const char* const kStyled = R"({"name": "Styled",
  "characterStyles": [{"name": "Loud"}, {"name": "Quiet"}, {"name": "Unused"}],
  "paragraphStyles": [{"name": "Body"}, {"name": "Head"}, {"name": "Spare"}],
  "layers": [{"name": "L", "art": [{"type": "text", "kind": "point", "name": "T", "paragraphs": [
    {"style": "Head", "runs": [{"text": "Sale", "style": "Loud"}]},
    {"style": "Body", "runs": [{"text": "now ", "style": "Quiet"}, {"text": "on"}]}]}]}]})";

// Checks how handles over a document's named styles list, filter and reorder them, and what empty
// handles answer. SetUp opens kStyled, and the tests reach its lists through the range of the text
// art "T". A list is read back as names by walking an iterator, while the host's call log shows
// which suite functions a method reached. The log runs on between steps, so a test clears it just
// before the calls it judges.
class TextStylesTest : public qdntest::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    std::string problem;
    auto document = vhost::readDocumentText(kStyled, "styled.json", problem);
    ASSERT_TRUE(document) << problem;
    vhost::Documents::instance().open(std::move(document));
  }
  // Takes ownership of the iterator, so a caller can pass a fresh one straight in. The pointer is
  // used unchecked and must not be null.
  template <class Iterator>
  std::vector<std::string> namesOf(Iterator* iterator) {
    std::unique_ptr<Iterator> styles(iterator);
    std::vector<std::string> names;
    for (; styles->IsNotDone(); styles->Next()) {
      std::u16string name(64, u'\0');
      // GetName's result is the length, which cuts the 64-unit buffer down to the name; without
      // the cut the padding zeros would spoil the comparison.
      name.resize(static_cast<size_t>(styles->Item().GetName(&name[0], 64)));
      names.push_back(vhost::utf8Of(name));
    }
    return names;
  }
  // The character style that the list's iterator gives at `index`.
  std::unique_ptr<TextCharStyle> charStyleAt(const TextCharStyleSet& set, int index) {
    std::unique_ptr<ATE::ICharStylesIterator> styles(set.ateCharStylesIterator());
    // Steps without asking IsNotDone, so `index` must be below the length of the list.
    for (int i = 0; i < index; ++i) styles->Next();
    const ATE::ICharStyle style = styles->Item();
    qdn::aip::TextCharStyle* wrapper = qdn::aip::TextCharStyle::acquire(style.GetRef());
    std::unique_ptr<TextCharStyle> handle(new TextCharStyle(wrapper));
    // Released after the handle is built, so the reference from acquire lasts until the handle has
    // taken up the wrapper.
    wrapper->release();
    return handle;
  }
  std::vector<int> callsOf(const char* suite) {
    std::vector<int> calls;
    for (const vhost::SuiteCall& call : host().calls())
      if (call.suite == suite) calls.push_back(call.function);
    return calls;
  }
};

TEST(TextStyleHandles, TheCommonOperationsComeFirstInTheirTables) {
  qdntest::expectCommonOperationsFirst(&TextCharStyleSet::ateCharStyles);
  qdntest::expectCommonOperationsFirst(&TextParaStyleSet::ateParaStyles);
  qdntest::expectCommonOperationsFirst(&TextCharStyle::ateCharStyle);
  qdntest::expectCommonOperationsFirst(&qdn::core::TextParaStyle::ateParaStyle);
  // Pins the slot too: a virtual function added ahead of size would move it from 7 and fail here.
  EXPECT_EQ(qdntest::slotOf(&TextCharStyleSet::size), 7);
}

TEST_F(TextStylesTest, AListShowsTheStylesItsFilterLets) {
  std::unique_ptr<TextRange> text = handleOf("T");  // "Sale\rnow on"
  std::unique_ptr<TextCharStyleSet> chars(text->namedCharStyles());
  std::unique_ptr<TextParaStyleSet> paras(text->namedParaStyles());
  ASSERT_TRUE(chars && paras);
  EXPECT_EQ(chars->size(), 4);
  EXPECT_EQ(namesOf(chars->ateCharStylesIterator()), (std::vector<std::string>{"Normal", "Loud", "Quiet", "Unused"}));
  EXPECT_EQ(namesOf(paras->ateParaStylesIterator()), (std::vector<std::string>{"Normal", "Body", "Head", "Spare"}));

  // The run "on" names no style and so counts as "Normal", which keeps that character style out of
  // the list. Both paragraphs name a style, so the paragraph "Normal" is unreferenced and stays
  // in.
  chars->showOnlyUnreferencedStyles();
  paras->showOnlyUnreferencedStyles();
  EXPECT_EQ(namesOf(chars->ateCharStylesIterator()), (std::vector<std::string>{"Unused"}));
  EXPECT_EQ(namesOf(paras->ateParaStylesIterator()), (std::vector<std::string>{"Normal", "Spare"}));

  // Narrowed on a duplicate, so `text` keeps its whole range. Units 0 to 4 are "Sale", without the
  // paragraph end.
  std::unique_ptr<TextRange> sale(text->duplicate());
  sale->setRange(0, 4);
  // A new filter replaces the last one: combined with the unreferenced filter, it would leave
  // nothing to list.
  chars->showOnlyStylesReferencedIn(*sale);
  paras->showOnlyStylesReferencedIn(*sale);
  EXPECT_EQ(chars->size(), 1);
  EXPECT_EQ(namesOf(chars->ateCharStylesIterator()), (std::vector<std::string>{"Loud"}));
  EXPECT_EQ(namesOf(paras->ateParaStylesIterator()), (std::vector<std::string>{"Head"}));

  host().clearLog();
  chars->showOnlyStylesReferencedIn(TextRange());
  EXPECT_TRUE(host().calls().empty()) << "an empty range";
  EXPECT_EQ(chars->size(), 1) << "the filter stays";
  chars->showAllStyles();
  EXPECT_EQ(chars->size(), 4);
}

TEST_F(TextStylesTest, MoveStyleToChecksThePositionFirst) {
  std::unique_ptr<TextRange> text = handleOf("T");
  std::unique_ptr<TextCharStyleSet> chars(text->namedCharStyles());
  // Index 3 is "Unused", after "Normal", "Loud" and "Quiet".
  std::unique_ptr<TextCharStyle> unused = charStyleAt(*chars, 3);
  struct Row {
    const char* what;
    int32_t position;
    bool emptyStyle;
    std::vector<int> calls;
    std::vector<std::string> order;
  };
  // The rows share one list, so the order made by the first row must survive the refused moves.
  // Position 2 makes calls 4 and 8; position 4, equal to the size, stops after call 4; -1 and the
  // empty style stop before any call.
  const Row rows[] = {
      {"to 2", 2, false, {4, 8}, {"Normal", "Loud", "Unused", "Quiet"}},
      {"to the size", 4, false, {4}, {"Normal", "Loud", "Unused", "Quiet"}},
      {"to -1", -1, false, {}, {"Normal", "Loud", "Unused", "Quiet"}},
      {"an empty style", 1, true, {}, {"Normal", "Loud", "Unused", "Quiet"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().clearLog();
    // The conditional yields a temporary, so a row with a style passes a copy and `unused` stays
    // good for the next row.
    chars->moveStyleTo(row.emptyStyle ? TextCharStyle() : *unused, row.position);
    EXPECT_EQ(callsOf(kCharStylesSuite), row.calls);
    EXPECT_EQ(namesOf(chars->ateCharStylesIterator()), row.order);
  }
}

TEST_F(TextStylesTest, IteratorsAreIndependentAndHandlesOfOneListAreEqual) {
  std::unique_ptr<TextRange> text = handleOf("T");
  std::unique_ptr<TextCharStyleSet> chars(text->namedCharStyles());
  std::unique_ptr<ATE::ICharStylesIterator> first(chars->ateCharStylesIterator());
  std::unique_ptr<ATE::ICharStylesIterator> second(chars->ateCharStylesIterator());
  // The first iterator is moved on and then deleted; the second must still start at the beginning
  // and give four names.
  first->Next();
  first.reset();
  EXPECT_EQ(namesOf(second.release()).size(), 4u) << "deleting one iterator leaves the other whole";
  EXPECT_EQ(chars->size(), 4);

  TextCharStyleSet copy;
  copy = *chars;
  EXPECT_EQ(copy, *chars);
}

TEST_F(TextStylesTest, AnEmptyHandleCountsMinusOneAndWalksNothing) {
  // No handle comes from the document here, so the test acquires the suites itself before it asks
  // for iterators.
  qdn::aip::acquireTextEngineSuites();
  TextCharStyleSet chars;
  TextParaStyleSet paras;
  EXPECT_EQ(chars.size(), -1);
  EXPECT_EQ(paras.size(), -1);
  EXPECT_EQ(chars.ateCharStyles(), nullptr);
  // The iterator has to be a real object even though ateCharStyles answers null, because namesOf
  // dereferences it.
  EXPECT_TRUE(namesOf(chars.ateCharStylesIterator()).empty());
  EXPECT_TRUE(namesOf(paras.ateParaStylesIterator()).empty());
  // Cleared after the walks above, so the final check covers just the calls below.
  host().clearLog();
  chars.showAllStyles();
  chars.showOnlyUnreferencedStyles();
  chars.moveStyleTo(TextCharStyle(), 0);
  TextRange range;
  EXPECT_EQ(range.namedCharStyles(), nullptr);
  EXPECT_EQ(range.namedParaStyles(), nullptr);
  EXPECT_TRUE(host().calls().empty());
}

}  // namespace qdncoreTextStylesTest
}  // namespace
