// The host bridge's artboard wrapper and the document object's artboard
// lookups: properties through the host's properties objects, the scale
// factor, the ruler origin's orientation, deletion and the active artboard.

#include "qdnaipArtboard.h"

#include <gtest/gtest.h>

#include <memory>

#include "qdnDocumentFixture.h"
#include "qdnaipDocument.h"
#include "qdnaipIllustrator.h"
#include "vhArtboards.h"
#include "vhDocument.h"

namespace {
namespace qdnaipArtboardTest {

using qdn::aip::Artboard;
using qdn::aip::ArtboardPoint;
using qdn::aip::ArtboardRect;

constexpr SPErr kInjected = SPFourCC("FAIL");

// Three artboards at scale 2; the second is active.
const char* const kArtboards = R"({"name": "Boards", "scale": 2, "layers": [{"name": "L"}], "artboards": [
    {"name": "A", "bounds": [0, 0, 100, 50]}, {"name": "B", "bounds": [200, 10, 100, 100]},
    {"name": "C", "bounds": [400, 0, 10, 10]}]})";

class AipArtboardTest : public qdntest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    document = open(kArtboards);
    document->setActiveArtboard(1);
  }
  // Every properties object the wrapper fetched was given back.
  void TearDown() override {
    EXPECT_EQ(vhost::ArtboardProperties::outstanding(), 0u);
    DocumentFixture::TearDown();
  }

  vhost::Document* document = nullptr;
};

TEST_F(AipArtboardTest, GeometryCrossesAtTheDocumentsScale) {
  Artboard b(1);
  // Host values times 2, y down.
  const ArtboardRect bounds = b.bounds();
  EXPECT_EQ(bounds.left(), 400);
  EXPECT_EQ(bounds.top(), 20);
  EXPECT_EQ(bounds.right(), 600);
  EXPECT_EQ(bounds.bottom(), 220);
  b.setBounds(ArtboardRect(10, 20, 50, 100));
  EXPECT_EQ(document->artboards()[1].bounds.left, 5);
  EXPECT_EQ(document->artboards()[1].bounds.top, 10);
  EXPECT_EQ(document->artboards()[1].bounds.width, 20);
  EXPECT_EQ(document->artboards()[1].bounds.height, 40);
  const ArtboardRect back = b.bounds();
  EXPECT_TRUE(back.equalWithin(ArtboardRect(10, 20, 50, 100), 0));

  // The ruler origin is scaled but keeps the host's orientation.
  b.setRulerOrigin(ArtboardPoint(10, 20));
  EXPECT_EQ(document->artboards()[1].rulerOrigin.h, 5);
  EXPECT_EQ(document->artboards()[1].rulerOrigin.v, 10);
  EXPECT_TRUE(b.rulerOrigin().equalWithin(ArtboardPoint(10, 20), 0));
}

TEST_F(AipArtboardTest, NameFlagsAndActivity) {
  Artboard a(0);
  Artboard b(1);
  EXPECT_EQ(b.name(), "B");
  a.setName("Erste \xE2\x86\x92");
  EXPECT_EQ(document->artboards()[0].name, "Erste \xE2\x86\x92");
  EXPECT_FALSE(a.isActive());
  EXPECT_TRUE(b.isActive());

  EXPECT_FALSE(a.flagA());
  EXPECT_TRUE(a.isFlagAClear());
  a.setFlagAClear(false);
  EXPECT_TRUE(document->artboards()[0].flagA);
  EXPECT_TRUE(a.flagA());
  EXPECT_FALSE(a.isFlagAClear());
  a.setFlagB(true);
  EXPECT_TRUE(a.flagB());
  EXPECT_FALSE(b.flagB());
}

TEST_F(AipArtboardTest, DisposeDeletesTheArtboardAndLeavesANeutralWrapper) {
  Artboard a(0);
  Artboard other(0);
  EXPECT_TRUE(a == &other);
  EXPECT_TRUE(a.dispose());
  EXPECT_EQ(document->artboards().size(), 2u);
  EXPECT_EQ(document->artboards()[0].name, "B");
  host().clearLog();
  EXPECT_FALSE(a.dispose());
  EXPECT_EQ(a.name(), "");
  EXPECT_TRUE(a.bounds().equalWithin(ArtboardRect(), 0));
  EXPECT_FALSE(a.isActive());
  EXPECT_FALSE(a.isFlagAClear());
  EXPECT_EQ(a.properties(), nullptr);
  a.setName("ignored");
  EXPECT_TRUE(host().calls().empty()) << "a disposed wrapper calls the host";
  EXPECT_FALSE(a == &other);
  EXPECT_EQ(a.index(), 0);
  // A clone is a valid wrapper of the same place.
  std::unique_ptr<Artboard> clone(a.clone());
  EXPECT_EQ(clone->name(), "B");
}

// A read answers its failure answer (the flags, which would read neither
// set nor clear, raise); a change is raised, never dropped untold, when the
// host refuses the properties object it starts from.
TEST_F(AipArtboardTest, ARefusedReadAnswersNeutrallyARefusedChangeIsRaised) {
  Artboard b(1);
  document->artboards()[1].flagA = true;
  struct Case {
    const char* name;
    int function;
  };
  for (const Case& c : {Case{"no list", 11}, Case{"no properties object", 0}, Case{"no properties", 19}}) {
    SCOPED_TRACE(c.name);
    host().failFunction(kAIArtboardSuite, kAIArtboardSuiteVersion, c.function, kInjected);
    EXPECT_EQ(b.name(), "");
    EXPECT_TRUE(b.bounds().equalWithin(ArtboardRect(), 0));
    // Neither set nor clear: the flag is raised, never read as off.
    EXPECT_THROW(b.flagA(), ai::Error);
    EXPECT_THROW(b.isFlagAClear(), ai::Error);
    try {
      b.setName("ignored");
      ADD_FAILURE() << "a change the host refused was not raised";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kInjected);
    }
    EXPECT_THROW(b.setFlagB(true), ai::Error);
    EXPECT_THROW(b.setBounds(ArtboardRect(0, 0, 1, 1)), ai::Error);
    host().clearFailures();
    EXPECT_EQ(b.name(), "B");
    EXPECT_FALSE(b.flagB());
    EXPECT_FALSE(b.isFlagAClear());
    EXPECT_EQ(document->artboards()[1].bounds.width, 100);
  }
  // The active index or the list it is asked of refused: neither is "not
  // active".
  for (const int function : {16, 11}) {
    SCOPED_TRACE(function);
    host().failFunction(kAIArtboardSuite, kAIArtboardSuiteVersion, function, kInjected);
    EXPECT_THROW(b.isActive(), ai::Error) << "a refusal is no \"not active\"";
    host().clearFailures();
  }
  host().failFunction(kAIArtboardSuite, kAIArtboardSuiteVersion, 14, kInjected);
  EXPECT_FALSE(b.dispose());
  EXPECT_EQ(b.name(), "B");  // still valid
  host().clearFailures();
  // Past the last artboard the host fills nothing: nothing to read, and
  // nothing to change.
  EXPECT_EQ(Artboard(3).name(), "");
  EXPECT_THROW(Artboard(3).setName("none"), ai::Error);
}

TEST_F(AipArtboardTest, TheDocumentGivesArtboardsByIndexAndTheActiveOne) {
  qdn::aip::Document* current = qdn::aip::Illustrator::instance()->currentDocument();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->artboardCount(qdntest::NoRefusal()), 3);
  for (int32_t index : {-1, 3}) EXPECT_EQ(current->artboard(index), nullptr) << index;
  std::unique_ptr<Artboard> last(current->artboard(2));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->name(), "C");
  const Artboard* active = current->currentArtboard(qdntest::NoRefusal());
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->index(), 1);
  document->setActiveArtboard(2);
  EXPECT_EQ(current->currentArtboard(qdntest::NoRefusal())->index(), 2);
  host().failFunction(kAIArtboardSuite, kAIArtboardSuiteVersion, 16, kInjected);
  AIErr refused = kNoErr;
  EXPECT_EQ(current->currentArtboard(&refused), nullptr);
  EXPECT_EQ(refused, kInjected);
}

}  // namespace qdnaipArtboardTest
}  // namespace
