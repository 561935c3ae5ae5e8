// Isolation mode of art: the walks up to the layer, through the bridge and
// the public handles.

#include <AIIsolationMode.h>
#include <gtest/gtest.h>

#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipArt.h"
#include "qdncoreArt.h"
#include "qdncoreArtData.h"
#include "vhDocument.h"

namespace {

// Layer L holds the sublayer S, which holds group G (path A inside) and
// the loose path B.
const char* const kNested = R"({"name": "D", "layers": [{"name": "L", "art": [
    {"type": "layer", "name": "S", "art": [
      {"type": "group", "name": "G", "art": [{"type": "path", "name": "A", "bounds": [0, 0, 5, 5]}]},
      {"type": "path", "name": "B", "bounds": [10, 0, 5, 5]}]}]}]})";

class IsolationTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kNested);
  }
  std::unique_ptr<qdn::core::Art> art(const std::string& name) {
    return std::unique_ptr<qdn::core::Art>(qdn::core::artFromWrapper(new qdn::aip::Art(handle(name))));
  }
  vhost::Document* document = nullptr;
};

TEST_F(IsolationTest, TheWalksStopAtTheLayer) {
  auto a = art("A");
  auto g = art("G");
  auto b = art("B");
  EXPECT_TRUE(a->canIsolate());  // through G
  EXPECT_TRUE(g->canIsolate());
  EXPECT_FALSE(b->canIsolate());  // its parent is the sublayer's group
  EXPECT_FALSE(a->isIsolated());

  host().clearLog();
  EXPECT_TRUE(a->enterIsolationMode(true));
  EXPECT_EQ(document->isolatedArt(), hostArt("G"));
  EXPECT_EQ(host().callCount(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 0), 1u);
  EXPECT_TRUE(a->isIsolated());
  EXPECT_TRUE(g->isIsolated());
  EXPECT_FALSE(b->isIsolated());
  EXPECT_FALSE(b->enterIsolationMode(false));
  EXPECT_EQ(document->isolatedArt(), hostArt("G"));
}

// Isolating is done when the host says so: its refusal answers false with
// nothing isolated.
TEST_F(IsolationTest, ARefusedIsolationIsNoIsolation) {
  auto a = art("A");
  host().failFunction(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 0, SPFourCC("FAIL"), 1);
  EXPECT_FALSE(a->enterIsolationMode(true));
  EXPECT_EQ(document->isolatedArt(), nullptr);
  EXPECT_TRUE(a->enterIsolationMode(true));
}

TEST_F(IsolationTest, InsideTheIsolatedArtAsTheDocumentTellsIt) {
  // The host's own answer for A is no, but the document's isolated art G
  // holds it.
  document->setIsolatedArt(hostArt("G"));
  host().failFunction(kAIIsolationModeSuite, kAIIsolationModeSuiteVersion, 4, SPFourCC("FAIL"));
  qdn::aip::Art a(handle("A"));
  EXPECT_TRUE(a.isIsolated());
  qdn::aip::Art b(handle("B"));
  EXPECT_FALSE(b.isIsolated());
}

}  // namespace
