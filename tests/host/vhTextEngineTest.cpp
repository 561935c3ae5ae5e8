// The simulated host's text layout: what a frame holds of its story.

#include "vhTextEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vhDocumentFixture.h"

namespace {

using vhost::Box;
using vhost::TextFrame;

// Checks how text spreads over frames, counted in UTF-16 units. The table test hands frames built
// by this helper straight to unitsThatFit; the story tests find a document's art by name and read
// extents and overflow from layoutStory, or from storyLayout where the identity of the kept layout
// matters. Extents are offsets into the whole story, so a frame starts where the one before it
// ends. Without a capacity the bounds decide, at half the text size per character and 1.2 times
// the size per line unless attributes change that.
TextFrame frame(TextFrame::Kind kind, double size, std::optional<int> capacity = std::nullopt) {
  TextFrame f;
  f.kind = kind;
  f.size = size;
  f.capacity = capacity;
  return f;
}

// Size 10: every character advances 5 points, every line is 12 points high.
TEST(TextLayoutTest, WhatAFrameHoldsFollowsItsKindCapacityAndBounds) {
  const auto area = TextFrame::Kind::Area;
  struct Row {
    const char* name;
    TextFrame frame;
    Box bounds;
    std::u16string text;
    size_t from;
    // Units taken from `from` on, not an end offset: from 4 with capacity 3 gives 3, not 7.
    // Hanging spaces and line breaks count, and a surrogate pair counts as two here though
    // capacity counts it once.
    size_t fits;
  };
  const Row rows[] = {
      {"point text holds everything", frame(TextFrame::Kind::Point, 10), {0, 0, 1, 1}, u"any length at all", 0, 17},
      {"capacity, text shorter", frame(area, 10, 8), {}, u"abcdef", 0, 6},
      {"capacity, exact", frame(area, 10, 6), {}, u"abcdef", 0, 6},
      {"capacity, one short", frame(area, 10, 5), {}, u"abcdef", 0, 5},
      {"capacity 0", frame(area, 10, 0), {}, u"abcdef", 0, 0},
      {"capacity counts a surrogate pair once", frame(area, 10, 2), {}, u"a\U0001F600b", 0, 3},
      {"capacity from an offset", frame(area, 10, 3), {}, u"abcdefgh", 4, 3},
      {"offset at the end", frame(area, 10, 3), {}, u"abc", 3, 0},
      {"empty text", frame(area, 10), {0, 0, 100, 100}, u"", 0, 0},
      {"two lines of five, exact", frame(area, 10), {0, 0, 25, 24}, u"abcde fghij", 0, 11},
      {"two lines of five, one over", frame(area, 10), {0, 0, 25, 24}, u"abcde fghijk", 0, 11},
      {"a word that does not fit moves down", frame(area, 10), {0, 0, 25, 12}, u"ab cdef", 0, 3},
      {"a long word is cut", frame(area, 10), {0, 0, 25, 12}, u"abcdefgh", 0, 5},
      {"spaces past the edge hang", frame(area, 10), {0, 0, 25, 12}, u"abcde   f", 0, 8},
      {"line breaks end lines", frame(area, 10), {0, 0, 25, 36}, u"ab\rcd\r\nef", 0, 9},
      {"a break at the edge takes no width", frame(area, 10), {0, 0, 25, 12}, u"abcde\rf", 0, 6},
      {"a line too few", frame(area, 10), {0, 0, 25, 24}, u"ab\rcd\r\nef", 0, 7},
      {"height a little short of a line", frame(area, 10), {0, 0, 25, 23.9}, u"abcdefghij", 0, 5},
      {"too narrow for one character", frame(area, 10), {0, 0, 4.9, 100}, u"abc", 0, 0},
      {"path text: one line of the bounds' width", frame(TextFrame::Kind::Path, 10), {0, 0, 30, 1}, u"along the path", 0, 6},
      {"path text that fits", frame(TextFrame::Kind::Path, 10), {0, 0, 30, 1}, u"short", 0, 5},
      {"a larger size holds less", frame(area, 20), {0, 0, 50, 24}, u"abcdefghij", 0, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(vhost::unitsThatFit(row.frame, row.bounds, row.text, row.from), row.fits);
  }
}

class StoryLayoutTest : public vhtest::DocumentTest {};

TEST_F(StoryLayoutTest, AStoryFlowsThroughItsFramesAndOnlyTheLastOverflows) {
  // B stands before A in the layer, so the order A, B, C can come only from the `next` links. The
  // capacities add up to 4 + 4 + 3 = 11 for twelve letters, which leaves one over.
  open(R"({ "name": "Threads", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "B", "capacity": 4, "next": "C" },
      { "type": "text", "kind": "area", "name": "A", "capacity": 4, "text": "abcdefghijkl", "next": "B" },
      { "type": "text", "kind": "area", "name": "C", "capacity": 3 } ] } ] })");
  for (const char* entry : {"A", "B", "C"}) {
    SCOPED_TRACE(entry);
    const vhost::StoryLayout layout = vhost::layoutStory(*art(entry));
    ASSERT_EQ(layout.frames.size(), 3u);
    EXPECT_EQ(layout.frames[0], art("A"));
    EXPECT_EQ(layout.frames[2], art("C"));
    EXPECT_EQ(layout.text, u"abcdefghijkl");
    EXPECT_EQ(layout.overflow(), 1);
    // Start and end of each frame, first without the overflow and then with it. The pairs differ
    // just for the last frame, which ends at 11 or, with the letter left over, at 12.
    const int expected[3][4] = {{0, 4, 0, 4}, {4, 8, 4, 8}, {8, 11, 8, 12}};
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(layout.extentOf(i, false).start, expected[i][0]);
      EXPECT_EQ(layout.extentOf(i, false).end, expected[i][1]);
      EXPECT_EQ(layout.extentOf(i, true).start, expected[i][2]);
      EXPECT_EQ(layout.extentOf(i, true).end, expected[i][3]);
    }
  }
}

TEST_F(StoryLayoutTest, DeletingAFrameClosesTheStoryOverTheGap) {
  open(R"({ "name": "Threads", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "A", "capacity": 2, "text": "abcdef", "next": "B" },
      { "type": "text", "kind": "area", "name": "B", "capacity": 2, "next": "C" },
      { "type": "text", "kind": "area", "name": "C", "capacity": 1 } ] } ] })");
  art("A")->detach();  // deletes A: its story goes on in B
  const vhost::StoryLayout layout = vhost::layoutStory(*art("C"));
  ASSERT_EQ(layout.frames.size(), 2u);
  EXPECT_EQ(layout.frames[0], art("B"));
  // The text came in with A's JSON but belongs to the story, so deleting A loses none of it.
  EXPECT_EQ(layout.text, u"abcdef");
  EXPECT_EQ(layout.overflow(), 3);
}


// A story is laid out once per change: every frame of it answers from one
// layout, which an edit of the text or attributes, a change of the frames or
// of a box, or a new named style makes again.
TEST_F(StoryLayoutTest, AStoryIsLaidOutOncePerChange) {
  open(R"({ "name": "Threads", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "A", "size": 10, "bounds": [0, 0, 25, 12], "text": "abcdefghijkl",
        "next": "B" },
      { "type": "text", "kind": "area", "name": "B", "size": 10, "bounds": [0, 0, 25, 12], "next": "C" },
      { "type": "text", "kind": "area", "name": "C", "size": 10, "bounds": [0, 0, 25, 12] } ] } ] })");
  // Layouts are compared by pointer. Holding this one keeps its address in use, so a layout made
  // later cannot turn up at the same address and pass for it.
  const auto first = vhost::storyLayout(*art("A"));
  EXPECT_EQ(vhost::storyLayout(*art("B")), first) << "one layout for every frame";
  EXPECT_EQ(vhost::storyLayout(*art("C")), first);
  EXPECT_EQ(first->indexOf(art("C")), 2);
  vhost::Story& story = *art("A")->textFrame()->story;
  struct Row {
    const char* change;
    std::function<void()> make;
    int32_t shownInA;  // what the first frame shows afterwards
  };
  // The changes add up from row to row. After "xy" goes in, A still shows 5 units, so the pointer
  // alone tells of the new layout. A kern of 1000 adds 10 points to the first character: 15 + 5 +
  // 5 = 25, so 3. In a box 50 wide, 15 + 7 * 5 = 50, so 8. The last two rows leave A at 8 but must
  // still bring a new layout.
  const Row rows[] = {
      {"text", [&] { story.insert(0, u"xy"); }, 5},
      {"attributes", [&] {
         vhost::CharAttributes ch = story.charAttributes(0);
         ch.kern = 1000;
         story.setCharAttributes(0, ch);
       }, 3},
      {"a box", [&] { art("A")->setBox(vhost::Box{0, 0, 50, 12}); }, 8},
      {"a named style", [&] { documents.current()->textStyles()->charStyles.push_back({"Loud", {}}); }, 8},
      {"the frames", [&] { story.frames.pop_back(); }, 8},
  };
  std::shared_ptr<const vhost::StoryLayout> before = first;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    row.make();
    const auto after = vhost::storyLayout(*art("A"));
    EXPECT_NE(after, before) << "laid out again";
    // Asking through another frame, with nothing changed in between, must give the same object;
    // otherwise each frame would cost a layout of the whole story.
    EXPECT_EQ(vhost::storyLayout(*art("B")), after) << "and kept";
    EXPECT_EQ(after->extentOf(0, false).end, row.shownInA);
    before = after;
  }
}

// The frames of a story are told apart by their list's revision: a list
// that comes back to the same length in another order is laid out again in
// that order, and a list left alone keeps its layout.
TEST_F(StoryLayoutTest, AChangedFrameListIsLaidOutAgainInItsNewOrder) {
  open(R"({ "name": "Threads", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "A", "capacity": 2, "text": "abcdefg", "next": "B" },
      { "type": "text", "kind": "area", "name": "B", "capacity": 3, "next": "C" },
      { "type": "text", "kind": "area", "name": "C", "capacity": 1 } ] } ] })");
  vhost::Story& story = *art("A")->textFrame()->story;
  const auto first = vhost::storyLayout(*art("A"));
  const uint64_t revision = story.frames.revision();
  EXPECT_EQ(vhost::storyLayout(*art("C")), first);
  EXPECT_EQ(story.frames.revision(), revision) << "reading changes nothing";

  // Taking B out and adding it at the end leaves three frames again, so comparing the list's
  // length would miss the change.
  story.frames.remove(art("B"));
  story.frames.push_back(art("B"));  // A, C, B: as many frames as before
  EXPECT_NE(story.frames.revision(), revision);
  const auto after = vhost::storyLayout(*art("A"));
  ASSERT_NE(after, first);
  ASSERT_EQ(after->frames.size(), 3u);
  EXPECT_EQ(after->frames[1], art("C"));
  EXPECT_EQ(after->frames[2], art("B"));
  EXPECT_EQ(after->indexOf(art("B")), 2);
  EXPECT_EQ(after->extentOf(1, false).end, 3) << "C holds one unit after A's two";
  EXPECT_EQ(after->extentOf(2, false).end, 6);
  EXPECT_EQ(after->overflow(), 1);

  story.frames.remove(art("Z"));  // no such frame: nothing changes
  // The same pointer comes back: removing what is not in the list must not count as a change.
  EXPECT_EQ(vhost::storyLayout(*art("A")), after);
}

// Size 10 as before, in a frame 25 wide (five plain characters a line) and
// 24 high (two plain lines) unless a row says otherwise: each row changes
// one attribute of the text and tells what then fits.
TEST_F(StoryLayoutTest, WhatAFrameHoldsFollowsTheAttributesOfItsText) {
  struct Row {
    const char* name;
    std::string frame;  // the frame's JSON keys besides kind, name and size
    int32_t shows;
  };
  const std::string box = R"("bounds": [0, 0, 25, 24], )";
  const std::string line = R"("bounds": [0, 0, 25, 12], )";
  auto runs = [](const std::string& list) { return R"("paragraphs": [{"runs": [)" + list + "]}]"; };
  // The text is pasted into the JSON as it stands, so the rows write a tab as a doubled backslash
  // and t: C++ leaves the two-character escape, and the JSON reader makes the tab of it.
  auto para = [](const std::string& features, const std::string& text) {
    return R"("paragraphs": [{"features": {)" + features + R"(}, "text": ")" + text + R"("}])";
  };
  // With a horizontal scale of 200 or a kern of 500 a character takes 10 points: two a line, 4 in
  // all. In the row of mixed sizes the first line takes 5 + 5 + 10 = 20 points, and its height of
  // 24 fills the frame: 3. A space of 1 between paragraphs needs 12 + 1 + 12 = 25, so just "abcd"
  // and its break show: 5. With tabs every 10 points, "a" and the tab reach 10 and "bcd" reaches
  // 25: 5.
  const Row rows[] = {
      {"plain", box + R"("text": "abcdefghij")", 10},
      {"one run's size", box + runs(R"({"text": "ab"}, {"text": "cd", "features": {"fontSize": 20}},
                                        {"text": "efghij"})"), 3},
      {"horizontal scale", box + runs(R"({"text": "abcdefghij", "features": {"horizontalScale": 200}})"), 4},
      {"tracking", box + runs(R"({"text": "abcdefghij", "features": {"tracking": 1000}})"), 2},
      {"manual kerning", box + runs(R"({"text": "abcdefghij", "kern": 500})"), 4},
      {"fixed leading", box + runs(R"({"text": "abcdefghij", "features": {"autoLeading": false, "leading": 13}})"), 5},
      {"first-line indent", box + para(R"("firstLineIndent": 10)", "abcdefghij"), 8},
      {"start and end indents", box + para(R"("startIndent": 5, "endIndent": 5)", "abcdefghij"), 6},
      {"space before at the frame's top", box + para(R"("spaceBefore": 12)", "abcdefghij"), 10},
      {"space before below it", box + R"("paragraphs": [{"text": "abcd"}, {"features": {"spaceBefore": 1},
                                          "text": "efgh"}])", 5},
      {"space after", box + R"("paragraphs": [{"features": {"spaceAfter": 1}, "text": "abcd"}, {"text": "efgh"}])", 5},
      {"a tab to a stop", line + para(R"("tabStops": [{"position": 20}])", "a\\tbcd"), 3},
      {"a tab to the default width", line + para(R"("defaultTabWidth": 10)", "a\\tbcde"), 5},
      {"a tab past the edge", line + para("", "a\\tbcde"), 1},
      {"a no-break pair at a line's end", line + runs(R"({"text": "abcd"}, {"text": "ef", "features": {"noBreak": true}},
                                                      {"text": "gh"})"), 4},
      {"no-break characters a line starts with", line + runs(R"({"text": "abcdefgh", "features": {"noBreak": true}})"), 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row opens a document with its own frame F, so the one before is closed to leave a
    // single F to find.
    documents.closeAll();
    open(R"({ "name": "D", "layers": [ { "name": "L", "art": [
        { "type": "text", "kind": "area", "name": "F", "size": 10, )" + row.frame + " } ] } ] }");
    ASSERT_NE(art("F"), nullptr);
    const vhost::StoryLayout layout = vhost::layoutStory(*art("F"));
    EXPECT_EQ(layout.extentOf(0, false).end, row.shows);
  }
}

TEST_F(StoryLayoutTest, PathTextRunsAlongItsPoints) {
  // The three frames share bounds and text and differ in their points. Fourteen characters need 70
  // points: the bounds give 30, so 6 fit; the slanted line is the root of 30 * 30 + 40 * 40, 50
  // long, so 10 fit; the bent path has 50 + 40 + 30 = 120.
  open(R"({ "name": "D", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "path", "name": "Bounds", "size": 10, "bounds": [0, 0, 30, 30], "text": "along the path" },
      { "type": "text", "kind": "path", "name": "Points", "size": 10, "bounds": [0, 0, 30, 30], "text": "along the path",
        "points": [[0, 0], [30, 40]] },
      { "type": "text", "kind": "path", "name": "Bent", "size": 10, "bounds": [0, 0, 30, 30], "text": "along the path",
        "points": [[0, 0], [30, 40], [30, 0], [0, 0]] } ] } ] })");
  EXPECT_EQ(vhost::layoutStory(*art("Bounds")).extentOf(0, false).end, 6) << "the bounds' width";
  EXPECT_EQ(vhost::layoutStory(*art("Points")).extentOf(0, false).end, 10) << "a line 50 long";
  EXPECT_EQ(vhost::layoutStory(*art("Bent")).extentOf(0, false).end, 14) << "120 long: all of it";
}

// The size travels with the text: the second frame lays out the larger
// run that the first could not take, at its own size.
TEST_F(StoryLayoutTest, AThreadedStorysSizeChangesInItsSecondFrame) {
  // A is exactly full with the five small letters, so the change of size falls on the border
  // between the frames. B's own size of 10 would let all of "fghij" in; the run's size of 20
  // decides instead.
  open(R"({ "name": "D", "layers": [ { "name": "L", "art": [
      { "type": "text", "kind": "area", "name": "A", "size": 10, "bounds": [0, 0, 25, 12], "next": "B",
        "paragraphs": [{"runs": [{"text": "abcde"}, {"text": "fghij", "features": {"fontSize": 20}}]}] },
      { "type": "text", "kind": "area", "name": "B", "size": 10, "bounds": [0, 0, 25, 24] } ] } ] })");
  const vhost::StoryLayout layout = vhost::layoutStory(*art("B"));
  EXPECT_EQ(layout.extentOf(0, false).end, 5);
  EXPECT_EQ(layout.extentOf(1, false).start, 5);
  EXPECT_EQ(layout.extentOf(1, false).end, 7) << "two characters of size 20 a line, one line of 24";
  EXPECT_EQ(layout.overflow(), 3);
}

}  // namespace

namespace {

// The sample documents show every way of overflowing: by capacity, by the
// layout of area and path text, and at the end of a threaded story.
TEST_F(StoryLayoutTest, TheSampleDocumentsOverflowWhereTheySeemTo) {
  struct Row {
    const char* file;
    const char* frame;
    int32_t shows;
    int32_t overflow;
  };
  // These counts follow from the files in examples, so a change to a listed frame's text, size or
  // thread there has to be matched here.
  const Row rows[] = {
      {"brochure.json", "Headline", 11, 0},      {"brochure.json", "Price tag", 12, 30},
      {"brochure.json", "Offer details", 56, 14}, {"magazine.json", "Masthead", 14, 0},
      {"magazine.json", "Feature column 1", 152, 0}, {"magazine.json", "Feature column 2", 60, 28},
      {"magazine.json", "Badge curve", 20, 7},   {"magazine.json", "Editor's note", 20, 22},
      {"newsletter.json", "Masthead", 18, 0},    {"newsletter.json", "Prices", 44, 0},
      {"newsletter.json", "News column 1", 79, 0}, {"newsletter.json", "News column 2", 50, 27},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " " + row.frame);
    std::string problem;
    // `frame` below points into this document, so the document has to live until the end of the
    // loop body.
    auto document = vhost::readDocumentFile(std::string(VORLANE_SOURCE_DIR "/examples/") + row.file, problem);
    ASSERT_TRUE(document) << problem;
    vhost::Art* frame = document->findArt(row.frame);
    ASSERT_NE(frame, nullptr);
    const vhost::StoryLayout layout = vhost::layoutStory(*frame);
    const int index = layout.indexOf(frame);
    const bool last = index + 1 == static_cast<int>(layout.frames.size());
    const auto shown = layout.extentOf(index, false);
    EXPECT_EQ(shown.end - shown.start, row.shows);
    // overflow() belongs to the whole story. A frame with another after it passes its rest on, so
    // it is compared as 0.
    EXPECT_EQ(last ? layout.overflow() : 0, row.overflow);
  }
}

}  // namespace
