// The simulated host's stories: styled text, effective attribute values, and
// edits that the story's ranges follow.

#include "vhStory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vhDocumentFixture.h"

namespace {

using vhost::AttributeValue;
using vhost::CharAttributes;
using vhost::Features;
using vhost::ParaAttributes;
using vhost::Story;
using vhost::StoryRange;

std::shared_ptr<const Features> features(std::map<int, AttributeValue> values) {
  auto f = std::make_shared<Features>();
  f->values = std::move(values);
  return f;
}

TEST(StoryTest, TheAttributeTablesFollowTheirIndices) {
  EXPECT_STREQ(vhost::charAttributes()[vhost::kNoBreak].name, "noBreak");
  EXPECT_STREQ(vhost::charAttributes()[vhost::kLanguage].name, "language");
  EXPECT_EQ(vhost::charAttributes().size(), static_cast<size_t>(vhost::kCharAttributeCount));
  EXPECT_STREQ(vhost::paraAttributes()[vhost::kDefaultTabWidth].name, "defaultTabWidth");
  EXPECT_STREQ(vhost::paraAttributes()[vhost::kComposerEngine].name, "composerEngine");
  EXPECT_EQ(vhost::paraAttributes().size(), static_cast<size_t>(vhost::kParaAttributeCount));
  EXPECT_EQ(vhost::charAttributeNamed("syntheticItalic"), vhost::kSyntheticItalic);
  EXPECT_EQ(vhost::paraAttributeNamed("fontSize"), -1) << "a character attribute is no paragraph attribute";
}

// Inserting moves the offsets after the insertion point; removing moves the
// offsets inside the removed stretch to its start.
TEST(StoryTest, RangesFollowEdits) {
  struct Row {
    const char* name;
    std::function<void(Story&)> edit;
    int32_t start;  // of the range [4, 8) afterwards
    int32_t end;
  };
  const Row rows[] = {
      {"insert before", [](Story& s) { s.insert(1, u"xy"); }, 6, 10},
      {"insert at its start", [](Story& s) { s.insert(4, u"xy"); }, 4, 10},
      {"insert inside", [](Story& s) { s.insert(6, u"xyz"); }, 4, 11},
      {"insert at its end", [](Story& s) { s.insert(8, u"xy"); }, 4, 8},
      {"insert after", [](Story& s) { s.insert(10, u"xy"); }, 4, 8},
      {"remove before", [](Story& s) { s.remove(0, 2); }, 2, 6},
      {"remove across its start", [](Story& s) { s.remove(2, 6); }, 2, 4},
      {"remove inside", [](Story& s) { s.remove(5, 7); }, 4, 6},
      {"remove across its end", [](Story& s) { s.remove(6, 10); }, 4, 6},
      {"remove all of it and more", [](Story& s) { s.remove(3, 9); }, 3, 3},
      {"remove given backwards", [](Story& s) { s.remove(6, 2); }, 2, 4},
      {"remove past the story's end", [](Story& s) { s.remove(10, 99); }, 4, 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto story = std::make_shared<Story>(nullptr);
    story->append(u"abcdefghijkl", CharAttributes{}, ParaAttributes{});
    StoryRange range(story, 4, 8);
    row.edit(*story);
    EXPECT_EQ(range.start, row.start);
    EXPECT_EQ(range.end, row.end);
  }
}

TEST(StoryTest, InsertedTextTakesTheAttributesOfTheCharacterBeforeIt) {
  auto story = std::make_shared<Story>(nullptr);
  const CharAttributes big{0, features({{vhost::kFontSize, 20.0}})};
  story->append(u"ab", CharAttributes{}, ParaAttributes{});
  story->append(u"cd", big, ParaAttributes{});
  story->insert(4, u"e");
  story->insert(2, u"x");  // after "b": plain
  story->insert(0, u"y");  // at the start: the first character's
  EXPECT_EQ(story->text(), u"yabxcde");
  const double sizes[] = {12, 12, 12, 12, 20, 20, 20};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(std::get<double>(story->charValue(i, vhost::kFontSize)), sizes[i]) << i;
}

TEST(StoryTest, ParagraphsSplitAndJoinWithTheirBreaks) {
  auto styles = std::make_shared<vhost::StyleSheet>();
  styles->paraStyles.push_back({"Heading", {}});
  auto story = std::make_shared<Story>(styles);
  story->append(u"head", CharAttributes{}, ParaAttributes{1, nullptr});
  story->append(u"\rbody", CharAttributes{}, ParaAttributes{});
  story->setLastParagraph(ParaAttributes{});
  ASSERT_EQ(story->paragraphs().size(), 2u);
  EXPECT_EQ(story->paragraphAttributes(0).style, 1);
  EXPECT_EQ(story->paragraphAttributes(1).style, 0);

  story->insert(2, u"\r\n");  // splits the heading: both halves keep its style
  ASSERT_EQ(story->paragraphs().size(), 3u);
  EXPECT_EQ(story->paragraphs()[1].start, 4);
  EXPECT_EQ(story->paragraphAttributes(1).style, 1);

  story->remove(1, 4);  // joins the first and second paragraphs: the first's style stays
  EXPECT_EQ(story->text(), u"had\rbody");
  ASSERT_EQ(story->paragraphs().size(), 2u);
  EXPECT_EQ(story->paragraphAttributes(0).style, 1);
  story->remove(3, 4);
  EXPECT_EQ(story->paragraphs().size(), 1u);
  EXPECT_EQ(story->paragraphAttributes(0).style, 1);
}

// A story built by appending, as the reader builds one: text appended to a
// paragraph takes that paragraph's attributes, a break split over two
// appends ("\r", then "\n") is one break, and every character of a
// paragraph answers the paragraph's values, also over thousands of them.
TEST(StoryTest, AppendedParagraphsKeepTheirOwnAttributes) {
  auto story = std::make_shared<Story>(nullptr);
  auto tabs = [](double width) { return ParaAttributes{0, features({{vhost::kDefaultTabWidth, width}})}; };
  const CharAttributes ch{};
  story->append(u"p0", ch, tabs(0));
  story->append(u"\r", ch, tabs(1));  // ends paragraph 0: takes its attributes
  story->append(u"p1 more", ch, tabs(1));
  story->append(u" tail", ch, tabs(9));  // continues paragraph 1
  story->append(u"\r", ch, tabs(7));
  story->append(u"\n", ch, tabs(8));  // the same break
  story->append(u"p2\rp3", ch, tabs(2));
  std::vector<double> expected = {0, 1, 2, 2};
  for (int i = 4; i < 3000; ++i) {
    story->append(u"\r", ch, tabs(expected.back()));
    story->append(u"paragraph " + vhost::utf16Of(std::to_string(i)), ch, tabs(i));
    expected.push_back(i);
  }
  story->append(u"\r", ch, tabs(expected.back()));
  story->setLastParagraph(tabs(-1));  // the empty last paragraph
  expected.push_back(-1);

  const std::vector<Story::Paragraph> paragraphs = story->paragraphs();
  ASSERT_EQ(paragraphs.size(), expected.size());
  EXPECT_EQ(paragraphs[1].end - paragraphs[1].start, 14) << "p1 more tail and its \r\n";
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    ASSERT_EQ(std::get<double>(story->paraValue(p, vhost::kDefaultTabWidth)), expected[p]) << p;
    for (int32_t i = paragraphs[p].start; i < paragraphs[p].end; ++i)
      ASSERT_EQ(std::get<double>(story->paraValueAt(i, vhost::kDefaultTabWidth)), expected[p]) << p << " at " << i;
  }
  EXPECT_EQ(std::get<double>(story->paraValueAt(story->size(), vhost::kDefaultTabWidth)), -1) << "the end";

  // The last paragraph set while it holds text: all of it follows.
  story->append(u"last", ch, tabs(5));
  story->setLastParagraph(tabs(6));
  const Story::Paragraph last = story->paragraphs().back();
  EXPECT_EQ(last.end - last.start, 4);
  for (int32_t i = last.start; i <= last.end; ++i)
    EXPECT_EQ(std::get<double>(story->paraValueAt(i, vhost::kDefaultTabWidth)), 6) << i;
}

// The story keeps each different attribute value once while its text (or
// the attributes at its end) uses it, through every kind of edit: equal
// values made anew share one entry, and a value goes with its last use.
TEST(StoryTest, EachAttributeValueIsKeptOnceWhileTheTextUsesIt) {
  using Entries = std::pair<size_t, size_t>;
  Story story(nullptr);
  auto entries = [](const Story& s) { return Entries{s.attributeEntries().chars, s.attributeEntries().paras}; };
  auto size = [](double points) { return features({{vhost::kFontSize, points}}); };
  auto spaced = [](double points) { return ParaAttributes{0, features({{vhost::kSpaceAfter, points}})}; };
  EXPECT_EQ(entries(story), Entries(1, 1)) << "the defaults at the end of an empty story";
  story.append(u"one\rtwo", CharAttributes{0, size(9)}, ParaAttributes{});
  EXPECT_EQ(entries(story), Entries(1, 1)) << "the default character attributes went with their last use";
  for (int round = 0; round < 5; ++round) {
    story.setParagraphAttributes(0, spaced(2));
    story.setParagraphAttributes(1, spaced(3));
    for (int32_t i = 0; i < 3; ++i) story.setCharAttributes(i, CharAttributes{0, size(9), 50});
  }
  EXPECT_EQ(entries(story), Entries(2, 2)) << "\"one\" kerned; two spacings, the default one gone";
  story.setCharAttributes(4, CharAttributes{0, size(9), -0.0});
  EXPECT_EQ(entries(story), Entries(2, 2)) << "no kerning either way";

  story.remove(3, 4);  // the break: one paragraph, of the first one's attributes
  EXPECT_EQ(story.text(), u"onetwo");
  EXPECT_EQ(entries(story), Entries(2, 1));

  Story other(nullptr);
  other.append(u"\rxy", CharAttributes{0, size(30)}, spaced(4));
  story.insertFrom(story.size(), other, 0, 3);
  story.insertFrom(1, other, 1, 2);
  EXPECT_EQ(story.text(), u"oxnetwo\rxy");
  EXPECT_EQ(entries(story), Entries(3, 2)) << "\"xy\" keeps its spacing";
  story.insert(2, u"new");
  story.setLastParagraph(spaced(2));
  EXPECT_EQ(entries(story), Entries(3, 1));

  const std::shared_ptr<Story> copy = story.copy();
  story.remove(0, story.size());
  EXPECT_EQ(entries(story), Entries(1, 1)) << "the attributes at the end";
  EXPECT_EQ(std::get<double>(story.charValue(0, vhost::kFontSize)), 9) << "as the text was appended";
  EXPECT_EQ(entries(*copy), Entries(3, 1)) << "the copy keeps its own";
  EXPECT_EQ(std::get<double>(copy->charValue(0, vhost::kFontSize)), 9);
  EXPECT_EQ(std::get<double>(copy->charValue(1, vhost::kFontSize)), 30);
}

// Paragraphs whose tab stops differ in any one field (kind, position, leader,
// decimal character) keep values of their own, equal ones made anew share
// one, and each paragraph reads back its own stops; the lookup tells them
// apart by every field, not only by the position.
TEST(StoryTest, TabStopsThatDifferInAnyFieldAreValuesOfTheirOwn) {
  using vhost::TabStop;
  const TabStop base{0, 72, u"", u'.'};
  struct Case {
    const char* what;
    TabStop stop;
  };
  const std::vector<Case> cases = {
      {"kind", TabStop{3, 72, u"", u'.'}},
      {"position", TabStop{0, 36, u"", u'.'}},
      {"leader", TabStop{0, 72, u".", u'.'}},
      {"decimal character", TabStop{0, 72, u"", u','}},
  };
  auto stops = [](const TabStop& stop) {
    return ParaAttributes{0, features({{vhost::kTabStops, std::vector<TabStop>{stop}}})};
  };
  const TabStop negativeZero{0, -0.0, u"", u'.'};
  const TabStop zero{0, 0.0, u"", u'.'};
  EXPECT_EQ(vhost::hashOf(stops(negativeZero)), vhost::hashOf(stops(zero))) << "equal values hash alike";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(vhost::hashOf(stops(c.stop)), vhost::hashOf(stops(base)));
    Story story(nullptr);
    story.append(u"a\rb\rc\rd", CharAttributes{}, ParaAttributes{});
    story.setParagraphAttributes(0, stops(base));
    story.setParagraphAttributes(1, stops(c.stop));
    story.setParagraphAttributes(2, stops(base));  // equal to the first, made anew
    story.setParagraphAttributes(3, stops(c.stop));
    EXPECT_EQ(story.attributeEntries().paras, 2u);
    for (size_t p = 0; p < 4; ++p) {
      const AttributeValue value = story.paraValue(p, vhost::kTabStops);
      const auto& read = std::get<std::vector<TabStop>>(value);
      ASSERT_EQ(read.size(), 1u);
      EXPECT_EQ(read[0], p % 2 ? c.stop : base) << "paragraph " << p;
    }
  }
}

// Effective values: "Normal", then the paragraph's default character
// features, then the named style, then the local features.
TEST(StoryTest, EffectiveValuesComeThroughNormalTheNamedStyleAndLocalFeatures) {
  auto styles = std::make_shared<vhost::StyleSheet>();
  styles->charStyles.push_back({"Emphasis", {{{vhost::kFontSize, 14.0}, {vhost::kTracking, int32_t(50)}}}});
  styles->paraStyles.push_back(
      {"Body", {{{vhost::kDefaultCharFeatures, features({{vhost::kFontSize, 10.0}, {vhost::kFont, std::string("Serif")}})},
                 {vhost::kSpaceBefore, 6.0}}}});
  Story story(styles);
  const ParaAttributes body{1, features({{vhost::kSpaceBefore, 3.0}})};
  story.append(u"a", CharAttributes{}, ParaAttributes{});
  story.append(u"\r", CharAttributes{}, ParaAttributes{});
  story.append(u"b", CharAttributes{}, body);
  story.append(u"c", CharAttributes{1, nullptr}, body);
  story.append(u"d", CharAttributes{1, features({{vhost::kFontSize, 30.0}})}, body);
  struct Row {
    int32_t offset;
    double size;
    int32_t tracking;
    const char* font;
  };
  const Row rows[] = {
      {0, 12, 0, "Sans"},    // "Normal"
      {2, 10, 0, "Serif"},   // the paragraph's default character features
      {3, 14, 50, "Serif"},  // the named style over them
      {4, 30, 50, "Serif"},  // local features over the style
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.offset);
    EXPECT_EQ(std::get<double>(story.charValue(row.offset, vhost::kFontSize)), row.size);
    EXPECT_EQ(std::get<int32_t>(story.charValue(row.offset, vhost::kTracking)), row.tracking);
    EXPECT_EQ(std::get<std::string>(story.charValue(row.offset, vhost::kFont)), row.font);
  }
  EXPECT_EQ(std::get<double>(story.paraValue(0, vhost::kSpaceBefore)), 0);
  EXPECT_EQ(std::get<double>(story.paraValue(1, vhost::kSpaceBefore)), 3) << "local over the style's 6";
  EXPECT_EQ(std::get<double>(story.paraValue(1, vhost::kDefaultTabWidth)), 36) << "Normal's default";
  EXPECT_EQ(std::get<double>(story.paraValue(1, vhost::kAutoLeadingPercentage)), 1.2);
}

TEST(StoryTest, TextFromAnotherDocumentKeepsItsStylesByName) {
  auto theirs = std::make_shared<vhost::StyleSheet>();
  theirs->charStyles.push_back({"Unknown here", {}});
  theirs->charStyles.push_back({"Emphasis", {}});
  auto ours = std::make_shared<vhost::StyleSheet>();
  ours->charStyles.push_back({"Emphasis", {}});
  Story source(theirs);
  source.append(u"ab", CharAttributes{1, nullptr, 0}, ParaAttributes{});
  source.append(u"cd", CharAttributes{2, features({{vhost::kTracking, int32_t(7)}}), 25}, ParaAttributes{});
  Story story(ours);
  story.append(u"xy", CharAttributes{}, ParaAttributes{});
  story.insertFrom(1, source, 1, 3);
  EXPECT_EQ(story.text(), u"xbcy");
  EXPECT_EQ(story.charAttributes(1).style, 0) << "no such style here: Normal";
  EXPECT_EQ(story.charAttributes(2).style, 1);
  EXPECT_EQ(story.charAttributes(2).kern, 25);
  EXPECT_EQ(std::get<int32_t>(story.charValue(2, vhost::kTracking)), 7);
}

class StoryDocumentTest : public vhtest::DocumentTest {};

// The copy of a frame holds the text that frame holds, with its attributes,
// in a story of its own: what it shows and, for the story's last frame, the
// overflow after it; a frame alone in its story gives the whole story.
TEST_F(StoryDocumentTest, ADuplicatedFrameHoldsItsOwnTextInAStoryOfItsOwn) {
  open(R"({ "name": "D", "characterStyles": [{"name": "Loud", "features": {"fontSize": 20}}], "layers": [
    { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "A", "capacity": 2, "next": "B",
        "paragraphs": [{"runs": [{"text": "ab"}, {"text": "cd", "style": "Loud", "kern": 40}, {"text": "ef"}]}] },
      { "type": "text", "kind": "area", "name": "B", "capacity": 2, "next": "C" },
      { "type": "text", "kind": "area", "name": "C", "capacity": 1 },
      { "type": "text", "kind": "area", "name": "Alone", "capacity": 1, "text": "xyz" } ] } ] })");
  const struct {
    const char* frame;
    std::u16string text;
    int32_t from;  // where that text starts in the frame's story
  } rows[] = {
      {"A", u"ab", 0},
      {"B", u"cd", 2},
      {"C", u"ef", 4},  // its character and the overflow
      {"Alone", u"xyz", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.frame);
    auto copy = art(row.frame)->copy();
    const Story& copied = *copy->textFrame()->story;
    const Story& original = *art(row.frame)->textFrame()->story;
    EXPECT_NE(&copied, &original);
    EXPECT_EQ(copied.text(), row.text);
    EXPECT_EQ(copied.frames, std::vector<vhost::Art*>{copy.get()});
    EXPECT_EQ(&copied.styles(), &original.styles()) << "the document's styles";
    for (int32_t i = 0; i < copied.size(); ++i)
      EXPECT_EQ(copied.charAttributes(i), original.charAttributes(row.from + i)) << i;
  }
  auto copy = art("B")->copy();
  const Story& copied = *copy->textFrame()->story;
  EXPECT_EQ(std::get<double>(copied.charValue(1, vhost::kFontSize)), 20);
  art("A")->textFrame()->story->insert(0, u"z");
  EXPECT_EQ(copied.text(), u"cd") << "independent of the original";
}

TEST_F(StoryDocumentTest, TheDocumentListsItsStoriesByTheirFirstFrames) {
  vhost::Document* d = open(R"({ "name": "D", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "B", "capacity": 4 },
      { "type": "text", "kind": "area", "name": "A", "text": "first", "next": "B" },
      { "type": "text", "kind": "point", "name": "P", "text": "second" } ] } ] })");
  const auto stories = d->stories();
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_EQ(stories[0]->text(), u"first");
  EXPECT_EQ(stories[1]->text(), u"second");
}

}  // namespace
