// The current document as client code reaches it: art by type, deselecting
// everything, and the layers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qdnDocumentFixture.h"
#include "qdncoreCoreGlobals.h"
#include "qdncoreCurrentDocument.h"
#include "qdncoreHostContainers.h"
#include "qdncoreLayer.h"
#include "vhArt.h"

namespace {

using qdn::core::ArtList;
using qdn::core::ArtVector;
using qdn::core::CurrentDocument;
using qdn::core::ai::Dictionary;
using Names = std::vector<std::string>;

class CurrentDocumentTest : public qdntest::DocumentFixture {
 protected:
  Names artOfTypes(int32_t mask) {
    ArtVector arts;
    document.artOfTypes(arts, mask);
    return namesOf(arts);
  }

  CurrentDocument document;
};

// One art of every type, in a group and in two layers; document order:
// Group Path Compound Inner Placed Raster Plugin Mesh Text Symbol Foreign
// Legacy Text2.
const char* const kEveryType = R"({ "name": "Every type", "layers": [
  { "name": "One", "art": [
    { "type": "group", "name": "Group", "art": [
      { "type": "path", "name": "Path" },
      { "type": "compound-path", "name": "Compound", "art": [ { "type": "path", "name": "Inner" } ] },
      { "type": "placed", "name": "Placed" },
      { "type": "raster", "name": "Raster" } ] },
    { "type": "plugin-group", "name": "Plugin" },
    { "type": "mesh", "name": "Mesh" },
    { "type": "text", "kind": "point", "name": "Text", "hidden": true } ] },
  { "name": "Two", "locked": true, "visible": false, "art": [
    { "type": "symbol", "name": "Symbol" },
    { "type": "foreign", "name": "Foreign" },
    { "type": "legacy-text", "name": "Legacy" },
    { "type": "text", "kind": "area", "name": "Text2", "locked": true, "selected": true } ] } ] })";

TEST_F(CurrentDocumentTest, ArtOfTypesListsTypeByTypeEachInDocumentOrder) {
  open(kEveryType);
  struct Row {
    const char* what;
    int32_t mask;
    Names names;
  };
  const Row rows[] = {
      {"text frames, whatever their state", 0x80, {"Text", "Text2"}},
      {"groups first, then text frames", 0x81, {"Group", "Text", "Text2"}},
      {"paths", 0x2, {"Path", "Inner"}},
      {"every type by its bit",
       0x7FF,
       {"Group", "Compound", "Symbol", "Plugin", "Foreign", "Path", "Inner", "Text", "Text2", "Placed",
        "Raster", "Mesh", "Legacy"}},
      {"everything, in document order",
       -1,
       {"Group", "Path", "Compound", "Inner", "Placed", "Raster", "Plugin", "Mesh", "Text", "Symbol",
        "Foreign", "Legacy", "Text2"}},
      {"bits above the types", 0x800, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(artOfTypes(row.mask), row.names);
  }
}

TEST_F(CurrentDocumentTest, EachTypeIsOneTypeTestWithoutAttributes) {
  open();
  host().clearLog();
  EXPECT_EQ(artOfTypes(0x80), (Names{"T1", "T2", "T3", "T4"}));  // selected, hidden and locked ones too
  EXPECT_EQ(host().callCount("AI Matching Art Suite", 7, 1), 1u);
  host().clearLog();
  EXPECT_EQ(artOfTypes(0x83), (Names{"G", "P1", "C1", "C2", "T1", "T2", "T3", "T4"}));
  EXPECT_EQ(host().callCount("AI Matching Art Suite", 7, 1), 3u);
  host().clearLog();
  EXPECT_TRUE(artOfTypes(0).empty());
  EXPECT_TRUE(host().calls().empty());
}

TEST_F(CurrentDocumentTest, ArtOfTypesTwiceGivesHandlesOfTheSameRecords) {
  open();
  ArtVector first;
  ArtVector second;
  document.artOfTypes(first, 0x80);
  document.artOfTypes(second, 0x80);
  ASSERT_EQ(first.size(), 4u);
  ASSERT_EQ(second.size(), 4u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(*first[i] == *second[i]) << i;
  // The vector is filled afresh.
  document.artOfTypes(second, 0x1);
  EXPECT_EQ(namesOf(second), (Names{"G"}));
}

// The list gives the art the vector gives, in its order, after the same
// host calls (once the suites are held); it wraps only the art asked for
// (the first at once).
TEST_F(CurrentDocumentTest, AnArtListAsksTheHostTheSameAndWrapsOnlyWhatIsAskedFor) {
  open(kEveryType);
  artOfTypes(-1);
  for (int32_t mask : {0x80, 0x81, 0x7FF, -1, 0x800, 0}) {
    SCOPED_TRACE(mask);
    host().clearLog();
    ArtVector arts;
    document.artOfTypes(arts, mask);
    const std::vector<vhost::SuiteCall> vectorCalls = host().calls();
    host().clearLog();
    ArtList list;
    document.artOfTypes(list, mask);
    EXPECT_EQ(host().calls(), vectorCalls);
    ASSERT_EQ(list.size(), arts.size());
    for (size_t i = 0; i < arts.size(); ++i) EXPECT_TRUE(list.at(i) == *arts[i]) << i;
    EXPECT_TRUE(list.at(arts.size()).isEmpty());
  }

  ArtList list;
  document.artOfTypes(list, -1);
  EXPECT_TRUE(qdn::core::coreGlobals()->art.empty());
  const qdn::core::Art text = list.at(8);
  EXPECT_EQ(namesOf({std::make_shared<qdn::core::Art>(list.at(0)), std::make_shared<qdn::core::Art>(text)}),
            (Names{"Group", "Text"}));
  EXPECT_EQ(qdn::core::coreGlobals()->art.size(), 1u);  // only the held one
  const qdn::core::Art again = list.at(8);
  EXPECT_TRUE(again == text);
  EXPECT_EQ(qdn::core::coreGlobals()->art.size(), 1u);  // the record held
  document.artOfTypes(list, 0);
  EXPECT_TRUE(list.empty());
}

// A list walked one handle at a time gives all its art one record (and one
// wrapper), each handle still of its own art: its name, and its dictionary,
// which a wrapper keeps once asked for. A handle held while the next is
// asked for keeps its art, art that a handle made otherwise holds shares
// that handle's record, and a handle that outlives its list still works.
TEST_F(CurrentDocumentTest, AListWalkedOneHandleAtATimeReusesOneRecord) {
  open(kEveryType);
  const Names expected = artOfTypes(-1);
  ArtList list;
  document.artOfTypes(list, -1);
  ASSERT_EQ(list.size(), expected.size());
  const qdn::core::TextArt* record = list.at(0).textArt();
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i]);
    const qdn::core::Art art = list.at(i);
    EXPECT_EQ(art.textArt(), record);
    EXPECT_EQ(nameOf(art), expected[i]);
    EXPECT_EQ(artMap().size(), 1u);
    const std::unique_ptr<Dictionary> dictionary(art.dictionary());
    ASSERT_NE(dictionary, nullptr);
    std::string walked;
    EXPECT_FALSE(dictionary->getString("walked", walked)) << walked;
    EXPECT_TRUE(dictionary->setString("walked", expected[i]));
  }
  EXPECT_TRUE(artMap().empty());
  for (const std::string& name : expected) {
    std::string walked;
    const std::unique_ptr<Dictionary> dictionary(qdn::core::Art(handle(name)).dictionary());
    EXPECT_TRUE(dictionary && dictionary->getString("walked", walked) && walked == name) << name;
  }

  {
    const qdn::core::Art held = list.at(1);
    const qdn::core::Art next = list.at(2);
    EXPECT_NE(next.textArt(), held.textArt());
    EXPECT_EQ(nameOf(held), expected[1]);
    EXPECT_EQ(nameOf(next), expected[2]);
  }
  {
    const qdn::core::Art other(handle(expected[4]));
    const qdn::core::Art listed = list.at(4);
    EXPECT_TRUE(listed == other);
    EXPECT_EQ(listed.textArt(), other.textArt());
  }
  EXPECT_TRUE(artMap().empty());

  std::unique_ptr<qdn::core::Art> outliving;
  {
    ArtList texts;
    document.artOfTypes(texts, 0x80);
    outliving = std::make_unique<qdn::core::Art>(texts.at(1));
  }
  EXPECT_EQ(nameOf(*outliving), "Text2");
  outliving->select();
  EXPECT_TRUE(hostArt("Text2")->has(kArtSelected));
  outliving.reset();
  EXPECT_TRUE(artMap().empty());
}

// Art from a list knows the type it was gathered for: selecting it asks the
// host no type, a group's selection still reaches the art inside it, and art
// gathered as any type, or a handle made otherwise, asks as before.
TEST_F(CurrentDocumentTest, SelectingArtOfAListAsksTheHostOnlyForTypesItWasNotGatheredFor) {
  open(kEveryType);
  auto typeQuestions = [&] {
    int asked = 0;
    for (const vhost::SuiteCall& call : host().calls())
      asked += call.suite == "AI Art Suite" && call.function == 6 ? 1 : 0;
    return asked;
  };
  struct Row {
    const char* what;
    int32_t mask;
    const char* name;
    int questions;
    const char* inside;  // art the selection reaches inside it
  };
  const Row rows[] = {
      {"a text frame", 0x80, "Text", 0, "Text"},
      // The group's four children and the compound path's one are asked.
      {"a group", 0x1, "Group", 5, "Inner"},
      {"any type", -1, "Text", 1, "Text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    document.deselectAll();
    ArtList list;
    document.artOfTypes(list, row.mask);
    qdn::core::Art art = list.at(0);
    for (size_t i = 0; nameOf(art) != row.name && i < list.size(); ++i) art = list.at(i);
    ASSERT_EQ(nameOf(art), row.name);
    host().clearLog();
    art.select();
    EXPECT_EQ(typeQuestions(), row.questions);
    EXPECT_TRUE(hostArt(row.name)->has(kArtSelected));
    EXPECT_TRUE(hostArt(row.inside)->has(kArtSelected));
  }

  // A handle made from the host handle alone asks.
  document.deselectAll();
  qdn::core::Art plain(handle("Text"));
  host().clearLog();
  plain.select();
  EXPECT_EQ(typeQuestions(), 1);
}

// Without the plug-in's registry a list's art is an empty handle, and the
// wrapper made for it is not left behind.
TEST_F(CurrentDocumentTest, WithoutTheRegistryAListGivesEmptyHandles) {
  open(kEveryType);
  ArtList list;
  document.artOfTypes(list, 0x80);
  ASSERT_EQ(list.size(), 2u);
  detachRegistry();
  EXPECT_TRUE(list.at(0).isEmpty());
  attachRegistry();
  EXPECT_FALSE(list.at(0).isEmpty());
}

// Each call of each host function an operation calls, refused alone: the
// operation raises the host's code, never answers as if there were no
// document, no art, no layer or no more layers; the host answering again,
// it answers whole.
TEST_F(CurrentDocumentTest, ARefusedQuestionOrChangeIsRaisedNeverReadAsNone) {
  open();
  const SPErr refused = SPFourCC("FAIL");
  qdn::core::ArtList list;
  const std::unique_ptr<qdn::core::Layer> top(document.layer(0));
  ASSERT_NE(top, nullptr);
  const std::unique_ptr<qdn::core::Layer> bottom(document.layer(1));
  ASSERT_NE(bottom, nullptr);
  qdn::core::Art path(handle("P1"));
  struct Row {
    const char* what;
    std::function<void()> operation;
  };
  const Row rows[] = {
      {"art of types", [&] { artOfTypes(0x81); }},
      {"a list of art", [&] { document.artOfTypes(list, 0x81); }},
      {"deselecting all", [&] { document.deselectAll(); }},
      {"the layer count", [&] { document.layerCount(); }},
      {"a layer", [&] { std::unique_ptr<qdn::core::Layer>(document.layer(1)); }},
      {"a layer's deselecting", [&] { top->deselectAll(); }},
      {"a layer's parent", [&] { std::unique_ptr<qdn::core::Layer>(top->parent()); }},
      {"a layer's first sublayer", [&] { std::unique_ptr<qdn::core::Layer>(top->firstChild()); }},
      {"the next layer", [&] { std::unique_ptr<qdn::core::Layer>(top->nextSibling()); }},
      {"the layer before", [&] { std::unique_ptr<qdn::core::Layer>(bottom->previousSibling()); }},
      {"the next layer in the tree", [&] { std::unique_ptr<qdn::core::Layer>(top->nextInPreorder()); }},
      {"an art's layer", [&] { std::unique_ptr<qdn::core::Layer>(path.layer()); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    host().clearLog();
    row.operation();
    std::vector<vhost::SuiteCall> called;
    for (const vhost::SuiteCall& call : host().calls())
      if (std::find(called.begin(), called.end(), call) == called.end()) called.push_back(call);
    std::vector<size_t> counts;
    for (const vhost::SuiteCall& call : called) counts.push_back(host().callCount(call.suite, call.version, call.function));
    for (size_t each = 0; each < called.size(); ++each) {
      const vhost::SuiteCall& call = called[each];
      // Giving the host's answer back, acquiring suites, and the art's own
      // questions (but its layer's group art and the layer of its art) are
      // not the document's questions.
      if (call.suite == "AI MdMemory Suite" || call.suite == "SP Basic Suite" ||
          (call.suite == "AI Art Suite" && call.function != 4 && call.function != 5))
        continue;
      for (size_t nth = 0; nth < counts[each]; ++nth) {
        SCOPED_TRACE(call.suite + "/" + std::to_string(call.function) + " call " + std::to_string(nth + 1));
        host().failFunction(call.suite, call.version, call.function, refused, 1, static_cast<int>(nth));
        try {
          row.operation();
          ADD_FAILURE() << "a refusal answered as none";
        } catch (const ai::Error& error) {
          EXPECT_EQ(error.code(), refused);
        }
        host().clearFailures();
      }
    }
  }
  EXPECT_EQ(artOfTypes(0x80), (Names{"T1", "T2", "T3", "T4"}));
  EXPECT_EQ(document.layerCount(), 2);
  const std::unique_ptr<qdn::core::Layer> next(top->nextSibling());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->title(), "Bottom");
}

TEST_F(CurrentDocumentTest, DeselectAllClearsEverySelectionOfTheDocument) {
  open();
  hostArt("T1")->set(kArtSelected, true);
  hostArt("C2")->set(kArtSelected | kArtFullySelected, true);
  hostArt("G")->set(kArtSelected, true);
  document.deselectAll();
  for (vhost::Art* art : vhost::Documents::instance().current()->art())
    EXPECT_FALSE(art->has(kArtSelected) || art->has(kArtFullySelected)) << art->name();
  EXPECT_TRUE(host().wasCalled("AI Document Suite", 21, 37));
  EXPECT_EQ(host().callCount("AI Layer Suite", 13, 27), 2u);  // each top-level layer
}

TEST_F(CurrentDocumentTest, LayersFromTheTopDown) {
  open();
  EXPECT_EQ(document.layerCount(), 2);
  std::unique_ptr<qdn::core::Layer> top(document.layer(0));
  std::unique_ptr<qdn::core::Layer> bottom(document.layer(1));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(top->title(), "Top");
  EXPECT_EQ(bottom->title(), "Bottom");
  EXPECT_TRUE(bottom->isLocked());
  EXPECT_EQ(document.layer(2), nullptr);
  EXPECT_EQ(document.layer(-1), nullptr);
}

TEST_F(CurrentDocumentTest, WithoutADocumentEverythingIsEmpty) {
  host().clearLog();
  EXPECT_TRUE(artOfTypes(-1).empty());
  EXPECT_EQ(document.layerCount(), 0);
  EXPECT_EQ(document.layer(0), nullptr);
  document.deselectAll();
  EXPECT_FALSE(host().wasCalled("AI Matching Art Suite", 7, 1));
}

TEST(CurrentDocumentWithoutHost, AnswersNeutrallyWithoutAHostApplicationObject) {
  const CurrentDocument document;
  ArtVector arts{std::make_shared<qdn::core::Art>()};
  document.artOfTypes(arts, -1);
  EXPECT_TRUE(arts.empty());
  EXPECT_EQ(document.layerCount(), 0);
  EXPECT_EQ(document.layer(0), nullptr);
}

}  // namespace
